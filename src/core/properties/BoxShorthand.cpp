#include "properties/BoxShorthand.h"

#include <algorithm>

#include "model/CssTokens.h"
#include "model/CssValueComponents.h"

BoxShorthand ReadBoxShorthand(const QString &value)
{
    BoxShorthand shorthand;
    shorthand.values = splitValuePartsText(splitImportant(value, &shorthand.important));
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

QList<PropertyWrite> BoxSideChangeWrites(const QString &group, const BoxSides &sides, const QString &all,
                                         bool important, int valuesWritten)
{
    QString values[] = {sides.top, sides.right, sides.bottom, sides.left};
    for (QString &value : values) {
        if (value.isEmpty())
            value = all;
    }
    const bool complete = std::all_of(std::begin(values), std::end(values),
                                      [](const QString &v) { return !v.isEmpty(); });
    const char *names[] = {"-top", "-right", "-bottom", "-left"};
    if (complete) {
        // As many values as the rule wrote, or more where the sides now differ more: a side retyped as it was
        // gives the text back as it was.
        int count = 4;
        if (values[3] == values[1]) {
            count = 3;
            if (values[2] == values[0]) {
                count = 2;
                if (values[1] == values[0])
                    count = 1;
            }
        }
        count = std::clamp(std::max(count, valuesWritten), 1, 4);
        // The side declarations stay as they are: the shorthand is composed from what the side fields show,
        // a side's longhand included, so the two agree.
        return {{group, WithImportant(QStringList(std::begin(values), std::begin(values) + count).join(QLatin1Char(' ')),
                                      important)}};
    }
    QList<PropertyWrite> writes{{group, QString()}};
    for (int side = 0; side < 4; ++side)
        writes.append({group + QLatin1String(names[side]), WithImportant(values[side], important)});
    return writes;
}

PropertyWrite BoxAllChangeWrite(const QString &group, const QString &value, bool important)
{
    return {group, WithImportant(value, important)};
}
