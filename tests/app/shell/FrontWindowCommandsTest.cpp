// The commands, palettes, previews and status bar follow the window in front, whatever changed it: an
// activation, the close of the front window or of one behind it, a close or an exit the user cancels, the last
// window closing, the start. Each case checks every command of the frame against what can act then.

#include "ProgramFixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QScrollArea>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include "platform/DockStudio.h"
#include "preview/WebBrowserControl.h"
#include "shell/CommandDispatch.h"

namespace {

using namespace programtest;

// The tools whose state depends on more than the window in front (their own tests cover them): the recent
// files list is as enabled as it has entries, a browser slot as its browser is installed.
const QStringList kOwnRules = {"MRUFileList", "miPPreviewInNS", "miPPreviewInOpera", "miPPreviewinMoz"};

// What a user can do with no sheet open: make or open one, set the program up, arrange the window, read help.
const QStringList kWithoutASheet = {"miFNew", "cbSNew", "tbpFNew", "miFNewStyleSheetWizard", "miFNewFromTemplate",
                                    "miFOpen", "miFClearOpen", "miFPageSetup", "miFOptions", "miFExit",
                                    "miPLivePreview", "miPManageDocuments", "miPManageBrowsers", "miWizLayout"};

// The tools of the "Basic Properties" bar and the Style menu: they write into the rule at the caret.
const QStringList kRuleTools = {"miFoLeft", "miFoRight", "miFoCenter", "miFoJustify", "miFoBold",
                                "miFoItalic", "miFoUnderline", "miFoStrikeThrough", "miColor", "miBackgroundColor",
                                "cbBPFontFamily", "cbBPFontSize", "miFoFont"};

class FrontWindow : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Something to paste, so Paste can act whenever a sheet is in front.
        QApplication::clipboard()->setText(QStringLiteral("p {}"));
    }

    DockStudio *ds() const { return program->dsMain(); }


    // Whether a command can act with this window in front (none: no sheet open), read off the window as a user
    // sees it: its changes, its undo history, its selection, its text, its file, the rule at the caret.
    bool canAct(const QString &name, qnStyleSheetWindow *window) const
    {
        if (!window) {
            QStringList always = kWithoutASheet;
            for (const char *menu : {"mnuProps", "mnuWindow", "mnuHelp"})
                for (QAction *action : menuActions(ds()->menu(QString::fromLatin1(menu))))
                    always << action->objectName();
            return always.contains(name);
        }
        SourceEditControl *editor = editorOf(window);
        const bool selection = editor->hasSelectedText();
        const bool hasFile = !window->GetFile().isEmpty();
        if (name == QLatin1String("miFSave"))
            return window->IsDirty();
        if (name == QLatin1String("miEUndo"))
            return editor->isUndoAvailable();
        if (name == QLatin1String("miERedo"))
            return editor->isRedoAvailable();
        if (QStringList{"miECut", "miECopy", "miEClear", "miECommentOut"}.contains(name))
            return selection;
        if (QStringList{"miSEdit", "miSDuplicate", "miESelectAll", "miSRemove"}.contains(name))
            return !editor->text().isEmpty();
        if (QStringList{"miFLinkPage", "miFLinkPageAdvanced", "miFLinkSite", "miFLinkSiteAdvanced",
                        "miSNewAtImport"}
                .contains(name))
            return hasFile;
        // The caret of these tests' sheets is in their rule, when they have one.
        if (kRuleTools.contains(name))
            return inARule(window);
        return true;
    }

    bool inARule(qnStyleSheetWindow *window) const
    {
        return window && editorOf(window)->text().contains(QLatin1Char('{'));
    }

    // Checks every command of the frame, the statements palette's band and the properties palette against what
    // can act with the window in front.
    void expectCommandsFollow(qnStyleSheetWindow *window, const char *after)
    {
        settle(100);
        ASSERT_EQ(dynamic_cast<qnStyleSheetWindow *>(program->ActiveDocument()), window) << after;
        CommandDispatch *dispatch = program->commandDispatch();
        QStringList wrong;
        int checked = 0;
        for (const QString &name : dispatch->actionNames()) {
            QAction *action = ds()->tool(name);
            if (!action || kOwnRules.contains(name) || dispatch->isWaiting(name))
                continue;
            ++checked;
            const bool expected = canAct(name, window);
            if (action->isEnabled() != expected)
                wrong << QStringLiteral("%1 is %2").arg(name, action->isEnabled() ? "enabled" : "disabled");
        }
        EXPECT_GT(checked, 100) << after;
        EXPECT_TRUE(wrong.isEmpty()) << after << ": " << wrong.join(QStringLiteral(", ")).toStdString();

        // The statements palette's band shows its tools as the frame's tools of the same names stand.
        QWidget *statements = ds()->hostedForm(QStringLiteral("dwSelectorsEditor"));
        ASSERT_NE(statements, nullptr);
        auto *band = statements->findChild<QToolBar *>();
        ASSERT_NE(band, nullptr);
        for (QAction *tool : band->actions()) {
            if (tool->isSeparator() || !ds()->hasTool(tool->objectName()))
                continue;
            EXPECT_EQ(tool->isEnabled(), ds()->tool(tool->objectName())->isEnabled())
                << after << ": the statements palette's " << tool->objectName().toStdString();
        }

        // The properties palette edits the rule at the caret, and nothing without a sheet.
        auto *editors = program->findChild<QScrollArea *>(QStringLiteral("Editors"));
        ASSERT_NE(editors, nullptr);
        bool anyEnabled = false;
        for (QComboBox *box : editors->widget()->findChildren<QComboBox *>())
            anyEnabled = anyEnabled || (box->isVisibleTo(editors->widget()) && box->isEnabled());
        EXPECT_EQ(anyEnabled, inARule(window)) << after << ": the properties palette";
    }

    qnStyleSheetWindow *open(const QString &path)
    {
        questions.openNames.push_back(path);
        trigger("miFOpen");
        settle(100);
        return active();
    }

    void typeInto(qnStyleSheetWindow *window, const QString &text)
    {
        SourceEditControl *editor = editorOf(window);
        editor->setFocus();
        QTest::keyClicks(editor, text);
        settle();
    }

    // The × on a document's tab, clicked as a user clicks it.
    void clickTabClose(qnStyleSheetWindow *window)
    {
        auto *area = program->findChild<QMdiArea *>();
        ASSERT_NE(area, nullptr);
        auto *tabs = area->findChild<QTabBar *>();
        ASSERT_NE(tabs, nullptr);
        const int index = int(ds()->documents().indexOf(window->DockStudioWindow()));
        ASSERT_GE(index, 0);
        QWidget *close = tabs->tabButton(index, QTabBar::RightSide);
        if (!close)
            close = tabs->tabButton(index, QTabBar::LeftSide);
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
    }

    // Runs `step`, answering the save question it asks with `key` (Escape cancels).
    void answeringSaveQuestion(Qt::Key key, const std::function<void()> &step)
    {
        bool asked = false;
        withModalDialog(
            [&](QDialog *dialog) {
                asked = qobject_cast<QMessageBox *>(dialog) != nullptr;
                QTest::keyClick(dialog, key);
            },
            step);
        EXPECT_TRUE(asked);
        settle(100);
    }

    QString sheet(const char *name) { return writeFile(QString::fromLatin1(name), "a {\n  color: red;\n}\n"); }
};

TEST_F(FrontWindow, AtStartTheCommandsAreThoseOfTheSheetOpened)
{
    start(sheet("start.css"));
    expectCommandsFollow(active(), "start with a file");
}

// Started with no file named, the new empty sheet is previewed on the stored preview page straight away, not at
// the first key.
TEST_F(FrontWindow, AtStartThePreviewShowsThePage)
{
    const QString page = writeFile(QStringLiteral("site.html"),
                                   "<html><head><title>site</title></head><body><p>text</p></body></html>");
    SavePreviewFile(page);
    start();
    expectCommandsFollow(active(), "start without a file");
    auto *preview = ds()->hostedForm(QStringLiteral("dwPreview"))->findChild<WebBrowserControl *>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QString shown = QUrl(preview->LocationURL()).toLocalFile();
            return !shown.isEmpty() && shown == GetLastPreviewHTMLFile() && readFile(shown).contains("<p>text</p>");
        },
        10000))
        << preview->LocationURL().toStdString();
}

// A clean sheet's tab before the changed one: Exit asks the clean one first (it agrees), then the changed one,
// where the user cancels. The program stays with both, and the changed sheet keeps every command.
TEST_F(FrontWindow, ACancelledExitLeavesTheFrontSheetItsCommands)
{
    start(sheet("a.css"));
    const QString bPath = sheet("b.css");
    qnStyleSheetWindow *b = open(bPath);
    ASSERT_NE(b, nullptr);
    typeInto(b, QStringLiteral("x"));
    answeringSaveQuestion(Qt::Key_Escape, [&] { trigger("miFExit"); });
    ASSERT_TRUE(program->isVisible());
    ASSERT_EQ(program->openDocuments().size(), 2);
    expectCommandsFollow(b, "a cancelled exit");

    // The keys act as the tools say: Ctrl+S saves the changed sheet.
    QApplication::setActiveWindow(program.get());
    editorOf(b)->setFocus();
    QTest::keyClick(editorOf(b), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return readFile(bPath).startsWith("x"); }, 10000)) << readFile(bPath).constData();
}

TEST_F(FrontWindow, ClosingASheetBehindTheFrontOneLeavesTheFrontOneItsCommands)
{
    start(sheet("r3a.css"));
    qnStyleSheetWindow *a = active();
    qnStyleSheetWindow *b = open(sheet("r3b.css"));
    ASSERT_NE(b, a);
    clickTabClose(a);
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->openDocuments().size() == 1; }, 10000));
    expectCommandsFollow(b, "closing the sheet behind");

    // A changed sheet behind the front one, whose close the user cancels: it comes to the front as it is.
    qnStyleSheetWindow *c = open(sheet("r3c.css"));
    typeInto(c, QStringLiteral("x"));
    b->DockStudioWindow()->activate();
    settle();
    expectCommandsFollow(b, "activating the sheet before");
    answeringSaveQuestion(Qt::Key_Escape, [&] { clickTabClose(c); });
    expectCommandsFollow(c, "a cancelled close of the sheet behind");
}

TEST_F(FrontWindow, ClosingTheFrontSheetGivesTheCommandsOfTheOneThatTakesItsPlace)
{
    start(sheet("one.css"));
    qnStyleSheetWindow *one = active();
    typeInto(one, QStringLiteral("x"));
    qnStyleSheetWindow *two = open(sheet("two.css"));

    // A cancelled close of the front sheet keeps it, and its commands.
    typeInto(two, QStringLiteral("y"));
    answeringSaveQuestion(Qt::Key_Escape, [&] { trigger("miFCloseWindow"); });
    expectCommandsFollow(two, "a cancelled close");

    // Closed without saving: the changed sheet before it is in front, with its own changes and history.
    answeringSaveQuestion(Qt::Key_N, [&] { trigger("miFCloseWindow"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->openDocuments().size() == 1; }, 10000));
    expectCommandsFollow(one, "closing the front sheet");

    // The last one: nothing of it is left to act on.
    answeringSaveQuestion(Qt::Key_N, [&] { trigger("miFCloseWindow"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->openDocuments().isEmpty(); }, 10000));
    expectCommandsFollow(nullptr, "closing the last sheet");

    // A new one gives them back.
    trigger("miFNew");
    expectCommandsFollow(active(), "a new sheet");
}

// With no sheet open, nothing of the last one shows: the preview shows the preview page on its own, the rule
// preview nothing, the status bar no caret position.
TEST_F(FrontWindow, AfterTheLastSheetClosesNothingOfItShows)
{
    const QString page = writeFile(QStringLiteral("page.html"),
                                   "<html><head><title>page</title></head><body><p>text</p></body></html>");
    SavePreviewFile(page);
    start(sheet("gone.css"));
    ASSERT_FALSE(program->statusBarText(QStringLiteral("CaretPosition")).isEmpty());
    auto *preview = ds()->hostedForm(QStringLiteral("dwPreview"))->findChild<WebBrowserControl *>();
    auto *rule = ds()->hostedForm(QStringLiteral("dwPreviewRule"))->findChild<WebBrowserControl *>();
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(rule, nullptr);
    // At start the preview shows the sheet on the page (a copy of each, beside them; the sheet's is written away
    // from the window, and the page alone may show until it is there).
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !GetLastPreviewCSSFile().isEmpty()
                   && QUrl(preview->LocationURL()).toLocalFile() == GetLastPreviewHTMLFile();
        },
        10000))
        << preview->LocationURL().toStdString();
    const QString sheetCopy = GetLastPreviewCSSFile();
    ASSERT_FALSE(sheetCopy.isEmpty());

    trigger("miFCloseWindow");
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->openDocuments().isEmpty(); }, 10000));
    settle(200);
    EXPECT_EQ(program->statusBarText(QStringLiteral("CaretPosition")), QString());
    EXPECT_TRUE(GetLastPreviewCSSFile().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(sheetCopy)) << "the copy of the closed sheet is gone";
    const QString shown = GetLastPreviewHTMLFile();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_FALSE(readFile(shown).contains("qnTemp")) << "the page links no sheet copy";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QUrl(preview->LocationURL()).toLocalFile() == shown; }, 10000))
        << preview->LocationURL().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return rule->LocationURL() == QLatin1String("about:blank"); }, 10000))
        << rule->LocationURL().toStdString();
}

} // namespace
