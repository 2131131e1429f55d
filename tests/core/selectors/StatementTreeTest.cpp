#include <gtest/gtest.h>

#include "selectors/StatementTree.h"

namespace {

// The tree as text: one line per statement, "  " before a node that sits under a block.
std::string tree(const QString &sheet)
{
    const StatementList list = StatementList::split(sheet);
    std::string out;
    for (qsizetype i = 0; i < list.count(); ++i) {
        qsizetype depth = 0;
        for (qsizetype p = statementParent(list, i); p >= 0; p = statementParent(list, p))
            ++depth;
        out += std::string(size_t(depth) * 2, ' ') + statementNodeText(list.text(i)).toStdString() + "\n";
    }
    return out;
}

TEST(StatementTree, BlocksHoldTheirInnerStatements)
{
    const std::pair<const char *, const char *> cases[] = {
        {"@media print { p {color: red} }\nh1 {}", "@media print\n  p\nh1\n"},
        {"a {}\n/* Note */\n@import url(x.css);", "a\n/* note */\n@import\n"},
        {"@media screen {a {} b {}}\n@media print {c {}}", "@media screen\n  a\n  b\n@media print\n  c\n"},
        // The same rule again after the block is a statement of its own, not a child of the block.
        {"@media print { p {} }\np {}", "@media print\n  p\np\n"},
        // Every at-rule whose block holds rules, nested ones included, by how the sheet was split.
        {"@supports (display: grid) { @media print { p {} } a {} }\nb {}",
         "@supports (display: grid)\n  @media print\n    p\n  a\nb\n"},
        {"@keyframes spin { from {} to {} }", "@keyframes spin\n  from\n  to\n"},
        // A comment that mentions a block holds nothing.
        {"/* @media print */\np {}", "/* @media print */\np\n"},
        {"", ""},
    };
    for (const auto &[sheet, expected] : cases)
        EXPECT_EQ(tree(QString::fromUtf8(sheet)), expected) << sheet;
}

struct ChangeCase {
    const char *before;
    const char *after;
    qsizetype first, removed, inserted;
};

class StatementTreeChange : public ::testing::TestWithParam<ChangeCase>
{
};

TEST_P(StatementTreeChange, OnlyTheStatementsThatChangedAreReplaced)
{
    const ChangeCase &c = GetParam();
    const StatementListChange change = changedStatements(StatementList::split(QString::fromUtf8(c.before)),
                                                         StatementList::split(QString::fromUtf8(c.after)));
    EXPECT_EQ(change.first, c.first);
    EXPECT_EQ(change.removed, c.removed);
    EXPECT_EQ(change.inserted, c.inserted);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StatementTreeChange,
    ::testing::Values(
        ChangeCase{"a {}\nb {}\nc {}", "a {}\nb {}\nc {}", 3, 0, 0},
        ChangeCase{"a {}\nb {}\nc {}", "a {}\nb {x}\nc {}", 1, 1, 1},
        // A rule split in two by a typed brace: the open rule held "c {}" nested in it, and so does the new one.
        ChangeCase{"a {}\nb {\nc {}", "a {}\nb {}\nd {\nc {}", 1, 2, 3},
        // The last statement carries the whitespace after it: losing "b" changes "a" too.
        ChangeCase{"a {}\nb {}", "a {}", 0, 2, 1},
        ChangeCase{"a {}\nb {}\n", "a {}\n", 1, 1, 0},
        ChangeCase{"", "a {}", 0, 0, 1},
        ChangeCase{"a {}", "", 0, 1, 0},
        // Typing inside a block changes the block and every statement under it, never a part of it.
        ChangeCase{"x {}\n@media print { p {} q {} }\ny {}", "x {}\n@media print { p {a} q {} }\ny {}", 1, 3, 3},
        // Equal statements that change places in the tree are not the same nodes.
        ChangeCase{"@media print { p {} }\np {}", "@media print { }\np {}", 0, 2, 1},
        // Typing deep inside nested blocks replaces the outermost block with everything under it.
        ChangeCase{"a {}\n@supports (x) { @media print { p {} } }\nb {}",
                   "a {}\n@supports (x) { @media print { p {y} } }\nb {}", 1, 3, 3}));

TEST(StatementTree, TypingInALongSheetTouchesOneStatement)
{
    QString before;
    for (int i = 0; i < 2000; ++i)
        before += QStringLiteral(".c%1 { color: red }\n").arg(i);
    QString after = before;
    after.insert(before.indexOf(QStringLiteral(".c1000 {")) + 10, QLatin1Char('x'));
    const StatementListChange change = changedStatements(StatementList::split(before), StatementList::split(after));
    EXPECT_EQ(change.first, 1000);
    EXPECT_EQ(change.removed, 1);
    EXPECT_EQ(change.inserted, 1);
}

} // namespace
