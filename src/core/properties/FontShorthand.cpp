#include "properties/FontShorthand.h"

#include "model/LengthValues.h"
#include "model/SuggestedValues.h"
#include "model/TextUtils.h"
#include "properties/PropertyNumbers.h"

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

} // namespace

FontParts ReadFontShorthand(const QString &value)
{
    FontParts parts;
    const QString text = splitImportant(value, &parts.important);
    const QList<CssTokenSpan> spans = cssTokenSpans(text);
    auto token = [&](qsizetype i) { return text.mid(spans[i].start, spans[i].end - spans[i].start); };
    auto familyFrom = [&](qsizetype i) {
        if (i < spans.size())
            parts.family = TrimWhitespace(QStringView(text).mid(spans[i].start));
    };

    if (spans.size() == 1 && isSystemFont(token(0))) {
        parts.systemFont = token(0);
        return parts;
    }

    const QStringList sizes = GetValueKeywords(PropertyNumber::FontSize);
    const QStringList weights = GetValueKeywords(PropertyNumber::FontWeight);
    const QStringList styles = GetValueKeywords(PropertyNumber::FontStyle);
    const QStringList variants = GetValueKeywords(PropertyNumber::FontVariant);

    // The size ends the keyword part: after it come an optional "/line-height" and then the family.
    auto readAfterSize = [&](qsizetype next) {
        if (next < spans.size() && token(next).startsWith(u'/')) {
            const QString rest = token(next).mid(1);
            if (!rest.isEmpty()) {
                parts.lineHeight = rest;
                ++next;
            } else if (next + 1 < spans.size()) {
                parts.lineHeight = token(next + 1);
                next += 2;
            } else {
                ++next;
            }
        }
        familyFrom(next);
    };

    for (qsizetype i = 0; i < spans.size(); ++i) {
        const QString t = token(i);
        // CSS units ignore letter case, as the keywords do.
        if (holdsWord(sizes, t) || IsLengthValue(t.toLower())) {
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
            continue;
        }
        const qsizetype slash = t.indexOf(u'/');
        if (slash >= 0) {
            parts.size = t.left(slash);
            const QString height = t.mid(slash + 1);
            if (!height.isEmpty()) {
                parts.lineHeight = height;
                familyFrom(i + 1);
            } else if (i + 1 < spans.size()) {
                parts.lineHeight = token(i + 1);
                familyFrom(i + 2);
            }
            return parts;
        }
        // A word that fits no keyword list starts the family.
        familyFrom(i);
        return parts;
    }
    return parts;
}

QString WriteFontShorthand(const FontParts &parts)
{
    QStringList pieces;
    for (const QString *part : {&parts.weight, &parts.style, &parts.variant})
        if (!part->isEmpty())
            pieces << *part;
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
    if (parts.canWriteShorthand()) {
        const std::pair<const char *, const QString *> carried[] = {
            {"font-weight", &parts.weight}, {"font-style", &parts.style},
            {"font-variant", &parts.variant}, {"font-size", &parts.size}};
        for (const auto &[name, part] : carried)
            if (!part->isEmpty())
                writes.append({QString::fromLatin1(name), QString()});
        writes.append({QStringLiteral("font-family"), QString()});
        writes.append({font, WriteFontShorthand(parts)});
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
    if (fontDeclared && parts.canWriteShorthand())
        return {{QStringLiteral("font"), WriteFontShorthand(parts)}};
    if (!fontDeclared || !parts.systemFont.isEmpty())
        return {{variant, parts.variant}};
    return shorthandReplacedByLonghands(parts, variant, fontDeclared);
}

QList<PropertyWrite> lineHeightChangeWrites(const FontParts &parts, bool fontDeclared)
{
    if (fontDeclared && parts.canWriteShorthand())
        return {{QStringLiteral("font"), WriteFontShorthand(parts)}};
    return {{QStringLiteral("line-height"), parts.lineHeight}};
}
