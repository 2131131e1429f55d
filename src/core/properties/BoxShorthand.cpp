#include "properties/BoxShorthand.h"

#include <algorithm>

BoxShorthand ReadBoxShorthand(const QString &value)
{
    BoxShorthand shorthand;
    shorthand.values = splitCssTokens(splitImportant(value, &shorthand.important));
    return shorthand;
}

BoxSides SpreadBoxValues(const QStringList &values)
{
    BoxSides sides;
    if (values.size() < 2)
        return sides;
    sides.top = sides.bottom = values.at(0);
    sides.right = sides.left = values.at(1);
    if (values.size() > 2)
        sides.bottom = values.at(2);
    if (values.size() > 3)
        sides.left = values.at(3);
    return sides;
}

QString WithImportant(const QString &value, bool important)
{
    return important && !value.isEmpty() ? value + QStringLiteral(" !important") : value;
}

QList<PropertyWrite> BoxSideChangeWrites(const QString &group, const BoxSides &sides, const QString &all,
                                         bool important)
{
    QString values[] = {sides.top, sides.right, sides.bottom, sides.left};
    for (QString &value : values) {
        if (value.isEmpty())
            value = all;
    }
    const bool complete = std::all_of(std::begin(values), std::end(values),
                                      [](const QString &v) { return !v.isEmpty(); });
    if (complete) {
        return {{group, WithImportant(QStringList(std::begin(values), std::end(values)).join(QLatin1Char(' ')),
                                      important)}};
    }
    const char *names[] = {"-top", "-right", "-bottom", "-left"};
    QList<PropertyWrite> writes{{group, QString()}};
    for (int side = 0; side < 4; ++side)
        writes.append({group + QLatin1String(names[side]), WithImportant(values[side], important)});
    return writes;
}

PropertyWrite BoxAllChangeWrite(const QString &group, const QString &value, bool important)
{
    return {group, WithImportant(value, important)};
}
