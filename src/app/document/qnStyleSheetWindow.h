#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "document/DeclarationEditing.h"
#include "document/DocumentDeclarationWrites.h"
#include "document/HeldStatement.h"
#include "document/EditorHostCallbacks.h"
#include "document/WindowUpdateScheduler.h"
#include "publishing/PublishingCommands.h"
#include "model/StyleSheetTextHost.h"
// Their headers hold guarded pointers to these, which need the whole types.
#include "document/LexClass.h"
#include "platform/DockStudio.h"
#include "shell/StyleSheetDocument.h"
#include "shell/TextFiles.h"

class CSSEditorSrcView;
class CSSEditorTypeAhead;
class CurrentStatementQueries;
class DiskFileWatch;
class FindReplaceDialog;
class PreviewSheetCopies;
class QMenu;
class QTimer;
class qnStyleSheet;
class qnStyleSheetWindowEnvironment;
class SheetDocument;
class WindowPropertiesPalette;
class WindowSelectorPalette;
class frmMain;

// Makes the frame create style sheet windows for its documents, and gives it the printing commands.
void installStyleSheetWindows(frmMain &frame);

// One open style sheet: a document pane of the main frame holding one source editor, the statement model of
// its text, and the deferred work that carries every change of the text into the statement list, the palettes
// and the live preview. The editor's text is the document; the window adds its file, its changed state and
// caption, and the commands that open, save, close and activate it.
class qnStyleSheetWindow : public QWidget,
                           public StyleSheetDocument,
                           public StyleSheetTextHost,
                           private WindowUpdateHost
{
    Q_OBJECT
public:
    explicit qnStyleSheetWindow(QWidget *parent = nullptr, qnStyleSheetWindowEnvironment *environment = nullptr);
    ~qnStyleSheetWindow() override;

    qnStyleSheet &styleSheet() const { return *m_styleSheet; }
    // The document this window shows: its text, revision, statements, caret and the rule the palettes hold.
    SheetDocument *sheetDocument() override { return m_document; }
    CSSEditorSrcView *CSSEditor() const { return m_editor; }

    // ---- document lifecycle
    void OpenStyleSheet(const QString &path) override;
    void LoadContent(const QString &path) override;
    void LoadStyleSheet(const QString &path);
    void SetCaption(const QString &path);
    void NewStyleSheetFromTemplate(const QString &path) override;
    // The link wizard; its rules go after the current statement as one undo step.
    void OpenLinkWizard() override;
    void Save() override;
    void SaveAs() override;
    QString GetFile() override;
    bool IsDirty() override;
    void SetIsDirty(bool dirty) override;
    void SaveBeforeClosing();
    bool DoHide() override;
    void KeepAfterClose() override;
    void Activate() override;
    void Deactivate() override {}
    void EnableMenus();
    void DisableMenus();
    void UpdateMenus();
    QWidget *FindEditor(const QString &formName) const;
    bool IsEditorOpen(const QString &formName) const;
    void DisablePropertiesEditors();
    // Nothing to register: the palettes find the front window when they need it.
    void RegisterWithEditors() {}
    // The encoding and line breaks the window's file was read with, kept for its saves.
    TextFileFormat fileFormat() const;
    // True while the window's document is the style element of an HTML page.
    bool editsHtmlPage() const;
    void PutTextAsChange(const QString &text) override;

    // ---- forwarding to the source editor (character offsets)
    qsizetype GetSelectionStart() const;
    void SetSelection(qsizetype start, qsizetype end);
    void SetSelectionText(const QString &text);
    QString GetText() override;
    QString GetText() const override;
    std::optional<quint64> textRevision() const override;
    void SetText(const QString &text) override;
    void ReplaceText(const QString &text, qsizetype start, qsizetype end);
    void InsertText(const QString &text, qsizetype position);
    void Cut() override;
    void Copy() override;
    void Paste() override;
    void Clear() override;
    void SelectAll() override;
    void Undo() override;
    void Redo() override;
    void SetEditorFocus() override;
    void Find() override;
    void FindAgain() override;
    void Replace() override;
    void Indent() override;
    void Outdent() override;
    void GotoLine() override;
    void CommentOut() override;
    void PrintStyleSheet() override;
    void PageSetup();
    // ---- publishing into pages (publishing/PublishingCommands)
    void LinkPage() override;
    void LinkSite() override;
    void LinkStyleSheet() override;
    void Embed() override;
    // ---- wizards that add rules to the sheet
    void OpenBreadcrumbWizard() override;
    void UpdateColorCoding() override;
    void UpdateStatusBar();
    void BeginUndoStep() override;
    void EndUndoStep() override;

    // ---- update scheduling
    bool NeedsUpdating() const;
    void SetNeedsUpdating(bool value);
    bool SelectorsNeedUpdating() const;
    void SetSelectorsNeedUpdating(bool value);
    bool NeedsPreviewing() const;
    void SetNeedsPreviewing(bool value);
    // The number of the statement the views show (0 before they took one up), asked of the statement model.
    qsizetype LastSelectedStatement() const;
    void EnableUpdates();
    void DisableUpdates();
    void ResetIdleTimer();
    void UpdateOnIdle();
    void UpdateNow();
    void SelectionChangedEvent(qsizetype selectionStart);
    void CacheStatements() override;
    void UpdateEditors();
    void UpdateEditorsOnStyleSheetChange();
    void BringViewsUpToDate() override;
    void UpdatePropertiesEditor();
    void UpdateCorePropertiesToolbar();
    void UpdateSelectorsPalette();
    void LivePreview();
    void DoLivePreview();
    void DisableNextPreview() override;
    bool WholeStatementSelected() const;
    // The key-release analysis: the key as Qt names it and the text it typed.
    void KeyReleased(int qtKey, const QString &typedText);
    bool isTimerActive(WindowTimer timer) const;

    // ---- where the user is
    qsizetype GetCurrentStatementNumber(qsizetype position) const;
    qsizetype GetCurrentStatementStartChar() const;
    QString GetCurrentStatement() const;
    // The statement every statement command and inserter works on (see CurrentStatementQueries).
    CaretStatement caretStatement() const;
    // The statement that holds a position, as caretStatement takes it.
    CaretStatement statementAt(qsizetype position) const;
    // Where the views are (the rule they hold, the document's), asked without re-splitting: inside the held rule
    // while it is found, else the caret.
    qsizetype viewPlaceNow() const;
    bool CursorInSelector() const;
    void InsertCursorAfterCurrentStatement();
    QStringList GetCurrentSelectors() override;
    QStringList GetAllClasses() const;
    QStringList GetAllIDs() const;
    QStringList GetCurrentColors() override;
    QStringList GetCurrentFonts() override;
    QStringList GetCurrentURLs() override;
    QStringList GetStatementProperties(const QString &declarationBlock) const;
    QString GetCurrentPropertyName() const;
    QString GetCurrentPropertyFromText() const;
    QString GetCurrentPropertyFromChar(qsizetype position) const;
    QString GetCurrentPropertyNameFromText() const;
    QString GetCurrentPropertyNameFromChar(qsizetype position) const;
    QString GetCurrentPropertyValueFromText() const;
    QString GetCurrentPropertyValueFromChar(qsizetype position) const;

    // ---- previews and validation (qnStyleSheetWindowPreview.cpp)
    void PreviewNow() override;
    void PreviewInIE() override;
    void PreviewInNS() override;
    void PreviewInOpera() override;
    void PreviewInMozilla() override;
    // Previews in the browser program of that path.
    void PreviewIn(const QString &browserPath);
    void PreviewIn1() override;
    // Previews in every further browser whose program file has that name.
    void PreviewInOther(const QString &browserFileName) override;
    void PreviewCurrentRule() override;
    void ValidateStyleSheet() override;
    // The navigation bar wizard; its CSS goes in after the current statement as one undo step.
    void OpenNavbarWizard() override;
    // Every wizard's rules go in here: `wizard` shows it and answers its rules ("" inserts nothing); they go after
    // the statement that held the caret when it opened (after the whole block from an @media head), held across it
    // however the text changed meanwhile, one statement separator from their neighbours, as one undo step. The
    // sheet is then
    // linked into the pages chosen in the wizard, saved first when it has no file yet; the first page becomes the
    // preview page unless the wizard only adds its pages to the list.
    void insertWizardResult(const std::function<QString()> &wizard, const QStringList &pages,
                            publishing::LinkedPagesPreview previewPage = publishing::LinkedPagesPreview::MakeCurrent);

    // The context menu of the editor, its items shown for the caret's place.
    QMenu *contextMenu() const { return m_contextMenu; }
    void UpdateContextualMenu();

    // ---- declaration editing, statement commands, formatting, type-ahead (qnStyleSheetWindowStatements.cpp)
    qsizetype GetPropertyInCurrentStatementStart(const QString &name);
    qsizetype GetPropertyInCurrentStatementEnd(const QString &name);
    void NewStatement(const QString &kind) override;
    void EditStatement() override;
    void DeleteStatement() override;
    void DuplicateStatement() override;
    void EditCurrentProperty();
    QString FormatOneStatement(const QString &statement) const;
    void FormatStyleSheetText() override;
    // Writes a type-ahead choice at the caret, then brings the palettes up to date at once.
    void SetTypeAheadChoice(const QString &choice);
    CSSEditorTypeAhead *typeAhead() const { return m_typeAhead; }

signals:
    // The pane caption changed (the frame mirrors it on the pane).
    void captionChanged(const QString &caption);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // SetText, with the text's UTF-8 when it is at hand already (a UTF-8 file's bytes), else empty. A big file
    // just read (`fromFile`) is drawn first: its statements and the views follow a moment later.
    void setWholeText(const QString &text, const QByteArray &utf8, bool fromFile = false);
    // The views take up the text the window was given: its statements, the palettes, and the caret's rule.
    void showWholeText();
    // After a declaration written into the document: the statements, the core-properties toolbar and the
    // preview take it up.
    void refreshAfterPropertyWrite();
    // Whether this window is the one in front, whose document the palettes, the bar, the previews, the status
    // bar and the support views show: a window behind it changes none of them, whatever happens to it (a
    // reload, a notice about its file, a write into it).
    bool drivesViews() const;
    class EditorHost;
    friend class EditorHost;
    class CommandTarget;
    friend class CommandTarget;
    void setUpTypeAhead();

    // WindowUpdateHost
    void restartTimer(WindowTimer timer) override;
    void stopTimer(WindowTimer timer) override;
    bool cacheStatements() override;
    void updateEditorsOnStyleSheetChange() override { UpdateEditorsOnStyleSheetChange(); }
    void updateSelectorsPalette() override { UpdateSelectorsPalette(); }
    void doLivePreview() override { DoLivePreview(); }
    void queueLivePreview() override;
    void selectionChangedEvent() override;

    // Re-splits at once when a re-split is still waiting for the pause in typing; true when it did.
    bool ensureStatementsCurrent();
    // The key-release analysis of one key, the caret where the key left it.
    void analyseReleasedKey(int qtKey, const QString &typedText, qsizetype caret);
    // After a re-split: the keys released in a big sheet before it are analysed now, in order.
    bool analysePendingKeys();
    // After a re-split of typed text: the document tells its views the caret followed after typing (the support
    // views name the feature there, as a caret move would; a statement typed where the caret already stood shows
    // without a further move), and every view follows once the keys took the caret into another rule than the
    // one the views hold.
    void followTypedCaret(qsizetype caret);
    bool catchUpAfterBigChange(bool asUndo);
    // The views catch up with a big change now (when the wait for it ends, or before a write from a view).
    void catchUpWithBigChange();
    void catchUpInTurns();
    void awaitBigChangeCatchUp();
    // The views show a change made at once (a paste, a drop, a replacement) and go where it took the caret.
    void showChangeAndFollow();
    // Every path that changes the statement at the caret ends here (a caret move, a node click, a statement
    // command or dialog, start-up): the statements palette's mark, the properties palette, the core-properties
    // toolbar, the current-rule preview, the support views and the statement tools follow the statement at
    // `caret`, so no view shows one rule while its writes go to another. `reload` loads the palettes even
    // when the statement is the one they last took up (its text may have changed under them).
    void followCaretStatement(qsizetype caret, bool reload);
    // The views that show the held rule (SheetDocument::RuleView) show it afresh, read from the document.
    void showHeldRuleInViews(int ruleViews);
    // The caret as the control has it now (the editor takes caret moves in only when it next paints).
    qsizetype caretNow() const;
    CurrentStatementQueries queriesAt(qsizetype caret, const QString &text) const;
    QString textForQueries() const;
    // The raw declaration around a position (rawDeclarationAt), read from the start of the statement holding it.
    QString declarationAround(qsizetype position) const;
    static QString declarationName(const QString &declaration);
    static QString declarationValue(const QString &declaration);
    WindowPropertiesPalette *propertiesPalette(bool visibleOnly) const;
    WindowSelectorPalette *selectorPalette(bool visibleOnly) const;
    QString fileDialogFilter() const;
    // Writes the text to the path as a style sheet, or into the HTML page there. True once it is on disk.
    bool writeTo(const QString &path, bool intoPage);
    bool writeStyleSheetFile(const QString &path);
    bool writeIntoPage(const QString &path);
    void takeFile(const QString &path);
    // Writes the text in the encoding, offering UTF-8 when that encoding cannot hold it; the encoding used comes
    // back through `encoding`. Reports what stopped the write.
    WriteStatus writeText(const QString &path, const QString &text, TextFileFormat &format);
    // Gives the sheet's leading @charset rule another label, as one step the user can undo.
    void relabelCharsetRule(const QString &label);
    // The watch on the window's file, made when first needed.
    DiskFileWatch *diskWatch();
    // Another program changed the window's file: asks whether to load it again (one question at a time).
    void fileChangedOnDisk();
    // Another program deleted the window's file or moved it away: says so, and the window counts as changed.
    void fileGoneFromDisk();
    // Once a question about the file is answered: what changed while it was open is looked at.
    void lookAtDiskAgainIfChangedMeanwhile();
    void editorToolStates();
    void mouseReleased();
    void rightButtonPressed(const QPoint &at);
    void useTheSheetsIndentation();
    // The preview's copy of the sheet made: shown in the preview palette (the pair shown before goes).
    void showPreviewCopy(const QString &copy);
    void buildContextMenu();
    FindReplaceDialog *findDialog();

    SheetDocument *m_document = nullptr;   // a child of the window
    qnStyleSheet *m_styleSheet = nullptr;  // the document's statement model
    std::unique_ptr<EditorHost> m_host;
    CSSEditorSrcView *m_editor = nullptr;
    qnStyleSheetWindowEnvironment *m_env = nullptr;
    WindowUpdateScheduler m_updates{*this};
    QTimer *m_timers[4] = {};
    QTimer *m_bigChangeUpdate = nullptr;   // the update after megabytes were pasted or cut, or a big sheet changed
    QTimer *m_bigChangeWait = nullptr;     // starts that update's wait once the turn that made the change is over
    // What the views do when that update comes: show the text (and preview it) as after a paste, or as after an
    // Undo (the preview waits for the idle refresh); and go where the change took the caret.
    // While it waits, the window watches the program's keys and clicks: each brings it forward.
    struct BigChangeCatchUp {
        bool pending = false;
        bool asUndo = false;
        bool followCaret = false;   // an edit since: the views show it as after a paste or an Undo
        bool read = false;          // a big file was read into the window: the views take up the whole text
        bool preview = false;       // the preview asked for meanwhile comes after it
    } m_bigChangeCatchUp;
    quint64 m_rulesTakenUp = 0;   // how often the views took up the caret's rule afresh
    bool m_followCaretOnSplit = false;   // a re-split takes the views to the caret's rule, wherever the keyboard is
    std::unique_ptr<PreviewSheetCopies> m_previewCopies; // the live preview's copies of the sheet, made away
    QMenu *m_contextMenu = nullptr;
    QPointer<FindReplaceDialog> m_findDialog;
    mutable std::unique_ptr<WindowPropertiesPalette> m_propertiesAdapter;
    QHash<int, QString> m_typedByKey;   // the text each held key typed, for its release
    // Keys released in a big sheet while its re-split waited for the pause in typing: the key, its text and the
    // caret (a byte position of the control) it left.
    struct PendingKey {
        int key = 0;
        QString text;
        long caretBytes = 0;
    };
    std::vector<PendingKey> m_pendingKeys;
    // The last close question was answered No: the text is given up, if the close goes through.
    bool m_givenUpToClose = false;
    DiskFileWatch *m_diskWatch = nullptr;
    bool m_askingAboutDisk = false;   // a question about the file on disk is open
    bool m_diskCheckPending = false;  // the file changed again while it was open
    QString m_lastDialogFileName;
    CSSEditorTypeAhead *m_typeAhead = nullptr;
    // Re-splits when the statement list was split from another text than the editor's.
    void splitIfStale();
    // Whether the held rule is still in the text, where the model now puts it.
    bool heldRuleFound() const;
};
