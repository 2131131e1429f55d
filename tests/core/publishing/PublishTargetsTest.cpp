#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/publishing/SiteFixture.h"
#include "core/shell/ShellTestSupport.h"
#include "publishing/PublishTargets.h"

using namespace sitefixture;

namespace {
class PublishTargetsTest : public ::testing::Test {
protected:
    void SetUp() override { site = buildSite(dir.path()); }
    QTemporaryDir dir;
    Site site;
};

QStringList addresses(const PublishTargets &targets)
{
    QStringList out;
    for (const TargetPage &page : targets.pages())
        out << page.name + QLatin1Char('\t') + page.address;
    return out;
}
} // namespace

TEST_F(PublishTargetsTest, AddSiteListsEveryHtmlPageOfTheTreeOnceInWalkOrder)
{
    PublishTargets targets(site.sheet);
    // Pages, whatever their extension; not the fragment, the style sheet, the pipe, nor anything through the
    // folder link back to the top.
    EXPECT_EQ(targets.addSite(site.root), 7);
    EXPECT_EQ(targets.paths(), site.htmlPages());
    EXPECT_EQ(addresses(targets),
              QStringList({"broken.html\t../broken.html", "index.html\t../index.html", "linked.htm\t../linked.htm",
                           "notes.txt\t../notes.txt", "readonly.html\t../readonly.html",
                           "cafe.html\t../pages/cafe.html", "styled.html\t../pages/deep/styled.html"}));

    // The same pages again, by Add Page, Add Site and drops: nothing is listed twice.
    EXPECT_FALSE(targets.addPage(site.index));
    EXPECT_EQ(targets.addSite(site.root + QStringLiteral("/pages")), 0);
    EXPECT_EQ(targets.addDropped({site.cafe, site.root, site.root + QStringLiteral("/missing.html")}), 0);
    EXPECT_EQ(targets.paths(), site.htmlPages());
    EXPECT_EQ(targets.addSite(site.root + QStringLiteral("/no-such-folder")), 0);
}

TEST_F(PublishTargetsTest, DropsAndSinglePagesFollowTheSameRules)
{
    PublishTargets targets(site.sheet);
    EXPECT_FALSE(targets.addPage(site.fragment)) << "an .html file without </html> is no page";
    EXPECT_FALSE(targets.addPage(site.sheet));
    EXPECT_FALSE(targets.addPage(site.pipe));
    EXPECT_FALSE(targets.canGoOn());
    // A drop of a page makes Next usable at once; a dropped folder is walked without asking.
    EXPECT_EQ(targets.addDropped({site.notes, site.root + QStringLiteral("/pages"), site.pipe}), 3);
    EXPECT_EQ(targets.paths(), QStringList({site.notes, site.cafe, site.styled}));
    EXPECT_TRUE(targets.canGoOn());

    // A sheet that has no file yet shows every page by its full path.
    PublishTargets unsaved;
    EXPECT_TRUE(unsaved.addPage(site.index));
    EXPECT_EQ(unsaved.pages().front().address, site.index);
}

TEST_F(PublishTargetsTest, RemovingSeveralRowsRemovesExactlyTheirPaths)
{
    PublishTargets targets(site.sheet);
    targets.addSite(site.root);
    targets.removeRows({5, 0, 2, 2, 99, -1});
    EXPECT_EQ(targets.paths(), QStringList({site.index, site.notes, site.readOnly, site.styled}));
    // A removed page can be listed again, once.
    EXPECT_TRUE(targets.addPage(site.broken));
    EXPECT_FALSE(targets.addPage(site.broken));
    targets.removeRows({});
    EXPECT_EQ(targets.paths().size(), 5);
}

TEST(PublishTargetsMedia, ChosenMediaAreJoinedInTheOrderChosen)
{
    PublishTargets targets;
    EXPECT_EQ(PublishTargets::mediaTypes(),
              QStringList({"all", "aural", "braille", "embossed", "handheld", "print", "projection", "screen", "tty",
                           "tv"}));
    EXPECT_EQ(targets.media(), QString());
    targets.addMedia(QStringLiteral("print"));
    targets.addMedia(QStringLiteral("print"));
    EXPECT_EQ(targets.media(), QStringLiteral("print, print"));
    targets.addMedia(QStringLiteral("screen"));
    // Removing selects the type that followed, or nothing after the last.
    EXPECT_EQ(targets.removeMedia(0), 0);
    EXPECT_EQ(targets.media(), QStringLiteral("print, screen"));
    EXPECT_EQ(targets.removeMedia(1), -1);
    EXPECT_EQ(targets.removeMedia(5), -1);
    EXPECT_EQ(targets.media(), QStringLiteral("print"));
}

TEST_F(PublishTargetsTest, PanelsNeedAPageToGoOn)
{
    PublishTargets link(site.sheet, 3);
    EXPECT_FALSE(link.next());
    EXPECT_FALSE(link.previous());
    EXPECT_EQ(link.forwardCaption(), QStringLiteral("Next"));
    link.addPage(site.index);
    const struct {
        bool (PublishTargets::*move)();
        bool moved;
        int step;
        const char *caption;
        bool back;
    } moves[] = {
        {&PublishTargets::next, true, 1, "Next", true},   {&PublishTargets::next, true, 2, "OK", true},
        {&PublishTargets::next, false, 2, "OK", true},    {&PublishTargets::previous, true, 1, "Next", true},
        {&PublishTargets::previous, true, 0, "Next", false}, {&PublishTargets::previous, false, 0, "Next", false},
    };
    for (const auto &m : moves) {
        EXPECT_EQ((link.*m.move)(), m.moved);
        EXPECT_EQ(link.step(), m.step);
        EXPECT_EQ(link.forwardCaption(), QString::fromLatin1(m.caption));
        EXPECT_EQ(link.canGoBack(), m.back);
    }
    PublishTargets embed(site.sheet, 2);
    embed.addPage(site.index);
    EXPECT_TRUE(embed.next());
    EXPECT_TRUE(embed.onLastStep());
    EXPECT_EQ(embed.forwardCaption(), QStringLiteral("OK"));
}
