#pragma once

#include <QString>

#include <functional>

// Core services that must tell the user something (a read-only file, for instance) do it through this hook;
// the application installs a handler that shows a message box over the main frame. Without a handler the
// message goes to the log.
enum class MessageIcon { Critical, Exclamation, Information };

using MessageHandler = std::function<void(MessageIcon icon, const QString &text)>;

// Installs the handler and gives back the previous one (tests restore it).
MessageHandler setMessageHandler(MessageHandler handler);
void ShowMessage(MessageIcon icon, const QString &text);
