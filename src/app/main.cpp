#include <QApplication>
#include <QTextStream>

#include <cstring>

#include "platform/ApplicationSetup.h"
#include "platform/SingleInstance.h"
#include "shell/FrameLifecycle.h"
#include "shell/ProgramSetup.h"
#include "model/TextUtils.h"
#include "shell/NativePaths.h"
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
    // Qt takes its own options (-reverse, -style...) out of the arguments it is given: what follows "--" is
    // files only, and is kept from it.
    int qtArgc = argc;
    QList<QByteArray> afterOptions;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            qtArgc = i;
            for (int k = i + 1; k < argc; ++k)
                afterOptions << QByteArray(argv[k]);
            break;
        }
    }
    QApplication app(qtArgc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quenlith"));
    QCoreApplication::setApplicationName(QStringLiteral("Quenlith"));

    // The names as the kernel gave them (Qt has removed the options it took).
    QList<QByteArray> raw;
    for (int i = 1; i < qtArgc; ++i)
        raw << QByteArray(argv[i]);
    raw << QByteArray("--") << afterOptions;
    QStringList arguments;
    ProgramStart start;
    // A name is the kernel's bytes, UTF-8 or not (a Latin-1 "caf\xE9.css" opens that very file).
    for (const QByteArray &argument : raw)
        arguments << PathFromNative(argument);
    // The running instance may have another current folder: it gets each file's absolute path.
    for (const QString &file : GetCommandLineFiles(arguments))
        start.commandLineFiles << absoluteCommandLinePath(file);

    // A second start hands its files to the running instance and ends. When the running instance does not
    // answer, this one runs on its own rather than lose a file.
    SingleInstance instance;
    if (instance.IsPreviousInstanceRunning()) {
        const QStringList handed = start.commandLineFiles.isEmpty() ? QStringList{QString()} : start.commandLineFiles;
        qsizetype sent = 0;
        while (sent < handed.size() && instance.SendFileToRunningInstance(handed[sent]))
            ++sent;
        if (sent == handed.size())
            return 0;
        start.commandLineFiles = handed.mid(sent);
        start.commandLineFiles.removeAll(QString());
    }
    start.instance = &instance;
    start.quitOnSignals = true;
    start.endWithTheFrame = true;

    const std::unique_ptr<frmMain> frame = startProgram(start);
    return app.exec();
}
