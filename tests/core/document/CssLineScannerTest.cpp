#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include "document/CssLineScanner.h"
#include "model/CssValueSyntax.h"
#include "model/ValueChecker.h"

#include <algorithm>

namespace {
// A small vocabulary: three known properties, and a value is good when its property is known.
LexVocabulary testVocabulary()
{
    static const QSet<QString> properties = {QStringLiteral("color"), QStringLiteral("margin"),
                                             QStringLiteral("width"), QStringLiteral("background")};
    LexVocabulary v;
    v.isPropertyName = [](const QString &name) { return properties.contains(name); };
    v.validPropertyValue = [](const QString &property, const QString &) { return properties.contains(property); };
    return v;
}

using Tokens = std::vector<CssLineToken>;

std::string describe(const Tokens &tokens)
{
    std::string out;
    for (const CssLineToken &t : tokens)
        out += std::to_string(t.kind) + " (" + std::to_string(t.column) + ", " + std::to_string(t.length) + ") ";
    return out;
}

struct LineCase {
    const char *text;
    Tokens tokens;
    int endState;
};

// Scans the lines in order with one scanner, as the editor does, and checks each line's tokens and end state.
void expectLines(const std::vector<LineCase> &lines, int startState = 0)
{
    CssLineScanner scanner(testVocabulary());
    int state = startState;
    for (size_t i = 0; i < lines.size(); ++i) {
        Tokens tokens;
        const QString text = QString::fromUtf8(lines[i].text);
        state = scanner.scanLine(text, state, &tokens);
        EXPECT_EQ(describe(tokens), describe(lines[i].tokens)) << "line " << i << ": " << lines[i].text;
        EXPECT_EQ(state, lines[i].endState) << "line " << i << ": " << lines[i].text;
    }
}
} // namespace

TEST(CssLineScanner, WorkedExampleTokenisesExactly)
{
    expectLines({
        {"h1, h2 { color: red; colr: blue }",
         {{24, 0, 7}, {23, 7, 1}, {19, 8, 6}, {17, 14, 1}, {21, 15, 4}, {17, 19, 1}, {20, 20, 5}, {17, 25, 1},
          {27, 26, 6}, {23, 32, 1}, {0, 33, 0}},
         0},
        {"p { margin: 1px !important; /* note",
         {{24, 0, 2}, {23, 2, 1}, {19, 3, 7}, {17, 10, 1}, {21, 11, 5}, {26, 16, 10}, {17, 26, 1}, {19, 27, 1},
          {6, 28, 7}, {0, 35, 0}},
         0x700},
        {"  still a note */ width: 10px; }",
         {{6, 0, 17}, {19, 17, 6}, {17, 23, 1}, {21, 24, 5}, {17, 29, 1}, {19, 30, 1}, {23, 31, 1}, {0, 32, 0}},
         0},
        {"@media print {", {{25, 0, 14}, {0, 14, 0}}, 0x800},
        {"  a:hover { color: red }",
         {{24, 0, 3}, {24, 3, 1}, {24, 4, 6}, {23, 10, 1}, {19, 11, 6}, {17, 17, 1}, {21, 18, 5}, {23, 23, 1},
          {0, 24, 0}},
         0x800},
        {"}", {{23, 0, 1}, {0, 1, 0}}, 0x800},
    });
}

TEST(CssLineScanner, EdgeCases)
{
    // Each group is scanned from a fresh scanner, line after line.
    const struct {
        const char *name;
        std::vector<LineCase> lines;
        int startState;
    } groups[] = {
        {"empty line", {{"", {{0, 0, 0}}, 0}}, 0},
        {"open comment continues on the next lines",
         {{"a { /* x", {{24, 0, 2}, {23, 2, 1}, {19, 3, 1}, {6, 4, 4}, {0, 8, 0}}, 0x700},
          {"still", {{6, 0, 5}, {0, 5, 0}}, 0x700},
          {"end */ }", {{6, 0, 6}, {19, 6, 1}, {23, 7, 1}, {0, 8, 0}}, 0}},
         0},
        {"the star of the opening never closes a comment",
         {{"/*/ a", {{6, 0, 5}, {0, 5, 0}}, 0x100}, {"{} */ p", {{6, 0, 5}, {24, 5, 2}, {0, 7, 0}}, 0}}, 0},
        {"a comment ends at the first closing after its opening",
         {{"/**/*{", {{6, 0, 4}, {24, 4, 1}, {23, 5, 1}, {0, 6, 0}}, 0x600}}, 0},
        {"a comment ends a chunk", {{"a/* c */", {{24, 0, 1}, {6, 1, 7}, {0, 8, 0}}, 0}}, 0},
        {"colon inside a block is punctuation",
         {{"a { color:red }", {{24, 0, 2}, {23, 2, 1}, {19, 3, 6}, {17, 9, 1}, {21, 10, 4}, {23, 14, 1}, {0, 15, 0}},
           0}},
         0},
        {"a colon inside url() is text of the value, as the tokenizer reads the address",
         {{"a{background:url(http://x)}",
           {{24, 0, 1}, {23, 1, 1}, {19, 2, 10}, {17, 12, 1}, {21, 13, 8}, {21, 21, 1}, {21, 22, 4}, {23, 26, 1},
            {0, 27, 0}},
           0}},
         0},
        {"!IMPORTANT in any case; a lone ! is a value chunk",
         {{"a{color:red !IMPORTANT; color:red ! important}",
           {{24, 0, 1}, {23, 1, 1}, {19, 2, 5}, {17, 7, 1}, {21, 8, 4}, {26, 12, 10}, {17, 22, 1}, {19, 23, 6},
            {17, 29, 1}, {21, 30, 4}, {21, 34, 1}, {21, 35, 10}, {23, 45, 1}, {0, 46, 0}},
           0}},
         0},
        {"indented @media: its brace opens a block of rules, whose selectors are selectors",
         {{"  @media print {", {{25, 0, 15}, {23, 15, 1}, {0, 16, 0}}, 0x1800},
          {"  p { color: red }",
           {{24, 0, 4}, {23, 4, 1}, {19, 5, 6}, {17, 11, 1}, {21, 12, 5}, {23, 17, 1}, {0, 18, 0}}, 0x800}},
         0},
        {"brace on the line after @media",
         {{"@media print", {{25, 0, 12}, {0, 12, 0}}, 0x2800},
          {"{", {{23, 0, 1}, {0, 1, 0}}, 0x1800},
          {"p", {{24, 0, 1}, {0, 1, 0}}, 0x1800}},
         0},
        {"an at-rule without a block ends its head at its semicolon",
         {{"@layer a, b;", {{24, 0, 11}, {24, 11, 1}, {0, 12, 0}}, 0},
          {"p {", {{24, 0, 2}, {23, 2, 1}, {0, 3, 0}}, 0x600}},
         0},
        {"a rule nested in a block: the outer block goes on after it",
         {{"a { & b { color: red }", {{24, 0, 2}, {23, 2, 1}, {24, 3, 5}, {23, 8, 1}, {19, 9, 6}, {17, 15, 1},
                                     {21, 16, 5}, {23, 21, 1}, {0, 22, 0}},
           0x600},
          {" width: 1px } b", {{19, 0, 6}, {17, 6, 1}, {21, 7, 5}, {23, 12, 1}, {24, 13, 2}, {0, 15, 0}}, 0}},
         0},
        {"braces and comment marks inside strings open nothing",
         {{"a[title=\"/*{\"] { color: \"}/*\" }",
           {{24, 0, 15}, {23, 15, 1}, {19, 16, 6}, {17, 22, 1}, {21, 23, 7}, {23, 30, 1}, {0, 31, 0}},
           0},
          {"b {}", {{24, 0, 2}, {23, 2, 1}, {23, 3, 1}, {0, 4, 0}}, 0}},
         0},
        {"a brace inside a block opens a nested block; its closing brace returns to the outer one",
         {{"a { { color: red } b", {{24, 0, 2}, {23, 2, 1}, {24, 3, 1}, {23, 4, 1}, {19, 5, 6}, {17, 11, 1},
                                    {21, 12, 5}, {23, 17, 1}, {20, 18, 2}, {0, 20, 0}},
           0x600}},
         0},
        {"a value on the line after its property is judged against it",
         {{"a { colr:", {{24, 0, 2}, {23, 2, 1}, {20, 3, 5}, {17, 8, 1}, {0, 9, 0}}, 0x200},
          {" red;", {{27, 0, 4}, {17, 4, 1}, {0, 5, 0}}, 0x600},
          {" color:", {{19, 0, 6}, {17, 6, 1}, {0, 7, 0}}, 0x200},
          {" red;", {{21, 0, 4}, {17, 4, 1}, {0, 5, 0}}, 0x600}},
         0},
        {"a string with escaped quotes is one piece of its value, braces included; its \";\" ends the value",
         {{"a{width:\"\\\"}\\\"\"; color:red}",
           {{24, 0, 1}, {23, 1, 1}, {19, 2, 5}, {17, 7, 1}, {21, 8, 7}, {17, 15, 1}, {19, 16, 6}, {17, 22, 1},
            {21, 23, 3}, {23, 26, 1}, {0, 27, 0}},
           0}},
         0},
        {"a quote-backslash string with no semicolon after it is text of its value, to its end",
         {{"a{width:\"\\\"}", {{24, 0, 1}, {23, 1, 1}, {19, 2, 5}, {17, 7, 1}, {21, 8, 4}, {0, 12, 0}}, 0x200},
          // A string whose line break is escaped goes on on the next line.
          {"\"\\", {{21, 0, 2}, {0, 2, 0}}, 0x4200}},
         0},
        {"icon-font rules: the quote-backslash string ends at its quote and the braces after it are braces",
         {{"a:before{content:\"\\f000\"}b{color:red}",
           {{24, 0, 1}, {24, 1, 1}, {24, 2, 6}, {23, 8, 1}, {20, 9, 7}, {17, 16, 1}, {27, 17, 7}, {23, 24, 1},
            {24, 25, 1}, {23, 26, 1}, {19, 27, 5}, {17, 32, 1}, {21, 33, 3}, {23, 36, 1}, {0, 37, 0}},
           0}},
         0},
        {"a string continued with a backslash at the line end: its braces and semicolons on the next line are text",
         {{"a{content:\"x\\", {{24, 0, 1}, {23, 1, 1}, {20, 2, 7}, {17, 9, 1}, {27, 10, 3}, {0, 13, 0}}, 0x4200},
          {"}y\"; color:red}", {{21, 0, 3}, {17, 3, 1}, {19, 4, 6}, {17, 10, 1}, {21, 11, 3}, {23, 14, 1}, {0, 15, 0}},
           0}},
         0},
        {"an unquoted url( over two lines: the next line begins inside its address",
         {{"a{background:url(", {{24, 0, 1}, {23, 1, 1}, {19, 2, 10}, {17, 12, 1}, {21, 13, 4}, {0, 17, 0}},
           0x100200},
          {"x}.png) }", {{21, 0, 7}, {21, 7, 1}, {23, 8, 1}, {0, 9, 0}}, 0}},
         0},
        {"\"@media\" inside a string is text of the value, and no media block follows",
         {{"a{content:\"x:@media y\"}",
           {{24, 0, 1}, {23, 1, 1}, {20, 2, 7}, {17, 9, 1}, {27, 10, 12}, {23, 22, 1}, {0, 23, 0}},
           0},
          {"b{}", {{24, 0, 1}, {23, 1, 1}, {23, 2, 1}, {0, 3, 0}}, 0}},
         0},
        {"bits 0-7 of the start state are not the lexer's", {{"x", {{24, 0, 1}, {0, 1, 0}}, 0}}, 0xFF},
        {"surrogate pairs count as two columns",
         {{"a{content:\"\U0001F600\"}", {{24, 0, 1}, {23, 1, 1}, {20, 2, 7}, {17, 9, 1}, {27, 10, 4}, {23, 14, 1},
                                       {0, 15, 0}},
           0}},
         0},
    };
    for (const auto &g : groups) {
        SCOPED_TRACE(g.name);
        expectLines(g.lines, g.startState);
    }
}

TEST(CssLineScanner, ProgramWideTestsAreReplaceable)
{
    // By default the property table decides names and the value checker judges values: an unknown
    // property only takes units, a colour property no made-up word, a font no family without its size.
    CssLineScanner byDefault;
    Tokens tokens;
    byDefault.scanLine(QStringLiteral("a{colr:blue; Color:x; font:y}"), 0, &tokens);
    EXPECT_EQ(describe(tokens), describe({{24, 0, 1}, {23, 1, 1}, {20, 2, 4}, {17, 6, 1}, {27, 7, 4}, {17, 11, 1},
                                          {19, 12, 6}, {17, 18, 1}, {27, 19, 1}, {17, 20, 1}, {19, 21, 5},
                                          {17, 26, 1}, {27, 27, 1}, {23, 28, 1}, {0, 29, 0}}));

    // Once the vocabulary connects its checks, scanners made afterwards and before both use them.
    setLexValidPropertyValue([](const QString &property, const QString &value) {
        return property == QLatin1String("color") && value == QLatin1String("blue");
    });
    EXPECT_TRUE(LexValidPropertyValue(QStringLiteral(" COLOR "), QStringLiteral(" Blue")));
    tokens.clear();
    byDefault.scanLine(QStringLiteral("a{color: BLUE ;color:red}"), 0, &tokens);
    EXPECT_EQ(tokens[4].kind, CssValue);
    EXPECT_EQ(tokens[8].kind, CssInvalidValue);
    setLexValidPropertyValue({});
    EXPECT_TRUE(LexValidPropertyValue(QStringLiteral("color"), QStringLiteral("red")));
    EXPECT_FALSE(LexValidPropertyValue(QStringLiteral("color"), QStringLiteral("x")));
}

TEST(CssLineScanner, ScanColumnCanBeMoved)
{
    CssLineScanner scanner(testVocabulary());
    const QString line = QStringLiteral("a { color: red }");
    scanner.BeginLineScan(line, 0);
    EXPECT_EQ(scanner.ScanToken(), (CssLineToken{24, 0, 2}));
    EXPECT_EQ(scanner.GetLineIndex(), 2);
    scanner.SetLineIndex(line.size());
    EXPECT_EQ(scanner.ScanToken(), (CssLineToken{0, int(line.size()), 0}));
    EXPECT_EQ(scanner.ScanToken(), (CssLineToken{0, int(line.size()), 0}));
}

namespace {
// The kinds of a text's tokens, line after line (end-of-line tokens left out), with the program's own tests; the
// scanner may read the lines after the one it scans, as the editor's lexer lets it.
std::vector<int> programKinds(const std::vector<const char *> &lines)
{
    CssLineScanner scanner;
    std::vector<int> kinds;
    int state = 0;
    size_t current = 0;
    scanner.setFollowingText([&](int maxChars) {
        QStringList after;
        for (size_t k = current + 1; k < lines.size(); ++k)
            after.append(QString::fromUtf8(lines[k]));
        return after.join(QLatin1Char('\n')).left(maxChars);
    });
    for (; current < lines.size(); ++current) {
        const char *line = lines[current];
        Tokens tokens;
        state = scanner.scanLine(QString::fromUtf8(line), state & CssLexStateMask, &tokens);
        for (const CssLineToken &t : tokens) {
            if (t.kind != CssEndOfLine)
                kinds.push_back(t.kind);
        }
    }
    return kinds;
}
} // namespace

TEST(CssLineScanner, JudgesEachValueAsAWhole)
{
    const struct {
        const char *name;
        std::vector<const char *> lines;
        std::vector<int> kinds;
    } cases[] = {
        {"the colons and semicolons inside a data address do not cut the value",
         {"a{background:url(\"data:image/svg+xml;charset=utf8,%3Csvg xmlns='http://x'%3E\") no-repeat}"},
         {24, 23, 19, 17, 21, 23}},
        {"an invalid value is invalid in every chunk",
         {"a{filter:progid:DXImageTransform.Microsoft.gradient(enabled=false)}"},
         {24, 23, 19, 17, 27, 17, 27, 23}},
        {"an IE hack: unknown name, invalid value", {"a{*zoom:1}"}, {24, 23, 20, 17, 27, 23}},
        {"custom properties and vendor prefixes are known", {"a{--x:foo 12 bar;-webkit-box-flex:1}"},
         {24, 23, 19, 17, 21, 17, 19, 17, 21, 23}},
        {"a priority written apart is no fault, a hack after a value is", {"a{color:red ! important;color:red !ie}"},
         {24, 23, 19, 17, 21, 21, 21, 17, 19, 17, 21, 27, 23}},
        {"the rules inside @keyframes and @supports have selectors, not unknown properties",
         {"@keyframes f{0%{opacity:0}to{opacity:1}}", "@supports (display:grid){", "  a:hover, b {color:red}", "}"},
         {24, 23, 24, 23, 19, 17, 21, 23, 24, 23, 19, 17, 21, 23, 23, 24, 24, 24, 23, 24, 24, 24, 23, 19, 17, 21, 23,
          23}},
        {"nested rules: selectors, and the parent's declarations after them",
         {".nav { color: blue; & a { color: red; } &:hover { color: green; } background: red; }", "p{}"},
         {24, 23, 19, 17, 21, 17, 24, 23, 19, 17, 21, 17, 19, 23, 24, 24, 24, 23, 19, 17, 21, 17, 19, 23, 19, 17, 21,
          17, 19, 23, 24, 23, 23}},
        {"nested rules over lines",
         {".nav {", "  color: blue;", "  & a {", "    color: red;", "  }", "  background: red;", "}", "p {}"},
         {24, 23, 19, 17, 21, 17, 24, 23, 19, 17, 21, 17, 19, 23, 19, 17, 21, 17, 23, 24, 23, 23}},
        {"a nested selector list over lines; a value list over lines stays a value",
         {".nav {", "  & a,", "  &:hover,", "  > li {", "    color: red;", "  }", "  font-family: Arial,", "    serif;",
          "}"},
         {24, 23, 24, 24, 24, 24, 24, 23, 19, 17, 21, 17, 19, 23, 19, 17, 21, 21, 17, 23}},
        {"a \"/*\" inside a string starts no comment",
         {"a { background: url(\"a/*b.png\") }", "b { color: red }"},
         {24, 23, 19, 17, 21, 23, 24, 23, 19, 17, 21, 23}},
        {"the conditions of an @media inside a block are no values",
         {"a{color:red;", "  @media (min-width: 576px) {", "    color: blue }}"},
         {24, 23, 19, 17, 21, 17, 25, 17, 19, 23, 19, 17, 21, 23, 23}},
        {"a value on the lines after its property is judged from its first line",
         {"a{grid-template-areas:", "  \"a b\"", "  \"c d\";", "  color:", "    12px;", "}"},
         {24, 23, 19, 17, 21, 21, 17, 19, 17, 27, 17, 23}},
        {"a nested rule whose selector begins with a colon, after a \";\" or at a line's start",
         {".x{position:fixed;:where(&:checked){color:red}}", ".y {", "  ::before { color: red }", "  color: red;", "}",
          "p{}"},
         {24, 23, 19, 17, 21, 17, 24, 24, 24, 24, 23, 19, 17, 21, 23, 23, 24, 23, 24, 24, 24, 24, 23, 19, 17, 21, 23,
          19, 17, 21, 17, 23, 24, 23, 23}},
        {"a \";\" or a brace inside brackets ends neither the value nor the block (in a fallback at its top level both are invalid)",
         {"a{color:var(--x, });color:var(--x, ;);width:1px}", "p{}"},
         {24, 23, 19, 17, 27, 27, 27, 17, 19, 17, 27, 27, 27, 17, 19, 17, 21, 23, 24, 23, 23}},
        {"a value inside brackets over lines: nothing ends it until they close, blank and comment lines between",
         {"a{color:var(--x,", "  });", "  width:var(--y,", "", "/* c */", "  })}", "p{}"},
         {24, 23, 19, 17, 21, 21, 21, 21, 17, 19, 17, 21, 6, 21, 21, 21, 23, 24, 23, 23}},
        {"a colon after a name on the line before is still the declaration's",
         {"a{color", ":red;", "}"}, {24, 23, 19, 17, 21, 17, 23}},
        {"strings with escapes are pieces of their value, the last one too",
         {"h1{quotes:\"\\201C\" \"\\201D\" \"\\2018\" \"\\2019\";}", "p{}"}, {24, 23, 19, 17, 21, 17, 23, 24, 23, 23}},
        {"a string holding \";\" and \"}\" and what follows it are one value",
         {"p{content: \"\\\"a;b}\\\"\" attr(data-x) open-quote}"}, {24, 23, 19, 17, 21, 23}},
        {"a custom property's value may hold a {} block, and its name is no nested rule's selector",
         {"a{--x: {a;b};color:red}", "p{}"},
         {24, 23, 19, 17, 21, 21, 21, 21, 21, 21, 17, 19, 17, 21, 23, 24, 23, 23}},
        {"a value cut off at its line end is judged as a beginning",
         {"a{font-family: Arial,", "  serif; color: 12px", "}"},
         {24, 23, 19, 17, 21, 21, 17, 19, 17, 27, 23}},
        // A custom property's block over several lines is its value, braces and ";" inside it included.
        {"a custom property's block over lines",
         {"a {", "  --t: {", " a; b", " };", "  color: red;", "}"},
         {24, 23, 19, 17, 21, 21, 21, 21, 21, 21, 21, 17, 19, 17, 21, 17, 23}},
        // The priority: one "!important", blanks and comments around its parts allowed; a second one, or a value
        // left empty, is a declaration a browser drops (a custom property alone may be empty).
        {"a priority written apart", {"p{color:red ! important /*i*/}"}, {24, 23, 19, 17, 21, 21, 21, 6, 23}},
        {"a priority with a comment inside", {"p{color:red /*a*/ ! /*b*/ important}"},
         {24, 23, 19, 17, 21, 6, 21, 21, 21, 6, 21, 23}},
        {"two priorities", {"p{width:10px !important !important}"}, {24, 23, 19, 17, 21, 27, 27, 27, 23}},
        {"an empty value", {"p{font-weight: ;--x: ;}"}, {24, 23, 19, 17, 27, 17, 19, 17, 21, 17, 23}},
        // A name with escapes is the property CSS reads.
        {"an escaped property name", {"p{font-w\\65 ight: 700}"}, {24, 23, 19, 17, 21, 23}},
        // The blocks of @font-feature-values hold feature names, each with integers.
        {"feature values", {"@font-feature-values X { @styleset { nice: 12; bad: -1; } }"},
         {24, 23, 24, 23, 19, 17, 21, 17, 19, 17, 27, 17, 19, 23, 24, 23}},
        // A nested rule's selector is told from a declaration by what follows it, on later lines too.
        {"a nested selector list over two lines",
         {".a { input:focus-visible,", " button:focus { outline: 0; } }"},
         {24, 23, 24, 24, 24, 24, 24, 24, 23, 19, 17, 21, 17, 19, 23, 19, 23}},
        {"a nested rule's brace on the next line", {".a { a:hover", " { top: 0; } }"},
         {24, 23, 24, 24, 24, 24, 23, 19, 17, 21, 17, 19, 23, 19, 23}},
        {"a value on the line after its property", {".b { color:", " red; }"}, {24, 23, 19, 17, 21, 17, 19, 23}},
        // The brackets of an at-rule's head hold their braces and ";": its block opens after them.
        {"braces in a head's brackets", {"@supports (--x:{}){c{color:red}}"},
         {24, 24, 24, 24, 24, 23, 24, 23, 19, 17, 21, 23, 23}},
        {"a semicolon in a head's brackets", {"@import url(x) layer(a;b);", "p{}"}, {24, 24, 24, 24, 24, 23, 23}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(programKinds(c.lines), c.kinds) << c.name;
}

// Inside every at-rule whose block holds rules, the rules are coloured as at the top level and as inside an @media
// that starts its line: a selector list split over lines is selectors, then the rule's declarations.
TEST(CssLineScanner, RulesInsideEveryBlockAtRuleAreColouredAsInsideMedia)
{
    const std::vector<const char *> rules = {"  h1:hover,", "  h2 {", "    color: red;", "  }", "}"};
    std::vector<const char *> reference = {"@media print {"};
    reference.insert(reference.end(), rules.begin(), rules.end());
    std::vector<int> expected = programKinds(reference);
    expected.erase(expected.begin());   // the head's own token
    ASSERT_EQ(expected, (std::vector<int>{24, 24, 24, 24, 23, 19, 17, 21, 17, 19, 23, 23}));

    const std::vector<std::vector<const char *>> heads = {
        {"@layer base {"},
        {"@container sidebar (min-width: 400px) {"},
        {"@supports (display: grid) and (not (display: inline-grid)) {"},
        {"@-webkit-keyframes spin {"},
        {"@document url-prefix() {"},
        {"@scope (.card) to (.content) {"},
        {"@starting-style {"},
        {"  @media print {"},
        {"@media print", "{"},
        {"@supports (display: grid)", "  and (gap: 1rem)", "{"},
        {"@layer base", "{"},
    };
    for (const auto &head : heads) {
        std::vector<const char *> lines = head;
        const size_t headTokens = programKinds(head).size();
        lines.insert(lines.end(), rules.begin(), rules.end());
        std::vector<int> kinds = programKinds(lines);
        kinds.erase(kinds.begin(), kinds.begin() + qsizetype(headTokens));
        EXPECT_EQ(kinds, expected) << head.front();
    }
    // The same rules inside a layer inside a media block, and after a block at-rule without a block.
    std::vector<const char *> layered = {"@media print {", "@layer a, b;", "  @layer base {"};
    const size_t headTokens = programKinds(layered).size();
    layered.insert(layered.end(), rules.begin(), rules.end());
    layered.push_back("}");
    std::vector<int> kinds = programKinds(layered);
    kinds.erase(kinds.begin(), kinds.begin() + qsizetype(headTokens));
    std::vector<int> twice = expected;
    twice.push_back(23);
    EXPECT_EQ(kinds, twice);
}

// The program's verdicts are kept per property name and value; what the colouring shows must be what the tests
// themselves answer, whichever question was asked before: the same value under different properties, as a whole
// and as the beginning of a value that goes on, in another letter case, and asked again, also after many others.
TEST(CssLineScanner, KeptVerdictsAreTheTestsOwn)
{
    const std::vector<const char *> lines = {
        "a { color: red; width: red; background: red; margin: red }",
        "b { width: 10px; color: 10px; margin: 10px; z-index: 10px }",
        "c { font-family: Arial,", "  serif; width: Arial,", "  serif }",
        "d { COLOR: RED; Width: 1PX; colr: red; colr: blue }",
        "e { display: flex; display: flexx; --x: flexx; -webkit-box-flex: flexx }",
        "f { color: inherit; width: inherit; color: Inherit }",
        "g { transition: opacity .2s; opacity: .2s; grid-template-columns: repeat(2, 1fr); color: repeat(2, 1fr) }",
        "h { margin: 0 auto; padding: 0 auto; color:", "  red; width:", "  red }",
    };
    LexVocabulary direct;
    direct.isPropertyName = [](const QString &name) { return IsKnownPropertyName(name); };
    direct.validPropertyValue = [](const QString &p, const QString &v) { return ValidPropertyValueForLexer(p, v); };
    direct.validPropertyValueStart = [](const QString &p, const QString &v) {
        return ValidPropertyValueStartForLexer(p, v);
    };
    auto kinds = [&](CssLineScanner &scanner) {
        std::vector<int> out;
        int state = 0;
        for (const char *line : lines) {
            Tokens tokens;
            state = scanner.scanLine(QString::fromUtf8(line), state, &tokens);
            for (const CssLineToken &t : tokens)
                out.push_back(t.kind);
        }
        return out;
    };
    CssLineScanner asked(direct);
    const std::vector<int> expected = kinds(asked);
    // The verdicts differ by property, so a store keyed by value alone would show here.
    ASSERT_NE(std::count(expected.begin(), expected.end(), int(CssInvalidValue)), 0);
    ASSERT_NE(std::count(expected.begin(), expected.end(), int(CssValue)), 0);
    // Between the rounds more distinct values pass by than the store keeps at once, so the verdicts asked for
    // again are kept across its turnover.
    QString flood = QStringLiteral("x {");
    for (int n = 0; n < 30000; ++n)
        flood += QStringLiteral(" width: %1px; z-index: %1;").arg(n);
    flood += u'}';
    for (int round = 0; round < 3; ++round) {
        CssLineScanner kept;
        EXPECT_EQ(kinds(kept), expected) << "round " << round;
        Tokens tokens;
        kept.scanLine(flood, 0, &tokens);
    }
}

namespace {
// A line with resume points between rules and none inside its strings, address, comment and values; and the
// tokens a scan of the whole of it gives from a column on.
const QString &resumeSampleLine()
{
    static const QString line = QStringLiteral(
        "a{color:red;width:1px}b:before{content:\"\\f00\"}@media print{c{margin:0 auto}}d{background:url(x;y)}"
        "e{color:\"a;b\";width:2px}/* x; */f{color:red}g{width:0;:where(&:x){color:red}}h{color:var(--x, });width:1px}");
    return line;
}
Tokens tokensFrom(const Tokens &tokens, int column)
{
    return Tokens(std::find_if(tokens.begin(), tokens.end(), [&](const CssLineToken &t) { return t.column >= column; }),
                  tokens.end());
}
// The tokens a scanner gives from where it stands to the line's end (its end-of-line token last), their columns
// moved on by `shift`.
Tokens restOfScan(CssLineScanner &scan, int shift = 0)
{
    Tokens rest;
    for (CssLineToken r = scan.ScanToken();; r = scan.ScanToken()) {
        rest.push_back({r.kind, r.column + shift, r.length});
        if (r.kind == CssEndOfLine)
            return rest;
    }
}
} // namespace

// A scan stopped at a resume point and gone on with from there gives the tokens of a scan of the whole line.
TEST(CssLineScanner, ResumingAtAResumePointGivesTheSameTokens)
{
    const QString &line = resumeSampleLine();
    CssLineScanner whole(testVocabulary());
    Tokens expected;
    whole.scanLine(line, 0, &expected);

    CssLineScanner first(testVocabulary());
    first.BeginLineScan(line, 0);
    int points = 0;
    for (;;) {
        const CssLineToken t = first.ScanToken();
        if (t.kind == CssEndOfLine)
            break;
        if (!first.atResumePoint())
            continue;
        ++points;
        // Go on from here with a new scanner and only the rest of the line.
        const int from = first.GetLineIndex();
        CssLineScanner second(testVocabulary());
        second.ResumeLineScan(QStringView(line).sliced(from), first.resumePoint());
        EXPECT_EQ(describe(restOfScan(second, from)), describe(tokensFrom(expected, from))) << "from column " << from;
        EXPECT_EQ(second.state(), whole.state()) << "from column " << from;
    }
    // Inside the string, the address, the comment and the value no point is offered; between rules there are.
    EXPECT_GT(points, 5);
}

// A scan at one resume point may jump to a later one of the same text (the text between is known as it was): it
// goes on with the tokens of a scan of the whole line, whatever it had found out of the text before the jump.
TEST(CssLineScanner, JumpingAheadToAResumePointGivesTheSameTokens)
{
    const QString &line = resumeSampleLine();
    CssLineScanner whole(testVocabulary());
    Tokens expected;
    whole.scanLine(line, 0, &expected);
    // Every resume point of the line, with the scanner's state there.
    std::vector<std::pair<int, CssLineScanner::Resume>> points;
    CssLineScanner finder(testVocabulary());
    finder.BeginLineScan(line, 0);
    for (CssLineToken t = finder.ScanToken(); t.kind != CssEndOfLine; t = finder.ScanToken()) {
        if (finder.atResumePoint())
            points.emplace_back(finder.GetLineIndex(), finder.resumePoint());
    }
    ASSERT_GT(points.size(), 5u);
    for (size_t i = 0; i < points.size(); ++i) {
        for (size_t j = i + 1; j < points.size(); ++j) {
            CssLineScanner scan(testVocabulary());
            scan.BeginLineScan(line, 0);
            while (scan.GetLineIndex() < points[i].first)
                scan.ScanToken();
            scan.JumpTo(points[j].first, points[j].second);
            EXPECT_EQ(describe(restOfScan(scan)), describe(tokensFrom(expected, points[j].first)))
                << "from column " << points[i].first << " to " << points[j].first;
            EXPECT_EQ(scan.state(), whole.state());
        }
    }
}
