#include "shell/RecentFiles.h"

#include "shell/NativePaths.h"
#include "shell/SettingsStore.h"

QStringList AddRecentFile(const QStringList &list, const QString &path, int limit)
{
    if (path.isEmpty())
        return list;
    QStringList result;
    result << path;
    for (const QString &entry : list) {
        if (result.size() >= limit)
            break;
        if (entry != path && !entry.isEmpty() && !result.contains(entry) && !SameFileOnDisk(entry, path))
            result << entry;
    }
    return result;
}

namespace {
const QString kRecentSection = QStringLiteral("RecentFiles");
const QString kCountKey = QStringLiteral("Count");
} // namespace

std::optional<QStringList> GetStoredRecentFiles()
{
    const QString count = GetSetting(kRecentSection, kCountKey);
    if (count.isNull())
        return std::nullopt;
    bool ok = false;
    const int n = count.trimmed().toInt(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    QStringList paths;
    for (int i = 1; i <= qMin(n, kMaxRecentFiles); ++i) {
        const QString path = PathFromStored(GetSetting(kRecentSection, QString::number(i)));
        if (!path.isEmpty() && !paths.contains(path))
            paths << path;
    }
    return paths;
}

void SaveRecentFiles(const QStringList &paths)
{
    // In one write of the settings file.
    const qsizetype n = qMin<qsizetype>(paths.size(), kMaxRecentFiles);
    for (qsizetype i = 0; i < n; ++i)
        SaveSettingLater(kRecentSection, QString::number(i + 1), StoredFromPath(paths.at(i)));
    SaveSettingLater(kRecentSection, kCountKey, QString::number(n));
    FlushPendingSettings();
}
