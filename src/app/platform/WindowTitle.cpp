/*
 * Estimates a width as the title's advance in a bold title-bar font plus eight times the style's
 * title-bar height.
 */
#include "platform/WindowTitle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

int WidthShowingTitleWhole(const QWidget *window)
{
    QFont titleFont = QApplication::font("QWorkspaceTitleBar");
    titleFont.setBold(true);
    const int titleBarButtons = 8 * window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QFontMetrics(titleFont).horizontalAdvance(window->windowTitle()) + titleBarButtons;
}
