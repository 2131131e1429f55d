#pragma once

// The style sheet window's publishing commands: link the sheet's file into pages (one page, a whole site, or
// the pages of the link dialog with rel, title and media) or embed its text into the pages of the embed dialog.
// Each command ends with one message: how many pages were written, and every page left alone and why.

class QWidget;
class StyleSheetDocument;

namespace publishing {
// One page chosen in an open dialog, linked with rel "stylesheet".
void LinkPage(StyleSheetDocument &window, QWidget *parent);
// Every .html and .htm file below a chosen folder, after a confirmation.
void LinkSite(StyleSheetDocument &window, QWidget *parent);
// The link dialog's pages, rel, title and media.
void LinkStyleSheet(StyleSheetDocument &window, QWidget *parent);
// The embed dialog's pages and media; the text the editor holds, saved or not.
void Embed(StyleSheetDocument &window, QWidget *parent);
} // namespace publishing
