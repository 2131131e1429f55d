#pragma once

class QTreeWidget;
class QWidget;

// The tree of the browsers and specifications the support watcher can report on, one check box per node, as
// the options window and the first-run wizard show it.
QTreeWidget *newTargetBrowserTree(QWidget *parent);
// Adds the nodes, in the program's order, unticked.
void addTargetBrowserNodes(QTreeWidget *tree);
// Ticks the stored targets that have a node, and only those.
void tickStoredTargetBrowsers(QTreeWidget *tree);
// Stores the ticked nodes, in tree order.
void storeTickedTargetBrowsers(const QTreeWidget *tree);
