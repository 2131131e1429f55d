#pragma once

#include <functional>

#include <QString>
#include <QStringList>

// The suggested values of every PropertyNumber (the ValueKeywordList): a new list on every request, split
// at single blanks from the code's string-table entry. Besides CSS keywords the lists hold words the value
// editors read as placeholders: unit names, "number", "list" and "rectangle".

// The string-table entry that holds the code's list: 1300 (the length units) for every code without one of
// its own; 0 for the two codes without an entry (1 gives an empty list, 1011 the font-family suggestions).
int ValueKeywordsEntryId(int code);

// The ValueKeywordList of a code. 1011 (font-family) gives GetFontFamilySuggestions(); 1 gives no item.
QStringList GetValueKeywords(int code);

// The eight generic families and font sets of entry 1307, in order, split at "/".
QStringList LoadGenericFontFamilies();

// The eight font sets followed by the font-family values of the front style sheet, in that order; a value
// equal to a font set is not removed.
QStringList GetFontFamilySuggestions();

// Where the front style sheet's font-family values come from. Until one is set (or after setting an empty
// function) the sheet contributes nothing, as when no style sheet window is open.
using FontsListProvider = std::function<QStringList()>;
void SetCurrentFontsListProvider(FontsListProvider provider);
