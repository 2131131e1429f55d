#include <gtest/gtest.h>

#include "ModelTestText.h"

#include "model/qnStyleSheet.h"

#include <stdexcept>

using modeltest::list;

namespace {

QStringList split(const char *text)
{
    qnStyleSheet sheet;
    sheet.CacheStatements(QString::fromUtf8(text));
    return sheet.CachedStatements();
}

struct SplitCase {
    const char *text;
    QStringList items;
};

void expectSplits(std::initializer_list<SplitCase> cases)
{
    for (const SplitCase &c : cases)
        EXPECT_EQ(split(c.text), c.items) << c.text;
}

class FakeHost : public StyleSheetTextHost
{
public:
    QString GetText() const override
    {
        if (fail)
            throw std::runtime_error("editor gone");
        return text;
    }
    void LoadContent(const QString &path) override { loaded.append(path); }
    QString text;
    QStringList loaded;
    bool fail = false;
};

} // namespace

TEST(StyleSheetSplit, CutsAfterEachTerminatorWithItsWhitespace)
{
    expectSplits({
        {"", {}},
        {"  \n\n \t", {}},
        {"p { color: red }", list({"p { color: red }"})},
        {"  p {a:b}\n\nh1 {c:d}\n", list({"  p {a:b}\n\n", "h1 {c:d}\n"})},
        {"p {a:b", list({"p {a:b"})},
        {"p {a:b}  x  ", list({"p {a:b}  ", "x  "})},
        {"p {a:b}\r\n\r\nh1 {}", list({"p {a:b}\r\n\r\n", "h1 {}"})},
        // comments
        {"/* c */ p {a:b}", list({"/* c */ ", "p {a:b}"})},
        {"/* never closed p {a:b}", list({"/* never closed p {a:b}"})},
        {"/*/ x */ p{}", list({"/*/ x */ ", "p{}"})},
        {"p { a: b /* } */ ; c: d } h1 {}", list({"p { a: b /* } */ ; c: d } ", "h1 {}"})},
        // an at-rule ends at its ";", or with its block (an @import without its ";" takes the next block, as CSS
        // reads it); a mention in a comment is the comment's text
        {"@import url(a.css);\np {a:b}", list({"@import url(a.css);\n", "p {a:b}"})},
        {"@import url(a.css)\np {a:b; c:d}", list({"@import url(a.css)\np {a:b; c:d}"})},
        {"/* see @import */ p {a:b;} h1 {}", list({"/* see @import */ ", "p {a:b;} ", "h1 {}"})},
        // a "}" inside a string ends nothing
        {"q { content: \"\\\"}\"; color: red } a {}", list({"q { content: \"\\\"}\"; color: red } ", "a {}"})},
        {"q { content: \"}\"; color: blue }", list({"q { content: \"}\"; color: blue }"})},
        // markup comment markers are statements of their own between statements, and text inside one
        {"<!-- p {a:b} -->", list({"<!-- ", "p {a:b} ", "-->"})},
        {"p {a:b} <!-- x", list({"p {a:b} ", "<!-- ", "x"})},
        {"<!---->p{}", list({"<!--", "-->", "p{}"})},
        {"p { a: <!-- b }", list({"p { a: <!-- b }"})},
        {"p { --a: 1; a: --> b } q {}", list({"p { --a: 1; a: --> b } ", "q {}"})},
        {"p { a: -->--> b }", list({"p { a: -->--> b }"})},
        // stray braces
        {"p {a:b}}}", list({"p {a:b}", "}", "}"})},
    });
}

TEST(StyleSheetSplit, MediaBlockIsFollowedByCopiesOfItsStatements)
{
    expectSplits({
        {"@media print {\n  p { color: red }\n  h1 {x:y}\n}\n\nh2 {z:w}",
         list({"@media print {\n  p { color: red }\n  h1 {x:y}\n}\n\n", "p { color: red }\n  ", "h1 {x:y}\n",
               "h2 {z:w}"})},
        {"@MEDIA screen { a {b:c} }", list({"@MEDIA screen { a {b:c} }", "a {b:c} "})},
        {"@media print { /* c */ p {a:b} }", list({"@media print { /* c */ p {a:b} }", "/* c */ ", "p {a:b} "})},
        // what meets the block's "}" before any "{" is a declaration, which CSS drops there: no statement
        {"@media print { p {a:b} junk }", list({"@media print { p {a:b} junk }", "p {a:b} "})},
        {"@media print { }", list({"@media print { }"})},
        // the markup comment markers are nothing inside a block
        {"@media print { <!-- p {a:b} }", list({"@media print { <!-- p {a:b} }", "p {a:b} "})},
        // a mention of @media in a comment is the comment's text
        {"/* @media */\np {a:b}\nh1 {c:d}\n", list({"/* @media */\n", "p {a:b}\n", "h1 {c:d}\n"})},
    });

    EXPECT_EQ(qnStyleSheet::GetAtMediaStatements(QStringLiteral("@media print { p {a:b} junk }")),
              list({"p {a:b} "}));
    EXPECT_EQ(qnStyleSheet::GetAtMediaStatements(QStringLiteral("no braces at all")), QStringList());
    EXPECT_EQ(qnStyleSheet::GetAtMediaStatements(QStringLiteral("@media x { /* open")), QStringList());
}

// A block's contents are read as a rule's nested contents are: its declarations (the block's own in @scope,
// dropped in @media) are no statements, a ";" or a markup comment marker between its statements is nothing, and
// no statement holds the block's own "}". Brackets are blocks: no "}" or ";" inside them ends anything.
TEST(StyleSheetSplit, BlocksAndBracketsAreReadAsCssReadsThem)
{
    expectSplits({
        {".a {\n  color: var(--x, });\n  top: 0;\n}\n.b {\n  left: 0;\n}\n",
         list({".a {\n  color: var(--x, });\n  top: 0;\n}\n", ".b {\n  left: 0;\n}\n"})},
        {"a:is(}){}b{}", list({"a:is(}){}", "b{}"})},
        {"a{x:[b}]}c{}", list({"a{x:[b}]}", "c{}"})},
        {"@media print{a{b:(})}}c{}", list({"@media print{a{b:(})}}", "a{b:(})}", "c{}"})},
        {"@import url(x) layer(a;b);a{}", list({"@import url(x) layer(a;b);", "a{}"})},
        // a bracket never closed runs on to the end, as it does for a browser
        {"a{b:rgb(1,2}c{}", list({"a{b:rgb(1,2}c{}"})},
        {"@media print {\n  .a { top: 0; };\n}\n.b { left: 0; }\n",
         list({"@media print {\n  .a { top: 0; };\n}\n", ".a { top: 0; }", ".b { left: 0; }\n"})},
        {"@scope (.card) {\n  img { top: 0; }\n  color: red;\n}",
         list({"@scope (.card) {\n  img { top: 0; }\n  color: red;\n}", "img { top: 0; }\n  "})},
        {"@scope (.card) {\n  color: red;\n  img { top: 0; }\n}",
         list({"@scope (.card) {\n  color: red;\n  img { top: 0; }\n}", "img { top: 0; }\n"})},
        {"@media print { --> a{} <!-- ; b{} }", list({"@media print { --> a{} <!-- ; b{} }", "a{} ", "b{} "})},
        {"@media print{;a{}}", list({"@media print{;a{}}", "a{}"})},
        {"@font-feature-values F{font-display:swap;@swash{x:1}}",
         list({"@font-feature-values F{font-display:swap;@swash{x:1}}", "@swash{x:1}"})},
        // an at-rule cut short by the block's "}" ends before it
        {"@media print { @layer a }", list({"@media print { @layer a }", "@layer a "})},
        // an escaped at-keyword names the at-rule it stands for
        {"@\\6d edia print{a{}}", list({"@\\6d edia print{a{}}", "a{}"})},
    });
}

TEST(StyleSheetSplit, QuotedStringEndsQuoteMode)
{
    expectSplits({
        // minified icon-font rules: each escaped content string ends where its closing quote stands
        {"a:before{content:\"\\f000\"}b:before{content:\"\\f001\"}c{d:e}",
         list({"a:before{content:\"\\f000\"}", "b:before{content:\"\\f001\"}", "c{d:e}"})},
        {".i-a:before { content: \"\\e900\" }\n.i-b:before { content: \"\\e901\" }\n",
         list({".i-a:before { content: \"\\e900\" }\n", ".i-b:before { content: \"\\e901\" }\n"})},
        // an escaped quote does not end the string, so its "}" stays inside the rule
        {"q { content: \"\\\"}\" } a {}", list({"q { content: \"\\\"}\" } ", "a {}"})},
        // a string left open keeps quote mode on until a ";"
        {"q { content: \"\\} x } a {} ; b {}", list({"q { content: \"\\} x } a {} ; b {}"})},
    });
}

TEST(StyleSheetSplit, AtRulesHoldingRulesAreBlocksAndTheOthersEndAtTheirSemicolon)
{
    expectSplits({
        {"@supports (display:grid) { a {b:c} d {e:f} }\ng {}",
         list({"@supports (display:grid) { a {b:c} d {e:f} }\n", "a {b:c} ", "d {e:f} ", "g {}"})},
        {"@keyframes spin{from{a:b}to{c:d}}x{}", list({"@keyframes spin{from{a:b}to{c:d}}", "from{a:b}", "to{c:d}", "x{}"})},
        {"@-webkit-keyframes k { 0% {a:b} }", list({"@-webkit-keyframes k { 0% {a:b} }", "0% {a:b} "})},
        {"@container (min-width:1px) { a {} }", list({"@container (min-width:1px) { a {} }", "a {} "})},
        {"@layer base { a {} }", list({"@layer base { a {} }", "a {} "})},
        {"@document url(x) { a {} }", list({"@document url(x) { a {} }", "a {} "})},
        {"@font-feature-values F { @styleset { n: 1; } }",
         list({"@font-feature-values F { @styleset { n: 1; } }", "@styleset { n: 1; } "})},
        {"@scope (.card) to (.body) { img {a:b} }\np {}",
         list({"@scope (.card) to (.body) { img {a:b} }\n", "img {a:b} ", "p {}"})},
        {"@starting-style { .open { opacity: 0 } }", list({"@starting-style { .open { opacity: 0 } }", ".open { opacity: 0 } "})},
        // nested blocks, in @media too: the inner block is followed by its own statements
        {"@media print { @supports (x:y) { a {b:c} } p {q:r} }",
         list({"@media print { @supports (x:y) { a {b:c} } p {q:r} }", "@supports (x:y) { a {b:c} } ", "a {b:c} ",
               "p {q:r} "})},
        {"@media screen { @media print { } }", list({"@media screen { @media print { } }", "@media print { } "})},
        // at-rules without a block end at their ";"
        {"@charset \"UTF-8\";a{b:c}", list({"@charset \"UTF-8\";", "a{b:c}"})},
        {"@namespace svg url(http://www.w3.org/2000/svg);\na {}",
         list({"@namespace svg url(http://www.w3.org/2000/svg);\n", "a {}"})},
        {"@layer a, b;\n@layer a { p {} }",
         list({"@layer a, b;\n", "@layer a { p {} }", "p {} "})},
        {"@charset \"a;b\"; p {}", list({"@charset \"a;b\"; ", "p {}"})},
        {"@media print { @layer a; p {} }", list({"@media print { @layer a; p {} }", "@layer a; ", "p {} "})},
        // only where a statement begins; other at-rules with a block are rules
        {"a { @supports: x } b {}", list({"a { @supports: x } ", "b {}"})},
        {"@font-face { font-family: x } b {}", list({"@font-face { font-family: x } ", "b {}"})},
    });
}

// Rules nested in a rule (CSS nesting) end with the rule that holds them, and a comment in a rule's head belongs
// to the rule; every split of a sheet without them stays as it was (the cases above).
// A rule stays one statement with the rules and condition blocks written in it; they follow it as items of their
// own, each with what is written in it, without the whitespace after them.
TEST(StyleSheetSplit, NestedRulesAndHeadCommentsStayInTheirRule)
{
    expectSplits({
        {".nav { color: blue; & a { color: red; } &:hover { color: green; } }\nh1 {}",
         list({".nav { color: blue; & a { color: red; } &:hover { color: green; } }\n", "& a { color: red; }",
               "&:hover { color: green; }", "h1 {}"})},
        {".a { .b { .c { x: y } } }.d{}", list({".a { .b { .c { x: y } } }", ".b { .c { x: y } }", ".c { x: y }", ".d{}"})},
        // an @media written in a rule is a condition block nested in it, not a media block
        {".card { padding: 0; @media (min-width: 40em) { padding: 1em; } }\np {}",
         list({".card { padding: 0; @media (min-width: 40em) { padding: 1em; } }\n",
               "@media (min-width: 40em) { padding: 1em; }", "p {}"})},
        // braces in the rule's strings, comments and escapes open and close nothing
        {".a { content: \"{\"; & b { content: '}' } } c {}",
         list({".a { content: \"{\"; & b { content: '}' } } ", "& b { content: '}' }", "c {}"})},
        {".a { /* { */ x: y } c {}", list({".a { /* { */ x: y } ", "c {}"})},
        {".a { & b { x: y /* } */ } } c {}", list({".a { & b { x: y /* } */ } } ", "& b { x: y /* } */ }", "c {}"})},
        {".a\\{ { x: y } c {}", list({".a\\{ { x: y } ", "c {}"})},
        // an escaped icon-font string nested in a rule
        {".i { &:before { content: \"\\f000\" } }.j{}",
         list({".i { &:before { content: \"\\f000\" } }", "&:before { content: \"\\f000\" }", ".j{}"})},
        // a nested rule left open keeps its parent open to the end
        {".a { & b { x: y }", list({".a { & b { x: y }", "& b { x: y }"})},
        // in blocks, the inner statements too
        {"@media print { .nav { & a { x: y } } p {} }",
         list({"@media print { .nav { & a { x: y } } p {} }", ".nav { & a { x: y } } ", "& a { x: y }", "p {} "})},
        {"@layer base { .a { &:hover { x: y } } }",
         list({"@layer base { .a { &:hover { x: y } } }", ".a { &:hover { x: y } } ", "&:hover { x: y }"})},
        // the margin boxes of @page stay text of their rule; an at-rule the program does not know is an item of its
        // own, so the caret in it is not in the rule around it
        {"@page { margin: 0; @top-center { content: 'x' } } p {}",
         list({"@page { margin: 0; @top-center { content: 'x' } } ", "p {}"})},
        {".a { @apply --x { b: c } d: e } p {}",
         list({".a { @apply --x { b: c } d: e } ", "@apply --x { b: c }", "p {}"})},
        // a comment between a selector and its "{", or inside a selector list
        {"nav a /* main menu */ { padding: 0; }\nh1 {}", list({"nav a /* main menu */ { padding: 0; }\n", "h1 {}"})},
        {"a, /* b, */ c { x: y } d {}", list({"a, /* b, */ c { x: y } ", "d {}"})},
        {"nav /* } { ; */ a { x: y } d {}", list({"nav /* } { ; */ a { x: y } ", "d {}"})},
        {"@media print { nav a /* m */ { x: y } }", list({"@media print { nav a /* m */ { x: y } }", "nav a /* m */ { x: y } "})},
        // a comment where a statement begins is a statement of its own, as before
        {"p {} /* c */ a {}", list({"p {} ", "/* c */ ", "a {}"})},
        {"nav a /* open", list({"nav a /* open"})},
    });
}

// A rule ends at the "}" that matches its "{": braces, ";" and markers inside strings, comments, escapes and
// unquoted url( addresses end and open nothing, in rules, in blocks and in the heads of at-rules.
TEST(StyleSheetSplit, NothingInsideStringsCommentsEscapesOrAddressesEndsAStatement)
{
    expectSplits({
        {".s::after { content: \"}\"; color: red; }\n.v { color: red; }",
         list({".s::after { content: \"}\"; color: red; }\n", ".v { color: red; }"})},
        {".k { text-align: left; /* x } y */ color: red; }\nh {}", list({".k { text-align: left; /* x } y */ color: red; }\n", "h {}"})},
        {".b {\n  font-weight: 400;\n  /* note; with } brace */\n  font-weight: bold !important;\n}\np {}",
         list({".b {\n  font-weight: 400;\n  /* note; with } brace */\n  font-weight: bold !important;\n}\n", "p {}"})},
        {".u\\{x\\} { color: red; } p {}", list({".u\\{x\\} { color: red; } ", "p {}"})},
        {".u\\} { color: red; } p {}", list({".u\\} { color: red; } ", "p {}"})},
        {"a[title=\"}\"] { x: y } p {}", list({"a[title=\"}\"] { x: y } ", "p {}"})},
        {"h{content:\"}\";color:red}\nk{}", list({"h{content:\"}\";color:red}\n", "k{}"})},
        {"g{color:red /* } */;margin:0}\nk{margin:0}", list({"g{color:red /* } */;margin:0}\n", "k{margin:0}"})},
        {"q { content: '{'; } r {}", list({"q { content: '{'; } ", "r {}"})},
        {"q { background: url(data:a;b}c) } r {}", list({"q { background: url(data:a;b}c) } ", "r {}"})},
        {"q { background: URL(x{y) } r {}", list({"q { background: URL(x{y) } ", "r {}"})},
        {"q { content: \"<!--\" } r {}", list({"q { content: \"<!--\" } ", "r {}"})},
        // a string cut by its line break ends there, as a browser reads it
        {"q { content: \"}\n} r {}", list({"q { content: \"}\n} ", "r {}"})},
        // blocks count only their own braces
        {"@media print { .s::after { content: \"}\" } .t { /* } */ } }\nr {}",
         list({"@media print { .s::after { content: \"}\" } .t { /* } */ } }\n", ".s::after { content: \"}\" } ",
               ".t { /* } */ } ", "r {}"})},
        {"@supports (content: \"{\") { a { b: c } } r {}",
         list({"@supports (content: \"{\") { a { b: c } } ", "a { b: c } ", "r {}"})},
        // mentions of @media and @import inside a rule or a block are its text
        {".a { content: \"@media\"; color: red } r {}", list({".a { content: \"@media\"; color: red } ", "r {}"})},
        {".a { content: \"@import\"; color: red } r {}", list({".a { content: \"@import\"; color: red } ", "r {}"})},
        {"@media print { /* see @import */ a { b: c; } }\nr {}",
         list({"@media print { /* see @import */ a { b: c; } }\n", "/* see @import */ ", "a { b: c; } ", "r {}"})},
        // an @import ends at its own ";", not at one in its address
        {"@import url(\"https://f.test/css2?family=A:wght@400;700\");\np {}",
         list({"@import url(\"https://f.test/css2?family=A:wght@400;700\");\n", "p {}"})},
        {"@import \"a;b.css\" screen;\np {}", list({"@import \"a;b.css\" screen;\n", "p {}"})},
        // nor at the end of a comment between its parts; a "@media" or "/*" in its address opens nothing
        {"@import url('a)b.css') /* x; */ print;\np {}", list({"@import url('a)b.css') /* x; */ print;\n", "p {}"})},
        {"@import \"a/*b.css\" print;\np {}\nq {}", list({"@import \"a/*b.css\" print;\n", "p {}\n", "q {}"})},
        {"@import \"@media.css\";\np {}", list({"@import \"@media.css\";\n", "p {}"})},
        {"@charset \"}\";a{b:c}", list({"@charset \"}\";", "a{b:c}"})},
    });
}

TEST(StyleSheetSplit, TrimmedAndUntrimmedViews)
{
    qnStyleSheet sheet;
    sheet.CacheStatements(QStringLiteral("  p {a:b}\n\nh1 {c:d}\n"));
    EXPECT_EQ(sheet.GetAllStatementsAsText(), list({"p {a:b}", "h1 {c:d}"}));
    EXPECT_EQ(sheet.GetAllStatementsAsTextUnstripped(), list({"  p {a:b}\n\n", "h1 {c:d}\n"}));
    EXPECT_EQ(&sheet.GetAllStatementsAsTextUnstripped(), &sheet.CachedStatements());

    // A new split replaces the whole list.
    sheet.CacheStatements(QStringLiteral("em {}"));
    EXPECT_EQ(sheet.CachedStatements(), list({"em {}"}));
}

TEST(StyleSheetSplit, TextComesFromTheHostWhenNoneIsGiven)
{
    FakeHost host;
    host.text = QStringLiteral("p {a:b} h1 {}");
    qnStyleSheet sheet;
    EXPECT_EQ(sheet.GetStyleSheetText(), QString());
    sheet.CacheStatements();
    EXPECT_TRUE(sheet.CachedStatements().isEmpty());

    sheet.setWindow(&host);
    EXPECT_EQ(sheet.Window(), &host);
    sheet.CacheStatements(QString());
    EXPECT_EQ(sheet.CachedStatements(), list({"p {a:b} ", "h1 {}"}));

    // A failing host reads as an empty text.
    host.fail = true;
    EXPECT_EQ(sheet.GetStyleSheetText(), QString());
    sheet.CacheStatements();
    EXPECT_TRUE(sheet.CachedStatements().isEmpty());

    // Opening takes the path as the file and has the host load it.
    EXPECT_EQ(sheet.File(), QString());
    sheet.OpenStyleSheet(QStringLiteral("/home/u/a b.css"));
    EXPECT_EQ(sheet.File(), QStringLiteral("/home/u/a b.css"));
    EXPECT_EQ(host.loaded, list({"/home/u/a b.css"}));

    // A private instance can hold a text of its own.
    qnStyleSheet wizard;
    wizard.setStyleSheetText(QStringLiteral("ul {x:y}"));
    wizard.CacheStatements();
    EXPECT_EQ(wizard.CachedStatements(), list({"ul {x:y}"}));
}

TEST(StyleSheetSplit, WhitespaceHelpers)
{
    EXPECT_EQ(qnStyleSheet::stripLeftWS(u"\n\t a "), QStringLiteral("a "));
    EXPECT_EQ(qnStyleSheet::stripRightWS(u" a \r\n"), QStringLiteral(" a"));
    EXPECT_EQ(qnStyleSheet::stripLeftWS(u"   "), QString());
    EXPECT_TRUE(qnStyleSheet::isWhitespace(u"\f"));
    EXPECT_FALSE(qnStyleSheet::isWhitespace(u"x"));
}

TEST(StyleSheetSplit, GivenListIsKeptAsItStands)
{
    qnStyleSheet sheet;
    const QStringList given = list({"@media print { p {a:b} }\n", "p {a:b} ", "h1 {c:d}"});
    sheet.setCachedStatements(given);
    EXPECT_EQ(sheet.CachedStatements(), given);
    EXPECT_EQ(sheet.GetStatementNumber(16), 2);
    EXPECT_EQ(sheet.GetStatementStartChar(16), 15);
    EXPECT_EQ(sheet.GetStatementNumber(26), 3);
    EXPECT_EQ(sheet.GetStatementStartChar(26), 25);
    EXPECT_EQ(sheet.GetNthStatementStartChar(2), 25);
    EXPECT_EQ(sheet.getNthStatementAsText(2), QStringLiteral("h1 {c:d}"));

    // A block that claims more copies than follow it takes only what is there; its closing brace is its own.
    sheet.setCachedStatements(list({"@media x { a{} b{} }", "a{} "}));
    EXPECT_EQ(sheet.statementCount(), 2);
    EXPECT_EQ(sheet.GetStatementNumber(12), 2);
    EXPECT_EQ(sheet.GetStatementNumber(19), 1);
    EXPECT_EQ(sheet.GetStatementNumber(20), 1);
    EXPECT_EQ(sheet.GetStatementStartChar(20), 1);
}

// A list given as the split's own items is that split: whether an item is a block is read from the at-keyword it
// begins with (after blanks and comments), never from a word inside a comment, a string or a selector.
TEST(StyleSheetSplit, GivenItemsAreBlocksByTheirLeadingAtKeyword)
{
    for (const char *text : {
             "/* see the @media rules */ .a {x:y} .b {z:w}",
             "a[href*=\"@media\"] {x:y} b {z:w}",
             "@supports (content:\"@media\") { a{} } b{}",
             "/* print */ @media print { a{} b{} } p {}",
             "/* c */ @supports (x:y) { @media print { a{} } b{} } p{}",
             "@MEDIA print { a{} } p{}",
             "<!-- @media x{} --> p {}",
         }) {
        const StatementList split = StatementList::split(QString::fromUtf8(text));
        const StatementList given = StatementList::fromItems(split.toStringList());
        ASSERT_EQ(given.count(), split.count()) << text;
        for (qsizetype i = 0; i < split.count(); ++i) {
            EXPECT_EQ(given.item(i).kind, split.item(i).kind) << text << " item " << i;
            EXPECT_EQ(given.item(i).start, split.item(i).start) << text << " item " << i;
            EXPECT_EQ(given.item(i).end, split.item(i).end) << text << " item " << i;
            EXPECT_EQ(given.item(i).parent, split.item(i).parent) << text << " item " << i;
            EXPECT_EQ(given.item(i).copies, split.item(i).copies) << text << " item " << i;
        }
    }
}
