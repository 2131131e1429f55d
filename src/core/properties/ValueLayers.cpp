/*
 * Finds the last layer by cutting the value at its top-level commas, and writes a new last layer
 * back by splicing it into that layer's range, so the text before and after the range stays byte
 * for byte; whether a property is layered comes from the grammar data.
 */
#include "properties/ValueLayers.h"

#include "model/CssTokens.h"
#include "model/CssValueSyntax.h"

bool IsLayeredProperty(const QString &lowerName)
{
    return CssSyntaxData::program().isCommaList(lowerName);
}

ValueLayerView ShownValueLayer(const QString &value)
{
    const std::vector<CssRange> layers = splitTopLevel(value, u',');
    if (layers.size() <= 1)
        return {1, value};
    // The count is the number of top-level ranges, and the text shown is the last range as
    // written.
    return {int(layers.size()), layers.back().in(value).toString()};
}

QString ReplaceShownLayer(const QString &value, const QString &layer)
{
    const std::vector<CssRange> layers = splitTopLevel(value, u',');
    if (layers.size() <= 1)
        return layer;
    const CssRange last = layers.back();
    // An empty layer cuts from the end of the second-to-last layer to the end of the last one, so
    // the comma between them goes too.
    if (layer.trimmed().isEmpty())
        return value.left(layers[layers.size() - 2].end) + value.mid(last.end);
    return value.left(last.start) + layer.trimmed() + value.mid(last.end);
}

QString ValueLayerNote(const QString &property, int count)
{
    return QStringLiteral("%1 has %2 layers: the field shows the last one (layer %2); a change rewrites only that "
                          "layer, the others stay as written.")
        .arg(property)
        .arg(count);
}
