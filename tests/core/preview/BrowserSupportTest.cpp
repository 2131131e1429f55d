#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "model/FeatureTitles.h"
#include "preview/BrowserSupport.h"
#include "shell/SettingsStore.h"

namespace {

const QString kFixtures = QStringLiteral(QUENLITH_TEST_DATA "/warnings");

QString t(const char *s)
{
    return QString::fromUtf8(s);
}

QStringList fixtureWarnings(const QString &browser)
{
    return ReadSupportWarnings(kFixtures, browser);
}

class TargetBrowsersTest : public ::testing::Test {
protected:
    void SetUp() override { setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini"))); }
    void TearDown() override { setSettingsFilePath(QString()); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(TargetBrowsersTest, StoredListOrDefaults)
{
    const QStringList defaults = GetTargetBrowsers();
    ASSERT_EQ(defaults.size(), 15);
    EXPECT_EQ(defaults.first(), u"Netscape 4");
    EXPECT_EQ(defaults.at(3), u"Mozilla 1.0");
    EXPECT_EQ(defaults.last(), u"CSS3 Mobile Profile");
    // Reading the defaults does not store them.
    EXPECT_EQ(GetSetting(t("BrowserSupport"), t("TheTargettedBrowsers"), t("absent")), t("absent"));

    SaveSetting(t("BrowserSupport"), t("TheTargettedBrowsers"), t("CSS1/CSS2"));
    EXPECT_EQ(GetTargetBrowsers(), (QStringList{t("CSS1"), t("CSS2")}));

    SaveSetting(t("BrowserSupport"), t("TheTargettedBrowsers"), QString());
    EXPECT_EQ(GetTargetBrowsers(), DefaultTargetBrowsers());

    SaveTargetBrowsers({t("Opera 7"), t("Safari 1.2")});
    EXPECT_EQ(GetSetting(t("BrowserSupport"), t("TheTargettedBrowsers")), t("Opera 7/Safari 1.2"));
    EXPECT_EQ(GetTargetBrowsers(), (QStringList{t("Opera 7"), t("Safari 1.2")}));

    // Clearing every target means all the defaults again.
    SaveTargetBrowsers({});
    EXPECT_EQ(GetTargetBrowsers(), DefaultTargetBrowsers());
}

TEST(SupportWarnings, ReadingWarningsFiles)
{
    const QStringList a = fixtureWarnings(t("Browser A"));
    ASSERT_EQ(a.size(), 7);
    EXPECT_EQ(a.first(), u"Type Selector 0");
    EXPECT_EQ(a.last(), u"text-direction 3");

    // A line break belongs to the entry beside it.
    const QStringList b = fixtureWarnings(t("Browser B"));
    ASSERT_EQ(b.size(), 10);
    EXPECT_EQ(b.at(4), u"\nmargin 3");
    EXPECT_EQ(b.last(), u"clip 3\r\n");

    EXPECT_TRUE(fixtureWarnings(t("Empty")).isEmpty());
    EXPECT_TRUE(fixtureWarnings(t("Mozilla 1.0")).isEmpty());
    // A name is only ever a file name inside the warnings folder.
    for (const char *name : {"../warnings/Browser A", "", ".", "..", "a\\b"})
        EXPECT_TRUE(fixtureWarnings(t(name)).isEmpty()) << name;
    EXPECT_TRUE(supportWarningsFolder().endsWith(QStringLiteral("/Help_Files/Compatability/Warnings")));
}

TEST(SupportWarnings, LevelsFromTheLastTwoCharacters)
{
    const struct {
        const char *entry;
        int level;
    } cases[] = {
        {"color 2", 2}, {"color 03", 3}, {"color  3", 3}, {"clip 3\r\n", 0}, {"x 12", 12},
        {"x -1", -1},   {"x", 0},        {"", 0},         {"width a", 0},    {"x 3 ", 3},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SupportLevelOfEntry(t(c.entry)), c.level) << c.entry;
}

TEST(FeatureTitles, Titles)
{
    const struct {
        int code;
        const char *title;
    } cases[] = {
        {1, "@import Rule"},   {2, "@media Rule"},    {3, "Contents"},  {0, "Contents"},
        {4, "Comments"},       {5, "Type Selector"},  {7, "Class Selector"},
        {9, "Descendant Selector"}, {14, "Generated Content Selector"}, {18, "Attribute Selector"},
        {19, "@font-face Rule"}, {20, "@charset Rule"}, {23, "Keyframe Selector"}, {25, "@layer Rule"},
        {32, "At-Rule"},       {33, "Contents"},
        {-1, "Contents"},      {999, "Contents"}, {1004, "color"},
        {1000, "generic"},     {1045, "text-direction"}, {1083, "margin"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetInfoItemTitle(c.code), t(c.title)) << c.code;
    EXPECT_EQ(GetSelectorTypeName(16), u"Child Selector");
}

TEST(FeatureTitles, SupportRows)
{
    const QStringList targets{t("Browser A"), t("Browser B"), t("Mozilla 1.0")};
    const struct {
        int code;
        int a, b, mozilla;
    } cases[] = {
        {1004, 2, 0, 0},   // B lists "COLOR": case must match
        {5, 0, 0, 0},
        {7, 1, 0, 0},
        {1052, 2, 3, 0},   // "border" answers with the first entry that begins with it
        {1001, 3, 2, 0},
        {1000, 0, 0, 0},   // "generic"
        {1084, 0, 0, 0},   // "margin-top": B's "\nmargin 3" begins with a line break
        {1019, 0, 0, 0},   // "margin" itself: same
        {1024, 0, 3, 0},   // "03"
        {1034, 0, 3, 0},   // "width  3"
        {1035, 0, -1, 0},  // a level outside 0..3 is passed on
        {1041, 0, 12, 0},
        {1048, 0, 0, 0},   // the last entry ends with a line break
        {1045, 3, 0, 0},
    };
    for (const auto &c : cases) {
        const QList<BrowserSupportRow> expected{{t("Browser A"), c.a}, {t("Browser B"), c.b}, {t("Mozilla 1.0"), c.mozilla}};
        EXPECT_EQ(BuildBrowserSupportRows(c.code, targets, fixtureWarnings), expected) << c.code;
    }
}

TEST_F(TargetBrowsersTest, SupportRowsForTheStoredTargets)
{
    // Without warnings files every target supports everything, in target order.
    SaveTargetBrowsers({t("No Such Browser"), t("CSS2")});
    const QList<BrowserSupportRow> expected{{t("No Such Browser"), 0}, {t("CSS2"), 0}};
    EXPECT_EQ(BuildBrowserSupportRows(1004, GetTargetBrowsers(),
                                      [](const QString &) { return QStringList(); }),
              expected);
    EXPECT_EQ(BuildBrowserSupportRows(1004).size(), 2);
}
