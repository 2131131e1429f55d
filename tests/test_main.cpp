// Test entry point: a QApplication for widget tests, a QCoreApplication for the rest.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>
#ifdef QUENLITH_GUI_TESTS
#include <QApplication>
#include "platform/ApplicationSetup.h"
#endif

int main(int argc, char **argv)
{
    // Tests never touch the user's own settings or folders.
    QStandardPaths::setTestModeEnabled(true);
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
