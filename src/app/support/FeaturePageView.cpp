#include "support/FeaturePageView.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonValue>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

FeaturePageView::~FeaturePageView() = default;

namespace {

// Pages of the palettes never open dialog boxes of their own.
class QuietPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptAlert(const QUrl &, const QString &) override {}
    bool javaScriptConfirm(const QUrl &, const QString &) override { return false; }
    bool javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) override { return false; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}
};

const QString kOverlayScript = QStringLiteral("quenlith-text-size");

class WebFeaturePageView : public FeaturePageView
{
public:
    explicit WebFeaturePageView(QWidget *parent) : m_view(new QWebEngineView(parent))
    {
        m_view->setPage(new QuietPage(m_view));
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
    }

    QWidget *widget() override { return m_view; }

    void Navigate(const QString &path) override
    {
        QString local = path;
        if (local.size() >= 2 && local.startsWith(u'"') && local.endsWith(u'"'))
            local = local.mid(1, local.size() - 2);
        m_view->load(QUrl::fromLocalFile(QFileInfo(local).absoluteFilePath()));
    }

    void Stop() override { m_view->stop(); }
    void Refresh2() override { m_view->page()->triggerAction(QWebEnginePage::ReloadAndBypassCache); }
    QString LocationURL() const override { return m_view->url().toString(); }

    void SetOverlayStyleSheet(const QString &css) override
    {
        QWebEngineScriptCollection &scripts = m_view->page()->scripts();
        for (const QWebEngineScript &old : scripts.find(kOverlayScript))
            scripts.remove(old);
        if (css.isEmpty())
            return;
        // Appended after the page's own links, so its declarations win over the installed sheet's.
        const QString literal =
            QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{css}).toJson(QJsonDocument::Compact));
        QWebEngineScript script;
        script.setName(kOverlayScript);
        script.setInjectionPoint(QWebEngineScript::DocumentReady);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        script.setRunsOnSubFrames(false);
        script.setSourceCode(QStringLiteral("(function(){var s=document.createElement('style');s.textContent=")
                             + literal + QStringLiteral("[0];(document.head||document.documentElement).appendChild(s);})();"));
        scripts.insert(script);
    }

private:
    QWebEngineView *m_view;
};

FeaturePageViewMaker &currentMaker()
{
    static FeaturePageViewMaker maker;
    return maker;
}

} // namespace

FeaturePageViewMaker setFeaturePageViewMaker(FeaturePageViewMaker maker)
{
    FeaturePageViewMaker previous = std::move(currentMaker());
    currentMaker() = std::move(maker);
    return previous;
}

FeaturePageView *makeFeaturePageView(QWidget *parent)
{
    if (const FeaturePageViewMaker &maker = currentMaker())
        return maker(parent);
    return new WebFeaturePageView(parent);
}
