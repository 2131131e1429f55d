#pragma once

// Which of the display editor's switchable panels goes with a display value or a property, and the display
// an element has when the rule sets none the editor recognises.

#include <QString>

// The panels below the white-space panel, at most one of them shown.
enum class DisplayPanel { None, ListStyle, Table, EmptyCells, Caption };

// The panel of a display value, compared exactly: list-item, table and inline-table, table-cell,
// table-caption; None for every other value.
DisplayPanel PanelForDisplay(const QString &display);

// Whether the display value is shown as the rule stores it: every value, whether or not it has a panel or is a
// keyword of the editor's list, and the empty one too when the rule declares display (`display: ;` sets no
// display a browser keeps, and is shown empty). Only a rule that declares no display shows the element's default.
bool DisplayShownAsStored(const QString &display, bool declared);

// The default display of the element the selector names as a whole (letter case ignored): "block" for the
// block containers, "list-item" for li, "table" for table and inline-table; "" for any other selector.
QString DefaultDisplayForSelector(const QString &selector);

// The panel that shows a property: list-style-type/-position/-image, border-spacing/-collapse and
// table-layout, caption-side, empty-cells; None for every other number (white-space included).
DisplayPanel PanelForProperty(int propertyNumber);
