#include "properties/FontShorthand.h"

#include "model/CssTokens.h"
#include "model/CssValueComponents.h"
#include "model/LengthValues.h"
#include "model/SuggestedValues.h"
#include "model/TextUtils.h"
#include "properties/PropertyNumbers.h"
#include "properties/ShorthandParts.h"

namespace {

bool holdsWord(const QStringList &list, const QString &token)
{
    for (const QString &word : list) {
        if (word.compare(token, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isSystemFont(const QString &token)
{
    static const QStringList systemFonts = {QStringLiteral("caption"), QStringLiteral("icon"),
                                            QStringLiteral("menu"), QStringLiteral("message-box"),
                                            QStringLiteral("small-caption"), QStringLiteral("status-bar")};
    return holdsWord(systemFonts, token);
}

// The property numbers of the keyword lists the reader consults.

// The shorthand that can no longer be written replaced by the longhands of what it still holds (each with
// the shorthand's marker); the changed longhand is removed when it became empty.
QList<PropertyWrite> shorthandReplacedByLonghands(const FontParts &parts, const QString &changedName,
                                                  bool &fontDeclared)
{
    QList<PropertyWrite> writes{{QStringLiteral("font"), QString()}};
    const std::pair<const char *, const QString *> longhands[] = {
        {"font-weight", &parts.weight}, {"font-style", &parts.style}, {"font-variant", &parts.variant},
        {"font-size", &parts.size},     {"line-height", &parts.lineHeight}, {"font-family", &parts.family}};
    const QString marker = parts.important ? QStringLiteral(" !important") : QString();
    for (const auto &[name, part] : longhands) {
        const QString property = QString::fromLatin1(name);
        if (!part->isEmpty())
            writes.append({property, *part + marker});
        else if (property == changedName)
            writes.append({property, QString()});
    }
    fontDeclared = false;
    return writes;
}

// A part given a CSS-wide keyword has no place inside the shorthand (browsers drop a `font` that holds one):
// its longhand goes after the shorthand, with the shorthand's marker, so it takes effect over it. An empty
// value removes the longhand.
PropertyWrite longhandAfterShorthand(const QString &name, const QString &value, bool important)
{
    if (value.isEmpty())
        return {name, QString()};
    return {name, WithImportant(value, important), true};
}

// Whether a change of one part goes into a longhand after the rule's `font` rather than into it: the new value
// is a CSS-wide keyword, or the size or the family shown is one (the shorthand cannot be written with it).
bool keepsShorthandAsItIs(const FontParts &parts, const QString &changedValue, bool fontDeclared)
{
    if (!fontDeclared || !parts.systemFont.isEmpty() || !parts.wideKeyword.isEmpty())
        return false;
    return isCssWideKeyword(changedValue) || isCssWideKeyword(parts.size) || isCssWideKeyword(parts.family);
}

} // namespace

FontParts ReadFontShorthand(const QString &value)
{
    FontParts parts;
    const QString text = splitImportant(value, &parts.important);
    if (isCssWideKeyword(text)) {
        parts.wideKeyword = text;
        return parts;
    }
    const std::vector<CssRange> ranges = splitValueParts(text);
    const qsizetype count = qsizetype(ranges.size());
    auto token = [&](qsizetype i) { return i < count ? ranges[size_t(i)].in(text).toString() : QString(); };
    auto familyFrom = [&](qsizetype i) {
        if (i < count)
            parts.family = TrimWhitespace(QStringView(text).mid(ranges[size_t(i)].start));
    };
    auto isSlash = [&](qsizetype i) { return i < count && token(i) == QLatin1String("/"); };

    if (count == 1 && isSystemFont(token(0))) {
        parts.systemFont = token(0);
        return parts;
    }

    const QStringList sizes = GetValueKeywords(PropertyNumber::FontSize);
    const QStringList weights = GetValueKeywords(PropertyNumber::FontWeight);
    const QStringList styles = GetValueKeywords(PropertyNumber::FontStyle);
    const QStringList variants = GetValueKeywords(PropertyNumber::FontVariant);

    // Deferred functions met before the size: which keyword part each stands for cannot be told.
    QStringList pending;
    auto undecided = [&](const QStringList &list) {
        if (!list.isEmpty() && parts.undecidedPart.isEmpty())
            parts.undecidedPart = list.first();
    };
    // The size ends the keyword part: after it come an optional "/ line-height" and then the family.
    auto readAfterSize = [&](qsizetype next) {
        undecided(pending);
        if (isSlash(next)) {
            parts.lineHeight = token(next + 1);
            next += parts.lineHeight.isEmpty() ? 1 : 2;
        }
        familyFrom(next);
    };

    for (qsizetype i = 0; i < count; ++i) {
        const QString t = token(i);
        if (isDeferredValueFunction(t)) {
            if (isSlash(i + 1)) {
                parts.size = t;
                readAfterSize(i + 1);
                return parts;
            }
            pending << t;
            continue;
        }
        // CSS units ignore letter case, as the keywords do.
        if (holdsWord(sizes, t) || IsLengthValue(t.toLower()) || isLengthPart(t)) {
            parts.size = t;
            readAfterSize(i + 1);
            return parts;
        }
        // A keyword goes to the first part that takes it and is still free ("normal normal bold": the
        // second "normal" is the style's), else to the first that takes it.
        QString *partSlots[] = {&parts.weight, &parts.style, &parts.variant};
        const QStringList *lists[] = {&weights, &styles, &variants};
        QString *target = nullptr;
        for (int k = 0; k < 3; ++k) {
            if (!holdsWord(*lists[k], t))
                continue;
            if (partSlots[k]->isEmpty()) {
                target = partSlots[k];
                break;
            }
            if (!target)
                target = partSlots[k];
        }
        if (target) {
            *target = t;
            const QChar slot = target == &parts.weight ? u'w' : target == &parts.style ? u's' : u'v';
            if (!parts.keywordOrder.contains(slot))
                parts.keywordOrder += slot;
            continue;
        }
        if (t == QLatin1String("/")) {
            // A line height after something no list knows: that something was the size.
            undecided(pending);
            break;
        }
        // A word that fits no keyword list starts the family; a deferred function right before it is the size.
        if (!pending.isEmpty())
            parts.size = pending.takeLast();
        undecided(pending);
        familyFrom(i);
        return parts;
    }
    // Nothing but keywords and deferred functions: a lone function after the keywords cannot be told from the
    // size or the family.
    undecided(pending);
    return parts;
}

QString WriteFontShorthand(const FontParts &parts)
{
    QStringList pieces;
    const auto partOf = [&](QChar slot) {
        return slot == u'w' ? &parts.weight : slot == u's' ? &parts.style : &parts.variant;
    };
    const QString order = parts.keywordOrder + QStringLiteral("wsv");
    QString written;
    for (const QChar slot : order) {
        if (written.contains(slot))
            continue;
        written += slot;
        if (!partOf(slot)->isEmpty())
            pieces << *partOf(slot);
    }
    if (!parts.size.isEmpty())
        pieces << (parts.lineHeight.isEmpty() ? parts.size : parts.size + u'/' + parts.lineHeight);
    if (!parts.family.isEmpty())
        pieces << parts.family;
    if (pieces.isEmpty() && !parts.systemFont.isEmpty())
        pieces << parts.systemFont;
    QString text = JoinCollection(pieces, QStringLiteral(" "));
    if (parts.important && !text.isEmpty())
        text += QStringLiteral(" !important");
    return text;
}

bool IsFontShorthandPart(const QString &propertyName)
{
    static const QStringList names = {QStringLiteral("font-family"), QStringLiteral("font-size"),
                                      QStringLiteral("font-weight"), QStringLiteral("font-style")};
    return holdsWord(names, propertyName);
}

QList<PropertyWrite> fontPartChangeWrites(const FontParts &parts, const QString &changedName,
                                          const QString &changedValue, bool &fontDeclared)
{
    QList<PropertyWrite> writes;
    const QString font = QStringLiteral("font");
    if (!parts.undecidedPart.isEmpty())
        return writes;
    if (!parts.wideKeyword.isEmpty()) {
        fontDeclared = false;
        return {{font, QString()}, {changedName, changedValue}};
    }
    if (keepsShorthandAsItIs(parts, changedValue, fontDeclared))
        return {longhandAfterShorthand(changedName, changedValue, parts.important)};
    if (parts.canWriteShorthand()
        && !(isCssWideKeyword(parts.size) || isCssWideKeyword(parts.family))) {
        // Parts shown with a CSS-wide keyword (from a longhand after the shorthand) stay longhands after it.
        FontParts inShorthand = parts;
        QList<PropertyWrite> after;
        const std::pair<const char *, QString FontParts::*> keywordable[] = {
            {"font-weight", &FontParts::weight}, {"font-style", &FontParts::style},
            {"font-variant", &FontParts::variant}, {"line-height", &FontParts::lineHeight}};
        for (const auto &[name, member] : keywordable) {
            if (isCssWideKeyword(parts.*member)) {
                inShorthand.*member = QString();
                after.append(longhandAfterShorthand(QString::fromLatin1(name), parts.*member, parts.important));
            }
        }
        const std::pair<const char *, const QString *> carried[] = {
            {"font-weight", &inShorthand.weight}, {"font-style", &inShorthand.style},
            {"font-variant", &inShorthand.variant}, {"font-size", &inShorthand.size}};
        for (const auto &[name, part] : carried)
            if (!part->isEmpty())
                writes.append({QString::fromLatin1(name), QString()});
        writes.append({QStringLiteral("font-family"), QString()});
        writes.append({font, WriteFontShorthand(inShorthand)});
        writes.append(after);
        fontDeclared = true;
        return writes;
    }
    // A system font stays as it is: the longhand written after it overrides that one part.
    if (!fontDeclared || !parts.systemFont.isEmpty()) {
        writes.append({changedName, changedValue});
        return writes;
    }
    return shorthandReplacedByLonghands(parts, changedName, fontDeclared);
}

QList<PropertyWrite> fontVariantChangeWrites(const FontParts &parts, bool &fontDeclared)
{
    const QString variant = QStringLiteral("font-variant");
    if (fontDeclared && !parts.undecidedPart.isEmpty())
        return {};
    if (fontDeclared && !parts.wideKeyword.isEmpty()) {
        fontDeclared = false;
        return {{QStringLiteral("font"), QString()}, {variant, parts.variant}};
    }
    if (keepsShorthandAsItIs(parts, parts.variant, fontDeclared))
        return {longhandAfterShorthand(variant, parts.variant, parts.important)};
    if (fontDeclared && parts.canWriteShorthand())
        return {{QStringLiteral("font"), WriteFontShorthand(parts)}};
    if (!fontDeclared || !parts.systemFont.isEmpty())
        return {{variant, parts.variant}};
    return shorthandReplacedByLonghands(parts, variant, fontDeclared);
}

QList<PropertyWrite> lineHeightChangeWrites(const FontParts &parts, bool fontDeclared)
{
    if (fontDeclared && !parts.undecidedPart.isEmpty())
        return {};
    if (fontDeclared && !parts.wideKeyword.isEmpty())
        return {{QStringLiteral("font"), QString()}, {QStringLiteral("line-height"), parts.lineHeight}};
    if (keepsShorthandAsItIs(parts, parts.lineHeight, fontDeclared))
        return {longhandAfterShorthand(QStringLiteral("line-height"), parts.lineHeight, parts.important)};
    if (fontDeclared && parts.canWriteShorthand())
        return {{QStringLiteral("font"), WriteFontShorthand(parts)}};
    return {{QStringLiteral("line-height"), parts.lineHeight}};
}
