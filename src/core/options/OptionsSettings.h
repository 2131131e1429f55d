#pragma once

#include <QString>
#include <QStringList>

#include <array>

#include "shell/TokenStyles.h"

// What the options window shows and stores, tab by tab, without the window: each tab's load reads the stored
// settings into a plain value the form shows, and its apply writes such a value back in the program's own form.

// ---- Syntax Style

// The token kinds the user styles, in the chooser's order.
struct TokenKind {
    const char *caption;
    int tokenType;
};
constexpr int kTokenKindCount = 10;
const std::array<TokenKind, kTokenKindCount> &TokenKinds();
// The chooser index of a caption; -1 for none.
int tokenKindIndex(const QString &caption);

// The pending style of every kind, in the chooser's order.
using SyntaxStyleOptions = std::array<TokenStyleValues, kTokenKindCount>;
SyntaxStyleOptions LoadSyntaxStyleOptions();
// Stores all ten styles, one after another; each store lets the open windows re-colour.
void ApplySyntaxStyleOptions(const SyntaxStyleOptions &styles);
// The built-in style of a kind.
TokenStyleValues DefaultTokenStyleValues(int tokenType);

// ---- Coding

struct CodingOptions {
    bool typeAhead = true;
    bool useShorthands = false;
    QString preferredUnits = QStringLiteral("em");
};
// The units the length editors may start with, in the list's order.
const QStringList &LengthUnitChoices();
// The list index that shows a stored unit: its own, or the default's ("em") for a unit the list lacks.
int lengthUnitIndex(const QString &units);
CodingOptions LoadCodingOptions();
void ApplyCodingOptions(const CodingOptions &options);

// ---- Browser Support

// The browsers and specifications the target tree offers, in its order.
const QStringList &TargetTreeNodes();
// The tree nodes to tick for the stored targets (in tree order; names without a node are left out).
QStringList LoadBrowserSupportOptions();
// Stores the ticked nodes in tree order, whatever order they come in; an empty list is stored too (and then
// reads back as the default targets).
void ApplyBrowserSupportOptions(const QStringList &tickedNodes);

// ---- Formatting

// The sample rule built from the stored separators.
QString LoadFormattingOptions();
// Stores the five separators read back out of the sample. A sample that has lost its shape stores nothing and
// answers false.
bool ApplyFormattingOptions(const QString &sample);
