#pragma once

#include "../shell/FrameFixture.h"

#include <QDialog>
#include <QListWidget>
#include <QTimer>

#include <functional>

#include "document/CSSEditorSrcView.h"
#include "document/SourceEditControl.h"
#include "document/qnStyleSheetWindow.h"
#include "shell/SupportWatcher.h"

// Remembers which features the dialogs asked the support watcher to show.
class SupportHintLog : public SupportWatcher
{
public:
    void SetUpWarnings(int code) override { codes << code; }
    QList<int> codes;
};

// The program as main() builds it: the frame with its palettes and style sheet windows, and a support watcher
// that records. Dialogs opened by a command are driven by steps queued before the command runs.
class SelectorsFixture : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        installStyleSheetWindows(*frame);
        frame->OpenPalettes();
        setSupportWatcher(&watcher);
        settle();
    }
    void TearDown() override
    {
        setSupportWatcher(nullptr);
        FrameFixture::TearDown();
    }

    qnStyleSheetWindow *open(const QString &text, qsizetype caret)
    {
        frame->OpenNewStyleSheet(text);
        auto *window = dynamic_cast<qnStyleSheetWindow *>(frame->ActiveDocument());
        window->CacheStatements();
        window->UpdateSelectorsPalette();
        caretTo(window, caret);
        settle();
        return window;
    }
    static void caretTo(qnStyleSheetWindow *window, qsizetype offset)
    {
        window->CSSEditor()->TextEditor()->setCaret(window->CSSEditor()->CharOffsetToColumn(offset),
                                                    window->CSSEditor()->CharOffsetToRow(offset));
    }
    // Clicks a frame tool as the menu or toolbar would.
    void clickTool(const char *name) { ds()->tool(QLatin1String(name))->trigger(); }

    // Runs `step` on the modal dialog with that object name as soon as it is shown (once). A dialog that
    // never shows fails the test; one left open by a step is cancelled so the test cannot hang.
    void whenShown(const QString &name, std::function<void(QDialog *)> step)
    {
        auto *timer = new QTimer(frame.get());
        auto waited = std::make_shared<int>(0);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [=, this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dialog && dialog->objectName() == name) {
                timer->stop();
                timer->deleteLater();
                step(dialog);
                if (dialog->isVisible() && closeLeftOpen)
                    QTimer::singleShot(2000, dialog, [dialog] {
                        if (dialog->isVisible()) {
                            ADD_FAILURE() << "dialog left open";
                            dialog->reject();
                        }
                    });
            } else if (++*waited > 500) {
                timer->stop();
                timer->deleteLater();
                ADD_FAILURE() << "no dialog " << name.toStdString();
                if (dialog)
                    dialog->reject();
            }
        });
        timer->start();
    }

    // The shown dialog as the class the test expects.
    template <class T>
    static T *as(QDialog *dialog)
    {
        auto *d = qobject_cast<T *>(dialog);
        EXPECT_NE(d, nullptr) << dialog->objectName().toStdString();
        return d;
    }

    static void clickItem(QListWidget *list, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(found.first()).center());
    }

    SupportHintLog watcher;
    bool closeLeftOpen = true;
};
