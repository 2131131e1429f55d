#include "shell/MessageReporter.h"

#include <QCoreApplication>
#include <QList>
#include <QThread>
#include <QTimer>
#include <QtDebug>

#include <utility>

namespace {
MessageHandler &handler()
{
    static MessageHandler h;
    return h;
}

struct WaitingMessage {
    MessageIcon icon;
    QString text;
};

QList<WaitingMessage> &waiting()
{
    static QList<WaitingMessage> messages;
    return messages;
}

bool &showScheduled()
{
    static bool scheduled = false;
    return scheduled;
}
} // namespace

MessageHandler setMessageHandler(MessageHandler newHandler)
{
    return std::exchange(handler(), std::move(newHandler));
}

void ShowMessage(MessageIcon icon, const QString &text)
{
    if (handler()) {
        handler()(icon, text);
        return;
    }
    qWarning().noquote() << text;
    Q_UNUSED(icon);
}

void ShowMessageSoon(MessageIcon icon, const QString &text)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QCoreApplication::closingDown() || QThread::currentThread() != app->thread()) {
        qWarning().noquote() << text;
        return;
    }
    waiting().append({icon, text});
    if (std::exchange(showScheduled(), true))
        return;
    QTimer::singleShot(0, app, [] { ShowWaitingMessages(); });
}

void ShowWaitingMessages()
{
    showScheduled() = false;
    // One at a time: a message box runs the event loop, in which another message may come to wait.
    while (!waiting().isEmpty()) {
        const WaitingMessage message = waiting().takeFirst();
        ShowMessage(message.icon, message.text);
    }
}

QStringList TakeWaitingMessages()
{
    QStringList texts;
    for (const WaitingMessage &message : std::exchange(waiting(), {}))
        texts << message.text;
    return texts;
}
