/*
 * Builds the preview palette and the rule preview palette. frmPreview pairs a chooser of stored
 * preview pages, a toolbar and a browser menu with a web view. Picking a page stores it and asks
 * the frame to preview. Toolbar keys and menu items are routed to frame tools and commands, and
 * dropped local files become preview pages. Both palettes load pages through a PageWhenShown,
 * which holds a page back while its palette is hidden and loads it once shown. The flags m_filling
 * and m_settingUp stop the widgets' own signals from feeding back into the stored settings.
 */
#include "preview/frmPreview.h"

#include "preview/PreviewFiles.h"
#include "platform/AccessKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

#include "preview/PreviewBrowsers.h"
#include "preview/WebBrowserControl.h"
#include "shell/CommandDispatch.h"
#include "shell/FrameCommands.h"
#include "shell/FrameIcons.h"
#include "shell/ObjectLookup.h"
#include "shell/Preferences.h"
#include "shell/TempFiles.h"
#include "shell/MessageReporter.h"
#include "shell/PreviewPageNotice.h"
#include "shell/Registry.h"
#include "shell/frmMain.h"
#include "shell/NativePaths.h"

namespace {
// The browser menu's fixed items: key, text, and the frame's tool that previews in that browser.
struct FixedBrowser {
    const char *key;
    const char *text;
    const char *tool;
};
// Toolbar_ButtonMenuClick matches these keys before any other, so a further browser whose key
// equals one of them would run the fixed tool instead.
const FixedBrowser kFixedBrowsers[] = {
    {"PreviewInIE", "Preview in Default Browser", "miPPreviewInIE"},
    {"PreviewInNS", "Preview in Netscape", "miPPreviewInNS"},
    {"PreviewInOpera", "Preview in Opera", "miPPreviewInOpera"},
    {"PreviewInMozilla", "Preview in Mozilla", "miPPreviewinMoz"},
};

// Empty for null data or data without URLs; otherwise whatever LocalFilesOfUrls keeps of the URLs.
QStringList localFiles(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return QStringList();
    return LocalFilesOfUrls(data->urls());
}
} // namespace

frmPreview::frmPreview(QWidget *parent)
    : QWidget(parent),
      m_livePreview(new QCheckBox(QStringLiteral("Live Preview"), this)),
      m_chooser(new QComboBox(this)),
      m_toolbar(new QToolBar(this)),
      m_browserButton(new QToolButton(this)),
      m_browserMenu(new QMenu(this)),
      m_previewField(new WebBrowserControl(this)), m_page(this, m_previewField)
{
    setObjectName(QStringLiteral("frmPreview"));
    m_livePreview->setObjectName(QStringLiteral("LivePreview"));
    m_chooser->setObjectName(QStringLiteral("PreviewDocumentChooser"));
    m_chooser->setToolTip(QStringLiteral("Choose the preview document"));
    // Long paths must not widen the palette: the list shows them whole when it opens.
    m_chooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_chooser->setMinimumContentsLength(12);
    m_chooser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    m_toolbar->setIconSize(QSize(16, 16));
    m_previewField->setObjectName(QStringLiteral("PreviewField"));
    m_previewField->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Enough of the page to judge a style by, wherever the palette is docked.
    m_previewField->setMinimumHeight(fontMetrics().height() * 10);

    // Each key is both the action's object name and the value handed to Toolbar_ButtonClick. Every
    // call passes a string literal, so the captured pointer stays valid for the action's life.
    auto addButton = [this](const char *key, const char *toolTip, const char *icon) {
        QAction *action = m_toolbar->addAction(frameIcon(QString::fromLatin1(icon)), QString::fromLatin1(toolTip));
        action->setObjectName(QString::fromLatin1(key));
        action->setToolTip(QString::fromLatin1(toolTip));
        connect(action, &QAction::triggered, this, [this, key] { Toolbar_ButtonClick(QString::fromLatin1(key)); });
    };
    addButton("tbLocateFile", "Add New Preview Document...", "list-add");
    addButton("tbClearCurrent", "Remove Current Preview Document", "list-remove");
    addButton("tbPreviewNow", "Preview in Quenlith", "document-print-preview");

    // The split button's face runs the default-browser preview under the same key as the first
    // fixed menu item; its arrow opens the menu.
    m_browserButton->setObjectName(QStringLiteral("PreviewInIE"));
    m_browserButton->setToolTip(QStringLiteral("Preview in Browser..."));
    m_browserButton->setIcon(frameIcon(QStringLiteral("internet-web-browser")));
    m_browserButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_browserButton->setMenu(m_browserMenu);
    m_browserButton->setAutoRaise(true);
    connect(m_browserButton, &QToolButton::clicked, this,
            [this] { Toolbar_ButtonClick(QStringLiteral("PreviewInIE")); });
    m_toolbar->addWidget(m_browserButton);
    // Its buttons stay in view however narrow the palette gets: the page chooser gives way instead.
    m_toolbar->setMinimumWidth(m_toolbar->sizeHint().width());
    for (const FixedBrowser &fixed : kFixedBrowsers) {
        QAction *item = m_browserMenu->addAction(QString::fromLatin1(fixed.text));
        item->setObjectName(QString::fromLatin1(fixed.key));
        item->setData(QString::fromLatin1(fixed.key));
    }
    // Counted right after the fixed items are added. With the four fixed browsers this is 4, and
    // SetupPreviewBrowsers deletes only from index 4 up.
    m_fixedBrowserItems = int(m_browserMenu->actions().size());
    // Every item carries its key in data(), so one handler serves both the fixed and the further
    // browsers.
    connect(m_browserMenu, &QMenu::triggered, this,
            [this](QAction *item) { Toolbar_ButtonMenuClick(item->data().toString()); });

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_chooser, 1);
    top->addWidget(m_toolbar);
    top->addWidget(m_livePreview);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(m_previewField, 1);

    connect(m_livePreview, &QCheckBox::clicked, this, &frmPreview::LivePreview_Click);
    // Index -1 comes from clear() or setCurrentIndex(-1). Any change made while m_filling is
    // raised is a refill, not a user's choice, and is ignored.
    connect(m_chooser, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_filling && index >= 0)
            PreviewDocumentChooser_Click();
    });
    setAcceptDrops(true);

    {
        // Filled quietly: the frame shows a first page itself when the palette can be seen.
        FlagRaise filling(m_filling);
        SetUpPreviewFiles();
    }
    SetupPreviewBrowsers();
    // A wizard, a template or a dialog that sets the preview pages changes what the chooser must show. Told
    // after the command that changed them has finished, so a command that stores several settings is seen
    // once, whole.
    connect(&PreviewPageNotice::instance(), &PreviewPageNotice::changed, this, &frmPreview::followStoredPages,
            Qt::QueuedConnection);
}

// ---- a page shown now or when the palette is shown ---------------------------------------------------------

void PageWhenShown::show(const QString &pagePath)
{
    // A hidden palette keeps only the latest page asked for; each later call replaces it.
    if (!m_palette->isVisible()) {
        m_waiting = pagePath;
        return;
    }
    m_waiting.clear();
    navigate(pagePath);
}

void PageWhenShown::showNothing(const QString &why)
{
    // The waiting page is dropped, so a later paletteShown cannot replace this text with an older
    // page.
    m_waiting.clear();
    guardedStep([&] {
        m_field->Stop();
        m_field->ShowText(why);
    });
}

void PageWhenShown::paletteShown()
{
    if (m_waiting.isEmpty())
        return;
    // After the show has been handled: the view starts its page once the frame's layout has placed it.
    QTimer::singleShot(0, m_palette, [this] {
        // Checked again because the palette may have been hidden, or showNothing may have cleared
        // the page, before the timer fired.
        if (m_waiting.isEmpty() || !m_palette->isVisible())
            return;
        // std::exchange empties m_waiting before loading, so a second timer from a repeated show
        // finds nothing and loads nothing.
        navigate(std::exchange(m_waiting, QString()));
    });
}

void PageWhenShown::navigate(const QString &pagePath)
{
    // The page loads without taking the keyboard from where the user types.
    QPointer<QWidget> focused = QApplication::focusWidget();
    guardedStep([&] {
        m_field->Stop();
        // Each navigation turns silence back on before loading, so the page's script dialogs stay
        // hidden.
        m_field->SetSilent(true);
        m_field->Navigate(pagePath);
    });
    // Focus is moved back only if the load took it. The QPointer is null if the old widget was
    // destroyed meanwhile, and then nothing is done.
    if (focused && QApplication::focusWidget() != focused)
        focused->setFocus();
}

// ---- the preview palette ------------------------------------------------------------------------------------

void frmPreview::ShowPreview(const QString &pagePath)
{
    m_page.show(pagePath);
}

void frmPreview::ShowNoPreview(const QString &why)
{
    m_page.showNothing(why);
}

void frmPreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_page.paletteShown();
}

void frmPreview::SetUpLivePreview(bool on)
{
    // While LivePreview_Click is passing a click on to the frame, m_settingUp is raised, and a
    // call coming back here leaves the box as the user clicked it.
    if (!m_settingUp)
        m_livePreview->setChecked(on);
}

void frmPreview::LivePreview_Click(bool checked)
{
    FlagRaise settingUp(m_settingUp);
    // The frame is told when there is one; otherwise SetLivePreviewOn is called directly.
    if (frmMain *frame = GetMainForm())
        frame->SetLivePreview(checked);
    else
        SetLivePreviewOn(checked);
}

void frmPreview::SetUpPreviewFiles()
{
    {
        // Refilled with no selection while m_filling is raised, so clearing and adding items
        // neither stores nor previews anything.
        FlagRaise filling(m_filling);
        m_chooser->clear();
        m_chooser->addItems(GetAllPreviewFiles());
        m_chooser->setCurrentIndex(-1);
    }
    // Selecting the current page stores it again and previews the front style sheet on it.
    const int current = m_chooser->findText(GetPreviewFile(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // findText matches exactly and case-sensitively. A stored page that is not in the list, or no
    // stored page at all, gives -1, and the chooser is left with nothing selected.
    if (current >= 0)
        m_chooser->setCurrentIndex(current);
}

void frmPreview::followStoredPages()
{
    QStringList shown;
    for (int i = 0; i < m_chooser->count(); ++i)
        shown << m_chooser->itemText(i);
    // The chooser is refilled only if its items or its current text differ from the stored ones. A
    // notice that changed nothing therefore leaves the chooser and the shown page alone.
    if (shown != GetAllPreviewFiles() || m_chooser->currentText() != GetPreviewFile())
        SetUpPreviewFiles();
}

void frmPreview::PreviewDocumentChooser_Click()
{
    // The chosen page is stored as the current one before the frame is asked to preview.
    SavePreviewFile(m_chooser->currentText());
    if (frmMain *frame = GetMainForm())
        guardedStep([&] { frame->PreviewNow(); });
}

void frmPreview::SetupPreviewBrowsers()
{
    QList<QAction *> items = m_browserMenu->actions();
    // Actions are removed from the end back down to the fixed count, so the indices of those still
    // to be removed stay valid. This also removes the separator left by the previous build.
    for (qsizetype i = items.size() - 1; i >= m_fixedBrowserItems; --i) {
        m_browserMenu->removeAction(items[i]);
        delete items[i];
    }
    const QStringList browsers = GetAllPreviewBrowsers();
    // A separator only when there are further browsers, so an empty list leaves just the fixed
    // items.
    if (!browsers.isEmpty())
        m_browserMenu->addSeparator();
    QStringList keys;
    for (const QString &browser : browsers) {
        const QString key = BrowserKey(browser);
        // Browsers whose programs share a file name share one item, which previews in each of them.
        if (key.isEmpty() || keys.contains(key))
            continue;
        keys << key;
        QString description = GetFileDescription(browser);
        // A single & would mark an access key in the menu text; doubled, it shows as itself.
        description.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *item = m_browserMenu->addAction(QStringLiteral("Preview in ") + description);
        item->setObjectName(key);
        item->setData(key);
    }
    // Runs after the whole rebuild, so it sees both the fixed and the further items.
    giveAccessKeys(m_browserMenu);
}

void frmPreview::Toolbar_ButtonClick(const QString &key)
{
    frmMain *frame = GetMainForm();
    if (key == QLatin1String("tbLocateFile")) {
        if (frame)
            FrameCommands::of(frame)->LocatePreviewDocument();
    } else if (key == QLatin1String("tbClearCurrent")) {
        // Removes whatever page the chooser shows, then refills the chooser from the stored list.
        RemovePreviewFile(m_chooser->currentText());
        SetUpPreviewFiles();
    } else if (key == QLatin1String("tbPreviewNow")) {
        if (frame)
            frame->PreviewNow();
    } else if (key == QLatin1String("PreviewInIE")) {
        // This is the same tool the first fixed menu item runs.
        runFrameTool(QStringLiteral("miPPreviewInIE"));
    }
}

void frmPreview::Toolbar_ButtonMenuClick(const QString &key)
{
    // Fixed keys are tried first. Any other key is a further browser's and goes to PreviewInOther.
    for (const FixedBrowser &fixed : kFixedBrowsers) {
        if (key == QLatin1String(fixed.key)) {
            runFrameTool(QLatin1String(fixed.tool));
            return;
        }
    }
    if (frmMain *frame = GetMainForm())
        guardedStep([&] { FrameCommands::of(frame)->PreviewInOther(key); });
}

void frmPreview::DropFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    guardedStep([&] {
        for (const QString &path : paths) {
            // A refused file is reported and skipped; the other dropped files are still added.
            if (const QString refusal = PreviewDocumentRefusal(path); !refusal.isEmpty()) {
                ShowMessage(MessageIcon::Exclamation, refusal);
                continue;
            }
            AddPreviewFile(path);
            // Each accepted file is also stored as the current page. When several files are
            // dropped, the last accepted one ends up current.
            SavePreviewFile(path);
        }
        // One refill after the whole drop. It selects the stored current page, and that selection
        // fires the chooser's handler.
        SetUpPreviewFiles();
    });
}

void frmPreview::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag is accepted only if its URLs yield at least one local file.
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void frmPreview::dropEvent(QDropEvent *event)
{
    const QStringList paths = localFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    DropFiles(paths);
}

// ---- the rule preview ---------------------------------------------------------------------------

fwRulePreview::fwRulePreview(QWidget *parent)
    : QWidget(parent), m_rulePreview(new WebBrowserControl(this)), m_page(this, m_rulePreview)
{
    setObjectName(QStringLiteral("fwRulePreview"));
    m_rulePreview->setObjectName(QStringLiteral("RulePreview"));
    // The minimum size is given in font units, 24 average characters by 6 lines, so it grows with
    // the font.
    m_rulePreview->setMinimumSize(fontMetrics().averageCharWidth() * 24, fontMetrics().height() * 6);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_rulePreview);
}

void fwRulePreview::ShowPreview(const QString &pagePath)
{
    m_page.show(pagePath);
}

void fwRulePreview::ShowNoPreview(const QString &why)
{
    m_page.showNothing(why);
}

void fwRulePreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // As in frmPreview, a page asked for while the palette was hidden starts loading once it is
    // shown.
    m_page.paletteShown();
}
