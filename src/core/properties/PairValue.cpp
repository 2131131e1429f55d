#include "properties/PairValue.h"

#include "model/CssTokens.h"
#include "model/CssValueComponents.h"

#include <algorithm>

PairParts SplitPairValue(const QString &value)
{
    // The first blank outside the value's parts: a calc() or a string keeps its blanks.
    const std::vector<CssRange> parts = splitValueParts(value);
    // Three or four parts are two keywords, each with an offset after it or not (`right 10px top`,
    // `left 5% bottom 2em`): the first keyword goes with its offset.
    if (parts.size() >= 3 && parts.size() <= 4) {
        const auto isKeyword = [&](const CssRange &r) {
            const QStringView part = r.in(value);
            return cssIsNameStart(part.front().unicode()) && !part.contains(u'(');
        };
        if (isKeyword(parts[0])) {
            const size_t firstEnd = isKeyword(parts[1]) ? 1 : 2;
            return {value.left(parts[firstEnd - 1].end), value.mid(parts[firstEnd].start), true};
        }
    }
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
