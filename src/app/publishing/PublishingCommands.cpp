#include "publishing/PublishingCommands.h"

#include "shell/HtmlPages.h"
#include <QApplication>
#include <QProgressDialog>
#include <QStringList>

#include "platform/DockStudio.h"
#include "publishing/PublishDialogs.h"
#include "publishing/PublishPages.h"
#include "shell/FrameQuestions.h"
#include "shell/MessageReporter.h"
#include "shell/Preferences.h"
#include "shell/StringTable.h"
#include "shell/StyleSheetDocument.h"

namespace publishing {
namespace {
// Links go to the sheet's file: a sheet without one has nothing to link to (the tools are disabled then), and
// a sheet edited inside a page would have pages link to that page.
bool hasFileToLink(StyleSheetDocument &window)
{
    const QString file = window.GetFile();
    if (file.isEmpty()) {
        ShowMessage(MessageIcon::Exclamation,
                    QStringLiteral("Save the style sheet first: pages link to the style sheet's file."));
        return false;
    }
    if (IsHTMLFile(file)) {
        ShowMessage(MessageIcon::Exclamation,
                    QStringLiteral("This style sheet is embedded in the page %1. Pages can only link to a style "
                                   "sheet file: use Save As to give it one.").arg(file));
        return false;
    }
    return true;
}

void report(const PublishReport &result)
{
    ShowMessage(result.allDone() ? MessageIcon::Information : MessageIcon::Exclamation, result.summary());
}

template <class Run>
void withWaitCursor(Run run)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    run();
    QApplication::restoreOverrideCursor();
}

// From this many pages on, a run shows its progress and can be stopped; a shorter one is over before a dialog
// could be read.
constexpr qsizetype kPagesWithProgress = 200;

// Runs `publish` over the pages, with a progress dialog whose Cancel stops the run after the page being written.
template <class Publish>
PublishReport publishWithProgress(QWidget *parent, const QStringList &pages, bool embedding, Publish publish)
{
    if (pages.size() < kPagesWithProgress) {
        PublishReport result;
        withWaitCursor([&] { result = publish(PublishProgress()); });
        return result;
    }
    QProgressDialog progress(embedding ? QStringLiteral("Embedding the style sheet in %1 pages...").arg(pages.size())
                                       : QStringLiteral("Linking the style sheet into %1 pages...").arg(pages.size()),
                             QStringLiteral("Cancel"), 0, int(pages.size()), parent);
    progress.setObjectName(QStringLiteral("PublishProgress"));
    progress.setWindowTitle(embedding ? QStringLiteral("Embed in Page") : QStringLiteral("Link"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    return publish([&progress](qsizetype done, qsizetype) {
        // A modal progress dialog lets events through as it moves on: Cancel is seen between two pages.
        progress.setValue(int(done));
        return !progress.wasCanceled();
    });
}
} // namespace

void LinkPage(StyleSheetDocument &window, QWidget *parent)
{
    if (!hasFileToLink(window))
        return;
    const QString page = frameQuestions().GetOpenFileName(
        parent, QStringLiteral("Link Page..."),
        QStringLiteral("HTML Documents (%1)|%1|Text (*.txt)|*.txt|All Files (*.*)|*.*").arg(PageFilePatterns()));
    if (page.isEmpty())
        return;
    report(LinkIntoPages({page}, window.GetFile(), QStringLiteral("stylesheet")));
}

void LinkSite(StyleSheetDocument &window, QWidget *parent)
{
    if (!hasFileToLink(window))
        return;
    const QString folder = frameQuestions().BrowseForFolder(parent, LoadResText(1139));
    if (folder.isEmpty())
        return;
    QStringList pages;
    withWaitCursor([&] { pages = SitePages(folder); });
    if (!frameQuestions().ConfirmOkCancel(parent, LinkSiteQuestion(pages.size())))
        return;
    const QString styleSheet = window.GetFile();
    report(publishWithProgress(parent, pages, false, [&](const PublishProgress &progress) {
        return LinkIntoPages(pages, styleSheet, QStringLiteral("stylesheet"), {}, progress);
    }));
}

void LinkStyleSheet(StyleSheetDocument &window, QWidget *parent)
{
    if (!hasFileToLink(window))
        return;
    bool cancelled = false;
    QString rel, title, media;
    QStringList pages;
    {
        dlgLinkStyleSheet dialog(window.GetFile(), parent);
        dialog.GetOptions(cancelled, rel, title, media, pages);
    }
    if (cancelled)
        return;
    const QString styleSheet = window.GetFile();
    report(publishWithProgress(parent, pages, false, [&](const PublishProgress &progress) {
        // A page that links the sheet already gets the rel, title and media chosen here.
        return LinkIntoPages(pages, styleSheet, rel, LinkAttributes(title, media), progress, ExistingLink::TakesTheChoice);
    }));
}

void LinkWizardPages(StyleSheetDocument &window, const QStringList &pages, LinkedPagesPreview previewPage)
{
    if (pages.isEmpty() || !hasFileToLink(window))
        return;
    PublishReport result;
    withWaitCursor([&] { result = LinkIntoPages(pages, window.GetFile(), QStringLiteral("stylesheet")); });
    report(result);
    AddPreviewFile(pages.first());
    if (previewPage == LinkedPagesPreview::MakeCurrent)
        SavePreviewFile(pages.first());
}

void Embed(StyleSheetDocument &window, QWidget *parent)
{
    bool cancelled = false;
    QString media;
    QStringList pages;
    {
        dlgEmbedStyleSheet dialog(window.GetFile(), parent);
        dialog.GetOptions(cancelled, media, pages);
    }
    if (cancelled)
        return;
    const QString text = window.GetText();
    report(publishWithProgress(parent, pages, true, [&](const PublishProgress &progress) {
        return EmbedInPages(pages, text, media, progress);
    }));
}
} // namespace publishing
