#include "shell/ProgramSetup.h"

#include <QCoreApplication>

#include "document/qnStyleSheetWindow.h"
#include "model/ValueLists.h"
#include "options/frmOptions.h"
#include "platform/BrowserLauncher.h"
#include "platform/QuitSignals.h"
#include "platform/TextInputKeys.h"
#include "preview/PreviewInstall.h"
#include "setup/dlgDefaultCSSEditor.h"
#include "setup/frmWelcomeWizard.h"
#include "shell/FrameLifecycle.h"
#include "shell/SettingsCheck.h"
#include "shell/frmMain.h"
#include "wizards/FRMBreadcrumbWizard.h"
#include "wizards/dlgNewFromTemplate.h"
#include "wizards/frmLayoutWizard.h"
#include "wizards/frmNavBarWizard.h"
#include "wizards/frmNewStyleSheetWizard.h"

std::unique_ptr<frmMain> startProgram(const ProgramStart &start)
{
    // Before anything reads a setting: what cannot be read is set aside and reset, and said once the frame is up.
    const SettingsRepair settingsRepair = CheckSettingsFile();
    InitValueLists();
    installAltLetterGuard();

    auto frame = std::make_unique<frmMain>();
    if (!start.layoutFilePath.isEmpty())
        frame->setLayoutFilePath(start.layoutFilePath);
    // The parts of the program that are built in: each installs itself here, before the load step, which
    // provides the frame's commands to the dispatcher (installFrameCommands). A palette factory, a dialog entry
    // of frameDialogs() or a window operation given to the frame's operations() switches its tools on; a tool
    // whose part is missing stays disabled and says why.
    installStyleSheetWindows(*frame);
    installPreview(*frame);
    installOptionsWindow();
    installTemplatesDialog();
    installNewStyleSheetWizard();
    installNavBarWizard();
    installLayoutWizard();
    installWelcomeWizard();
    installDefaultEditorQuestion();
    installBreadcrumbWizard(*frame);
    if (start.messageBoxes)
        installFrameMessageBoxes(frame.get());
    installBrowserLauncher();

    FrameLifecycle *lifecycle = FrameLifecycle::of(frame.get());
    lifecycle->setFirstStartArea(start.firstStartArea);
    lifecycle->setSettingsRepair(settingsRepair);
    if (start.quitOnSignals) {
        auto *quitSignals = new QuitSignals(frame.get());
        QObject::connect(quitSignals, &QuitSignals::quitRequested, lifecycle, &FrameLifecycle::QuitWithoutAsking);
    }
    if (start.endWithTheFrame)
        QObject::connect(lifecycle, &FrameLifecycle::unloaded, lifecycle, [] { QCoreApplication::exit(0); });
    lifecycle->Form_Load(start.commandLineFiles, start.instance);
    lifecycle->showFrame();
    lifecycle->RunStartupSteps();
    return frame;
}
