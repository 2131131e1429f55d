// The window's statement commands, declaration editing, formatting and type-ahead: each member hands the
// window to the command logic (document/StatementCommandsFlow) through a small adapter, so the logic itself
// runs without a window in its tests.
#include "document/qnStyleSheetWindow.h"

#include "document/CSSEditorSrcView.h"
#include "document/CSSEditorTypeAhead.h"
#include "document/AnswerWait.h"
#include "document/DocumentDeclarationWrites.h"
#include "document/SheetDocument.h"
#include "document/SourceEditControl.h"
#include "document/StatementCommandsFlow.h"
#include "document/CurrentStatementQueries.h"
#include "document/StatementFormatting.h"
#include "document/qnStyleSheetWindowEnvironment.h"
#include "model/qnStyleSheet.h"
#include "publishing/PublishingCommands.h"
#include "shell/FrameQuestions.h"
#include "shell/ObjectLookup.h"
#include "shell/frmMain.h"


class qnStyleSheetWindow::CommandTarget : public StatementCommandTarget
{
public:
    explicit CommandTarget(qnStyleSheetWindow &w) : m_w(w)
    {
        // The commands work on the statements of the text as it is now: a split still pending after typing
        // would give offsets into an older text.
        const QString text = m_w.GetText();
        if (m_w.m_styleSheet->statements().wholeText() != text)
            m_w.m_styleSheet->CacheStatements(text);
    }
    QString commandText() const override { return m_w.GetText(); }
    CaretStatement caretStatement() const override { return m_w.caretStatement(); }
    QString documentLineBreak() const override { return m_w.m_editor->lineBreak(); }
    void replaceText(const QString &text, qsizetype start, qsizetype end) override { m_w.ReplaceText(text, start, end); }
    void setSelection(qsizetype start, qsizetype end) override { m_w.SetSelection(start, end); }
    void replaceAllText(const QString &text) override { m_w.m_editor->ReplaceAllText(text); }
    void refreshAfterStatementCommand() override
    {
        m_w.CacheStatements();
        m_w.UpdateSelectorsPalette();
        m_w.followCaretStatement(m_w.GetSelectionStart(), true);
        m_w.LivePreview();
    }
    void returnFocusToDocument() override { m_w.SetEditorFocus(); }
    std::function<bool(char32_t)> heldCharacters() const override
    {
        return writeOptionsOf(*m_w.m_document).heldCharacters;
    }
    void showStatusMessage(const QString &text) override
    {
        if (frmMain *frame = GetMainForm())
            frame->ShowStatusMessage(text);
    }
    std::unique_ptr<HeldAcrossWait> holdAcrossWait() override
    {
        return std::make_unique<AnswerWait>(*m_w.m_document, m_w.caretNow());
    }
    void beginUndoStep() override { m_w.BeginUndoStep(); }
    void endUndoStep() override { m_w.EndUndoStep(); }

private:
    qnStyleSheetWindow &m_w;
};

// ---------------------------------------------------------------------------------------- declaration editing

void qnStyleSheetWindow::refreshAfterPropertyWrite()
{
    CacheStatements();
    UpdateCorePropertiesToolbar();
    SetNeedsPreviewing(true);
    LivePreview();
}

qsizetype qnStyleSheetWindow::GetPropertyInCurrentStatementStart(const QString &name)
{
    CommandTarget target(*this);
    return declarationStart(locateDeclaration(target.commandText(), target.caretStatement(), name));
}

qsizetype qnStyleSheetWindow::GetPropertyInCurrentStatementEnd(const QString &name)
{
    CommandTarget target(*this);
    return declarationEnd(locateDeclaration(target.commandText(), target.caretStatement(), name));
}

// ----------------------------------------------------------------------------------------- statement commands

void qnStyleSheetWindow::NewStatement(const QString &kind)
{
    // The undo step holds what is written once the dialog is answered, not the wait for it.
    CommandTarget target(*this);
    runNewStatement(target, kind);
}

void qnStyleSheetWindow::OpenBreadcrumbWizard()
{
    if (const auto &wizard = frameDialogs().BreadcrumbWizard) {
        QStringList pages;
        insertWizardResult([&] { return wizard(pages); }, pages, publishing::LinkedPagesPreview::MakeCurrent);
    }
}

void qnStyleSheetWindow::EditStatement()
{
    CommandTarget target(*this);
    runEditStatement(target);
}

void qnStyleSheetWindow::OpenNavbarWizard()
{
    if (const auto &wizard = frameDialogs().NavbarWizard) {
        QStringList pages;
        // The navigation bar's pages join the preview pages; the page being previewed stays the current one.
        insertWizardResult([&] { return wizard(pages); }, pages, publishing::LinkedPagesPreview::AddOnly);
    }
}

void qnStyleSheetWindow::insertWizardResult(const std::function<QString()> &wizard, const QStringList &pages,
                                             publishing::LinkedPagesPreview previewPage)
{
    bool inserted = false;
    {
        CommandTarget target(*this);
        inserted = runInsertGeneratedRules(target, wizard);
    }
    // Cancelled, or the rules could not go in: nothing is linked.
    if (!inserted || pages.isEmpty())
        return;
    // Pages link to the sheet's file: an unsaved sheet is saved first, as the link tools ask, and the pages
    // chosen in the wizard are kept for it; a cancelled Save As leaves the pages alone.
    if (GetFile().isEmpty())
        SaveAs();
    if (!GetFile().isEmpty()) {
        publishing::LinkWizardPages(*this, pages, previewPage);
    } else if (frmMain *frame = GetMainForm()) {
        // The rules are in the sheet; the user is told that the pages chosen still lack the link.
        frame->ShowStatusMessage(pages.size() == 1
                                     ? QStringLiteral("The page was not linked to the style sheet because the "
                                                      "style sheet was not saved.")
                                     : QStringLiteral("The pages were not linked to the style sheet because the "
                                                      "style sheet was not saved."));
    }
}

void qnStyleSheetWindow::DeleteStatement()
{
    DocumentUndoStep step(this);
    CommandTarget target(*this);
    runDeleteStatement(target);
}

void qnStyleSheetWindow::DuplicateStatement()
{
    DocumentUndoStep step(this);
    CommandTarget target(*this);
    runDuplicateStatement(target);
}

void qnStyleSheetWindow::EditCurrentProperty()
{
    if (WindowPropertiesPalette *palette = propertiesPalette(true))
        palette->EditProperty(GetCurrentPropertyName());
}

// ------------------------------------------------------------------------------------------------- formatting

QString qnStyleSheetWindow::FormatOneStatement(const QString &statement) const
{
    return ::FormatOneStatement(statement, FormattingSeparators::fromSettings().withLineBreak(m_editor->lineBreak()));
}

void qnStyleSheetWindow::FormatStyleSheetText()
{
    const QString before = GetText();
    const qsizetype caret = m_editor->caretOffset();
    {
        DocumentUndoStep step(this);
        CommandTarget target(*this);
        runFormatStyleSheetText(target);
    }
    const QString after = GetText();
    if (after != before) {
        // The caret stays at the same place of the same rule, and every view shows the text as it now stands.
        const qsizetype place = formattedPosition(before, caret, after);
        SetSelection(place, place);
        if (!catchUpAfterBigChange(false))
            m_updates.handleCutPasteClear();
    }
    // The view may have been scrolled far to the right of a long line that is now short: it would show nothing
    // but blanks. It goes back to the left edge and to the caret.
    SourceEditControl *control = m_editor->TextEditor();
    control->sci(QsciScintillaBase::SCI_SETXOFFSET, 0);
    control->sci(QsciScintillaBase::SCI_SCROLLCARET);
}

// ------------------------------------------------------------------------------------------------- type-ahead

void qnStyleSheetWindow::setUpTypeAhead()
{
    m_typeAhead = new CSSEditorTypeAhead(m_editor);
    m_typeAhead->setScanStartProvider([this](const QString &text, qsizetype caret) {
        return declarationScanStart(styleSheet().statements(), text, caret);
    });
    m_typeAhead->setSheetListsProvider([this](const TypeAheadSheetNeeds &needs) {
        TypeAheadSheetLists lists;
        if (needs.colors)
            lists.colors = GetCurrentColors();
        if (needs.urls)
            lists.urls = GetCurrentURLs();
        if (needs.fonts)
            lists.fonts = GetCurrentFonts();
        return lists;
    });
    m_typeAhead->setChoiceWritten([this] { UpdateNow(); });
}

void qnStyleSheetWindow::SetTypeAheadChoice(const QString &choice)
{
    m_typeAhead->SetTypeAheadChoice(choice);
    UpdateNow();
}
