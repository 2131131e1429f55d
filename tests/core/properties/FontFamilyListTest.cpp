#include <gtest/gtest.h>

#include "properties/FontFamilyList.h"

TEST(FontFamilyList, ValueToRowsAndBack)
{
    struct Case {
        const char *value;
        QStringList rows;
        const char *rebuilt;
    };
    const Case cases[] = {
        {"Georgia, \"Times New Roman\", serif", {"Georgia", "\"Times New Roman\"", "serif"},
         "Georgia, \"Times New Roman\", serif"},
        {"a,b", {"a", "b"}, "a, b"},
        {"Arial,", {"Arial", ""}, "Arial, "},
        {"", {}, ""},
        // A comma inside quotes or a var() is part of the name.
        {"\"a,b\"", {"\"a,b\""}, "\"a,b\""},
        {"var(--f, Arial), serif", {"var(--f, Arial)", "serif"}, "var(--f, Arial), serif"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(splitFontFamilyValue(QString::fromUtf8(c.value)), c.rows) << c.value;
        EXPECT_EQ(joinFontFamilyRows(c.rows), QString::fromUtf8(c.rebuilt)) << c.value;
    }
}

TEST(FontFamilyList, EntriesWithBlanksAreQuotedOnce)
{
    EXPECT_EQ(fontListEntry(QStringLiteral("DejaVu Sans")), QStringLiteral("\"DejaVu Sans\""));
    EXPECT_EQ(fontListEntry(QStringLiteral("\"Arial Black\"")), QStringLiteral("\"Arial Black\""));
    EXPECT_EQ(fontListEntry(QStringLiteral("Arial")), QStringLiteral("Arial"));
}

TEST(FontFamilyList, FixedSetsInOrder)
{
    EXPECT_EQ(fixedFontSet(1), (QStringList{"serif", "sans-serif", "cursive", "fantasy", "monospace"}));
    EXPECT_EQ(fixedFontSet(2).value(1), QStringLiteral("\"Comic Sans\""));
    EXPECT_EQ(fixedFontSet(3).size(), 17);
    EXPECT_EQ(fixedFontSet(4).size(), 10);
    EXPECT_TRUE(fixedFontSet(0).isEmpty());
    EXPECT_TRUE(fixedFontSet(5).isEmpty());
}
