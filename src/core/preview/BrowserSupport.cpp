/*
 * Keeps the list of target browsers in one "/"-joined setting and reads each target's warnings
 * file. Saving the list also has the support watcher refresh. ReadSupportWarnings builds a file
 * path from a target name only when that name is a plain file name. It keeps a cache per path,
 * checked against the file's modification time and size, so repeated lookups read a file again
 * only after it changes on disk.
 */
#include "preview/BrowserSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "model/TextUtils.h"
#include "shell/DataFolders.h"
#include "shell/SettingsStore.h"
#include "shell/SupportWatcher.h"
#include "shell/TextFiles.h"

namespace {

const QString kSection = QStringLiteral("BrowserSupport");
const QString kKey = QStringLiteral("TheTargettedBrowsers");

bool isPlainFileName(const QString &name)
{
    // Rejects any name that could leave the folder or name it. Separators and ".." would reach
    // another folder, NUL would cut the path short, and empty or "." names the folder itself.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\')
        && !name.contains(QChar(0));
}

} // namespace

QStringList DefaultTargetBrowsers()
{
    return {
        QStringLiteral("Netscape 4"),
        QStringLiteral("Netscape 6"),
        QStringLiteral("Netscape 7"),
        QStringLiteral("Mozilla 1.0"),
        QStringLiteral("Internet Explorer 4"),
        QStringLiteral("Internet Explorer 5"),
        QStringLiteral("Internet Explorer 5.5"),
        QStringLiteral("Internet Explorer 6"),
        QStringLiteral("Opera 3.5"),
        QStringLiteral("Opera 5"),
        QStringLiteral("Opera 7"),
        QStringLiteral("Safari 1.2"),
        QStringLiteral("CSS1"),
        QStringLiteral("CSS2"),
        QStringLiteral("CSS3 Mobile Profile"),
    };
}

QStringList GetTargetBrowsers()
{
    const QStringList stored = SplitToCollection(GetSetting(kSection, kKey), QStringLiteral("/"));
    // An empty or absent setting splits to an empty list, which gives the defaults. The defaults
    // are not written back.
    return stored.isEmpty() ? DefaultTargetBrowsers() : stored;
}

void SaveTargetBrowsers(const QStringList &targets)
{
    // An empty list is stored as an empty value, which reads back as the defaults.
    SaveSetting(kSection, kKey, JoinCollection(targets, QStringLiteral("/")));
    // The support watcher shows the new targets at once.
    RefreshSupportWarnings();
}

QString supportWarningsFolder()
{
    return QDir(helpFilesFolder()).filePath(QStringLiteral("Compatability/Warnings"));
}

QStringList GetSupportWarnings(const QString &targetName)
{
    return ReadSupportWarnings(supportWarningsFolder(), targetName);
}

QStringList ReadSupportWarnings(const QString &folder, const QString &targetName)
{
    if (!isPlainFileName(targetName))
        return QStringList();
    // For example, "Opera 7" becomes "<folder>/Opera 7.qnw".
    const QString path = QDir(folder).filePath(targetName + QStringLiteral(".qnw"));
    const QFileInfo info(path);
    if (!info.isFile())
        return QStringList();
    // The support watcher asks for every target at each caret move: a file is read again only when it
    // changed on disk.
    struct Cached {
        QDateTime modified;
        qint64 size = -1;
        QStringList entries;
    };
    // Shared by every caller and keyed by full path, so one target read from two folders gets two
    // entries. Entries are never removed.
    static QHash<QString, Cached> cache;
    Cached &cached = cache[path];
    const QDateTime modified = info.lastModified();
    // A fresh entry has size -1, which no file has, so the first request for a path always reads
    // the file.
    if (cached.size != info.size() || cached.modified != modified) {
        // Read whole; plain 8-bit text (UTF-8 when valid, else Windows-1252). An empty file has no entry.
        cached.entries = IsRegularFile(path) ? SplitToCollection(ReadTextFile(path), QStringLiteral("/ "))
                                             : QStringList();
        cached.modified = modified;
        cached.size = info.size();
    }
    return cached.entries;
}
