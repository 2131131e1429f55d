#include "shell/NativePaths.h"
#include "shell/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHash>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "model/TextUtils.h"
#include "shell/DataFolders.h"
#include "shell/HtmlPages.h"
#include "shell/PageEncoding.h"
#include "shell/Preferences.h"
#include "shell/SettingsStore.h"
#include "shell/TextFiles.h"

namespace {
const QString kPreview = QStringLiteral("Preview");
const QString kFilesToDelete = QStringLiteral("FilesToDelete");
const QString kOwnTempFiles = QStringLiteral("OwnTempFiles");
const QString kListSeparator = QStringLiteral("^^^");

QStringList readList(const QString &key)
{
    return SplitToCollection(GetSetting(kPreview, key), kListSeparator);
}

// Each recorded file names the run that made it (the lock file that run holds while it is alive), so that one
// instance never deletes the files of another that is still running, and, once it exists, which file it is and
// in which folder, so that it is still found after its folder was renamed:
// "path" RS "lock" RS "device:inode" RS "folder device:folder inode" RS "size:modified:head" (RS the record
// separator). Records of earlier versions hold the path alone, the path and the lock, or no last part.
const QChar kOwnerSeparator(0x1E);

QString pathOf(const QString &entry)
{
    return entry.section(kOwnerSeparator, 0, 0);
}

QString ownerOf(const QString &entry)
{
    return entry.section(kOwnerSeparator, 1, 1);
}

// Which file or folder a path named: its device and inode. Unknown in the records of earlier versions, and in
// the record of a file being made until it exists.
struct Identity {
    quint64 device = 0;
    quint64 inode = 0;

    static Identity of(const struct stat &st) { return {quint64(st.st_dev), quint64(st.st_ino)}; }
    bool known() const { return inode != 0; }
    bool is(const struct stat &st) const
    {
        return known() && device == quint64(st.st_dev) && inode == quint64(st.st_ino);
    }

    QString text() const { return QStringLiteral("%1:%2").arg(device).arg(inode); }
    static Identity fromText(const QString &text)
    {
        bool deviceRead = false, inodeRead = false;
        const Identity read{text.section(QLatin1Char(':'), 0, 0).toULongLong(&deviceRead),
                            text.section(QLatin1Char(':'), 1, 1).toULongLong(&inodeRead)};
        return deviceRead && inodeRead ? read : Identity();
    }
};

Identity fileOf(const QString &entry)
{
    return Identity::fromText(entry.section(kOwnerSeparator, 2, 2));
}

Identity folderOf(const QString &entry)
{
    return Identity::fromText(entry.section(kOwnerSeparator, 3, 3));
}

// What the file held when it was made: its size, when it was written (to the nanosecond) and a hash of its first
// bytes. A file system gives a freed inode number to the next file made (ext4 does at once), so a file the user
// puts at a recorded path after the program's file went can have the very device and inode recorded; it is
// not the program's unless it also holds what the program wrote. The program never writes its files again.
constexpr qsizetype kHeadBytes = 4096;

QByteArray headHash(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes.left(kHeadBytes), QCryptographicHash::Sha256).toHex().left(32);
}

qint64 modifiedNs(const struct stat &st)
{
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

struct Contents {
    qint64 size = -1;
    qint64 modified = 0;
    QByteArray head;

    static Contents of(const struct stat &st, const QByteArray &written)
    {
        return {qint64(st.st_size), modifiedNs(st), headHash(written)};
    }
    bool known() const { return size >= 0 && !head.isEmpty(); }
    QString text() const { return QStringLiteral("%1:%2:%3").arg(size).arg(modified).arg(QLatin1String(head)); }
    static Contents fromText(const QString &text)
    {
        bool sizeRead = false, timeRead = false;
        Contents read{text.section(QLatin1Char(':'), 0, 0).toLongLong(&sizeRead),
                      text.section(QLatin1Char(':'), 1, 1).toLongLong(&timeRead),
                      text.section(QLatin1Char(':'), 2, 2).toLatin1()};
        return sizeRead && timeRead && read.head.size() == 32 ? read : Contents();
    }
};

Contents contentsOf(const QString &entry)
{
    return Contents::fromText(entry.section(kOwnerSeparator, 4, 4));
}

// Whether the file `name` in the folder `folderFd` (AT_FDCWD with a whole path), found as `st`, is the very file
// the record says was made: the same device and inode and, when the record knows them, the same size, time of
// writing and first bytes. Records of earlier versions know no identity: their path alone counts.
bool isTheFileMade(const QString &entry, const struct stat &st, int folderFd, const QByteArray &name)
{
    const Identity file = fileOf(entry);
    if (!file.known())
        return true;
    if (!file.is(st))
        return false;
    const Contents made = contentsOf(entry);
    if (!made.known())
        return true;
    if (qint64(st.st_size) != made.size || modifiedNs(st) != made.modified)
        return false;
    const int fd = ::openat(folderFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened;
    QByteArray head(kHeadBytes, Qt::Uninitialized);
    qsizetype got = 0;
    bool same = ::fstat(fd, &opened) == 0 && file.is(opened);
    while (same && got < kHeadBytes) {
        const ssize_t n = ::read(fd, head.data() + got, size_t(kHeadBytes - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            same = false;
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    head.truncate(got);
    return same && headHash(head) == made.head;
}

// This run's lock, held until the process ends; "" when none can be had (the run then claims nothing).
QString thisRun()
{
    static std::unique_ptr<QLockFile> lock;
    static QString path;
    if (!lock) {
        const QString folder = PrivateTempFolder();
        if (folder.isEmpty())
            return QString();
        path = QDir(folder).filePath(QStringLiteral("run-%1-%2.lock")
                                         .arg(QCoreApplication::applicationPid())
                                         .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0')));
        lock = std::make_unique<QLockFile>(path);
        if (!lock->tryLock(0))
            path.clear();
    }
    return path;
}

// Whether the run that holds the lock is another one that is still running.
bool isAnotherLiveRun(const QString &owner)
{
    if (owner.isEmpty() || owner == thisRun() || !QFileInfo::exists(owner))
        return false;
    QLockFile lock(owner);
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) {
        lock.unlock(); // the run ended: its lock file goes with the lock
        return false;
    }
    return lock.error() == QLockFile::LockFailedError;
}

bool ownedByAnotherLiveRun(const QString &path)
{
    for (const QString &entry : readList(kOwnTempFiles))
        if (pathOf(entry) == path)
            return isAnotherLiveRun(ownerOf(entry));
    return false;
}

// The files this run made, each open for as long as it is not deleted: a folder renamed meanwhile takes its
// files along, and the open file still tells where it is now.
QHash<QString, int> &openTempFiles()
{
    static QHash<QString, int> files;
    return files;
}

void closeTracked(const QString &path)
{
    if (const int fd = openTempFiles().take(path); fd > 0)
        ::close(fd);
}

// Where a file this run made is now, when its folder was renamed since ("" when it is where it was or gone).
QString movedPathOf(const QString &path)
{
    const int fd = openTempFiles().value(path, -1);
    if (fd < 0)
        return QString();
    struct stat held, there;
    if (::fstat(fd, &held) != 0 || held.st_nlink == 0)
        return QString();
    if (::lstat(NativeFromPath(path).constData(), &there) == 0 && there.st_dev == held.st_dev &&
        there.st_ino == held.st_ino)
        return QString();
    const QString now = SymLinkTargetOf(QStringLiteral("/proc/self/fd/%1").arg(fd));
    if (now.isEmpty() || ::lstat(NativeFromPath(now).constData(), &there) != 0 || there.st_dev != held.st_dev ||
        there.st_ino != held.st_ino || GetFileName(now) != GetFileName(path))
        return QString();
    return now;
}

void writeList(const QString &key, const QStringList &items)
{
    SaveSetting(kPreview, key, JoinCollection(items, kListSeparator));
}

// A file is recorded as the program's own before it is made, and the record is on disk at once: however the
// program ends after that, the next start knows the file and deletes it. Forgetting can wait for an idle moment
// (a file recorded but gone costs nothing). What the file is (its identity and its folder's) is recorded with
// it when it is known by then.
void remember(const QString &path, const Identity &file = {}, const Identity &folder = {},
              const Contents &contents = {})
{
    QStringList own = readList(kOwnTempFiles);
    const auto recorded =
        std::find_if(own.begin(), own.end(), [&](const QString &entry) { return pathOf(entry) == path; });
    if (recorded != own.end() && !file.known())
        return;
    QStringList entry{path, thisRun()};
    if (file.known()) {
        entry << file.text() << folder.text();
        if (contents.known())
            entry << contents.text();
    } else if (entry.last().isEmpty())
        entry.removeLast();
    if (recorded != own.end())
        *recorded = entry.join(kOwnerSeparator);
    else
        own << entry.join(kOwnerSeparator);
    writeList(kOwnTempFiles, own);
}

std::optional<QString> recordOf(const QString &path)
{
    for (const QString &entry : readList(kOwnTempFiles))
        if (pathOf(entry) == path)
            return entry;
    return std::nullopt;
}

void forget(const QString &path)
{
    QStringList own = readList(kOwnTempFiles);
    if (own.removeIf([&](const QString &entry) { return pathOf(entry) == path; }) > 0)
        SaveSettingLater(kPreview, kOwnTempFiles, JoinCollection(own, kListSeparator));
    closeTracked(path);
}

bool removeFile(const QString &path)
{
    return ::unlink(NativeFromPath(path).constData()) == 0;
}

// An earlier run's file whose folder was renamed after the run ended without its clean-up (a crash, a kill) is
// looked for where the folder can have gone: below the nearest of the recorded folder's ancestors that still
// exists, a few levels down. The walk follows no links, stays on the folder's device (a rename cannot leave
// it) and gives up after a bounded number of entries, so a start never spends long on it.
constexpr int kRenamedFolderDepth = 3;
constexpr int kRenamedFolderEntries = 20000;

enum class Search { NotFound, Deleted, Failed };

// The folder below `top` that is `folder`, opened; -1 when it is not found within the bounds.
int findFolderBelow(const QString &top, const Identity &folder)
{
    const int topFd = ::open(NativeFromPath(top).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (topFd < 0)
        return -1;
    struct Waiting {
        QByteArray path; // below top
        Identity identity;
        int depth;
    };
    std::deque<Waiting> waiting{{QByteArray("."), Identity(), 0}};
    int visited = 0;
    int found = -1;
    while (!waiting.empty() && found < 0 && visited < kRenamedFolderEntries) {
        const Waiting here = waiting.front();
        waiting.pop_front();
        const int fd = ::openat(topFd, here.path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        // Whatever was put in its place since it was listed is not walked.
        if (here.identity.known() && (::fstat(fd, &st) != 0 || !here.identity.is(st))) {
            ::close(fd);
            continue;
        }
        DIR *dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            continue;
        }
        while (const dirent *entry = ::readdir(dir)) {
            if (++visited > kRenamedFolderEntries)
                break;
            const QByteArray name(entry->d_name);
            if (name == "." || name == ".." || (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN))
                continue;
            if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) ||
                quint64(st.st_dev) != folder.device)
                continue;
            if (folder.is(st)) {
                found = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (found >= 0 && (::fstat(found, &st) != 0 || !folder.is(st))) {
                    ::close(found);
                    found = -1;
                }
                if (found >= 0)
                    break;
            } else if (here.depth + 1 < kRenamedFolderDepth) {
                waiting.push_back({here.path + '/' + name, Identity::of(st), here.depth + 1});
            }
        }
        ::closedir(dir);
    }
    ::close(topFd);
    return found;
}

// Deletes the recorded file where its renamed folder is now: only the very file that was made (same device and
// inode, still a regular file of this user's with the program's kind of name). Anything else is left alone.
Search deleteWhereItsFolderWent(const QString &entry)
{
    const QString path = pathOf(entry);
    const Identity file = fileOf(entry);
    const Identity folder = folderOf(entry);
    if (!file.known() || !folder.known() || !HasTempFileName(path))
        return Search::NotFound;
    const QString recordedFolder = QFileInfo(path).path();
    struct stat st;
    // Its folder is still where it was: the file itself was deleted.
    if (::lstat(NativeFromPath(recordedFolder).constData(), &st) == 0 && folder.is(st))
        return Search::NotFound;
    QString top = recordedFolder;
    do {
        const QString above = QFileInfo(top).path();
        if (above == top)
            return Search::NotFound;
        top = above;
    } while (::lstat(NativeFromPath(top).constData(), &st) != 0 || !S_ISDIR(st.st_mode));

    const int folderFd = findFolderBelow(top, folder);
    if (folderFd < 0)
        return Search::NotFound;
    const QByteArray name = NativeFromPath(GetFileName(path));
    Search result = Search::NotFound;
    if (::fstatat(folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_uid == ::geteuid() && isTheFileMade(entry, st, folderFd, name))
        result = ::unlinkat(folderFd, name.constData(), 0) == 0 || errno == ENOENT ? Search::Deleted : Search::Failed;
    ::close(folderFd);
    return result;
}

bool isInsideDataFolder(const QString &folder)
{
    const QString data = CanonicalPathOf(programDataFolder());
    const QString inside = CanonicalPathOf(folder);
    return !data.isEmpty() && (inside == data || inside.startsWith(data + QLatin1Char('/')));
}

bool folderIsWritable(const QString &folder)
{
    return FolderExists(folder) && ::access(NativeFromPath(folder).constData(), W_OK) == 0;
}

// A page's text as the browser reads it, with the way back to bytes in the same encoding; a page whose bytes
// do not fit its own encoding is read as any text file is.
struct CopyText {
    QString text;
    std::function<std::optional<QByteArray>(const QString &)> encode;
};

CopyText readForCopy(const QByteArray &bytes, PageSyntax syntax)
{
    PageText page;
    if (DecodePage(bytes, &page, nullptr, syntax)) {
        CopyText read{std::move(page.text), {}};
        page.text.clear();
        read.encode = [page](const QString &text) { return EncodePage(page, text); };
        return read;
    }
    TextEncoding encoding = TextEncoding::Utf8;
    CopyText read{DecodeText(bytes, &encoding), {}};
    read.encode = [encoding](const QString &text) { return EncodeText(text, encoding); };
    return read;
}

} // namespace

QString PrivateTempFolder()
{
    // The user's cache folder; where that cannot be written (a read-only or full disk, a folder of another owner),
    // the user's data folder, the last one in the system's temporary folder made for this user alone.
    return FirstPrivateFolder({QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/temp"),
                               QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                                   + QStringLiteral("/temp"),
                               QDir::tempPath() + QStringLiteral("/quenlith-temp-%1").arg(::geteuid())});
}

QString FirstPrivateFolder(const QStringList &candidates)
{
    for (const QString &path : candidates) {
        if (!path.startsWith(QLatin1Char('/')))
            continue;
        const QString folder = MakePrivateFolder(path);
        if (!folder.isEmpty() && ::access(NativeFromPath(folder).constData(), W_OK | X_OK) == 0)
            return folder;
    }
    return QString();
}

QString MakePrivateFolder(const QString &folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    struct stat st;
    const QByteArray native = NativeFromPath(folder);
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return QString();
    if ((st.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return QString();
    return folder;
}

namespace {
QString randomTempName(const QString &extension)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = QStringLiteral("qnTemp-");
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))]);
    return name + QLatin1Char('.') + extension;
}

bool writeAll(int fd, const QByteArray &content)
{
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + done, size_t(content.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Held open (for its place only) so that it is found again after a rename of its folder.
void holdOpen(const QString &path)
{
    const int held = ::open(NativeFromPath(path).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (held >= 0) {
        closeTracked(path);
        openTempFiles().insert(path, held);
    }
}

// A file made without a name in a folder and written: nothing on disk shows it, and closing it leaves nothing.
// Nothing here touches what the program shares, so it may be made on any thread.
struct UnnamedFile {
    int fd = -1;
    int error = 0; // why it could not be made (errno)
    QString folder;
    struct stat made {};
    struct stat folderNow {};
    Contents contents;

    UnnamedFile() = default;
    UnnamedFile(const UnnamedFile &) = delete;
    UnnamedFile &operator=(const UnnamedFile &) = delete;
    ~UnnamedFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

enum class Unnamed { Written, NotHere, Failed };

// Writes the parts, one after another, into a new file without a name in the folder. NotHere when the folder's
// file system cannot make one (or the folder cannot be written): the usual way may still do.
Unnamed writeUnnamed(UnnamedFile &file, const QString &folder, std::initializer_list<QByteArrayView> parts)
{
    const QByteArray nativeFolder = NativeFromPath(folder);
    file.folder = folder;
    file.fd = ::open(nativeFolder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (file.fd < 0 || ::stat(nativeFolder.constData(), &file.folderNow) != 0) {
        file.error = errno;
        return Unnamed::NotHere;
    }
    QByteArray head;
    qint64 size = 0;
    for (const QByteArrayView part : parts) {
        if (!writeAll(file.fd, QByteArray::fromRawData(part.data(), part.size())))
            return Unnamed::Failed;
        if (head.size() < kHeadBytes)
            head += part.first(std::min<qsizetype>(part.size(), kHeadBytes - head.size()));
        size += part.size();
    }
    if (::fstat(file.fd, &file.made) != 0 || qint64(file.made.st_size) != size)
        return Unnamed::Failed;
    file.contents = Contents{size, modifiedNs(file.made), headHash(head)};
    return Unnamed::Written;
}

enum class Naming { Named, Taken, Failed };

// Gives the file its name: recorded by what it is (one write of the records) before the name is given,
// exclusively (Taken: someone else's file has that name, never touched). The file stays open for its place.
Naming nameUnnamed(UnnamedFile &file, const QString &path)
{
    const QByteArray unnamed = "/proc/self/fd/" + QByteArray::number(file.fd);
    remember(path, Identity::of(file.made), Identity::of(file.folderNow), file.contents);
    if (::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD, NativeFromPath(path).constData(), AT_SYMLINK_FOLLOW) != 0) {
        const int err = errno;
        forget(path);
        return err == EEXIST ? Naming::Taken : Naming::Failed;
    }
    const int fd = std::exchange(file.fd, -1);
    if (::close(fd) != 0) {
        ::unlink(NativeFromPath(path).constData());
        forget(path);
        return Naming::Failed;
    }
    holdOpen(path);
    return Naming::Named;
}

// Where the file system allows it, the file is made without a name, written, recorded by what it is and only
// then given its name, exclusively: a crash before that leaves nothing at all, and no one ever sees the file half
// written. Nothing (std::nullopt) when the folder's file system cannot do this, for the usual way; "" when the
// file cannot be made. The content may depend on the name (a page that links to itself): each name tried gets the
// content made for it.
std::optional<QString> makeUnnamedThenName(const QString &folder, const QString &extension, const TempContent &contentFor)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = QDir(folder).filePath(randomTempName(extension));
        UnnamedFile file;
        switch (writeUnnamed(file, folder, {contentFor(path)})) {
        case Unnamed::NotHere: return attempt == 0 ? std::nullopt : std::optional<QString>(QString());
        case Unnamed::Failed: return QString();
        case Unnamed::Written: break;
        }
        switch (nameUnnamed(file, path)) {
        case Naming::Named: return path;
        case Naming::Taken: continue; // another name is tried
        // No naming of unnamed files here (no /proc): the usual way.
        case Naming::Failed: return attempt == 0 ? std::nullopt : std::optional<QString>(QString());
        }
    }
    return QString();
}

// The style sheet each temporary copy was made of, for the run.
QHash<QString, QString> &copySources()
{
    static QHash<QString, QString> sources;
    return sources;
}
} // namespace

namespace {
QList<TempFileFailure> &tempFileFailures()
{
    static QList<TempFileFailure> failures;
    return failures;
}

// Why no file of that size could be made in the folder, as the folder tells it now.
QString whyNoFileIn(const QString &folder, qint64 size)
{
    if (folder.isEmpty())
        return QStringLiteral("no folder of its own could be made");
    const QByteArray native = NativeFromPath(folder);
    struct stat st;
    if (::stat(native.constData(), &st) != 0)
        return WriteFailureCause(errno);
    if (!S_ISDIR(st.st_mode))
        return WriteFailureCause(ENOTDIR);
    if (::access(native.constData(), W_OK | X_OK) != 0)
        return WriteFailureCause(errno);
    struct statvfs space;
    if (::statvfs(native.constData(), &space) == 0) {
        // An administrator's process may use the blocks kept back for it.
        const qint64 room = qint64(::geteuid() == 0 ? space.f_bfree : space.f_bavail) * qint64(space.f_frsize);
        if (room < size + qint64(space.f_frsize) || space.f_favail == 0)
            return WriteFailureCause(ENOSPC);
    }
    return WriteFailureCause(0);
}

QString makeTempFileInFolder(const QString &folder, const QString &extension, const TempContent &contentFor);

// What a maker tried, kept for the message of a maker that ends with nothing.
QString noteMade(const QString &folder, const QString &made, qint64 size)
{
    if (made.isEmpty())
        tempFileFailures().append({folder, whyNoFileIn(folder, size)});
    else
        tempFileFailures().clear();
    return made;
}
} // namespace

QList<TempFileFailure> TempFileFailuresSinceLastMade()
{
    return tempFileFailures();
}

void ClearTempFileFailures()
{
    tempFileFailures().clear();
}

QString MakeTempFileInFolder(const QString &folder, const QString &extension, const QByteArray &content)
{
    return noteMade(folder, makeTempFileInFolder(folder, extension, [&content](const QString &) { return content; }),
                    content.size());
}

QString MakeTempFileInFolder(const QString &folder, const QString &extension, const TempContent &contentFor)
{
    return noteMade(folder, makeTempFileInFolder(folder, extension, contentFor), 0);
}

namespace {
QString makeTempFileInFolder(const QString &folder, const QString &extension, const TempContent &contentFor)
{
    if (!FolderExists(folder))
        return QString();
    const QString absoluteFolder = AbsolutePathAsGiven(folder);
    if (const std::optional<QString> made = makeUnnamedThenName(absoluteFolder, extension, contentFor))
        return *made;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = (absoluteFolder.endsWith(QLatin1Char('/')) ? absoluteFolder
                                                                         : absoluteFolder + QLatin1Char('/'))
                             + randomTempName(extension);
        const QByteArray content = contentFor(path);
        remember(path);
        const int fd = ::open(NativeFromPath(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            const int err = errno;
            forget(path);
            if (err == EEXIST)
                continue; // someone else's file of that name: never touched, another name is tried
            return QString();
        }
        const bool written = writeAll(fd, content);
        struct stat made, folderNow;
        const bool identified = ::fstat(fd, &made) == 0 &&
                                ::stat(NativeFromPath(absoluteFolder).constData(), &folderNow) == 0;
        if (::close(fd) != 0 || !written) {
            ::unlink(NativeFromPath(path).constData());
            forget(path);
            return QString();
        }
        // And recorded by what it is, for a next start to find it after a rename that this run did not see.
        if (identified)
            remember(path, Identity::of(made), Identity::of(folderNow), Contents::of(made, content));
        holdOpen(path);
        return path;
    }
    return QString();
}
} // namespace

// A style sheet copy's bytes, written into a file without a name in the first of the folders that takes one.
// Where a folder's file system makes no such files, the copy is made there the usual way when it is named.
struct PreparedTempFile {
    QString styleSheetPath;
    QStringList folders;
    UnnamedFile file;
    QByteArray utf8;           // the text, for the usual way
    qsizetype usualFrom = -1;  // the folder from which on the usual way is taken; -1 for none
    // The folders that took no file, with the cause: kept here, away from the records' thread, and passed on to
    // the program's list of failures when the copy is named.
    QList<TempFileFailure> failures;
};

namespace {
// Always with a byte-order mark: without one a browser reads the sheet in the encoding of the page that links it,
// and a page in UTF-16 would make even a sheet of plain ASCII unreadable.
const QByteArray kUtf8Mark("\xEF\xBB\xBF");
} // namespace

QStringList TempStyleSheetFolders(const QString &styleSheetPath)
{
    QStringList folders;
    if (FileExists(styleSheetPath))
        folders << AbsolutePathAsGiven(GetParentPath(styleSheetPath));
    // "" when no private folder can be made: tried all the same, so that its failure is told.
    folders << PrivateTempFolder();
    return folders;
}

PreparedTempFilePtr PrepareTempStyleSheetCopy(const QString &styleSheetPath, const QStringList &folders,
                                              const QString &text)
{
    auto prepared = std::make_shared<PreparedTempFile>();
    prepared->styleSheetPath = styleSheetPath;
    prepared->folders = folders;
    // The text is encoded once, and the mark written before it rather than put in front of it.
    prepared->utf8 = text.toUtf8();
    for (qsizetype i = 0; i < folders.size(); ++i) {
        UnnamedFile &file = prepared->file;
        const qint64 size = kUtf8Mark.size() + prepared->utf8.size();
        if (folders[i].isEmpty() || !FolderExists(folders[i])) {
            prepared->failures.append({folders[i], whyNoFileIn(folders[i], size)});
            continue;
        }
        const Unnamed written = writeUnnamed(file, folders[i], {kUtf8Mark, prepared->utf8});
        if (written == Unnamed::Written)
            return prepared;
        const int error = file.error;
        if (file.fd >= 0)
            ::close(std::exchange(file.fd, -1));
        // A folder that could be written, but not so: the usual way there.
        if (written == Unnamed::NotHere && error != EACCES && error != EPERM && error != EROFS && error != ENOENT) {
            prepared->usualFrom = i;
            return prepared;
        }
        prepared->failures.append({folders[i], whyNoFileIn(folders[i], size)});
    }
    return prepared;
}

QString NameTempStyleSheetCopy(const PreparedTempFilePtr &prepared)
{
    ClearTempFileFailures();
    if (!prepared)
        return QString();
    tempFileFailures() = prepared->failures;
    QString copy;
    UnnamedFile &file = prepared->file;
    if (file.fd >= 0) {
        for (int attempt = 0; attempt < 100 && copy.isEmpty() && file.fd >= 0; ++attempt) {
            const QString path = QDir(file.folder).filePath(randomTempName(QStringLiteral("css")));
            const Naming named = nameUnnamed(file, path);
            if (named == Naming::Named)
                copy = path;
            else if (named == Naming::Failed)
                prepared->usualFrom = std::max<qsizetype>(0, prepared->folders.indexOf(file.folder));
            if (named == Naming::Failed)
                break;
        }
    }
    // Without a file made ahead that could be named, the usual way, folder by folder.
    if (copy.isEmpty() && prepared->usualFrom >= 0) {
        const QByteArray bytes = kUtf8Mark + prepared->utf8;
        for (qsizetype i = prepared->usualFrom; i < prepared->folders.size() && copy.isEmpty(); ++i)
            copy = MakeTempFileInFolder(prepared->folders[i], QStringLiteral("css"), bytes);
    }
    if (!copy.isEmpty())
        ClearTempFileFailures();
    if (!copy.isEmpty() && !prepared->styleSheetPath.isEmpty())
        copySources().insert(copy, prepared->styleSheetPath);
    return copy;
}

QString MakeTempStyleSheetCopy(const QString &styleSheetPath, const QString &text)
{
    return NameTempStyleSheetCopy(
        PrepareTempStyleSheetCopy(styleSheetPath, TempStyleSheetFolders(styleSheetPath), text));
}

QString StyleSheetOfCopy(const QString &copyPath)
{
    return copySources().value(copyPath);
}

QString MakeTempPreviewCopy(const QString &pagePath, const PageEdit &edit)
{
    if (!IsRegularFile(pagePath))
        return QString();
    QByteArray bytes;
    if (!ReadFileBytes(pagePath, &bytes))
        return QString();
    const PageSyntax syntax = PageSyntaxOf(pagePath);
    if (edit) {
        // The page is read as the browser reads it, and the copy says the same in the same encoding. What that
        // encoding cannot hold is left out of the copy rather than spoiling it.
        const CopyText read = readForCopy(bytes, syntax);
        if (const auto edited = read.encode(edit(read.text)))
            bytes = *edited;
    }
    const QString folder = GetParentPath(AbsolutePathAsGiven(pagePath));
    // The copy's name keeps the parser the engine reads the page with: an XHTML page stays XML.
    const QString extension = syntax == PageSyntax::Xhtml ? QStringLiteral("xhtml") : QStringLiteral("html");
    ClearTempFileFailures();
    // The program's own data folder is never written, even where it could be (a build tree).
    if (folderIsWritable(folder) && !isInsideDataFolder(folder)) {
        const QString beside = MakeTempFileInFolder(folder, extension, bytes);
        if (!beside.isEmpty())
            return beside;
    }
    // Elsewhere, the copy's addresses are taken from the page's own place (a base element), and its in-page
    // links from the copy itself.
    const CopyText read = readForCopy(bytes, syntax);
    const QString pageAt = AbsolutePathAsGiven(pagePath);
    return MakeTempFileInFolder(PrivateTempFolder(), extension, [&](const QString &copyPath) {
        return read.encode(PageTextForCopyElsewhere(read.text, pageAt, copyPath)).value_or(bytes);
    });
}

bool HasTempFileName(const QString &path)
{
    static const QRegularExpression name(QStringLiteral("^qnTemp-[A-Za-z0-9]{6}\\.(css|html|xhtml)$"));
    return name.match(GetFileName(path)).hasMatch();
}

QString PreviewCopyRefusal(const QString &path)
{
    if (!HasTempFileName(path))
        return QString();
    return QStringLiteral("\"%1\" is a copy Quenlith makes of a page to preview it, and goes when the preview "
                          "does. Choose the page itself.")
        .arg(GetFileName(path));
}

bool IsOwnTempFile(const QString &path)
{
    if (path.isEmpty() || !HasTempFileName(path))
        return false;
    struct stat st;
    if (::lstat(NativeFromPath(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    // A recorded file is ours only as the very file that was made there, in the private folder too.
    if (const auto entry = recordOf(path))
        return isTheFileMade(*entry, st, AT_FDCWD, NativeFromPath(path));
    const QString privateFolder = PrivateTempFolder();
    return !privateFolder.isEmpty() && GetParentPath(AbsolutePathAsGiven(path)) == privateFolder;
}

bool DeleteFileIfExists(const QString &path)
{
    if (path.isEmpty())
        return true;
    // Another instance's files are its own to delete, while it runs.
    if (ownedByAnotherLiveRun(path))
        return true;
    // A file whose folder was renamed is deleted where it is now.
    if (const QString moved = movedPathOf(path); !moved.isEmpty()) {
        if (HasTempFileName(moved) && !removeFile(moved))
            return false;
        forget(path);
        copySources().remove(path);
        return true;
    }
    const std::optional<QString> entry = recordOf(path);
    struct stat st;
    const bool present = ::lstat(NativeFromPath(path).constData(), &st) == 0;
    if (present && !(entry && !isTheFileMade(*entry, st, AT_FDCWD, NativeFromPath(path)))) {
        if (!IsOwnTempFile(path))
            return true;
        if (!removeFile(path))
            return false;
        forget(path);
        copySources().remove(path);
        return true;
    }
    // Nothing of ours is at the path (what may be there now is somebody else's): the file was deleted, or its
    // folder was renamed after the run that made it ended. A file of this run is where its open file says.
    if (entry && !openTempFiles().contains(path) && deleteWhereItsFolderWent(*entry) == Search::Failed)
        return false;
    forget(path);
    copySources().remove(path);
    return true;
}

bool DeleteOrQueueFile(const QString &path)
{
    const bool gone = DeleteFileIfExists(path);
    if (!gone)
        QueueFileToDelete(path);
    return gone;
}

void QueueFileToDelete(const QString &path)
{
    // Once: a file whose deletion fails at every attempt of a shutdown is tried once at the next.
    QStringList queued = GetFilesToDelete();
    if (path.isEmpty() || queued.contains(path))
        return;
    queued << path;
    writeList(kFilesToDelete, queued);
}

QStringList GetOwnTempFiles()
{
    QStringList paths;
    for (const QString &entry : readList(kOwnTempFiles))
        paths << pathOf(entry);
    return paths;
}

QStringList GetOwnTempFilesToClean()
{
    QStringList paths;
    for (const QString &entry : readList(kOwnTempFiles))
        if (!isAnotherLiveRun(ownerOf(entry)))
            paths << pathOf(entry);
    return paths;
}

QStringList GetFilesToDelete()
{
    return readList(kFilesToDelete);
}

void PurgeFilesToDelete()
{
    QStringList kept;
    for (const QString &path : GetFilesToDelete())
        if (!DeleteOrQueueFile(path) && !kept.contains(path))
            kept << path;
    writeList(kFilesToDelete, kept);
}

namespace {
void deleteRecordedFile(QString (*recorded)(), void (*record)(const QString &))
{
    const QString path = recorded();
    if (path.isEmpty())
        return;
    DeleteFileIfExists(path);
    record(QString());
}
} // namespace

void DeleteLastPreviewCSSFile()
{
    deleteRecordedFile(GetLastPreviewCSSFile, SaveLastPreviewCSSFile);
}

void DeleteLastPreviewHTMLFile()
{
    deleteRecordedFile(GetLastPreviewHTMLFile, SaveLastPreviewHTMLFile);
}
