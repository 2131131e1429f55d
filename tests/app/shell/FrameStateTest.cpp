// What the frame shows of its state: the changed mark in the title follows undo and redo back to the saved text,
// a right-to-left name keeps the title in order, every on/off command shows whether it is on, and a file handed
// over by a second start waits until the question in front is answered.

#include "ProgramFixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolBar>
#include <QToolButton>

#include "platform/DockStudio.h"
#include "shell/FrameLifecycle.h"

namespace {

using namespace programtest;

class FrameState : public ProgramFixture
{
protected:
    QString title() const { return program->windowTitle(); }
    void key(int keyCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(editorOf(active()), Qt::Key(keyCode), modifiers);
        settle();
    }
};

TEST_F(FrameState, UndoingBackToTheSavedTextClearsTheChangedMark)
{
    const QString sheet = writeFile(QStringLiteral("saved.css"), "a { color: red }\n");
    start(sheet);
    SourceEditControl *editor = editorOf(active());
    editor->setFocus();
    const QString clean = QStringLiteral("saved.css - Quenlith 3.5");
    const QString changed = QStringLiteral("saved.css* - Quenlith 3.5");
    ASSERT_EQ(title(), clean);

    QTest::keyClicks(editor, QStringLiteral("xy"));
    settle();
    EXPECT_EQ(title(), changed);
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editorOf(active())->text(), QStringLiteral("a { color: red }\n"));
    EXPECT_EQ(title(), clean);
    EXPECT_FALSE(active()->IsDirty());
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(title(), changed);

    // After a save the saved text is the new one: undoing past it is a change again.
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(title(), clean);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(title(), changed);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(title(), clean);
}

TEST_F(FrameState, AWindowOfTextNeverSavedStaysChangedAfterUndo)
{
    start();
    program->OpenNewStyleSheet(QStringLiteral("p { margin: 0 }\n"));
    settle();
    ASSERT_TRUE(active()->IsDirty());
    SourceEditControl *editor = editorOf(active());
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("z"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(active()->IsDirty());
    EXPECT_TRUE(title().contains(QLatin1Char('*'))) << title().toStdString();
}

TEST_F(FrameState, ARightToLeftNameIsSetApartInTheTitle)
{
    const QString sheet = writeFile(QStringLiteral("مرحبا.css"), "a {}\n");
    start(sheet);
    const QString isolated = QChar(0x2068) + QStringLiteral("مرحبا.css") + QChar(0x2069);
    EXPECT_EQ(title(), isolated + QStringLiteral(" - Quenlith 3.5"));
    editorOf(active())->setFocus();
    QTest::keyClicks(editorOf(active()), QStringLiteral("b"));
    settle();
    EXPECT_EQ(title(), isolated + QStringLiteral("* - Quenlith 3.5"));
}

TEST_F(FrameState, EveryOnOffCommandShowsWhetherItIsOn)
{
    start();
    QStringList hidden;
    for (QAction *action : program->dsMain()->menuBar()->actions()) {
        if (!action->menu())
            continue;
        for (QAction *item : menuActions(action->menu())) {
            // A menu draws a checked item that shows its icon as the icon alone: no tick is seen.
            if (item->isCheckable() && !item->icon().isNull() && item->isIconVisibleInMenu())
                hidden << item->objectName();
        }
    }
    EXPECT_TRUE(hidden.isEmpty()) << hidden.join(u',').toStdString();

    // The toolbar button of Live Preview is pressed in while it is on.
    QAction *live = tool("miPLivePreview");
    ASSERT_NE(live, nullptr);
    QList<QToolButton *> buttons;
    for (QToolBar *bar : program->findChildren<QToolBar *>())
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(live)))
            buttons << button;
    for (const bool on : {false, true}) {
        if (live->isChecked() != on)
            trigger("miPLivePreview");
        EXPECT_EQ(live->isChecked(), on);
        for (QToolButton *button : buttons)
            EXPECT_EQ(button->isChecked(), on);
    }
}

TEST_F(FrameState, AFileHandedOverDuringAQuestionOpensOnceItIsAnswered)
{
    const QString first = writeFile(QStringLiteral("first.css"), "a {}\n");
    const QString arriving = writeFile(QStringLiteral("arriving.css"), "b {}\n");
    start(first);
    FrameLifecycle *lifecycle = FrameLifecycle::of(program.get());
    QStringList frontDuringQuestion;
    withModalDialog(
        [&](QDialog *dialog) {
            lifecycle->receiveHandOver(arriving);
            settle(300);
            frontDuringQuestion << active()->GetFile();
            EXPECT_EQ(program->openDocuments().size(), 1);
            dialog->accept();
        },
        [&] {
            QMessageBox question(QMessageBox::Question, QStringLiteral("Link Site"), QStringLiteral("Link?"),
                                 QMessageBox::Ok | QMessageBox::Cancel, program.get());
            question.exec();
        });
    EXPECT_EQ(frontDuringQuestion, QStringList{first});
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->openDocuments().size() == 2; }, 10000));
    EXPECT_EQ(active()->GetFile(), arriving);
    EXPECT_TRUE(lifecycle->waitingHandOvers().isEmpty());
}

} // namespace
