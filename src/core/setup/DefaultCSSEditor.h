#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The program as the desktop's editor for style sheets (files of type text/css), per user: a desktop entry
// "quenlith.desktop" in the user's applications folder, made the default for text/css with xdg-mime. Nothing
// here needs administrator rights, and nothing is ever removed.

// The desktop entry's file name, which is also the name xdg-mime reports for the default.
QString CSSEditorDesktopFileName();

// The program's own path.
QString GetExePath();

// The text of the desktop entry that opens style sheets with the program at exePath (quoted, so blanks and
// other special characters in the path are safe).
QString CSSEditorDesktopEntry(const QString &exePath);

// True when the entry's Exec line starts the program at exePath: the same path, quoted or not, or a name or
// path that leads to the same file.
bool DesktopEntryStartsProgram(const QString &entryText, const QString &exePath);

// The desktop file named in the answer of "xdg-mime query default": its first non-empty line, trimmed.
QString DefaultApplicationFromQuery(const QByteArray &output);

// What the desktop says, with the cause when it could not be asked (xdg-mime missing or failing); then the
// program counts as not the default.
struct DefaultEditorCheck {
    bool isDefault = false;
    QString problem;
};
DefaultEditorCheck CheckDefaultCSSEditor();
bool IsDefaultCSSEditor();

// Installs the desktop entry and makes it the default for text/css. A failure is shown to the user (through
// the message hook) and answers false; the user's other associations are left as they were.
bool MakeDefaultCSSEditor();

// Removes nothing: a registration, once made, stays until the user changes it in the desktop's settings.
void ClearDefaultCSSEditor();

// The start-up question: `ask` is called when "Options"/"AskToMakeDefaultCSSEditor" reads True and the program
// is not the default (the desktop is asked only then), with what the desktop said.
using DefaultEditorQuestion = std::function<void(const DefaultEditorCheck &check)>;
void AskToMakeDefaultCSSEditor(const DefaultEditorQuestion &ask);
