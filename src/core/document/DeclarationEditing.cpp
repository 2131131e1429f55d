#include "document/DeclarationEditing.h"

#include "model/CssTokens.h"
#include "model/SelectorType.h"
#include "model/StatementList.h"
#include "model/qnStyleSheet.h"
#include "properties/DeclarationValue.h"

using namespace CssScan;

namespace {

bool isRuleStatement(const QString &statementText)
{
    // A block at-rule (@supports, @keyframes, ...) holds rules, not declarations.
    if (isBlockAtRule(statementText))
        return false;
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

bool isCommentStart(QStringView text, qsizetype i)
{
    return i + 1 < text.size() && text[i] == QLatin1Char('/') && text[i + 1] == QLatin1Char('*');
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

    qsizetype open = -1;
    for (qsizetype i = std::max<qsizetype>(statement.start, 0); i < limit;) {
        const qsizetype j = cssOpaqueEnd(t, i);
        if (j != i) {
            i = j;
            continue;
        }
        if (t[i] == QLatin1Char('{')) {
            open = i;
            break;
        }
        ++i;
    }
    if (open < 0)
        return loc;
    loc.inRule = true;
    loc.openBrace = open;
    // The rules nested in the block hold none of its declarations.
    const auto nested = nestedRuleRanges(t, open, limit);
    auto nextNested = nested.begin();
    if (!nested.empty())
        loc.firstNestedRule = nested.front().first;

    bool foundImportant = false;
    qsizetype i = open + 1;
    while (i < limit) {
        const QChar c = t[i];
        if (isBlank(c) || c == QLatin1Char(';')) {
            ++i;
            continue;
        }
        if (isCommentStart(t, i)) {   // a comment between declarations is an item of its own
            i = cssOpaqueEnd(t, i);
            continue;
        }
        while (nextNested != nested.end() && nextNested->second <= i)
            ++nextNested;
        if (nextNested != nested.end() && nextNested->first <= i) {
            i = nextNested->second;
            continue;
        }
        if (c == QLatin1Char('}')) {
            loc.closeBrace = i;
            loc.insertionPoint = i;
            break;
        }
        // A declaration begins here; it runs to its ";" or to the block's "}".
        const qsizetype declarationStart = i;
        qsizetype colon = -1;
        qsizetype k = i;
        int depth = 0;   // a ";" inside brackets (an unquoted data: address) does not end the declaration
        while (k < limit) {
            const qsizetype j = cssOpaqueEnd(t, k);
            if (j != k) {
                k = j;
                continue;
            }
            const QChar d = t[k];
            if (d == QLatin1Char(':') && colon < 0)
                colon = k;
            if (d == QLatin1Char('('))
                ++depth;
            else if (d == QLatin1Char(')') && depth > 0)
                --depth;
            if ((d == QLatin1Char(';') && depth == 0) || d == QLatin1Char('}'))
                break;
            ++k;
        }
        k = std::min(k, limit);
        const bool terminated = k < limit && t[k] == QLatin1Char(';');
        if (colon >= 0)
            loc.lastDeclarationStart = declarationStart;
        if (colon >= 0 && !name.isEmpty()
            && t.sliced(declarationStart, colon - declarationStart).compare(name, Qt::CaseInsensitive) == 0) {
            // Of several declarations of the property the one in effect is taken, so a change shows.
            const qsizetype valueEnd = std::max(afterLastNonBlankBefore(t, k), colon + 1);
            bool important = false;
            splitImportant(t.sliced(colon + 1, valueEnd - colon - 1).toString(), &important);
            if (loc.found && !laterDeclarationWins(foundImportant, important)) {
                i = terminated ? k + 1 : k;
                continue;
            }
            foundImportant = important;
            loc.found = true;
            loc.start = declarationStart;
            loc.end = terminated ? k + 1 : afterLastNonBlankBefore(t, k);
            loc.colon = colon;
            loc.valueEnd = std::max(afterLastNonBlankBefore(t, k), colon + 1);
        }
        i = terminated ? k + 1 : k;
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
    if (!loc.inRule)
        return std::nullopt;

    const QStringView t(text);
    TextEdit edit;
    if (loc.found) {
        // Exactly the whitespace after the colon and the old value give way; the ";" and the rest stay. A
        // declaration marked "!important" keeps its marker as written unless the new value brings its own:
        // the declaration stays the one in effect, whoever writes it.
        const qsizetype c = loc.colon + 1;
        qsizetype valueEnd = std::max(c, loc.valueEnd);
        bool newMarked = false;
        splitImportant(value, &newMarked);
        bool oldMarked = false;
        const QString oldValue = splitImportant(t.sliced(c, valueEnd - c).toString(), &oldMarked);
        if (oldMarked && !newMarked)
            valueEnd = firstNonBlankFrom(t, c) + oldValue.size();
        edit.start = c;
        edit.end = valueEnd;
        edit.text = QLatin1Char(' ') + value;
        edit.setCaret(c + 1 + value.size());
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
    // The brace follows the new ";" directly: whitespace before it is taken by the insertion.
    edit.start = s > 0 && isBlank(t[s - 1]) ? a : s;
    edit.end = s;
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
    // A property the rule does not declare leaves its text alone: the blanks before a nested rule stay its own.
    if (!loc.inRule || (!loc.found && loc.firstNestedRule >= 0))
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
        edit.text = separators.property;
    }
    if (t.sliced(edit.start, edit.end - edit.start) == edit.text)
        return std::nullopt;
    if (loc.found && loc.closeBrace >= 0)
        edit.setCaret(loc.closeBrace - (edit.end - edit.start) + edit.text.size());
    return edit;
}
