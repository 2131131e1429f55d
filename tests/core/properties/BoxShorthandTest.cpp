#include <gtest/gtest.h>

#include "properties/BoxShorthand.h"

namespace {

TEST(BoxShorthand, ValuesAreSpreadOverTheSides)
{
    const struct {
        const char *value;
        int count;
        bool important;
        BoxSides sides;
    } cases[] = {
        {"5px", 1, false, {}},   // one value is the "all" editor's, not spread
        {"1px 2px", 2, false, {"1px", "2px", "1px", "2px"}},
        {"1px 2px 3px", 3, false, {"1px", "2px", "3px", "2px"}},
        {"1px 2px 3px 4px", 4, false, {"1px", "2px", "3px", "4px"}},
        {"1px 2px 3px 4px 5px", 5, false, {"1px", "2px", "3px", "4px"}},   // the fifth is passed over
        {"", 0, false, {}},
        {"  1px\t\n2px  ", 2, false, {"1px", "2px", "1px", "2px"}},
        // the marker is no value: one length with it stays a one-value shorthand
        {"1px !important", 1, true, {}},
        {"1px 2px ! IMPORTANT", 2, true, {"1px", "2px", "1px", "2px"}},
        {"!important", 0, true, {}},
        // functions stay whole
        {"calc(1px + 2px) 0", 2, false, {"calc(1px + 2px)", "0", "calc(1px + 2px)", "0"}},
    };
    for (const auto &c : cases) {
        const BoxShorthand read = ReadBoxShorthand(QString::fromUtf8(c.value));
        EXPECT_EQ(read.values.size(), c.count) << c.value;
        EXPECT_EQ(read.important, c.important) << c.value;
        EXPECT_EQ(SpreadBoxValues(read.values), c.sides) << c.value;
    }
}

TEST(BoxShorthand, ASideChangeWritesTheShorthandOnlyWhenEverySideIsKnown)
{
    using W = QList<PropertyWrite>;
    // all four filled: the shorthand in CSS order, composed from the side fields; the side declarations stay
    EXPECT_EQ(BoxSideChangeWrites("margin", {"1px", "2px", "3px", "4px"}, "", false),
              (W{{"margin", "1px 2px 3px 4px"}}));
    EXPECT_EQ(BoxSideChangeWrites("padding", {"1px", "2px", "3px", "4px"}, "", true).first(),
              (PropertyWrite{"padding", "1px 2px 3px 4px !important"}));
    // as many values as the rule held, more only where the sides now need them
    EXPECT_EQ(BoxSideChangeWrites("margin", {"0", "auto", "0", "auto"}, "", false, 2).first(),
              (PropertyWrite{"margin", "0 auto"}));
    EXPECT_EQ(BoxSideChangeWrites("margin", {"2px", "0", "1rem", "0"}, "", false, 2).first(),
              (PropertyWrite{"margin", "2px 0 1rem"}));
    EXPECT_EQ(BoxSideChangeWrites("margin", {"0", "0", "0", "0"}, "", false, 4).first(),
              (PropertyWrite{"margin", "0 0 0 0"}));
    // only top and right: a two-value shorthand would mean something else, so longhands are written
    EXPECT_EQ(BoxSideChangeWrites("margin", {"1px", "2px", "", ""}, "", false),
              (W{{"margin", ""}, {"margin-top", "1px"}, {"margin-right", "2px"}, {"margin-bottom", ""},
                 {"margin-left", ""}}));
    EXPECT_EQ(BoxSideChangeWrites("margin", {"", "", "", ""}, "", true),
              (W{{"margin", ""}, {"margin-top", ""}, {"margin-right", ""}, {"margin-bottom", ""},
                 {"margin-left", ""}}));
    EXPECT_EQ(BoxSideChangeWrites("padding", {"", "2px", "", ""}, "", true),
              (W{{"padding", ""}, {"padding-top", ""}, {"padding-right", "2px !important"}, {"padding-bottom", ""},
                 {"padding-left", ""}}));
    // the "all" value stands for the empty sides, so it is not lost when one side changes
    EXPECT_EQ(BoxSideChangeWrites("margin", {"9px", "", "", ""}, "5px", false).first(),
              (PropertyWrite{"margin", "9px 5px 5px 5px"}));
}

// A var() may stand for one value or several: a side is shown only where every reading gives it the same written
// value, and the shorthand says which var() leaves the others open.
TEST(BoxShorthand, SidesAVarMayGiveAreNoneOfTheValues)
{
    const struct {
        const char *value;
        BoxSides sides;
        const char *undecided;
    } cases[] = {
        {"var(--a) 2px", {"", "", "", ""}, "var(--a)"},
        {"2px var(--a)", {"2px", "", "", ""}, "var(--a)"},
        {"1px 2px var(--a)", {"1px", "2px", "", ""}, "var(--a)"},
        // four values: each var() stands for one, and every side is told
        {"1px var(--a) 3px 4px", {"1px", "var(--a)", "3px", "4px"}, ""},
        {"calc(1px + 2px) 3px", {"calc(1px + 2px)", "3px", "calc(1px + 2px)", "3px"}, ""},
    };
    for (const auto &c : cases) {
        const BoxShorthand read = ReadBoxShorthand(QString::fromUtf8(c.value));
        EXPECT_EQ(read.undecidedPart, QString::fromUtf8(c.undecided)) << c.value;
        EXPECT_EQ(KnownBoxSides(read), c.sides) << c.value;
    }
}

TEST(BoxShorthand, TheAllEditorWritesTheOneValueShorthand)
{
    EXPECT_EQ(BoxAllChangeWrite("margin", "2em", false), (PropertyWrite{"margin", "2em"}));
    EXPECT_EQ(BoxAllChangeWrite("margin", "2em", true), (PropertyWrite{"margin", "2em !important"}));
    EXPECT_EQ(BoxAllChangeWrite("padding", "", true), (PropertyWrite{"padding", ""}));
}

} // namespace
