#pragma once

#include <QString>

#include <optional>

#include "document/FormattingSeparators.h"

// Editing one declaration of the rule at the caret in the document text: replacing its value, adding it before
// the rule's closing brace, or removing it. Every function computes the edit; the window applies it.

// The statement that holds the caret: where it starts in the text and its text up to its last non-blank
// character (the first statement includes the whitespace that opens the text).
struct CaretStatement {
    qsizetype start = 0;
    QString text;
    qsizetype caret = -1;   // where the caret stands; -1 when the caller did not say
    // A style rule or condition block written inside a rule (CSS nesting): its block holds declarations of its
    // own (a condition block's apply to the rule around it, under its condition).
    bool nested = false;
    // Where another statement than this one is meant, its start and text (empty: this one). `outer`: for a
    // nested item, the rule it is written in, which Remove, Duplicate and Edit take whole. `anchor`: the
    // statement a new statement goes after, when that is a block around the statement that can hold no style
    // rule (a keyframe step's @keyframes).
    qsizetype outerStart = 0;
    QString outerText;
    qsizetype anchorStart = 0;
    QString anchorText;

    qsizetype end() const { return start + text.size(); }
    // The statement the statement commands act on.
    CaretStatement commandStatement() const;
    // The statement a new statement, a template's rules or a wizard's rules go after (see
    // newStatementPosition).
    CaretStatement placementStatement() const;
};

// What the text leaves open at its end, read from `from` on: the blocks whose "}" is missing, and whether it
// ends inside a token or a bracket other than a block (a string, a comment, an address or an escape left open,
// a "(" or "[" not closed), where whatever went in at the end would be part of that.
struct OpenAtEnd {
    int blocks = 0;
    bool insideToken = false;
};
OpenAtEnd openAtEnd(QStringView text, qsizetype from);

// Where a property's declaration stands in the rule of a statement.
struct DeclarationLocation {
    bool inRule = false;       // the statement is a rule (or @page) with a declaration block
    bool found = false;        // the rule declares the property
    qsizetype start = 0;       // the declaration's first character
    qsizetype end = 0;         // just after its ";", or after its last non-blank character without one
    qsizetype colon = -1;      // its ":"
    // Its value's tokens, without the comments around them and without the marker (an empty range just after
    // the colon, or just before the marker, for an empty value).
    qsizetype valueStart = 0;
    qsizetype valueEnd = 0;
    qsizetype importantStart = -1;   // its "!important" marker, "!" through "important"; -1 without one
    qsizetype importantEnd = -1;
    qsizetype openBrace = -1;  // the block's "{"
    qsizetype closeBrace = -1; // the rule's "}"; -1 while the rule is still open at the end of the text
    // The first character of the first rule nested in the block; -1 when it holds none.
    qsizetype firstNestedRule = -1;
    // Where a missing declaration would go: the closing brace (the first nested rule, when the block holds
    // nested rules: a rule's own declarations come before its nested rules), or the end of the text.
    qsizetype insertionPoint = 0;
    // The first character of the block's last declaration (of any property); -1 when it has none.
    qsizetype lastDeclarationStart = -1;

    // The rule's "}" is missing and the text ends inside a token or a bracket of its block (a string, a comment,
    // an address or a bracket left open): whatever went in at the end would be part of that.
    bool endsInsideToken = false;

    // A rule that cannot be written into: its "}" is missing and the text ends inside one of its tokens. A rule
    // still open at the end of the text otherwise takes a new declaration at the end of the text.
    bool open() const { return inRule && closeBrace < 0 && endsInsideToken; }
};

// Finds the declaration of the property in effect in the statement's block: the last one, unless an earlier one
// is marked "!important" and the later is not. A declaration is only ever taken where
// one begins (after the "{", a ";" or a comment between declarations), never inside another declaration
// (border-color holds "color:") nor inside a comment or a string. Its name is the name token before its ":"
// (blanks and comments around it count for nothing, so "color :" is "color"), compared without regard to case.
DeclarationLocation locateDeclaration(const QString &text, const CaretStatement &statement, const QString &name);

// GetPropertyInCurrentStatementStart / End: the declaration's range, or the insertion point twice.
qsizetype declarationStart(const DeclarationLocation &location);
qsizetype declarationEnd(const DeclarationLocation &location);

// The edit for ChangeCurrentProperty: a new value for the declaration (only the parts of the old value that
// differ from the new value's are rewritten, everything else, comments, blanks and the old marker, kept as written;
// an empty old value is filled after one blank; the caret goes just after the value), a new declaration before the
// closing brace (the caret stays), or, for an empty value, the removal. Nothing for an empty text, a statement that
// is no rule, or a rule without its "}". `separators` must already be in the document's line-break style.
std::optional<TextEdit> changePropertyEdit(const QString &text, const CaretStatement &statement,
                                           const QString &name, const QString &value,
                                           const FormattingSeparators &separators);

// The edit for MoveCurrentPropertyToEnd: the declaration with the new value goes where a new one would (after the
// block's other declarations), and the blanks after its old place go with it, so the text around that place
// reads as before. A declaration that already is the block's last one changes its value where it stands; a
// property the rule does not declare is added.
std::optional<TextEdit> movePropertyToEndEdit(const QString &text, const CaretStatement &statement,
                                              const QString &name, const QString &value,
                                              const FormattingSeparators &separators);

// The edit for RemovePropertyFromCurrentStatement: the declaration goes and the whitespace around the gap
// becomes one property separator (nothing is collapsed when a "{" or ";" stands right before it). When a
// declaration was removed the caret goes just before the rule's "}". Nothing when the edit would change no
// text.
std::optional<TextEdit> removePropertyEdit(const QString &text, const CaretStatement &statement, const QString &name,
                                           const FormattingSeparators &separators);
