#include <gtest/gtest.h>

#include "properties/ClipValue.h"

namespace {

TEST(ClipValue, ReadsTypesAndSides)
{
    const struct {
        const char *value;
        const char *type;
        QStringList sides;
        bool commas;
        bool important;
    } cases[] = {
        {"rect(1px 2px 3px 4px)", "rectangle", {"1px", "2px", "3px", "4px"}, false, false},
        {"AUTO", "auto", {}, false, false},
        {"Inherit", "inherit", {}, false, false},
        {"rect(5px)", "rectangle", {"5px"}, false, false},
        // without a ")" nothing is read
        {"1px 2px 3px 4px", "", {}, false, false},
        {"", "", {}, false, false},
        // commas separate sides, with or without blanks
        {"rect(1px, 2px, 3px, 4px)", "rectangle", {"1px", "2px", "3px", "4px"}, true, false},
        {"rect(0,0,0,0)", "rectangle", {"0", "0", "0", "0"}, true, false},
        // the marker is split off before the value is read
        {"rect(1px 2px 3px 4px) !important", "rectangle", {"1px", "2px", "3px", "4px"}, false, true},
        {"auto !important", "auto", {}, false, true},
        // "auto" sides are the empty sides the editor writes as "auto"
        {"rect(auto 5px Auto auto)", "rectangle", {"", "5px", "", ""}, false, false},
        // a fifth side is passed over; runs of separators give no empty side
        {"rect( 1px  2px\t3px 4px 9px )", "rectangle", {"1px", "2px", "3px", "4px"}, false, false},
        // no "(": what stands before the ")" is the sides
        {"1px 2px)", "rectangle", {"1px", "2px"}, false, false},
        // a side written as a function is one side
        {"rect(calc(1px + 2px), 0, auto, var(--l, 0))", "rectangle", {"calc(1px + 2px)", "0", "", "var(--l, 0)"}, true,
         false},
    };
    for (const auto &c : cases) {
        const ClipValue read = ReadClipValue(QString::fromUtf8(c.value));
        EXPECT_EQ(read.type, QLatin1String(c.type)) << c.value;
        EXPECT_EQ(read.sides, c.sides) << c.value;
        EXPECT_EQ(read.commas, c.commas) << c.value;
        EXPECT_EQ(read.important, c.important) << c.value;
    }
}

TEST(ClipValue, WritesTypesAndFillsEmptySidesWithAuto)
{
    const struct {
        const char *type;
        ClipSides sides;
        bool commas;
        const char *text;
    } cases[] = {
        {"rectangle", {"1px", "2px", "3px", "4px"}, false, "rect(1px 2px 3px 4px)"},
        {"rectangle", {"1px", "2px", "3px", "4px"}, true, "rect(1px, 2px, 3px, 4px)"},
        // an empty side would move the others: it is written "auto"
        {"rectangle", {"", "5px", "", ""}, false, "rect(auto 5px auto auto)"},
        {"rectangle", {"5px", "", "", ""}, false, "rect(5px auto auto auto)"},
        {"rectangle", {}, false, ""},
        // the keyword types stand alone whatever the sides hold
        {"inherit", {"1px", "2px", "3px", "4px"}, false, "inherit"},
        {"auto", {"1px", "", "", ""}, false, "auto"},
        // the empty type writes the sides too
        {"", {"5px", "", "", ""}, false, "rect(5px auto auto auto)"},
        {"", {}, false, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ClipValueText(QLatin1String(c.type), c.sides, c.commas), QLatin1String(c.text)) << c.text;

    // what is read is written back as it was
    for (const char *value : {"rect(1px 2px 3px 4px)", "rect(0, 0, 0, 0)", "rect(auto 5px auto auto)"}) {
        const ClipValue read = ReadClipValue(QString::fromLatin1(value));
        const ClipSides sides{read.sides.value(0), read.sides.value(1), read.sides.value(2), read.sides.value(3)};
        EXPECT_EQ(ClipValueText(read.type, sides, read.commas), QLatin1String(value));
    }
}

TEST(ClipValue, SidesAreEnabledInAChain)
{
    const struct {
        const char *type;
        ClipSides sides;
        bool any;
        bool top, right, bottom, left;
    } cases[] = {
        {"rectangle", {}, true, true, false, false, false},
        {"rectangle", {"5px", "", "", ""}, true, true, true, false, false},
        {"rectangle", {"1px", "2px", "3px", ""}, true, true, true, true, true},
        // a gap stops the chain only where it stands
        {"rectangle", {"", "2px", "", ""}, true, true, false, true, false},
        {"auto", {"1px", "2px", "3px", "4px"}, false, false, false, false, false},
        {"", {"1px", "2px", "3px", "4px"}, false, false, false, false, false},
    };
    for (const auto &c : cases) {
        const ClipEnabling enabling = ClipSidesToEnable(QLatin1String(c.type), c.sides);
        EXPECT_EQ(enabling.anyEnabled, c.any) << c.type;
        const bool expected[] = {c.top, c.right, c.bottom, c.left};
        for (int side = 0; side < 4; ++side)
            EXPECT_EQ(enabling.enable[side], expected[side]) << c.type << " side " << side;
    }
}

} // namespace
