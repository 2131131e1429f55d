#pragma once

// Answers for the publishing commands' folder picker and confirmation, and a way to run a modal dialog's
// GetOptions while a test clicks through it.

#include <QApplication>
#include <QTimer>

#include <deque>
#include <functional>

#include "publishing/PublishDialogs.h"

namespace publishingtest {

class ScriptedPublishingQuestions : public PublishingQuestions
{
public:
    ScriptedPublishingQuestions() { m_previous = setPublishingQuestions(this); }
    ~ScriptedPublishingQuestions() override { setPublishingQuestions(m_previous); }

    QString ChooseFolder(QWidget *, const QString &prompt) override
    {
        asked << QStringLiteral("folder: ") + prompt;
        if (folders.empty())
            return QString();
        const QString folder = folders.front();
        folders.pop_front();
        return folder;
    }
    bool Confirm(QWidget *, const QString &question) override
    {
        asked << QStringLiteral("confirm: ") + question;
        if (confirmations.empty())
            return false;
        const bool answer = confirmations.front();
        confirmations.pop_front();
        return answer;
    }

    std::deque<QString> folders;
    std::deque<bool> confirmations;
    QStringList asked;

private:
    PublishingQuestions *m_previous = nullptr;
};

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
