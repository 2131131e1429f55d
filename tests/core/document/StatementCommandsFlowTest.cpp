/*
 * Drives the statement commands end to end against FakeDocument, an in-memory
 * StatementCommandTarget, and scripted dialogs that return set answers and record what they were
 * shown. A run* call reads the text and caret from the target, asks a chooser or a kind's dialog
 * where it needs one, and writes through replaceText or setSelection. The statement and property
 * commands then call their refresh hooks, which the fake counts. Tests check the resulting text
 * and caret, the numbers of edits and refreshes, what each dialog was preloaded with, and the
 * status message sent when a command cannot place its text.
 */
#include "DeclarationTestSupport.h"
#include "ScriptedStatementDialogs.h"

#include "document/StatementCommandsFlow.h"
#include "model/SelectorType.h"
#include "shell/Preferences.h"
#include "shell/StringTable.h"

#include <functional>

namespace {

// A document as the commands see it: a text, a caret or selection, and what was refreshed. Edits move the
// caret as an editor does (text inserted before it pushes it on).
class FakeDocument : public StatementCommandTarget
{
public:
    QString text;
    qsizetype caret = 0;
    // selectionEnd equals caret when nothing is selected; a greater value means the range from
    // caret to selectionEnd is selected.
    qsizetype selectionEnd = 0;
    // This is what documentLineBreak reports; tests switch it to "\r\n" to check that commands
    // write the document's line breaks.
    QString lineBreak = QStringLiteral("\n");
    int statementRefreshes = 0;
    int propertyRefreshes = 0;
    // edits counts replaceText calls, so a test can prove a command wrote nothing at all.
    int edits = 0;

    void load(const char *withCaret)
    {
        // The marker is removed and its offset becomes both ends, leaving no selection. The
        // counters are not reset, so they add up across loads within a test.
        const Marked m = marked(QString::fromUtf8(withCaret));
        text = m.text;
        caret = selectionEnd = m.caret;
    }
    // The text with "|" at the caret, or "[...]" around the selection.
    QString shown() const
    {
        QString out = text;
        if (selectionEnd > caret) {
            out.insert(selectionEnd, QLatin1Char(']'));
            out.insert(caret, QLatin1Char('['));
        } else {
            out.insert(caret, QLatin1Char('|'));
        }
        return out;
    }

    QString commandText() const override { return text; }
    CaretStatement caretStatement() const override { return caretStatementIn(text, caret); }
    QString documentLineBreak() const override { return lineBreak; }
    void replaceText(const QString &t, qsizetype start, qsizetype end) override
    {
        ++edits;
        // An end before start is treated as an empty range at start, that is, a pure insertion.
        end = std::max(start, end);
        text.replace(start, end - start, t);
        // A caret at or after the range's end moves by the change in length; for example,
        // replacing 2 characters with 5 moves it on by 3. An insertion exactly at the caret
        // therefore pushes it past the new text. A caret strictly inside the range goes to the end
        // of the new text.
        if (caret >= end)
            caret += t.size() - (end - start);
        else if (caret > start)
            caret = start + t.size();
        // Any edit drops the selection.
        selectionEnd = caret;
    }
    void setSelection(qsizetype start, qsizetype end) override
    {
        caret = start;
        selectionEnd = end;
    }
    void refreshAfterStatementCommand() override { ++statementRefreshes; }
    // Where the status bar's notices go, while a test listens.
    QStringList *messages = nullptr;
    void showStatusMessage(const QString &text) override
    {
        if (messages)
            *messages << text;
    }
    void refreshAfterPropertyChange() override { ++propertyRefreshes; }
    // A sheet in an encoding of one byte a character (Latin-1 here); none: every character.
    bool latin1 = false;
    std::function<bool(char32_t)> heldCharacters() const override
    {
        // An empty function lets every character through. The Latin-1 predicate holds only code
        // points below 0x100.
        if (!latin1)
            return {};
        return [](char32_t c) { return c < 0x100; };
    }
};

class StatementCommandsFlowTest : public ShellTest {
protected:
    // Each test gets a fresh document and dialogs, but within a test their state carries over
    // between commands.
    FakeDocument doc;
    ScriptedStatementDialogs dialogs;
};

TEST_F(StatementCommandsFlowTest, NewRuleFromItsDialogLandsBetweenTheBraces)
{
    doc.load("a {|}\n\nb {}");
    dialogs.answers[SelectorType::Class] = QStringLiteral(".x");
    // Naming the kind skips the chooser and opens only the Class dialog, whose answer becomes the
    // head of a new rule after the caret's statement.
    runNewStatement(doc, QStringLiteral("Class"), dialogs);
    EXPECT_EQ(doc.shown(), QStringLiteral("a {}\n\n.x {|}\n\nb {}"));
    EXPECT_EQ(dialogs.shownTypes, QList<int>{SelectorType::Class});
    EXPECT_EQ(doc.statementRefreshes, 1);
}

TEST_F(StatementCommandsFlowTest, ChooserGivesTheKindAndCancelsChangeNothing)
{
    doc.load("a {|}");
    dialogs.chosenKind = QStringLiteral("Type");
    dialogs.answers[SelectorType::Type] = QStringLiteral("h1");
    // An empty kind opens the chooser, and its chosen label selects which dialog opens next.
    runNewStatement(doc, QString(), dialogs);
    EXPECT_EQ(doc.shown(), QStringLiteral("a {}\n\nh1 {|}\n\n"));

    doc.load("a {|}");
    // An empty chosen kind acts as a cancelled chooser, so nothing is written.
    dialogs.chosenKind.clear();
    runNewStatement(doc, QString(), dialogs);
    EXPECT_EQ(doc.shown(), QStringLiteral("a {|}"));
    EXPECT_EQ(doc.edits, 1);   // only the first command wrote

    dialogs.chosenKind = QStringLiteral("ID");   // the dialog is cancelled: no text, a refresh all the same
    const int before = doc.statementRefreshes;
    runNewStatement(doc, QString(), dialogs);
    EXPECT_EQ(doc.shown(), QStringLiteral("a {|}"));
    EXPECT_EQ(doc.statementRefreshes, before + 1);
    // The chooser opened on each of the three runs, including the two that wrote nothing.
    EXPECT_EQ(dialogs.choosersShown, 3);
}

TEST_F(StatementCommandsFlowTest, ImportRulesGoToTheTopWhereverTheCaretIs)
{
    doc.load("a {}\n\nb {co|lor: red}");
    dialogs.answers[SelectorType::Import] = QStringLiteral("@import url(x.css);");
    // The caret is inside b's body, yet the import is placed at the very top.
    runNewStatement(doc, QStringLiteral("@ Import Rule"), dialogs);
    EXPECT_EQ(doc.text, QStringLiteral("@import url(x.css);\n\na {}\n\nb {color: red}"));
}

TEST_F(StatementCommandsFlowTest, NewCommentCannotEndEarlyAndKeepsTheDocumentsLineBreaks)
{
    doc.load("a {|}\r\n\r\nb {}");
    doc.lineBreak = QStringLiteral("\r\n");
    dialogs.answers[SelectorType::Comment] = QStringLiteral("/* one */\ntwo */");
    runNewStatement(doc, QStringLiteral("Comment"), dialogs);
    EXPECT_EQ(doc.text, QStringLiteral("a {}\r\n\r\n/* one * /\r\ntwo */\r\n\r\nb {}"));
}

TEST_F(StatementCommandsFlowTest, GroupTemplateNeedsNoDialog)
{
    doc.load("a {|}\n\nb {}");
    // A group label inserts its string-table template directly, so no dialog is shown.
    runNewStatement(doc, QStringLiteral("All Table"), dialogs);
    EXPECT_EQ(doc.text, QStringLiteral("a {}\n\n\ntable {}\n\ntr {}\n\ntd {}\n\nth {}\n\ncaption {}\n\n\nb {}"));
    EXPECT_TRUE(dialogs.shownTypes.isEmpty());
}

TEST_F(StatementCommandsFlowTest, WithoutDialogsNewStatementChangesNothing)
{
    StatementDialogFactory none;
    // With a factory that supplies no dialogs, none of these kinds, whether empty, known or
    // unknown, writes anything; edits stays 0 over all four runs.
    for (const char *kind : {"", "Comment", "Class", "Nonsense"}) {
        doc.load("a {|}");
        runNewStatement(doc, QString::fromLatin1(kind), none);
        EXPECT_EQ(doc.shown(), QStringLiteral("a {|}")) << kind;
    }
    EXPECT_EQ(doc.edits, 0);
}

TEST_F(StatementCommandsFlowTest, EditStatementPreloadsAndReplacesTheCaretsHead)
{
    doc.load("a {}\n\nh1, h2 {col|or: red}");
    dialogs.answers[SelectorType::Group] = QStringLiteral("h3, h4");
    runEditStatement(doc, dialogs);
    // The dialog was preloaded with the caret's head exactly as written.
    EXPECT_EQ(dialogs.preloaded[SelectorType::Group], QStringLiteral("h1, h2"));
    EXPECT_EQ(doc.text, QStringLiteral("a {}\n\nh3, h4 {color: red}"));
    EXPECT_EQ(doc.statementRefreshes, 1);

    // A caret right after a comment still selects that comment as the statement to edit.
    doc.load("/* Keep CASE */|\n\na {}");
    dialogs.answers[SelectorType::Comment] = QStringLiteral("/* a */ b */");
    runEditStatement(doc, dialogs);
    EXPECT_EQ(dialogs.preloaded[SelectorType::Comment], QStringLiteral("/* Keep CASE */"));
    EXPECT_EQ(doc.text, QStringLiteral("/* a * / b */\n\na {}"));

    doc.load("@media scr|een {\np {}\n}");
    dialogs.answers[SelectorType::Media] = QStringLiteral("@media print");
    runEditStatement(doc, dialogs);
    EXPECT_EQ(doc.text, QStringLiteral("@media print {\np {}\n}"));

    doc.load("@page {mar|gin: 0}");
    dialogs.shownTypes.clear();
    // @page has no head to edit, so no dialog is shown.
    runEditStatement(doc, dialogs);
    EXPECT_TRUE(dialogs.shownTypes.isEmpty());
}

TEST_F(StatementCommandsFlowTest, AGroupIsGivenAsWrittenAndAnAnswerEqualToItWritesNothing)
{
    // A group's dialog sees its line breaks (as "\n" whatever the sheet uses), so that it can keep them.
    doc.load("ul li,\r\nol  li {co|lor: red}");
    doc.lineBreak = QStringLiteral("\r\n");
    dialogs.answers[SelectorType::Group] = QStringLiteral("ul li,\nol  li");
    runEditStatement(doc, dialogs);
    EXPECT_EQ(dialogs.preloaded[SelectorType::Group], QStringLiteral("ul li,\nol  li"));
    // The answer equals the preload, so no replaceText call happens and the text's "\r\n" survives
    // untouched.
    EXPECT_EQ(doc.text, QStringLiteral("ul li,\r\nol  li {color: red}"));
    EXPECT_EQ(doc.edits, 0);
    // A changed answer goes in with the sheet's own line breaks.
    dialogs.answers[SelectorType::Group] = QStringLiteral("ul li,\nol  li,\ndl dt");
    runEditStatement(doc, dialogs);
    // The added line breaks go in as "\r\n", taken from the document's line break.
    EXPECT_EQ(doc.text, QStringLiteral("ul li,\r\nol  li,\r\ndl dt {color: red}"));
}

TEST_F(StatementCommandsFlowTest, EditStatementWithoutDialogSelectsTheHead)
{
    StatementDialogFactory none;
    doc.load("a {}\n\nh1 {co|lor: red}");
    runEditStatement(doc, none);
    // Without a dialog the command selects the head range instead, shown here as [h1].
    EXPECT_EQ(doc.shown(), QStringLiteral("a {}\n\n[h1] {color: red}"));
}

TEST_F(StatementCommandsFlowTest, DeleteAndDuplicate)
{
    doc.load("a {}\n\nb {|}\n\nc {}");
    runDeleteStatement(doc);
    EXPECT_EQ(doc.text, QStringLiteral("a {}\n\nc {}"));
    doc.load("a {color: |red}\n\nb {}");
    runDuplicateStatement(doc);
    EXPECT_EQ(doc.text, QStringLiteral("a {color: red}\n\na {color: red}\n\nb {}"));
    // Delete and duplicate refresh once each, and the count carries across the two loads.
    EXPECT_EQ(doc.statementRefreshes, 2);
}

// A rule left open at the end of the text is closed before anything goes after it, by every command that puts
// something there; one that ends inside a string takes nothing, and the status bar says why.
TEST_F(StatementCommandsFlowTest, WhatGoesAfterARuleLeftOpenGoesAfterItsClosingBrace)
{
    dialogs.answers[SelectorType::Class] = QStringLiteral(".zz");
    // Each row runs one command on three sheets: an open rule on one line, an open rule over
    // several lines, and a rule cut off inside a string.
    const struct {
        const char *command;
        std::function<void(FakeDocument &, ScriptedStatementDialogs &)> run;
        const char *oneLine;   // after "a{color:red}\n.open { color: |blue;"
        const char *lines;     // after "a{}\n.open {\n  color: |blue;\n"
    } cases[] = {
        {"Duplicate Statement", [](FakeDocument &d, ScriptedStatementDialogs &) { runDuplicateStatement(d); },
         "a{color:red}\n.open { color: blue; }\n\n.open { color: blue; }|",
         "a{}\n.open {\n  color: blue;\n}\n\n.open {\n  color: blue;\n}\n|"},
        {"New Class", [](FakeDocument &d, ScriptedStatementDialogs &s) { runNewStatement(d, QStringLiteral("Class"), s); },
         "a{color:red}\n.open { color: blue; }\n\n.zz {|}\n\n", "a{}\n.open {\n  color: blue;\n}\n\n.zz {|}\n"},
        {"Add Group", [](FakeDocument &d, ScriptedStatementDialogs &s) { runNewStatement(d, QStringLiteral("All Form"), s); },
         "a{color:red}\n.open { color: blue; }\n\nform {}\n\nbutton {}\n\ninput {}\n\nselect {}\n\noption {}\n\n"
         "textarea {}\n\nlabel {}\n\nfieldset {}\n\nlegend {}|",
         "a{}\n.open {\n  color: blue;\n}\n\n\nform {}\n\nbutton {}\n\ninput {}\n\nselect {}\n\noption {}\n\n"
         "textarea {}\n\nlabel {}\n\nfieldset {}\n\nlegend {}|\n"},
        {"a wizard's rules",
         [](FakeDocument &d, ScriptedStatementDialogs &) { runInsertGeneratedRules(d, [] { return QStringLiteral("#nav {}"); }); },
         "a{color:red}\n.open { color: blue; }\n\n#nav {}|", "a{}\n.open {\n  color: blue;\n}\n\n#nav {}|\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        doc.load("a{color:red}\n.open { color: |blue;");
        c.run(doc, dialogs);
        // On one line the missing " }" is added after the last declaration. Over lines a "}" goes
        // on a line of its own, and the text's final line break stays its last character.
        EXPECT_EQ(doc.shown(), QString::fromUtf8(c.oneLine));
        doc.load("a{}\n.open {\n  color: |blue;\n");
        c.run(doc, dialogs);
        EXPECT_EQ(doc.shown(), QString::fromUtf8(c.lines));

        // The text ends inside a string that holds a "{", so the command must leave it unchanged.
        doc.load("a{}\n.open { content: \"{x|");
        QStringList said;
        doc.messages = &said;
        c.run(doc, dialogs);
        doc.messages = nullptr;
        EXPECT_EQ(doc.text, QStringLiteral("a{}\n.open { content: \"{x"));
        // Exactly one status message is sent, and it must equal the string table's entry, so the
        // test does not depend on the message's wording.
        EXPECT_EQ(said, QStringList{LoadResText(1643)});
    }
}

TEST_F(StatementCommandsFlowTest, PropertyChangesUseTheStoredSeparatorAndRefresh)
{
    // The stored separator goes before a new declaration inside the rule.
    SavePropertySeparator(QStringLiteral("\n  "));
    doc.load("a {\n  color: |red;\n}");
    runChangeCurrentProperty(doc, QStringLiteral("margin"), QStringLiteral("0"));
    EXPECT_EQ(doc.text, QStringLiteral("a {\n  color: red;\n  margin: 0;\n}"));
    // Changing an existing property replaces its value in place, and the caret lands after the new
    // value.
    runChangeCurrentProperty(doc, QStringLiteral("color"), QStringLiteral("blue"));
    EXPECT_EQ(doc.shown(), QStringLiteral("a {\n  color: blue|;\n  margin: 0;\n}"));
    // An empty value removes the declaration with its line, and the caret goes to that line's
    // start, before "}".
    runChangeCurrentProperty(doc, QStringLiteral("color"), QString());
    EXPECT_EQ(doc.shown(), QStringLiteral("a {\n  margin: 0;\n|}"));
    // Each of the three changes refreshes once.
    EXPECT_EQ(doc.propertyRefreshes, 3);
}

TEST_F(StatementCommandsFlowTest, ACharacterTheSheetsEncodingLacksIsWrittenAsAnEscape)
{
    const struct {
        const char *sheet;   // "|" = caret
        const char *name;
        const char *value;
        bool latin1;
        const char *written;
    } cases[] = {
        // A mark typed into the Quotes editor: an escape, which the sheet's encoding holds.
        {"q {|}", "quotes", "\"\u300c\" \"\u300d\"", true, "q {\nquotes: \"\\300C \" \"\\300D \";}"},
        // The marks already there, as escapes, stay as they are when only a new pair is added.
        {"q {|quotes: \"\\300C\" \"\\300D\"}", "quotes", "\"\u300c\" \"\u300d\" \"\u00ab\" \"\u2039\"", true,
         "q {quotes: \"\\300C\" \"\\300D\" \"\u00ab\" \"\\2039 \"}"},
        // A name and a character beyond the first plane; a comment keeps what it holds.
        {"p {|}", "font-family", "\u5b8b\u4f53, /* \u5b8b */ \"\U0001F600\"", true,
         "p {\nfont-family: \\5B8B \\4F53 , /* \u5b8b */ \"\\1F600 \";}"},
        // A sheet whose encoding holds every character is written as typed.
        {"q {|}", "quotes", "\"\u300c\" \"\u300d\"", false, "q {\nquotes: \"\u300c\" \"\u300d\";}"},
    };
    // With latin1 set, each character at or above U+0100 outside a comment becomes a backslash,
    // its upper-case hex code and a space; U+00AB is kept as typed. Escapes already in the value
    // are left as written.
    for (const auto &c : cases) {
        doc.load(c.sheet);
        // latin1 is set on every row because the same document is reused across rows.
        doc.latin1 = c.latin1;
        runChangeCurrentProperty(doc, QString::fromUtf8(c.name), QString::fromUtf8(c.value));
        EXPECT_EQ(doc.text, QString::fromUtf8(c.written)) << c.sheet;
    }
}

TEST_F(StatementCommandsFlowTest, FormatKeepsTheDocumentsLineBreaksAndLeavesOpenRulesAlone)
{
    doc.load("a{color:red;margin:0}\r\nb{}|");
    doc.lineBreak = QStringLiteral("\r\n");
    runFormatStyleSheetText(doc);
    // The formatter puts a space before "{" and separates declarations and rules with the
    // document's "\r\n".
    EXPECT_EQ(doc.text, QStringLiteral("a {color:red;\r\nmargin:0}\r\n\r\nb {}"));
    const int edits = doc.edits;
    runFormatStyleSheetText(doc);   // already formatted: no edit at all
    EXPECT_EQ(doc.edits, edits);
    doc.load("a {}\nb {margin: 0|");
    runFormatStyleSheetText(doc);
    // A rule left open at the end of the text makes the formatter leave the whole text unchanged.
    EXPECT_EQ(doc.text, QStringLiteral("a {}\nb {margin: 0"));
}

} // namespace
