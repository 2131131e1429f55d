// Where a wizard's generated rules go in the text: after the caret's statement, one statement separator from
// what stands before and after them, however much whitespace is already there.

#include <gtest/gtest.h>

#include "document/StatementCommands.h"

namespace {

TEST(GeneratedRulesEdit, SetsTheRulesApartByOneSeparator)
{
    struct Case { const char *text; qsizetype start; const char *statement; const char *expected; };
    const Case cases[] = {
        {"", 0, "", "R"},
        {"p {}", 0, "p {}", "p {}\n\nR"},
        {"p {}\n", 0, "p {}", "p {}\n\nR\n"},
        {"p {}\n\nh1 {}\n", 0, "p {}", "p {}\n\nR\n\nh1 {}\n"},
        {"p {}h1 {}", 0, "p {}", "p {}\n\nR\n\nh1 {}"},
        {"p {}\n\n\n\nh1 {}", 0, "p {}", "p {}\n\nR\n\n\nh1 {}"},
        {"p {}\n\nh1 {}", 6, "h1 {}", "p {}\n\nh1 {}\n\nR"},
        {"p {}\n\nh1 {}\n", 6, "h1 {}", "p {}\n\nh1 {}\n\nR\n"},
        // From an @media head the rules go after the whole block, never inside it.
        {"@media print {\n  p {}\n}\nh1 {}", 0, "@media print {", "@media print {\n  p {}\n}\n\nR\n\nh1 {}"},
        {"@media print { p {} /* } */ a {content: \"}\"} }", 0, "@media print {",
         "@media print { p {} /* } */ a {content: \"}\"} }\n\nR"},
        {"@media print {\n  p {}", 0, "@media print {", "@media print {\n  p {}\n\nR"},
        // From a rule inside the block, they go after that rule, inside the block, at its indentation.
        {"@media print {\n  p {}\n}\n", 17, "p {}", "@media print {\n  p {}\n\n  R\n\n}\n"},
        // At the end of the text: its final line break, of its own kind, stays the last thing in it.
        {"r { a: b }\r\n", 0, "r { a: b }", "r { a: b }\r\n\r\nR\r\n"},
        {"r { a: b }\r", 0, "r { a: b }", "r { a: b }\r\rR\r"},
        {"r { a: b }\n\n", 0, "r { a: b }", "r { a: b }\n\nR\n"},
        // A comment after the rule on its line: the rules go between them, in place of the blanks, so no line
        // ends or begins with one.
        {".a { color: red } /* note */\n", 0, ".a { color: red }", ".a { color: red }\n\nR\n\n/* note */\n"},
        {".a { color: red }\t \t/* note */", 0, ".a { color: red }", ".a { color: red }\n\nR\n\n/* note */"},
        // Blanks that end the line are the user's own: they stay where they are.
        {".a {} \n", 0, ".a {}", ".a {} \n\nR\n"},
    };
    for (const Case &c : cases) {
        QString text = QLatin1String(c.text);
        FormattingSeparators separators;   // "\n\n", in the text's own line breaks
        if (text.contains(QLatin1Char('\r')))
            separators.statement = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n\r\n") : QStringLiteral("\r\r");
        const TextEdit edit = *generatedRulesEdit(text, CaretStatement{c.start, QLatin1String(c.statement)},
                                                 QStringLiteral("R"), separators);
        text.replace(edit.start, edit.end - edit.start, edit.text);
        EXPECT_EQ(text, QLatin1String(c.expected)) << c.text;
        EXPECT_EQ(text.mid(edit.selectionStart - 1, 1), QStringLiteral("R")) << c.text;   // caret after the rules
    }
}

TEST(GeneratedRulesEdit, RulesInsideABlockTakeTheIndentationOfTheStatementTheyFollow)
{
    struct Case { const char *text; qsizetype start; const char *statement; const char *rules; const char *expected; };
    const Case cases[] = {
        // Every line of the rules that holds something is indented; the empty lines between rules stay empty.
        {"@media print {\n  p {}\n}\n", 14, "\n  p {}", "a {x: 1;\ny: 2}\n\nb {}",
         "@media print {\n  p {}\n\n  a {x: 1;\n  y: 2}\n\n  b {}\n\n}\n"},
        // Rules that end with a line break bring the text's final one.
        {"p {}\n", 0, "p {}", "a {}\n", "p {}\n\na {}\n"},
        // Tabs, and a document written with CR LF.
        {"@media print {\r\n\tp {}\r\n}", 16, "\tp {}", "a {}\r\n\r\nb {}",
         "@media print {\r\n\tp {}\r\n\r\n\ta {}\r\n\r\n\tb {}\r\n\r\n}"},
        // A block nested in the @media block: the inner rule's own indentation.
        {"@media print {\n  @supports (x: y) {\n    p {}\n  }\n}", 35, "\n    p {}", "a {}",
         "@media print {\n  @supports (x: y) {\n    p {}\n\n    a {}\n\n  }\n}"},
        // A block written on one line has no indentation to take.
        {"@media print { p {} }", 14, " p {}", "a {}", "@media print { p {}\n\na {}\n\n}"},
        // At the top level nothing is indented, even after an indented rule.
        {"  p {}\nh1 {}", 0, "  p {}", "a {}\nb {}", "  p {}\n\na {}\nb {}\n\nh1 {}"},
    };
    FormattingSeparators separators;
    for (const Case &c : cases) {
        QString text = QLatin1String(c.text);
        separators.statement = text.contains(QLatin1Char('\r')) ? QStringLiteral("\r\n\r\n") : QStringLiteral("\n\n");
        const TextEdit edit = *generatedRulesEdit(text, CaretStatement{c.start, QLatin1String(c.statement)},
                                                 QLatin1String(c.rules), separators);
        text.replace(edit.start, edit.end - edit.start, edit.text);
        EXPECT_EQ(text, QLatin1String(c.expected)) << c.text;
        EXPECT_TRUE(text.left(edit.selectionStart).endsWith(QLatin1String(c.rules).right(3))) << c.text;
    }
}

} // namespace
