// Start-up, opening, saving and closing with the real style sheet window: the command-line file is loaded, Save
// lists what it wrote, and Exit asks the window's own save question, whose Cancel keeps everything open.

#include "ShellFixture.h"

#include <QFileInfo>

#include "document/qnStyleSheetWindow.h"
#include "document/qnStyleSheetWindowEnvironment.h"
#include "shell/FrameFileCommands.h"
#include "shell/FrameLifecycle.h"
#include "shell/Preferences.h"

namespace {

using namespace shelltest;

// Answers the window's questions as a script says and records them.
class ScriptedWindowEnvironment : public qnStyleSheetWindowEnvironment
{
public:
    QString GetSaveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        asked << QStringLiteral("save name");
        return saveName;
    }
    // Keeps the question's text so a test can check its wording, then gives back whatever answer
    // the test has set in closeAnswer.
    QMessageBox::StandardButton AskSaveBeforeClosing(QWidget *, const QString &question, const QString &) override
    {
        asked << question;
        return closeAnswer;
    }

    QStringList asked;
    QString saveName;
    // Cancel by default, so closing with a changed window is refused unless a test picks another
    // answer.
    QMessageBox::StandardButton closeAnswer = QMessageBox::Cancel;
};

class StartupWithWindows : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Every window the frame makes is a qnStyleSheetWindow wired to this fixture's
        // environment, so its save-name and save-before-closing questions are answered by the
        // script instead of a dialog.
        frame->setDocumentFactory([this](QWidget *parent) { return new qnStyleSheetWindow(parent, &environment); });
        // Stored before any test calls Form_Load, so start-up finds the setup wizard already
        // completed.
        SaveSetupWizardCompleted(true);
        life = FrameLifecycle::of(frame.get());
    }

    ScriptedWindowEnvironment environment;
    FrameLifecycle *life = nullptr;
};

TEST_F(StartupWithWindows, TheCommandLineFileIsLoadedUnchanged)
{
    const QString sheet = writeFile(QStringLiteral("given.css"), "p { color: red }\n");
    life->Form_Load({sheet});
    ASSERT_EQ(frame->openDocuments().size(), 1);
    StyleSheetDocument *window = frame->ActiveDocument();
    EXPECT_EQ(window->GetFile(), sheet);
    EXPECT_EQ(window->GetText(), QStringLiteral("p { color: red }\n"));
    EXPECT_FALSE(window->IsDirty());
}

TEST_F(StartupWithWindows, SavingANewWindowListsItsFile)
{
    // An empty file list still leaves one active window, an untitled one, which the next lines
    // fill in.
    life->Form_Load({});
    frame->ActiveDocument()->SetText(QStringLiteral("a { margin: 0 }\n"));
    frame->ActiveDocument()->SetIsDirty(true);
    environment.saveName = tempPath(QStringLiteral("saved.css"));

    // The window has no file yet, so saving asks GetSaveFileName for a path and gets saveName;
    // that path is then the only entry in the recent files.
    FrameFileCommands::of(frame.get())->SaveStyleSheet();
    EXPECT_TRUE(QFileInfo::exists(environment.saveName));
    EXPECT_EQ(recentFiles(), QStringList{environment.saveName});
    EXPECT_FALSE(frame->ActiveDocument()->IsDirty());
}

TEST_F(StartupWithWindows, ExitWithAChangedWindowAsksAndCancelKeepsItOpen)
{
    const QString sheet = writeFile(QStringLiteral("kept.css"), "p {}\n");
    life->Form_Load({sheet});
    StyleSheetDocument *window = frame->ActiveDocument();
    window->SetText(QStringLiteral("p { color: blue }\n"));
    window->SetIsDirty(true);

    environment.closeAnswer = QMessageBox::Cancel;
    // Cancel from AskSaveBeforeClosing vetoes the close, so close() returns false.
    EXPECT_FALSE(frame->close());
    // One changed window means exactly one question.
    ASSERT_EQ(environment.asked.size(), 1);
    EXPECT_TRUE(environment.asked.first().contains(QStringLiteral("before closing?")));
    ASSERT_EQ(frame->openDocuments().size(), 1);
    EXPECT_EQ(frame->ActiveDocument()->GetText(), QStringLiteral("p { color: blue }\n"));
    EXPECT_TRUE(frame->isVisible());

    // Answering No lets the program end and leaves the file as it was on disk.
    environment.closeAnswer = QMessageBox::No;
    // No lets the close go through without writing, so the file still holds "p {}\n" from before.
    EXPECT_TRUE(frame->close());
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("p {}\n"));
}

} // namespace
