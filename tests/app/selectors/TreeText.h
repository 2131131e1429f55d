#pragma once

#include <QAbstractItemModel>
#include <QTreeView>

#include <functional>
#include <string>

// A tree as text, one line per row and two blanks deeper per level, so a test can compare the whole palette at
// once and a failure shows what it held.
inline std::string TreeText(const QTreeView *list)
{
    std::string out;
    const QAbstractItemModel *model = list->model();
    std::function<void(const QModelIndex &, int)> walk = [&](const QModelIndex &parent, int depth) {
        for (int i = 0; i < model->rowCount(parent); ++i) {
            const QModelIndex row = model->index(i, 0, parent);
            out += std::string(size_t(depth) * 2, ' ') + row.data().toString().toStdString() + "\n";
            walk(row, depth + 1);
        }
    };
    walk(QModelIndex(), 0);
    return out;
}
