#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The browsers a style sheet is previewed in: four named slots (the fixed browser, Netscape, Mozilla, Opera)
// and a list of further browsers the user adds. Every call reads or writes the settings store (section
// "Preview"), so a location stored anywhere is seen by the next call everywhere.
//
// The fixed browser ("IELocation") is the one help pages, web links and validation open in: the system's default
// browser unless the user has set a program. The other slots default to the usual program of that family when
// it is installed, else to "", which asks the user to locate it.

// The live-preview switch lives with the other preview settings.
#include "shell/LivePreviewSetting.h"

// Further browsers: program paths stored joined by "^^^"; duplicates allowed, order kept.
QStringList GetAllPreviewBrowsers();
void SaveAllPreviewBrowsers(const QStringList &browsers);

// The installed program of each family ("" when none is installed). The fixed browser has none: by default it
// is the system's default browser.
QString DefaultIELocation();
QString DefaultNetscapeLocation();
QString DefaultMozillaLocation();
QString DefaultOperaLocation();
// The same, searched in the given folders (tests).
QString DefaultBrowserLocation(const QStringList &programNames, const QStringList &searchFolders = {});

// The stored program of a slot (the default location when nothing is stored). When it names no existing file,
// the user is asked to locate the browser (LocateBrowser) and the answer, "" for a cancel, is stored and used.
// The fixed browser is asked for only when a set program has gone: "" means the default browser.
QString GetIELocation();
QString GetNetscapeLocation();
QString GetMozillaLocation();
QString GetOperaLocation();
// The stored text alone, never asking (the preview browsers dialog prefills its boxes with it).
QString StoredIELocation();
QString StoredNetscapeLocation();
QString StoredMozillaLocation();
QString StoredOperaLocation();
void SaveIELocation(const QString &path);
void SaveNetscapeLocation(const QString &path);
void SaveMozillaLocation(const QString &path);
void SaveOperaLocation(const QString &path);

// Asks the user for a browser program; "" when cancelled or when nothing can ask. The application installs the
// question (an open dialog over the main frame); tests install their own answer.
using BrowserLocator = std::function<QString()>;
BrowserLocator setBrowserLocator(BrowserLocator locator);
QString LocateBrowser();

// The further browser's key in the preview palette's menu: its program's file name.
QString BrowserKey(const QString &programPath);
