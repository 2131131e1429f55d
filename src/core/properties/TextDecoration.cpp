#include "properties/TextDecoration.h"

#include <QStringList>

#include "model/CssTokens.h"
#include "model/CssValueComponents.h"
#include "model/DeclarationBlock.h"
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

// The line a part of the value is as CSS reads it: one identifier, escapes undone ("underl\69 ne" is underline),
// in any letter case. A word that only holds a line's name ("nonesuch", "underline\9", a var() named so) is none.
TextDecorationTicks ticksOfPart(const QString &part)
{
    TextDecorationTicks ticks;
    const QStringList keywords = valueKeywords(part);
    if (keywords.size() != 1 || readValueComponents(part).items.size() != 1)
        return ticks;
    const QString &word = keywords.front();
    ticks.none = word == QLatin1String("none");
    ticks.underline = word == QLatin1String("underline");
    ticks.overline = word == QLatin1String("overline");
    ticks.lineThrough = word == QLatin1String("line-through");
    ticks.blink = word == QLatin1String("blink");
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
    const QStringList keywords = valueKeywords(part);
    return keywords.size() == 1 && styles.contains(keywords.front());
}

} // namespace

TextDecorationTicks TextDecorationTicksFor(const QString &value)
{
    TextDecorationTicks all;
    const QString text = splitImportant(value, nullptr);
    // An old browser's hack (`underline\9`) is no value current browsers read: it ticks nothing, as its
    // keyword reads as no line.
    if (isDroppedHack(text))
        return all;
    for (const QString &part : shorthandValueParts(text)) {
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
    const QString text = splitImportant(value, nullptr);
    // A hacked value gives way to the boxes whole, as Bold replaces `bold\9`.
    if (isDroppedHack(text))
        return kept;
    for (const QString &word : shorthandValueParts(text)) {
        // A word that ticks a box is the box's; every other word stays as written.
        if (!ticksAny(ticksOfPart(word)))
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
