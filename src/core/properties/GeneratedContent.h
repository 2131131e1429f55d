#pragma once

// The values of the generated-content properties as their editors show them: `content` as rows of items
// (strings, attr() references, quote keywords, whatever else the value holds) and `quotes` as rows of pairs
// of quotation marks.

#include <QPair>
#include <QString>
#include <QStringList>

// ---- content ----

// Whether the value is the keyword "inherit" (any case; a trailing "!important" ignored).
bool IsInheritContent(const QString &value);

// The items of a content value, one row each, as written: the value without a trailing "!important", split at
// whitespace outside strings and brackets (so `attr( x )` and "a b" stay whole). Every blank past the first
// between two items gives an empty row (two blanks: one empty row), which the written value keeps.
QStringList ContentRows(const QString &value);

// The value written for the rows: the rows joined by one blank (an empty row keeps its place); "" for no rows.
QString ContentValueFromRows(const QStringList &rows);

// The rows with a new item added as the user's Add adds it: at the end of the generated items, before the "/"
// that begins the alternative text (`"\f101" / ""`); a lone `none` or `normal` (which cannot stand beside an
// item) is replaced by it.
QStringList ContentRowsWithAdded(const QStringList &rows, const QString &row);

// The row for a typed string (a CSS string of it) and for a typed attribute name (an escaped identifier).
QString ContentStringRow(const QString &typed);
QString ContentAttributeRow(const QString &attribute);

// ---- quotes ----

// The kind of a quotes value: "inherit" or "none" (any case, a trailing "!important" ignored); "list" for a
// value that holds strings; else the value as written, without its marker (var(--q), auto, initial), shown as
// other editors show such a value and replaced only by a change the user makes.
QString QuotesKind(const QString &value);

// The rows of a list value: its strings (ScanCssStrings) taken two by two, each row the opening string, one
// blank and the closing string as written; a string left without a partner is dropped.
QStringList QuotePairRows(const QString &value);

// The value written for the rows: joined with single blanks ("" for no rows).
QString QuotesValueFromRows(const QStringList &rows);

// The row for two typed marks: each as a CSS string, one blank between.
QString QuotePairRow(const QString &opening, const QString &closing);

// The marks of a row (the texts its two strings stand for); a row with fewer strings gives "" for the missing.
QPair<QString, QString> QuoteRowMarks(const QString &row);
