#pragma once

// A value whose property's grammar makes it a comma-separated list (background-image and the other background
// longhands, background itself, transitions, animations, shadows, masks): each item between top-level commas is
// one layer. A field that edits one item shows one layer, the last (for background the one that may hold the
// colour, so every field of a background editor shows the same layer), and a change rewrites that layer alone:
// every other layer and the commas between stay byte for byte.

#include <QString>

// Whether the property's own grammar makes its value a list of layers (lower-case name).
bool IsLayeredProperty(const QString &lowerName);

struct ValueLayerView {
    int count = 1;    // 1 for a value of one layer (or none)
    QString shown;    // the shown layer as written (the whole value for one layer)
};
// `value` without its "!important".
ValueLayerView ShownValueLayer(const QString &value);

// The value (its "!important" left off) with the shown layer replaced by `layer`, every other layer kept as
// written. An empty `layer` takes the shown layer out with the comma before it (a value of one layer gives "").
QString ReplaceShownLayer(const QString &value, const QString &layer);

// What an editor says of a value of several layers: which layer its field shows and what a change does.
QString ValueLayerNote(const QString &property, int count);
