#pragma once

#include <QStringView>

// The fields that take a class name, an ID or an attribute name accept a name that begins with a letter and
// holds only letters, digits and hyphens (ASCII). The empty text is allowed: the field is being filled.
bool isIdentifierText(QStringView text);

// Every character is one a name may hold somewhere (a letter, a digit or a hyphen), wherever it stands.
bool holdsOnlyNameCharacters(QStringView text);
// A name that may be written: not empty, and an identifier text.
bool isUsableName(QStringView text);
