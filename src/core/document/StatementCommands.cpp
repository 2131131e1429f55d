#include "document/StatementCommands.h"

#include "document/DeclarationEditing.h"

#include "model/CssTokens.h"
#include "model/SelectorType.h"
#include "model/TextUtils.h"
#include "model/qnStyleSheet.h"
#include "selectors/ElementList.h"
#include "selectors/StatementDialogTable.h"

using namespace CssScan;

namespace {
// The edits themselves, of a text in which the statement is closed (see editAfterStatement).
TextEdit groupTemplateEditInPlace(const QString &text, const CaretStatement &statement, const QString &templateText,
                                  const FormattingSeparators &separators);
TextEdit generatedRulesEditInPlace(const QString &text, const CaretStatement &statement, const QString &rules,
                                   const FormattingSeparators &separators);
TextEdit newStatementEditInPlace(const QString &text, const CaretStatement &statement, const QString &head,
                                 bool isComment, const FormattingSeparators &separators);
} // namespace

// ------------------------------------------------------------------------------------------------ dialogs

std::unique_ptr<StatementEditorDialog> StatementDialogFactory::createStatementDialog(int)
{
    return nullptr;
}

std::unique_ptr<NewStatementChooser> StatementDialogFactory::createNewStatementChooser()
{
    return nullptr;
}

namespace {
StatementDialogFactory *g_factory = nullptr;

// The first "{" of a statement that is not inside a comment or a string; -1 when there is none.
qsizetype firstOpenBrace(QStringView text, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to;) {
        const qsizetype j = cssOpaqueEnd(text, i);
        if (j != i) {
            i = j;
            continue;
        }
        if (text[i] == QLatin1Char('{'))
            return i;
        ++i;
    }
    return -1;
}
} // namespace

StatementDialogFactory &statementDialogFactory()
{
    static StatementDialogFactory none;
    return g_factory ? *g_factory : none;
}

void setStatementDialogFactory(StatementDialogFactory *factory)
{
    g_factory = factory;
}

// -------------------------------------------------------------------------------------------------- kinds

int groupTemplateEntry(const QString &kind)
{
    const NewStatementKind *row = newStatementKind(kind);
    return row ? row->templateEntry : 0;
}

int selectorTypeOfKind(const QString &kind)
{
    const StatementDialogSpec *spec = statementDialogForKind(kind);
    return spec ? spec->selectorType : 0;
}

// -------------------------------------------------------------------------------------------------- edits

int caretStatementType(const CaretStatement &statement)
{
    // A comment inside a rule's head selects nothing and does not decide the kind: "nav /* menu */" is a type
    // selector. A statement that is a comment stays one.
    return qnStyleSheet::GetSelectorType(qnStyleSheet::ExtractSelector(statement.text));
}

qsizetype positionAfterStatement(const QString &text, qsizetype statementEnd)
{
    const qsizetype e = std::clamp<qsizetype>(statementEnd, 0, text.size());
    if (e >= text.size() || !isBlank(text[e]))
        return e;
    // A CR LF pair is one line break: never split it.
    if (text[e] == QLatin1Char('\r') && e + 1 < text.size() && text[e + 1] == QLatin1Char('\n'))
        return e + 2;
    return e + 1;
}


qsizetype newStatementPosition(const QString &text, const CaretStatement &statement)
{
    const CaretStatement place = statement.placementStatement();
    qsizetype end = place.end();
    if (caretStatementType(place) == SelectorType::Media) {
        const qsizetype open = firstOpenBrace(text, std::clamp<qsizetype>(place.start, 0, text.size()), text.size());
        if (open >= 0) {
            const qsizetype close = matchingBracket(text, open);
            end = close < 0 ? text.size() : close + 1;
        }
    }
    return std::clamp<qsizetype>(end, 0, text.size());
}

namespace {
bool isLineBreakChar(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The blanks that begin the line of the statement's first character, when `position` lies inside a block;
// "" at the top level of the sheet.
QString blockIndentation(const QString &text, const CaretStatement &statement, qsizetype position)
{
    int depth = 0;
    const qsizetype end = std::clamp<qsizetype>(position, 0, text.size());
    for (qsizetype i = 0; i < end;) {
        const qsizetype j = cssOpaqueEnd(text, i);
        if (j != i) {
            i = j;
            continue;
        }
        if (text[i] == QLatin1Char('{'))
            ++depth;
        else if (text[i] == QLatin1Char('}') && depth > 0)
            --depth;
        ++i;
    }
    if (depth == 0)
        return QString();
    qsizetype first = std::clamp<qsizetype>(statement.start, 0, text.size());
    while (first < text.size() && isBlank(text[first]))
        ++first;
    qsizetype lineStart = first;
    while (lineStart > 0 && !isLineBreakChar(text[lineStart - 1]))
        --lineStart;
    qsizetype blanks = lineStart;
    while (blanks < first && (text[blanks] == QLatin1Char(' ') || text[blanks] == QLatin1Char('\t')))
        ++blanks;
    return text.mid(lineStart, blanks - lineStart);
}

// The text with the indentation put before each of its lines that holds something (the first only when it
// begins a line); empty lines stay empty. A CR LF pair is one line break.
QString indentLines(const QString &text, const QString &indent, bool firstBeginsLine)
{
    if (indent.isEmpty())
        return text;
    QString out;
    out.reserve(text.size() + indent.size() * 4);
    bool atLineStart = firstBeginsLine;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (atLineStart && !isLineBreakChar(c))
            out += indent;
        out += c;
        atLineStart = c == QLatin1Char('\n') || (c == QLatin1Char('\r') && (i + 1 >= text.size() || text[i + 1] != QLatin1Char('\n')));
    }
    return out;
}
} // namespace

namespace {
// Where text put in after the statement ending at `end` goes: past the line break (or blank) that follows the
// statement; but when something more stands on the statement's line after blanks (a comment after it), in place
// of those blanks, so neither line is left with a blank at its end or its start.
void placeAfterStatement(const QString &text, qsizetype end, TextEdit &edit)
{
    qsizetype blanksEnd = end;
    while (blanksEnd < text.size() && (text[blanksEnd] == QLatin1Char(' ') || text[blanksEnd] == QLatin1Char('\t')))
        ++blanksEnd;
    if (blanksEnd > end && blanksEnd < text.size() && !isLineBreakChar(text[blanksEnd])) {
        edit.start = end;
        edit.end = blanksEnd;
    } else {
        edit.start = edit.end = positionAfterStatement(text, end);
    }
}

// What goes after `inserted` at the very end of the text, whose part before the insertion is `head`: the line
// break the text ended with, so that it stays the last thing in it (text that ends with one of its own brings
// it); "" when the text did not end with one.
QString keptFinalLineBreak(const QString &head, const QString &inserted)
{
    for (const QLatin1String lineBreak : {QLatin1String("\r\n"), QLatin1String("\n"), QLatin1String("\r")}) {
        if (head.endsWith(lineBreak))
            return inserted.isEmpty() || !isLineBreakChar(inserted.back()) ? QString(lineBreak) : QString();
    }
    return QString();
}
} // namespace

// ---- the one place text goes after a statement

namespace {
// The first line break of the text ("\n" when it has none), the style the text is written in.
QString lineBreakOf(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r')
            return i + 1 < text.size() && text[i + 1] == u'\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
        if (text[i] == u'\n')
            return QStringLiteral("\n");
    }
    return QStringLiteral("\n");
}
} // namespace

std::optional<TextEdit> editAfterStatement(const QString &text, const CaretStatement &statement,
                                           const CaretStatement &place, const StatementInsertion &insert)
{
    // A block left open runs to the end of the text: only a statement that ends where the text does can be one.
    const qsizetype closeAt = afterLastNonBlankBefore(text, text.size());
    if (place.text.isEmpty() || std::clamp<qsizetype>(place.end(), 0, text.size()) < closeAt)
        return insert(text, statement);
    const OpenAtEnd left = openAtEnd(text, firstNonBlankFrom(text, std::clamp<qsizetype>(place.start, 0, text.size())));
    if (left.insideToken)
        return std::nullopt;
    if (left.blocks == 0)
        return insert(text, statement);
    // One "}" for each block the statement leaves open, on lines of their own when the statement spans lines.
    const bool onLines = place.text.contains(u'\n') || place.text.contains(u'\r');
    const QString closer = onLines ? lineBreakOf(text) + u'}' : QStringLiteral(" }");
    const QString closing = closer.repeated(left.blocks);
    const QString closed = text.left(closeAt) + closing + text.mid(closeAt);
    // The statements that ended where the text did end after their "}" now; a caret after the text's last
    // character stands after them.
    CaretStatement grown = statement;
    for (auto [start, body] : {std::pair{&grown.start, &grown.text}, std::pair{&grown.outerStart, &grown.outerText},
                               std::pair{&grown.anchorStart, &grown.anchorText}}) {
        if (!body->isEmpty() && *start + body->size() == closeAt)
            *body += closing;
    }
    if (grown.caret >= closeAt)
        grown.caret += closing.size();
    const TextEdit made = insert(closed, grown);
    const qsizetype after = closeAt + closing.size();
    if (made.start < after)
        return insert(text, statement);   // it goes elsewhere (a new statement at the top of the text)
    // The "}" and what goes in after the statement, as one edit of the text as it is.
    TextEdit edit = made;
    edit.start = closeAt;
    edit.end = made.end - closing.size();
    edit.text = QStringView(closed).sliced(closeAt, made.start - closeAt).toString() + made.text;
    return edit;
}

std::optional<TextEdit> groupTemplateEdit(const QString &text, const CaretStatement &statement,
                                          const QString &templateText, const FormattingSeparators &separators)
{
    return editAfterStatement(text, statement, statement.placementStatement(),
                              [&](const QString &t, const CaretStatement &s) {
                                  return groupTemplateEditInPlace(t, s, templateText, separators);
                              });
}

namespace {
TextEdit groupTemplateEditInPlace(const QString &text, const CaretStatement &statement, const QString &templateText,
                                  const FormattingSeparators &separators)
{
    TextEdit edit;
    placeAfterStatement(text, newStatementPosition(text, statement), edit);
    // The template goes in as it stands; only what it needs to keep the text's ending, or to leave a comment that
    // followed the statement on a line of its own, comes after it.
    QString after;
    if (edit.end == text.size())
        after = keptFinalLineBreak(text.left(edit.start), templateText);
    else if (edit.end > edit.start && !templateText.endsWith(separators.statement))
        after = separators.statement;
    edit.text = templateText + after;
    edit.setCaret(edit.start + templateText.size());
    return edit;
}
} // namespace

std::optional<TextEdit> generatedRulesEdit(const QString &text, const CaretStatement &statement,
                                           const QString &rules, const FormattingSeparators &separators)
{
    return editAfterStatement(text, statement, statement.placementStatement(),
                              [&](const QString &t, const CaretStatement &s) {
                                  return generatedRulesEditInPlace(t, s, rules, separators);
                              });
}

namespace {
TextEdit generatedRulesEditInPlace(const QString &text, const CaretStatement &statement, const QString &rules,
                                   const FormattingSeparators &separators)
{
    TextEdit edit;
    placeAfterStatement(text, newStatementPosition(text, statement), edit);
    // Only the part of the separator that the text before does not end with already.
    const QString head = text.left(edit.start);
    QString before;
    if (!head.trimmed().isEmpty()) {
        const QString &separator = separators.statement;
        for (qsizetype k = separator.size(); k >= 0; --k) {
            if (head.endsWith(separator.left(k))) {
                before = separator.mid(k);
                break;
            }
        }
    }
    // Likewise the part the text after does not begin with.
    const QString tail = text.mid(edit.end);
    QString after;
    if (tail.isEmpty()) {
        // At the very end the text keeps the ending it had.
        after = keptFinalLineBreak(head, rules);
    } else if (!tail.trimmed().isEmpty()) {
        const QString &separator = separators.statement;
        for (qsizetype k = separator.size(); k >= 0; --k) {
            if (tail.startsWith(separator.right(k))) {
                after = separator.left(separator.size() - k);
                break;
            }
        }
    }
    // Inside a block (an @media block) the rules take the indentation of the statement they follow.
    const QString indent = blockIndentation(text, statement.placementStatement(), edit.start);
    const bool lineStart = edit.start == 0 || isLineBreakChar(text[edit.start - 1]);
    const QString placed = indentLines(before + rules, indent, lineStart);
    edit.text = placed + indentLines(after, indent, placed.isEmpty() ? lineStart : isLineBreakChar(placed.back()));
    edit.setCaret(edit.start + placed.size());
    return edit;
}
} // namespace

namespace {
// The end of a leading `@charset "...";` (just after its ";"), which must stay the text's very first rule for
// the encoding it declares to count; 0 when the text does not begin with one.
qsizetype leadingCharsetEnd(QStringView text)
{
    CssTokenizer tokens(text);
    const CssToken at = tokens.next();
    if (!at.is(CssTokenType::AtKeyword) || text.sliced(at.start, at.length()) != u"@charset")
        return 0;
    for (CssToken t = tokens.next(); !t.is(CssTokenType::End); t = tokens.next()) {
        if (t.is(CssTokenType::Semicolon))
            return t.end;
        if (t.is(CssTokenType::OpenCurly) || t.is(CssTokenType::CloseCurly))
            return 0;
    }
    return 0;
}
} // namespace

TextEdit importRuleEdit(const QString &text, const QString &rule, const FormattingSeparators &separators)
{
    TextEdit edit;
    const qsizetype charsetEnd = leadingCharsetEnd(text);
    if (charsetEnd == 0) {
        edit.text = rule + separators.statement;
    } else {
        // After the @charset rule and the line break that ends its line; on the same line, a separator first.
        edit.start = edit.end = positionAfterStatement(text, charsetEnd);
        const bool lineBroken = edit.start > charsetEnd;
        edit.text = (lineBroken ? QString() : separators.statement) + rule
                    + (lineBroken || edit.start < text.size() ? separators.statement : QString());
    }
    edit.setCaret(edit.start + edit.text.size());
    return edit;
}

namespace {
// Whether the caret stands on the head of the block that is the caret's statement, rather than on its closing
// "}" or after it (the statement lookup gives the block for both). A caret the caller did not give, and a
// block never closed, count as the head.
bool caretOnBlockHead(const QString &text, const CaretStatement &statement)
{
    if (statement.caret < 0)
        return true;
    const qsizetype open = firstOpenBrace(text, std::clamp<qsizetype>(statement.start, 0, text.size()),
                                          std::clamp<qsizetype>(statement.end(), 0, text.size()));
    if (open < 0)
        return true;
    const qsizetype close = matchingBracket(text, open);
    return close < 0 || statement.caret < close;
}
} // namespace

std::optional<TextEdit> newStatementEdit(const QString &text, const CaretStatement &statement, const QString &head,
                                         bool isComment, const FormattingSeparators &separators)
{
    return editAfterStatement(text, statement, statement.placementStatement(),
                              [&](const QString &t, const CaretStatement &s) {
                                  return newStatementEditInPlace(t, s, head, isComment, separators);
                              });
}

namespace {
TextEdit newStatementEditInPlace(const QString &text, const CaretStatement &statement, const QString &head,
                                 bool isComment, const FormattingSeparators &separators)
{
    const QString body = isComment ? head : head + QStringLiteral(" {}");
    const CaretStatement place = statement.placementStatement();
    TextEdit edit;
    if (text.isEmpty()) {
        edit.text = body + separators.statement;
    } else if (caretStatementType(place) == SelectorType::Media && caretOnBlockHead(text, place)) {
        // Nothing goes inside a block from its head: the new statement opens the sheet.
        edit.end = firstNonBlankFrom(text, 0);
        edit.text = separators.statement + body + separators.statement;
    } else {
        // After the statement as every insertion goes: set apart by the separator, the text's ending kept, and
        // a comment after the statement on its line left on a line of its own.
        edit = generatedRulesEditInPlace(text, statement, body, separators);
        const qsizetype caret = std::max<qsizetype>(edit.selectionStart - 1, 0);
        // A text that ends without a line break gets the separator after the new statement, as the new
        // statement always has; a final line break stays the last thing in the text.
        if (edit.end == text.size() && !text.isEmpty() && !isLineBreakChar(text.back()))
            edit.text += separators.statement;
        edit.setCaret(caret);
        return edit;
    }
    qsizetype caret = edit.start + edit.text.size();
    const qsizetype back = separators.statement.size() + 1;
    if (caret > back)
        caret -= back;
    edit.setCaret(caret);
    return edit;
}
} // namespace

std::optional<StatementHead> statementHead(const QString &text, const CaretStatement &statement)
{
    if (statement.text.isEmpty())
        return std::nullopt;
    StatementHead head;
    head.type = caretStatementType(statement);
    if (head.type == SelectorType::None || head.type == SelectorType::Page)
        return std::nullopt;
    const QStringView t(text);
    const qsizetype end = std::clamp<qsizetype>(statement.end(), 0, text.size());
    head.start = std::min(firstNonBlankFrom(t, statement.start), end);
    head.end = end;
    switch (head.type) {
    case SelectorType::Import:
    case SelectorType::Comment:
        // The whole statement, as written.
        head.preload = t.sliced(head.start, head.end - head.start).toString();
        break;
    default: {
        const qsizetype brace = firstOpenBrace(t, head.start, end);
        if (brace >= 0)
            head.end = std::max(head.start, afterLastNonBlankBefore(t, brace));
        // A group or combinator list keeps its line breaks: its dialog rewrites only the members the user
        // changes, and the rest stays as written. The other dialogs are given the head on one line.
        const bool keepsLines = elementListKind(head.type) != nullptr;
        head.preload = TrimWhitespace(toLineBreakStyle(t.sliced(head.start, head.end - head.start).toString(),
                                                       keepsLines ? QStringLiteral("\n") : QStringLiteral(" ")));
        break;
    }
    }
    return head;
}

TextEdit editStatementEdit(const StatementHead &head, const QString &answer)
{
    TextEdit edit;
    edit.start = head.start;
    edit.end = head.end;
    edit.text = head.type == SelectorType::Comment ? safeCommentText(answer) : answer;
    return edit;
}

QString safeCommentText(const QString &comment)
{
    if (comment.size() < 4 || !comment.startsWith(QLatin1StringView("/*"))
        || !comment.endsWith(QLatin1StringView("*/")))
        return comment;
    QString inner = comment.mid(2, comment.size() - 4);
    inner.replace(QLatin1StringView("*/"), QLatin1StringView("* /"));
    return QStringLiteral("/*") + inner + QStringLiteral("*/");
}

namespace {
// Whether the line before the one that begins at `lineStart` holds nothing but blanks (the text's start counts).
bool previousLineBlank(QStringView t, qsizetype lineStart)
{
    if (lineStart == 0)
        return true;
    qsizetype i = lineStart - 1;   // the line break that ends the line before
    if (t[i] == u'\n' && i > 0 && t[i - 1] == u'\r')
        --i;
    while (i > 0 && (t[i - 1] == u' ' || t[i - 1] == u'\t'))
        --i;
    return i == 0 || isLineBreakChar(t[i - 1]);
}
} // namespace

TextEdit deleteStatementEdit(const QString &text, const CaretStatement &statement)
{
    TextEdit edit;
    const QStringView t(text);
    qsizetype start = std::clamp<qsizetype>(statement.start, 0, text.size());
    qsizetype end = std::clamp<qsizetype>(statement.end(), start, text.size());
    // The first statement carries the whitespace that opens the text: that stays.
    start = std::min(firstNonBlankFrom(t, start), end);
    // A statement on lines of its own goes with its lines: no blank line is left where it stood.
    qsizetype lineStart = start;
    while (lineStart > 0 && (t[lineStart - 1] == u' ' || t[lineStart - 1] == u'\t'))
        --lineStart;
    qsizetype lineEnd = end;
    while (lineEnd < t.size() && (t[lineEnd] == u' ' || t[lineEnd] == u'\t'))
        ++lineEnd;
    const bool ownLines = (lineStart == 0 || isLineBreakChar(t[lineStart - 1]))
                          && (lineEnd == t.size() || isLineBreakChar(t[lineEnd]));
    if (ownLines) {
        start = lineStart;
        end = positionAfterStatement(text, lineEnd);
        // Between two blank lines (or after the text's start), the blank lines after it go too, so one stays.
        if (previousLineBlank(t, start)) {
            qsizetype next = end;
            while (next < t.size() && isBlank(t[next]))
                ++next;
            if (next < t.size() || start == 0) {
                // Up to the line of the next statement, which keeps its indentation.
                qsizetype cut = next;
                while (cut > end && !isLineBreakChar(t[cut - 1]))
                    --cut;
                end = cut;
            }
        }
    } else {
        // Sharing a line: the statement and the blanks after it, up to what follows on the line.
        end = lineEnd;
    }
    edit.start = start;
    edit.end = end;
    // The caret goes to the statement that now stands there, so the commands that follow act on the one the
    // statements palette marks.
    const qsizetype next = firstNonBlankFrom(t, end);
    edit.setCaret(next < t.size() ? start + (next - end) : start);
    return edit;
}

TextEdit commentOutEdit(const QString &text, qsizetype start, qsizetype end)
{
    TextEdit edit;
    edit.start = std::clamp<qsizetype>(start, 0, text.size());
    edit.end = std::clamp<qsizetype>(end, edit.start, text.size());
    edit.text = safeCommentText(QStringLiteral("/*") + text.mid(edit.start, edit.end - edit.start)
                                + QStringLiteral("*/"));
    return edit;
}

std::optional<TextEdit> duplicateStatementEdit(const QString &text, const CaretStatement &statement,
                                               const FormattingSeparators &separators)
{
    if (StripLeadingWhitespace(statement.text).isEmpty())
        return std::nullopt;
    // The statement copied is the one closed first when it was left open: the copy is closed too.
    return editAfterStatement(text, statement, statement, [&](const QString &t, const CaretStatement &s) {
        TextEdit edit;
        edit.start = edit.end = std::clamp<qsizetype>(s.end(), 0, t.size());
        edit.text = separators.statement + StripLeadingWhitespace(s.text);
        edit.setCaret(positionAfterStatement(edit.appliedTo(t), edit.start + edit.text.size()));
        return edit;
    });
}
