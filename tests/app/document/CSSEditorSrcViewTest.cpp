#include <gtest/gtest.h>

#include <functional>
#include <random>

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QTest>

#include "document/CSSEditorSrcView.h"
#include "document/EditorHostCallbacks.h"
#include "document/SourceEditControl.h"

// Readable failure messages for Qt strings.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {
// Records what the editor tells its window.
class RecordingHost : public EditorHostCallbacks
{
public:
    void TextChanged() override { calls << QStringLiteral("TextChanged"); }
    void SelectionChanged() override { calls << QStringLiteral("SelectionChanged"); }
    void NeedsUpdating(bool value) override { calls << QStringLiteral("NeedsUpdating %1").arg(value); }
    void HandleCutPasteClear(const QString &text) override { calls << QStringLiteral("CutPasteClear ") + text; }
    void Undo() override { calls << QStringLiteral("Undo"); }
    QStringList take()
    {
        QStringList c = calls;
        c.removeAll(QStringLiteral("UpdateMenus"));
        calls.clear();
        return c;
    }
    QStringList calls;
};

class CSSEditorSrcViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor.resize(640, 480);
        editor.setHost(&host);
    }
    CSSEditorSrcView editor;
    RecordingHost host;
};

// Three characters before the caret spot that are not single bytes in UTF-8: é (2 bytes), 中 (3), and 😀
// (4 bytes, two UTF-16 units).
const QString kWide = QStringLiteral("é中\U0001F600");
} // namespace

TEST_F(CSSEditorSrcViewTest, OffsetsAndPositionsWithCrlf)
{
    editor.SetText(QStringLiteral("a{\r\nb\r\n}"));
    EXPECT_EQ(editor.XYToCharOffset(0, 1), 4);
    EXPECT_EQ(editor.XYToCharOffset(0, 2), 7);
    EXPECT_EQ(editor.CharOffsetToRow(3), 0);
    EXPECT_EQ(editor.CharOffsetToColumn(3), 3); // on the break
    EXPECT_EQ(editor.CharOffsetToRow(7), 2);
    EXPECT_EQ(editor.CharOffsetToRow(8), 2);
    EXPECT_EQ(editor.TextEditor()->GetLineLength(0), 2);
    EXPECT_EQ(editor.TextEditor()->GetTrueLineLength(0), 4);
    // An offset on the break is moved back to the line's end.
    editor.ReplaceText(QStringLiteral("X"), 3, 3);
    EXPECT_EQ(editor.GetText(), QStringLiteral("a{X\r\nb\r\n}"));
}

// A line's length in characters, without its break and with it, whatever the breaks and characters; the last line
// may have no break, or be empty.
TEST_F(CSSEditorSrcViewTest, LineLengthsWithEveryKindOfBreak)
{
    const QStringList texts = {
        QStringLiteral("a{}\nb{}\n"),
        QStringLiteral("a{\r\n") + kWide + QStringLiteral("\rb\r\n\n}"),
        QStringLiteral("p{content:\"") + kWide + kWide + QStringLiteral("\"}"),
        QStringLiteral("\n\r\n\r"),
        QString(),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        editor.SetText(text);
        static const QRegularExpression lineWithBreak(QStringLiteral("([^\r\n]*)(\r\n|\r|\n|$)"));
        int line = 0;
        for (auto it = lineWithBreak.globalMatch(text); it.hasNext() && line < editor.TextEditor()->NumLines();
             ++line) {
            const QRegularExpressionMatch m = it.next();
            EXPECT_EQ(editor.TextEditor()->GetLineLength(line), m.capturedLength(1)) << "line " << line;
            EXPECT_EQ(editor.TextEditor()->GetTrueLineLength(line), m.capturedLength(0)) << "line " << line;
        }
        EXPECT_EQ(line, editor.TextEditor()->NumLines());
    }
}

// Whatever a deletion takes (parts of CRLF pairs, a CR left before an LF, the text's end, all of it), and an Undo
// and Redo of it, the control's lines are those of the text that remains: each line start is where a fresh
// control holding that text has it.
TEST_F(CSSEditorSrcViewTest, DeletionsLeaveTheLinesOfTheTextThatRemains)
{
    SourceEditControl *control = editor.TextEditor();
    SourceEditControl fresh;
    const auto lineStarts = [](SourceEditControl *c) {
        QList<long> starts;
        for (long line = 0, count = c->sci(QsciScintillaBase::SCI_GETLINECOUNT); line < count; ++line)
            starts << c->sci(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        return starts;
    };
    const auto bytes = [](SourceEditControl *c) {
        const auto *all = reinterpret_cast<const char *>(c->sci(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
        return QByteArray(all, c->sci(QsciScintillaBase::SCI_GETLENGTH));
    };
    const auto check = [&](const char *what) {
        const QByteArray now = bytes(control);
        fresh.SendScintilla(QsciScintillaBase::SCI_SETTEXT, now.constData());
        EXPECT_EQ(lineStarts(control), lineStarts(&fresh)) << what << ": " << now.toStdString();
    };
    const QByteArray texts[] = {
        "a{\r\nb\r\n}\r\n",
        "a\rb\nc\r\n\r\n\n\rd",
        "\r\n\r\n\r\r\n\n\n\r",
        "p{content:\"\xC3\xA9\xE4\xB8\xAD\"}\r\nq{}\rr{}\n",
    };
    std::mt19937 random(23);
    for (const QByteArray &text : texts) {
        for (int round = 0; round < 60; ++round) {
            editor.SetText(QString::fromUtf8(text));
            const long length = control->sci(QsciScintillaBase::SCI_GETLENGTH);
            long from = long(random() % (length + 1));
            long to = long(random() % (length + 1));
            if (round == 0)
                from = 0, to = length;   // all of it
            if (from > to)
                std::swap(from, to);
            control->sci(QsciScintillaBase::SCI_DELETERANGE, from, to - from);
            check("deleted");
            control->sci(QsciScintillaBase::SCI_UNDO);
            check("undone");
            control->sci(QsciScintillaBase::SCI_REDO);
            check("redone");
        }
    }
}

TEST_F(CSSEditorSrcViewTest, OffsetsCountUtf16UnitsNotBytes)
{
    // Line 1 holds the wide characters, line 2 follows a CRLF.
    const QString text = QStringLiteral("p{\r\n") + kWide + QStringLiteral("x:y;\r\n}");
    editor.SetText(text);
    ASSERT_EQ(editor.GetText(), text);
    const qsizetype x = text.indexOf(QLatin1Char('x'));
    EXPECT_EQ(editor.CharOffsetToRow(x), 1);
    EXPECT_EQ(editor.CharOffsetToColumn(x), kWide.size());
    EXPECT_EQ(editor.XYToCharOffset(0, 2), text.indexOf(QLatin1Char('}')));
    EXPECT_EQ(editor.TextEditor()->GetLineLength(1), kWide.size() + 4);
    EXPECT_EQ(editor.TextEditor()->GetLine(1), kWide + QStringLiteral("x:y;"));

    editor.SetSelection(x, x + 3);
    EXPECT_EQ(editor.GetSelectionStart(), x);
    EXPECT_EQ(editor.GetSelectionLength(), 3);
    EXPECT_EQ(editor.GetSelectedText(), QStringLiteral("x:y"));
    EXPECT_EQ(editor.TextEditor()->caretColumn(), kWide.size() + 3);

    editor.ReplaceText(QStringLiteral("color"), x, x + 1);
    EXPECT_EQ(editor.GetText(), QStringLiteral("p{\r\n") + kWide + QStringLiteral("color:y;\r\n}"));
    // The wide characters are no token breaks, so the token takes them in.
    EXPECT_EQ(editor.GetTokenAtCharPosition(x + 2), kWide + QStringLiteral("color"));
    EXPECT_EQ(editor.GetTokenAtCharPosition(x + 6), QString());

    // Caret inside a surrogate pair: the conversion stays before the character.
    const qsizetype inPair = text.indexOf(QChar(0xD83D)) + 1;
    editor.SetSelection(inPair, inPair);
    EXPECT_EQ(editor.TextEditor()->caretColumn(), inPair - 4 - 1);

    editor.SetSelection(x, x);
    editor.SetSelectionText(QStringLiteral("ü"));
    EXPECT_EQ(editor.GetText(), QStringLiteral("p{\r\n") + kWide + QStringLiteral("ücolor:y;\r\n}"));
    EXPECT_EQ(editor.TextEditor()->caretColumn(), kWide.size() + 1);
}

TEST_F(CSSEditorSrcViewTest, ReplaceTextEdges)
{
    const struct {
        const char *text;
        qsizetype start, end;
        const char *with;
        const char *expected;
    } cases[] = {
        {"abcdef", 2, 4, "X", "abXef"},
        {"abcdef", 4, 4, "X", "abcdXef"},  // start = end inserts
        {"abcdef", 4, 2, "X", "abcdXef"},  // start > end inserts at start, removes nothing
        {"", 5, 9, "X", "X"},              // an empty text inserts at the start
        {"abc", 1, 99, "X", "aX"},         // an end past the text is the text's end
        {"ab\ncd", 1, 4, "X", "aXd"},
        {"ab\r\ncd", 0, 0, "x\ny\r\nz", "x\r\ny\r\nzab\r\ncd"}, // inserted breaks follow the document's style
        {"ab\ncd", 0, 0, "x\r\ny", "x\nyab\ncd"},
    };
    for (const auto &c : cases) {
        editor.SetText(QString::fromUtf8(c.text));
        editor.ReplaceText(QString::fromUtf8(c.with), c.start, c.end);
        EXPECT_EQ(editor.GetText(), QString::fromUtf8(c.expected)) << c.text << " " << c.start << "-" << c.end;
    }
    editor.SetText(QStringLiteral("abc"));
    editor.ReplaceAllText(QStringLiteral("z"));
    EXPECT_EQ(editor.GetText(), QStringLiteral("z"));
}

// The editor keeps the text it last handed out and, after an edit of its own, the same text with that edit
// made; the copy must always be what the control holds, whatever changed the text.
TEST_F(CSSEditorSrcViewTest, TheKeptTextIsAlwaysTheControlsText)
{
    const QString wide = QStringLiteral("p{\r\n") + kWide + QStringLiteral("x:y;\r\n}");
    const struct {
        QString text;
        qsizetype start, end;
        QString with;
    } cases[] = {
        {QStringLiteral("abcdef"), 2, 4, QStringLiteral("X")},
        {QStringLiteral("abcdef"), 4, 2, QStringLiteral("X")},
        {QString(), 5, 9, QStringLiteral("X")},
        {QStringLiteral("abc"), 1, 99, QStringLiteral("X")},
        {QStringLiteral("ab\r\ncd"), 3, 3, QStringLiteral("x\ny")},    // on the break, with a break inserted
        {QStringLiteral("ab\r\ncd"), 2, 5, QString()},
        {wide, wide.indexOf(QChar(0xD83D)) + 1, wide.indexOf(QChar(0xD83D)) + 1, QStringLiteral("!")},   // inside a pair
        {wide, 4, wide.indexOf(u'x'), QStringLiteral("\U0001F601")},
    };
    for (const auto &c : cases) {
        editor.SetText(c.text);
        const quint64 before = editor.textRevision();
        editor.GetText();   // the kept copy is now the whole text
        editor.ReplaceText(c.with, c.start, c.end);
        EXPECT_NE(editor.textRevision(), before);
        EXPECT_EQ(editor.GetText(), editor.TextEditor()->text()) << c.text.toStdString() << " " << c.start;
        EXPECT_EQ(editor.textRange(1, 4), editor.TextEditor()->text().mid(1, 3));
    }

    // Typing, undo and redo change the text behind the editor's back.
    editor.SetText(QStringLiteral("a { color: red }"));
    editor.SetSelection(10, 10);
    editor.GetText();
    QTest::keyClicks(editor.TextEditor(), QStringLiteral("ab"));
    EXPECT_EQ(editor.GetText(), QStringLiteral("a { color:ab red }"));
    editor.Undo();
    EXPECT_EQ(editor.GetText(), editor.TextEditor()->text());
    editor.Redo();
    EXPECT_EQ(editor.GetText(), editor.TextEditor()->text());
    EXPECT_EQ(editor.textRange(4, 9), QStringLiteral("color"));
}

// The text set is what the editor then answers, read from the control or not: a character the control cannot
// hold comes back as the control holds it, and the first line break decides the breaks the editor inserts.
TEST_F(CSSEditorSrcViewTest, TheTextSetIsTheTextAnsweredAndItsBreaksAreKept)
{
    const QChar high(0xD83D), low(0xDE00);
    const struct {
        QString text;
        QString lineBreak;
        bool heldAsGiven;
    } cases[] = {
        {QString(), QStringLiteral("\n"), true},
        {QStringLiteral("a { b: c }"), QStringLiteral("\n"), true},
        {QStringLiteral("a {\r\n b: c\n}"), QStringLiteral("\r\n"), true},
        {QStringLiteral("a {\r b: c\r\n}"), QStringLiteral("\r"), true},
        {QStringLiteral("a {\n b: c\r\n}"), QStringLiteral("\n"), true},
        {QStringLiteral("p{") + kWide + QStringLiteral("}"), QStringLiteral("\n"), true},
        {QStringLiteral("a\0b { c: d }"), QStringLiteral("\n"), true},          // NUL and what follows it
        {QStringLiteral("p{content:\"") + high + QStringLiteral("\"}"), QStringLiteral("\n"), false},
        {QStringLiteral("p{content:\"") + low + QStringLiteral("\"}\r\n"), QStringLiteral("\r\n"), false},
        {QStringLiteral("p{}") + high, QStringLiteral("\n"), false},            // a half pair at the very end
    };
    for (const auto &c : cases) {
        editor.SetText(QStringLiteral("x {\r y: z }"));
        editor.GetText();
        editor.SetText(c.text);
        const QString held = editor.TextEditor()->allText();
        EXPECT_EQ(editor.GetText(), held) << c.text.toStdString();
        EXPECT_EQ(editor.textRange(1, 5), held.mid(1, 4)) << c.text.toStdString();
        EXPECT_EQ(held == c.text, c.heldAsGiven) << c.text.toStdString();
        EXPECT_EQ(held.size(), c.text.size()) << c.text.toStdString();
        EXPECT_EQ(editor.lineBreak(), c.lineBreak) << c.text.toStdString();
        EXPECT_FALSE(editor.CanUndo());
        // An edit after it goes on from the text the control holds.
        editor.ReplaceText(QStringLiteral("!"), 0, 0);
        EXPECT_EQ(editor.GetText(), QStringLiteral("!") + held) << c.text.toStdString();
        EXPECT_EQ(editor.GetText(), editor.TextEditor()->allText());
    }
}

TEST_F(CSSEditorSrcViewTest, SetTextIsSilentAndClearsUndo)
{
    editor.SetText(QStringLiteral("a { color: red }"));
    EXPECT_EQ(host.take(), QStringList());
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_EQ(editor.TextEditor()->caretColumn(), 0);
    EXPECT_EQ(editor.TextEditor()->caretLine(), 0);
    EXPECT_EQ(editor.GetSelectionLength(), 0);

    editor.SetSelection(4, 9);
    editor.ReplaceText(QStringLiteral("x"), 0, 1);
    EXPECT_EQ(host.take(), QStringList{QStringLiteral("TextChanged")});
    EXPECT_TRUE(editor.CanUndo());

    // An empty text clears the history; the caret is asked of the control, which has no place but 0 left (no
    // stored offset outlives the text it was taken in).
    editor.SetSelection(6, 6);
    editor.SetText(QString());
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_EQ(editor.GetSelectionStart(), 0);
    EXPECT_EQ(host.take(), QStringList());
}

#ifdef QUENLITH_PATCHED_QSCINTILLA
// The control's own Undo of a step that replaced a stretch leaves its caret where the stretch begins, not after the
// last text it put back: in a minified sheet that end can be megabytes into the line, which the control would
// colour and measure up to before the window could answer. A step that only put text back or only took it away
// leaves the caret where it always did.
TEST_F(CSSEditorSrcViewTest, TheControlUndoesAReplacementWithItsCaretWhereTheReplacementBegins)
{
    const QString text = QStringLiteral("a { color: red; width: 1px }");
    const struct {
        const char *what;
        std::function<void(CSSEditorSrcView &)> edit;
        int caretAfterUndo;
    } cases[] = {
        {"a stretch replaced (Replace All, Format)",
         [](CSSEditorSrcView &e) { e.ReplaceText(QStringLiteral("background: blue; height"), 4, 21); }, 4},
        {"a selection typed over", [](CSSEditorSrcView &e) {
             e.SetSelection(11, 14);
             QTest::keyClicks(e.TextEditor(), QStringLiteral("b"));
         }, 11},
        {"text inserted", [](CSSEditorSrcView &e) { e.ReplaceText(QStringLiteral("x"), 16, 16); }, 16},
        {"text taken away", [](CSSEditorSrcView &e) { e.ReplaceText(QString(), 16, 27); }, 27},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        editor.SetText(text);
        editor.SetSelection(0, 0);
        c.edit(editor);
        editor.TextEditor()->Undo();
        EXPECT_EQ(editor.TextEditor()->text(), text);
        EXPECT_EQ(editor.TextEditor()->caretColumn(), c.caretAfterUndo);
    }
}
#endif

// The selection's length counts UTF-16 units over the selection itself, across wide characters and line breaks,
// whichever way it was made.
TEST_F(CSSEditorSrcViewTest, SelectionLengthCountsUnitsOverWideCharactersAndLineBreaks)
{
    const QString text = QStringLiteral("a{content:\"\u00E9\u4E2D\U0001F600\"}\r\np{margin:0}\n\u00E9{}");
    editor.SetText(text);
    struct Case {
        qsizetype start, end;
    };
    for (const Case c : {Case{10, 17}, Case{11, 15}, Case{0, text.size()}, Case{16, 22}, Case{14, 14}, Case{30, 33}}) {
        for (const bool backwards : {false, true}) {
            editor.SetSelection(backwards ? c.end : c.start, backwards ? c.start : c.end);
            EXPECT_EQ(editor.GetSelectionLength(), c.end - c.start) << c.start << ".." << c.end;
            EXPECT_EQ(editor.GetSelectedText(), text.mid(c.start, c.end - c.start));
        }
    }
}

TEST_F(CSSEditorSrcViewTest, SelectionBothWays)
{
    editor.SetText(QStringLiteral("h1 { color: red }"));
    editor.SetSelection(5, 10);
    EXPECT_EQ(editor.GetSelectionLength(), 5);
    EXPECT_EQ(editor.GetSelectedText(), QStringLiteral("color"));
    editor.SetSelection(10, 5);
    EXPECT_EQ(editor.GetSelectionLength(), 5);
    EXPECT_EQ(editor.GetSelectedText(), QStringLiteral("color"));
    editor.SetSelection(7, 7);
    EXPECT_EQ(editor.GetSelectedText(), QString());
    editor.SelectAll();
    EXPECT_EQ(editor.GetSelectedText(), editor.GetText());

    // The type-ahead's way: start, length, then the selection's text.
    editor.SetSelectionStart(5);
    editor.SetSelectionLength(3);
    editor.SetSelectionText(QStringLiteral("background"));
    EXPECT_EQ(editor.GetText(), QStringLiteral("h1 { backgroundor: red }"));
}

TEST_F(CSSEditorSrcViewTest, UndoRedoAndTheHost)
{
    editor.SetText(QStringLiteral("abc"));
    editor.Undo(); // nothing to undo: no change, no call
    editor.Redo();
    EXPECT_EQ(editor.GetText(), QStringLiteral("abc"));
    EXPECT_EQ(host.take(), QStringList());

    editor.ReplaceText(QStringLiteral("X"), 1, 2);
    host.take();
    editor.Undo();
    EXPECT_EQ(editor.GetText(), QStringLiteral("abc"));
    EXPECT_EQ(host.take(), (QStringList{QStringLiteral("TextChanged"), QStringLiteral("Undo")}));
    editor.Redo();
    EXPECT_EQ(editor.GetText(), QStringLiteral("aXc"));
    EXPECT_EQ(host.take(), (QStringList{QStringLiteral("TextChanged"), QStringLiteral("NeedsUpdating 1")}));
}

TEST_F(CSSEditorSrcViewTest, ClipboardHandsTheTextToTheHost)
{
    editor.SetText(QStringLiteral("p { color: red }"));
    editor.SetSelection(4, 9);
    editor.Cut();
    EXPECT_EQ(editor.GetText(), QStringLiteral("p { : red }"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("color"));
    EXPECT_TRUE(host.take().contains(QStringLiteral("CutPasteClear color")));

    editor.SetSelection(4, 4);
    editor.Paste();
    EXPECT_EQ(editor.GetText(), QStringLiteral("p { color: red }"));
    EXPECT_TRUE(host.take().contains(QStringLiteral("CutPasteClear color")));

    editor.SetSelection(11, 14);
    editor.Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("red"));
    editor.Clear();
    EXPECT_EQ(editor.GetText(), QStringLiteral("p { color:  }"));
    EXPECT_TRUE(host.take().contains(QStringLiteral("CutPasteClear red")));

    // Pasting line breaks into a CRLF document converts them.
    QApplication::clipboard()->setText(QStringLiteral("a\nb"));
    editor.SetText(QStringLiteral("x\r\ny"));
    editor.SetSelection(1, 1);
    editor.Paste();
    EXPECT_EQ(editor.GetText(), QStringLiteral("xa\r\nb\r\ny"));
}

// A paste's line breaks become the document's, each kind and each mixture; the paste ends at a NUL in it. Text
// whose breaks are the document's already goes in as it is.
TEST_F(CSSEditorSrcViewTest, APastesLineBreaksBecomeTheDocuments)
{
    const struct {
        const char *document;   // its first break decides its kind
        QString pasted;
        QString inserted;
    } cases[] = {
        {"x\ny", QStringLiteral("a\nb\n"), QStringLiteral("a\nb\n")},
        {"x\ny", QStringLiteral("a\r\nb\rc"), QStringLiteral("a\nb\nc")},
        {"x\ny", QStringLiteral("a\r"), QStringLiteral("a\n")},
        {"x\r\ny", QStringLiteral("a\r\nb\r\n"), QStringLiteral("a\r\nb\r\n")},
        {"x\r\ny", QStringLiteral("a\nb"), QStringLiteral("a\r\nb")},
        {"x\r\ny", QStringLiteral("a\r\n\nb"), QStringLiteral("a\r\n\r\nb")},
        {"x\r\ny", QStringLiteral("a\r\n\rb"), QStringLiteral("a\r\n\r\nb")},
        {"x\r\ny", QStringLiteral("a\r"), QStringLiteral("a\r\n")},
        {"x\r\ny", QStringLiteral("\na"), QStringLiteral("\r\na")},
        {"x\ry", QStringLiteral("a\rb\r"), QStringLiteral("a\rb\r")},
        {"x\ry", QStringLiteral("a\r\nb\nc"), QStringLiteral("a\rb\rc")},
        {"x\ny", QStringLiteral("a { b: c }"), QStringLiteral("a { b: c }")},
        {"x\ny", QStringLiteral("a\0b\r\nc"), QStringLiteral("a")},
        {"x\r\ny", QStringLiteral("a\r\n\0b\nc"), QStringLiteral("a\r\n")},
    };
    for (const auto &c : cases) {
        const QString document = QString::fromLatin1(c.document);
        SCOPED_TRACE(document.toStdString() + " <- " + c.pasted.toStdString());
        editor.SetText(document);
        editor.SetSelection(1, 1);
        QApplication::clipboard()->setText(c.pasted);
        editor.Paste();
        EXPECT_EQ(editor.GetText(), document.left(1) + c.inserted + document.mid(1));
        EXPECT_EQ(editor.GetSelectionStart(), 1 + c.inserted.size());
        editor.Undo();
        EXPECT_EQ(editor.GetText(), document);
    }
}

TEST_F(CSSEditorSrcViewTest, TokenAtCharPosition)
{
    editor.SetText(QStringLiteral("color: red"));
    const struct {
        qsizetype offset;
        const char *token;
    } cases[] = {{0, ""}, {3, "color"}, {5, "color"}, {6, ""}, {7, ""}, {8, "red"}, {10, "red"}, {99, "red"}};
    for (const auto &c : cases)
        EXPECT_EQ(editor.GetTokenAtCharPosition(c.offset), QString::fromUtf8(c.token)) << c.offset;

    editor.SetText(QStringLiteral("a,b\r\nfont-size;x"));
    EXPECT_EQ(editor.GetTokenAtCharPosition(2), QString());              // the comma itself
    EXPECT_EQ(editor.GetTokenAtCharPosition(4), QString());              // on the line break
    EXPECT_EQ(editor.GetTokenAtCharPosition(7), QStringLiteral("font-size"));
}

// Every move of the caret reaches the host, along a line as much as to another one; a place the window has taken
// up already (where its own write put the caret) is none.
TEST_F(CSSEditorSrcViewTest, EveryCaretMoveReachesTheHostButAPlaceTakenUp)
{
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.SetText(QStringLiteral("a { color: red; width: 1px }\nb { }"));
    host.take();
    const QStringList reported{QStringLiteral("SelectionChanged")};
    const struct {
        int column;
        int line;
        bool takenUp;   // the window took the place up before the control reported it
        const char *what;
    } steps[] = {
        {5, 0, false, "into the property"},
        {7, 0, false, "along the same property"},
        {9, 0, false, "onto the \":\" after it"},
        {12, 0, false, "into the value"},
        {20, 0, true, "placed by a write of the window's"},
        {1, 1, false, "another line"},
        {3, 1, true, "placed on the other line by a write"},
    };
    for (const auto &step : steps) {
        editor.TextEditor()->setCaret(step.column, step.line);
        if (step.takenUp)
            editor.caretTakenUp();
        QCoreApplication::processEvents();
        editor.TextEditor()->repaint();
        QCoreApplication::processEvents();
        EXPECT_EQ(host.take(), step.takenUp ? QStringList() : reported) << step.what;
        EXPECT_EQ(editor.LastCaretX, step.column) << step.what;
        EXPECT_EQ(editor.LastCaretY, step.line) << step.what;
    }
    EXPECT_EQ(editor.GetSelectionStart(), editor.XYToCharOffset(3, 1));
    // Taken in again where it already is (a button released without a move): nothing to tell.
    editor.takeInCaret();
    EXPECT_EQ(host.take(), QStringList());
}

// The control reports each caret move once, in its own (column, line) positions: a tab and wide characters before
// the caret count as the characters they are, not as the columns they fill on screen.
TEST_F(CSSEditorSrcViewTest, TheControlReportsCaretMovesInItsOwnColumns)
{
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.SetText(QStringLiteral("a {\n\t") + kWide + QStringLiteral(": red }"));
    SourceEditControl *control = editor.TextEditor();
    QList<QPair<int, int>> reports;
    QObject::connect(control, &QsciScintilla::cursorPositionChanged, control,
                     [&](int line, int column) { reports.append({line, column}); });
    for (const auto &[column, line] : {std::pair{5, 1}, std::pair{5, 1}, std::pair{2, 0}}) {
        control->setCaret(column, line);
        QCoreApplication::processEvents();
        control->repaint();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(reports, (QList<QPair<int, int>>{{1, 5}, {0, 2}}));
}

TEST_F(CSSEditorSrcViewTest, IndentAndOutdentTheSelectedLines)
{
    editor.SetText(QStringLiteral("a {\ncolor: red;\nwidth: 0;\n}"));
    editor.TextEditor()->setIndentationsUseTabs(false);
    editor.TextEditor()->setIndentationWidth(2);
    editor.SetSelection(6, 18); // from line 1 into line 2
    editor.TextEditor()->indentSelectedLines();
    EXPECT_EQ(editor.GetText(), QStringLiteral("a {\n  color: red;\n  width: 0;\n}"));
    editor.Undo();
    EXPECT_EQ(editor.GetText(), QStringLiteral("a {\ncolor: red;\nwidth: 0;\n}"));
    editor.Redo();
    editor.SetSelection(8, 22);
    editor.TextEditor()->outdentSelectedLines();
    EXPECT_EQ(editor.GetText(), QStringLiteral("a {\ncolor: red;\nwidth: 0;\n}"));
}

// Columns in a line of wide characters are counted from the last place a conversion ended, kept through edits,
// not from the line's start. Conversions near and far, before and after it, with edits before, at and after it
// and far from it in between, must agree with the text itself.
TEST_F(CSSEditorSrcViewTest, ConversionsInALineOfWideCharactersHoldThroughEdits)
{
    const QStringList pieces = {QStringLiteral("a{color:red}"), QStringLiteral("é"), QStringLiteral("中文"),
                                QStringLiteral("\U0001F600"), QStringLiteral(" "), QStringLiteral("\n"),
                                QStringLiteral("x:y;")};
    quint32 seed = 4242;
    const auto next = [&](quint32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    QString line;
    while (line.size() < 3000)
        line += pieces[next(quint32(pieces.size() - 1))]; // no line break in the long line
    editor.SetText(QStringLiteral("p{}\n") + line + QStringLiteral("\nq{}"));
    SourceEditControl *control = editor.TextEditor();
    // Offsets at a character's start, and their byte positions, from the text as it stands.
    const auto startOfCharacter = [](const QString &text, qsizetype o) {
        return o > 0 && o < text.size() && text[o].isLowSurrogate() ? o - 1 : o;
    };
    qsizetype near = 1000;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const QString text = control->allText();
        if (next(3) == 0) {
            // An edit before, at or after the place of the last conversion, or anywhere (far before it, as a
            // Replace All edits from the last place to the first).
            const qsizetype at = startOfCharacter(
                text, next(4) == 0 ? qsizetype(next(quint32(text.size() + 1)))
                                   : std::clamp<qsizetype>(near + qsizetype(next(41)) - 20, 0, text.size()));
            const long byte = long(text.left(at).toUtf8().size());
            if (next(2) == 0) {
                const QByteArray piece = pieces[next(quint32(pieces.size()))].toUtf8();
                control->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, byte, piece.constData());
            } else {
                const qsizetype end = startOfCharacter(text, std::min<qsizetype>(text.size(), at + next(6)));
                control->sci(QsciScintillaBase::SCI_DELETERANGE, byte, long(text.mid(at, end - at).toUtf8().size()));
            }
            continue;
        }
        // A conversion near the last one, or anywhere.
        const qsizetype o = startOfCharacter(
            text, next(4) == 0 ? qsizetype(next(quint32(text.size() + 1)))
                               : std::clamp<qsizetype>(near + qsizetype(next(61)) - 30, 0, text.size()));
        const long byte = long(text.left(o).toUtf8().size());
        if (next(2) == 0) {
            ASSERT_EQ(control->bytePositionOfOffset(o), byte) << "offset " << o;
        } else {
            ASSERT_EQ(control->offsetOfBytePosition(byte), o) << "byte " << byte;
            int column = 0, l = 0;
            control->columnLine(byte, &column, &l);
            const qsizetype lineStart = o == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), o - 1) + 1;
            ASSERT_EQ(column, o - lineStart) << "byte " << byte;
        }
        near = o;
    }
}

// The control keeps its text in two parts around the place of the last edit: a count of characters from before
// that place to after it reads both parts.
TEST_F(CSSEditorSrcViewTest, OffsetsAreCountedAcrossThePlaceOfTheLastEditInALongLine)
{
    QString line;
    while (line.size() < 20000)
        line += QStringLiteral("a{b:\u00e9\u4e2d\U0001F600}");
    editor.SetText(line);
    SourceEditControl *control = editor.TextEditor();
    const qsizetype middle = line.size() / 2 / 9 * 9; // at a piece's start: each piece is nine UTF-16 units
    control->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, long(line.left(middle).toUtf8().size()), "x;");
    line.insert(middle, QStringLiteral("x;"));
    // Before the edit, then after it (counted on from the place just converted), then far on each side; the
    // positions are asked for after all the offsets, as reading a stretch may move the parts.
    const qsizetype offsets[] = {middle - 7, middle + 10, 30, line.size() - 6, middle - 2001, middle + 2000};
    for (const qsizetype o : offsets)
        ASSERT_EQ(control->offsetOfBytePosition(long(line.left(o).toUtf8().size())), o) << "offset " << o;
    for (const qsizetype o : offsets)
        ASSERT_EQ(control->bytePositionOfOffset(o), long(line.left(o).toUtf8().size())) << "offset " << o;
}
