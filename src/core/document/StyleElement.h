#pragma once

#include <QString>

#include <optional>

#include "shell/TextFiles.h"

// The style sheet of an HTML page: the window opens the content of a page's first style element and saves its
// text back into that element, leaving every other byte of the page as it was.

// Whether a file is an HTML page rather than a style sheet: by its extension (.htm, .html), otherwise only when
// its text begins with markup. A style sheet whose comment merely mentions <html> stays a style sheet.
bool isHtmlDocument(const QString &path, const QString &text);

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
