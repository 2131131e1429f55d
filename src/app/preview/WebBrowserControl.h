#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QWebEngineView;
class SilentWebPage;

// The HTML pane of the palettes, wizards and dialogs: a web engine view that loads local pages, follows their
// links (a style sheet linked by a file URL included), reloads together with the style sheets it links, and, when
// silent, shows no dialogs of its own (script alerts, confirmations, prompts).
class WebBrowserControl : public QWidget
{
    Q_OBJECT
public:
    explicit WebBrowserControl(QWidget *parent = nullptr);
    ~WebBrowserControl() override;

    // Loads a local file (surrounding double quotes removed) or a web address; returns at once.
    void Navigate(const QString &pathOrAddress);
    // Shows a plain text in place of a page (a reason why there is none to show).
    void ShowText(const QString &text);
    // Ends a pending load.
    void Stop();
    // No dialog boxes of the page's own while on.
    void SetSilent(bool silent);
    bool Silent() const;
    // Loads the current page again, bypassing the cache, so a changed style sheet takes effect.
    void Refresh2();
    // The address of the page shown.
    QString LocationURL() const;

    QWebEngineView *view() const { return m_view; }

    // Makes the scheme that local pages are shown from known to the engine: once, before the application object
    // exists.
    static void RegisterLocalPageScheme();

signals:
    // The page has finished loading (ok false when it could not be loaded).
    void documentComplete(bool ok);

private:
    QWebEngineView *m_view;
    SilentWebPage *m_page;
};
