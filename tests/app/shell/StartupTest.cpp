// Start-up and shutdown on the frame: the first document, the restored position, the steps after the frame is
// shown, and closing: every window is asked first, a cancel keeps everything, an accepted close saves the
// position and layout and deletes only the program's own temporary files.

#include "ShellFixture.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "shell/FrameLifecycle.h"
#include "shell/LivePreviewSetting.h"
#include "shell/Preferences.h"
#include "shell/SettingsStore.h"
#include "shell/StringTable.h"
#include "shell/TempFiles.h"

namespace {

using namespace shelltest;

class Startup : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        life = FrameLifecycle::of(frame.get());
    }

    void reload(const QString &file = QString())
    {
        frame = makeFrame();
        useRecordingWindows(*frame);
        life = FrameLifecycle::of(frame.get());
        life->Form_Load(file.isEmpty() ? QStringList() : QStringList{file});
    }

    static QString setting(const char *key)
    {
        return GetSetting(QStringLiteral("Settings"), QString::fromLatin1(key), QStringLiteral("(none)"));
    }

    FrameLifecycle *life = nullptr;
};

// ---- the first document --------------------------------------------------------------------------

TEST_F(Startup, TheFirstDocumentDependsOnTheCommandLineAndTheFirstRun)
{
    const QString sheet = writeFile(QStringLiteral("given.css"), "a { color: blue }\n");
    struct Row {
        const char *name;
        QString file;
        bool setupDone;
        bool haveWizard;
        QStringList windows;  // files of the windows opened
        int messages;
    };
    const Row rows[] = {
        {"a file given: that file and no empty window", sheet, true, true, {sheet}, 0},
        {"a file given on a first run", sheet, false, true, {sheet}, 0},
        {"later runs without a file: one empty window", QString(), true, true, {QString()}, 0},
        {"first run: the wizard gives the first document", QString(), false, true, {}, 0},
        {"first run while no wizard is built in: an empty window", QString(), false, false, {QString()}, 0},
        {"a missing file is reported", tempPath(QStringLiteral("gone.css")), true, true, {}, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SaveSetupWizardCompleted(row.setupDone);
        frameDialogs().WelcomeWizard = row.haveWizard ? std::function<void()>([] {}) : nullptr;
        messages.clear();
        reload(row.file);
        EXPECT_EQ(openFiles(), row.windows);
        EXPECT_EQ(messages.size(), row.messages);
    }
}

TEST_F(Startup, CommandLinePathsAreMadeAbsolute)
{
    const QString here = QDir::currentPath();
    // ".." is left for the kernel: through a linked folder it leads elsewhere than the text says.
    EXPECT_EQ(absoluteCommandLinePath(QStringLiteral("sub/../x.css")), here + QStringLiteral("/sub/../x.css"));
    EXPECT_EQ(absoluteCommandLinePath(QStringLiteral("/tmp/a b.css")), QStringLiteral("/tmp/a b.css"));
    EXPECT_EQ(absoluteCommandLinePath(QString()), QString());
}

TEST_F(Startup, TheLoadStepAppliesTheLivePreviewSetting)
{
    SetLivePreviewOn(false);
    reload();
    EXPECT_EQ(frame->dsMain()->toolChecked(QStringLiteral("miPLivePreview")), 0);
    SetLivePreviewOn(true);
    reload();
    EXPECT_EQ(frame->dsMain()->toolChecked(QStringLiteral("miPLivePreview")), 1);
}

TEST_F(Startup, TheStepsAfterTheFrameFollowTheSettings)
{
    struct Row {
        const char *name;
        bool setupDone;
        bool askDefault;
        QStringList expected;
    };
    const Row rows[] = {
        {"first run", false, true, {QStringLiteral("wizard"), QStringLiteral("default editor")}},
        {"later run", true, true, {QStringLiteral("default editor")}},
        {"never ask again", true, false, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList ran;
        SaveSetupWizardCompleted(row.setupDone);
        SaveAskToMakeDefaultCSSEditor(row.askDefault);
        SetLivePreviewOn(true);
        frameDialogs().WelcomeWizard = [&] {
            ran << QStringLiteral("wizard");
            SetLivePreviewOn(false);  // the wizard's choice is what the frame takes up
        };
        frameDialogs().AskToMakeDefaultCSSEditor = [&] { ran << QStringLiteral("default editor"); };
        reload();
        life->RunStartupSteps();
        EXPECT_EQ(ran, row.expected);
        EXPECT_EQ(frame->dsMain()->toolChecked(QStringLiteral("miPLivePreview")), row.setupDone ? 1 : 0);
    }
}

// ---- the frame's position ----------------------------------------------------------------------

TEST_F(Startup, ThePositionIsRestoredFromTwipsAndKeptOnAScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const double dpi = frame->logicalDpiX();
    auto twips = [dpi](int pixels) { return QString::number(pixels * 1440.0 / dpi); };

    struct Row {
        const char *name;
        QStringList values;  // Maximized, MainLeft, MainTop, MainWidth, MainHeight ("" = not stored)
        bool maximized;
        std::optional<QRect> expected;  // nullopt: the frame keeps its rectangle
    };
    const QRect before(QPoint(20, 30), QSize(500, 400));
    const Row rows[] = {
        {"nothing stored: maximised", {"", "", "", "", ""}, true, std::nullopt},
        {"a stored rectangle", {"False", twips(10), twips(20), twips(640), twips(480)}, false,
         QRect(10, 20, 640, 480)},
        {"any letter case", {"fALSE", twips(10), twips(20), twips(640), twips(480)}, false, QRect(10, 20, 640, 480)},
        {"zero reads as False", {"0", twips(10), twips(20), twips(640), twips(480)}, false, QRect(10, 20, 640, 480)},
        {"a width that is no number ends it there", {"False", twips(40), twips(50), "abc", twips(480)}, false,
         QRect(QPoint(40, 50), before.size())},
        {"a maximised state that is no truth value changes nothing", {"maybe", twips(10), twips(20), "", ""}, false,
         before},
        {"far off every screen: brought back", {"False", twips(screen.right() + 5000), twips(-4000), twips(640),
                                                 twips(480)},
         false, QRect(screen.right() - 639, screen.top(), 640, 480)},
        {"larger than the screen: shrunk", {"False", twips(0), twips(0), twips(screen.width() * 3),
                                            twips(screen.height() * 3)},
         false, screen},
    };
    const char *keys[] = {"Maximized", "MainLeft", "MainTop", "MainWidth", "MainHeight"};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        setSettingsFilePath(tempPath(QStringLiteral("placement-%1.ini").arg(&row - rows)));
        for (int i = 0; i < 5; ++i)
            if (!row.values[i].isEmpty())
                SaveSetting(QStringLiteral("Settings"), QString::fromLatin1(keys[i]), row.values[i]);

        frame = makeFrame();
        frame->showNormal();
        frame->move(before.topLeft());
        frame->resize(before.size());
        QCoreApplication::processEvents();
        FrameLifecycle::of(frame.get())->SetLocation();

        EXPECT_EQ(bool(frame->windowState() & Qt::WindowMaximized), row.maximized);
        if (row.expected)
            EXPECT_EQ(QRect(frame->pos(), frame->size()), *row.expected);
    }
}

// ---- closing -----------------------------------------------------------------------------------

TEST_F(Startup, ExitWithAChangedWindowAsksAndCancelKeepsEverything)
{
    life->Form_Load({});  // one empty window
    frame->OpenNewStyleSheet(QStringLiteral("a { color: red }"));
    frame->OpenNewStyleSheet(QStringLiteral("b { color: blue }"));
    log.closeAnswers = {true, false};  // the first changed window may close, the second is cancelled
    QFile::remove(layoutPath());

    EXPECT_FALSE(frame->close());
    EXPECT_EQ(log.calls.filter(QStringLiteral("DoHide")),
              (QStringList{QStringLiteral("DoHide style_sheet_1.css"), QStringLiteral("DoHide style_sheet_2.css"),
                           QStringLiteral("DoHide style_sheet_3.css")}));
    EXPECT_EQ(frame->openDocuments().size(), 3);
    EXPECT_TRUE(frame->isVisible());
    // Nothing of the unload step ran.
    EXPECT_FALSE(QFileInfo::exists(layoutPath()));
    EXPECT_EQ(setting("MainLeft"), QStringLiteral("(none)"));
    EXPECT_NE(frame->GetFloatingWindow(QStringLiteral("dwPreview")), nullptr);
}

TEST_F(Startup, TheFirstWindowThatRefusesStopsTheQuestions)
{
    frame->OpenNewStyleSheet(QStringLiteral("a {}"));
    frame->OpenNewStyleSheet(QStringLiteral("b {}"));
    log.closeAnswers = {false};
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(log.calls.filter(QStringLiteral("DoHide")), QStringList{QStringLiteral("DoHide style_sheet_1.css")});
}

TEST_F(Startup, AnAcceptedExitSavesPositionAndLayoutAndUnloadsEverything)
{
    frame->showNormal();
    frame->move(30, 40);
    frame->resize(600, 450);
    QCoreApplication::processEvents();
    frame->OpenNewStyleSheet(QStringLiteral("a {}"));
    const double dpi = frame->logicalDpiX();

    EXPECT_TRUE(frame->close());
    EXPECT_EQ(setting("MainLeft"), QString::number(std::round(frame->pos().x() * 1440.0 / dpi)));
    EXPECT_EQ(setting("MainWidth"), QString::number(std::round(600 * 1440.0 / dpi)));
    EXPECT_EQ(setting("Maximized"), QStringLiteral("False"));
    EXPECT_TRUE(QFileInfo::exists(layoutPath()));
    settle();
    EXPECT_TRUE(frame->openDocuments().isEmpty());
    EXPECT_EQ(frame->GetFloatingWindow(QStringLiteral("dwPreview")), nullptr);

    // What was saved is where the next run opens.
    frame = makeFrame();
    frame->showNormal();
    FrameLifecycle::of(frame.get())->SetLocation();
    EXPECT_EQ(frame->size(), QSize(600, 450));
}

TEST_F(Startup, AMaximisedFrameKeepsTheSizeItHadBefore)
{
    frame->showNormal();
    frame->move(30, 40);
    frame->resize(600, 450);
    QCoreApplication::processEvents();
    frame->showMaximized();
    QCoreApplication::processEvents();
    const double dpi = frame->logicalDpiX();

    EXPECT_TRUE(frame->close());
    EXPECT_EQ(setting("Maximized"), QStringLiteral("True"));
    EXPECT_EQ(setting("MainWidth"), QString::number(std::round(600 * 1440.0 / dpi)));
}

TEST_F(Startup, AMinimisedFrameKeepsTheEarlierPositionButStillSavesItsLayout)
{
    SaveSetting(QStringLiteral("Settings"), QStringLiteral("MainLeft"), QStringLiteral("1234"));
    frame->setWindowState(Qt::WindowMinimized);
    QFile::remove(layoutPath());
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(setting("MainLeft"), QStringLiteral("1234"));
    EXPECT_EQ(setting("Maximized"), QStringLiteral("(none)"));
    EXPECT_TRUE(QFileInfo::exists(layoutPath()));
}

TEST_F(Startup, AnAcceptedExitDeletesOnlyTheProgramsOwnTemporaryFiles)
{
    const QString own = MakeTempStyleSheetCopy(tempPath(QStringLiteral("sheet.css")), QStringLiteral("a {}"));
    ASSERT_FALSE(own.isEmpty());
    SaveLastPreviewCSSFile(own);
    // A settings entry that names a user's file (edited by hand, or stale) must not cost the user that file.
    const QString users = writeFile(QStringLiteral("qnTemp-ABCDEF.html"), "<html></html>");
    SaveLastPreviewHTMLFile(users);
    QueueFileToDelete(writeFile(QStringLiteral("mine.css"), "a {}"));

    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(QFileInfo::exists(own));
    EXPECT_TRUE(QFileInfo::exists(users));
    EXPECT_TRUE(QFileInfo::exists(tempPath(QStringLiteral("mine.css"))));
    EXPECT_TRUE(GetLastPreviewCSSFile().isEmpty());
}

} // namespace
