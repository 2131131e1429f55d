#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include <QApplication>
#include <QFile>
#include <QClipboard>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "document/CSSEditorSrcView.h"
#include "document/CssLineScanner.h"
#include "document/FormattingSeparators.h"
#include "document/LexClass.h"
#include "document/SourceEditControl.h"
#include "document/StatementFormatting.h"
#include "shell/SettingsStore.h"
#include "shell/TokenStyles.h"

namespace {
class LexClassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini")));
        // A few known properties; a value is good when its property is known.
        static const QSet<QString> properties = {QStringLiteral("color"), QStringLiteral("margin"),
                                                 QStringLiteral("width")};
        setLexPropertyNameTest([](const QString &name) { return properties.contains(name); });
        setLexValidPropertyValue([](const QString &property, const QString &) {
            return properties.contains(property);
        });
        editor = std::make_unique<CSSEditorSrcView>();
        editor->resize(640, 480);
    }
    void TearDown() override
    {
        editor.reset();
        setLexPropertyNameTest({});
        setLexValidPropertyValue({});
        setSettingsFilePath(QString());
    }
    SourceEditControl *control() const { return editor->TextEditor(); }
    // Colours what is not coloured yet, as painting does, without marking the rest as uncoloured; a long line
    // is coloured a piece at a time, so until the end is reached.
    void colourAll() const
    {
        const long length = control()->sci(QsciScintillaBase::SCI_GETLENGTH);
        for (long styled = control()->sci(QsciScintillaBase::SCI_GETENDSTYLED); styled < length;) {
            control()->sci(QsciScintillaBase::SCI_COLOURISE, styled, -1);
            const long now = control()->sci(QsciScintillaBase::SCI_GETENDSTYLED);
            ASSERT_GT(now, styled);
            styled = now;
        }
    }
    // Colours from what is coloured up to the byte position, as painting a window of lines does.
    void colourUpTo(long position) const
    {
        control()->sci(QsciScintillaBase::SCI_COLOURISE, control()->sci(QsciScintillaBase::SCI_GETENDSTYLED), position);
    }
    // Colours the rest of the text and expects the colours of one scan of the whole of it (lines broken at LF).
    void expectColoursOfAWholeScan() const;
    int styleAt(int column, int line) const
    {
        return int(control()->sci(QsciScintillaBase::SCI_GETSTYLEAT, control()->bytePosition(column, line)));
    }

    QTemporaryDir dir;
    std::unique_ptr<CSSEditorSrcView> editor;
};

// Every character of every line carries the style of the scanner's token over it, and every line stores the
// scanner's end state: byte positions and character columns agree, whatever the characters and line breaks.
void expectStylesFollowTheScanner(const LexClassTest &, SourceEditControl *control, const QStringList &lines)
{
    CssLineScanner scanner;
    int line = 0;
    // It reads on past the line it scans as the editor's lexer lets it.
    scanner.setFollowingText([&](int maxChars) { return lines.mid(line + 1).join(u'\n').left(maxChars); });
    int state = 0;
    for (; line < lines.size(); ++line) {
        std::vector<CssLineToken> tokens;
        state = scanner.scanLine(lines[line], state & CssLexStateMask, &tokens);
        for (const CssLineToken &t : tokens) {
            for (int c = t.column; c < t.column + t.length; ++c) {
                if (lines[line][c].isLowSurrogate())
                    continue; // the pair's byte position is that of its first half
                const long pos = control->bytePosition(c, line);
                // A long line may carry the token's twin style, which looks the same.
                EXPECT_EQ(LexClass::tokenTypeForStyle(int(control->sci(QsciScintillaBase::SCI_GETSTYLEAT, pos))),
                          t.kind)
                    << "line " << line << " column " << c << ": " << lines[line].toStdString();
            }
        }
        EXPECT_EQ(control->lineState(line), state) << "line " << line;
    }
}
// One line of a minified sheet, at least `size` characters long: icon rules with strings and escapes, rules with
// declarations, selector lists and remarks.
QString minifiedLine(qsizetype size)
{
    QString line;
    for (int i = 0; line.size() < size; ++i)
        line += QStringLiteral(".i%1:before{content:\"\\f%1\"}.p%1{color:red;margin:0 auto}"
                               ".nav-%1>li>a:hover,.nav-%1>li>a:focus{font:12px/1.5 \"Helvetica Neue\",Arial}"
                               "/* a remark long enough to be measured in many pieces */")
                    .arg(i % 1000);
    return line;
}
} // namespace

void LexClassTest::expectColoursOfAWholeScan() const
{
    colourAll();
    expectStylesFollowTheScanner(*this, control(), editor->GetText().split(QLatin1Char('\n')));
}

TEST_F(LexClassTest, ColoursTheWorkedExampleAndWideTextByCharacter)
{
    const QStringList lines = {
        QStringLiteral("h1, h2 { color: red; colr: blue }"),
        QStringLiteral("p { margin: 1px !important; /* note"),
        QStringLiteral("  still a note */ width: 10px; }"),
        QStringLiteral("@media print {"),
        QStringLiteral("  a:hover { color: red }"),
        QStringLiteral("}"),
        QStringLiteral("/* é中\U0001F600 */ ü.é { color: \"\U0001F600\"; colr: 中 }"),
        QStringLiteral("\U0001F600 { width: é1px; margin:\"\\\"x\"; color: \U0001F600 }"),
    };
    for (const char *br : {"\n", "\r\n"}) {
        SCOPED_TRACE(br);
        editor->SetText(lines.join(QLatin1String(br)));
        colourAll();
        expectStylesFollowTheScanner(*this, control(), lines);
        // The stored words of the worked example.
        const int words[] = {0, 0x700, 0, 0x800, 0x800, 0x800};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(control()->lineState(i), words[i]) << i;
        EXPECT_EQ(styleAt(26, 0), CssInvalidValue);
        EXPECT_EQ(editor->GetTokenType(28, 1), CssComment);
        EXPECT_EQ(editor->GetTokenType(16, 1), CssImportant);
    }
}

// Every style byte and every line's state word of a control, to compare two colourings of one text.
static QByteArray stylesAndStates(SourceEditControl *control)
{
    const qsizetype length = qsizetype(control->sci(QsciScintillaBase::SCI_GETLENGTH));
    QByteArray all(length, '\0');
    for (qsizetype i = 0; i < length; ++i)
        all[i] = char(control->sci(QsciScintillaBase::SCI_GETSTYLEAT, long(i)));
    for (int line = 0; line < control->NumLines(); ++line)
        all += QByteArray::number(control->lineState(line)) + ' ';
    return all;
}

// Where two colourings first differ (nothing when they agree).
static std::string firstDifference(const QByteArray &got, const QByteArray &expected)
{
    const auto at = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
    if (at.first == got.end() && at.second == expected.end())
        return {};
    return "first difference at " + std::to_string(at.first - got.begin()) + " of " + std::to_string(got.size());
}

// Format replaces the whole text, and the view then asks for the lines about the caret, far down: every line above
// them is coloured in one go, the styles of many lines handed to the control at a time. Whatever is asked for
// first, and after a key near the top and its Undo, the styles and line states are those of the same text coloured
// from its top in a fresh editor: published sheets laid out on thousands of lines, with a minified one left as a
// long line between them.
TEST_F(LexClassTest, AWholeTextReplacedIsColouredAsTheSameTextColouredFresh)
{
    const auto sheet = [](const char *name) {
        QFile file(QStringLiteral(QUENLITH_TEST_DATA "/sheets/published/") + QLatin1String(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return QString::fromUtf8(file.readAll()).trimmed();
    };
    const QString bootstrap = sheet("bootstrap-3.4.1.min.css");
    const QString icons = sheet("semantic-ui-2.5.0-icon.min.css");
    const QString awesome = sheet("font-awesome-4.7.0.min.css");
    const auto laidOut = [](const QString &text) {
        return formatStyleSheetText(text, FormattingSeparators()).value_or(text);
    };
    const QString oneLine = bootstrap + u' ' + icons + u' ' + awesome;
    const QString text = laidOut(bootstrap) + u'\n' + icons + u'\n' + laidOut(awesome);
    ASSERT_GT(icons.size(), LexClass::LongLineBytes);

    const auto colouredFresh = [](const QString &text) {
        CSSEditorSrcView fresh;
        fresh.SetText(text);
        SourceEditControl *control = fresh.TextEditor();
        control->sci(QsciScintillaBase::SCI_COLOURISE, 0, -1);
        EXPECT_EQ(control->sci(QsciScintillaBase::SCI_GETENDSTYLED), control->sci(QsciScintillaBase::SCI_GETLENGTH));
        return stylesAndStates(control);
    };
    const QByteArray expected = colouredFresh(text);

    for (const double firstAsked : {0.0, 0.5, 0.97}) {
        SCOPED_TRACE(firstAsked);
        editor->SetText(oneLine);
        colourAll();
        editor->ReplaceText(text, 0, editor->GetText().size());
        const long length = control()->sci(QsciScintillaBase::SCI_GETLENGTH);
        control()->sci(QsciScintillaBase::SCI_COLOURISE, 0, long(double(length) * firstAsked));
        colourAll();
        EXPECT_EQ(firstDifference(stylesAndStates(control()), expected), "");

        // A comment opened in the first rule reaches far down; a letter in its selector changes no line's state.
        const qsizetype firstBrace = text.indexOf(u'{');
        for (const auto &[key, at] :
             {std::pair{QStringLiteral("/*"), firstBrace + 1}, std::pair{QStringLiteral("x"), firstBrace}}) {
            editor->ReplaceText(key, at, at);
            colourAll();
            EXPECT_EQ(firstDifference(stylesAndStates(control()), colouredFresh(editor->GetText())), "")
                << key.toStdString();
            editor->Undo();
            colourAll();
            EXPECT_EQ(firstDifference(stylesAndStates(control()), expected), "") << key.toStdString();
        }
    }
}

TEST_F(LexClassTest, KeystrokeRescansOnlyUntilLineStatesAgree)
{
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("p.c%1 { color: red; width: 1px }\n").arg(i);
    editor->SetText(text);
    colourAll();
    LexClass *lexer = editor->lexer();
    const auto typeAt = [&](int line, int column, const QString &typed) {
        lexer->resetLinesScanned();
        editor->ReplaceText(typed, editor->XYToCharOffset(column, line), editor->XYToCharOffset(column, line));
        colourAll();
        return lexer->linesScanned();
    };

    // A letter in a value changes nothing that the next line starts with.
    EXPECT_EQ(typeAt(1000, 18, QStringLiteral("d")), 1);
    // An opened comment carries into every line below; closing it three lines down changes them all back.
    // 2000 lines and the empty one after the last break.
    const int lines = control()->NumLines();
    ASSERT_EQ(lines, 2001);
    EXPECT_EQ(typeAt(500, 0, QStringLiteral("/*")), lines - 500); // never closed: every line below changes
    EXPECT_EQ(control()->lineState(1999), CssInComment);
    EXPECT_EQ(typeAt(503, 0, QStringLiteral("*/")), lines - 503);
    EXPECT_EQ(styleAt(4, 502), CssComment);
    EXPECT_EQ(styleAt(4, 504), CssSelector);
    EXPECT_EQ(control()->lineState(1999), 0);
    // With a "*/" already three lines down, an opened comment re-colours just the lines it now covers.
    EXPECT_EQ(typeAt(1203, 0, QStringLiteral("*/")), 1);
    EXPECT_EQ(typeAt(1200, 0, QStringLiteral("/*")), 4);
    EXPECT_EQ(styleAt(10, 1202), CssComment);
    EXPECT_EQ(styleAt(4, 1203), CssSelector);
    // A new line: the edited line, the added one and the one after.
    EXPECT_EQ(typeAt(700, 5, QStringLiteral("\n")), 3);
    expectStylesFollowTheScanner(*this, control(), editor->GetText().split(QLatin1Char('\n')));
}

TEST_F(LexClassTest, ColouringFollowsEditsAboveAndBelow)
{
    editor->SetText(QStringLiteral("a { color: red }\nb { color: red }\nc { color: red }"));
    colourAll();
    // Deleting the break between two lines joins them; the joined line and the next are right again.
    editor->ReplaceText(QString(), 16, 17);
    expectColoursOfAWholeScan();
    // An unclosed brace above turns the selector below into a property position.
    editor->ReplaceText(QStringLiteral("x {\n"), 0, 0);
    expectColoursOfAWholeScan();
    editor->Undo();
    expectColoursOfAWholeScan();
}

// A nested rule's selector whose "{" stands on a later line is a selector because of that line: typing or
// removing the "{" below colours the line above again.
TEST_F(LexClassTest, ALineDecidedByTheLinesBelowFollowsTheirEdits)
{
    editor->SetText(QStringLiteral(".a {\n  a:hover\n  top: 0;\n}\n"));
    colourAll();
    EXPECT_EQ(LexClass::tokenTypeForStyle(styleAt(2, 1)), CssUnknownProperty);
    const qsizetype below = editor->GetText().indexOf(QLatin1String("top"));
    editor->ReplaceText(QStringLiteral("{ "), below, below);
    colourAll();
    EXPECT_EQ(LexClass::tokenTypeForStyle(styleAt(2, 1)), CssSelector);
    expectStylesFollowTheScanner(*this, control(), editor->GetText().split(QLatin1Char('\n')));
    editor->Undo();
    colourAll();
    EXPECT_EQ(LexClass::tokenTypeForStyle(styleAt(2, 1)), CssUnknownProperty);
    expectStylesFollowTheScanner(*this, control(), editor->GetText().split(QLatin1Char('\n')));
}

TEST_F(LexClassTest, TokenStylesComeFromTheSettings)
{
    const auto fore = [&](int type) {
        return int(control()->sci(QsciScintillaBase::SCI_STYLEGETFORE, LexClass::styleForTokenType(type)));
    };
    const auto back = [&](int type) {
        return int(control()->sci(QsciScintillaBase::SCI_STYLEGETBACK, LexClass::styleForTokenType(type)));
    };
    const auto bold = [&](int type) {
        // The weight comes back negated: the control's way of marking a toolkit font weight.
        return std::abs(control()->sci(QsciScintillaBase::SCI_STYLEGETWEIGHT, LexClass::styleForTokenType(type)))
               > 400;
    };
    const auto italic = [&](int type) {
        return control()->sci(QsciScintillaBase::SCI_STYLEGETITALIC, LexClass::styleForTokenType(type)) != 0;
    };
    // Scintilla keeps colours in the same blue-green-red order as the settings.
    EXPECT_EQ(fore(CssSelector), 11033472);
    EXPECT_TRUE(bold(CssSelector));
    EXPECT_EQ(back(CssInvalidValue), 255);
    EXPECT_TRUE(italic(CssInvalidValue));
    EXPECT_FALSE(bold(CssInvalidValue));
    const int defaultFore = fore(CssEndOfLine);
    const int defaultBack = back(CssEndOfLine);
    EXPECT_EQ(fore(CssHackChunk), defaultFore); // hack chunks keep the control's own look
    EXPECT_FALSE(bold(CssHackChunk));

    SaveTokenStyle(CssComment, {QStringLiteral(" 255"), QStringLiteral("-1"), QStringLiteral(" 0"),
                                QStringLiteral(" 1")});
    SaveTokenStyle(CssProperty, {QStringLiteral("-1"), QStringLiteral(" 65280"), QStringLiteral(" 1"),
                                 QStringLiteral(" 0")});
    SaveTokenStyle(CssHackChunk, {QStringLiteral(" 255"), QStringLiteral("-1"), QStringLiteral(" 0"),
                                  QStringLiteral(" 1")});
    SaveSetting(QStringLiteral("TextEditing"), QStringLiteral(" 24"), QStringLiteral(" 1/ 2"));
    editor->SetText(QStringLiteral("/* c */ a { color: red }"));
    editor->UpdateColorCoding();
    colourAll();
    EXPECT_EQ(fore(CssComment), 255);
    EXPECT_EQ(back(CssComment), defaultBack);
    EXPECT_EQ(fore(CssProperty), defaultFore); // -1: the control's default
    EXPECT_EQ(back(CssProperty), 65280);
    EXPECT_TRUE(italic(CssProperty));
    EXPECT_EQ(fore(CssHackChunk), defaultFore);
    EXPECT_EQ(fore(CssSelector), 11033472); // a bad stored text falls back to the default
    EXPECT_EQ(styleAt(0, 0), CssComment);
    EXPECT_EQ(styleAt(9, 0), CssSelector);

    // Long lines colour long runs of one type alternately with the type's twin style: the two must look the same,
    // after the settings changed as at the first set-up.
    using B = QsciScintillaBase;
    for (int type : {0, 2, 6, 17, 19, 20, 21, 23, 24, 25, 26, 27, 28}) {
        const int style = LexClass::styleForTokenType(type);
        const int twin = LexClass::twinStyleForTokenType(type);
        ASSERT_NE(style, twin) << type;
        EXPECT_EQ(LexClass::tokenTypeForStyle(twin), type);
        for (unsigned int get : {B::SCI_STYLEGETFORE, B::SCI_STYLEGETBACK, B::SCI_STYLEGETWEIGHT,
                                 B::SCI_STYLEGETITALIC, B::SCI_STYLEGETSIZEFRACTIONAL, B::SCI_STYLEGETUNDERLINE,
                                 B::SCI_STYLEGETEOLFILLED, B::SCI_STYLEGETVISIBLE, B::SCI_STYLEGETCASE,
                                 B::SCI_STYLEGETCHARACTERSET})
            EXPECT_EQ(control()->sci(get, twin), control()->sci(get, style)) << "type " << type << " message " << get;
        QByteArray font(control()->SendScintilla(B::SCI_STYLEGETFONT, style, static_cast<void *>(nullptr)) + 1, '\0');
        QByteArray twinFont(control()->SendScintilla(B::SCI_STYLEGETFONT, twin, static_cast<void *>(nullptr)) + 1,
                            '\0');
        control()->SendScintilla(B::SCI_STYLEGETFONT, style, static_cast<void *>(font.data()));
        control()->SendScintilla(B::SCI_STYLEGETFONT, twin, static_cast<void *>(twinFont.data()));
        EXPECT_EQ(twinFont, font) << type;
    }
}

TEST(LexClassTable, TokenTypesAvoidScintillasReservedStyles)
{
    for (int type : {0, 2, 6, 17, 19, 20, 21, 23, 24, 25, 26, 27, 28, 31, 32, 33, 100}) {
        const int style = LexClass::styleForTokenType(type);
        EXPECT_TRUE(style < 32 || style > 39) << type;
        EXPECT_EQ(LexClass::tokenTypeForStyle(style), type);
    }
}

TEST_F(LexClassTest, RandomEditsKeepColoursEqualToAFullScan)
{
    // With every value accepted, no colour depends on the property remembered from an earlier line, so the
    // colours after any run of edits must equal a scan of the whole text from the top.
    setLexPropertyNameTest({});
    setLexValidPropertyValue({});
    const QStringList pieces = {QStringLiteral("/*"), QStringLiteral("*/"), QStringLiteral("{"),
                                QStringLiteral("}"),  QStringLiteral(";"),  QStringLiteral(":"),
                                QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("a b"),
                                QStringLiteral("@media x"), QStringLiteral("\"\\"), QStringLiteral("é\U0001F600"),
                                QStringLiteral("!important"), QStringLiteral("\n\n")};
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("p%1 { color: red; }\n").arg(i);
    quint32 seed = 12345;
    const auto next = [&](quint32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        editor->SetText(text);
        colourAll();
        for (int round = 0; round < 300; ++round) {
            const qsizetype length = editor->GetText().size();
            const qsizetype at = next(quint32(length + 1));
            switch (next(4)) {
            case 0:
            case 1:
                editor->ReplaceText(pieces[next(quint32(pieces.size()))], at, at);
                break;
            case 2:
                editor->ReplaceText(QString(), at, std::min(length, at + qsizetype(next(12))));
                break;
            default:
                editor->Undo();
                break;
            }
            // Colour only part of the text now and then, as painting a window of lines would.
            if (next(3) == 0) {
                const long bytes = control()->sci(QsciScintillaBase::SCI_GETLENGTH);
                colourUpTo(long(next(quint32(bytes + 1))));
            }
        }
        colourAll();
        // The editor keeps the document's line breaks; split the text the same way the control does.
        const QStringList lines = editor->GetText().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        ASSERT_EQ(lines.size(), control()->NumLines());
        expectStylesFollowTheScanner(*this, control(), lines);
    }
}

// A minified sheet is one line of many kilobytes: it is coloured in pieces, and after an edit from a place inside
// it. Whatever was edited and however little was coloured between edits, the colours are those of one scan of the
// whole text, and a key in the middle of the line scans only a little of it.
TEST_F(LexClassTest, LongLinesColouredInPiecesMatchAWholeScan)
{
    setLexPropertyNameTest({});
    setLexValidPropertyValue({});
    const QStringList pieces = {QStringLiteral("/*"),  QStringLiteral("*/"),   QStringLiteral("{"),
                                QStringLiteral("}"),   QStringLiteral(";"),    QStringLiteral(":"),
                                QStringLiteral("\""), QStringLiteral("'"),    QStringLiteral("\\"),
                                QStringLiteral("url("), QStringLiteral(")"),   QStringLiteral("a b"),
                                QStringLiteral("\"\\"), QStringLiteral("é"), QStringLiteral("\n"),
                                QStringLiteral("@media x")};
    const QString line = minifiedLine(3 * LexClass::LongLineBytes);
    const QString text = QStringLiteral("a { color: red }\n") + line + QStringLiteral("\nb { color: red }\n");
    quint32 seed = 777;
    const auto next = [&](quint32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    editor->SetText(text);
    colourAll();
    // The control keeps the measured widths of runs of one style shorter than 30 bytes only, and lays a long
    // line out whole after every edit: no run in it is longer, so a key does not measure the line again.
    {
        const long start = control()->sci(QsciScintillaBase::SCI_POSITIONFROMLINE, 1);
        const long end = control()->sci(QsciScintillaBase::SCI_GETLINEENDPOSITION, 1);
        long run = 0;
        long longest = 0;
        for (long pos = start + 1; pos < end; ++pos) {
            const bool same = control()->sci(QsciScintillaBase::SCI_GETSTYLEAT, pos)
                              == control()->sci(QsciScintillaBase::SCI_GETSTYLEAT, pos - 1);
            run = same ? run + 1 : 0;
            longest = std::max(longest, run + 1);
        }
        EXPECT_LT(longest, 30);
    }
    LexClass *lexer = editor->lexer();
    // A letter typed in the middle of the long line.
    const qsizetype middle = editor->GetText().indexOf(QStringLiteral("color:red"), text.size() / 2) + 6;
    const qint64 before = lexer->bytesScanned();
    editor->ReplaceText(QStringLiteral("x"), middle, middle);
    colourUpTo(control()->bytePositionOfOffset(middle + 1));
    EXPECT_LT(lexer->bytesScanned() - before, LexClass::LongLineBytes);
    // The rest of the line, past the next place where the scan is in the state it was in before the key, keeps
    // its colours: colouring it all scans little more.
    colourAll();
    EXPECT_LT(lexer->bytesScanned() - before, LexClass::LongLineBytes);
    expectStylesFollowTheScanner(*this, control(), editor->GetText().split(QLatin1Char('\n')));

    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const qsizetype length = editor->GetText().size();
        // Mostly inside the long line.
        const qsizetype at = std::min(length, qsizetype(17 + next(quint32(line.size()))));
        if (next(3) == 0)
            editor->ReplaceText(QString(), at, std::min(length, at + qsizetype(next(40))));
        else
            editor->ReplaceText(pieces[next(quint32(pieces.size()))], at, at);
        if (next(2) == 0) {
            colourUpTo(long(next(quint32(control()->sci(QsciScintillaBase::SCI_GETLENGTH) + 1))));
        }
        if (round % 10 == 9) {
            expectColoursOfAWholeScan();
            if (HasFailure())
                return;
        }
    }
}

// A Replace All in a minified sheet edits hundreds of places along its one line in one step. Colouring after it
// goes from edit to edit: past an edit, once the scan is in the state it was in before, the text up to the next
// edit keeps its colours and is not scanned again. Whatever the edits do to the states after them, the colours
// are those of one scan of the whole text.
TEST_F(LexClassTest, EditsScatteredAlongALongLineAreColouredFromEditToEdit)
{
    setLexPropertyNameTest({});
    setLexValidPropertyValue({});
    QString line;
    for (int i = 0; line.size() < 8 * LexClass::LongLineBytes; ++i)
        line += QStringLiteral(".i%1:before{content:\"\\f%1\"}.p%1{color:red;margin:0 auto}"
                               ".nav-%1>li>a:hover{font:12px/1.5 \"Helvetica Neue\",Arial;background:é}")
                    .arg(i % 1000);
    const QString text = QStringLiteral("a { color: red }\n") + line + QStringLiteral("\nb { color: red }\n");
    struct Case {
        const char *name;
        QString what;
        QString with;
        int every;              // every so many-th place is edited
        bool fewerBytesScanned; // the colouring passes over the text between the edits
    };
    const QList<Case> cases = {
        {"a value made longer", QStringLiteral("red"), QStringLiteral("rgba(0,0,0,0)"), 40, true},
        {"a value made shorter", QStringLiteral("0 auto"), QStringLiteral("0"), 40, true},
        {"wide characters in place of narrow", QStringLiteral("Arial"), QStringLiteral("中\U0001F600"), 40, true},
        {"a declaration taken out", QStringLiteral("color:red;"), QString(), 40, true},
        {"edits next to each other", QStringLiteral("margin"), QStringLiteral("padding"), 1, false},
        {"a comment opened once, closed later", QStringLiteral("{color:red"), QStringLiteral("{/*color:red"), 400,
         false},
        {"a brace taken out", QStringLiteral("auto}"), QStringLiteral("auto"), 300, false},
        {"a string left open", QStringLiteral("Neue\""), QStringLiteral("Neue"), 350, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        editor->SetText(text);
        colourAll();
        LexClass *lexer = editor->lexer();
        // The places, edited as a Replace All does: from the last to the first, in one undo step.
        QList<qsizetype> places;
        for (qsizetype at = text.indexOf(c.what); at >= 0; at = text.indexOf(c.what, at + c.what.size()))
            places.append(at);
        QList<qsizetype> edited;
        for (qsizetype i = 0; i < places.size(); i += c.every)
            edited.append(places[i]);
        ASSERT_GT(edited.size(), 3);
        control()->beginUndoAction();
        for (qsizetype i = edited.size(); i-- > 0;)
            editor->ReplaceText(c.with, edited[i], edited[i] + c.what.size());
        control()->endUndoAction();
        // Coloured as far as a view in the middle of the line, as a paint does.
        const qint64 before = lexer->bytesScanned();
        const qsizetype middle = editor->GetText().size() / 2;
        colourUpTo(control()->bytePositionOfOffset(middle));
        if (c.fewerBytesScanned)
            EXPECT_LT(lexer->bytesScanned() - before, (middle - edited.first()) / 2);
        expectColoursOfAWholeScan();
        // And so after the undo, which edits the same places again.
        editor->Undo();
        ASSERT_EQ(editor->GetText(), text);
        expectColoursOfAWholeScan();
        if (HasFailure())
            return;
    }
}

// Runs of edits along a long line, each after the one before or each before it (as a Replace All and its Undo
// make them), some undone, with a part of the text coloured now and then as a paint does: the colours are always
// those of one scan of the whole text.
TEST_F(LexClassTest, RunsOfEditsAlongALongLineKeepColoursEqualToAFullScan)
{
    setLexPropertyNameTest({});
    setLexValidPropertyValue({});
    const QStringList pieces = {QStringLiteral("/*"),  QStringLiteral("*/"),   QStringLiteral("{"),
                                QStringLiteral("}"),   QStringLiteral(";"),    QStringLiteral(":"),
                                QStringLiteral("\""), QStringLiteral("'"),    QStringLiteral("\\"),
                                QStringLiteral("url("), QStringLiteral(")"),   QStringLiteral("a b"),
                                QStringLiteral("é"), QStringLiteral("rgba(0,0,0,0)"), QStringLiteral("x"), QString()};
    const QString line = minifiedLine(4 * LexClass::LongLineBytes);
    const QString text = QStringLiteral("a { color: red }\n") + line + QStringLiteral("\nb { color: red }");
    quint32 seed = 4242;
    const auto next = [&](quint32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int run = 0; run < 2; ++run) {
        editor->SetText(text);
        colourAll();
        for (int round = 0; round < 60; ++round) {
            SCOPED_TRACE(round);
            const bool descending = next(2) == 0;
            qsizetype at = descending ? qsizetype(17 + line.size() - next(5000)) : qsizetype(17 + next(5000));
            control()->beginUndoAction();
            for (int k = 1 + int(next(30)); k > 0; --k) {
                const qsizetype length = editor->GetText().size();
                at = std::clamp<qsizetype>(at, 17, length - 20);
                const QString piece = pieces[next(quint32(pieces.size()))];
                const qsizetype removed = next(4) == 0 ? qsizetype(next(12)) : 0;
                editor->ReplaceText(piece, at, std::min(length, at + removed));
                const qsizetype step = 1 + next(3000);
                at = descending ? at - step : at + piece.size() + step;
            }
            control()->endUndoAction();
            if (next(4) == 0)
                editor->Undo();
            if (next(3) == 0) {
                colourUpTo(long(next(quint32(control()->sci(QsciScintillaBase::SCI_GETLENGTH) + 1))));
            }
            if (round % 6 == 5) {
                expectColoursOfAWholeScan();
                if (HasFailure())
                    return;
            }
        }
    }
}

// A long line is scanned again from a place inside it after an edit, and that place may hold U+FEFF (a byte order
// mark pasted in the middle of a sheet): it is a character of the line like any other, and the colours after it
// stay on their bytes.
TEST_F(LexClassTest, ALongLinePieceStartingWithAByteOrderMarkKeepsItsCharacter)
{
    setLexPropertyNameTest({});
    setLexValidPropertyValue({});
    QString line;
    for (int i = 0; line.size() < 3 * LexClass::LongLineBytes; ++i)
        line += QStringLiteral(".p%1{color:red;\uFEFFmargin:0 auto}\uFEFF").arg(i % 1000);
    editor->SetText(line + QStringLiteral("\nb { color: red }\n"));
    colourAll();
    const qsizetype middle = editor->GetText().indexOf(QStringLiteral("color:red"), line.size() / 2) + 6;
    editor->ReplaceText(QStringLiteral("x"), middle, middle);
    expectColoursOfAWholeScan();
}

// Text keys, Backspace and Delete in a long line are made by the editor itself, and they and the writes of the
// program's tools are coloured before the caret is placed (so the control lays the line out once for an edit, not
// twice). They must change the text, the caret and the undo history exactly as in a short line, where the control
// makes them, and leave the line coloured as the scanner reads it before anything is painted.
TEST_F(LexClassTest, KeysAndWritesInALongLineActAsInAShortOne)
{
    setLexPropertyNameTest({});
    setLexValidPropertyValue({});
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    struct Key {
        int key;
        QString text;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    const Key backspace{Qt::Key_Backspace, QString()};
    const Key del{Qt::Key_Delete, QString()};
    const Key undo{Qt::Key_Z, QString(), Qt::ControlModifier};
    const auto typed = [](const QString &text) {
        QList<Key> keys;
        for (const uint c : text.toUcs4())
            keys.append({Qt::Key_unknown, QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1)});
        return keys;
    };
    struct Case {
        const char *name;
        QString before; // the text before the caret on its line
        QString after;
        QList<Key> keys;
        bool leftToTheControl = false; // the keys join lines or undo: the control makes them as anywhere
        // A write instead of keys, given the caret's offset.
        std::function<void(CSSEditorSrcView &, qsizetype)> write = nullptr;
    };
    const auto written = [](qsizetype back, const QString &text) {
        return [back, text](CSSEditorSrcView &e, qsizetype caret) { e.ReplaceText(text, caret - back, caret); };
    };
    const auto selectedAndReplaced = [](qsizetype back, const QString &text) {
        return [back, text](CSSEditorSrcView &e, qsizetype caret) {
            e.SetSelection(caret - back, caret);
            e.SetSelectionText(text);
        };
    };
    const QList<Case> cases = {
        {"letters typed into a value", QStringLiteral("a{color:re"), QStringLiteral("d}"),
         typed(QStringLiteral("xyz"))},
        {"a typed run is one undo step", QStringLiteral("a{color:re"), QStringLiteral("d}"),
         typed(QStringLiteral("xyz")) + QList<Key>{undo}, true},
        {"Backspace, then undone", QStringLiteral("p{margin:10px"), QStringLiteral(" auto}"),
         QList<Key>{backspace, backspace, undo}, true},
        {"typed and taken back", QStringLiteral("p{margin:0"), QStringLiteral(" auto}"),
         typed(QStringLiteral("12")) + QList<Key>{backspace}},
        {"wide characters typed", QStringLiteral("p{content:\""), QStringLiteral("\"}"),
         typed(QStringLiteral("中\U0001F600é"))},
        {"Delete, then undone", QStringLiteral("p{margin:1"), QStringLiteral("0px auto}"),
         QList<Key>{del, del, undo}, true},
        {"Delete closes a comment's opening", QStringLiteral("a{}/"), QStringLiteral("x* b{}"), QList<Key>{del}},
        {"Delete over wide characters", QStringLiteral("p{content:\""), QStringLiteral("\U0001F600é\"}"),
         QList<Key>{del, del}},
        {"Delete at the end of the line", QStringLiteral("a{}"), QString(), QList<Key>{del}, true},
        {"Backspace over wide characters", QStringLiteral("p{content:\"é\U0001F600"), QStringLiteral("\"}"),
         QList<Key>{backspace, backspace}},
        {"a brace typed with Shift opens a block", QStringLiteral("a b"), QStringLiteral("}"),
         QList<Key>{{Qt::Key_BraceLeft, QStringLiteral("{"), Qt::ShiftModifier}}},
        {"a comment opened by typing", QStringLiteral("a{color:red}"), QStringLiteral("b{}"),
         typed(QStringLiteral("/*"))},
        {"a value written over", QStringLiteral("a{color:red"), QStringLiteral("}"), {}, false,
         written(3, QStringLiteral("blue"))},
        {"a declaration written in", QStringLiteral("p{"), QStringLiteral("margin:0}"), {}, false,
         written(0, QStringLiteral("color:red;"))},
        {"a declaration taken out", QStringLiteral("p{margin:0;"), QStringLiteral("color:red}"), {}, false,
         written(9, QString())},
        {"the selection replaced", QStringLiteral("a{color:red"), QStringLiteral("}"), {}, false,
         selectedAndReplaced(3, QStringLiteral("blue"))},
        {"the selection replaced by a comment", QStringLiteral("a{color:red"), QStringLiteral("}"), {}, false,
         selectedAndReplaced(3, QStringLiteral("/*x*/"))},
    };
    QString pad;
    while (pad.size() < LexClass::LongLineBytes + 100)
        pad += QStringLiteral(".nav-item>a:hover{color:#0a3;margin:0 auto}");
    for (const Case &c : cases) {
        QStringList results[2];
        for (const bool longLine : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (longLine ? " (long line)" : " (short line)"));
            const QString head = QStringLiteral("x{}\n") + (longLine ? pad : QString());
            editor->SetText(head + c.before + c.after + QStringLiteral("\ny{}\n"));
            colourAll();
            control()->setCaret(int((longLine ? pad.size() : 0) + c.before.size()), 1);
            if (c.write)
                c.write(*editor, editor->GetSelectionStart());
            for (const Key &k : c.keys) {
                QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
                QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, k.text);
                QApplication::sendEvent(control(), &press);
                QApplication::sendEvent(control(), &release);
            }
            if (longLine && !c.leftToTheControl) {
                // Around the caret the line is coloured as it stands before any paint; and the caret is in view.
                const QString line = editor->GetText().split(QLatin1Char('\n')).at(1);
                CssLineScanner scanner;
                std::vector<CssLineToken> tokens;
                scanner.scanLine(line, control()->lineState(0), &tokens);
                const int caretColumn = control()->caretColumn();
                for (const CssLineToken &t : tokens) {
                    for (int column = std::max(t.column, caretColumn - 100);
                         column < std::min(t.column + t.length, caretColumn + 100); ++column) {
                        if (line[column].isLowSurrogate())
                            continue;
                        EXPECT_EQ(LexClass::tokenTypeForStyle(styleAt(column, 1)), t.kind)
                            << "column " << column - pad.size() << " after the padding";
                    }
                }
                const long caret = control()->sci(QsciScintillaBase::SCI_GETCURRENTPOS);
                // What the view shows is coloured already, so the paint does not colour again (which would make
                // the control check the whole line's layout once more).
                EXPECT_GT(control()->sci(QsciScintillaBase::SCI_GETENDSTYLED),
                          control()->sci(QsciScintillaBase::SCI_GETLINEENDPOSITION, 1));
                const long x = control()->sci(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, caret);
                EXPECT_GE(x, 0);
                EXPECT_LT(x, control()->viewport()->width());
            }
            const QString text = editor->GetText();
            results[longLine] << text.mid(head.size())
                              << QString::number(editor->GetSelectionStart() - head.size());
            control()->undo();
            results[longLine] << editor->GetText().mid(head.size());
            control()->redo();
            results[longLine] << editor->GetText().mid(head.size());
        }
        EXPECT_EQ(results[1], results[0]) << c.name;
    }
}

// Below what is shown the text is coloured between events, a short while at a time, and only while the editor is
// shown. However the pieces fall (here as small as they can be: one line, or a few tokens of a long line, per
// piece) and whatever is edited between them, the colours come out as one scan of the whole text gives them; a
// hidden editor colours nothing, and goes on when shown again.
TEST_F(LexClassTest, BackgroundColouringInShortPiecesMatchesAWholeScanAndStopsWhileHidden)
{
    setLexPropertyNameTest({});
    setLexValidPropertyValue({});
    QString longLine;
    for (int i = 0; longLine.size() < 2 * LexClass::LongLineBytes; ++i)
        longLine += QStringLiteral(".i%1:before{content:\"\\f%1\"}.p%1{color:red;margin:0 auto}/* a remark */").arg(i);
    QString text;
    for (int i = 0; i < 40; ++i) {
        text += QStringLiteral("/* a comment\n   over lines */\n@media print {\n  p%1 { color: red;\n    margin: 0 }\n}\n"
                               "a%1 { content: \"a string \\\n goes on\" }\n")
                    .arg(i);
        if (i == 20)
            text += longLine + u'\n';
    }
    LexClass *lexer = editor->lexer();
    const auto coloured = [&] {
        return control()->sci(QsciScintillaBase::SCI_GETENDSTYLED) >= control()->sci(QsciScintillaBase::SCI_GETLENGTH);
    };
    const auto lines = [&] { return editor->GetText().split(QLatin1Char('\n')); };

    editor->SetText(text);
    int pieces = 0;
    while (lexer->colourAhead(0) && pieces < 100000)
        ++pieces;
    EXPECT_GT(pieces, 100);
    EXPECT_TRUE(coloured());
    expectStylesFollowTheScanner(*this, control(), lines());

    // Edits between the pieces: a comment opened near the top changes every line's state below it, and closed
    // again changes them back.
    for (const auto &[at, insert] : {std::pair{5, QStringLiteral("/*")}, std::pair{400, QStringLiteral("*/")},
                                     std::pair{12000, QStringLiteral("{")}}) {
        editor->ReplaceText(insert, at, at);
        for (int i = 0; i < 50 && lexer->colourAhead(0); ++i) {
        }
        editor->ReplaceText(QString(), 3, 4);
        while (lexer->colourAhead(0)) {
        }
        EXPECT_TRUE(coloured());
        expectStylesFollowTheScanner(*this, control(), lines());
        if (HasFailure())
            return;
    }

    // On screen the control colours on by itself, then stops; hidden it leaves the text as it is.
    editor->show();
    editor->ReplaceText(QStringLiteral("x"), 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(coloured() && !control()->colouringInBackground(), 60000);
    expectStylesFollowTheScanner(*this, control(), lines());
    editor->hide();
    editor->ReplaceText(QStringLiteral("x"), 0, 0);
    const long styled = control()->sci(QsciScintillaBase::SCI_GETENDSTYLED);
    QTest::qWait(50);
    EXPECT_FALSE(control()->colouringInBackground());
    EXPECT_EQ(control()->sci(QsciScintillaBase::SCI_GETENDSTYLED), styled);
    EXPECT_FALSE(coloured());
    editor->show();
    QTRY_VERIFY_WITH_TIMEOUT(coloured() && !control()->colouringInBackground(), 60000);
    expectStylesFollowTheScanner(*this, control(), lines());
}

// A long line that the view shows when the text is set is coloured as far as the view shows it when it is first
// painted, and the rest of it in the background: once that is done its colours are those of a whole scan, whatever
// stands before it and whatever its characters.
TEST_F(LexClassTest, ALongLineInViewIsColouredAsShownWhenTheTextIsSetThenToItsEnd)
{
    setLexPropertyNameTest({});
    setLexValidPropertyValue({});
    const auto longLine = [](const QString &piece) {
        QString line;
        for (int i = 0; line.size() < 6 * LexClass::LongLineBytes; ++i)
            line += piece.arg(i);
        return line;
    };
    const QString ascii = longLine(QStringLiteral(".i%1:before{content:\"\\f%1\"}.p%1{color:red;margin:0 auto}/* x */"));
    const QString wide = longLine(QStringLiteral(".מ%1{content:\"שלום %1\"}.é%1{color:red}/* ✓ */"));
    struct Case {
        const char *name;
        QString text;
        int longLine;
    };
    const Case cases[] = {
        {"one line", ascii, 0},
        {"one line of wide characters", wide, 0},
        {"after a banner and a rule", QStringLiteral("/*! banner\n */\np { color: red }\n") + ascii + u'\n', 3},
        {"in an open comment", QStringLiteral("/* open\n") + ascii + QStringLiteral("\n*/ a { }"), 1},
    };
    editor->show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        editor->SetText(c.text);
        control()->viewport()->grab();
        const long lineEnd = control()->sci(QsciScintillaBase::SCI_GETLINEENDPOSITION, c.longLine);
        const long shownEnd = control()->sci(QsciScintillaBase::SCI_CHARPOSITIONFROMPOINT, control()->viewport()->width(),
                                             control()->sci(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, lineEnd));
        const long styled = control()->sci(QsciScintillaBase::SCI_GETENDSTYLED);
        EXPECT_GE(styled, shownEnd);
        EXPECT_LT(styled, lineEnd) << "the line's rest is left to the background";
        QTRY_VERIFY_WITH_TIMEOUT(control()->sci(QsciScintillaBase::SCI_GETENDSTYLED) >= lineEnd
                                     && !control()->colouringInBackground(),
                                 60000);
        QStringList lines = editor->GetText().split(QLatin1Char('\n')).mid(0, c.longLine + 1);
        expectStylesFollowTheScanner(*this, control(), lines);
        if (HasFailure())
            return;
    }
}

// A long line that comes into view after the text was set (scrolled to, or the caret put on it as Go To Line
// does), or that comes into the text later (pasted, brought back by Undo), is coloured as far as the view shows it
// and past the caret before the control first measures it, and the rest in the background: measured before it is
// coloured, it would be measured again as its colours come. Once the background is done, its colours are those
// of a whole scan: the pieces end anywhere, in a long comment, a long string or a long url( ) among them.
TEST_F(LexClassTest, ALongLineIsColouredAsShownBeforeItIsFirstLaidOutThenToItsEnd)
{
    setLexPropertyNameTest({});
    setLexValidPropertyValue({});
    QString longLine;
    for (int i = 0; longLine.size() < 6 * LexClass::LongLineBytes; ++i)
        longLine += QStringLiteral(".i%1:before{content:\"\\f%1\"}.p%1{color:red;margin:0 auto}/* x */").arg(i);
    // Tokens longer than a piece of colouring, where the pieces may end.
    longLine += QStringLiteral("/*") + QString(70000, u'c') + QStringLiteral("*/.s{content:\"") + QString(70000, u's')
                + QStringLiteral("\"}.u{background:url(") + QString(70000, u'u') + QStringLiteral(")}");
    for (int i = 0; i < 500; ++i)
        longLine += QStringLiteral(".q%1{color:blue}/* %1 */").arg(i);
    QString shortLines;
    for (int i = 0; i < 200; ++i)
        shortLines += QStringLiteral(".row-%1 { margin: 0 }\n").arg(i);
    const QString sheet = shortLines + longLine + QStringLiteral("\n.last { color: red }\n");
    constexpr int LongLine = 200;
    struct Case {
        const char *name;
        std::function<void()> step;
        // Whether the line's end is left to the background: not when the caret ends up near it (a paste into a
        // short line, Undo), nor when the colours after the edit are those the line had (a paste into a coloured line).
        bool restLeft = true;
    };
    const Case cases[] = {
        {"scrolled into view and painted",
         [&] {
             editor->SetText(sheet);
             control()->sci(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, LongLine - 2);
             control()->viewport()->grab();
         }},
        {"the caret put on it", [&] {
             editor->SetText(sheet);
             control()->setCaret(40, LongLine);
         }},
        {"pasted into a short line", [&] {
             editor->SetText(shortLines + QStringLiteral(".last { color: red }\n"));
             colourAll();
             QApplication::clipboard()->setText(longLine);
             editor->SetSelection(shortLines.size() + 6, shortLines.size() + 6);
             editor->Paste();
         }, false},
        {"pasted into a long line, far from the view", [&] {
             editor->SetText(sheet);
             colourAll();
             QApplication::clipboard()->setText(longLine);
             const qsizetype at = shortLines.size() + longLine.indexOf(QStringLiteral(".p900{"));
             editor->SetSelection(at, at);
             editor->Paste();
         }, false},
        {"brought back by Undo", [&] {
             editor->SetText(sheet);
             colourAll();
             editor->ReplaceText(QString(), shortLines.size(), shortLines.size() + longLine.size());
             colourAll();
             control()->undo();
         }, false},
    };
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.step();
        ASSERT_GT(control()->GetLineLength(LongLine), 5 * LexClass::LongLineBytes);
        const long lineStart = control()->sci(QsciScintillaBase::SCI_POSITIONFROMLINE, LongLine);
        const long lineEnd = control()->sci(QsciScintillaBase::SCI_GETLINEENDPOSITION, LongLine);
        const long caret = control()->sci(QsciScintillaBase::SCI_GETCURRENTPOS);
        const long styled = control()->sci(QsciScintillaBase::SCI_GETENDSTYLED);
        if (caret >= lineStart && caret <= lineEnd)
            EXPECT_GE(styled, caret);
        const long firstShown = control()->sci(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
        if (LongLine >= firstShown && LongLine < firstShown + control()->sci(QsciScintillaBase::SCI_LINESONSCREEN)) {
            const long y = control()->sci(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, lineStart);
            EXPECT_GE(styled, control()->sci(QsciScintillaBase::SCI_CHARPOSITIONFROMPOINT,
                                             control()->viewport()->width(), y));
        }
        if (c.restLeft)
            EXPECT_LT(styled, lineEnd) << "the line's rest is left to the background";
        QTRY_VERIFY_WITH_TIMEOUT(control()->sci(QsciScintillaBase::SCI_GETENDSTYLED)
                                         >= control()->sci(QsciScintillaBase::SCI_GETLENGTH)
                                     && !control()->colouringInBackground(),
                                 60000);
        expectStylesFollowTheScanner(*this, control(), editor->GetText().split(QLatin1Char('\n')).mid(0, LongLine + 1));
        if (HasFailure())
            return;
    }
}
