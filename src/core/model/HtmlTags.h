#pragma once

#include <QString>
#include <QStringList>

// Reading HTML element names and attributes, for building a style sheet from a page's presentational
// markup, and the element tests that pick an element's default display value.

// For every opening tag, the text between its "<" and its ">" (name and attributes as written). Every "<"
// not followed by "/" starts a tag (comments and doctype included); the item runs to the next ">".
QStringList GetHTMLElementNames(const QString &html);

// The value of the attribute (name given in lower case, found in the lower-cased tag followed directly by
// "="), up to the next whitespace, with one double quote removed at each end; "" when it is not found.
QString GetAttributeValue(const QString &tagText, const QString &attributeName);

bool IsBlockContainerElement(const QString &elementName); // an item of entry 1131, case ignored
bool IsListItemElement(const QString &elementName);       // "li", case ignored
bool IsTableDisplayValue(const QString &text);            // "table" or "inline-table", case ignored
