#include <gtest/gtest.h>

#include "model/ValueLists.h"
#include "properties/ColourEditorModes.h"

namespace {
struct ColourModes : ::testing::Test {
    static void SetUpTestSuite() { InitValueLists(); }
};
TEST(ColourEditorModes, ColourWordsOfAShorthand)
{
    for (const char *word : {"red", "#fff", "#c", "#", "transparent", "currentColor", "rgba(0,0,0,0)", "rgb(1, 2, 3)",
                             "hsl(0 0% 50%)", "hsla(0, 0%, 50%, .5)", "oklch(70% 0.1 200)", "color-mix(in srgb, red, blue)"})
        EXPECT_TRUE(IsColourToken(QString::fromLatin1(word))) << word;
    for (const char *word : {"", "solid", "1px", "var(--c)", "url(a.png)", "rgba(0,0,0", "linear-gradient(red, blue)"})
        EXPECT_FALSE(IsColourToken(QString::fromLatin1(word))) << word;
}

} // namespace

TEST_F(ColourModes, LoadedValuesFindTheirMode)
{
    const struct {
        const char *value;
        ColourMode mode;
        const char *rgbBox, *hexBox;
    } cases[] = {
        {"red", ColourMode::Keywords, nullptr, nullptr},
        {"inherit", ColourMode::Keywords, nullptr, nullptr},
        {"buttonface", ColourMode::UIKeywords, nullptr, nullptr},
        {"#FF0000", ColourMode::Hex, nullptr, "FF0000"},
        {"#abc", ColourMode::Hex, nullptr, "abc"},
        {"RGB(10,20,30)", ColourMode::RGB, "10,20,30", nullptr},
        {"rgb(50%, 0%, 10%)", ColourMode::RGB, "50%, 0%, 10%", nullptr},
        // Other functions keep their names: shown as written in the list
        {"rgba(0, 0, 0, .5)", ColourMode::Current, nullptr, nullptr},
        {"rgb", ColourMode::Current, nullptr, nullptr},
        {"RED", ColourMode::Keywords, nullptr, nullptr}, // keywords in any letter case, as CSS reads them
        {"transparent", ColourMode::Current, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        const QString v = QString::fromLatin1(c.value);
        EXPECT_EQ(ColourModeForValue(v), c.mode) << c.value;
        if (c.rgbBox)
            EXPECT_EQ(RGBBoxTextFor(v), QString::fromLatin1(c.rgbBox)) << c.value;
        if (c.hexBox)
            EXPECT_EQ(HexBoxTextFor(v), QString::fromLatin1(c.hexBox)) << c.value;
    }
}

TEST_F(ColourModes, ValueOfEachMode)
{
    EXPECT_EQ(ComposeColourValue(ColourMode::RGB, "red", "10,20,30", "fff"), "rgb(10,20,30)");
    EXPECT_EQ(ComposeColourValue(ColourMode::RGB, "red", "", "fff"), "");
    EXPECT_EQ(ComposeColourValue(ColourMode::Hex, "red", "1,2,3", "FF0000"), "#FF0000");   // case kept
    EXPECT_EQ(ComposeColourValue(ColourMode::Hex, "red", "1,2,3", ""), "");
    EXPECT_EQ(ComposeColourValue(ColourMode::Keywords, "red", "1,2,3", "fff"), "red");
    EXPECT_EQ(ComposeColourValue(ColourMode::NoMode, "navy", "", ""), "navy");
}

TEST_F(ColourModes, BoxesJudgeTheirText)
{
    const struct {
        ColourMode box;
        const char *text;
        bool valid;
    } cases[] = {
        {ColourMode::Hex, "ff", false},      {ColourMode::Hex, "fff", true},       {ColourMode::Hex, "ffff", true} /* four digits: with alpha */,
        {ColourMode::Hex, "FF0000", true},   {ColourMode::Hex, "", false},         {ColourMode::RGB, "10,20,30", true},
        {ColourMode::RGB, "50%, 0%, 10%", true}, {ColourMode::RGB, "", true},      // "rgb()" has only allowed characters
        {ColourMode::RGB, "1;2", false},
        // Today's forms, as the value checker takes them.
        {ColourMode::Hex, "ABCDEF80", true}, {ColourMode::RGB, "0 0 0 / 50%", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColourBoxTextValid(c.box, QString::fromLatin1(c.text)), c.valid) << c.text;
}

// A whole colour in a part's box is that colour; the box's own parts are not.
TEST_F(ColourModes, AWholeColourInAPartsBoxIsThatColour)
{
    const struct {
        ColourMode box;
        const char *text;
        const char *colour;
    } cases[] = {
        {ColourMode::Hex, "#ff0000", "#ff0000"},
        {ColourMode::RGB, "rgb(255, 0, 0)", "rgb(255, 0, 0)"},
        {ColourMode::RGB, " hsl(0 100% 50%) ", "hsl(0 100% 50%)"},
        {ColourMode::Hex, "red", "red"},
        {ColourMode::Hex, "ff0000", ""},
        {ColourMode::RGB, "255, 0, 0", ""},
        {ColourMode::Hex, "#ff", "#ff"},   // "#" and digits: a colour being given whole, painted bad until it is one
        {ColourMode::Hex, "zz", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WholeColourInBox(c.box, QString::fromLatin1(c.text)), QString::fromLatin1(c.colour)) << c.text;
}

TEST_F(ColourModes, TypedKeysPerBox)
{
    // The clipboard keys (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X) act on either box as in any text field.
    const char16_t clipboard[] = {1, 3, 22, 24};
    for (ColourMode box : {ColourMode::Hex, ColourMode::RGB}) {
        for (char16_t ok : clipboard)
            EXPECT_TRUE(ColourBoxAcceptsKey(box, ok)) << int(ok);
    }
    for (char16_t ok : {u'0', u'a', u'F', char16_t(8)})
        EXPECT_TRUE(ColourBoxAcceptsKey(ColourMode::Hex, ok)) << int(ok);
    for (char16_t no : {u'g', u'#', u' ', char16_t(2), char16_t(26)})
        EXPECT_FALSE(ColourBoxAcceptsKey(ColourMode::Hex, no)) << int(no);
    for (char16_t ok : {u'1', u',', u'.', u'%', u' ', u'/', char16_t(8)})
        EXPECT_TRUE(ColourBoxAcceptsKey(ColourMode::RGB, ok)) << int(ok);
    for (char16_t no : {u'a', u'(', u')', char16_t(2)})
        EXPECT_FALSE(ColourBoxAcceptsKey(ColourMode::RGB, no)) << int(no);
}

TEST(ColourEditorModes, SheetColoursAreOfferedAsColours)
{
    EXPECT_EQ(CurrentColourEntry(QStringLiteral("red !important")), QStringLiteral("red"));
    EXPECT_EQ(CurrentColourEntry(QStringLiteral(" transparent ! important ")), QStringLiteral("transparent"));
    EXPECT_EQ(CurrentColourEntry(QStringLiteral("color-mix(\n    in srgb,\r\n    var(--a) 50%,\n    #fff\n  ) ")),
              QStringLiteral("color-mix(in srgb, var(--a) 50%, #fff)"));
    EXPECT_EQ(CurrentColourEntry(QStringLiteral("rgb(0 0 0 / 50%)")), QStringLiteral("rgb(0 0 0 / 50%)"));
    EXPECT_EQ(CurrentColourEntry(QStringLiteral("  ")), QString());
}
