// A run killed right after a preview made its files leaves nothing behind: the next start deletes them, and a
// clean end after it leaves no temporary file in the user's folders.

#include "../shell/ProgramFixture.h"

#include <QDir>
#include <QProcess>

#include <cstdio>

#include <unistd.h>

#include "preview/PreviewFiles.h"
#include "shell/LivePreviewSetting.h"
#include "shell/TempFiles.h"

namespace {
const char kChildSettings[] = "QUENLITH_TEST_KILLED_RUN_SETTINGS";
const char kChildSheet[] = "QUENLITH_TEST_KILLED_RUN_SHEET";

QStringList tempFilesBelow(const QString &folder)
{
    QStringList found;
    QDir base(folder);
    for (const QString &sub : {QString(), QStringLiteral("css")})
        for (const QString &name : QDir(base.filePath(sub)).entryList({QStringLiteral("qnTemp*")}, QDir::Files))
            found << QDir(sub).filePath(name);
    return found;
}

class KilledRun : public programtest::ProgramFixture
{
};
} // namespace

// Not a test of its own: the process KilledRun.LeavesNoPreviewFilesOnceTheProgramHasStartedAgain starts and kills.
// It makes a live preview pair and then waits, its event loop never running again, for its end.
TEST(KilledRunChild, MakesAPreviewPairAndWaits)
{
    if (qEnvironmentVariableIsEmpty(kChildSettings))
        GTEST_SKIP() << "started by KilledRun.LeavesNoPreviewFilesOnceTheProgramHasStartedAgain";
    setSettingsFilePath(qEnvironmentVariable(kChildSettings));
    const QString copy = MakeTempStyleSheetCopy(qEnvironmentVariable(kChildSheet), QStringLiteral("p { color: red }"));
    const QString page = ShowLivePreview(copy, {});
    std::printf("\nready %s\n", qPrintable(page.isEmpty() ? QStringLiteral("-") : page));
    std::fflush(stdout);
    for (;;)
        ::pause();
}

TEST_F(KilledRun, LeavesNoPreviewFilesOnceTheProgramHasStartedAgain)
{
    const QString site = tempPath(QStringLiteral("site"));
    QDir().mkpath(site + QStringLiteral("/css"));
    const QString sheet = writeFile(QStringLiteral("site/css/main.css"), "p { color: blue }\n");
    const QString page = writeFile(QStringLiteral("site/index.html"),
                                   "<html><head><link rel=\"stylesheet\" href=\"css/main.css\"></head></html>");
    SavePreviewFile(page);
    SetLivePreviewOn(false);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildSettings), tempPath(QStringLiteral("settings.ini")));
    environment.insert(QString::fromLatin1(kChildSheet), sheet);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=KilledRunChild.MakesAPreviewPairAndWaits")});
    QByteArray said;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            child.waitForReadyRead(100);
            said += child.readAllStandardOutput();
            return said.contains("\nready ") && said.endsWith('\n');
        },
        120000))
        << said.toStdString();
    // The pair is there, beside the sheet and beside the page; the run is killed before it is idle again.
    const QStringList pair = tempFilesBelow(site);
    ASSERT_EQ(pair.size(), 2) << qPrintable(pair.join(QLatin1Char(' ')));
    child.kill();
    ASSERT_TRUE(child.waitForFinished(60000));

    start();
    for (const QString &left : pair)
        EXPECT_FALSE(tempFilesBelow(site).contains(left)) << "the start deletes what the killed run left";
    for (StyleSheetDocument *window : program->openDocuments())
        window->SetIsDirty(false);
    program->close();
    program.reset();
    EXPECT_EQ(tempFilesBelow(site), QStringList());
}
