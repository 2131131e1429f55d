#pragma once

#include <QString>
#include <QStringList>

#include "model/TextUtils.h"

// The six value lists that the value checks and the colour-keyword tests consult. They are built once and
// never change afterwards; each is a keyed collection whose items are their own keys, so a literal ending
// in "/" gives its list a last, empty entry.
void InitValueLists();

const KeyedCollection &ColorPropertyList();          // color, background-color
const KeyedCollection &SignedLengthPropertyList();   // 13 names and the empty entry
const KeyedCollection &UnsignedLengthPropertyList(); // 13 names and the empty entry ("max-height" is not one)
const KeyedCollection &URLPropertyList();            // background-image, list-style-image, cursor
const KeyedCollection &ColorNameList();              // string-table entry 1129, "inherit" among them
const KeyedCollection &SystemColorList();            // string-table entry 1130

// True when an item equals the text exactly; false for an empty list.
bool CollectionContains(const QStringList &list, const QString &text);
bool CollectionContains(const KeyedCollection &list, const QString &text);

// True when the list holds an item under the key (letter case ignored); a missing key is simply false.
bool CollectionHasKey(const KeyedCollection &list, const QString &key);

// The value without its importance marker: "!import" is searched without regard to case (not the whole
// word); without it the value comes back untouched, with it the text before the "!" comes back trimmed.
QString StripImportant(const QString &value);

bool IsColorProperty(const QString &propertyName); // key lookup: case ignored
bool IsURLProperty(const QString &propertyName);   // item comparison: exact
