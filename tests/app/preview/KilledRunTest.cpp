// A run killed right after a preview made its files leaves nothing behind: the next start deletes them, and a
// clean end after it leaves no temporary file in the user's folders.

#include "../shell/ChildRun.h"
#include "../shell/ProgramFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <functional>

#include <unistd.h>

#include "preview/PreviewFiles.h"
#include "shell/LivePreviewSetting.h"
#include "shell/TempFiles.h"

namespace {
const char kChildSettings[] = "QUENLITH_TEST_KILLED_RUN_SETTINGS";
const char kChildSheet[] = "QUENLITH_TEST_KILLED_RUN_SHEET";
const char kChildSheets[] = "QUENLITH_TEST_KILLED_RUN_SHEETS";

using childrun::tempFilesBelow;

class KilledRun : public programtest::ProgramFixture
{
protected:
    // A site with a sheet and a page, the page the preview page; a child run makes a live preview pair of them
    // and waits. Gives the pair.
    QStringList startChildWithAPreviewPair(QProcess &child, const QString &pageName = QStringLiteral("index.html"))
    {
        site = tempPath(QStringLiteral("site"));
        QDir().mkpath(site + QStringLiteral("/css"));
        const QString sheet = writeFile(QStringLiteral("site/css/main.css"), "p { color: blue }\n");
        const QString page = writeFile(QStringLiteral("site/") + pageName,
                                       "<html><head><link rel=\"stylesheet\" href=\"css/main.css\"/></head></html>");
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
    // An XHTML page's copy is an XHTML page too, and as much the program's own.
    const QStringList pair = startChildWithAPreviewPair(child, QStringLiteral("index.xhtml"));
    // The pair is there, beside the sheet and beside the page; the run is killed before it is idle again.
    ASSERT_EQ(pair.size(), 2) << qPrintable(pair.join(QLatin1Char(' ')));
    EXPECT_TRUE(pair.join(QLatin1Char(' ')).contains(QLatin1String(".xhtml"))) << qPrintable(pair.join(QLatin1Char(' ')));
    child.kill();
    ASSERT_TRUE(childrun::hasEnded(child));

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
    ASSERT_TRUE(childrun::hasEnded(child));
    start();
    for (const QString &left : pair)
        EXPECT_FALSE(tempFilesBelow(site).contains(left)) << "the first has ended: its files go";
}

// Not a test of its own: the process KilledRun.FindsTheFilesOfAFolderRenamedAfterItEnded starts and kills. It
// makes a preview copy beside each sheet, as the preview command does, and then waits for its end.
TEST(KilledRunChild, MakesCopiesBesideSheetsAndWaits)
{
    if (qEnvironmentVariableIsEmpty(kChildSheets))
        GTEST_SKIP() << "started by KilledRun.FindsTheFilesOfAFolderRenamedAfterItEnded";
    setSettingsFilePath(qEnvironmentVariable(kChildSettings));
    for (const QString &sheet : qEnvironmentVariable(kChildSheets).split(QLatin1Char('\n')))
        MakeTempStyleSheetCopy(sheet, QStringLiteral("p { color: red }"));
    std::printf("\nready\n");
    std::fflush(stdout);
    for (;;)
        ::pause();
}

// A run is killed with a preview copy beside the sheet in site/css; the folder is renamed before the program
// starts again. The start deletes the copy where the folder went when it finds it a few levels below the
// nearest of its old ancestors that is still there, holding the very file the run made; anything else stays.
TEST_F(KilledRun, FindsTheFilesOfAFolderRenamedAfterItEnded)
{
    const QByteArray theirs("somebody else's file of that name");
    const auto writeAt = [](const QString &path, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
        file.write(bytes);
    };
    struct Row {
        const char *what;
        // The rename, in the row's own folder, and where the sheet's folder (site/css) is after it.
        const char *from;
        const char *to;
        const char *sheetFolder;
        // What happens after the rename, given the folder's old and new paths and the copy's name; gives the
        // path of somebody else's file it put in place, if any.
        std::function<QString(const QString &before, const QString &after, const QString &copy)> then;
        bool copyGoes;
    };
    const std::vector<Row> rows = {
        {"moved one level deeper", "site/css", "site/styles/css", "site/styles/css", {}, true},
        {"moved into a sibling's subfolder, at the edge of the search", "site/css", "site/pages/old/css",
         "site/pages/old/css", {}, true},
        {"the whole site renamed", "site", "renamed", "renamed/css", {}, true},
        {"a folder of the old name made since, holding a file of the copy's name", "site/css", "site/styles/css",
         "site/styles/css",
         [&](const QString &before, const QString &, const QString &copy) -> QString {
             writeAt(before + '/' + copy, theirs);
             return before + '/' + copy;
         },
         true},
        {"moved deeper than the search goes", "site/css", "site/pages/old/older/css", "site/pages/old/older/css", {},
         false},
        {"moved out of the nearest folder still there", "site/css", "elsewhere/css", "elsewhere/css", {}, false},
        {"reached from the nearest folder still there only through a link", "site/css", "elsewhere/css",
         "elsewhere/css",
         [](const QString &before, const QString &, const QString &) -> QString {
             EXPECT_TRUE(QFile::link(QStringLiteral("../elsewhere"), QFileInfo(before).path() + QStringLiteral("/link")));
             return QString();
         },
         false},
        {"another file now has the copy's name", "site/css", "site/styles/css", "site/styles/css",
         [&](const QString &, const QString &after, const QString &copy) -> QString {
             // Put in place by a rename over it, as a save by replacement does.
             writeAt(after + QStringLiteral("/new"), theirs);
             EXPECT_EQ(::rename(QFile::encodeName(after + QStringLiteral("/new")).constData(),
                                QFile::encodeName(after + '/' + copy).constData()),
                       0);
             return after + '/' + copy;
         },
         false},
    };
    const QByteArray sheetText("p { color: blue }\n");
    const auto inRow = [this](size_t row, const char *path) {
        return tempPath(QStringLiteral("row%1/").arg(row) + QLatin1String(path));
    };
    QStringList sheets;
    for (size_t i = 0; i < rows.size(); ++i) {
        sheets << inRow(i, "site/css/main.css");
        writeAt(sheets.last(), sheetText);
    }
    QProcess child;
    childrun::start(child, "KilledRunChild.MakesCopiesBesideSheetsAndWaits",
                    {{kChildSettings, tempPath(QStringLiteral("settings.ini"))},
                     {kChildSheets, sheets.join(QLatin1Char('\n'))}});
    QByteArray said;
    ASSERT_TRUE(childrun::hasSaid(child, said, "ready")) << said.toStdString();
    child.kill();
    ASSERT_TRUE(childrun::hasEnded(child));

    QStringList copies, strangers;
    for (size_t i = 0; i < rows.size(); ++i) {
        const QStringList made = tempFilesBelow(inRow(i, "site/css"));
        ASSERT_EQ(made.size(), 1) << rows[i].what;
        copies << made.first();
        QDir().mkpath(QFileInfo(inRow(i, rows[i].to)).absolutePath());
        ASSERT_TRUE(QDir().rename(inRow(i, rows[i].from), inRow(i, rows[i].to))) << rows[i].what;
        strangers << (rows[i].then ? rows[i].then(inRow(i, "site/css"), inRow(i, rows[i].sheetFolder), copies.last())
                                   : QString());
    }

    start();
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].what);
        const QString folder = inRow(i, rows[i].sheetFolder);
        EXPECT_EQ(readFile(folder + QStringLiteral("/main.css")), sheetText) << "the user's sheet is untouched";
        const QString copy = folder + '/' + copies[qsizetype(i)];
        EXPECT_EQ(QFileInfo::exists(copy), !rows[i].copyGoes) << qPrintable(copy);
        if (!strangers[qsizetype(i)].isEmpty())
            EXPECT_EQ(readFile(strangers[qsizetype(i)]), theirs) << "somebody else's file is left alone";
    }
}
