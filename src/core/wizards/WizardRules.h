#pragma once

#include <QString>
#include <QStringList>

#include "document/FormattingSeparators.h"
#include "model/ColourValues.h"

// What the wizards share when they turn their choices into CSS: the colour of a swatch and the two ways a
// generated rule is laid out with the user's formatting separators.

// A swatch still showing the system button-face colour means that no colour was chosen. The reference stays an
// integer (the system colour 15, as the colour values of the program write it), never a red-green-blue value, so
// a colour chosen equal to the button face's components still counts as chosen.
constexpr int kButtonFaceColour = SystemColorReference(15);
constexpr bool IsColourChosen(int colour) { return colour != kButtonFaceColour; }

// A typed file name that would reach outside the folder it is meant for: it holds a slash or backslash,
// "..", or a NUL character.
bool NameLeavesFolder(const QString &name);

// "name: #rrggbb;" for a chosen colour, "" for none.
QString ColourDeclaration(const QString &name, int colour);

// The new style sheet's layout: selector, the selector separator, "{", the first-property separator, the
// declarations (each already ending in ";") joined by the property separator, the last-property separator, "}"
// and the statement separator, which ends every rule.
QString FormatWizardRule(const QString &selector, const QStringList &declarations,
                         const FormattingSeparators &separators);

// The layout of the wizards that add rules to an open sheet: selector, " {", the first-property separator, the
// declarations (without semicolons) joined by ";" and the property separator, the last-property separator and
// "}". The rules of one result are joined by the statement separator, with none after the last.
QString FormatAddedRule(const QString &selector, const QStringList &declarations,
                        const FormattingSeparators &separators);
QString JoinAddedRules(const QStringList &rules, const FormattingSeparators &separators);
