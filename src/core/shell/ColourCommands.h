#pragma once

// The pure half of the two colour commands of the "Basic Properties" bar: which tool writes which property,
// and how a chosen colour is written into CSS.

#include <QString>

// Colours are integers in blue-green-red order (red in the low byte); -1 means no colour.
constexpr int kNoColour = -1;

struct ColourCommand {
    const char *toolName;  // the colour tool whose swatch shows the choice
    int number;            // PropertyNumber written
    const char *dialogTitle;  // the colour dialog's title, naming the colour chosen
};

// "miColor" writes color (1004), "miBackgroundColor" background-color (1015).
ColourCommand TextColourCommand();
ColourCommand BackgroundColourCommand();

// Components go in and out through RGBColor, RedOf, GreenOf and BlueOf of model/ColourValues.h.

// The CSS value written for a chosen colour: "#" and six lower-case hexadecimal digits, red first.
QString ColourCssValue(int colour);
