#pragma once

// The program as main() starts it (startProgram), in a temporary home: settings, layout and files live in a
// temporary folder; the file dialogs, message boxes and browser pages are answered and recorded here, so a
// test acts through the real menus, keys and widgets without waiting on a person.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QMimeData>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

#include "document/CSSEditorSrcView.h"
#include "document/SourceEditControl.h"
#include "document/qnStyleSheetWindow.h"
#include "platform/DockStudio.h"
#include "ShellFixture.h"
#include "shell/FrameQuestions.h"
#include "shell/HelpLinks.h"
#include "shell/MessageReporter.h"
#include "shell/Preferences.h"
#include "shell/ProgramSetup.h"
#include "shell/SettingsStore.h"
#include "shell/frmMain.h"

namespace programtest {

class ProgramFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        setSettingsFilePath(m_folder.filePath(QStringLiteral("settings.ini")));
        // The first-run wizard and the default-editor question are answered by the tests that want them.
        SaveSetupWizardCompleted(true);
        SaveAskToMakeDefaultCSSEditor(false);
        m_previousQuestions = setFrameQuestions(&questions);
        m_previousHandler = setMessageHandler([this](MessageIcon, const QString &text) { messages << text; });
    }

    void TearDown() override
    {
        // Whatever the test left changed is thrown away: a closing question would wait for a person.
        if (program) {
            for (StyleSheetDocument *window : program->openDocuments())
                window->SetIsDirty(false);
            program->close();
        }
        program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setPageOpener(m_previousOpener);
        setFrameQuestions(m_previousQuestions);
        setMessageHandler(m_previousHandler);
        setSettingsFilePath(QString());
        // The dialogs the program installed are gone with it.
        frameDialogs() = FrameDialogs();
    }

    // Starts the program as main() does, with the file as its command-line file ("" for none).
    void start(const QString &commandLineFile = QString())
    {
        ProgramStart how;
        if (!commandLineFile.isEmpty())
            how.commandLineFiles = {commandLineFile};
        how.layoutFilePath = m_folder.filePath(QStringLiteral("Layouts/current"));
        how.messageBoxes = false;
        how.firstStartArea = firstStartArea;
        program = startProgram(how);
        // Pages the program opens are recorded, not shown in a browser. A test that starts the program again
        // keeps the opener the test run had before its first start, for TearDown to put back.
        PageOpener previous = setPageOpener([this](const QString &page) {
            pages << page;
            return true;
        });
        if (!m_openerReplaced)
            m_previousOpener = previous;
        m_openerReplaced = true;
        QApplication::setActiveWindow(program.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(program.get()));
        settle();
    }

    static void settle(int ms = 50)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(ms);
    }

    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString tempPath(const QString &name) const { return m_folder.filePath(name); }

    qnStyleSheetWindow *active() const { return dynamic_cast<qnStyleSheetWindow *>(program->ActiveDocument()); }
    SourceEditControl *editorOf(qnStyleSheetWindow *window) const { return window->CSSEditor()->TextEditor(); }
    QAction *tool(const char *name) const { return program->dsMain()->tool(QString::fromLatin1(name)); }

    // Whether none of the window's delays is still running (the re-split, the caret's pause, idle, the preview).
    static bool timersDone(qnStyleSheetWindow *window)
    {
        for (WindowTimer t : {WindowTimer::CacheStatementsDelay, WindowTimer::SelectionChangedDelay,
                              WindowTimer::IdleTimer, WindowTimer::PreviewDelay}) {
            if (window->isTimerActive(t))
                return false;
        }
        return true;
    }
    void waitForTimers(qnStyleSheetWindow *window)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return timersDone(window); }, 5000));
        settle();
    }
    // The window's tab clicked, as it were: the window in front, its delays run out.
    void toFront(qnStyleSheetWindow *window)
    {
        window->DockStudioWindow()->activate();
        settle();
        waitForTimers(window);
        ASSERT_EQ(active(), window);
    }

    // Triggers the real action, as a click on its menu item does.
    void trigger(const char *name)
    {
        QAction *action = tool(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
        settle();
    }

    // Every action reachable from the menu, its submenus' actions included.
    static QList<QAction *> menuActions(QMenu *menu)
    {
        QList<QAction *> result;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            if (action->menu())
                result += menuActions(action->menu());
            else
                result << action;
        }
        return result;
    }

    // Drags the data onto the widget's centre and drops it there, as a file manager does; false when the widget
    // refuses the drag.
    static bool dropOn(QWidget *target, QMimeData &data)
    {
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        settle();
        return true;
    }

    // Runs `answer` on the first modal dialog that opens while `step` runs (a dialog the step waits on).
    static void withModalDialog(const std::function<void(QDialog *)> &answer, const std::function<void()> &step)
    {
        auto *timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [timer, answer] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                timer->stop();
                answer(dialog);
            }
        });
        timer->start();
        step();
        delete timer;
    }

    std::unique_ptr<frmMain> program;
    // The screen a first start fills (set before start()); empty: the test display's own.
    QRect firstStartArea;
    // The frame's file dialogs, answered from queues (openNames, saveNames), recording where each started.
    shelltest::ScriptedQuestions questions;
    QStringList messages;
    QStringList pages;

private:
    QTemporaryDir m_folder;
    FrameQuestions *m_previousQuestions = nullptr;
    MessageHandler m_previousHandler;
    PageOpener m_previousOpener;
    bool m_openerReplaced = false;
};

} // namespace programtest
