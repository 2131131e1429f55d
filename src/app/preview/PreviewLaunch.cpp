#include "preview/PreviewLaunch.h"

#include "platform/BrowserLauncher.h"
#include "preview/PreviewBrowsers.h"
#include "preview/PreviewFiles.h"
#include "shell/HelpLinks.h"
#include "shell/TempFiles.h"

void PreviewFileInIE(const QString &styleSheetCopy)
{
    if (styleSheetCopy.isEmpty())
        return;
    const QString page = MakeBrowserPreviewPage(styleSheetCopy);
    // The way every page to the fixed browser goes (help pages, web links, validation).
    if (!page.isEmpty())
        OpenPage(page);
}

void PreviewFileInNetscape(const QString &styleSheetCopy)
{
    PreviewFileInBrowser(styleSheetCopy, GetNetscapeLocation());
}

void PreviewFileInMozilla(const QString &styleSheetCopy)
{
    PreviewFileInBrowser(styleSheetCopy, GetMozillaLocation());
}

void PreviewFileInOpera(const QString &styleSheetCopy)
{
    PreviewFileInBrowser(styleSheetCopy, GetOperaLocation());
}

void PreviewFileInBrowser(const QString &styleSheetCopy, const QString &browserPath)
{
    if (styleSheetCopy.isEmpty())
        return;
    if (!IsStartableProgram(browserPath)) {
        ReportLaunchFailure(LaunchResult::NoProgram, browserPath);
        DeleteOrQueueFile(styleSheetCopy);
        return;
    }
    const QString page = MakeBrowserPreviewPage(styleSheetCopy);
    if (!page.isEmpty())
        StartBrowser(browserPath, page);
}
