#include "document/CurrentStatementQueries.h"

#include "properties/DeclarationList.h"

#include <algorithm>
#include <tuple>

#include "model/CssTokens.h"
#include "model/SelectorType.h"
#include "model/StatementList.h"
#include "model/TextUtils.h"
#include "model/qnStyleSheet.h"

QString rawDeclarationAt(const QString &text, qsizetype position, qsizetype from)
{
    if (text.isEmpty() || position <= 0)
        return QString();
    const qsizetype at = std::min(position, text.size()) - 1;   // the character before the position
    if (from < 0 || from > at)
        from = 0;
    enum class Mark { None, Open, Close, End };
    qsizetype opener = -1;   // where the declaration begins; -1 while no block is open
    int blocks = 0;
    int brackets = 0;        // "(" and "[" open inside the current block: a ";" there ends nothing
    bool begun = false;      // a token other than blanks has come since the opener
    auto span = [&](qsizetype end) { return opener >= 0 && end > opener ? text.mid(opener, end - opener) : QString(); };
    CssTokenizer tokens(text, from);
    for (CssToken t = tokens.next(); !t.is(CssTokenType::End); t = tokens.next()) {
        Mark mark = Mark::None;
        switch (t.type) {
        case CssTokenType::Function:
        case CssTokenType::OpenParen:
        case CssTokenType::OpenSquare:
            ++brackets;
            break;
        case CssTokenType::CloseParen:
        case CssTokenType::CloseSquare:
            brackets = std::max(brackets - 1, 0);
            break;
        case CssTokenType::OpenCurly:
            ++blocks;
            brackets = 0;
            mark = Mark::Open;
            break;
        case CssTokenType::CloseCurly:
            blocks = std::max(blocks - 1, 0);
            brackets = 0;
            mark = Mark::Close;
            break;
        case CssTokenType::Semicolon:
            mark = brackets == 0 ? Mark::End : Mark::None;
            break;
        default:
            break;
        }
        if (mark != Mark::None) {
            begun = false;
        } else if (!begun && opener >= 0 && t.is(CssTokenType::Comment)) {
            // A comment before the declaration's first token is none of it.
            opener = t.end;
            continue;
        } else if (!t.is(CssTokenType::Whitespace)) {
            begun = true;
        }
        if (t.end <= at) {
            // Before the character: a mark opens the next declaration, if a block is still open after it.
            if (mark != Mark::None)
                opener = blocks > 0 ? t.end : -1;
        } else if (t.start <= at) {
            // The character itself: a ";" has no declaration, a "{" opens the one after it, a "}" closes the one
            // before it.
            if (mark == Mark::End)
                return QString();
            if (mark == Mark::Open)
                opener = t.end;
            else if (mark == Mark::Close)
                return span(t.start);
        } else if (mark != Mark::None) {
            return span(t.start);
        }
        if (opener < 0 && t.start > at)
            return QString();
    }
    return span(text.size());
}

qsizetype declarationScanStart(const StatementList &list, const QString &text, qsizetype position)
{
    if (list.isEmpty() || position <= 0 || list.wholeText().size() != text.size()
        || list.wholeText().constData() != text.constData())
        return 0;
    const StatementList::Hit hit = list.find(std::min(position, text.size()) - 1);
    qsizetype index = hit.number - 1;
    // The top-level statement that holds it (copies follow their block), begun by the split with nothing pending.
    while (index > 0 && (list.item(index).parent >= 0 || list.item(index).kind == StatementList::Kind::MediaCopy
                         || !list.item(index).settled))
        --index;
    return index > 0 ? list.item(index).start : 0;
}

qsizetype CurrentStatementQueries::GetCurrentStatementNumber(qsizetype position) const
{
    return m_sheet.GetStatementNumber(position);
}

qsizetype CurrentStatementQueries::GetCurrentStatementStartChar() const
{
    const qsizetype number = GetCurrentStatementNumber();
    return number > 0 ? m_sheet.GetNthStatementStartChar(number - 1) : 0;
}

QString CurrentStatementQueries::GetCurrentStatement() const
{
    const qsizetype number = GetCurrentStatementNumber();
    if (number <= 0)
        return QString();
    // The first statement keeps the whitespace that opens the text, so its start plus its length is its end.
    if (number == 1)
        return StripTrailingWhitespace(m_sheet.getNthStatementAsTextUnstripped(0));
    return m_sheet.getNthStatementAsText(number - 1);
}

namespace {
// The start of item `index` and its text up to its last non-blank character (the first item from the text's
// start), as the statement commands take a statement.
std::pair<qsizetype, QString> statementSpan(const StatementList &list, qsizetype index)
{
    if (index == 0)
        return {0, StripTrailingWhitespace(list.text(0))};
    const QStringView text = list.text(index);
    const QStringView trimmed = trimWhitespaceView(text);
    return {list.item(index).start + (trimmed.data() - text.data()), trimmed.toString()};
}
} // namespace

CaretStatement CurrentStatementQueries::caretStatement() const
{
    CaretStatement statement;
    statement.caret = m_caret;
    const qsizetype number = GetCurrentStatementNumber();
    if (number <= 0)
        return statement;
    statement.start = GetCurrentStatementStartChar();
    statement.text = GetCurrentStatement();
    const StatementList &list = m_sheet.statements();
    if (number > list.count())
        return statement;
    const auto parent = [&list](qsizetype index) { return list.item(index).parent; };
    qsizetype outer = number - 1;
    statement.nested = list.item(outer).nested;
    while (list.item(outer).nested && parent(outer) >= 0)
        outer = parent(outer);
    if (outer != number - 1)
        std::tie(statement.outerStart, statement.outerText) = statementSpan(list, outer);
    // A new rule never goes inside a block that cannot hold one (@keyframes): after that block.
    qsizetype anchor = outer;
    while (parent(anchor) >= 0 && !blockHoldsStyleRules(list.text(parent(anchor))))
        anchor = parent(anchor);
    if (anchor != outer)
        std::tie(statement.anchorStart, statement.anchorText) = statementSpan(list, anchor);
    return statement;
}

bool CurrentStatementQueries::caretOnBlock() const
{
    const qsizetype number = GetCurrentStatementNumber();
    const StatementList &list = m_sheet.statements();
    return number > 0 && number <= list.count() && list.item(number - 1).block
           && !blockHoldsDeclarations(list.text(number - 1));
}

QString CurrentStatementQueries::descriptorBlockAtCaret() const
{
    const StatementList &list = m_sheet.statements();
    const qsizetype number = GetCurrentStatementNumber();
    for (qsizetype index = number - 1; index >= 0 && index < list.count(); index = list.item(index).parent) {
        const QString selector = m_sheet.GetNthSelector(index);
        switch (qnStyleSheet::GetSelectorType(selector)) {
        case SelectorType::Property:
        case SelectorType::CounterStyle:
        case SelectorType::FontFeatureValues:
            return GetFirstWord(selector);
        default:
            break;
        }
    }
    return QString();
}

std::optional<QString> CurrentStatementQueries::ruleDeclarations() const
{
    const qsizetype number = GetCurrentStatementNumber();
    const QString statement = GetCurrentStatement();
    if (number <= 0 || !statement.contains(u'{') || caretOnBlock() || !descriptorBlockAtCaret().isEmpty()
        || m_caret > GetCurrentStatementStartChar() + statement.size())
        return std::nullopt;
    // A condition block written in a rule (`@media print { font-weight: 600 }`) holds declarations as a rule does.
    const bool nested = number <= m_sheet.statements().count() && m_sheet.statements().item(number - 1).nested;
    const int type = qnStyleSheet::GetSelectorType(m_sheet.GetSelectorFromSelection(m_caret));
    if (!nested && type < SelectorType::Type)
        return std::nullopt;
    // What an at-rule the program does not know makes of its declarations is not known either: none is written.
    if (type == SelectorType::AtRule)
        return std::nullopt;
    return m_sheet.GetPropertiesFromSelection(m_caret);
}

bool CurrentStatementQueries::CursorInSelector() const
{
    return m_sheet.CursorInSelector(m_caret);
}

qsizetype CurrentStatementQueries::positionAfterCurrentStatement() const
{
    // Where a new statement goes (never inside a nested rule or a block that cannot hold a rule).
    const qsizetype p = caretStatement().placementStatement().end() + 1;
    return std::min<qsizetype>(p, m_text.size());
}

QString CurrentStatementQueries::GetCurrentSelector() const
{
    const qsizetype number = GetCurrentStatementNumber();
    if (number == 1)
        return StripTrailingWhitespace(m_sheet.GetNthSelectorUnstripped(0));
    if (number <= 0)
        return QString();
    return m_sheet.GetNthSelector(number - 1);
}

int CurrentStatementQueries::GetCurrentSelectorType() const
{
    return qnStyleSheet::GetSelectorType(GetCurrentSelector());
}

QStringList CurrentStatementQueries::GetCurrentSelectors() const
{
    QStringList out;
    const QStringList all = m_sheet.GetAllSelectorsAsText();
    for (const QString &selector : all) {
        const int type = qnStyleSheet::GetSelectorType(selector);
        if (type == SelectorType::Class || type == SelectorType::ID)
            out << selector;
    }
    return out;
}

QStringList CurrentStatementQueries::GetCurrentStatementProperties() const
{
    // Read as the bar and the palette's editors read a rule: each declaration whole, comments inside kept.
    const QString block = m_sheet.GetPropertiesFromSelection(m_caret);
    if (block.isEmpty())
        return QStringList();
    return BuildEditorDeclarationList(block);
}

QString CurrentStatementQueries::GetCurrentPropertyName() const
{
    return qnStyleSheet::GetPropertyName(m_sheet.GetPropertyAtSelection(m_caret));
}

QString CurrentStatementQueries::GetCurrentPropertyFromChar(qsizetype position) const
{
    return rawDeclarationAt(m_text, position, declarationScanStart(m_sheet.statements(), m_text, position));
}

QString CurrentStatementQueries::GetCurrentPropertyNameFromChar(qsizetype position) const
{
    const QString declaration = GetCurrentPropertyFromChar(position);
    return declaration.isEmpty() ? QString() : qnStyleSheet::GetPropertyName(declaration);
}

QString CurrentStatementQueries::GetCurrentPropertyValueFromChar(qsizetype position) const
{
    const QString declaration = GetCurrentPropertyFromChar(position);
    return declaration.isEmpty() ? QString() : qnStyleSheet::GetPropertyValue(declaration);
}
