#include "shell/FrontDocumentViews.h"

#include "document/DocumentDeclarationWrites.h"
#include "document/qnStyleSheetWindowEnvironment.h"
#include "model/StatementList.h"
#include "model/TextUtils.h"
#include "model/qnStyleSheet.h"
#include "preview/PreviewFiles.h"
#include "shell/PaletteInterfaces.h"
#include "shell/SupportWatcher.h"
#include "properties/EditorFlags.h"

FrontDocumentViews::FrontDocumentViews(qnStyleSheetWindowEnvironment &environment, QObject *parent)
    : QObject(parent), m_environment(environment)
{
}

FrontDocumentViews::~FrontDocumentViews()
{
    disconnect(m_changes);
    disconnect(m_gone);
}

void FrontDocumentViews::follow(SheetDocument *document)
{
    if (document == m_document)
        return;
    disconnect(m_changes);
    disconnect(m_gone);
    m_document = document;
    m_listRevision.reset();
    if (!document) {
        clear();
        return;
    }
    m_changes = connect(document, &SheetDocument::changed, this, &FrontDocumentViews::documentChanged);
    // The document goes with its view; the views show nothing of it after.
    m_gone = connect(document, &QObject::destroyed, this, [this] {
        disconnect(m_changes);
        disconnect(m_gone);
        clear();
    });
    // A document coming to the front is shown as it stands now, whatever it told while it was behind.
    showAfresh(SheetDocument::AllRuleViews | SheetDocument::RulePreviewView, true);
}

void FrontDocumentViews::showAfresh(int ruleViews, bool statements)
{
    if (!m_document)
        return;
    // The document brings its statements up to its text first (a pause in typing may not have come yet).
    m_document->showHeldRule(ruleViews);
    if (statements && m_document)
        m_document->statementsSplit();
}

void FrontDocumentViews::documentChanged(const SheetDocument::Change &change)
{
    if (!m_document)
        return;
    // Keys typed leave the caret in the statement the views mark, and the rule's fields to the user.
    const bool moved = (change.parts & SheetDocument::CaretFollowed) && !change.afterTyping;
    if (moved)
        markStatementAt(change.followed);
    if (change.parts & SheetDocument::HeldRule) {
        if (change.ruleViews & SheetDocument::PropertiesView)
            showProperties();
        if (change.ruleViews & SheetDocument::BarView)
            showBar();
        if (change.ruleViews & SheetDocument::RulePreviewView)
            showRulePreview();
    }
    if (moved) {
        if (WindowPropertiesPalette *palette = propertiesPalette())
            palette->SelectPropertyinText(m_document->propertyNameAt(change.followed));
    }
    if (change.parts & SheetDocument::CaretFollowed)
        showSupport(change.followed, change.afterTyping);
    if (change.parts & SheetDocument::Statements)
        showStatements();
}

void FrontDocumentViews::showProperties()
{
    // While the palette writes, the text passes through states it must not show: taking back the previous typed
    // step leaves the older, shorter text under a caret past its rule, which would disable the field being
    // typed in and drop the keys that follow.
    if (sharedEditorFlags().ChangingProperty())
        return;
    WindowPropertiesPalette *palette = propertiesPalette();
    if (!palette)
        return;
    const std::optional<QString> declarations = m_document->heldRuleDeclarations();
    if (!declarations) {
        palette->Disable();
        palette->SetProperties(QString());
        // A block looks like a rule, braces and all: say why its palette takes nothing.
        palette->SetNote(noPropertiesNoteAt(*m_document, m_document->palettePlace()));
        return;
    }
    palette->SetNote(QString());
    palette->Enable();
    palette->SetProperties(*declarations);
}

void FrontDocumentViews::showBar()
{
    const std::optional<QString> declarations = m_document->heldRuleDeclarations();
    if (!declarations) {
        // The palette's note, in the status bar: a disabled tool takes no click or key that could say it.
        m_environment.EnableCorePropertiesToolbar(false, noPropertiesNoteAt(*m_document, m_document->palettePlace()));
        return;
    }
    m_environment.EnableCorePropertiesToolbar(true, QString());
    m_environment.SetUpCorePropertiesToolbar(*declarations);
}

void FrontDocumentViews::showRulePreview()
{
    auto *palette = dynamic_cast<RulePreviewPalette *>(m_environment.FindEditor(QStringLiteral("fwRulePreview")));
    if (!palette)
        return;
    // The rule the properties palette shows, and nothing where it shows none: the declarations of an @page or
    // of a block's head would be taken for an element's.
    const std::optional<QString> declarations = m_document->heldRuleDeclarations();
    const QString page = MakeRulePreviewPage(
        m_document->file(),
        declarations ? JoinCollection(qnStyleSheet::GetStatementProperties(*declarations), QStringLiteral(" "))
                     : QString());
    // A page that could not be written: the palette says why, and never goes on showing the rule before.
    if (page.isEmpty())
        palette->ShowNoPreview(PreviewFilesProblem());
    else
        palette->ShowPreview(page);
}

void FrontDocumentViews::showSupport(qsizetype place, bool afterTyping)
{
    // The Support Watcher (and the Info and compatibility pages, which follow it) name the feature at the place;
    // the same feature again is not shown afresh.
    const int feature = m_document->supportFeatureAt(place, afterTyping);
    const SupportWatcher *watcher = supportWatcher();
    if (feature != kNoFeature && (!watcher || feature != watcher->CurrentFeature()))
        m_environment.ShowSupportWarnings(feature);
}

void FrontDocumentViews::showSupportAtCaret()
{
    if (m_document)
        showSupport(m_document->selection().start(), false);
}

void FrontDocumentViews::showStatements()
{
    WindowSelectorPalette *palette = selectorPalette();
    if (!palette)
        return;
    drawStatements(*palette);
    // Statements typed or removed before the marked one move it: the mark goes back to the caret's statement.
    palette->SelectStatement(m_document->statementNumberAt(m_document->selection().start()));
}

void FrontDocumentViews::drawStatements(WindowSelectorPalette &palette)
{
    // The rows stand for the statements of the text as it is now: a row picked later is followed from here.
    m_document->statements();
    palette.UpdateSelectors(m_document->modelAsItStands().statements());
    palette.setStatementsSource(m_document, m_document->revision());
    m_listRevision = m_document->revision();
}

void FrontDocumentViews::markStatementAt(qsizetype place)
{
    WindowSelectorPalette *palette = selectorPalette();
    if (!palette)
        return;
    // The mark is a number of the statements as split now: a list drawn from an older text is drawn again
    // first, so the mark never lands on the row of another statement.
    m_document->statements();
    if (m_listRevision != m_document->revision())
        drawStatements(*palette);
    palette->SelectStatement(m_document->statementNumberAt(place));
}

void FrontDocumentViews::clear()
{
    m_listRevision.reset();
    if (WindowSelectorPalette *palette = selectorPalette()) {
        palette->SetSelectors(StatementList());
        palette->setStatementsSource(nullptr, 0);
    }
    if (WindowPropertiesPalette *palette = propertiesPalette()) {
        palette->SetProperties(QString());
        palette->SetNote(QString());
    }
}

WindowPropertiesPalette *FrontDocumentViews::propertiesPalette() const
{
    return findPropertiesPalette(m_environment, true, m_propertiesAdapter);
}

WindowSelectorPalette *FrontDocumentViews::selectorPalette() const
{
    return findSelectorPalette(m_environment, true);
}
