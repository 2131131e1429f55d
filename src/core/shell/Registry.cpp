#include "shell/Registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTextStream>

#include "shell/DesktopEntry.h"
#include "shell/SettingsStore.h"
#include "shell/TextFiles.h"

namespace {
const QString kSection = QStringLiteral("Registry");

QString rootName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::ClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT");
    case RegistryRoot::LocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case RegistryRoot::CurrentUser: break;
    }
    return QStringLiteral("HKEY_CURRENT_USER");
}

// The root and the key's parts, lower-cased, joined by single "\"s. A key's own entry is stored under this
// text; its values under this text, "\\" twice, and the value name: a normalised key path never holds two
// "\"s in a row, so no key and value can share a stored name.
QString normalisedKey(RegistryRoot root, const QString &keyPath)
{
    QStringList parts{rootName(root)};
    parts += keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\')).toLower();
}

QString valueEntry(const RegistryKey &key, const QString &valueName)
{
    return normalisedKey(key.root, key.path) + QStringLiteral("\\\\") + valueName.toLower();
}

bool keyExists(RegistryRoot root, const QString &keyPath)
{
    return !GetSetting(kSection, normalisedKey(root, keyPath)).isEmpty();
}
} // namespace

void CreateNewKey(RegistryRoot root, const QString &keyPath)
{
    const QStringList parts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString path;
    for (const QString &part : parts) {
        path += QLatin1Char('\\') + part;
        if (!keyExists(root, path))
            SaveSetting(kSection, normalisedKey(root, path), QStringLiteral("key"));
    }
}

bool OpenKey(RegistryRoot root, const QString &keyPath, RegistryKey *key)
{
    if (keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts).isEmpty() || !keyExists(root, keyPath))
        return false;
    if (key)
        *key = RegistryKey{root, keyPath};
    return true;
}

void SetKeyValue(RegistryRoot root, const QString &keyPath, const QString &valueName, const QVariant &value,
                 int valueType)
{
    RegistryKey key;
    if (OpenKey(root, keyPath, &key))
        SetValueEx(key, valueName, valueType, value);
}

QVariant QueryValue(RegistryRoot root, const QString &keyPath, const QString &valueName)
{
    RegistryKey key;
    QVariant value;
    if (!OpenKey(root, keyPath, &key) || QueryValueEx(key, valueName, value) != kRegistrySuccess)
        return QVariant();
    return value;
}

qint32 SetValueEx(const RegistryKey &key, const QString &valueName, int valueType, const QVariant &value)
{
    if (!keyExists(key.root, key.path))
        return kRegistryNotFound;
    // The stored form: the type code, ":" and the value's text.
    if (valueType == REG_SZ)
        SaveSetting(kSection, valueEntry(key, valueName), QStringLiteral("1:") + value.toString());
    else if (valueType == REG_DWORD)
        SaveSetting(kSection, valueEntry(key, valueName), QStringLiteral("4:") + QString::number(value.toInt()));
    return kRegistrySuccess;
}

qint32 QueryValueEx(const RegistryKey &key, const QString &valueName, QVariant &value)
{
    if (!keyExists(key.root, key.path))
        return kRegistryNotFound;
    const QString stored = GetSetting(kSection, valueEntry(key, valueName));
    if (stored.isEmpty())
        return kRegistryNotFound;
    if (stored.startsWith(QLatin1String("1:"))) {
        value = stored.mid(2);
        return kRegistrySuccess;
    }
    bool ok = false;
    const qint32 number = stored.startsWith(QLatin1String("4:")) ? stored.mid(2).toInt(&ok) : 0;
    if (!ok)
        return -1;
    value = number;
    return kRegistrySuccess;
}

namespace {
QString canonicalProgram(const QString &program)
{
    if (program.isEmpty())
        return QString();
    const QString found = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    return found.isEmpty() ? QString() : QFileInfo(found).canonicalFilePath();
}

struct DesktopEntry {
    QString name, localizedName, exec, tryExec;
    bool hidden = false;
};

DesktopEntry readDesktopEntry(const QString &path)
{
    const QHash<QString, QString> group = DesktopEntryGroup(ReadTextFile(path));
    const QString localeKey = QStringLiteral("Name[%1]").arg(QLocale().name().section(QLatin1Char('_'), 0, 0));
    DesktopEntry entry;
    entry.name = group.value(QStringLiteral("Name"));
    entry.localizedName = group.value(localeKey);
    entry.exec = group.value(QStringLiteral("Exec"));
    entry.tryExec = group.value(QStringLiteral("TryExec"));
    entry.hidden = group.value(QStringLiteral("Hidden")) == QLatin1String("true")
                   || group.value(QStringLiteral("NoDisplay")) == QLatin1String("true");
    return entry;
}
} // namespace

QString GetFileDescription(const QString &programPath)
{
    return GetFileDescription(programPath,
                              QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation));
}

QString GetFileDescription(const QString &programPath, const QStringList &applicationFolders)
{
    if (programPath.isEmpty())
        return QString();
    const QString wanted = QFileInfo(programPath).canonicalFilePath();
    if (!wanted.isEmpty()) {
        // A visible entry wins over one that is hidden from menus (helpers, URL handlers).
        QString hiddenMatch;
        for (const QString &folder : applicationFolders) {
            QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const DesktopEntry entry = readDesktopEntry(it.next());
                const QString name = entry.localizedName.isEmpty() ? entry.name : entry.localizedName;
                if (name.isEmpty())
                    continue;
                if (canonicalProgram(DesktopExecProgram(entry.exec)) != wanted
                    && canonicalProgram(entry.tryExec) != wanted)
                    continue;
                if (!entry.hidden)
                    return name;
                if (hiddenMatch.isEmpty())
                    hiddenMatch = name;
            }
        }
        if (!hiddenMatch.isEmpty())
            return hiddenMatch;
    }
    return GetFileName(programPath);
}
