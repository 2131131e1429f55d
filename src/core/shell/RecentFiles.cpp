#include "shell/RecentFiles.h"

QStringList AddRecentFile(const QStringList &list, const QString &path, int limit)
{
    if (path.isEmpty())
        return list;
    QStringList result;
    result << path;
    for (const QString &entry : list) {
        if (result.size() >= limit)
            break;
        if (entry != path && !entry.isEmpty() && !result.contains(entry))
            result << entry;
    }
    return result;
}
