#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/publishing/SiteFixture.h"
#include "core/shell/ShellTestSupport.h"
#include "publishing/PublishTargets.h"
#include "shell/TempFiles.h"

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
    // A live preview's copy of a page stands beside it while the program runs; it is not a page of the site.
    const QString previewCopy = MakeTempPreviewCopy(site.index);
    ASSERT_FALSE(previewCopy.isEmpty());
    // Pages by Link Site's walk: a page's extension and a page's markup, a link to a page followed; not the
    // fragment, the notes, the README or the script that mention <html>, the style sheet, the pipe, nor anything
    // through the folder link back to the top.
    EXPECT_EQ(targets.addSite(site.root), 8);
    EXPECT_EQ(targets.paths(), site.htmlPages());
    EXPECT_EQ(addresses(targets),
              QStringList({"broken.html\t../broken.html", "index.html\t../index.html", "linked.htm\t../linked.htm",
                           "readonly.html\t../readonly.html", "alias.html\t../pages/alias.html",
                           "cafe.html\t../pages/cafe.html", "doc.xhtml\t../pages/doc.xhtml",
                           "styled.html\t../pages/deep/styled.html"}));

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
    for (const QString &noPage : {site.fragment, site.sheet, site.pipe, site.notes, site.readme, site.script})
        EXPECT_FALSE(targets.addPage(noPage)) << qPrintable(noPage);
    EXPECT_FALSE(targets.addPage(MakeTempPreviewCopy(site.index))) << "the program's own preview copy";
    EXPECT_FALSE(targets.canGoOn());
    // A drop of a page makes Next usable at once; a dropped folder is walked without asking (the link in it to a
    // page outside it leads out of it, and is passed over).
    EXPECT_EQ(targets.addDropped({site.notes, site.index, site.root + QStringLiteral("/pages"), site.pipe}), 4);
    EXPECT_EQ(targets.paths(), QStringList({site.index, site.cafe, site.xhtml, site.styled}));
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
    EXPECT_EQ(targets.paths(), QStringList({site.index, site.readOnly, site.alias, site.xhtml, site.styled}));
    // A removed page can be listed again, once.
    EXPECT_TRUE(targets.addPage(site.broken));
    EXPECT_FALSE(targets.addPage(site.broken));
    targets.removeRows({});
    EXPECT_EQ(targets.paths().size(), 6);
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
