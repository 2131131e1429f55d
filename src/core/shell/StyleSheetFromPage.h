#pragma once

#include <QString>

// A new style sheet from the presentational attributes of an HTML page (color, bgcolor, background, align,
// border, face, size): one rule per tag whose element is in the list, with its class, and one empty rule per
// tag with its id, duplicates removed, joined with the user's statement separator.

// The element list: the names of string-table entry 1080 joined by blanks, followed by " font". A tag's element
// counts when its name occurs anywhere in this text (so "b" and "i" count, as pieces of "body" and "li").
QString PageElementListText();

// The style sheet built from the page text with the user's formatting separators.
QString StyleSheetFromHTMLText(const QString &html, const QString &elementListText = PageElementListText());
