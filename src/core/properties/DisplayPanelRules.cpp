#include "properties/DisplayPanelRules.h"

#include "model/HtmlTags.h"

DisplayPanel PanelForDisplay(const QString &display)
{
    if (display == QLatin1String("list-item"))
        return DisplayPanel::ListStyle;
    if (display == QLatin1String("inline-table") || display == QLatin1String("table"))
        return DisplayPanel::Table;
    if (display == QLatin1String("table-cell"))
        return DisplayPanel::EmptyCells;
    if (display == QLatin1String("table-caption"))
        return DisplayPanel::Caption;
    return DisplayPanel::None;
}

bool DisplayShownAsStored(const QString &display, bool declared)
{
    // Whatever the rule stores is what the editor shows, a keyword outside its list (grid, flex, contents), a
    // misspelt one or an empty value included: the element's display stands in only where the rule has none.
    return declared || !display.isEmpty();
}

QString DefaultDisplayForSelector(const QString &selector)
{
    if (IsBlockContainerElement(selector))
        return QStringLiteral("block");
    if (IsListItemElement(selector))
        return QStringLiteral("list-item");
    if (IsTableDisplayValue(selector))
        return QStringLiteral("table");
    return QString();
}

DisplayPanel PanelForProperty(int propertyNumber)
{
    switch (propertyNumber) {
    case 1091:
    case 1092:
    case 1093:
        return DisplayPanel::ListStyle;
    case 1096:
    case 1097:
    case 1098:
        return DisplayPanel::Table;
    case 1099:
        return DisplayPanel::Caption;
    case 1100:
        return DisplayPanel::EmptyCells;
    default:
        return DisplayPanel::None;
    }
}
