#include <gtest/gtest.h>

#include "model/qnStyleSheet.h"

namespace {

qnStyleSheet sheetOf(const char *text)
{
    qnStyleSheet sheet;
    sheet.CacheStatements(QString::fromUtf8(text));
    return sheet;
}

// A run of positions that all map to one statement number and start value.
struct Run {
    qsizetype from, to, number, start;
};

void expectRuns(const char *text, std::initializer_list<Run> runs)
{
    const qnStyleSheet sheet = sheetOf(text);
    for (const Run &run : runs) {
        for (qsizetype p = run.from; p <= run.to; ++p) {
            EXPECT_EQ(sheet.GetStatementNumber(p), run.number) << "position " << p << " of " << text;
            EXPECT_EQ(sheet.GetStatementStartChar(p), run.start) << "position " << p << " of " << text;
        }
    }
}

const char *const twoRules = "  p {a:b}\n\nh1 {c:d}\n";                                         // 20 characters
const char *const mediaSheet = "@media print {\n  p { color: red }\n  h1 {x:y}\n}\n\nh2 {z:w}";   // 56 characters
const char *const declarations = "p { a: b; c: d }\nh1 {e:f;}\n";

} // namespace

// Every statement's place is taken from its own offsets, where a plain walk that adds up item lengths from the
// first item would go wrong inside blocks (the copies repeat text of their block and leave its closing brace out).
// The lookups depart from such a walk in these ways, all of them sound:
//   - A block is recognised by how the splitter cut it (the item followed by its copies), not by "@media" in its
//     text: a block cut short by an @import holds no "@media", and a rule after a comment that mentions @media is
//     taken for one.
//   - The closing brace of a block and the whitespace after it belong to the block, not to the statement after
//     it; so does text inside the block that no inner statement takes (a comment left open). A block's own place
//     is its header and those; a position there never runs off the end of the list.
//   - GetNthStatementStartChar gives every statement's true offset, an inner statement's own place in its block
//     included.
//   - Blocks nest (@supports inside @media): an inner block is followed by copies of its own statements, and a
//     position belongs to the innermost statement that holds it.
TEST(StyleSheetLookup, PositionsMapToStatementAndStart)
{
    // The first statement's start reads 1; a position at or beyond the end stands with the last character.
    expectRuns(twoRules, {{0, 10, 1, 1}, {11, 19, 2, 11}, {20, 25, 2, 11}});
    // Inside a block: the header goes to the block, inner statements to their copies; the closing brace and its
    // whitespace go to the block.
    expectRuns(mediaSheet, {{0, 16, 1, 1}, {17, 35, 2, 17}, {36, 44, 3, 36}, {45, 47, 1, 1}, {48, 55, 4, 48},
                            {56, 56, 4, 48}});
    // A block at the end: its closing brace, the blanks after it and the end of the text are the block's, not
    // its last inner statement's (the caret after Ctrl+End).
    expectRuns("p {}\n@media x {\n a {} }\n", {{0, 4, 1, 1}, {5, 16, 2, 5}, {17, 21, 3, 17}, {22, 23, 2, 5},
                                               {24, 30, 2, 5}});
    expectRuns("@media print {\n  p {\n    margin: 0;\n  }\n}", {{0, 16, 1, 1}, {17, 39, 2, 17}, {40, 45, 1, 1}});
    expectRuns("", {{0, 3, 0, 0}});
}

TEST(StyleSheetLookup, TextOfABlockThatNoInnerStatementTakesStaysWithTheBlock)
{
    // Blank lines after a block's closing brace, followed by a short rule.
    expectRuns("@media x {\n a {}\n}\n\n\n\n\nb{}",
               {{0, 11, 1, 1}, {12, 16, 2, 12}, {17, 22, 1, 1}, {23, 25, 3, 23}, {26, 26, 3, 23}});
}

TEST(StyleSheetLookup, NestedBlocksPlaceEveryLaterStatement)
{
    // The @supports block inside @media holds "a {b:c}"; "p {q:r}" follows it inside @media, "h {}" after both.
    const char *text = "@media print { @supports (x:y) { a {b:c} } p {q:r} }\nh {}";
    const qnStyleSheet sheet = sheetOf(text);
    ASSERT_EQ(sheet.CachedStatements(),
              QStringList({QStringLiteral("@media print { @supports (x:y) { a {b:c} } p {q:r} }\n"),
                           QStringLiteral("@supports (x:y) { a {b:c} } "), QStringLiteral("a {b:c} "),
                           QStringLiteral("p {q:r} "), QStringLiteral("h {}")}));
    expectRuns(text, {{0, 14, 1, 1}, {15, 32, 2, 15}, {33, 40, 3, 33}, {41, 42, 2, 15}, {43, 50, 4, 43},
                      {51, 52, 1, 1}, {53, 56, 5, 53}, {57, 57, 5, 53}});
    const qsizetype starts[] = {0, 15, 33, 43, 53};
    for (qsizetype n = 0; n < 5; ++n)
        EXPECT_EQ(sheet.GetNthStatementStartChar(n), starts[n]) << n;
    EXPECT_EQ(sheet.getPropertyFromSelection(47), QStringLiteral("q:r"));
    EXPECT_EQ(sheet.GetSelectorFromSelection(44), QStringLiteral("p"));
    EXPECT_EQ(sheet.getStatementFromSelection(36), QStringLiteral("a {b:c}"));
}

TEST(StyleSheetLookup, MentionOfMediaInCommentDoesNotShiftLaterStatements)
{
    // "@media" in the comment is the comment's text: each rule after it is found as itself.
    const char *text = "/* @media */\np {a:b}\nh1 {c:d}\n";
    expectRuns(text, {{0, 12, 1, 1}, {13, 20, 2, 13}, {21, 29, 3, 21}});
    const qnStyleSheet sheet = sheetOf(text);
    EXPECT_EQ(sheet.getPropertyFromSelection(25), QStringLiteral("c:d"));
    EXPECT_EQ(sheet.GetSelectorFromSelection(22), QStringLiteral("h1"));
    EXPECT_EQ(sheet.GetNthStatementStartChar(2), 21);
}

TEST(StyleSheetLookup, NthStatementStarts)
{
    const qnStyleSheet rules = sheetOf(twoRules);
    EXPECT_EQ(rules.GetNthStatementStartChar(0), 0);
    EXPECT_EQ(rules.GetNthStatementStartChar(1), 11);
    EXPECT_EQ(rules.GetNthStatementStartChar(2), 0);
    EXPECT_EQ(rules.GetNthStatementStartChar(-1), 0);

    const qnStyleSheet media = sheetOf(mediaSheet);
    const qsizetype starts[] = {0, 17, 36, 48};
    for (qsizetype n = 0; n < 4; ++n)
        EXPECT_EQ(media.GetNthStatementStartChar(n), starts[n]) << n;

    // An @import inside a block ends at its ";" and the block runs on to its own "}"; what meets that "}"
    // before any "{" is a declaration, no statement.
    const qnStyleSheet imported = sheetOf("@media x { @import a; b } c {}");
    ASSERT_EQ(imported.CachedStatements(),
              QStringList({QStringLiteral("@media x { @import a; b } "), QStringLiteral("@import a; "),
                           QStringLiteral("c {}")}));
    EXPECT_EQ(imported.GetNthStatementStartChar(1), 11);
    EXPECT_EQ(imported.GetNthStatementStartChar(2), 26);
    // A place on that declaration belongs to the block.
    EXPECT_EQ(imported.GetStatementNumber(22), 1);
}

TEST(StyleSheetLookup, NthTextsAndLeadingWhitespace)
{
    const qnStyleSheet sheet = sheetOf(twoRules);
    EXPECT_EQ(sheet.getNthStatementAsText(0), QStringLiteral("p {a:b}"));
    EXPECT_EQ(sheet.getNthStatementAsTextUnstripped(0), QStringLiteral("  p {a:b}\n\n"));
    for (qsizetype n : {-1, 2, 100}) {
        EXPECT_EQ(sheet.getNthStatementAsText(n), QString()) << n;
        EXPECT_EQ(sheet.getNthStatementAsTextUnstripped(n), QString()) << n;
    }
    EXPECT_EQ(qnStyleSheet::GetLeadingWhitespace(u"\n  h1 {}"), QStringLiteral("\n  "));
    EXPECT_EQ(qnStyleSheet::GetLeadingWhitespace(u"h1"), QString());
    EXPECT_EQ(qnStyleSheet::GetLeadingWhitespace(u"   "), QString());
}

TEST(StyleSheetLookup, DeclarationAndSelectorUnderTheCaret)
{
    const qnStyleSheet sheet = sheetOf(declarations);
    const struct {
        qsizetype from, to;
        const char *declaration;
    } runs[] = {
        {0, 2, ""}, {3, 8, "a: b"}, {9, 15, "c: d"}, {16, 20, ""}, {21, 24, "e:f"}, {25, 28, ""},
    };
    for (const auto &run : runs) {
        for (qsizetype p = run.from; p <= run.to; ++p) {
            EXPECT_EQ(sheet.getPropertyFromSelection(p), QString::fromUtf8(run.declaration)) << p;
            EXPECT_EQ(sheet.GetPropertyAtSelection(p), QString::fromUtf8(run.declaration)) << p;
        }
    }
    for (qsizetype p = 0; p <= 27; ++p) {
        const bool inSelector = p <= 3 || (p >= 17 && p <= 20);
        EXPECT_EQ(sheet.CursorInSelector(p), inSelector) << p;
    }
    EXPECT_EQ(sheet.getStatementFromSelection(5), QStringLiteral("p { a: b; c: d }"));

    // The declaration is cut at the next ";", or at the "}" when none follows.
    const qnStyleSheet open = sheetOf("p { a: b }");
    EXPECT_EQ(open.getPropertyFromSelection(5), QStringLiteral("a: b"));
    EXPECT_EQ(sheetOf("p { a: b").getPropertyFromSelection(5), QString());
}

TEST(StyleSheetLookup, EmptyListAnswersNothing)
{
    const qnStyleSheet sheet;
    EXPECT_EQ(sheet.GetStatementNumber(0), 0);
    EXPECT_EQ(sheet.GetStatementStartChar(0), 0);
    EXPECT_EQ(sheet.getStatementFromSelection(0), QString());
    EXPECT_EQ(sheet.getPropertyFromSelection(0), QString());
    EXPECT_TRUE(sheet.CursorInSelector(0));
    EXPECT_EQ(sheet.getNthStatementAsText(0), QString());
    EXPECT_EQ(sheet.GetSelectorFromSelection(3), QString());
    EXPECT_EQ(sheet.GetPropertiesFromSelection(3), QString());
    EXPECT_TRUE(sheet.CachedStatements().isEmpty());
}

TEST(StyleSheetLookup, PositionsPastSixteenBitsStillFindTheirStatement)
{
    // 6,000 rules of 7 characters: 42,000 characters, past what a 16-bit position could hold.
    QString text;
    for (int i = 0; i < 6000; ++i)
        text += QStringLiteral("p{a:b}\n");
    qnStyleSheet sheet;
    sheet.CacheStatements(text);
    ASSERT_EQ(sheet.statementCount(), 6000);
    for (qsizetype p : {qsizetype(32767), qsizetype(32768), qsizetype(40000), qsizetype(41999)}) {
        EXPECT_EQ(sheet.GetStatementNumber(p), p / 7 + 1) << p;
        EXPECT_EQ(sheet.GetStatementStartChar(p), p / 7 * 7) << p;
    }
    EXPECT_EQ(sheet.GetNthStatementStartChar(5999), 41993);
    EXPECT_EQ(sheet.getPropertyFromSelection(41996), QStringLiteral("a:b"));
}
