#include "preview/PreviewFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include "preview/NestedRules.h"
#include "shell/HtmlPages.h"
#include "shell/PageEncoding.h"
#include "shell/Preferences.h"
#include "shell/StringTable.h"
#include "shell/TempFiles.h"
#include "shell/TemplateText.h"
#include "shell/TextFiles.h"
#include "shell/NativePaths.h"

namespace {
constexpr int kRulePreviewPage = 1141;

struct PreviewPair {
    QString css;
    QString html;
};

// The pair of each browser's last preview, by the browser's path: a browser reads its page whenever it likes,
// so one browser's new preview never takes away another's. Kept for the run only: whatever is left goes with
// the run's other temporary files at exit.
QHash<QString, PreviewPair> &browserPairs()
{
    static QHash<QString, PreviewPair> pairs;
    return pairs;
}

void deletePair(const QString &css, const QString &html)
{
    DeleteOrQueueFile(css);
    DeleteOrQueueFile(html);
}

// The copies with their nested rules taken out that stand in the preview for the other sheets a preview page
// links, by the sheet's path: made again only when the sheet changes, so a live preview does not make one at
// every refresh; whatever is left goes with the run's other temporary files at exit.
struct FlatCopy {
    QDateTime modified;
    qint64 size = -1;
    QString copy; // "" when the sheet holds no nested rules
};
QHash<QString, FlatCopy> &flatCopies()
{
    static QHash<QString, FlatCopy> copies;
    return copies;
}

// The address the preview's copy of a page gives a sheet it links: a copy of the sheet with its nested rules taken
// out (which the engine cannot read), beside the sheet so its own addresses resolve; "" for a sheet without
// nested rules, which is linked as it is.
QString flatCopyAddress(const QString &sheetPath)
{
    const QFileInfo info(sheetPath);
    FlatCopy &known = flatCopies()[info.absoluteFilePath()];
    if (known.modified != info.lastModified() || known.size != info.size()
        || (!known.copy.isEmpty() && !FileExists(known.copy))) {
        DeleteOrQueueFile(known.copy);
        known = FlatCopy{info.lastModified(), info.size(), QString()};
        const QString text = ReadTextFile(sheetPath);
        const QString flat = FlattenNestedRules(text);
        if (flat != text)
            known.copy = MakeTempStyleSheetCopy(sheetPath, flat);
    }
    return known.copy.isEmpty() ? QString() : FileUrlFromPath(known.copy).toString(QUrl::FullyEncoded);
}

// A new page copy linked to the style sheet copy, written in one go; "" when it could not be made. The page
// is shown as it is: its links to other sheets stay (those holding nested rules go to copies the engine reads),
// and only a link to the sheet being edited gives way to the copy of its text.
QString linkedCopy(const QString &styleSheetCopy)
{
    const QString copyAddress = FileUrlFromPath(styleSheetCopy).toString(QUrl::FullyEncoded);
    const QString link = MakeLinkElement(QStringLiteral("stylesheet"), copyAddress);
    const QString pagePath = GetPreviewFile();
    const QString styleSheet = StyleSheetOfCopy(styleSheetCopy);
    return MakeTempPreviewCopy(pagePath, [&](const QString &text) {
        QString page = WithLinkAddresses(text, pagePath, [&](const QString &file) {
            // The edited sheet's own link gives way to its copy below.
            if (!styleSheet.isEmpty() && AddressNamesFile(pagePath, file, styleSheet))
                return QString();
            return flatCopyAddress(file);
        });
        // A page without a head keeps its text: it is shown without the style sheet.
        // The page's own link to the sheet gives way to a plain stylesheet link: one that is an alternate sheet, or
        // for print only, would show none of the sheet on screen.
        PlaceLinkElement(
            page, link,
            [&](const QString &address, const QString &base) {
                return AddressNamesFile(pagePath, address, styleSheet, base);
            },
            copyAddress, OwnLink::Replaced, pagePath);
        return page;
    });
}
} // namespace

QString PreviewDocumentRefusal(const QString &path)
{
    if (const QString copy = PreviewCopyRefusal(path); !copy.isEmpty())
        return copy;
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("\"%1\" is a folder, not a page. Choose a page to preview the style sheet in.")
            .arg(QDir::toNativeSeparators(path));
    if (info.exists() && !IsRegularFile(path))
        return QStringLiteral("\"%1\" is not a file a browser can show. Choose a page to preview the style sheet in.")
            .arg(QDir::toNativeSeparators(path));
    return QString();
}

QString PreviewFilesProblem()
{
    // Each folder that was tried, with its cause: a folder beside the sheet or the page on a disk that takes files
    // is not blamed for a full disk elsewhere.
    QStringList places;
    QStringList named;
    for (const TempFileFailure &failure : TempFileFailuresSinceLastMade()) {
        const QString folder = failure.folder.isEmpty()
                                   ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/temp")
                                   : failure.folder;
        if (named.contains(folder))
            continue;
        named << folder;
        places << QStringLiteral("\"%1\" (%2)").arg(ReadablePath(folder), failure.cause);
    }
    if (places.isEmpty())
        return QStringLiteral("No preview can be shown: Quenlith could not make its preview files from the preview "
                              "page \"%1\".")
            .arg(ReadablePath(GetPreviewFile()));
    return QStringLiteral("No preview can be shown: Quenlith could not write its preview files in %1.")
        .arg(places.join(QStringLiteral(" nor in ")));
}

QString MakePreviewHTMLFile()
{
    const QString page = MakeTempPreviewCopy(GetPreviewFile());
    SaveLastPreviewHTMLFile(page);
    return page;
}

QString ShowLivePreview(const QString &styleSheetCopy, const PageShower &show)
{
    const QString previousCSS = GetLastPreviewCSSFile();
    const QString previousHTML = GetLastPreviewHTMLFile();
    const QString page = linkedCopy(styleSheetCopy);
    if (page.isEmpty()) {
        DeleteOrQueueFile(styleSheetCopy);
        return QString();
    }
    SaveLastPreviewCSSFile(styleSheetCopy);
    SaveLastPreviewHTMLFile(page);
    if (show)
        show(page);
    // The new page is on its way: the one shown before is not needed any more.
    if (previousCSS != styleSheetCopy)
        DeleteOrQueueFile(previousCSS);
    if (previousHTML != page)
        DeleteOrQueueFile(previousHTML);
    return page;
}

QString MakeBrowserPreviewPage(const QString &styleSheetCopy, const QString &browserPath)
{
    DeleteLastPreviewCSSFile();
    DeleteLastPreviewHTMLFile();
    const PreviewPair previous = browserPairs().take(browserPath);
    deletePair(previous.css, previous.html);
    const QString page = linkedCopy(styleSheetCopy);
    if (page.isEmpty()) {
        DeleteOrQueueFile(styleSheetCopy);
        return QString();
    }
    browserPairs().insert(browserPath, {styleSheetCopy, page});
    return page;
}

QString RulePreviewPageText(const QString &declarations)
{
    // The declarations sit inside a style element: one that held "</style" would end it and turn the rest into
    // markup. "<\/style" means the same in CSS.
    QString safe = declarations;
    safe.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
    return FillTemplate(LoadResText(kRulePreviewPage), {safe});
}

QString MakeRulePreviewPage(const QString &styleSheetPath, const QString &declarations)
{
    DeleteOrQueueFile(GetLastCurrentRulePreviewFile());
    SaveLastCurrentRulePreviewFile(QString());
    const QByteArray bytes = Utf8PageBytes(RulePreviewPageText(declarations));
    QString page;
    const QString folder = GetParentPath(styleSheetPath);
    ClearTempFileFailures();
    if (FileExists(styleSheetPath) && FolderExists(folder))
        page = MakeTempFileInFolder(folder, QStringLiteral("html"), bytes);
    if (page.isEmpty())
        page = MakeTempFileInFolder(PrivateTempFolder(), QStringLiteral("html"), bytes);
    SaveLastCurrentRulePreviewFile(page);
    return page;
}

void DeleteAllOwnTempFiles()
{
    browserPairs().clear();
    flatCopies().clear();
    for (const QString &path : GetOwnTempFilesToClean())
        DeleteOrQueueFile(path);
}

void DeleteTempFilesOfEarlierRuns()
{
    // A run that ended without its clean-up (a crash, a kill) left these; no page of this run is shown yet.
    PurgeFilesToDelete();
    DeleteLastPreviewCSSFile();
    DeleteLastPreviewHTMLFile();
    DeleteOrQueueFile(GetLastCurrentRulePreviewFile());
    SaveLastCurrentRulePreviewFile(QString());
    DeleteAllOwnTempFiles();
}
