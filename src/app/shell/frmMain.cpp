#include "shell/frmMain.h"

#include "platform/AccessKeys.h"

#include "document/SheetDocument.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <utility>

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include "properties/qnPropertiesEditor.h"
#include "selectors/qnSelectorPalette.h"
#include "shell/CommandDispatch.h"
#include "shell/CommandTable.h"
#include "shell/DataFolders.h"
#include "shell/FrameIcons.h"
#include "shell/FrontDocumentViews.h"
#include "document/qnStyleSheetWindowEnvironment.h"
#include "shell/HelpLinks.h"
#include "shell/ObjectLookup.h"
#include "model/SuggestedValues.h"
#include "shell/PaletteInterfaces.h"
#include "shell/RecentFiles.h"
#include "shell/SettingsCheck.h"
#include "shell/Preferences.h"
#include "shell/StyleSheetDocument.h"
#include "shell/TempFiles.h"
#include "shell/IsolatedText.h"
#include "shell/NativePaths.h"
#include "shell/WindowCaptions.h"
#include "support/FeaturePagePalettes.h"
#include "support/fwCompatabilityBar.h"

// One row per palette, in the order OpenPalettes creates them.
struct frmMain::PaletteRow {
    const char *dock;
    const char *caption;
    const char *form;
};

namespace {

const frmMain::PaletteRow kPalettes[] = {
    {"dwSelectorsEditor", "Statement List", "qnSelectorPalette"},
    {"dwPropertiesEditor", "Properties", "qnPropertiesEditor"},
    {"dwBrowserSupport", "Support Watcher: Type Selector", "fwCompatabilityBar"},
    {"dwCompatibility", "Compatibility Info: Contents", "frmCompatability"},
    {"dwInfo", "Info: Contents", "frmInfo"},
    {"dwPreview", "Quenlith Preview", "frmPreview"},
    {"dwPreviewRule", "Preview Current Rule", "fwRulePreview"},
};

enum PaletteIndex { SelectorsRow, PropertiesRow, SupportRow, CompatibilityRow, InfoRow, PreviewRow, RuleRow };

// The FeatureCode of the type selector, which the support watcher shows first.
constexpr int kTypeSelectorFeature = 5;

const QString kDwProperties = QStringLiteral("dwPropertiesEditor");
const QString kDwSelectors = QStringLiteral("dwSelectorsEditor");
const QString kDwSupport = QStringLiteral("dwBrowserSupport");
const QString kDwCompatibility = QStringLiteral("dwCompatibility");
const QString kDwInfo = QStringLiteral("dwInfo");
const QString kDwPreview = QStringLiteral("dwPreview");
const QString kDwPreviewRule = QStringLiteral("dwPreviewRule");
const QString kCaretPanel = QStringLiteral("CaretPosition");
const QString kTypingModePanel = QStringLiteral("TypingMode");

// Until a palette is plugged in, its dock window hosts one of these: an empty form that answers every call of
// its interface with nothing.
template <class Interface>
class PlaceholderPalette : public QWidget, public Interface
{
public:
    using QWidget::QWidget;
};

QWidget *placeholderFor(int row, QWidget *parent)
{
    switch (row) {
    case SelectorsRow: return new PlaceholderPalette<SelectorPalette>(parent);
    case PropertiesRow: return new PlaceholderPalette<PropertiesPalette>(parent);
    case SupportRow: return new PlaceholderPalette<SupportWatcherPalette>(parent);
    case CompatibilityRow: return new PlaceholderPalette<CompatibilityPalette>(parent);
    case InfoRow: return new PlaceholderPalette<InfoPalette>(parent);
    case PreviewRow: return new PlaceholderPalette<PreviewPalette>(parent);
    default: return new PlaceholderPalette<RulePreviewPalette>(parent);
    }
}

// Runs one step of a sequence whose steps are independent: a step that fails is skipped, the next one runs.
template <class Step>
void guarded(Step &&step)
{
    try {
        step();
    } catch (...) {
    }
}

} // namespace

// The status bar's notice: whole where it fits, else shortened in the middle so both its start and its end (the
// file a path names) stay readable, with the whole text as its tool tip. It takes the room the caret position
// leaves and never pushes that aside.
//
// Two owners write it. A command's notice answers what was just asked, and goes when the next command (or the
// caret's move) replaces it. The bar's reason stands while the bar stays disabled where the caret is, and is set
// afresh each time the bar is: it shows whenever no command's notice is current, so neither owner takes away
// what the other still has to say.
class StatusNotice : public QLabel
{
public:
    explicit StatusNotice(QWidget *parent) : QLabel(parent)
    {
        setObjectName(QStringLiteral("StatusNotice"));
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    void setNotice(const QString &text)
    {
        m_notice = text;
        fit();
    }
    void setBarReason(const QString &text)
    {
        m_barReason = text;
        fit();
    }
    QString notice() const { return m_notice; }
    QString shown() const { return m_notice.isEmpty() ? m_barReason : m_notice; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    void fit()
    {
        const QString whole = shown();
        setToolTip(whole);
        QString line = whole;
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        setText(fontMetrics().elidedText(line, Qt::ElideMiddle, std::max(0, contentsRect().width())));
    }
    QString m_notice;
    QString m_barReason;
};

QString frmMain::applicationTitle()
{
    return QStringLiteral("Quenlith 3.5");
}

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent), m_dsMain(new DockStudio(this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(applicationTitle());
    m_dsMain->setObjectName(QStringLiteral("dsMain"));
    buildCommandBars();
    buildDockWindows();
    buildStatusBar();
    setPaletteFactory(QStringLiteral("qnPropertiesEditor"),
                      [](QWidget *parent) -> QWidget * { return new qnPropertiesEditor(parent); });
    setPaletteFactory(QStringLiteral("qnSelectorPalette"),
                      [](QWidget *parent) -> QWidget * { return new qnSelectorPalette(parent); });
    setPaletteFactory(QStringLiteral("fwCompatabilityBar"),
                      [](QWidget *parent) -> QWidget * { return new fwCompatabilityBar(parent); });
    setPaletteFactory(QStringLiteral("frmCompatability"),
                      [](QWidget *parent) -> QWidget * { return new frmCompatability(parent); });
    setPaletteFactory(QStringLiteral("frmInfo"), [](QWidget *parent) -> QWidget * { return new frmInfo(parent); });
    registerMainForm(this);
    m_commandDispatch = new CommandDispatch(this);
    connect(m_dsMain, &DockStudio::documentActivate, this, [this] { refreshDocumentCaptions(); });
    // One signal whenever the document in front changes, the last window's close included.
    connect(m_dsMain, &DockStudio::documentActivate, this, &frmMain::tellFrontIfChanged);
    connect(m_dsMain, &DockStudio::documentDeactivate, this, &frmMain::tellFrontIfChanged);
    // The statements palette, the Properties palette and the bar show the front document, whichever it is.
    m_frontViews = new FrontDocumentViews(defaultStyleSheetWindowEnvironment(), this);
    connect(this, &frmMain::frontDocumentChanged, m_frontViews, &FrontDocumentViews::follow);
    m_paletteShownRefresh.setSingleShot(true);
    m_paletteShownRefresh.setInterval(0);
    connect(&m_paletteShownRefresh, &QTimer::timeout, this, [this] {
        SheetDocument *document = frontDocument();
        if (!document)
            return;
        // Where the caret is now: a move the window has not followed yet is taken up first.
        guarded([&] { document->askView(SheetDocument::ViewAsk::CatchUp); });
        guarded([&] { m_frontViews->showAfresh(SheetDocument::AllRuleViews | SheetDocument::RulePreviewView, true); });
    });
    // The font-family suggestions end with the fonts the front style sheet uses.
    SetCurrentFontsListProvider([] {
        SheetDocument *document = frontSheetDocument();
        return document ? document->model().GetAllFonts() : QStringList();
    });
}

frmMain::~frmMain()
{
    if (GetMainForm() == this)
        SetCurrentFontsListProvider(nullptr);
    unregisterMainForm(this);
}

// ---- building the design -----------------------------------------------------------------------

void frmMain::buildCommandBars()
{
    for (const CommandTool &row : commandTools()) {
        const QString name = QString::fromLatin1(row.name);
        QAction *action = m_dsMain->addTool(name, row.kind, QString::fromUtf8(row.caption));
        action->setToolTip(commandToolTip(row));
        if (row.description)
            action->setStatusTip(QString::fromUtf8(row.description));
        if (row.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        if (row.icon)
            action->setIcon(frameIcon(QString::fromLatin1(row.icon)));
        if (row.kind == ToolKind::Colour)
            m_dsMain->setToolColour(name, -1);
    }

    // Menus, built from the top-level ones down; a menu named as an item becomes a submenu there.
    const std::vector<CommandMenu> &menus = commandMenus();
    auto findMenu = [&menus](const char *name) -> const CommandMenu * {
        for (const CommandMenu &menu : menus)
            if (qstrcmp(menu.name, name) == 0)
                return &menu;
        return nullptr;
    };
    std::function<void(const CommandMenu &, QMenu *)> fill = [&](const CommandMenu &spec, QMenu *menu) {
        for (const char *item : spec.items) {
            if (qstrcmp(item, "-") == 0) {
                menu->addSeparator();
            } else if (qstrcmp(item, "*windows") == 0) {
                m_dsMain->attachWindowList(menu, nullptr);
            } else if (qstrncmp(item, "*links:", 7) == 0) {
                const QString group = QString::fromUtf8(item + 7);
                QString keys;
                for (const WebLink &link : WebLinks()) {
                    if (link.group != group)
                        continue;
                    QAction *action =
                        m_dsMain->addTool(link.key, ToolKind::Button, withFreeAccessKey(link.caption, keys));
                    action->setToolTip(link.caption);
                    action->setStatusTip(link.address);
                    m_dsMain->placeTool(menu, link.key);
                }
            } else if (const CommandMenu *sub = findMenu(item)) {
                fill(*sub, m_dsMain->addMenu(QString::fromLatin1(sub->name), QString::fromUtf8(sub->caption), menu));
            } else {
                m_dsMain->placeTool(menu, QString::fromLatin1(item));
            }
        }
    };
    for (const CommandMenu &spec : menus) {
        if (spec.topLevel)
            fill(spec, m_dsMain->addMenu(QString::fromLatin1(spec.name), QString::fromUtf8(spec.caption)));
    }

    // The two Help submenus named after the program's maker say what they hold.
    const std::pair<const char *, const char *> menuTips[] = {
        {"mnuHOnline", "Quenlith's own pages (contact, courses, CSS resources) and the CSS mailing list and newsgroup"},
        {"mnuHBlogs", "News pages: Quenlith, the tools still being built, and web standards"},
    };
    for (const auto &[name, tip] : menuTips) {
        if (QMenu *menu = m_dsMain->menu(QString::fromLatin1(name)))
            menu->menuAction()->setStatusTip(QString::fromUtf8(tip));
    }

    // Drop-down tools show a menu of the set beside their button.
    for (const CommandTool &row : commandTools()) {
        if (row.dropMenu)
            m_dsMain->tool(QString::fromLatin1(row.name))->setMenu(m_dsMain->menu(QString::fromLatin1(row.dropMenu)));
    }

    for (const CommandBar &spec : commandBars()) {
        QToolBar *bar = m_dsMain->addToolbar(QString::fromUtf8(spec.name), QString::fromUtf8(spec.caption));
        for (const char *item : spec.items) {
            if (qstrcmp(item, "-") == 0)
                bar->addSeparator();
            else
                m_dsMain->placeTool(bar, QString::fromLatin1(item));
        }
    }
    // The third toolbar onwards start a second row, so the first row is not crowded past the frame's width.
    insertToolBarBreak(m_dsMain->toolbar(QStringLiteral("Text Editing")));

    const QString family = QStringLiteral("cbBPFontFamily");
    const QString size = QStringLiteral("cbBPFontSize");
    for (const QString &entry : presetFontFamilies())
        m_dsMain->addComboEntry(family, entry);
    for (const QString &entry : presetFontSizes())
        m_dsMain->addComboEntry(size, entry);
    m_dsMain->setComboText(family, QString());
    m_dsMain->setComboText(size, QString());
    m_dsMain->comboBox(family)->setMinimumContentsLength(16);
    m_dsMain->comboBox(family)->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_dsMain->comboBox(size)->setMinimumContentsLength(5);
    m_dsMain->comboBox(size)->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void frmMain::buildDockWindows()
{
    for (const PaletteRow &row : kPalettes)
        m_dsMain->addDockWindow(QString::fromLatin1(row.dock), QString::fromUtf8(row.caption));
    // Without a layout file the frame opens in the standard arrangement.
    arrangePalettesAsStandard();
}

void frmMain::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    m_statusNotice = new StatusNotice(bar);
    bar->addWidget(m_statusNotice, 1);
    auto *caret = new QLabel(bar);
    caret->setObjectName(kCaretPanel);
    caret->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Line 00000 Col 0000")));
    bar->addPermanentWidget(caret);
    m_statusPanels.insert(kCaretPanel, caret);
    // Whether typing inserts or overwrites (the Insert key switches): "INS" or "OVR".
    auto *mode = new QLabel(bar);
    mode->setObjectName(kTypingModePanel);
    mode->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral(" OVR ")));
    mode->setAlignment(Qt::AlignCenter);
    bar->addPermanentWidget(mode);
    m_statusPanels.insert(kTypingModePanel, mode);
}

// ---- factories ----------------------------------------------------------------------------------

void frmMain::setPaletteFactory(const QString &formName, FormFactory factory)
{
    m_paletteFactories.insert(formName, std::move(factory));
}

void frmMain::setDocumentFactory(FormFactory factory)
{
    m_documentFactory = std::move(factory);
}

void frmMain::setPreviewPageMaker(std::function<QString()> maker)
{
    m_previewPageMaker = std::move(maker);
}

// ---- document windows ---------------------------------------------------------------------------

StyleSheetDocument *frmMain::OpenNewStyleSheet(const QString &text)
{
    const int number = ++m_newWindowCounter;

    QWidget *form = nullptr;
    guarded([&] {
        if (m_documentFactory)
            form = m_documentFactory(nullptr);
    });
    auto *document = dynamic_cast<StyleSheetDocument *>(form);
    if (!document) {
        delete form;
        auto *placeholder = new PlaceholderStyleSheetDocument();
        form = placeholder;
        document = placeholder;
    }
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("qnStyleSheetWindow"));

    // The frame's keys are the frame's: the source editor gives up its own bindings of them (Ctrl+U would
    // lower-case instead of underlining, Ctrl+Z would undo past the frame's Undo).
    const QList<QsciScintilla *> editors = form->findChildren<QsciScintilla *>();
    for (QsciScintilla *editor : editors) {
        releaseFrameKeys(editor);
        // Files dropped on the text open as files dropped on the frame do, rather than go in as their names.
        m_commandDispatch->acceptFileDrops(editor);
        m_commandDispatch->acceptFileDrops(editor->viewport());
    }

    const QString caption = QStringLiteral("style_sheet_%1.css").arg(number);
    form->setWindowTitle(caption);
    document->SetTag(QString::number(number));
    DocumentPane *pane = m_dsMain->addDocument(form, caption);
    document->SetDockStudioWindow(pane);
    QPointer<frmMain> frame(this);
    document->SetStateObserver([frame] {
        if (frame)
            frame->refreshDocumentCaptions();
    });
    // Once the pane is gone, the title names the sheet that took its place, or none, and the commands, palettes
    // and previews show that sheet, or that there is none.
    connect(pane, &QObject::destroyed, this, [this] {
        QTimer::singleShot(0, this, [this] {
            refreshDocumentCaptions();
            // The views follow the document now in front, shown afresh only when it is another than before: the
            // one that came to the front as the pane went was shown then.
            tellFrontIfChanged();
            m_commandDispatch->followFrontWindow(CommandDispatch::FrontShown::Already);
        });
    });
    guarded([&] { document->SetText(text); });
    guarded([&] { document->StyleSheetWindowActivated(); });
    if (!text.isEmpty())
        guarded([&] { document->SetIsDirty(true); });
    refreshDocumentCaptions();
    return document;
}

QString frmMain::documentCaption(StyleSheetDocument *document)
{
    if (!document)
        return QString();
    return document->IsDirty() ? document->caption() + QLatin1Char('*') : document->caption();
}

void frmMain::refreshDocumentCaptions()
{
    // Two sheets of the same name (a/same.css, b/same.css) are told apart by their folders; a very long name
    // loses its middle, so its extension and the tab strip, the title and the Window menu stay in reach. The
    // full path is in the tab's tooltip.
    const QList<DocumentPane *> panes = m_dsMain->documents();
    QList<StyleSheetDocument *> documents;
    QList<WindowName> names;
    for (DocumentPane *pane : panes) {
        StyleSheetDocument *document = documentOf(pane);
        documents << document;
        names << (document ? WindowName{document->caption(), ReadablePath(document->GetFile())} : WindowName{});
    }
    const QStringList distinct = DistinctWindowCaptions(names);
    QString activeCaption;
    StyleSheetDocument *active = ActiveDocument();
    for (qsizetype i = 0; i < panes.size(); ++i) {
        StyleSheetDocument *document = documents[i];
        if (!document)
            continue;
        const QString shown = ElideMiddle(distinct[i], kCaptionChars);
        const QString caption = document->IsDirty() ? shown + QLatin1Char('*') : shown;
        if (panes[i]->caption() != caption)
            panes[i]->setCaption(caption);
        const QString file = ReadablePath(document->GetFile());
        panes[i]->setToolTip(file.isEmpty() ? distinct[i] : file);
        if (document == active)
            activeCaption = shown;
    }
    m_dsMain->refreshDocumentTabs();
    if (!active) {
        setWindowTitle(applicationTitle());
        return;
    }
    // A name written right to left would take the changed mark and the program's name into its own direction:
    // it is set apart as a run of its own.
    QString title = IsolatedText(activeCaption.isEmpty() ? active->caption() : activeCaption);
    if (active->IsDirty())
        title += QLatin1Char('*');
    setWindowTitle(QStringLiteral("%1 - %2").arg(title, applicationTitle()));
}

void frmMain::ShowStatusMessage(const QString &text)
{
    // Not the status bar's own passing message: that one is what a hovered menu item says, and it would both
    // cut this notice off at the caret position and wipe it when the pointer leaves the menu.
    m_statusNotice->setNotice(text);
}

void frmMain::setBarReason(const QString &text)
{
    m_statusNotice->setBarReason(text);
}

QString frmMain::statusMessage() const
{
    return m_statusNotice->notice();
}

QString frmMain::statusBarNotice() const
{
    return m_statusNotice->shown();
}

void frmMain::ShowNoStyleSheet()
{
    guarded([&] { EnableCorePropertiesToolbar(false); });
    guarded([&] { SetStatusBarText(kCaretPanel, QString()); });
    guarded([&] { SetStatusBarText(kTypingModePanel, QString()); });
    // The previews show nothing of a sheet that is gone: the preview page on its own, and no rule.
    guarded([&] {
        auto *preview = palette<PreviewPalette>(kDwPreview);
        if (!preview)
            return;
        const QString previousCSS = GetLastPreviewCSSFile();
        const QString previousHTML = GetLastPreviewHTMLFile();
        const QString page = m_previewPageMaker ? m_previewPageMaker() : QString();
        preview->ShowPreview(page.isEmpty() ? QStringLiteral("about:blank") : page);
        SaveLastPreviewCSSFile(QString());
        SaveLastPreviewHTMLFile(page);
        DeleteOrQueueFile(previousCSS);
        if (previousHTML != page)
            DeleteOrQueueFile(previousHTML);
    });
    guarded([&] {
        if (auto *rule = palette<RulePreviewPalette>(kDwPreviewRule))
            rule->ShowPreview(QStringLiteral("about:blank"));
        DeleteOrQueueFile(GetLastCurrentRulePreviewFile());
        SaveLastCurrentRulePreviewFile(QString());
    });
}

QList<QKeySequence> frmMain::frameShortcuts() const
{
    QList<QKeySequence> keys;
    const QStringList names = m_dsMain->toolNames();
    for (const QString &name : names) {
        if (const QAction *action = m_dsMain->tool(name))
            keys += action->shortcuts();
    }
    return keys;
}

void frmMain::releaseFrameKeys(QsciScintilla *editor) const
{
    if (!editor)
        return;
    const QList<QKeySequence> keys = frameShortcuts();
    const QList<QsciCommand *> commands = editor->standardCommands()->commands();
    for (const QKeySequence &sequence : keys) {
        if (sequence.count() != 1)
            continue;
        const int key = sequence[0].toCombined();
        for (QsciCommand *command : commands) {
            if (command->key() == key)
                command->setKey(0);
            if (command->alternateKey() == key)
                command->setAlternateKey(0);
        }
    }
}

StyleSheetDocument *frmMain::documentOf(DocumentPane *pane)
{
    return pane ? dynamic_cast<StyleSheetDocument *>(pane->hostedForm()) : nullptr;
}

StyleSheetDocument *frmMain::ActiveDocument() const
{
    return documentOf(m_dsMain->activeDocument());
}

SheetDocument *frmMain::frontDocument() const
{
    StyleSheetDocument *front = ActiveDocument();
    return front ? front->sheetDocument() : nullptr;
}

void frmMain::tellFrontIfChanged()
{
    // One signal whenever the document in front changes, the last window's close included.
    SheetDocument *front = frontDocument();
    if (front == m_toldFront.data() && (front || !m_frontTold))
        return;
    m_toldFront = front;
    m_frontTold = front != nullptr;
    emit frontDocumentChanged(front);
}

QWidget *frmMain::ActiveEditor() const
{
    const DockWindow *window = m_dsMain->activeDockWindow();
    return window ? window->hostedForm() : nullptr;
}

QList<StyleSheetDocument *> frmMain::openDocuments() const
{
    QList<StyleSheetDocument *> result;
    const QList<DocumentPane *> panes = m_dsMain->documents();
    for (DocumentPane *pane : panes) {
        if (StyleSheetDocument *document = documentOf(pane))
            result << document;
    }
    return result;
}

// ---- palettes -----------------------------------------------------------------------------------

QWidget *frmMain::createPalette(const PaletteRow &row)
{
    const QString formName = QString::fromLatin1(row.form);
    QWidget *form = nullptr;
    const auto factory = m_paletteFactories.constFind(formName);
    if (factory != m_paletteFactories.constEnd() && factory.value())
        guarded([&] { form = factory.value()(nullptr); });
    if (!form)
        form = placeholderFor(int(&row - kPalettes), nullptr);
    form->setObjectName(formName);
    if (form->windowTitle().isEmpty())
        form->setWindowTitle(QString::fromUtf8(row.caption));
    return form;
}

void frmMain::openPalette(int row)
{
    const PaletteRow &spec = kPalettes[row];
    const QString dockName = QString::fromLatin1(spec.dock);
    m_dsMain->setHostedForm(dockName, createPalette(spec));
    // A palette kept nothing up to date while it was hidden (Hide All Palettes, a start with it closed): once it
    // can be seen again it shows the front document's rule at the caret and its statements, as they stand now.
    // Once for all the palettes shown together, after they are.
    if (row == SelectorsRow || row == PropertiesRow || row == RuleRow) {
        if (DockWindow *window = m_dsMain->dockWindow(dockName)) {
            connect(window, &QDockWidget::visibilityChanged, this, [this](bool visible) {
                if (visible && !m_paletteShownRefresh.isActive())
                    m_paletteShownRefresh.start();
            });
        }
    }
    // The call each palette gets right after it is attached. The info and compatibility pages show their dock
    // windows as they load their first page: after start-up both are shown, whatever the layout held.
    guarded([&] {
        switch (row) {
        case SupportRow:
            if (auto *watcher = palette<SupportWatcherPalette>(dockName))
                watcher->SetUpWarnings(kTypeSelectorFeature);
            break;
        case CompatibilityRow:
            if (auto *page = palette<CompatibilityPalette>(dockName))
                page->ShowCompatabilityInfo(0);
            break;
        case InfoRow:
            if (auto *page = palette<InfoPalette>(dockName))
                page->ShowInfo(QStringLiteral("0"));
            break;
        case PreviewRow:
            // Only a preview that can be seen shows a page at start-up.
            if (m_dsMain->isDockWindowVisible(dockName) && m_previewPageMaker) {
                if (auto *preview = palette<PreviewPalette>(dockName)) {
                    const QString page = m_previewPageMaker();
                    if (!page.isEmpty())
                        preview->ShowPreview(page);
                }
            }
            break;
        default:
            break;
        }
    });
}

void frmMain::OpenPalettes()
{
    OpenSelectorPalette();
    OpenPropertiesEditor();
    OpenBrowserSupportWindow();
    OpenCompatabilityWindow();
    OpenInfoWindow();
    OpenPreviewWindow();
    OpenPreviewRuleWindow();
}

void frmMain::OpenSelectorPalette() { openPalette(SelectorsRow); }
void frmMain::OpenPropertiesEditor() { openPalette(PropertiesRow); }
void frmMain::OpenBrowserSupportWindow() { openPalette(SupportRow); }
void frmMain::OpenCompatabilityWindow() { openPalette(CompatibilityRow); }
void frmMain::OpenInfoWindow() { openPalette(InfoRow); }
void frmMain::OpenPreviewWindow() { openPalette(PreviewRow); }
void frmMain::OpenPreviewRuleWindow() { openPalette(RuleRow); }

void frmMain::dock(const QString &dockName, int code, int widthTwips, int heightTwips, const QString &with)
{
    guarded([&] { m_dsMain->dockWindowTo(dockName, code, with); });
    guarded([&] { m_dsMain->setDockWindowVisible(dockName, true); });
    if (widthTwips > 0)
        guarded([&] { m_dsMain->setDockedWidth(dockName, widthTwips); });
    if (heightTwips > 0)
        guarded([&] { m_dsMain->setDockedHeight(dockName, heightTwips); });
}

frmMain::PaletteSizes frmMain::paletteSizes() const
{
    // The design's sizes are the least each palette gets; on a larger window the palettes grow with it, so the
    // preview shows a page rather than three lines, and the columns hold their palettes' captions whole.
    const auto twipsX = [this](int pixels) { return pixels * 1440 / std::max(1, logicalDpiX()); };
    const auto twipsY = [this](int pixels) { return pixels * 1440 / std::max(1, logicalDpiY()); };
    const QFontMetrics metrics = fontMetrics();
    // A caption, with room for the title bar's buttons or a tab's margins.
    const auto captionWidth = [&metrics](int row) {
        return metrics.horizontalAdvance(QString::fromUtf8(kPalettes[row].caption)) + 5 * metrics.height();
    };
    PaletteSizes sizes;
    sizes.left = std::max(3000, twipsX(std::max({captionWidth(InfoRow), captionWidth(CompatibilityRow), width() / 6})));
    sizes.right = std::max(5775, twipsX(width() * 3 / 10));
    // The rule preview leaves the page preview the width of its toolbar.
    sizes.rule = twipsX(std::max(captionWidth(RuleRow), width() / 5));
    sizes.bottom = std::max(1500, twipsY(height() / 4));
    // The palette under the Properties palette (the support watcher's slots take two or three rows) is no taller
    // than it needs, which leaves the Properties palette room for a whole editor on a small screen.
    sizes.belowProperties = std::min(3000, twipsY(8 * metrics.height()));
    return sizes;
}

void frmMain::arrangePalettesAsStandard()
{
    const PaletteSizes sizes = paletteSizes();
    HidePalettes();
    dock(kDwProperties, DockRight, sizes.right, 0);
    dock(kDwSupport, DockRight, 0, sizes.belowProperties);
    dock(kDwSelectors, DockLeft, sizes.left, 5000);
    dock(kDwInfo, DockLeft, sizes.left, 0);
    dock(kDwCompatibility, DockWith, sizes.left, 5000, kDwInfo);
    dock(kDwSupport, DockRight, 0, sizes.belowProperties);
    dock(kDwPreview, DockBottom, 0, sizes.bottom);
    dock(kDwPreviewRule, DockBottom, sizes.rule, sizes.bottom);
}

void frmMain::ShowPalettes()
{
    arrangePalettesAsStandard();
    // The properties palette redraws its editor at its new size.
    guarded([&] {
        if (auto *properties = palette<PropertiesPalette>(kDwProperties))
            properties->RefreshCurrentEditor();
    });
}

void frmMain::HidePalettes()
{
    const QList<DockWindow *> windows = m_dsMain->dockWindows();
    for (DockWindow *window : windows)
        guarded([&] { window->hide(); });
}

void frmMain::ShowFloatingWindow(const QString &dockName)
{
    if (!m_dsMain->setDockWindowVisible(dockName, true))
        return;
    // The support watcher follows the caret; it must not take the focus from the document.
    if (dockName != kDwSupport)
        m_dsMain->activateDockWindow(dockName);
}

void frmMain::ChangeBandCaption(const QString &dockName, const QString &caption)
{
    m_dsMain->setDockWindowCaption(dockName, caption);
}

QWidget *frmMain::GetFloatingWindow(const QString &dockName) const
{
    return m_dsMain->hostedForm(dockName);
}

QWidget *frmMain::FindEditor(const QString &formName) const
{
    if (formName.isEmpty())
        return nullptr;
    const QList<DockWindow *> windows = m_dsMain->dockWindows();
    for (const DockWindow *window : windows) {
        QWidget *form = window->hostedForm();
        if (form && form->objectName() == formName)
            return form;
    }
    const QList<DocumentPane *> panes = m_dsMain->documents();
    for (const DocumentPane *pane : panes) {
        QWidget *form = pane->hostedForm();
        if (form && form->objectName() == formName)
            return form;
    }
    return nullptr;
}

bool frmMain::IsEditorOpen(const QString &formName) const
{
    // A palette counts as shown while its form is, even when its dock window is hidden.
    const QWidget *form = FindEditor(formName);
    return form && !form->isHidden();
}

bool frmMain::GetActiveControl(QWidget *control)
{
    for (QWidget *current = control; current;) {
        if (qobject_cast<QLineEdit *>(current) || qobject_cast<QComboBox *>(current)
            || qobject_cast<QTextEdit *>(current) || qobject_cast<QPlainTextEdit *>(current)
            || qobject_cast<QAbstractSpinBox *>(current) || current->testAttribute(Qt::WA_InputMethodEnabled))
            return true;
        QWidget *inner = current->focusWidget();
        if (!inner || inner == current || !current->isAncestorOf(inner))
            return false;
        current = inner;
    }
    return false;
}

void frmMain::ShowInfo(int featureCode)
{
    // Without the info palette there is no page to show, and its dock window stays as it is.
    auto *page = dynamic_cast<InfoPalette *>(FindLoadedForm(QStringLiteral("frmInfo")));
    if (!page)
        return;
    guarded([&] { page->ShowInfo(QString::number(featureCode)); });
    m_dsMain->activateDockWindow(kDwInfo);
}

void frmMain::ShowCompatabilityInfo(int featureCode)
{
    auto *page = dynamic_cast<CompatibilityPalette *>(FindLoadedForm(QStringLiteral("frmCompatability")));
    if (!page)
        return;
    guarded([&] { page->ShowCompatabilityInfo(featureCode); });
    m_dsMain->activateDockWindow(kDwCompatibility);
}

void frmMain::ShowCurrentInfo()
{
    if (auto *watcher = dynamic_cast<SupportWatcherPalette *>(FindLoadedForm(QStringLiteral("fwCompatabilityBar"))))
        guarded([&] { watcher->ShowInfo(); });
}

void frmMain::ShowCurrentCompatabilityInfo()
{
    if (auto *watcher = dynamic_cast<SupportWatcherPalette *>(FindLoadedForm(QStringLiteral("fwCompatabilityBar"))))
        guarded([&] { watcher->ShowCompatabilityInfo(); });
}

void frmMain::OpenPropertyEditor(const QString &editorName)
{
    const QString formName = QStringLiteral("qnPropertiesEditor");
    if (!IsEditorOpen(formName))
        OpenPropertiesEditor();
    if (auto *properties = dynamic_cast<PropertiesPalette *>(FindEditor(formName)))
        guarded([&] { properties->OpenPropertyEditor(editorName); });
}

void frmMain::SetUpAutoSelectEditors()
{
    const int value = GetAutoSelectEditors();
    if (auto *properties = palette<PropertiesPalette>(kDwProperties))
        guarded([&] { properties->SetAutoSelectEditors(value != 0); });
}

bool frmMain::SetStatusBarText(const QString &panelKey, const QString &text)
{
    QLabel *panel = m_statusPanels.value(panelKey);
    if (!panel)
        return false;
    panel->setText(text);
    return true;
}

QString frmMain::statusBarText(const QString &panelKey) const
{
    const QLabel *panel = m_statusPanels.value(panelKey);
    return panel ? panel->text() : QString();
}

// ---- layouts and toolbars -----------------------------------------------------------------------

QString frmMain::layoutFilePath() const
{
    if (!m_layoutFilePath.isEmpty())
        return m_layoutFilePath;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("Layouts/current"));
}

void frmMain::setLayoutFilePath(const QString &path)
{
    m_layoutFilePath = path;
}

namespace {
// Lies beside the layout file while a start is under way.
QString startMarkerPath(const QString &layoutFile)
{
    return layoutFile + QStringLiteral(".starting");
}
} // namespace

void frmMain::OpenLayout()
{
    m_layoutReset = false;
    m_layoutSetAside.clear();
    m_lastStartUnfinished = false;
    guarded([&] {
        const QString path = layoutFilePath();
        const QString marker = startMarkerPath(path);
        m_lastStartUnfinished = QFileInfo::exists(marker) || QFileInfo(marker).isSymLink();
        if (m_lastStartUnfinished) {
            // The frame keeps the standard arrangement it has now; the layout is kept for the user under
            // another name, and the one saved at exit takes its place.
            if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
                m_layoutSetAside = SetDamagedFileAside(path);
            return;
        }
        if (m_dsMain->loadLayout(path))
            return;
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
            // Kept for the user under another name, and not written over at exit.
            m_layoutReset = true;
            m_layoutSetAside = SetDamagedFileAside(path);
        }
        // A first run starts from the layout that ships with the program, when there is one.
        const QString shipped = QDir(programDataFolder()).filePath(QStringLiteral("Layouts/current"));
        if (QFileInfo(shipped).isFile())
            m_dsMain->loadLayout(shipped);
    });
    // Noted before anything of the layout comes to life: should this start not come to its end, the next one
    // does not load this layout again.
    guarded([&] {
        const QString marker = startMarkerPath(layoutFilePath());
        QFile::remove(marker);
        if (QDir().mkpath(QFileInfo(marker).absolutePath())) {
            QFile file(marker);
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                file.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n');
        }
    });
    guarded([&] {
        ListTool *list = m_dsMain->listTool(QStringLiteral("MRUFileList"));
        if (!list)
            return;
        const std::optional<QStringList> stored = GetStoredRecentFiles();
        if (stored) {
            QList<ListTool::Entry> entries;
            for (const QString &path : *stored)
                entries.append({path, path});
            list->setEntries(entries);
        }
        m_recentFilesKnown = list->texts();
    });
}

void frmMain::startFinished()
{
    QFile::remove(startMarkerPath(layoutFilePath()));
}

bool frmMain::SaveLayout(QString *cause)
{
    guarded([&] {
        // Every change made through the program was stored as it was made; writing the whole list again would
        // drop what another instance stored since. Only a list changed by other means is written here.
        if (ListTool *list = m_dsMain->listTool(QStringLiteral("MRUFileList")); list && list->texts() != m_recentFilesKnown) {
            SaveRecentFiles(list->texts());
            m_recentFilesKnown = list->texts();
        }
    });
    // A layout file that could not be read and could not be moved aside either is left as it is.
    if (m_layoutReset && m_layoutSetAside.isEmpty() && QFileInfo::exists(layoutFilePath()))
        return false;
    QString why;
    if (m_dsMain->saveLayout(layoutFilePath(), &why))
        return true;
    if (cause)
        *cause = why.isEmpty() ? QStringLiteral("the system reported an error") : why;
    return false;
}

QString frmMain::layoutNotSavedMessage(const QString &cause) const
{
    const QString path = layoutFilePath();
    return QStringLiteral("Quenlith could not save the arrangement of its toolbars and palettes: \"%1\" could not "
                          "be written because %2. %3")
        .arg(ReadablePath(path), cause,
             QFileInfo::exists(path) ? QStringLiteral("The file keeps the layout it held before; the next start uses it.")
                                     : QStringLiteral("The next start uses the standard layout."));
}

void frmMain::ChangeRecentFiles(const std::function<QStringList(const QStringList &)> &change)
{
    ListTool *list = m_dsMain->listTool(QStringLiteral("MRUFileList"));
    if (!list)
        return;
    // The list as stored now, unless this run's own list was changed since it was stored (by other means
    // than this).
    const std::optional<QStringList> stored = GetStoredRecentFiles();
    const QStringList base = stored && list->texts() == m_recentFilesKnown ? *stored : list->texts();
    const QStringList changed = change(base);
    // A save of the file at the top (every Ctrl+S) changes nothing and writes nothing.
    if (!stored || changed != *stored)
        SaveRecentFiles(changed);
    m_recentFilesKnown = changed;
    QList<ListTool::Entry> entries;
    for (const QString &path : changed)
        entries.append({path, path});
    list->setEntries(entries);
}

void frmMain::UseLayout(const QString &layoutName)
{
    HidePalettes();
    if (layoutName == QLatin1String("Standard")) {
        ShowPalettes();
        ShowAllToolbars();
    } else if (layoutName == QLatin1String("Edit")) {
        // The same columns as the standard arrangement, at the frame's size: the Properties palette keeps room
        // for a whole editor over the statement list.
        const PaletteSizes sizes = paletteSizes();
        dock(kDwProperties, DockRight, sizes.right, 0);
        dock(kDwSelectors, DockRight, 0, sizes.belowProperties);
        m_dsMain->setCommandBarVisible(QStringLiteral("Basic Properties"), false);
        for (const char *bar : {"Standard", "Special", "Palettes", "Text Editing"})
            m_dsMain->setCommandBarVisible(QString::fromLatin1(bar), true);
    } else if (layoutName == QLatin1String("Designer")) {
        ShowAllToolbars();
        const PaletteSizes sizes = paletteSizes();
        dock(kDwProperties, DockRight, sizes.right, 0);
        dock(kDwSelectors, DockLeft, sizes.left, 0);
        dock(kDwSupport, DockRight, 0, sizes.belowProperties);
        dock(kDwPreview, DockBottom, 0, sizes.bottom);
    }
    // The palette moved: it shows the front document's rule as it stands.
    guarded([&] { m_frontViews->showAfresh(SheetDocument::PropertiesView); });
}

void frmMain::ShowAllToolbars()
{
    setAllToolbarsVisible(true);
}

void frmMain::HideAllToolbars()
{
    setAllToolbarsVisible(false);
}

void frmMain::setAllToolbarsVisible(bool visible)
{
    // Toolbars only: the menu bar stays as it is.
    const int count = m_dsMain->commandBarCount();
    for (int position = 1; position <= count; ++position) {
        const QString name = m_dsMain->commandBarName(position);
        if (m_dsMain->commandBarKind(name) == int(BarKind::Toolbar))
            m_dsMain->setCommandBarVisible(name, visible);
    }
}

void frmMain::ClearOpenMenu()
{
    ChangeRecentFiles([](const QStringList &) { return QStringList(); });
}
