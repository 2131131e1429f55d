#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

// Titles of features (a selector kind below 1000 or a PropertyNumber from 1000 up) and the rows that tell
// how well each target browser supports one.

// "Class Selector", "@import Rule", "@font-face Rule", "Keyframe Selector", ...; "Contents" for 0, 3 (@page) and
// any other code.
QString GetSelectorTypeName(int selectorType);

// The topic of the support views while no sheet is open: the watcher names no feature and lists no browser, and
// the info pages show their contents page.
constexpr int kNoTopic = 0;

// Below 1000 the selector kind's title, from 1000 up the property name ("generic" for 1000).
QString GetInfoItemTitle(int featureCode);

// The level a warnings entry spells in its last two characters: blanks skipped, then an optional sign and
// digits; 0 when they spell no number ("03" and " 3" give 3, a trailing line break gives 0).
int SupportLevelOfEntry(const QString &entry);

struct BrowserSupportRow {
    QString browser;
    int level = 0;   // 0 supported, 1 and 2 partly supported, 3 not supported; other values passed on
    bool operator==(const BrowserSupportRow &) const = default;
};

// One row per target browser, in target order: the level of the first warnings entry that begins with the
// feature's title (exact comparison, case included), or 0 when the browser lists no such entry.
QList<BrowserSupportRow> BuildBrowserSupportRows(int featureCode);

// The same over given targets and a given reader of a target's warnings entries.
using SupportWarningsReader = std::function<QStringList(const QString &targetName)>;
QList<BrowserSupportRow> BuildBrowserSupportRows(int featureCode, const QStringList &targets,
                                                 const SupportWarningsReader &warningsOf);
