#include "preview/WebBrowserControl.h"

#include <QFile>
#include <QFileInfo>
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
#include "shell/NativePaths.h"
#include "shell/TextFiles.h"

#include <cerrno>
#include <sys/stat.h>

namespace {
// A local page is shown from a scheme of ours, not from its file URL, and the files it links (style sheets,
// images, scripts, media) come from their file URLs: another origin than the page's. So the page shows every file
// it links, wherever on the disk, but, as in a browser, its scripts read nothing of another local file: a canvas
// holding a local image is tainted, the rules of a local sheet are closed, an error in a local script says nothing
// of its text, and fetch or XMLHttpRequest of a local file is refused. The page's documents (the page and its
// frames) and its fonts, which need the page's own origin, come through our scheme from the host "file".
//
// The engine lets a request that asks for the file's content across origins (an image or sheet marked
// crossorigin, a module script) read a local file, and only our own server sees how a request was made. So every
// linked file goes first to the host "linked" of our scheme: a request that asks across origins is refused there,
// any other is sent on to the file's URL with a pass that lets it through the guard once.
const QByteArray kPageScheme = QByteArrayLiteral("qnlocal");
const QString kPageHost = QStringLiteral("file");
const QString kLinkedHost = QStringLiteral("linked");
const QString kPassKey = QStringLiteral("qnpass");

QUrl ourUrl(const QUrl &fileUrl, const QString &host)
{
    QUrl ours(fileUrl);
    ours.setScheme(QString::fromLatin1(kPageScheme));
    ours.setHost(host);
    return ours;
}

QString ourHost(const QUrl &url)
{
    return url.scheme().toLatin1() == kPageScheme ? url.host() : QString();
}

QUrl fileUrl(const QUrl &ourUrl)
{
    QUrl file(ourUrl);
    file.setScheme(QStringLiteral("file"));
    file.setHost(QString());
    return file;
}

// Passes for linked files that our server sent on, each good for one request.
QSet<QString> &linkedFilePasses()
{
    static QSet<QString> passes;
    return passes;
}

QUrl passedFileUrl(const QUrl &linkedUrl)
{
    QString pass = QString::number(QRandomGenerator::system()->generate64(), 36)
        + QString::number(QRandomGenerator::system()->generate64(), 36);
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

// A local page gets what a browser gives it: what it shows (its style sheets, images, fonts, scripts and media,
// wherever they are on the disk), but no reading of other local files by its scripts: requests a script makes
// (fetch, XMLHttpRequest, workers, beacons) and frames or objects holding local files outside the page's own
// folder are refused.
class LocalPageGuard : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        const QString host = ourHost(url);
        const bool ours = host == kPageHost || host == kLinkedHost;
        if (!url.isLocalFile() && !ours)
            return;
        const auto type = info.resourceType();
        if (type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) {
            if (host != kPageHost)
                info.redirect(ourUrl(url, kPageHost));
            return;
        }
        const QUrl top = ourHost(info.firstPartyUrl()) == kPageHost ? fileUrl(info.firstPartyUrl())
                                                                    : info.firstPartyUrl();
        if (!top.isLocalFile()) {
            if (ours)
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
            info.redirect(ourUrl(url.adjusted(QUrl::RemoveQuery), kLinkedHost));
            return;
        case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
            if (host == kLinkedHost)
                break;
            if (host != kPageHost)
                info.redirect(ourUrl(url, kPageHost));
            return;
        case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
        case QWebEngineUrlRequestInfo::ResourceTypeObject: {
            if (host == kLinkedHost)
                break;
            const QString folder = GetParentPath(PathFromFileUrl(top));
            const QString wanted = PathFromFileUrl(ours ? fileUrl(url) : url);
            if (wanted.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'))) {
                // A frame is a document of the page's own origin, never one of the local files' origin.
                if (!ours)
                    info.redirect(ourUrl(url, kPageHost));
                return;
            }
            break;
        }
        default:
            break;
        }
        info.block(true);
    }
};

// Serves the documents and fonts the guard sends through our scheme (regular files the user can read, each with
// the type its name, or else its content, gives it), and sends linked files on to their file URLs.
class LocalPageServer : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QUrl url = job->requestUrl();
        const QString host = ourHost(url);
        if (job->requestMethod() != "GET" || (host != kPageHost && host != kLinkedHost)) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        if (host == kLinkedHost) {
            // A request that asks to read the file across origins carries the page's origin.
            if (job->requestHeaders().contains(QByteArrayLiteral("Origin")))
                job->fail(QWebEngineUrlRequestJob::RequestDenied);
            else
                job->redirect(passedFileUrl(url));
            return;
        }
        const QString path = PathFromFileUrl(fileUrl(url));
        struct stat info;
        if (::stat(NativeFromPath(path).constData(), &info) != 0) {
            job->fail(errno == EACCES ? QWebEngineUrlRequestJob::RequestDenied
                                      : QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        if (!S_ISREG(info.st_mode)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto *file = new QFile(job);
        if (!OpenFileForReading(path, file)) {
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
    m_view->setUrl(url.isLocalFile() ? ourUrl(url, kPageHost) : url);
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
    return (ourHost(url) == kPageHost ? fileUrl(url) : url).toString();
}
