/*
 * Gives each colour tool its property and dialog title, and writes a chosen colour as "#" plus the
 * digits RGBToHexDigits returns.
 */
#include "shell/ColourCommands.h"

#include "model/ColourValues.h"
#include "shell/CorePropertiesToolbar.h"

ColourCommand TextColourCommand()
{
    return {"miColor", CoreProperty::Color, "Edit Text Color"};
}

ColourCommand BackgroundColourCommand()
{
    return {"miBackgroundColor", CoreProperty::BackgroundColor, "Edit Background Color"};
}

QString ColourCssValue(int colour)
{
    return QLatin1Char('#') + RGBToHexDigits(colour);
}
