#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "model/PropertyCodes.h"
#include "model/ValueLists.h"
#include "properties/LengthEditor.h"
#include "model/ValueChecker.h"
#include "shell/Preferences.h"
#include "shell/SettingsStore.h"
#include "RecordingValueHost.h"

namespace {
struct LengthFixture : ::testing::Test {
    LengthFixture()
    {
        InitValueLists();
        setSettingsFilePath(folder.filePath(QStringLiteral("settings.ini")));
        editor = new LengthEditor(&host);
        editor->SetPropertyName(PropertyNameToNumber(QStringLiteral("left")));
        editor->SetShowSign(true);
        host.show();
    }
    ~LengthFixture() override { setSettingsFilePath(QString()); }

    // The host's load: clear, then the value, with its reports ignored.
    void load(const QString &value)
    {
        SettingUpGuard loading;
        editor->Clear();
        editor->SetValue(value);
    }
    void chooseUnit(const QString &unit)
    {
        editor->Unit()->setCurrentIndex(editor->Unit()->findText(unit));
    }
    bool signShown() const { return !editor->Sign()->isHidden(); }

    QTemporaryDir folder;
    RecordingValueHost host;
    LengthEditor *editor;
};
} // namespace

TEST_F(LengthFixture, LoadingValues)
{
    const struct {
        const char *value, *number;
        int sign;
        const char *unit, *result;
    } cases[] = {
        {"12.5px", "12.5", 0, "px", "12.5px"},
        {"-3em", "3", 2, "em", "-3em"},
        {"+2pt", "2", 1, "pt", "+2pt"},
        // a bare zero is written bare; the list shows the unit a number typed over it gets
        {"0", "0", 0, "em", "0"},
        {"5mm !important", "5", 0, "mm", "5mm"},
        {"50%", "50", 0, "%", "50%"},
    };
    for (const auto &c : cases) {
        load(QString::fromLatin1(c.value));
        EXPECT_EQ(editor->Value()->text(), QString::fromLatin1(c.number)) << c.value;
        EXPECT_EQ(editor->Sign()->currentIndex(), c.sign) << c.value;
        EXPECT_EQ(editor->Unit()->currentText(), QString::fromLatin1(c.unit)) << c.value;
        EXPECT_EQ(editor->GetValue(), QString::fromLatin1(c.result)) << c.value;
        EXPECT_FALSE(editor->valueShownBad()) << c.value;
        EXPECT_TRUE(signShown()) << c.value;
        EXPECT_TRUE(editor->Value()->isEnabled()) << c.value;
    }
    EXPECT_TRUE(host.changes.isEmpty());   // loads are not written back
}

TEST_F(LengthFixture, KeywordsAndValuesItCannotTakeApart)
{
    load(QStringLiteral("auto"));
    EXPECT_EQ(editor->GetValue(), "auto");
    EXPECT_FALSE(signShown());
    EXPECT_FALSE(editor->Value()->isEnabled());
    EXPECT_FALSE(editor->valueShownBad());

    for (const char *bad : {"abc", "calc(100% - 2px)"}) {
        load(QString::fromLatin1(bad));
        // Shown and kept as written, as an added item of the unit list.
        EXPECT_EQ(editor->Unit()->currentText(), QString::fromLatin1(bad));
        EXPECT_EQ(editor->GetValue(), QString::fromLatin1(bad));
        EXPECT_FALSE(editor->Value()->isEnabled()) << bad;
        EXPECT_FALSE(signShown()) << bad;
    }
    load(QStringLiteral("abc"));
    EXPECT_TRUE(editor->valueShownBad());
    // Units are case-sensitive: "PX" is a unit of its own, kept as written.
    load(QStringLiteral("12.5PX"));
    EXPECT_EQ(editor->Value()->text(), QStringLiteral("12.5"));
    EXPECT_EQ(editor->GetValue(), QStringLiteral("12.5PX"));
    load(QStringLiteral("abc"));
    // A valid choice afterwards takes the added items away.
    chooseUnit(QStringLiteral("px"));
    EXPECT_EQ(editor->Unit()->findText(QStringLiteral("abc")), -1);
    EXPECT_FALSE(editor->valueShownBad());
}

TEST_F(LengthFixture, NumberWithoutUnit)
{
    editor->SetPropertyName(PropertyNameToNumber(QStringLiteral("line-height")));
    load(QStringLiteral("1.2"));
    EXPECT_EQ(editor->Value()->text(), "1.2");
    EXPECT_EQ(editor->GetValue(), "1.2");
    // The list's "number" entry carries a number without a unit.
    EXPECT_EQ(editor->Unit()->currentText(), QStringLiteral("number"));
    EXPECT_TRUE(editor->Value()->isEnabled());
}

TEST_F(LengthFixture, WithoutSignASignedValueIsKeptAsWritten)
{
    editor->SetShowSign(false);
    load(QStringLiteral("-3em"));
    EXPECT_FALSE(signShown());
    // The sign cannot be shown, so the value is kept as written rather than losing it.
    EXPECT_EQ(editor->GetValue(), "-3em");
    EXPECT_FALSE(editor->Value()->isEnabled());
}

TEST_F(LengthFixture, ANumberTypedOverABareZeroGetsTheListsUnit)
{
    load(QStringLiteral("0"));
    editor->Value()->setFocus();
    editor->Value()->selectAll();
    QTest::keyClicks(editor->Value(), QStringLiteral("2"));
    EXPECT_EQ(host.last(), "2em");
    QTest::keyClick(editor->Value(), Qt::Key_Backspace);
    QTest::keyClicks(editor->Value(), QStringLiteral("0"));
    EXPECT_EQ(host.last(), "0");   // a zero stays bare
}

TEST_F(LengthFixture, TypingReportsEveryKeystroke)
{
    load(QString());
    chooseUnit(QStringLiteral("px"));
    EXPECT_EQ(host.last(), "<none>");   // a unit without a number is no value yet: nothing is reported
    editor->Value()->setFocus();
    QTest::keyClicks(editor->Value(), QStringLiteral("12"));
    EXPECT_EQ(host.changes.mid(host.changes.size() - 2), (QStringList{"1px", "12px"}));
    QTest::keyClick(editor->Value(), Qt::Key_Return);
    EXPECT_EQ(editor->Value()->text(), "12");

    chooseUnit(QStringLiteral("auto"));
    EXPECT_EQ(host.last(), "auto");
    EXPECT_FALSE(editor->Value()->isEnabled());
    chooseUnit(QStringLiteral("em"));
    EXPECT_EQ(host.last(), "12em");   // the number comes back with a unit
    EXPECT_TRUE(editor->Value()->isEnabled());

    editor->Sign()->setCurrentIndex(2);
    EXPECT_EQ(host.last(), "-12em");
    EXPECT_EQ(host.numbers.last(), PropertyNameToNumber(QStringLiteral("left")));
}

TEST_F(LengthFixture, ClipboardKeys)
{
    load(QString());
    editor->Value()->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("3em"));
    QTest::keyClick(editor->Value(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->GetValue(), "3em");
    EXPECT_EQ(host.last(), "3em");

    // Neither a value nor a number: it goes in at the caret as typed text would, and shows bad.
    QApplication::clipboard()->setText(QStringLiteral("hello"));
    editor->Value()->end(false);
    editor->Paste();
    EXPECT_EQ(editor->GetValue(), "3hello");
    EXPECT_EQ(host.last(), "3hello");
    EXPECT_TRUE(editor->valueShownBad());

    QTest::keyClick(editor->Value(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor->Value(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "3hello");
    EXPECT_EQ(editor->Value()->text(), "");
    EXPECT_EQ(host.last(), "");
}

TEST_F(LengthFixture, BareNumberPastedWhereTheCheckerWantsAUnit)
{
    load(QStringLiteral("1em"));
    ASSERT_FALSE(IsValidPropertyValue(QStringLiteral("left"), QStringLiteral("7")));
    QApplication::clipboard()->setText(QStringLiteral("7"));
    editor->Paste();
    EXPECT_EQ(editor->Value()->text(), "7");
    EXPECT_EQ(editor->GetValue(), "7em");
}

TEST_F(LengthFixture, StartingUnitFollowsThePreference)
{
    SavePreferredUnits(QStringLiteral("px"));
    load(QString());
    EXPECT_EQ(editor->Unit()->currentText(), "px");
    SavePreferredUnits(QStringLiteral("em"));
    load(QString());
    EXPECT_EQ(editor->Unit()->currentText(), "em");
    EXPECT_EQ(editor->GetValue(), "");
}

TEST_F(LengthFixture, EnableDisableAndFocus)
{
    load(QStringLiteral("4px"));
    editor->Disable();
    EXPECT_FALSE(editor->Value()->isEnabled());
    editor->Enable();
    EXPECT_TRUE(editor->Value()->isEnabled());
    QApplication::setActiveWindow(&host);
    editor->EditProperty();
    EXPECT_TRUE(editor->Value()->hasFocus());
    EXPECT_FALSE(host.focused.isEmpty());
    EXPECT_FALSE(editor->Dirty());   // the number box taking the focus clears it
}

// Text reaches the number box in more ways than typing: by each of them, whatever could become a value is kept
// as it came and written as it stands (painted bad when the value checker turns it down), and what could
// never be one (it would end the declaration) does not get in.
TEST_F(LengthFixture, TheNumberBoxTakesWhatCouldBecomeAValueWhateverWayItComes)
{
    load(QStringLiteral("2em"));
    QLineEdit *box = editor->Value();
    box->setFocus();
    box->selectAll();
    host.changes.clear();

    const struct {
        const char *how;
        std::function<void(const QString &)> put;
    } ways[] = {
        {"typed", [&](const QString &text) { QTest::keyClicks(box, text); }},
        {"pasted by the box itself", [&](const QString &text) {
             QApplication::clipboard()->setText(text);
             box->paste();
         }},
        {"composed by an input method", [&](const QString &text) {
             QInputMethodEvent event;
             event.setCommitString(text);
             QApplication::sendEvent(box, &event);
         }},
        {"dropped", [&](const QString &text) {
             QMimeData data;
             data.setText(text);
             const QPoint at = box->rect().center();
             QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &enter);
             QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &drop);
         }},
    };
    for (const auto &way : ways) {
        box->clear();
        way.put(QStringLiteral("calc(1em + 2px)"));
        EXPECT_EQ(box->text(), QStringLiteral("calc(1em + 2px)")) << way.how;
        EXPECT_EQ(editor->GetValue(), QStringLiteral("calc(1em + 2px)")) << way.how;
        EXPECT_EQ(host.last(), QStringLiteral("calc(1em + 2px)")) << way.how;
        EXPECT_FALSE(editor->valueShownBad()) << way.how;
        box->clear();
        way.put(QStringLiteral("abc"));
        EXPECT_EQ(editor->GetValue(), QStringLiteral("abc")) << way.how;
        EXPECT_TRUE(editor->valueShownBad()) << way.how;
        box->clear();
        way.put(QStringLiteral("1} body {"));
        EXPECT_FALSE(box->text().contains(QLatin1Char('}')) || box->text().contains(QLatin1Char('{')))
            << way.how << ": " << box->text().toStdString();
    }
    // Digits and points still come in by any of these ways.
    box->clear();
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("1.5"));
    QApplication::sendEvent(box, &event);
    EXPECT_EQ(editor->GetValue(), QStringLiteral("1.5em"));
    EXPECT_EQ(host.last(), "1.5em");
}
