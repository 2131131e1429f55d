#pragma once

// A way to run a publishing dialog's GetOptions, or a command that shows it, while a test clicks through it.

#include <QApplication>
#include <QTimer>

#include <functional>

#include "publishing/PublishDialogs.h"

namespace publishingtest {

// Runs `answer` on the publishing dialog once it shows modally during `step`; a dialog still open after the
// answer is cancelled so the test cannot hang.
template <class Dialog>
void answerDialog(const std::function<void(Dialog *)> &answer, const std::function<void()> &step)
{
    QTimer timer;
    timer.setInterval(10);
    bool answered = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (!answered) {
            answered = true;
            answer(dialog);
        } else if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    timer.start();
    step();
}

} // namespace publishingtest
