#pragma once

#include <QString>

// Previews of a temporary style sheet in the browsers: each makes the browser's preview page
// (preview/PreviewFiles.h) and starts the browser on it. A browser that cannot be started is reported in the
// main frame's status bar, and the files made for it are deleted again.

// The fixed browser, through the page opener (the program set for it, else the system's default browser).
void PreviewFileInIE(const QString &styleSheetCopy);
void PreviewFileInNetscape(const QString &styleSheetCopy);
void PreviewFileInMozilla(const QString &styleSheetCopy);
void PreviewFileInOpera(const QString &styleSheetCopy);
// The browser program of that path.
void PreviewFileInBrowser(const QString &styleSheetCopy, const QString &browserPath);
