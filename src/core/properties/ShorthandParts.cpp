#include "properties/ShorthandParts.h"

#include "model/CssTokens.h"
#include "model/CssValueComponents.h"
#include "model/CssValueSyntax.h"

#include <algorithm>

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

bool keepsTheOtherParts(const QString &property, const QStringList &roles, const CssValueParts &before,
                        const GrammarPartEdit &edit, int role)
{
    // The edited value's components: each kept one is to be read as the part it was, the new text's as the part
    // changed (a "/" or "," of it as no part).
    const CssValueComponents components = readValueComponents(edit.edited);
    std::vector<int> fixed;
    std::vector<int> keptBefore;
    for (size_t i = 0; i < before.components.size(); ++i) {
        if (i >= edit.removed.size() || !edit.removed[i])
            keptBefore.push_back(before.roleOf[i]);
    }
    size_t kept = 0;
    bool textHasPart = edit.text.start >= edit.text.end;
    for (const CssValueComponent &c : components.items) {
        if (edit.text.start < edit.text.end && c.range.start >= edit.text.start && c.range.end <= edit.text.end) {
            const bool mark = c.kind == CssValueComponent::Delim || c.kind == CssValueComponent::Comma;
            fixed.push_back(mark ? CssValueParts::kUndecidedRole : role);
            textHasPart = textHasPart || !mark;
        } else {
            if (kept >= keptBefore.size())
                return false;
            fixed.push_back(keptBefore[kept++]);
        }
    }
    if (!textHasPart || kept != keptBefore.size())
        return false;
    const CssValueParts after =
        CssSyntaxData::program().partsOf(property, edit.edited, roles, edit.text, -1, &fixed);
    if (!after.fits)
        return false;
    // Wherever the old value read, with its var()s standing for so many components each, the new one reads too.
    std::vector<size_t> keptVars;
    for (size_t v = 0; v < before.substitutions.size(); ++v) {
        const size_t component = size_t(before.substitutions[v]);
        if (component >= edit.removed.size() || !edit.removed[component])
            keptVars.push_back(v);
    }
    if (keptVars.size() != after.substitutions.size())
        return false;
    for (const std::vector<int> &reading : before.readings) {
        std::vector<int> counts;
        for (const size_t v : keptVars)
            counts.push_back(reading[v]);
        if (std::find(after.readings.begin(), after.readings.end(), counts) == after.readings.end())
            return false;
    }
    return true;
}

namespace {
// Where the blanks before `at` begin.
qsizetype blanksBefore(const QString &value, qsizetype at)
{
    while (at > 0 && value[at - 1].isSpace())
        --at;
    return at;
}
qsizetype blanksAfter(const QString &value, qsizetype at)
{
    while (at < value.size() && value[at].isSpace())
        ++at;
    return at;
}
} // namespace

std::optional<QString> rewriteGrammarPart(const QString &property, const QString &value, const QStringList &roles,
                                          int role, const QString &text)
{
    return rewriteGrammarPart(property, value, roles, CssSyntaxData::program().partsOf(property, value, roles), role,
                              text);
}

std::optional<QString> rewriteGrammarPart(const QString &property, const QString &value, const QStringList &roles,
                                          const CssValueParts &before, int role, const QString &text, bool asTyped)
{
    if (!before.fits)
        return std::nullopt;
    const QString written = text.trimmed();
    std::vector<int> ofPart;
    for (size_t i = 0; i < before.roleOf.size(); ++i) {
        if (before.roleOf[i] == role)
            ofPart.push_back(int(i));
    }
    std::vector<GrammarPartEdit> candidates;
    if (!ofPart.empty()) {
        GrammarPartEdit edit;
        edit.removed.assign(before.components.size(), false);
        // The part's components from the last to the first, so the offsets before them hold: runs of them side
        // by side go as one, with the blanks between.
        QString out = value;
        qsizetype textAt = -1;
        for (size_t k = ofPart.size(); k-- > 0;) {
            size_t first = k;
            while (first > 0 && ofPart[first - 1] == ofPart[first] - 1)
                --first;
            const CssRange from = before.components[size_t(ofPart[first])];
            const CssRange to = before.components[size_t(ofPart[k])];
            for (size_t j = first; j <= k; ++j)
                edit.removed[size_t(ofPart[j])] = true;
            if (first == 0 && !written.isEmpty()) {
                out.replace(from.start, to.end - from.start, written);
                textAt = from.start;
            } else {
                // Taken out with the blanks before it (after it, at the start of the value).
                qsizetype start = blanksBefore(out, from.start);
                qsizetype end = to.end;
                if (start == 0)
                    end = blanksAfter(out, end);
                out.remove(start, end - start);
                if (textAt > start)
                    textAt -= end - start;
            }
            k = first;
        }
        edit.edited = out;
        if (textAt >= 0)
            edit.text = {textAt, textAt + written.size()};
        candidates.push_back(std::move(edit));
    } else if (written.isEmpty()) {
        return value;
    } else {
        // A var() that may hold the part already would hold it twice beside the new one.
        if (!before.substitutions.empty()
            && CssSyntaxData::program().partsOf(property, value, roles, {-1, -1}, role).substitutionMayHold)
            return std::nullopt;
        const qsizetype count = qsizetype(before.components.size());
        for (qsizetype at = count; at >= 0; --at) {
            GrammarPartEdit edit;
            edit.removed.assign(before.components.size(), false);
            if (at == count) {
                const qsizetype end = before.components.back().end;
                edit.edited = value.left(end) + QLatin1Char(' ') + written + value.mid(end);
                edit.text = {end + 1, end + 1 + written.size()};
            } else {
                const qsizetype start = before.components[size_t(at)].start;
                edit.edited = value.left(start) + written + QLatin1Char(' ') + value.mid(start);
                edit.text = {start, start + written.size()};
            }
            candidates.push_back(std::move(edit));
        }
    }
    if (asTyped)
        return candidates.front().edited;
    for (const GrammarPartEdit &edit : candidates) {
        if (keepsTheOtherParts(property, roles, before, edit, role))
            return edit.edited;
    }
    return std::nullopt;
}

QString grammarPartText(const QString &value, const CssValueParts &parts, int role)
{
    qsizetype from = -1;
    qsizetype to = -1;
    for (size_t i = 0; i < parts.roleOf.size(); ++i) {
        if (parts.roleOf[i] != role)
            continue;
        if (from < 0)
            from = parts.components[i].start;
        to = parts.components[i].end;
    }
    return from < 0 ? QString() : value.mid(from, to - from);
}

QString undecidedGrammarPart(const QString &value, const CssValueParts &parts)
{
    for (const int var : parts.substitutions) {
        if (parts.roleOf[size_t(var)] == CssValueParts::kUndecidedRole)
            return parts.components[size_t(var)].in(value).toString();
    }
    for (size_t i = 0; i < parts.roleOf.size(); ++i) {
        if (parts.roleOf[i] == CssValueParts::kUndecidedRole)
            return parts.components[i].in(value).toString();
    }
    return QString();
}
