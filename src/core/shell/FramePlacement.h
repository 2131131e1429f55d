#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

// Where the main frame opens and what is kept of it at exit ("Settings" section): "MainLeft", "MainTop",
// "MainWidth", "MainHeight" in twips (1/1440 inch) as plain decimal numbers, defaults 1000, 1000, 6500, 6500,
// and "Maximized", default "True".

// What the stored placement says. The values are read in the order Maximized, left, top, width, height; the
// first one that is not a number (or, for Maximized, not a truth value) ends the reading, so it and everything
// after it are left out and the frame keeps what it has for them.
struct StoredFramePlacement {
    bool maximizedKnown = false;
    bool maximized = false;
    std::optional<double> left, top, width, height;  // twips
};
StoredFramePlacement ReadFramePlacement();

// Writes the four twips values and the maximised state.
void SaveFramePlacement(double left, double top, double width, double height, bool maximized);

// The general text-to-truth conversion: "True" or "False" in any letter case, or a number (0 is False).
// Anything else sets *ok to false and answers False.
bool TextToBoolean(const QString &text, bool *ok = nullptr);

// A stored number of twips: the plain decimal text of a number, blanks around it allowed. Anything else is
// std::nullopt.
std::optional<double> TwipsFromText(const QString &text);
QString TwipsText(double twips);

int TwipsToPixels(double twips, double dotsPerInch);
double PixelsToTwips(int pixels, double dotsPerInch);

// The frame rectangle moved (and shrunk when it is larger) so that it lies inside the available area of a
// screen: the screen it overlaps most, or the first screen when it overlaps none. No screens: unchanged.
QRect KeepOnScreen(const QRect &frame, const QList<QRect> &availableAreas);

// Where the frame goes on a first start (nothing stored): most of the screen's available area, centred on it,
// so the text and every palette have room from the start.
QRect FirstStartFrameRect(const QRect &availableArea);
