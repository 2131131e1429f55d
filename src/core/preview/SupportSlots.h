#pragma once

#include <QList>
#include <QString>

#include "model/FeatureTitles.h"

// What the support watcher shows: a short title and a support icon per target browser, in at most fourteen
// slots (targets beyond the fourteenth have no slot).

constexpr int kSupportSlotCount = 14;

// The picture of a support level: 0 supported, 1 and 2 partly supported, 3 not supported; any other level
// (a two-digit or negative one in a warnings file) has no picture of its own and shows as unknown.
enum class SupportIcon { Supported, Partly, NotSupported, Unknown };
SupportIcon SupportIconOfLevel(int level);

// "ns4", "ie5.5", "css2", ...: the short title of a target name (exact comparison of the whole name); "?" for
// any other name, "Mozilla 1.0" among them.
QString BrowserNameToShorthand(const QString &targetName);

struct SupportSlot {
    QString title;    // the short title
    QString browser;  // the full target name
    int level = 0;
    SupportIcon icon = SupportIcon::Supported;
    bool operator==(const SupportSlot &) const = default;
};

// The slots of the support rows, in row order, at most kSupportSlotCount.
QList<SupportSlot> SupportSlotsOf(const QList<BrowserSupportRow> &rows);

// The tool tip of a slot: the target's full name and what its level means.
QString SupportSlotToolTip(const SupportSlot &slot);
