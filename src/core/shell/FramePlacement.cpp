/*
 * Converts the main frame's placement between its settings text, twips and pixels, and fits frame
 * rectangles onto screens. ReadFramePlacement and SaveFramePlacement go through GetSetting and
 * SaveSetting in the "Settings" section and use TextToBoolean, TwipsFromText and TwipsText for the
 * text forms. TwipsToPixels and PixelsToTwips convert at a given resolution. KeepOnScreen and
 * FirstStartFrameRect only compute rectangles from the available areas they are given.
 */
#include "shell/FramePlacement.h"

#include <QtMath>

#include <cmath>

#include "shell/SettingsStore.h"

namespace {
const QString kSection = QStringLiteral("Settings");
} // namespace

bool TextToBoolean(const QString &text, bool *ok)
{
    const QString trimmed = text.trimmed();
    bool valid = true;
    bool result = false;
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        result = true;
    } else if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        result = false;
    } else {
        // When the text is neither word, any number counts: "2" or "-0.5" give true, "0" gives
        // false, and "yes" fails to parse, answering false with ok false.
        const double number = trimmed.toDouble(&valid);
        result = valid && number != 0.0;
    }
    if (ok)
        *ok = valid;
    return result;
}

std::optional<double> TwipsFromText(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString TwipsText(double twips)
{
    // The stored form is a single-precision number's plain text: "1000", "-1500", "8437.5".
    return QString::number(double(float(twips)), 'g', 9);
}

StoredFramePlacement ReadFramePlacement()
{
    StoredFramePlacement placement;
    bool ok = false;
    // The default "True" makes a missing key read as maximised; only a value that cannot be read
    // stops here, with maximizedKnown left false.
    placement.maximized = TextToBoolean(GetSetting(kSection, QStringLiteral("Maximized"), QStringLiteral("True")), &ok);
    if (!ok) {
        placement.maximized = false;
        return placement;
    }
    placement.maximizedKnown = true;
    // A maximised frame needs no coordinates, so they are not read at all.
    if (placement.maximized)
        return placement;

    // Each entry pairs a key and its default with the member it fills, so one loop reads all four
    // in order.
    struct Field {
        const char *key;
        const char *fallback;
        std::optional<double> StoredFramePlacement::*member;
    };
    static const Field fields[] = {
        {"MainLeft", "1000", &StoredFramePlacement::left},
        {"MainTop", "1000", &StoredFramePlacement::top},
        {"MainWidth", "6500", &StoredFramePlacement::width},
        {"MainHeight", "6500", &StoredFramePlacement::height},
    };
    for (const Field &field : fields) {
        const std::optional<double> value = TwipsFromText(
            GetSetting(kSection, QString::fromLatin1(field.key), QString::fromLatin1(field.fallback)));
        // The first bad number stops the loop: a non-numeric MainTop leaves top, width and height
        // empty while left keeps its value.
        if (!value)
            break;
        placement.*field.member = value;
    }
    return placement;
}

void SaveFramePlacement(double left, double top, double width, double height, bool maximized)
{
    SaveSetting(kSection, QStringLiteral("MainLeft"), TwipsText(left));
    SaveSetting(kSection, QStringLiteral("MainTop"), TwipsText(top));
    SaveSetting(kSection, QStringLiteral("MainWidth"), TwipsText(width));
    SaveSetting(kSection, QStringLiteral("MainHeight"), TwipsText(height));
    SaveSetting(kSection, QStringLiteral("Maximized"), BooleanText(maximized));
}

int TwipsToPixels(double twips, double dotsPerInch)
{
    // 1440 twips make an inch, so 1000 twips at 96 dpi give round(66.67) = 67 pixels; the clamp to
    // ±16777216 keeps the conversion to int in range.
    const double pixels = std::round(twips * dotsPerInch / 1440.0);
    return int(qBound(double(-(1 << 24)), pixels, double(1 << 24)));
}

double PixelsToTwips(int pixels, double dotsPerInch)
{
    // A zero or negative resolution answers 0 instead of dividing by it.
    if (dotsPerInch <= 0)
        return 0;
    return std::round(double(pixels) * 1440.0 / dotsPerInch);
}

QRect KeepOnScreen(const QRect &frame, const QList<QRect> &availableAreas)
{
    if (availableAreas.isEmpty())
        return frame;
    QRect area = availableAreas.first();
    qint64 best = -1;
    // The screen with the largest overlap area wins; on a tie the earlier screen is kept, because
    // only a strictly larger area replaces it.
    for (const QRect &candidate : availableAreas) {
        const QRect overlap = candidate.intersected(frame);
        const qint64 size = overlap.isValid() ? qint64(overlap.width()) * overlap.height() : 0;
        if (size > best) {
            best = size;
            area = candidate;
        }
    }
    // When nothing overlaps, best stays 0 and the first screen is taken.
    if (best <= 0)
        area = availableAreas.first();

    QRect result = frame;
    // The frame is first shrunk to the area's size (at least one pixel) so the moves below can
    // bring it wholly inside; for example, a 2000-wide frame on a 1920-wide area becomes 1920
    // wide.
    result.setWidth(qMin(qMax(frame.width(), 1), area.width()));
    result.setHeight(qMin(qMax(frame.height(), 1), area.height()));
    if (result.right() > area.right())
        result.moveRight(area.right());
    if (result.bottom() > area.bottom())
        result.moveBottom(area.bottom());
    if (result.left() < area.left())
        result.moveLeft(area.left());
    if (result.top() < area.top())
        result.moveTop(area.top());
    return result;
}

QRect FirstStartFrameRect(const QRect &availableArea)
{
    // A margin of a twentieth each side leaves the desktop's edge visible, so the frame reads as a window the
    // user can move, while the palettes and the text get nearly the whole screen.
    const int width = availableArea.width() * 9 / 10;
    const int height = availableArea.height() * 9 / 10;
    QRect rect(0, 0, width, height);
    rect.moveCenter(availableArea.center());
    return rect;
}
