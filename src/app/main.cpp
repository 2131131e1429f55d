#include <QApplication>
#include <QTextStream>

#include "platform/ApplicationSetup.h"
#include "platform/SingleInstance.h"
#include "shell/FrameLifecycle.h"
#include "shell/ProgramSetup.h"
#include "model/TextUtils.h"
#include "shell/frmMain.h"

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QTextStream(stderr) << "Quenlith needs a graphical desktop: no X11 or Wayland display was found.\n"
                               "Start it from a desktop session, or run it inside a virtual display, e.g.\n"
                               "  xvfb-run -a ./run\n"
                               "(scripts/install-deps.sh installs xvfb-run; scripts/look.sh also takes screenshots).\n";
        return 1;
    }
    prepareApplicationEnvironment();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quenlith"));
    QCoreApplication::setApplicationName(QStringLiteral("Quenlith"));

    ProgramStart start;
    // The running instance may have another current folder: it gets the file's absolute path.
    start.commandLineFile = absoluteCommandLinePath(GetCommandLineFile());

    // A second start hands its file to the running instance and ends. When the running instance does not
    // answer, this one runs on its own rather than lose the file.
    SingleInstance instance;
    if (instance.IsPreviousInstanceRunning() && instance.SendFileToRunningInstance(start.commandLineFile))
        return 0;
    start.instance = &instance;

    const std::unique_ptr<frmMain> frame = startProgram(start);
    return app.exec();
}
