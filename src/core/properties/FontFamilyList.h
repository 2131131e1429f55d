#pragma once

// The text side of the font list dialog: a font-family value as rows and back, the fixed font sets, and the
// form a chosen font takes in the list.

#include <QString>
#include <QStringList>

// The rows of a font-family value: the pieces between its top-level commas, each trimmed. Quotes stay, and a
// comma inside a quoted name or a var() is part of it; a trailing comma gives an empty last row.
QStringList splitFontFamilyValue(const QString &value);

// The value of the rows: joined by ", ", leading blanks removed; no rows give "".
QString joinFontFamilyRows(const QStringList &rows);

// The fonts of the fixed sets, as the string table lists them (quotes kept, untrimmed): 1 the generic
// families, 2 the web fonts, 3 the Windows fonts, 4 the Mac fonts; any other set gives no font.
QStringList fixedFontSet(int set);

// A font as it goes into the list: a name holding a blank inside double quotes, unless already quoted.
QString fontListEntry(const QString &font);
