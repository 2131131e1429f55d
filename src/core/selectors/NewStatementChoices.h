#pragma once

#include <QString>
#include <QStringList>

// What the new-statement chooser offers: the fourteen selector kinds, then five ready-made sets of empty rules.

// The nineteen entries in the order the chooser lists them.
const QStringList &newStatementChoices();

// The feature the support watcher shows for an entry: the selector type of a selector kind, -1 for the rule
// sets and for any other text (which names no single feature). Compared exactly, case included.
int newStatementChoiceFeature(const QString &choice);
