#include <gtest/gtest.h>

#include "ModelTestText.h"

#include "model/qnStyleSheet.h"

using modeltest::list;
using modeltest::q;

TEST(StyleSheetSelectors, ExtractSelector)
{
    const struct {
        const char *statement, *selector;
    } cases[] = {
        {"p { color: red }", "p"},
        {"@media print { p {a:b} }", "@media print"},
        {"@page :first { margin: 0 }", "@page"},
        {"@import url(a.css);", "@import"},
        {"@font-face { font-family: x }", "@font-face"},
        {"/* My Note */", "/* my note */"},
        {"  /* Two\r\nLines */ ", "/* two lines */ "},
        {"h1,\r\nh2 { }", "h1, h2"},
        {"h1,\nh2 { }", "h1,\nh2"},   // a lone line feed stays
        {"p", "p"},
        {"", ""},
        {"  div > p  {x:y}", "div > p"},
        {"@IMPORT url(a.css)", "@import"},
        {" \r\n@Font-Face { src: x }", "@font-face"},
        {"\r\n\r\n.a,\r\n.b { c: d; e: f }", ".a, .b"},
        // The selector ends at the "{" that opens the block, not at one inside an escape, a string or a comment.
        {".u\\{x\\} { color: red; }", ".u\\{x\\}"},
        {"[title=\"{\"] { color: red; }", "[title=\"{\"]"},
        {"nav /* { */ { color: red; }", "nav /* { */"},
        // nor at one inside the brackets of the head
        {"@supports (--x:{}) { a {} }", "@supports (--x:{})"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qnStyleSheet::ExtractSelector(q(c.statement)), q(c.selector)) << c.statement;
}

TEST(StyleSheetSelectors, GetSelectorType)
{
    const struct {
        const char *selector;
        int type;
    } cases[] = {
        {"", SelectorType::None},
        {"   ", SelectorType::None},
        {"P", SelectorType::Type},
        {"  h1", SelectorType::Type},
        {"*", SelectorType::Type},
        {"div  ", SelectorType::Type},
        {"@IMPORT url(a)", SelectorType::Import},
        {"@media print", SelectorType::Media},
        {"@page :first", SelectorType::Page},
        // an at-rule is known by its name as CSS reads it: `@media\ print` is an at-rule named "media print"
        {"@\\6d edia print", SelectorType::Media},
        {"@media\\ print", SelectorType::AtRule},
        {"@mediaprint", SelectorType::AtRule},
        {"@-webkit-keyframes x", SelectorType::Keyframes},
        {"/* note */", SelectorType::Comment},
        {"a:link", SelectorType::Link},
        {"p.link", SelectorType::Class},
        {"ul.links:first-child", SelectorType::FirstChild},
        {".btn-link:hover", SelectorType::Dynamic},
        {"#link-list:visited", SelectorType::Link},
        {"a.link:hover", SelectorType::Link},
        {"A:hover", SelectorType::Link},
        // a state makes a link selector on the element "a" only, not on one whose name begins with "a"
        {"abbr:focus", SelectorType::Dynamic},
        {"article:hover", SelectorType::Dynamic},
        {"a.btn:focus", SelectorType::Link},
        {"svg|a:hover", SelectorType::Dynamic},
        {"li:hover", SelectorType::Dynamic},
        {":hover", SelectorType::Dynamic},
        {"p:lang(fr)", SelectorType::Language},
        {"p::first-line", SelectorType::Typographical},
        {"p:first-letter", SelectorType::Typographical},
        {"p:before", SelectorType::GeneratedContent},
        {"h1:first-child.x", SelectorType::FirstChild},
        {"p:foo", SelectorType::Type},
        {"#nav", SelectorType::ID},
        {"div#nav.x", SelectorType::Class},
        {"div p", SelectorType::Descendant},
        {"#nav a:hover", SelectorType::Descendant},
        {"a:hover b", SelectorType::Descendant},
        {"h1, h2", SelectorType::Group},
        {"h1 a, h2", SelectorType::Group},
        {"ul > li", SelectorType::Child},
        {"h1 + p", SelectorType::AdjacentSibling},
        {"input[type=text]", SelectorType::Attribute},
        {"a[title=x y]", SelectorType::Attribute},
        {"a[title=x y] em", SelectorType::Descendant},
        {"p {a:b}", SelectorType::Descendant},   // a whole rule is no selector: its blank reads as descendant
        {"h1 ~ p", SelectorType::Descendant},    // a later sibling has no kind of its own: told with descendants
        {"h1~p", SelectorType::Descendant},
        {":focus-visible", SelectorType::Dynamic},
        {".menu:focus-within", SelectorType::Dynamic},
        {"*html .x", SelectorType::Descendant},  // an old browser hack, no selector to a browser, still read

        // Only what stands at the selector's top level counts: never a character inside a function's brackets,
        // an attribute's brackets, a string, an escape or a comment.
        {"tr:nth-child(2n+1)", SelectorType::Type},
        {"li:nth-child(2n+1) + li", SelectorType::AdjacentSibling},
        {":is(h1, h2)", SelectorType::Type},
        {":is(h1, h2):hover", SelectorType::Dynamic},
        {":where(ul, ol) li", SelectorType::Descendant},
        {":where(nav li)::before", SelectorType::GeneratedContent},
        {"figure:has(> img)", SelectorType::Type},
        {"figure:has(> img) > figcaption", SelectorType::Child},
        {"a[href*=\"x>y\"]", SelectorType::Attribute},
        {"a[href$=\".pdf\"]", SelectorType::Attribute},
        {"[title=\"a b\"]", SelectorType::Attribute},
        {"[title='a, b']", SelectorType::Attribute},
        {"[data-x=\"a + b\"]", SelectorType::Attribute},
        {"input[type=\"checkbox\" i]", SelectorType::Attribute},
        {".a\\,b", SelectorType::Class},
        {".u\\{x\\}", SelectorType::Class},
        {".sm\\:hover", SelectorType::Class},   // an escaped colon is part of the class name
        {".w-1\\/2", SelectorType::Class},
        {".a\\ b", SelectorType::Class},        // an escaped blank is no combinator
        {"#\\31 23", SelectorType::ID},
        {":not(.x) .y", SelectorType::Descendant},
        {"p:not(.x)", SelectorType::Type},
        {"a:not(:hover)", SelectorType::Type},   // the state inside the argument is not the selector's own
        {"li:not([hidden])", SelectorType::Type},
        {"nav /* menu */", SelectorType::Type},
        {"h1/* , */", SelectorType::Type},
        {"a /* > */ b", SelectorType::Descendant},
        {"ul /* x */ > li", SelectorType::Child},
        {"a:HOVER", SelectorType::Link},
        {"li:Hover", SelectorType::Dynamic},
        {"p::BEFORE", SelectorType::GeneratedContent},
        {"p:lang(fr-CA)", SelectorType::Language},
        {".links", SelectorType::Class},         // "link" in a name is no link state
        {"[data-state=hover]", SelectorType::Attribute},
        {"[data-x=\":first-child\"]", SelectorType::Attribute},

        // Published selectors (Bootstrap, Bulma, Tailwind, normalize.css; MIT licensed).
        {".btn-check:checked + .btn", SelectorType::AdjacentSibling},
        {".table-striped > tbody > tr:nth-of-type(odd) > *", SelectorType::Child},
        {"abbr[title]", SelectorType::Attribute},
        {"[type=\"search\"]::-webkit-search-decoration", SelectorType::Attribute},
        {"button:-moz-focusring", SelectorType::Type},
        {".hover\\:bg-gray-100:hover", SelectorType::Dynamic},
        {".columns.is-variable.is-0-mobile", SelectorType::Class},
        {".select:not(.is-multiple):not(.is-loading)::after", SelectorType::GeneratedContent},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qnStyleSheet::GetSelectorType(q(c.selector)), c.type) << c.selector;
}

TEST(StyleSheetSelectors, FromTheStatementList)
{
    qnStyleSheet sheet;
    sheet.CacheStatements(q("@media print {\n  p { color: red }\n  h1 {x:y}\n}\n\nh2 {z:w}"));
    EXPECT_EQ(sheet.GetAllSelectorsAsText(), list({"@media print", "p", "h1", "h2"}));
    EXPECT_EQ(sheet.GetSelectorFromSelection(20), q("p"));
    EXPECT_EQ(sheet.GetSelectorFromSelection(3), q("@media print"));
    EXPECT_EQ(sheet.GetNthSelector(3), q("h2"));
    EXPECT_EQ(sheet.GetNthSelector(4), QString());
    EXPECT_EQ(sheet.GetNthSelector(-1), QString());

    sheet.CacheStatements(q("  p {a:b}"));
    EXPECT_EQ(sheet.GetNthSelectorUnstripped(0), q("  p"));
    EXPECT_EQ(sheet.GetNthSelector(0), q("p"));
    EXPECT_EQ(sheet.GetNthSelectorUnstripped(1), QString());
}

TEST(StyleSheetDeclarations, BlocksAndBothListBuilders)
{
    const struct {
        const char *statement, *block;
        QStringList withoutSemicolons;   // ExtractPropertiesAsCollection of the statement
        QStringList withSemicolons;      // GetStatementProperties of the block
    } cases[] = {
        {"p { color: red; font-size: 12px }", "{ color: red; font-size: 12px }", list({"color: red", "font-size: 12px"}),
         list({"color: red;", "font-size: 12px"})},
        {"p {color:red}", "{color:red}", list({"color:red"}), list({"color:red"})},
        {"p { color: red; }", "{ color: red; }", list({"color: red"}), list({"color: red;"})},
        {"p {}", "{}", {}, {}},
        {"p { }", "{ }", {}, {}},
        {"p", "", {}, {}},
        {"p {a:b", "a:b", {}, list({"a:b"})},
        {"p { a: b; c: d", "a: b; c: d", list({"a: b"}), list({"a: b;", "c: d"})},
        {"@media print { p {a:b} }", "", {}, {}},
        {"@import url(a.css);", "", {}, {}},
        {"@IMPORT url(a.css);", "", {}, {}},
        {"/* note */", "/* note */", list({"/* note */"}), list({"/* note */"})},
        {"p { a: b; /* c */ d: e }", "{ a: b; /* c */ d: e }", list({"a: b", "/* c */", "d: e"}),
         list({"a: b;", "/* c */", "d: e"})},
        {"p { a: b /* c */; d: e }", "{ a: b /* c */; d: e }", list({"a: b /* c */", "; d: e"}),
         list({"a: b /* c */", ";", "d: e"})},
        {"p { a: b;; c: d }", "{ a: b;; c: d }", list({"a: b", "; c: d"}), list({"a: b;", ";", "c: d"})},
        {"p { /* x */ }", "{ /* x */ }", list({"/* x */"}), list({"/* x */"})},
        // an address holds its "/*", and a string or a comment its ";" and "}"
        {"p { a: url(x/*y) }", "{ a: url(x/*y) }", list({"a: url(x/*y)"}), list({"a: url(x/*y)"})},
        {"p { a: \"}\"; /* ; } */ b: url(c;d) }", "{ a: \"}\"; /* ; } */ b: url(c;d) }",
         list({"a: \"}\"", "/* ; } */", "b: url(c;d)"}), list({"a: \"}\";", "/* ; } */", "b: url(c;d)"})},
        {"a:b}", "a:b}", list({"a:b"}), list({"a:b"})},   // a "}" without "{": the whole text is the block
    };
    for (const auto &c : cases) {
        const QString statement = q(c.statement);
        EXPECT_EQ(qnStyleSheet::ExtractProperties(statement), q(c.block)) << c.statement;
        EXPECT_EQ(qnStyleSheet::ExtractPropertiesAsCollection(statement), c.withoutSemicolons) << c.statement;
        EXPECT_EQ(qnStyleSheet::GetStatementProperties(q(c.block)), c.withSemicolons) << c.statement;
    }
}

TEST(StyleSheetDeclarations, NameAndValue)
{
    EXPECT_EQ(qnStyleSheet::GetPropertyName(q(" color : red ")), q("color"));
    EXPECT_EQ(qnStyleSheet::GetPropertyName(q(" red ")), q(" red "));   // no colon: unchanged
    EXPECT_EQ(qnStyleSheet::GetPropertyValue(q("color: red;")), q("red;"));
    EXPECT_EQ(qnStyleSheet::GetPropertyValue(q("font: 12px/1.2 a:b")), q("12px/1.2 a:b"));
    EXPECT_EQ(qnStyleSheet::GetPropertyValue(q("red")), QString());
}

TEST(StyleSheetDeclarations, FromTheStatementList)
{
    qnStyleSheet sheet;
    sheet.CacheStatements(q("p {a:b}\n/* note */\n@media print { h1 {c:d; e:f} }\n"));
    EXPECT_EQ(sheet.GetPropertiesFromSelection(3), q("{a:b}"));
    EXPECT_EQ(sheet.GetPropertiesFromSelection(10), q("/* note */"));
    EXPECT_EQ(sheet.GetPropertiesFromSelection(22), QString());   // in the block's header
    EXPECT_EQ(sheet.GetPropertiesFromSelection(35), q("{c:d; e:f}"));
    EXPECT_EQ(sheet.GetPropertiesFromNthStatementAsCollection(1), list({"a:b"}));
    EXPECT_EQ(sheet.GetPropertiesFromNthStatementAsCollection(4), list({"c:d", "e:f"}));
    EXPECT_EQ(sheet.GetPropertiesFromNthStatementAsCollection(0), QStringList());
    EXPECT_EQ(sheet.GetPropertiesFromNthStatementAsCollection(5), QStringList());
}
