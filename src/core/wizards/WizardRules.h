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

// "#rrggbb" (lower-case digits, red first) of a chosen colour.
QString HexColour(int colour);
// "name: #rrggbb;" for a chosen colour, "" for none.
QString ColourDeclaration(const QString &name, int colour);
// Adds "name: #rrggbb" (no semicolon) for a chosen colour; nothing for none.
void AddColourDeclaration(QStringList &declarations, const QString &name, int colour);
// A border's value as every wizard writes it: "style #rrggbb width", the colour and the width only when chosen;
// "" without a style.
QString BorderValue(const QString &style, int colour, const QString &width);

// A path as a wizard's message shows it: native separators and nothing added, so that a path copied from the
// message is the file's.
QString ShownPath(const QString &path);
// Makes a new folder (its parent must exist; an existing folder counts as a failure). On failure `cause` gets the
// error the system returned, in words ("file name too long", "the disk is full").
bool MakeNewFolder(const QString &path, QString *cause);

// The folder whose presence turns the wizards' live previews on (the program ships it with its help files).
QString WizardPreviewFolder();
// A wizard's preview page: the blank page (string-table entry 2400) with the sample HTML in its body and the
// rules in a style element of its head. The rules are placed before the sample goes in, so markup in the
// sample (the user's own link texts) never receives them, and a "</style" in the rules cannot end the element;
// the sample is placed in one pass, never rescanned.
QString WizardPreviewPage(const QString &bodyHtml, const QString &css);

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
