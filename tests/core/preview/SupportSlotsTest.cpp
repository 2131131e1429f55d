#include <gtest/gtest.h>

#include "model/PropertyCodes.h"
#include "preview/BrowserSupport.h"
#include "preview/SupportSlots.h"

namespace {

const QString kFixtures = QStringLiteral(QUENLITH_TEST_DATA "/warnings");

QList<SupportSlot> slotsFor(const char *property, const QStringList &targets)
{
    const int code = PropertyNameToNumber(QString::fromLatin1(property));
    return SupportSlotsOf(BuildBrowserSupportRows(
        code, targets, [](const QString &target) { return ReadSupportWarnings(kFixtures, target); }));
}

} // namespace

TEST(SupportSlots, ShortTitlesOfTargets)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Netscape 4", "ns4"},          {"Mozilla 1.5", "mz1.5"},   {"Internet Explorer 5.5", "ie5.5"},
        {"Opera 3.5", "o3.5"},          {"Safari 1.2", "sf"},       {"CSS3 Mobile Profile", "mp"},
        {"Mozilla 1.0", "?"},           {"css1", "?"},              {"Internet Explorer 6 ", "?"},
        {"", "?"},
    };
    for (const auto &[name, title] : cases)
        EXPECT_EQ(BrowserNameToShorthand(QString::fromLatin1(name)), QString::fromLatin1(title)) << name;
}

TEST(SupportSlots, FifteenDefaultTargetsFillFourteenSlots)
{
    const QList<SupportSlot> shown = slotsFor("color", DefaultTargetBrowsers());
    ASSERT_EQ(shown.size(), kSupportSlotCount);
    EXPECT_EQ(shown.at(3).title, u"?");
    EXPECT_EQ(shown.at(3).browser, u"Mozilla 1.0");
    EXPECT_EQ(shown.at(3).icon, SupportIcon::Supported) << "no warnings file: supported";
    EXPECT_EQ(shown.at(7).title, u"ie6");
    EXPECT_EQ(shown.at(7).icon, SupportIcon::Partly);
    EXPECT_EQ(shown.last().browser, u"CSS2") << "CSS3 Mobile Profile has no slot";
    EXPECT_EQ(SupportSlotToolTip(shown.at(7)), u"Internet Explorer 6: partly supported");
}

TEST(SupportSlots, LevelsOutsideTheScaleShowAsUnknown)
{
    const QStringList targets{QStringLiteral("Opera 5"), QStringLiteral("Internet Explorer 6")};
    const QList<SupportSlot> zIndex = slotsFor("z-index", targets);
    ASSERT_EQ(zIndex.size(), 2);
    EXPECT_EQ(zIndex.at(0).level, 12);
    EXPECT_EQ(zIndex.at(0).icon, SupportIcon::Unknown);
    EXPECT_EQ(SupportSlotToolTip(zIndex.at(0)), u"Opera 5: support unknown (level 12)");
    EXPECT_EQ(zIndex.at(1).icon, SupportIcon::Supported);
    const QList<SupportSlot> height = slotsFor("height", targets);
    EXPECT_EQ(height.at(1).level, -1);
    EXPECT_EQ(height.at(1).icon, SupportIcon::Unknown);

    const std::pair<int, SupportIcon> levels[] = {{0, SupportIcon::Supported},   {1, SupportIcon::Partly},
                                                  {2, SupportIcon::Partly},      {3, SupportIcon::NotSupported},
                                                  {4, SupportIcon::Unknown},     {-3, SupportIcon::Unknown}};
    for (const auto &[level, icon] : levels)
        EXPECT_EQ(SupportIconOfLevel(level), icon) << level;
}
