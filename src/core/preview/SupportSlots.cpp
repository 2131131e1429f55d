/*
 * Turns the support watcher's rows into its slots: each row's target name goes through
 * BrowserNameToShorthand for the title and its level through SupportIconOfLevel for the icon, and
 * SupportSlotToolTip turns the icon back into words. The functions share no state; the shorthand
 * table is built once, on first use.
 */
#include "preview/SupportSlots.h"

#include <QHash>

SupportIcon SupportIconOfLevel(int level)
{
    // Levels 1 and 2 share one picture, and any level outside 0 to 3, such as -1 or 12, falls to
    // the default and shows as unknown.
    switch (level) {
    case 0: return SupportIcon::Supported;
    case 1:
    case 2: return SupportIcon::Partly;
    case 3: return SupportIcon::NotSupported;
    default: return SupportIcon::Unknown;
    }
}

QString BrowserNameToShorthand(const QString &targetName)
{
    static const QHash<QString, QString> shorthands = {
        {QStringLiteral("Netscape 4"), QStringLiteral("ns4")},
        {QStringLiteral("Netscape 6"), QStringLiteral("ns6")},
        {QStringLiteral("Netscape 7"), QStringLiteral("ns7")},
        {QStringLiteral("Mozilla 1.5"), QStringLiteral("mz1.5")},
        {QStringLiteral("Internet Explorer 4"), QStringLiteral("ie4")},
        {QStringLiteral("Internet Explorer 5"), QStringLiteral("ie5")},
        {QStringLiteral("Internet Explorer 5.5"), QStringLiteral("ie5.5")},
        {QStringLiteral("Internet Explorer 6"), QStringLiteral("ie6")},
        {QStringLiteral("Opera 3.5"), QStringLiteral("o3.5")},
        {QStringLiteral("Opera 5"), QStringLiteral("o5")},
        {QStringLiteral("Opera 7"), QStringLiteral("o7")},
        {QStringLiteral("Safari 1.2"), QStringLiteral("sf")},
        {QStringLiteral("CSS1"), QStringLiteral("css1")},
        {QStringLiteral("CSS2"), QStringLiteral("css2")},
        {QStringLiteral("CSS3 Mobile Profile"), QStringLiteral("mp")},
    };
    // The lookup is exact, so "netscape 4", or "Netscape 4" with a trailing space, gives "?".
    return shorthands.value(targetName, QStringLiteral("?"));
}

QList<SupportSlot> SupportSlotsOf(const QList<BrowserSupportRow> &rows)
{
    QList<SupportSlot> result;
    // Rows past the slot count are dropped: 16 rows give 14 slots, and the last two rows get none.
    const qsizetype count = qMin<qsizetype>(rows.size(), kSupportSlotCount);
    result.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const BrowserSupportRow &row = rows.at(i);
        result.append({BrowserNameToShorthand(row.browser), row.browser, row.level, SupportIconOfLevel(row.level)});
    }
    return result;
}

QString SupportSlotToolTip(const SupportSlot &slot)
{
    QString meaning;
    switch (slot.icon) {
    case SupportIcon::Supported: meaning = QStringLiteral("supported"); break;
    case SupportIcon::Partly: meaning = QStringLiteral("partly supported"); break;
    case SupportIcon::NotSupported: meaning = QStringLiteral("not supported"); break;
    case SupportIcon::Unknown:
        // Only the unknown case names its level, since the other icons already say what the level
        // means: level 12 reads "support unknown (level 12)".
        meaning = QStringLiteral("support unknown (level %1)").arg(slot.level);
        break;
    }
    return slot.browser + QStringLiteral(": ") + meaning;
}
