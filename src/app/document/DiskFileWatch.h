#pragma once

// Watches the file a window shows and tells when another program changed it (a second editor, a version control
// checkout, a build step).
//
// The window's own saves are no change: it hands the watch a new stamp after each. A file replaced by a rename
// (as most editors and version control tools save) leaves the watch on the old file: the folder is watched too,
// so the new file is found under its name and watched again. A burst of notices is one change. A change is told
// until the window acknowledges it (when it asks the user about it); after that only a further change is told.
// A file deleted or moved away is told too (once, until it is there again).

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include "shell/FileStamps.h"

class DiskFileWatch : public QObject
{
    Q_OBJECT
public:
    explicit DiskFileWatch(QObject *parent = nullptr);

    // The file, as loaded or saved ("" stops watching).
    void watch(const QString &path, const FileStamp &stamp);
    QString file() const { return m_path; }
    const FileStamp &stamp() const { return m_stamp; }
    // Whether the file on disk holds something other than what was loaded or last saved.
    bool changedOnDisk() const { return FileChangedSince(m_path, m_stamp); }

    // The file as it is now is being put to the user: it is not told again until it changes once more.
    void acknowledge() { m_told = StampFile(m_path); }
    // Looks at the file now (as a notice does, without waiting for one).
    void check();

signals:
    // Another program changed the file since it was loaded, saved or last acknowledged.
    void changed();
    // The file was there when loaded or saved, and is gone now (deleted, or renamed away).
    void gone();

private:
    void noticed();
    void rewatch();

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QString m_path;
    FileStamp m_stamp;  // as loaded or last saved
    FileStamp m_told;   // the file as it was when last acknowledged
};
