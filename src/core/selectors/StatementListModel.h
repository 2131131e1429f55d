#pragma once

#include <QAbstractItemModel>

#include <vector>

#include "model/StatementList.h"
#include "selectors/StatementTree.h"

// The statements of a split as the statements palette's tree shows them: one row per statement, in statement
// order, the statements inside a block or a rule under its row. The model reads the split itself (no copy of a
// text per row): a list of 60,000 statements is taken in, replaced and emptied in one step each, and the view lays
// it out once.
//
// A new split of the same text that changes a few statements replaces only their rows: every other row keeps its
// place in the tree and its identity (the view's expanded and current rows stay where they are); changed statements
// that keep their number and nesting keep their rows too, with new texts. A split that keeps none of the rows
// replaces them all in one reset.
class StatementListModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit StatementListModel(QObject *parent = nullptr);

    // Shows `statements` in place of the rows shown. With `reset` (or when no row stays) the rows are replaced at
    // once, else only those of the statements that changed (whole subtrees): which ones, as statement indexes.
    // `inPlace`: the changed statements kept their rows (same count, same nesting), whose texts changed.
    struct Update {
        StatementListChange change;
        bool reset = false;
        bool inPlace = false;
    };
    Update setStatements(const StatementList &statements, bool reset = false);
    const StatementList &statements() const { return m_list; }
    qsizetype count() const { return m_list.count(); }

    // The row of statement `index` (0-based); an invalid index outside the list.
    QModelIndex indexOf(qsizetype index) const;
    // The statement (0-based) a row stands for; -1 for none.
    qsizetype statementOf(const QModelIndex &row) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    // The rows of the list held: who sits under whom, and where.
    void arrange();
    // The statements under `parent` (-1: the top level), in order.
    const qsizetype *childrenBegin(qsizetype parent) const;
    qsizetype childCount(qsizetype parent) const;

    StatementList m_list;
    // Each statement's identity as a row: it stays while the statement keeps its row across new splits.
    std::vector<quintptr> m_ids;
    // For each identity handed out (from 1), the statement it stands for now; -1 once its row went.
    std::vector<qsizetype> m_statementOfId;
    std::vector<qsizetype> m_row;          // each statement's row under its parent
    std::vector<qsizetype> m_childStart;   // statement i's children: m_children[m_childStart[i], m_childStart[i + 1])
    std::vector<qsizetype> m_children;
    std::vector<qsizetype> m_top;          // the top-level statements, in order
};
