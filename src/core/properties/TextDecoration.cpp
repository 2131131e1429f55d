#include "properties/TextDecoration.h"

#include <QStringList>

#include "properties/DeclarationValue.h"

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

TextDecorationTicks TextDecorationTicksFor(const QString &value)
{
    const QString v = value.toLower();
    TextDecorationTicks ticks;
    ticks.none = v.contains(QLatin1String("none"));
    ticks.underline = v.contains(QLatin1String("underline"));
    ticks.overline = v.contains(QLatin1String("overline"));
    ticks.lineThrough = v.contains(QLatin1String("line-through"));
    ticks.blink = v.contains(QLatin1String("blink"));
    return ticks;
}

QStringList TextDecorationKeptWords(const QString &value)
{
    QStringList kept;
    for (const QString &word : splitCssTokens(splitImportant(value, nullptr))) {
        // A word that ticks a box is the box's; every other word stays as written.
        if (TextDecorationTicksFor(word) == TextDecorationTicks())
            kept << word;
    }
    return kept;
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
