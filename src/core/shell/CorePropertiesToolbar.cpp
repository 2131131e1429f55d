#include "shell/CorePropertiesToolbar.h"

#include "model/LengthValues.h"
#include "model/CssValueComponents.h"
#include "model/DeclarationBlock.h"
#include "model/PropertyCodes.h"
#include "model/ValueCheckerCss21.h"
#include "model/TextUtils.h"
#include "model/ValueLists.h"
#include "properties/DeclarationList.h"
#include "properties/DeclarationValue.h"
#include "properties/FontShorthand.h"
#include "properties/ShorthandParts.h"
#include "properties/TextDecoration.h"

#include <optional>
#include <string_view>

namespace {

struct ToggleSpec {
    int number;
    const char *property;
    const char *keyword;
    bool removesWhenPresent;  // bold and italic switch the whole value off; decorations take one word out
};

ToggleSpec toggleSpec(CoreToggle toggle)
{
    switch (toggle) {
    case CoreToggle::Bold: return {CoreProperty::FontWeight, "font-weight", "bold", true};
    case CoreToggle::Italic: return {CoreProperty::FontStyle, "font-style", "italic", true};
    case CoreToggle::Underline: return {CoreProperty::TextDecoration, "text-decoration", "underline", false};
    case CoreToggle::LineThrough: return {CoreProperty::TextDecoration, "text-decoration", "line-through", false};
    }
    return {CoreProperty::FontWeight, "font-weight", "bold", true};
}

// A value's importance marker, split off so a toggle works on the value itself and keeps the marker: a
// decoration toggled off must not leave "!important" behind as the whole value.
struct SplitValue {
    QString value;
    QString marker;  // "!important" as written, or ""
};

SplitValue splitMarker(const QString &value)
{
    bool important = false;
    const QString plain = splitImportant(value, &important);
    if (!important)
        return {value, QString()};
    const QString trimmed = value.trimmed();
    return {plain, trimmed.mid(trimmed.lastIndexOf(QLatin1Char('!')))};
}

} // namespace

QStringList SplitCoreToolbarDeclarations(const QString &block)
{
    // The bar reads a rule's declarations as the palette's editors do: each whole, never cut at a comment.
    return BuildEditorDeclarationList(block);
}

QStringList FontSizeSelectorEntries(const QString &value)
{
    QStringList entries{QString()};
    if (IsLengthValue(value)) {
        const QString unit = GetUnitSuffix(value).toLower();
        if (unit == QLatin1String("pt") || unit == QLatin1String("px")) {
            for (const int size : {8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24})
                entries << QString::number(size) + unit;
        } else if (unit == QLatin1String("%")) {
            for (const int size : {60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 200})
                entries << QString::number(size) + unit;
        } else {
            entries << QStringLiteral(".6em") << QStringLiteral(".7em") << QStringLiteral(".8em")
                    << QStringLiteral(".9em") << QStringLiteral("1em") << QStringLiteral("1.1em")
                    << QStringLiteral("1.2em") << QStringLiteral("1.3em") << QStringLiteral("1.4em")
                    << QStringLiteral("1.5em") << QStringLiteral("2em");
        }
        return entries;
    }
    entries << QStringLiteral("xx-small") << QStringLiteral("x-small") << QStringLiteral("small")
            << QStringLiteral("medium") << QStringLiteral("large") << QStringLiteral("x-large")
            << QStringLiteral("xx-large");
    return entries;
}

CoreToolbarState ReadCoreToolbarState(const QStringList &declarations)
{
    CoreToolbarState state;
    for (const QString &item : declarations) {
        // The value's tokens, the comments around them and the marker ("! important" too) left out.
        const QString name = DeclarationItemName(item).toLower();
        const QString value = splitImportant(DeclarationItemValue(item), nullptr);
        // Keywords are whole tokens, read as CSS reads them; a var() stands for no keyword the bar can show.
        const QStringList keywords = valueKeywords(value);
        // An alignment is the one keyword of its value.
        const auto is = [&keywords](const char *keyword) {
            return keywords.size() == 1 && keywords.front() == QLatin1String(keyword);
        };
        if (name == QLatin1String("text-align")) {
            if (is("left"))
                state.left = true;
            else if (is("right"))
                state.right = true;
            else if (is("center"))
                state.center = true;
            else if (is("justify"))
                state.justify = true;
        } else if (name == QLatin1String("text-decoration") || name == QLatin1String("text-decoration-line")) {
            const TextDecorationTicks ticks = TextDecorationTicksFor(value);
            state.underline = state.underline || ticks.underline;
            state.lineThrough = state.lineThrough || ticks.lineThrough;
        }
        // Colours are not read back: the colour tools always start from "no colour".
    }
    // The font's parts as the rule gives them, a `font` and its longhands read as the palette reads them: the
    // declaration in effect for each part.
    const FontParts font = FontPartsOfRule(declarations);
    const QStringList weight = valueKeywords(font.weight);
    const QStringList style = valueKeywords(font.style);
    state.bold = weight.size() == 1 && (weight.front() == QLatin1String("bold") || weight.front() == QLatin1String("bolder"));
    state.italic = style.size() == 1 && style.front() == QLatin1String("italic");
    if (!font.family.isEmpty()) {
        state.hasFontFamily = true;
        state.fontFamily = font.family;
    }
    if (!font.size.isEmpty()) {
        state.hasFontSize = true;
        state.fontSize = font.size;
        state.fontSizeList = FontSizeSelectorEntries(font.size);
    }
    return state;
}

QList<CorePropertyWrite> CoreValueWrites(int number, const QString &value, const QStringList &declarations)
{
    if (number != CoreProperty::FontSize && number != CoreProperty::FontFamily)
        return {{value, number}};
    QList<CorePropertyWrite> writes;
    for (const PropertyWrite &write :
         fontLonghandWritesForRule(declarations, number == CoreProperty::FontSize ? QStringLiteral("font-size")
                                                                                 : QStringLiteral("font-family"),
                                   value)) {
        CorePropertyWrite bar{write.value, number, write.name, write.toEnd};
        if (bar.name == PropertyNumberToName(number))
            bar.name.clear();
        writes.append(bar);
    }
    return writes;
}

namespace {

// A decoration line switched on or off in the value of `property` (text-decoration or text-decoration-line) as
// the text decoration editor's box does it: the lines together, then the other words as written. In the
// shorthand "none" takes the line after it, as the bar always did; in text-decoration-line the line replaces it.
std::optional<CorePropertyWrite> toggledDecoration(const ToggleSpec &spec, const QString &property,
                                                   const QString &declaredValue, QString *refusal)
{
    const QString keyword = QString::fromLatin1(spec.keyword);
    const SplitValue split = splitMarker(declaredValue);
    QString value;
    const bool none = split.value.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0;
    if (none && property == QLatin1String("text-decoration-line")) {
        // The longhand holds lines only: "none" gives way to the line (the shorthand keeps its old habit).
        value = keyword;
    } else if (none) {
        value = split.value + QLatin1Char(' ') + keyword;
    } else {
        const TextDecorationReading reading = ReadTextDecoration(split.value);
        // A var() that may stand for the line, its style or its colour: no line can be placed beside it.
        if (!reading.undecidedPart.isEmpty()) {
            if (refusal)
                *refusal = undecidedPartMessage(property, reading.undecidedPart);
            return std::nullopt;
        }
        TextDecorationTicks ticks = reading.ticks;
        QStringList kept = reading.kept;
        if (!reading.replacedByTicks.isEmpty())
            kept.removeOne(reading.replacedByTicks);
        bool &line = spec.keyword == std::string_view("underline") ? ticks.underline : ticks.lineThrough;
        line = !line;
        ticks.none = false;
        value = TextDecorationValueKeeping(ticks, kept);
    }
    if (!split.marker.isEmpty() && !value.isEmpty())
        value += QLatin1Char(' ') + split.marker;
    CorePropertyWrite write{value, spec.number};
    if (property != QLatin1String(spec.property))
        write.name = property;
    return write;
}

} // namespace

QList<CorePropertyWrite> CoreToggleWrites(CoreToggle toggle, const QStringList &declarations, QString *refusal)
{
    const ToggleSpec spec = toggleSpec(toggle);
    const QString keyword = QString::fromLatin1(spec.keyword);
    QList<CorePropertyWrite> writes;
    if (!spec.removesWhenPresent) {
        // The lines are the later of text-decoration and text-decoration-line in the rule: the click goes into
        // that one, so the other parts of the shorthand are never reset by it.
        qsizetype at = -1;
        QString property;
        for (qsizetype i = 0; i < declarations.size(); ++i) {
            const QString name = DeclarationItemName(declarations[i]).toLower();
            if (name == QLatin1String("text-decoration") || name == QLatin1String("text-decoration-line")) {
                at = i;
                property = name;
            }
        }
        if (at < 0)
            return {{keyword, spec.number}};
        const std::optional<CorePropertyWrite> write =
            toggledDecoration(spec, property, DeclarationItemValue(declarations[at]), refusal);
        return write ? QList<CorePropertyWrite>{*write} : QList<CorePropertyWrite>{};
    }
    // The part as the rule gives it: its longhand, or the `font` that sets it.
    const QString property = QString::fromLatin1(spec.property);
    const FontParts font = FontPartsOfRule(declarations);
    const QString shown = toggle == CoreToggle::Bold ? font.weight : font.style;
    // A var() may or may not give the keyword: nothing is switched on or off over it.
    QString substitution;
    const QStringList keywords = valueKeywords(shown, &substitution);
    if (!substitution.isEmpty()) {
        if (refusal)
            *refusal = undecidedPartMessage(property, substitution);
        return {};
    }
    const bool present = (keywords.size() == 1 && keywords.front() == keyword)
                         || (toggle == CoreToggle::Bold && keywords == QStringList{QStringLiteral("bolder")});
    for (const PropertyWrite &write : fontLonghandWritesForRule(declarations, property, present ? QString() : keyword)) {
        CorePropertyWrite bar{write.value, spec.number, write.name, write.toEnd};
        if (bar.name == property)
            bar.name.clear();
        writes.append(bar);
    }
    return writes;
}

CorePropertyWrite CoreColourWrite(int number, const QString &value, const QStringList &declarations)
{
    CorePropertyWrite write{value, number};
    if (number != CoreProperty::BackgroundColor)
        return write;
    // A `background` after the longhand sets the colour again: the colour goes after it, with its marker, so
    // the colour chosen is the one shown.
    qsizetype longhand = -1;
    qsizetype shorthand = -1;
    for (qsizetype i = 0; i < declarations.size(); ++i) {
        const QString name = DeclarationItemName(declarations[i]).toLower();
        if (name == QLatin1String("background-color"))
            longhand = i;
        else if (name == QLatin1String("background"))
            shorthand = i;
    }
    if (shorthand > longhand) {
        write.toEnd = true;
        if (!splitMarker(DeclarationItemValue(declarations[shorthand])).marker.isEmpty())
            write.value = WithImportant(value, true);
    }
    return write;
}

QString AlignmentClickValue(int checkedState, const QString &alignment)
{
    return checkedState == 0 ? alignment : QString();
}
