#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "document/DeclarationEditing.h"

class qnStyleSheet;

// Where the user is in a style sheet: the statement, selector and declaration at the caret, and the sheet-wide
// collections, read from the statement model and the current text at the moment of each call.
//
// Positions are 0-based offsets into the text; statement numbers are 1-based (0 = none). Every query answers
// for the statement at the position it is given, asked of the statement model then: nothing here remembers a
// statement taken up earlier.
class CurrentStatementQueries
{
public:
    CurrentStatementQueries(const qnStyleSheet &sheet, const QString &text, qsizetype caret)
        : m_sheet(sheet), m_text(text), m_caret(caret)
    {
    }

    qsizetype GetCurrentStatementNumber(qsizetype position) const;
    qsizetype GetCurrentStatementNumber() const { return GetCurrentStatementNumber(m_caret); }
    qsizetype GetCurrentStatementStartChar() const;
    QString GetCurrentStatement() const;
    // The statement at the caret: its start, its text and the caret. The innermost item there: in a rule or
    // condition block written inside a rule, that one (every view and writer of declarations takes it), with the
    // rule it is written in as the one the statement commands take, and the block a new statement must go after
    // when the statement's own block cannot hold one. On a block's "}", the blanks after it and the end of the
    // text after it, that is the block.
    CaretStatement caretStatement() const;
    // The declaration block the palettes, the bar and the rule preview show for the caret: the block of the rule
    // (or the condition block written in a rule) at the caret; nothing on a comment, an @import, a block's head,
    // in a block of descriptors or after the last statement's end.
    std::optional<QString> ruleDeclarations() const;
    // The caret's statement is a block (@media, @supports, ...) whose block holds statements, not declarations
    // (@scope holds its own declarations too: it is no such block).
    bool caretOnBlock() const;
    // The at-rule whose block holds descriptors, not properties (@property, @counter-style, ...), that the
    // caret's statement is or is written in; "" for none. No property editor writes there.
    QString descriptorBlockAtCaret() const;
    bool CursorInSelector() const;
    // One character beyond the current statement's end, never beyond the end of the text.
    qsizetype positionAfterCurrentStatement() const;

    // The selector of the innermost statement at the caret ("" outside every statement).
    QString GetCurrentSelector() const;
    int GetCurrentSelectorType() const;

    QStringList GetCurrentSelectors() const;   // class and ID selectors, in statement order
    // The rule's declarations as the editors read them (BuildEditorDeclarationList).
    QStringList GetCurrentStatementProperties() const;

    QString GetCurrentPropertyName() const;
    QString GetCurrentPropertyFromText() const { return GetCurrentPropertyFromChar(m_caret); }
    QString GetCurrentPropertyFromChar(qsizetype position) const;
    QString GetCurrentPropertyNameFromText() const { return GetCurrentPropertyNameFromChar(m_caret); }
    QString GetCurrentPropertyNameFromChar(qsizetype position) const;
    QString GetCurrentPropertyValueFromText() const { return GetCurrentPropertyValueFromChar(m_caret); }
    QString GetCurrentPropertyValueFromChar(qsizetype position) const;

private:
    const qnStyleSheet &m_sheet;
    const QString &m_text;
    qsizetype m_caret;
};

// The raw declaration around a position, as the key handling reads it while the user types: from after the
// nearest ";", "{" or "}" before the position to the next ";", "{" or "}" (or the end of the text), untrimmed; on
// a "{" the declaration after it, on a "}" the one it closes. Only those outside strings, comments, escapes,
// url() and brackets count (CssTokens), and only inside a block; comments before the declaration are none of it.
// "" at position 0, outside every block, on a ";", and when the span is empty. The text is read from `from` on, which must be the text's start or a statement
// start that nothing before it bears on (declarationScanStart), so a read at the caret costs one statement.
QString rawDeclarationAt(const QString &text, qsizetype position, qsizetype from = 0);
class StatementList;
// Where rawDeclarationAt may begin reading for a position: the start of the top-level statement holding the
// character before it, when the list was split from this very text (the same characters, shared); else 0.
qsizetype declarationScanStart(const StatementList &list, const QString &text, qsizetype position);
