#include "shell/MessageReporter.h"

#include <QtDebug>

#include <utility>

namespace {
MessageHandler &handler()
{
    static MessageHandler h;
    return h;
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
