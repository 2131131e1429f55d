// The publishing commands through the program as main() builds it: the File menu's Link Wizard, Link Site and
// Embed Wizard tools, with their dialogs answered, writing into a site built on disk.

#include "app/shell/ProgramFixture.h"
#include "preview/frmPreview.h"

#include <QComboBox>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringEncoder>
#include <QTimer>
#include <QLineEdit>
#include <QTreeWidget>

#include "PublishingTestSupport.h"
#include "document/qnStyleSheetWindowEnvironment.h"
#include "shell/FrameCommands.h"
#include "publishing/PublishPages.h"
#include "shell/FrameQuestions.h"
#include "shell/Preferences.h"
#include "shell/TempFiles.h"
#include "core/publishing/SiteFixture.h"
#include "app/document/WindowSettle.h"
#include "selectors/qnSelectorPalette.h"
#include "shell/FrameLifecycle.h"
#include "platform/DockStudio.h"

namespace {

using namespace programtest;
using namespace publishingtest;
using namespace sitefixture;

// The page's bytes in UTF-16 of that byte order, with the byte-order mark.
QByteArray utf16WithMark(const QString &text, QStringConverter::Encoding encoding)
{
    // WriteBom puts the byte-order mark before the encoded text, so the file opens with the mark
    // of the byte order chosen.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

class PublishCommands : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // buildSite writes the site's pages and its sheet under the temporary folder and returns
        // their paths, which the tests reach through site.
        site = buildSite(siteFolder.path());
        // The program is started with the sheet as its command-line file, so the active window has
        // a file from the start.
        start(site.sheet);
        ASSERT_NE(active(), nullptr);
        ASSERT_EQ(active()->GetFile(), site.sheet);
        // The sheet named on the command line can be linked from the start.
        ASSERT_TRUE(tool("miFLinkPage")->isEnabled());
        ASSERT_TRUE(tool("miFLinkSite")->isEnabled());
    }
    QByteArray plainLink(const char *address) const
    {
        // The element a plain link writes has no title or media, and two blanks before the closing
        // />; the callers add the two blanks that follow it.
        return QByteArray("<link rel=\"stylesheet\" type=\"text/css\" href=\"") + address + "\"  />";
    }
    QByteArray withBeforeHead(const QByteArray &page, const QByteArray &insert) const
    {
        QByteArray bytes = page;
        // The insert goes just before the first </head>, where the tools put the elements they
        // write.
        return bytes.insert(bytes.indexOf("</head>"), insert);
    }

    // Link Site over the folder, confirmed: the account it gives.
    QString linkSite(const QString &folder)
    {
        // The folder question is answered with folder and the confirmation with yes. The summary
        // is the last message shown; with none shown, value(-1) gives an empty string.
        questions.folders = {folder};
        questions.confirmations = {true};
        trigger("miFLinkSite");
        return messages.value(messages.size() - 1);
    }

    // Saves the active window on a page (a box it shows is answered with its close box), then checks the page:
    // `saved` on disk and the window clean, or, for an empty `saved`, the page left byte for byte, the one box
    // saying why, and the window still changed. The window is closed afterwards.
    void saveAndCheck(const std::function<void()> &save, const QString &page, const QByteArray &before,
                      const QByteArray &saved, const char *why)
    {
        // Every modal dialog the save opens is rejected, as its close box would. Only message
        // boxes have their text recorded, and that text is how a refusal is seen.
        QStringList boxes;
        withModalDialog(
            [&](QDialog *dialog) {
                if (auto *box = qobject_cast<QMessageBox *>(dialog))
                    boxes << box->text();
                dialog->reject();
            },
            save);
        // An empty expected page means the save must be refused.
        if (saved.isEmpty()) {
            EXPECT_EQ(bytesOf(page), before) << "left alone, byte for byte";
            EXPECT_EQ(boxes.size(), 1) << boxes.join(QStringLiteral(" || ")).toStdString();
            EXPECT_TRUE(boxes.value(0).contains(QString::fromUtf8(why))) << boxes.value(0).toStdString();
            // A refused save wrote nothing, so the window keeps its changes.
            EXPECT_TRUE(active()->IsDirty());
        } else {
            EXPECT_EQ(bytesOf(page), saved);
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QStringLiteral(" || ")).toStdString();
            EXPECT_FALSE(active()->IsDirty());
        }
        // The dirty flag is cleared first, so closing the window brings no question about unsaved
        // changes.
        active()->SetIsDirty(false);
        trigger("miFCloseWindow");
    }

    // The whole site lives in this folder and is removed with the fixture.
    QTemporaryDir siteFolder;
    Site site;
};

TEST_F(PublishCommands, LinkWizardLinksTheSheetIntoTheChosenPagesAndSaysWhatItDid)
{
    // Add Site asks for a folder, and it gets the site root.
    questions.folders = {site.root};
    // The dialog is answered step by step: Add Site takes the root's pages and OK moves on; a
    // title holding & and a double quote is set and OK moves on; the medium in row 7 is added and
    // OK finishes.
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

    // The title is escaped for an attribute, & as &amp; and the quote as &quot;. The href is
    // relative to each page's folder.
    const QByteArray link = "<link rel=\"stylesheet\" type=\"text/css\" href=\"../css/s.css\" "
                            "title=\"Site &amp; &quot;print&quot;\" media=\"screen\" />  ";
    EXPECT_EQ(bytesOf(site.cafe), withBeforeHead(kCafe, link));
    // index lies at the site root, so the same link has css/s.css where the cafe page has
    // ../css/s.css.
    EXPECT_EQ(bytesOf(site.index), withBeforeHead(kIndex, QByteArray(link).replace("../css", "css")));
    EXPECT_EQ(bytesOf(site.readOnly), kIndex);
    ASSERT_FALSE(messages.isEmpty());
    // Eight pages are counted and six linked; the two others are named below with their reasons.
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("The style sheet is now linked into 6 of 8 pages.")))
        << messages.join(QStringLiteral(" || ")).toStdString();
    // Files that only mention <html> are no pages of the site.
    for (const QString &noPage : {site.readme, site.script, site.notes})
        EXPECT_FALSE(bytesOf(noPage).contains("s.css")) << qPrintable(noPage);
    EXPECT_TRUE(messages.last().contains(site.readOnly + QStringLiteral(": the page is read-only")));
    EXPECT_TRUE(messages.last().contains(site.broken + QStringLiteral(": it is not an HTML page with a </head>")));
}

TEST_F(PublishCommands, TheLinkWizardGivesAPageThatLinksTheSheetTheRelTitleAndMediaChosen)
{
    // The page's own link to the sheet takes the rel, title and media chosen; its id, crossorigin and address with
    // its query stay as written. A title or media not chosen goes; a link that has what was chosen is left alone.
    const struct {
        const char *name;
        QByteArray link;
        int rel; // the item of the rel list
        QString title;
        int media; // the row of MediaTypes, -1 for none
        QByteArray written;
    } cases[] = {
        {"alternate, titled, for print",
         "<link rel=\"stylesheet\" href=\"../css/s.css?v=2\" media=\"screen\" id=\"main\" crossorigin=\"anonymous\">", 1,
         QStringLiteral("T"), 5,
         "<link rel=\"alternate stylesheet\" href=\"../css/s.css?v=2\" media=\"print\" id=\"main\" "
         "crossorigin=\"anonymous\" title=\"T\">"},
        {"single quotes and a title with a quote, media none",
         "<link rel='stylesheet' title='Old' href='../css/s.css' media=print data-x>", 0, QStringLiteral("it's"), -1,
         "<link rel='stylesheet' title='it&#39;s' href='../css/s.css' data-x>"},
        {"already as chosen", "<link rel=\"stylesheet\" href=\"../css/s.css\" media=\"screen\" id=\"main\">", 0,
         QString(), 7, "<link rel=\"stylesheet\" href=\"../css/s.css\" media=\"screen\" id=\"main\">"},
    };
    // n numbers the page files, so each case writes a page of its own.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's page holds only that link element in its head.
        const QByteArray old = "<html><head>" + c.link + "</head><body></body></html>";
        const QString page = write(site.root + QStringLiteral("/own/p%1.html").arg(n++), old);
        answerDialog<dlgLinkStyleSheet>(
            [&](dlgLinkStyleSheet *dialog) {
                // The one dropped page becomes the dialog's only target.
                dialog->DropFiles({page});
                dialog->OKButton->click();
                // In the first case rel item 1 turns rel="stylesheet" into rel="alternate
                // stylesheet".
                dialog->rel->setCurrentIndex(c.rel);
                dialog->Title->setText(c.title);
                dialog->OKButton->click();
                // With media -1 no medium is added, so the page's own media attribute goes, as the
                // second case's written link shows.
                if (c.media >= 0) {
                    dialog->MediaTypes->setCurrentRow(c.media);
                    dialog->AddMediaButton->click();
                }
                dialog->OKButton->click();
            },
            [this] { trigger("miFLinkPage"); });
        EXPECT_EQ(bytesOf(page), "<html><head>" + c.written + "</head><body></body></html>");
        ASSERT_FALSE(messages.isEmpty());
        // When the written link equals the old one, nothing was rewritten, and the summary counts
        // the page as already linking the sheet.
        if (c.written == c.link)
            EXPECT_TRUE(messages.last().startsWith(QStringLiteral("The style sheet was linked into 0 of 1 page; 1 "
                                                                  "already linked it.")))
                << messages.last().toStdString();
        else
            EXPECT_EQ(messages.last(), QStringLiteral("The style sheet is now linked into 1 of 1 page."));
    }
}

TEST_F(PublishCommands, LinkSiteReachesPagesInEveryEncodingWithAnAddressEachHolds)
{
    // A sheet whose name is no ASCII and holds a blank and a "#", over pages in UTF-16, ISO-8859-2 and Shift_JIS.
    const QString folder = siteFolder.filePath(QStringLiteral("enc"));
    // The sheet's name has a non-ASCII letter, a blank and a "#", each of which an href has to
    // percent-encode.
    const QString sheet = write(folder + QStringLiteral("/css/\u017e sheet#1.css"), "p { color: red }\n");
    // Big-endian UTF-16 with its mark.
    const auto utf16 = [](const QString &text) { return utf16WithMark(text, QStringConverter::Utf16BE); };
    const QString wide = QStringLiteral("<html><head><title>\u65e5</title></head></html>");
    const QByteArray latin2 = "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<html><head><title>\xA3</title></head>"
                              "</html>";
    const QByteArray sjis = "<html><head><meta charset=\"Shift_JIS\"><title>\x93\xFA</title></head></html>";
    // wide.html sits beside css/, so its href starts css/; the other two pages are one folder
    // down, so theirs start ../css/.
    const QString wideFile = write(folder + QStringLiteral("/wide.html"), utf16(wide));
    const QString latin2File = write(folder + QStringLiteral("/pl/w.xhtml"), latin2);
    const QString sjisFile = write(folder + QStringLiteral("/jp/s.html"), sjis);

    // Opening the sheet makes its window the active one, and Link Site links the active window's
    // sheet.
    questions.openNames = {sheet};
    trigger("miFOpen");
    ASSERT_EQ(active()->GetFile(), sheet);
    const QString summary = linkSite(folder);
    EXPECT_TRUE(summary.startsWith(QStringLiteral("The style sheet is now linked into 3 of 3 pages."))) << summary.toStdString();
    const QString link = QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"  />  ");
    // The link is written into the UTF-16 page as UTF-16 text, and the mark stays in front. The
    // letter is percent-encoded from its UTF-8 bytes, the blank becomes %20 and the # %23.
    EXPECT_EQ(bytesOf(wideFile),
              utf16(QString(wide).replace(QStringLiteral("</head>"),
                                          link.arg(QStringLiteral("css/%C5%BE%20sheet%231.css"))
                                              + QStringLiteral("</head>"))));
    // The link is plain ASCII, so it goes into the single-byte and Shift_JIS pages as its ASCII
    // bytes, and the page's other bytes stay as they were.
    EXPECT_EQ(bytesOf(latin2File),
              withBeforeHead(latin2, link.arg(QStringLiteral("../css/%C5%BE%20sheet%231.css")).toLatin1()));
    EXPECT_EQ(bytesOf(sjisFile),
              withBeforeHead(sjis, link.arg(QStringLiteral("../css/%C5%BE%20sheet%231.css")).toLatin1()));
}

TEST_F(PublishCommands, LinkSiteAsksBeforeLinkingEveryHtmlFileOfTheFolderTree)
{
    // Two rounds are queued. The first round's confirmation says no, the second round's says yes.
    questions.folders = {site.root, site.root};
    questions.confirmations = {false, true};
    trigger("miFLinkSite");
    // questions.asked records each question with its kind. The confirmation gives the number of
    // HTML files found, eight here.
    EXPECT_EQ(questions.asked,
              QStringList({"folder: Link to every HTML file in which folder and its subfolders?",
                           "confirm: Do you really want to link all  8 html documents in this site to the style "
                           "sheet?"}));
    EXPECT_EQ(bytesOf(site.index), kIndex) << "a cancelled question writes nothing";
    EXPECT_TRUE(messages.isEmpty());

    trigger("miFLinkSite");
    // Each href is relative to its own page's folder: css/s.css at the root, ../../css/s.css two
    // folders down.
    EXPECT_EQ(bytesOf(site.index), withBeforeHead(kIndex, plainLink("css/s.css") + "  "));
    EXPECT_EQ(bytesOf(site.styled), withBeforeHead(kStyled, plainLink("../../css/s.css") + "  "));
    EXPECT_EQ(bytesOf(site.notes), "<HTML><HEAD></HEAD><BODY>in capitals</BODY></HTML>\n")
        << "Link Site goes by the extension";
    // A page reached through a link is linked where it lies.
    EXPECT_EQ(bytesOf(site.root + QStringLiteral("/.drafts/away.html")),
              withBeforeHead(kIndex, plainLink("../css/s.css") + "  "));
    // Only the confirmed round shows a summary.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("The style sheet is now linked into 6 of 8 pages.")))
        << messages.last().toStdString();
}

TEST_F(PublishCommands, LinkPageLinksOneChosenPage)
{
    // The first open question is answered with an empty name, which cancels; the second picks the
    // cafe page.
    questions.openNames = {QString(), site.cafe};
    active()->LinkPage(); // cancelled
    EXPECT_EQ(bytesOf(site.cafe), kCafe);
    EXPECT_TRUE(messages.isEmpty());
    active()->LinkPage();
    EXPECT_EQ(bytesOf(site.cafe), withBeforeHead(kCafe, plainLink("../css/s.css") + "  "));
    EXPECT_EQ(questions.asked.last(),
              QStringLiteral("open: Link Page... | HTML Documents (*.html; *.htm; *.xhtml; *.xht; *.shtml)|*.html; "
                             "*.htm; *.xhtml; *.xht; *.shtml|Text (*.txt)|*.txt|All Files (*.*)|*.*"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.last(), QStringLiteral("The style sheet is now linked into 1 of 1 page."));
}

TEST_F(PublishCommands, EmbedWizardWritesTheTextTheEditorHoldsSavedOrNot)
{
    // The editor's text differs from the sheet on disk and the window is marked dirty. The pages
    // must get the editor's text, and the file must not be saved.
    active()->SetText(QStringLiteral("h1 { margin: 0 }\n"));
    active()->SetIsDirty(true);
    answerDialog<dlgEmbedStyleSheet>(
        [this](dlgEmbedStyleSheet *dialog) {
            dialog->DropFiles({site.index, site.styled});
            // Return in the targets list accepts the dialog with its defaults.
            QTest::keyClick(dialog->LinkTargets, Qt::Key_Return);
        },
        [this] { trigger("miFEmbedStyleSheet"); });
    // A page with no style element gets a new one just before </head>.
    EXPECT_EQ(bytesOf(site.index),
              withBeforeHead(kIndex, "<style type=\"text/css\" >h1 { margin: 0 }\n</style>  "));
    // No medium chosen: the element's media go, and the sheet applies to every medium.
    EXPECT_EQ(bytesOf(site.styled), "<html><head><style id=\"main\">h1 { margin: 0 }\n</style>"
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
    // Still one message, so the cancelled embed showed no summary.
    EXPECT_EQ(messages.size(), 1);
}

// The box that sums up an Embed is modal over the frame: while it is up, the statements palette goes on marking
// the rule at the caret, and stays enabled.
TEST_F(PublishCommands, TheStatementsPaletteKeepsTheCaretsRuleWhileEmbedsSummaryIsUp)
{
    const QString sheet = QStringLiteral("a { color: red; }\nb { color: blue; }\nc { color: green; }\n");
    qnStyleSheetWindow *window = active();
    window->SetText(sheet);
    program->dsMain()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), true);
    // The caret is clicked into the third rule, and the palette then marks statement 3.
    ASSERT_TRUE(ClickCaretTo(window, sheet.indexOf(QLatin1String("green"))));
    auto *palette =
        qobject_cast<qnSelectorPalette *>(program->dsMain()->hostedForm(QStringLiteral("dwSelectorsEditor")));
    ASSERT_NE(palette, nullptr);
    ASSERT_EQ(palette->selectedStatement(), 3);
    // The test's message handler is set aside, so the frame's own modal message boxes come up; it
    // is put back once the embed has returned.
    const MessageHandler tests = setMessageHandler({});
    installFrameMessageBoxes(program.get());
    qsizetype marked = -1;
    bool enabled = false;
    QString box;
    QTimer watch;
    // Every 20 ms the timer looks for a modal message box. Once one is up it stops, so the box is
    // handled only once.
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *message = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!message)
            return;
        watch.stop();
        // The window's timers run while the box is up, as they do while a person reads it.
        QTest::qWait(700);
        // These values are read while the summary box is still open.
        marked = palette->selectedStatement();
        enabled = palette->isEnabled() && palette->SelectorList()->isEnabled();
        box = message->text();
        // Accepting the box lets the Embed command return.
        message->accept();
    });
    watch.start();
    answerDialog<dlgEmbedStyleSheet>(
        [this](dlgEmbedStyleSheet *dialog) {
            dialog->DropFiles({site.index});
            QTest::keyClick(dialog->LinkTargets, Qt::Key_Return);
        },
        [this] { trigger("miFEmbedStyleSheet"); });
    setMessageHandler(tests);
    EXPECT_EQ(box, QStringLiteral("The style sheet is now embedded in 1 of 1 page."));
    EXPECT_EQ(marked, 3);
    EXPECT_TRUE(enabled);
    // The mark is still on statement 3 once the box is gone.
    EXPECT_EQ(palette->selectedStatement(), 3);
}

TEST_F(PublishCommands, ASheetWithoutAFileCanBeEmbeddedButNotLinked)
{
    // A new window has no file, and Link Page and Link Site need one.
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
    // On such a window Link asks for nothing: it shows one message that points to Save As.
    active()->LinkStyleSheet();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("use Save As"))) << messages.last().toStdString();
}

TEST_F(PublishCommands, LinkAndEmbedKeepThePagesOwnElementsAndEncoding)
{
    // Pages in a folder of their own beside css/s.css, each a case the tools once spoiled.
    const QString folder = siteFolder.filePath(QStringLiteral("own"));
    // at() joins a file name onto the own folder.
    const auto at = [&](const char *name) { return folder + QLatin1Char('/') + QString::fromLatin1(name); };
    // The page links the sheet with a query, an id, crossorigin and a data attribute, so it
    // already links it.
    const QByteArray themed = "<html><head><link id=\"theme\" rel=\"stylesheet\" href=\"../css/s.css?v=3\" "
                              "media=\"print\" crossorigin data-x></head></html>";
    const QByteArray media = "<html><head><LINK REL=stylesheet HREF=../css/s.css MEDIA=screen>\n"
                             "<link rel=\"alternate stylesheet\" title=\"Print\" href=\"../css/s.css\" media=print>"
                             "</head></html>";
    // The href uses a character reference and resolves against the base element's ../, so this
    // page links the sheet too.
    const QByteArray based = "<html><head><base href=\"../\"><link rel=\"stylesheet\" href=\"css/s&#46;css\">"
                             "</head></html>";
    // A link inside a template does not count, so this page gets a link of its own.
    const QByteArray templated = "<html><head><template><link rel=\"stylesheet\" href=\"../css/s.css\"></template>"
                                 "</head></html>";
    // The page declares its encoding with a meta element; its only style elements are in a
    // template and in an SVG drawing.
    const QByteArray gbk = "<html><head><meta charset=\"gb2312\"><title>\x81\x40</title>"
                           "<template><style>t{}</style></template></head>"
                           "<body><svg><style>.a{fill:red}</style></svg></body></html>";
    const QStringList pages = {write(at("themed.html"), themed), write(at("media.html"), media),
                               write(at("based.html"), based), write(at("templated.html"), templated),
                               write(at("gbk.html"), gbk)};

    // Three pages already link the sheet and are left alone; the other two get the link.
    const QString summary = linkSite(folder);
    EXPECT_TRUE(summary.startsWith(QStringLiteral("The style sheet was linked into 2 of 5 pages; 3 already linked it.\n\n"
                                                  "These pages already linked the style sheet and were left as they "
                                                  "were, their links unchanged:\n")))
        << summary.toStdString();
    // Each of the first three pages is named in the summary, on a line of its own or as the last
    // line.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(summary.contains(QLatin1Char('\n') + pages[i] + QLatin1Char('\n'))
                    || summary.endsWith(QLatin1Char('\n') + pages[i]))
            << summary.toStdString();
    // The link for pages in own/, which lies beside css/.
    const QByteArray link = "<link rel=\"stylesheet\" type=\"text/css\" href=\"../css/s.css\"  />  ";
    EXPECT_EQ(bytesOf(pages[0]), themed) << "the element is kept, every attribute and the query too";
    EXPECT_EQ(bytesOf(pages[1]), media);
    EXPECT_EQ(bytesOf(pages[2]), based);
    EXPECT_EQ(bytesOf(pages[3]), withBeforeHead(templated, link)) << "a template's link is inert";
    EXPECT_EQ(bytesOf(pages[4]), withBeforeHead(gbk, link));

    // Embedding the editor's text: the GBK page keeps its GBK-only character and its drawing's style.
    active()->SetText(QStringLiteral("p { content: \"\u4e2d\" }"));
    answerDialog<dlgEmbedStyleSheet>(
        [&](dlgEmbedStyleSheet *dialog) {
            dialog->DropFiles({pages[4]});
            QTest::keyClick(dialog->LinkTargets, Qt::Key_Return);
        },
        [this] { trigger("miFEmbedStyleSheet"); });
    // The style element goes after the link written earlier, and the character is written in the
    // page's own encoding, not in UTF-8.
    EXPECT_EQ(bytesOf(pages[4]),
              withBeforeHead(withBeforeHead(gbk, link), "<style type=\"text/css\" >p { content: \"\xD6\xD0\" }</style>  "));
    EXPECT_EQ(messages.last(), QStringLiteral("The style sheet is now embedded in 1 of 1 page."));
}

TEST_F(PublishCommands, EmbedSaysWhatThePagesEncodingLacksAsCssEscapes)
{
    // A windows-1251 page has "\u041f" but no arrow: in a string the arrow goes in as CSS says it, an escape; the
    // page keeps its encoding and every other byte. In a comment nothing can stand for it: the page is left alone
    // and the summary says why.
    const QByteArray cyrillic = "<html><head><meta charset=\"windows-1251\"><title>\xCF</title></head>"
                                "<body>\xCF</body></html>";
    // The page declares windows-1251 and already holds bytes outside ASCII in its title and body.
    const QString page = write(siteFolder.filePath(QStringLiteral("cp1251/p.html")), cyrillic);
    // embed() puts text into the editor and embeds it into the one page.
    const auto embed = [&](const QString &text) {
        active()->SetText(text);
        answerDialog<dlgEmbedStyleSheet>(
            [&](dlgEmbedStyleSheet *dialog) {
                dialog->DropFiles({page});
                QTest::keyClick(dialog->LinkTargets, Qt::Key_Return);
            },
            [this] { trigger("miFEmbedStyleSheet"); });
    };
    embed(QStringLiteral(".e::after { content: \"\u2192 \u041f\"; }"));
    const QByteArray embedded =
        withBeforeHead(cyrillic, "<style type=\"text/css\" >.e::after { content: \"\\2192  \xCF\"; }</style>  ");
    EXPECT_EQ(bytesOf(page), embedded);
    EXPECT_EQ(messages.last(), QStringLiteral("The style sheet is now embedded in 1 of 1 page."));

    // This time the arrow sits in a comment, where an escape would not stand for it.
    embed(QStringLiteral("/* \u2192 */ .e { }"));
    // It is compared with the bytes of the first embed, so the refused embed changed nothing.
    EXPECT_EQ(bytesOf(page), embedded);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("a comment of the style sheet holds the character \u2192")))
        << messages.last().toStdString();
}

TEST_F(PublishCommands, ThePreviewCopiesOfAPageAreNeverOfferedOrLinked)
{
    // A preview copy of the index page; an empty path would mean no copy was made.
    const QString copy = MakeTempPreviewCopy(site.index);
    ASSERT_FALSE(copy.isEmpty());
    const QByteArray copyBytes = bytesOf(copy);

    // Locate Preview Document (the preview palette's tool) refuses it and says why; the page itself is taken.
    questions.openNames = {copy, site.index};
    FrameCommands::of(program.get())->LocatePreviewDocument();
    EXPECT_FALSE(GetAllPreviewFiles().contains(copy));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().contains(QStringLiteral("Choose the page itself"))) << messages.last().toStdString();
    FrameCommands::of(program.get())->LocatePreviewDocument();
    EXPECT_TRUE(GetAllPreviewFiles().contains(site.index));
    // XHTML pages are pages too.
    const QStringList asked = questions.asked.filter(QStringLiteral("Locate Preview Document"));
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_TRUE(asked.first().contains(QLatin1String("|*.html; *.htm; *.xhtml; *.xht; *.shtml|")))
        << asked.first().toStdString();

    // Dropped on the preview palette, a folder and the copy are refused, each with its reason.
    auto *palette = program->findChild<frmPreview *>();
    ASSERT_NE(palette, nullptr);
    // told is the message count before the drop. The drop adds two messages, one for each item, in
    // the order they were dropped.
    const qsizetype told = messages.size();
    palette->DropFiles({site.root, copy});
    EXPECT_FALSE(GetAllPreviewFiles().contains(site.root));
    EXPECT_FALSE(GetAllPreviewFiles().contains(copy));
    ASSERT_EQ(messages.size(), told + 2);
    EXPECT_TRUE(messages[told].contains(QStringLiteral("is a folder, not a page"))) << messages[told].toStdString();
    EXPECT_TRUE(messages[told + 1].contains(QStringLiteral("Choose the page itself")));

    // Link Site passes it over.
    questions.folders = {site.root};
    questions.confirmations = {true};
    trigger("miFLinkSite");
    // The copy's bytes stay as they were made.
    EXPECT_EQ(bytesOf(copy), copyBytes);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("The style sheet is now linked into 6 of 8 pages.")))
        << messages.last().toStdString();
}

TEST_F(PublishCommands, AWindowOnAPageReadsAndWritesItAsEmbedDoes)
{
    // The 1500-byte comment comes before the meta charset in the windows-1251 case, so the
    // declaration sits well into the page.
    const QByteArray licence = "<!-- " + QByteArray(1500, 'L') + " -->\n";
    const struct {
        const char *name;
        QByteArray page;
        QString shown;    // what the window shows of the page's style element
        QString typed;    // added at the end of it
        QByteArray saved; // the page after Save; empty: the save is refused and the page left alone
        const char *why;  // words the refusal holds
    } cases[] = {
        {"KOI8-R takes Cyrillic",
         "<html><head><meta charset=\"koi8-r\"><title>\xEB\xC1\xC6\xC5</title><style>/* \xEB\xC1\xC6\xC5 */</style>"
         "</head><body>\xF0\xD2\xC9</body></html>",
         QStringLiteral("/* \u041a\u0430\u0444\u0435 */"), QStringLiteral("p{content:\"\u0416\"}"),
         "<html><head><meta charset=\"koi8-r\"><title>\xEB\xC1\xC6\xC5</title><style>/* \xEB\xC1\xC6\xC5 */"
         "p{content:\"\xF6\"}</style></head><body>\xF0\xD2\xC9</body></html>",
         ""},
        {"KOI8-R has no \u00e9: a string says it as an escape",
         "<html><head><meta charset=\"koi8-r\"><title>\xEB\xC1\xC6\xC5</title><style></style></head></html>",
         QString(), QStringLiteral("p{content:\"\u00e9\"}"),
         "<html><head><meta charset=\"koi8-r\"><title>\xEB\xC1\xC6\xC5</title><style>p{content:\"\\E9 \"}</style>"
         "</head></html>",
         ""},
        {"KOI8-R has no \u00e9: a comment cannot say it, refused, never re-encoded",
         "<html><head><meta charset=\"koi8-r\"><title>\xEB\xC1\xC6\xC5</title><style></style></head></html>",
         QString(), QStringLiteral("/* \u00e9 */"), "", "a comment of the style sheet holds the character \u00e9"},
        {"windows-1251 declared after a long comment",
         "<html><head>" + licence + "<meta charset=\"windows-1251\"><style>/* \xCA */</style></head></html>",
         QStringLiteral("/* \u041a */"), QStringLiteral("p{content:\"\u0416\"}"),
         "<html><head>" + licence + "<meta charset=\"windows-1251\"><style>/* \xCA */p{content:\"\xC6\"}</style>"
         "</head></html>",
         ""},
        {"ISO-8859-15 takes the euro sign, and Cyrillic as an escape",
         "<html><head><meta charset=\"iso-8859-15\"><style>/* \xA4 */</style></head></html>",
         QStringLiteral("/* \u20ac */"), QStringLiteral("p{content:\"\u0416\"}"),
         "<html><head><meta charset=\"iso-8859-15\"><style>/* \xA4 */p{content:\"\\416 \"}</style></head></html>",
         ""},
        {"UTF-8 with one stray byte",
         "<html><head><meta charset=\"utf-8\"><style></style></head><body>\xFF</body></html>", QString(),
         QStringLiteral("p{}"), "", "is not valid UTF-8"},
        {"the head's style element, not a template's or a drawing's",
         "<html><head><template><style>t{}</style></template><style>real{}</style></head>"
         "<body><svg><style>.a{fill:red}</style></svg></body></html>",
         QStringLiteral("real{}"), QStringLiteral("p{}"),
         "<html><head><template><style>t{}</style></template><style>real{}p{}</style></head>"
         "<body><svg><style>.a{fill:red}</style></svg></body></html>",
         ""},
        {"a template's text first: the sheet is the style element of CSS after it",
         "<html><head><style type=\"text/x-template\"><p>{{x}}</p></style><style>real{}</style></head></html>",
         QStringLiteral("real{}"), QStringLiteral("p{}"),
         "<html><head><style type=\"text/x-template\"><p>{{x}}</p></style><style>real{}p{}</style></head></html>", ""},
        {"LESS source alone: the page has no sheet, and the save gives it one",
         "<html><head><style type=\"text/less\">@c: red; .x { color: @c; }</style></head></html>", QString(),
         QStringLiteral("p{}"),
         "<html><head><style type=\"text/less\">@c: red; .x { color: @c; }</style><style type=\"text/css\">\np{}\n"
         "</style>\n</head></html>",
         ""},
    };
    // n numbers the page files, so each case writes a page of its own.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString page = write(siteFolder.filePath(QStringLiteral("window/p%1.html").arg(n++)), c.page);
        questions.htmlOptions = {1}; // Edit its embedded style sheet
        questions.openNames = {page};
        trigger("miFOpen");
        ASSERT_EQ(active()->GetFile(), page);
        // The window shows only the text of the page's CSS style element, empty when there is
        // none.
        EXPECT_EQ(active()->GetText(), c.shown);
        // The typed text is added at the end of what the window shows.
        active()->InsertText(c.typed, active()->GetText().size());
        // Save goes through the File menu's save tool.
        saveAndCheck([&] { trigger("miFSave"); }, page, c.page, c.saved, c.why);
    }
}

} // namespace

TEST_F(PublishCommands, TypingIntoAPagesStyleElementAndCtrlSWriteInTheEncodingTheBrowserReads)
{
    // xhtml() puts an XML declaration in front of an XHTML page that runs up to its <title>, then
    // appends the rest.
    const auto xhtml = [](const char *declaration, const QByteArray &rest) {
        return QByteArray(declaration) + "\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>" + rest;
    };
    // Little-endian UTF-16 with its mark.
    const auto utf16 = [](const QString &text) { return utf16WithMark(text, QStringConverter::Utf16LE); };
    const QString utf16Page = QStringLiteral("<html><head><title>\u0141\u00f3d\u017a</title><style>p{color:red}</style>"
                                             "</head><body>\u65e5</body></html>");
    const struct {
        const char *name;
        const char *file;
        QByteArray page;
        QString typed;
        QByteArray saved; // empty: refused, the page left alone
        const char *why;
    } cases[] = {
        {"XHTML in ISO-8859-2", "w.xhtml",
         xhtml("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>",
               "\xA3\xF3\x64\xBC</title><style type=\"text/css\">p{color:red}</style></head><body>\xB1\xEA\xB6</body>"
               "</html>"),
         QStringLiteral("q{content:\"\u0161\u0142\"}"),
         xhtml("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>",
               "\xA3\xF3\x64\xBC</title><style type=\"text/css\">p{color:red}q{content:\"\xB9\xB3\"}</style></head>"
               "<body>\xB1\xEA\xB6</body></html>"),
         ""},
        {"XHTML in windows-1250", "w1250.xhtml",
         xhtml("<?xml version=\"1.0\" encoding=\"windows-1250\"?>",
               "\xA3\xF3\x64\x9F</title><style type=\"text/css\">p{color:red}</style></head></html>"),
         QStringLiteral("q{content:\"\u0161\u017e\"}"),
         xhtml("<?xml version=\"1.0\" encoding=\"windows-1250\"?>",
               "\xA3\xF3\x64\x9F</title><style type=\"text/css\">p{color:red}q{content:\"\x9A\x9E\"}</style></head>"
               "</html>"),
         ""},
        {"XHTML in ISO-8859-2 takes the euro sign as a character reference", "w2.xhtml",
         xhtml("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>",
               "\xA3</title><style type=\"text/css\">p{color:red}</style></head></html>"),
         QStringLiteral("q{content:\"\u20ac\"}"),
         xhtml("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>",
               "\xA3</title><style type=\"text/css\">p{color:red}q{content:\"&#x20AC;\"}</style></head></html>"),
         ""},
        {"an HTML page in ISO-8859-2 has no euro sign: an escape says it", "w2.html",
         "<html><head><meta charset=\"ISO-8859-2\"><title>\xA3</title><style>p{color:red}</style></head></html>",
         QStringLiteral("q{content:\"\u20ac\"}"),
         "<html><head><meta charset=\"ISO-8859-2\"><title>\xA3</title><style>p{color:red}q{content:\"\\20AC \"}"
         "</style></head></html>",
         ""},
        {"UTF-16 with its mark", "u16.html", utf16(utf16Page), QStringLiteral("q{content:\"\u017e\"}"),
         utf16(QString(utf16Page).replace(QStringLiteral("p{color:red}"),
                                          QStringLiteral("p{color:red}q{content:\"\u017e\"}"))),
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString page = write(siteFolder.filePath(QStringLiteral("typed/") + QString::fromLatin1(c.file)), c.page);
        questions.htmlOptions = {1}; // Edit its embedded style sheet
        questions.openNames = {page};
        trigger("miFOpen");
        ASSERT_EQ(active()->GetFile(), page);
        EXPECT_EQ(active()->GetText(), QStringLiteral("p{color:red}"));
        // The window's edit control receives the keys.
        SourceEditControl *editor = editorOf(active());
        editor->setFocus();
        // Ctrl+End puts the caret at the end of the text, after p{color:red}.
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        // Typed key by key, as a keyboard layout with those letters gives them.
        for (const QChar ch : c.typed)
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        settle();
        // Every typed character must have arrived before saving.
        ASSERT_EQ(active()->GetText(), QStringLiteral("p{color:red}") + c.typed);
        saveAndCheck(
            [&] {
                // Ctrl+S in the edit control saves the window.
                QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
                settle();
            },
            page, c.page, c.saved, c.why);
    }
}

TEST_F(PublishCommands, LinkSiteOverManyPagesShowsItsProgressAndCanBeStopped)
{
    const QString big = siteFolder.filePath(QStringLiteral("big"));
    QDir().mkpath(big);
    // Names are padded to three digits, p000.html to p399.html.
    constexpr int kPages = 400;
    for (int i = 0; i < kPages; ++i)
        write(QStringLiteral("%1/p%2.html").arg(big).arg(i, 3, 10, QLatin1Char('0')), kIndex);
    questions.folders = {big};
    questions.confirmations = {true};

    // The user presses Cancel once the progress shows a page done.
    bool sawProgress = false;
    QTimer watcher;
    // Every 5 ms the timer looks for a visible progress dialog that shows at least one page done,
    // and cancels it.
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *progress = qobject_cast<QProgressDialog *>(window);
            // The wasCanceled check makes the cancel happen only once.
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
    // A page counts as linked when its bytes differ from kIndex. The cancel must fall after some
    // pages and before all of them.
    int linked = 0;
    for (int i = 0; i < kPages; ++i)
        linked += bytesOf(QStringLiteral("%1/p%2.html").arg(big).arg(i, 3, 10, QLatin1Char('0'))) != kIndex ? 1 : 0;
    ASSERT_GT(linked, 0);
    ASSERT_LT(linked, kPages);
    // For example, with 37 pages linked the summary says 37 of 400 and that the last 363 were not
    // tried.
    EXPECT_EQ(messages.last(), QStringLiteral("The style sheet is now linked into %1 of %2 pages.\n\n"
                                              "Stopped: the last %3 pages were not tried.")
                                   .arg(linked)
                                   .arg(kPages)
                                   .arg(kPages - linked));
}

TEST_F(PublishCommands, TheQuestionBoxesBearTheProgramsTitle)
{
    // Link Site's question and the one about a window with unsaved changes are asked through these boxes, like
    // every other question of the program, under its title.
    FrameQuestions real;
    const std::function<void()> asks[] = {
        [&] { real.ConfirmOkCancel(program.get(), LinkSiteQuestion(3)); },
        [&] {
            real.ConfirmOkCancelDefaultCancel(program.get(),
                                              qnStyleSheetWindowEnvironment::programWriteQuestion(site.index));
        },
        [&] { real.AskYesNoCancel(program.get(), QStringLiteral("Save?")); },
    };
    for (const auto &ask : asks) {
        QString title;
        withModalDialog(
            [&](QDialog *dialog) {
                title = dialog->windowTitle();
                dialog->reject();
            },
            ask);
        // Each of the three boxes must show the program's title.
        EXPECT_EQ(title, QStringLiteral("Quenlith 3.5"));
    }
    // The second says what OK does: the file is written and that window shows it as written.
    const QString question = qnStyleSheetWindowEnvironment::programWriteQuestion(site.index);
    EXPECT_TRUE(question.contains(QLatin1String("OK writes the file and then loads it into that window again")))
        << question.toStdString();
    EXPECT_FALSE(question.contains(QLatin1String("changes are lost")));
}
