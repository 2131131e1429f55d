#pragma once

#include <QString>

// Starting browsers. A browser program is started with the page as its one argument: an argument list, never a
// command line for a shell, so quotes or blanks in a path or address cannot add arguments.

enum class LaunchResult {
    Started,
    NoProgram,  // the program path is empty or names no executable file: nothing was started
    NotStarted  // the program could not be started
};

// True when the path names an executable file.
bool IsStartableProgram(const QString &programPath);

// Starts the browser program with the file or address as its only argument. A relative file path is made
// absolute, so it can never be read as an option.
LaunchResult LaunchBrowser(const QString &browserPath, const QString &target);
// LaunchBrowser, telling the user in the main frame's status bar when the browser could not be started.
bool StartBrowser(const QString &browserPath, const QString &target);
// The status bar message for a browser that was not started.
void ReportLaunchFailure(LaunchResult result, const QString &browserPath);
QString LaunchFailureText(LaunchResult result, const QString &browserPath);

// Opens the file or address in the user's fixed browser: the program set as its location (asked for again when
// it has gone), else the desktop's opener (xdg-open). False when nothing could be started; when the opener
// ends without showing the page, the status bar says so.
bool OpenInFixedBrowser(const QString &target);
// The status bar message when the desktop's opener could not show the target (exit status -1: no opener).
QString DesktopOpenerFailureText(const QString &target, int exitCode);

// Routes the core's page opening (help pages, web links, validation) through OpenInFixedBrowser, and the
// browser-location question through an open dialog over the main frame.
void installBrowserLauncher();
