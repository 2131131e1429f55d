#include "properties/PairValue.h"

#include "model/CssTokens.h"
#include "model/CssValueComponents.h"
#include "model/CssValueSyntax.h"

#include <QStringList>

#include <algorithm>
#include <optional>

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
// A unit chosen while no number stands before it ("%", "px").
bool isUnitAlone(const QString &part)
{
    const CssValueComponents components = readValueComponents(part);
    return components.items.size() == 1
           && (components.items.front().kind == CssValueComponent::Delim
               || (components.items.front().kind == CssValueComponent::Ident && isCssLengthUnit(part.trimmed())));
}

enum class Axis { Either, Horizontal, Vertical };

// What one part of a position places, as the property's grammar reads it.
struct PositionPart {
    enum Kind { Empty, Keyword, KeywordWithOffset, Offset, Other } kind = Empty;
    Axis axis = Axis::Either;   // of a keyword: the axis it places
    QString text;               // trimmed
};

// The axis a keyword places, by what the grammar lets stand beside an offset: one that may come before an offset
// (`left 0`) and not after one places the horizontal axis, one that may come after one (`0 top`) and not before
// the vertical axis, one that may do both (`center`) either. A word that may do neither places no axis.
std::optional<Axis> keywordAxis(const CssSyntaxData &grammar, const QString &property, QStringView keyword)
{
    const bool before = grammar.fits(property, keyword.toString() + QStringLiteral(" 0")) == CssFit::Fits;
    const bool after = grammar.fits(property, QStringLiteral("0 ") + keyword.toString()) == CssFit::Fits;
    if (before && after)
        return Axis::Either;
    if (before)
        return Axis::Horizontal;
    if (after)
        return Axis::Vertical;
    return std::nullopt;
}

PositionPart readPositionPart(const CssSyntaxData &grammar, const QString &property, const QString &part)
{
    PositionPart read;
    read.text = part.trimmed();
    const CssValueComponents components = readValueComponents(read.text);
    const auto &items = components.items;
    if (items.empty())
        return read;
    read.kind = PositionPart::Other;
    if (items.front().kind == CssValueComponent::Ident) {
        const std::optional<Axis> axis = keywordAxis(grammar, property, items.front().range.in(read.text));
        if (!axis || items.size() > 2 || (items.size() == 2 && items.back().kind == CssValueComponent::Ident))
            return read;
        read.axis = *axis;
        read.kind = items.size() == 1 ? PositionPart::Keyword : PositionPart::KeywordWithOffset;
    } else if (items.size() == 1 && grammar.fits(property, read.text) == CssFit::Fits) {
        read.kind = PositionPart::Offset;
    }
    return read;
}

Axis otherAxis(Axis axis)
{
    return axis == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal;
}

QString refused(const QString &property, const QString &why)
{
    return QStringLiteral("%1: %2; nothing was written.").arg(property, why);
}
} // namespace

PairWrite PairValueToWrite(const QString &property, const QString &first, const QString &second)
{
    if (isUnitAlone(first) || isUnitAlone(second))
        return {QString(), refused(property, QStringLiteral("a unit needs its number"))};
    const QString emptyFirst = EmptyPairFirstPart(property);
    const QString joined = JoinPairValue(first, second, emptyFirst);
    if (joined.isEmpty())
        return {joined, QString()};
    const QString lower = property.toLower();
    const CssSyntaxData &grammar = CssSyntaxData::program();
    const PositionPart parts[2] = {
        readPositionPart(grammar, lower, first.trimmed().isEmpty() && !second.trimmed().isEmpty() ? emptyFirst : first),
        readPositionPart(grammar, lower, second)};
    // A keyword with its offset standing alone would be read as two axes (`right 10px`: 10px from the top).
    const bool edgeAlone = parts[0].kind == PositionPart::KeywordWithOffset && parts[1].kind == PositionPart::Empty;
    const CssFit fit = grammar.fits(lower, joined);
    if (fit == CssFit::Undecided || (fit == CssFit::Fits && !edgeAlone))
        return {joined, QString()};
    // Without a keyword there is no axis to keep (two offsets, border-spacing's lengths): a bad pair is written
    // as it stands, and its field shows it as bad.
    const auto placesAnAxis = [](const PositionPart &part) {
        return part.kind == PositionPart::Keyword || part.kind == PositionPart::KeywordWithOffset;
    };
    if (!placesAnAxis(parts[0]) && !placesAnAxis(parts[1]))
        return {joined, QString()};
    for (const PositionPart &part : parts) {
        if (part.kind == PositionPart::Other)
            return {QString(), refused(property, QStringLiteral("\"%1\" places no axis, so \"%2\" is no value CSS reads")
                                                     .arg(part.text, joined))};
    }
    // Each part keeps the axis it places as written; a part that does not say (an offset, `center`, an emptied
    // part) places the axis the other leaves.
    Axis axes[2] = {parts[0].kind == PositionPart::Offset ? Axis::Either : parts[0].axis,
                    parts[1].kind == PositionPart::Offset ? Axis::Either : parts[1].axis};
    if (axes[0] != Axis::Either && axes[0] == axes[1])
        return {QString(), refused(property, QStringLiteral("\"%1\" and \"%2\" both place the %3 axis")
                                                 .arg(parts[0].text, parts[1].text,
                                                      axes[0] == Axis::Horizontal ? QStringLiteral("horizontal")
                                                                                  : QStringLiteral("vertical")))};
    if (axes[0] == Axis::Either)
        axes[0] = axes[1] == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal;
    if (axes[1] == Axis::Either)
        axes[1] = otherAxis(axes[0]);
    // Written in the form that says what each part means: an offset beside a keyword gets the keyword of the edge
    // a bare offset is measured from (`right 10px top 50%`), an emptied part the centre it stands for.
    QStringList written;
    for (int i = 0; i < 2; ++i) {
        if (parts[i].kind == PositionPart::Empty)
            written << QStringLiteral("center");
        else if (parts[i].kind == PositionPart::Offset)
            written << (axes[i] == Axis::Horizontal ? QStringLiteral("left ") : QStringLiteral("top ")) + parts[i].text;
        else
            written << parts[i].text;
    }
    const QString mended = written.join(QLatin1Char(' '));
    if (grammar.fits(lower, mended) == CssFit::Fits)
        return {mended, QString()};
    return {QString(), refused(property, QStringLiteral("\"%1\" is no value CSS reads").arg(joined))};
}
