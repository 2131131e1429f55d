// The end a desktop asks for (log-out, `kill`, a closed terminal) is an exit that asks nothing: the program's own
// temporary files go with it, as after File > Exit, and nothing waits on a person.

#include "ChildRun.h"
#include "ProgramFixture.h"

#include <QDir>
#include <QProcess>

#include <csignal>
#include <cstdio>

#include "preview/PreviewFiles.h"
#include "shell/LivePreviewSetting.h"
#include "shell/TempFiles.h"
#include "shell/UnsavedTexts.h"

namespace {
const char kChildSettings[] = "QUENLITH_TEST_QUIT_SIGNAL_SETTINGS";
const char kChildSheet[] = "QUENLITH_TEST_QUIT_SIGNAL_SHEET";
const char kChildStore[] = "QUENLITH_TEST_QUIT_SIGNAL_STORE";

using childrun::tempFilesBelow;

class QuitSignal : public programtest::ProgramFixture
{
};
} // namespace

// Not a test of its own: the process QuitSignal.EndsAsAnExitThatAsksNothing starts and signals. It runs the
// program as main() does, with the sheet open and changed and a live preview pair on disk, until it is told to end.
TEST(QuitSignalChild, RunsTheProgramUntilItIsToldToEnd)
{
    if (qEnvironmentVariableIsEmpty(kChildSettings))
        GTEST_SKIP() << "started by QuitSignal.EndsAsAnExitThatAsksNothing";
    setSettingsFilePath(qEnvironmentVariable(kChildSettings));
    setUnsavedTextsFolder(qEnvironmentVariable(kChildStore));
    SaveSetupWizardCompleted(true);
    SaveAskToMakeDefaultCSSEditor(false);
    const QString sheet = qEnvironmentVariable(kChildSheet);
    ProgramStart how;
    how.commandLineFiles = {sheet};
    how.layoutFilePath = QFileInfo(qEnvironmentVariable(kChildSettings)).absolutePath() + QStringLiteral("/layout");
    how.quitOnSignals = true;
    std::unique_ptr<frmMain> program = startProgram(how);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program.get()));
    ASSERT_FALSE(program->openDocuments().isEmpty());
    // Unsaved changes would ask before an exit: this end asks nothing.
    program->openDocuments().first()->SetText(QStringLiteral("p { color: green }"));
    program->openDocuments().first()->SetIsDirty(true);
    const QString copy = MakeTempStyleSheetCopy(sheet, QStringLiteral("p { color: green }"));
    ShowLivePreview(copy, {});
    std::printf("\nready\n");
    std::fflush(stdout);
    const int code = QCoreApplication::exec();
    std::printf("\nended %d\n", code);
    std::fflush(stdout);
}

TEST_F(QuitSignal, EndsAsAnExitThatAsksNothing)
{
    for (const int signalNumber : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        const QString site = tempPath(QStringLiteral("site%1").arg(signalNumber));
        QDir().mkpath(site + QStringLiteral("/css"));
        const QString sheet = writeFile(QStringLiteral("site%1/css/main.css").arg(signalNumber), "p { color: blue }\n");
        const QString page = writeFile(QStringLiteral("site%1/index.html").arg(signalNumber),
                                       "<html><head><link rel=\"stylesheet\" href=\"css/main.css\"></head></html>");
        SavePreviewFile(page);
        SetLivePreviewOn(false);

        QProcess child;
        childrun::start(child, "QuitSignalChild.RunsTheProgramUntilItIsToldToEnd",
                        {{kChildSettings, tempPath(QStringLiteral("settings.ini"))},
                         {kChildSheet, sheet},
                         {kChildStore, tempPath(QStringLiteral("store%1").arg(signalNumber))}});
        QByteArray said;
        ASSERT_TRUE(childrun::hasSaid(child, said, "ready")) << said.toStdString();
        // The copies of the sheet and the page at least; the frame's own previews may add theirs.
        ASSERT_GE(tempFilesBelow(site).size(), 2) << qPrintable(tempFilesBelow(site).join(u' '));

        ::kill(pid_t(child.processId()), signalNumber);
        EXPECT_TRUE(childrun::hasSaid(child, said, "ended 0")) << said.toStdString();
        ASSERT_TRUE(childrun::hasEnded(child));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tempFilesBelow(site), QStringList());
        EXPECT_EQ(readFile(sheet), QByteArray("p { color: blue }\n")) << "nothing is saved unasked";
        // The unsaved text went to the program's own store instead.
        EXPECT_EQ(QDir(tempPath(QStringLiteral("store%1").arg(signalNumber))).entryList(QDir::Files).size(), 1);
    }
}
