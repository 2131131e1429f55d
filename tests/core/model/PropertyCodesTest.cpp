#include <gtest/gtest.h>

#include "model/PropertyCodes.h"

TEST(PropertyCodes, NamesToCodes)
{
    const struct {
        const char *name;
        int code;
    } cases[] = {
        {"font-size", 1001},        {"Color", 1004},            {"COLOR", 1004},
        {" color", 999},            {"color ", 999},            {"border-right-color", 1071},
        {"margin", 1083},           {"margin-top", 1084},       {"margin-left", 1085},
        {"margin-bottom", 1086},    {"Margin-Right", 1087},     {"voice-family", 1106},
        {"content", 1106},          {"font", 1000},             {"direction", 999},
        {"text-direction", 1045},   {"generic", 999},           {"", 999},
        {"padding", 1024},          {"quotes", 1101},           {"counter-reset", 1103},
        {"page", 1082},             {"marks", 1088},            {"empty-cells", 1100},
        {"outline-color", 1076},    {"z-index", 1041},          {"background-position", 1018},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PropertyNameToNumber(QString::fromUtf8(c.name)), c.code) << c.name;
}

TEST(PropertyCodes, CodesToNames)
{
    const struct {
        int code;
        const char *name;
    } cases[] = {
        {1001, "font-size"},   {1004, "color"},      {1011, "font-family"},   {1019, "margin"},
        {1083, "margin"},      {1021, "margin-left"}, {1085, "margin-left"},  {1045, "text-direction"},
        {1071, "border-right-color"}, {1101, "quotes"}, {1103, "counter-reset"}, {1106, "content"},
        {1000, "generic"},     {999, "generic"},     {998, "generic"},        {1102, "generic"},
        {1107, "generic"},     {0, "generic"},       {5, "generic"},          {-1, "generic"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PropertyNumberToName(c.code), QString::fromUtf8(c.name)) << c.code;
}

TEST(PropertyCodes, RoundTrips)
{
    // Every named code comes back from its name, except the margins 1019..1023 (they come back as the page-box
    // codes) and content, whose name "content" is shared with nothing else.
    int named = 0;
    for (int code = 1001; code <= 1106; ++code) {
        const QString name = PropertyNumberToName(code);
        if (code == 1102) {
            EXPECT_EQ(name, u"generic");
            continue;
        }
        ++named;
        const int expected = (code >= 1019 && code <= 1023) ? code + 64 : code;
        EXPECT_EQ(PropertyNameToNumber(name), expected) << code;
        EXPECT_TRUE(IsPropertyName(name)) << code;
    }
    EXPECT_EQ(named, 105);
}

TEST(PropertyCodes, PropertyTests)
{
    EXPECT_FALSE(IsPropertyNumber(999));
    EXPECT_TRUE(IsPropertyNumber(1000));
    EXPECT_TRUE(IsPropertyNumber(1107));
    EXPECT_FALSE(IsPropertyNumber(18));
    EXPECT_TRUE(IsPropertyName(QStringLiteral("font")));
    EXPECT_TRUE(IsPropertyName(QStringLiteral("voice-family")));
    EXPECT_FALSE(IsPropertyName(QStringLiteral("direction")));
    EXPECT_FALSE(IsPropertyName(QString()));
}
