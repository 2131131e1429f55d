#include <gtest/gtest.h>

#include "core/model/ModelTestText.h"
#include "core/shell/ShellTestSupport.h"   // readable failure messages for texts

#include "model/ValueChecker.h"

namespace {

using modeltest::q;

struct CheckCase {
    const char *property;
    const char *value;
    bool editors;   // IsValidPropertyValue
    bool lexer;     // the lexer's entry point
};

void checkBoth(const CheckCase &c)
{
    SCOPED_TRACE(std::string(c.property) + " : [" + c.value + "]");
    EXPECT_EQ(IsValidPropertyValue(q(c.property), q(c.value)), c.editors);
    EXPECT_EQ(ValidPropertyValueForLexer(q(c.property), q(c.value)), c.lexer);
}

} // namespace

TEST(ValueChecker, EmptyInheritAndUnknownProperties)
{
    const CheckCase cases[] = {
        {"color", "", true, true},
        {"color", "   ", true, true},
        {"no-such-property", "", true, true},
        {"no-such-property", " \t ", true, true},
        // "inherit" is accepted only as written; a colour property also knows "inherit" as a colour name.
        {"no-such-property", "inherit", true, true},
        {"no-such-property", "Inherit", false, false},
        {"color", "Inherit", true, true},
        // An unknown property gets the units list: a bare unit passes, a length does not.
        {"no-such-property", "px", true, true},
        {"no-such-property", "12px", false, false},
        {"  COLOR ", "RED", true, true},
        {"Color", "  #FF0000\t", true, true},
        {"color", "transparent", true, true},   // current CSS makes it a colour
        {"color", "rgb(1,2,3)", true, true},
        {"background-color", "transparent", true, true},
        {"background-color", "buttonface", true, true},
        {"cursor", "url(hand.cur), pointer", true, true},
        {"cursor", "url(hand.cur)", false, false},   // an image needs a keyword to fall back on
        {"cursor", "pointer", true, true},
        {"cursor", "finger", false, false},
        {"display", "inline-block", true, true},
        {"display", "flex", true, true},
        {"display", "flex grid", false, false},
        {"width", "50%", true, true},
        {"width", "-5px", false, false},
        {"text-indent", "-5px", true, true},
    };
    for (const CheckCase &c : cases)
        checkBoth(c);
}

TEST(ValueChecker, MarginAndPaddingSides)
{
    const CheckCase cases[] = {
        {"margin", "10px -5px auto 0 3em", false, false},   // at most four sides
        {"margin", "10px foo", false, false},
        {"margin", "10px  20px", true, true},   // the extra blank stays on the next side, which is trimmed
        {"margin", "foo", false, false},
        {"padding", "5px -5px", false, false},
        {"padding", "-5px", false, false},
        {"padding", "1px 2px 3px 4px", true, true},
    };
    for (const CheckCase &c : cases)
        checkBoth(c);
}

TEST(ValueChecker, BordersAndOutlines)
{
    const CheckCase cases[] = {
        {"border", "1px solid #ff0000", true, true},
        {"border-top", "thick double", true, true},
        {"border", "invert", false, false},
        {"border", "transparent", true, true},
        {"border-left", "2px dashed transparent", true, true},
        {"outline", "invert", false, false},   // no browser of today inverts
        {"outline", "2px dotted red", true, true},
        {"outline", "transparent", true, true},   // an outline colour of current CSS
        {"border-spacing", "2px 3px", true, true},
        {"border-collapse", "foo", false, false},
        {"border-collapse", "collapse", true, true},
        {"border-style", "wavy", false, false},
        {"border", "herit", false, false},   // no piece of a width word is one
    };
    for (const CheckCase &c : cases)
        checkBoth(c);
}

TEST(ValueChecker, NumbersForZIndexAndLineHeight)
{
    const CheckCase cases[] = {
        {"z-index", "10", true, true},        {"z-index", "-3", true, true},
        {"z-index", "ten", false, false},     {"z-index", "auto", true, true},
        {"line-height", "1.5", true, true},   {"line-height", "normal", true, true},
        {"line-height", "1.5em", true, true}, {"line-height", "2e1", true, true},
        {"line-height", "1.5.1", false, false},
    };
    for (const CheckCase &c : cases)
        checkBoth(c);
}

TEST(ValueChecker, FontFamilySeparatorDiffersBetweenEntryPoints)
{
    const CheckCase cases[] = {
        // Unquoted names of several words are one family in CSS 2.1 and today.
        {"font-family", "Times New Roman", true, true},
        {"font-family", "Times New Roman, 12px", false, false},
        {"font-family", "'Times New Roman', serif", true, true},
        {"font-family", "\"Times New Roman\", serif", true, true},
        {"font-family", "Verdana,'Comic Sans'", true, true},
        {"font-family", "'Comic Sans\"", false, false},   // the quotes must match
        {"font-family", "Verdana, Arial", true, true},
        {"font-family", "sans-serif", true, true},
    };
    for (const CheckCase &c : cases)
        checkBoth(c);
}

TEST(ValueChecker, ShorthandsAndOtherRules)
{
    const CheckCase cases[] = {
        {"text-decoration", "underline overline", true, true},
        {"text-decoration", "underline bold", false, false},
        {"text-decoration", "underline  overline", true, true},   // any run of blanks separates in CSS
        {"text-decoration", "none none", false, false},
        {"background", "url(a.gif) no-repeat fixed top left", true, true},
        {"background", "red foo", false, false},
        {"background", "transparent 10px 0", true, true},
        {"background-position", "top 10px", false, false},   // with a length, the first is horizontal
        {"background-position", "10px top", true, true},
        {"background-position", "top foo", false, false},
        {"background-position", "-10px", true, true},   // offsets may be negative
        {"background-position", "10px foo", false, false},
        {"clip", "auto", true, true},
        {"clip", "rect(1px 2px 3px 4px)", true, true},
        {"clip", "rect(1px 2px)", false, false},
        // the blank-separated form of the first CSS: four edges, each a length or auto, blanks inside allowed
        {"clip", "rect( 1px 1px 1px 1px )", true, true},
        {"clip", "RECT(1px auto 0 -2px)", true, true},
        {"clip", "rect(a b c d)", false, false},
        {"clip", "rect(1px 2px 3px 4px) 5px", false, false},
        {"clip", "rect(1px 2px, 3px 4px)", false, false},
        {"clip", "rect(1px 2px 3px 4px 5px)", false, false},
        {"list-style", "square inside", true, true},
        {"list-style", "url(dot.gif) disc", true, true},
        {"list-style", "square sideways", false, false},
        {"quotes", "'<' '>'", true, true},
        {"content", "counter(x) \". \"", true, true},
        {"font", "bold 12px/1.5 Verdana, Arial, sans-serif", true, true},
        {"font", "italic small-caps 12px Georgia", true, true},
        {"font", "12px/foo", false, false},
        {"font", "12px/foo Arial", false, false},   // a bad line height is not made good by a family
        {"font", "12px/1.2", false, false},         // no family
        {"font", "12px/1.2 Arial", true, true},
    };
    for (const CheckCase &c : cases)
        checkBoth(c);
}

// Values CSS 2.1 allows that the lenient rules above turn away; each row names what it tries.
TEST(ValueChecker, EveryFormCss21Allows)
{
    const CheckCase valid[] = {
        {"background-position", "0px -988px", true, true},
        {"background-position", "-72px 0", true, true},
        {"background-position", "-10% center", true, true},
        {"background-position", "center top", true, true},
        {"background", "url(\"flags.png\") no-repeat -108px -1976px", true, true},
        {"background", "#fff url(a.png) repeat-x fixed 0 -5px", true, true},
        {"background", "rgb(0, 0, 0) none", true, true},
        // a ")", ";" or quote inside a string, an escape or a comment ends no function
        {"background", "url(\"a)b.png\") no-repeat", true, true},
        {"background", "url(a\\)b.png) repeat-x", true, true},
        {"cursor", "url(\"a;b)c.cur\"), pointer", true, true},
        {"max-height", "100%", true, true},
        {"max-height", "250px", true, true},
        {"max-height", "none", true, true},
        {"max-width", "none", true, true},
        {"max-width", "24em", true, true},
        {"min-height", "1.5pc", true, true},
        {"widows", "3", true, true},
        {"orphans", "2", true, true},
        {"outline-color", "#e6a200", true, true},
        {"outline-width", "1px", true, true},
        {"outline-width", "thin", true, true},
        {"outline-style", "dotted", true, true},
        {"outline", "1px solid rgb(1, 2, 3)", true, true},
        {"clip", "rect(0,0,0,0)", true, true},
        {"clip", "rect(0, 0, 0, 0)", true, true},
        {"clip", "rect(1px, auto, 3em, -4px)", true, true},
        {"white-space", "pre-wrap", true, true},
        {"white-space", "pre-line", true, true},
        {"counter-reset", "section", true, true},
        {"counter-reset", "chapter 1 section -1", true, true},
        {"counter-reset", "none", true, true},
        {"counter-increment", "item 2", true, true},
        {"text-shadow", "0px -1px 0px #E6A200, -1px 0px 0px #E6A200", true, true},
        {"text-shadow", "red 1px 1px", true, true},
        {"text-shadow", "1px 1px 2px", true, true},
        {"text-shadow", "none", true, true},
        {"border", "1px solid rgb(34, 36, 38)", true, true},
        {"border-top", "thin dotted rgb(10%, 20%, 30%)", true, true},
        {"border-color", "red transparent #000 rgb(1,2,3)", true, true},
        {"border-style", "hidden", true, true},
        {"border-width", "1px 0 2px thick", true, true},
        {"border-spacing", "0", true, true},
        {"color", "rgb(100%, 50%, 0%)", true, true},
        {"color", "ButtonShadow", true, true},
        {"visibility", "collapse", true, true},
        {"cursor", "url(a.cur), url(b.cur), pointer", true, true},
        {"cursor", "progress", true, true},
        {"letter-spacing", "-0.05em", true, true},
        {"line-height", "120%", true, true},
        {"font-size", "1.5pc", true, true},
        {"list-style", "none", true, true},
        {"list-style-image", "none", true, true},
        {"vertical-align", "-2px", true, true},
        {"text-indent", "-9999px", true, true},
        {"margin", "0 auto -1px 5%", true, true},
        {"padding", "0 1pc", true, true},
        {"height", "+.5em", true, true},
        {"z-index", "INHERIT", true, true},
        {"size", "8.5in 11in", true, true},
    };
    for (const CheckCase &c : valid)
        checkBoth(c);

    // Forms browsers drop, CSS 2.1's own among them (an outline of today does not invert).
    const CheckCase invalid[] = {
        {"outline-color", "invert", false, false},
        {"background-position", "left -10px foo", false, false},
        {"background", "url(a.png) -5px foo", false, false},
        {"max-height", "-5px", false, false},
        {"widows", "1.5", false, false},
        {"orphans", "many", false, false},
        {"outline-style", "hidden", false, false},
        {"outline-width", "-1px", false, false},
        {"clip", "rect(0,0,0)", false, false},
        {"clip", "rect(0,0,0,0", false, false},
        {"white-space", "pre-wrapped", false, false},
        {"counter-reset", "1 section", false, false},
        {"counter-reset", "section none", false, false},
        {"counter-increment", "item 1.5", false, false},
        {"text-shadow", "1px", false, false},
        {"text-shadow", "1px 1px 1px 1px", false, false},
        {"text-shadow", "1px 1px red blue", false, false},
        {"text-shadow", "1px 1px,", false, false},
        {"border", "1px solid rgb(1, 2)", false, false},
        {"color", "#12345", false, false},
        {"cursor", "pointer, url(a.cur)", false, false},
        {"width", "10px 20px", false, false},
        {"height", "\"10px", false, false},   // an unclosed string is no value
        {"height", "calc(1px", false, false},
        {"height", "calc(1px /* ) */", false, false},
        // bad urls: a blank, a quote or a "(" inside an address without quotes
        {"background", "url(photo(1).jpg) no-repeat", false, false},
        {"background-image", "url(my photo.jpg)", false, false},
        {"cursor", "url(a\"b.cur), pointer", false, false},
    };
    for (const CheckCase &c : invalid)
        checkBoth(c);
}

// A property current CSS defines takes the values its grammar gives, no more and no fewer.
TEST(ValueChecker, CurrentCssDecidesForThePropertiesItDefines)
{
    const struct {
        const char *property;
        const char *value;
        bool valid;
    } cases[] = {
        // counts and ranges the grammar gives
        {"padding", "1px 2px 3px 4px 5px", false},
        {"margin", "0 auto 0 auto 0", false},
        {"border-radius", "1px 2px 3px 4px 5px", false},
        {"border-radius", "1px 2px / 3px", true},
        {"border-width", "1px 2px 3px 4px 5px", false},
        {"inset", "1px 2px 3px 4px 5px", false},
        {"inset", "1px 2px 3px 4px", true},
        {"z-index", "1.5", false},
        {"z-index", "-2", true},
        {"line-height", "-1", false},
        {"line-height", "-1px", false},
        {"line-height", "0", true},
        {"flex-grow", "-1", false},
        {"flex", "1 1 0%", true},
        // names: a grid line may be called "none", not "auto" or "span"
        {"grid-row-start", "none", true},
        {"grid-row-start", "auto", true},
        {"grid-row-start", "span 2", true},
        {"grid-row-start", "span auto", false},
        {"grid-area", "2 / 3 / auto / none", true},
        {"grid-area", "1 / 2 / 3 / 4 / 5", false},
        {"grid-template-columns", "[full-start] minmax(1em, 1fr) [main-start] 40em", true},
        {"transition-property", "opacity, transform", true},
        {"transition-property", "none, opacity", false},
        {"animation-name", "none, fade", true},
        {"counter-reset", "none 1", false},
        {"font-family", "Roboto Condensed, sans-serif", true},
        {"font", "bold 12px Roboto Condensed", true},
        // a comma that ends a repeated group is written
        {"cursor", "url(a.cur), url(b.cur), pointer", true},
        {"cursor", "url(a.cur) 4 12, auto", true},
        {"cursor", "url(a.cur) url(b.cur), pointer", false},
        // rect() with blanks between its edges, the first CSS's form, which browsers still read
        {"clip", "rect(1px 2px 3px 4px)", true},
        {"clip", "rect(1px, 2px, 3px, 4px)", true},
        {"clip", "rect(1px 2px 3px)", false},
        // ";" and braces are bad outside all brackets only
        {"color", "var(--c, (a;b))", true},
        {"color", "var(--c, ;)", false},
        {"--x", "{a;b}", true},
        {"--x", "[a;b]", true},
        {"--x", "a;b", false},
        {"--x", "{a", false},
        {"--x", "a}", false},
        {"--x", "(a]", false},
        {"width", "calc(1px + {)", false},
        // what only a browser can tell is never turned away
        {"z-index", "var(--layer)", true},
        {"display", "-webkit-box", true},
    };
    for (const auto &c : cases)
        checkBoth({c.property, c.value, c.valid, c.valid});
}

// A declaration as written after its colon: a browser keeps it when its value is valid and not empty (only a
// custom property may be empty) and its priority is one "!important", blanks and comments around its parts
// allowed. A field's value is judged without a priority, and an empty field is no fault (the cases above).
TEST(ValueChecker, DeclarationsAsWritten)
{
    const struct {
        const char *property;
        const char *value;
        bool valid;
    } cases[] = {
        {"color", "red !important", true},
        {"color", "red ! important /*i*/", true},
        {"color", "red /*a*/ ! /*b*/ important", true},
        {"color", "red !IMPORTANT", true},
        {"color", "red", true},
        {"width", "10px !important !important", false},
        {"width", "10px !important 5px", false},
        {"color", "red !ie", false},
        {"color", "red !", false},
        {"color", "bluee !important", false},
        {"font-weight", "", false},
        {"font-weight", " ", false},
        {"font-weight", "/* none */", false},
        {"color", "!important", false},
        {"--x", "", true},
        {"--x", " !important", true},
        {"color", "var(--c, !important)", true},   // a "!" inside brackets is the fallback's
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidDeclarationValue(q(c.property), q(c.value)), c.valid) << c.property << ": " << c.value;
    // A priority cut off at a line's end may still become one.
    EXPECT_TRUE(isValidPriority(u"! imp", false));
    EXPECT_TRUE(isValidPriority(u"! /* x", false));
    EXPECT_FALSE(isValidPriority(u"! imp", true));
    EXPECT_FALSE(isValidPriority(u"!important !", false));
}

// The blocks of @font-feature-values hold feature names, each with one or more integers.
TEST(ValueChecker, FeatureValues)
{
    for (const char *block : {"@styleset", "@SWASH", "@character-variant", "@annotation"})
        EXPECT_TRUE(isFeatureValueBlock(q(block))) << block;
    for (const char *block : {"@media", "@font-face", "styleset"})
        EXPECT_FALSE(isFeatureValueBlock(q(block))) << block;
    for (const char *value : {"12", "1 2", " 0 "})
        EXPECT_TRUE(IsValidFeatureValue(q(value))) << value;
    for (const char *value : {"-1", "1.5", "a", "", "12px"})
        EXPECT_FALSE(IsValidFeatureValue(q(value))) << value;
}

TEST(ValueChecker, RuleProcedures)
{
    EXPECT_TRUE(IsValidEdgeValue(q("outline"), q("invert thin")));
    EXPECT_FALSE(IsValidEdgeValue(q("border"), q("invert")));
    EXPECT_TRUE(IsValidEdgeValue(q("border"), q("transparent")));
    EXPECT_TRUE(IsValidTextDecorationValue(q("text-decoration"), q("blink")));
    EXPECT_FALSE(IsValidFontFamilyValue(q("font-family"), q("a,b c")));
    EXPECT_TRUE(ValueChecker::forLexer().isValidFontFamilyValue(q("font-family"), q("a,'b c'")));
    EXPECT_TRUE(IsValidBackgroundPositionValue(q("background-position"), q("center 50%")));
    EXPECT_TRUE(IsValidFontValue(q("font"), q("bold 1em serif")));
    EXPECT_FALSE(IsValidFontValue(q("font"), q("")));   // no token ever sets the answer

    EXPECT_TRUE(IsValidFontStyleValue(q("italic")));
    EXPECT_TRUE(IsValidFontStyleValue(q("oblique")));
    EXPECT_FALSE(IsValidFontStyleValue(q("bold")));
    EXPECT_FALSE(IsValidFontStyleValue(q("arial")));
}

TEST(NumericText, Forms)
{
    const struct {
        const char *text;
        bool numeric;
    } cases[] = {
        {"0", true},   {"10", true},   {"-10", true}, {"+1.5", true}, {".5", true},  {"5.", true},
        {"1e3", true}, {"1E-3", true}, {"", false},   {"-", false},   {".", false},  {"1e", false},
        {"1,5", false}, {"1 5", false}, {" 1", false}, {"0x10", false}, {"ten", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isNumericText(q(c.text)), c.numeric) << c.text;
}
