#include "properties/BoxShorthand.h"

#include <algorithm>

#include "model/CssTokens.h"
#include "model/CssValueComponents.h"

namespace {
bool isSubstitution(const QString &value)
{
    const QString name = value.section(QLatin1Char('('), 0, 0).trimmed().toLower();
    return value.trimmed().endsWith(QLatin1Char(')'))
           && (name == QLatin1String("var") || name == QLatin1String("env") || name == QLatin1String("attr"));
}

// Every way of giving the var()s among the values one value or more, four values in all at most: for each, the
// index of the written value each of the four values read stands for (-1: a var()'s).
std::vector<std::vector<int>> boxReadings(const QStringList &values)
{
    std::vector<std::vector<int>> readings{{}};
    for (qsizetype i = 0; i < values.size(); ++i) {
        std::vector<std::vector<int>> next;
        for (const std::vector<int> &reading : readings) {
            const int most = isSubstitution(values[i]) ? 4 : 1;
            for (int copies = 1; copies <= most && int(reading.size()) + copies <= 4; ++copies) {
                std::vector<int> longer = reading;
                longer.insert(longer.end(), size_t(copies), isSubstitution(values[i]) ? -1 : int(i));
                next.push_back(std::move(longer));
            }
        }
        readings = std::move(next);
    }
    return readings;
}
} // namespace

BoxShorthand ReadBoxShorthand(const QString &value)
{
    BoxShorthand shorthand;
    shorthand.values = splitValuePartsText(splitImportant(value, &shorthand.important));
    if (boxReadings(shorthand.values).size() > 1) {
        for (const QString &part : std::as_const(shorthand.values)) {
            if (isSubstitution(part)) {
                shorthand.undecidedPart = part;
                break;
            }
        }
    }
    return shorthand;
}

BoxSides KnownBoxSides(const BoxShorthand &shorthand)
{
    if (shorthand.undecidedPart.isEmpty())
        return SpreadBoxValues(shorthand.values);
    // Top, right, bottom, left: the written value each side is in every reading, -2 where they differ.
    int side[4] = {-3, -3, -3, -3};
    for (const std::vector<int> &reading : boxReadings(shorthand.values)) {
        const int count = int(reading.size());
        const int of[4] = {reading[0], count > 1 ? reading[1] : reading[0], count > 2 ? reading[2] : reading[0],
                           count > 3 ? reading[3] : (count > 1 ? reading[1] : reading[0])};
        for (int s = 0; s < 4; ++s)
            side[s] = side[s] == -3 || side[s] == of[s] ? of[s] : -2;
    }
    const auto shown = [&](int s) { return side[s] >= 0 ? shorthand.values.at(side[s]) : QString(); };
    return {shown(0), shown(1), shown(2), shown(3)};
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
