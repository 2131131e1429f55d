// A run killed right after a preview made its files leaves nothing behind: the next start deletes them, and a
// clean end after it leaves no temporary file in the user's folders.

#include "../shell/ChildRun.h"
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

using childrun::tempFilesBelow;

class KilledRun : public programtest::ProgramFixture
{
protected:
    // A site with a sheet and a page, the page the preview page; a child run makes a live preview pair of them
    // and waits. Gives the pair.
    QStringList startChildWithAPreviewPair(QProcess &child)
    {
        site = tempPath(QStringLiteral("site"));
        QDir().mkpath(site + QStringLiteral("/css"));
        const QString sheet = writeFile(QStringLiteral("site/css/main.css"), "p { color: blue }\n");
        const QString page = writeFile(QStringLiteral("site/index.html"),
                                       "<html><head><link rel=\"stylesheet\" href=\"css/main.css\"></head></html>");
        SavePreviewFile(page);
        SetLivePreviewOn(false);
        childrun::start(child, "KilledRunChild.MakesAPreviewPairAndWaits",
                        {{kChildSettings, tempPath(QStringLiteral("settings.ini"))}, {kChildSheet, sheet}});
        QByteArray said;
        const bool ready = childrun::hasSaid(child, said, "ready ");
        EXPECT_TRUE(ready) << said.toStdString();
        return ready ? tempFilesBelow(site) : QStringList();
    }

    QString site;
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
    QProcess child;
    const QStringList pair = startChildWithAPreviewPair(child);
    // The pair is there, beside the sheet and beside the page; the run is killed before it is idle again.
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

// A second instance that runs beside the first (one that did not answer a hand-over) never deletes the first's
// files: neither its start nor its end does. Once the first has ended, a start cleans them up.
TEST_F(KilledRun, AnInstanceBesideARunningOneLeavesThatOnesFilesAlone)
{
    QProcess child;
    const QStringList pair = startChildWithAPreviewPair(child);
    ASSERT_EQ(pair.size(), 2) << qPrintable(pair.join(QLatin1Char(' ')));

    // The second instance makes and removes preview files of its own meanwhile.
    const auto pairStillThere = [&] {
        const QStringList now = tempFilesBelow(site);
        return now.contains(pair[0]) && now.contains(pair[1]);
    };
    start();
    EXPECT_TRUE(pairStillThere()) << "the start of a second instance";
    for (StyleSheetDocument *window : program->openDocuments())
        window->SetIsDirty(false);
    program->close();
    program.reset();
    EXPECT_EQ(tempFilesBelow(site), pair) << "the end of a second instance";

    child.kill();
    ASSERT_TRUE(child.waitForFinished(60000));
    start();
    for (const QString &left : pair)
        EXPECT_FALSE(tempFilesBelow(site).contains(left)) << "the first has ended: its files go";
}
