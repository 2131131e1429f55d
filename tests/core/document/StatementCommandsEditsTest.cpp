/*
 * Checks the pure edit builders behind the statement commands, with no document or dialog
 * involved. Each case marks a caret with "|" in a sheet and finds the statement under it with
 * caretStatementIn. It then asks one builder for a TextEdit and compares the edit, applied to a
 * copy of the text, against the expected sheet. The shown helper also draws the caret or selection
 * the edit sets, so a row checks both the new text and where the editor will land.
 */
#include "DeclarationTestSupport.h"

#include "document/StatementCommands.h"
#include "model/SelectorType.h"
#include "shell/StringTable.h"

namespace {

// The text after the edit with "|" at the caret it sets (or "[...]" around the selection it sets).
QString shown(const QString &text, const TextEdit &edit)
{
    // The caret and selection offsets refer to the edited text, so the edit is applied first and
    // the markers are placed afterwards.
    QString out = edit.appliedTo(text);
    // An edit that sets no caret is shown as bare text, so an expected string without "|" or
    // brackets means the edit leaves the caret alone.
    if (!edit.placesCaret())
        return out;
    // The "]" goes in first so that the start offset still points at the same character. For
    // example, a selection 3..5 in "abcdef" gives "abcde]f", then "abc[de]f"; the other order
    // would shift the end by one.
    if (edit.selectionEnd > edit.selectionStart) {
        out.insert(edit.selectionEnd, QLatin1Char(']'));
        out.insert(edit.selectionStart, QLatin1Char('['));
    } else {
        out.insert(edit.selectionStart, QLatin1Char('|'));
    }
    return out;
}

// In one row of the new-statement table, name becomes the instance name, head is what the kind's
// dialog would answer, and comment marks that answer as a comment rather than a rule head. after
// is the expected text with the caret the edit sets.
struct NewCase {
    const char *name;
    const char *before;   // "|" = caret
    const char *head;
    bool comment;
    const char *after;
};

class NewStatementTable : public ::testing::TestWithParam<NewCase> {};

TEST_P(NewStatementTable, InsertsAfterTheCaretsStatement)
{
    const Marked m = marked(QString::fromUtf8(GetParam().before));
    // The result is dereferenced unchecked, so every row must be one for which newStatementEdit
    // yields an edit.
    const TextEdit edit = *newStatementEdit(m.text, caretStatementIn(m.text, m.caret), QString::fromUtf8(GetParam().head),
                                           GetParam().comment, defaultSeparators());
    EXPECT_EQ(shown(m.text, edit), QString::fromUtf8(GetParam().after));
}

// A caret on a head (OnMediaHeadGoesToTop) puts the rule before that at-rule, not inside it. A
// caret inside a block keeps the rule in that block with the inner rule's indent, as
// AfterNestedInnerBlock shows with two spaces. A comment row leaves the caret just before the
// comment's closing "/", while a rule gets it between its braces.
const NewCase kNew[] = {
    // At the end of the text: after a text without a final line break the separator follows the new rule; a
    // final line break stays the text's last character.
    {"AfterOnlyRule", "a {|}", "h1", false, "a {}\n\nh1 {|}\n\n"},
    {"AfterOnlyRuleWithItsLineBreak", "a {|}\n", "h1", false, "a {}\n\nh1 {|}\n"},
    // A comment after the rule on its line: the new rule goes between them, no blank left at a line's end.
    {"BeforeTrailingComment", ".a { color: red } /* x */\n", ".b", false,
     ".a { color: red }\n\n.b {|}\n\n/* x */\n"},
    {"ReplacesWhitespaceBetweenRules", "a {|}\n\nb {}", ".x", false, "a {}\n\n.x {|}\n\nb {}"},
    {"NoWhitespaceBetweenRules", "a {|}b {}", "h1", false, "a {}\n\nh1 {|}\n\nb {}"},
    {"CommentIntoEmptyText", "|", "/* x */", true, "/* x *|/\n\n"},
    {"RuleIntoEmptyText", "|", "p", false, "p {|}\n\n"},
    {"OnMediaHeadGoesToTop", "\n@media pr|int {\na {}\n}", "p", false, "\n\np {|}\n\n@media print {\na {}\n}"},
    {"InsideMediaBlockAfterInnerRule", "@media print {\na {|}\n}", "p", false, "@media print {\na {}\n\np {|}\n\n}"},
    // On a block's "}", after it, and at the end of a sheet that ends with the block: after the block.
    {"OnClosingBraceOfLastBlock", "a {}\n@media print {\n  p {}\n|}\n", ".note", false,
     "a {}\n@media print {\n  p {}\n}\n\n.note {|}\n"},
    {"AtTheEndAfterLastBlock", "a {}\n@media print {\n  p {}\n}\n|", ".note", false,
     "a {}\n@media print {\n  p {}\n}\n\n.note {|}\n"},
    {"BlankLineAfterBlock", "@supports (display: grid) {\n  p {}\n}\n|\nb {}", ".note", false,
     "@supports (display: grid) {\n  p {}\n}\n\n.note {|}\n\nb {}"},
    {"AfterNestedInnerBlock", "@media x {\n  @supports (y: z) {\n    p {}\n  }|\n}\n", ".note", false,
     "@media x {\n  @supports (y: z) {\n    p {}\n  }\n\n  .note {|}\n\n}\n"},
};

// The lambda names each instance after its row, so the row names must be unique and valid
// test-name identifiers.
INSTANTIATE_TEST_SUITE_P(Statements, NewStatementTable, ::testing::ValuesIn(kNew),
                         [](const auto &info) { return std::string(info.param.name); });

// The import goes before everything else unless a @charset opens the text. In that case it follows
// the charset's own line break, whether LF or CRLF. If that break is missing, a separator is added
// before the import. Only a following statement gets the separator after it.
TEST(StatementCommandEdits, ImportRuleGoesToTheTopButAfterALeadingCharset)
{
    const struct {
        const char *before;
        const char *after;
    } cases[] = {
        {"a {}\n\nb {}", "@import url(x.css);\n\na {}\n\nb {}"},
        {"", "@import url(x.css);\n\n"},
        // The declared encoding only counts while @charset is the very first rule.
        {"@charset \"UTF-8\";\na {}", "@charset \"UTF-8\";\n@import url(x.css);\n\na {}"},
        {"@charset \"UTF-8\";\r\na {}", "@charset \"UTF-8\";\r\n@import url(x.css);\n\na {}"},
        {"@charset \"UTF-8\";a {}", "@charset \"UTF-8\";\n\n@import url(x.css);\n\na {}"},
        {"@charset \"UTF-8\";", "@charset \"UTF-8\";\n\n@import url(x.css);"},
        // A ";" inside the label's string is no end; something else first is no leading @charset.
        {"@charset \"a;b\";\np {}", "@charset \"a;b\";\n@import url(x.css);\n\np {}"},
        {"/* x */ @charset \"UTF-8\";", "@import url(x.css);\n\n/* x */ @charset \"UTF-8\";"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.before);
        // importRuleEdit takes no caret statement and returns a plain TextEdit, so every row, the
        // empty text included, yields an edit.
        const TextEdit edit = importRuleEdit(text, QStringLiteral("@import url(x.css);"), defaultSeparators());
        // The row's input labels a failure, since these loop rows carry no test names of their
        // own.
        EXPECT_EQ(edit.appliedTo(text), QString::fromUtf8(c.after)) << c.before;
    }
}

TEST(StatementCommandEdits, GroupTemplatesKeepTheirBlanksAndGoAfterTheFirstLineBreak)
{
    const QString text = QStringLiteral("a {}\n\nb {}");
    // The template is read from the string table through the entry its label maps to. The ASSERT
    // stops the test if that text differs, since the expected result below is built from it.
    const QString tpl = LoadResText(groupTemplateEntry(QStringLiteral("All Link States")));
    ASSERT_EQ(tpl, QStringLiteral("\n\na:link {} \n\na:visited {}\n\na:hover {}\n\na:active {}"));
    // Offset 1 lies in "a {}", so the template goes in right after the first line break following
    // that rule, at offset 5. Its leading blank lines and the space after "a:link {}" are kept,
    // and its last rule meets the remaining "\nb {}" with nothing added.
    const TextEdit edit = *groupTemplateEdit(text, caretStatementIn(text, 1), tpl, defaultSeparators());
    EXPECT_EQ(edit.appliedTo(text),
              QStringLiteral("a {}\n\n\na:link {} \n\na:visited {}\n\na:hover {}\n\na:active {}\nb {}"));
    // Only the endings of two more templates are checked: the heading set's last ten characters,
    // and the table set ending in a blank line.
    EXPECT_EQ(LoadResText(groupTemplateEntry(QStringLiteral("All Heading Levels"))).right(10),
              QStringLiteral("h5{}\n\nh6{}"));
    EXPECT_TRUE(LoadResText(groupTemplateEntry(QStringLiteral("All Table"))).endsWith(QStringLiteral("{}\n\n")));
}

TEST(StatementCommandEdits, GroupTemplatesKeepTheTextsEndingAndLeaveNoBlankAtALinesEnd)
{
    const QString tpl = QStringLiteral("\n\nh1 {}\n\nh2 {}");
    // crlf sets only its statement separator; its other fields keep FormattingSeparators'
    // defaults.
    FormattingSeparators crlf;
    crlf.statement = QStringLiteral("\r\n\r\n");
    // In the rows, a text ending in a line break gets one appended after the template so that it
    // still ends in one. A comment trailing the rule on its line is moved after the template, onto
    // its own line.
    const struct {
        const char *before;
        const char *after;
        FormattingSeparators separators;
    } cases[] = {
        // The final line break stays the last thing in the text; a text without one gets none.
        {"r { a: b }\n", "r { a: b }\n\n\nh1 {}\n\nh2 {}\n", defaultSeparators()},
        {"r { a: b }", "r { a: b }\n\nh1 {}\n\nh2 {}", defaultSeparators()},
        {"r { a: b }\r\n", "r { a: b }\r\n\r\n\r\nh1 {}\r\n\r\nh2 {}\r\n", crlf},
        // A comment after the rule on its line: the blanks before it give way, and it keeps a line of its own.
        {".a { color: red } /* x */\n", ".a { color: red }\n\nh1 {}\n\nh2 {}\n\n/* x */\n", defaultSeparators()},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.before);
        // A CRLF statement separator stands for a CRLF sheet, so the template is converted to CRLF
        // before it is handed to the builder.
        const QString lines = c.separators.statement.contains(QLatin1Char('\r')) ? toLineBreakStyle(tpl, QStringLiteral("\r\n")) : tpl;
        // The "->" assumes every row yields an edit.
        EXPECT_EQ(groupTemplateEdit(text, caretStatementIn(text, 1), lines, c.separators)->appliedTo(text),
                  QString::fromUtf8(c.after)) << c.before;
    }
}

TEST(StatementCommandEdits, GroupTemplateNeverSplitsALineBreakOrAStatement)
{
    const QString crlf = QStringLiteral("a {}\r\n\r\nb {}");
    // In "a {}\r\n\r\nb {}" the first "\r\n" occupies offsets 4 and 5, so a start of 6 shows the
    // insertion does not fall between a "\r" and its "\n".
    EXPECT_EQ(groupTemplateEdit(crlf, caretStatementIn(crlf, 1), QStringLiteral("X"), defaultSeparators())->start, 6);
    const QString tight = QStringLiteral("a {}b {}");
    // With no line break after the rule, the edit starts right after its "}", at offset 4, rather
    // than inside "b {}". The same holds at the end of the text below.
    EXPECT_EQ(groupTemplateEdit(tight, caretStatementIn(tight, 1), QStringLiteral("X"), defaultSeparators())->start, 4);
    const QString last = QStringLiteral("a {}");
    EXPECT_EQ(groupTemplateEdit(last, caretStatementIn(last, 1), QStringLiteral("X"), defaultSeparators())->start, 4);
}

TEST(StatementCommandEdits, KindTables)
{
    // Label lookups are case-sensitive. A label in the wrong case finds nothing and yields 0, in
    // the template table and the selector-type table alike.
    EXPECT_EQ(groupTemplateEntry(QStringLiteral("All Form")), 1079);
    EXPECT_EQ(groupTemplateEntry(QStringLiteral("all form")), 0);
    EXPECT_EQ(selectorTypeOfKind(QStringLiteral("@ Import Rule")), SelectorType::Import);
    EXPECT_EQ(selectorTypeOfKind(QStringLiteral("Generated Content")), SelectorType::GeneratedContent);
    EXPECT_EQ(selectorTypeOfKind(QStringLiteral("Attribute")), SelectorType::Attribute);
    EXPECT_EQ(selectorTypeOfKind(QStringLiteral("type")), 0);
}

// preload is what the edit dialog would be given. replaced is the source slice between the head's
// start and end; it differs from preload only where line breaks are rewritten.
struct HeadCase {
    const char *name;
    const char *text;   // "|" = caret
    int type;
    const char *preload;
    const char *replaced;   // the text the head range covers
};

class StatementHeadTable : public ::testing::TestWithParam<HeadCase> {};

TEST_P(StatementHeadTable, TakesTheCaretsStatement)
{
    const Marked m = marked(QString::fromUtf8(GetParam().text));
    const auto head = statementHead(m.text, caretStatementIn(m.text, m.caret));
    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(head->type, GetParam().type);
    EXPECT_EQ(head->preload, QString::fromUtf8(GetParam().preload));
    // Comparing the slice rather than raw offsets keeps rows readable. GroupOverLines shows that
    // the range covers the original "\r\n" while the preload holds "\n".
    EXPECT_EQ(m.text.mid(head->start, head->end - head->start), QString::fromUtf8(GetParam().replaced));
}

// Whitespace around a head stays outside its range: the leading blank lines and indent in
// LeadingWhitespaceStays, and the double space before "{" in SecondRule.
const HeadCase kHeads[] = {
    {"GroupSelectorOnly", "h1, h2 {col|or: red}", SelectorType::Group, "h1, h2", "h1, h2"},
    {"SecondRule", "a {}\n\nh1  {col|or: red}", SelectorType::Type, "h1", "h1"},
    {"MediaHeadOnly", "@media pr|int {\np {}\n}", SelectorType::Media, "@media print", "@media print"},
    {"CommentAsWritten", "a {}\n/* Keep THIS |Case */", SelectorType::Comment, "/* Keep THIS Case */",
     "/* Keep THIS Case */"},
    {"WholeImport", "@import url(|a.css) print;\na {}", SelectorType::Import, "@import url(a.css) print;",
     "@import url(a.css) print;"},
    {"LeadingWhitespaceStays", "\n\n  a|, b {}", SelectorType::Group, "a, b", "a, b"},
    // A group or combinator list keeps its line breaks, as "\n" whatever the sheet uses.
    {"GroupOverLines", "h1,\r\n  h2 {|}", SelectorType::Group, "h1,\n  h2", "h1,\r\n  h2"},
    {"DescendantOverLines", "ul\nli {|}", SelectorType::Descendant, "ul\nli", "ul\nli"},
};

INSTANTIATE_TEST_SUITE_P(Heads, StatementHeadTable, ::testing::ValuesIn(kHeads),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(StatementCommandEdits, NoHeadToEditForPageOrEmptyText)
{
    // An empty text with a default CaretStatement gives no head. So does an @page rule, where
    // offset 3 lies inside "@page".
    EXPECT_FALSE(statementHead(QString(), CaretStatement()));
    const QString page = QStringLiteral("@page {margin: 1in}");
    EXPECT_FALSE(statementHead(page, caretStatementIn(page, 3)));
}

TEST(StatementCommandEdits, ACommentInAHeadDoesNotDecideItsKind)
{
    const std::pair<const char *, int> statements[] = {
        {"nav /* main menu */ {}", SelectorType::Type},
        {".a /* c */ {}", SelectorType::Class},
        {"nav a /* main menu */ { padding: 0; }", SelectorType::Descendant},
        {"h1, /* legacy */ h2 {}", SelectorType::Group},
        {"/* a, b > c */", SelectorType::Comment},
    };
    for (const auto &[statement, type] : statements)
        EXPECT_EQ(caretStatementType(CaretStatement{0, QString::fromUtf8(statement)}), type) << statement;
}

TEST(StatementCommandEdits, EditingReplacesOnlyTheHead)
{
    const QString text = QStringLiteral("h1, h2 {color: red}");
    const auto head = statementHead(text, caretStatementIn(text, 10));
    ASSERT_TRUE(head);
    // Only the range "h1, h2" is replaced; the space before "{" and the body are left as they
    // were.
    EXPECT_EQ(editStatementEdit(*head, QStringLiteral("h3")).appliedTo(text), QStringLiteral("h3 {color: red}"));
}

TEST(StatementCommandEdits, CommentAnswersCannotEndEarly)
{
    EXPECT_EQ(safeCommentText(QStringLiteral("/* a */ b */")), QStringLiteral("/* a * / b */"));
    EXPECT_EQ(safeCommentText(QStringLiteral("/* plain */")), QStringLiteral("/* plain */"));
    EXPECT_EQ(safeCommentText(QStringLiteral("/**/")), QStringLiteral("/**/"));
    EXPECT_EQ(safeCommentText(QStringLiteral("not a comment */")), QStringLiteral("not a comment */"));
    const QString text = QStringLiteral("/* old */\na {}");
    const auto head = statementHead(text, caretStatementIn(text, 3));
    ASSERT_TRUE(head);
    // editStatementEdit defuses a comment head the same way before writing it.
    EXPECT_EQ(editStatementEdit(*head, QStringLiteral("/* x */ y */")).appliedTo(text),
              QStringLiteral("/* x * / y */\na {}"));
}

TEST(StatementCommandEdits, DeleteLeavesNoBlankLineWhereTheStatementStood)
{
    // In each row the next statement, or the enclosing block's "}", takes the removed statement's
    // place with the caret before it, so no blank line is left. A caret after a block's "}" or at
    // the very end of the text removes that whole block. A caret on a nested at-rule's head
    // removes that at-rule with all it holds.
    const struct {
        const char *text;   // "|" = caret
        const char *after;  // "|" = the caret the edit sets
    } cases[] = {
        {"a {\n  x: 1;\n}\nb {\n  y|: 2;\n}\nc {\n  z: 3;\n}\n", "a {\n  x: 1;\n}\n|c {\n  z: 3;\n}\n"},
        {"a {}\n\nb|{}\n\nc {}", "a {}\n\n|c {}"},
        {"a|{}\nb {}\n", "|b {}\n"},
        {"\n\n  a|{}\nb {}\n", "\n\n|b {}\n"},
        {"a {}\nb {|}\n", "a {}\n|"},
        {"a {}\r\nb {|}\r\nc {}", "a {}\r\n|c {}"},
        // an inner statement on its own line; the block's "}" keeps its place
        {"@media x {\n  a {}\n  b {|}\n}\n", "@media x {\n  a {}\n|}\n"},
        {"@media x {\n  a {|}\n  b {}\n}\n", "@media x {\n  |b {}\n}\n"},
        // after the block's "}" and at the end of the text: the whole block
        {"p {}\n@media print {\n  p {\n    margin: 0;\n  }\n}\n|", "p {}\n|"},
        {"p {}\n@media print {\n  p {}\n}|\n", "p {}\n|"},
        // statements sharing a line go with the blanks after them; inside nested blocks each is found where it
        // stands
        {"a {} b|{} c {}", "a {} |c {}"},
        {"@media print { @supports (x:y) { a {b:c} } p {|q:r} }", "@media print { @supports (x:y) { a {b:c} } |}"},
        {"@media print { @supports (x:y) { a {|b:c} } p {q:r} }", "@media print { @supports (x:y) { |} p {q:r} }"},
        {"@media print { @sup|ports (x:y) { a {b:c} } p {q:r} }", "@media print { |p {q:r} }"},
    };
    for (const auto &c : cases) {
        const Marked m = marked(QString::fromUtf8(c.text));
        // shown marks the caret the delete edit sets, so each row also checks where the caret ends
        // up.
        EXPECT_EQ(shown(m.text, deleteStatementEdit(m.text, caretStatementIn(m.text, m.caret))), QString::fromUtf8(c.after))
            << c.text;
    }
}

TEST(StatementCommandEdits, CommentOutDefusesTheCommentsItHolds)
{
    const QString text = QStringLiteral("html {\n  font-family: sans-serif; /* 1 */\n}\nbody { margin: 0; }");
    const TextEdit edit = commentOutEdit(text, 0, text.indexOf(QLatin1String("body")) - 1);
    EXPECT_EQ(edit.appliedTo(text),
              QStringLiteral("/*html {\n  font-family: sans-serif; /* 1 * /\n}*/\nbody { margin: 0; }"));
}

TEST(StatementCommandEdits, DuplicateFollowsTheStatement)
{
    const QString text = QStringLiteral("a {color: red}\n\nb {}");
    const auto edit = duplicateStatementEdit(text, caretStatementIn(text, 3), defaultSeparators());
    ASSERT_TRUE(edit);
    // The copy follows the original after the default separator, and the caret lands after the
    // copy and one line break, before the blank line that leads to b.
    EXPECT_EQ(shown(text, *edit), QStringLiteral("a {color: red}\n\na {color: red}\n|\nb {}"));
    const QString opening = QStringLiteral("\n\na {}");
    const auto first = duplicateStatementEdit(opening, caretStatementIn(opening, 4), defaultSeparators());
    ASSERT_TRUE(first);
    // The leading blank lines are not copied: only "a {}" is repeated, after a separator, when the
    // rule ends the text.
    EXPECT_EQ(first->appliedTo(opening), QStringLiteral("\n\na {}\n\na {}"));
    // With empty text and a default CaretStatement there is nothing to copy, so no edit is
    // returned.
    EXPECT_FALSE(duplicateStatementEdit(QString(), CaretStatement(), defaultSeparators()));
}

} // namespace
