#include "DeclarationTestSupport.h"

#include "document/StatementCommands.h"
#include "model/SelectorType.h"
#include "shell/StringTable.h"

namespace {

// The text after the edit with "|" at the caret it sets (or "[...]" around the selection it sets).
QString shown(const QString &text, const TextEdit &edit)
{
    QString out = edit.appliedTo(text);
    if (!edit.placesCaret())
        return out;
    if (edit.selectionEnd > edit.selectionStart) {
        out.insert(edit.selectionEnd, QLatin1Char(']'));
        out.insert(edit.selectionStart, QLatin1Char('['));
    } else {
        out.insert(edit.selectionStart, QLatin1Char('|'));
    }
    return out;
}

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
    const TextEdit edit = newStatementEdit(m.text, caretStatementIn(m.text, m.caret), QString::fromUtf8(GetParam().head),
                                           GetParam().comment, defaultSeparators());
    EXPECT_EQ(shown(m.text, edit), QString::fromUtf8(GetParam().after));
}

const NewCase kNew[] = {
    {"AfterOnlyRule", "a {|}", "h1", false, "a {}\n\nh1 {|}\n\n"},
    {"ReplacesWhitespaceBetweenRules", "a {|}\n\nb {}", ".x", false, "a {}\n\n.x {|}\n\nb {}"},
    {"NoWhitespaceBetweenRules", "a {|}b {}", "h1", false, "a {}\n\nh1 {|}\n\nb {}"},
    {"CommentIntoEmptyText", "|", "/* x */", true, "/* x *|/\n\n"},
    {"RuleIntoEmptyText", "|", "p", false, "p {|}\n\n"},
    {"OnMediaHeadGoesToTop", "\n@media pr|int {\na {}\n}", "p", false, "\n\np {|}\n\n@media print {\na {}\n}"},
    {"InsideMediaBlockAfterInnerRule", "@media print {\na {|}\n}", "p", false, "@media print {\na {}\n\np {|}\n\n}"},
};

INSTANTIATE_TEST_SUITE_P(Statements, NewStatementTable, ::testing::ValuesIn(kNew),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(StatementCommandEdits, ImportRuleGoesToTheTop)
{
    const TextEdit edit = importRuleEdit(QStringLiteral("@import url(x.css);"), defaultSeparators());
    EXPECT_EQ(edit.appliedTo(QStringLiteral("a {}\n\nb {}")), QStringLiteral("@import url(x.css);\n\na {}\n\nb {}"));
}

TEST(StatementCommandEdits, GroupTemplatesKeepTheirBlanksAndGoAfterTheFirstLineBreak)
{
    const QString text = QStringLiteral("a {}\n\nb {}");
    const QString tpl = LoadResText(groupTemplateEntry(QStringLiteral("All Link States")));
    ASSERT_EQ(tpl, QStringLiteral("\n\na:link {} \n\na:visited {}\n\na:hover {}\n\na:active {}"));
    const TextEdit edit = groupTemplateEdit(text, caretStatementIn(text, 1), tpl);
    EXPECT_EQ(edit.appliedTo(text),
              QStringLiteral("a {}\n\n\na:link {} \n\na:visited {}\n\na:hover {}\n\na:active {}\nb {}"));
    EXPECT_EQ(LoadResText(groupTemplateEntry(QStringLiteral("All Heading Levels"))).right(10),
              QStringLiteral("h5{}\n\nh6{}"));
    EXPECT_TRUE(LoadResText(groupTemplateEntry(QStringLiteral("All Table"))).endsWith(QStringLiteral("{}\n\n")));
}

TEST(StatementCommandEdits, GroupTemplateNeverSplitsALineBreakOrAStatement)
{
    const QString crlf = QStringLiteral("a {}\r\n\r\nb {}");
    EXPECT_EQ(groupTemplateEdit(crlf, caretStatementIn(crlf, 1), QStringLiteral("X")).start, 6);
    const QString tight = QStringLiteral("a {}b {}");
    EXPECT_EQ(groupTemplateEdit(tight, caretStatementIn(tight, 1), QStringLiteral("X")).start, 4);
    const QString last = QStringLiteral("a {}");
    EXPECT_EQ(groupTemplateEdit(last, caretStatementIn(last, 1), QStringLiteral("X")).start, 4);
}

TEST(StatementCommandEdits, KindTables)
{
    EXPECT_EQ(groupTemplateEntry(QStringLiteral("All Form")), 1079);
    EXPECT_EQ(groupTemplateEntry(QStringLiteral("all form")), 0);
    EXPECT_EQ(selectorTypeOfKind(QStringLiteral("@ Import Rule")), SelectorType::Import);
    EXPECT_EQ(selectorTypeOfKind(QStringLiteral("Generated Content")), SelectorType::GeneratedContent);
    EXPECT_EQ(selectorTypeOfKind(QStringLiteral("Attribute")), SelectorType::Attribute);
    EXPECT_EQ(selectorTypeOfKind(QStringLiteral("type")), 0);
}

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
    EXPECT_EQ(m.text.mid(head->start, head->end - head->start), QString::fromUtf8(GetParam().replaced));
}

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
    EXPECT_EQ(editStatementEdit(*head, QStringLiteral("/* x */ y */")).appliedTo(text),
              QStringLiteral("/* x * / y */\na {}"));
}

TEST(StatementCommandEdits, DeleteLeavesTheWhitespaceOnBothSides)
{
    const struct {
        const char *text;   // "|" = caret
        const char *after;
    } cases[] = {
        {"a {}\n\nb|{}\n\nc {}", "a {}\n\n\n\nc {}"},
        // inside nested blocks every statement is found where it stands
        {"@media print { @supports (x:y) { a {b:c} } p {|q:r} }", "@media print { @supports (x:y) { a {b:c} }  }"},
        {"@media print { @supports (x:y) { a {|b:c} } p {q:r} }", "@media print { @supports (x:y) {  } p {q:r} }"},
        {"@media print { @sup|ports (x:y) { a {b:c} } p {q:r} }", "@media print {  p {q:r} }"},
    };
    for (const auto &c : cases) {
        const Marked m = marked(QString::fromUtf8(c.text));
        EXPECT_EQ(deleteStatementEdit(caretStatementIn(m.text, m.caret)).appliedTo(m.text), QString::fromUtf8(c.after))
            << c.text;
    }
}

TEST(StatementCommandEdits, DuplicateFollowsTheStatement)
{
    const QString text = QStringLiteral("a {color: red}\n\nb {}");
    const auto edit = duplicateStatementEdit(text, caretStatementIn(text, 3), defaultSeparators());
    ASSERT_TRUE(edit);
    EXPECT_EQ(shown(text, *edit), QStringLiteral("a {color: red}\n\na {color: red}\n|\nb {}"));
    const QString opening = QStringLiteral("\n\na {}");
    const auto first = duplicateStatementEdit(opening, caretStatementIn(opening, 4), defaultSeparators());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->appliedTo(opening), QStringLiteral("\n\na {}\n\na {}"));
    EXPECT_FALSE(duplicateStatementEdit(QString(), CaretStatement(), defaultSeparators()));
}

} // namespace
