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
        {"p {}\n", 0, "p {}", "p {}\n\nR"},
        {"p {}\n\nh1 {}\n", 0, "p {}", "p {}\n\nR\n\nh1 {}\n"},
        {"p {}h1 {}", 0, "p {}", "p {}\n\nR\n\nh1 {}"},
        {"p {}\n\n\n\nh1 {}", 0, "p {}", "p {}\n\nR\n\n\nh1 {}"},
        {"p {}\n\nh1 {}", 6, "h1 {}", "p {}\n\nh1 {}\n\nR"},
        // From an @media head the rules go after the whole block, never inside it.
        {"@media print {\n  p {}\n}\nh1 {}", 0, "@media print {", "@media print {\n  p {}\n}\n\nR\n\nh1 {}"},
        {"@media print { p {} /* } */ a {content: \"}\"} }", 0, "@media print {",
         "@media print { p {} /* } */ a {content: \"}\"} }\n\nR"},
        {"@media print {\n  p {}", 0, "@media print {", "@media print {\n  p {}\n\nR"},
        // From a rule inside the block, they go after that rule, inside the block.
        {"@media print {\n  p {}\n}\n", 17, "p {}", "@media print {\n  p {}\n\nR\n\n}\n"},
    };
    FormattingSeparators separators;
    for (const Case &c : cases) {
        QString text = QLatin1String(c.text);
        const TextEdit edit = generatedRulesEdit(text, CaretStatement{c.start, QLatin1String(c.statement)},
                                                 QStringLiteral("R"), separators);
        text.replace(edit.start, edit.end - edit.start, edit.text);
        EXPECT_EQ(text, QLatin1String(c.expected)) << c.text;
        EXPECT_EQ(text.mid(edit.selectionStart - 1, 1), QStringLiteral("R")) << c.text;   // caret after the rules
    }
}

} // namespace
