/*
 * Drives a ColorEditor inside a recording host through loading, typing, clipboard commands, the
 * colour dialog and the eyedropper. Each test checks the mode the editor picks, which of its three
 * input controls is visible, the value it reports and which changes reach the host. The fixture
 * installs a parsed style sheet as the front-sheet provider. Its destructor resets that provider
 * and the colour-dialog runner, so a runner set by one test does not carry into the next. Every
 * load goes through load(), and loading alone is expected to report no change to the host.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "model/ColourValues.h"
#include "model/PropertyCodes.h"
#include "model/SheetValueLists.h"
#include "model/ValueLists.h"
#include "model/qnStyleSheet.h"
#include "properties/ColorEditor.h"
#include "properties/Eyedropper.h"
#include "RecordingValueHost.h"

namespace {
// The editor pointer is created in the constructor body with the host passed in, after the sheet
// and host members already exist.
struct ColourFixture : ::testing::Test {
    ColourFixture()
    {
        InitValueLists();
        // The sheet's statements are cached before the provider starts handing the sheet out.
        sheet.setStyleSheetText(QStringLiteral("p { color: transparent; }\nh1 { background-color: #123 }"));
        sheet.CacheStatements();
        // The lambda captures this, so the destructor must clear the provider before the sheet
        // member is destroyed; otherwise it would return a dangling pointer.
        setFrontStyleSheetProvider([this] { return &sheet; });
        editor = new ColorEditor(&host);
        editor->SetPropertyName(PropertyNameToNumber(QStringLiteral("color")));
        // Shown so that the editor's boxes can take keyboard focus when the typing tests call
        // setFocus.
        host.show();
    }
    ~ColourFixture() override
    {
        setFrontStyleSheetProvider({});
        ColorEditor::setColourDialogRunner({});
    }
    void load(const QString &value)
    {
        // The guard lives until the end of load(), so both Clear and SetValue run under it;
        // LoadingValues expects no entry in host.changes afterwards.
        SettingUpGuard loading;
        editor->Clear();
        editor->SetValue(value);
    }
    QWidget *shownControl() const
    {
        // The controls are checked in list, RGB, hex order, matching the 0/1/2 codes of the
        // loading table, and the first one not hidden is returned; nullptr means all three are
        // hidden.
        for (QWidget *w : {static_cast<QWidget *>(editor->ColorSelector()), static_cast<QWidget *>(editor->RGBEditText()),
                           static_cast<QWidget *>(editor->HexEditText())})
            if (!w->isHidden())
                return w;
        return nullptr;
    }
    static QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

    qnStyleSheet sheet;
    RecordingValueHost host;
    ColorEditor *editor;
};
} // namespace

TEST_F(ColourFixture, LoadingValues)
{
    const struct {
        const char *value;
        ColourMode mode;
        // Indexes the expected[] array built in the loop, so the order must stay list, RGB, hex.
        int shown;   // 0 list, 1 rgb box, 2 hex box
        const char *boxText, *result;
        bool bad;
    } cases[] = {
        {"red", ColourMode::Keywords, 0, nullptr, "red", false},
        {"buttonface", ColourMode::UIKeywords, 0, nullptr, "buttonface", false},
        {"#FF0000", ColourMode::Hex, 2, "FF0000", "#FF0000", false},
        {"#abc", ColourMode::Hex, 2, "abc", "#abc", false},
        {"RGB(10,20,30)", ColourMode::RGB, 1, "10,20,30", "rgb(10,20,30)", false},
        {"rgb(50%, 0%, 10%)", ColourMode::RGB, 1, "50%, 0%, 10%", "rgb(50%, 0%, 10%)", false},
        {"navy !important", ColourMode::Keywords, 0, nullptr, "navy", false},
        // What no list holds is shown as written (and kept), bad only when it is no colour
        {"RED", ColourMode::Keywords, 0, nullptr, "RED", false},  // colour names in any letter case, as CSS reads them
        {"reddish", ColourMode::Current, 0, nullptr, "reddish", true},
        {"transparent", ColourMode::Current, 0, nullptr, "transparent", false},
        {"var(--c, #ccc)", ColourMode::Current, 0, nullptr, "var(--c, #ccc)", false},
        {"rgba(0, 0, 0, .5)", ColourMode::Current, 0, nullptr, "rgba(0, 0, 0, .5)", false},
    };
    // Examples from the table: "navy !important" reports "navy", so the marker is dropped from the
    // value; "RGB(10,20,30)" reports "rgb(10,20,30)" while the box shows only the arguments;
    // "reddish" stays in Current mode and is flagged bad.
    for (const auto &c : cases) {
        load(QString::fromLatin1(c.value));
        EXPECT_EQ(editor->currentMode(), c.mode) << c.value;
        QWidget *expected[] = {editor->ColorSelector(), editor->RGBEditText(), editor->HexEditText()};
        EXPECT_EQ(shownControl(), expected[c.shown]) << c.value;
        if (c.boxText)
            EXPECT_EQ(static_cast<QLineEdit *>(expected[c.shown])->text(), QString::fromLatin1(c.boxText)) << c.value;
        EXPECT_EQ(editor->GetValue(), QString::fromLatin1(c.result)) << c.value;
        EXPECT_EQ(editor->valueShownBad(), c.bad) << c.value;
    }
    EXPECT_TRUE(host.changes.isEmpty());
}

TEST_F(ColourFixture, SwatchShowsTheValue)
{
    load(QStringLiteral("red"));
    EXPECT_EQ(editor->ColorPreview()->colour(), rgb(255, 0, 0));
    load(QStringLiteral("#00f"));
    EXPECT_EQ(editor->ColorPreview()->colour(), rgb(0, 0, 255));
    load(QStringLiteral("buttonface"));
    // A UI keyword is drawn with the application palette's Button colour rather than a fixed RGB.
    EXPECT_EQ(editor->ColorPreview()->colour(), QApplication::palette().color(QPalette::Button));
}

TEST_F(ColourFixture, NewEditorClearsIntoHexMode)
{
    editor->Clear();
    EXPECT_EQ(editor->currentMode(), ColourMode::Hex);
    EXPECT_EQ(shownControl(), editor->HexEditText());
    EXPECT_EQ(editor->GetValue(), "");
    EXPECT_EQ(editor->ColorPreview()->colour(), QApplication::palette().color(QPalette::Button));
    // A later clear keeps the mode the user chose.
    editor->ColorMode()->setCurrentIndex(int(ColourMode::RGB));
    editor->Clear();
    EXPECT_EQ(editor->currentMode(), ColourMode::RGB);
}

TEST_F(ColourFixture, SettingTheShownValueOrNothingChangesNothing)
{
    load(QStringLiteral("#abc"));
    const qsizetype before = host.changes.size();
    // Neither the value already shown nor an empty string may produce a change report.
    editor->SetValue(QStringLiteral("#abc"));
    editor->SetValue(QString());
    EXPECT_EQ(host.changes.size(), before);
    EXPECT_EQ(editor->GetValue(), "#abc");
}

TEST_F(ColourFixture, TypingInTheBoxes)
{
    load(QString());
    QLineEdit *hex = editor->HexEditText();
    hex->setFocus();
    // Only "f" survives: "g" is not a hex digit and "#" is not kept in the box, since the editor
    // adds it to the reported value.
    QTest::keyClicks(hex, QStringLiteral("g#f"));
    EXPECT_EQ(hex->text(), "f");
    QTest::keyClicks(hex, QStringLiteral("f"));
    EXPECT_EQ(host.last(), "#ff");   // partial values are reported as typed
    EXPECT_TRUE(editor->boxShownBad(hex));
    // Trace of validity by digit count: 2 bad, 3 good, 4 good, 5 bad, 6 good; letter case is kept
    // as typed.
    QTest::keyClicks(hex, QStringLiteral("f"));
    EXPECT_FALSE(editor->boxShownBad(hex));
    QTest::keyClicks(hex, QStringLiteral("F"));
    EXPECT_FALSE(editor->boxShownBad(hex));   // four digits: a colour with its alpha
    QTest::keyClicks(hex, QStringLiteral("0"));
    EXPECT_TRUE(editor->boxShownBad(hex));
    QTest::keyClicks(hex, QStringLiteral("0"));
    EXPECT_FALSE(editor->boxShownBad(hex));
    EXPECT_EQ(host.last(), "#fffF00");

    // The clipboard keys act on the box as in any text field; what they put in is checked as typed text is.
    QApplication::clipboard()->setText(QStringLiteral("zz"));
    // The pasted text is appended at the cursor, giving eight characters, which are shown as bad.
    QTest::keyClick(hex, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(hex->text(), "fffF00zz");
    EXPECT_TRUE(editor->boxShownBad(hex));
    QTest::keyClick(hex, Qt::Key_A, Qt::ControlModifier);
    // Select-all then cut empties the box and leaves the whole former text on the clipboard.
    QTest::keyClick(hex, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(hex->text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "fffF00zz");
    QTest::keyClicks(hex, QStringLiteral("fffF00"));
    EXPECT_EQ(host.last(), "#fffF00");

    editor->ColorMode()->setCurrentIndex(int(ColourMode::RGB));
    QLineEdit *box = editor->RGBEditText();
    box->setFocus();
    // Letters and parentheses are dropped as typed, and the reported value wraps the box text in
    // rgb().
    QTest::keyClicks(box, QStringLiteral("1a,2,(3)"));
    EXPECT_EQ(box->text(), "1,2,3");
    EXPECT_EQ(host.last(), "rgb(1,2,3)");
}

TEST_F(ColourFixture, ClipboardCommandsOnTheBoxes)
{
    load(QStringLiteral("#abc"));
    editor->HexEditText()->selectAll();
    // Cut acts on the visible hex box's selection, emptying the value.
    editor->Cut();
    EXPECT_EQ(QApplication::clipboard()->text(), "abc");
    EXPECT_EQ(editor->GetValue(), "");
    QApplication::clipboard()->setText(QStringLiteral("zz12"));
    // Unlike typing, the editor's Paste command puts "zz12" in as is, giving "#zz12".
    editor->Paste();   // pasted text is not filtered
    EXPECT_EQ(editor->GetValue(), "#zz12");
    load(QStringLiteral("red"));
    QApplication::clipboard()->setText(QStringLiteral("blue"));
    editor->Paste();   // nothing in the list modes
    EXPECT_EQ(editor->GetValue(), "red");
}

TEST_F(ColourFixture, ColourDialog)
{
    int started = -1;
    // The runner records the colour it was started with and answers red; returning true accepts
    // the choice.
    ColorEditor::setColourDialogRunner([&](int &colour, QWidget *) {
        started = colour;
        colour = RGBColor(255, 0, 0);
        return true;
    });
    load(QStringLiteral("#00ff00"));
    QTest::mouseClick(editor->ColorPreview(), Qt::LeftButton);
    EXPECT_EQ(started, RGBColor(0, 255, 0));   // the dialog starts on the value's colour
    // From hex mode the dialog's colour is written as six lowercase hex digits.
    EXPECT_EQ(editor->GetValue(), "#ff0000");
    EXPECT_EQ(host.last(), "#ff0000");
    EXPECT_EQ(editor->ColorPreview()->colour(), rgb(255, 0, 0));
    EXPECT_FALSE(editor->Dirty());

    load(QStringLiteral("rgb(0,0,0)"));
    editor->EditColorWithDialogGM();
    // From RGB mode the result is written as rgb() with a space after each comma, not in the
    // loaded spacing.
    EXPECT_EQ(editor->GetValue(), "rgb(255, 0, 0)");

    load(QStringLiteral("navy"));
    editor->EditColorWithDialogGM();   // from a list mode: hexadecimal
    EXPECT_EQ(editor->currentMode(), ColourMode::Hex);
    EXPECT_EQ(host.last(), "#ff0000");

    // Returning false cancels: whatever colour the runner leaves behind must not reach the value
    // or the host.
    ColorEditor::setColourDialogRunner([](int &colour, QWidget *) {
        colour = 12345;
        return false;
    });
    load(QStringLiteral("navy"));
    const qsizetype before = host.changes.size();
    editor->EditColorWithDialogGM();
    EXPECT_EQ(editor->GetValue(), "navy");
    EXPECT_EQ(host.changes.size(), before);
}

TEST_F(ColourFixture, EyedropperDragPicksFromTheScreen)
{
    Eyedropper *picker = editor->ColorPicker();
    ASSERT_EQ(picker->backend(), Eyedropper::Backend::ScreenGrab);   // offscreen: no Wayland portal needed
    // The red channel is x modulo 256 with green and blue fixed at 20 and 30, so each pointer
    // position gives a distinct colour.
    picker->setSampler([](QPoint p) -> std::optional<int> { return RGBColor(p.x() % 256, 20, 30); });
    load(QStringLiteral("red"));

    const QPointF local(2, 2);
    // Every event carries the same local position and the given global one, and is delivered
    // straight to the picker.
    auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        QMouseEvent event(type, local, QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(picker, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton);
    EXPECT_TRUE(editor->Sampling());
    send(QEvent::MouseMove, QPoint(5, 1), Qt::LeftButton);
    EXPECT_EQ(editor->ColorPreview()->colour(), rgb(5, 20, 30));   // the swatch follows the pointer
    EXPECT_EQ(editor->GetValue(), "red");                          // the value only on release
    send(QEvent::MouseMove, QPoint(10, 1), Qt::LeftButton);
    // Release at x = 10 samples rgb(10, 20, 30), written in hex as "#0a141e", and the editor
    // leaves the list mode of "red" for Hex.
    send(QEvent::MouseButtonRelease, QPoint(10, 1), Qt::NoButton);
    EXPECT_FALSE(editor->Sampling());
    EXPECT_EQ(editor->currentMode(), ColourMode::Hex);
    EXPECT_EQ(editor->GetValue(), "#0a141e");
    EXPECT_EQ(host.last(), "#0a141e");
    EXPECT_TRUE(editor->Dirty());
}

TEST_F(ColourFixture, EyedropperWithoutAWayToReadTheScreenIsOff)
{
    // Off Wayland the screen can always be grabbed; on Wayland the reason is given when no portal answers.
    QString reason;
    const Eyedropper::Backend backend = Eyedropper::detectBackend(&reason);
    // A reason is filled in exactly when no backend is available.
    EXPECT_EQ(backend == Eyedropper::Backend::Unavailable, !reason.isEmpty());
    editor->Disable();
    EXPECT_FALSE(editor->ColorPicker()->isEnabled());
    editor->Enable();
    // Enable turns the picker back on only when a backend exists.
    EXPECT_EQ(editor->ColorPicker()->isEnabled(), backend != Eyedropper::Backend::Unavailable);
}
