#pragma once

class QWidget;

// The least width at which a window manager shows the window's title whole: title bars commonly use a bold font
// and hold an icon and three buttons beside the title, and a title wider than the window is elided.
int WidthShowingTitleWhole(const QWidget *window);
