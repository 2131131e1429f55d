#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "model/HelpPages.h"

namespace {

// A set folder holding a few pages, as the shipped Info and Compatability folders do.
class HelpPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = dir.path() + QStringLiteral("/Info/");
        QDir().mkpath(folder);
        for (const char *page : {"index.html", "type_selector.html", "descendent_selector.html", "color.html",
                                 "margin.html", "generic.html", "cursor.html"}) {
            QFile file(folder + QLatin1String(page));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        QDir().mkpath(folder + QStringLiteral("width.html"));   // a folder is not a page
    }
    QTemporaryDir dir;
    QString folder;
};

} // namespace

TEST_F(HelpPagesTest, PagesByFeatureCode)
{
    const struct {
        int code;
        const char *page;
    } cases[] = {
        {0, "index.html"},
        {3, "index.html"},             // @page has no page of its own
        {999, "index.html"},
        {-1, "index.html"},
        {5, "type_selector.html"},
        {9, "descendent_selector.html"},
        {7, "index.html"},             // class_selector.html is not there
        {1004, "color.html"},
        {1000, "generic.html"},
        {1019, "margin.html"},
        {1083, "margin.html"},         // page-box margins share the margin pages
        {1072, "cursor.html"},
        {1077, "index.html"},          // page-break-before.html is not there
        {1034, "index.html"},          // width.html is a folder
        {1052, "border.html"},         // returned without looking at the disk
        {1071, "border.html"},
        {1073, "outline.html"},
        {1076, "outline.html"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HelpPagePathIn(folder, c.code), folder + QString::fromUtf8(c.page)) << c.code;
}

TEST(HelpPages, NamesAndSets)
{
    EXPECT_EQ(HelpPageName(3), QString());
    EXPECT_EQ(HelpPageName(19), u"@font-face.html");   // every at-rule kind has its page
    EXPECT_EQ(HelpPageName(32), u"at-rule.html");
    EXPECT_EQ(HelpPageName(33), QString());
    EXPECT_EQ(HelpPageName(1), u"@import.html");
    EXPECT_EQ(HelpPageName(1087), u"margin-right.html");
    EXPECT_EQ(HelpPageName(1045), u"text-direction.html");
    EXPECT_EQ(HelpPageName(1102), u"generic.html");
    // The two sets differ only in their folder.
    QString info = GetInfoPagePath(1052);
    QString compatibility = GetCompatibilityPagePath(1052);
    EXPECT_TRUE(info.endsWith(QStringLiteral("/Help_Files/Info/border.html")));
    EXPECT_TRUE(compatibility.endsWith(QStringLiteral("/Help_Files/Compatability/border.html")));
    EXPECT_EQ(info.replace(QStringLiteral("/Info/"), QStringLiteral("/Compatability/")), compatibility);
}
