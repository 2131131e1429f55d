#pragma once

#include <QTreeWidget>

#include <functional>
#include <string>

// A tree as text, one line per node and two blanks deeper per level, so a test can compare the whole palette at
// once and a failure shows what it held.
inline std::string TreeText(const QTreeWidget *list)
{
    std::string out;
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
        out += std::string(size_t(depth) * 2, ' ') + item->text(0).toStdString() + "\n";
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        walk(list->topLevelItem(i), 0);
    return out;
}
