#include "shell/NativePaths.h"

#include <dirent.h>
#include <climits>
#include <cstdlib>
#include <unistd.h>

#include <algorithm>
#include <sys/stat.h>

namespace {
constexpr char16_t kEscapeBase = 0xDC00;

bool isContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `i` (shortest form, no surrogates, at most U+10FFFF), 0 for none;
// `codePoint` gets its value.
int validSequence(const QByteArray &bytes, qsizetype i, char32_t *codePoint)
{
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    int length;
    char32_t value;
    char32_t least;
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        if (!isContinuation(at(i + k)))
            return 0;
        value = (value << 6) | (at(i + k) & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *codePoint = value;
    return length;
}

bool isEscape(char16_t c)
{
    return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF;
}

// An escape is a low surrogate that no high surrogate comes before.
bool isEscapeAt(const QString &path, qsizetype i)
{
    return isEscape(path[i].unicode()) && (i == 0 || !path[i - 1].isHighSurrogate());
}
} // namespace

QString PathFromNative(const QByteArray &native)
{
    QString path;
    path.reserve(native.size());
    for (qsizetype i = 0; i < native.size();) {
        char32_t codePoint = 0;
        const int length = validSequence(native, i, &codePoint);
        if (length == 0) {
            path += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(native[i])));
            ++i;
            continue;
        }
        path += QString::fromUcs4(&codePoint, 1);
        i += length;
    }
    return path;
}

QByteArray NativeFromPath(const QString &path)
{
    QByteArray native;
    native.reserve(path.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!isEscapeAt(path, i))
            continue;
        native += QStringView(path).mid(runStart, i - runStart).toUtf8();
        native += char(path[i].unicode() - kEscapeBase);
        runStart = i + 1;
    }
    native += QStringView(path).mid(runStart).toUtf8();
    return native;
}

bool HasNonUtf8Bytes(const QString &path)
{
    for (qsizetype i = 0; i < path.size(); ++i)
        if (isEscapeAt(path, i))
            return true;
    return false;
}

QString ReadablePath(const QString &path)
{
    if (!HasNonUtf8Bytes(path))
        return path;
    QString readable;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (isEscapeAt(path, i))
            readable += QStringLiteral("\\x") + QString::number(path[i].unicode() - kEscapeBase, 16).toUpper();
        else
            readable += path[i];
    }
    return readable;
}

QUrl FileUrlFromPath(const QString &path)
{
    if (!HasNonUtf8Bytes(path))
        return QUrl::fromLocalFile(path);
    return QUrl::fromEncoded("file://" + NativeFromPath(path).toPercentEncoding("/"), QUrl::StrictMode);
}

QString PathFromFileUrl(const QUrl &url)
{
    if (!url.isLocalFile())
        return QString();
    if (!url.host().isEmpty())
        return url.toLocalFile(); // a network share (//host/path) as Qt gives it
    return PathFromNative(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QStringList LocalFilesOfUrls(const QList<QUrl> &urls)
{
    QStringList paths;
    for (const QUrl &url : urls)
        if (url.isLocalFile())
            paths << PathFromFileUrl(url);
    return paths;
}

namespace {
const QLatin1String kStoredUrl("file://");
}

QString StoredFromPath(const QString &path)
{
    if (!HasNonUtf8Bytes(path))
        return path;
    return QString::fromLatin1(FileUrlFromPath(path).toEncoded());
}

QString PathFromStored(const QString &stored)
{
    if (!stored.startsWith(kStoredUrl))
        return stored;
    return PathFromFileUrl(QUrl::fromEncoded(stored.toLatin1(), QUrl::StrictMode));
}

QString ResolveLossyPath(const QString &path, QString *cause, NewName newName)
{
    constexpr QChar replacement(0xFFFD);
    struct stat st;
    if (!path.contains(replacement) || ::lstat(NativeFromPath(path).constData(), &st) == 0)
        return path;
    // Each component may hold lossy bytes: resolve from the first one that does, folder by folder.
    const QStringList parts = path.split(QLatin1Char('/'));
    QString resolved = parts.first();
    for (qsizetype k = 1; k < parts.size(); ++k) {
        const QString &part = parts[k];
        const QString folder = resolved.isEmpty() ? QStringLiteral("/") : resolved;
        QString match = part;
        if (part.contains(replacement)) {
            QStringList found;
            for (const QByteArray &name : NativeFolderEntries(folder))
                if (QString::fromUtf8(name) == part)
                    found << PathFromNative(name);
            if (found.isEmpty() && newName == NewName::Allowed && k == parts.size() - 1)
                found << part;
            if (found.size() != 1) {
                if (cause)
                    *cause = found.isEmpty()
                                 ? QStringLiteral("it can't be found")
                                 : QStringLiteral("its name is not UTF-8 text, and %1 files in its folder have a name "
                                                  "that reads the same: open it by its exact name")
                                       .arg(found.size());
                return QString();
            }
            match = found.first();
        }
        resolved += QLatin1Char('/') + match;
    }
    return resolved;
}

QString SymLinkTargetOf(const QString &path)
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(NativeFromPath(path).constData(), buffer, sizeof buffer);
    if (length <= 0)
        return QString();
    const QString target = PathFromNative(QByteArray(buffer, length));
    if (target.startsWith(QLatin1Char('/')))
        return target;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return (slash < 0 ? QString() : path.left(slash + 1)) + target;
}

QList<QByteArray> NativeFolderEntries(const QString &folder)
{
    QList<QByteArray> names;
    if (DIR *dir = ::opendir(NativeFromPath(folder).constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names << name;
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

QString CurrentFolderPath()
{
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? PathFromNative(QByteArray(buffer)) : QString();
}

QString CanonicalPathOf(const QString &path)
{
    if (path.isEmpty())
        return QString();
    char buffer[PATH_MAX];
    return ::realpath(NativeFromPath(path).constData(), buffer) ? PathFromNative(QByteArray(buffer)) : QString();
}

QString CleanPath(const QString &path)
{
    if (path.isEmpty())
        return QString();
    QString absolute = path;
    if (!absolute.startsWith(QLatin1Char('/'))) {
        const QString here = CurrentFolderPath();
        absolute = here + QLatin1Char('/') + path;
    }
    QStringList kept;
    bool stuck = false; // a ".." that could not be taken: what follows is kept as written
    const QStringList parts = absolute.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        if (part != QLatin1String("..") || stuck) {
            kept << part;
            continue;
        }
        if (kept.isEmpty())
            continue; // "/.." is "/"
        const QString folder = QLatin1Char('/') + kept.join(QLatin1Char('/'));
        struct stat st;
        if (::lstat(NativeFromPath(folder).constData(), &st) != 0 || (!S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode))) {
            stuck = true;
            kept << part;
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            // The kernel goes up from where the link leads, not from the link's own folder.
            const QString real = CanonicalPathOf(folder);
            if (real.isEmpty()) {
                stuck = true;
                kept << part;
                continue;
            }
            kept = real.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        }
        if (!kept.isEmpty())
            kept.removeLast();
    }
    return QLatin1Char('/') + kept.join(QLatin1Char('/'));
}

bool SameFileOnDisk(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat sa, sb;
    return ::stat(NativeFromPath(a).constData(), &sa) == 0 && ::stat(NativeFromPath(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
