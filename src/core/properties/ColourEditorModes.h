#pragma once

// The pure logic of the colour editor: its five ways of giving a colour, which way a loaded value takes and
// what the text boxes hold for it, the value each way shows, and which typed characters each box takes.

#include <QString>
#include <QStringList>

// The modes in the order of the mode list; NoMode until one is chosen.
enum class ColourMode { NoMode = -1, Current = 0, Keywords = 1, UIKeywords = 2, RGB = 3, Hex = 4 };

// The captions of the mode list, in mode order: "Current", "Keywords", "UI Keywords", "rgb", "# ".
QStringList ColourModeCaptions();

// True for the three modes that show the drop-down list rather than a text box.
bool IsListColourMode(ColourMode mode);

// The mode a loaded value (already without "!important") is shown in: a colour keyword, a system colour
// keyword (both exact), "rgb" at the start in any case, "#" at the start, else the colours of the sheet.
ColourMode ColourModeForValue(const QString &value);

// What the rgb box holds for a value: the value without "rgb(" and its last character ("" when it is shorter
// than five characters). What the hexadecimal box holds: the value without its first character.
QString RGBBoxTextFor(const QString &value);
QString HexBoxTextFor(const QString &value);

// The value the editor shows: "rgb(" text ")" in the rgb mode, "#" text in the hexadecimal mode ("" for an
// empty box in both), the list's text in every other mode. Nothing is normalised.
QString ComposeColourValue(ColourMode mode, const QString &listText, const QString &rgbText, const QString &hexText);

// Whether a colour is a good value of the property, as the value checker the text colouring asks says
// (`Highlight`, `Canvas`, `rgb(0 0 0 / 50%)`, `#ABCDEF80`, var() are); "color" stands for an editor that has no
// property yet.
bool IsAcceptedColourValue(const QString &property, const QString &value);

// Whether a box's text forms a good colour of the property (drives its red or black text): the value the box
// gives ("#" text, "rgb(" text ")") asked of the value checker. An empty hexadecimal box is no colour; an empty
// rgb box is not painted.
bool ColourBoxTextValid(ColourMode boxMode, const QString &text, const QString &property = QStringLiteral("color"));

// A whole colour pasted or typed into a part's box ("#ff0000" into the hexadecimal box, "rgb(255, 0, 0)" into
// the rgb box, "red" into either): the colour, trimmed, when the box's text is one and what the box would give
// with it is none; "" otherwise. In the hexadecimal box a leading "#" always gives the colour whole ("#ff").
QString WholeColourInBox(ColourMode boxMode, const QString &text, const QString &property = QStringLiteral("color"));

// Whether a typed character reaches the box: backspace and the clipboard keys (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X as
// control characters) always; in the hexadecimal box the hexadecimal digits, in the rgb box digits, ",", ".",
// "%", "/" and the blank. Other modes take no typing.
bool ColourBoxAcceptsKey(ColourMode boxMode, char16_t code);

// Whether a word of a shorthand (border, outline, background) is its colour: a colour value, any "#" word (one
// being typed included: "#c" is the colour field's own, not a word to keep beside it), "transparent",
// "currentcolor", or a colour function (rgb(), rgba(), hsl(), hsla(), hwb(), lab(), lch(), oklab(), oklch(),
// color(), color-mix(), light-dark()), shown and rewritten as written.
bool IsColourToken(const QString &word);

// A value from the sheet's list of colours (read up to ";" or "}") as the colour editor offers it: the marker
// "!important" left off (a colour, not a declaration), and each run of blanks and line breaks outside strings
// one blank, none just inside a bracket ("color-mix(\n  in srgb,\n  red 50%, blue)" gives
// "color-mix(in srgb, red 50%, blue)"); "" when nothing is left.
QString CurrentColourEntry(const QString &sheetValue);
