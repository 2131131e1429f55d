/*
 * Paints a colour swatch button's icon from the colour it holds, and paints it again whenever the
 * colour, palette or style changes.
 */
#include "wizards/WizardSwatch.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

#include "properties/ColorEditor.h"
#include "wizards/WizardRules.h"

WizardSwatch::WizardSwatch(const QString &name, const QString &toolTip, QWidget *parent)
    : QToolButton(parent), m_colour(kButtonFaceColour)
{
    setObjectName(name);
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setIconSize(QSize(40, 18));
    paintSwatch();
}

void WizardSwatch::setColour(int colour)
{
    m_colour = colour;
    paintSwatch();
}

void WizardSwatch::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    // An unchosen swatch and every border take the palette's colours, so a theme change must
    // repaint the pixmap.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        paintSwatch();
}

void WizardSwatch::paintSwatch()
{
    QPixmap pixmap(iconSize());
    // IsColourChosen picks between the colour itself and the theme's button face crossed by a
    // diagonal stroke.
    const bool chosen = IsColourChosen(m_colour);
    pixmap.fill(chosen ? ProgramColourToQColor(m_colour) : palette().color(QPalette::Button));
    QPainter painter(&pixmap);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    if (!chosen)
        painter.drawLine(pixmap.rect().bottomLeft(), pixmap.rect().topRight());
    painter.end();
    setIcon(QIcon(pixmap));
}
