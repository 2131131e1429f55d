#include "properties/PairValue.h"

PairParts SplitPairValue(const QString &value)
{
    const qsizetype blank = value.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {value, QString(), false};
    return {value.left(blank), value.mid(blank + 1), true};
}

QString JoinPairValue(const QString &first, const QString &second)
{
    QString joined = first + QLatin1Char(' ') + second;
    while (joined.endsWith(QLatin1Char(' ')))
        joined.chop(1);
    return joined;
}

bool PositionUsesOffsets(const QString &position)
{
    return position == QLatin1String("relative") || position == QLatin1String("fixed")
           || position == QLatin1String("absolute");
}
