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
        {"color", "transparent", false, false},
        {"color", "rgb(1,2,3)", true, true},
        {"background-color", "transparent", true, true},
        {"background-color", "buttonface", true, true},
        {"cursor", "url(hand.cur)", true, true},
        {"cursor", "pointer", true, true},
        {"cursor", "finger", false, false},
        {"display", "inline-block", true, true},
        {"display", "flex", false, false},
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
        {"margin", "10px -5px auto 0 3em", true, true},   // no limit on the number of sides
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
        {"outline", "invert", true, true},
        {"outline", "2px dotted red", true, true},
        {"outline", "transparent", false, false},
        {"border-spacing", "2px 3px", true, true},
        {"border-collapse", "foo", false, false},
        {"border-collapse", "collapse", true, true},
        {"border-style", "wavy", false, false},
        // The width words are tested as pieces of the width list, so parts of it pass too.
        {"border", "herit", true, true},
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
        {"font-family", "Times New Roman", false, false},
        {"font-family", "'Times New Roman', serif", true, true},
        {"font-family", "\"Times New Roman\", serif", true, true},
        {"font-family", "Verdana,'Comic Sans'", false, true},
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
        {"text-decoration", "underline  overline", false, false},   // no trim inside this rule
        {"text-decoration", "none none", true, true},
        {"background", "url(a.gif) no-repeat fixed top left", true, true},
        {"background", "red foo", false, false},
        {"background", "transparent 10px 0", true, true},
        {"background-position", "top 10px", true, true},
        {"background-position", "top foo", false, false},
        {"background-position", "-10px", false, false},
        {"clip", "auto", true, true},
        {"clip", "rect(1px 2px 3px 4px)", true, true},
        {"clip", "rect(1px 2px)", false, false},
        {"list-style", "square inside", true, true},
        {"list-style", "url(dot.gif) disc", true, true},
        {"list-style", "square sideways", false, false},
        {"quotes", "'<' '>'", true, true},
        {"content", "counter(x) \". \"", true, true},
        {"font", "bold 12px/1.5 Verdana, Arial, sans-serif", true, true},
        {"font", "italic small-caps 12px Georgia", true, true},
        {"font", "12px/foo", false, false},         // a failing size/line-height pair that stands last
        {"font", "12px/foo Arial", true, true},     // a later family name passes again
        {"font", "12px/1.2", true, true},
    };
    for (const CheckCase &c : cases)
        checkBoth(c);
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
