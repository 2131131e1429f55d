#include "shell/FrameCommands.h"

#include "preview/PreviewFiles.h"
#include "shell/HtmlPages.h"
#include "shell/CommandDispatch.h"
#include "shell/FrameFileCommands.h"
#include "shell/FrameQuestions.h"
#include "shell/LivePreviewSetting.h"
#include "shell/PaletteInterfaces.h"
#include "shell/Preferences.h"
#include "shell/TempFiles.h"
#include "shell/MessageReporter.h"
#include "shell/StyleSheetDocument.h"
#include "shell/FrameParts.h"
#include "shell/frmMain.h"

namespace {
const QString kDwPreview = QStringLiteral("dwPreview");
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

void FrameCommands::PreviewInOther(const QString &browserFileName)
{
    if (StyleSheetDocument *window = m_frame->ActiveDocument())
        window->PreviewInOther(browserFileName);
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
        QStringLiteral("HTML Documents (%1)|%1|text (*.txt)|*.txt | All Files (*.*)|*.*").arg(PageFilePatterns()));
    if (path.isEmpty())
        return;
    if (const QString refusal = PreviewDocumentRefusal(path); !refusal.isEmpty()) {
        ShowMessage(MessageIcon::Exclamation, refusal);
        return;
    }
    AddPreviewFile(path);
    SavePreviewFile(path);
    if (auto *preview = m_frame->palette<PreviewPalette>(kDwPreview))
        guardedStep([&] { preview->SetUpPreviewFiles(); });
}

// ---- dialogs ------------------------------------------------------------------------------------

void FrameCommands::PageSetup()
{
    bool accepted = false;
    guardedStep([&] { accepted = frameQuestions().PageSetup(m_frame); });
    if (accepted)
        m_frame->update();
}

QString FrameCommands::LocateFile(const QString &filter)
{
    QString path;
    guardedStep([&] {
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


// ---- the dispatcher's entries -------------------------------------------------------------------

void installFrameCommands(frmMain *frame)
{
    if (!frame || !frame->commandDispatch())
        return;
    FrameFileCommands *files = FrameFileCommands::of(frame);
    FrameCommands *commands = FrameCommands::of(frame);
    QPointer<FrameFileCommands> filesAlive(files);
    QPointer<FrameCommands> commandsAlive(commands);
    auto onFiles = [filesAlive](void (FrameFileCommands::*member)()) {
        return [filesAlive, member] {
            if (filesAlive)
                (filesAlive.data()->*member)();
        };
    };
    auto onCommands = [commandsAlive](void (FrameCommands::*member)()) {
        return [commandsAlive, member] {
            if (commandsAlive)
                (commandsAlive.data()->*member)();
        };
    };

    FrameOperations &ops = frame->operations();
    ops.OpenStyleSheet = onFiles(&FrameFileCommands::OpenStyleSheet);
    ops.OpenOneStyleSheet = [filesAlive](const QString &path) {
        if (filesAlive)
            filesAlive->OpenOneStyleSheet(path);
    };
    ops.SaveStyleSheet = onFiles(&FrameFileCommands::SaveStyleSheet);
    ops.SaveStyleSheetAs = onFiles(&FrameFileCommands::SaveStyleSheetAs);
    ops.PageSetup = onCommands(&FrameCommands::PageSetup);
    // Live preview shows its pages in the preview palette; without one the tool would only flip a setting.
    if (frame->hasPalette(QStringLiteral("frmPreview"))) {
        ops.SetLivePreview = [commandsAlive](bool on) {
            if (commandsAlive)
                commandsAlive->SetLivePreview(on);
        };
    }

    // The info pages the Window menu opens are the support watcher's: without it they have nothing to show.
    if (frame->hasPalette(QStringLiteral("fwCompatabilityBar"))) {
        QPointer<frmMain> frameAlive(frame);
        ops.ShowCurrentInfo = [frameAlive] {
            if (frameAlive)
                frameAlive->ShowCurrentInfo();
        };
        ops.ShowCurrentCompatabilityInfo = [frameAlive] {
            if (frameAlive)
                frameAlive->ShowCurrentCompatabilityInfo();
        };
    }

    // Entries into dialogs and wizards built elsewhere: provided once they are there.
    const FrameDialogs &dialogs = frameDialogs();
    using Entry = std::function<void()>;
    auto when = [](bool present, Entry entry) { return present ? entry : Entry(); };
    ops.ManagePreviewDocuments =
        when(bool(dialogs.ManagePreviewDocuments), onCommands(&FrameCommands::ManagePreviewDocuments));
    ops.ManagePreviewBrowsers =
        when(bool(dialogs.ManagePreviewBrowsers), onCommands(&FrameCommands::ManagePreviewBrowsers));
    ops.EditOptions = when(bool(dialogs.EditOptions), onCommands(&FrameCommands::EditOptions));
    ops.NewStyleSheetWizard =
        when(bool(dialogs.NewStyleSheetWizard), onCommands(&FrameCommands::NewStyleSheetWizard));
    ops.NewLayoutWizard = when(bool(dialogs.LayoutWizard), onCommands(&FrameCommands::NewLayoutWizard));
    ops.NewLayout = when(bool(dialogs.NewLayout), onCommands(&FrameCommands::NewLayout));
    ops.NewNavbarWizard =
        when(bool(dialogs.NavbarWizard), CommandDispatch::onActiveWindow(frame, &StyleSheetDocument::OpenNavbarWizard));
    ops.NewStyleSheetFromTemplate =
        when(bool(dialogs.GetTemplate), onCommands(&FrameCommands::NewStyleSheetFromTemplate));
    frame->commandDispatch()->refreshAvailability();
}
