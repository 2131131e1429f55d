#pragma once

#include <QString>
#include <QStringList>

// The recent-files list: paths, the most recently opened or saved first, each path once.
constexpr int kMaxRecentFiles = 10;

// The list with the path put at the top: an earlier entry of the same path (compared exactly, as paths are
// case-sensitive here) moves up instead of being repeated, and the oldest entries beyond the limit drop off.
// An empty path leaves the list as it is.
QStringList AddRecentFile(const QStringList &list, const QString &path, int limit = kMaxRecentFiles);
