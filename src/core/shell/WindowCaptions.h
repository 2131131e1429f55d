#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What tells the windows apart in their tabs, the frame's title and the Window menu.

struct WindowName {
    QString name; // the window's caption: its file's name, or "style_sheet_1.css" for a sheet without a file
    QString file; // its file's path ("" for none)
};

// Each window's caption in the same order: its name, and where another window bears the same name, the last
// folders of its path that tell it from the others ("same.css — a", "same.css — x/b"), as few as do.
QStringList DistinctWindowCaptions(const QList<WindowName> &windows);

// The text cut down to at most `maxChars` characters by leaving out its middle ("…"), so that both its start
// and its end (a file's extension) stay readable. A character pair is never split.
QString ElideMiddle(const QString &text, qsizetype maxChars);
