#include "properties/ShorthandParts.h"

#include "model/CssTokens.h"
#include "model/CssValueComponents.h"
#include "model/CssValueSyntax.h"

QStringList shorthandValueParts(const QString &value)
{
    return splitValuePartsText(value);
}

bool isLengthPart(const QString &part)
{
    CssTokenizer tokens(part);
    const CssToken token = tokens.next();
    if (token.start != 0 || token.end != part.size() || !tokens.next().is(CssTokenType::End))
        return false;
    if (token.is(CssTokenType::Percentage))
        return true;
    if (token.is(CssTokenType::Number)) {
        bool ok = false;
        return part.toDouble(&ok) == 0 && ok;
    }
    if (!token.is(CssTokenType::Dimension))
        return false;
    // The unit follows the number's last digit (or its exponent).
    qsizetype unit = part.size();
    while (unit > 0 && part[unit - 1].isLetter())
        --unit;
    return isCssLengthUnit(QStringView(part).mid(unit));
}

bool placeDeferredParts(QList<int> &slotOfPart, const QList<bool> &deferred, int slotCount)
{
    QList<bool> filled(slotCount, false);
    qsizetype deferredCount = 0;
    for (qsizetype i = 0; i < slotOfPart.size(); ++i) {
        if (slotOfPart[i] >= 0 && slotOfPart[i] < slotCount)
            filled[slotOfPart[i]] = true;
        if (i < deferred.size() && deferred[i] && slotOfPart[i] < 0)
            ++deferredCount;
    }
    if (deferredCount == 0)
        return true;
    QList<int> free;
    for (int slot = 0; slot < slotCount; ++slot) {
        if (!filled[slot])
            free << slot;
    }
    // Every slot given by another part: the functions are extra words of no slot, kept as written.
    if (free.isEmpty())
        return true;
    if (free.size() != deferredCount)
        return false;
    qsizetype next = 0;
    for (qsizetype i = 0; i < slotOfPart.size(); ++i) {
        if (i < deferred.size() && deferred[i] && slotOfPart[i] < 0)
            slotOfPart[i] = free[next++];
    }
    return true;
}

PartPlacement placeShorthandParts(const QString &value, int slotCount,
                                  const std::function<int(const QString &part, bool deferred)> &classify)
{
    PartPlacement placement;
    placement.parts = shorthandValueParts(value);
    QList<bool> deferred;
    for (const QString &part : std::as_const(placement.parts)) {
        const bool isDeferred = isDeferredValueFunction(part);
        const int slot = classify(part, isDeferred);
        placement.slotOf << (slot == kKeptOutOfSlots ? -1 : slot);
        deferred << (isDeferred && slot == -1);
    }
    if (!placeDeferredParts(placement.slotOf, deferred, slotCount)) {
        for (qsizetype i = 0; i < placement.parts.size() && placement.undecided.isEmpty(); ++i) {
            if (deferred[i])
                placement.undecided = placement.parts[i];
        }
    }
    return placement;
}

QString undecidedPartMessage(const QString &property, const QString &part)
{
    return QStringLiteral("%1 may stand for any part of %2: change the value in the text, nothing was written.")
        .arg(part, property);
}
