#pragma once

// Small text and list helpers shared by the whole program: whitespace tests and trimming, splitting a text
// into a list and joining one back, reading one declaration's name and value, quotes, and the character
// scanners that find the token or declaration around a position.
//
// Positions here are 1-based character positions within the text given (the first character is 1), as
// qsizetype; callers holding 0-based offsets add 1. Whitespace is exactly tab, line feed, form feed,
// carriage return and blank (a non-breaking space is not whitespace). Comparisons are exact unless stated.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

// ---- whitespace and words ----------------------------------------------------------------------------------

// The one whitespace test every scanner uses.
inline bool isWhitespaceCode(QChar c)
{
    const char16_t u = c.unicode();
    return u == 9 || u == 10 || u == 12 || u == 13 || u == 32;
}

bool IsWhitespaceChar(QStringView text);   // first character is whitespace; false for ""
bool IsAllWhitespace(QStringView text);    // not empty and every character whitespace
QString StripLeadingWhitespace(QStringView text);
QString StripTrailingWhitespace(QStringView text);
QString TrimWhitespace(QStringView text);
// The same trims as views into the caller's text (no copy); used by the statement model.
QStringView stripLeadingWhitespaceView(QStringView text);
QStringView stripTrailingWhitespaceView(QStringView text);
QStringView trimWhitespaceView(QStringView text);

QString GetFirstWord(QStringView text);
QString ReplaceLineBreaksWithSpaces(const QString &text);   // each CR LF pair -> one blank
bool IsChildOrSiblingCombinator(QStringView text);          // exactly ">" or "+"

// First position >= position that is not whitespace, or length + 1; a position past the end is returned as is.
qsizetype SkipWhitespaceForward(QStringView text, qsizetype position);
// Last position <= position that is not whitespace, or 0; a position past the end is returned as is.
qsizetype SkipWhitespaceBackward(QStringView text, qsizetype position);

// ---- splitting and joining ---------------------------------------------------------------------------------

// Pieces between delimiters. A delimiter that begins exactly where a piece begins does not end it (so no empty
// item arises inside the text and a leading delimiter stays in the first piece); a trailing delimiter gives a
// last, empty item; the empty text gives no item. An empty delimiter gives the whole text as one item.
QStringList SplitToCollection(const QString &text, const QString &delimiter);

// Ordered items, each stored with a text key; key lookup ignores letter case. Adding under a key already held
// keeps the first item and reports false.
class KeyedCollection
{
public:
    bool add(const QString &item, const QString &key);
    bool containsKey(const QString &key) const;
    QString item(const QString &key) const;   // "" when the key is not held
    const QStringList &items() const { return m_items; }
    qsizetype count() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }

private:
    QStringList m_items;
    QHash<QString, qsizetype> m_index;   // lower-cased key -> index into m_items
};

// The same pieces as SplitToCollection, each added with itself as its key.
KeyedCollection SplitToKeyedCollection(const QString &text, const QString &delimiter);

QString JoinCollection(const QStringList &collection, const QString &separator);
void AppendCollection(QStringList &destination, const QStringList &source);
// Of equal items the last survives; the survivors keep the order of their last occurrences.
void RemoveDuplicates(QStringList &collection);

// ---- declarations, quotes, delimiters ----------------------------------------------------------------------

QString GetDeclarationName(QStringView declaration);    // trimmed text before the first ":", "" without one
QString GetDeclarationValue(QStringView declaration);   // trimmed text after ":" up to the first ";"
QString AddQuotes(const QString &text);
QString RemoveQuotes(const QString &text);
bool IsRuleDelimiter(QStringView text);                 // exactly ":", ";", "{" or "}"

// ---- scanners of the source editor -------------------------------------------------------------------------

bool IsTokenBreak(QStringView text);   // the last character is one of : , ; { }
qsizetype FindTokenStart(QStringView text, qsizetype position);
qsizetype FindTokenEnd(QStringView text, qsizetype position);
qsizetype FindTokenBreakForward(QStringView text, qsizetype position);

// ---- process and folders -----------------------------------------------------------------------------------

// The files named on the command line, in order: every argument after the program's own name that is not an
// option ("-x"), and every argument after "--", whatever it looks like. Each argument is one file name exactly as
// given: a shell has already taken its quotes away, so a quote left in it belongs to the name.
QStringList GetCommandLineFiles(const QStringList &argumentsAfterProgram);
bool IsTemplateFolder(const QString &folderPath);   // every folder may hold templates
