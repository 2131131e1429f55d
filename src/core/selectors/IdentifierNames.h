#pragma once

#include <QString>
#include <QStringView>

// The fields that take a class name, an ID or an attribute name accept a name that begins with a letter and
// holds only letters, digits and hyphens (ASCII). The empty text is allowed: the field is being filled.
bool isIdentifierText(QStringView text);

// Every character is one a name may hold somewhere (a letter, a digit or a hyphen), wherever it stands.
bool holdsOnlyNameCharacters(QStringView text);
// A name that may be written: not empty, and an identifier text.
bool isUsableName(QStringView text);

// ---- class names and IDs ------------------------------------------------------------------------------------
// A class or an ID may hold any character when CSS escapes it (Tailwind's "sm:flex" is written "sm\:flex").
// Their fields take the name as the sheet writes it, escapes included ("sm\:flex", "\32 xl"), and any other
// character but whitespace and control characters, which no class or ID holds.

// Whether the field text can still become a name (every character allowed, escapes well formed so far).
bool isCssNameText(QStringView text);
// Whether it is a name that can be written now: not empty, and no escape left unfinished ("sm\").
bool isWritableCssName(QStringView text);
// The name written as CSS: its escapes as they stand; every other character an identifier cannot hold escaped
// with a backslash; a digit at the start (also after a leading "-") as a hexadecimal escape.
QString cssNameFromField(QStringView text);
// Where the first character stands that is no part of the name as written, as the tokenizer reads the name:
// an unescaped ".", "#", "[" or ":" beginning the next part of a compound (".active" in "nav-link.active"
// begins at 8), a blank or a comment ("btn/* primary */" is "btn"); the length when none.
qsizetype cssNameLength(QStringView text);
