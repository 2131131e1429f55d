/*
 * Shows a path on a single line, elided in the middle to fit the label's width. The size hints cap
 * the width the text asks for at a set number of average characters. textRect() rebuilds the room
 * QLabel leaves around its text, and shownText() elides the path to that room; paintEvent() and
 * the tooltip both work from shownText().
 */
#include "wizards/WizardPathLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace {

// The widths the label asks for, in average characters: enough for a usual path, never the whole of a deep one.
constexpr int kPreferredCharacters = 40;
constexpr int kLeastCharacters = 12;

} // namespace

WizardPathLabel::WizardPathLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize WizardPathLabel::sizeHint() const
{
    const QSize whole = QLabel::sizeHint();
    // frame is what the hint adds beyond the text itself: a hint of 420 for text 400 wide gives
    // 20, and with 7-pixel characters the hint becomes min(420, 20 + 280) = 300.
    const int frame = whole.width() - fontMetrics().horizontalAdvance(text());
    return {std::min(whole.width(), frame + fontMetrics().averageCharWidth() * kPreferredCharacters), whole.height()};
}

QSize WizardPathLabel::minimumSizeHint() const
{
    const QSize whole = QLabel::minimumSizeHint();
    const int frame = QLabel::sizeHint().width() - fontMetrics().horizontalAdvance(text());
    return {std::min(whole.width(), frame + fontMetrics().averageCharWidth() * kLeastCharacters), whole.height()};
}

QRect WizardPathLabel::textRect() const
{
    const int inset = std::max(0, margin()) + (indent() > 0 ? indent() : (frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0));
    return contentsRect().adjusted(inset, margin(), -inset, -margin());
}

QString WizardPathLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, std::max(0, textRect().width()));
}

void WizardPathLabel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, textRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

bool WizardPathLabel::event(QEvent *event)
{
    // The whole path becomes the tooltip only while it is elided; otherwise the label's own
    // tooltip applies.
    if (event->type() == QEvent::ToolTip && shownText() != text()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}
