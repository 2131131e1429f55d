#include "shell/SettingsStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QHash>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QStandardPaths>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "shell/MessageReporter.h"
#include "shell/NativePaths.h"

namespace {
QString &overridePath()
{
    static QString path;
    return path;
}

// Sections and keys are stored whole: a "/" in a key would otherwise open a group, and a "\" is an escape.
QString storedKey(const QString &section, const QString &key)
{
    auto escape = [](QString s) {
        s.replace(QLatin1Char('%'), QStringLiteral("%25"));
        s.replace(QLatin1Char('/'), QStringLiteral("%2F"));
        s.replace(QLatin1Char('\\'), QStringLiteral("%5C"));
        return s;
    };
    return escape(section) + QLatin1Char('/') + escape(key);
}

// A value as the settings file holds it. The file is UTF-8 text, so a value that holds a path's bytes that are no
// UTF-8 (a preview copy in a folder named "d\xFF") would come back with U+FFFD in their place and name another
// file: such a value is kept as its bytes, which the file holds exactly, and read back as the same path.
QVariant storedValue(const QString &value)
{
    if (HasNonUtf8Bytes(value))
        return NativeFromPath(value);
    return value;
}

QString valueOfStored(const QVariant &stored)
{
    // A value edited by hand as a, b reads back from an INI file as a list; keep the text the user wrote.
    if (stored.typeId() == QMetaType::QStringList)
        return stored.toStringList().join(QStringLiteral(", "));
    if (stored.typeId() == QMetaType::QByteArray)
        return PathFromNative(stored.toByteArray());
    return stored.toString();
}

// Values saved "later": held here, seen by every reader at once, written in one go.
QHash<QString, QString> &pending()
{
    static QHash<QString, QString> values;
    return values;
}

bool &flushScheduled()
{
    static bool scheduled = false;
    return scheduled;
}

constexpr int kLaterDelayMs = 1000;

void flushAtExit()
{
    FlushPendingSettings();
}

// Tells the user once that the settings could not be written, until a write succeeds again.
void sayWritten(bool written, const QString &file)
{
    static bool told = false;
    if (written) {
        told = false;
        return;
    }
    if (told)
        return;
    told = true;
    // Said once the step that saved has ended: a message box in the middle of it would run the event loop there.
    ShowMessageSoon(MessageIcon::Exclamation, SettingsNotSavedMessage(file));
}

// A name in the settings file's folder that nothing has.
QString unusedNameBeside(const QString &file, const char *what)
{
    const QFileInfo info(file);
    for (;;) {
        const QString name = info.dir().filePath(QStringLiteral(".%1.%2-%3")
                                                     .arg(info.fileName(), QLatin1String(what))
                                                     .arg(QRandomGenerator::global()->generate(), 8, 16,
                                                          QLatin1Char('0')));
        struct stat st;
        if (::lstat(QFile::encodeName(name).constData(), &st) != 0)
            return name;
    }
}

bool syncPath(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// Writes the settings file with `changes` made to it. The whole new file is written beside it, read back and found
// to hold every setting before it is renamed over the old one: a write that fails (a full disk, a limit on the
// size of files, a folder that may not be written) never replaces the file, even where the file system reports the
// failure only once the file is closed. False when the file is left as it was.
bool writeSettings(const QHash<QString, QString> &changes)
{
    const QString file = settingsFilePath();
    QMap<QString, QVariant> expected;
    {
        QSettings store(file, QSettings::IniFormat);
        for (const QString &key : store.allKeys())
            expected.insert(key, store.value(key));
    }
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        expected.insert(it.key(), storedValue(it.value()));
    QDir().mkpath(QFileInfo(file).absolutePath());
    // What a run that ended while it wrote left beside the file (not what another instance is writing now).
    const QFileInfo info(file);
    for (const QFileInfo &left : info.dir().entryInfoList(
             {QStringLiteral(".%1.saving-*").arg(info.fileName()), QStringLiteral(".%1.checking-*").arg(info.fileName())},
             QDir::Files | QDir::Hidden | QDir::System)) {
        if (left.lastModified().secsTo(QDateTime::currentDateTime()) > 600)
            QFile::remove(left.filePath());
    }
    const QString scratch = unusedNameBeside(file, "saving");
    const QString check = unusedNameBeside(file, "checking");
    const auto removeScratch = qScopeGuard([&] {
        QFile::remove(scratch);
        QFile::remove(check);
    });
    {
        QSettings written(scratch, QSettings::IniFormat);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            written.setValue(it.key(), it.value());
        written.sync();
        if (written.status() != QSettings::NoError)
            return false;
    }
    // Read back under a name of its own, so that nothing kept from the write answers for the disk.
    if (::link(QFile::encodeName(scratch).constData(), QFile::encodeName(check).constData()) != 0)
        return false;
    {
        QSettings readBack(check, QSettings::IniFormat);
        if (readBack.status() != QSettings::NoError || readBack.allKeys().size() != expected.size())
            return false;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            if (readBack.value(it.key()) != it.value())
                return false;
        }
    }
    if (!syncPath(scratch, O_RDONLY) ||
        ::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(file).constData()) != 0)
        return false;
    syncPath(QFileInfo(file).absolutePath(), O_RDONLY | O_DIRECTORY);
    return true;
}

// Writes `changes`; those that could not be written wait with the values saved later, in use for the run, for the
// next write.
void write(const QHash<QString, QString> &changes)
{
    const bool written = writeSettings(changes);
    if (!written) {
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            pending().insert(it.key(), it.value());
    }
    sayWritten(written, settingsFilePath());
}
} // namespace

QString settingsFilePath()
{
    if (!overridePath().isEmpty())
        return overridePath();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(folder).filePath(QStringLiteral("Quenlith 3.5.ini"));
}

void setSettingsFilePath(const QString &path)
{
    // Values waiting to be written belong to the file they were saved for.
    FlushPendingSettings();
    overridePath() = path;
}

QString GetSetting(const QString &section, const QString &key, const QString &defaultValue)
{
    const auto waiting = pending().constFind(storedKey(section, key));
    if (waiting != pending().constEnd())
        return waiting.value();
    QSettings store(settingsFilePath(), QSettings::IniFormat);
    const QVariant v = store.value(storedKey(section, key));
    if (!v.isValid())
        return defaultValue;
    return valueOfStored(v);
}

void SaveSetting(const QString &section, const QString &key, const QString &value)
{
    const QString stored = storedKey(section, key);
    QHash<QString, QString> changes = std::exchange(pending(), {});
    changes.insert(stored, value);
    write(changes);
}

void SaveSettingLater(const QString &section, const QString &key, const QString &value)
{
    pending().insert(storedKey(section, key), value);
    if (flushScheduled())
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        FlushPendingSettings();
        return;
    }
    static const bool atExit = [] {
        qAddPostRoutine(flushAtExit);
        return true;
    }();
    Q_UNUSED(atExit);
    flushScheduled() = true;
    QTimer::singleShot(kLaterDelayMs, app, [] { FlushPendingSettings(); });
}

void FlushPendingSettings()
{
    flushScheduled() = false;
    if (pending().isEmpty())
        return;
    write(std::exchange(pending(), {}));
}

QString SettingsNotSavedMessage(const QString &path)
{
    return QStringLiteral("Quenlith could not save its settings: \"%1\" could not be written (the disk may be "
                          "full, or its folder may not be written). The file keeps the settings it held before; "
                          "the changes made now are used until Quenlith ends and are saved with the next setting "
                          "that can be written.")
        .arg(ReadablePath(path));
}

QString BooleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool GetBooleanSetting(const QString &section, const QString &key, bool defaultValue)
{
    return GetSetting(section, key, BooleanText(defaultValue)) == QLatin1String("True");
}

void SaveBooleanSetting(const QString &section, const QString &key, bool value)
{
    SaveSetting(section, key, BooleanText(value));
}

QString NumberWithLeadingBlank(qint64 value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

int LeadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    auto isDigit = [&](qsizetype k) { return k < n && text[k] >= QLatin1Char('0') && text[k] <= QLatin1Char('9'); };
    const qsizetype digitsStart = i;
    while (isDigit(i))
        ++i;
    bool anyDigit = i > digitsStart;
    if (i < n && text[i] == QLatin1Char('.')) {
        const qsizetype fraction = ++i;
        while (isDigit(i))
            ++i;
        anyDigit = anyDigit || i > fraction;
    }
    if (!anyDigit)
        return 0;
    qsizetype end = i;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype k = i + 1;
        if (k < n && (text[k] == QLatin1Char('+') || text[k] == QLatin1Char('-')))
            ++k;
        if (isDigit(k)) {
            while (isDigit(k))
                ++k;
            end = k;
        }
    }
    bool ok = false;
    const double value = text.mid(start, end - start).toDouble(&ok);
    if (!ok || std::isnan(value))
        return 0;
    const double rounded = std::nearbyint(value);
    if (rounded >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(rounded);
}
