#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Core services that must tell the user something (a read-only file, for instance) do it through this hook;
// the application installs a handler that shows a message box over the main frame. Without a handler the
// message goes to the log.
enum class MessageIcon { Critical, Exclamation, Information };

using MessageHandler = std::function<void(MessageIcon icon, const QString &text)>;

// Installs the handler and gives back the previous one (tests restore it).
MessageHandler setMessageHandler(MessageHandler handler);
void ShowMessage(MessageIcon icon, const QString &text);

// A message found in the middle of a step that must not be interrupted (a message box there would run the event
// loop inside the step): it waits until the event loop is back, and is shown then, unless the program shows the
// waiting messages sooner (ShowWaitingMessages), as it does before its frame goes at the end of a run. Without a
// running application (or off its thread) it goes to the log at once.
void ShowMessageSoon(MessageIcon icon, const QString &text);
// Shows every waiting message now, in the order they came.
void ShowWaitingMessages();
// Takes the waiting messages without showing them (an end that nobody watches puts them in the log).
QStringList TakeWaitingMessages();
