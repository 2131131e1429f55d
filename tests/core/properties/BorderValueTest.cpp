#include <gtest/gtest.h>

#include "properties/BorderValue.h"

namespace {

// The tokens of a value as "part:text" items, so a table can say where each one goes.
QStringList sorted(const EdgeValue &value)
{
    QStringList items;
    for (const EdgeToken &token : value.tokens) {
        const char *part = token.part == EdgePart::Width   ? "w"
                           : token.part == EdgePart::Color ? "c"
                           : token.part == EdgePart::Style ? "s"
                                                           : "o";
        items << QLatin1String(part) + QLatin1Char(':') + token.text;
    }
    return items;
}

TEST(BorderValue, TokensAreSortedByKind)
{
    const struct {
        const char *value;
        EdgeKind kind;
        QStringList tokens;
        bool important;
    } cases[] = {
        {"1px solid red", EdgeKind::Border, {"w:1px", "s:solid", "c:red"}, false},
        {"thin solid red", EdgeKind::Outline, {"w:thin", "s:solid", "c:red"}, false},
        {"2px dotted #ff0000", EdgeKind::Outline, {"w:2px", "s:dotted", "c:#ff0000"}, false},
        {"0", EdgeKind::Outline, {"w:0"}, false},
        {"thin thick", EdgeKind::Border, {"w:thin", "w:thick"}, false},
        // a CSS-wide keyword is the whole value, shown as the style
        {"inherit", EdgeKind::Border, {"s:inherit"}, false},
        {"revert", EdgeKind::Outline, {"s:revert"}, false},
        // keywords in any letter case, as CSS reads them
        {"THIN", EdgeKind::Border, {"w:THIN"}, false},
        {"1PX DASHED RED", EdgeKind::Outline, {"w:1PX", "s:DASHED", "c:RED"}, false},
        // a vendor's word is the part the others leave: "auto" may be a style or a colour, and is the style
        {"5px auto -webkit-focus-ring-color", EdgeKind::Outline,
         {"w:5px", "s:auto", "c:-webkit-focus-ring-color"}, false},
        {"-webkit-focus-ring-color auto 5px", EdgeKind::Outline,
         {"c:-webkit-focus-ring-color", "s:auto", "w:5px"}, false},
        // the longhands' own grammar tells the parts: "auto" is an outline style, "hidden" a border style, and
        // every colour CSS reads is a colour
        {"1px hidden #abc", EdgeKind::Border, {"w:1px", "s:hidden", "c:#abc"}, false},
        {"2px auto color-mix(in srgb, red 50%, blue)", EdgeKind::Outline,
         {"w:2px", "s:auto", "c:color-mix(in srgb, red 50%, blue)"}, false},
        // a var() stands for the part the others leave, two of them for two parts in the order width, style,
        // colour; what cannot be told is of no part
        {"1px solid var(--c, #ccc)", EdgeKind::Border, {"w:1px", "s:solid", "c:var(--c, #ccc)"}, false},
        {"var(--w) solid red", EdgeKind::Border, {"w:var(--w)", "s:solid", "c:red"}, false},
        {"var(--pico-border-width) solid var(--pico-border-color)", EdgeKind::Border,
         {"w:var(--pico-border-width)", "s:solid", "c:var(--pico-border-color)"}, false},
        {"calc(1px + 1px) var(--s) red", EdgeKind::Border, {"w:calc(1px + 1px)", "s:var(--s)", "c:red"}, false},
        {"var(--b)", EdgeKind::Border, {"o:var(--b)"}, false},
        {"1px var(--rest)", EdgeKind::Outline, {"w:1px", "o:var(--rest)"}, false},
        // today's colour functions, and a "#" colour still being typed, are the colour
        {"solid 1px rgba(0,0,0,0)", EdgeKind::Outline, {"s:solid", "w:1px", "c:rgba(0,0,0,0)"}, false},
        {"1px solid hsl(0 0% 50%)", EdgeKind::Border, {"w:1px", "s:solid", "c:hsl(0 0% 50%)"}, false},
        {"1px solid #c", EdgeKind::Border, {"w:1px", "s:solid", "c:#c"}, false},
        // the marker never reaches the style
        {"1px solid red !important", EdgeKind::Border, {"w:1px", "s:solid", "c:red"}, true},
        {"thin solid red ! IMPORTANT", EdgeKind::Outline, {"w:thin", "s:solid", "c:red"}, true},
        // a colour function stays one token
        {"1px solid rgb(255, 0, 0)", EdgeKind::Border, {"w:1px", "s:solid", "c:rgb(255, 0, 0)"}, false},
        // each kind's own colour keyword is a colour, not a style
        {"1px solid transparent", EdgeKind::Border, {"w:1px", "s:solid", "c:transparent"}, false},
        {"solid invert", EdgeKind::Outline, {"s:solid", "c:invert"}, false},
        {"", EdgeKind::Border, {}, false},
        {"  medium\t double  ", EdgeKind::Border, {"w:medium", "s:double"}, false},
    };
    for (const auto &c : cases) {
        const EdgeValue read = ReadEdgeValue(QString::fromUtf8(c.value), c.kind);
        EXPECT_EQ(sorted(read), c.tokens) << c.value;
        EXPECT_EQ(read.important, c.important) << c.value;
    }
}

TEST(BorderValue, AChangeRewritesOnlyItsPartsToken)
{
    const struct {
        const char *value;
        EdgeKind kind;
        EdgePart part;
        const char *text, *written;
    } cases[] = {
        {"5px auto -webkit-focus-ring-color", EdgeKind::Outline, EdgePart::Width, "4px",
         "4px auto -webkit-focus-ring-color"},
        {"1px solid var(--c, #ccc)", EdgeKind::Border, EdgePart::Width, "2px", "2px solid var(--c, #ccc)"},
        {"1px solid var(--c, #ccc) !important", EdgeKind::Border, EdgePart::Style, "dashed",
         "1px dashed var(--c, #ccc)"},
        {"solid", EdgeKind::Border, EdgePart::Color, "red", "solid red"},
        {"1px solid red", EdgeKind::Border, EdgePart::Color, "", "1px solid"},
        // each typed key replaces the colour the field wrote before it, and a colour function read
        {"1px solid #c", EdgeKind::Border, EdgePart::Color, "#ca", "1px solid #ca"},
        {"solid 1px rgba(0,0,0,0)", EdgeKind::Outline, EdgePart::Color, "#f", "solid 1px #f"},
        // a var() is replaced in the part it stands for; a CSS-wide keyword gives way to the part
        {"var(--pico-border-width) solid var(--pico-border-color)", EdgeKind::Border, EdgePart::Width, "3px",
         "3px solid var(--pico-border-color)"},
        {"var(--pico-outline-width) solid var(--pico-primary-focus)", EdgeKind::Outline, EdgePart::Width, "thick",
         "thick solid var(--pico-primary-focus)"},
        {"0.1rem solid var(--c)", EdgeKind::Border, EdgePart::Color, "red", "0.1rem solid red"},
        {"revert", EdgeKind::Outline, EdgePart::Style, "dotted", "dotted"},
        {"inherit", EdgeKind::Border, EdgePart::Width, "2px", "2px"},
        // a vendor's colour word is the colour a new colour replaces, never one beside it
        {"-webkit-focus-ring-color auto 5px", EdgeKind::Outline, EdgePart::Color, "#0f0", "#0f0 auto 5px"},
        // and so is the first key of a colour typed over it
        {"-webkit-focus-ring-color auto 5px", EdgeKind::Outline, EdgePart::Color, "#0", "#0 auto 5px"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RewriteEdgeValue(QString::fromUtf8(c.value), c.kind, c.part, QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.written))
            << c.value;
}

// A part a var() may hold already cannot be written beside it: nothing is given, and the editor writes the part's
// longhand after the shorthand.
TEST(BorderValue, APartAVarMayHoldIsNotWrittenIntoTheValue)
{
    EXPECT_EQ(RewriteEdgeValue(QStringLiteral("2px var(--rest)"), EdgeKind::Border, EdgePart::Color,
                               QStringLiteral("red")),
              std::nullopt);
    EXPECT_EQ(RewriteEdgeValue(QStringLiteral("2px var(--rest)"), EdgeKind::Border, EdgePart::Width,
                               QStringLiteral("3px")),
              QStringLiteral("3px var(--rest)"));
    // A value in an old browser's hack is dropped by current browsers: a part goes after it, never beside the
    // hacked colour.
    EXPECT_EQ(RewriteEdgeValue(QStringLiteral("1px solid red\\9"), EdgeKind::Border, EdgePart::Color,
                               QStringLiteral("#0f0")),
              std::nullopt);
}

TEST(BorderValue, WrittenAsWidthColourStyle)
{
    EXPECT_EQ(EdgeValueText("thin", "red", "solid"), QStringLiteral("thin red solid"));
    EXPECT_EQ(EdgeValueText("", "blue", "solid"), QStringLiteral("blue solid"));
    EXPECT_EQ(EdgeValueText("1px", "red", ""), QStringLiteral("1px red"));
    EXPECT_EQ(EdgeValueText("", "", ""), QString());
    EXPECT_EQ(EdgeValueText("", "rgb(1, 2, 3)", ""), QStringLiteral("rgb(1, 2, 3)"));
}

TEST(BorderValue, DeclarationsAndNumbersFindTheirTab)
{
    // the shorthand and the three longhands of all sides together and of each side: twenty names
    const char *const sides[] = {"", "-top", "-left", "-bottom", "-right"};
    for (int tab = 1; tab <= kBorderTabCount; ++tab) {
        for (const char *part : {"", "-color", "-style", "-width"}) {
            const QString name = QLatin1String("border") + QLatin1String(sides[tab - 1]) + QLatin1String(part);
            EXPECT_EQ(BorderTabForDeclaration(name), tab) << qPrintable(name);
        }
    }
    for (const char *other : {"border-spacing", "border-collapse", "border-top-left-radius", "border-topx",
                              "border-color-x", "outline", "", "BORDER"})
        EXPECT_EQ(BorderTabForDeclaration(QLatin1String(other)), 0) << other;   // names come lower-cased

    const struct {
        int number;
        int tab;
        bool hasPart;
        EdgePart part;
    } numbers[] = {
        {1052, 1, false, {}},  {1053, 1, true, EdgePart::Color}, {1054, 1, true, EdgePart::Width},
        {1059, 1, true, EdgePart::Style}, {1055, 2, false, {}}, {1060, 2, true, EdgePart::Style},
        {1061, 2, true, EdgePart::Width}, {1062, 2, true, EdgePart::Color}, {1056, 3, false, {}},
        {1065, 3, true, EdgePart::Color}, {1067, 4, true, EdgePart::Width}, {1058, 5, false, {}},
        {1069, 5, true, EdgePart::Style}, {1071, 5, true, EdgePart::Color}, {1072, 0, false, {}},
        {1051, 0, false, {}},
    };
    for (const auto &n : numbers) {
        EXPECT_EQ(BorderTabForProperty(n.number), n.tab) << n.number;
        EdgePart part = EdgePart::Width;
        EXPECT_EQ(EdgePartForProperty(n.number, &part), n.hasPart) << n.number;
        if (n.hasPart)
            EXPECT_EQ(part, n.part) << n.number;
    }
    EdgePart part;
    ASSERT_TRUE(EdgePartForProperty(1076, &part));
    EXPECT_EQ(part, EdgePart::Color);
    EXPECT_FALSE(EdgePartForProperty(1073, &part));   // the outline shorthand names no part

    for (int tab = 1; tab <= kBorderTabCount; ++tab)
        EXPECT_EQ(BorderTabForProperty(BorderTabPropertyNumber(tab)), tab);
    EXPECT_EQ(BorderTabPropertyNumber(0), 0);
    EXPECT_EQ(BorderTabCaption(3), QStringLiteral("left"));
}

} // namespace
