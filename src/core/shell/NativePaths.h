#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

// File names on Linux are bytes, not text: a name need not be UTF-8 (a Latin-1 "caf\xE9.css" copied from an old
// disk). Qt decodes such bytes lossily (U+FFFD), so a file named that way could be neither opened nor saved. Every
// path in this program is a QString that holds the kernel's bytes faithfully: valid UTF-8 decodes as usual, and
// each byte that is not part of valid UTF-8 becomes the lone low surrogate U+DC80 + (byte - 0x80), which no valid
// UTF-8 text can hold, so the bytes come back exactly.

// The path of the kernel's bytes.
QString PathFromNative(const QByteArray &native);
// The kernel's bytes of a path (the inverse of PathFromNative).
QByteArray NativeFromPath(const QString &path);
// Whether the path holds bytes that are no UTF-8 (and so must not go through Qt's own file classes).
bool HasNonUtf8Bytes(const QString &path);
// The path as a person reads it: each byte that is no UTF-8 is shown as "\xE9".
QString ReadablePath(const QString &path);

// A file URL for the path, built from its bytes (QUrl::fromLocalFile would lose the bytes that are no UTF-8).
QUrl FileUrlFromPath(const QString &path);
// The path of a file URL by its bytes ("" for a URL that names no local file).
QString PathFromFileUrl(const QUrl &url);

// The paths of the local files among the URLs (a drop's), in order, by their bytes.
QStringList LocalFilesOfUrls(const QList<QUrl> &urls);

// The lines of a path for a text store (settings): a path with bytes that are no UTF-8 is stored as a file URL
// ("file:///..." with the bytes percent-encoded); every other path as it stands, so stored lists stay as they were.
QString StoredFromPath(const QString &path);
QString PathFromStored(const QString &stored);

// File dialogs and drops hand over a name that Qt decoded lossily ("caf\uFFFD.css"). When no file of that path
// exists, the folder is read by its bytes for the one entry whose lossy decoding is that name. Answers the path
// of that entry; the path as given when it exists or holds no U+FFFD; "" with `cause` set when no entry or more
// than one matches. A name to save under may be new: with `NewName::Allowed` only its folders must be found.
enum class NewName { Refused, Allowed };
QString ResolveLossyPath(const QString &path, QString *cause = nullptr, NewName newName = NewName::Refused);

// Where the link at the path leads, made absolute against the link's folder ("" for no link).
QString SymLinkTargetOf(const QString &path);
// The names in a folder as the kernel holds them, in byte order ("." and ".." left out; none for no folder).
QList<QByteArray> NativeFolderEntries(const QString &folder);
// The current folder by its bytes.
QString CurrentFolderPath();
// The path with every link and ".." resolved by the kernel ("" when it does not exist).
QString CanonicalPathOf(const QString &path);

// The path made absolute and clean, for comparing and for showing: empty components ("dir//b.css") and "." go,
// and each ".." goes with the folder before it where the kernel would take the same step (a real folder; behind
// a link to a folder the kernel's own answer is taken). A ".." after a folder that is not there stays. "" stays "".
QString CleanPath(const QString &path);
// Whether the two paths name one file on disk (the same device and inode, links followed): a link and its
// target, two hard links. False when either is missing.
bool SameFileOnDisk(const QString &a, const QString &b);
