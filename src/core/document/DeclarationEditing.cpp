#include "document/DeclarationEditing.h"

#include "model/CssTokens.h"
#include "model/CssValueComponents.h"
#include "model/SelectorType.h"
#include "model/DeclarationBlock.h"
#include "model/StatementList.h"
#include "model/qnStyleSheet.h"
#include "properties/DeclarationValue.h"

using namespace CssScan;

namespace {

bool isRuleStatement(const QString &statementText)
{
    // A block at-rule (@supports, @keyframes, ...) holds rules, not declarations; @scope holds both.
    if (isBlockAtRule(statementText))
        return blockHoldsDeclarations(statementText);
    switch (qnStyleSheet::GetSelectorType(qnStyleSheet::ExtractSelector(statementText))) {
    case SelectorType::None:
    case SelectorType::Import:
    case SelectorType::Media:
    case SelectorType::Comment:
        return false;
    default:
        return true;
    }
}

// The last character that matters before `offset` inside the block that opens at `open`: blanks and whole
// comments are passed over, so a declaration followed by a comment still counts as unterminated.
QChar lastSignificantBefore(QStringView text, qsizetype open, qsizetype offset)
{
    QChar last = open >= 0 && open < text.size() ? text[open] : QChar();
    CssTokenizer tokens(text.first(std::clamp<qsizetype>(offset, 0, text.size())), open + 1);
    for (CssToken token = tokens.next(); token.type != CssTokenType::End; token = tokens.next()) {
        if (!token.isBlank())
            last = text[token.end - 1];
    }
    return last;
}

// Whether the text ends inside a token or a bracket that begins after `open` (a block's "{" that is never
// closed): a string, a comment or an address left open, or a bracket not closed.
bool endsInsideToken(QStringView text, qsizetype open)
{
    const OpenAtEnd left = openAtEnd(text, open + 1);
    return left.blocks > 0 || left.insideToken;
}

} // namespace

CaretStatement CaretStatement::commandStatement() const
{
    CaretStatement outer;
    outer.caret = caret;
    outer.start = outerText.isEmpty() ? start : outerStart;
    outer.text = outerText.isEmpty() ? text : outerText;
    outer.anchorStart = anchorStart;
    outer.anchorText = anchorText;
    return outer;
}

CaretStatement CaretStatement::placementStatement() const
{
    CaretStatement place = commandStatement();
    if (!anchorText.isEmpty()) {
        place.start = anchorStart;
        place.text = anchorText;
    }
    place.anchorText.clear();
    return place;
}

DeclarationLocation locateDeclaration(const QString &text, const CaretStatement &statement, const QString &name)
{
    DeclarationLocation loc;
    loc.insertionPoint = text.size();
    // A condition block written in a rule holds the rule's declarations under its condition.
    if (text.isEmpty() || !(statement.nested || isRuleStatement(statement.text)))
        return loc;
    const QStringView t(text);
    const qsizetype limit = std::clamp<qsizetype>(statement.end(), 0, text.size());
    const DeclarationBlock block = readRuleBlock(t, std::max<qsizetype>(statement.start, 0), limit);
    if (block.open < 0)
        return loc;
    loc.inRule = true;
    loc.openBrace = block.open;
    loc.closeBrace = block.close;
    if (block.close >= 0)
        loc.insertionPoint = block.close;
    else
        loc.endsInsideToken = endsInsideToken(t.first(limit), block.open);
    // The rules nested in the block hold none of its declarations.
    if (!block.nested.empty())
        loc.firstNestedRule = block.nested.front().start;
    for (const BlockDeclaration &item : block.items) {
        if (item.colon >= 0)
            loc.lastDeclarationStart = item.whole.start;
    }
    // Of several declarations of the property the one in effect is taken, so a change shows.
    if (const BlockDeclaration *found = name.isEmpty() ? nullptr : block.inEffect(t, name)) {
        loc.found = true;
        loc.start = found->whole.start;
        loc.end = found->end();
        loc.colon = found->colon;
        loc.valueStart = found->value.start;
        loc.valueEnd = found->value.end;
        loc.importantStart = found->important.start;
        loc.importantEnd = found->important.end;
    }
    if (loc.firstNestedRule >= 0)
        loc.insertionPoint = loc.firstNestedRule;
    return loc;
}

qsizetype declarationStart(const DeclarationLocation &location)
{
    return location.found ? location.start : location.insertionPoint;
}

qsizetype declarationEnd(const DeclarationLocation &location)
{
    return location.found ? location.end : location.insertionPoint;
}

std::optional<TextEdit> changePropertyEdit(const QString &text, const CaretStatement &statement,
                                           const QString &name, const QString &value,
                                           const FormattingSeparators &separators)
{
    if (text.isEmpty() || name.isEmpty())
        return std::nullopt;
    if (value.isEmpty())
        return removePropertyEdit(text, statement, name, separators);
    const DeclarationLocation loc = locateDeclaration(text, statement, name);
    if (!loc.inRule || loc.open())
        return std::nullopt;

    const QStringView t(text);
    TextEdit edit;
    if (loc.found) {
        // Only the value's tokens give way: the comments around the value, the "!important" marker and the ";"
        // stay as written, so the declaration stays the one in effect whoever writes it. An empty value takes the
        // blanks between the colon and it; a new value that brings its own marker replaces an old one there.
        const ValueReading reading = readDeclarationValue(value);
        const bool newMarked = reading.isImportant();
        const bool oldMarked = loc.importantStart >= 0;
        const qsizetype c = loc.colon + 1;
        const bool blanksBefore = firstNonBlankFrom(t, c) >= loc.valueStart;
        if (loc.valueStart < loc.valueEnd && reading.value.length() > 0) {
            // Only the parts that change are written: the others stay as they stand, with the comments and
            // blanks between them, and so does a marker the declaration already has, however it is written.
            // The blanks after the colon stay as the sheet writes them (none on a compact sheet).
            edit.start = loc.valueStart;
            edit.end = newMarked && oldMarked ? loc.importantEnd : loc.valueEnd;
            edit.text = rewriteChangedParts(t.sliced(loc.valueStart, loc.valueEnd - loc.valueStart),
                                              reading.value.in(value));
            if (newMarked && oldMarked)
                edit.text += t.sliced(loc.valueEnd, loc.importantEnd - loc.valueEnd);
            else if (newMarked)
                edit.text += QStringView(value).sliced(reading.value.end);
            edit.setCaret(edit.start + edit.text.size());
            return edit;
        }
        edit.start = blanksBefore ? c : loc.valueStart;
        edit.end = newMarked && oldMarked ? loc.importantEnd : loc.valueEnd;
        // An empty value filled: the blanks that stood before its ";" give way to it.
        if (loc.valueStart == loc.valueEnd && !oldMarked) {
            const qsizetype next = firstNonBlankFrom(t, edit.end);
            if (next < t.size() && t[next] == u';')
                edit.end = next;
        }
        edit.text = (blanksBefore ? QStringLiteral(" ") : QString()) + value;
        // An empty value before a kept marker: the marker stays apart from the new value.
        if (oldMarked && !newMarked && loc.valueStart == loc.valueEnd)
            edit.text += QLatin1Char(' ');
        edit.setCaret(edit.start + (blanksBefore ? 1 : 0) + value.size());
        return edit;
    }

    const qsizetype s = loc.insertionPoint;
    const qsizetype a = afterLastNonBlankBefore(t, s);
    const QChar last = lastSignificantBefore(t, loc.openBrace, s);
    const bool needsSemicolon = last != QLatin1Char('{') && last != QLatin1Char(';');
    const QString semicolon = needsSemicolon ? QStringLiteral(";") : QString();
    const QString declaration = name + QStringLiteral(": ") + value + QLatin1Char(';');
    if (s == loc.firstNestedRule) {
        // Before the first nested rule, on a line of its own when the nested rule stands on one: the blanks
        // before the nested rule come before the new declaration too, and the nested rule keeps its own.
        edit.start = a;
        edit.end = a;
        edit.text = semicolon + (a < s ? t.sliced(a, s - a).toString() : separators.property) + declaration;
        if (a == s)
            edit.text += separators.property;
        return edit;
    }
    // A rule laid out by its author gives the new declaration the blanks its last one has before it (its line
    // break and indentation), and the closing brace keeps its own.
    const qsizetype lastStart = loc.lastDeclarationStart;
    const qsizetype indentStart = lastStart > loc.openBrace ? afterLastNonBlankBefore(t, lastStart) : lastStart;
    if (lastStart > loc.openBrace && indentStart < lastStart) {
        edit.text = semicolon + t.sliced(indentStart, lastStart - indentStart).toString() + name
                    + QStringLiteral(": ") + value + QLatin1Char(';');
        edit.start = a;
        edit.end = a;
        return edit;
    }
    edit.text = semicolon + separators.property + name + QStringLiteral(": ") + value + QLatin1Char(';');
    // The brace follows the new ";" directly: whitespace before it is taken by the insertion. A rule still open
    // at the end of the text gets it after its last declaration, the text's own ending kept.
    edit.start = s > 0 && isBlank(t[s - 1]) ? a : s;
    edit.end = loc.closeBrace < 0 ? a : s;
    if (loc.closeBrace < 0)
        edit.start = a;
    return edit;
}

std::optional<TextEdit> movePropertyToEndEdit(const QString &text, const CaretStatement &statement,
                                              const QString &name, const QString &value,
                                              const FormattingSeparators &separators)
{
    if (text.isEmpty() || name.isEmpty() || value.isEmpty())
        return std::nullopt;
    const DeclarationLocation loc = locateDeclaration(text, statement, name);
    if (!loc.found || loc.start == loc.lastDeclarationStart)
        return changePropertyEdit(text, statement, name, value, separators);
    // Taken out with the blanks after it, the next declaration stands where it stood; then added as a new one.
    const qsizetype cutEnd = firstNonBlankFrom(QStringView(text), loc.end);
    const qsizetype cut = cutEnd - loc.start;
    QString without = text;
    without.remove(loc.start, cut);
    CaretStatement rest = statement;
    rest.text.remove(loc.start - statement.start, cut);
    if (rest.caret >= cutEnd)
        rest.caret -= cut;
    else if (rest.caret > loc.start)
        rest.caret = loc.start;
    const std::optional<TextEdit> add = changePropertyEdit(without, rest, name, value, separators);
    if (!add || add->start < loc.start)
        return changePropertyEdit(text, statement, name, value, separators);
    // One edit from the old place to the end of the new declaration.
    const QString after = add->appliedTo(without);
    const qsizetype newEnd = add->start + add->text.size();
    TextEdit edit;
    edit.start = loc.start;
    edit.end = add->end + cut;
    edit.text = after.mid(loc.start, newEnd - loc.start);
    return edit;
}

std::optional<TextEdit> removePropertyEdit(const QString &text, const CaretStatement &statement, const QString &name,
                                           const FormattingSeparators &separators)
{
    if (text.isEmpty() || name.isEmpty())
        return std::nullopt;
    const DeclarationLocation loc = locateDeclaration(text, statement, name);
    // A property the rule does not declare leaves its text alone: the blanks before a nested rule stay its own,
    // and so does the end of the text after a rule still open.
    if (!loc.inRule || loc.open() || (!loc.found && (loc.firstNestedRule >= 0 || loc.closeBrace < 0)))
        return std::nullopt;
    const QStringView t(text);
    const qsizetype s = declarationStart(loc);
    const qsizetype e = declarationEnd(loc);

    TextEdit edit;
    edit.start = s;
    edit.end = e;
    if (s > 0 && isBlank(t[s - 1])) {
        // The whitespace on both sides of the gap becomes one separator.
        edit.start = afterLastNonBlankBefore(t, s);
        edit.end = firstNonBlankFrom(t, e);
        // At the end of a rule still open, the end of the text: nothing follows to be kept apart.
        edit.text = loc.closeBrace < 0 && edit.end == t.size() ? QString() : separators.property;
    }
    if (t.sliced(edit.start, edit.end - edit.start) == edit.text)
        return std::nullopt;
    if (loc.found && loc.closeBrace >= 0)
        edit.setCaret(loc.closeBrace - (edit.end - edit.start) + edit.text.size());
    return edit;
}

OpenAtEnd openAtEnd(QStringView text, qsizetype from)
{
    CssTokenizer tokens(text, std::clamp<qsizetype>(from, 0, text.size()));
    std::vector<CssTokenType> closers;
    CssToken last;
    for (CssToken token = tokens.next(); token.type != CssTokenType::End; token = tokens.next()) {
        if (token.opensBracket())
            closers.push_back(token.type == CssTokenType::OpenCurly    ? CssTokenType::CloseCurly
                              : token.type == CssTokenType::OpenSquare ? CssTokenType::CloseSquare
                                                                       : CssTokenType::CloseParen);
        else if (token.closesBracket() && !closers.empty() && token.type == closers.back())
            closers.pop_back();
        if (token.type != CssTokenType::Whitespace)
            last = token;
    }
    const bool openComment = last.is(CssTokenType::Comment)
                             && (last.length() < 4 || text.sliced(last.end - 2, 2) != QLatin1StringView("*/"));
    const bool openEscape = last.is(CssTokenType::Delim) && last.delim == u'\\';
    const bool openAddress = last.is(CssTokenType::BadUrl) || (last.is(CssTokenType::Url) && text[last.end - 1] != u')');
    OpenAtEnd left;
    for (const CssTokenType closer : closers) {
        if (closer == CssTokenType::CloseCurly)
            ++left.blocks;
        else
            left.insideToken = true;
    }
    left.insideToken = left.insideToken || openAddress || (last.is(CssTokenType::String) && last.unclosed)
                       || openComment || openEscape;
    return left;
}
