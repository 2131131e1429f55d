#pragma once

#include <QString>

// Starting browsers. A browser program is started with the page as its one argument: an argument list, never a
// command line for a shell, so quotes or blanks in a path or address cannot add arguments.

enum class LaunchResult {
    Started,
    NoProgram,  // the program path is empty or names no executable file: nothing was started
    NotStarted  // the program could not be started
};

// Starts the browser program with the file or address as its only argument. A relative file path is made
// absolute, so it can never be read as an option.
LaunchResult LaunchBrowser(const QString &browserPath, const QString &target);

// Opens the file or address in the user's fixed browser: the program set in "Preview"/"IELocation" when that
// names an executable file, else the system's default browser. False when nothing could be opened.
bool OpenInFixedBrowser(const QString &target);

// Routes the core's page opening (help pages, web links, validation) through OpenInFixedBrowser.
void installBrowserLauncher();
