#pragma once

// The pure half of the "Basic Properties" bar: what the bar shows for a rule's declarations, and what each of
// its toggles writes. The frame maps this onto its tools; nothing here touches a widget.

#include <QList>
#include <QString>
#include <QStringList>

// The PropertyNumbers the bar writes.
namespace CoreProperty {
enum : int {
    FontSize = 1001,
    FontWeight = 1002,
    Color = 1004,
    TextAlign = 1010,
    FontFamily = 1011,
    FontStyle = 1012,
    TextDecoration = 1013,
    BackgroundColor = 1015,
};
} // namespace CoreProperty

// What the bar shows for one rule. A refresh starts from the cleared bar (every member at its default) and
// only checks tools and sets texts.
struct CoreToolbarState {
    bool left = false;
    bool right = false;
    bool center = false;
    bool justify = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool lineThrough = false;
    // Set when the rule holds a font-family declaration: the family combo's text (the value as written).
    bool hasFontFamily = false;
    QString fontFamily;
    // Set when the rule holds a font-size declaration: the size combo's text and its refilled list.
    bool hasFontSize = false;
    QString fontSize;
    QStringList fontSizeList;

    bool operator==(const CoreToolbarState &) const = default;
};

// The items of a declaration block as the bar reads it: a leading "{" dropped, then one trimmed item per piece
// that ends in ";" or "}" outside comments, strings and brackets, or per comment (through its "*/"); rules nested
// in the block are passed over. A rule still open at the end of the text (being typed) adds its last
// declaration, trimmed, as the toggles read it too. A block shorter than two characters, or exactly "{}", has
// no items.
QStringList SplitCoreToolbarDeclarations(const QString &block);

// The bar's state for those items (a trailing "!important" is ignored; later declarations of the same
// property set the combo texts again and add their checks).
CoreToolbarState ReadCoreToolbarState(const QStringList &declarations);

// The size combo's list for a font-size value, its empty first entry included: the pt, px or % sizes when the
// value is a length in that unit, the em sizes for any other length, the keywords for anything else.
QStringList FontSizeSelectorEntries(const QString &value);

// One toggle of the bar: a text style switched on or off in the rule at the caret.
enum class CoreToggle { Bold, Italic, Underline, LineThrough };

struct CorePropertyWrite {
    QString value;  // "" removes the declaration
    int number;     // PropertyNumber
    // The property written when it is not the number's own (text-decoration-line for the decoration lines).
    QString name = {};
    // The declaration goes after the rule's other declarations, where it takes effect over them.
    bool toEnd = false;

    bool operator==(const CorePropertyWrite &) const = default;
};

// The writes a toggle makes on a rule whose declarations in effect are given. Bold and italic: the part as the
// rule gives it (its longhand, or its `font` when that sets it, FontPartsOfRule) is switched: a value that is the
// keyword (bolder counts as bold) is taken out, any other becomes the keyword, written where the part is given
// (into the `font` as the palette writes it); the keyword alone when the rule gives neither. Underline and line-through switch their line in the later
// of text-decoration and text-decoration-line as the text decoration editor does (the lines together, then
// the style and colour as written: "underline dotted red" gives "underline line-through dotted red"; off again
// "underline dotted red"); "none" gives "none underline"; without either the keyword alone. A var() that may
// stand for any part of the decoration takes no line beside it: nothing is written and `refusal` says why.
// The marker "!important" stays with the value and never becomes the whole value.
QList<CorePropertyWrite> CoreToggleWrites(CoreToggle toggle, const QStringList &declarations,
                                          QString *refusal = nullptr);

// What the size or the family box writes (number 1001 or 1011) on a rule whose declarations in effect are given:
// into the rule's `font` when that sets the part, as the palette's editors write it (fontLonghandWritesForRule),
// else the longhand. Any other number: the property itself.
QList<CorePropertyWrite> CoreValueWrites(int number, const QString &value, const QStringList &declarations);

// What a colour command writes on a rule whose declarations in effect are given: the colour property itself;
// a background colour goes after a `background` that comes after the rule's background-color (where it takes
// effect over the shorthand), with the shorthand's marker.
CorePropertyWrite CoreColourWrite(int number, const QString &value, const QStringList &declarations);

// What a click on an alignment tool writes: its alignment when the tool was unchecked (state 0), "" (which
// removes text-align) when it was checked.
QString AlignmentClickValue(int checkedState, const QString &alignment);
