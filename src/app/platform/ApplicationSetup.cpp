#include "platform/ApplicationSetup.h"

#include <QCoreApplication>
#include <QByteArray>

#include <unistd.h>

#include "platform/QuitSignals.h"
#include "preview/WebBrowserControl.h"

void prepareApplicationEnvironment()
{
    // Before any file is written, the engine's helpers included (they inherit it).
    ignoreFileSizeSignal();

    // The browser engine shares GL contexts with the widgets that host it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Local pages are shown from a scheme of the program's own, which the engine must know before it starts.
    WebBrowserControl::RegisterLocalPageScheme();

    // The engine's sandbox refuses to start for root, and there is no GPU on headless machines.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    auto addFlag = [&flags](const QByteArray &flag) {
        if (!flags.contains(flag))
            flags += (flags.isEmpty() ? "" : " ") + flag;
    };
    if (geteuid() == 0)
        addFlag("--no-sandbox");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform == "offscreen" || platform == "minimal")
        addFlag("--disable-gpu");
    if (!flags.isEmpty())
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}
