#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The recent-files list: paths, the most recently opened or saved first, each path once.
constexpr int kMaxRecentFiles = 10;

// The list with the path put at the top: an earlier entry of the same path (compared exactly, as paths are
// case-sensitive here) or of the same file on disk (a link to it) moves up instead of being repeated, and the oldest entries beyond the limit drop off.
// An empty path leaves the list as it is.
QStringList AddRecentFile(const QStringList &list, const QString &path, int limit = kMaxRecentFiles);

// The list is kept in the settings store ("RecentFiles": "Count" and one key per entry, "1" first), apart from
// the window layout, so that a layout that cannot be read does not take the list with it. std::nullopt when no
// list was ever stored there.
std::optional<QStringList> GetStoredRecentFiles();
void SaveRecentFiles(const QStringList &paths);
