#pragma once

#include <QString>
#include <QStringList>

// The target browsers (browsers and specifications a style sheet has to work in) and their warnings files.
// The list is stored in the settings as BrowserSupport/TheTargettedBrowsers, the names joined by "/"; an
// absent or empty value stands for the fifteen default targets. Each target has a warnings file
// <Help_Files>/Compatability/Warnings/<name>.qnw: entries separated by "/ ", each a feature title followed
// by a two-character support level (0 supported, 1 and 2 partly, 3 not supported).

// The fifteen default targets, "Netscape 4" to "CSS3 Mobile Profile".
QStringList DefaultTargetBrowsers();

// The stored targets split at "/"; the defaults when that gives no name (they are not stored).
QStringList GetTargetBrowsers();

// Stores the names joined by "/" and has the support watcher show them.
void SaveTargetBrowsers(const QStringList &targets);

// The folder that holds the warnings files.
QString supportWarningsFolder();

// The entries of the target's warnings file, in file order; empty when the file is missing or empty, and
// for a name that could not be a file name of that folder (holding "/", "\" or NUL, or "." / "..").
QStringList GetSupportWarnings(const QString &targetName);
// The same, reading from a given folder.
QStringList ReadSupportWarnings(const QString &folder, const QString &targetName);
