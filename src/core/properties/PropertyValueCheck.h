#pragma once

#include <QString>

// Whether a value suits a property, as the value editors decide it to paint the value red or black. A bad
// value is still written: this answer only drives the colour of the text.
bool CheckPropertyValue(const QString &propertyName, const QString &value);
