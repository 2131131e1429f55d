/*
 * Builds a flat tree of checkable nodes and keeps it in step with the stored browser support
 * options, matching by each node's text. Nodes are added unticked, ticked from the stored list,
 * then their ticked texts are stored back.
 */
#include "options/TargetBrowserTree.h"

#include <QTreeWidget>

#include "options/OptionsSettings.h"

QTreeWidget *newTargetBrowserTree(QWidget *parent)
{
    auto *tree = new QTreeWidget(parent);
    tree->setObjectName(QStringLiteral("BrowserList"));
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    return tree;
}

void addTargetBrowserNodes(QTreeWidget *tree)
{
    for (const QString &name : TargetTreeNodes()) {
        auto *node = new QTreeWidgetItem(tree, QStringList{name});
        // Setting a check state is what makes the box appear, so every node starts with an
        // explicit Unchecked.
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
        node->setCheckState(0, Qt::Unchecked);
    }
}

void tickStoredTargetBrowsers(QTreeWidget *tree)
{
    const QStringList ticked = LoadBrowserSupportOptions();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = tree->topLevelItem(i);
        // Stored names with no matching node are ignored here.
        node->setCheckState(0, ticked.contains(node->text(0)) ? Qt::Checked : Qt::Unchecked);
    }
}

void storeTickedTargetBrowsers(const QTreeWidget *tree)
{
    QStringList ticked;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *node = tree->topLevelItem(i);
        if (node->checkState(0) == Qt::Checked)
            ticked << node->text(0);
    }
    // With nothing ticked, an empty list is stored.
    ApplyBrowserSupportOptions(ticked);
}
