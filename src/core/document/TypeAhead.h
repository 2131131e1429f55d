#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "document/FormattingSeparators.h"

// The type-ahead of the source editor: when to open the list of what may come next at the caret, what the list
// holds, and how a choice is written into the text. The popup and the timer live with the editor.

namespace TypeAheadKind {
enum : int {
    None = 0,
    PropertyName = 19,   // after "{" or ";"
    PropertyValue = 21,  // after ":"
};
}

// What one typed character does to the one-second delay, judged on the text and caret before the character
// goes in. Ctrl+Space comes as code 0. The list opens after the pause only for a word being typed, so a letter
// or digit after "{", ";" or ":" (blanks and line breaks between allowed) starts the delay afresh, and a break
// or a deletion ("{", ":", ";", whitespace, Backspace, Delete) stops it: no list ever opens for no word.
enum class TypeAheadAction {
    Nothing,
    StopTimer,
    RestartTimer,
    OpenNow,
};
TypeAheadAction startTypeAhead(char16_t code, bool typeAheadSetting, const QString &text, qsizetype caret);

// Whether text ending at the caret holds the break that decides the type-ahead: a character other than
// whitespace before the word at its end and the blanks and line breaks before that word. When it does not, the
// text before it (the lines above the caret's) is needed too.
bool typeAheadContextFound(QStringView textBeforeCaret);

// Whether a piece of a line around the caret decides the type-ahead as the whole line does: before the caret it
// reaches back to the second ":", ",", ";", "{" or "}" (or to the line's start), after it on to a token break (or
// to the line's end). Every look of the type-ahead at the caret's line stays between those.
bool typeAheadPieceSuffices(QStringView beforeCaret, bool atLineStart, QStringView afterCaret, bool atLineEnd);

// Whether the caret stands inside a comment, a string or an unquoted url( that is still open before it, read as
// CSS tokens from `from` (the text's start, or a statement start nothing before it bears on): no list is for
// such text, which is the author's own words.
bool typeAheadInsideText(QStringView text, qsizetype caret, qsizetype from = 0);

// The word at the caret: the text between the token breaks (whitespace : , ; { }) around the character before
// the caret, as offsets [start, end); empty when that character is a break.
struct TypeAheadWord {
    qsizetype start = 0;
    qsizetype end = 0;
    QString text;   // trimmed
};
TypeAheadWord typeAheadWordAt(const QString &text, qsizetype caret);

// Which list the caret asks for: property names after "{" or ";", values after ":", with or without blanks
// or line breaks between that break and the word ("h1 { col", "color: ").
struct TypeAheadRequest {
    int kind = TypeAheadKind::None;
    QString word;           // the prefix typed so far
    QString propertyName;   // for values: the word that ends at the ":" ("" when a blank stands before it)
};
TypeAheadRequest typeAheadRequest(const QString &text, qsizetype caret);

// What the front style sheet contributes to value lists.
struct TypeAheadSheetLists {
    QStringList colors;
    QStringList urls;
    QStringList fonts;
};

// Which of those lists the value list of a property draws on; only these need building for its popup.
struct TypeAheadSheetNeeds {
    bool colors = false;   // a colour property
    bool urls = false;     // a URL property
    bool fonts = false;    // font-family
};
TypeAheadSheetNeeds typeAheadSheetNeeds(const QString &propertyName);

// The entries offered for a request, in no particular order: property names (with "}" to close the rule), or
// the property's keywords without unit placeholders, plus the colours, addresses or fonts of the sheet where the
// property takes them; each once, and only those that begin with the prefix (case-sensitive).
QStringList typeAheadChoices(const TypeAheadRequest &request, const TypeAheadSheetLists &sheet);

// What the popup shows of those entries: nothing when the list is empty or holds only the prefix itself;
// otherwise the entries that begin with the lower-cased prefix, sorted without regard to case.
QStringList typeAheadPopupEntries(const QStringList &choices, const QString &prefix);

// What an open list shows while the word at the caret changes: of all the entries of its request (as built
// for an empty word), those that typeAheadChoices and typeAheadPopupEntries keep for the word.
QStringList typeAheadShownEntries(const QStringList &allChoices, const QString &word);

// The edit that writes a choice: "}" after the last-property separator at the caret; a property name with the
// property separator before it and ":" after it in place of the word (and a ":" right after it); a value with a
// blank before it and ";" and the property separator after it in place of the word (and a ";" right after it).
// Only the word is replaced: blanks and line breaks typed between the "{", ";" or ":" and the word stay, and
// then the separator before the choice (the property separator, the blank before a value) is not written.
// The caret ends after the inserted text. Nothing for an empty choice or an unknown kind. `separators` must
// already be in the document's line-break style.
std::optional<TextEdit> typeAheadChoiceEdit(const QString &text, qsizetype caret, const QString &choice, int kind,
                                            const FormattingSeparators &separators);
