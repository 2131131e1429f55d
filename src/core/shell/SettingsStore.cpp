#include "shell/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QStandardPaths>
#include <QStringList>

#include <cmath>
#include <limits>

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
    // A value edited by hand as a, b reads back from an INI file as a list; keep the text the user wrote.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

void SaveSetting(const QString &section, const QString &key, const QString &value)
{
    QSettings store(settingsFilePath(), QSettings::IniFormat);
    const QString stored = storedKey(section, key);
    pending().remove(stored);
    store.setValue(stored, value);
    store.sync();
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
    QSettings store(settingsFilePath(), QSettings::IniFormat);
    for (auto it = pending().cbegin(); it != pending().cend(); ++it)
        store.setValue(it.key(), it.value());
    pending().clear();
    store.sync();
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
