#include "document/CurrentStatementQueries.h"

#include "model/TextUtils.h"
#include "model/qnStyleSheet.h"

QString rawDeclarationAt(const QString &text, qsizetype position)
{
    if (text.isEmpty() || position <= 0)
        return QString();
    // The scanners count 1-based, so the character before a 0-based position is at 1-based `position`.
    const qsizetype opener = FindDeclarationStart(text, position);
    if (opener == 0)
        return QString();
    const qsizetype start = opener - 1;
    const qsizetype end = FindDeclarationEnd(text, position) - 1;
    return end > start ? text.mid(start, end - start) : QString();
}

std::optional<QString> rawDeclarationInPart(QStringView part, qsizetype partStart, qsizetype textSize,
                                            qsizetype position)
{
    const qsizetype partEnd = partStart + part.size();
    if (textSize == 0 || position <= 0)
        return QString();
    // Both scans start at the character before the position, which must lie in the part.
    if (position > textSize || position - 1 < partStart || position - 1 >= partEnd)
        return std::nullopt;
    // Back to the nearest ";" or "{": the declaration starts after it; none in the whole text, no declaration.
    qsizetype opener = -1;
    for (qsizetype j = position - 1; j >= partStart; --j) {
        const QChar c = part[j - partStart];
        if (c == u';' || c == u'{') {
            opener = j;
            break;
        }
    }
    if (opener < 0)
        return partStart == 0 ? std::optional<QString>(QString()) : std::nullopt;
    // On to the next ";" or "}", or the end of the text.
    qsizetype end = -1;
    for (qsizetype k = position - 1; k < partEnd; ++k) {
        const QChar c = part[k - partStart];
        if (c == u';' || c == u'}') {
            end = k;
            break;
        }
    }
    if (end < 0) {
        if (partEnd != textSize)
            return std::nullopt;
        end = textSize;
    }
    const qsizetype start = opener + 1;
    return end > start ? part.sliced(start - partStart, end - start).toString() : QString();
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

CaretStatement CurrentStatementQueries::caretStatement() const
{
    CaretStatement statement;
    statement.caret = m_caret;
    if (GetCurrentStatementNumber() <= 0)
        return statement;
    statement.start = GetCurrentStatementStartChar();
    statement.text = GetCurrentStatement();
    return statement;
}

bool CurrentStatementQueries::CursorInSelector() const
{
    return m_sheet.CursorInSelector(m_caret);
}

qsizetype CurrentStatementQueries::positionAfterCurrentStatement() const
{
    const qsizetype p = GetCurrentStatementStartChar() + GetCurrentStatement().size() + 1;
    return std::min<qsizetype>(p, m_text.size());
}

QString CurrentStatementQueries::GetCurrentSelector() const
{
    if (GetCurrentStatementNumber() == 1)
        return StripTrailingWhitespace(m_sheet.GetNthSelectorUnstripped(0));
    if (m_lastSelected <= 0)
        return QString();
    return m_sheet.GetNthSelector(m_lastSelected - 1);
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
    const QString block = m_sheet.GetPropertiesFromSelection(m_caret);
    if (block.isEmpty())
        return QStringList();
    return qnStyleSheet::GetStatementProperties(block);
}

QString CurrentStatementQueries::GetCurrentPropertyName() const
{
    return qnStyleSheet::GetPropertyName(m_sheet.GetPropertyAtSelection(m_caret));
}

QString CurrentStatementQueries::GetCurrentPropertyFromChar(qsizetype position) const
{
    return rawDeclarationAt(m_text, position);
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
