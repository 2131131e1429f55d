#include <gtest/gtest.h>

#include "model/LengthValues.h"

namespace {
QString t(const char *s)
{
    return QString::fromUtf8(s);
}
} // namespace

TEST(LengthValues, UnitTestIsASubstringTest)
{
    for (const char *yes : {"px", "%", "number", "pc", "", "um", "ber", "m", "x p", "em ex"})
        EXPECT_TRUE(IsLengthUnit(t(yes))) << yes;
    for (const char *no : {"PX", "q", "pxx", "Em", "numbers"})
        EXPECT_FALSE(IsLengthUnit(t(no))) << no;
}

TEST(LengthValues, UnitSuffix)
{
    const struct {
        const char *value, *suffix;
    } cases[] = {
        {"12px", "px"}, {"12px   ", "px"}, {"50%", "%"}, {"2em3", ""}, {"1.5EM", ""},
        {"5%px", "%"},  {"12px\t", ""},   {"", ""},     {"3pc", "pc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetUnitSuffix(t(c.value)), t(c.suffix)) << c.value;
}

TEST(LengthValues, Lengths)
{
    const struct {
        const char *text;
        bool signedOk, unsignedOk;
    } cases[] = {
        {"0", true, true},       {"5px", true, true},     {"-5px", true, false},   {"+1.5em", true, true},
        {"50%", true, true},     {"-50%", true, false},   {"5 px", true, true},    {"5", false, false},
        {"10", false, false},    {"px", false, false},    {"%", false, false},     {"5PX", false, false},
        {"0px5", false, false},  {"", false, false},      {"5um", true, true},     {"-x", false, false},
        {"--5px", true, false},  {"+5px", true, true},    {"-0px", true, false},   {"1.2.3px", false, false},
        {".5em", true, true},    {"+%", false, false},    {" 5 px", true, true},   {"5.px", true, true},
        {"a5px", false, false},  {"+-5px", true, true},   {"5 5px", false, false}, {"1e3px", false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsLengthValue(t(c.text)), c.signedOk) << c.text;
        EXPECT_EQ(IsUnsignedLengthValue(t(c.text)), c.unsignedOk) << c.text;
    }
}

TEST(LengthValues, URLAndClip)
{
    for (const char *yes : {"url(a.gif)", "URL(a.gif", "None", "none", "url("})
        EXPECT_TRUE(IsURLValue(t(yes))) << yes;
    for (const char *no : {"a.gif", "", "nonex", " url(a)"})
        EXPECT_FALSE(IsURLValue(t(no))) << no;

    const struct {
        const char *text;
        bool clip;
    } clips[] = {
        {"rect(1px 2px 3px 4px)", true},
        {"rect(1px, 2px, 3px, 4px)", true},
        {"rect(1px,2px,3px,4px)", false},
        {"rect(1px 2px 3px)", false},
        {"RECT(1px 2px 3px 4px)", false},
        {"AUTO", true},
        {"Inherit", true},
        {"rect(1px  2px 3px 4px)", true},
        {"rect(1px 2px 3px 4px", false},
        {"rect(a b c d) trailing", true},
        {"", false},
    };
    for (const auto &c : clips)
        EXPECT_EQ(IsClipValue(t(c.text)), c.clip) << c.text;
}
