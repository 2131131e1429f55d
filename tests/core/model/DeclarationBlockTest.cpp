// The one reading of a rule's declarations: each declaration's name, value, marker and comments as token ranges,
// whether a ";" or the block's "}" ends it, and the rules nested in the block passed over.

#include <gtest/gtest.h>

#include "ModelTestText.h"

#include "model/DeclarationBlock.h"
#include "properties/DeclarationValue.h"

using namespace modeltest;

namespace {

// One line per item: a lone comment as it stands; a declaration as "name|value|marker|comments|end", where end
// is ";", "}" or "open" (nothing ends it yet).
QStringList describe(const QString &text, const DeclarationBlock &block)
{
    // A range with a negative start marks a part the declaration lacks and prints as an empty
    // field, so "color: red;" with no marker and no comments becomes "color|red|||;".
    auto piece = [&](CssRange r) { return r.start < 0 ? QString() : text.mid(r.start, r.length()); };
    QStringList out;
    for (const BlockDeclaration &item : block.items) {
        if (item.comment) {
            out << piece(item.whole);
            continue;
        }
        QStringList comments;
        for (const CssRange &c : item.comments)
            comments << piece(c);
        // terminated() is asked first, so a declaration nothing ends prints "open" whatever
        // semicolon holds; otherwise semicolon tells a ";" from the block's "}".
        const QString end = !item.terminated() ? QStringLiteral("open") : item.semicolon ? QStringLiteral(";")
                                                                                         : QStringLiteral("}");
        out << QStringList{piece(item.name), piece(item.value), piece(item.important), comments.join(u' '), end}
                   .join(u'|');
    }
    return out;
}

} // namespace

// Each case checks three things: the described items, whether a closing "}" was found, and that
// open indexes the rule's "{".
TEST(DeclarationBlock, EachDeclarationAsTokens)
{
    const struct {
        const char *name;
        const char *rule;
        QStringList items;
        bool closed;
    } cases[] = {
        {"terminated by ; and by the block's end", "p { color: red; margin: 0 }",
         list({"color|red|||;", "margin|0|||}"}), true},
        {"a rule still being typed", "p { color: red; font-weight: bold",
         list({"color|red|||;", "font-weight|bold|||open"}), false},
        {"comments around the value and after the marker",
         "p {\n  color: red !important /* keep */;\n  font-weight: bold /* was 400 */;\n}",
         list({"color|red|!important|/* keep */|;", "font-weight|bold||/* was 400 */|;"}), true},
        {"comments everywhere", "p { /* a */ color /* b */ : /* c */ red /* d */ ! /* e */ important /* f */ ; }",
         list({"/* a */", "color|red|! /* e */ important|/* b */ /* c */ /* d */ /* e */ /* f */|;"}), true},
        {"a blank before the colon", "p { color : red !important; }", list({"color|red|!important||;"}), true},
        {"a build directive after an address",
         ".c { background-image: url(\"prev.svg\") /*rtl:url(\"next.svg\")*/ }",
         list({"background-image|url(\"prev.svg\")||/*rtl:url(\"next.svg\")*/|}"}), true},
        {"nested rules are passed over",
         ".a { color: red; & b { x: y } @media print { z: w } margin: 0 }", list({"color|red|||;", "margin|0|||}"}),
         true},
        {"strings and addresses holding ; and }",
         "p { content: \"a;b}\"; background: url(data:a;b) no-repeat; }",
         list({"content|\"a;b}\"|||;", "background|url(data:a;b) no-repeat|||;"}), true},
        {"a marker inside a string is none", "p { font-family: \"x !important\" }",
         list({"font-family|\"x !important\"|||}"}), true},
        {"a custom property holding braces", ".e { --v: {a;b}; color: green }",
         list({"--v|{a;b}|||;", "color|green|||}"}), true},
        {"a ; inside a function", "a{--x:fn(a; b)}", list({"--x|fn(a; b)|||}"}), true},
        {"a ! that is no marker", "p { a: b !ie }", list({"a|b !ie|||}"}), true},
        {"empty values", "p { a: ; b:!important }", list({"a||||;", "b||!important||}"}), true},
        // A bracket is a block of its own: a "}" inside it ends nothing, and one left open takes the rest.
        {"a bracket left open runs on to the end", "p { color: rgb(1, 2 } q { x: y }",
         list({"color|rgb(1, 2 } q { x: y }|||open"}), false},
        {"a brace inside a bracket", "p { color: var(--x, }); top: 0 }",
         list({"color|var(--x, })|||;", "top|0|||}"}), true},
        {"lone semicolons", "p { ;; a: b }", list({"a|b|||}"}), true},
        {"no colon", "p { junk; a: b }", list({"junk||||;", "a|b|||}"}), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = q(c.rule);
        const DeclarationBlock block = readRuleBlock(text);
        EXPECT_EQ(describe(text, block), c.items);
        // close stays negative when no "}" ends the block, as in a rule still being typed or when
        // an open bracket runs on to the end of the text.
        EXPECT_EQ(block.close >= 0, c.closed);
        // Every case holds a "{", so open is a valid index here; with no "{" at all, open is -1
        // and indexing text with it would be out of range.
        EXPECT_EQ(text[block.open], u'{');
    }
}

TEST(DeclarationBlock, NestedRulesAndTheDeclarationInEffect)
{
    // color is declared twice at this level, first red with the marker and then blue, while the
    // nested rule's own color belongs to another block.
    const QString text = q(".a { color: red !important; & b { color: x } color: blue; @media print { y: z } }");
    const DeclarationBlock block = readRuleBlock(text);
    QStringList nested;
    for (const CssRange &r : block.nested)
        nested << text.mid(r.start, r.length());
    EXPECT_EQ(nested, list({"& b { color: x }", "@media print { y: z }"}));
    // inEffect is asked for "COLOR" and still finds color, so letter case does not matter; it
    // gives the marked red, not the later blue, and never the nested rule's x.
    const BlockDeclaration *color = block.inEffect(text, u"COLOR");
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(text.mid(color->value.start, color->value.length()), q("red"));
    // A name no declaration of the block carries gives a null pointer.
    EXPECT_EQ(block.inEffect(text, u"margin"), nullptr);
    // A block in a string is none, and no "{" at all gives no block.
    EXPECT_TRUE(readRuleBlock(q("[title=\"{\"] { a: b }")).nested.empty());
    EXPECT_EQ(readRuleBlock(q("p")).open, -1);
}

// What the editors take as a declaration's value: its tokens, the comments around them left out, the marker split
// off.
TEST(DeclarationBlock, ValuesAsTheEditorsReadThem)
{
    const struct {
        const char *value;
        const char *plain;
        bool important;
    } cases[] = {
        {"bold /* was 400 */", "bold", false},
        {"red !important /* keep */", "red", true},
        {" /* a */ red /* b */ ! important ", "red", true},
        {"url(\"prev.svg\") /*rtl:url(\"next.svg\")*/", "url(\"prev.svg\")", false},
        {"\"a !important\"", "\"a !important\"", false},
        {"{a;b}", "{a;b}", false},
        {"!important", "", true},
        {"a /* inner */ b", "a /* inner */ b", false},
        {"a; b", "a; b", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        // The flag starts as the opposite of the expected answer, so each case proves that
        // splitImportant writes it rather than leaving a value that happens to match.
        bool important = !c.important;
        // Comments around the value and around the marker are dropped while one between tokens
        // stays; a value that is only "!important" gives empty text with the flag set.
        EXPECT_EQ(splitImportant(q(c.value), &important), q(c.plain));
        EXPECT_EQ(important, c.important);
    }
    // DeclarationItemValue reads a whole "name: value" item and keeps the marker in its text, "red
    // !important", with the comments around it dropped; a ";" outside a string ends the value, so
    // "x; y" gives only the address and x.
    EXPECT_EQ(DeclarationItemValue(u"font-weight: bold /* was 400 */"), q("bold"));
    EXPECT_EQ(DeclarationItemValue(u"color : red /* x */ !important /* keep */"), q("red !important"));
    EXPECT_EQ(DeclarationItemValue(u"background: url(\"data:a;b\") x; y"), q("url(\"data:a;b\") x"));
}
