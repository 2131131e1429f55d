/*
 * Builds the views the palettes show their pages in: makeFeaturePageView returns whatever maker
 * was installed through setFeaturePageViewMaker, or else a view that wraps WebBrowserControl. The
 * web view forwards navigation calls to the control. It implements the text-size overlay as one
 * named script that runs when each document is ready and appends a style element.
 * setFeaturePageViewMaker returns the maker it replaces, so a caller can restore it later.
 */
#include "support/FeaturePageView.h"

#include "preview/WebBrowserControl.h"

#include <QJsonDocument>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

FeaturePageView::~FeaturePageView() = default;

namespace {

// The name lets SetOverlayStyleSheet find and remove its earlier script, so at most one overlay is
// installed at a time.
const QString kOverlayScript = QStringLiteral("quenlith-text-size");

// The palettes' pages in the program's web browser control, silent.
class WebFeaturePageView : public FeaturePageView
{
public:
    // The control is created with the palette as its Qt parent; this view never deletes it.
    explicit WebFeaturePageView(QWidget *parent) : m_control(new WebBrowserControl(parent))
    {
        m_control->SetSilent(true);
        m_control->view()->setContextMenuPolicy(Qt::NoContextMenu);
    }

    QWidget *widget() override { return m_control; }
    void Navigate(const QString &path) override { m_control->Navigate(path); }
    void Stop() override { m_control->Stop(); }
    void Refresh2() override { m_control->Refresh2(); }
    QString LocationURL() const override { return m_control->LocationURL(); }

    void SetOverlayStyleSheet(const QString &css) override
    {
        QWebEngineScriptCollection &scripts = m_control->view()->page()->scripts();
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
        // The application world keeps the script apart from the page's own scripts while still
        // sharing its DOM.
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        script.setRunsOnSubFrames(false);
        script.setSourceCode(QStringLiteral("(function(){var s=document.createElement('style');s.textContent=")
                             + literal
                             + QStringLiteral("[0];(document.head||document.documentElement).appendChild(s);})();"));
        scripts.insert(script);
    }

private:
    WebBrowserControl *m_control;
};

FeaturePageViewMaker &currentMaker()
{
    // The maker is empty until setFeaturePageViewMaker installs one.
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
    // An empty maker tests false, so the web view is the fallback.
    if (const FeaturePageViewMaker &maker = currentMaker())
        return maker(parent);
    return new WebFeaturePageView(parent);
}
