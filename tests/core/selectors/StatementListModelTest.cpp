#include <gtest/gtest.h>

#include <QPersistentModelIndex>

#include <vector>

#include "selectors/StatementListModel.h"

namespace {

// The model's tree as text: one line per row, two blanks deeper per level, each row checked against its parent
// and its statement on the way.
std::string rows(const StatementListModel &model, const QModelIndex &parent = QModelIndex(), int depth = 0)
{
    std::string out;
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex row = model.index(r, 0, parent);
        EXPECT_EQ(model.parent(row), parent);
        EXPECT_EQ(model.indexOf(model.statementOf(row)), row);
        out += std::string(size_t(depth) * 2, ' ') + row.data().toString().toStdString() + "\n";
        out += rows(model, row, depth + 1);
    }
    return out;
}

TEST(StatementListModel, ShowsTheSplitAsATreeAndKeepsTheRowsANewSplitLeavesAlone)
{
    StatementListModel model;
    model.setStatements(StatementList::split(QStringLiteral(
        "a {}\n@media print {\n  p {}\n  @supports (x: y) { q {} }\n}\nb { & c {} }\nd {}\n")));
    EXPECT_EQ(rows(model), "a\n@media print\n  p\n  @supports (x: y)\n    q\nb\n  & c\nd\n");
    const QPersistentModelIndex inner = model.indexOf(4);   // q, two levels down
    const QPersistentModelIndex last = model.indexOf(7);    // d
    ASSERT_EQ(inner.data().toString(), QStringLiteral("q"));

    // A rule typed before the block: the rows after it move down one, and stay the same rows.
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    const StatementListModel::Update update = model.setStatements(StatementList::split(QStringLiteral(
        "a {}\nx {}\n@media print {\n  p {}\n  @supports (x: y) { q {} }\n}\nb { & c {} }\nd {}\n")));
    EXPECT_FALSE(update.reset);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(rows(model), "a\nx\n@media print\n  p\n  @supports (x: y)\n    q\nb\n  & c\nd\n");
    ASSERT_TRUE(inner.isValid());
    EXPECT_EQ(model.statementOf(inner), 5);
    EXPECT_EQ(inner.data().toString(), QStringLiteral("q"));
    EXPECT_EQ(model.statementOf(last), 8);

    // Typed inside the block, which keeps its statements: its rows stay and read the new texts, and the view is
    // told of changed texts only (no row comes or goes, which would have it lay out the whole tree again).
    int movedRows = 0;
    std::vector<int> changedRows;
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&] { ++movedRows; });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++movedRows; });
    const QMetaObject::Connection textWatch = QObject::connect(
        &model, &QAbstractItemModel::dataChanged,
        [&](const QModelIndex &from, const QModelIndex &to) {
            EXPECT_EQ(from, to);
            changedRows.push_back(int(model.statementOf(from)));
        });
    const QPersistentModelIndex media = model.indexOf(2);
    const StatementListModel::Update typed = model.setStatements(StatementList::split(QStringLiteral(
        "a {}\nx {}\n@media print {\n  p.z {}\n  @supports (x: y) { q {} }\n}\nb { & c {} }\nd {}\n")));
    EXPECT_TRUE(typed.inPlace);
    EXPECT_EQ(movedRows, 0);
    EXPECT_EQ(changedRows, (std::vector<int>{2, 3, 4, 5}));
    ASSERT_TRUE(inner.isValid());
    EXPECT_EQ(model.statementOf(inner), 5);
    EXPECT_EQ(model.statementOf(media), 2);
    EXPECT_EQ(model.index(0, 0, media).data().toString(), QStringLiteral("p.z"));
    EXPECT_EQ(model.statementOf(last), 8);
    EXPECT_EQ(rows(model), "a\nx\n@media print\n  p.z\n  @supports (x: y)\n    q\nb\n  & c\nd\n");
    EXPECT_FALSE(model.flags(media) & Qt::ItemNeverHasChildren);
    EXPECT_TRUE(model.flags(inner) & Qt::ItemNeverHasChildren);
    QObject::disconnect(textWatch);

    // A rule typed inside the block: the block's rows are new, the others stay.
    const StatementListModel::Update grown = model.setStatements(StatementList::split(QStringLiteral(
        "a {}\nx {}\n@media print {\n  p.z {}\n  y {}\n  @supports (x: y) { q {} }\n}\nb { & c {} }\nd {}\n")));
    EXPECT_FALSE(grown.inPlace);
    EXPECT_FALSE(inner.isValid());
    EXPECT_EQ(model.statementOf(last), 9);
    EXPECT_EQ(rows(model), "a\nx\n@media print\n  p.z\n  y\n  @supports (x: y)\n    q\nb\n  & c\nd\n");

    // Another sheet altogether, and none: every row goes at once.
    EXPECT_TRUE(model.setStatements(StatementList::split(QStringLiteral("e {}\n"))).reset);
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(last.isValid());
    EXPECT_EQ(rows(model), "e\n");
    model.setStatements(StatementList());
    EXPECT_EQ(rows(model), "");
    EXPECT_EQ(model.statementOf(QModelIndex()), -1);
}

} // namespace
