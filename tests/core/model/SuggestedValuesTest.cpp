/*
 * Tests the keyword lists that GetValueKeywords returns for each numeric code, that no entry is
 * empty or starts with a blank, and how the font-family list joins eight generic families with
 * names from a provider set through SetCurrentFontsListProvider. The provider is shared global
 * state, so the fixture clears it after each test. Expected lists are written as strings with
 * blanks between items and split into words.
 */
#include <gtest/gtest.h>

#include "model/SuggestedValues.h"

namespace {

// Splits on each single blank, so two blanks in a row would give an empty item; case strings must
// use single blanks.
QStringList words(const char *text)
{
    return QString::fromUtf8(text).split(u' ');
}

class SuggestedValuesTest : public ::testing::Test {
protected:
    // Resetting to nullptr after every test returns code 1011 to the generic families alone, which
    // FontFamilySuggestions checks before it sets a provider.
    void TearDown() override { SetCurrentFontsListProvider(nullptr); }
};

} // namespace

TEST_F(SuggestedValuesTest, ListsByCode)
{
    const QStringList units = words("em ex px pt in mm cm %");
    const struct {
        int code;
        const char *list;
    } cases[] = {
        {1004, "em ex px pt in mm cm %"},
        {1007, "em ex px pt in mm cm %"},
        {999, "em ex px pt in mm cm %"},
        {1000, "em ex px pt in mm cm %"},
        {1053, "em ex px pt in mm cm %"},  // border side codes get the plain units
        {1071, "em ex px pt in mm cm %"},
        {1076, "em ex px pt in mm cm %"},
        {1082, "em ex px pt in mm cm %"},
        {1038, "em ex px pt in mm cm %"},
        {1059, "inherit none solid double dotted dashed groove ridge inset outset"},
        {1074, "inherit none solid double dotted dashed groove ridge inset outset"},
        {1052, "inherit thin medium thick em ex px pt in mm cm %"},
        {1075, "inherit thin medium thick em ex px pt in mm cm %"},
        {1073, "inherit thin medium thick em ex px pt in mm cm %"},
        {1019, "inherit auto em ex px pt in mm cm %"},
        {1037, "inherit auto em ex px pt in mm cm %"},
        {1083, "inherit auto px pt in mm cm %"},
        {1087, "inherit auto px pt in mm cm %"},
        {1024, "inherit em ex px pt in mm cm %"},
        {1009, "inherit normal number em ex pt px in mm cm %"},
        {1045, "inherit ltr rtl"},
        {1048, "inherit auto rectangle"},
        {1088, "inherit none crop cross crop+cross"},
        {998, "px pt in mm cm %"},
        {1090, "inherit none block inline-block inline list-item run-in table inline-table table-column-group "
               "table-column table-row-group table-header-group table-footer-group table-row table-cell "
               "table-caption"},
        {1102, "inherit list none"},
        {1104, "inherit list none"},
        {1106, "inherit list"},
        {1107, "open-quote close-quote no-open-quote no-close-quote"},
        {1013, "none underline overline line-through blink"},
        {1003, "inherit"},
    };
    // Whole lists are compared, so order counts as well as membership; the code is streamed so
    // that a failure names its case.
    for (const auto &c : cases)
        EXPECT_EQ(GetValueKeywords(c.code), words(c.list)) << c.code;

    // Only the size and the two ends of this list are pinned: 18 items, from "inherit" to "%".
    const QStringList fontSize = GetValueKeywords(1001);
    ASSERT_EQ(fontSize.size(), 18);
    EXPECT_EQ(fontSize.first(), u"inherit");
    EXPECT_EQ(fontSize.last(), u"%");
    EXPECT_TRUE(GetValueKeywords(1).isEmpty());
    // The lists for these two codes differ: 1019 has em and ex, and 1083 has neither.
    EXPECT_NE(GetValueKeywords(1019), GetValueKeywords(1083));
}

TEST_F(SuggestedValuesTest, EveryEntryHoldsSingleBlanksOnly)
{
    for (int code = 998; code <= 1107; ++code) {
        // Code 1011, the font-family list, is left out of this check.
        if (code == 1011)
            continue;
        for (const QString &item : GetValueKeywords(code))
            EXPECT_FALSE(item.isEmpty() || item.startsWith(u' ')) << code;
    }
}

TEST_F(SuggestedValuesTest, FontFamilySuggestions)
{
    const QStringList generic = LoadGenericFontFamilies();
    ASSERT_EQ(generic.size(), 8);
    EXPECT_EQ(generic.first(), u"sans-serif");
    EXPECT_EQ(GetValueKeywords(1011), generic);   // no style sheet open

    // The sheet's own families follow, unfiltered, even when one equals a font set.
    SetCurrentFontsListProvider([] { return QStringList{QStringLiteral("Georgia"), QStringLiteral("serif")}; });
    // With a provider set, the eight generic families come first and the provider's names follow
    // in order, so 8 + 2 = 10, and "serif" shows up a second time at index 9 instead of being
    // dropped.
    const QStringList withSheet = GetValueKeywords(1011);
    ASSERT_EQ(withSheet.size(), 10);
    EXPECT_EQ(withSheet.mid(0, 8), generic);
    EXPECT_EQ(withSheet.at(8), u"Georgia");
    EXPECT_EQ(withSheet.at(9), u"serif");
    // GetFontFamilySuggestions returns the same list as code 1011.
    EXPECT_EQ(GetFontFamilySuggestions(), withSheet);
}
