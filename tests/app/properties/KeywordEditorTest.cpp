#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTest>

#include "model/PropertyCodes.h"
#include "properties/EditorFlags.h"
#include "properties/KeywordEditor.h"

namespace {
// A host that records what its value editor reports, and drops reports while the shared flags are up, as
// every real host does.
struct RecordingHost : QWidget, ValueEditorHost {
    void PropertyHasChanged(const QString &value, int propertyNumber) override
    {
        if (sharedEditorFlags().Busy())
            return;
        changes << value;
        lastNumber = propertyNumber;
    }
    void PropertyHasFocus(int propertyNumber) override { focused << propertyNumber; }
    QStringList changes;
    int lastNumber = 0;
    QList<int> focused;
};

struct KeywordFixture : ::testing::Test {
    KeywordFixture()
    {
        editor = new KeywordEditor(&host);
        editor->SetPropertyName(PropertyNameToNumber(QStringLiteral("font-weight")));
        host.show();
    }
    QStringList entries() const
    {
        QStringList out;
        for (int i = 0; i < editor->KeywordValue()->count(); ++i)
            out << editor->KeywordValue()->itemText(i);
        return out;
    }
    // The user picks an entry from the list, as a click in the drop-down does.
    void choose(int index)
    {
        QComboBox *list = editor->KeywordValue();
        if (list->currentIndex() != index)
            list->setCurrentIndex(index);
        emit list->activated(index);
    }
    RecordingHost host;
    KeywordEditor *editor;
};
} // namespace

TEST_F(KeywordFixture, ListHoldsTheEmptyEntryThenTheKeywords)
{
    const QStringList list = entries();
    ASSERT_GE(list.size(), 3);
    EXPECT_EQ(list.first(), QString());
    EXPECT_TRUE(list.contains(QStringLiteral("bold")));
    EXPECT_EQ(editor->GetValue(), QString());
}

TEST_F(KeywordFixture, ShowingValues)
{
    const struct {
        QString value, shown;
        bool bad;
        bool appended;
    } cases[] = {
        {QStringLiteral("bold !important"), QStringLiteral("bold"), false, false},
        {QStringLiteral("bold !IMPORTANT"), QStringLiteral("bold"), false, false},
        // Letter case counts for the list, not for validity: the entry is added as written, and the value
        // checker (as the text colouring) takes it.
        {QStringLiteral("Bold"), QStringLiteral("Bold"), false, true},
        {QStringLiteral("650"), QStringLiteral("650"), false, true},
        {QStringLiteral(""), QStringLiteral(""), false, false},
        {QStringLiteral("heavy"), QStringLiteral("heavy"), true, true},
    };
    for (const auto &c : cases) {
        editor->Clear();
        const int before = editor->KeywordValue()->count();
        editor->SetValue(c.value);
        EXPECT_EQ(editor->GetValue(), c.shown) << c.value.toStdString();
        EXPECT_EQ(editor->valueShownBad(), c.bad) << c.value.toStdString();
        EXPECT_EQ(editor->KeywordValue()->count(), before + (c.appended ? 1 : 0)) << c.value.toStdString();
        EXPECT_EQ(editor->KeywordValue()->palette().color(QPalette::Text), c.bad ? QColor(255, 0, 0) : QColor(0, 0, 0));
    }
}

TEST_F(KeywordFixture, LoadsReportLikeEditsAndHostsDropThemWhileSettingUp)
{
    {
        SettingUpGuard loading;
        editor->Clear();
        editor->SetValue(QStringLiteral("bold"));
    }
    EXPECT_TRUE(host.changes.isEmpty());
    EXPECT_FALSE(sharedEditorFlags().SettingUp());
    // The same load outside SettingUp reaches the host: the editor keeps no guard of its own.
    editor->SetValue(QStringLiteral("normal"));
    EXPECT_EQ(host.changes, QStringList{QStringLiteral("normal")});
    EXPECT_EQ(host.lastNumber, PropertyNameToNumber(QStringLiteral("font-weight")));
}

TEST_F(KeywordFixture, ChoosingEntries)
{
    editor->Clear();
    host.changes.clear();
    const int bold = entries().indexOf(QStringLiteral("bold"));
    choose(bold);
    EXPECT_EQ(host.changes, QStringList{QStringLiteral("bold")});
    EXPECT_TRUE(editor->Dirty());
    editor->PreviewIfDirty();
    EXPECT_FALSE(editor->Dirty());
    // Choosing the empty entry reports "", which removes the declaration.
    choose(0);
    EXPECT_EQ(host.changes.last(), QString());
}

TEST_F(KeywordFixture, BadEntriesStayRedUntilAValidChoice)
{
    {
        SettingUpGuard loading;
        editor->Clear();
        editor->SetValue(QStringLiteral("heavy"));
    }
    const int red = editor->KeywordValue()->currentIndex();
    choose(red);   // choosing the red entry again writes it again and keeps it red
    EXPECT_EQ(host.changes.last(), QStringLiteral("heavy"));
    EXPECT_TRUE(editor->valueShownBad());
    EXPECT_TRUE(entries().contains(QStringLiteral("heavy")));
    choose(entries().indexOf(QStringLiteral("bold")));
    EXPECT_FALSE(editor->valueShownBad());
    EXPECT_FALSE(entries().contains(QStringLiteral("heavy")));
    EXPECT_EQ(editor->GetValue(), QStringLiteral("bold"));
}

// On a dark theme a good value is drawn in the theme's own light text, never in a fixed black.
TEST_F(KeywordFixture, GoodValuesTakeTheThemesTextColourAndBadOnesRed)
{
    QPalette dark = host.palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        dark.setColor(role, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Button, QColor(40, 40, 40));
    host.setPalette(dark);
    QComboBox *list = editor->KeywordValue();
    {
        SettingUpGuard loading;
        editor->Clear();
        editor->SetValue(QStringLiteral("heavy"));
    }
    EXPECT_EQ(list->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    choose(entries().indexOf(QStringLiteral("bold")));
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        EXPECT_EQ(list->palette().color(role), QColor(230, 230, 230)) << int(role);
}

TEST_F(KeywordFixture, ChoosingTheSelectedEntryAgainReportsOnce)
{
    editor->Clear();
    choose(entries().indexOf(QStringLiteral("bold")));
    host.changes.clear();
    choose(entries().indexOf(QStringLiteral("bold")));
    EXPECT_EQ(host.changes, QStringList{QStringLiteral("bold")});
}

TEST_F(KeywordFixture, ClipboardCommands)
{
    editor->Clear();
    choose(entries().indexOf(QStringLiteral("bold")));
    host.changes.clear();
    editor->Cut();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("bold"));
    EXPECT_EQ(host.changes, QStringList{QString()});
    QApplication::clipboard()->setText(QStringLiteral("fat"));
    editor->Paste();
    EXPECT_EQ(host.changes.last(), QStringLiteral("fat"));
    EXPECT_TRUE(editor->valueShownBad());
}

TEST_F(KeywordFixture, TwoWordKeywordsAndEmptyLists)
{
    // "crop+cross" is one keyword of the marks list, shown with a blank; clearing the bad entries keeps it
    editor->SetPropertyName(PropertyNameToNumber(QStringLiteral("marks")));
    ASSERT_TRUE(entries().contains(QStringLiteral("crop cross")));
    editor->Clear();
    editor->SetValue(QStringLiteral("nonsense"));
    choose(entries().indexOf(QStringLiteral("crop")));
    EXPECT_TRUE(entries().contains(QStringLiteral("crop cross")));
    EXPECT_FALSE(entries().contains(QStringLiteral("nonsense")));
    EXPECT_FALSE(editor->valueShownBad());

    editor->SetPropertyName(1);   // an @import address: no keywords at all
    EXPECT_EQ(entries(), QStringList{QString()});
}

TEST_F(KeywordFixture, FocusAndDisabling)
{
    editor->Disable();
    editor->EditProperty();
    EXPECT_FALSE(editor->KeywordValue()->hasFocus());
    editor->Enable();
    host.activateWindow();
    editor->EditProperty();
    QTRY_VERIFY(host.focused.contains(PropertyNameToNumber(QStringLiteral("font-weight"))));
}
