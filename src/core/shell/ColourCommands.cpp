#include "shell/ColourCommands.h"

#include "model/ColourValues.h"
#include "shell/CorePropertiesToolbar.h"

ColourCommand TextColourCommand()
{
    return {"miColor", CoreProperty::Color};
}

ColourCommand BackgroundColourCommand()
{
    return {"miBackgroundColor", CoreProperty::BackgroundColor};
}

QString ColourCssValue(int colour)
{
    return QLatin1Char('#') + RGBToHexDigits(colour);
}
