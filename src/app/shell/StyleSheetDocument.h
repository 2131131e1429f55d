#pragma once

// What the frame and its commands ask of a style sheet window. The style sheet window (qnStyleSheetWindow) is a
// QWidget that also implements this interface; every member has a do-nothing default so a window that lacks an
// operation simply does nothing when another command calls it as one of its steps (the preview after an Undo).
// A tool never runs a do-nothing default on its own: the frame's tools reach a window operation only once it is
// provided to the command dispatcher (installStyleSheetWindows), and wait, disabled, until then.
//
// The frame keeps two things on every window itself: its tag (the creation counter as text, the window's key
// in the window activation list) and the document pane that hosts it.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class DocumentPane;
class QPlainTextEdit;
class SheetDocument;

class StyleSheetDocument
{
public:
    virtual ~StyleSheetDocument();

    // The window as a widget (its caption is the widget's window title).
    QWidget *asWidget();
    QString caption();

    QString Tag() const { return m_tag; }
    void SetTag(const QString &tag) { m_tag = tag; }
    DocumentPane *DockStudioWindow() const { return m_pane; }
    void SetDockStudioWindow(DocumentPane *pane);

    // Whoever shows the window's name and changed state (the frame's tab and title) is told when either changes.
    void SetStateObserver(std::function<void()> observer) { m_stateObserver = std::move(observer); }
    void NotifyStateChanged()
    {
        if (m_stateObserver)
            m_stateObserver();
    }

    // Activation list bookkeeping: the window's tag moves to the front, or leaves the list. A window also leaves
    // the list when it is destroyed.
    virtual void StyleSheetWindowActivated();
    virtual void StyleSheetWindowClosed();

    // The document object behind the window (text, revision, statements, caret, held rule, undo), when the
    // window has one: palettes write through it.
    virtual SheetDocument *sheetDocument() { return nullptr; }

    // ---- text and file ----
    virtual void SetText(const QString &) {}
    virtual QString GetText() { return QString(); }
    // Counts every change of the text (typing, Undo, Redo, a write): equal numbers, the same text by the same
    // road. None where the window does not count them.
    virtual std::optional<quint64> textRevision() const { return std::nullopt; }
    virtual QString GetFile() { return QString(); }
    virtual bool IsDirty() { return false; }
    virtual void SetIsDirty(bool) {}
    // The whole text replaced by this one as one change the user can undo; the window counts as unsaved.
    virtual void PutTextAsChange(const QString &) {}
    virtual void LoadContent(const QString &) {}
    virtual void OpenStyleSheet(const QString &) {}
    virtual void NewStyleSheetFromTemplate(const QString &) {}
    virtual void Save() {}
    virtual void SaveAs() {}
    // Asks the save question for unsaved changes; true when the window may close.
    virtual bool DoHide() { return true; }
    // The close DoHide agreed to did not happen (a quit stopped at a later window): a text the user chose not to
    // save counts as changed again, as it was before the question.
    virtual void KeepAfterClose() {}

    // ---- activation ----
    virtual void Activate() { StyleSheetWindowActivated(); }
    virtual void Deactivate() {}

    // ---- source editor ----
    virtual void Cut() {}
    virtual void Copy() {}
    virtual void Paste() {}
    virtual void Clear() {}
    virtual void SelectAll() {}
    virtual void Find() {}
    virtual void FindAgain() {}
    virtual void Replace() {}
    virtual void Undo() {}
    virtual void Redo() {}
    virtual void SetEditorFocus() {}
    virtual void CommentOut() {}
    virtual void GotoLine() {}
    virtual void Indent() {}
    virtual void Outdent() {}
    virtual void FormatStyleSheetText() {}
    virtual void UpdateColorCoding() {}
    virtual void PrintStyleSheet() {}
    // The edits made between the two calls are one undo step, and none of them merges with an edit made
    // before or after (calls nest). A document without an undo history has nothing to group.
    virtual void BeginUndoStep() {}
    virtual void EndUndoStep() {}

    // ---- statements and properties ----
    virtual void CacheStatements() {}
    virtual void NewStatement(const QString &) {}
    virtual void EditStatement() {}
    virtual void DuplicateStatement() {}
    virtual void DeleteStatement() {}
    virtual QStringList GetCurrentColors() { return {}; }
    virtual QStringList GetCurrentFonts() { return {}; }
    virtual QStringList GetCurrentURLs() { return {}; }
    virtual QStringList GetCurrentSelectors() { return {}; }
    // The views take up the text and the caret as they are now, where a refresh still waits for its timer: a
    // command works on the rule at the caret at the moment it is given, and a palette field that takes the focus
    // shows that rule as it stands before the user types into it.
    virtual void BringViewsUpToDate() {}
    // The change about to be made is no reason to show the preview again (a palette's field being set up).
    virtual void DisableNextPreview() {}

    // ---- pages, previews, wizards ----
    virtual void LinkPage() {}
    virtual void LinkSite() {}
    virtual void LinkStyleSheet() {}
    virtual void LinkPageAdvanced() {}
    virtual void LinkSiteAdvanced() {}
    virtual void Embed() {}
    virtual void EmbedInPageAdvanced() {}
    virtual void PreviewNow() {}
    virtual void PreviewCurrentRule() {}
    virtual void PreviewInIE() {}
    virtual void PreviewInNS() {}
    virtual void PreviewInOpera() {}
    virtual void PreviewInMozilla() {}
    virtual void PreviewIn1() {}
    virtual void PreviewInOther(const QString &) {}
    virtual void ValidateStyleSheet() {}
    virtual void OpenBreadcrumbWizard() {}
    virtual void OpenNavbarWizard() {}
    virtual void OpenLinkWizard() {}

private:
    QString m_tag;
    QPointer<DocumentPane> m_pane;
    std::function<void()> m_stateObserver;
};

// One user command or palette change on a document: its edits are one undo step for as long as this lives.
class DocumentUndoStep
{
public:
    explicit DocumentUndoStep(StyleSheetDocument *document);
    ~DocumentUndoStep();
    DocumentUndoStep(const DocumentUndoStep &) = delete;
    DocumentUndoStep &operator=(const DocumentUndoStep &) = delete;

private:
    QPointer<QWidget> m_widget;
    StyleSheetDocument *m_document;
    bool m_watched = false;
};

// The document the frame shows until the real style sheet window is plugged in: a plain text editor that keeps
// its text, its file name and its changed state.
class PlaceholderStyleSheetDocument : public QWidget, public StyleSheetDocument
{
    Q_OBJECT
public:
    explicit PlaceholderStyleSheetDocument(QWidget *parent = nullptr);
    ~PlaceholderStyleSheetDocument() override;

    void SetText(const QString &text) override;
    QString GetText() override;
    QString GetFile() override { return m_file; }
    bool IsDirty() override;
    void SetIsDirty(bool dirty) override;
    void PutTextAsChange(const QString &text) override;
    void Cut() override;
    void Copy() override;
    void Paste() override;
    void SelectAll() override;
    void Undo() override;
    void Redo() override;
    void SetEditorFocus() override;

    QPlainTextEdit *editor() const { return m_editor; }

private:
    QPlainTextEdit *m_editor;
    QString m_file;
};
