// Test entry point: a QApplication for widget tests, a QCoreApplication for the rest.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#ifdef QUENLITH_GUI_TESTS
#include <QApplication>
#include "platform/ApplicationSetup.h"
#endif

int main(int argc, char **argv)
{
    // Tests never touch the user's own settings or folders.
    QStandardPaths::setTestModeEnabled(true);
    // Nor the desktop's file associations: the user's applications and mimeapps.list are in a folder of the
    // run's own, and xdg-mime is a stand-in that fails. Tests that use it put their own first on PATH.
    QTemporaryDir desktop;
    if (desktop.isValid()) {
        const QString bin = desktop.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        QFile mime(QDir(bin).filePath(QStringLiteral("xdg-mime")));
        if (mime.open(QIODevice::WriteOnly)) {
            mime.write("#!/bin/sh\necho 'xdg-mime is not available in tests' >&2\nexit 3\n");
            mime.close();
            mime.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(desktop.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(desktop.filePath(QStringLiteral("config"))));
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
