#include "selectors/ElementList.h"

#include "model/SelectorType.h"
#include "model/TextUtils.h"

QStringList splitElementList(const QString &head, QChar at)
{
    QStringList members;
    qsizetype start = 0;
    for (qsizetype i = 0; i < head.size(); ++i) {
        if (head[i] == at) {
            members << TrimWhitespace(head.mid(start, i - start));
            start = i + 1;
        }
    }
    const QString last = TrimWhitespace(head.mid(start));
    if (!last.isEmpty())
        members << last;
    return members;
}

QString joinElementList(const QStringList &members, const QString &separator)
{
    return members.join(separator);
}

const ElementListKind *elementListKind(int selectorType)
{
    static const ElementListKind descendant{QLatin1Char(' '), QStringLiteral(" "), true};
    static const ElementListKind child{QLatin1Char('>'), QStringLiteral(">"), true};
    static const ElementListKind sibling{QLatin1Char('+'), QStringLiteral("+"), true};
    static const ElementListKind group{QLatin1Char(','), QStringLiteral(", "), false};
    switch (selectorType) {
    case SelectorType::Descendant: return &descendant;
    case SelectorType::Child: return &child;
    case SelectorType::AdjacentSibling: return &sibling;
    case SelectorType::Group: return &group;
    default: return nullptr;
    }
}

void ElementListEditor::preload(const QString &head)
{
    m_members = splitElementList(head, m_kind.splitAt);
    m_selected = -1;
    m_head = head;
}

void ElementListEditor::rebuild()
{
    m_head = joinElementList(m_members, m_kind.separator);
}

void ElementListEditor::add(const QStringList &entries)
{
    m_members << entries;
    rebuild();
}

void ElementListEditor::select(int index)
{
    m_selected = index >= 0 && index < m_members.size() ? index : -1;
    rebuild();
}

void ElementListEditor::remove()
{
    if (m_selected < 0)
        return;
    m_members.removeAt(m_selected);
    if (m_selected >= m_members.size())
        m_selected = -1;
    rebuild();
}

void ElementListEditor::moveUp()
{
    if (!upEnabled())
        return;
    m_members.move(m_selected, m_selected - 1);
    --m_selected;
    rebuild();
}

void ElementListEditor::moveDown()
{
    if (!downEnabled())
        return;
    m_members.move(m_selected, m_selected + 1);
    ++m_selected;
    rebuild();
}
