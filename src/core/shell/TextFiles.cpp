#include "shell/TextFiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <sys/stat.h>

#include "shell/MessageReporter.h"
#include "shell/StringTable.h"

namespace {
// Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves undefined map to the C1 control of the
// same value, so that every byte decodes and encodes back unchanged.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

QString decodeCp1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

std::optional<QByteArray> encodeCp1252(const QString &text, qsizetype *firstBad)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        int b = -1;
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b = u;
        } else {
            for (int k = 0; k < 32; ++k) {
                if (kCp1252High[k] == u) {
                    b = 0x80 + k;
                    break;
                }
            }
        }
        if (b < 0) {
            if (firstBad)
                *firstBad = i;
            return std::nullopt;
        }
        bytes[i] = char(b);
    }
    return bytes;
}

// Only regular files are read: a pipe or a device would block or never end.
bool isRegularFile(const QString &path, bool followLinks = true)
{
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    const int rc = followLinks ? ::stat(native.constData(), &st) : ::lstat(native.constData(), &st);
    return rc == 0 && S_ISREG(st.st_mode);
}

bool readBytes(const QString &path, QByteArray *bytes)
{
    if (path.isEmpty() || !isRegularFile(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return true;
}

QString lastComponent(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}
} // namespace

QString DecodeText(const QByteArray &bytes, TextEncoding *encoding)
{
    const bool hasBom = bytes.startsWith(kUtf8Bom);
    // Stateless: a sequence cut off at the end of the file is an error, not something to continue later.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (encoding)
            *encoding = hasBom ? TextEncoding::Utf8WithBom : TextEncoding::Utf8;
        return text;
    }
    if (encoding)
        *encoding = TextEncoding::Windows1252;
    return decodeCp1252(bytes);
}

std::optional<QByteArray> EncodeText(const QString &text, TextEncoding encoding, qsizetype *firstBad)
{
    if (encoding == TextEncoding::Windows1252)
        return encodeCp1252(text, firstBad);
    // UTF-8 holds every character; only a lone surrogate half has no encoding.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate()) {
            if (firstBad)
                *firstBad = i;
            return std::nullopt;
        }
    }
    QByteArray bytes = text.toUtf8();
    if (encoding == TextEncoding::Utf8WithBom)
        bytes.prepend(kUtf8Bom);
    return bytes;
}

LineEnding DetectLineEnding(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\n'))
            return LineEnding::LF;
        if (text[i] == QLatin1Char('\r'))
            return (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ? LineEnding::CRLF : LineEnding::CR;
    }
    return LineEnding::LF;
}

QString LineBreakText(LineEnding style)
{
    switch (style) {
    case LineEnding::CRLF: return QStringLiteral("\r\n");
    case LineEnding::CR: return QStringLiteral("\r");
    case LineEnding::LF: break;
    }
    return QStringLiteral("\n");
}

QString ConvertLineBreaks(const QString &text, LineEnding style)
{
    const QString lineBreak = LineBreakText(style);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            out += lineBreak;
        } else if (c == QLatin1Char('\n')) {
            out += lineBreak;
        } else {
            out += c;
        }
    }
    return out;
}

QString ReadTextFile(const QString &path, TextFileFormat *format)
{
    QByteArray bytes;
    TextFileFormat read;
    QString text;
    if (readBytes(path, &bytes))
        text = DecodeText(bytes, &read.encoding);
    read.lineEnding = DetectLineEnding(text);
    if (format)
        *format = read;
    return text;
}

bool IsReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    const auto anyWriteBit = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // The write bits count even for an administrator, who could write anyway.
    return !info.isWritable() || !(info.permissions() & anyWriteBit);
}

WriteStatus WriteTextFile(const QString &path, const QString &text, std::optional<TextEncoding> encoding)
{
    if (path.isEmpty())
        return WriteStatus::Failed;
    if (IsReadOnlyFile(path))
        return WriteStatus::ReadOnly;
    if (!encoding) {
        QByteArray existing;
        TextEncoding onDisk = TextEncoding::Utf8;
        if (readBytes(path, &existing))
            DecodeText(existing, &onDisk);
        encoding = onDisk;
    }
    const std::optional<QByteArray> bytes = EncodeText(text, *encoding);
    if (!bytes)
        return WriteStatus::Unrepresentable;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return WriteStatus::Failed;
    if (file.write(*bytes) != bytes->size()) {
        file.cancelWriting(); // the old content stays
        return WriteStatus::Failed;
    }
    return file.commit() ? WriteStatus::Written : WriteStatus::Failed;
}

WriteStatus WriteTextFileChecked(const QString &path, const QString &text, std::optional<TextEncoding> encoding)
{
    const WriteStatus status = WriteTextFile(path, text, encoding);
    if (status == WriteStatus::ReadOnly)
        ShowMessage(MessageIcon::Critical, LoadResText(1600));
    return status;
}

bool TryWriteTextFile(const QString &path, const QString &text, std::optional<TextEncoding> encoding)
{
    return WriteTextFileChecked(path, text, encoding) == WriteStatus::Written;
}

QString GetParentPath(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString GetFileName(const QString &path)
{
    return lastComponent(path);
}

QString GetExtensionName(const QString &path)
{
    const QString name = lastComponent(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot marks a hidden file, not an extension.
    return dot <= 0 ? QString() : name.mid(dot + 1);
}

bool FileExists(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isDir();
}

bool FolderExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool IsRegularFile(const QString &path)
{
    return !path.isEmpty() && isRegularFile(path);
}

QString GetShortPath(const QString &path)
{
    return FileExists(path) ? path : QString();
}

QString ConvertFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString given = parts[i + 1].trimmed();
        QStringList patterns = given.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*"); // files without a dot are files too
        }
        // Descriptions often already show their patterns, in any order and with any separators:
        // "Style sheets (*.css)", "HTML Files (*.htm; *.html)" for "*.html; *.htm".
        if (description.endsWith(QLatin1Char(')'))) {
            const qsizetype open = description.lastIndexOf(QLatin1Char('('));
            if (open >= 0) {
                const QString inside = description.mid(open + 1, description.size() - open - 2);
                QStringList shown = inside.split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts);
                QStringList wanted = given.split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts);
                shown.sort();
                wanted.sort();
                if (!shown.isEmpty() && shown == wanted)
                    description = description.left(open).trimmed();
            }
        }
        entries << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

namespace {
QFileInfoList listFolder(const QString &folder, QDir::Filters kind)
{
    // Hidden entries (".git", ".htaccess") are no part of a site; links are never followed.
    return QDir(folder).entryInfoList(kind | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
}

void collectTree(QStringList &list, const QString &folder)
{
    for (const QFileInfo &file : listFolder(folder, QDir::Files)) {
        const QString path = file.absoluteFilePath();
        if (isRegularFile(path, false) && file.isReadable())
            list << path;
    }
    for (const QFileInfo &sub : listFolder(folder, QDir::Dirs)) {
        if (!sub.isSymLink() && sub.isReadable() && sub.isExecutable())
            collectTree(list, sub.absoluteFilePath());
    }
}
} // namespace

bool CollectFilesInFolderTree(QStringList &list, const QString &folder)
{
    if (!FolderExists(folder))
        return false;
    collectTree(list, folder);
    return true;
}

bool CollectSubFolders(QStringList &list, const QString &folder)
{
    if (!FolderExists(folder))
        return false;
    for (const QFileInfo &sub : listFolder(folder, QDir::Dirs))
        if (!sub.isSymLink())
            list << sub.absoluteFilePath();
    return true;
}
