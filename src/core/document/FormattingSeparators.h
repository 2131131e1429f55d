#pragma once

#include <QString>
#include <QStringView>

// The five whitespace strings that shape the CSS the program writes, and the small scanning helpers the
// declaration editing, the statement commands and the formatting share.

struct FormattingSeparators {
    QString statement = QStringLiteral("\n\n");   // between two statements
    QString property = QStringLiteral("\n");      // after each ";" of a rule
    QString selectorDeclaration = QStringLiteral(" ");   // between a selector and its "{"
    QString firstProperty;   // after a rule's "{"
    QString lastProperty;    // before a rule's "}"

    // The user's settings, read now (they may change between two commands).
    static FormattingSeparators fromSettings();
    // The same separators with every line break written in the given style ("\n", "\r\n" or "\r"), so that
    // offsets computed on inserted text stay exact once it is in the document.
    FormattingSeparators withLineBreak(const QString &lineBreak) const;
};

// The text with each CRLF, CR or LF written as lineBreak.
QString toLineBreakStyle(const QString &text, const QString &lineBreak);

// An edit of a document text: [start, end) becomes `text`. Afterwards the selection becomes
// [selectionStart, selectionEnd) when selectionStart is not negative, else the caret stays where the editor
// leaves it.
struct TextEdit {
    qsizetype start = 0;
    qsizetype end = 0;
    QString text;
    qsizetype selectionStart = -1;
    qsizetype selectionEnd = -1;

    void setCaret(qsizetype offset) { selectionStart = selectionEnd = offset; }
    bool placesCaret() const { return selectionStart >= 0; }
    // The text after the edit.
    QString appliedTo(const QString &document) const;
};

namespace CssScan {
// Offset just after the last non-blank character before `offset` (0 when there is none).
qsizetype afterLastNonBlankBefore(QStringView text, qsizetype offset);
// The first offset at or after `offset` whose character is not blank; the length when there is none.
qsizetype firstNonBlankFrom(QStringView text, qsizetype offset);
bool isBlank(QChar c);
} // namespace CssScan
