#pragma once

#include <QString>
#include <QStringList>

// Reading HTML element names and attributes, for building a style sheet from a page's presentational
// markup, and the element tests that pick an element's default display value.

// For every start tag, the text between its "<" and its ">" (name and attributes as written), in page order, as
// the page's tokenizer reads tags: a ">" inside a quoted value is part of the tag; comments, the doctype and the
// text of script and style elements give none.
QStringList GetHTMLElementNames(const QString &html);

// The value of the attribute of a tag text as a browser reads it: the name in any case, blanks allowed around
// "=", the value double-quoted, single-quoted (quotes removed, blanks and ">" kept) or unquoted (up to a blank
// or ">"), character references replaced; "" when the tag does not hold the attribute.
QString GetAttributeValue(const QString &tagText, const QString &attributeName);

bool IsBlockContainerElement(const QString &elementName); // an item of entry 1131, case ignored
bool IsListItemElement(const QString &elementName);       // "li", case ignored
bool IsTableDisplayValue(const QString &text);            // "table" or "inline-table", case ignored
