#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
class SheetDocument;
class StatementList;

// What a style sheet window needs from the world around it: the palettes and the main frame (found when they
// are needed, skipped when they are not loaded), the live-preview setting, and the questions it asks the user.
// The program uses one shared default; tests give a window their own stand-in to see what it asked for and to
// answer its questions.
class qnStyleSheetWindowEnvironment
{
public:
    virtual ~qnStyleSheetWindowEnvironment();

    // A loaded form (palette) by its form name; nullptr when none is loaded.
    virtual QWidget *FindEditor(const QString &formName);

    // ---- the main frame
    // Whether the window is the one in front: the frame's tools, the palettes and the previews are its to set.
    // A window the frame does not host (there may be no frame) answers for itself.
    virtual bool IsFrontWindow(QWidget *window);
    virtual void UpdateMenuItem(const QString &toolName, bool enabled);
    virtual void SetStatusBarText(const QString &panelKey, const QString &text);
    // Disabled, `whyNot` tells the user why the bar takes nothing at the caret ("" says nothing).
    virtual void EnableCorePropertiesToolbar(bool enabled, const QString &whyNot);
    virtual void SetUpCorePropertiesToolbar(const QString &declarationBlock);
    // "Document" while a document has the focus, "Editor" while a palette has it.
    virtual QString CurrentForm();
    virtual void ShowSupportWarnings(int featureCode);
    virtual bool IsLivePreviewOn();

    // ---- questions
    // The save dialog (the overwrite question on); "" when the user cancelled.
    virtual QString GetSaveFileName(QWidget *parent, const QString &title, const QString &proposedName,
                                    const QString &filter);
    // Yes, No or Cancel.
    virtual QMessageBox::StandardButton AskSaveBeforeClosing(QWidget *parent, const QString &question,
                                                             const QString &title);
    // The file's encoding cannot hold the text: may it be saved as UTF-8 instead?
    virtual bool AskSaveAsUtf8(QWidget *parent, const QString &fileName);
    // Another program changed the file since the window loaded or last saved it: replace it with the editor's
    // text anyway? (The text stays in the editor either way.)
    virtual bool AskOverwriteChangedFile(QWidget *parent, const QString &path);
    // Another program changed the window's file: load it again, replacing the editor's text (`edited`: the text
    // has changes of its own that would be lost)?
    virtual bool AskReloadChangedFile(QWidget *parent, const QString &path, bool edited);
    // The window's path no longer names the file it opened: it is a link now (to `leadsTo`), or another file
    // took its place. Write the editor's text there anyway? (The default answer writes nothing.)
    virtual bool AskOverwriteReplacedFile(QWidget *parent, const QString &path, const QString &leadsTo, bool nowALink);
    // Another program deleted the window's file or moved it away (`page`: the window edits a page's style
    // element). Says so; the window keeps its text, marked changed.
    virtual void ReportFileGone(QWidget *parent, const QString &path, bool page);
    static QString fileGoneMessage(const QString &path, bool page);
    // The window is about to take `path` as its file (Save As, a first Save): another window showing that file
    // would hold a text that is no longer the file's. Asks, runs `write`, and closes that window only once the
    // write has succeeded; false when the user keeps the other window (nothing is written then) or the write
    // failed (both windows stay as they were).
    virtual bool ReleaseFileFromOtherWindows(QWidget *window, const QString &path, const std::function<bool()> &write);
    static QString otherWindowQuestion(const QString &path, bool unsaved);
    // The program is about to write a file that a window shows with changes not saved (a page the sheet is
    // embedded in): write it, loading it into that window again?
    static QString programWriteQuestion(const QString &path);
    static QString replacedFileQuestion(const QString &path, const QString &leadsTo, bool nowALink);
    static QString overwriteChangedFileQuestion(const QString &path);
    static QString reloadChangedFileQuestion(const QString &path, bool edited);
    // A save failed for a reason the file services do not report themselves (they report read-only files).
    enum class SaveFailure {
        NotWritten,  // the file could not be created or replaced; `cause` says why ("the disk is full")
        NoPlaceInPage, // the page has neither a style element nor a head to put one in
    };
    virtual void ReportSaveFailure(QWidget *parent, SaveFailure failure, const QString &path, const QString &cause);
    // The message ReportSaveFailure shows.
    static QString saveFailureMessage(SaveFailure failure, const QString &path, const QString &cause);
};

// The environment of every window that is not given one of its own.
qnStyleSheetWindowEnvironment &defaultStyleSheetWindowEnvironment();

// What a style sheet window asks of the properties palette (form "qnPropertiesEditor"). The palette implements
// this beside its frame-side interface; every member does nothing by default.
class WindowPropertiesPalette
{
public:
    virtual ~WindowPropertiesPalette();
    virtual void Enable() {}
    virtual void Disable() {}
    // A plain line that tells why the palette is disabled ("" for none: the line goes).
    virtual void SetNote(const QString &) {}
    // The declaration block of the rule at the caret ("" empties the palette).
    virtual void SetProperties(const QString &) {}
    // Moves the palette to the property at the caret ("" for none).
    virtual void SelectPropertyinText(const QString &) {}
    // Moves the focus into the value editor of the named property ("" for none).
    virtual void EditProperty(const QString &) {}
};

// What a style sheet window asks of the statements palette (form "qnSelectorPalette").
class WindowSelectorPalette
{
public:
    virtual ~WindowSelectorPalette();
    // Marks statement n (1-based) in the list.
    virtual void SelectStatement(qsizetype) {}
    // Brings the list up to the window's statements (those of the text as last split).
    virtual void UpdateSelectors(const StatementList &) {}
    // Fills the list with the given statements; an empty list clears it.
    virtual void SetSelectors(const StatementList &) {}
    // The list given last is the split of `document`'s text as it stood at `revision` (none: of no document): a
    // row picked stands for its statement, looked up in the document as it is when picked.
    virtual void setStatementsSource(SheetDocument *, quint64) {}
};

// The palettes as a window's calls and the frame's views of the front document see them, found through the
// environment; none when they are not loaded (or not shown, with `visibleOnly`). The program's properties palette
// is reached through an adapter, kept in `adapter` while it serves the same palette.
WindowPropertiesPalette *findPropertiesPalette(qnStyleSheetWindowEnvironment &environment, bool visibleOnly,
                                               std::unique_ptr<WindowPropertiesPalette> &adapter);
WindowSelectorPalette *findSelectorPalette(qnStyleSheetWindowEnvironment &environment, bool visibleOnly);
