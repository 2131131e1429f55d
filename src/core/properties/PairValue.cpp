#include "properties/PairValue.h"

#include "model/CssTokens.h"

#include <algorithm>

PairParts SplitPairValue(const QString &value)
{
    // The first blank outside the value's parts: a calc() or a string keeps its blanks.
    const std::vector<CssRange> parts = splitValueParts(value);
    auto insidePart = [&](qsizetype at) {
        return std::any_of(parts.cbegin(), parts.cend(), [at](const CssRange &r) { return at >= r.start && at < r.end; });
    };
    for (qsizetype blank = value.indexOf(u' '); blank >= 0; blank = value.indexOf(u' ', blank + 1)) {
        if (!insidePart(blank))
            return {value.left(blank), value.mid(blank + 1), true};
    }
    return {value, QString(), false};
}

QString JoinPairValue(const QString &first, const QString &second, const QString &emptyFirst)
{
    const bool firstEmpty = first.trimmed().isEmpty() && !second.trimmed().isEmpty() && !emptyFirst.isEmpty();
    QString joined = (firstEmpty ? emptyFirst : first) + QLatin1Char(' ') + second;
    while (joined.endsWith(QLatin1Char(' ')))
        joined.chop(1);
    return joined;
}

bool PositionUsesOffsets(const QString &position)
{
    return position == QLatin1String("relative") || position == QLatin1String("fixed")
           || position == QLatin1String("absolute");
}

QString EmptyPairFirstPart(const QString &property)
{
    return property.compare(QLatin1String("background-position"), Qt::CaseInsensitive) == 0 ? QStringLiteral("center")
                                                                                           : QStringLiteral("0");
}
