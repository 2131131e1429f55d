#include <QApplication>
#include <QTextStream>

#include "document/qnStyleSheetWindow.h"
#include "model/SheetValueLists.h"
#include "model/TextUtils.h"
#include "model/ValueLists.h"
#include "platform/ApplicationSetup.h"
#include "platform/BrowserLauncher.h"
#include "platform/SingleInstance.h"
#include "preview/PreviewInstall.h"
#include "properties/qnPropertiesEditor.h"
#include "shell/FrameLifecycle.h"
#include "shell/ObjectLookup.h"
#include "shell/frmMain.h"

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QTextStream(stderr) << "Quenlith needs a graphical desktop: no X11 or Wayland display was found.\n"
                               "Start it from a desktop session, or run it inside a virtual display, e.g.\n"
                               "  xvfb-run -a ./run\n";
        return 1;
    }
    prepareApplicationEnvironment();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quenlith"));
    QCoreApplication::setApplicationName(QStringLiteral("Quenlith"));

    // The running instance may have another current folder: it gets the file's absolute path.
    const QString file = absoluteCommandLinePath(GetCommandLineFile());

    // A second start hands its file to the running instance and ends. When the running instance does not
    // answer, this one runs on its own rather than lose the file.
    SingleInstance instance;
    if (instance.IsPreviousInstanceRunning() && instance.SendFileToRunningInstance(file))
        return 0;

    InitValueLists();

    frmMain frame;
    // The parts of the program that are built in; what is missing is stood in for by the frame.
    installStyleSheetWindows(frame);
    frame.setPaletteFactory(QStringLiteral("qnPropertiesEditor"),
                            [](QWidget *parent) -> QWidget * { return new qnPropertiesEditor(parent); });
    // The sheet-wide value lists (colours, fonts, addresses) come from the front window's statements.
    setFrontStyleSheetProvider([]() -> const qnStyleSheet * {
        auto *window = dynamic_cast<qnStyleSheetWindow *>(activeStyleSheetWindow());
        return window ? &window->styleSheet() : nullptr;
    });
    installPreview(frame);
    installFrameMessageBoxes(&frame);
    installBrowserLauncher();

    FrameLifecycle *lifecycle = FrameLifecycle::of(&frame);
    lifecycle->Form_Load(file, &instance);
    lifecycle->showFrame();
    lifecycle->RunStartupSteps();
    return app.exec();
}
