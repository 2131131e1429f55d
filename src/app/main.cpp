#include <QApplication>
#include <QTextStream>

#include "platform/ApplicationSetup.h"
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

    frmMain frame;
    frame.resize(1200, 800);
    frame.OpenLayout();
    frame.OpenPalettes();
    frame.OpenNewStyleSheet(QString());
    frame.show();
    const int result = app.exec();
    // The arrangement the user left is where the next run starts.
    frame.SaveLayout();
    return result;
}
