#include "shell/NativePaths.h"
#include "shell/TextFiles.h"
#include "shell/FileStamps.h"
#include "shell/WorkBeside.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "shell/MessageReporter.h"
#include "shell/PageEncoding.h"
#include "shell/StringTable.h"
#include "shell/TempFiles.h"

namespace {
// Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves undefined map to the C1 control of the
// same value, so that every byte decodes and encodes back unchanged.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

// The encodings known only by their byte-order mark. UTF-32LE's mark begins with UTF-16LE's, so it is tried first.
struct MarkedEncoding {
    TextEncoding encoding;
    QStringConverter::Encoding converter;
    QByteArray mark;
    int unit;
};
const MarkedEncoding kMarkedEncodings[] = {
    {TextEncoding::Utf32LE, QStringConverter::Utf32LE, QByteArray("\xFF\xFE\x00\x00", 4), 4},
    {TextEncoding::Utf32BE, QStringConverter::Utf32BE, QByteArray("\x00\x00\xFE\xFF", 4), 4},
    {TextEncoding::Utf16LE, QStringConverter::Utf16LE, QByteArray("\xFF\xFE", 2), 2},
    {TextEncoding::Utf16BE, QStringConverter::Utf16BE, QByteArray("\xFE\xFF", 2), 2},
};

const MarkedEncoding *markedEncoding(TextEncoding encoding)
{
    for (const MarkedEncoding &m : kMarkedEncodings)
        if (m.encoding == encoding)
            return &m;
    return nullptr;
}

// The index of the first lone surrogate half (which no Unicode encoding can hold), or -1.
qsizetype firstLoneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            return i;
    }
    return -1;
}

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

} // namespace

bool OpenFileForReading(const QString &path, QFile *file)
{
    const int fd = ::open(NativeFromPath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

namespace {
// Only regular files are read: a pipe or a device would block or never end.
bool isRegularFile(const QString &path, bool followLinks = true)
{
    struct stat st;
    const QByteArray native = NativeFromPath(path);
    const int rc = followLinks ? ::stat(native.constData(), &st) : ::lstat(native.constData(), &st);
    return rc == 0 && S_ISREG(st.st_mode);
}

} // namespace

bool ReadFileBytes(const QString &path, QByteArray *bytes)
{
    if (path.isEmpty() || !isRegularFile(path))
        return false;
    QFile file;
    if (!OpenFileForReading(path, &file))
        return false;
    *bytes = file.readAll();
    return true;
}

namespace {
QString lastComponent(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}
} // namespace

QString StyleSheetCharsetLabel(const QByteArray &bytes)
{
    // Exactly these bytes, at the very start: a browser looks for nothing else.
    static const QByteArray opening("@charset \"");
    if (!bytes.startsWith(opening))
        return QString();
    const qsizetype end = bytes.indexOf("\";", opening.size());
    if (end < 0 || end > 1024)
        return QString();
    return QString::fromLatin1(bytes.mid(opening.size(), end - opening.size()));
}

bool StyleSheetCharsetRange(const QString &text, qsizetype *start, qsizetype *end)
{
    const QString opening = QStringLiteral("@charset \"");
    const qsizetype close = text.indexOf(QStringLiteral("\";"), opening.size());
    if (!text.startsWith(opening) || close < 0 || text.left(close).contains(QLatin1Char('\n')))
        return false;
    *start = opening.size();
    *end = close;
    return true;
}

QString WithStyleSheetCharset(const QString &text, const QString &label)
{
    qsizetype start = 0, end = 0;
    if (!StyleSheetCharsetRange(text, &start, &end))
        return text;
    return text.left(start) + label + text.mid(end);
}

namespace {
// The text through a named converter, when the bytes come back from it unchanged (so a save keeps every byte
// the user did not change); nullopt otherwise.
std::optional<QString> decodeThrough(const QByteArray &converter, const QByteArray &bytes)
{
    QStringDecoder decoder(converter.constData(), QStringConverter::Flag::Stateless);
    QStringEncoder encoder(converter.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid() || !encoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    const QByteArray again = encoder.encode(text);
    if (encoder.hasError() || again != bytes)
        return std::nullopt;
    return text;
}
} // namespace

QString DecodeText(const QByteArray &bytes, TextEncoding *encoding, QByteArray *converter)
{
    if (converter)
        converter->clear();
    for (const MarkedEncoding &m : kMarkedEncodings) {
        if (!bytes.startsWith(m.mark) || bytes.size() % m.unit != 0)
            continue;
        // The decoder drops the mark itself; a text that does not decode falls through to the byte-wise reading.
        // The decoder lets a lone surrogate through and turns a code point beyond Unicode into others without an
        // error: only a text that encodes back to the very same bytes is taken, or a save would change the file.
        QStringDecoder decoder(m.converter, QStringConverter::Flag::Stateless);
        QString text = decoder.decode(bytes);
        QStringEncoder encoder(m.converter, QStringConverter::Flag::Stateless | QStringConverter::Flag::WriteBom);
        if (!decoder.hasError() && firstLoneSurrogate(text) < 0 && encoder.encode(text) == bytes) {
            if (encoding)
                *encoding = m.encoding;
            return text;
        }
    }
    const bool hasBom = bytes.startsWith(kUtf8Bom);
    // A style sheet without a byte-order mark may name its encoding as its very first rule.
    TextEncoding labelled = TextEncoding::Utf8;
    QByteArray named;
    if (converter && !hasBom && EncodingForLabel(StyleSheetCharsetLabel(bytes), &labelled, &named, nullptr)) {
        if (!named.isEmpty()) {
            if (std::optional<QString> text = decodeThrough(named, bytes)) {
                if (encoding)
                    *encoding = TextEncoding::Utf8;
                *converter = named;
                return *text;
            }
        } else if (labelled == TextEncoding::Windows1252) {
            if (encoding)
                *encoding = TextEncoding::Windows1252;
            return decodeCp1252(bytes);
        }
    }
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

std::optional<QByteArray> EncodeText(const QString &text, TextEncoding encoding, qsizetype *firstBad,
                                     const QByteArray &converter)
{
    if (!converter.isEmpty()) {
        // A converter may put a substitute in place of what it cannot hold: only bytes that read back as the
        // same text are written.
        QStringEncoder encoder(converter.constData(), QStringConverter::Flag::Stateless);
        QStringDecoder decoder(converter.constData(), QStringConverter::Flag::Stateless);
        const QByteArray bytes = encoder.encode(text);
        if (encoder.isValid() && !encoder.hasError() && QString(decoder.decode(bytes)) == text)
            return bytes;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString one = text.mid(i, length);
            QStringEncoder oneEncoder(converter.constData(), QStringConverter::Flag::Stateless);
            QStringDecoder oneDecoder(converter.constData(), QStringConverter::Flag::Stateless);
            if (QString(oneDecoder.decode(oneEncoder.encode(one))) != one) {
                if (firstBad)
                    *firstBad = i;
                return std::nullopt;
            }
            i += length - 1;
        }
        if (firstBad)
            *firstBad = 0;
        return std::nullopt;
    }
    if (encoding == TextEncoding::Windows1252)
        return encodeCp1252(text, firstBad);
    // The Unicode encodings hold every character; only a lone surrogate half has no encoding.
    if (const qsizetype bad = firstLoneSurrogate(text); bad >= 0) {
        if (firstBad)
            *firstBad = bad;
        return std::nullopt;
    }
    if (const MarkedEncoding *m = markedEncoding(encoding)) {
        QStringEncoder encoder(m->converter, QStringConverter::Flag::Stateless | QStringConverter::Flag::WriteBom);
        QByteArray bytes = encoder.encode(text);
        if (encoder.hasError())
            return std::nullopt;
        return bytes;
    }
    QByteArray bytes = text.toUtf8();
    if (encoding == TextEncoding::Utf8WithBom)
        bytes.prepend(kUtf8Bom);
    return bytes;
}

namespace {

// Where the text's first CR or LF is, or -1. A minified sheet of megabytes has none: it is gone through once,
// 32 characters at a time where the processor compares eight at once.
qsizetype firstLineBreak(QStringView text)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi16(u'\n');
    const __m128i cr = _mm_set1_epi16(u'\r');
    const auto breaks = [&](qsizetype at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + at));
        return _mm_or_si128(_mm_cmpeq_epi16(v, lf), _mm_cmpeq_epi16(v, cr));
    };
    for (; i + 32 <= size; i += 32) {
        const __m128i any = _mm_or_si128(_mm_or_si128(breaks(i), breaks(i + 8)),
                                         _mm_or_si128(breaks(i + 16), breaks(i + 24)));
        if (_mm_movemask_epi8(any) != 0)
            break;   // the break is among these 32: found below
    }
#endif
    for (; i < size; ++i) {
        if (units[i] == u'\n' || units[i] == u'\r')
            return i;
    }
    return -1;
}

} // namespace

LineEnding DetectLineEnding(const QString &text)
{
    // The first break decides.
    const qsizetype at = firstLineBreak(text);
    if (at < 0 || text[at] == u'\n')
        return LineEnding::LF;
    return at + 1 < text.size() && text[at + 1] == u'\n' ? LineEnding::CRLF : LineEnding::CR;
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
    if (ReadFileBytes(path, &bytes))
        text = DecodeText(bytes, &read.encoding, &read.converter);
    read.lineEnding = DetectLineEnding(text);
    if (format)
        *format = read;
    return text;
}

QString UnreadableFileCause(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("no file name was given");
    const QByteArray native = NativeFromPath(path);
    struct stat st;
    if (::stat(native.constData(), &st) != 0) {
        switch (errno) {
        case ENOENT: return QStringLiteral("it can't be found");
        case ENOTDIR: return QStringLiteral("a part of its path is not a folder");
        case EACCES: return QStringLiteral("you may not open the folder it is in");
        case ELOOP: return QStringLiteral("its links lead round in a circle");
        default: return QString::fromLocal8Bit(std::strerror(errno)).toLower();
        }
    }
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("it is a folder");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("it is a pipe, not a file");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("it is a socket, not a file");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("it is a device, not a file");
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM)
            return QStringLiteral("you may not read it");
        return QString::fromLocal8Bit(std::strerror(errno)).toLower();
    }
    ::close(fd);
    return QString();
}

namespace {
// What tells one content from another, only ever compared within a run. Worked out on every open over the whole
// file: BLAKE2b reads a file of megabytes three times as fast as SHA-256, and is as sure.
QByteArray contentDigest(const QByteArray &content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Blake2b_256);
}

FileStamp stampOf(const struct stat &st, const QByteArray &content)
{
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = st.st_size;
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.digest = contentDigest(content);
    return stamp;
}

bool isLinkItself(const QString &path)
{
    struct stat lst;
    return ::lstat(NativeFromPath(path).constData(), &lst) == 0 && S_ISLNK(lst.st_mode);
}

bool sameFileState(const struct stat &st, const FileStamp &stamp)
{
    return stamp.exists && st.st_size == stamp.size && st.st_dev == stamp.device && st.st_ino == stamp.inode &&
           qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec == stamp.modifiedNs;
}
} // namespace

FileStamp StampFile(const QString &path)
{
    struct stat st;
    if (path.isEmpty() || ::stat(NativeFromPath(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return FileStamp();
    // A file that cannot be read now is still stamped by its state, so that it is not taken for new each time.
    QByteArray bytes;
    FileStamp stamp = stampOf(st, bytes);
    stamp.link = isLinkItself(path);
    if (ReadFileBytes(path, &bytes))
        stamp.digest = contentDigest(bytes);
    else
        stamp.digest.clear();
    return stamp;
}

bool FileChangedSince(const QString &path, const FileStamp &stamp)
{
    struct stat st;
    if (path.isEmpty() || ::stat(NativeFromPath(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (sameFileState(st, stamp))
        return false;
    // Time, size or inode moved: only the content decides (a touch or a rewrite with the same text is no change).
    QByteArray bytes;
    if (!ReadFileBytes(path, &bytes))
        return true; // it changed, and what it holds now cannot be told
    return !stamp.exists || contentDigest(bytes) != stamp.digest;
}

bool FileGoneSince(const QString &path, const FileStamp &stamp)
{
    struct stat st;
    return stamp.exists && !path.isEmpty() &&
           (::stat(NativeFromPath(path).constData(), &st) != 0 || !S_ISREG(st.st_mode));
}

PathChange PathChangedSince(const QString &path, const FileStamp &stamp, QString *leadsTo)
{
    const QByteArray native = NativeFromPath(path);
    struct stat lst;
    if (path.isEmpty() || !stamp.exists || ::lstat(native.constData(), &lst) != 0)
        return PathChange::Same;
    const bool link = S_ISLNK(lst.st_mode);
    const QString target = link ? SymLinkTargetOf(path) : path;
    if (leadsTo)
        *leadsTo = target;
    if (link && !stamp.link)
        return PathChange::NowALink;
    struct stat st;
    if (::stat(native.constData(), &st) != 0)
        return PathChange::Same;
    return quint64(st.st_dev) == stamp.device && quint64(st.st_ino) == stamp.inode ? PathChange::Same
                                                                                   : PathChange::AnotherFile;
}

namespace {
// The most a file may hold to be opened. Past it a file is refused with the reason instead of being read until the
// memory runs out, which would end the program and every unsaved sheet in it.
constexpr qint64 kMostBytesOpened = qint64(1) << 30;
// From this size on a file's digest is taken beside its decoding (a thread costs less than the wait).
constexpr qsizetype kDigestBesideBytes = 1 << 20;

QString tooBigToOpen()
{
    return QStringLiteral("it holds more than 1 GB, more than Quenlith can open");
}
} // namespace

bool LoadTextFile(const QString &path, QString *text, TextFileFormat *format, QString *cause, FileStamp *stamp,
                  QByteArray *sameUtf8)
{
    if (sameUtf8)
        sameUtf8->clear();
    QString why = UnreadableFileCause(path);
    QByteArray bytes;
    struct stat st{};
    // A caller that only asks whether the file can be read whole gets the answer without a copy of the file: a
    // sheet of megabytes is read again when its window is made.
    const bool keep = text || format || stamp;
    if (why.isEmpty()) {
        QFile file;
        if (!OpenFileForReading(path, &file))
            why = QString::fromLocal8Bit(std::strerror(errno)).toLower();
        else if (::fstat(file.handle(), &st) != 0)
            why = QString::fromLocal8Bit(std::strerror(errno)).toLower();
        else if (st.st_size > kMostBytesOpened)
            why = tooBigToOpen();
        else {
            if (keep && st.st_size > 0) {
                bytes = file.readAll();
            } else {
                // A file of no size may still read on (the kernel's files do, some for ever): it is read in
                // pieces, up to the most that is opened.
                char piece[64 * 1024];
                qint64 total = 0;
                qint64 n = 0;
                while (why.isEmpty() && (n = file.read(piece, sizeof piece)) > 0) {
                    total += n;
                    if (total > kMostBytesOpened)
                        why = tooBigToOpen();
                    else if (keep)
                        bytes.append(piece, n);
                }
            }
            // A file that shrinks or fails while it is read must not pass for a shorter text.
            if (why.isEmpty() && (file.error() != QFileDevice::NoError || !file.atEnd()))
                why = QStringLiteral("it could not be read to its end (%1)").arg(file.errorString().toLower());
        }
    }
    if (!why.isEmpty()) {
        if (cause)
            *cause = why;
        return false;
    }
    if (!keep)
        return true;
    // A big file's digest is taken on another thread while this one decodes the text.
    std::future<QByteArray> digest;
    if (stamp) {
        if (text && bytes.size() >= kDigestBesideBytes) {
            *stamp = stampOf(st, QByteArray());
            digest = startBeside([content = bytes] { return contentDigest(content); });
        } else {
            *stamp = stampOf(st, bytes);
        }
        stamp->link = isLinkItself(path);
    }
    if (!text && !format)
        return true;
    TextFileFormat read;
    QString decoded = DecodeText(bytes, &read.encoding, &read.converter);
    read.lineEnding = DetectLineEnding(decoded);
    if (digest.valid())
        stamp->digest = digest.get();
    // Decoded as UTF-8 without an error, mark or converter, the text's UTF-8 is the file's bytes themselves.
    if (sameUtf8 && read.encoding == TextEncoding::Utf8 && read.converter.isEmpty())
        *sameUtf8 = std::move(bytes);
    bytes = QByteArray();
    if (text)
        *text = std::move(decoded);
    if (format)
        *format = read;
    return true;
}

bool LoadTextFile(const QString &path, QString *text, TextFileFormat *format, QString *cause)
{
    return LoadTextFile(path, text, format, cause, nullptr);
}

QString CannotOpenFileMessage(const QString &path, const QString &cause)
{
    return QStringLiteral("Quenlith can't open \"%1\" because %2.").arg(ReadablePath(path), cause);
}

bool IsReadOnlyFile(const QString &path)
{
    const QByteArray native = NativeFromPath(path);
    struct stat st;
    if (path.isEmpty() || ::stat(native.constData(), &st) != 0)
        return false;
    // The write bits count even for an administrator, who could write anyway.
    return ::access(native.constData(), W_OK) != 0 || !(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH));
}

namespace {
// A failed step's cause in words that complete "... can't be saved because ...".
QString writeCause(int err, const QString &fallback = QString())
{
    switch (err) {
    case ENOSPC: return QStringLiteral("the disk is full");
    case EDQUOT: return QStringLiteral("your disk quota is used up");
    case EFBIG: return QStringLiteral("the file is larger than this session allows");
    case EROFS: return QStringLiteral("the disk is mounted read-only");
    case EACCES:
    case EPERM: return QStringLiteral("you may not write there");
    case ENOENT: return QStringLiteral("its folder does not exist");
    case ENOTDIR: return QStringLiteral("a part of its path is not a folder");
    case EISDIR: return QStringLiteral("it is a folder");
    case EIO: return QStringLiteral("the disk reported an input/output error");
    case 0: break;
    default: return QString::fromLocal8Bit(std::strerror(err)).toLower();
    }
    return fallback.isEmpty() ? QStringLiteral("the system reported an error") : fallback.toLower();
}

WriteStatus failed(QString *cause, int err, const QString &fallback = QString())
{
    if (cause)
        *cause = writeCause(err, fallback);
    return WriteStatus::Failed;
}

// Some file systems cannot sync; that is no failure of the write.
bool syncFailed(int fd)
{
    return ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP;
}

bool writeAllAt(int fd, const char *data, qint64 size, qint64 offset = 0)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

bool readAllFrom(int fd, QByteArray *bytes, qint64 size)
{
    bytes->resize(size);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes->data() + done, size_t(size - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

class FdCloser
{
public:
    explicit FdCloser(int fd) : m_fd(fd) {}
    ~FdCloser()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Closing is a step that can fail too (a delayed write error shows here).
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }
    FdCloser(const FdCloser &) = delete;
    FdCloser &operator=(const FdCloser &) = delete;

private:
    int m_fd;
};

// Gives the new file every extended attribute of the old one: its access control list (who else may read or
// write it), its security label and any user attributes. False when one of them cannot be given.
bool copyExtendedAttributes(const QByteArray &from, int to)
{
    const ssize_t size = ::listxattr(from.constData(), nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP;  // a file system without attributes: nothing to keep
    if (size == 0)
        return true;
    QByteArray names(size, '\0');
    const ssize_t listed = ::listxattr(from.constData(), names.data(), names.size());
    if (listed < 0)
        return false;
    names.truncate(listed);
    for (const QByteArray &name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        const ssize_t length = ::getxattr(from.constData(), name.constData(), nullptr, 0);
        if (length < 0)
            return false;
        QByteArray value(length, '\0');
        const ssize_t read = ::getxattr(from.constData(), name.constData(), value.data(), value.size());
        if (read < 0)
            return false;
        if (::fsetxattr(to, name.constData(), value.constData(), size_t(read), 0) != 0)
            return false;
    }
    return true;
}

// ---- in-place writes and their kept copies ----

QString g_interruptedSavesFolder;
void (*g_inPlaceProgress)(qint64) = nullptr;
// An in-place write goes in parts of this size, so that a test can end it in the middle.
constexpr qint64 kInPlacePart = qint64(1) << 20;
const char kRecordMagic[] = "quenlith in-place save 2";

// A path in the folder of a name made of the prefix and eight random letters or digits.
QString randomPathIn(const QString &folder, const QString &prefix)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = prefix;
    for (int i = 0; i < 8; ++i)
        name += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))]);
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// A new file of a random name with the prefix in the folder, created exclusively (never over anything there);
// -1 with errno set when none can be made.
int createExclusiveIn(const QString &folder, const QString &prefix, mode_t mode, QString *made)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = randomPathIn(folder, prefix);
        const int fd = ::open(NativeFromPath(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              mode);
        if (fd >= 0) {
            *made = path;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

bool syncFolderOf(const QString &path)
{
    const int fd = ::open(NativeFromPath(GetParentPath(path).isEmpty() ? QStringLiteral("/") : GetParentPath(path))
                              .constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = !syncFailed(fd);
    ::close(fd);
    return ok;
}

bool writeWhole(int fd, const QByteArray &bytes)
{
    return writeAllAt(fd, bytes.constData(), bytes.size()) && !syncFailed(fd);
}

// The folders that can hold the records of in-place writes, in the order tried: the user's cache folder, else
// the program's data folder (a cache folder may be read-only). A start looks in both.
QString g_interruptedSavesFallback;
QStringList interruptedSavesFolders()
{
    QStringList folders{g_interruptedSavesFolder.isEmpty()
                            ? QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                                  .filePath(QStringLiteral("saving"))
                            : g_interruptedSavesFolder};
    const QString fallback = !g_interruptedSavesFallback.isEmpty()
                                 ? g_interruptedSavesFallback
                                 : g_interruptedSavesFolder.isEmpty()
                                       ? QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                                             .filePath(QStringLiteral("saving"))
                                       : QString();
    if (!fallback.isEmpty() && !folders.contains(fallback))
        folders << fallback;
    return folders;
}

void (*g_inPlaceStep)(int) = nullptr;
int g_inPlaceStepCount = 0;
// Each step of an in-place write that leaves something on disk, counted from 1 for a test that ends the write
// there.
void inPlaceStep()
{
    if (g_inPlaceStep)
        g_inPlaceStep(++g_inPlaceStepCount);
}

// What an in-place write under way leaves on disk: a copy of the old bytes and a record naming it and the file.
// The record is written before the copy is made (a copy no record names would stay for good) and tells each change
// to the file before it is made: whenever a run ends, the next start knows what the file may hold and puts the old
// bytes back, or removes what was left when nothing had changed. The record stays locked while its write runs, so
// that a start meanwhile does not take it for an interrupted one.
struct KeptCopy {
    QString copy;
    QString record;
    int recordFd = -1;
    qint64 recordEnd = 0;

    // A line added at the record's end, on disk before the step it tells of is taken.
    bool add(const QByteArray &line)
    {
        const QByteArray whole = line + '\n';
        if (recordFd < 0 || !writeAllAt(recordFd, whole.constData(), whole.size(), recordEnd) || syncFailed(recordFd))
            return false;
        recordEnd += whole.size();
        inPlaceStep();
        return true;
    }
    // The next part of the new text goes into [from, from + part.size()).
    bool addPart(qint64 from, const QByteArray &part)
    {
        return add("part " + QByteArray::number(from) + ' ' + QByteArray::number(from + part.size()) + ' ' +
                   QCryptographicHash::hash(part, QCryptographicHash::Sha256).toHex());
    }

    // Once the new bytes are on disk: the copy goes first, so a record never outlives a copy it would put back.
    void discard()
    {
        if (!copy.isEmpty())
            ::unlink(NativeFromPath(copy).constData());
        if (!record.isEmpty())
            ::unlink(NativeFromPath(record).constData());
        if (recordFd >= 0)
            ::close(recordFd);
        recordFd = -1;
    }
};

// Keeps the old bytes of the file (beside it when its folder takes a new file, else with the record) and records
// them; false with `place` naming the folder that could not be written, and errno set, when they cannot be kept.
bool keepOldBytes(const QString &path, const struct stat &st, const QByteArray &old, KeptCopy *kept, QString *place)
{
    const QStringList folders = interruptedSavesFolders();
    QString records;
    for (const QString &folder : folders) {
        records = MakePrivateFolder(folder);
        if (!records.isEmpty()) {
            kept->recordFd = createExclusiveIn(records, QStringLiteral("save-"), 0600, &kept->record);
            if (kept->recordFd >= 0)
                break;
        }
        *place = folder;
    }
    if (kept->recordFd < 0) {
        if (errno == 0 || errno == ENOENT || errno == EEXIST)
            errno = EACCES;
        return false;
    }
    const auto fail = [&](const QString &where) {
        const int err = errno;
        kept->discard();
        *place = where;
        errno = err;
        return false;
    };
    if (::flock(kept->recordFd, LOCK_EX) != 0)
        return fail(records);
    // Beside the file where its folder takes it (on the same disk, it needs no other room), else with the record.
    QStringList copyFolders;
    const QString folder = GetParentPath(AbsolutePathAsGiven(path));
    if (::access(NativeFromPath(folder).constData(), W_OK) == 0)
        copyFolders << folder;
    copyFolders << records;
    for (const QString &copyFolder : std::as_const(copyFolders)) {
        const QString prefix = copyFolder == records
                                   ? QStringLiteral("old-")
                                   : QStringLiteral(".") + GetFileName(path) + QStringLiteral(".qnOld-");
        int copyFd = -1;
        for (int attempt = 0; attempt < 100 && copyFd < 0; ++attempt) {
            // The copy's name is on disk before the copy is.
            kept->copy = randomPathIn(copyFolder, prefix);
            const QByteArray head = QByteArray(kRecordMagic) + '\n' + NativeFromPath(path).toPercentEncoding() +
                                    '\n' + NativeFromPath(kept->copy).toPercentEncoding() + '\n' +
                                    QByteArray::number(quint64(st.st_dev)) + ' ' +
                                    QByteArray::number(quint64(st.st_ino)) + ' ' +
                                    QByteArray::number(qint64(old.size())) + '\n';
            if (::ftruncate(kept->recordFd, 0) != 0 || !writeWhole(kept->recordFd, head) ||
                !syncFolderOf(kept->record)) {
                kept->copy.clear();
                return fail(records);
            }
            kept->recordEnd = head.size();
            inPlaceStep();
            copyFd = ::open(NativeFromPath(kept->copy).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            0600);
            if (copyFd < 0 && errno != EEXIST)
                break;
        }
        if (copyFd < 0) {
            const int err = errno;
            kept->copy.clear();
            *place = copyFolder;
            errno = err;
            continue;
        }
        inPlaceStep();
        FdCloser copyCloser(copyFd);
        if (writeWhole(copyFd, old) && copyCloser.close() && syncFolderOf(kept->copy))
            break;
        const int err = errno;
        ::unlink(NativeFromPath(kept->copy).constData());
        kept->copy.clear();
        *place = copyFolder;
        errno = err;
    }
    if (kept->copy.isEmpty())
        return fail(*place);
    inPlaceStep();
    // From here the record can put the old bytes back.
    if (!kept->add("start"))
        return fail(records);
    return true;
}

// The new bytes from the start of the file, in parts, each told in the record before it is written.
bool writeInParts(int fd, const QByteArray &bytes, void (*progress)(qint64 written), KeptCopy *kept)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 part = qMin(kInPlacePart, bytes.size() - done);
        if (kept && !kept->addPart(done, QByteArray::fromRawData(bytes.constData() + done, part)))
            return false;
        if (!writeAllAt(fd, bytes.constData() + done, part, done))
            return false;
        done += part;
        inPlaceStep();
        if (progress)
            progress(done);
    }
    return true;
}

// Puts the old bytes back into a file an in-place write has changed, the put-back told first in the record (`tell`
// adds a line to it, on disk before the step it tells of): the file is emptied, then given its old bytes from the
// start, in parts. A run that ends in the middle of it leaves the file empty or holding a beginning of its old
// text, which the record's next reader knows for the program's own doing and finishes. False with errno set when a
// step fails (the record and the copy are then still needed). Where the record takes no line, the file is left as
// it is for a later try, unless `evenUntold`: a run that goes on with the file would rather have its old text now.
bool putOldBytesBack(int fd, const QByteArray &old, const std::function<bool(const QByteArray &line)> &tell,
                     bool evenUntold)
{
    if (!tell("restore") && !evenUntold)
        return false;
    if (::ftruncate(fd, 0) != 0)
        return false;
    inPlaceStep();
    return writeInParts(fd, old, nullptr, nullptr) && !syncFailed(fd);
}

// Rewrites an existing file in place, for a file whose folder takes no new file or that has other names. The file
// keeps its inode, owner and permissions. Nothing of the file changes before a copy of its old bytes and the record
// that names it are on disk; each change is told in the record before it is made. A write that fails part-way puts
// the old bytes back, and one that a crash ends is put back at the next start.
WriteStatus writeInPlace(const QString &path, const QByteArray &bytes, QString *cause, LinkPolicy links)
{
    g_inPlaceStepCount = 0;
    const QByteArray native = NativeFromPath(path);
    const int noFollow = links == LinkPolicy::Replace ? O_NOFOLLOW : 0;
    bool canRestore = true;
    int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC | noFollow);
    if (fd < 0 && (errno == EACCES || errno == EPERM)) {
        fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC | noFollow);
        canRestore = false;
    }
    if (fd < 0) {
        if (errno == ELOOP && noFollow) {
            if (cause)
                *cause = QStringLiteral("it has become a link since it was opened");
            return WriteStatus::Failed;
        }
        return failed(cause, errno);
    }
    FdCloser closer(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return failed(cause, errno);
    if (!S_ISREG(st.st_mode)) {
        if (cause)
            *cause = QStringLiteral("it is not a regular file");
        return WriteStatus::Failed;
    }
    const qint64 oldSize = st.st_size;
    const qint64 newSize = bytes.size();
    QByteArray old;
    if (canRestore && !readAllFrom(fd, &old, oldSize))
        canRestore = false;
    KeptCopy kept;
    QString place;
    if (canRestore && !keepOldBytes(path, st, old, &kept, &place)) {
        const int err = errno;
        if (cause)
            *cause = QStringLiteral("no copy of its old text could be kept while it is rewritten: \"%1\" cannot be "
                                    "written (%2)")
                         .arg(ReadablePath(place), writeCause(err));
        return WriteStatus::Failed;
    }
    KeptCopy *record = canRestore ? &kept : nullptr;
    const auto putBack = [&] {
        if (!canRestore)
            return;
        const int err = errno;
        if (putOldBytesBack(fd, old, [&](const QByteArray &line) { return kept.add(line); }, true))
            kept.discard();
        errno = err;
    };
    if (newSize > oldSize) {
        // The room for the new bytes first: a full disk shows here, before the old text is touched.
        if (record && !record->add("reserve " + QByteArray::number(newSize))) {
            const int err = errno;
            kept.discard();
            return failed(cause, err);
        }
        const int rc = ::posix_fallocate(fd, 0, off_t(newSize));
        if (rc != 0 && (rc == ENOSPC || rc == EDQUOT || rc == EFBIG || !canRestore)) {
            // The reservation may have grown the file before it failed; its content is still the old one.
            if (::ftruncate(fd, off_t(oldSize)) == 0 && !syncFailed(fd))
                kept.discard();
            return failed(cause, rc);
        }
        inPlaceStep();
    }
    if (!writeInParts(fd, bytes, g_inPlaceProgress, record)) {
        const int err = errno;
        putBack();
        return failed(cause, err);
    }
    if (newSize < oldSize) {
        if ((record && !record->add("truncate " + QByteArray::number(newSize))) ||
            ::ftruncate(fd, off_t(newSize)) != 0) {
            const int err = errno;
            putBack();
            return failed(cause, err);
        }
        inPlaceStep();
    }
    if (syncFailed(fd)) {
        const int err = errno;
        putBack();
        return failed(cause, err);
    }
    // The new text is whole on disk: a run that ends from here leaves it.
    if (record)
        record->add("done");
    kept.discard();
    if (!closer.close())
        return failed(cause, errno);
    return WriteStatus::Written;
}

// ---- new files that take the place of a file ----

// The new files of saves by replacement are named ".qnSave-" and eight letters or digits.
const QString kNewFilePrefix = QStringLiteral(".qnSave-");
const char kNewFileRecordMagic[] = "quenlith new file 1";
bool g_unnamedNewFiles = true;
void (*g_replacementProgress)(qint64) = nullptr;

bool hasNewFileName(const QString &path)
{
    static const QRegularExpression form(QStringLiteral("^\\.qnSave-[A-Za-z0-9]{8}$"));
    return form.match(GetFileName(path)).hasMatch();
}

// The new file of a save by replacement, made in the folder of the file it is to replace. Where the file system
// allows, it has no name while it is written: a run that ends before it is complete leaves nothing at all. It gets
// its name only to be renamed into place a moment later; from before it has one (or, where it has one from the
// start, before it is made), it is recorded in the records folder, the record locked while the save runs, so that
// the next start removes it when a run ends in between. The record names the very file made (device and inode), and
// nothing else of that name is ever removed.
class NewFile
{
public:
    NewFile() = default;
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;
    ~NewFile() { discard(); }

    // Makes it in the folder, without a name when asked and the file system allows; false with errno set.
    bool make(const QString &folder, bool unnamed, mode_t mode)
    {
        m_folder = folder;
        if (unnamed) {
            m_fd = ::open(NativeFromPath(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
            return m_fd >= 0;
        }
        // The file stays named for as long as it is written: its record is on disk before it is made.
        return nameAs(
            [&](const QString &path) {
                m_fd = ::open(NativeFromPath(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              mode);
                struct stat made;
                if (m_fd >= 0 && ::fstat(m_fd, &made) == 0)
                    record(path, &made, true);
                return m_fd >= 0;
            },
            nullptr, true);
    }

    int fd() const { return m_fd; }

    // Gives an unnamed file its name; false with errno set (the file is then still unnamed).
    bool name()
    {
        if (!m_path.isEmpty())
            return true;
        struct stat made;
        if (::fstat(m_fd, &made) != 0)
            return false;
        const QByteArray unnamed = "/proc/self/fd/" + QByteArray::number(m_fd);
        // The name lives for a moment only, until the rename: the record needs no trip to the disk.
        return nameAs(
            [&](const QString &path) {
                return ::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD, NativeFromPath(path).constData(),
                                AT_SYMLINK_FOLLOW) == 0;
            },
            &made, false);
    }

    // Closing is a step that can fail too (a delayed write error shows here).
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

    // Puts the named file at the target's place; false with errno set (the new file is then gone).
    bool renameTo(const QByteArray &nativeTarget)
    {
        if (::rename(NativeFromPath(m_path).constData(), nativeTarget.constData()) != 0) {
            const int err = errno;
            discard();
            errno = err;
            return false;
        }
        m_path.clear();
        discardRecord();
        return true;
    }

    void discard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        if (!m_path.isEmpty())
            ::unlink(NativeFromPath(m_path).constData());
        m_path.clear();
        discardRecord();
    }

private:
    // Tries new names until `takes` gives the file one (a name already taken is passed over), each recorded before
    // it is tried; false with errno set.
    bool nameAs(const std::function<bool(const QString &path)> &takes, const struct stat *made, bool durable)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString path = randomPathIn(m_folder, kNewFilePrefix);
            record(path, made, durable);
            if (takes(path)) {
                m_path = path;
                return true;
            }
            if (errno != EEXIST)
                break;
        }
        const int err = errno;
        discardRecord();
        errno = err;
        return false;
    }

    // Records the file at the path (by what it is, once it is made). Without a records folder the save goes on
    // unrecorded: what is at stake is a stray file, never the user's.
    void record(const QString &path, const struct stat *made, bool durable)
    {
        const QByteArray text = QByteArray(kNewFileRecordMagic) + '\n' + NativeFromPath(path).toPercentEncoding() +
                                '\n' +
                                (made ? QByteArray::number(quint64(made->st_dev)) + ' ' +
                                            QByteArray::number(quint64(made->st_ino))
                                      : QByteArray()) +
                                '\n';
        if (m_recordFd < 0) {
            const QString records = InterruptedSavesFolder();
            if (records.isEmpty())
                return;
            m_recordFd = createExclusiveIn(records, QStringLiteral("save-"), 0600, &m_record);
            if (m_recordFd < 0 || ::flock(m_recordFd, LOCK_EX) != 0) {
                discardRecord();
                return;
            }
        }
        const bool written = writeAllAt(m_recordFd, text.constData(), text.size()) &&
                             ::ftruncate(m_recordFd, off_t(text.size())) == 0;
        if (written && durable && !syncFailed(m_recordFd))
            syncFolderOf(m_record);
    }

    void discardRecord()
    {
        if (!m_record.isEmpty())
            ::unlink(NativeFromPath(m_record).constData());
        m_record.clear();
        if (m_recordFd >= 0)
            ::close(m_recordFd);
        m_recordFd = -1;
    }

    QString m_folder;
    int m_fd = -1;
    QString m_path;
    QString m_record;
    int m_recordFd = -1;
};

// Removes the new file a record names when it is the very file that was made there (a regular file of this user's
// of that kind of name, the same device and inode; when the run ended before the file could be identified, it can
// only be empty).
void removeRecordedNewFile(const QList<QByteArray> &lines)
{
    if (lines.size() < 3)
        return;
    const QByteArray native = QByteArray::fromPercentEncoding(lines[1]);
    const QList<QByteArray> identity = lines[2].split(' ');
    struct stat st;
    if (!hasNewFileName(PathFromNative(native)) || ::lstat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
        return;
    const bool same = identity.size() == 2 ? identity[0].toULongLong() == quint64(st.st_dev) &&
                                                 identity[1].toULongLong() == quint64(st.st_ino)
                                           : st.st_size == 0;
    if (same)
        ::unlink(native.constData());
}

enum class Replacement { Done, NotMade, NotPrepared, NotWritten, NotRenamed };

// Writes the bytes into a new file in the folder and renames it to the target. `prepare`, when given, is called
// with the new file's descriptor before anything is written to it and may refuse it. `err` gets the cause of a
// failure; nothing of the new file is left after one.
Replacement replaceWithNewFile(const QString &folder, const QByteArray &nativeTarget, const QByteArray &bytes,
                               const std::function<bool(int fd)> &prepare, int *err)
{
    for (const bool unnamed : {true, false}) {
        if (unnamed && !g_unnamedNewFiles)
            continue;
        NewFile file;
        if (!file.make(folder, unnamed, 0666)) {
            if (unnamed)
                continue; // this file system makes no unnamed files
            *err = errno;
            return Replacement::NotMade;
        }
        if (prepare && !prepare(file.fd()))
            return Replacement::NotPrepared;
        // The write and the sync can each be where a full disk shows.
        errno = 0;
        if (!writeInParts(file.fd(), bytes, g_replacementProgress, nullptr) || syncFailed(file.fd())) {
            *err = errno;
            return Replacement::NotWritten;
        }
        if (!file.name()) {
            if (unnamed)
                continue; // this system gives unnamed files no name (no /proc): made with one from the start
            *err = errno;
            return Replacement::NotWritten;
        }
        if (!file.close()) {
            *err = errno;
            return Replacement::NotWritten;
        }
        if (!file.renameTo(nativeTarget)) {
            *err = errno;
            return Replacement::NotRenamed;
        }
        return Replacement::Done;
    }
    *err = EINVAL;
    return Replacement::NotMade;
}

// A link that was not there when the file was opened is replaced itself: a new file takes the path by a rename,
// and whatever the link leads to is left alone.
WriteStatus replaceLinkItself(const QString &path, const QByteArray &bytes, QString *cause)
{
    int err = 0;
    if (replaceWithNewFile(GetParentPath(AbsolutePathAsGiven(path)), NativeFromPath(path), bytes, {}, &err) !=
        Replacement::Done)
        return failed(cause, err);
    return WriteStatus::Written;
}

// Whether the path names something other than a regular file (after links): a write must never replace a
// folder, a device or a pipe with a file.
bool existsAsNonRegular(const QString &path)
{
    struct stat st;
    return ::stat(NativeFromPath(path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}
} // namespace

namespace {
OpenFileWrites g_openFileWrites;
const void *g_ownWriter = nullptr;

WriteStatus writeFileBytes(const QString &path, const QByteArray &bytes, QString *cause, LinkPolicy links);
} // namespace

void setOpenFileWrites(OpenFileWrites hooks)
{
    g_openFileWrites = std::move(hooks);
}

OwnFileWrite::OwnFileWrite(const void *writer) : m_previous(g_ownWriter)
{
    g_ownWriter = writer;
}

OwnFileWrite::~OwnFileWrite()
{
    g_ownWriter = m_previous;
}

const void *OwnFileWrite::current()
{
    return g_ownWriter;
}

WriteStatus WriteFileBytes(const QString &path, const QByteArray &bytes, QString *cause, LinkPolicy links)
{
    // Copied: a hook may set other hooks while it runs (a window closing).
    const OpenFileWrites hooks = g_openFileWrites;
    const void *writer = g_ownWriter;
    if (!path.isEmpty() && hooks.mayWrite) {
        QString refused;
        if (!hooks.mayWrite(path, writer, &refused)) {
            if (cause)
                *cause = refused;
            return WriteStatus::Failed;
        }
    }
    const WriteStatus status = writeFileBytes(path, bytes, cause, links);
    if (status == WriteStatus::Written && hooks.written)
        hooks.written(path, writer);
    return status;
}

namespace {
WriteStatus writeFileBytes(const QString &path, const QByteArray &bytes, QString *cause, LinkPolicy links)
{
    if (path.isEmpty()) {
        if (cause)
            *cause = QStringLiteral("no file name was given");
        return WriteStatus::Failed;
    }
    const QByteArray native = NativeFromPath(path);
    if (struct stat lst; links == LinkPolicy::Replace && ::lstat(native.constData(), &lst) == 0 && S_ISLNK(lst.st_mode))
        return replaceLinkItself(path, bytes, cause);
    struct stat st;
    const bool exists = ::stat(native.constData(), &st) == 0;
    if (!exists && errno == ELOOP) {
        // Writing "through" a circle of links would replace the link itself with a file.
        if (cause)
            *cause = QStringLiteral("its links lead round in a circle");
        return WriteStatus::Failed;
    }
    if (existsAsNonRegular(path)) {
        if (cause)
            *cause = FolderExists(path) ? QStringLiteral("it is a folder")
                                              : QStringLiteral("it is not a regular file");
        return WriteStatus::Failed;
    }
    // A new file would belong to whoever saves (root saving a user's file, a shared folder) and would leave the
    // file's other names holding the old text: such a file is rewritten where it is.
    if (exists && (st.st_uid != ::geteuid() || st.st_nlink > 1))
        return writeInPlace(path, bytes, cause, links);
    // The new bytes go to a new file beside the old one, which takes the file's name by a rename once they are
    // all on disk. Made by the path's bytes, so that a name that is no UTF-8 is saved where it is.
    // A link is written through: the file it leads to is replaced, and the link stays a link.
    QString target = path;
    for (int hops = 0; hops < 40 && isLinkItself(target); ++hops)
        target = SymLinkTargetOf(target);
    const QString folder = GetParentPath(AbsolutePathAsGiven(target));
    const QString where = folder.isEmpty() ? QStringLiteral("/") : folder;
    // The new file takes the old one's group, every mode bit (set-group-ID and sticky included) and its extended
    // attributes (access control list last, as a change of mode rewrites its mask); where any of them cannot be
    // given, the old file is kept and rewritten instead.
    const auto takeOldAttributes = [&](int fd) {
        struct stat fresh;
        return ::fstat(fd, &fresh) == 0 && (fresh.st_gid == st.st_gid || ::fchown(fd, uid_t(-1), st.st_gid) == 0) &&
               ::fchmod(fd, st.st_mode & 07777) == 0 && copyExtendedAttributes(native, fd);
    };
    int err = 0;
    switch (replaceWithNewFile(where, NativeFromPath(target), bytes,
                               exists ? std::function<bool(int)>(takeOldAttributes) : nullptr, &err)) {
    case Replacement::Done:
        syncFolderOf(target);
        return WriteStatus::Written;
    case Replacement::NotPrepared:
        return writeInPlace(path, bytes, cause, links);
    case Replacement::NotMade:
        // A folder that takes no new file may still hold a file the user may write: rewrite that one in place.
        if (IsRegularFile(path))
            return writeInPlace(path, bytes, cause, links);
        if (!FolderExists(where))
            return failed(cause, ENOENT);
        // A folder that is there but makes no file of that name (the kernel's own, such as /proc).
        if (err == ENOENT) {
            if (cause)
                *cause = QStringLiteral("its folder does not take new files");
            return WriteStatus::Failed;
        }
        return failed(cause, err);
    case Replacement::NotRenamed:
        // A sticky folder lets only the file's owner replace it, though others may write it.
        if (exists && (err == EPERM || err == EACCES) && IsRegularFile(path))
            return writeInPlace(path, bytes, cause, links);
        return failed(cause, err);
    case Replacement::NotWritten:
        break;
    }
    return failed(cause, err); // the old content stays
}
} // namespace

QString InterruptedSavesFolder()
{
    if (!g_interruptedSavesFolder.isEmpty())
        return MakePrivateFolder(g_interruptedSavesFolder);
    return MakePrivateFolder(
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("saving")));
}

void setInterruptedSavesFolder(const QString &folder)
{
    g_interruptedSavesFolder = folder;
}

void setInterruptedSavesFallbackFolder(const QString &folder)
{
    g_interruptedSavesFallback = folder;
}

void setInPlaceWriteStep(void (*step)(int))
{
    g_inPlaceStep = step;
}

void setInPlaceWriteProgress(void (*progress)(qint64 written))
{
    g_inPlaceProgress = progress;
}

void setReplacementWriteProgress(void (*progress)(qint64 written))
{
    g_replacementProgress = progress;
}

void setUnnamedNewFiles(bool allowed)
{
    g_unnamedNewFiles = allowed;
}

namespace {
// What a record of an in-place write says the file may hold now.
struct RecordedWrite {
    struct Part {
        qint64 from, to;
        QByteArray hash;
    };
    // The parts of the new text, in the order they were written.
    QList<Part> parts;
    // Whether the last step the write took was a part (which may be cut short anywhere).
    bool lastIsPart = false;
    qint64 largest = 0;
    qint64 smallest = 0;
    // A put-back of the old bytes had begun.
    bool restoring = false;
    bool wellFormed = true;
};

// Reads the steps after "start": the write's own ("reserve", "part", "truncate"), then those of a put-back
// ("restore", once for each try).
RecordedWrite readRecordedSteps(const QList<QByteArray> &steps, qint64 oldSize)
{
    RecordedWrite write;
    write.largest = write.smallest = oldSize;
    for (qsizetype i = 1; i < steps.size(); ++i) {
        const QList<QByteArray> words = steps[i].split(' ');
        if (words.size() == 1 && words[0] == "restore") {
            write.restoring = true;
        } else if (write.restoring) {
            write.wellFormed = false;
        } else if (words.size() == 2 && (words[0] == "reserve" || words[0] == "truncate")) {
            const qint64 size = words[1].toLongLong();
            write.largest = qMax(write.largest, size);
            write.smallest = qMin(write.smallest, size);
            write.lastIsPart = false;
        } else if (words.size() == 4 && words[0] == "part") {
            write.parts.append({words[1].toLongLong(), words[2].toLongLong(), words[3]});
            write.largest = qMax(write.largest, write.parts.last().to);
            write.lastIsPart = true;
        } else {
            write.wellFormed = false;
        }
    }
    return write;
}

bool holdsPart(const QByteArray &now, const RecordedWrite::Part &part)
{
    return part.to <= now.size() &&
           QCryptographicHash::hash(now.mid(part.from, part.to - part.from), QCryptographicHash::Sha256).toHex() ==
               part.hash;
}

// Whether the file holds what the unfinished write may have left, if nothing else changed it: each part written
// before the last step holds the new text that part was, the part of the last step anything, every other byte its
// old one (or a zero where the file was grown).
bool asTheWriteLeftIt(const QByteArray &now, const QByteArray &old, const RecordedWrite &write)
{
    if (now.size() < qMin(write.smallest, qint64(old.size())) || now.size() > write.largest)
        return false;
    QByteArray expected = old.left(now.size());
    if (expected.size() < now.size())
        expected.append(QByteArray(now.size() - expected.size(), '\0'));
    for (qsizetype i = 0; i < write.parts.size(); ++i) {
        const RecordedWrite::Part &part = write.parts[i];
        const qint64 to = qMin(part.to, qint64(now.size()));
        if (part.from >= to)
            continue;
        if (i == write.parts.size() - 1 && write.lastIsPart) {
            expected.replace(part.from, to - part.from, now.mid(part.from, to - part.from));
        } else if (to == part.to && holdsPart(now, part)) {
            expected.replace(part.from, to - part.from, now.mid(part.from, to - part.from));
        } else {
            return false;
        }
    }
    return now == expected;
}

// Whether the file holds the whole new text: every part of it, and nothing after it.
bool holdsTheWholeNewText(const QByteArray &now, const RecordedWrite &write)
{
    if (write.parts.isEmpty() || now.size() != write.parts.last().to)
        return false;
    for (const RecordedWrite::Part &part : write.parts) {
        if (!holdsPart(now, part))
            return false;
    }
    return true;
}
} // namespace

QStringList RestoreInterruptedSaves()
{
    QStringList messages;
    QStringList recordPaths;
    for (const QString &folder : interruptedSavesFolders()) {
        for (const QString &name : QDir(folder).entryList({QStringLiteral("save-*")}, QDir::Files | QDir::Hidden))
            recordPaths << QDir(folder).filePath(name);
    }
    for (const QString &recordPath : std::as_const(recordPaths)) {
        const QByteArray nativeRecord = NativeFromPath(recordPath);
        int recordFd = ::open(nativeRecord.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (recordFd < 0)
            recordFd = ::open(nativeRecord.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (recordFd < 0)
            continue;
        FdCloser recordCloser(recordFd);
        // A record still locked belongs to a write that is running now, in another instance.
        if (::flock(recordFd, LOCK_EX | LOCK_NB) != 0)
            continue;
        struct stat rst;
        QByteArray record;
        if (::fstat(recordFd, &rst) != 0 || !readAllFrom(recordFd, &record, qMin<qint64>(rst.st_size, 64 * 1024)))
            continue;
        const QList<QByteArray> lines = record.split('\n');
        if (lines[0] == kNewFileRecordMagic) {
            // A save by replacement that did not get its new file into place: the user's file is as it was.
            removeRecordedNewFile(lines);
            ::unlink(nativeRecord.constData());
            continue;
        }
        // Only whole lines count: a line cut short tells of a step that had not begun.
        QList<QByteArray> whole = lines;
        whole.removeLast();
        const QList<QByteArray> numbers = whole.size() > 3 ? whole[3].split(' ') : QList<QByteArray>();
        if (whole.size() < 4 || whole[0] != kRecordMagic || numbers.size() != 3) {
            // Cut short before it named a copy: the write it was to cover had not begun.
            ::unlink(nativeRecord.constData());
            continue;
        }
        const QByteArray nativePath = QByteArray::fromPercentEncoding(whole[1]);
        const QByteArray nativeCopy = QByteArray::fromPercentEncoding(whole[2]);
        const QString path = PathFromNative(nativePath);
        const QString copy = PathFromNative(nativeCopy);
        const quint64 device = numbers[0].toULongLong();
        const quint64 inode = numbers[1].toULongLong();
        const qint64 oldSize = numbers[2].toLongLong();
        const QList<QByteArray> steps = whole.mid(4);
        if (steps.isEmpty() || steps.first() != "start" || steps.last() == "done") {
            // Ended before the copy was whole (nothing of the file had changed), or after the new text was: what
            // the write made is removed, the file is left as it is.
            struct stat cst;
            if (::lstat(nativeCopy.constData(), &cst) == 0 && S_ISREG(cst.st_mode) && cst.st_uid == ::geteuid())
                ::unlink(nativeCopy.constData());
            ::unlink(nativeRecord.constData());
            continue;
        }
        QByteArray old;
        const int copyFd = ::open(nativeCopy.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (copyFd < 0) {
            ::unlink(nativeRecord.constData());
            continue;
        }
        FdCloser copyCloser(copyFd);
        struct stat cst;
        if (::fstat(copyFd, &cst) != 0 || cst.st_size != oldSize || !readAllFrom(copyFd, &old, oldSize)) {
            ::unlink(nativeRecord.constData());
            ::unlink(nativeCopy.constData());
            continue;
        }
        const RecordedWrite write = readRecordedSteps(steps, oldSize);
        // A put-back tells the record before it changes the file; a line cut short there is dropped first.
        qint64 recordEnd = record.lastIndexOf('\n') + 1;
        const auto tell = [&](const QByteArray &line) {
            const QByteArray text = line + '\n';
            if (::ftruncate(recordFd, off_t(recordEnd)) != 0 || !writeAllAt(recordFd, text.constData(), text.size(), recordEnd) ||
                syncFailed(recordFd))
                return false;
            recordEnd += text.size();
            inPlaceStep();
            return true;
        };
        bool ours = false;      // the very file the write was writing, as that write (or its put-back) left it
        bool untouched = false; // its old text, which the write had not yet changed
        bool wholeNewText = false;
        qint64 unfinishedSize = 0;
        const int fd = write.wellFormed ? ::open(nativePath.constData(), O_RDWR | O_CLOEXEC) : -1;
        FdCloser closer(fd);
        if (fd >= 0) {
            struct stat st;
            QByteArray now;
            const bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && quint64(st.st_dev) == device &&
                              quint64(st.st_ino) == inode && st.st_size <= qMax(write.largest, oldSize) &&
                              readAllFrom(fd, &now, st.st_size);
            unfinishedSize = st.st_size;
            // A put-back that was cut short left the file empty or holding a beginning of its old text.
            const bool asPutBackLeftIt = same && write.restoring && now.size() <= oldSize && old.startsWith(now);
            ours = same && (asPutBackLeftIt || asTheWriteLeftIt(now, old, write));
            untouched = ours && !write.restoring && now == old;
            wholeNewText = ours && !write.restoring && holdsTheWholeNewText(now, write);
        }
        if (untouched) {
            ::unlink(nativeCopy.constData());
            messages << QStringLiteral("Quenlith ended while it was saving \"%1\", before it had changed the file: "
                                       "the file holds the text it held before that save.")
                            .arg(ReadablePath(path));
        } else if (ours) {
            g_inPlaceStepCount = 0;
            if (!putOldBytesBack(fd, old, tell, false) || !closer.close()) {
                // The record and the copy stay, for the next start to try again.
                messages << QStringLiteral("Quenlith ended while it was saving \"%1\", and the text the file held "
                                           "before that save could not be put back now (%2). That text is kept in "
                                           "\"%3\"; Quenlith tries again at its next start.")
                                .arg(ReadablePath(path), writeCause(errno), ReadablePath(copy));
                continue;
            }
            ::unlink(nativeCopy.constData());
            if (write.restoring)
                messages << QStringLiteral("Quenlith ended while it was putting back the text that \"%1\" held before a "
                                           "save that did not finish. That is done now: the file holds the %2 bytes "
                                           "it held before that save.")
                                .arg(ReadablePath(path))
                                .arg(oldSize);
            else if (wholeNewText)
                messages << QStringLiteral("Quenlith ended while it was saving \"%1\", after the new text was all "
                                           "written but before the save was finished. The %2 bytes the file held "
                                           "before that save have been put back.")
                                .arg(ReadablePath(path))
                                .arg(oldSize);
            else
                messages << QStringLiteral("Quenlith ended while it was saving \"%1\", before the new text was all "
                                           "written. The file held %2 bytes of that unfinished save; the %3 bytes it "
                                           "held before the save have been put back.")
                                .arg(ReadablePath(path))
                                .arg(unfinishedSize)
                                .arg(oldSize);
        } else if (fd >= 0) {
            messages << (write.restoring ? QStringLiteral("Quenlith ended while it was putting back the text that \"%1\" "
                                                          "held before a save that did not finish, and the file has "
                                                          "been changed since. It is left as it is now; the text it "
                                                          "held before that save is kept in \"%2\".")
                                         : QStringLiteral("Quenlith ended while it was saving \"%1\", before the new "
                                                          "text was all written, and the file has been changed since. "
                                                          "It is left as it is now; the text it held before that save "
                                                          "is kept in \"%2\"."))
                            .arg(ReadablePath(path), ReadablePath(copy));
        } else {
            messages << QStringLiteral("Quenlith ended while it was saving \"%1\", before the new text was all "
                                       "written, and the file is no longer the one it was writing. The text the "
                                       "file held before that save is kept in \"%2\".")
                            .arg(ReadablePath(path), ReadablePath(copy));
        }
        ::unlink(nativeRecord.constData());
    }
    return messages;
}

WriteStatus WriteTextFile(const QString &path, const QString &text, std::optional<TextEncoding> encoding,
                          QString *cause, LinkPolicy links, const QByteArray &converter)
{
    if (path.isEmpty())
        return WriteFileBytes(path, QByteArray(), cause);
    if (IsReadOnlyFile(path))
        return WriteStatus::ReadOnly;
    QByteArray through = converter;
    if (!encoding && through.isEmpty()) {
        QByteArray existing;
        TextEncoding onDisk = TextEncoding::Utf8;
        if (ReadFileBytes(path, &existing))
            DecodeText(existing, &onDisk, &through);
        encoding = onDisk;
    }
    const std::optional<QByteArray> bytes = EncodeText(text, encoding.value_or(TextEncoding::Utf8), nullptr, through);
    if (!bytes)
        return WriteStatus::Unrepresentable;
    return WriteFileBytes(path, *bytes, cause, links);
}

WriteStatus WriteTextFileChecked(const QString &path, const QString &text, std::optional<TextEncoding> encoding,
                                 QString *cause, LinkPolicy links, const QByteArray &converter)
{
    const WriteStatus status = WriteTextFile(path, text, encoding, cause, links, converter);
    if (status == WriteStatus::ReadOnly)
        ShowMessage(MessageIcon::Critical, LoadResText(1600));
    return status;
}

QString WriteFailureCause(int error)
{
    return writeCause(error);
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
    struct stat st;
    return !path.isEmpty() && ::stat(NativeFromPath(path).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FolderExists(const QString &path)
{
    struct stat st;
    return !path.isEmpty() && ::stat(NativeFromPath(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const QString &path)
{
    return !path.isEmpty() && isRegularFile(path);
}

QString GetShortPath(const QString &path)
{
    return FileExists(path) ? path : QString();
}

QString AbsolutePathAsGiven(const QString &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    const QString here = CurrentFolderPath();
    return here.endsWith(QLatin1Char('/')) ? here + path : here + QLatin1Char('/') + path;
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
struct FolderEntry {
    QString path;
    struct stat lst;
};

// The entries of the folder by name, by their bytes (a name that is no UTF-8 is listed as the file it is).
// Hidden entries (".git", ".htaccess") are no part of a site.
QList<FolderEntry> listFolder(const QString &folder)
{
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    QList<std::pair<QString, FolderEntry>> named;
    for (const QByteArray &native : NativeFolderEntries(folder)) {
        if (native.startsWith('.'))
            continue;
        FolderEntry entry;
        const QString name = PathFromNative(native);
        entry.path = base + name;
        if (::lstat(NativeFromPath(entry.path).constData(), &entry.lst) == 0)
            named.append({name, entry});
    }
    std::sort(named.begin(), named.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<FolderEntry> entries;
    for (const auto &item : std::as_const(named))
        entries << item.second;
    return entries;
}

bool mayRead(const QString &path, int mode = R_OK)
{
    return ::access(NativeFromPath(path).constData(), mode) == 0;
}

void collectTree(QStringList &list, const QString &folder, FileLinks fileLinks)
{
    const QList<FolderEntry> entries = listFolder(folder);
    for (const FolderEntry &entry : entries) {
        // A link is followed once, to what it names; a link that leads to no regular file is passed over.
        const bool link = S_ISLNK(entry.lst.st_mode);
        const bool regular = link ? fileLinks == FileLinks::Listed && isRegularFile(entry.path, true)
                                  : S_ISREG(entry.lst.st_mode);
        if (regular && mayRead(entry.path))
            list << entry.path;
    }
    // Folder links are never followed.
    for (const FolderEntry &entry : entries)
        if (S_ISDIR(entry.lst.st_mode) && mayRead(entry.path, R_OK | X_OK))
            collectTree(list, entry.path, fileLinks);
}
} // namespace

bool CollectFilesInFolderTree(QStringList &list, const QString &folder, FileLinks fileLinks)
{
    if (!FolderExists(folder))
        return false;
    collectTree(list, AbsolutePathAsGiven(folder), fileLinks);
    return true;
}

bool CollectSubFolders(QStringList &list, const QString &folder)
{
    if (!FolderExists(folder))
        return false;
    for (const FolderEntry &entry : listFolder(AbsolutePathAsGiven(folder)))
        if (S_ISDIR(entry.lst.st_mode))
            list << entry.path;
    return true;
}
