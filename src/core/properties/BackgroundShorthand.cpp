/*
 * Reads a `background` value into words, each tagged with one of five parts, rewrites one part of
 * the value or of its last comma-separated layer, and builds the writes that store edited values
 * as the shorthand. ReadBackgroundShorthand gives ClassifyBackgroundWord to placeShorthandParts,
 * which maps each word to a slot in slotParts, and RewriteBackgroundValue edits the words that
 * come back. RewriteShownBackgroundLayer sends only the last layer down that path.
 * BackgroundShorthandWrites pairs the shown values with BackgroundLonghands by index, so both
 * follow one five-part order.
 */
#include "properties/BackgroundShorthand.h"

#include "model/ColourValues.h"
#include "properties/ColourEditorModes.h"
#include "model/LengthValues.h"
#include "model/SuggestedValues.h"
#include "properties/BoxShorthand.h"
#include "properties/URLValue.h"
#include "properties/ValueLayers.h"
#include "properties/PropertyNumbers.h"
#include "properties/ShorthandParts.h"
#include "model/CssTokens.h"

#include <algorithm>

namespace {

// A property's keyword list as one lower-case text, built once: the word is looked for inside it.
const QString &keywordText(int propertyNumber)
{
    static const QString repeat = GetValueKeywords(PropertyNumber::BackgroundRepeat).join(QLatin1Char(' ')).toLower();
    static const QString attachment = GetValueKeywords(PropertyNumber::BackgroundAttachment).join(QLatin1Char(' ')).toLower();
    static const QString position = GetValueKeywords(PropertyNumber::BackgroundPosition).join(QLatin1Char(' ')).toLower();
    // Any number other than repeat or attachment gets the position list, so a wrong number still
    // finds a list.
    return propertyNumber == PropertyNumber::BackgroundRepeat ? repeat : propertyNumber == PropertyNumber::BackgroundAttachment ? attachment : position;
}

bool inKeywords(int propertyNumber, const QString &lowerWord)
{
    return keywordText(propertyNumber).contains(lowerWord);
}

} // namespace

BackgroundPart ClassifyBackgroundWord(const QString &word)
{
    if (word.isEmpty())
        return BackgroundPart::Unknown;
    // The first test that passes wins, so the order of these tests decides the part of a word
    // several lists could take.
    if (IsColourToken(word))
        return BackgroundPart::Color;
    if (IsURLValue(word) || IsImageFunctionValue(word))
        return BackgroundPart::Image;
    const QString lower = word.toLower();
    if (inKeywords(PropertyNumber::BackgroundRepeat, lower))
        return BackgroundPart::Repeat;
    if (inKeywords(PropertyNumber::BackgroundAttachment, lower))
        return BackgroundPart::Attachment;
    // A length, a piece of one, or a position keyword is a position.
    if (IsLengthValue(word) || isLengthPart(word) || inKeywords(PropertyNumber::BackgroundPosition, lower))
        return BackgroundPart::Position;
    return BackgroundPart::Unknown;
}

QStringList BackgroundShorthand::unknownWords() const
{
    QStringList unknown;
    for (const BackgroundWord &word : words) {
        if (word.part == BackgroundPart::Unknown)
            unknown << word.text;
    }
    return unknown;
}

BackgroundShorthand ReadBackgroundShorthand(const QString &value)
{
    BackgroundShorthand shorthand;
    const QString text = splitImportant(value, &shorthand.important);
    // The CSS-wide keyword is kept as a single Color word, and no slot placement runs for it.
    if (isCssWideKeyword(text)) {
        shorthand.wideKeyword = true;
        shorthand.words.append({BackgroundPart::Color, text});
        return shorthand;
    }
    // The callback returns an index into this array, so its five entries match the 5 passed to
    // placeShorthandParts.
    static const BackgroundPart slotParts[] = {BackgroundPart::Color, BackgroundPart::Image, BackgroundPart::Repeat,
                                               BackgroundPart::Attachment, BackgroundPart::Position};
    // Set by a "/" and cleared by the next word of a known part other than position. For example,
    // in "0 0 / 10px 20px red", the words 10px and 20px come after the "/", so they stay out of
    // the slots. Then "red" clears the flag.
    bool inSize = false;
    const PartPlacement placed = placeShorthandParts(text, 5, [&inSize](const QString &word, bool deferred) {
        // A deferred word is not classified, so outside a size it maps to no slot.
        const BackgroundPart part = deferred ? BackgroundPart::Unknown : ClassifyBackgroundWord(word);
        if (word == QLatin1String("/"))
            inSize = true;
        else if (part != BackgroundPart::Position && part != BackgroundPart::Unknown)
            inSize = false;
        // "position / size": the size's words are no position, and stay as written.
        if (inSize && (part == BackgroundPart::Position || deferred))
            return kKeptOutOfSlots;
        // Unknown is not in slotParts, so it gives -1.
        const auto slot = std::find(std::begin(slotParts), std::end(slotParts), part);
        return slot == std::end(slotParts) ? -1 : int(slot - std::begin(slotParts));
    });
    for (qsizetype i = 0; i < placed.parts.size(); ++i) {
        const int slot = placed.slotOf[i];
        // Any negative slot, size words included, becomes Unknown, so unknownWords returns them
        // and the writer puts them back into the shorthand.
        shorthand.words.append({slot >= 0 ? slotParts[slot] : BackgroundPart::Unknown, placed.parts[i]});
    }
    shorthand.undecidedPart = placed.undecided;
    return shorthand;
}

QString RewriteBackgroundValue(const QString &value, BackgroundPart part, const QString &text)
{
    const BackgroundShorthand shorthand = ReadBackgroundShorthand(value);
    if (shorthand.wideKeyword)
        return text;
    return replacePartWords(shorthand.words, part, text, true);
}


QString RewriteShownBackgroundLayer(const QString &value, BackgroundPart part, const QString &text)
{
    const std::vector<CssRange> layers = splitTopLevel(value, u',');
    // With one layer or none, the whole value is rewritten as one layer.
    if (layers.size() <= 1)
        return RewriteBackgroundValue(value, part, text);
    QString layer = RewriteBackgroundValue(layers.back().in(value).toString(), part, text);
    if (layer.trimmed().isEmpty())
        layer = QStringLiteral("none");
    return ReplaceShownLayer(value, layer);
}

QString BackgroundLayerNote(int count)
{
    // %1 appears twice: the shown layer is the last one, so its number equals the count.
    return QStringLiteral("background has %1 layers: the fields show the last one (layer %1, the one that holds "
                          "the colour); a change rewrites only that layer, the others stay as written.")
        .arg(count);
}

const QStringList &BackgroundLonghands()
{
    // The same index order as slotParts and as shown[] in BackgroundShorthandWrites.
    static const QStringList names{QStringLiteral("background-color"), QStringLiteral("background-image"),
                                   QStringLiteral("background-repeat"), QStringLiteral("background-attachment"),
                                   QStringLiteral("background-position")};
    return names;
}

QList<PropertyWrite> BackgroundShorthandWrites(const BackgroundValues &values)
{
    const QString shown[] = {values.color, values.image, values.repeat, values.attachment, values.position};
    QList<PropertyWrite> writes;
    QStringList parts;
    for (int i = 0; i < 5; ++i) {
        const QString part = shown[i].trimmed();   // a position may begin with a blank (no horizontal part)
        if (part.isEmpty())
            continue;
        // A marked longhand keeps its own declaration and stays out of the shorthand text.
        if (values.markedLonghands.contains(BackgroundLonghands().at(i))) {
            writes.append({BackgroundLonghands().at(i), part});
            continue;
        }
        parts << part;
        // An empty value clears the longhand, since its value now lives in the shorthand.
        writes.append({BackgroundLonghands().at(i), QString()});
    }
    // The kept unknown words always follow the five parts.
    parts << values.unknownWords;
    writes.append({QStringLiteral("background"), WithImportant(parts.join(QLatin1Char(' ')), values.important)});
    return writes;
}
