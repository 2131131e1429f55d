// The frame's commands: edit, undo and statement commands, the "Basic Properties" bar, the colour commands, and
// the operations other parts of the program provide through FrameOperations.

#include "shell/frmMain.h"

#include <QComboBox>
#include <QPointer>

#include "model/PropertyCodes.h"
#include "properties/CategoryEditor.h"
#include "properties/DeclarationValue.h"
#include "properties/LengthValueParts.h"
#include "properties/ValueEditor.h"
#include "model/SuggestedValues.h"
#include "model/ValueChecker.h"
#include "shell/ColourCommands.h"
#include "shell/CommandDispatch.h"
#include "shell/CorePropertiesToolbar.h"
#include "shell/FrontDocumentViews.h"
#include "document/AnswerWait.h"
#include "document/SheetDocument.h"
#include "shell/ObjectLookup.h"
#include "shell/PaletteInterfaces.h"
#include "shell/StringTable.h"
#include "shell/StyleSheetDocument.h"

namespace {

const QString kFamilyCombo = QStringLiteral("cbBPFontFamily");
const QString kSizeCombo = QStringLiteral("cbBPFontSize");

// The bar's tools in the order their enabled state is set.
const char *const kCoreToolbarTools[] = {"miFoLeft",          "miFoRight",    "miFoCenter", "miFoJustify",
                                         "miFoBold",          "miFoItalic",   "miFoUnderline",
                                         "miFoStrikeThrough", "miColor",      "miBackgroundColor",
                                         "cbBPFontFamily",    "cbBPFontSize", "miFoFont"};
// The tools a refresh checks; a refresh starts with all of them unchecked.
const char *const kCoreToolbarChecks[] = {"miFoLeft", "miFoRight",     "miFoCenter",       "miFoJustify",
                                          "miFoBold", "miFoItalic",    "miFoUnderline", "miFoStrikeThrough"};

// Cut, Copy, Paste and Clear go to the palette that has the focus while CurrentForm is "Editor" (only the
// properties palette takes them; in any other palette they do nothing), otherwise, also before any focus
// report, to the active window's editor.
template <class Call>
void routeEdit(frmMain &frame, Call call)
{
    if (frame.CurrentForm() == QLatin1String("Editor")) {
        if (auto *palette = dynamic_cast<PropertiesPalette *>(frame.ActiveEditor()))
            call(*palette);
        return;
    }
    if (StyleSheetDocument *window = frame.ActiveDocument())
        call(*window);
}

template <class Call>
void onActiveWindow(frmMain &frame, Call call)
{
    if (StyleSheetDocument *window = frame.ActiveDocument())
        guardedStep([&] { call(*window); });
}

// The declarations of the rule the bar's writes go into: the rule the front document's views hold, or while a
// dialog's answer is awaited, the rule the dialog was opened on.
QStringList frontRuleProperties()
{
    SheetDocument *document = paletteTargetDocument();
    if (!document)
        return QStringList();
    if (const AnswerWait *wait = AnswerWait::openOn(document)) {
        const std::optional<qsizetype> place = wait->placeNow();
        return place ? document->ruleDeclarationsAt(*place) : QStringList();
    }
    return document->heldRuleProperties();
}

// The views of the document in front show its held rule afresh (and with `statements`, its statements).
void showFrontAfresh(frmMain &frame, int ruleViews, bool statements)
{
    if (FrontDocumentViews *views = frame.frontDocumentViews())
        views->showAfresh(ruleViews, statements);
}

// The bar's writes through the one write of a declaration every writer takes (the declaration in effect, its
// marker kept, one step for Undo), into the sheet they were made for; then its views follow.
void writeBarValues(frmMain &frame, StyleSheetDocument *window, const QList<CorePropertyWrite> &barWrites)
{
    SheetDocument *document = window ? window->sheetDocument() : nullptr;
    if (!document)
        return;
    QList<PropertyWrite> writes;
    bool familyOnly = true;
    for (const CorePropertyWrite &write : barWrites) {
        writes.append({write.name.isEmpty() ? PropertyNumberToName(write.number) : write.name, write.value,
                       write.toEnd});
        familyOnly = familyOnly && write.number == CoreProperty::FontFamily;
    }
    writeDeclarationChanges(document, writes, nullptr);
    // The views show the sheet in front: a sheet behind it is shown afresh when it comes to the front.
    if (document == frame.frontDocument()) {
        // A new font family only needs the properties palette: the bar already shows what was typed into it.
        if (familyOnly)
            showFrontAfresh(frame, SheetDocument::PropertiesView | SheetDocument::RulePreviewView, false);
        else
            showFrontAfresh(frame, SheetDocument::AllRuleViews | SheetDocument::RulePreviewView, true);
    }
    document->askView(SheetDocument::ViewAsk::PreviewPage);
}

void toggle(frmMain &frame, CoreToggle which)
{
    StyleSheetDocument *window = frame.ActiveDocument();
    if (!window)
        return;
    // Of a property declared twice, the declaration in effect is the one the click turns on or off.
    QString refusal;
    const QList<CorePropertyWrite> writes =
        CoreToggleWrites(which, DeclarationsInEffect(frontRuleProperties()), &refusal);
    if (!refusal.isEmpty()) {
        frame.ShowStatusMessage(refusal);
        showFrontAfresh(frame, SheetDocument::AllRuleViews, true);   // the button shows the rule as it stands again
        return;
    }
    guardedStep([&] { writeBarValues(frame, window, writes); });
}

void editColour(frmMain &frame, const ColourCommand &command)
{
    DockStudio *ds = frame.dsMain();
    const QString tool = QString::fromLatin1(command.toolName);
    if (!ds->hasTool(tool))
        return;
    // The colour chosen goes to the sheet and the rule the dialog was opened for.
    StyleSheetDocument *window = frame.ActiveDocument();
    const QPointer<QWidget> windowAlive = window ? window->asWidget() : nullptr;
    const std::unique_ptr<AnswerWait> wait = holdPaletteRuleAcrossDialog();
    int colour = ds->toolColour(tool);
    if (!frame.SelectColor(colour, QString::fromLatin1(command.dialogTitle)))
        return;
    ds->setToolColour(tool, colour);
    if (!window)
        return;
    if (!windowAlive) {
        frame.ShowStatusMessage(LoadResText(1641));
        return;
    }
    const CorePropertyWrite write = CoreColourWrite(
        command.number, ColourCssValue(colour), DeclarationsInEffect(frontRuleProperties()));
    guardedStep([&] { writeBarValues(frame, window, {write}); });
}

template <class... Args>
void callProvided(const std::function<void(Args...)> &operation, Args... args)
{
    if (operation)
        operation(args...);
}

} // namespace

FrameOperations &frmMain::operations()
{
    return m_commandDispatch->operations();
}

// ---- edit, undo and statement commands ----------------------------------------------------------

void frmMain::LoadNewDoc()
{
    OpenNewStyleSheet(QString());
}

void frmMain::NewFromTemplate()
{
    callProvided(operations().NewStyleSheetFromTemplate);
}

void frmMain::Cut()
{
    routeEdit(*this, [](auto &target) { target.Cut(); });
}

void frmMain::Copy()
{
    guardedStep([&] { routeEdit(*this, [](auto &target) { target.Copy(); }); });
}

void frmMain::Paste()
{
    guardedStep([&] { routeEdit(*this, [](auto &target) { target.Paste(); }); });
}

void frmMain::Clear()
{
    guardedStep([&] { routeEdit(*this, [](auto &target) { target.Clear(); }); });
}

void frmMain::SelectAll()
{
    onActiveWindow(*this, [](StyleSheetDocument &window) { window.SelectAll(); });
}

void frmMain::Find()
{
    onActiveWindow(*this, [](StyleSheetDocument &window) { window.Find(); });
}

void frmMain::FindAgain()
{
    onActiveWindow(*this, [](StyleSheetDocument &window) { window.FindAgain(); });
}

void frmMain::Replace()
{
    onActiveWindow(*this, [](StyleSheetDocument &window) { window.Replace(); });
}

void frmMain::Undo()
{
    // The preview follows the text even when there was nothing to undo.
    onActiveWindow(*this, [](StyleSheetDocument &window) { window.Undo(); });
    onActiveWindow(*this, [](StyleSheetDocument &window) { window.PreviewNow(); });
}

void frmMain::Redo()
{
    onActiveWindow(*this, [](StyleSheetDocument &window) { window.Redo(); });
    onActiveWindow(*this, [](StyleSheetDocument &window) { window.PreviewNow(); });
}

void frmMain::NewStatement(const QString &kind)
{
    onActiveWindow(*this, [&](StyleSheetDocument &window) { window.NewStatement(kind); });
    // Typing goes on in the text once the statement is in.
    onActiveWindow(*this, [](StyleSheetDocument &window) { window.SetEditorFocus(); });
}

void frmMain::NewAtImportRule()
{
    onActiveWindow(*this, [](StyleSheetDocument &window) { window.NewStatement(QStringLiteral("@ Import Rule")); });
}

void frmMain::NewAtMediaRule()
{
    onActiveWindow(*this, [](StyleSheetDocument &window) { window.NewStatement(QStringLiteral("@ Media Rule")); });
}

void frmMain::EditStatement()
{
    onActiveWindow(*this, [](StyleSheetDocument &window) { window.EditStatement(); });
}

void frmMain::DuplicateStatement()
{
    onActiveWindow(*this, [](StyleSheetDocument &window) { window.DuplicateStatement(); });
}

void frmMain::RemoveStatement()
{
    onActiveWindow(*this, [](StyleSheetDocument &window) { window.DeleteStatement(); });
}

// ---- the "Basic Properties" bar ------------------------------------------------------------------

void frmMain::PropertyHasChanged(const QString &value, int number)
{
    PropertyHasChanged(value, number, ActiveDocument());
}

void frmMain::PropertyHasChanged(const QString &value, int number, StyleSheetDocument *window)
{
    if (!window)
        return;
    const bool inFront = window == ActiveDocument();
    // A notice that answered the change before is done with, as for a command.
    if (inFront && !statusMessage().isEmpty())
        ShowStatusMessage(QString());
    // A value written into a sheet behind the front one is refused out of sight: the status bar says so.
    const auto refuse = [&](const char *why) {
        if (!inFront)
            ShowStatusMessage(QStringLiteral("\"%1\" was not written into %2: %3.")
                                  .arg(value, window->caption(), QLatin1String(why)));
    };
    // A size still being typed ("1.", "-") is no value yet: as in the palette's length field, nothing is written
    // until it is one.
    if (number == CoreProperty::FontSize && IsUnfinishedNumber(value.trimmed())) {
        refuse("it is not a whole size yet");
        return;
    }
    // The bar's fields follow the palette fields' rule: a value that could end its declaration or its rule
    // ("Arial; } body { display: none") is never written, and the field shows it as bad until it changes; any
    // other value is written, and shown bad when the value checker (the one the text's colouring asks) turns it
    // down.
    const bool safe = IsSafeDeclarationValue(value);
    if (inFront) {
        for (const auto &[field, fieldNumber] : {std::pair{kFamilyCombo, int(CoreProperty::FontFamily)},
                                                 std::pair{kSizeCombo, int(CoreProperty::FontSize)}}) {
            if (QComboBox *combo = m_dsMain->comboBox(field); combo && fieldNumber == number)
                setValueTextBad(combo, !safe || !IsValidPropertyValue(PropertyNumberToName(number), value));
        }
    }
    if (!safe) {
        refuse("it would end its declaration");
        return;
    }
    // A size or a family the rule's `font` sets goes into it, as the palette writes it.
    SheetDocument *document = window->sheetDocument();
    const QStringList declarations = document ? document->heldRuleProperties() : QStringList();
    writeBarValues(*this, window, CoreValueWrites(number, value, DeclarationsInEffect(declarations)));
}

void frmMain::ToggleBold()
{
    toggle(*this, CoreToggle::Bold);
}

void frmMain::ToggleItalic()
{
    toggle(*this, CoreToggle::Italic);
}

void frmMain::ToggleUnderline()
{
    toggle(*this, CoreToggle::Underline);
}

void frmMain::ToggleLinethrough()
{
    toggle(*this, CoreToggle::LineThrough);
}

void frmMain::EditMoreFonts()
{
    const auto &editFonts = operations().EditFonts;
    if (!editFonts)
        return;
    // The list chosen goes to the sheet and the rule the dialog was opened for.
    StyleSheetDocument *window = ActiveDocument();
    const QPointer<QWidget> windowAlive = window ? window->asWidget() : nullptr;
    const std::unique_ptr<AnswerWait> wait = holdPaletteRuleAcrossDialog();
    QString fonts = m_dsMain->comboText(kFamilyCombo);
    // OK writes the list even when it is unchanged; Cancel writes nothing.
    if (!editFonts(fonts))
        return;
    if (window && !windowAlive)
        ShowStatusMessage(LoadResText(1641));
    else
        PropertyHasChanged(fonts, CoreProperty::FontFamily, window);
}

void frmMain::EnableCorePropertiesToolbar(bool enabled, const QString &whyNot)
{
    ClearToolBar();
    for (const char *tool : kCoreToolbarTools)
        m_commandDispatch->setToolEnabled(QString::fromLatin1(tool), enabled);
    // A disabled tool takes no click and no key, so nothing else could tell the user why.
    setBarReason(enabled ? QString() : whyNot);
}

void frmMain::SetUpCorePropertiesToolbar(const QString &block)
{
    const QStringList declarations = SplitCoreToolbarDeclarations(block);
    ClearToolBar();
    SetUpPropertiesEditors(declarations);
}

void frmMain::ClearToolBar()
{
    // Not while the family combo's own edit is being written: its list and text are what the user is using.
    if (!SettingFontFamily) {
        FlagRaise raise(SettingFontFamily);
        m_dsMain->clearComboList(kFamilyCombo);
        m_dsMain->addComboEntry(kFamilyCombo, QString());
        for (const QString &family : GetValueKeywords(CoreProperty::FontFamily))
            m_dsMain->addComboEntry(kFamilyCombo, family);
        m_dsMain->setComboText(kFamilyCombo, QString());
    }
    if (!SettingFontSize) {
        FlagRaise raise(SettingFontSize);
        m_dsMain->setComboText(kSizeCombo, QString());
    }
    // What the fields show from here on is the rule's, not a refused value.
    for (const QString &field : {kFamilyCombo, kSizeCombo}) {
        if (QComboBox *combo = m_dsMain->comboBox(field))
            setValueTextBad(combo, false);
    }
    for (const char *tool : kCoreToolbarChecks)
        m_dsMain->setToolChecked(QString::fromLatin1(tool), 0);
    m_dsMain->setToolColour(QString::fromLatin1(TextColourCommand().toolName), kNoColour);
    m_dsMain->setToolColour(QString::fromLatin1(BackgroundColourCommand().toolName), kNoColour);
}

void frmMain::SetUpPropertiesEditors(const QStringList &declarations)
{
    const CoreToolbarState state = ReadCoreToolbarState(declarations);
    const std::pair<bool, const char *> checks[] = {
        {state.left, "miFoLeft"},           {state.right, "miFoRight"},   {state.center, "miFoCenter"},
        {state.justify, "miFoJustify"},     {state.bold, "miFoBold"},     {state.italic, "miFoItalic"},
        {state.underline, "miFoUnderline"}, {state.lineThrough, "miFoStrikeThrough"}};
    for (const auto &[checked, tool] : checks) {
        if (checked)
            m_dsMain->setToolChecked(QString::fromLatin1(tool), 1);
    }
    // A value of the rule is shown bad in its field exactly when the text's colouring paints it so.
    if (state.hasFontFamily) {
        FlagRaise raise(SettingFontFamily);
        m_dsMain->setComboText(kFamilyCombo, state.fontFamily);
        setValueTextBad(m_dsMain->comboBox(kFamilyCombo),
                        !IsValidPropertyValue(PropertyNumberToName(int(CoreProperty::FontFamily)), state.fontFamily));
    }
    if (state.hasFontSize) {
        FlagRaise raise(SettingFontSize);
        SetupFontSizeSelector(state.fontSize);
        m_dsMain->setComboText(kSizeCombo, state.fontSize);
        setValueTextBad(m_dsMain->comboBox(kSizeCombo),
                        !IsValidPropertyValue(PropertyNumberToName(int(CoreProperty::FontSize)), state.fontSize));
    }
}

void frmMain::SetupFontSizeSelector(const QString &value)
{
    m_dsMain->clearComboList(kSizeCombo);
    for (const QString &entry : FontSizeSelectorEntries(value))
        m_dsMain->addComboEntry(kSizeCombo, entry);
}

void frmMain::UpdateMenuItem(const QString &toolName, bool enabled)
{
    // "miSNewStatement" is the one drop-down tool asked for by name; every other name means a button tool.
    if (m_dsMain->hasTool(toolName)) {
        const ToolKind kind = m_dsMain->toolKind(toolName);
        const bool fits = toolName == QLatin1String("miSNewStatement")
                              ? kind == ToolKind::DropDown
                              : (kind == ToolKind::Button || kind == ToolKind::Check || kind == ToolKind::Colour);
        if (fits)
            m_commandDispatch->setToolEnabled(toolName, enabled);
    }
    UpdateMenuItemInSelectorTB(toolName, enabled);
}

void frmMain::UpdateMenuItemInSelectorTB(const QString &toolName, bool enabled)
{
    if (auto *palette = dynamic_cast<SelectorPalette *>(FindLoadedForm(QStringLiteral("qnSelectorPalette"))))
        guardedStep([&] { palette->UpdateMenuItem(toolName, enabled); });
}

// ---- colour commands -----------------------------------------------------------------------------

void frmMain::EditColorGM()
{
    editColour(*this, TextColourCommand());
}

void frmMain::EditBackgroundColorGM()
{
    editColour(*this, BackgroundColourCommand());
}

bool frmMain::SelectColor(int &colour, const QString &title)
{
    const auto &choose = operations().ChooseColour;
    if (!choose)
        return false;
    int chosen = colour;
    if (!choose(chosen, this, title))
        return false;
    colour = chosen;
    return true;
}

// ---- operations provided elsewhere ---------------------------------------------------------------

void frmMain::OpenStyleSheet() { callProvided(operations().OpenStyleSheet); }
void frmMain::OpenOneStyleSheet(const QString &path) { callProvided<const QString &>(operations().OpenOneStyleSheet, path); }
void frmMain::SaveStyleSheet() { callProvided(operations().SaveStyleSheet); }
void frmMain::SaveStyleSheetAs() { callProvided(operations().SaveStyleSheetAs); }
void frmMain::SaveAllStyleSheets() { callProvided(operations().SaveAllStyleSheets); }
void frmMain::LinkStyleSheet() { callProvided(operations().LinkStyleSheet); }
void frmMain::LinkPageAdvanced() { callProvided(operations().LinkPageAdvanced); }
void frmMain::LinkSite() { callProvided(operations().LinkSite); }
void frmMain::LinkSiteAdvanced() { callProvided(operations().LinkSiteAdvanced); }
void frmMain::EmbedStylesheet() { callProvided(operations().EmbedStylesheet); }
void frmMain::EmbedStylesheetAdvanced() { callProvided(operations().EmbedStylesheetAdvanced); }
void frmMain::PrintStyleSheet() { callProvided(operations().PrintStyleSheet); }
void frmMain::PageSetup() { callProvided(operations().PageSetup); }
void frmMain::PreviewNow() { callProvided(operations().PreviewNow); }
void frmMain::PreviewCurrentRule() { callProvided(operations().PreviewCurrentRule); }
void frmMain::PreviewInIE() { callProvided(operations().PreviewInIE); }
void frmMain::SetLivePreview(bool on) { callProvided<bool>(operations().SetLivePreview, on); }
void frmMain::ManagePreviewDocuments() { callProvided(operations().ManagePreviewDocuments); }
void frmMain::ManagePreviewBrowsers() { callProvided(operations().ManagePreviewBrowsers); }
void frmMain::EditOptions() { callProvided(operations().EditOptions); }
void frmMain::NewStyleSheetWizard() { callProvided(operations().NewStyleSheetWizard); }
void frmMain::NewLayout() { callProvided(operations().NewLayout); }
void frmMain::NewLayoutWizard() { callProvided(operations().NewLayoutWizard); }
void frmMain::NewBreadCrumbWizard() { callProvided(operations().NewBreadCrumbWizard); }
void frmMain::NewNavbarWizard() { callProvided(operations().NewNavbarWizard); }
void frmMain::NewLinkWizard() { callProvided(operations().NewLinkWizard); }
void frmMain::About() { callProvided(operations().About); }
void frmMain::FAQ() { callProvided(operations().FAQ); }
void frmMain::Tips() { callProvided(operations().Tips); }
