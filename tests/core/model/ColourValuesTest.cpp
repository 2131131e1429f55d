/*
 * Checks how colour text converts to and from a single integer, and how its forms are recognised.
 * ColorValueToRGB turns hex, rgb() and named or system-colour keywords into that integer. The Get
 * readers take one component from hex or rgb() text, and the Is predicates classify whole texts
 * and single characters. RGBToHexDigits and RGBToArgumentList write an integer back out. The
 * writing cases show that red sits in the lowest byte: 255 writes as ff0000.
 */
#include <gtest/gtest.h>

#include "model/ColourValues.h"

namespace {
// Turns the UTF-8 literals of the case tables into QString for the functions under test.
QString t(const char *s)
{
    return QString::fromUtf8(s);
}
} // namespace

TEST(ColourValues, ConversionsToTheColourInteger)
{
    // Keywords match only in lower case, so "Red" gives 0, like an unknown name or five hex
    // digits. Percentages scale 255 and halves go to the even neighbour: 30% is 76.5 and gives 76,
    // and 50% is 127.5 and gives 128. Values above 255 clamp to 255, a fourth argument is ignored,
    // and a lone argument lands in blue.
    const struct {
        const char *text;
        int colour;
    } cases[] = {
        {"#FFF", RGBColor(255, 255, 255)},
        {"#ffffff", RGBColor(255, 255, 255)},
        {"#abc", RGBColor(0xaa, 0xbb, 0xcc)},
        {"#123456", RGBColor(0x12, 0x34, 0x56)},
        {"#12345", 0},
        {"red", 255},
        {"Red", 0},
        {"RED", 0},
        {"green", RGBColor(0, 153, 0)},
        {"gray", RGBColor(153, 153, 153)},
        {"silver", RGBColor(204, 204, 204)},
        {"maroon", RGBColor(153, 0, 0)},
        {"orange", 0},
        {"inherit", 0},
        {"", 0},
        {"transparent", RGBColor(20, 20, 20)},
        {"buttonface", SystemColorReference(15)},
        {"threedface", SystemColorReference(15)},
        {"activecaption", SystemColorReference(9)},
        {"background", SystemColorReference(12)},
        {"buttonhighlight", SystemColorReference(16)},
        {"scrollbar", SystemColorReference(0)},
        {"rgb(255, 0, 0)", 255},
        {"rgb(50%, 50%, 50%)", RGBColor(128, 128, 128)},
        {"rgb(30%,0,0)", RGBColor(76, 0, 0)},
        {"rgb(100%,0,0)", RGBColor(255, 0, 0)},
        {"rgb(300,0,0)", RGBColor(255, 0, 0)},
        {"rgb(1,2,3,4)", RGBColor(1, 2, 3)},
        {"rgb(5)", RGBColor(0, 0, 5)},
        {"rgb(12.5,13.5,0)", RGBColor(12, 14, 0)},   // halves go to the even neighbour
        {"RGB(1,2,3)", RGBColor(1, 2, 3)},
        {"rgb()", 0},
        {"rgb(  7 ,  8 , 9 )", RGBColor(7, 8, 9)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColorValueToRGB(t(c.text)), c.colour) << c.text;
}

TEST(ColourValues, ComponentReaders)
{
    EXPECT_EQ(GetHexRed(t("#abc")), 0xaa);
    EXPECT_EQ(GetHexGreen(t("#a1b2c3")), 0xb2);
    EXPECT_EQ(GetHexBlue(t("#a1b2c3")), 0xc3);
    EXPECT_EQ(GetHexRed(t("#zz0000")), 0);
    EXPECT_EQ(GetHexRed(t("#1234")), 0);
    EXPECT_EQ(GetHexRed(t("")), 0);
    EXPECT_EQ(GetRGBFunctionRed(t("rgb(5)")), 0);
    EXPECT_EQ(GetRGBFunctionGreen(t("rgb(1,2)")), 0);
    EXPECT_EQ(GetRGBFunctionBlue(t("rgb(1,2)")), 1);   // fewer than two commas: the whole argument text
    EXPECT_EQ(GetRGBFunctionBlue(t("rgb(1.5.9,0,200.5)")), 200);
    EXPECT_EQ(GetRGBFunctionRed(t("rgb(99999999999999999999,0,0)")), 255);
}

// Recognition and conversion differ: "orange" and "inherit" count as colour values though both
// convert to 0, while "transparent" converts to a colour yet is not a colour value. The rgb() test
// rejects a trailing blank, a minus sign and semicolons, but accepts empty parentheses.
TEST(ColourValues, FormTests)
{
    const struct {
        const char *text;
        bool hex, rgb, value;
    } cases[] = {
        {"#abc", true, false, true},
        {"abc", false, false, false},
        {"#abcd", false, false, false},
        {"#abcdeg", false, false, false},
        {"RGB(1,2,3)", false, true, true},
        {"rgb()", false, true, true},
        {"rgb(1,2,3) ", false, false, false},
        {"rgb(-1,0,0)", false, false, false},
        {"rgb(1;2;3)", false, false, false},
        {"rgb(", false, false, false},
        {"inherit", false, false, true},
        {"orange", false, false, true},
        {"Red", false, false, false},
        {"windowtext", false, false, true},
        {"WindowText", false, false, false},
        {"transparent", false, false, false},
        {"", false, false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsHexColor(t(c.text)), c.hex) << c.text;
        EXPECT_EQ(IsRGBColor(t(c.text)), c.rgb) << c.text;
        EXPECT_EQ(IsColorValue(t(c.text)), c.value) << c.text;
    }
    EXPECT_TRUE(IsColorKeyword(t("inherit")));
    EXPECT_FALSE(IsColorKeyword(t("buttonface")));
    EXPECT_TRUE(IsSystemColorKeyword(t("buttonface")));
    EXPECT_FALSE(IsSystemColorKeyword(t("red")));
    for (QChar c : t("0123456789abcdefABCDEF"))
        EXPECT_TRUE(IsHexDigit(c));
    for (QChar c : t("gG#x "))
        EXPECT_FALSE(IsHexDigit(c));
    for (QChar c : t("0123456789,.% "))
        EXPECT_TRUE(IsRGBArgumentChar(c));
    for (QChar c : t("-\ta)("))
        EXPECT_FALSE(IsRGBArgumentChar(c));
}

// The writers read the integer's three low bytes whatever it holds. So a system-colour reference
// writes like any colour, and -1, with every bit set, writes as ffffff.
TEST(ColourValues, WritingColours)
{
    const struct {
        int colour;
        const char *hex;
        const char *arguments;
    } cases[] = {
        {255, "ff0000", "255, 0, 0"},
        {RGBColor(0x12, 0xab, 0x05), "12ab05", "18, 171, 5"},
        {0, "000000", "0, 0, 0"},
        {SystemColorReference(15), "0f0000", "15, 0, 0"},
        {-1, "ffffff", "255, 255, 255"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RGBToHexDigits(c.colour), t(c.hex)) << c.colour;
        EXPECT_EQ(RGBToArgumentList(c.colour), t(c.arguments)) << c.colour;
    }
    // A colour read from CSS and written back gives the same digits.
    EXPECT_EQ(RGBToHexDigits(ColorValueToRGB(t("#1A2b3C"))), t("1a2b3c"));
    EXPECT_TRUE(IsSystemColorReference(SystemColorReference(24)));
    EXPECT_EQ(SystemColorIndex(SystemColorReference(24)), 24);
    EXPECT_FALSE(IsSystemColorReference(RGBColor(255, 255, 255)));
}

// The keyword lists have fixed sizes and order. The loop ties the system list to the converter,
// which must map every name in it to a system-colour reference.
TEST(ColourValues, KeywordLists)
{
    const QStringList names = LoadColorKeywords();
    ASSERT_EQ(names.size(), 18);
    EXPECT_EQ(names.first(), u"inherit");
    EXPECT_EQ(names.last(), u"yellow");
    const QStringList system = LoadSystemColorKeywords();
    ASSERT_EQ(system.size(), 27);
    EXPECT_EQ(system.first(), u"activeborder");
    EXPECT_EQ(system.last(), u"windowtext");
    // Every system colour name converts to a system-colour reference.
    for (const QString &name : system)
        EXPECT_TRUE(IsSystemColorReference(ColorValueToRGB(name))) << name.toStdString();
}
