/*
 * Arranges its items in rows that wrap at the layout's width. A single routine, arrange, both
 * measures and places the items, so the height reported for a width and the geometry later applied
 * follow the same rules. Items that report isEmpty (hidden widgets, for instance) take neither
 * room nor spacing. The other items keep the order they were added in, and the layout owns them
 * until they are taken out.
 */
#include "support/FlowLayout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), m_horizontal(horizontalSpacing), m_vertical(verticalSpacing)
{
}

FlowLayout::~FlowLayout()
{
    // takeAt(0) returns nullptr once the list is empty, which ends the loop; each item is deleted
    // here because the layout owns what was added to it.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    // QList::value gives nullptr for an index out of range, which is how callers iterating itemAt
    // learn they have passed the end.
    return m_items.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    // An index out of range gives nullptr rather than touching the list; the destructor's loop
    // depends on this to stop.
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const
{
    // Measures without placing anything: only the width of the rect drives the wrapping, so its
    // zero height does not matter.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    // The minimum is the widest and tallest single shown item, since at worst each item sits on
    // its own row.
    for (const QLayoutItem *item : m_items)
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // One row of everything.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // Spacing goes only between shown items: hints 40 and 60 wide with spacing 8 give 108.
        width += hint.width() + (shown++ ? m_horizontal : 0);
        height = qMax(height, hint.height());
    }
    const QMargins margins = contentsMargins();
    return QSize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // An item wraps only when it is not first in its row, so an item wider than the area gets
        // a row to itself and overflows instead of looping. right() + 1 is the area's end because
        // QRect::right is x + width - 1: with x 0 and width 100, an item of 41 at x 60 ends at 101
        // and wraps, while one of 40 ends at 100 and fits.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + m_vertical;
            rowHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), hint));
        // Spacing is added after every item, the last included; the x left after the last item is
        // never read.
        x += hint.width() + m_horizontal;
        rowHeight = qMax(rowHeight, hint.height());
    }
    // The height counts from the rect's top, so it includes the top margin: the last row's bottom
    // plus the bottom margin. With no shown items it is the two margins alone.
    return y + rowHeight - rect.y() + contentsMargins().bottom();
}
