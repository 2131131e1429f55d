#pragma once

#include <QString>
#include <QStringView>

#include "model/StatementList.h"

// The statements palette shows the statement list as a tree: one node per statement, in statement order, the
// inner statements of a block under the block's node. These functions say where each node goes, what it
// reads, and which nodes a new statement list changes, so that typing costs a few nodes and not the tree.

// The block statement (0-based index) whose node holds the node of statement `index`; -1 for a top-level one.
qsizetype statementParent(const StatementList &list, qsizetype index);

// A node's text: the statement's selector as ExtractSelector gives it (for a block, its head before "{").
QString statementNodeText(QStringView statement);
// The node text on one line, as a row shows it: every line break, with the blanks around it, is one blank.
QString statementNodeLine(const QString &nodeText);

// The statements that differ between two lists: [first, first + removed) of the old list are replaced by
// [first, first + inserted) of the new one; everything before and after is the same statement with the same
// text and the same place in the tree. The range always holds whole subtrees: each statement in it either is
// top-level or sits under a block inside the range.
struct StatementListChange {
    qsizetype first = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;
    bool isEmpty() const { return removed == 0 && inserted == 0; }
};
StatementListChange changedStatements(const StatementList &before, const StatementList &after);
