#include "shell/CorePropertiesToolbar.h"

#include "model/LengthValues.h"
#include "model/DeclarationBlock.h"
#include "model/ValueCheckerCss21.h"
#include "model/TextUtils.h"
#include "model/ValueLists.h"
#include "properties/DeclarationList.h"
#include "properties/DeclarationValue.h"

namespace {

// Blanks only, as the toggles trim: other whitespace stays part of the value.
QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

QString trimLeadingBlanks(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    return text.mid(start);
}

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
    if (block.size() < 2 || block == QLatin1String("{}"))
        return {};
    // Rules nested in the block are none of its declarations.
    const QString inside = block.startsWith(QLatin1Char('{')) ? block.mid(1) : block;
    const DeclarationBlock reading = readDeclarationListOnce(inside);
    const QString rest = withoutNestedRules(inside, reading);

    QStringList items;
    qsizetype start = 0;
    for (const BlockStop &stop : reading.stops) {
        // A comment is an item through its "*/"; a ";" or "}" ends the piece before it.
        items << TrimWhitespace(QStringView(rest).mid(start, (stop.comment ? stop.end : stop.start) - start));
        start = stop.end;
    }
    // A rule still being typed ends in a declaration that nothing ends yet: it is the rule's as much as the
    // others are, and a toggle that reads it must find what the bar shows.
    const QStringView last = trimWhitespaceView(QStringView(rest).sliced(start));
    if (!last.isEmpty())
        items << last.toString();
    return items;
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
        const QString declaration = StripImportant(item);
        const QString name = GetDeclarationName(declaration).toLower();
        const QString value = DeclarationItemValue(declaration);
        const QString lower = value.toLower();
        if (name == QLatin1String("text-align")) {
            if (lower == QLatin1String("left"))
                state.left = true;
            else if (lower == QLatin1String("right"))
                state.right = true;
            else if (lower == QLatin1String("center"))
                state.center = true;
            else if (lower == QLatin1String("justify"))
                state.justify = true;
        } else if (name == QLatin1String("font-weight")) {
            if (lower.contains(QLatin1String("bold")))
                state.bold = true;
        } else if (name == QLatin1String("font-style")) {
            if (lower == QLatin1String("italic"))
                state.italic = true;
        } else if (name == QLatin1String("text-decoration")) {
            if (lower.contains(QLatin1String("underline")))
                state.underline = true;
            if (lower.contains(QLatin1String("line-through")))
                state.lineThrough = true;
        } else if (name == QLatin1String("font-family")) {
            state.hasFontFamily = true;
            state.fontFamily = value;
        } else if (name == QLatin1String("font-size")) {
            state.hasFontSize = true;
            state.fontSizeList = FontSizeSelectorEntries(value);
            state.fontSize = value;
        }
        // Colours are not read back: the colour tools always start from "no colour".
    }
    return state;
}

QString ValueWithoutKeyword(const QString &value, const QString &keyword)
{
    const qsizetype at = value.toLower().indexOf(keyword);
    if (at < 0)
        return value;
    const QString before = trimBlanks(value.left(at));
    const QString after = trimBlanks(value.mid(at + keyword.size()));
    return trimLeadingBlanks(before + QLatin1Char(' ') + after);
}

QList<CorePropertyWrite> CoreToggleWrites(CoreToggle toggle, const QStringList &declarations)
{
    const ToggleSpec spec = toggleSpec(toggle);
    const QString keyword = QString::fromLatin1(spec.keyword);
    QList<CorePropertyWrite> writes;
    for (const QString &declaration : declarations) {
        if (GetDeclarationName(declaration).toLower() != QLatin1String(spec.property))
            continue;
        const SplitValue split = splitMarker(GetDeclarationValue(declaration));
        const bool present = split.value.toLower().contains(keyword);
        QString value;
        if (spec.removesWhenPresent)
            value = present ? QString() : keyword;
        else
            value = present ? ValueWithoutKeyword(split.value, keyword) : split.value + QLatin1Char(' ') + keyword;
        if (!split.marker.isEmpty() && !value.trimmed().isEmpty())
            value = value.trimmed() + QLatin1Char(' ') + split.marker;
        writes.append({value, spec.number});
    }
    if (writes.isEmpty())
        writes.append({keyword, spec.number});
    return writes;
}

QString AlignmentClickValue(int checkedState, const QString &alignment)
{
    return checkedState == 0 ? alignment : QString();
}
