#include "properties/TextDecoration.h"

#include <QStringList>

#include "model/CssTokens.h"
#include "properties/ColourEditorModes.h"
#include "properties/DeclarationValue.h"
#include "properties/ShorthandParts.h"

QString TextDecorationValue(const TextDecorationTicks &ticks)
{
    if (ticks.none)
        return QStringLiteral("none");
    QStringList words;
    if (ticks.underline)
        words << QStringLiteral("underline");
    if (ticks.overline)
        words << QStringLiteral("overline");
    if (ticks.lineThrough)
        words << QStringLiteral("line-through");
    if (ticks.blink)
        words << QStringLiteral("blink");
    return words.join(QLatin1Char(' '));
}

namespace {

TextDecorationTicks ticksOfPart(const QString &part)
{
    const QString v = part.toLower();
    TextDecorationTicks ticks;
    ticks.none = v.contains(QLatin1String("none"));
    ticks.underline = v.contains(QLatin1String("underline"));
    ticks.overline = v.contains(QLatin1String("overline"));
    ticks.lineThrough = v.contains(QLatin1String("line-through"));
    ticks.blink = v.contains(QLatin1String("blink"));
    return ticks;
}

bool ticksAny(const TextDecorationTicks &ticks)
{
    return !(ticks == TextDecorationTicks());
}

bool isLineStyle(const QString &part)
{
    static const QStringList styles = {QStringLiteral("solid"), QStringLiteral("double"), QStringLiteral("dotted"),
                                       QStringLiteral("dashed"), QStringLiteral("wavy")};
    return styles.contains(part.toLower());
}

} // namespace

TextDecorationTicks TextDecorationTicksFor(const QString &value)
{
    TextDecorationTicks all;
    for (const QString &part : shorthandValueParts(splitImportant(value, nullptr))) {
        if (isDeferredValueFunction(part))
            continue;
        const TextDecorationTicks ticks = ticksOfPart(part);
        all.none = all.none || ticks.none;
        all.underline = all.underline || ticks.underline;
        all.overline = all.overline || ticks.overline;
        all.lineThrough = all.lineThrough || ticks.lineThrough;
        all.blink = all.blink || ticks.blink;
    }
    return all;
}

QStringList TextDecorationKeptWords(const QString &value)
{
    QStringList kept;
    for (const QString &word : shorthandValueParts(splitImportant(value, nullptr))) {
        // A word that ticks a box is the box's; every other word stays as written.
        if (isDeferredValueFunction(word) || !ticksAny(ticksOfPart(word)))
            kept << word;
    }
    return kept;
}

TextDecorationReading ReadTextDecoration(const QString &value)
{
    TextDecorationReading reading;
    const QString text = splitImportant(value, nullptr);
    reading.ticks = TextDecorationTicksFor(text);
    reading.kept = TextDecorationKeptWords(text);
    if (isCssWideKeyword(text)) {
        reading.replacedByTicks = text;
        return reading;
    }
    // Slots: 0 the line, 1 its style, 2 its colour.
    const PartPlacement placed = placeShorthandParts(text, 3, [](const QString &part, bool deferred) {
        if (deferred)
            return -1;
        if (ticksAny(ticksOfPart(part)))
            return 0;
        if (isLineStyle(part))
            return 1;
        return IsColourToken(part) ? 2 : -1;
    });
    reading.undecidedPart = placed.undecided;
    for (qsizetype i = 0; placed.undecided.isEmpty() && i < placed.parts.size(); ++i) {
        if (placed.slotOf[i] == 0 && isDeferredValueFunction(placed.parts[i]))
            reading.replacedByTicks = placed.parts[i];
    }
    return reading;
}

QString TextDecorationValueKeeping(const TextDecorationTicks &ticks, const QStringList &kept)
{
    QStringList words;
    const QString lines = TextDecorationValue(ticks);
    if (!lines.isEmpty())
        words << lines;
    words << kept;
    return words.join(QLatin1Char(' '));
}
