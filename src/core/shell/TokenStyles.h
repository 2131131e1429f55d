#pragma once

#include <QStringList>

#include <functional>

// The look of one kind of token in the source editor: exactly four number texts, in this order: text colour,
// background colour (both blue-green-red integers, -1 for the editor's own colour), italic (0/1), bold (0/1).
// Non-negative numbers are written with a leading blank (" 255"), as the settings store keeps them.
using TokenStyle = QStringList;

// The names the default styles give their four items, in item order.
const QStringList &tokenStyleKeys();

// The user's style for a token type from "TextEditing"/" <type>", else the built-in default; an empty list
// when the type has neither. A stored text that does not split into four items gives the default.
TokenStyle GetTokenStyle(int tokenType);
// Stores the style (items joined with "/") and lets every open editor recolour.
void SaveTokenStyle(int tokenType, const TokenStyle &style);
// The built-in style of a token type, or an empty list for a type without one.
TokenStyle GetDefaultTokenStyle(int tokenType);

// Called after every SaveTokenStyle; the main frame installs one that recolours its open documents.
void setTokenStylesChangedHandler(std::function<void()> handler);

// A style read as numbers. Each item converts by its leading number (0 when it has none).
struct TokenStyleValues {
    int textColor = -1;       // blue-green-red, -1 = default
    int backgroundColor = -1; // blue-green-red, -1 = default
    bool italic = false;
    bool bold = false;
};
// False when the style does not have exactly four items.
bool readTokenStyle(const TokenStyle &style, TokenStyleValues *values);
// The style's four item texts.
TokenStyle makeTokenStyle(const TokenStyleValues &values);

// The settings key of a token type: its number with a leading blank when not negative (" 24", "-1").
QString tokenStyleKey(int tokenType);
