#include "shell/FrameCommands.h"

#include <QDir>

#include "platform/BrowserLauncher.h"
#include "shell/AboutBox.h"
#include "shell/DataFolders.h"
#include "shell/FrameFileCommands.h"
#include "shell/FrameQuestions.h"
#include "shell/LivePreviewSetting.h"
#include "shell/PaletteInterfaces.h"
#include "shell/Preferences.h"
#include "shell/StyleSheetDocument.h"
#include "shell/FrameParts.h"
#include "shell/frmMain.h"

namespace {
const QString kDwPreview = QStringLiteral("dwPreview");
const QString kDwPreviewRule = QStringLiteral("dwPreviewRule");
} // namespace

FrameCommands::FrameCommands(frmMain *frame) : QObject(frame), m_frame(frame)
{
    setObjectName(QStringLiteral("FrameCommands"));
}

FrameCommands *FrameCommands::of(frmMain *frame)
{
    return framePart<FrameCommands>(frame);
}

template <class Call>
void FrameCommands::withFrontWindow(Call &&call)
{
    if (StyleSheetDocument *window = m_frame->ActiveDocument())
        runGuarded([&] { call(*window); });
}

template <class Call>
void FrameCommands::forEveryWindow(Call &&call)
{
    // Each window goes by its own pane, so a window closing itself meanwhile is simply not reached.
    const QList<StyleSheetDocument *> windows = m_frame->openDocuments();
    QList<QPointer<DocumentPane>> panes;
    for (StyleSheetDocument *window : windows)
        panes << window->DockStudioWindow();
    for (const QPointer<DocumentPane> &pane : panes) {
        if (StyleSheetDocument *window = frmMain::documentOf(pane.data()))
            call(*window);
    }
}

void FrameCommands::openResult(const QString &path)
{
    if (!path.isEmpty())
        FrameFileCommands::of(m_frame)->OpenOneStyleSheet(path);
}

// ---- every window -------------------------------------------------------------------------------

void FrameCommands::SaveAllStyleSheets()
{
    forEveryWindow([](StyleSheetDocument &window) { window.Save(); });
}

void FrameCommands::UpdateColorCoding()
{
    forEveryWindow([](StyleSheetDocument &window) { window.UpdateColorCoding(); });
}

void FrameCommands::FormatAllStyleSheets()
{
    forEveryWindow([](StyleSheetDocument &window) { window.FormatStyleSheetText(); });
}

// ---- templates ----------------------------------------------------------------------------------

void FrameCommands::NewLayout()
{
    if (const auto &dialog = frameDialogs().NewLayout)
        openResult(dialog());
}

void FrameCommands::NewStyleSheetFromTemplate()
{
    const auto &dialog = frameDialogs().GetTemplate;
    if (!dialog)
        return;
    bool cancelled = false;
    const QString path = dialog(cancelled);
    if (cancelled)
        return;
    if (StyleSheetDocument *window = m_frame->OpenNewStyleSheet(QString()))
        window->NewStyleSheetFromTemplate(path);
}

// ---- previews -----------------------------------------------------------------------------------

void FrameCommands::PreviewNow()
{
    runGuarded([&] { m_frame->ShowFloatingWindow(kDwPreview); });
    withFrontWindow([](StyleSheetDocument &window) { window.PreviewNow(); });
}

void FrameCommands::PreviewCurrentRule()
{
    runGuarded([&] { m_frame->ShowFloatingWindow(kDwPreviewRule); });
    withFrontWindow([](StyleSheetDocument &window) { window.PreviewCurrentRule(); });
}

void FrameCommands::PreviewInIE()
{
    withFrontWindow([](StyleSheetDocument &window) { window.PreviewInIE(); });
}

void FrameCommands::PreviewInNS()
{
    withFrontWindow([](StyleSheetDocument &window) { window.PreviewInNS(); });
}

void FrameCommands::PreviewInOpera()
{
    withFrontWindow([](StyleSheetDocument &window) { window.PreviewInOpera(); });
}

void FrameCommands::PreviewInMozilla()
{
    withFrontWindow([](StyleSheetDocument &window) { window.PreviewInMozilla(); });
}

void FrameCommands::PreviewInOther(const QString &browserFileName)
{
    withFrontWindow([&](StyleSheetDocument &window) { window.PreviewInOther(browserFileName); });
}

void FrameCommands::SetLivePreview(bool on)
{
    SetLivePreviewOn(on);
    m_frame->dsMain()->setToolChecked(QStringLiteral("miPLivePreview"), on ? 1 : 0);
    if (auto *preview = m_frame->palette<PreviewPalette>(kDwPreview))
        preview->SetUpLivePreview(on);
}

void FrameCommands::SetupPreviewBrowsers()
{
    if (auto *preview = m_frame->palette<PreviewPalette>(kDwPreview))
        preview->SetupPreviewBrowsers();
}

void FrameCommands::ManagePreviewDocuments()
{
    if (const auto &dialog = frameDialogs().ManagePreviewDocuments)
        dialog();
    if (auto *preview = m_frame->palette<PreviewPalette>(kDwPreview))
        preview->SetUpPreviewFiles();
}

void FrameCommands::ManagePreviewBrowsers()
{
    if (const auto &dialog = frameDialogs().ManagePreviewBrowsers)
        dialog();
}

void FrameCommands::LocatePreviewDocument()
{
    const QString path = frameQuestions().GetOpenFileName(
        m_frame, QStringLiteral("Locate Preview Document"),
        QStringLiteral("HTML Documents (*.html, *.htm)|*.html; *.htm|text (*.txt)|*.txt | All Files (*.*)|*.*"));
    if (path.isEmpty())
        return;
    AddPreviewFile(path);
    SavePreviewFile(path);
    if (auto *preview = m_frame->palette<PreviewPalette>(kDwPreview))
        runGuarded([&] { preview->SetUpPreviewFiles(); });
}

// ---- publishing and printing --------------------------------------------------------------------

void FrameCommands::LinkStyleSheet()
{
    withFrontWindow([](StyleSheetDocument &window) { window.LinkStyleSheet(); });
}

void FrameCommands::LinkPage()
{
    withFrontWindow([](StyleSheetDocument &window) { window.LinkPage(); });
}

void FrameCommands::LinkPageAdvanced()
{
    withFrontWindow([](StyleSheetDocument &window) { window.LinkPageAdvanced(); });
}

void FrameCommands::LinkSite()
{
    withFrontWindow([](StyleSheetDocument &window) { window.LinkSite(); });
}

void FrameCommands::LinkSiteAdvanced()
{
    withFrontWindow([](StyleSheetDocument &window) { window.LinkSiteAdvanced(); });
}

void FrameCommands::EmbedStylesheet()
{
    withFrontWindow([](StyleSheetDocument &window) { window.Embed(); });
}

void FrameCommands::EmbedStylesheetAdvanced()
{
    withFrontWindow([](StyleSheetDocument &window) { window.EmbedInPageAdvanced(); });
}

void FrameCommands::PrintStyleSheet()
{
    withFrontWindow([](StyleSheetDocument &window) { window.PrintStyleSheet(); });
}

// ---- dialogs ------------------------------------------------------------------------------------

void FrameCommands::PageSetup()
{
    bool accepted = false;
    runGuarded([&] { accepted = frameQuestions().PageSetup(m_frame); });
    if (accepted)
        m_frame->update();
}

QString FrameCommands::LocateFile(const QString &filter)
{
    QString path;
    runGuarded([&] {
        path = frameQuestions().GetOpenFileName(m_frame, QStringLiteral("Locate..."),
                                                filter + QStringLiteral("|All Files (*.*)|*.*"));
    });
    return path;
}

void FrameCommands::EditOptions()
{
    if (const auto &dialog = frameDialogs().EditOptions)
        dialog();
}

void FrameCommands::About()
{
    AboutBox::About(m_frame);
}

void FrameCommands::FAQ()
{
    OpenInFixedBrowser(QDir(helpFilesFolder()).filePath(QStringLiteral("faq.html")));
}

void FrameCommands::Tips()
{
    OpenInFixedBrowser(QDir(helpFilesFolder()).filePath(QStringLiteral("tips_tricks.html")));
}

// ---- wizards ------------------------------------------------------------------------------------

void FrameCommands::NewStyleSheetWizard()
{
    if (const auto &wizard = frameDialogs().NewStyleSheetWizard)
        openResult(wizard());
}

void FrameCommands::NewLayoutWizard()
{
    if (const auto &wizard = frameDialogs().LayoutWizard)
        openResult(wizard());
}

void FrameCommands::NewBreadCrumbWizard()
{
    if (StyleSheetDocument *window = m_frame->ActiveDocument())
        window->OpenBreadcrumbWizard();
}

void FrameCommands::NewNavbarWizard()
{
    if (StyleSheetDocument *window = m_frame->ActiveDocument())
        window->OpenNavbarWizard();
}

void FrameCommands::NewLinkWizard()
{
    if (StyleSheetDocument *window = m_frame->ActiveDocument())
        window->OpenLinkWizard();
}
