/*
 * Keeps a copy of the layout choices, and each paint covers the widget with the button colour
 * before filling every box that LayoutThumbnailBoxes computes for the current size.
 */
#include "wizards/LayoutThumbnail.h"

#include <QPainter>

LayoutThumbnail::LayoutThumbnail(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LayoutThumbnail"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void LayoutThumbnail::ChangeThumbnail(const LayoutSettings &settings)
{
    m_settings = settings;
    update();
}

void LayoutThumbnail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    for (const ThumbnailBox &box : LayoutThumbnailBoxes(m_settings, width(), height())) {
        // A box marked with the shadow colour takes the palette's dark shade; any other colour is
        // rebuilt from its red, green and blue parts.
        const QColor colour = IsThumbnailShadowColour(box.colour)
            ? palette().color(QPalette::Dark)
            : QColor(RedOf(box.colour), GreenOf(box.colour), BlueOf(box.colour));
        painter.fillRect(box.rect, colour);
    }
}
