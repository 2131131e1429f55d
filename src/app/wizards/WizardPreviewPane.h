#pragma once

#include <QString>
#include <QWidget>

class WebBrowserControl;

// A wizard's live preview: each page it is given is written to a new temporary file in the private temporary
// folder and shown; the page shown before is deleted once the new one is on its way, and the last one when the
// pane goes. Nothing is left behind beside the user's files.
class WizardPreviewPane : public QWidget
{
    Q_OBJECT
public:
    explicit WizardPreviewPane(QWidget *parent = nullptr);
    ~WizardPreviewPane() override;

    // Shows the HTML text; a page that cannot be written leaves the pane as it was.
    void showPage(const QString &html);
    // The temporary file shown now ("" before the first page).
    QString pagePath() const { return m_page; }
    WebBrowserControl *browser() const { return m_browser; }

signals:
    void pageLoaded(bool ok);

private:
    WebBrowserControl *m_browser;
    QString m_page;
};
