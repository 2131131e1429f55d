#pragma once

#include <QIcon>
#include <QString>

#include "preview/SupportSlots.h"

// The support watcher's and the feature pages' own pictures: SVG drawn at whatever size and pixel ratio they
// are asked for, so they stay sharp on high-density screens.
// Names: "supported", "partly", "not-supported", "unknown", "feature-info", "feature-compatibility",
// "zoom-in", "zoom-out", "open-in-browser", "contents". An unknown name gives a null icon.
QIcon supportIcon(const QString &name);

// The picture of a support level.
QIcon supportLevelIcon(SupportIcon icon);

class QAction;
class QToolBar;
class QWidget;

// The toolbar of a support palette (objectName "Toolbar"), and one of its tools: objectName = key, the icon
// by name, a text, and a tool tip unless `toolTip` is "".
QToolBar *makeSupportToolbar(QWidget *parent);
QAction *addSupportTool(QToolBar *toolbar, const QString &key, const QString &icon, const QString &text,
                        const QString &toolTip);
