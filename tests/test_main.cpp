// Test entry point: a QApplication for widget tests, a QCoreApplication for the rest.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QRegularExpression>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/UnsavedTexts.h"
#ifdef QUENLITH_GUI_TESTS
#include <QApplication>
#include "platform/ApplicationSetup.h"
#endif

namespace {
// The folder of one test process holds everything the process makes; it is named with the process's id.
const QString kRunFolderPrefix = QStringLiteral("quenlith-tests-");

// A process ended by a signal or a time limit cannot remove its folder: the next run removes the folders of this
// user's test processes that are gone.
void removeFoldersOfEndedRuns(const QString &temporaryFolder)
{
    static const QRegularExpression name(QStringLiteral("^") + kRunFolderPrefix + QStringLiteral("(\\d+)-"));
    const QDir folder(temporaryFolder);
    for (const QString &entry : folder.entryList({kRunFolderPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden)) {
        const QRegularExpressionMatch match = name.match(entry);
        const pid_t pid = match.hasMatch() ? pid_t(match.captured(1).toLongLong()) : 0;
        struct stat info;
        const QByteArray path = QFile::encodeName(folder.filePath(entry));
        if (pid <= 0 || ::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
            continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH)
            continue;  // that run is still going (or is another user's)
        QDir(folder.filePath(entry)).removeRecursively();
    }
}

// With QUENLITH_TEST_TIMES set to a file, each run adds a line to it: its tests (the filter it was given), its
// wall-clock time from main() on and the CPU time (user + system, its reaped children included) of the whole
// process, start-up included: where a test run's time goes, one process per test as CTest runs them.
void recordTimes(const char *program, std::chrono::steady_clock::time_point started)
{
    const QByteArray path = qgetenv("QUENLITH_TEST_TIMES");
    if (path.isEmpty())
        return;
    const std::string filter = GTEST_FLAG_GET(filter);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    struct rusage self {}, children {};
    ::getrusage(RUSAGE_SELF, &self);
    ::getrusage(RUSAGE_CHILDREN, &children);
    const double cpu = seconds(self.ru_utime) + seconds(self.ru_stime) + seconds(children.ru_utime) +
                       seconds(children.ru_stime);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (FILE *file = std::fopen(path.constData(), "a")) {
        std::fprintf(file, "%s %s wall %.3f cpu %.3f\n",
                     QFileInfo(QString::fromLocal8Bit(program)).fileName().toLocal8Bit().constData(), filter.c_str(),
                     wall, cpu);
        std::fclose(file);
    }
}
} // namespace

int main(int argc, char **argv)
{
    const auto started = std::chrono::steady_clock::now();
    // Tests never touch the user's own settings or folders.
    QStandardPaths::setTestModeEnabled(true);
    // Nor the desktop's file associations: the user's applications and mimeapps.list are in a folder of the
    // run's own, and xdg-mime is a stand-in that fails. Nor does a test start a real browser: the programs the
    // preview and help commands start are stand-ins that start nothing. Tests that use one put their own first
    // on PATH.
    removeFoldersOfEndedRuns(QDir::tempPath());
    QTemporaryDir desktop(QDir(QDir::tempPath()).filePath(kRunFolderPrefix + QString::number(::getpid()) +
                                                         QStringLiteral("-XXXXXX")));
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
    const int result = RUN_ALL_TESTS();
    recordTimes(argv[0], started);
    return result;
}
