// Test entry point: a QApplication for widget tests, a QCoreApplication for the rest.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "shell/UnsavedTexts.h"
#ifdef QUENLITH_GUI_TESTS
#include <QApplication>
#include "platform/ApplicationSetup.h"
#endif

int main(int argc, char **argv)
{
    // Tests never touch the user's own settings or folders.
    QStandardPaths::setTestModeEnabled(true);
    // Nor the desktop's file associations: the user's applications and mimeapps.list are in a folder of the
    // run's own, and xdg-mime is a stand-in that fails. Nor does a test start a real browser: the programs the
    // preview and help commands start are stand-ins that start nothing. Tests that use one put their own first
    // on PATH.
    QTemporaryDir desktop;
    if (desktop.isValid()) {
        const QString bin = desktop.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        const auto standIn = [&bin](const char *name, const QByteArray &script) {
            QFile file(QDir(bin).filePath(QString::fromLatin1(name)));
            if (file.open(QIODevice::WriteOnly)) {
                file.write(script);
                file.close();
                file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
        };
        standIn("xdg-mime", "#!/bin/sh\necho 'xdg-mime is not available in tests' >&2\nexit 3\n");
        // Each start of a stand-in browser is one line of this log: the program and its arguments.
        const QByteArray log = QFile::encodeName(desktop.filePath(QStringLiteral("browser-starts.log")));
        qputenv("QUENLITH_TEST_BROWSER_LOG", log);
        for (const char *browser : {"xdg-open", "x-www-browser", "sensible-browser", "firefox", "firefox-esr",
                                    "seamonkey", "opera"})
            standIn(browser, "#!/bin/sh\nprintf '%s\\n' \"$0 $*\" >> '" + log + "'\nexit 0\n");
        qputenv("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));
        // Every temporary folder of the run (the fixtures', and those of the child runs this binary starts,
        // which inherit the variable) goes inside this one, which goes at the end: a child that is killed, or a
        // test that crashes, leaves nothing behind in the system's temporary folder once the run is over.
        const QString temporary = desktop.filePath(QStringLiteral("tmp"));
        if (QDir().mkpath(temporary))
            qputenv("TMPDIR", QFile::encodeName(temporary));
        qputenv("XDG_DATA_HOME", QFile::encodeName(desktop.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(desktop.filePath(QStringLiteral("config"))));
        // Unsaved text that a program ended by a signal keeps is offered by every later start: each run has a
        // store of its own (a test that looks at it sets its own).
        setUnsavedTextsFolder(desktop.filePath(QStringLiteral("unsaved")));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
#ifdef QUENLITH_GUI_TESTS
    prepareApplicationEnvironment();
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    QCoreApplication::setOrganizationName(QStringLiteral("QuenlithTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Quenlith"));
    return RUN_ALL_TESTS();
}
