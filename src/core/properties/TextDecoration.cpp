#include "properties/TextDecoration.h"

#include <QStringList>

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
