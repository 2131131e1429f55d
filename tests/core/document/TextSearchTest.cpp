#include <gtest/gtest.h>

#include "document/EditorIndentation.h"
#include "document/TextSearch.h"

namespace {

struct SearchCase {
    const char *name;
    const char *text;
    const char *pattern;
    bool regularExpression;
    bool matchCase;
    bool wholeWord;
    int from;
    // The matches found one after another from `from`, as "start-end"; empty for none.
    std::vector<std::pair<int, int>> expected;
};

std::vector<std::pair<int, int>> allFrom(const TextSearcher &searcher, const QString &text, qsizetype from)
{
    std::vector<std::pair<int, int>> found;
    qsizetype at = from;
    for (int guard = 0; guard < 50; ++guard) {
        const TextMatch m = searcher.next(text, at);
        if (!m.found())
            break;
        found.emplace_back(int(m.start), int(m.end));
        at = m.end > m.start ? m.end : m.start + 1;
    }
    return found;
}

} // namespace

TEST(TextSearch, FindsWhatTheOptionsAskFor)
{
    const SearchCase cases[] = {
        {"plain, case-blind", "a{color:red}B{COLOR:blue}", "color", false, false, false, 0, {{2, 7}, {14, 19}}},
        {"plain, case kept", "a{color:red}B{COLOR:blue}", "COLOR", false, true, false, 0, {{14, 19}}},
        {"plain text is no expression", "a{content:'(x'}", "(x", false, false, false, 0, {{11, 13}}},
        {"a hyphen is part of a word", "p{background-color:red;color:red}", "color", false, false, true, 0,
         {{23, 28}}},
        {"a digit or underscore too", "a{x:color2;y:_color;z:color}", "color", false, false, true, 0, {{22, 27}}},
        {"a word ends at a non-name character", ".color,#color{color:x}", "color", false, false, true, 0,
         {{1, 6}, {8, 13}, {14, 19}}},
        {"non-ASCII letters fold", "/* café */ p{content:'CAFÉ'}", "café", false, false, false, 0,
         {{3, 7}, {22, 26}}},
        {"non-ASCII continues a name", "a{x:écolor}", "color", false, false, true, 0, {}},
        {"expression with a group", "a{color:red}b{color:blue}", "color:(\\w+)", true, false, false, 0,
         {{2, 11}, {14, 24}}},
        {"look-ahead sees past the match", "a{color:red;x:red}", "red(?=;)", true, false, false, 0, {{8, 11}}},
        {"look-behind sees before the start", "a{color:red;x:red}", "(?<=x:)red", true, false, false, 3,
         {{14, 17}}},
        {"$ ends a CRLF line before its CR", "a{}\r\nb{}\r\n", "\\}$", true, false, false, 0, {{2, 3}, {7, 8}}},
        {"^ starts a CR line", "a{}\rb{}", "^b", true, false, false, 0, {{4, 5}}},
        {"dot stops at a CR", "red;\r\nx", "red.*", true, false, false, 0, {{0, 4}}},
        {"from a later offset", "red red red", "red", false, false, false, 1, {{4, 7}, {8, 11}}},
    };
    for (const SearchCase &c : cases) {
        const TextSearcher searcher({QString::fromUtf8(c.pattern), c.matchCase, c.wholeWord, c.regularExpression});
        ASSERT_TRUE(searcher.isValid()) << c.name << ": " << searcher.problem().toStdString();
        EXPECT_EQ(allFrom(searcher, QString::fromUtf8(c.text), c.from), c.expected) << c.name;
    }
}

TEST(TextSearch, AnExpressionOnAVeryLongLineNeverRecursesPerCharacter)
{
    // 24,000 characters on one line, and a 1.2 MB one: the control's own engine overflowed the stack here.
    for (int repeat : {2000, 100000}) {
        const QString text = QStringLiteral("p{color:red}").repeated(repeat) + u'\n';
        const TextSearcher searcher({QStringLiteral("red.*"), false, false, true});
        const TextMatch m = searcher.next(text, 0);
        ASSERT_TRUE(m.found()) << repeat;
        EXPECT_EQ(m.start, 8);
        EXPECT_EQ(m.end, text.size() - 1);
        const TextMatch back = searcher.previous(text, text.size());
        ASSERT_TRUE(back.found());
        EXPECT_EQ(back.start, 8);
    }
}

TEST(TextSearch, BackwardsAndAnchoredMatches)
{
    const QString text = QStringLiteral("red red red");
    const TextSearcher searcher({QStringLiteral("red"), false, false, false});
    EXPECT_EQ(searcher.previous(text, 8).start, 4);   // the last one ending before the caret
    EXPECT_EQ(searcher.previous(text, 7).start, 4);
    EXPECT_FALSE(searcher.previous(text, 2).found());
    EXPECT_EQ(searcher.lastFrom(text, 3).start, 8);   // wrapping round from the end
    EXPECT_EQ(searcher.matchAt(text, 4).end, 7);
    EXPECT_FALSE(searcher.matchAt(text, 5).found());

    const TextSearcher lookAhead({QStringLiteral("red(?=;)"), false, false, true});
    const QString rule = QStringLiteral("a{color:red;}");
    EXPECT_EQ(lookAhead.matchAt(rule, 8).end, 11);
}

TEST(TextSearch, AnInvalidExpressionSaysWhyAndWhere)
{
    const TextSearcher bad({QStringLiteral("color: (re"), false, false, true});
    EXPECT_FALSE(bad.isValid());
    const QString problem = bad.problem();
    EXPECT_TRUE(problem.contains(QStringLiteral("\"color: (re\" is not a valid regular expression")))
        << problem.toStdString();
    // The position counts in the user's own pattern, not in what the search puts before it.
    EXPECT_TRUE(problem.contains(QStringLiteral("at character 11"))) << problem.toStdString();
    EXPECT_FALSE(bad.next(QStringLiteral("color: (re"), 0).found());

    // The same text searched as plain text is fine.
    EXPECT_TRUE(TextSearcher({QStringLiteral("color: (re"), false, false, false}).isValid());
}

TEST(TextSearch, ReplacementsTakeGroupsAndTheSheetsLineBreak)
{
    const struct {
        const char *name;
        const char *text;
        const char *pattern;
        bool regularExpression;
        const char *replacement;
        const char *lineBreak;
        const char *expected;
        int count;
    } cases[] = {
        {"\\n becomes the sheet's CRLF", "a{x:1; y:2}\r\n", "; ", true, ";\\n  ", "\r\n", "a{x:1;\r\n  y:2}\r\n", 1},
        {"\\r\\n is one line break", "a; b", "; ", true, ";\\r\\n", "\r\n", "a;\r\nb", 1},
        {"groups in order", "a{color:red}", "(\\w+):(\\w+)", true, "\\2:\\1", "\n", "a{red:color}", 1},
        {"\\0 is the whole match", "red", "red", true, "[\\0]", "\n", "[red]", 1},
        {"plain replacement is taken as written", "red", "red", false, "\\1\\n", "\n", "\\1\\n", 1},
        {"tab and backslash", "a", "a", true, "\\t\\\\", "\n", "\t\\", 1},
        {"look-ahead sees the text, not the replacements", "red;red;", "red(?=;)", true, "blue", "\n",
         "blue;blue;", 2},
        {"never loops on a growing match", "a{}\na{}\n", "a", false, "aa", "\n", "aa{}\naa{}\n", 2},
        {"an empty match at each line start", "a\nb", "^", true, "- ", "\n", "- a\n- b", 2},
        {"whole words only", "p{background-color:red;color:red}", "color", false, "colour", "\n",
         "p{background-color:red;colour:red}", 1},
    };
    for (const auto &c : cases) {
        const bool wholeWord = QByteArray(c.name) == "whole words only";
        const TextSearcher searcher({QString::fromUtf8(c.pattern), true, wholeWord, c.regularExpression});
        const QString text = QString::fromUtf8(c.text);
        const TextSearcher::ReplaceAll all = searcher.replaceAll(text, QString::fromUtf8(c.replacement),
                                                                 QString::fromUtf8(c.lineBreak));
        EXPECT_EQ(all.count, c.count) << c.name;
        EXPECT_EQ(all.appliedTo(text), QString::fromUtf8(c.expected)) << c.name;
    }
}

// Replace All changes stretches of the text: matches no further apart than the join gap share one, with the text
// between them; matches further apart are stretches of their own, and the text between them is in none. Whatever
// the stretches, applied to the text they give every match replaced.
TEST(TextSearch, ReplaceAllJoinsCloseMatchesIntoStretchesAndLeavesTheRest)
{
    const qsizetype join = TextSearcher::StretchJoinGap;
    const struct {
        qsizetype gap1, gap2;   // the characters between the first and second match, the second and third
        size_t stretches;
    } cases[] = {
        {0, 5, 1}, {join, join, 1}, {join + 1, 5, 2}, {5, join + 1, 2}, {join + 1, join + 1, 3},
    };
    const TextSearcher searcher({QStringLiteral("red"), true, false, false});
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.gap1 << " " << c.gap2);
        const QString text = QStringLiteral("p{") + QStringLiteral("red") + QString(c.gap1, u'x') + QStringLiteral("red")
                             + QString(c.gap2, u'y') + QStringLiteral("red") + QStringLiteral("}");
        const TextSearcher::ReplaceAll all = searcher.replaceAll(text, QStringLiteral("blue"), QStringLiteral("\n"));
        EXPECT_EQ(all.count, 3);
        ASSERT_EQ(all.stretches.size(), c.stretches);
        qsizetype after = 0;
        for (const TextSearcher::Stretch &s : all.stretches) {
            EXPECT_GE(s.from, after);
            EXPECT_TRUE(text.sliced(s.from).startsWith(QStringLiteral("red")));
            EXPECT_TRUE(text.first(s.to).endsWith(QStringLiteral("red")));
            after = s.to + 1;
        }
        QString expected = text;
        EXPECT_EQ(all.appliedTo(text), expected.replace(QStringLiteral("red"), QStringLiteral("blue")));
    }
}

// Each search checks once that the text is well-formed UTF-16 and lets the engine read it unchecked after that:
// characters beyond the first plane (surrogate pairs) next to the matches are found past as any others. A text
// with a surrogate without its partner (a file of broken bytes) is left to the engine's own check, which finds
// nothing in it, the same for every kind of search (and never reads it unchecked).
TEST(TextSearch, TextsWithSurrogatesAreSearchedAsOthers)
{
    const QString pair = QString(QChar(char16_t(0xD83D))) + QChar(char16_t(0xDE00));
    const QString wellFormed = pair + QStringLiteral("a{x:red}") + pair + QStringLiteral("b{x:red}") + pair;
    for (bool expression : {false, true}) {
        const TextSearcher searcher({QStringLiteral("red"), true, false, expression});
        EXPECT_EQ(allFrom(searcher, wellFormed, 0), (std::vector<std::pair<int, int>>{{6, 9}, {16, 19}}));
        EXPECT_EQ(searcher.previous(wellFormed, wellFormed.size()).start, 16);
        EXPECT_EQ(searcher.lastFrom(wellFormed, 0).start, 16);
        EXPECT_EQ(searcher.matchAt(wellFormed, 16).end, 19);
        const TextSearcher::ReplaceAll all =
            searcher.replaceAll(wellFormed, QStringLiteral("blue"), QStringLiteral("\n"));
        EXPECT_EQ(all.count, 2);
        QString expected = wellFormed;
        expected.replace(QStringLiteral("red"), QStringLiteral("blue"));
        EXPECT_EQ(all.appliedTo(wellFormed), expected);

        for (const QString &broken : {QStringLiteral("a{x:red}") + pair.front() + QStringLiteral("b{x:red}"),
                                      QStringLiteral("a{x:red}") + pair.back(),
                                      QStringLiteral("a{x:red}b{x:red}") + pair.front()}) {
            EXPECT_FALSE(searcher.next(broken, 0).found());
            EXPECT_FALSE(searcher.previous(broken, broken.size()).found());
            EXPECT_FALSE(searcher.lastFrom(broken, 0).found());
            EXPECT_FALSE(searcher.matchAt(broken, 4).found());
            EXPECT_EQ(searcher.replaceAll(broken, QStringLiteral("blue"), QStringLiteral("\n")).count, 0);
        }
    }
}

TEST(EditorIndentation, IndentFollowsWhatTheSheetUses)
{
    const struct {
        const char *text;
        bool tabs;
        int width;
    } cases[] = {
        {"p {\n  color: red;\n  margin: 0;\n}\n", false, 2},
        {"p {\r\n    color: red;\r\n}\r\n", false, 4},
        {"p {\n\tcolor: red;\n}\n", true, 0},
        {"p{color:red}", true, 0},   // nothing indented yet: a tab, as before
        // A header comment's " * " lines do not outvote the declarations.
        {"/*\n * a\n * b\n */\np {\n  a: b;\n  c: d;\n  e: f;\n}\n", false, 2},
        {"p {\n   \n}\n", true, 0},  // a line of blanks alone says nothing
        {"@media print {\n  p {\n    color: red;\n    margin: 0;\n  }\n}\n", false, 2},
        {"a {\n    b: c;\n    d: e;\n}\n", false, 4},
    };
    for (const auto &c : cases) {
        const IndentUnit unit = indentUnitOf(QString::fromUtf8(c.text));
        EXPECT_EQ(unit.tabs, c.tabs) << c.text;
        if (!c.tabs)
            EXPECT_EQ(unit.width, c.width) << c.text;
    }
}
