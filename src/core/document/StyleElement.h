#pragma once

#include <QString>

#include <optional>

#include "shell/HtmlPages.h"
#include "shell/TextFiles.h"

// The style sheet of an HTML page: the window opens the content of a page's first style element and saves its
// text back into that element, leaving every other byte of the page as it was.

// Whether a file is an HTML page rather than a style sheet: by its extension (.htm, .html), otherwise only when
// its text begins with markup. A style sheet whose comment merely mentions <html> stays a style sheet.
bool isHtmlDocument(const QString &path, const QString &text);
// The same for the file on disk, judged on its beginning (a page may be many megabytes); false for a missing or
// empty file.
bool isHtmlFileOnDisk(const QString &path);

struct StyleElementSpan {
    qsizetype start = -1;        // the "<" of the start tag
    qsizetype contentStart = -1; // just after the start tag's ">"
    qsizetype contentEnd = -1;   // the "<" of the end tag
    bool isValid() const { return start >= 0; }
};

// The first complete style element of a page (start tag, content, "</style"); invalid when there is none.
StyleElementSpan findStyleElement(const QString &page);

// What the window edits of a page: the first style element's content, "" without one.
QString styleElementContent(const QString &page);

// A new style element of the window's own form around CSS that is ready to stand in it.
QString WindowStyleElement(const QString &css, LineEnding lineEnding);

// The page with the style sheet as its first style element's content (start tag and attributes kept). A page
// without a style element gets a new one just before "</head>". Nothing fits when the page has neither (or its
// first style element is never closed): the result is empty then. An end tag written inside the sheet would end
// the element early, so "</style" in the sheet is written as "<\/style", which means the same in CSS.
std::optional<QString> pageWithStyleSheet(const QString &page, const QString &styleSheet);

// The window's open and save of a page read and write it as Embed does: in the encoding the page declares (or
// shows by its bytes), refusing with the reason what could not be written back unchanged, and leaving every
// byte outside the style element's content as it was.
//
// The text the window shows of the page at `path`: its style element's content as the page's own encoding reads
// it, and as its parser reads the element's text (an XML page's references and CDATA sections read as XML reads
// them, shell/HtmlPages.h StyleTextForm); a page that encoding refuses is shown as any file is read, and is
// refused at its save.
QString pageStyleSheetText(const QString &path);
// Writes the sheet into the page's style element (a new element of the window's form before "</head>" when it
// has none); for anything but Written, `problem` says why the page was left alone.
PageUpdate saveStyleSheetIntoPage(const QString &path, const QString &styleSheet, QString *problem);
