#include "properties/ListStyleValue.h"

#include <algorithm>

#include "model/CssTokens.h"
#include "properties/DeclarationValue.h"
#include "properties/ShorthandParts.h"
#include "properties/URLValue.h"

namespace {

ListStylePart classify(const QString &word)
{
    const QString lower = word.toLower();
    if (lower.startsWith(QLatin1String("url(")) || IsImageFunctionValue(word))
        return ListStylePart::Image;
    if (lower == QLatin1String("inside") || lower == QLatin1String("outside"))
        return ListStylePart::Position;
    // A keyword, a counter style's name or a string marker.
    if (!word.isEmpty() && (word[0].isLetter() || word[0] == u'-' || word[0] == u'"' || word[0] == u'\''))
        return ListStylePart::Type;
    return ListStylePart::Other;
}

} // namespace

QString ListStyleValue::partText(ListStylePart part) const
{
    for (const ListStyleWord &word : words) {
        if (word.part == part)
            return word.text;
    }
    return QString();
}

ListStyleValue ReadListStyle(const QString &value)
{
    ListStyleValue read;
    const QString text = splitImportant(value, &read.important);
    if (isCssWideKeyword(text)) {
        read.wideKeyword = text;
        return read;
    }
    static const ListStylePart slotParts[] = {ListStylePart::Type, ListStylePart::Position, ListStylePart::Image};
    const PartPlacement placed = placeShorthandParts(text, 3, [](const QString &word, bool deferred) {
        const ListStylePart part = deferred ? ListStylePart::Other : classify(word);
        const auto slot = std::find(std::begin(slotParts), std::end(slotParts), part);
        return slot == std::end(slotParts) ? -1 : int(slot - std::begin(slotParts));
    });
    for (qsizetype i = 0; i < placed.parts.size(); ++i)
        read.words.append({placed.slotOf[i] >= 0 ? slotParts[placed.slotOf[i]] : ListStylePart::Other, placed.parts[i]});
    read.undecidedPart = placed.undecided;
    return read;
}

QString RewriteListStyle(const QString &value, ListStylePart part, const QString &text)
{
    const ListStyleValue read = ReadListStyle(value);
    if (!read.wideKeyword.isEmpty())
        return text;
    return replacePartWords(read.words, part, text, false);
}
