#include <QApplication>
#include <QMainWindow>
#include <QTextStream>

#include "platform/ApplicationSetup.h"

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

    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Quenlith 3.5"));
    frame.resize(1000, 700);
    frame.show();
    return app.exec();
}
