#pragma once

#include <QString>

#include <functional>
#include <optional>

// What the style sheet window learns from one key release in its editor: whether the statements palette
// and/or the properties palette need a refresh on idle. Keys are told apart by the character they stand for
// (Qt's layout-aware key code or the typed text), never by a keyboard's physical key numbers.

enum class ReleasedKey {
    Other,
    CloseBracket, // "}" or "]": a block may have ended
    Backspace,
    Separator,    // ";" or ":": a declaration's value may have ended
};

// qtKey is a Qt::Key value; text is what the key typed ("" when the key types nothing).
ReleasedKey classifyReleasedKey(int qtKey, const QString &text);

// True when a selection spans statement structure (braces, comments, @media): editing it changes the list.
// The text is read as CSS: a brace inside a string, an escape or an unquoted url( is no structure.
bool selectionSpansStatements(const QString &selectedText);

struct KeyReleaseContext {
    int selectorType = 0;            // of the current selector
    bool cursorInSelector = false;
    bool wholeStatementSelected = false;
    ReleasedKey key = ReleasedKey::Other;
    // The declaration just before the caret (the one a ";" or ":" closes) and the one around the caret.
    QString nameBeforeCaret, valueBeforeCaret;
    QString nameAtCaret, valueAtCaret;
};

struct KeyReleaseDecision {
    bool selectorsNeedUpdating = false;        // set SelectorsNeedUpdating to True
    std::optional<bool> needsUpdating;         // set NeedsUpdating to this value, or leave it alone
    bool operator==(const KeyReleaseDecision &) const = default;
};

using PropertyValueCheck = std::function<bool(const QString &name, const QString &value)>;

// The checks run in a fixed order and the first that applies decides.
KeyReleaseDecision analyseKeyRelease(const KeyReleaseContext &context, const PropertyValueCheck &isValid);
