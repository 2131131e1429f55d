#include "shell/CommandDispatch.h"

#include "properties/MoreFontsDialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QColorDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "model/ColourValues.h"
#include "platform/BrowserLauncher.h"
#include "platform/DockStudio.h"
#include "preview/PreviewBrowsers.h"
#include "properties/EditorFlags.h"
#include "selectors/StatementDialogTable.h"
#include "shell/AboutBox.h"
#include "shell/CommandTable.h"
#include "shell/CorePropertiesToolbar.h"
#include "shell/DataFolders.h"
#include "shell/HelpLinks.h"
#include "shell/FrontDocumentViews.h"
#include "shell/StyleSheetDocument.h"
#include "shell/frmMain.h"
#include "shell/NativePaths.h"
#include "shell/ObjectLookup.h"

namespace {

// What the tools of a missing operation wait for, as the report of waiting tools says it.
const QString kWaitsForFiles = QStringLiteral("opening and saving from the frame");
const QString kWaitsForPreview = QStringLiteral("the preview settings and dialogs");
const QString kWaitsForOptions = QStringLiteral("the options window");
const QString kWaitsForWizards = QStringLiteral("the wizards and templates");
const QString kWaitsForPrinting = QStringLiteral("the page setup dialog");
const QString kWaitsForFonts = QStringLiteral("the more-fonts dialog");
const QString kWaitsForHelpPages = QStringLiteral("the FAQ and tips pages");
const QString kWaitsForValidation = QStringLiteral("validation of the style sheet");
const QString kWaitsForPublishing = QStringLiteral("linking and embedding into pages");
const QString kWaitsForAdvancedPublishing =
    QStringLiteral("further publishing options; Link Wizard and Embed Wizard offer rel, title and media");
const QString kWaitsForTextWizards = QStringLiteral("the breadcrumb, link and navbar wizards");
const QString kWaitsForPalettes = QStringLiteral("the support watcher and its info pages");

// The Window-menu tool of each palette that can be closed from its title bar.
const std::pair<const char *, const char *> kPaletteTools[] = {
    {"dwSelectorsEditor", "miWSelectorsEditor"},
    {"dwPropertiesEditor", "miWPropertiesEditor"},
    {"dwInfo", "miWInfoFloater"},
    {"dwCompatibility", "miWCompatibilityFloater"},
    {"dwBrowserSupport", "miWBrowserSupportFloater"},
};

// The browser slots of the Preview menu and where each one's browser is set.
const std::pair<const char *, QString (*)()> kBrowserSlots[] = {
    {"miPPreviewInNS", StoredNetscapeLocation},
    {"miPPreviewInOpera", StoredOperaLocation},
    {"miPPreviewinMoz", StoredMozillaLocation},
};

// Every tool of a menu, its submenus' tools included.
void addMenuTools(const char *menuName, QStringList &tools)
{
    for (const CommandMenu &menu : commandMenus()) {
        if (qstrcmp(menu.name, menuName) != 0)
            continue;
        for (const char *item : menu.items) {
            if (item[0] == '-' || item[0] == '*')
                continue;
            bool submenu = false;
            for (const CommandMenu &inner : commandMenus())
                submenu = submenu || qstrcmp(inner.name, item) == 0;
            if (submenu)
                addMenuTools(item, tools);
            else
                tools << QString::fromLatin1(item);
        }
    }
}

// The tools that work on the sheet in front: with no sheet open they have nothing to act on. Whole menus
// where every command works on the sheet; elsewhere the commands one by one.
const QStringList &toolsThatActOnASheet()
{
    static const QStringList tools = [] {
        QStringList list;
        for (const char *menu : {"mnuEdit", "mnuStatement", "mnuFormat"})
            addMenuTools(menu, list);
        for (const char *tool : {"miSNewStatement", "cbBPFontFamily", "cbBPFontSize", "miFCloseWindow", "miFSave",
                                 "miFSaveAs", "miFSaveAll", "miFLinkPage", "miFLinkPageAdvanced", "miFLinkSite",
                                 "miFLinkSiteAdvanced", "miFEmbedStyleSheet", "miFEmbedAdvanced", "miFPrint",
                                 "miPPreviewNow", "tbPreview", "miPCurrentRule", "miPPreviewInIE", "miPPreviewInNS",
                                 "miPPreviewInOpera", "miPPreviewinMoz", "miWizBreadCrumb", "miWizLink",
                                 "miWizNavbar"})
            list << QString::fromLatin1(tool);
        list.removeDuplicates();
        return list;
    }();
    return tools;
}

QStringList toolsThatNeedSomething()
{
    QStringList tools = toolsThatActOnASheet();
    for (const auto &[tool, location] : kBrowserSlots)
        tools << QString::fromLatin1(tool);
    tools.removeDuplicates();
    return tools;
}

template <class Slot>
std::function<bool(const FrameOperations &)> needs(Slot FrameOperations::*slot)
{
    return [slot](const FrameOperations &operations) { return bool(operations.*slot); };
}

QStringList names(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *name : list)
        result << QString::fromLatin1(name);
    return result;
}

// The local files among dropped data, in drop order.
QStringList droppedFiles(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return QStringList();
    return LocalFilesOfUrls(data->urls());
}

bool chooseWithColourDialog(int &colour, QWidget *parent, const QString &title)
{
    // Without a colour to start from, the dialog starts from the colour chosen in it last.
    static QColor last = Qt::white;
    const QColor start = colour == -1 ? last : QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
    const QColor chosen = QColorDialog::getColor(start, parent, title);
    if (!chosen.isValid())
        return false;
    last = chosen;
    colour = RGBColor(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

} // namespace

CommandDispatch::CommandDispatch(frmMain *frame)
    : QObject(frame), m_frame(frame)
{
    setObjectName(QStringLiteral("CommandDispatch"));
    buildTable();
    installDefaultOperations();

    DockStudio *ds = frame->dsMain();
    connect(ds, &DockStudio::toolClick, this, [this](const QString &name) { dsMain_ToolClick(name); });
    connect(ds, &DockStudio::comboChange, this, &CommandDispatch::dsMain_ComboChange);
    connect(ds, &DockStudio::dockWindowGotFocus, this, [this] { dsMain_DockWindowGotFocus(); });
    connect(ds, &DockStudio::documentGotFocus, this, [this] { dsMain_DocumentGotFocus(); });
    connect(ds, &DockStudio::documentActivate, this, &CommandDispatch::dsMain_DocumentActivate);
    connect(ds, &DockStudio::documentDeactivate, this, &CommandDispatch::dsMain_DocumentDeactivate);
    connect(ds, &DockStudio::documentQueryClose, this, &CommandDispatch::dsMain_DocumentQueryClose);
    connect(ds, &DockStudio::dockWindowClosed, this, &CommandDispatch::dsMain_DockWindowClosed);

    // Whoever switches a tool on (a window's menu update, a refresh of the bar), a tool whose operation is
    // missing goes straight back to disabled: a command that cannot run must not look as if it could.
    QStringList guarded = toolsThatNeedSomething();
    for (const Row &row : m_rows) {
        if (row.available)
            guarded += row.names;
    }
    guarded.removeDuplicates();
    for (const QString &name : std::as_const(guarded)) {
        QAction *action = ds->tool(name);
        if (!action)
            continue;
        connect(action, &QAction::changed, this, [this, action, name] {
            if (action->isEnabled() && (isWaiting(name) || !canAct(name)))
                action->setEnabled(false);
        });
    }

    // The Window menu's palette items are ticked exactly while their palette shows, however it came or went
    // (a layout, Show All, its close box, the start-up arrangement).
    for (const auto &[dock, tool] : kPaletteTools) {
        if (DockWindow *window = ds->dockWindow(QString::fromLatin1(dock))) {
            window->installEventFilter(this);
            ds->setToolChecked(QString::fromLatin1(tool), ds->isDockWindowVisible(window->objectName()) ? 1 : 0);
        }
    }

    // A field of the bar that the focus comes to from elsewhere first shows the rule at the caret now (the caret
    // moved into another rule a moment ago): what is typed into it goes into the rule it shows.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // Focus moves while the frame is being taken down (its widgets going one by one) are no user's: by then the
        // frame has let go of its registration, and nothing of it may be asked.
        if (GetMainForm() != m_frame)
            return;
        const auto inBarField = [this](QWidget *widget) {
            for (const char *name : {"cbBPFontFamily", "cbBPFontSize"}) {
                const QComboBox *combo = m_frame->dsMain()->comboBox(QLatin1String(name));
                if (widget && combo && (combo == widget || combo->isAncestorOf(widget)))
                    return true;
            }
            return false;
        };
        if (!inBarField(now) || inBarField(old))
            return;
        guardedStep([&] {
            if (StyleSheetDocument *window = m_frame->ActiveDocument())
                window->BringViewsUpToDate();
        });
    });

    frame->setAcceptDrops(true);
    frame->installEventFilter(this);
    refreshAvailability();
    refreshToolsThatNeedSomething();
}

CommandDispatch::~CommandDispatch() = default;

// ---- operations ----------------------------------------------------------------------------------

std::function<void()> CommandDispatch::onActiveWindow(frmMain *frame, void (StyleSheetDocument::*member)())
{
    QPointer<frmMain> alive(frame);
    return [alive, member] {
        if (StyleSheetDocument *window = alive ? alive->ActiveDocument() : nullptr)
            (window->*member)();
    };
}

std::function<void()> CommandDispatch::previewOnActiveWindow(frmMain *frame, const QString &dockName,
                                                             void (StyleSheetDocument::*member)())
{
    QPointer<frmMain> alive(frame);
    return [alive, dockName, member] {
        if (!alive)
            return;
        guardedStep([&] { alive->ShowFloatingWindow(dockName); });
        if (StyleSheetDocument *window = alive->ActiveDocument())
            (window->*member)();
    };
}

void CommandDispatch::installDefaultOperations()
{
    FrameOperations &ops = m_operations;
    frmMain *frame = m_frame;
    // The commands that only pass a request to the active window, or to a service the program already has.
    // The publishing, preview, validation and text-wizard commands pass the request to the active window. They
    // are provided where the window's side is installed (installStyleSheetWindows), operation by operation, once
    // the window carries it out: until then their tools wait, disabled, saying so.
    ops.SaveAllStyleSheets = [frame] {
        const QList<StyleSheetDocument *> windows = frame->openDocuments();
        for (StyleSheetDocument *window : windows)
            window->Save();
    };
    ops.About = [frame] { AboutBox::About(frame); };
    ops.EditFonts = [frame](QString &fonts) { return EditFontsInDialog(fonts, frame); };
    // The FAQ and tips pages are offered only when they are installed.
    const QString faq = QDir(helpFilesFolder()).filePath(QStringLiteral("faq.html"));
    const QString tips = QDir(helpFilesFolder()).filePath(QStringLiteral("tips_tricks.html"));
    if (QFileInfo(faq).isFile())
        ops.FAQ = [faq] { OpenPage(faq); };
    if (QFileInfo(tips).isFile())
        ops.Tips = [tips] { OpenPage(tips); };
    ops.ChooseColour = chooseWithColourDialog;
}

void CommandDispatch::refreshAvailability()
{
    DockStudio *ds = m_frame->dsMain();
    for (const Row &row : m_rows) {
        if (!row.available)
            continue;
        const bool available = row.available(m_operations);
        for (const QString &name : row.names) {
            if (!ds->hasTool(name))
                continue;
            if (!available) {
                if (!m_disabledWhileWaiting.contains(name))
                    m_disabledWhileWaiting << name;
                ds->setToolEnabled(name, false);
            } else if (m_disabledWhileWaiting.removeAll(name) > 0) {
                ds->setToolEnabled(name, true);
            }
            // A disabled tool says why, on its button and in the status bar when its menu item is hovered.
            if (QAction *action = ds->tool(name)) {
                const CommandTool *tool = findCommandTool(name);
                const QString base = tool ? commandToolTip(*tool) : action->text().remove(QLatin1Char('&'));
                const QString shown =
                    available ? base : QStringLiteral("%1 (comes in a later version: %2)").arg(base, row.waitingFor);
                action->setToolTip(shown);
                action->setStatusTip(available ? (tool && tool->description ? QString::fromUtf8(tool->description)
                                                                             : QString())
                                               : shown);
            }
        }
    }
}

void CommandDispatch::setToolEnabled(const QString &name, bool enabled)
{
    m_frame->dsMain()->setToolEnabled(name, enabled && !isWaiting(name) && canAct(name));
}

bool CommandDispatch::canAct(const QString &name) const
{
    // A browser slot of the Preview menu acts only with its browser there to start.
    for (const auto &[tool, location] : kBrowserSlots) {
        if (name == QLatin1String(tool) && !IsStartableProgram(location()))
            return false;
    }
    return !toolsThatActOnASheet().contains(name) || m_frame->ActiveDocument() != nullptr;
}

void CommandDispatch::refreshToolsThatNeedSomething()
{
    DockStudio *ds = m_frame->dsMain();
    for (const QString &name : toolsThatNeedSomething()) {
        if (!ds->hasTool(name))
            continue;
        if (!canAct(name)) {
            if (!m_disabledWithNothingToActOn.contains(name))
                m_disabledWithNothingToActOn << name;
            ds->setToolEnabled(name, false);
        } else if (m_disabledWithNothingToActOn.removeAll(name) > 0) {
            ds->setToolEnabled(name, !isWaiting(name));
        }
    }
}

void CommandDispatch::followFrontWindow(FrontShown shown)
{
    guardedStep([&] { refreshToolsThatNeedSomething(); });
    if (StyleSheetDocument *window = m_frame->ActiveDocument()) {
        guardedStep([&] { window->Activate(); });
        // The window in front may be the one the views already follow (a close refused, the palettes shown at
        // last): they show its document afresh all the same.
        FrontDocumentViews *views = m_frame->frontDocumentViews();
        if (views && shown == FrontShown::Again)
            guardedStep([&] { views->showAfresh(SheetDocument::AllRuleViews | SheetDocument::RulePreviewView, true); });
    } else {
        guardedStep([&] { m_frame->ShowNoStyleSheet(); });
    }
}

// ---- the table -----------------------------------------------------------------------------------

void CommandDispatch::add(QStringList rowNames, Action action, Availability available, QString waitingFor)
{
    const int row = int(m_rows.size());
    for (const QString &name : rowNames) {
        // The first row that names a tool is the one that runs.
        if (!m_index.contains(name))
            m_index.insert(name, row);
    }
    m_rows.push_back(Row{std::move(rowNames), std::move(action), std::move(available), std::move(waitingFor)});
}

void CommandDispatch::buildTable()
{
    using F = frmMain;
    auto call = [](void (frmMain::*member)()) -> Action {
        return [member](frmMain &frame, const QString &) { (frame.*member)(); };
    };
    auto onWindow = [](void (StyleSheetDocument::*member)()) -> Action {
        return [member](frmMain &frame, const QString &) {
            if (StyleSheetDocument *window = frame.ActiveDocument())
                (window->*member)();
        };
    };
    auto statement = [](const char *kind) -> Action {
        return [kind](frmMain &frame, const QString &) { frame.NewStatement(QString::fromLatin1(kind)); };
    };
    auto editor = [](const char *name) -> Action {
        return [name](frmMain &frame, const QString &) { frame.OpenPropertyEditor(QString::fromLatin1(name)); };
    };
    // An alignment tool's state from before the click decides: unchecked writes its value, checked removes
    // text-align.
    auto align = [](const char *value) -> Action {
        return [value](frmMain &frame, const QString &tool) {
            frame.PropertyHasChanged(AlignmentClickValue(frame.dsMain()->toolChecked(tool), QString::fromLatin1(value)),
                                     CoreProperty::TextAlign);
        };
    };
    auto palette = [](const char *dock, bool refreshEditors) -> Action {
        return [dock, refreshEditors](frmMain &frame, const QString &tool) {
            const QString dockName = QString::fromLatin1(dock);
            guardedStep([&] { frame.ShowFloatingWindow(dockName); });
            if (refreshEditors) {
                if (FrontDocumentViews *views = frame.frontDocumentViews())
                    guardedStep([&] { views->showAfresh(SheetDocument::AllRuleViews, true); });
            }
            // The tool's check mark tells whether its palette is shown; closing the palette clears it again.
            frame.dsMain()->setToolChecked(tool, frame.dsMain()->isDockWindowVisible(dockName) ? 1 : 0);
        };
    };
    auto showPage = [](std::function<void()> FrameOperations::*slot, const char *dock) -> Action {
        return [slot, dock](frmMain &frame, const QString &tool) {
            guardedStep([&] {
                if (const auto &operation = frame.operations().*slot)
                    operation();
            });
            frame.dsMain()->setToolChecked(tool, frame.dsMain()->isDockWindowVisible(QString::fromLatin1(dock)) ? 1 : 0);
        };
    };
    auto provided = [](std::function<void()> FrameOperations::*slot) -> Action {
        return [slot](frmMain &frame, const QString &) {
            if (const auto &operation = frame.operations().*slot)
                operation();
        };
    };
    auto manual = [](const char *topic) -> Action {
        return [topic](frmMain &, const QString &) { ShowManualTopic(QString::fromLatin1(topic)); };
    };
    auto web = [](const char *key) -> Action {
        return [key](frmMain &, const QString &) { OpenWebLink(QString::fromLatin1(key)); };
    };
    auto layout = [](const char *name) -> Action {
        return [name](frmMain &frame, const QString &) { frame.UseLayout(QString::fromLatin1(name)); };
    };

    // ---- File
    add(names({"miFNew", "cbSNew", "tbpFNew"}), call(&F::LoadNewDoc));
    add(names({"miFNewStyleSheetWizard"}), call(&F::NewStyleSheetWizard), needs(&FrameOperations::NewStyleSheetWizard),
        kWaitsForWizards);
    add(names({"miFNewFromTemplate"}), call(&F::NewLayout), needs(&FrameOperations::NewLayout), kWaitsForWizards);
    add(names({"miFOpen", "pOpenStyleSheet"}), call(&F::OpenStyleSheet), needs(&FrameOperations::OpenStyleSheet),
        kWaitsForFiles);
    add(names({"MRUFileList"}),
        [](frmMain &frame, const QString &tool) {
            const ListTool *list = frame.dsMain()->listTool(tool);
            const QString text = list ? list->clickedText() : QString();
            // An empty entry asks for a file instead.
            if (text.isEmpty())
                frame.OpenStyleSheet();
            else
                frame.OpenOneStyleSheet(text);
        },
        [](const FrameOperations &ops) { return bool(ops.OpenStyleSheet) && bool(ops.OpenOneStyleSheet); },
        kWaitsForFiles);
    add(names({"miFClearOpen"}), call(&F::ClearOpenMenu));
    add(names({"miFCloseWindow"}), [](frmMain &frame, const QString &) {
        // Goes through the close question of the pane, like its own close button.
        frame.dsMain()->closeDocument(frame.dsMain()->activeDocument());
    });
    add(names({"miFSave"}), call(&F::SaveStyleSheet), needs(&FrameOperations::SaveStyleSheet), kWaitsForFiles);
    add(names({"miFSaveAs"}), call(&F::SaveStyleSheetAs), needs(&FrameOperations::SaveStyleSheetAs), kWaitsForFiles);
    add(names({"miFSaveAll"}), call(&F::SaveAllStyleSheets), needs(&FrameOperations::SaveAllStyleSheets),
        kWaitsForFiles);
    add(names({"miFLinkPage"}), call(&F::LinkStyleSheet), needs(&FrameOperations::LinkStyleSheet), kWaitsForPublishing);
    add(names({"miFLinkPageAdvanced"}), call(&F::LinkPageAdvanced), needs(&FrameOperations::LinkPageAdvanced),
        kWaitsForAdvancedPublishing);
    add(names({"miFLinkSite"}), call(&F::LinkSite), needs(&FrameOperations::LinkSite), kWaitsForPublishing);
    add(names({"miFLinkSiteAdvanced"}), call(&F::LinkSiteAdvanced), needs(&FrameOperations::LinkSiteAdvanced),
        kWaitsForAdvancedPublishing);
    add(names({"miFEmbedStyleSheet"}), call(&F::EmbedStylesheet), needs(&FrameOperations::EmbedStylesheet),
        kWaitsForPublishing);
    add(names({"miFEmbedAdvanced"}), call(&F::EmbedStylesheetAdvanced),
        needs(&FrameOperations::EmbedStylesheetAdvanced), kWaitsForAdvancedPublishing);
    add(names({"miFPrint"}), call(&F::PrintStyleSheet), needs(&FrameOperations::PrintStyleSheet), kWaitsForPrinting);
    add(names({"miFPageSetup"}), call(&F::PageSetup), needs(&FrameOperations::PageSetup), kWaitsForPrinting);
    add(names({"miFOptions"}), call(&F::EditOptions), needs(&FrameOperations::EditOptions), kWaitsForOptions);
    // Closing the frame asks every window in turn; any of them may refuse.
    add(names({"miFExit"}), [](frmMain &frame, const QString &) { frame.close(); });

    // ---- Edit
    add(names({"miEUndo"}), call(&F::Undo));
    add(names({"miERedo"}), call(&F::Redo));
    add(names({"miECut"}), call(&F::Cut));
    add(names({"miECopy"}), call(&F::Copy));
    add(names({"miEPaste"}), call(&F::Paste));
    add(names({"miEClear"}), call(&F::Clear));
    add(names({"miESelectAll"}), call(&F::SelectAll));
    add(names({"miECommentOut"}), onWindow(&StyleSheetDocument::CommentOut));
    add(names({"miEFind"}), call(&F::Find));
    add(names({"miEFindNext"}), call(&F::FindAgain));
    add(names({"miEReplace"}), call(&F::Replace));
    add(names({"miEGotoLine"}), onWindow(&StyleSheetDocument::GotoLine));
    add(names({"miEIndent"}), onWindow(&StyleSheetDocument::Indent));
    add(names({"miEOutdent"}), onWindow(&StyleSheetDocument::Outdent));
    add(names({"miEFormatStyleSheet"}), onWindow(&StyleSheetDocument::FormatStyleSheetText));
    add(names({"miEValidate"}), provided(&FrameOperations::ValidateStyleSheet),
        needs(&FrameOperations::ValidateStyleSheet), kWaitsForValidation);

    // ---- Statement
    add(names({"miSNew", "miSNewStatement"}), statement(""));
    add(names({"miSEdit"}), call(&F::EditStatement));
    add(names({"miSDuplicate"}), call(&F::DuplicateStatement));
    add(names({"miSRemove"}), call(&F::RemoveStatement));
    add(names({"miSNewComment"}), statement("Comment"));
    add(names({"miSNewAtImport"}), call(&F::NewAtImportRule));
    add(names({"miSNewAtMedia"}), call(&F::NewAtMediaRule));
    // The selector kinds and the ready-made sets, from the one table of new-statement kinds.
    for (const NewStatementKind &kind : newStatementKinds()) {
        QStringList rowNames{QLatin1String(kind.menuTool)};
        if (kind.menuAlias)
            rowNames << QLatin1String(kind.menuAlias);
        add(rowNames, [text = kind.kindText()](frmMain &frame, const QString &) { frame.NewStatement(text); });
    }

    // ---- Properties: the editor name passed is the item's caption
    add(names({"miPropsTextStyle"}), editor("Text Style Editor"));
    add(names({"miPropsText"}), editor("Text Editor"));
    add(names({"miPropsBackground"}), editor("Background Editor"));
    add(names({"miPropsBorder"}), editor("Border Editor"));
    add(names({"miPropsMargin"}), editor("Margin Editor"));
    add(names({"miPropsPadding"}), editor("Padding Editor"));
    add(names({"miPropsDisplayType"}), editor("Display Type Editor"));
    add(names({"miPropsPageLayout"}), editor("Page Layout Editor"));
    add(names({"miPropsUI"}), editor("User Interface Editor"));
    add(names({"miPropsAdvancedLayout"}), editor("Advanced Layout Editor"));
    add(names({"miPropsAdvancedText"}), editor("Advanced Text Editor"));
    add(names({"miPropsPageBreak"}), editor("Page Break Editor"));
    add(names({"miPropsQuotes"}), editor("Quotes Editor"));
    add(names({"miPropsContent"}), editor("Content Editor"));

    // ---- Style and the "Basic Properties" bar
    add(names({"miFoFont"}), call(&F::EditMoreFonts), needs(&FrameOperations::EditFonts), kWaitsForFonts);
    // A click on a combo writes its text as it stands; the combo's own edits come through dsMain_ComboChange.
    add(names({"cbBPFontFamily"}), [](frmMain &frame, const QString &tool) {
        frame.PropertyHasChanged(frame.dsMain()->comboText(tool), CoreProperty::FontFamily);
    });
    add(names({"cbBPFontSize"}), [](frmMain &frame, const QString &tool) {
        frame.PropertyHasChanged(frame.dsMain()->comboText(tool), CoreProperty::FontSize);
    });
    add(names({"miFoBold"}), call(&F::ToggleBold));
    add(names({"miFoItalic"}), call(&F::ToggleItalic));
    add(names({"miFoUnderline"}), call(&F::ToggleUnderline));
    add(names({"miFoStrikeThrough"}), call(&F::ToggleLinethrough));
    add(names({"miFoLeft"}), align("left"));
    add(names({"miFoCenter"}), align("center"));
    add(names({"miFoRight"}), align("right"));
    add(names({"miFoJustify"}), align("justify"));
    add(names({"miColor"}), call(&F::EditColorGM));
    add(names({"miBackgroundColor"}), call(&F::EditBackgroundColorGM));

    // ---- Preview
    add(names({"miPPreviewNow", "tbPreview"}), call(&F::PreviewNow), needs(&FrameOperations::PreviewNow),
        kWaitsForPreview);
    add(names({"miPCurrentRule"}), call(&F::PreviewCurrentRule), needs(&FrameOperations::PreviewCurrentRule),
        kWaitsForPreview);
    // A checked item turns live preview off; any other state turns it on.
    add(names({"miPLivePreview"}),
        [](frmMain &frame, const QString &tool) { frame.SetLivePreview(frame.dsMain()->toolChecked(tool) != 1); },
        needs(&FrameOperations::SetLivePreview), kWaitsForPreview);
    add(names({"miPManageDocuments"}), call(&F::ManagePreviewDocuments),
        needs(&FrameOperations::ManagePreviewDocuments), kWaitsForPreview);
    add(names({"miPManageBrowsers"}), call(&F::ManagePreviewBrowsers), needs(&FrameOperations::ManagePreviewBrowsers),
        kWaitsForPreview);
    add(names({"miPPreviewInIE"}), call(&F::PreviewInIE), needs(&FrameOperations::PreviewInIE), kWaitsForPreview);
    add(names({"miPPreviewInNS"}), provided(&FrameOperations::PreviewInNS), needs(&FrameOperations::PreviewInNS),
        kWaitsForPreview);
    add(names({"miPPreviewInOpera"}), provided(&FrameOperations::PreviewInOpera),
        needs(&FrameOperations::PreviewInOpera), kWaitsForPreview);
    add(names({"miPPreviewinMoz"}), provided(&FrameOperations::PreviewInMozilla),
        needs(&FrameOperations::PreviewInMozilla), kWaitsForPreview);
    add(names({"miPPreviewIn1"}), provided(&FrameOperations::PreviewIn1), needs(&FrameOperations::PreviewIn1),
        kWaitsForPreview);

    // ---- Window
    add(names({"miWNew"}), call(&F::LoadNewDoc));
    add(names({"miWPropertiesEditor"}), palette("dwPropertiesEditor", true));
    add(names({"miWSelectorsEditor"}), palette("dwSelectorsEditor", true));
    add(names({"miWInfoFloater"}), showPage(&FrameOperations::ShowCurrentInfo, "dwInfo"),
        needs(&FrameOperations::ShowCurrentInfo), kWaitsForPalettes);
    add(names({"miWCompatibilityFloater"}), showPage(&FrameOperations::ShowCurrentCompatabilityInfo, "dwCompatibility"),
        needs(&FrameOperations::ShowCurrentCompatabilityInfo), kWaitsForPalettes);
    add(names({"miWBrowserSupportFloater"}), palette("dwBrowserSupport", false));
    add(names({"miWShowAllPalettes"}), call(&F::ShowPalettes));
    add(names({"miWHideAllPalettes"}), call(&F::HidePalettes));
    add(names({"miWShowAllToolbars"}), call(&F::ShowAllToolbars));
    add(names({"miWHideAllToolbars"}), call(&F::HideAllToolbars));
    add(names({"miWUseEditLayout"}), layout("Edit"));
    add(names({"miWUseDesignLayout"}), layout("Designer"));
    add(names({"miWUseStandardLayout"}), layout("Standard"));

    // ---- Wizard
    add(names({"miWizBreadCrumb"}), call(&F::NewBreadCrumbWizard), needs(&FrameOperations::NewBreadCrumbWizard),
        kWaitsForTextWizards);
    add(names({"miWizLink"}), call(&F::NewLinkWizard), needs(&FrameOperations::NewLinkWizard), kWaitsForTextWizards);
    add(names({"miWizLayout"}), call(&F::NewLayoutWizard), needs(&FrameOperations::NewLayoutWizard),
        kWaitsForWizards);
    add(names({"miWizNavbar"}), call(&F::NewNavbarWizard), needs(&FrameOperations::NewNavbarWizard),
        kWaitsForTextWizards);

    // ---- Help
    add(names({"mnuHManual", "miHManualContents"}), manual(""));
    add(names({"miHManualFile"}), manual("File"));
    add(names({"miHManualEdit"}), manual("Edit"));
    add(names({"miHManualStyle"}), manual("Style"));
    add(names({"miHManualStatement"}), manual("Statement"));
    add(names({"miHManualPreview"}), manual("Preview"));
    add(names({"miHManualWindow"}), manual("Window"));
    add(names({"miHManualHandCoding"}), manual("HandCoding"));
    add(names({"miHManualPropertiesEditors"}), manual("Properties"));
    add(names({"miHManualPalettes"}), manual("Palettes"));
    add(names({"miHManualWorkSpace"}), manual("WorkSpace"));
    add(names({"miHManualOptions"}), manual("Options"));
    add(names({"miHManualIndex"}), manual("Index"));
    add(names({"miHTutorial"}), [](frmMain &, const QString &) { ShowTutorial(); });
    add(names({"miHAbout"}), call(&F::About), needs(&FrameOperations::About), kWaitsForHelpPages);
    add(names({"miHFAQ"}), call(&F::FAQ), needs(&FrameOperations::FAQ), kWaitsForHelpPages);
    add(names({"miHTips"}), call(&F::Tips), needs(&FrameOperations::Tips), kWaitsForHelpPages);
    add(names({"miHOnlineContact"}), web("Contact"));
    add(names({"miHOnlineCourses"}), web("Courses"));
    add(names({"miHOnlineResources"}), web("Resources"));
    add(names({"miHBetaBlog"}), web("BetaBlog"));
    add(names({"miHQuenlithBlog"}), web("QuenlithBlog"));
    add(names({"miHStandardsBlog"}), web("StandardsBlog"));
    add(names({"miHMailingList"}), web("MailingList"));
    add(names({"miHNewsgroup"}), web("NewsGroup"));
    // The items of the blogs, resources and books submenus pass their own name as the link key.
    for (const WebLink &link : WebLinks()) {
        if (!link.group.isEmpty())
            add(QStringList{link.key}, [](frmMain &, const QString &name) { OpenWebLink(name); });
    }
}

const CommandDispatch::Row *CommandDispatch::rowOf(const QString &name) const
{
    const auto found = m_index.constFind(name);
    return found == m_index.constEnd() ? nullptr : &m_rows.at(size_t(found.value()));
}

bool CommandDispatch::dsMain_ToolClick(const QString &name)
{
    const Row *row = rowOf(name);
    if (!row)
        return false;
    // A tool that waits for its operation is disabled; a click that still arrives (a shortcut) does nothing.
    if (row->available && !row->available(m_operations))
        return true;
    // A notice answers the command before: this command says what it has to say, or the bar is clear.
    guardedStep([&] { m_frame->ShowStatusMessage(QString()); });
    // A command from the keyboard, a menu or the bar works on the rule at the caret now, even when the caret
    // moved there a moment ago and the views have not followed it yet.
    guardedStep([&] {
        if (SheetDocument *document = m_frame->frontDocument())
            document->askView(SheetDocument::ViewAsk::CatchUp);
    });
    guardedStep([&] { row->action(*m_frame, name); });
    // A command may have opened or closed a sheet or set a preview browser.
    guardedStep([&] { refreshToolsThatNeedSomething(); });
    return true;
}

bool CommandDispatch::hasAction(const QString &name) const
{
    return rowOf(name) != nullptr;
}

QStringList CommandDispatch::actionNames() const
{
    QStringList result;
    for (const Row &row : m_rows)
        for (const QString &name : row.names)
            if (rowOf(name) == &row)
                result << name;
    return result;
}

bool CommandDispatch::isWaiting(const QString &name) const
{
    const Row *row = rowOf(name);
    return row && row->available && !row->available(m_operations);
}

QString CommandDispatch::waitingFor(const QString &name) const
{
    return isWaiting(name) ? rowOf(name)->waitingFor : QString();
}

QStringList CommandDispatch::waitingTools() const
{
    QStringList result;
    for (const QString &name : actionNames())
        if (isWaiting(name))
            result << name;
    return result;
}

// ---- other events --------------------------------------------------------------------------------

bool CommandDispatch::editorsBusy() const
{
    return sharedEditorFlags().Busy();
}

void CommandDispatch::dsMain_ComboChange(const QString &name, const QString &text, DocumentPane *typedIn)
{
    frmMain &frame = *m_frame;
    bool *flag = nullptr;
    int number = 0;
    if (name == QLatin1String("cbBPFontFamily")) {
        flag = &frame.SettingFontFamily;
        number = CoreProperty::FontFamily;
    } else if (name == QLatin1String("cbBPFontSize")) {
        flag = &frame.SettingFontSize;
        number = CoreProperty::FontSize;
    } else {
        return;
    }
    // The program's own writes into the combo, or into the text, are not edits to write back.
    if (*flag || editorsBusy())
        return;
    // Into the sheet the edit was made for, which another one may have replaced in front since.
    StyleSheetDocument *window = typedIn ? frmMain::documentOf(typedIn) : frame.ActiveDocument();
    FlagRaise raise(*flag);
    guardedStep([&] { frame.PropertyHasChanged(text, number, window); });
}

void CommandDispatch::dsMain_DockWindowGotFocus()
{
    m_frame->SetCurrentForm(QStringLiteral("Editor"));
}

void CommandDispatch::dsMain_DocumentGotFocus()
{
    m_frame->SetCurrentForm(QStringLiteral("Document"));
}

void CommandDispatch::dsMain_DocumentActivate(DocumentPane *pane)
{
    // First what a sheet makes possible at all; the window then sets what depends on its own state.
    refreshToolsThatNeedSomething();
    if (StyleSheetDocument *window = frmMain::documentOf(pane))
        guardedStep([&] { window->Activate(); });
}

void CommandDispatch::dsMain_DocumentDeactivate(DocumentPane *pane)
{
    if (StyleSheetDocument *window = frmMain::documentOf(pane))
        guardedStep([&] { window->Deactivate(); });
}

void CommandDispatch::dsMain_DocumentQueryClose(DocumentPane *pane, bool *cancel)
{
    // The pane that closes is the one asked about, active or not: its own window asks its own save question.
    StyleSheetDocument *window = frmMain::documentOf(pane);
    if (!window || !cancel)
        return;
    DockStudio *ds = m_frame->dsMain();
    const bool wasActive = ds->activeDocument() == pane;
    bool mayClose = false;
    // A window that fails to answer keeps its pane: its edits are worth more than the close.
    guardedStep([&] { mayClose = window->DoHide(); });
    *cancel = !mayClose;
    if (*cancel) {
        // The pane stays, and it is where the user's attention now is. Asked to close, its window put its
        // tools away: they come back from the window now in front.
        if (wasActive)
            followFrontWindow();
        else
            guardedStep([&] { pane->activate(); });
        return;
    }
    // Once the pane is gone the frame follows the window then in front (frmMain::OpenNewStyleSheet), whether the
    // closed pane was in front or behind it.
    if (wasActive) {
        // The document that followed the closed one takes its place once the pane is gone.
        QPointer<DocumentPane> next = pane->next();
        if (next) {
            QTimer::singleShot(0, this, [next] {
                if (next)
                    guardedStep([&] { next->activate(); });
            });
        }
    }
}

void CommandDispatch::dsMain_DockWindowClosed(const QString &dockName)
{
    for (const auto &[dock, tool] : kPaletteTools) {
        if (dockName == QLatin1String(dock)) {
            m_frame->dsMain()->setToolChecked(QString::fromLatin1(tool), 0);
            return;
        }
    }
}

void CommandDispatch::Form_OLEDragDrop(const QStringList &paths)
{
    // Each file on its own: one that cannot be opened does not keep the others from opening.
    for (const QString &path : paths)
        guardedStep([&] { m_frame->OpenOneStyleSheet(path); });
}

void CommandDispatch::acceptFileDrops(QWidget *widget)
{
    if (!widget || m_dropTargets.contains(widget))
        return;
    m_dropTargets << widget;
    connect(widget, &QObject::destroyed, this, [this, widget] { m_dropTargets.removeAll(widget); });
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

bool CommandDispatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        if (auto *window = qobject_cast<DockWindow *>(watched)) {
            for (const auto &[dock, tool] : kPaletteTools) {
                if (window->objectName() == QLatin1String(dock))
                    m_frame->dsMain()->setToolChecked(QString::fromLatin1(tool), window->isHidden() ? 0 : 1);
            }
        }
        return QObject::eventFilter(watched, event);
    }
    if (watched != m_frame && !m_dropTargets.contains(watched))
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (m_operations.OpenOneStyleSheet && !droppedFiles(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList paths = droppedFiles(drop->mimeData());
        if (!paths.isEmpty()) {
            drop->acceptProposedAction();
            Form_OLEDragDrop(paths);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
