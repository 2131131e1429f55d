#include "preview/WebBrowserControl.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "model/TextUtils.h"
#include "shell/NativePaths.h"
#include "shell/TextFiles.h"

namespace {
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
        if (!info.requestUrl().isLocalFile() || !info.firstPartyUrl().isLocalFile())
            return;
        switch (info.resourceType()) {
        case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
        case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
        case QWebEngineUrlRequestInfo::ResourceTypeImage:
        case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
        case QWebEngineUrlRequestInfo::ResourceTypeScript:
        case QWebEngineUrlRequestInfo::ResourceTypeMedia:
        case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
            return;
        case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
        case QWebEngineUrlRequestInfo::ResourceTypeObject: {
            const QString folder = GetParentPath(PathFromFileUrl(info.firstPartyUrl()));
            const QString wanted = PathFromFileUrl(info.requestUrl());
            if (wanted.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')))
                return;
            break;
        }
        default:
            break;
        }
        info.block(true);
    }
};
} // namespace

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
    // local file to a local page without this); what its scripts may read is limited by the guard.
    m_page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    m_page->setUrlRequestInterceptor(new LocalPageGuard(m_page));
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
    m_view->setUrl(url);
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
    return m_view->url().toString();
}
