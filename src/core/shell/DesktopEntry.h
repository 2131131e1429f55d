#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Desktop entry files (the ".desktop" files of the XDG applications folders): reading their main group, and
// writing and reading the Exec line with the quoting the desktop expects.

// The keys and values of the "[Desktop Entry]" group, values as written (escapes left in). Comments, other
// groups and lines without "=" are skipped; a key given twice keeps its first value.
QHash<QString, QString> DesktopEntryGroup(const QString &text);

// One argument of an Exec line: in double quotes, with ", `, $ and \ escaped by a backslash and % doubled,
// then with the string escapes of the file (a backslash doubled; tab, line feed and carriage return written as
// \t, \n and \r), so the value reads back as the same argument.
QString DesktopExecArgument(const QString &argument);

// The arguments of an Exec value as written in the file: string escapes undone, split at blanks outside
// double quotes, quotes removed and their escapes undone, "%%" read as "%". Field codes such as "%f" are kept
// as they stand. An unclosed quote runs to the end of the line.
QStringList DesktopExecArguments(const QString &execValue);

// The program an Exec value starts ("" for none).
QString DesktopExecProgram(const QString &execValue);

// The XDG folder for the user's own data ($XDG_DATA_HOME when it is an absolute path, else ~/.local/share) and
// its "applications" folder, where the user's own desktop entries live.
QString XdgDataHome();
QString XdgUserApplicationsFolder();
