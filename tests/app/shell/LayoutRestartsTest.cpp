// Every arrangement of the palettes survives a real restart through the program as main() builds it: the frame
// quit with Ctrl+Q and built again, maximised, with the same settings folder. After the restart a click into the
// text must leave each palette as it was left: shown or hidden (the info and compatibility pages, which show
// themselves at every start, shown), docked or floating, and a floating palette owned by the frame's window, so
// the window system keeps it in front of the frame. The work layouts and Show All
// Palettes dock palettes that float; a start that never came to its end is followed by one with the standard
// layout, which says so; and previews hidden at the start show the front sheet once they are shown.

#include "ChildRun.h"
#include "ProgramFixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QWindow>

#include <csignal>
#include <functional>
#include <unistd.h>
#include <cstdio>

#include "core/shell/FileFaults.h"
#include "platform/DockStudio.h"
#include "preview/WebBrowserControl.h"
#include "preview/frmPreview.h"
#include "shell/FramePlacement.h"

namespace {

using namespace programtest;

const char *const kPalettes[] = {"dwSelectorsEditor", "dwPropertiesEditor", "dwBrowserSupport", "dwCompatibility",
                                 "dwInfo",            "dwPreview",          "dwPreviewRule"};

const char kChildSettings[] = "QUENLITH_TEST_UNFINISHED_START_SETTINGS";
const char kChildLayout[] = "QUENLITH_TEST_UNFINISHED_START_LAYOUT";
const char kChildRunsOn[] = "QUENLITH_TEST_UNFINISHED_START_RUNS_ON";

class LayoutRestarts : public ProgramFixture
{
protected:
    DockWindow *dock(const char *name) const { return program->dsMain()->dockWindow(QString::fromLatin1(name)); }

    // Quits with Ctrl+Q as the user does (the frame maximised, as it is saved) and starts the program again.
    void quitMaximisedAndStartAgain(const QString &file)
    {
        program->setWindowState(program->windowState() | Qt::WindowMaximized);
        settle(100);
        QApplication::setActiveWindow(program.get());
        QTest::keyClick(program.get(), Qt::Key_Q, Qt::ControlModifier);
        settle();
        ASSERT_TRUE(program->isHidden()) << "the quit did not go through";
        program.reset();
        settle();
        start(file);
    }

    // Starts, takes the Designer layout and quits: the layout file as that leaves it.
    QByteArray quitWithTheDesignerLayout(const QString &layout)
    {
        start();
        trigger("miWUseDesignLayout");
        program->close();
        program.reset();
        settle();
        return readFile(layout);
    }

    // A click into the text of the front sheet, where the user goes on after a start.
    void clickIntoTheText()
    {
        qnStyleSheetWindow *window = active();
        ASSERT_NE(window, nullptr);
        QWidget *viewport = editorOf(window)->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(20, 8));
        settle(100);
    }

    QStringList shownPalettes() const
    {
        QStringList shown;
        for (const char *name : kPalettes) {
            if (dock(name)->isVisible())
                shown << QString::fromLatin1(name);
        }
        return shown;
    }

    QStringList floatingPalettes() const
    {
        QStringList floating;
        for (const char *name : kPalettes) {
            if (dock(name)->isFloating())
                floating << QString::fromLatin1(name);
        }
        return floating;
    }

    // The floating palettes shown whose window is not owned by the frame's window.
    QStringList floatingWithoutTheFrame() const
    {
        QStringList loose;
        for (const char *name : kPalettes) {
            DockWindow *window = dock(name);
            if (!window->isFloating() || !window->isVisible())
                continue;
            if (!window->windowHandle() || window->windowHandle()->transientParent() != program->windowHandle())
                loose << QString::fromLatin1(name);
        }
        return loose;
    }

    static QStringList names(std::initializer_list<const char *> list)
    {
        QStringList result;
        for (const char *name : list)
            result << QString::fromLatin1(name);
        return result;
    }
};

// ---- every arrangement across a restart ----------------------------------------------------------------------

TEST_F(LayoutRestarts, EachArrangementComesBackAsItWasLeftAndStaysSoAfterAClick)
{
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QStringList shown;
        QStringList floating;
    };
    const QStringList all = names({"dwSelectorsEditor", "dwPropertiesEditor", "dwBrowserSupport", "dwCompatibility",
                                   "dwInfo", "dwPreview", "dwPreviewRule"});
    const Case cases[] = {
        {"Standard layout", [this] { trigger("miWUseStandardLayout"); }, all, {}},
        {"Code Editing layout", [this] { trigger("miWUseEditLayout"); },
         names({"dwSelectorsEditor", "dwPropertiesEditor"}), {}},
        // Info and Compatibility hidden while the Preview shows: every start of this one used to crash.
        {"Designer layout", [this] { trigger("miWUseDesignLayout"); },
         names({"dwSelectorsEditor", "dwPropertiesEditor", "dwBrowserSupport", "dwPreview"}), {}},
        {"Info and Compatibility closed, the Preview shown",
         [this] {
             dock("dwInfo")->close();
             dock("dwCompatibility")->close();
         },
         names({"dwSelectorsEditor", "dwPropertiesEditor", "dwBrowserSupport", "dwPreview", "dwPreviewRule"}), {}},
        {"Hide All Palettes", [this] { trigger("miWHideAllPalettes"); }, {}, {}},
        {"Properties and the statement list floating",
         [this] {
             dock("dwPropertiesEditor")->setFloating(true);
             dock("dwSelectorsEditor")->setFloating(true);
         },
         all, names({"dwSelectorsEditor", "dwPropertiesEditor"})},
        {"the Designer layout with the Preview floating",
         [this] {
             trigger("miWUseDesignLayout");
             dock("dwPreview")->setFloating(true);
         },
         names({"dwSelectorsEditor", "dwPropertiesEditor", "dwBrowserSupport", "dwPreview"}), names({"dwPreview"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString sheet = writeFile(QStringLiteral("restart.css"), "p { color: red }\nh1 { margin: 0 }\n");
        start(sheet);
        c.arrange();
        settle(100);
        ASSERT_EQ(shownPalettes(), c.shown) << "before the quit";
        quitMaximisedAndStartAgain(sheet);
        ASSERT_NE(active(), nullptr);
        EXPECT_TRUE(program->windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
        // The info and compatibility pages show themselves at every start, whatever the layout held.
        QStringList shownAfterTheStart;
        for (const char *name : kPalettes) {
            const QString palette = QString::fromLatin1(name);
            if (c.shown.contains(palette) || palette == QLatin1String("dwInfo") ||
                palette == QLatin1String("dwCompatibility"))
                shownAfterTheStart << palette;
        }
        EXPECT_EQ(shownPalettes(), shownAfterTheStart) << "after the restart";
        EXPECT_EQ(floatingPalettes(), c.floating);
        EXPECT_EQ(floatingWithoutTheFrame(), QStringList());

        clickIntoTheText();
        EXPECT_EQ(shownPalettes(), shownAfterTheStart) << "after a click into the text";
        EXPECT_EQ(floatingWithoutTheFrame(), QStringList());
        EXPECT_TRUE(editorOf(active())->hasFocus());
        program->close();
        program.reset();
        settle();
        QFile::remove(tempPath(QStringLiteral("Layouts/current")));
        messages.clear();
    }
}

// ---- the work layouts dock floating palettes -----------------------------------------------------------------

TEST_F(LayoutRestarts, TheWorkLayoutsAndShowAllPalettesDockFloatingPalettes)
{
    struct Case {
        const char *tool;
        QStringList shown;
        // Where the Properties palette and the statement list go.
        int properties;
        int statements;
    };
    const Case cases[] = {
        {"miWUseStandardLayout",
         names({"dwSelectorsEditor", "dwPropertiesEditor", "dwBrowserSupport", "dwCompatibility", "dwInfo",
                "dwPreview", "dwPreviewRule"}),
         DockRight, DockLeft},
        {"miWShowAllPalettes",
         names({"dwSelectorsEditor", "dwPropertiesEditor", "dwBrowserSupport", "dwCompatibility", "dwInfo",
                "dwPreview", "dwPreviewRule"}),
         DockRight, DockLeft},
        {"miWUseEditLayout", names({"dwSelectorsEditor", "dwPropertiesEditor"}), DockRight, DockRight},
        {"miWUseDesignLayout", names({"dwSelectorsEditor", "dwPropertiesEditor", "dwBrowserSupport", "dwPreview"}),
         DockRight, DockLeft},
    };
    start(writeFile(QStringLiteral("dock.css"), "p { color: red }\n"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        // Every palette floats, some of them hidden, as the user may leave them.
        for (const char *name : kPalettes)
            dock(name)->setFloating(true);
        dock("dwInfo")->hide();
        dock("dwPreviewRule")->hide();
        settle();
        trigger(c.tool);
        settle(100);
        EXPECT_EQ(shownPalettes(), c.shown);
        QStringList shownFloating;
        for (const QString &name : shownPalettes()) {
            if (program->dsMain()->dockWindow(name)->isFloating())
                shownFloating << name;
        }
        EXPECT_EQ(shownFloating, QStringList()) << "every palette shown is docked";
        EXPECT_EQ(program->dsMain()->dockCode(QStringLiteral("dwPropertiesEditor")), c.properties);
        EXPECT_EQ(program->dsMain()->dockCode(QStringLiteral("dwSelectorsEditor")), c.statements);
        if (c.shown.contains(QStringLiteral("dwCompatibility")))
            EXPECT_TRUE(program->dsMain()->tabbedWith(QStringLiteral("dwCompatibility")).contains(QStringLiteral("dwInfo")));
    }
}

// ---- a palette floating at quit ---------------------------------------------------------------------------

TEST_F(LayoutRestarts, AFloatingPaletteWaitsForTheFirstRunWizardAndThenBelongsToTheFrame)
{
    start();
    dock("dwPropertiesEditor")->setFloating(true);
    dock("dwPropertiesEditor")->move(program->geometry().center());
    settle();
    program->close();
    program.reset();
    settle();

    // The next start is a first run: while its wizard asks, no palette is on the screen to cover it.
    SaveSetupWizardCompleted(false);
    QStringList shownDuringTheWizard;
    QString wizardName;
    withModalDialog(
        [&](QDialog *wizard) {
            wizardName = wizard->objectName();
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<DockWindow *>(widget) && widget->isVisible())
                    shownDuringTheWizard << widget->objectName();
            }
            wizard->reject();
        },
        [&] { start(); });
    EXPECT_EQ(wizardName, QStringLiteral("frmWelcomeWizard"));
    EXPECT_EQ(shownDuringTheWizard, QStringList());
    // Once the wizard is answered the palette is back where it floated, and it belongs to the frame.
    EXPECT_TRUE(dock("dwPropertiesEditor")->isFloating());
    EXPECT_TRUE(dock("dwPropertiesEditor")->isVisible());
    EXPECT_EQ(floatingWithoutTheFrame(), QStringList());
    clickIntoTheText();
    EXPECT_TRUE(dock("dwPropertiesEditor")->isVisible());
    EXPECT_EQ(floatingWithoutTheFrame(), QStringList());
}

// ---- previews hidden at the start ------------------------------------------------------------------------------

TEST_F(LayoutRestarts, PreviewsHiddenAtTheStartShowTheFrontSheetWhenShown)
{
    const QString page = writeFile(QStringLiteral("site.html"),
                                   "<html><head><title>site</title></head><body><p>text</p></body></html>");
    SavePreviewFile(page);
    const QString sheet = writeFile(QStringLiteral("front.css"), "p { color: red }\n");
    start(sheet);
    trigger("miWHideAllPalettes");
    program->close();
    program.reset();
    settle();

    start(sheet);
    auto *preview = dynamic_cast<frmPreview *>(program->GetFloatingWindow(QStringLiteral("dwPreview")));
    auto *rule = dynamic_cast<fwRulePreview *>(program->GetFloatingWindow(QStringLiteral("dwPreviewRule")));
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(rule, nullptr);
    ASSERT_FALSE(preview->isVisible());
    clickIntoTheText();
    trigger("miWShowAllPalettes");
    // Without an edit: the preview page with the copy of the front sheet, and the rule at the caret.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QString shown = QUrl(preview->previewField()->LocationURL()).toLocalFile();
            const QString copy = QFileInfo(GetLastPreviewCSSFile()).fileName();
            return !shown.isEmpty() && shown == GetLastPreviewHTMLFile() && !copy.isEmpty()
                && readFile(shown).contains(copy.toUtf8()) && readFile(shown).contains("<p>text</p>");
        },
        10000))
        << preview->previewField()->LocationURL().toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QString shown = QUrl(rule->rulePreview()->LocationURL()).toLocalFile();
            return !shown.isEmpty() && shown == GetLastCurrentRulePreviewFile();
        },
        10000))
        << rule->rulePreview()->LocationURL().toStdString();
    EXPECT_TRUE(editorOf(active())->hasFocus()) << "the pages load without taking the keys from the text";
}

// ---- a start that never came to its end -------------------------------------------------------------------------

// Not a test of its own: the process LayoutRestarts.AStartThatDidNotFinishIsFollowedByTheStandardLayout starts
// and kills. It starts the program as main() does and says so, either while the start is still under way (held
// before the event loop runs what the start left for it) or once the start has come to its end.
TEST(StartChild, StartsTheProgramAndIsKilled)
{
    if (qEnvironmentVariableIsEmpty(kChildSettings))
        GTEST_SKIP() << "started by LayoutRestarts.AStartThatDidNotFinishIsFollowedByTheStandardLayout";
    setSettingsFilePath(qEnvironmentVariable(kChildSettings));
    SaveSetupWizardCompleted(true);
    SaveAskToMakeDefaultCSSEditor(false);
    ProgramStart how;
    how.layoutFilePath = qEnvironmentVariable(kChildLayout);
    how.messageBoxes = false;
    std::unique_ptr<frmMain> program = startProgram(how);
    if (qEnvironmentVariableIsEmpty(kChildRunsOn)) {
        std::printf("\nstarting\n");
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
    // Far sooner than a user types, saves and is killed: the start is through once its steps are.
    const QString marker = how.layoutFilePath + QStringLiteral(".starting");
    if (!QTest::qWaitFor([&] { return !QFileInfo::exists(marker); }, 5000))
        std::printf("\nstill starting\n");
    std::printf("\nrunning\n");
    std::fflush(stdout);
    QCoreApplication::exec();
}

TEST_F(LayoutRestarts, AStartThatDidNotFinishIsFollowedByTheStandardLayout)
{
    const QString layout = tempPath(QStringLiteral("Layouts/current"));
    const QByteArray designer = quitWithTheDesignerLayout(layout);
    ASSERT_FALSE(designer.isEmpty());

    // A program killed (as a crash would end it) while it starts, or once it runs.
    const auto killed = [&](bool runsOn) {
        QProcess child;
        std::vector<std::pair<const char *, QString>> environment{
            {kChildSettings, tempPath(QStringLiteral("settings.ini"))}, {kChildLayout, layout}};
        if (runsOn)
            environment.emplace_back(kChildRunsOn, QStringLiteral("1"));
        childrun::start(child, "StartChild.StartsTheProgramAndIsKilled", environment);
        QByteArray said;
        ASSERT_TRUE(childrun::hasSaid(child, said, runsOn ? "running" : "starting")) << said.toStdString();
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(childrun::hasEnded(child));
    };

    // Killed once its start came to its end: the next start loads its layout without a word.
    killed(true);
    start();
    EXPECT_FALSE(program->lastStartUnfinished());
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(readFile(layout), designer) << "the layout is loaded, not set aside";
    // The Designer layout's four palettes, and the info and compatibility pages, which show themselves.
    EXPECT_EQ(shownPalettes().size(), 6) << shownPalettes().join(u',').toStdString();
    program->close();
    program.reset();
    settle();
    const QByteArray saved = readFile(layout);

    // Killed before its start was through.
    killed(false);
    start();
    // The standard layout, and a message that says why; the layout of before is kept beside.
    EXPECT_EQ(shownPalettes().size(), 7) << shownPalettes().join(u',').toStdString();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages.first().contains(QStringLiteral("did not finish starting"))) << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains(QStringLiteral("Standard layout")));
    EXPECT_TRUE(program->lastStartUnfinished());
    ASSERT_FALSE(program->layoutSetAside().isEmpty());
    EXPECT_TRUE(messages.first().contains(QFileInfo(program->layoutSetAside()).fileName()));
    EXPECT_EQ(readFile(program->layoutSetAside()), saved);

    // That start, once it has come to its end, saves its layout, and the next start loads it without a word.
    trigger("miWUseEditLayout");
    program->close();
    program.reset();
    settle();
    messages.clear();
    start();
    EXPECT_FALSE(program->lastStartUnfinished());
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(shownPalettes(), names({"dwSelectorsEditor", "dwPropertiesEditor", "dwCompatibility", "dwInfo"}));
}

// ---- a layout that cannot be written ----------------------------------------------------------------------------

TEST_F(LayoutRestarts, AFullDiskOrAReadOnlyFolderKeepsTheLayoutSavedBeforeAndSaysSo)
{
    SmallFileSystem disk(tempPath(QStringLiteral("Layouts")), 64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason();
    const QString layout = disk.path(QStringLiteral("current"));
    const QByteArray designer = quitWithTheDesignerLayout(layout);
    ASSERT_FALSE(designer.isEmpty());

    const struct {
        const char *name;
        std::function<bool()> fault; // false when it cannot be made
        std::function<void()> mend;
    } faults[] = {
        {"a full disk", [&] { disk.fill(); return true; }, [&] { QFile::remove(disk.path(QStringLiteral("filler"))); }},
        {"a folder that may not be written",
         [&] {
             return ::mount(nullptr, QFile::encodeName(tempPath(QStringLiteral("Layouts"))).constData(), nullptr,
                            MS_REMOUNT | MS_RDONLY, nullptr) == 0;
         },
         [&] {
             ::mount(nullptr, QFile::encodeName(tempPath(QStringLiteral("Layouts"))).constData(), nullptr, MS_REMOUNT, nullptr);
         }},
    };
    for (const auto &fault : faults) {
        SCOPED_TRACE(fault.name);
        messages.clear();
        start();
        ASSERT_EQ(messages, QStringList());
        trigger("miWUseEditLayout");
        ASSERT_TRUE(fault.fault());
        program->close();
        program.reset();
        settle();
        fault.mend();
        EXPECT_EQ(readFile(layout), designer) << "the layout saved before is kept whole";
        ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
        EXPECT_TRUE(messages.first().startsWith(
            QStringLiteral("Quenlith could not save the arrangement of its toolbars and palettes: \"%1\" could not be "
                           "written because ")
                .arg(layout)))
            << messages.first().toStdString();
        EXPECT_TRUE(messages.first().endsWith(
            QStringLiteral("The file keeps the layout it held before; the next start uses it.")))
            << messages.first().toStdString();
    }
    // And the next start uses it, without a word.
    messages.clear();
    start();
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(shownPalettes().size(), 6) << shownPalettes().join(u',').toStdString();
}

} // namespace
