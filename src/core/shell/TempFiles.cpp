#include "shell/NativePaths.h"
#include "shell/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QHash>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/TextUtils.h"
#include "shell/DataFolders.h"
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
// instance never deletes the files of another that is still running: "path" kOwnerSeparator "lock".
const QChar kOwnerSeparator(0x1E);

QString pathOf(const QString &entry)
{
    return entry.section(kOwnerSeparator, 0, 0);
}

QString ownerOf(const QString &entry)
{
    return entry.section(kOwnerSeparator, 1);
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
// (a file recorded but gone costs nothing).
void remember(const QString &path)
{
    QStringList own = readList(kOwnTempFiles);
    for (const QString &entry : own)
        if (pathOf(entry) == path)
            return;
    const QString run = thisRun();
    own << (run.isEmpty() ? path : path + kOwnerSeparator + run);
    writeList(kOwnTempFiles, own);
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

// A base element right after the page's head tag, so that the copy's relative addresses still resolve from
// the folder of the original page.
QByteArray withBaseElement(const QByteArray &bytes, const QString &originalFolder)
{
    TextEncoding encoding = TextEncoding::Utf8;
    QString page = DecodeText(bytes, &encoding);
    if (page.contains(QLatin1String("<base"), Qt::CaseInsensitive))
        return bytes; // the page sets its own base
    const QString base = QStringLiteral("<base href=\"")
                         + FileUrlFromPath(originalFolder + QLatin1Char('/')).toString(QUrl::FullyEncoded)
                         + QStringLiteral("\">");
    const qsizetype head = page.indexOf(QLatin1String("<head"), 0, Qt::CaseInsensitive);
    const qsizetype headEnd = head < 0 ? -1 : page.indexOf(QLatin1Char('>'), head);
    page.insert(headEnd + 1, base); // no head: at the very start, where the parser still takes it
    return EncodeText(page, encoding).value_or(bytes);
}
} // namespace

QString PrivateTempFolder()
{
    return MakePrivateFolder(
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("temp")));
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

// The style sheet each temporary copy was made of, for the run.
QHash<QString, QString> &copySources()
{
    static QHash<QString, QString> sources;
    return sources;
}
} // namespace

QString MakeTempFileInFolder(const QString &folder, const QString &extension, const QByteArray &content)
{
    if (!FolderExists(folder))
        return QString();
    const QString absoluteFolder = AbsolutePathAsGiven(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = (absoluteFolder.endsWith(QLatin1Char('/')) ? absoluteFolder
                                                                         : absoluteFolder + QLatin1Char('/'))
                             + randomTempName(extension);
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
        if (::close(fd) != 0 || !written) {
            ::unlink(NativeFromPath(path).constData());
            forget(path);
            return QString();
        }
        // Held open (for its place only) so that it is found again after a rename of its folder.
        const int held = ::open(NativeFromPath(path).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (held >= 0) {
            closeTracked(path);
            openTempFiles().insert(path, held);
        }
        return path;
    }
    return QString();
}

QString MakeTempStyleSheetCopy(const QString &styleSheetPath, const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // Without a byte-order mark a browser reads the sheet in the encoding of the page that links it.
    if (bytes.size() != text.size())
        bytes.prepend("\xEF\xBB\xBF");
    QString copy;
    if (FileExists(styleSheetPath))
        copy = MakeTempFileInFolder(GetParentPath(styleSheetPath), QStringLiteral("css"), bytes);
    if (copy.isEmpty())
        copy = MakeTempFileInFolder(PrivateTempFolder(), QStringLiteral("css"), bytes);
    if (!copy.isEmpty() && !styleSheetPath.isEmpty())
        copySources().insert(copy, styleSheetPath);
    return copy;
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
    if (edit) {
        TextEncoding encoding = TextEncoding::Utf8;
        const QString text = DecodeText(bytes, &encoding);
        // What the page's encoding cannot hold is left out of the copy rather than spoiling it.
        if (const auto edited = EncodeText(edit(text), encoding))
            bytes = *edited;
    }
    const QString folder = GetParentPath(AbsolutePathAsGiven(pagePath));
    // The program's own data folder is never written, even where it could be (a build tree).
    if (folderIsWritable(folder) && !isInsideDataFolder(folder)) {
        const QString beside = MakeTempFileInFolder(folder, QStringLiteral("html"), bytes);
        if (!beside.isEmpty())
            return beside;
    }
    return MakeTempFileInFolder(PrivateTempFolder(), QStringLiteral("html"), withBaseElement(bytes, folder));
}

bool HasTempFileName(const QString &path)
{
    static const QRegularExpression name(QStringLiteral("^qnTemp-[A-Za-z0-9]{6}\\.(css|html)$"));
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
    const QString privateFolder = PrivateTempFolder();
    if (!privateFolder.isEmpty() && GetParentPath(AbsolutePathAsGiven(path)) == privateFolder)
        return true;
    for (const QString &entry : readList(kOwnTempFiles))
        if (pathOf(entry) == path)
            return true;
    return false;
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
    struct stat st;
    if (::lstat(NativeFromPath(path).constData(), &st) != 0 && errno == ENOENT) {
        forget(path);
        return true;
    }
    if (!IsOwnTempFile(path))
        return true;
    if (!removeFile(path))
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
    QStringList queued = GetFilesToDelete();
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
