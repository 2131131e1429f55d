/*
 * Previews a style sheet's text in a browser. A temporary copy of the text comes first, then a
 * page that links that copy, and last the browser started on that page. An empty path from either
 * making step ends the preview without starting anything.
 */
#include "preview/PreviewLaunch.h"

#include "platform/BrowserLauncher.h"
#include "preview/PreviewBrowsers.h"
#include "preview/PreviewFiles.h"
#include "shell/HelpLinks.h"
#include "shell/TempFiles.h"

// Unlike PreviewFileInBrowser, this checks no program first: OpenPage chooses the program that
// opens the page.
void PreviewFileInIE(const QString &styleSheetPath, const QString &text)
{
    const QString styleSheetCopy = MakeTempStyleSheetCopy(styleSheetPath, text);
    if (styleSheetCopy.isEmpty())
        return;
    const QString page = MakeBrowserPreviewPage(styleSheetCopy);
    // The way every page to the fixed browser goes (help pages, web links, validation).
    if (!page.isEmpty())
        OpenPage(page);
}

void PreviewFileInNetscape(const QString &styleSheetPath, const QString &text)
{
    PreviewFileInBrowser(styleSheetPath, text, GetNetscapeLocation());
}

void PreviewFileInMozilla(const QString &styleSheetPath, const QString &text)
{
    PreviewFileInBrowser(styleSheetPath, text, GetMozillaLocation());
}

void PreviewFileInOpera(const QString &styleSheetPath, const QString &text)
{
    PreviewFileInBrowser(styleSheetPath, text, GetOperaLocation());
}

void PreviewFileInBrowser(const QString &styleSheetPath, const QString &text, const QString &browserPath)
{
    // The program is checked before any file is written, so a browser that cannot be started
    // leaves no copy or page behind.
    if (!IsStartableProgram(browserPath)) {
        ReportLaunchFailure(LaunchResult::NoProgram, browserPath);
        return;
    }
    const QString styleSheetCopy = MakeTempStyleSheetCopy(styleSheetPath, text);
    if (styleSheetCopy.isEmpty())
        return;
    const QString page = MakeBrowserPreviewPage(styleSheetCopy, browserPath);
    if (!page.isEmpty())
        StartBrowser(browserPath, page);
}
