#pragma once

#include <QIcon>
#include <QString>

// The icon of a frame tool by its key (a freedesktop icon name): the desktop's icon theme when it has one, else
// a standard icon of the widget style, else a simple glyph drawn here. An unknown key gives a null icon.
QIcon frameIcon(const QString &key);
