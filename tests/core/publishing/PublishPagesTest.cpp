#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/publishing/SiteFixture.h"
#include "core/shell/ShellTestSupport.h"
#include "publishing/PublishPages.h"
#include "shell/TempFiles.h"
#include "publishing/PublishTargets.h"

using namespace sitefixture;

namespace {
class PublishPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        site = buildSite(dir.path());
        for (const QString &page : allPages())
            if (page != site.pipe) // reading a pipe would wait for a writer
                before[page] = bytesOf(page);
    }
    QStringList allPages() const
    {
        return {site.broken, site.index,    site.linked, site.notes,
                site.readOnly, site.cafe, site.styled, site.fragment,
                site.pipe,   site.root + QStringLiteral("/missing.html")};
    }
    QStringList problems(const PublishReport &report) const
    {
        QStringList out;
        for (const PageOutcome &outcome : report.outcomes)
            if (!outcome.written && !outcome.alreadyLinked)
                out << QFileInfo(outcome.path).fileName() + QStringLiteral(": ") + outcome.problem;
        return out;
    }
    // The page as it was, with `insert` placed before the text `at`.
    QByteArray with(const QString &page, const QByteArray &at, const QByteArray &insert) const
    {
        QByteArray bytes = before.value(page);
        const qsizetype where = bytes.indexOf(at);
        EXPECT_GE(where, 0) << qPrintable(page);
        return bytes.insert(where, insert);
    }

    QTemporaryDir dir;
    Site site;
    QHash<QString, QByteArray> before;
};

const QString kNoPage = QStringLiteral("it is not an HTML page (a page is a file named *.html, *.htm, *.xhtml, *.xht, "
                                       "*.shtml that begins with a page's markup)");
const QStringList kLeftAlone = {
    "broken.html: it is not an HTML page with a </head> (or it has a <style> that is never closed)",
    "notes.txt: " + kNoPage,
    "readonly.html: the page is read-only",
    "fragment.html: " + kNoPage,
    "pipe.html: it is not a file",
    "missing.html: the page does not exist",
};
} // namespace

TEST_F(PublishPagesTest, LinkingWritesOneEscapedRelativeLinkIntoEachPageAndNothingElse)
{
    const PublishReport report = LinkIntoPages(allPages(), site.sheet, QStringLiteral("alternate stylesheet"),
                                               LinkAttributes(QStringLiteral("Say \"hi\" & <b>"),
                                                              QStringLiteral("screen, print")));
    EXPECT_EQ(report.writtenCount(), 4);
    EXPECT_EQ(problems(report), kLeftAlone);

    const auto link = [](const char *address) {
        return QByteArray("<link rel=\"alternate stylesheet\" type=\"text/css\" href=\"") + address +
               "\" title=\"Say &quot;hi&quot; &amp; &lt;b&gt;\" media=\"screen, print\" />";
    };
    EXPECT_EQ(bytesOf(site.index), with(site.index, "</head>", link("css/s.css") + "  "));
    EXPECT_EQ(bytesOf(site.cafe), with(site.cafe, "</head>", link("../css/s.css") + "  "))
        << "the page keeps its encoding and line breaks";
    EXPECT_EQ(bytesOf(site.styled), with(site.styled, "</head>", link("../../css/s.css") + "  "));
    // The page's links to another sheet stay as they are.
    EXPECT_EQ(bytesOf(site.linked), with(site.linked, "</head>", link("css/s.css") + "  "));
    for (const QString &page : {site.broken, site.notes, site.readOnly, site.fragment})
        EXPECT_EQ(bytesOf(page), before.value(page)) << qPrintable(page);

    // Linked again as a plain style sheet, the page already links the sheet: its link stays as it is (its
    // title and media with it), and no second one is added.
    const QByteArray once = bytesOf(site.index);
    const PublishReport again = LinkIntoPages({site.index}, site.sheet, QStringLiteral("stylesheet"));
    EXPECT_EQ(again.writtenCount(), 0);
    EXPECT_EQ(again.alreadyLinkedCount(), 1);
    EXPECT_TRUE(again.allDone());
    EXPECT_EQ(bytesOf(site.index), once);
    LinkIntoPages({site.index}, site.sheet, QStringLiteral("stylesheet"));
    EXPECT_EQ(bytesOf(site.index), once);
}

TEST_F(PublishPagesTest, EmbeddingWritesTheSheetIntoEachPagesStyleElement)
{
    const QString sheet = QStringLiteral("p { color: red }\na::after { content: \"</style>\" }\n");
    const PublishReport report = EmbedInPages(allPages(), sheet, QStringLiteral("print"));
    EXPECT_EQ(problems(report), kLeftAlone);

    const QByteArray element = "<style type=\"text/css\" media=\"print\">p { color: red }\n"
                               "a::after { content: \"<\\/style>\" }\n</style>";
    EXPECT_EQ(bytesOf(site.index), with(site.index, "</head>", element + "  "));
    EXPECT_EQ(bytesOf(site.linked), with(site.linked, "</head>", element + "  "));
    QByteArray crlf = element;
    EXPECT_EQ(bytesOf(site.cafe), with(site.cafe, "</head>", crlf.replace("\n", "\r\n") + "  "));
    // An existing element keeps its start tag (the chosen media replace its own) and its place.
    EXPECT_EQ(bytesOf(site.styled), "<html><head><style id=\"main\" media=\"print\">p { color: red }\n"
                                    "a::after { content: \"<\\/style>\" }\n</style></head><body></body></html>");
    for (const QString &page : {site.broken, site.notes, site.readOnly, site.fragment})
        EXPECT_EQ(bytesOf(page), before.value(page)) << qPrintable(page);

    // A character the Windows-1252 page cannot hold goes in as a CSS escape in a string; in a comment it has none,
    // and that page is left alone and said to be, the others written.
    const PublishReport arrows = EmbedInPages({site.cafe, site.index}, QStringLiteral("a::after { content: \"\u2192\" }"));
    EXPECT_EQ(problems(arrows), QStringList());
    EXPECT_TRUE(bytesOf(site.cafe).contains("content: \"\\2192 \"")) << bytesOf(site.cafe).toStdString();
    EXPECT_TRUE(bytesOf(site.cafe).contains("<title>Caf\xe9</title>"));
    const QByteArray cafe = bytesOf(site.cafe);
    const PublishReport commented = EmbedInPages({site.cafe, site.index}, QStringLiteral("/* \u2192 */ a { }"));
    EXPECT_EQ(problems(commented),
              QStringList({QStringLiteral("cafe.html: a comment of the style sheet holds the character \u2192 (U+2192), "
                                          "which the page's encoding (Windows-1252) lacks and which no escape can stand "
                                          "for in a "
                                          "comment")}));
    EXPECT_EQ(bytesOf(site.cafe), cafe);
    EXPECT_TRUE(bytesOf(site.index).contains("/* \xe2\x86\x92 */"));
}

TEST_F(PublishPagesTest, TheSummarySaysWhatWasWrittenAndWhyEachOtherPageWasNot)
{
    EXPECT_EQ(LinkIntoPages({site.index}, site.sheet, QStringLiteral("stylesheet")).summary(),
              QStringLiteral("The style sheet is now linked into 1 of 1 page."));
    EXPECT_EQ(EmbedInPages({site.index, site.readOnly}, QStringLiteral("p{}")).summary(),
              QStringLiteral("The style sheet is now embedded in 1 of 2 pages.\n\nThese pages were left as they were:\n")
                  + site.readOnly + QStringLiteral(": the page is read-only"));
    EXPECT_EQ(EmbedInPages({}, QStringLiteral("p{}")).summary(), QStringLiteral("The style sheet is now embedded in 0 of 0 pages."));

    // Pages that link the sheet already keep their link as it is, its own title and media, and are named.
    const QByteArray old = "<html><head><link media=\"print\" title=\"Old\" rel=\"stylesheet\" href=\"css/s.css\">"
                           "</head><body></body></html>";
    const QString first = write(site.root + QStringLiteral("/old1.html"), old);
    const QString second = write(site.root + QStringLiteral("/old2.html"), old);
    const QString fresh = write(site.root + QStringLiteral("/fresh.html"), kIndex);
    const PublishReport report = LinkIntoPages({first, fresh, second, site.readOnly}, site.sheet,
                                               QStringLiteral("stylesheet"), LinkAttributes(QStringLiteral("New"),
                                                                                            QStringLiteral("screen")));
    EXPECT_EQ(bytesOf(first), old);
    EXPECT_EQ(bytesOf(second), old);
    EXPECT_EQ(report.summary(),
              QStringLiteral("The style sheet was linked into 1 of 4 pages; 2 already linked it.\n\n"
                             "These pages already linked the style sheet and were left as they were, their links "
                             "unchanged:\n%1\n%2\n\nThese pages were left as they were:\n%3: the page is read-only")
                  .arg(first, second, site.readOnly));
    EXPECT_FALSE(report.allDone());
    EXPECT_EQ(LinkIntoPages({first}, site.sheet, QStringLiteral("stylesheet")).summary(),
              QStringLiteral("The style sheet was linked into 0 of 1 page; 1 already linked it.\n\n"
                             "This page already linked the style sheet and was left as it was, its link unchanged:\n")
                  + first);
}

TEST_F(PublishPagesTest, AnUnreadablePageIsPassedOverAndReported)
{
    if (runningAsAdministrator())
        GTEST_SKIP() << "file permissions do not bind the administrator, so no page is unreadable";
    const QString secret = write(site.root + QStringLiteral("/pages/secret.html"), kIndex);
    QFile::setPermissions(secret, QFileDevice::Permissions());
    PublishTargets targets(site.sheet);
    EXPECT_EQ(targets.addSite(site.root), 7);
    EXPECT_FALSE(targets.isListed(secret));
    const PublishReport report = LinkIntoPages({secret, site.index}, site.sheet, QStringLiteral("stylesheet"));
    EXPECT_EQ(problems(report), QStringList({"secret.html: the page cannot be read"}));
    EXPECT_EQ(report.writtenCount(), 1);
    QFile::setPermissions(secret, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(bytesOf(secret), kIndex);
}

TEST_F(PublishPagesTest, LinkSiteTakesThePagesOfTheTree)
{
    write(site.root + QStringLiteral("/pages/Upper.HTML"), kIndex);
    ASSERT_FALSE(MakeTempPreviewCopy(site.cafe).isEmpty());   // the program's own copy is no page of the site
    // A page reached by a second name is listed once; a README, a script and a text file that mention <html>
    // are no pages, nor is an .html fragment.
    QFile::link(site.index, site.root + QStringLiteral("/pages/same.html"));
    EXPECT_EQ(SitePages(site.root),
              QStringList({site.broken, site.index, site.linked, site.readOnly,
                           site.root + QStringLiteral("/pages/Upper.HTML"), site.alias, site.cafe, site.xhtml,
                           site.styled}));
    EXPECT_EQ(LinkSiteQuestion(3),
              QStringLiteral("Do you really want to link all  3 html documents in this site to the style sheet?"));
    EXPECT_EQ(LinkAttributes(QString(), QString()), HtmlAttributes());
    EXPECT_EQ(LinkAttributes(QStringLiteral(" Print "), QString()),
              HtmlAttributes({{QStringLiteral("title"), QStringLiteral(" Print ")}}));
}

// Link and Embed write only into pages, whatever file they are handed (a path typed into a chooser, a file of a
// folder): a style sheet or a script whose text holds "<html>" and "</head>" is left alone, byte for byte. A link
// in the site leading to a page outside it is none of the site's; one leading to a page inside it is written
// with an address from the page's real place, where it resolves when the page is opened.
TEST_F(PublishPagesTest, OnlyPagesAreWrittenAndALinkedPageFromItsRealPlace)
{
    const QString victim = write(site.root + QStringLiteral("/css/victim.css"),
                                 ".x::after { content: \"<html></head>\" }\n");
    const QString template_ = write(site.root + QStringLiteral("/js/view.js"),
                                    "const page = `<html><head></head><body></body></html>`;\n");
    for (const QString &noPage : {victim, template_, site.script, site.notes}) {
        const QByteArray was = bytesOf(noPage);
        for (const PublishReport &report :
             {LinkIntoPages({noPage}, site.sheet, QStringLiteral("stylesheet")), EmbedInPages({noPage}, QStringLiteral("p{}"))}) {
            EXPECT_EQ(report.writtenCount(), 0) << qPrintable(noPage);
            EXPECT_EQ(problems(report), QStringList({GetFileName(noPage) + QStringLiteral(": ") + kNoPage}));
        }
        EXPECT_EQ(bytesOf(noPage), was) << qPrintable(noPage);
    }

    const QString outside = write(site.root + QStringLiteral("/outside.html"), kIndex);
    const QString real = write(site.root + QStringLiteral("/shop/deep/page.html"), kIndex);
    const QString shop = site.root + QStringLiteral("/shop");
    ASSERT_TRUE(QFile::link(QStringLiteral("../outside.html"), shop + QStringLiteral("/away.html")));
    ASSERT_TRUE(QFile::link(QStringLiteral("deep/page.html"), shop + QStringLiteral("/near.html")));
    const QString sheet = write(shop + QStringLiteral("/css/shop.css"), "p{}");
    // The walk of the shop meets the page inside it once (by its link or by itself), the page outside never.
    const QStringList pages = SitePages(shop);
    ASSERT_EQ(pages.size(), 1) << pages.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(QFileInfo(pages.front()).canonicalFilePath(), QFileInfo(real).canonicalFilePath());
    EXPECT_EQ(LinkIntoPages(pages, sheet, QStringLiteral("stylesheet")).writtenCount(), 1);
    EXPECT_EQ(bytesOf(outside), kIndex);
    // Through its link too, the page gets the address that holds where it really is.
    write(real, kIndex);
    EXPECT_EQ(LinkIntoPages({shop + QStringLiteral("/near.html")}, sheet, QStringLiteral("stylesheet")).writtenCount(), 1);
    EXPECT_TRUE(QFileInfo(shop + QStringLiteral("/near.html")).isSymLink()) << "written through the link";
    EXPECT_EQ(bytesOf(real), with(site.index, "</head>",
                                  "<link rel=\"stylesheet\" type=\"text/css\" href=\"../css/shop.css\"  />  "));
    // Linked again through the link, the page links the sheet already.
    EXPECT_EQ(LinkIntoPages({shop + QStringLiteral("/near.html")}, sheet, QStringLiteral("stylesheet")).alreadyLinkedCount(), 1);
}
