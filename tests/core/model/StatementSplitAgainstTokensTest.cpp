// The statement splitter against a reading of the whole token list (TopLevelReading.h): the top-level statements
// end where that reading ends them, on the repository's sheets, on the published sheets a benchmark run fetched,
// and on a generated set of small sheets made of the pieces that a character-by-character reading gets wrong
// (a comment's end next to a "*", "/*/", mentions of @import and @media in comments, strings and selectors,
// markup comment markers inside blocks, escaped braces, braces in addresses and brackets, blocks left open,
// declarations and ";" directly in a block, braces in the brackets of an at-rule's head, at-rules the program does
// not know, "-->" before a nested rule); inside the blocks, and among the rules nested in rules, the statements are
// the same too.
#include <gtest/gtest.h>

#include "FixtureSheets.h"
#include "TopLevelReading.h"

#include "model/StatementList.h"

#include <QDir>
#include <QFile>

#include <random>

namespace {

std::vector<qsizetype> splitEnds(const QString &text)
{
    const StatementList list = StatementList::split(text);
    std::vector<qsizetype> ends;
    for (qsizetype i = 0; i < list.count(); ++i) {
        if (list.item(i).parent < 0)
            ends.push_back(list.item(i).end);
    }
    return ends;
}

// The offsets where the two readings first part, for the failure message.
std::string firstDifference(const QString &text, const std::vector<qsizetype> &split,
                            const std::vector<qsizetype> &tokens)
{
    size_t k = 0;
    while (k < split.size() && k < tokens.size() && split[k] == tokens[k])
        ++k;
    const qsizetype at = k == 0 ? 0 : split[k - 1];
    return "statement " + std::to_string(k) + " from " + std::to_string(at) + ": "
           + text.mid(at, 80).toStdString();
}

void expectSameEnds(const QString &text, const std::string &what)
{
    const std::vector<qsizetype> split = splitEnds(text);
    const std::vector<qsizetype> tokens = topLevelStatementEnds(text);
    EXPECT_EQ(split, tokens) << what << ": " << firstDifference(text, split, tokens);
    const StatementList list = StatementList::split(text);
    EXPECT_EQ(blockStatementRanges(list), blockStatementRanges(text)) << what;
    EXPECT_EQ(nestedItemRanges(list), nestedItemRanges(text)) << what;
}

} // namespace

// The cases that cut or merged rules on published sheets, each as the reading of tokens ends its statements.
TEST(StatementSplitAgainstTokens, TheCasesThatMergedOrCutRules)
{
    const struct {
        const char *text;
        std::vector<qsizetype> ends;
    } cases[] = {
        {"/*x*/*{color:red}b{color:blue}c{top:1px}/*y*/d{left:0}", {5, 17, 30, 40, 45, 54}},
        {"/**/*{a:b}", {4, 10}},
        {"/*! tailwindcss v3.4.1 | MIT License */*,:after,:before{box-sizing:border-box}", {39, 78}},
        {"/*/ a{color:red} */ p{}", {20, 23}},
        {"/*/ x */ p{}", {9, 12}},
        {"/* @media (max-width: 600px) { */ a {x:y} /* } */ b {x:y}", {34, 42, 50, 57}},
        {"/* see the @import rules */ .a {x:y} .b {x:y}", {28, 37, 45}},
        {"a[href*=\"@media\"] {x:y} b{}", {24, 27}},
        {"a[href$=\"@import\"]{x:y}b{}", {23, 26}},
        {"@supports (content:\"@import\"){a{x:y}}b{}", {37, 40}},
        {"/* print @media styles */ a {x:y} b{}", {26, 34, 37}},
        {"a { --arrow: -->; color: red; } b{}", {32, 35}},
        {"<!-- a{} --> b{}", {5, 9, 13, 16}},
        {"a{} } b{}", {4, 6, 9}},
        {"@import url(a.css) a{b:c} d{}", {26, 29}},
        {"a{b:url(x}) c{}", {15}},
        {"a{b:u\\rl(x}) c{}", {16}},
        // brackets are blocks: a "}" or ";" inside them ends nothing
        {"@u\\rl(} ) b{}", {13}},
        {"p\\}u\\rl(}/\\{ a{}", {16}},
        {".a{color:var(--x,});top:0}.b{}", {26, 30}},
        {"@import url(x) layer(a;b);a{}", {26, 29}},
        {"<!--url(a;}) b{}", {4, 16}},
        // An "@" that starts no name is a token apart: the escape belongs to the dimension after it.
        {"a@0\\}}b{}", {6, 9}},
        // the brackets of an at-rule's head hold their braces
        {"@supports (--x:{}){a{color:red}}\nb{color:blue}\n", {33, 47}},
        {"@supports (--x:{}) or (y:z){a{}}b{}", {32, 35}},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(topLevelStatementEnds(text), c.ends) << c.text;
        EXPECT_EQ(splitEnds(text), c.ends) << c.text;
    }
}

// The statements directly inside blocks, each [start, end) with its whitespace: declarations, ";" and the markup
// comment markers give none, and none holds the block's own "}".
TEST(StatementSplitAgainstTokens, TheStatementsInsideBlocks)
{
    using Ranges = std::vector<std::pair<qsizetype, qsizetype>>;
    const struct {
        const char *text;
        Ranges inside;
    } cases[] = {
        {"@media print {\n  .a { top: 0; };\n}\n.b { left: 0; }\n", {{17, 31}}},
        {"@scope (.card) {\n  img { top: 0; }\n  color: red;\n}", {{19, 37}}},
        {"@scope (.card) {\n  color: red;\n  img { top: 0; }\n}", {{33, 49}}},
        {"@media x{--> a{} <!-- ; b{}}", {{13, 17}, {24, 27}}},
        {"@font-feature-values F{font-display:swap;@swash{x:1}}", {{41, 52}}},
        {"@media print{a{b:(})}}", {{13, 21}}},
        {"@media x{@supports y{a{}}@layer z}", {{9, 25}, {21, 24}, {25, 33}}},
        // the "{" of the block is the one after the head's brackets: no statement begins inside them
        {"@supports (--x:{}){a{color:red}}", {{19, 31}}},
        {"@supports (--element(\".minwidth\", { \"minWidth\": 300 })) { [--self] { top: 0 } }",
         {{58, 78}}},
        // an at-rule the program does not know is a block of statements where it holds rules, and a statement of
        // its own where it holds declarations alone; an escaped name is its whole name (`@media\ print`)
        {"@foo{a{color:red}}", {{5, 17}}},
        {"@foo{color:red;a{top:0}}", {{15, 23}}},
        {"@media\\ print{a{}}", {{14, 17}}},
        {"@foo{color:red}a{}", {}},
        {"@scope (.a) { @foo { color: red } @bar { b{c:d} } }", {{14, 34}, {34, 50}, {41, 48}}},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(blockStatementRanges(text), c.inside) << c.text;
        EXPECT_EQ(blockStatementRanges(StatementList::split(text)), c.inside) << c.text;
    }
}

// The rules written inside rules, each [its first character, just past its "}"): "<!--", "-->" and ";" where one
// would begin are nothing, a custom property's braces are its value, and an at-rule the program does not know is
// an item of its own (the caret in it is never in the rule around it).
TEST(StatementSplitAgainstTokens, TheRulesNestedInRules)
{
    using Ranges = std::vector<std::pair<qsizetype, qsizetype>>;
    const struct {
        const char *text;
        Ranges nested;
    } cases[] = {
        {"a{b:c; --> &:hover{d:e}}", {{11, 23}}},
        {"a{<!-- &:hover{d:e} -->}", {{7, 19}}},
        {"a{--x:{b:c}; & p{d:e}}", {{13, 21}}},
        {"a{-->:{b}}", {{5, 9}}},
        {"a { @foo { color: red } }", {{4, 23}}},
        {"a { @foo { b { c: d } } }", {{4, 23}, {11, 21}}},
        {"a { @font-face { src: url(x) } }", {}},
        {"@media x{a{@supports (--y:{}){ & b{} }}}", {{11, 38}, {31, 36}}},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(nestedItemRanges(text), c.nested) << c.text;
        EXPECT_EQ(nestedItemRanges(StatementList::split(text)), c.nested) << c.text;
    }
}

TEST(StatementSplitAgainstTokens, RepositorySheets)
{
    const QDir published(QStringLiteral(QUENLITH_TEST_DATA "/sheets/published"));
    QStringList texts = fixtureSheets();
    for (const QString &name : published.entryList({QStringLiteral("*.css")}, QDir::Files, QDir::Name)) {
        QFile file(published.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            texts.append(QString::fromUtf8(file.readAll()));
    }
    ASSERT_FALSE(texts.isEmpty());
    for (qsizetype i = 0; i < texts.size(); ++i)
        expectSameEnds(texts[i], "sheet " + std::to_string(i));
}

// The sheets scripts/fetch-bench-sheets.sh brings into the benchmark cache, where a run fetched them.
TEST(StatementSplitAgainstTokens, FetchedPublishedSheets)
{
    const QDir cache(QDir::homePath() + QStringLiteral("/.cache/quenlith-bench"));
    const QStringList names = cache.entryList({QStringLiteral("*.css")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        GTEST_SKIP() << "no fetched sheets in " << cache.path().toStdString();
    for (const QString &name : names) {
        QFile file(cache.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            expectSameEnds(QString::fromUtf8(file.readAll()), name.toStdString());
    }
}

TEST(StatementSplitAgainstTokens, GeneratedSmallSheets)
{
    const std::vector<const char *> &pieces = sheetPieces();
    std::mt19937 random(81);
    std::uniform_int_distribution<size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 12);
    for (int sheet = 0; sheet < 20000; ++sheet) {
        QString text;
        for (int k = length(random); k > 0; --k)
            text += QString::fromUtf8(pieces[piece(random)]);
        const std::vector<qsizetype> split = splitEnds(text);
        const std::vector<qsizetype> tokens = topLevelStatementEnds(text);
        ASSERT_EQ(split, tokens) << text.toStdString() << "\n" << firstDifference(text, split, tokens);
        const StatementList list = StatementList::split(text);
        ASSERT_EQ(blockStatementRanges(list), blockStatementRanges(text)) << text.toStdString();
        ASSERT_EQ(nestedItemRanges(list), nestedItemRanges(text)) << text.toStdString();
    }
}
