#include "wizards/WizardPreviewPane.h"

#include <QVBoxLayout>

#include "preview/WebBrowserControl.h"

#include "shell/PageEncoding.h"
#include "shell/TempFiles.h"

WizardPreviewPane::WizardPreviewPane(QWidget *parent) : QWidget(parent), m_browser(new WebBrowserControl(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    connect(m_browser, &WebBrowserControl::documentComplete, this, &WizardPreviewPane::pageLoaded);
}

WizardPreviewPane::~WizardPreviewPane()
{
    DeleteOrQueueFile(m_page);
}

void WizardPreviewPane::showPage(const QString &html)
{
    // The page says it is UTF-8: without that the engine reads it as Windows-1252.
    const QString page = MakeTempFileInFolder(PrivateTempFolder(), QStringLiteral("html"), Utf8PageBytes(html));
    if (page.isEmpty())
        return;
    m_browser->Navigate(page);
    // The engine has read what it needs of the old page once the new one is asked for.
    DeleteOrQueueFile(m_page);
    m_page = page;
}
