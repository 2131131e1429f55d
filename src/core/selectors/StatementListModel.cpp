#include "selectors/StatementListModel.h"

#include <algorithm>

StatementListModel::StatementListModel(QObject *parent) : QAbstractItemModel(parent)
{
    m_childStart.assign(1, 0);
}

void StatementListModel::arrange()
{
    const qsizetype n = m_list.count();
    m_row.assign(size_t(n), 0);
    m_top.clear();
    // Counted first, then placed: the children of each statement lie after it, in order.
    std::vector<qsizetype> counts(size_t(n) + 1, 0);
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype parent = m_list.item(i).parent;
        if (parent >= 0 && parent < i)
            ++counts[size_t(parent)];
    }
    m_childStart.assign(size_t(n) + 1, 0);
    for (qsizetype i = 0; i < n; ++i)
        m_childStart[size_t(i) + 1] = m_childStart[size_t(i)] + counts[size_t(i)];
    m_children.assign(size_t(m_childStart[size_t(n)]), 0);
    std::vector<qsizetype> filled(size_t(n), 0);
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype parent = m_list.item(i).parent;
        if (parent >= 0 && parent < i) {
            const qsizetype row = filled[size_t(parent)]++;
            m_children[size_t(m_childStart[size_t(parent)] + row)] = i;
            m_row[size_t(i)] = row;
        } else {
            m_row[size_t(i)] = qsizetype(m_top.size());
            m_top.push_back(i);
        }
    }
    for (qsizetype i = 0; i < n; ++i)
        m_statementOfId[m_ids[size_t(i)]] = i;
}

namespace {

// The statement `i` hangs under, as an offset from `first`; -1 at the top (or above the range).
qsizetype parentWithin(const StatementList &list, qsizetype i, qsizetype first)
{
    const qsizetype parent = list.item(i).parent;
    return parent >= first && parent < i ? parent - first : -1;
}

// Whether the changed range of `after` has as many statements as that of `before`, each under the same one.
bool sameShape(const StatementList &before, const StatementList &after, const StatementListChange &change)
{
    if (change.removed != change.inserted)
        return false;
    for (qsizetype j = change.first; j < change.first + change.inserted; ++j) {
        if (parentWithin(before, j, change.first) != parentWithin(after, j, change.first))
            return false;
    }
    return true;
}

} // namespace

StatementListModel::Update StatementListModel::setStatements(const StatementList &statements, bool reset)
{
    const StatementListChange change = changedStatements(m_list, statements);
    const qsizetype oldCount = m_list.count();
    const qsizetype kept = oldCount - change.removed;
    // Identities handed out long ago and gone are many: a reset numbers them afresh.
    const bool crowded = qsizetype(m_statementOfId.size()) > 4 * (statements.count() + 256);
    if (reset || kept == 0 || crowded) {
        beginResetModel();
        if (size_t(statements.count()) * 4 < m_ids.capacity()) {
            // Far fewer statements than the arrays have room for (a small sheet in front after a big one): made
            // afresh, or assigned over they would keep the megabytes of the biggest sheet ever shown.
            m_list = StatementList(statements);
            m_ids = {};
            m_statementOfId = {};
            m_row = {};
            m_childStart = {};
            m_children = {};
            m_top = {};
        } else {
            m_list = statements;
        }
        m_ids.resize(size_t(m_list.count()));
        m_statementOfId.assign(size_t(m_list.count()) + 1, -1);
        for (qsizetype i = 0; i < m_list.count(); ++i)
            m_ids[size_t(i)] = quintptr(i + 1);
        arrange();
        endResetModel();
        return Update{StatementListChange{0, oldCount, m_list.count()}, true};
    }
    if (change.isEmpty()) {
        m_list = statements;   // the same statements: the rows read the new split's text
        return Update{change, false};
    }
    // A few rows at most: each is announced on its own, and a change of thousands (Replace All) is cheaper as the
    // one removal and insertion below than as thousands of announcements.
    constexpr qsizetype kRowsChangedInPlace = 64;
    if (change.inserted <= kRowsChangedInPlace && sameShape(m_list, statements, change)) {
        // Typing inside statements that keep their places (the common case): the rows stay, only their texts
        // are read again. Removing and inserting rows would have the view lay out every row of the tree anew.
        m_list = statements;
        for (qsizetype i = change.first; i < change.first + change.inserted; ++i) {
            const QModelIndex row = indexOf(i);
            emit dataChanged(row, row, {Qt::DisplayRole, Qt::ToolTipRole});
        }
        return Update{change, false, true};
    }

    // The changed range holds whole top-level subtrees: a run of top-level rows goes, another comes in its place.
    const auto topRow = [&](qsizetype from) {
        return qsizetype(std::lower_bound(m_top.begin(), m_top.end(), from) - m_top.begin());
    };
    const qsizetype firstRow = topRow(change.first);
    if (change.removed > 0) {
        const qsizetype lastRow = topRow(change.first + change.removed) - 1;
        beginRemoveRows(QModelIndex(), int(firstRow), int(lastRow));
        for (qsizetype i = change.first; i < change.first + change.removed; ++i)
            m_statementOfId[m_ids[size_t(i)]] = -1;
        m_top.erase(m_top.begin() + firstRow, m_top.begin() + lastRow + 1);
        endRemoveRows();
    }

    // The statements after the range keep their identities; those in it get new ones.
    std::vector<quintptr> ids;
    ids.reserve(size_t(statements.count()));
    ids.insert(ids.end(), m_ids.begin(), m_ids.begin() + change.first);
    for (qsizetype j = 0; j < change.inserted; ++j) {
        m_statementOfId.push_back(-1);
        ids.push_back(quintptr(m_statementOfId.size() - 1));
    }
    ids.insert(ids.end(), m_ids.begin() + change.first + change.removed, m_ids.end());

    qsizetype insertedRows = 0;
    for (qsizetype j = change.first; j < change.first + change.inserted; ++j) {
        const qsizetype parent = statements.item(j).parent;
        if (parent < 0 || parent >= j)
            ++insertedRows;
    }
    if (insertedRows > 0)
        beginInsertRows(QModelIndex(), int(firstRow), int(firstRow + insertedRows - 1));
    m_list = statements;
    m_ids = std::move(ids);
    arrange();
    if (insertedRows > 0)
        endInsertRows();
    return Update{change, false};
}

QModelIndex StatementListModel::indexOf(qsizetype index) const
{
    if (index < 0 || index >= m_list.count())
        return {};
    return createIndex(int(m_row[size_t(index)]), 0, m_ids[size_t(index)]);
}

qsizetype StatementListModel::statementOf(const QModelIndex &row) const
{
    if (!row.isValid() || row.model() != this || row.internalId() >= m_statementOfId.size())
        return -1;
    return m_statementOfId[row.internalId()];
}

const qsizetype *StatementListModel::childrenBegin(qsizetype parent) const
{
    return parent < 0 ? m_top.data() : m_children.data() + m_childStart[size_t(parent)];
}

qsizetype StatementListModel::childCount(qsizetype parent) const
{
    if (parent < 0)
        return qsizetype(m_top.size());
    return m_childStart[size_t(parent) + 1] - m_childStart[size_t(parent)];
}

QModelIndex StatementListModel::index(int row, int column, const QModelIndex &parent) const
{
    const qsizetype above = parent.isValid() ? statementOf(parent) : -1;
    if (column != 0 || row < 0 || (parent.isValid() && above < 0) || row >= childCount(above))
        return {};
    const qsizetype statement = childrenBegin(above)[row];
    return createIndex(row, 0, m_ids[size_t(statement)]);
}

QModelIndex StatementListModel::parent(const QModelIndex &child) const
{
    const qsizetype statement = statementOf(child);
    if (statement < 0)
        return {};
    const qsizetype above = m_list.item(statement).parent;
    if (above < 0 || above >= statement)
        return {};
    return indexOf(above);
}

int StatementListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    if (!parent.isValid())
        return int(m_top.size());
    const qsizetype statement = statementOf(parent);
    return statement < 0 ? 0 : int(childCount(statement));
}

int StatementListModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool StatementListModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant StatementListModel::data(const QModelIndex &index, int role) const
{
    const qsizetype statement = statementOf(index);
    if (statement < 0)
        return {};
    // One line per row, so a sheet that opens with a long comment still shows many rows; the tip holds the
    // whole text.
    switch (role) {
    case Qt::DisplayRole:
        return statementNodeLine(statementNodeText(m_list.text(statement)));
    case Qt::ToolTipRole:
        return statementNodeText(m_list.text(statement));
    default:
        return {};
    }
}

Qt::ItemFlags StatementListModel::flags(const QModelIndex &index) const
{
    const qsizetype statement = statementOf(index);
    if (statement < 0)
        return Qt::NoItemFlags;
    // A row without rows under it says so: the view then keeps no open state for it (opening every row of a
    // list of 60,000 statements would hold one tracked index per row, each moved on every insert or removal).
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return childCount(statement) > 0 ? flags : flags | Qt::ItemNeverHasChildren;
}
