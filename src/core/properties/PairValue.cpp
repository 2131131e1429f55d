#include "properties/PairValue.h"

#include "model/CssTokens.h"
#include "model/CssValueComponents.h"
#include "model/CssValueSyntax.h"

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

namespace {
// The keyword a part begins with ("right" of `right 10px`), "" when it begins with none.
QString leadingKeyword(const QString &part)
{
    const CssValueComponents components = readValueComponents(part);
    if (components.items.empty() || components.items.front().kind != CssValueComponent::Ident)
        return QString();
    return components.items.front().range.in(part).toString();
}

// A keyword with an offset after it: two components, the first a keyword.
bool isEdgeOffset(const QString &part)
{
    return readValueComponents(part).items.size() == 2 && !leadingKeyword(part).isEmpty();
}

// One component that is a length or a percentage with no keyword.
bool isBareOffset(const QString &part)
{
    const CssValueComponents components = readValueComponents(part);
    return components.items.size() == 1 && components.items.front().kind != CssValueComponent::Ident;
}

// A unit chosen while no number stands before it ("%", "px").
bool isUnitAlone(const QString &part)
{
    const CssValueComponents components = readValueComponents(part);
    return components.items.size() == 1
           && (components.items.front().kind == CssValueComponent::Delim
               || (components.items.front().kind == CssValueComponent::Ident && isCssLengthUnit(part.trimmed())));
}
} // namespace

PairWrite PairValueToWrite(const QString &property, const QString &first, const QString &second)
{
    const QString lower = property.toLower();
    if (isUnitAlone(first) || isUnitAlone(second))
        return {QString(), QStringLiteral("%1: a unit needs its number; nothing was written.").arg(property)};
    QString joined = JoinPairValue(first, second, EmptyPairFirstPart(property));
    const CssSyntaxData &grammar = CssSyntaxData::program();
    if (joined.isEmpty() || grammar.fits(lower, joined) != CssFit::DoesNotFit)
        return {joined, QString()};
    // A keyword with its offset on one axis needs a keyword on the other: a bare offset is one from the top or
    // the left edge, so that keyword says the same.
    QString mended;
    if (isEdgeOffset(first) && isBareOffset(second))
        mended = JoinPairValue(first, QStringLiteral("top ") + second);
    else if (isEdgeOffset(second) && isBareOffset(first))
        mended = JoinPairValue(QStringLiteral("left ") + first, second);
    if (!mended.isEmpty() && grammar.fits(lower, mended) == CssFit::Fits)
        return {mended, QString()};
    // Any other bad pair is written as it stands, and its field shows it as bad.
    return {joined, QString()};
}
