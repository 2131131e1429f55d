#include "preview/WebBrowserControl.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include "model/TextUtils.h"
#include "preview/PreviewFiles.h"
#include "shell/NativePaths.h"
#include "shell/TextFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A local page is shown from a scheme of ours, not from its file URL, and every file is an origin of its own there,
// as in a browser: the page and each frame, object or embed of another local file come from a host that stands for
// that one file (derived from its real path), so a page's scripts never reach into the document of another file,
// wherever it lies, dot-files and files of the page's own folder included. The files a page links (style sheets,
// images, scripts, media) come from their file URLs: yet another origin. So the page shows every file it links,
// wherever on the disk, but its scripts read nothing of another local file: a canvas holding a local image is
// tainted, the rules of a local sheet are closed, an error in a local script says nothing of its text, a frame's
// document is closed, and fetch or XMLHttpRequest of a local file is refused. Fonts, which need the page's own
// origin, come through the host of the document that uses them, each with a pass good for that one request and
// that one font file, and only files that are fonts are served as fonts.
//
// The engine lets a request that asks for the file's content across origins (an image or sheet marked
// crossorigin, a module script) read a local file, and only our own server sees how a request was made. So every
// linked file goes first to the host "linked" of our scheme: a request that asks across origins is refused there,
// any other is sent on to the file's URL with a pass that lets it through the guard once.
//
// Every address is judged by the file it names for the kernel: decoded (an encoded "/" is a "/" to the kernel),
// with its ".." and links resolved, and only a regular file is served.
const QByteArray kPageScheme = LocalPageScheme().toLatin1();
const QString kLinkedHost = QStringLiteral("linked");
const QString kPassKey = QStringLiteral("qnpass");
const QString kFontPassKey = QStringLiteral("qnfont");

QString ourHost(const QUrl &url)
{
    return url.scheme().toLatin1() == kPageScheme ? url.host() : QString();
}

QUrl ourUrl(const QUrl &fileUrl, const QString &host)
{
    QUrl ours(fileUrl);
    ours.setScheme(QString::fromLatin1(kPageScheme));
    ours.setHost(host);
    return ours;
}

QUrl fileUrl(const QUrl &ourUrl)
{
    QUrl file(ourUrl);
    file.setScheme(QStringLiteral("file"));
    file.setHost(QString());
    return file;
}

// The path an address of ours or a file URL names, decoded to the kernel's bytes ("" for any other address).
QString pathOf(const QUrl &url)
{
    return PathFromFileUrl(ourHost(url).isEmpty() ? url : fileUrl(url));
}

// The real path of the file the path names for the kernel: its links and ".." resolved; "" when no regular file is
// there.
QString realFileOf(const QString &path)
{
    const QString real = CanonicalPathOf(path);
    return IsRegularFile(real) ? real : QString();
}

// The host of the origin of the file at that real path. Keyed for the run, so that no page can name the origin of
// another file: "d" and 32 hexadecimal digits (a file that is not there has the zero host, which serves nothing),
// below one registered name ("arpa" is a public suffix). The origins are then one site to the engine, which keeps
// a page, the pages it leads to and its frames in one process, as it keeps the file URLs of a browser, instead of
// starting a process for each file shown (every refresh of a live preview shows a new copy).
const int kDocumentHostDigits = 32;
const QString kDocumentDomain = QStringLiteral(".quenlith.arpa");

QString documentHost(const QString &realPath)
{
    if (realPath.isEmpty())
        return QStringLiteral("d") + QString(kDocumentHostDigits, QLatin1Char('0')) + kDocumentDomain;
    static const QByteArray key = [] {
        QByteArray bytes(32, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        return bytes;
    }();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(key);
    hash.addData(NativeFromPath(realPath));
    return QStringLiteral("d") + QString::fromLatin1(hash.result().toHex().left(kDocumentHostDigits)) + kDocumentDomain;
}

bool isDocumentHost(const QString &host)
{
    static const QRegularExpression form(
        QStringLiteral("^d[0-9a-f]{%1}%2$").arg(kDocumentHostDigits).arg(QRegularExpression::escape(kDocumentDomain)));
    return form.match(host).hasMatch();
}

QString newPass()
{
    return QString::number(QRandomGenerator::system()->generate64(), 36)
        + QString::number(QRandomGenerator::system()->generate64(), 36);
}

// Passes for linked files that our server sent on, each good for one request.
QSet<QString> &linkedFilePasses()
{
    static QSet<QString> passes;
    return passes;
}

QUrl passedFileUrl(const QUrl &linkedUrl)
{
    const QString pass = newPass();
    QSet<QString> &passes = linkedFilePasses();
    // Passes of requests that were given up before they came back are never taken; keep their number bounded.
    if (passes.size() > 10000)
        passes.clear();
    passes.insert(pass);
    QUrl file = fileUrl(linkedUrl);
    file.setQuery(kPassKey + QLatin1Char('=') + pass);
    return file;
}

bool takePass(const QUrl &file)
{
    const QString pass = QUrlQuery(file).queryItemValue(kPassKey);
    return !pass.isEmpty() && linkedFilePasses().remove(pass);
}

// Passes for fonts: the font file (by its real path) that the document of one host may load once.
struct FontPass {
    QString host;
    QString realPath;
};

QHash<QString, FontPass> &fontPasses()
{
    static QHash<QString, FontPass> passes;
    return passes;
}

QUrl passedFontUrl(const QUrl &font, const QString &documentHost, const QString &realPath)
{
    const QString pass = newPass();
    QHash<QString, FontPass> &passes = fontPasses();
    if (passes.size() > 10000)
        passes.clear();
    passes.insert(pass, {documentHost, realPath});
    QUrl passed = ourUrl(font, documentHost);
    passed.setQuery(kFontPassKey + QLatin1Char('=') + pass);
    return passed;
}

bool hasFontPass(const QUrl &url)
{
    return QUrlQuery(url).hasQueryItem(kFontPassKey);
}

// The real path of the font file the pass lets the host's document load ("" for no such pass).
QString takeFontPass(const QUrl &url)
{
    const FontPass pass = fontPasses().take(QUrlQuery(url).queryItemValue(kFontPassKey));
    return pass.host == url.host() ? pass.realPath : QString();
}

// Whether the bytes begin as a font file does (TrueType, OpenType, a collection of them, WOFF or WOFF2).
bool isFontFile(const QByteArray &start)
{
    static const QByteArray tags[] = {QByteArray("\x00\x01\x00\x00", 4), "OTTO", "true", "typ1", "ttcf", "wOFF",
                                      "wOF2"};
    for (const QByteArray &tag : tags)
        if (start.startsWith(tag))
            return true;
    return false;
}

// A local page gets what a browser gives it: what it shows (its style sheets, images, fonts, scripts and media,
// wherever they are on the disk; frames and objects of the files in its own folder), but no reading of other local
// files by its scripts: requests a script makes (fetch, XMLHttpRequest, workers, beacons) are refused, every
// document comes from the origin of its own file, and frames or objects of files outside the page's folder are
// refused. A document of another scheme that a page goes to (a blob: or data: one it makes) is no page of ours and
// gets nothing local at all.
class LocalPageGuard : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        const QString host = ourHost(url);
        const bool ours = host == kLinkedHost || isDocumentHost(host);
        if (!url.isLocalFile() && !ours)
            return;
        const auto type = info.resourceType();
        if (type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) {
            showAsDocument(info, url, host);
            return;
        }
        // A document of another scheme (a blob: or data: document a page went to, a web page) gets nothing
        // local at all: what a local page may load is decided by the page of ours it is shown in, and such a
        // document is in none. (It may well be of a page's own origin, as a blob: document is, and local content
        // may read file URLs: only this guard stands between it and every file.)
        if (!isDocumentHost(ourHost(info.firstPartyUrl()))) {
            info.block(true);
            return;
        }
        switch (type) {
        case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
        case QWebEngineUrlRequestInfo::ResourceTypeImage:
        case QWebEngineUrlRequestInfo::ResourceTypeScript:
        case QWebEngineUrlRequestInfo::ResourceTypeMedia:
        case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
            if (host == kLinkedHost || (url.isLocalFile() && takePass(url)))
                return;
            info.redirect(ourUrl((ours ? fileUrl(url) : url).adjusted(QUrl::RemoveQuery), kLinkedHost));
            return;
        case QWebEngineUrlRequestInfo::ResourceTypeFontResource: {
            // On its way to our server, which holds it to its pass.
            if (isDocumentHost(host) && hasFontPass(url))
                return;
            const QString user = ourHost(info.initiator());
            const QString font = host == kLinkedHost ? QString() : realFileOf(pathOf(url));
            if (!isDocumentHost(user) || font.isEmpty())
                break;
            info.redirect(passedFontUrl(url.adjusted(QUrl::RemoveQuery), user, font));
            return;
        }
        case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
        case QWebEngineUrlRequestInfo::ResourceTypeObject: {
            if (host == kLinkedHost)
                break;
            const QString wanted = realFileOf(pathOf(url));
            const QString folder = CanonicalPathOf(GetParentPath(pathOf(info.firstPartyUrl())));
            if (wanted.isEmpty() || folder.isEmpty()
                || !wanted.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')))
                break;
            showAsDocument(info, url, host);
            return;
        }
        default:
            break;
        }
        info.block(true);
    }

private:
    // A document comes from the origin of its own file.
    static void showAsDocument(QWebEngineUrlRequestInfo &info, const QUrl &url, const QString &host)
    {
        const QString wanted = documentHost(realFileOf(pathOf(url)));
        if (host != wanted)
            info.redirect(ourUrl(ourHost(url).isEmpty() ? url : fileUrl(url), wanted));
    }
};

// Serves the documents the guard sends through our scheme, each from the origin of its own file only (a regular
// file the user can read, with the type its name, or else its content, gives it), and the fonts the guard gave a
// pass; sends linked files on to their file URLs.
class LocalPageServer : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QUrl url = job->requestUrl();
        const QString host = ourHost(url);
        if (job->requestMethod() != "GET" || (host != kLinkedHost && !isDocumentHost(host))) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        const QString path = pathOf(url);
        if (host == kLinkedHost) {
            // A request that asks to read the file across origins carries the page's origin.
            if (job->requestHeaders().contains(QByteArrayLiteral("Origin")))
                job->fail(QWebEngineUrlRequestJob::RequestDenied);
            else if (!IsRegularFile(path))
                job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            else
                job->redirect(passedFileUrl(url));
            return;
        }
        struct stat info;
        if (::stat(NativeFromPath(path).constData(), &info) != 0) {
            job->fail(errno == EACCES ? QWebEngineUrlRequestJob::RequestDenied
                                      : QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        const QString real = realFileOf(path);
        if (real.isEmpty()) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        const bool font = hasFontPass(url);
        if (font ? takeFontPass(url) != real : documentHost(real) != host) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        auto *file = new QFile(job);
        // Opened by its real path, without waiting on what may have been put there since (a pipe), and taken only
        // as the regular file it was judged to be.
        const int fd = ::open(NativeFromPath(real).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        struct stat opened;
        if (fd < 0 || ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)
            || !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            if (fd >= 0 && !file->isOpen())
                ::close(fd);
            delete file;
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        if (font && !isFontFile(file->peek(4))) {
            delete file;
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        static const QMimeDatabase types;
        job->reply(types.mimeTypeForFile(path).name().toLatin1(), file);
    }
};
} // namespace

void WebBrowserControl::RegisterLocalPageScheme()
{
    QWebEngineUrlScheme scheme(kPageScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Local, so that it may show local files and that no web page may load it.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

class SilentWebPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;
    bool silent = true;

protected:
    void javaScriptAlert(const QUrl &origin, const QString &message) override
    {
        if (!silent)
            QWebEnginePage::javaScriptAlert(origin, message);
    }
    bool javaScriptConfirm(const QUrl &origin, const QString &message) override
    {
        return silent ? false : QWebEnginePage::javaScriptConfirm(origin, message);
    }
    bool javaScriptPrompt(const QUrl &origin, const QString &message, const QString &defaultValue,
                          QString *result) override
    {
        return silent ? false : QWebEnginePage::javaScriptPrompt(origin, message, defaultValue, result);
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}
};

WebBrowserControl::WebBrowserControl(QWidget *parent)
    : QWidget(parent), m_view(new QWebEngineView(this)), m_page(new SilentWebPage(m_view))
{
    m_view->setPage(m_page);
    // Files dropped on a preview go to the form that hosts it, not into the page.
    m_view->setAcceptDrops(false);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    // A local preview page may link style sheets, images and fonts anywhere on the disk (the engine serves no
    // local file to a local page without this); what its scripts may read is limited by the guard and by the
    // page's own origin, which is not its files'.
    m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    // Its sheets, images and fonts on the web load too, as for a page a browser opens from a file: the engine
    // refuses every web address to a local page without this. What a page's scripts may read of local files is
    // not widened by it.
    m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    m_page->setUrlRequestInterceptor(new LocalPageGuard(m_page));
    QWebEngineProfile *profile = m_page->profile();
    if (!profile->urlSchemeHandler(kPageScheme))
        profile->installUrlSchemeHandler(kPageScheme, new LocalPageServer(profile));
    m_page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadFinished, this, &WebBrowserControl::documentComplete);
}

WebBrowserControl::~WebBrowserControl() = default;

void WebBrowserControl::Navigate(const QString &pathOrAddress)
{
    const QString target = RemoveQuotes(pathOrAddress);
    if (target.isEmpty())
        return;
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    const QUrl url = scheme.match(target).hasMatch() ? QUrl(target)
                                                     : FileUrlFromPath(AbsolutePathAsGiven(target));
    m_view->setUrl(url.isLocalFile() ? ourUrl(url, documentHost(realFileOf(PathFromFileUrl(url)))) : url);
}

void WebBrowserControl::ShowText(const QString &text)
{
    m_view->setHtml(QStringLiteral("<html><body><p>") + text.toHtmlEscaped() + QStringLiteral("</p></body></html>"));
}

void WebBrowserControl::Stop()
{
    m_view->stop();
}

void WebBrowserControl::SetSilent(bool silent)
{
    m_page->silent = silent;
}

bool WebBrowserControl::Silent() const
{
    return m_page->silent;
}

void WebBrowserControl::Refresh2()
{
    m_view->triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
}

QString WebBrowserControl::LocationURL() const
{
    const QUrl url = m_view->url();
    return (isDocumentHost(ourHost(url)) ? fileUrl(url) : url).toString();
}
