#pragma once

// The style sheet window's publishing commands: link the sheet's file into pages (one page, a whole site, or
// the pages of the link dialog with rel, title and media) or embed its text into the pages of the embed dialog.
// Each command ends with one message: how many pages were written, and every page left alone and why.

#include <QStringList>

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
// The pages a text wizard chose, after its rules went into the sheet: the sheet's file is linked into each, and
// the first joins the preview pages, becoming the current one when asked. Nothing happens for no pages.
enum class WizardPreviewPage { MakeCurrent, AddOnly };
void LinkWizardPages(StyleSheetDocument &window, const QStringList &pages, WizardPreviewPage previewPage);
} // namespace publishing
