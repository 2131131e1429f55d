// The Options window as the Options command of the program as main() builds it shows it, over real style sheet
// windows: what each tab
// shows and stores, that Cancel stores nothing, the formatting sample against every kind of edit, and that the
// stored settings reach the open windows and the next commands.

#include "app/shell/ProgramFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "document/CSSEditorSrcView.h"
#include "document/CssLineScanner.h"
#include "document/LexClass.h"
#include "document/qnStyleSheetWindow.h"
#include "options/FormattingSampleEdit.h"
#include "options/frmOptions.h"
#include "preview/BrowserSupport.h"
#include "shell/FrameCommands.h"
#include "shell/FrameQuestions.h"
#include "shell/Preferences.h"
#include "shell/TokenStyles.h"

namespace {

// Writes the text quoted, with each line break spelled as \n and each tab as \t, so that expected
// and actual separators that differ only in whitespace stay readable in a failure message.
void PrintTo(const QString &text, std::ostream *os)
{
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    shown.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    *os << '"' << shown.toStdString() << '"';
}

// The Formatting sample as the window first shows it when no separators are stored. The offsets
// below are counted in this text.
const QString kDefaultSample = QStringLiteral("body {font-weight: bold;\ntext-decoration: underline;}\n\n");

// "(none)" is the fallback, so a key that was never stored reads differently from a key that was
// stored as an empty string.
QString setting(const char *section, const char *key)
{
    return GetSetting(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("(none)"));
}

// Maps the token type to the lexer's style number first, because the control stores colours per
// style and not per token type.
int foreOf(SourceEditControl *control, int tokenType)
{
    return int(control->sci(QsciScintillaBase::SCI_STYLEGETFORE, LexClass::styleForTokenType(tokenType)));
}

bool boldOf(SourceEditControl *control, int tokenType)
{
    // The control hands the weight back negated when it came from a toolkit font.
    return std::abs(control->sci(QsciScintillaBase::SCI_STYLEGETWEIGHT, LexClass::styleForTokenType(tokenType))) > 400;
}

class OptionsWindow : public programtest::ProgramFixture
{
protected:
    // start() runs after the fixture's own set-up, and every test here needs it because ds() and
    // program are used from the start.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        start();
    }
    void TearDown() override
    {
        // Clears the recolour handler before the program goes away, so a handler that a test left
        // set, capturing that test's locals, is never called after the test ends.
        setTokenStylesChangedHandler({});
        ProgramFixture::TearDown();
    }
    DockStudio *ds() const { return program->dsMain(); }

    // Opens the window through the frame's Options command and runs `act` on it while it is shown; `act` ends
    // by pressing OK or Cancel (else the window is cancelled).
    void withOptions(const std::function<void(frmOptions &)> &act)
    {
        // Set only when the timer callback finds the modal window. It shows that the callback ran
        // while clickTool was blocked in the window's event loop.
        bool ran = false;
        // The call goes with this function: if the window never opens, it cannot run later on what is gone.
        QObject scope;
        // A zero-delay timer fires only once an event loop runs. The first loop to run is the one
        // the modal window starts inside clickTool, so the callback sees the window while it is
        // shown.
        QTimer::singleShot(0, &scope, [&] {
            auto *window = qobject_cast<frmOptions *>(QApplication::activeModalWidget());
            if (!window) {
                ADD_FAILURE() << "no modal options window";
                return;
            }
            ran = true;
            act(*window);
            // Any act that returns early, such as a failed ASSERT inside it, still closes the
            // window here, so clickTool can return.
            if (window->isVisible())
                window->reject();
        });
        ASSERT_TRUE(ds()->isToolEnabled(QStringLiteral("miFOptions")));
        ds()->clickTool(QStringLiteral("miFOptions"));
        EXPECT_TRUE(ran);
        // Checks that the window is really closed once the command returns, whichever way act
        // ended.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    qnStyleSheetWindow *openWindow(const QString &text)
    {
        // The cast yields null if the call opens something other than a style sheet window. EXPECT
        // rather than ASSERT lets each caller decide whether to stop.
        auto *window = dynamic_cast<qnStyleSheetWindow *>(program->OpenNewStyleSheet(text));
        EXPECT_NE(window, nullptr);
        return window;
    }

    static void chooseKind(frmOptions &w, const char *caption)
    {
        // The caption must match exactly one entry. An ASSERT in a void helper only leaves the
        // helper, so the calling test goes on after a failure.
        const QList<QListWidgetItem *> items = w.TokenTypeChooser->findItems(QString::fromLatin1(caption), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << caption;
        w.TokenTypeChooser->setCurrentItem(items.first());
    }

    // Reads the colour the swatch holds from its "colour" property, not from how the button is
    // painted.
    static QColor swatchColour(QToolButton *swatch) { return swatch->property("colour").value<QColor>(); }

    static QStringList tickedNodes(frmOptions &w)
    {
        // Only top-level items are read, in the tree's own order, so the list can be compared with
        // TargetTreeNodes() directly.
        QStringList ticked;
        for (int i = 0; i < w.BrowserList->topLevelItemCount(); ++i)
            if (w.BrowserList->topLevelItem(i)->checkState(0) == Qt::Checked)
                ticked << w.BrowserList->topLevelItem(i)->text(0);
        return ticked;
    }
};

// ---- the window -------------------------------------------------------------------------------

TEST_F(OptionsWindow, OpensOnTheSyntaxStyleTabWithSelectorsChosenAndTheSampleCaretAtItsStart)
{
    withOptions([](frmOptions &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Options"));
        QStringList tabs;
        for (int i = 0; i < w.TabStrip->count(); ++i)
            tabs << w.TabStrip->tabText(i);
        // The tab captions are checked in their display order.
        EXPECT_EQ(tabs, (QStringList{"Syntax Style", "Coding", "Formatting", "Browser Support"}));
        EXPECT_EQ(w.TabStrip->currentWidget(), w.TextEditingOptions);
        EXPECT_EQ(w.TokenTypeChooser->currentItem()->text(), QStringLiteral("Selectors"));
        EXPECT_EQ(w.TokenTypeChooser->count(), 10);
        EXPECT_EQ(w.Formatting->sample(), kDefaultSample);
        EXPECT_EQ(w.Formatting->caretOffset(), 0);
        // Selectors: purple-grey text, bold, on the editor's own background (the button face on the swatch).
        EXPECT_EQ(swatchColour(w.TextColor), QColor(0x80, 0x5b, 0xa8));
        EXPECT_EQ(swatchColour(w.BackgroundColor), w.palette().color(QPalette::Button));
        EXPECT_TRUE(w.Bold->isChecked());
        EXPECT_FALSE(w.Italic->isChecked());
        // Nothing stored: the Coding tab's defaults, and every node of the tree ticked.
        EXPECT_TRUE(w.TypeAhead->isChecked());
        EXPECT_FALSE(w.Shorthands->isChecked());
        EXPECT_EQ(w.DefaultLengthUnits->currentText(), QStringLiteral("em"));
        EXPECT_EQ(w.DefaultLengthUnits->count(), 8);
        EXPECT_FALSE(w.DefaultLengthUnits->isEditable());
        // Fourteen ticked nodes: with no targets stored, every node of the tree is ticked.
        EXPECT_EQ(tickedNodes(w).size(), 14);
        w.CancelButton->click();
    });
}

TEST_F(OptionsWindow, OKWithoutChangesStoresEverySettingInTheProgramsOwnForm)
{
    int recoloured = 0;
    setTokenStylesChangedHandler([&] { ++recoloured; });
    // OK is pressed with nothing changed, so each stored value below is the window's own default.
    withOptions([](frmOptions &w) { w.OKButton->click(); });
    setTokenStylesChangedHandler({});

    // Ten calls, the same as the number of kinds the chooser lists. An OK recolours even when
    // nothing changed.
    EXPECT_EQ(recoloured, 10);
    // Each style value is compared as the exact stored string: four fields joined by '/', some
    // with a leading blank.
    EXPECT_EQ(setting("TextEditing", " 24"), QStringLiteral(" 11033472/-1/ 0/ 1"));
    EXPECT_EQ(setting("TextEditing", " 27"), QStringLiteral(" 0/ 255/ 1/ 0"));
    EXPECT_EQ(setting("TextEditing", " 6"), QStringLiteral(" 12632256/-1/ 0/ 1"));
    // "Mozilla 1.0" of the default targets has no node, and goes.
    EXPECT_EQ(GetTargetBrowsers(), TargetTreeNodes());
    EXPECT_EQ(setting("Formatting", "SelectorDeclarationSeparator"), QStringLiteral(" "));
    // An empty QString here means the key was stored empty, which is not the same as "(none)", the
    // value a missing key returns.
    EXPECT_EQ(setting("Formatting", "FirstPropertySeparator"), QString());
    EXPECT_EQ(setting("Formatting", "PropertySeparator"), QStringLiteral("\n"));
    EXPECT_EQ(setting("Formatting", "LastPropertySeparator"), QString());
    EXPECT_EQ(setting("Formatting", "StatementSeparator"), QStringLiteral("\n\n"));
    EXPECT_EQ(setting("TextEditing", "TypeAhead"), QStringLiteral("True"));
    EXPECT_EQ(setting("TextEditing", "UseShorthands"), QStringLiteral("False"));
    EXPECT_EQ(setting("Editing", "PreferredUnits"), QStringLiteral("em"));
}

TEST_F(OptionsWindow, CancelAfterEditsOnEveryTabStoresNothingAndTheNextOpeningShowsTheStoredSettings)
{
    int recoloured = 0;
    setTokenStylesChangedHandler([&] { ++recoloured; });
    withOptions([](frmOptions &w) {
        // Every colour dialog answers green, so the Text Color click below changes the pending
        // Selectors style without a real dialog.
        w.chooseColour = [](const QColor &, const QString &) { return QColor(Qt::green); };
        w.TextColor->click();
        w.Italic->click();
        w.TypeAhead->click();
        w.Shorthands->click();
        w.DefaultLengthUnits->setCurrentText(QStringLiteral("px"));
        w.BrowserList->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        w.TabStrip->setCurrentWidget(w.FormattingOptions);
        w.Formatting->setCaret(5, 0);
        QTest::keyClick(w.Formatting, Qt::Key_Space);
        // Makes sure the typed Space really changed the pending sample, so the check that nothing
        // was stored cannot pass just because the edit never happened.
        ASSERT_NE(w.Formatting->sample(), kDefaultSample);
        w.CancelButton->click();
    });
    setTokenStylesChangedHandler({});
    // Cancel never reaches the recolour handler, so no open window is restyled.
    EXPECT_EQ(recoloured, 0);
    for (const char *key : {" 24", "TypeAhead", "UseShorthands"})
        EXPECT_EQ(setting("TextEditing", key), QStringLiteral("(none)")) << key;
    EXPECT_EQ(setting("Editing", "PreferredUnits"), QStringLiteral("(none)"));
    EXPECT_EQ(setting("BrowserSupport", "TheTargettedBrowsers"), QStringLiteral("(none)"));
    EXPECT_EQ(setting("Formatting", "SelectorDeclarationSeparator"), QStringLiteral("(none)"));

    // A second opening reads only stored settings, and none were stored, so every control shows
    // its default again.
    withOptions([](frmOptions &w) {
        EXPECT_EQ(swatchColour(w.TextColor), QColor(0x80, 0x5b, 0xa8));
        EXPECT_FALSE(w.Italic->isChecked());
        EXPECT_TRUE(w.TypeAhead->isChecked());
        EXPECT_EQ(w.DefaultLengthUnits->currentText(), QStringLiteral("em"));
        EXPECT_EQ(w.Formatting->sample(), kDefaultSample);
        // The close box cancels the same way.
        w.close();
    });
    // Closing the window stored nothing either.
    EXPECT_EQ(setting("TextEditing", " 24"), QStringLiteral("(none)"));
}

// ---- Syntax Style -----------------------------------------------------------------------------

TEST_F(OptionsWindow, TokenStylesAreEditedPerKindAndStoredOnOK)
{
    QStringList dialogs;
    withOptions([&](frmOptions &w) {
        // The lambda captures answer by reference, so each later assignment changes what the next
        // colour dialog returns. An invalid QColor stands for a cancelled dialog.
        QColor answer = QColor(0x12, 0x34, 0x56);
        w.chooseColour = [&](const QColor &start, const QString &title) {
            dialogs << title + QStringLiteral(" from ") + start.name();
            return answer;
        };
        // "!important": bold ticked and a text colour chosen.
        chooseKind(w, "!important");
        EXPECT_TRUE(w.Bold->isChecked());
        // Two clicks leave Bold ticked, so the stored value shows that the pending style follows
        // the box's final state.
        w.Bold->click();
        w.Bold->click();
        w.TextColor->click();
        EXPECT_EQ(swatchColour(w.TextColor), answer);
        // "Properties": the dialog now starts from the colour chosen last; a cancel changes nothing.
        chooseKind(w, "Properties");
        const QColor before = swatchColour(w.BackgroundColor);
        // An invalid colour counts as a cancelled dialog: the swatch keeps its colour, and the
        // last chosen colour stays #123456.
        answer = QColor();
        w.BackgroundColor->click();
        EXPECT_EQ(swatchColour(w.BackgroundColor), before);
        answer = QColor(Qt::yellow);
        w.BackgroundColor->click();
        w.Italic->click();
        // Another kind and another tab, then back: the edits are still there.
        chooseKind(w, "Comments");
        w.TabStrip->setCurrentWidget(w.FormattingOptions);
        w.TabStrip->setCurrentWidget(w.TextEditingOptions);
        chooseKind(w, "Properties");
        EXPECT_EQ(swatchColour(w.BackgroundColor), QColor(Qt::yellow));
        EXPECT_TRUE(w.Italic->isChecked());
        // "Use Defaults" resets the chosen kind only.
        chooseKind(w, "Values");
        answer = QColor(Qt::red);
        w.TextColor->click();
        chooseKind(w, "Invalid Values");
        w.TextColor->click();
        // Use Defaults opens no dialog. It puts back this kind's default text and background
        // colours and leaves the edits to the other kinds pending.
        w.UseDefaultTokenStyle->click();
        EXPECT_EQ(swatchColour(w.TextColor), QColor(Qt::black));
        EXPECT_EQ(swatchColour(w.BackgroundColor), QColor(Qt::red));
        w.OKButton->click();
    });
    // Traced: black is the first starting colour. After that, each dialog starts from the colour
    // chosen last: #123456, then again #123456 because the cancel chose nothing, then yellow, then
    // red. The swatch colour of the chosen kind is not used.
    EXPECT_EQ(dialogs, (QStringList{"Edit Text Color from #000000", "Edit Background Color from #123456",
                                    "Edit Background Color from #123456", "Edit Text Color from #ffff00",
                                    "Edit Text Color from #ff0000"}));
    // Only the keys of the kinds touched are checked. The last one holds the same string an
    // unchanged OK stores, because Use Defaults put that kind back.
    EXPECT_EQ(setting("TextEditing", " 26"), QStringLiteral(" 5649426/-1/ 0/ 1"));
    EXPECT_EQ(setting("TextEditing", " 19"), QStringLiteral(" 10389861/ 65535/ 1/ 0"));
    EXPECT_EQ(setting("TextEditing", " 21"), QStringLiteral(" 255/-1/ 0/ 1"));
    EXPECT_EQ(setting("TextEditing", " 27"), QStringLiteral(" 0/ 255/ 1/ 0"));
}

TEST_F(OptionsWindow, TheSyntaxSampleShowsEveryKindInItsPendingStyle)
{
    withOptions([](frmOptions &w) {
        SourceEditControl *sample = w.SyntaxSample;
        EXPECT_TRUE(sample->isReadOnly());
        // Every kind the chooser offers is in the sample, as the program's lexer colours it.
        QSet<int> types;
        // Collects the token type of every character in every line of the sample.
        for (int line = 0; line < sample->NumLines(); ++line)
            for (int column = 0; column < sample->GetLineLength(line); ++column)
                types << sample->tokenTypeAt(column, line);
        for (const TokenKind &kind : TokenKinds())
            EXPECT_TRUE(types.contains(kind.tokenType)) << kind.caption;

        // Before any change the sample uses the stored or default style for comments.
        EXPECT_EQ(foreOf(sample, CssComment), 12632256);
        chooseKind(w, "Comments");
        w.chooseColour = [](const QColor &, const QString &) { return QColor(0, 0, 255); };
        w.TextColor->click();
        // Choosing pure blue reads back as 0xff0000, so the control's colour value holds blue in
        // its high byte. The sample is restyled at once, before OK.
        EXPECT_EQ(foreOf(sample, CssComment), 0xff0000);
        // The Bold box also restyles the sample at once: a click turns the comment style from bold
        // to normal.
        EXPECT_TRUE(boldOf(sample, CssComment));
        w.Bold->click();
        EXPECT_FALSE(boldOf(sample, CssComment));
        // The Formatting sample keeps the colours the window opened with.
        EXPECT_EQ(foreOf(w.Formatting, CssComment), 12632256);
        w.CancelButton->click();
    });
}

TEST_F(OptionsWindow, AColourChangeReachesEveryOpenWindow)
{
    qnStyleSheetWindow *first = openWindow(QStringLiteral("/* a */ p { color: red }\n"));
    qnStyleSheetWindow *second = openWindow(QStringLiteral("h1 { margin: 0 }\n"));
    ASSERT_TRUE(first && second);
    // The selector colour before the change, the same number as the first field of the stored
    // default for " 24".
    EXPECT_EQ(foreOf(first->CSSEditor()->TextEditor(), CssSelector), 11033472);
    withOptions([](frmOptions &w) {
        w.chooseColour = [](const QColor &, const QString &) { return QColor(0, 128, 0); };
        // No kind is chosen first, so this changes Selectors, the kind the window opens on.
        w.TextColor->click();   // Selectors
        w.OKButton->click();
    });
    // Both open windows take the new selector colour at once. Comments, which were not edited,
    // keep their colour.
    for (qnStyleSheetWindow *window : {first, second}) {
        EXPECT_EQ(foreOf(window->CSSEditor()->TextEditor(), CssSelector), 0x008000);
        EXPECT_EQ(foreOf(window->CSSEditor()->TextEditor(), CssComment), 12632256);
    }
}

TEST_F(OptionsWindow, FormatOpenStyleSheetsActsAtOnceWithTheStoredSeparators)
{
    // Three line breaks are stored before the window opens. The other separators keep their
    // defaults: one blank after the selector, nothing before the first or after the last property.
    SaveStatementSeparator(QStringLiteral("\n\n\n"));
    qnStyleSheetWindow *window = openWindow(QStringLiteral("a{color:red}b{margin:0}"));
    ASSERT_TRUE(window);
    withOptions([&](frmOptions &w) {
        // A longer statement separator pending on the Formatting tab is not used.
        w.Formatting->setCaret(0, 2);
        QTest::keyClick(w.Formatting, Qt::Key_Return);
        w.FormatNow->click();
        // Traced with the stored separators: "a{" becomes "a {" from the single blank, the single
        // property gets no breaks, and the two statements are joined by "\n\n\n". The pending
        // fourth break plays no part.
        EXPECT_EQ(window->GetText(), QStringLiteral("a {color:red}\n\n\nb {margin:0}"));
        w.CancelButton->click();
    });
    // Cancel does not undo a format that already happened: the window's text stays formatted.
    EXPECT_EQ(window->GetText(), QStringLiteral("a {color:red}\n\n\nb {margin:0}"));
}

// ---- Formatting -------------------------------------------------------------------------------

class FormattingSampleEdits : public OptionsWindow
{
protected:
    // Builds the window directly and shows it without making it modal, so the tests can drive the
    // sample without a nested event loop. The Formatting tab is made current so the sample is
    // visible.
    void SetUp() override
    {
        OptionsWindow::SetUp();
        window = std::make_unique<frmOptions>(program.get());
        window->show();
        window->TabStrip->setCurrentWidget(window->FormattingOptions);
        sample = window->Formatting;
    }
    void TearDown() override
    {
        // Destroys the window first, while the program it was constructed with still exists.
        window.reset();
        OptionsWindow::TearDown();
    }

public:
    // Offsets count characters. The control works in bytes, so the offset is turned into a byte
    // position, then into a column and line, for text that holds non-ASCII characters.
    void placeCaret(qsizetype offset)
    {
        int column = 0, line = 0;
        sample->columnLine(sample->bytePositionOfOffset(offset), &column, &line);
        sample->setCaret(column, line);
    }
    // The selection runs from `from` to `to`, so a `to` smaller than `from` gives a selection made
    // backwards.
    void select(qsizetype from, qsizetype to)
    {
        int c1 = 0, l1 = 0, c2 = 0, l2 = 0;
        sample->columnLine(sample->bytePositionOfOffset(from), &c1, &l1);
        sample->columnLine(sample->bytePositionOfOffset(to), &c2, &l2);
        sample->selectRange(c1, l1, c2, l2);
    }
    // The sample once every pending check has run.
    QString settled()
    {
        // Runs the queued events, so a check that takes back a forbidden edit has run before the
        // text is read.
        QCoreApplication::processEvents();
        return sample->text();
    }
    void drop(const QString &text, qsizetype offset)
    {
        int column = 0, line = 0;
        sample->columnLine(sample->bytePositionOfOffset(offset), &column, &line);
        // Aims a little inside the character cell at that position, so the drop lands on the
        // intended position and not on a cell border.
        const QPoint at = sample->pointOf(column, line) + QPoint(1, 2);
        QMimeData data;
        data.setText(text);
        // Enter, move and drop are sent in that order, as a real drag would send them, to the
        // viewport that receives drag events.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(sample->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(sample->viewport(), &move);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(sample->viewport(), &dropped);
    }
    void commit(const QString &text)
    {
        // Starts a composition with "x" as preedit text, then commits `text` with an empty
        // preedit. That follows the path an input method takes while composing.
        QInputMethodEvent composing(QStringLiteral("x"), {});
        QApplication::sendEvent(sample, &composing);
        QInputMethodEvent committed(QString(), {});
        committed.setCommitString(text);
        QApplication::sendEvent(sample, &committed);
    }

    std::unique_ptr<frmOptions> window;
    FormattingSampleEdit *sample = nullptr;
};

const qsizetype kAfterBlank = 5;                                // "body |{"
const qsizetype kAfterBrace = 6;                                // "{|font"
// kSecondLine - 1 is the line break that ends the first line.
const qsizetype kSecondLine = kDefaultSample.indexOf(u"text");  // "\n|text"
const qsizetype kBeforeClose = kDefaultSample.indexOf(u'}');

TEST_F(FormattingSampleEdits, TypedKeysChangeOnlyWhitespaceAfterWhitespace)
{
    const struct {
        const char *what;
        qsizetype caret;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *expected;
    } cases[] = {
        {"Space after the blank", kAfterBlank, Qt::Key_Space, {}, "body  {font-weight: bold;\ntext-decoration: underline;}\n\n"},
        {"Tab after the blank", kAfterBlank, Qt::Key_Tab, {}, "body \t{font-weight: bold;\ntext-decoration: underline;}\n\n"},
        {"Backspace after the blank", kAfterBlank, Qt::Key_Backspace, {}, "body{font-weight: bold;\ntext-decoration: underline;}\n\n"},
        {"Enter at a line start", kSecondLine, Qt::Key_Return, {}, "body {font-weight: bold;\n\ntext-decoration: underline;}\n\n"},
        {"Backspace at a line start", kSecondLine, Qt::Key_Backspace, {}, "body {font-weight: bold;text-decoration: underline;}\n\n"},
        {"Delete at a line end", kSecondLine - 1, Qt::Key_Delete, {}, "body {font-weight: bold;text-decoration: underline;}\n\n"},
        {"Enter right after the brace", kAfterBrace, Qt::Key_Return, {}, nullptr},
        {"Space before the closing brace", kBeforeClose, Qt::Key_Space, {}, nullptr},
        {"Delete in front of font-weight", kAfterBrace, Qt::Key_Delete, {}, nullptr},
        {"a letter", kAfterBlank, Qt::Key_X, {}, nullptr},
        {"a digit", kSecondLine, Qt::Key_1, {}, nullptr},
        {"Ctrl+V", kAfterBlank, Qt::Key_V, Qt::ControlModifier, nullptr},
        {"Ctrl+X", kAfterBlank, Qt::Key_X, Qt::ControlModifier, nullptr},
        {"Ctrl+D", kSecondLine, Qt::Key_D, Qt::ControlModifier, nullptr},
        {"Home", kSecondLine, Qt::Key_Home, {}, nullptr},
        {"End", kSecondLine, Qt::Key_End, {}, nullptr},
        // A key let through with Ctrl does what the control makes of it; what it does to words is taken back.
        {"Ctrl+Backspace after the blank", kAfterBlank, Qt::Key_Backspace, Qt::ControlModifier, nullptr},
    };
    // The clipboard holds a word, so the Ctrl+V case below would paste a non-whitespace character
    // if the key were let through.
    QApplication::clipboard()->setText(QStringLiteral("x"));
    for (const auto &c : cases) {
        // Each case starts from the default sample, so no case depends on the one before it.
        sample->setSample(kDefaultSample);
        placeCaret(c.caret);
        QTest::keyClick(sample, Qt::Key(c.key), c.modifiers);
        // A null expected string means the key must leave the sample as it was. Either the key is
        // refused, or its change is taken back, or, for Home and End, it only moves the caret.
        const QString expected = c.expected ? QString::fromLatin1(c.expected) : kDefaultSample;
        EXPECT_EQ(settled(), expected) << c.what;
    }

    // At the very start every key is spent, the arrows too.
    sample->setSample(kDefaultSample);
    // After setSample the caret is at offset 0, and there even the arrow keys are refused, so the
    // caret stays put.
    QTest::keyClick(sample, Qt::Key_Right);
    QTest::keyClick(sample, Qt::Key_Down);
    EXPECT_EQ(sample->caretOffset(), 0);
    QTest::keyClick(sample, Qt::Key_Space);
    EXPECT_EQ(settled(), kDefaultSample);
    // Elsewhere the arrows move the caret.
    placeCaret(kAfterBrace);
    QTest::keyClick(sample, Qt::Key_Right);
    EXPECT_EQ(sample->caretOffset(), kAfterBrace + 1);

    // An Enter the sample does not take does not press OK either; Escape cancels the window.
    sample->setSample(kDefaultSample);
    // The caret is at offset 0 again, where Return is refused. The test checks that the refused
    // key does not go on to the dialog's default button.
    QTest::keyClick(sample, Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(sample, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    // Escape, even inside the sample, rejects the window, just like Cancel.
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

TEST_F(FormattingSampleEdits, ASelectionThatHoldsWordsCannotBeTypedOver)
{
    // The filter lets Space through (the selection starts after whitespace); the words stay.
    select(kAfterBlank, kAfterBrace + 4);
    QTest::keyClick(sample, Qt::Key_Space);
    EXPECT_EQ(settled(), kDefaultSample);
    // The selection covers the line break plus "text". Delete would remove the word, so it is
    // taken back.
    select(kSecondLine - 1, kSecondLine + 4);
    QTest::keyClick(sample, Qt::Key_Delete);
    EXPECT_EQ(settled(), kDefaultSample);
    // A selection of whitespace alone may go.
    select(kAfterBlank, 4);
    QTest::keyClick(sample, Qt::Key_Delete);
    EXPECT_EQ(settled(), QStringLiteral("body{font-weight: bold;\ntext-decoration: underline;}\n\n"));
}

TEST_F(FormattingSampleEdits, PastesDropsAndInputMethodsCannotBreakTheWords)
{
    const struct {
        const char *what;
        std::function<void(FormattingSampleEdits &)> edit;
        const char *expected;
    } cases[] = {
        {"paste of a word", [](FormattingSampleEdits &t) {
             QApplication::clipboard()->setText(QStringLiteral("color: red;"));
             t.placeCaret(kAfterBlank);
             t.sample->paste();
         }, nullptr},
        {"paste over a selection", [](FormattingSampleEdits &t) {
             QApplication::clipboard()->setText(QStringLiteral("  "));
             // Eleven characters after the brace is exactly "font-weight". Pasting blanks over it
             // would delete the word, so the paste is taken back.
             t.select(kAfterBrace, kAfterBrace + 11);
             t.sample->paste();
         }, nullptr},
        {"paste of blanks where there are blanks", [](FormattingSampleEdits &t) {
             QApplication::clipboard()->setText(QStringLiteral("\t\t"));
             t.placeCaret(kAfterBlank);
             t.sample->paste();
         }, "body \t\t{font-weight: bold;\ntext-decoration: underline;}\n\n"},
        {"paste of a blank into a word", [](FormattingSampleEdits &t) {
             QApplication::clipboard()->setText(QStringLiteral(" "));
             // Offset 2 is inside "body". Even a blank breaks the word there, so it is refused.
             t.placeCaret(2);
             t.sample->paste();
         }, nullptr},
        {"cut of a word", [](FormattingSampleEdits &t) {
             t.select(0, 4);
             t.sample->cut();
         }, nullptr},
        {"the control's own delete of a selection", [](FormattingSampleEdits &t) {
             // Selects the closing brace and removes it through the control's own call rather than
             // a key, which the check still catches.
             t.select(kBeforeClose, kBeforeClose + 1);
             t.sample->removeSelectedText();
         }, nullptr},
        {"drop of a word", [](FormattingSampleEdits &t) { t.drop(QStringLiteral("}"), kAfterBlank); }, nullptr},
        {"drop of a blank after the brace", [](FormattingSampleEdits &t) { t.drop(QStringLiteral(" "), kAfterBrace); },
         nullptr},
        {"drop of a line break at a line start", [](FormattingSampleEdits &t) { t.drop(QStringLiteral("\n"), kSecondLine); },
         "body {font-weight: bold;\n\ntext-decoration: underline;}\n\n"},
        {"input method commit of a word", [](FormattingSampleEdits &t) {
             t.placeCaret(kAfterBlank);
             t.commit(QStringLiteral("ß"));
         }, nullptr},
        {"input method commit of a blank", [](FormattingSampleEdits &t) {
             t.placeCaret(kAfterBlank);
             t.commit(QStringLiteral(" "));
         }, "body  {font-weight: bold;\ntext-decoration: underline;}\n\n"},
        {"undo of a taken-back edit", [](FormattingSampleEdits &t) {
             QApplication::clipboard()->setText(QStringLiteral("x"));
             t.placeCaret(kAfterBlank);
             t.sample->paste();
             // The paste is taken back first. The undo after it must not bring the pasted "x"
             // back.
             t.settled();
             t.sample->undo();
         }, nullptr},
    };
    for (const auto &c : cases) {
        sample->setSample(kDefaultSample);
        c.edit(*this);
        const QString expected = c.expected ? QString::fromLatin1(c.expected) : kDefaultSample;
        EXPECT_EQ(settled(), expected) << c.what;
        // What OK reads is the same, checked or not.
        EXPECT_EQ(sample->sample(), expected) << c.what;
    }
}

TEST_F(FormattingSampleEdits, OKReadsTheSeparatorsEvenBeforeAPendingCheckRan)
{
    // A brace is not whitespace, so the check would take this paste back. The test clicks OK
    // before that check can run.
    QApplication::clipboard()->setText(QStringLiteral("{"));
    placeCaret(kAfterBlank);
    sample->paste();
    // No event has run yet: OK sees the sample as it was.
    window->OKButton->click();
    EXPECT_EQ(setting("Formatting", "SelectorDeclarationSeparator"), QStringLiteral(" "));
    EXPECT_EQ(setting("Formatting", "FirstPropertySeparator"), QString());
}

TEST_F(OptionsWindow, ChangedSeparatorsShapeTheNextNewStatementAndFormat)
{
    qnStyleSheetWindow *window = openWindow(QStringLiteral("a{color:red;margin:0}"));
    ASSERT_TRUE(window);
    withOptions([](frmOptions &w) {
        w.TabStrip->setCurrentWidget(w.FormattingOptions);
        FormattingSampleEdit *sample = w.Formatting;
        // "body" + two blanks + "{", a tab after the line break between the properties, three line breaks at the end.
        sample->setCaret(5, 0);
        QTest::keyClick(sample, Qt::Key_Space);
        sample->setCaret(0, 1);
        QTest::keyClick(sample, Qt::Key_Tab);
        sample->setCaret(0, 3);
        QTest::keyClick(sample, Qt::Key_Return);
        QCoreApplication::processEvents();
        // Traced: the selector separator becomes two blanks, the property separator becomes a line
        // break and a tab, and the statement separator becomes three line breaks.
        EXPECT_EQ(sample->sample(), QStringLiteral("body  {font-weight: bold;\n\ttext-decoration: underline;}\n\n\n"));
        w.OKButton->click();
    });
    EXPECT_EQ(GetSelectorDeclarationSeparator(), QStringLiteral("  "));
    EXPECT_EQ(GetPropertySeparator(), QStringLiteral("\n\t"));
    EXPECT_EQ(GetStatementSeparator(), QStringLiteral("\n\n\n"));

    // Formatting uses the stored separators: "a  {", a line break and tab between the two
    // properties, and nothing before the first property or after the last.
    window->FormatStyleSheetText();
    EXPECT_EQ(window->GetText(), QStringLiteral("a  {color:red;\n\tmargin:0}"));
    // The type selector's dialog asks for the new rule's head.
    withModalDialog(
        [](QDialog *dialog) {
            QTest::keyClicks(dialog->focusWidget(), QStringLiteral("p"));
            QTest::keyClick(dialog, Qt::Key_Return);
        },
        [&] { window->NewStatement(QStringLiteral("Type")); });
    // The new rule is appended after the stored statement separator, and that separator also
    // follows it.
    EXPECT_EQ(window->GetText(), QStringLiteral("a  {color:red;\n\tmargin:0}\n\n\np {}\n\n\n"));
}

// ---- Coding and Browser Support ---------------------------------------------------------------

TEST_F(OptionsWindow, CodingChoicesAreStoredOnOKAndShownAgain)
{
    withOptions([](frmOptions &w) {
        w.TabStrip->setCurrentWidget(w.CodingOptions);
        w.TypeAhead->click();
        w.Shorthands->click();
        w.DefaultLengthUnits->setCurrentText(QStringLiteral("px"));
        w.OKButton->click();
    });
    // The getters read the stored values right after OK.
    EXPECT_FALSE(GetTypeAhead());
    EXPECT_TRUE(GetUseShorthands());
    EXPECT_EQ(GetPreferredUnits(), QStringLiteral("px"));
    withOptions([](frmOptions &w) {
        EXPECT_FALSE(w.TypeAhead->isChecked());
        EXPECT_TRUE(w.Shorthands->isChecked());
        EXPECT_EQ(w.DefaultLengthUnits->currentText(), QStringLiteral("px"));
        w.CancelButton->click();
    });
    // A unit the list lacks shows the default.
    SavePreferredUnits(QStringLiteral("rem"));
    withOptions([](frmOptions &w) {
        EXPECT_EQ(w.DefaultLengthUnits->currentText(), QStringLiteral("em"));
        w.CancelButton->click();
    });
}

TEST_F(OptionsWindow, TargetsAreStoredInTheTreesOrderAndNoneMeansAll)
{
    // "Lynx" is not a node of the tree, and "Opera 7" is saved twice. The tree shows each known
    // node once.
    SaveTargetBrowsers({QStringLiteral("Opera 7"), QStringLiteral("Lynx"), QStringLiteral("CSS1"),
                        QStringLiteral("Opera 7")});
    withOptions([](frmOptions &w) {
        EXPECT_EQ(tickedNodes(w), (QStringList{"CSS1", "Opera 7"}));
        w.BrowserList->topLevelItem(TargetTreeNodes().indexOf(QStringLiteral("Netscape 6")))
            ->setCheckState(0, Qt::Checked);
        w.OKButton->click();
    });
    // Targets are stored as the ticked nodes in tree order, joined by '/'. The order of the
    // earlier save plays no part.
    EXPECT_EQ(setting("BrowserSupport", "TheTargettedBrowsers"), QStringLiteral("CSS1/Netscape 6/Opera 7"));

    withOptions([](frmOptions &w) {
        for (int i = 0; i < w.BrowserList->topLevelItemCount(); ++i)
            w.BrowserList->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        w.OKButton->click();
    });
    // With nothing ticked, an empty string is stored.
    EXPECT_EQ(setting("BrowserSupport", "TheTargettedBrowsers"), QString());
    withOptions([](frmOptions &w) {
        // An empty stored list shows every node ticked again, so no targets means all targets.
        EXPECT_EQ(tickedNodes(w), TargetTreeNodes());
        w.CancelButton->click();
    });
}

} // namespace
