#include "publishing/PublishingCommands.h"

#include <QApplication>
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
    ShowMessage(result.allWritten() ? MessageIcon::Information : MessageIcon::Exclamation, result.summary());
}

template <class Run>
void withWaitCursor(Run run)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    run();
    QApplication::restoreOverrideCursor();
}
} // namespace

void LinkPage(StyleSheetDocument &window, QWidget *parent)
{
    if (!hasFileToLink(window))
        return;
    const QString page = frameQuestions().GetOpenFileName(
        parent, QStringLiteral("Link Page..."),
        QStringLiteral("HTML Documents (*.html, .htm)|*.html; *.htm|Text (*.txt)|*.txt|All Files (*.*)|*.*"));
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
    PublishReport result;
    withWaitCursor([&] { result = LinkIntoPages(pages, window.GetFile(), QStringLiteral("stylesheet")); });
    report(result);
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
    PublishReport result;
    withWaitCursor([&] { result = LinkIntoPages(pages, window.GetFile(), rel, LinkAttributes(title, media)); });
    report(result);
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
    PublishReport result;
    withWaitCursor([&] { result = EmbedInPages(pages, text, media); });
    report(result);
}
} // namespace publishing
