#include <QListWidget>
#include <QTabBar>
#include <QTreeWidget>

#include "properties/CategoryEditor.h"
#include "properties/PropertySelector.h"
#include "shell/Preferences.h"

#include <gtest/gtest.h>
#include <QTest>

namespace {
// The palette as the chooser sees it: records the choices and answers which editor it shows.
struct RecordingChooserHost : QWidget, PropertyChooserHost {
    void EditProperty(const QString &name) override { sent << name; }
    bool GetCurrentEditor(CategoryEditor *&editor) override
    {
        if (!shown)
            return false;
        editor = shown;
        return true;
    }
    QStringList sent;
    CategoryEditor *shown = nullptr;
};

struct NamedEditor : QWidget, CategoryEditor {
    explicit NamedEditor(const QString &name) { setObjectName(name); }
    QWidget *asWidget() override { return this; }
};

struct ChooserFixture : ::testing::Test {
    ChooserFixture()
    {
        chooser = new PropertySelector(&host);
        chooser->SetUpPropertySelector();
        host.resize(400, 300);
        chooser->resize(400, 300);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    void showTab(int tab) { chooser->modeTabs()->setCurrentIndex(tab); }
    static QStringList rows(QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    static QString selected(QListWidget *list)
    {
        return list->currentItem() ? list->currentItem()->text() : QString();
    }
    void releaseOver(QListWidget *list) { QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5)); }
    RecordingChooserHost host;
    PropertySelector *chooser;
};
} // namespace

TEST_F(ChooserFixture, StartsOnEditorsWithNothingSelected)
{
    EXPECT_EQ(chooser->modeTabs()->count(), 4);
    EXPECT_EQ(chooser->modeTabs()->tabText(3), QStringLiteral("Current Properties"));
    EXPECT_TRUE(chooser->editorList()->isVisible());
    EXPECT_FALSE(chooser->tree()->isVisible());
    EXPECT_EQ(chooser->editorList()->count(), 14);
    EXPECT_EQ(chooser->editorList()->currentRow(), -1);
    EXPECT_EQ(chooser->tree()->topLevelItemCount(), 14);
    EXPECT_EQ(chooser->alphabeticalList()->count(), 83);
    EXPECT_EQ(rows(chooser->alphabeticalList()).first(), QStringLiteral("background-attachment"));
    EXPECT_TRUE(host.sent.isEmpty());
}

TEST_F(ChooserFixture, TabsSwitchViewsAndSendNothing)
{
    for (int tab : {1, 2, 3, 0}) {
        showTab(tab);
        QWidget *views[] = {chooser->editorList(), chooser->tree(), chooser->alphabeticalList(),
                            chooser->currentList()};
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(views[v]->isVisible(), v == tab) << tab;
    }
    EXPECT_TRUE(host.sent.isEmpty());
}

TEST_F(ChooserFixture, CurrentPropertiesAreSortedBareNames)
{
    chooser->SetUpCurrentProperties(
        {QStringLiteral("margin: 0"), QStringLiteral("COLOR  : red"), QStringLiteral("/* note */"), QString(),
         QStringLiteral("margin: 1px")});
    EXPECT_EQ(rows(chooser->currentList()),
              (QStringList{QStringLiteral("COLOR"), QStringLiteral("margin"), QStringLiteral("margin")}));
    chooser->SetUpCurrentProperties({});
    EXPECT_EQ(chooser->currentList()->count(), 0);
}

TEST_F(ChooserFixture, UserChoicesSendTheirText)
{
    // editor rows send on every selection, keys included
    chooser->editorList()->setFocus();
    chooser->editorList()->setCurrentRow(0);
    QTest::keyClick(chooser->editorList(), Qt::Key_Down);
    EXPECT_EQ(host.sent, (QStringList{QStringLiteral("Advanced Layout Editor"), QStringLiteral("Advanced Text Editor")}));

    // the current properties send on a mouse release only, "" with no row selected
    host.sent.clear();
    showTab(3);
    chooser->SetUpCurrentProperties({QStringLiteral("color: red"), QStringLiteral("margin: 0")});
    chooser->currentList()->setFocus();
    QTest::keyClick(chooser->currentList(), Qt::Key_Down);
    EXPECT_TRUE(host.sent.isEmpty());
    chooser->currentList()->clearSelection();
    releaseOver(chooser->currentList());
    EXPECT_EQ(host.sent, QStringList{QString()});
    // the alphabetical list sends the row the keys reach, by Down or by typing its first letters, and keeps the
    // keys; a programmatic move or a key that moves nothing sends nothing
    host.sent.clear();
    showTab(2);
    QListWidget *names = chooser->alphabeticalList();
    names->setFocus();
    names->setCurrentRow(1);
    EXPECT_TRUE(host.sent.isEmpty());
    QTest::keyClick(names, Qt::Key_Down);
    EXPECT_EQ(host.sent, QStringList{names->item(2)->text()});
    QTest::keyClicks(names, QStringLiteral("z-i"));
    EXPECT_EQ(host.sent.last(), QStringLiteral("z-index"));
    EXPECT_TRUE(names->hasFocus());
    const qsizetype sent = host.sent.size();
    QTest::keyClick(names, Qt::Key_Shift);
    EXPECT_EQ(host.sent.size(), sent);
    names->setCurrentRow(1);
    releaseOver(names);
    EXPECT_EQ(host.sent.last(), names->item(1)->text());

    // tree clicks send the selected node, a category's caption or a property name
    host.sent.clear();
    showTab(1);
    QTreeWidget *tree = chooser->tree();
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(host.sent.isEmpty());   // nothing selected yet
    QTreeWidgetItem *padding = tree->topLevelItem(5);
    tree->setCurrentItem(padding);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(host.sent.last(), QStringLiteral("Padding Editor"));
    tree->setCurrentItem(padding->child(1));
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(host.sent.last(), QStringLiteral("padding-top"));
}

TEST_F(ChooserFixture, FollowingTheFocusedProperty)
{
    NamedEditor marginPadding(QStringLiteral("MarginPaddingEditor"));
    host.shown = &marginPadding;
    chooser->SetUpCurrentProperties({QStringLiteral("margin-left: 0"), QStringLiteral("Color: red")});

    // a number below 1000 changes nothing anywhere
    chooser->SelectPropertyInPropertySelector(999);
    EXPECT_EQ(chooser->tree()->currentItem(), nullptr);
    EXPECT_EQ(chooser->editorList()->currentRow(), -1);

    // on "Editors", the tree follows (and opens the category) and the shown list marks the editor
    chooser->SelectPropertyInPropertySelector(1026);   // padding-left
    EXPECT_EQ(selected(chooser->editorList()), QStringLiteral("Margin Editor"));
    ASSERT_NE(chooser->tree()->currentItem(), nullptr);
    EXPECT_EQ(chooser->tree()->currentItem()->text(0), QStringLiteral("padding-left"));
    EXPECT_TRUE(chooser->tree()->currentItem()->parent()->isExpanded());
    // lists that are hidden are not marked, and are not marked later either
    EXPECT_EQ(selected(chooser->alphabeticalList()), QString());
    showTab(3);
    chooser->SelectPropertyInPropertySelector(1021);   // margin-left
    EXPECT_EQ(selected(chooser->currentList()), QStringLiteral("margin-left"));
    EXPECT_EQ(chooser->tree()->currentItem()->text(0), QStringLiteral("margin-left"));
    // a property written in capitals is listed so, and following "color" does not mark it
    chooser->SelectPropertyInPropertySelector(1004);
    EXPECT_EQ(selected(chooser->currentList()), QStringLiteral("margin-left"));
    showTab(2);
    EXPECT_EQ(selected(chooser->alphabeticalList()), QString());
    // marking sends nothing
    EXPECT_TRUE(host.sent.isEmpty());

    // without an editor shown, the editor list stays as it is
    host.shown = nullptr;
    showTab(0);
    chooser->SelectPropertyInPropertySelector(1004);
    EXPECT_EQ(selected(chooser->editorList()), QStringLiteral("Margin Editor"));
}
