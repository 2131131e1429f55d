#include <gtest/gtest.h>

#include "properties/PairValue.h"

namespace {

TEST(PairValue, SplitAtTheFirstBlankAndJoinedBack)
{
    const struct {
        const char *value;
        PairParts parts;
        const char *joined;
    } cases[] = {
        {"left top", {"left", "top", true}, "left top"},
        {"10px", {"10px", "", false}, "10px"},
        {"left  top", {"left", " top", true}, "left  top"},   // the second part keeps its leading blank
        {"1px 2px 3px", {"1px", "2px 3px", true}, "1px 2px 3px"},
        {" top", {"", "top", true}, " top"},                  // an empty first part: a blank, then the second
        {"left ", {"left", "", true}, "left"},                // trailing blanks go
        {"left\ttop", {"left\ttop", "", false}, "left\ttop"}, // only the space character splits
        {"calc(50% - 1px) top", {"calc(50% - 1px)", "top", true}, "calc(50% - 1px) top"},   // a function whole
        {"var(--x, 1px 2px)", {"var(--x, 1px 2px)", "", false}, "var(--x, 1px 2px)"},
        // Three or four parts are two keywords, each with its offset: the offset goes with its keyword.
        {"right 10px top", {"right 10px", "top", true}, "right 10px top"},
        {"left top 5%", {"left", "top 5%", true}, "left top 5%"},
        {"right 10px bottom 2em", {"right 10px", "bottom 2em", true}, "right 10px bottom 2em"},
        {"right calc(1px + 2%) top", {"right calc(1px + 2%)", "top", true}, "right calc(1px + 2%) top"},
    };
    for (const auto &c : cases) {
        const PairParts parts = SplitPairValue(QString::fromUtf8(c.value));
        EXPECT_EQ(parts, c.parts) << c.value;
        EXPECT_EQ(JoinPairValue(parts.first, parts.second), QString::fromUtf8(c.joined)) << c.value;
    }
    EXPECT_EQ(JoinPairValue("", ""), QString());
}

// An emptied first part is written as its initial value, so the second keeps meaning the second.
TEST(PairValue, AnEmptiedFirstPartLeavesTheSecondWhereItIs)
{
    const struct {
        const char *property, *first, *second, *joined;
    } cases[] = {
        {"border-spacing", "", "4px", "0 4px"},
        {"border-spacing", "", "", ""},
        {"border-spacing", "2px", "", "2px"},
        {"border-spacing", "2px", "4px", "2px 4px"},
        {"background-position", "", "10px", "center 10px"},
        {"background-position", "", "top", "center top"},
    };
    for (const auto &c : cases) {
        const QString property = QString::fromLatin1(c.property);
        EXPECT_EQ(JoinPairValue(c.first, c.second, EmptyPairFirstPart(property)), QString::fromLatin1(c.joined))
            << c.property << " [" << c.first << "|" << c.second << "]";
    }
}

TEST(PairValue, OffsetsApplyOnlyToPositionedBoxes)
{
    for (const char *on : {"relative", "fixed", "absolute"})
        EXPECT_TRUE(PositionUsesOffsets(QString::fromLatin1(on))) << on;
    for (const char *off : {"static", "inherit", "", "Relative", " absolute"})
        EXPECT_FALSE(PositionUsesOffsets(QString::fromLatin1(off))) << off;
}

} // namespace
