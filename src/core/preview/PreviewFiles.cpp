#include "preview/PreviewFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <optional>

#include "model/CssTokens.h"
#include "preview/NestedRules.h"
#include "selectors/RuleHeadForms.h"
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
// links or imports, by the sheet's path: made again only when the sheet, or a sheet it imports, changes, so a live
// preview does not make one at every refresh; whatever is left goes with the run's other temporary files at exit.
struct FileState {
    QDateTime modified;
    qint64 size = -1;
    static FileState of(const QString &path)
    {
        const QFileInfo info(path);
        return {info.lastModified(), info.exists() ? info.size() : -1};
    }
    bool operator==(const FileState &other) const { return modified == other.modified && size == other.size; }
};
struct FlatCopy {
    QHash<QString, FileState> read; // the sheet and every sheet it imports, as they were when the copy was made
    QString copy;                   // "" when the sheet holds no nested rules, nor imports one that does
};
QHash<QString, FlatCopy> &flatCopies()
{
    static QHash<QString, FlatCopy> copies;
    return copies;
}

// How deep imports are followed: far beyond any real site, and a bound for a circle of imports.
constexpr int kImportDepth = 16;

QString flatCopyAddress(const QString &sheetPath, int depth, QHash<QString, FileState> *read);

// The sheet's leading @import rules (no other is read by a browser) that name a local sheet holding nested rules,
// pointed at that sheet's copy for the preview; `fileOf` gives the local file an address stands for ("" for none).
// The rest of the text as it stands.
QString withFlatImports(const QString &css, const std::function<QString(const QString &address)> &fileOf, int depth,
                        QHash<QString, FileState> *read)
{
    if (depth >= kImportDepth || !css.contains(u'@'))
        return css;
    QString out;
    qsizetype copied = 0;
    CssTokenizer tokens(css);
    CssToken token = tokens.next();
    while (true) {
        while (token.isBlank() || token.is(CssTokenType::CDO) || token.is(CssTokenType::CDC))
            token = tokens.next();
        if (!token.is(CssTokenType::AtKeyword))
            break;
        const QStringView name = QStringView(css).sliced(token.start + 1, token.length() - 1);
        const bool import = name.compare(QLatin1String("import"), Qt::CaseInsensitive) == 0;
        if (!import && name.compare(QLatin1String("charset"), Qt::CaseInsensitive) != 0
            && name.compare(QLatin1String("layer"), Qt::CaseInsensitive) != 0)
            break;
        // The statement runs to its ";"; one with a block ends the rules that may stand before an @import.
        const qsizetype start = token.start;
        qsizetype end = -1;
        for (token = tokens.next(); !token.is(CssTokenType::End); token = tokens.next()) {
            if (token.is(CssTokenType::Semicolon)) {
                end = token.end;
                break;
            }
            if (token.is(CssTokenType::OpenCurly))
                break;
            if (token.opensBracket()) {
                const qsizetype close = matchingBracket(css, token.end - 1);
                if (close < 0)
                    break;
                tokens.setPosition(close + 1);
            }
        }
        if (end < 0)
            break;
        token = tokens.next();
        if (!import)
            continue;
        const std::optional<ImportRuleParts> rule = parseImportRule(css.mid(start, end - start));
        const QString file = rule ? fileOf(rule->url) : QString();
        const QString address = file.isEmpty() ? QString() : flatCopyAddress(file, depth + 1, read);
        if (address.isEmpty())
            continue;
        out += QStringView(css).sliced(copied, start + rule->urlStart - copied);
        out += QStringLiteral("url(\"") + address + QStringLiteral("\")");
        copied = start + rule->urlEnd;
    }
    if (copied == 0)
        return css;
    out += QStringView(css).sliced(copied);
    return out;
}

// The address the preview's copy of a page gives a sheet it links or imports: a copy of the sheet with its nested
// rules taken out (which the engine cannot read) and its imports of such sheets pointed at their copies, beside
// the sheet so its own addresses resolve; "" for a sheet that needs none, which is linked as it is. The files
// read for it are added to `read`.
QString flatCopyAddress(const QString &sheetPath, int depth, QHash<QString, FileState> *read)
{
    const QString key = QFileInfo(sheetPath).absoluteFilePath();
    const auto known = flatCopies().constFind(key);
    const bool current = known != flatCopies().cend() && (known->copy.isEmpty() || FileExists(known->copy))
                         && std::all_of(known->read.keyValueBegin(), known->read.keyValueEnd(),
                                        [](const auto &file) { return FileState::of(file.first) == file.second; });
    FlatCopy copy;
    if (current) {
        copy = *known;
    } else {
        if (known != flatCopies().cend())
            DeleteOrQueueFile(known->copy);
        // Known, while it is made, as a sheet without a copy: an import that leads back to it keeps its address.
        flatCopies().insert(key, FlatCopy{{{key, FileState::of(key)}}, QString()});
        copy.read.insert(key, FileState::of(key));
        const QString text = ReadTextFile(sheetPath);
        const QString flat = withFlatImports(
            FlattenNestedRulesOf(text),
            [&](const QString &address) {
                const QString file = ResolveRelativeURL(sheetPath, address);
                return QFileInfo(file).isFile() ? file : QString();
            },
            depth, &copy.read);
        if (flat != text)
            copy.copy = MakeTempStyleSheetCopy(sheetPath, flat);
        flatCopies().insert(key, copy);
    }
    if (read)
        read->insert(copy.read);
    return copy.copy.isEmpty() ? QString() : FileUrlFromPath(copy.copy).toString(QUrl::FullyEncoded);
}

QString flatCopyAddress(const QString &sheetPath)
{
    return flatCopyAddress(sheetPath, 0, nullptr);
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
        // The page's own style elements are read by the engine too: their nested rules written out, their
        // imports of sheets with nested rules pointed at copies.
        page = WithPageStyleSheets(page, pagePath, [&](const QString &css, const QString &base) {
            return withFlatImports(
                FlattenNestedRulesOf(css),
                [&](const QString &address) {
                    const QString file = ResolvePageAddress(pagePath, base, address);
                    return QFileInfo(file).isFile() ? file : QString();
                },
                0, nullptr);
        });
        // The page's files are not of the origin the pane shows the page from: a policy that lets the page load
        // its own ('self') lets it load them, as a browser opening the file does.
        return WithSelfWidened(page, pagePath, QStringLiteral("file: ") + LocalPageScheme() + QLatin1Char(':'));
    });
}
} // namespace

QString LocalPageScheme()
{
    return QStringLiteral("qnlocal");
}

QString PreviewSheetText(const QString &flatText, const QString &styleSheetPath)
{
    if (styleSheetPath.isEmpty())
        return flatText;
    return withFlatImports(
        flatText,
        [&](const QString &address) {
            const QString file = ResolveRelativeURL(styleSheetPath, address);
            return QFileInfo(file).isFile() ? file : QString();
        },
        0, nullptr);
}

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
