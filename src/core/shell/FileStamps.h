#pragma once

// Telling a change made to a file by another program from the program's own reads and writes.

#include <QByteArray>
#include <QString>

#include "shell/TextFiles.h"

// What a file on disk was when the program last read or wrote it, so that a change made since by another program
// can be told apart from the program's own.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;
    QByteArray digest; // of the content
    bool link = false; // the path itself was a symbolic link
};

// Whether the path still names the file that was stamped: a link now where there was none, or another file
// (another inode) in its place. `leadsTo` gets where the path leads now (the link's target, or the path).
// A path that is gone, or a stamp of no file, is Same: a save makes the file anew.
enum class PathChange { Same, NowALink, AnotherFile };
PathChange PathChangedSince(const QString &path, const FileStamp &stamp, QString *leadsTo = nullptr);

// The file as it is on disk now (exists false for a missing file or anything but a regular file).
FileStamp StampFile(const QString &path);
// True when the file is there and its content differs from the stamped one (a file that came where there was
// none counts; a file that went away does not: saving makes it again). A new time alone is no change.
bool FileChangedSince(const QString &path, const FileStamp &stamp);

// True when the stamp is of a file and no regular file is at the path now: another program deleted it or
// moved it away.
bool FileGoneSince(const QString &path, const FileStamp &stamp);

// As LoadTextFile; `stamp` gets the file as it was when the bytes were read. `sameUtf8`, when given, gets the
// file's bytes when they are the text's UTF-8 exactly (read as UTF-8 without a mark), else nothing: a control that
// holds UTF-8 takes them as they are instead of encoding the text again.
bool LoadTextFile(const QString &path, QString *text, TextFileFormat *format, QString *cause, FileStamp *stamp,
                  QByteArray *sameUtf8 = nullptr);
