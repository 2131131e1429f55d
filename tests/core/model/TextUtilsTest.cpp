/*
 * Checks the text helpers of model/TextUtils with table-driven cases: most tests fill a const
 * array of inputs and expected outputs, loop over it with EXPECT_EQ, and stream the input into the
 * failure message so a failing row names itself. The q and list helpers build the QString and
 * QStringList values the expectations compare against. The tests share no state, so their order
 * does not matter.
 */
#include <gtest/gtest.h>

#include "ModelTestText.h"

#include "model/TextUtils.h"

using modeltest::list;
using modeltest::q;

// The rows fix a delimiter that counts only after at least one character of the current piece. So
// ",a" stays whole, and in "a,,b" the second comma starts the next piece. A delimiter at the very
// end still yields an empty last piece ("a," gives "a" and ""). Empty text gives no pieces, and an
// empty delimiter gives the text as one piece.
TEST(TextUtilsSplit, PiecesAndDelimiterRuns)
{
    const struct {
        const char *text, *delimiter;
        QStringList expected;
    } cases[] = {
        {"a,b,c", ",", list({"a", "b", "c"})},
        {"a,", ",", list({"a", ""})},
        {",a", ",", list({",a"})},                 // a leading delimiter stays in the first piece
        {"a,,b", ",", list({"a", ",b"})},          // a run leaves all but the first in the next piece
        {"abc", ",", list({"abc"})},
        {"", ",", {}},
        {"a, , b", ", ", list({"a", ", b"})},
        {"a  b", " ", list({"a", " b"})},
        {"x^^^y^^^", "^^^", list({"x", "y", ""})},
        {"^^^", "^^^", list({"^^^"})},
        {"a/ b/ c", "/ ", list({"a", "b", "c"})},
        {"a/b", "/ ", list({"a/b"})},               // a partial delimiter at the end is no match
        {"ab^^", "^^^", list({"ab^^"})},
        {"a", "", list({"a"})},
    };
    // Adding text and delimiter to the message tells which row failed, since all rows share one
    // EXPECT_EQ.
    for (const auto &c : cases)
        EXPECT_EQ(SplitToCollection(q(c.text), q(c.delimiter)), c.expected) << c.text << " at " << c.delimiter;
}

TEST(TextUtilsSplit, KeyedPiecesLookUpIgnoringCase)
{
    // Keys match without regard to case, but item() answers the piece as written ("green" finds
    // "Green"). A partial key finds nothing, and a missing key gives an empty QString.
    const KeyedCollection keyed = SplitToKeyedCollection(QStringLiteral("red blue Green"), QStringLiteral(" "));
    EXPECT_EQ(keyed.items(), list({"red", "blue", "Green"}));
    EXPECT_TRUE(keyed.containsKey(QStringLiteral("RED")));
    EXPECT_EQ(keyed.item(QStringLiteral("green")), QStringLiteral("Green"));
    EXPECT_FALSE(keyed.containsKey(QStringLiteral("gree")));
    EXPECT_EQ(keyed.item(QStringLiteral("none")), QString());

    // A repeated key keeps its first item.
    const KeyedCollection repeated = SplitToKeyedCollection(QStringLiteral("a b A"), QStringLiteral(" "));
    // "A" repeats "a" under the case-blind match, so it is dropped rather than replacing the
    // first.
    EXPECT_EQ(repeated.items(), list({"a", "b"}));
}

TEST(TextUtilsJoin, SeparatorBetweenItemsOnly)
{
    EXPECT_EQ(JoinCollection(list({"a", "b"}), QStringLiteral("^^^")), QStringLiteral("a^^^b"));
    EXPECT_EQ(JoinCollection(list({"a"}), QStringLiteral("^^^")), QStringLiteral("a"));
    EXPECT_EQ(JoinCollection({}, QStringLiteral(";")), QString());
    // Two empty items still get the separator between them, so the result is "/" alone.
    EXPECT_EQ(JoinCollection(list({"", ""}), QStringLiteral("/")), QStringLiteral("/"));
    // A stored list read back with the same delimiter comes back whole.
    const QStringList stored = list({"Netscape 4", "Opera 7", "CSS2"});
    // The round trip holds here because no item is empty or contains "/"; by the split rows above,
    // a leading empty item would merge into the next piece.
    EXPECT_EQ(SplitToCollection(JoinCollection(stored, QStringLiteral("/")), QStringLiteral("/")), stored);
}

TEST(TextUtilsAppend, AddsInOrderEvenToItself)
{
    QStringList destination = list({"a"});
    AppendCollection(destination, list({"b", "c"}));
    EXPECT_EQ(destination, list({"a", "b", "c"}));
    // Appending the list to itself must double it exactly once, not keep reading the items it has
    // just added.
    AppendCollection(destination, destination);
    EXPECT_EQ(destination, list({"a", "b", "c", "a", "b", "c"}));
}

// The last occurrence wins and comparison is case-sensitive: in "a b a c b" the first "a" and
// first "b" go, leaving "a c b".
TEST(TextUtilsRemoveDuplicates, LastOccurrenceSurvives)
{
    const struct {
        QStringList in, out;
    } cases[] = {
        {list({"red", "blue", "red"}), list({"blue", "red"})},
        {list({"Red", "red"}), list({"Red", "red"})},
        {list({"a", "b", "a", "c", "b"}), list({"a", "c", "b"})},
        {list({"x", "x", "x"}), list({"x"})},
        {{}, {}},
    };
    for (const auto &c : cases) {
        QStringList collection = c.in;
        RemoveDuplicates(collection);
        EXPECT_EQ(collection, c.out) << c.in.join(u',').toStdString();
    }
}

// IsWhitespaceChar looks only at the first character ("\fx" passes), and both checks answer false
// on empty text.
TEST(TextUtilsWhitespace, TestsAndTrims)
{
    EXPECT_FALSE(IsWhitespaceChar(u""));
    EXPECT_FALSE(IsAllWhitespace(u""));
    EXPECT_TRUE(IsWhitespaceChar(u"\fx"));
    EXPECT_TRUE(IsAllWhitespace(u" \t\r\n\f"));
    // The blank set is space, tab, CR, LF and form feed; vertical tab and non-breaking space are
    // not in it.
    EXPECT_FALSE(IsAllWhitespace(u" \u00a0 "));   // a non-breaking space is text
    EXPECT_FALSE(IsWhitespaceChar(u"\v"));

    const struct {
        const char *text, *leading, *trailing, *trimmed;
    } cases[] = {
        {" \t a b \r\n", "a b \r\n", " \t a b", "a b"},
        {" \t ", "", "", ""},
        {"", "", "", ""},
        {"x", "x", "x", "x"},
        {"\xc2\xa0x\xc2\xa0", "\xc2\xa0x\xc2\xa0", "\xc2\xa0x\xc2\xa0", "\xc2\xa0x\xc2\xa0"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(StripLeadingWhitespace(q(c.text)), q(c.leading)) << c.text;
        EXPECT_EQ(StripTrailingWhitespace(q(c.text)), q(c.trailing)) << c.text;
        EXPECT_EQ(TrimWhitespace(q(c.text)), q(c.trimmed)) << c.text;
    }

    // GetFirstWord skips leading blanks, tabs included, and stops at the next blank; all-blank
    // text gives an empty QString.
    EXPECT_EQ(GetFirstWord(u"  link rel=x"), QStringLiteral("link"));
    EXPECT_EQ(GetFirstWord(u"\tword"), QStringLiteral("word"));
    EXPECT_EQ(GetFirstWord(u"   "), QString());
    // Only the CR LF pair becomes one space; a lone LF or CR is kept.
    EXPECT_EQ(ReplaceLineBreaksWithSpaces(QStringLiteral("a\r\nb")), QStringLiteral("a b"));
    EXPECT_EQ(ReplaceLineBreaksWithSpaces(QStringLiteral("a\nb\rc")), QStringLiteral("a\nb\rc"));
    // Only an exact single ">" or "+" counts; padding or "~" fails.
    EXPECT_TRUE(IsChildOrSiblingCombinator(u">"));
    EXPECT_TRUE(IsChildOrSiblingCombinator(u"+"));
    EXPECT_FALSE(IsChildOrSiblingCombinator(u" > "));
    EXPECT_FALSE(IsChildOrSiblingCombinator(u"~"));
}

// Positions are 1-based. In "a b" from 2 (the blank), forward lands on 3 ("b") and backward on 1
// ("a"). Running off an end gives 0 or length + 1. A start on a non-blank or past the end comes
// back unchanged.
TEST(TextUtilsWhitespace, SkipForwardAndBackward)
{
    const struct {
        const char *text;
        qsizetype from, forward, backward;
    } cases[] = {
        {"ab  ", 3, 5, 2},
        {"  ab", 2, 3, 0},
        {"ab", 5, 5, 5},   // past the end: unchanged both ways
        {"ab", 1, 1, 1},
        {"a b", 2, 3, 1},
        {"", 1, 1, 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SkipWhitespaceForward(q(c.text), c.from), c.forward) << c.text << " from " << c.from;
        EXPECT_EQ(SkipWhitespaceBackward(q(c.text), c.from), c.backward) << c.text << " from " << c.from;
    }
}

// Only the first colon splits name from value ("a:b" stays in the font value). The value ends at
// the first ";" outside strings, url(), brackets and comments. Without a colon the name is empty
// and the text is the value.
TEST(TextUtilsDeclarations, NameAndValue)
{
    const struct {
        const char *text, *name, *value;
    } cases[] = {
        {" color : red ", "color", "red"},
        {"red", "", "red"},
        {"", "", ""},
        {"color: red; x", "color", "red"},
        {"a;b:c", "a;b", "a"},
        // a ";" inside a string, an unquoted url(), brackets or a comment ends nothing
        {"content: \"a;b\"; x", "content", "\"a;b\""},
        {"background: url(data:image/gif;base64,R0) repeat-x;", "background", "url(data:image/gif;base64,R0) repeat-x"},
        {"--x: var(--y, ;) 1px /* ; */; z", "--x", "var(--y, ;) 1px /* ; */"},
        {"font: 12px/1.2 a:b", "font", "12px/1.2 a:b"},
        {"background: url(http://x/y.png)", "background", "url(http://x/y.png)"},
        {":", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GetDeclarationName(q(c.text)), q(c.name)) << c.text;
        EXPECT_EQ(GetDeclarationValue(q(c.text)), q(c.value)) << c.text;
    }
}

// Each side gets or loses at most one quote: "\"\"abc\"\"" loses only its outer pair. A lone quote
// is left as it is when adding and becomes empty when removed.
TEST(TextUtilsQuotes, AddAndRemoveAtMostOneEach)
{
    const struct {
        const char *text, *added, *removed;
    } cases[] = {
        {"abc", "\"abc\"", "abc"},
        {"\"", "\"", ""},
        {"", "", ""},
        {"\"abc", "\"abc\"", "abc"},
        {"abc\"", "\"abc\"", "abc"},
        {"\"\"abc\"\"", "\"\"abc\"\"", "\"abc\""},
        {"\"\"", "\"\"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AddQuotes(q(c.text)), q(c.added)) << c.text;
        EXPECT_EQ(RemoveQuotes(q(c.text)), q(c.removed)) << c.text;
    }
}

// IsRuleDelimiter wants exactly one of the four characters ("::" fails). IsTokenBreak judges by
// the last character, so "ab," passes and ",a" fails; blanks and newlines are no breaks.
TEST(TextUtilsScanners, TokenBreaksAndDelimiters)
{
    for (const char *c : {":", ";", "{", "}"})
        EXPECT_TRUE(IsRuleDelimiter(q(c))) << c;
    for (const char *c : {",", " ", "", "::"})
        EXPECT_FALSE(IsRuleDelimiter(q(c))) << c;
    for (const char *c : {":", ",", ";", "{", "}", "ab,"})
        EXPECT_TRUE(IsTokenBreak(q(c))) << c;
    for (const char *c : {" ", "", ",a", "\n"})
        EXPECT_FALSE(IsTokenBreak(q(c))) << c;
}

// All three scanners use 1-based positions. FindTokenBreakForward answers the first blank or break
// at or after `from`, else length + 1. FindTokenStart answers the break before it, else 0.
// FindTokenEnd answers the next break, else length + 1. A start past the end comes back unchanged.
TEST(TextUtilsScanners, PositionsAreOneBased)
{
    const QString rule = QStringLiteral("p{color:red}");
    const struct {
        const char *name;
        // A function pointer lets one table drive the three scanners, which share a signature.
        qsizetype (*scan)(QStringView, qsizetype);
        const char *text;
        qsizetype from, expected;
    } cases[] = {
        {"FindTokenBreakForward", FindTokenBreakForward, "ab c", 1, 3},
        {"FindTokenBreakForward", FindTokenBreakForward, "ab:c", 1, 3},
        {"FindTokenBreakForward", FindTokenBreakForward, "abc", 1, 4},
        {"FindTokenBreakForward", FindTokenBreakForward, "abc", 7, 7},
        {"FindTokenStart", FindTokenStart, "p{color:red}", 6, 2},
        {"FindTokenStart", FindTokenStart, "p{color:red}", 10, 8},
        {"FindTokenStart", FindTokenStart, "color", 3, 0},
        {"FindTokenEnd", FindTokenEnd, "p{color:red}", 3, 8},
        {"FindTokenEnd", FindTokenEnd, "p{color red", 3, 12},
        {"FindTokenEnd", FindTokenEnd, "ab", 9, 9},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.scan(q(c.text), c.from), c.expected) << c.name << " of " << c.text << " from " << c.from;

    // The editor's pairing: the token under a position lies strictly between start and end.
    const qsizetype start = FindTokenStart(rule, 5), end = FindTokenEnd(rule, 5);
    // Start is 2 ("{") and end is 8 (":"), both 1-based. Read as a 0-based index, sliced(2, 8 - 2
    // - 1) takes indices 2 to 6, which is "color".
    EXPECT_EQ(TrimWhitespace(QStringView(rule).sliced(start, end - start - 1)), QStringLiteral("color"));
}

// Each argument is one file name taken as given: no quotes stripped and no path tidied. Before the
// first "--", an option such as "-geometry" is dropped without taking the next argument. After it,
// every argument is a file, even "-reverse" or a second "--".
TEST(TextUtilsCommandLine, EveryArgumentIsOneFileAsGivenAndAfterTwoDashesEvenAnOption)
{
    const struct {
        QStringList arguments;
        QStringList files;
    } cases[] = {
        {list({"/home/u/a.css"}), list({"/home/u/a.css"})},
        {list({"/home/u/my sheets/a.css"}), list({"/home/u/my sheets/a.css"})},
        {list({"a.css", "b.css"}), list({"a.css", "b.css"})},
        // The shell took the quotes that were there to be taken: those left are the name's.
        {list({"\"quoted\".css"}), list({"\"quoted\".css"})},
        {list({"--", "a.css"}), list({"a.css"})},
        {list({"--", "-reverse", "--", "b.css"}), list({"-reverse", "--", "b.css"})},
        {list({"-geometry", "a.css", "--", "-x.css"}), list({"a.css", "-x.css"})},
        {list({"ln/../s.css"}), list({"ln/../s.css"})},
        {QStringList(), QStringList()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetCommandLineFiles(c.arguments), c.files) << qPrintable(c.arguments.join(u' '));
    EXPECT_TRUE(IsTemplateFolder(QStringLiteral("/nowhere")));
}
