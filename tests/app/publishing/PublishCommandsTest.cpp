// The publishing commands through the program as main() builds it: the File menu's Link Wizard, Link Site and
// Embed Wizard tools, with their dialogs answered, writing into a site built on disk.

#include "app/shell/ProgramFixture.h"

#include <QApplication>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QLineEdit>
#include <QTreeWidget>

#include "PublishingTestSupport.h"
#include "core/publishing/SiteFixture.h"

namespace {

using namespace programtest;
using namespace publishingtest;
using namespace sitefixture;

class PublishCommands : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        site = buildSite(siteFolder.path());
        start(site.sheet);
        ASSERT_NE(active(), nullptr);
        ASSERT_EQ(active()->GetFile(), site.sheet);
        // The sheet named on the command line can be linked from the start.
        ASSERT_TRUE(tool("miFLinkPage")->isEnabled());
        ASSERT_TRUE(tool("miFLinkSite")->isEnabled());
    }
    QByteArray plainLink(const char *address) const
    {
        return QByteArray("<link rel=\"stylesheet\" type=\"text/css\" href=\"") + address + "\"  />";
    }
    QByteArray withBeforeHead(const QByteArray &page, const QByteArray &insert) const
    {
        QByteArray bytes = page;
        return bytes.insert(bytes.indexOf("</head>"), insert);
    }

    QTemporaryDir siteFolder;
    Site site;
};

TEST_F(PublishCommands, LinkWizardLinksTheSheetIntoTheChosenPagesAndSaysWhatItDid)
{
    questions.folders = {site.root};
    answerDialog<dlgLinkStyleSheet>(
        [](dlgLinkStyleSheet *dialog) {
            dialog->AddSiteButton->click();
            dialog->OKButton->click();
            dialog->Title->setText(QStringLiteral("Site & \"print\""));
            dialog->OKButton->click();
            dialog->MediaTypes->setCurrentRow(7); // screen
            dialog->AddMediaButton->click();
            dialog->OKButton->click();
        },
        [this] { trigger("miFLinkPage"); });

    const QByteArray link = "<link rel=\"stylesheet\" type=\"text/css\" href=\"../css/s.css\" "
                            "title=\"Site &amp; &quot;print&quot;\" media=\"screen\" />  ";
    EXPECT_EQ(bytesOf(site.cafe), withBeforeHead(kCafe, link));
    EXPECT_EQ(bytesOf(site.index), withBeforeHead(kIndex, QByteArray(link).replace("../css", "css")));
    EXPECT_EQ(bytesOf(site.readOnly), kIndex);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("The style sheet is now linked into 6 of 8 pages.")))
        << messages.join(QStringLiteral(" || ")).toStdString();
    // Files that only mention <html> are no pages of the site.
    for (const QString &noPage : {site.readme, site.script, site.notes})
        EXPECT_FALSE(bytesOf(noPage).contains("s.css")) << qPrintable(noPage);
    EXPECT_TRUE(messages.last().contains(site.readOnly + QStringLiteral(": the page is read-only")));
    EXPECT_TRUE(messages.last().contains(site.broken + QStringLiteral(": it is not an HTML page with a </head>")));
}

TEST_F(PublishCommands, LinkSiteAsksBeforeLinkingEveryHtmlFileOfTheFolderTree)
{
    questions.folders = {site.root, site.root};
    questions.confirmations = {false, true};
    trigger("miFLinkSite");
    EXPECT_EQ(questions.asked,
              QStringList({"folder: Link to every HTML file in which folder and its subfolders?",
                           "confirm: Do you really want to link all  8 html documents in this site to the style "
                           "sheet?"}));
    EXPECT_EQ(bytesOf(site.index), kIndex) << "a cancelled question writes nothing";
    EXPECT_TRUE(messages.isEmpty());

    trigger("miFLinkSite");
    EXPECT_EQ(bytesOf(site.index), withBeforeHead(kIndex, plainLink("css/s.css") + "  "));
    EXPECT_EQ(bytesOf(site.styled), withBeforeHead(kStyled, plainLink("../../css/s.css") + "  "));
    EXPECT_EQ(bytesOf(site.notes), "<HTML><HEAD></HEAD><BODY>in capitals</BODY></HTML>\n")
        << "Link Site goes by the extension";
    // A page reached through a link is linked where it lies.
    EXPECT_EQ(bytesOf(site.root + QStringLiteral("/.drafts/away.html")),
              withBeforeHead(kIndex, plainLink("../css/s.css") + "  "));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("The style sheet is now linked into 6 of 8 pages.")))
        << messages.last().toStdString();
}

TEST_F(PublishCommands, LinkPageLinksOneChosenPage)
{
    questions.openNames = {QString(), site.cafe};
    active()->LinkPage(); // cancelled
    EXPECT_EQ(bytesOf(site.cafe), kCafe);
    EXPECT_TRUE(messages.isEmpty());
    active()->LinkPage();
    EXPECT_EQ(bytesOf(site.cafe), withBeforeHead(kCafe, plainLink("../css/s.css") + "  "));
    EXPECT_EQ(questions.asked.last(), QStringLiteral("open: Link Page... | HTML Documents (*.html, .htm)|*.html; "
                                                     "*.htm|Text (*.txt)|*.txt|All Files (*.*)|*.*"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.last(), QStringLiteral("The style sheet is now linked into 1 of 1 page."));
}

TEST_F(PublishCommands, EmbedWizardWritesTheTextTheEditorHoldsSavedOrNot)
{
    active()->SetText(QStringLiteral("h1 { margin: 0 }\n"));
    active()->SetIsDirty(true);
    answerDialog<dlgEmbedStyleSheet>(
        [this](dlgEmbedStyleSheet *dialog) {
            dialog->DropFiles({site.index, site.styled});
            QTest::keyClick(dialog->LinkTargets, Qt::Key_Return);
        },
        [this] { trigger("miFEmbedStyleSheet"); });
    EXPECT_EQ(bytesOf(site.index),
              withBeforeHead(kIndex, "<style type=\"text/css\" >h1 { margin: 0 }\n</style>  "));
    EXPECT_EQ(bytesOf(site.styled), "<html><head><style id=\"main\" media=\"screen\">h1 { margin: 0 }\n</style>"
                                    "</head><body></body></html>");
    EXPECT_EQ(bytesOf(site.sheet), "p { color: red }\n") << "the sheet's own file is not saved";
    EXPECT_TRUE(active()->IsDirty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.last(), QStringLiteral("The style sheet is now embedded in 2 of 2 pages."));

    // Cancelling the dialog writes nothing and says nothing.
    const QByteArray index = bytesOf(site.index);
    answerDialog<dlgEmbedStyleSheet>(
        [this](dlgEmbedStyleSheet *dialog) {
            dialog->DropFiles({site.index});
            dialog->Cancel->click();
        },
        [this] { trigger("miFEmbedStyleSheet"); });
    EXPECT_EQ(bytesOf(site.index), index);
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(PublishCommands, ASheetWithoutAFileCanBeEmbeddedButNotLinked)
{
    trigger("miFNew");
    ASSERT_NE(active(), nullptr);
    ASSERT_TRUE(active()->GetFile().isEmpty());
    // The tools follow the new window once its activation has gone round the event loop.
    (void)QTest::qWaitFor([&] { return !tool("miFLinkPage")->isEnabled(); }, 30000);
    EXPECT_FALSE(tool("miFLinkPage")->isEnabled());
    EXPECT_FALSE(tool("miFLinkSite")->isEnabled());
    EXPECT_TRUE(tool("miFEmbedStyleSheet")->isEnabled());
    // The advanced tools have nothing more to offer yet and say so.
    for (const char *name : {"miFLinkPageAdvanced", "miFLinkSiteAdvanced", "miFEmbedAdvanced"}) {
        EXPECT_FALSE(tool(name)->isEnabled()) << name;
        EXPECT_TRUE(tool(name)->toolTip().contains(QStringLiteral("Link Wizard and Embed Wizard"))) << name;
    }

    // A sheet edited inside a page has no file of its own for pages to link to.
    questions.htmlOptions = {1};
    questions.openNames = {site.styled};
    trigger("miFOpen");
    ASSERT_EQ(active()->GetFile(), site.styled);
    active()->LinkStyleSheet();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("use Save As"))) << messages.last().toStdString();
}

} // namespace

TEST_F(PublishCommands, LinkSiteOverManyPagesShowsItsProgressAndCanBeStopped)
{
    const QString big = siteFolder.filePath(QStringLiteral("big"));
    QDir().mkpath(big);
    constexpr int kPages = 400;
    for (int i = 0; i < kPages; ++i)
        write(QStringLiteral("%1/p%2.html").arg(big).arg(i, 3, 10, QLatin1Char('0')), kIndex);
    questions.folders = {big};
    questions.confirmations = {true};

    // The user presses Cancel once the progress shows a page done.
    bool sawProgress = false;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *progress = qobject_cast<QProgressDialog *>(window);
            if (progress && progress->isVisible() && progress->value() >= 1 && !progress->wasCanceled()) {
                sawProgress = true;
                progress->cancel();
            }
        }
    });
    watcher.start();
    trigger("miFLinkSite");
    watcher.stop();

    ASSERT_TRUE(sawProgress);
    ASSERT_FALSE(messages.isEmpty());
    int linked = 0;
    for (int i = 0; i < kPages; ++i)
        linked += bytesOf(QStringLiteral("%1/p%2.html").arg(big).arg(i, 3, 10, QLatin1Char('0'))) != kIndex ? 1 : 0;
    ASSERT_GT(linked, 0);
    ASSERT_LT(linked, kPages);
    EXPECT_EQ(messages.last(), QStringLiteral("The style sheet is now linked into %1 of %2 pages.\n\n"
                                              "Stopped: the last %3 pages were not tried.")
                                   .arg(linked)
                                   .arg(kPages)
                                   .arg(kPages - linked));
}
