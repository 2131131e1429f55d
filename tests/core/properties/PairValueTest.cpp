#include <gtest/gtest.h>

#include "properties/PairValue.h"

#include "model/CssValueSyntax.h"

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

// A change in one part of a position writes the pair in a form CSS reads as what the parts say, or nothing and why.
TEST(PairValue, PositionsAreWrittenInAFormThatSaysWhatWasChosen)
{
    const struct {
        const char *first, *second;
        const char *written;   // "" with `refusal`
        const char *refusal;   // a piece of the reason given, "" when written
    } cases[] = {
        // Taken as they stand.
        {"right", "50%", "right 50%", ""},
        {"30%", "top", "30% top", ""},
        {"top", "left", "top left", ""},
        {"center", "top 5px", "center top 5px", ""},
        {"right 10px", "bottom", "right 10px bottom", ""},
        {"", "top 5px", "center top 5px", ""},
        {"10px", "", "10px", ""},
        {"var(--x)", "top 5px", "var(--x) top 5px", ""},
        {"inherit", "5px", "inherit 5px", ""},   // no axis to keep: written, and its field shows it as bad
        // An offset beside a keyword with its offset, or beside a keyword of the other axis, is measured from
        // the first edge of its own axis.
        {"right 10px", "50%", "right 10px top 50%", ""},
        {"30%", "top 5px", "left 30% top 5px", ""},
        {"top 5px", "20px", "top 5px left 20px", ""},
        {"-4px", "bottom 2em", "left -4px bottom 2em", ""},
        {"top", "50%", "top left 50%", ""},
        {"5px", "left", "top 5px left", ""},
        {"right 10px", "calc(1px + 2%)", "right 10px top calc(1px + 2%)", ""},
        // An emptied part beside a keyword with its offset is the centre; alone, `right 10px` means 10px down.
        {"right 10px", "", "right 10px center", ""},
        {"top 5px", "", "top 5px center", ""},
        // No form says it.
        {"right 10px", "left", "", "both place the horizontal axis"},
        {"top", "bottom 5px", "", "both place the vertical axis"},
        {"inherit", "top", "", "\"inherit\" places no axis"},
        {"right 10px", "%", "", "a unit needs its number"},
        {"px", "", "", "a unit needs its number"},
    };
    for (const auto &c : cases) {
        const PairWrite write = PairValueToWrite(QStringLiteral("background-position"), QString::fromUtf8(c.first),
                                                 QString::fromUtf8(c.second));
        EXPECT_EQ(write.value.toStdString(), c.written) << c.first << " | " << c.second;
        EXPECT_EQ(write.refusal.isEmpty(), !*c.refusal) << c.first << " | " << c.second;
        EXPECT_TRUE(write.refusal.contains(QString::fromUtf8(c.refusal))) << write.refusal.toStdString();
    }
}

// Every change a user can make in either part of every form of a position writes a value the grammar takes, and
// keeps the other part as written, or writes nothing and says why.
TEST(PairValue, EveryChangeOfAPositionWritesAValidValue)
{
    const CssSyntaxData &grammar = CssSyntaxData::program();
    const char *forms[] = {"right 10px top 5px", "top 5px right 10px", "right 10px top", "left top 5%",
                           "center bottom 3px", "10px 20px", "right 20px", "top left", "top", "50%", "0 0"};
    const char *choices[] = {"", "left", "center", "right", "top", "bottom", "30%", "-4px", "calc(1px + 2%)"};
    for (const char *form : forms) {
        const PairParts parts = SplitPairValue(QString::fromLatin1(form));
        for (int changed = 0; changed < 2; ++changed) {
            for (const char *choice : choices) {
                const QString first = changed == 0 ? QString::fromLatin1(choice) : parts.first;
                const QString second = changed == 1 ? QString::fromLatin1(choice) : parts.second;
                const QString kept = (changed == 0 ? second : first).trimmed();
                const PairWrite write = PairValueToWrite(QStringLiteral("background-position"), first, second);
                const std::string trace = std::string(form) + ", part " + std::to_string(changed + 1) + " -> " + choice;
                if (!write.refusal.isEmpty()) {
                    EXPECT_TRUE(write.value.isEmpty()) << trace;
                    continue;
                }
                if (first.isEmpty() && second.isEmpty()) {
                    EXPECT_EQ(write.value, QString()) << trace;
                    continue;
                }
                EXPECT_EQ(grammar.fits(u"background-position", write.value), CssFit::Fits)
                    << trace << ": " << write.value.toStdString();
                EXPECT_TRUE(write.value.contains(kept)) << trace << ": " << write.value.toStdString();
            }
        }
    }
}

} // namespace
