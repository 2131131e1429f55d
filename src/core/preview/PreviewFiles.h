#pragma once

#include <QString>

#include <functional>

// Preview pages: a style sheet is previewed by linking its temporary copy into a temporary copy of the chosen
// preview page, then showing that copy in the preview palette or in a browser.
//
// Every file made here is one of the program's own temporary files (shell/TempFiles.h). The live preview keeps
// one pair (recorded as "LastPreviewCSSFile"/"LastPreviewHTMLFile") and deletes the previous pair as soon as the
// new one is shown; a browser preview deletes the live pair and that browser's pair of its preview before, and
// keeps its own until that browser's next preview or the end of the run (a browser reads it whenever it likes).
//
// The copy of the page is the page as it is, links to other sheets included: the style sheet's copy takes the
// place of the page's own link to that sheet, or is added before "</head>". For the engine of the preview pane,
// which reads no nested rules, the sheets it links or imports and its own style elements have them written out
// (preview/NestedRules.h), and a content security policy that lets the page load its own files ('self') lets it
// load them from where the pane shows the page.

// The scheme the program's web pane shows local pages from, each file an origin of its own there.
QString LocalPageScheme();

// The text of the sheet being edited, its nested rules written out already (FlattenNestedRules), for the
// preview's copy beside it: each of its @import rules that names a local sheet holding nested rules is pointed at
// a copy of that sheet with them written out, as are that sheet's own imports.
QString PreviewSheetText(const QString &flatText, const QString &styleSheetPath);

// Why the path cannot be a preview document ("" when it can): one of the program's own preview copies (which goes
// with its preview), or a folder or anything else that is no file a browser shows as a page.
QString PreviewDocumentRefusal(const QString &path);

// Why a preview could not be shown when its files could not be made: each folder the maker that failed tried, with
// the cause there ("the disk is full").
QString PreviewFilesProblem();

// A new copy of the current preview page (the default page when the chosen one is gone), recorded as
// "LastPreviewHTMLFile"; "" when no page could be copied.
QString MakePreviewHTMLFile();

// Links the temporary style sheet into a new copy of the preview page, records the pair as the live pair, shows
// the copy through `show`, and then deletes the pair shown before. "" when no copy could be made (the style
// sheet copy is then deleted too, and the shown page stays).
using PageShower = std::function<void(const QString &pagePath)>;
QString ShowLivePreview(const QString &styleSheetCopy, const PageShower &show);

// The page a browser preview opens: the live pair and the previous pair of the same browser (by its path; ""
// for the page opener) are deleted, a new page copy is linked to the style sheet copy and kept as that
// browser's pair. "" when no copy could be made.
QString MakeBrowserPreviewPage(const QString &styleSheetCopy, const QString &browserPath = QString());

// The rule preview page: the previous one is deleted, a new page holding the declarations as the rule of its
// one paragraph is written beside the style sheet (in the private folder for a sheet without a folder) and
// recorded as "LastCurrentRulePreviewFile". "" when it could not be written.
QString MakeRulePreviewPage(const QString &styleSheetPath, const QString &declarations);
// The text of that page.
QString RulePreviewPageText(const QString &declarations);

// Deletes every temporary file this program made and has not deleted yet (at the end of the run).
void DeleteAllOwnTempFiles();
// At the start of a run: deletes what an earlier run that did not end cleanly left (every recorded file).
void DeleteTempFilesOfEarlierRuns();
