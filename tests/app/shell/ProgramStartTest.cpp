// The program as main() starts it, with a file named on the command line: that file's window is the active
// document, and the commands of the menus and keys act on it at once, before the user has clicked anywhere.

#include "ProgramFixture.h"
#include "../document/WindowSettle.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include "platform/DockStudio.h"
#include "shell/ObjectLookup.h"

namespace {

using namespace programtest;

class ProgramStartUp : public ProgramFixture
{
};

TEST_F(ProgramStartUp, TheCommandLineFileIsTheActiveDocument)
{
    const QString sheet = writeFile(QStringLiteral("start.css"), "body { color: red; }\n");
    start(sheet);
    ASSERT_EQ(program->openDocuments().size(), 1);
    qnStyleSheetWindow *window = active();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetFile(), sheet);

    // Its entry in the Window menu is the ticked one.
    QMenu *menu = program->dsMain()->menu(QStringLiteral("mnuWindow"));
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    QStringList ticked;
    for (QAction *action : menu->actions())
        if (action->isChecked() && action->text().contains(QStringLiteral("start.css")))
            ticked << action->text();
    EXPECT_EQ(ticked.size(), 1);

    // It is in the recent files, as a file opened through the Open command is.
    EXPECT_EQ(program->dsMain()->listTool(QStringLiteral("MRUFileList"))->texts(), QStringList{sheet});
}

namespace {
// Keys typed into the frame's window as it comes on the screen, before start-up puts anything over it: each is
// handed to the window as the window system hands it over, for the widget that has the focus, and is delivered
// whenever the event loop next runs (a key for a window under a modal one is dropped then).
class KeysAsTheFrameShows : public QObject
{
public:
    explicit KeysAsTheFrameShows(const QString &keys) : m_keys(keys) { qApp->installEventFilter(this); }
    ~KeysAsTheFrameShows() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *frame = qobject_cast<frmMain *>(watched);
        if (frame && event->type() == QEvent::Show && frame->windowHandle()) {
            qApp->removeEventFilter(this);
            for (const QChar key : std::as_const(m_keys)) {
                const int code = key.toUpper().unicode();
                QCoreApplication::postEvent(frame->windowHandle(), new QKeyEvent(QEvent::KeyPress, code, {}, key));
                QCoreApplication::postEvent(frame->windowHandle(), new QKeyEvent(QEvent::KeyRelease, code, {}, key));
            }
        }
        return false;
    }

private:
    QString m_keys;
};
} // namespace

// A user who only ever opens files from the file manager: until the set-up is completed, every such start puts
// the welcome wizard over the file's window, then the default-editor question; once the set-up is done, the
// question alone, until it is answered for good. What is typed into the sheet before the wizard is up goes into it.
TEST_F(ProgramStartUp, TheFirstRunQuestionsComeOverTheCommandLineFileAndTheKeysTypedBeforeGoIntoIt)
{
    const QString sheet = writeFile(QStringLiteral("a.css"), "body { color: red; }\n");
    SaveAskToMakeDefaultCSSEditor(true);
    const QStringList both{QStringLiteral("frmWelcomeWizard over the file"),
                           QStringLiteral("dlgDefaultCSSEditor over the file")};
    struct Run {
        const char *name;
        bool setUpCompleted;
        QStringList modals;
    };
    for (const Run &run : {Run{"not set up", false, both}, Run{"not set up, again", false, both},
                           Run{"set up", true, {QStringLiteral("dlgDefaultCSSEditor over the file")}}}) {
        SCOPED_TRACE(run.name);
        SaveSetupWizardCompleted(run.setUpCompleted);
        QStringList shown;
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                // The program is still starting: its frame is the one found as the main form.
                frmMain *frame = GetMainForm();
                const QList<StyleSheetDocument *> windows = frame ? frame->openDocuments() : QList<StyleSheetDocument *>();
                const bool fileShown = windows.size() == 1 && windows.first()->GetFile() == sheet
                                       && windows.first()->asWidget()->isVisible();
                shown << QString::fromLatin1(modal->metaObject()->className())
                             + (fileShown ? QStringLiteral(" over the file") : QStringLiteral(" without it"));
                modal->close();
            }
        });
        closer.start();
        {
            const KeysAsTheFrameShows typed(QStringLiteral("/**/"));
            start(sheet);
        }
        closer.stop();
        EXPECT_EQ(shown, run.modals);
        ASSERT_EQ(program->openDocuments().size(), 1) << "a cancelled wizard adds no window beside the file";
        EXPECT_EQ(program->openDocuments().first()->GetFile(), sheet);
        qnStyleSheetWindow *window = active();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->GetText().startsWith(QLatin1String("/**/body"))) << window->GetText().toStdString();
        QTest::keyClick(editorOf(window), Qt::Key_S, Qt::ControlModifier);
        settle();
        EXPECT_EQ(readFile(sheet), "/**/body { color: red; }\n");
        program->close();
        program.reset();
        settle();
        writeFile(QStringLiteral("a.css"), "body { color: red; }\n");
    }
}

TEST_F(ProgramStartUp, KeysActOnTheCommandLineFileAtOnce)
{
    const QString sheet = writeFile(QStringLiteral("keys.css"), "body { color: red; }\n");
    start(sheet);
    qnStyleSheetWindow *window = active();
    ASSERT_NE(window, nullptr);
    SourceEditControl *editor = editorOf(window);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("p { margin: 0 }"));
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_EQ(readFile(sheet), QByteArray("body { color: red; }\np { margin: 0 }"));
    EXPECT_FALSE(window->IsDirty());
}

// Keys typed as the window shows, before start-up has finished, go into the text of the sheet in front, in
// order, and the keys typed while start-up goes on follow them there: no palette holds the focus meanwhile.
TEST_F(ProgramStartUp, KeysTypedAsTheWindowShowsGoIntoTheSheetInOrder)
{
    enum class Start { WithFile, WithoutFile, WithAFloatingPalette };
    for (const Start kind : {Start::WithFile, Start::WithoutFile, Start::WithAFloatingPalette}) {
        SCOPED_TRACE(kind == Start::WithFile      ? "a file named on the command line"
                     : kind == Start::WithoutFile ? "a new empty sheet"
                                                  : "the statements palette floating since the last run");
        const QString sheet = writeFile(QStringLiteral("typed.css"), "body { color: red; }\n");
        ProgramStart how;
        if (kind != Start::WithoutFile)
            how.commandLineFiles = {sheet};
        how.layoutFilePath = tempPath(QStringLiteral("Layouts/current"));
        how.messageBoxes = false;
        if (kind == Start::WithAFloatingPalette) {
            // A run that ends with the palette floating: its layout brings it back floating.
            program = startProgram(how);
            DockWindow *palette = program->dsMain()->dockWindow(QStringLiteral("dwSelectorsEditor"));
            ASSERT_NE(palette, nullptr);
            palette->setFloating(true);
            palette->show();
            settle();
            program->close();
            program.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        program = startProgram(how);
        // The windows are activated as the platform shows them, the last one shown in front.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(program.get()));
        qnStyleSheetWindow *window = active();
        ASSERT_NE(window, nullptr);
        SourceEditControl *text = editorOf(window);

        // Each key to whatever holds the focus at that moment, as the keyboard sends it.
        const auto typeAtFocus = [](const QString &keys) {
            for (const QChar key : keys) {
                QWidget *focused = QApplication::focusWidget();
                ASSERT_NE(focused, nullptr);
                QTest::keyClick(focused, key.toLatin1());
            }
        };
        EXPECT_EQ(QApplication::focusWidget(), text);
        typeAtFocus(QStringLiteral("/* a */"));
        // Start-up goes on: the sheet's views, the palettes and the previews follow it.
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        EXPECT_EQ(QApplication::focusWidget(), text);
        typeAtFocus(QStringLiteral(" b"));
        if (kind == Start::WithAFloatingPalette) {
            DockWindow *palette = program->dsMain()->dockWindow(QStringLiteral("dwSelectorsEditor"));
            EXPECT_TRUE(palette && palette->isFloating() && palette->isVisible());
        }
        EXPECT_TRUE(window->GetText().startsWith(QLatin1String("/* a */ b"))) << window->GetText().toStdString();

        window->SetIsDirty(false);
        program->close();
        program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ProgramStartUp, FileDialogsStartInTheDocumentsFolderElseTheOneUsedLast)
{
    QDir(tempPath(QString())).mkpath(QStringLiteral("first"));
    QDir(tempPath(QString())).mkpath(QStringLiteral("second"));
    const QString first = writeFile(QStringLiteral("first/a.css"), "a {}\n");
    const QString second = writeFile(QStringLiteral("second/b.css"), "b {}\n");
    start(first);
    SourceEditControl *editor = editorOf(active());
    editor->setFocus();

    questions.openNames = {second};
    QTest::keyClick(editor, Qt::Key_O, Qt::ControlModifier);
    settle();
    ASSERT_EQ(questions.startFolders.size(), 1);
    EXPECT_EQ(questions.startFolders.last(), QFileInfo(first).absolutePath());
    ASSERT_EQ(active()->GetFile(), second);

    // A new window has no folder of its own: the dialogs start where the last file was chosen.
    trigger("miFNew");
    ASSERT_TRUE(active()->GetFile().isEmpty());
    rememberDialogFolder(second);
    trigger("miFOpen");
    EXPECT_EQ(questions.startFolders.last(), QFileInfo(second).absolutePath());
    trigger("miFSaveAs");
    EXPECT_EQ(questions.startFolders.last(), QFileInfo(second).absolutePath());
}

TEST_F(ProgramStartUp, TheWindowMenuTicksThePalettesThatShow)
{
    start();
    DockStudio *ds = program->dsMain();
    const std::pair<const char *, const char *> palettes[] = {
        {"dwPropertiesEditor", "miWPropertiesEditor"},   {"dwSelectorsEditor", "miWSelectorsEditor"},
        {"dwInfo", "miWInfoFloater"},                    {"dwCompatibility", "miWCompatibilityFloater"},
        {"dwBrowserSupport", "miWBrowserSupportFloater"},
    };
    auto ticksMatch = [&] {
        for (const auto &[dock, tool] : palettes)
            EXPECT_EQ(ds->toolChecked(tool), ds->isDockWindowVisible(dock) ? 1 : 0) << tool;
    };
    EXPECT_TRUE(ds->isDockWindowVisible("dwPropertiesEditor"));
    ticksMatch();
    ds->closeDockWindow("dwPropertiesEditor");
    EXPECT_EQ(ds->toolChecked("miWPropertiesEditor"), 0);
    trigger("miWHideAllPalettes");
    ticksMatch();
    trigger("miWShowAllPalettes");
    EXPECT_EQ(ds->toolChecked("miWPropertiesEditor"), 1);
    ticksMatch();
}

} // namespace
