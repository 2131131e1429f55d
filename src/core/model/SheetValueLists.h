#pragma once

// The values the user has already written in a style sheet, offered beside the fixed vocabulary: colours for
// the colour editor and the type-ahead, font families for the font suggestions, URLs for the URL editor, and
// class names and IDs for the class and ID dialog and the link wizard.
//
// Every list is built afresh from the current text or statement list on each call (nothing is cached, so a
// list never lags behind the text) and is a new list owned by the caller. Items are as the user wrote them
// (letter case kept), except where a function below says it trims or cuts them.

#include <QStringList>

#include <functional>

class qnStyleSheet;

// The text after every "color: " (the word, a colon and exactly one blank, in any letter case; this also finds
// the end of "background-color: " and the like, and occurrences in comments) up to the next ";" or "}",
// untrimmed; an occurrence with neither after it is left out. Of equal items the last survives, in the order
// of the last occurrences.
QStringList GetAllColors(const qnStyleSheet &sheet);
// The same on a text, for callers that hold the text rather than a model.
QStringList allColorsInText(const QString &text);

// The values of all font-family declarations without their importance marker, each text once.
QStringList GetAllFonts(const qnStyleSheet &sheet);

// The values of all declarations that are URL values (a "url(" value or "none" in any case), each text once.
QStringList GetAllURLs(const qnStyleSheet &sheet);

// For every class selector, its text after the first "."; for every ID selector, its text after the first
// "#". Selectors that merely contain a class or an ID (groups, descendants...) are not visited; repeats stay.
QStringList GetAllClasses(const qnStyleSheet &sheet);
QStringList GetAllIDs(const qnStyleSheet &sheet);

// The same lists for the front style sheet window, empty when none is active.
//
// The model cannot see windows, so whoever owns them says where the front sheet is: the provider returns the
// model of the front style sheet window, or nullptr when no style sheet window is active. Setting it also makes
// the font-family suggestions offer the front sheet's fonts. An empty provider means "no window".
using FrontStyleSheetProvider = std::function<const qnStyleSheet *()>;
void setFrontStyleSheetProvider(FrontStyleSheetProvider provider);

QStringList GetCurrentColorsList();
QStringList GetCurrentFontsList();
QStringList GetCurrentURLsList();
