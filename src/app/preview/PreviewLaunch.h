#pragma once

#include <QString>

// Previews of a style sheet's text in the browsers: each makes a temporary copy of the text and the browser's
// preview page (preview/PreviewFiles.h) and starts the browser on it. The browser's location is settled first
// (asking the user where the browser is when it is not known), so nothing is written for a preview the user
// cancels. A browser that cannot be started is reported in the main frame's status bar, and the files made for
// it are deleted again.
//
// `styleSheetPath` is the sheet's file ("" for an unsaved sheet): the copy goes beside it, and the preview page's
// own link to it gives way to the copy.

// The fixed browser, through the page opener (the program set for it, else the system's default browser).
void PreviewFileInIE(const QString &styleSheetPath, const QString &text);
void PreviewFileInNetscape(const QString &styleSheetPath, const QString &text);
void PreviewFileInMozilla(const QString &styleSheetPath, const QString &text);
void PreviewFileInOpera(const QString &styleSheetPath, const QString &text);
// The browser program of that path.
void PreviewFileInBrowser(const QString &styleSheetPath, const QString &text, const QString &browserPath);
