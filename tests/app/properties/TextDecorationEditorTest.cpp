/*
 * Each test builds its own fixture, with a text-decoration value editor inside a recording host
 * and property number 1013. Tests click the editor's checkboxes and compare the value string the
 * host records. Loads go through load() and are checked through GetValue and the boxes' ticked and
 * enabled states, with no report expected at the host. Clear, Disable, EditProperty and the
 * clipboard calls are checked for what they enable, focus or report.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "properties/TextDecorationEditor.h"
#include "RecordingValueHost.h"

namespace {
struct DecorationFixture : ::testing::Test {
    DecorationFixture()
    {
        editor = new TextDecorationEditor(&host);
        // 1013 is the number the host must record with every report and focus, as checked later.
        editor->SetPropertyName(1013);
        host.show();
    }
    void load(const QString &value)
    {
        // Clear comes first because a load only ticks boxes; without it the ticks of an earlier
        // load would stay, as the last step of LoadingValues shows.
        SettingUpGuard loading;
        editor->Clear();
        editor->SetValue(value);
    }
    // The four keyword boxes, without the none box, which is the one that disables them.
    QList<QCheckBox *> keywordBoxes() const
    {
        return {editor->TextDecorationUnderlineValue(), editor->TextDecorationOverlineValue(),
                editor->TextDecorationLinethroughValue(), editor->TextDecorationBlinkValue()};
    }
    RecordingValueHost host;
    TextDecorationEditor *editor;
};
} // namespace

// Clicking none reports "none" and disables the keyword boxes but keeps their ticks. A second
// click on none reports "underline blink" again from those kept ticks.
TEST_F(DecorationFixture, NoneOverridesTheOthers)
{
    load(QString());
    QTest::mouseClick(editor->TextDecorationUnderlineValue(), Qt::LeftButton);
    QTest::mouseClick(editor->TextDecorationBlinkValue(), Qt::LeftButton);
    // The value follows the editor's own order, so underline comes before blink whatever the click
    // order.
    EXPECT_EQ(host.last(), "underline blink");
    QTest::mouseClick(editor->TextDecorationNoneValue(), Qt::LeftButton);
    EXPECT_EQ(host.last(), "none");
    EXPECT_EQ(host.numbers.last(), 1013);
    for (QCheckBox *box : keywordBoxes())
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    EXPECT_TRUE(editor->TextDecorationUnderlineValue()->isChecked());   // ticks are kept
    QTest::mouseClick(editor->TextDecorationNoneValue(), Qt::LeftButton);
    EXPECT_EQ(host.last(), "underline blink");
    for (QCheckBox *box : keywordBoxes())
        EXPECT_TRUE(box->isEnabled());
}

TEST_F(DecorationFixture, LoadingValues)
{
    // "blink underline" comes back as "underline blink", and none wins over any keyword beside it.
    // Case is ignored and !important is dropped. An empty load gives an empty value.
    const struct {
        const char *value, *result;
    } cases[] = {
        {"underline overline", "underline overline"},
        {"blink underline", "underline blink"},
        {"none underline", "none"},
        {"UNDERLINE !important", "underline"},
        // A word that is no line is kept as written, not read as the line it begins with.
        {"line-throughs", "line-throughs"},
        {"", ""},
    };
    for (const auto &c : cases) {
        load(QString::fromLatin1(c.value));
        EXPECT_EQ(editor->GetValue(), QString::fromLatin1(c.result)) << c.value;
    }
    load(QStringLiteral("none underline"));
    EXPECT_TRUE(editor->TextDecorationUnderlineValue()->isChecked());
    EXPECT_FALSE(editor->TextDecorationUnderlineValue()->isEnabled());
    // After "none underline", underline is ticked yet disabled, and none of these loads reached
    // the host.
    EXPECT_TRUE(host.changes.isEmpty());

    // A load only ticks: without the host's clear the earlier ticks stay.
    editor->SetValue(QStringLiteral("blink"));
    EXPECT_TRUE(editor->TextDecorationBlinkValue()->isChecked());
    EXPECT_TRUE(editor->TextDecorationUnderlineValue()->isChecked());
}

// Clear after Disable enables the four keyword boxes again but leaves the none box disabled, and
// the value becomes empty.
TEST_F(DecorationFixture, ClearOnADisabledEditor)
{
    load(QStringLiteral("underline overline"));
    editor->Disable();
    editor->Clear();
    for (QCheckBox *box : keywordBoxes())
        EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(editor->TextDecorationNoneValue()->isEnabled());
    EXPECT_EQ(editor->GetValue(), "");
}

// EditProperty puts the focus on the none box and reports 1013 as focused. Paste, Cut and Copy
// change neither the value, the host's reports nor the clipboard text.
TEST_F(DecorationFixture, FocusAndClipboard)
{
    load(QStringLiteral("underline"));
    QApplication::setActiveWindow(&host);
    editor->EditProperty();
    EXPECT_TRUE(editor->TextDecorationNoneValue()->hasFocus());
    EXPECT_EQ(host.focused.value(0), 1013);
    QApplication::clipboard()->setText(QStringLiteral("blink"));
    const qsizetype before = host.changes.size();
    editor->Paste();
    editor->Cut();
    editor->Copy();
    EXPECT_EQ(host.changes.size(), before);
    EXPECT_EQ(editor->GetValue(), "underline");
    EXPECT_EQ(QApplication::clipboard()->text(), "blink");
}
