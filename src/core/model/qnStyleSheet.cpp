#include "model/qnStyleSheet.h"

#include "model/StatementList.h"
#include "model/TextUtils.h"

#include <algorithm>
#include <exception>

// ---- the object ------------------------------------------------------------------------------------------------

void qnStyleSheet::setStyleSheetText(const QString &text)
{
    m_ownText = text;
    ++m_ownTextRevision;
}

void qnStyleSheet::OpenStyleSheet(const QString &path)
{
    m_file = path;
    if (m_window)
        m_window->LoadContent(path);
}

QString qnStyleSheet::GetStyleSheetText() const
{
    if (!m_window)
        return m_ownText.value_or(QString());
    // A host that fails gives no text rather than a failure in the middle of a refresh.
    try {
        return m_window->GetText();
    } catch (const std::exception &) {
        return QString();
    } catch (...) {
        return QString();
    }
}

// ---- the statement list ----------------------------------------------------------------------------------------

void qnStyleSheet::CacheStatements(const QString &text)
{
    // Mostly the text differs from the last one split by one edit: only the statements around it are split again.
    replaceList(StatementList::resplit(std::move(m_list), text.isEmpty() ? GetStyleSheetText() : text));
}

void qnStyleSheet::CacheStatementsAfterEdit(const QString &text, qsizetype from, qsizetype removed, qsizetype added)
{
    replaceList(StatementList::resplit(std::move(m_list), text, from, removed, added));
}

std::shared_ptr<void> qnStyleSheet::takeTextParts()
{
    struct Parts {
        StatementList list;
        std::optional<QStringList> texts;
        std::optional<QString> ownText;
        KeptList colors, fonts, urls, classes, ids;
    };
    auto parts = std::make_shared<Parts>(Parts{std::move(m_list), std::exchange(m_texts, std::nullopt),
                                               std::exchange(m_ownText, std::nullopt), std::exchange(m_colors, {}),
                                               std::exchange(m_fonts, {}), std::exchange(m_urls, {}),
                                               std::exchange(m_classes, {}), std::exchange(m_ids, {})});
    m_list = StatementList();
    ++m_splitCount;
    return parts;
}

void qnStyleSheet::replaceList(StatementList list)
{
    m_list = std::move(list);
    m_texts.reset();
    ++m_splitCount;
}

const QStringList &qnStyleSheet::CachedStatements() const
{
    if (!m_texts)
        m_texts = m_list.toStringList();
    return *m_texts;
}

void qnStyleSheet::setCachedStatements(const QStringList &statements)
{
    replaceList(StatementList::fromItems(statements));
    m_texts = statements;
}

const QStringList &qnStyleSheet::GetAllStatementsAsTextUnstripped() const
{
    return CachedStatements();
}

QStringList qnStyleSheet::GetAllStatementsAsText() const
{
    QStringList out;
    out.reserve(m_list.count());
    for (qsizetype i = 0; i < m_list.count(); ++i)
        out.append(trimWhitespaceView(m_list.text(i)).toString());
    return out;
}

QStringList qnStyleSheet::GetAtMediaStatements(const QString &mediaItem)
{
    QStringList out;
    for (const BlockPiece &piece : scanBlock(mediaItem))
        out.append(mediaItem.sliced(piece.start, piece.end - piece.start));
    return out;
}

QString qnStyleSheet::stripLeftWS(QStringView text)
{
    return StripLeadingWhitespace(text);
}

QString qnStyleSheet::stripRightWS(QStringView text)
{
    return StripTrailingWhitespace(text);
}

bool qnStyleSheet::isWhitespace(QStringView oneCharacter)
{
    return IsWhitespaceChar(oneCharacter);
}

// ---- lookup by position ----------------------------------------------------------------------------------------

qsizetype qnStyleSheet::GetStatementNumber(qsizetype position) const
{
    return m_list.find(position).number;
}

qsizetype qnStyleSheet::GetStatementStartChar(qsizetype position) const
{
    return m_list.find(position).start;
}

qsizetype qnStyleSheet::GetNthStatementStartChar(qsizetype index) const
{
    return m_list.nthStart(index);
}

QString qnStyleSheet::getNthStatementAsText(qsizetype index) const
{
    return trimWhitespaceView(m_list.text(index)).toString();
}

QString qnStyleSheet::getNthStatementAsTextUnstripped(qsizetype index) const
{
    return m_list.text(index).toString();
}

QString qnStyleSheet::getStatementFromSelection(qsizetype position) const
{
    return getNthStatementAsText(GetStatementNumber(position) - 1);
}

QString qnStyleSheet::GetLeadingWhitespace(QStringView text)
{
    const QStringView rest = stripLeadingWhitespaceView(text);
    if (rest.isEmpty())
        return QString();
    return text.first(text.size() - rest.size()).toString();
}

// The declaration under the caret: back from the caret to the nearest ";" or "}" (or to the rule's "{"), forward
// from there to the next ";" (or, when there is none, "}"). Only the rule's own declarations count: inside a rule
// nested in it there is none of the statement's.
QString qnStyleSheet::getPropertyFromSelection(qsizetype position) const
{
    if (m_list.isEmpty())
        return QString();
    const StatementList::Hit hit = m_list.find(position);
    const QString statement = m_list.text(hit.number - 1).toString();
    const qsizetype start = hit.start == 1 ? 0 : hit.start;
    const qsizetype r = position - start;   // the caret's offset in s; the character before it is s[r - 1]
    const DeclarationBlock block = readRuleBlock(statement);
    for (const CssRange &nested : block.nested) {
        if (r >= nested.start && r < nested.end)
            return QString();
    }
    const QString own = withoutNestedRules(statement, block);
    const QStringView s = own;
    const qsizetype brace = block.open;
    if (brace < 0 || r < brace + 1)
        return QString();
    const std::vector<BlockStop> &stops = block.stops;

    qsizetype declarationStart = brace + 1;   // 0-based: just after the "{"
    for (const BlockStop &stop : stops) {
        if (stop.start >= r)
            break;
        if (!stop.comment)
            declarationStart = stop.end;
    }
    // A rule nested in the block ends a declaration as a ";" does: what stands between a nested rule and the
    // caret, or between the caret and a nested rule, is all the declaration there is.
    qsizetype nestedAfter = -1;
    for (const CssRange &nested : block.nested) {
        if (nested.end <= r)
            declarationStart = std::max(declarationStart, nested.end);
        else if (nested.start >= declarationStart && (nestedAfter < 0 || nested.start < nestedAfter))
            nestedAfter = nested.start;
    }
    // To the next ";", or, when there is none, the next "}".
    qsizetype end = -1;
    for (const BlockStop &stop : stops) {
        if (!stop.comment && stop.start >= declarationStart && (end < 0 || s[stop.start] == u';')) {
            if (s[stop.start] == u';') {
                end = stop.start;
                break;
            }
            end = stop.start;
        }
    }
    if (nestedAfter >= 0 && (end < 0 || nestedAfter < end))
        end = nestedAfter;
    if (end < 0)
        return QString();
    const QStringView declaration = trimWhitespaceView(s.sliced(declarationStart, end - declarationStart));
    return declaration == u"}" ? QString() : declaration.toString();
}

bool qnStyleSheet::CursorInSelector(qsizetype position) const
{
    const StatementList::Hit hit = m_list.find(position);
    const QStringView t = trimWhitespaceView(m_list.text(hit.number - 1));
    const qsizetype brace = blockOpeningBrace(t);
    if (brace < 0)
        return true;
    return position < hit.start + brace + 1;
}
