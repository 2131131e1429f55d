#include "shell/SettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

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
    overridePath() = path;
}

QString GetSetting(const QString &section, const QString &key, const QString &defaultValue)
{
    QSettings store(settingsFilePath(), QSettings::IniFormat);
    const QVariant v = store.value(storedKey(section, key));
    return v.isValid() ? v.toString() : defaultValue;
}

void SaveSetting(const QString &section, const QString &key, const QString &value)
{
    QSettings store(settingsFilePath(), QSettings::IniFormat);
    store.setValue(storedKey(section, key), value);
    store.sync();
}
