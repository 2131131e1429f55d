/*
 * Checks the value lists that InitValueLists fills: how many entries each holds, which names they
 * contain, how each membership helper treats letter case, and how StripImportant cuts an important
 * marker off a value.
 */
#include <gtest/gtest.h>

#include "model/ValueLists.h"

namespace {
// Turns a UTF-8 literal into a QString, so each lookup below compares QString with QString.
QString t(const char *s)
{
    return QString::fromUtf8(s);
}
} // namespace

TEST(ValueLists, ListsHoldTheirEntries)
{
    // The lists are filled here, before any of them is counted or searched.
    InitValueLists();
    EXPECT_EQ(ColorPropertyList().count(), 2);
    EXPECT_EQ(URLPropertyList().count(), 3);
    EXPECT_EQ(ColorNameList().count(), 18);
    EXPECT_EQ(SystemColorList().count(), 27);
    // The two length lists end in "/", which leaves a last, empty entry.
    ASSERT_EQ(SignedLengthPropertyList().count(), 14);
    EXPECT_EQ(SignedLengthPropertyList().items().last(), QString());
    ASSERT_EQ(UnsignedLengthPropertyList().count(), 14);
    EXPECT_EQ(UnsignedLengthPropertyList().items().last(), QString());
    EXPECT_TRUE(CollectionContains(UnsignedLengthPropertyList(), t("max-width")));
    EXPECT_FALSE(CollectionContains(UnsignedLengthPropertyList(), t("max-height")));
    EXPECT_TRUE(CollectionContains(SignedLengthPropertyList(), t("vertical-align")));
}

TEST(ValueLists, MembershipTests)
{
    EXPECT_TRUE(CollectionContains(QStringList{t("a"), t("b")}, t("b")));
    // CollectionContains matches case exactly. CollectionHasKey and IsColorProperty below find a
    // name in any case, while IsURLProperty finds "cursor" but not "Cursor".
    EXPECT_FALSE(CollectionContains(QStringList{t("a"), t("b")}, t("B")));
    EXPECT_FALSE(CollectionContains(QStringList{}, QString()));
    EXPECT_TRUE(CollectionHasKey(ColorPropertyList(), t("BACKGROUND-color")));
    EXPECT_FALSE(CollectionHasKey(ColorPropertyList(), t("border-color")));
    EXPECT_TRUE(IsColorProperty(t("Background-Color")));
    EXPECT_TRUE(IsColorProperty(t("color")));
    EXPECT_FALSE(IsColorProperty(t("colour")));
    EXPECT_TRUE(IsURLProperty(t("cursor")));
    EXPECT_FALSE(IsURLProperty(t("Cursor")));
    EXPECT_TRUE(IsURLProperty(t("list-style-image")));
}

TEST(ValueLists, StripImportant)
{
    const struct {
        const char *value, *expected;
    } cases[] = {
        {"red !important", "red"},
        {"red !IMPORTANT", "red"},
        {"red !importantx", "red"},
        {"red ! important", "red ! important"},
        {"  red  ", "  red  "},
        {" Red\t!important", "Red"},
        {"!important", ""},
        {"", ""},
        {"url(a!import.gif) x", "url(a"},
    };
    // In these cases, a "!" directly followed by "import", in any case, cuts the value there and
    // trims what is left, even inside url(). A blank after "!", or no marker at all, gives the
    // value back untouched, outer blanks included.
    for (const auto &c : cases)
        EXPECT_EQ(StripImportant(t(c.value)), t(c.expected)) << c.value;
}
