#include "shell/UnsavedTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "shell/NativePaths.h"
#include "shell/TempFiles.h"
#include "shell/TextFiles.h"

namespace {
QString g_folder;

const char kMagic[] = "quenlith unsaved text 1";
const QString kPrefix = QStringLiteral("unsaved-");
const QString kDamagedPrefix = QStringLiteral("damaged-");
// The record's lines before the text: magic, path, kind, time, caption, length of the text.
constexpr int kRecordLines = 6;
// Larger than any text a window can hold in memory twice: a length beyond it is damage.
constexpr qint64 kMostBytes = qint64(1) << 31;

QByteArray kindName(UnsavedTextKind kind)
{
    return kind == UnsavedTextKind::PageStyleElement ? QByteArrayLiteral("page") : QByteArrayLiteral("sheet");
}

// The new name is made rename-safe: each run numbers its texts, and the process and the time set runs apart.
QString newFileName()
{
    static int counter = 0;
    return kPrefix + QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char('-') +
           QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') + QStringLiteral("%1").arg(++counter, 6, 10, QLatin1Char('0'));
}

// The record's text when the bytes are one whole record; std::nullopt for anything else.
std::optional<UnsavedText> parseRecord(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype at = 0;
    while (lines.size() < kRecordLines) {
        const qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            return std::nullopt;
        lines << bytes.mid(at, end - at);
        at = end + 1;
    }
    if (lines[0] != kMagic)
        return std::nullopt;
    UnsavedText unsaved;
    unsaved.path = PathFromNative(QByteArray::fromPercentEncoding(lines[1]));
    if (!unsaved.path.isEmpty() && !QFileInfo(unsaved.path).isAbsolute())
        return std::nullopt;
    if (lines[2] == kindName(UnsavedTextKind::PageStyleElement))
        unsaved.kind = UnsavedTextKind::PageStyleElement;
    else if (lines[2] != kindName(UnsavedTextKind::StyleSheet))
        return std::nullopt;
    // A page's style element always belongs to a page.
    if (unsaved.kind == UnsavedTextKind::PageStyleElement && unsaved.path.isEmpty())
        return std::nullopt;
    unsaved.time = QDateTime::fromString(QString::fromLatin1(lines[3]), Qt::ISODateWithMs);
    if (!unsaved.time.isValid())
        return std::nullopt;
    unsaved.caption = QString::fromUtf8(QByteArray::fromPercentEncoding(lines[4]));
    bool isNumber = false;
    const qint64 length = lines[5].toLongLong(&isNumber);
    if (!isNumber || length < 0 || length > kMostBytes || bytes.size() - at != length)
        return std::nullopt;
    unsaved.text = QString::fromUtf8(bytes.constData() + at, length);
    return unsaved;
}
} // namespace

QString UnsavedTextsFolder()
{
    if (!g_folder.isEmpty())
        return MakePrivateFolder(g_folder);
    return MakePrivateFolder(QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                                 .filePath(QStringLiteral("recovery")));
}

QString setUnsavedTextsFolder(const QString &folder)
{
    return std::exchange(g_folder, folder);
}

bool KeepUnsavedText(const UnsavedText &unsaved, QString *cause)
{
    const QString folder = UnsavedTextsFolder();
    if (folder.isEmpty()) {
        if (cause)
            *cause = QStringLiteral("no private folder for it can be made in your data folder");
        return false;
    }
    const QByteArray text = unsaved.text.toUtf8();
    const QByteArray record =
        QByteArray(kMagic) + '\n' + NativeFromPath(unsaved.path).toPercentEncoding() + '\n' +
        kindName(unsaved.kind) + '\n' +
        (unsaved.time.isValid() ? unsaved.time : QDateTime::currentDateTimeUtc()).toUTC().toString(Qt::ISODateWithMs).toLatin1() +
        '\n' + unsaved.caption.toUtf8().toPercentEncoding() + '\n' + QByteArray::number(text.size()) + '\n' + text;
    // The safe road of every save: a new file, written, flushed and synced, that takes its name once complete,
    // the folder synced after, so the name too is on disk before the program goes on to end.
    return WriteFileBytes(QDir(folder).filePath(newFileName()), record, cause) == WriteStatus::Written;
}

KeptUnsavedTexts::KeptUnsavedTexts()
{
    const QString folder = UnsavedTextsFolder();
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    // By name: the names begin with the time, so the texts come back in the order they were kept.
    const QStringList names = dir.entryList({kPrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        // A file still being written carries its writer's extra ending; only complete names are taken.
        if (name.contains(QLatin1Char('.')))
            continue;
        const QString path = dir.filePath(name);
        const int fd = ::open(NativeFromPath(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);  // another start offers it now
            continue;
        }
        QFile file;
        QByteArray bytes;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            bytes = file.readAll();
        const std::optional<UnsavedText> unsaved = parseRecord(bytes);
        if (!unsaved) {
            const QString aside = dir.filePath(kDamagedPrefix + name.mid(kPrefix.size()));
            const bool moved = QFile::rename(path, aside);
            m_messages << QStringLiteral("Quenlith kept unsaved text in \"%1\" when it was last ended, but that file "
                                         "is damaged and can't be opened. It is kept as \"%2\".")
                              .arg(path, moved ? aside : path);
            ::close(fd);
            continue;
        }
        m_texts << *unsaved;
        m_files << path;
        m_locks << fd;
    }
}

KeptUnsavedTexts::~KeptUnsavedTexts()
{
    for (const int fd : std::as_const(m_locks))
        if (fd >= 0)
            ::close(fd);
}

void KeptUnsavedTexts::remove(qsizetype index)
{
    if (index < 0 || index >= m_files.size() || m_files[index].isEmpty())
        return;
    QFile::remove(m_files[index]);
    m_files[index].clear();
}

bool UnsavedTextHasItsFile(const UnsavedText &unsaved)
{
    return !unsaved.path.isEmpty() && UnreadableFileCause(unsaved.path).isEmpty();
}

QString UnsavedTextOrphanCaption(const UnsavedText &unsaved)
{
    return QStringLiteral("%1 (unsaved text)").arg(ReadablePath(GetFileName(unsaved.path)));
}

QString UnsavedTextsQuestion(const QList<UnsavedText> &texts)
{
    if (texts.isEmpty())
        return QString();
    QStringList lines;
    for (const UnsavedText &unsaved : texts) {
        QString line;
        if (unsaved.path.isEmpty())
            line = QStringLiteral("%1 (never saved)").arg(unsaved.caption);
        else if (unsaved.kind == UnsavedTextKind::PageStyleElement)
            line = QStringLiteral("the style element of \"%1\"").arg(ReadablePath(unsaved.path));
        else
            line = QStringLiteral("\"%1\"").arg(ReadablePath(unsaved.path));
        if (!unsaved.path.isEmpty() && !UnsavedTextHasItsFile(unsaved)) {
            // On a line of its own, under the path it is about, however the box wraps the path.
            line += QStringLiteral("\n        the file is gone: opens as \"%1\"")
                        .arg(UnsavedTextOrphanCaption(unsaved));
        }
        lines << QStringLiteral("    ") + line;
    }
    return QStringLiteral("Quenlith was ended while these had unsaved changes:\n\n%1\n\n"
                          "Open the unsaved text?\n\n"
                          "Yes opens each in its window as a change that you can save, or undo to get back the "
                          "text on disk. No throws the unsaved text away. Cancel keeps it, to be offered again "
                          "at the next start.")
        .arg(lines.join(QLatin1Char('\n')));
}
