// The element picker and the identifier check, as the dialogs host them.
#include "SelectorsFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTabBar>

#include "selectors/IdentifierValidator.h"
#include "selectors/SelectorSelector.h"
#include "selectors/StatementDialogTable.h"

namespace {

struct RecordingHost : SelectorSelectorHost {
    QStringList picked;
    int doubleClicks = 0;
    void SelectSelector(const QString &entry) override { picked << entry; }
    void SelectorListDoubleClicked() override { ++doubleClicks; }
};

class ElementPicker : public SelectorsFixture
{
protected:
    void SetUp() override
    {
        SelectorsFixture::SetUp();
        picker.setHost(&host);
        for (const QString &tab : allPickerTabs())
            picker.AddTab(tab);
        picker.SetUpSelectorList();
        picker.resize(300, 400);
        picker.show();
    }
    SelectorSelector picker;
    RecordingHost host;
};

TEST_F(ElementPicker, ListsNeedAWindowAndTheCurrentTabShowsItsClassesAndIDs)
{
    // Without a style sheet window the lists are empty.
    EXPECT_EQ(picker.list()->count(), 0);
    open(QStringLiteral("p.note {}\n#nav {}\na {}\n"), 1);
    picker.SetUpSelectorList();
    EXPECT_EQ(picker.list()->count(), 24);   // 23 names and the empty entry after the last blank
    EXPECT_EQ(picker.CurrentSelector(), QString());
    picker.tabs()->setCurrentIndex(7);
    QStringList current;
    for (int i = 0; i < picker.list()->count(); ++i)
        current << picker.list()->item(i)->text();
    EXPECT_EQ(current, (QStringList{QStringLiteral("p.note"), QStringLiteral("#nav")}));
}

TEST_F(ElementPicker, PicksByExactTextAndReportsSelectedEntriesInListOrder)
{
    open(QStringLiteral("a {}"), 1);
    picker.SetUpSelectorList();
    picker.SelectSelector(QStringLiteral("P"));
    EXPECT_TRUE(host.picked.isEmpty());
    picker.SelectSelector(QStringLiteral("p"));
    EXPECT_EQ(picker.CurrentSelector(), QStringLiteral("p"));
    EXPECT_EQ(host.picked.last(), QStringLiteral("p"));

    clickItem(picker.list(), QStringLiteral("h3"));
    clickItem(picker.list(), QStringLiteral("h1"), Qt::ControlModifier);
    EXPECT_EQ(picker.CurrentSelectors(), (QStringList{QStringLiteral("h1"), QStringLiteral("h3")}));
    // The empty last entry is an entry like the others.
    clickItem(picker.list(), QString());
    EXPECT_EQ(picker.CurrentSelector(), QString());
    EXPECT_EQ(picker.CurrentSelectors(), QStringList{QString()});

    // Another tab and back: nothing is picked any more.
    picker.tabs()->setCurrentIndex(1);
    picker.tabs()->setCurrentIndex(0);
    EXPECT_TRUE(picker.CurrentSelectors().isEmpty());
    EXPECT_EQ(picker.CurrentSelector(), QString());
}

TEST_F(ElementPicker, EachPickIsReportedOnce)
{
    open(QStringLiteral("a {}"), 1);
    picker.SetUpSelectorList();
    host.picked.clear();
    clickItem(picker.list(), QStringLiteral("h3"));
    EXPECT_EQ(host.picked, QStringList{QStringLiteral("h3")});
    // A second click on the entry already picked is a pick too (the host may have changed its box since).
    clickItem(picker.list(), QStringLiteral("h3"));
    picker.SelectSelector(QStringLiteral("h1"));
    picker.SelectSelector(QStringLiteral("h1"));
    EXPECT_EQ(host.picked, (QStringList{QStringLiteral("h3"), QStringLiteral("h3"), QStringLiteral("h1"),
                                        QStringLiteral("h1")}));
}

TEST(IdentifierField, CharactersNoNameHoldsAreRefusedTheRestIsCheckedWhenUsed)
{
    QLineEdit field;
    field.setValidator(new IdentifierValidator(&field));
    field.show();
    QTest::keyClicks(&field, QStringLiteral("2-_nav.bar-1"));
    EXPECT_EQ(field.text(), QStringLiteral("2-navbar-1"));
    // Not a name yet (it begins with a digit), but a text on its way to one.
    EXPECT_FALSE(field.hasAcceptableInput());
    field.home(false);
    QTest::keyClicks(&field, QStringLiteral("x"));
    EXPECT_TRUE(field.hasAcceptableInput());
    // Pasted text with a character no name holds is refused whole.
    field.clear();
    QApplication::clipboard()->setText(QStringLiteral("main menu"));
    field.paste();
    EXPECT_EQ(field.text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("main-menu"));
    field.paste();
    EXPECT_EQ(field.text(), QStringLiteral("main-menu"));
    EXPECT_TRUE(field.hasAcceptableInput());
}

} // namespace
