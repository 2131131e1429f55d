#include "platform/DockStudio.h"

#include <memory>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QKeyEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTimer>
#include <QWidgetAction>
#include <QWindow>

#include <memory>
#include <optional>
#include <utility>

#include "shell/TextFiles.h"

#include "shell/NativePaths.h"
#include "shell/WindowCaptions.h"

namespace {

const char kKindProperty[] = "qnToolKind";
const char kColourProperty[] = "qnColour";
const char kBaseIconProperty[] = "qnBaseIcon";
const char kLayoutFormat[] = "quenlith-layout";
constexpr int kLayoutVersion = 1;
constexpr int kStateVersion = 1;
// A layout file is a few kilobytes; anything far larger is not ours.
constexpr qint64 kMaxLayoutBytes = 8 * 1024 * 1024;

Qt::DockWidgetArea areaForCode(int code)
{
    switch (code) {
    case DockLeft: return Qt::LeftDockWidgetArea;
    case DockTop: return Qt::TopDockWidgetArea;
    case DockRight: return Qt::RightDockWidgetArea;
    case DockBottom: return Qt::BottomDockWidgetArea;
    default: return Qt::NoDockWidgetArea;
    }
}

int codeForArea(Qt::DockWidgetArea area)
{
    switch (area) {
    case Qt::LeftDockWidgetArea: return DockLeft;
    case Qt::TopDockWidgetArea: return DockTop;
    case Qt::RightDockWidgetArea: return DockRight;
    case Qt::BottomDockWidgetArea: return DockBottom;
    default: return -1;
    }
}

QColor colourFromBgr(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace

// ---- DockWindow ---------------------------------------------------------------------------------

DockWindow::DockWindow(const QString &name, const QString &caption, QWidget *parent)
    : QDockWidget(caption, parent)
{
    setObjectName(name);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                | QDockWidget::DockWidgetFloatable);
}

void DockWindow::hideEvent(QHideEvent *event)
{
    QDockWidget::hideEvent(event);
    QWidget *focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus))
        emit hidingWithFocus(this);
}

void DockWindow::closeEvent(QCloseEvent *event)
{
    QDockWidget::closeEvent(event);
    if (event->isAccepted())
        emit closedByUser(this);
}

// ---- DocumentPane -------------------------------------------------------------------------------

DocumentPane::DocumentPane(DockStudio *studio, QWidget *form, const QString &caption)
    : m_studio(studio)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(form);
    setWindowTitle(caption);
    // The pane's own menu would give every pane a Ctrl+W and Ctrl+F4 of its own: the keys would be ambiguous
    // between the panes and the frame's Close, and none of them would act. The frame's Close is the one.
    if (QMenu *menu = systemMenu()) {
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions)
            action->setShortcuts({});
    }
}

DocumentPane::~DocumentPane()
{
    // The form goes first, while this pane is still whole: a closing document asks the studio for the active
    // pane, which may be this one.
    delete widget();
}

DocumentPane *DocumentPane::next() const
{
    if (!m_studio)
        return nullptr;
    const QList<DocumentPane *> panes = m_studio->documents();
    const qsizetype at = panes.indexOf(const_cast<DocumentPane *>(this));
    return (at >= 0 && at + 1 < panes.size()) ? panes.at(at + 1) : nullptr;
}

void DocumentPane::activate()
{
    if (mdiArea())
        mdiArea()->setActiveSubWindow(this);
    // The area reports an activation only once the frame is shown; the studio's record follows at once.
    if (m_studio)
        m_studio->setActivePane(this);
    if (widget())
        widget()->setFocus();
}

void DocumentPane::changeEvent(QEvent *event)
{
    QMdiSubWindow::changeEvent(event);
    // The area has just given the pane's tab the new title as it stands.
    if (event->type() == QEvent::WindowTitleChange && m_studio)
        m_studio->refreshDocumentTabs();
}

void DocumentPane::closeEvent(QCloseEvent *event)
{
    bool cancel = false;
    if (m_studio) {
        // Text typed into a field of the bar for this document is written before its save question.
        m_studio->reportTypedComboText();
        try {
            emit m_studio->documentQueryClose(this, &cancel);
        } catch (...) {
            // A failing close handler keeps the pane: losing a document is worse than keeping it open.
            cancel = true;
        }
    }
    if (cancel) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

// A list entry's label: its number in front, the number's last digit its access key ("&1" to "&9", then "1&0").
// Entries past the tenth have no key of their own.
static QString numberedLabel(int index, const QString &text)
{
    if (index < 9)
        return QStringLiteral("&%1 %2").arg(index + 1).arg(text);
    if (index == 9)
        return QStringLiteral("1&0 %1").arg(text);
    return QStringLiteral("%1 %2").arg(index + 1).arg(text);
}

// ---- ListTool -----------------------------------------------------------------------------------

namespace {
constexpr int kLongestListLabel = 90;
} // namespace

ListTool::ListTool(const QString &name, DockStudio *studio)
    : QObject(studio), m_studio(studio)
{
    setObjectName(name);
}

void ListTool::clear()
{
    m_entries.clear();
    rebuild();
}

void ListTool::addEntry(const QString &text, const QString &key, int position)
{
    const qsizetype at = (position >= 1 && position <= m_entries.size() + 1) ? position - 1 : m_entries.size();
    m_entries.insert(at, Entry{text, key});
    rebuild();
}

void ListTool::setEntries(const QList<Entry> &entries)
{
    m_entries = entries;
    rebuild();
}

void ListTool::removeEntry(int position)
{
    if (position < 1 || position > m_entries.size())
        return;
    m_entries.removeAt(position - 1);
    rebuild();
}

QStringList ListTool::texts() const
{
    QStringList result;
    for (const Entry &entry : m_entries)
        result << entry.text;
    return result;
}

void ListTool::clickEntry(int position)
{
    if (position < 1 || position > m_entries.size())
        return;
    m_clickedText = m_entries.at(position - 1).text;
    m_studio->reportTypedComboText();
    try {
        emit m_studio->toolClick(objectName());
    } catch (...) {
    }
}

void ListTool::attachTo(QMenu *menu, QAction *before)
{
    m_menu = menu;
    if (menu)
        menu->setToolTipsVisible(true);
    m_before = before;
    rebuild();
}

void ListTool::rebuild()
{
    for (QAction *action : std::as_const(m_shown))
        delete action;
    m_shown.clear();
    if (m_menu) {
        for (int i = 0; i < m_entries.size(); ++i) {
            // "&1 ..." gives the entries their access keys; the text itself is shown as it stands.
            // A very long path loses its middle (its file name stays); the tooltip holds it whole.
            QString label = ElideMiddle(ReadablePath(m_entries.at(i).text), kLongestListLabel);
            label.replace(QLatin1Char('&'), QLatin1String("&&"));
            label = numberedLabel(i, label);
            auto *action = new QAction(label, m_menu);
            action->setToolTip(ReadablePath(m_entries.at(i).key));
            action->setStatusTip(ReadablePath(m_entries.at(i).key));
            const int position = i + 1;
            connect(action, &QAction::triggered, this, [this, position] { clickEntry(position); });
            if (m_before && m_menu->actions().contains(m_before.data()))
                m_menu->insertAction(m_before, action);
            else
                m_menu->addAction(action);
            m_shown << action;
        }
    }
    emit changed();
}

// ---- DockStudio ---------------------------------------------------------------------------------

DockStudio::DockStudio(QMainWindow *host)
    : QObject(host), m_host(host), m_area(new QMdiArea(host))
{
    m_area->setObjectName(QStringLiteral("dsMainDocuments"));
    m_area->setViewMode(QMdiArea::TabbedView);
    m_area->setDocumentMode(true);
    m_area->setTabsClosable(true);
    m_area->setTabsMovable(true);
    m_area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // Every tab shows its window's whole name (a caption is kept to a readable length), so that a dozen windows
    // still tell apart: where the tabs do not fit, the strip scrolls rather than shrink every name to "...".
    if (auto *tabs = m_area->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly)) {
        tabs->setElideMode(Qt::ElideNone);
        tabs->setUsesScrollButtons(true);
        connect(tabs, &QTabBar::tabMoved, this, [this] { QTimer::singleShot(0, this, &DockStudio::refreshDocumentTabs); });
    }
    m_host->setCentralWidget(m_area);
    // The side columns run the full height, so the bottom palettes sit under the documents only.
    m_host->setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    m_host->setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    m_host->setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
    m_host->setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    m_host->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks
                           | QMainWindow::AllowNestedDocks);

    connect(m_area, &QMdiArea::subWindowActivated, this, &DockStudio::onSubWindowActivated);
    connect(qApp, &QApplication::focusChanged, this, &DockStudio::onFocusChanged);
    m_host->installEventFilter(this);
}

bool DockStudio::eventFilter(QObject *watched, QEvent *event)
{
    // The tabs of palettes docked together show their captions whole ("Inf..." tells nothing); where the
    // column is narrower than its tabs, the bar scrolls.
    if (watched == m_host && event->type() == QEvent::ChildPolished) {
        if (auto *tabs = qobject_cast<QTabBar *>(static_cast<QChildEvent *>(event)->child())) {
            tabs->setElideMode(Qt::ElideNone);
            tabs->setUsesScrollButtons(true);
        }
    }
    if (watched == m_host && event->type() == QEvent::Show) {
        for (DockWindow *window : std::as_const(m_docks))
            keepWithHost(window);
        if (!m_pendingSizes.isEmpty())
            QTimer::singleShot(0, this, &DockStudio::applyPendingSizes);
    }
    if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) {
        if (auto *window = qobject_cast<DockWindow *>(watched); window && m_docks.contains(window))
            keepWithHost(window);
    }
    // Escape in a combo holding typed text takes the text back: the field shows what the program last put into
    // it (the field's undo history starts there), and nothing is written. A key typed at the keyboard reaches
    // the combo (which hands the keys it takes to its field and lets Escape go on to the frame); one sent to the
    // field itself reaches the field.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        auto *combo = qobject_cast<QComboBox *>(watched);
        if (!combo) {
            auto *field = qobject_cast<QLineEdit *>(watched);
            combo = field ? qobject_cast<QComboBox *>(field->parentWidget()) : nullptr;
        }
        QLineEdit *edit = combo ? combo->lineEdit() : nullptr;
        if (edit && comboBox(combo->objectName()) == combo && m_typedComboText.contains(combo->objectName())) {
            while (edit->isUndoAvailable())
                edit->undo();
            // After the undo, which the field reports as an edit of its own.
            m_typedComboText.remove(combo->objectName());
            // The views may have been refreshed while the text was typed: the field shows what they put there
            // since (a list change also cleared the field's undo history).
            const QString shown = m_programComboText.value(combo->objectName());
            if (combo->currentText() != shown)
                combo->setEditText(shown);
            edit->setModified(false);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void DockStudio::keepWithHost(DockWindow *window)
{
    // The toolkit gives a floating dock window the frame's window as its owner only when the frame's window
    // exists as the dock window's own comes to be: one restored floating at start-up, or shown before the frame,
    // had none and fell behind the frame at its first click.
    // Only a shown window without an owner gets one (a hidden one comes here again when shown): changing an owner
    // the toolkit had already set made it put up a window of its own at start-up, found before the frame's by
    // tools that look for the program's window by its name.
    if (!window->isFloating() || !window->isVisible())
        return;
    QWindow *own = window->windowHandle();
    QWindow *host = m_host->windowHandle();
    if (own && host && !own->transientParent())
        own->setTransientParent(host);
}

void DockStudio::resizeDock(DockWindow *window, int pixels, Qt::Orientation orientation)
{
    if (!m_host->isVisible()) {
        for (PendingSize &pending : m_pendingSizes) {
            if (pending.window == window && pending.orientation == orientation) {
                pending.pixels = pixels;
                return;
            }
        }
        m_pendingSizes.append(PendingSize{window, pixels, orientation});
        return;
    }
    resizeInLine(window, pixels, orientation);
}

void DockStudio::resizeInLine(DockWindow *window, int pixels, Qt::Orientation orientation)
{
    const Qt::DockWidgetArea area = m_host->dockWidgetArea(window);
    const bool stacked = ((area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea) && orientation == Qt::Vertical)
                         || ((area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea) && orientation == Qt::Horizontal);
    if (window->isFloating() || !stacked) {
        m_host->resizeDocks({window}, {pixels}, orientation);
        return;
    }
    // Docks that share a side share its length: giving one of them a size alone leaves the rest of the length to
    // whichever neighbour the layout picks. So the others are given what is left, in their present proportions.
    // Docks of one tab group share one place and count once.
    QList<QDockWidget *> line;
    QList<QRect> places;
    for (DockWindow *dock : std::as_const(m_docks)) {
        if (dock->isHidden() || dock->isFloating() || m_host->dockWidgetArea(dock) != area)
            continue;
        const QList<QDockWidget *> group = m_host->tabifiedDockWidgets(dock);
        bool seen = false;
        for (QDockWidget *other : group)
            seen = seen || line.contains(other);
        if (seen) {
            if (dock == window)  // the asked window stands for its group
                line[line.indexOf(group.first())] = dock;
            continue;
        }
        line << dock;
    }
    int total = 0;
    for (QDockWidget *dock : std::as_const(line))
        total += orientation == Qt::Vertical ? dock->height() : dock->width();
    const qsizetype others = line.size() - 1;
    if (others <= 0 || total <= 0) {
        m_host->resizeDocks({window}, {pixels}, orientation);
        return;
    }
    constexpr int kLeast = 40;  // a neighbour keeps at least its title bar
    const int asked = qBound(kLeast, pixels, total - int(others) * kLeast);
    int rest = 0;
    for (QDockWidget *dock : std::as_const(line))
        if (dock != window && !m_host->tabifiedDockWidgets(window).contains(dock))
            rest += orientation == Qt::Vertical ? dock->height() : dock->width();
    QList<int> sizes;
    for (QDockWidget *dock : std::as_const(line)) {
        if (dock == window) {
            sizes << asked;
            continue;
        }
        const int current = orientation == Qt::Vertical ? dock->height() : dock->width();
        sizes << qMax(kLeast, rest > 0 ? int(qint64(current) * (total - asked) / rest) : (total - asked) / int(others));
    }
    m_host->resizeDocks(line, sizes, orientation);
}

void DockStudio::applyPendingSizes()
{
    const QList<PendingSize> pending = std::exchange(m_pendingSizes, {});
    if (m_host->layout())
        m_host->layout()->activate();
    for (const PendingSize &size : pending) {
        if (size.window && !size.window->isHidden()) {
            resizeInLine(size.window, size.pixels, size.orientation);
            if (m_host->layout())
                m_host->layout()->activate();
        }
    }
}

DockStudio::~DockStudio() = default;

// ---- tools --------------------------------------------------------------------------------------

QAction *DockStudio::addTool(const QString &name, ToolKind kind, const QString &caption)
{
    if (QAction *existing = m_tools.value(name))
        return existing;

    QAction *action = nullptr;
    if (kind == ToolKind::Combo) {
        auto *widgetAction = new QWidgetAction(m_host);
        auto *combo = new QComboBox(m_host);
        combo->setObjectName(name);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // No completion of typed text from the list: it would rewrite what is typed (and take back the mark
        // that tells a typed edit), so a size typed again in another rule was never written.
        combo->setCompleter(nullptr);
        combo->setToolTip(caption);
        combo->setAccessibleName(caption);
        combo->setFocusPolicy(Qt::ClickFocus);
        widgetAction->setDefaultWidget(combo);
        // Only the user's own edits are reported: an entry picked from the list, or typed text once the user is
        // done with it (see reportTypedComboText). Text set by the program raises nothing. One Enter is one
        // report: the combo's own activation that follows it would report the text the write's refresh has put
        // into the field since.
        auto enterReported = std::make_shared<bool>(false);
        connect(combo, &QComboBox::textActivated, this, [this, name, enterReported](const QString &text) {
            if (*enterReported)
                return;
            // The combo also "activates" the entry matching its text when the field loses the focus: the text
            // the program put there, untouched by the user, is no edit.
            if (!m_typedComboText.contains(name) && m_programComboText.value(name) == text)
                return;
            reportComboEdit(name, text);
        });
        if (QLineEdit *edit = combo->lineEdit()) {
            // Escape takes the typed text back (see eventFilter).
            edit->installEventFilter(this);
            combo->installEventFilter(this);
            // Typing begins: the document in front now is the one the text is for, wherever the user goes next.
            connect(edit, &QLineEdit::textEdited, this, [this, name] {
                if (!m_typedComboText.contains(name))
                    m_typedComboText.insert(name, {m_activePane, !m_activePane.isNull()});
            });
            // Enter reaches the line edit once for itself and once through the combo: the first reports the
            // typed text, the second finds none left.
            connect(edit, &QLineEdit::returnPressed, this, [this, name, edit, enterReported] {
                if (!m_typedComboText.contains(name))
                    return;
                *enterReported = true;
                QTimer::singleShot(0, edit, [enterReported] { *enterReported = false; });
                reportComboEdit(name, edit->text());
            });
        }
        action = widgetAction;
    } else {
        action = new QAction(m_host);
    }
    action->setObjectName(name);
    action->setText(caption);
    action->setProperty(kKindProperty, int(kind));
    if (kind == ToolKind::Check)
        makeCheckable(action);
    if (kind == ToolKind::Colour)
        action->setProperty(kColourProperty, -1);
    if (kind == ToolKind::List) {
        auto *list = new ListTool(name, this);
        m_lists.insert(name, list);
        action->setVisible(false);  // only its entries show
    }
    if (kind != ToolKind::Combo && kind != ToolKind::List)
        connect(action, &QAction::triggered, this, [this, action](bool checked) { onToolTriggered(action, checked); });

    m_tools.insert(name, action);
    m_toolOrder << name;
    return action;
}

void DockStudio::makeCheckable(QAction *action)
{
    action->setCheckable(true);
    // A menu draws a checked item with an icon as the icon alone (no tick): the menu shows the tick instead,
    // and a toolbar button shows the icon pressed in.
    action->setIconVisibleInMenu(false);
}

QAction *DockStudio::tool(const QString &name) const
{
    return m_tools.value(name);
}

ToolKind DockStudio::toolKind(const QString &name) const
{
    const QAction *action = tool(name);
    return action ? ToolKind(action->property(kKindProperty).toInt()) : ToolKind::Button;
}

bool DockStudio::setToolEnabled(const QString &name, bool enabled)
{
    QAction *action = tool(name);
    if (!action)
        return false;
    action->setEnabled(enabled);
    return true;
}

bool DockStudio::isToolEnabled(const QString &name) const
{
    const QAction *action = tool(name);
    return action && action->isEnabled();
}

int DockStudio::toolChecked(const QString &name) const
{
    const QAction *action = tool(name);
    return action && action->isChecked() ? 1 : 0;
}

bool DockStudio::setToolChecked(const QString &name, int state)
{
    QAction *action = tool(name);
    if (!action)
        return false;
    if (!action->isCheckable())
        makeCheckable(action);
    action->setChecked(state != 0);
    return true;
}

QComboBox *DockStudio::comboBox(const QString &name) const
{
    auto *widgetAction = qobject_cast<QWidgetAction *>(tool(name));
    return widgetAction ? qobject_cast<QComboBox *>(widgetAction->defaultWidget()) : nullptr;
}

QString DockStudio::comboText(const QString &name) const
{
    const QComboBox *combo = comboBox(name);
    return combo ? combo->currentText() : QString();
}

bool DockStudio::setComboText(const QString &name, const QString &text)
{
    QComboBox *combo = comboBox(name);
    if (!combo)
        return false;
    m_programComboText.insert(name, text);
    // Text the user is typing stays in the field through a refresh of the views (a reload of the sheet, a
    // palette's write): it is written when the field is left, or taken back with Escape, which then shows this.
    if (m_typedComboText.contains(name))
        return true;
    combo->setEditText(text);
    return true;
}

void DockStudio::keepEditText(QComboBox *combo, const std::function<void()> &change)
{
    // A change of the list resets the field's text; the text, caret and selection the user had come back.
    QLineEdit *edit = combo->lineEdit();
    const QString text = combo->currentText();
    const int caret = edit ? edit->cursorPosition() : 0;
    const int selectionStart = edit ? edit->selectionStart() : -1;
    const int selectionLength = edit ? int(edit->selectedText().size()) : 0;
    change();
    if (combo->currentText() != text)
        combo->setEditText(text);
    if (!edit || !edit->hasFocus())
        return;
    if (selectionStart >= 0 && selectionLength > 0) {
        // The caret at whichever end of the selection it was.
        if (caret == selectionStart)
            edit->setSelection(selectionStart + selectionLength, -selectionLength);
        else
            edit->setSelection(selectionStart, selectionLength);
    } else {
        edit->setCursorPosition(caret);
    }
}

void DockStudio::reportComboEdit(const QString &name, const QString &text)
{
    const std::optional<TypedComboText> typed =
        m_typedComboText.contains(name) ? std::optional(m_typedComboText.take(name)) : std::nullopt;
    DocumentPane *typedIn = typed ? typed->pane.data() : m_activePane.data();
    // Text typed for a document that has closed since has nothing left to go into.
    if (typed && typed->forPane && !typedIn)
        return;
    try {
        emit comboChange(name, text, typedIn);
    } catch (...) {
    }
}

void DockStudio::reportTypedComboText()
{
    // In the order the tools were made, so several fields left at once are written in a steady order.
    for (const QString &name : std::as_const(m_toolOrder)) {
        if (!m_typedComboText.contains(name))
            continue;
        if (const QComboBox *combo = comboBox(name))
            reportComboEdit(name, combo->currentText());
        else
            m_typedComboText.remove(name);
    }
}

bool DockStudio::clearComboList(const QString &name)
{
    QComboBox *combo = comboBox(name);
    if (!combo)
        return false;
    // Clearing the list must not clear the text the user sees.
    keepEditText(combo, [combo] { combo->clear(); });
    return true;
}

bool DockStudio::addComboEntry(const QString &name, const QString &text)
{
    QComboBox *combo = comboBox(name);
    if (!combo)
        return false;
    keepEditText(combo, [combo, &text] { combo->addItem(text); });
    return true;
}

ListTool *DockStudio::listTool(const QString &name) const
{
    return m_lists.value(name);
}

int DockStudio::toolColour(const QString &name) const
{
    const QAction *action = tool(name);
    if (!action || toolKind(name) != ToolKind::Colour)
        return -1;
    return action->property(kColourProperty).toInt();
}

bool DockStudio::setToolColour(const QString &name, int bgr)
{
    QAction *action = tool(name);
    if (!action || toolKind(name) != ToolKind::Colour)
        return false;
    action->setProperty(kColourProperty, bgr < 0 ? -1 : (bgr & 0xFFFFFF));
    refreshColourIcon(action);
    return true;
}

void DockStudio::refreshColourIcon(QAction *action)
{
    QIcon base = action->property(kBaseIconProperty).value<QIcon>();
    if (base.isNull()) {
        base = action->icon();
        action->setProperty(kBaseIconProperty, QVariant::fromValue(base));
    }
    const int bgr = action->property(kColourProperty).toInt();
    QIcon icon;
    for (int size : {16, 22, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        if (!base.isNull())
            base.paint(&painter, QRect(0, 0, size, size - size / 4));
        const QRect bar(1, size - size / 4, size - 2, size / 4 - 1);
        if (bgr >= 0)
            painter.fillRect(bar, colourFromBgr(bgr));
        else
            painter.fillRect(bar, QColor(128, 128, 128, 60));
        painter.end();
        icon.addPixmap(pixmap);
    }
    action->setIcon(icon);
}

void DockStudio::clickTool(const QString &name)
{
    if (ListTool *list = listTool(name)) {
        list->clickEntry(1);
        return;
    }
    if (QAction *action = tool(name))
        action->trigger();
}

void DockStudio::onToolTriggered(QAction *action, bool checked)
{
    // Qt has already flipped a checkable action; put the state back so the handler sees the state from before
    // the click and decides the new one itself.
    if (action->isCheckable())
        action->setChecked(!checked);
    // A command from a menu, a button or a key while a field of the bar holds typed text: the text first.
    reportTypedComboText();
    try {
        emit toolClick(action->objectName());
    } catch (...) {
    }
}

// ---- command bars -------------------------------------------------------------------------------

QMenuBar *DockStudio::menuBar() const
{
    QMenuBar *bar = m_host->menuBar();
    if (bar->objectName().isEmpty())
        bar->setObjectName(QStringLiteral("Menu"));
    return bar;
}

QMenu *DockStudio::addMenu(const QString &name, const QString &caption, QMenu *parent)
{
    if (QMenu *existing = m_menus.value(name))
        return existing;
    QMenu *menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    // Submenus of toolbar drop-downs stay open for a second pick as a menu would, nothing more.
    m_menus.insert(name, menu);
    return menu;
}

QMenu *DockStudio::menu(const QString &name) const
{
    return m_menus.value(name);
}

QToolBar *DockStudio::addToolbar(const QString &name, const QString &caption)
{
    if (QToolBar *existing = toolbar(name))
        return existing;
    QToolBar *bar = m_host->addToolBar(caption);
    bar->setObjectName(name);
    bar->setIconSize(QSize(20, 20));
    m_toolbars << bar;
    return bar;
}

QToolBar *DockStudio::toolbar(const QString &name) const
{
    for (QToolBar *bar : m_toolbars)
        if (bar->objectName() == name)
            return bar;
    return nullptr;
}

bool DockStudio::placeTool(QMenu *menu, const QString &toolName)
{
    QAction *action = tool(toolName);
    if (!menu || !action)
        return false;
    menu->addAction(action);
    if (ListTool *list = listTool(toolName))
        list->attachTo(menu, action);
    return true;
}

bool DockStudio::placeTool(QToolBar *bar, const QString &toolName)
{
    QAction *action = tool(toolName);
    if (!bar || !action)
        return false;
    bar->addAction(action);
    if (toolKind(toolName) == ToolKind::DropDown) {
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    return true;
}

int DockStudio::commandBarCount() const
{
    return 1 + int(m_toolbars.size());
}

QString DockStudio::commandBarName(int position) const
{
    if (position == 1)
        return menuBar()->objectName();
    if (position >= 2 && position <= commandBarCount())
        return m_toolbars.at(position - 2)->objectName();
    return QString();
}

int DockStudio::commandBarKind(const QString &name) const
{
    if (name == menuBar()->objectName())
        return int(BarKind::MenuBar);
    return toolbar(name) ? int(BarKind::Toolbar) : -1;
}

bool DockStudio::setCommandBarVisible(const QString &name, bool visible)
{
    if (name == menuBar()->objectName()) {
        menuBar()->setVisible(visible);
        return true;
    }
    QToolBar *bar = toolbar(name);
    if (!bar)
        return false;
    bar->setVisible(visible);
    return true;
}

bool DockStudio::isCommandBarVisible(const QString &name) const
{
    if (name == menuBar()->objectName())
        return !menuBar()->isHidden();
    const QToolBar *bar = toolbar(name);
    return bar && !bar->isHidden();
}

QString DockStudio::commandBarTool(const QString &barName, int position) const
{
    QList<QAction *> actions;
    if (barName == menuBar()->objectName())
        actions = menuBar()->actions();
    else if (const QToolBar *bar = toolbar(barName))
        actions = bar->actions();
    int index = 0;
    for (const QAction *action : std::as_const(actions)) {
        if (action->isSeparator())
            continue;
        if (++index == position)
            return action->objectName();
    }
    return QString();
}

// ---- dock windows -------------------------------------------------------------------------------

DockWindow *DockStudio::addDockWindow(const QString &name, const QString &caption)
{
    if (DockWindow *existing = dockWindow(name))
        return existing;
    auto *window = new DockWindow(name, caption, m_host);
    m_host->addDockWidget(Qt::LeftDockWidgetArea, window);
    window->installEventFilter(this);
    connect(window, &QDockWidget::topLevelChanged, this, [this, window](bool floating) {
        if (floating)
            keepWithHost(window);
    });
    connect(window, &DockWindow::closedByUser, this, [this](DockWindow *closed) {
        try {
            emit dockWindowClosed(closed->name());
        } catch (...) {
        }
    });
    // Hiding a palette never brings another document to the front: the keys go on to the document in front.
    connect(window, &DockWindow::hidingWithFocus, this, [this] {
        if (DocumentPane *pane = activeDocument(); pane && pane->hostedForm())
            pane->hostedForm()->setFocus(Qt::OtherFocusReason);
        else if (m_host)
            m_host->setFocus(Qt::OtherFocusReason);
    });
    m_docks << window;
    return window;
}

DockWindow *DockStudio::dockWindow(const QString &name) const
{
    for (DockWindow *window : m_docks)
        if (window->objectName() == name)
            return window;
    return nullptr;
}

QList<DockWindow *> DockStudio::dockWindows() const
{
    return m_docks;
}

bool DockStudio::setHostedForm(const QString &name, QWidget *form)
{
    DockWindow *window = dockWindow(name);
    if (!window)
        return false;
    QWidget *old = window->widget();
    window->setWidget(form);
    if (old && old != form)
        old->deleteLater();
    return true;
}

QWidget *DockStudio::hostedForm(const QString &name) const
{
    const DockWindow *window = dockWindow(name);
    return window ? window->widget() : nullptr;
}

bool DockStudio::setDockWindowVisible(const QString &name, bool visible)
{
    DockWindow *window = dockWindow(name);
    if (!window)
        return false;
    window->setVisible(visible);
    // A floating palette shown again comes in front of the frame, which may cover it.
    if (visible && window->isFloating())
        window->raise();
    return true;
}

bool DockStudio::isDockWindowVisible(const QString &name) const
{
    const DockWindow *window = dockWindow(name);
    return window && !window->isHidden();
}

bool DockStudio::setDockWindowCaption(const QString &name, const QString &caption)
{
    DockWindow *window = dockWindow(name);
    if (!window)
        return false;
    window->setWindowTitle(caption);
    return true;
}

QString DockStudio::dockWindowCaption(const QString &name) const
{
    const DockWindow *window = dockWindow(name);
    return window ? window->windowTitle() : QString();
}

bool DockStudio::dockWindowTo(const QString &name, int code, const QString &with)
{
    DockWindow *window = dockWindow(name);
    if (!window)
        return false;
    const bool wasVisible = !window->isHidden();
    // A floating window is docked back while it still has its place in the frame's layout: once taken out of
    // the layout the toolkit cannot dock it, and it would float on, wherever it was, though placed at a side.
    const auto dockIfFloating = [window] {
        if (window->isFloating())
            window->setFloating(false);
    };
    if (code == DockWith) {
        DockWindow *other = dockWindow(with);
        if (!other || other == window)
            return false;
        dockIfFloating();
        m_host->tabifyDockWidget(other, window);
        dockIfFloating();
        window->setVisible(wasVisible);
        return true;
    }
    const Qt::DockWidgetArea area = areaForCode(code);
    if (area == Qt::NoDockWidgetArea)
        return false;
    dockIfFloating();
    // Taking it out first ends any tab group and puts it last on its new side.
    m_host->removeDockWidget(window);
    const Qt::Orientation orientation =
        (area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea) ? Qt::Horizontal : Qt::Vertical;
    m_host->addDockWidget(area, window, orientation);
    dockIfFloating();
    window->setVisible(wasVisible);
    return true;
}

int DockStudio::dockCode(const QString &name) const
{
    const DockWindow *window = dockWindow(name);
    if (!window || window->isFloating())
        return -1;
    return codeForArea(m_host->dockWidgetArea(const_cast<DockWindow *>(window)));
}

QStringList DockStudio::tabbedWith(const QString &name) const
{
    QStringList names;
    DockWindow *window = dockWindow(name);
    if (!window)
        return names;
    const QList<QDockWidget *> others = m_host->tabifiedDockWidgets(window);
    for (const QDockWidget *other : others)
        names << other->objectName();
    return names;
}

int DockStudio::twipsToPixels(int twips, Qt::Orientation orientation) const
{
    const int dpi = orientation == Qt::Horizontal ? m_host->logicalDpiX() : m_host->logicalDpiY();
    return qRound(double(twips) * dpi / 1440.0);
}

bool DockStudio::setDockedWidth(const QString &name, int twips)
{
    DockWindow *window = dockWindow(name);
    if (!window || twips < 0)
        return false;
    resizeDock(window, twipsToPixels(twips, Qt::Horizontal), Qt::Horizontal);
    return true;
}

bool DockStudio::setDockedHeight(const QString &name, int twips)
{
    DockWindow *window = dockWindow(name);
    if (!window || twips < 0)
        return false;
    resizeDock(window, twipsToPixels(twips, Qt::Vertical), Qt::Vertical);
    return true;
}

bool DockStudio::activateDockWindow(const QString &name)
{
    DockWindow *window = dockWindow(name);
    if (!window)
        return false;
    window->show();
    window->raise();  // brings it to the front of its tab group
    if (QWidget *form = window->widget()) {
        form->setFocus(Qt::OtherFocusReason);
        // The form itself may not take the focus; its first focusable child then does.
        if (!form->hasFocus()) {
            const QList<QWidget *> children = form->findChildren<QWidget *>();
            for (QWidget *child : children) {
                if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && child->isVisibleTo(form)) {
                    child->setFocus(Qt::OtherFocusReason);
                    break;
                }
            }
        }
    }
    window->activateWindow();
    return true;
}

bool DockStudio::closeDockWindow(const QString &name)
{
    DockWindow *window = dockWindow(name);
    if (!window)
        return false;
    return window->close();
}

DockWindow *DockStudio::dockWindowOf(QWidget *widget) const
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *window = qobject_cast<DockWindow *>(w))
            return m_docks.contains(window) ? window : nullptr;
    }
    return nullptr;
}

DocumentPane *DockStudio::documentOf(QWidget *widget) const
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *pane = qobject_cast<DocumentPane *>(w))
            return pane->mdiArea() == m_area ? pane : nullptr;
    }
    return nullptr;
}

DockWindow *DockStudio::activeDockWindow() const
{
    if (DockWindow *window = dockWindowOf(QApplication::focusWidget()))
        return window;
    return dockWindowOf(m_host->focusWidget());
}

void DockStudio::onFocusChanged(QWidget *, QWidget *now)
{
    // The program losing the focus to another one leaves every field as it is, to be taken up again.
    if (!now)
        return;
    // Typed text is done with once the focus is in any other control of the program; a list or menu that
    // pops up over the field is not another control (a command chosen from a menu reports the text first), nor
    // is a question the program puts up over every window (a file changed outside): the text stays typed while
    // the question is answered, and the focus comes back to the field after it.
    if (!m_typedComboText.isEmpty() && now->window()->windowType() != Qt::Popup && !now->window()->isModal()) {
        QStringList left;
        for (auto typed = m_typedComboText.cbegin(); typed != m_typedComboText.cend(); ++typed) {
            const QComboBox *combo = comboBox(typed.key());
            if (!combo || (combo != now && !combo->isAncestorOf(now)))
                left << typed.key();
        }
        for (const QString &name : std::as_const(left)) {
            if (const QComboBox *combo = comboBox(name); combo && m_typedComboText.contains(name))
                reportComboEdit(name, combo->currentText());
        }
    }
    if (DockWindow *window = dockWindowOf(now)) {
        if (m_focusContainer != window) {
            m_focusContainer = window;
            try {
                emit dockWindowGotFocus(window);
            } catch (...) {
            }
        }
        return;
    }
    if (DocumentPane *pane = documentOf(now)) {
        if (m_focusContainer != pane) {
            m_focusContainer = pane;
            try {
                emit documentGotFocus(pane);
            } catch (...) {
            }
        }
    }
    // Focus in a toolbar combo or a dialog leaves the record of palette or document as it was.
}

// ---- documents ----------------------------------------------------------------------------------

DocumentPane *DockStudio::addDocument(QWidget *form, const QString &caption)
{
    auto *pane = new DocumentPane(this, form, caption);
    m_area->addSubWindow(pane);
    refreshDocumentTabs();
    // Documents fill the area under their tabs.
    pane->showMaximized();
    m_area->setActiveSubWindow(pane);
    // Before the frame is first shown the area reports no activation at all; the new pane is the active
    // document at once all the same.
    setActivePane(pane);
    // When the active pane goes and nobody chose the next, the pane the user had before takes its place, so
    // the commands never lose their document while one is open.
    connect(pane, &QObject::destroyed, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (activeDocument())
                return;
            const QList<QMdiSubWindow *> history = m_area->subWindowList(QMdiArea::ActivationHistoryOrder);
            for (auto it = history.crbegin(); it != history.crend(); ++it) {
                if (auto *other = qobject_cast<DocumentPane *>(*it)) {
                    other->activate();
                    return;
                }
            }
        });
    });
    return pane;
}

QList<DocumentPane *> DockStudio::documents() const
{
    QList<DocumentPane *> panes;
    const QList<QMdiSubWindow *> windows = m_area->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *window : windows) {
        if (auto *pane = qobject_cast<DocumentPane *>(window))
            panes << pane;
    }
    return panes;
}

DocumentPane *DockStudio::activeDocument() const
{
    // One record, kept by setActivePane: the area's own notion comes and goes with the application's focus and
    // is not reported before the frame is shown.
    return m_activePane && m_activePane->mdiArea() == m_area ? m_activePane.data() : nullptr;
}

bool DockStudio::closeDocument(DocumentPane *pane)
{
    if (!pane || pane->mdiArea() != m_area)
        return false;
    return pane->close();
}

void DockStudio::onSubWindowActivated(QMdiSubWindow *window)
{
    // The area reports "no active window" whenever the application loses the focus; that is not a change of
    // the active document. A pane that closes is followed by the one the area activates next, or by none.
    auto *pane = qobject_cast<DocumentPane *>(window);
    if (pane)
        setActivePane(pane);
    else if (m_area->subWindowList().isEmpty())
        setActivePane(nullptr);
}

void DockStudio::setActivePane(DocumentPane *pane)
{
    if (pane && pane->mdiArea() != m_area)
        return;
    if (pane == m_activePane)
        return;
    // Text typed into a field of the bar goes to the document it was typed for while that one is still in front.
    reportTypedComboText();
    DocumentPane *previous = m_activePane;
    m_activePane = pane;
    // The area shows the same pane as current.
    if (pane && m_area->activeSubWindow() != pane && m_area->currentSubWindow() != pane)
        m_area->setActiveSubWindow(pane);
    try {
        if (previous)
            emit documentDeactivate(previous);
        if (pane)
            emit documentActivate(pane);
    } catch (...) {
    }
}

void DockStudio::refreshDocumentTabs()
{
    // The area lists its panes in the order of its tabs (a moved tab moves its pane in the list).
    auto *tabs = m_area->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (!tabs)
        return;
    const QList<QMdiSubWindow *> windows = m_area->subWindowList(QMdiArea::CreationOrder);
    for (int i = 0; i < tabs->count() && i < windows.size(); ++i) {
        // The name as written: the area gives a tab its window's title as it stands, and an "&" there would mark
        // the next letter as an access key ("a & b.css" showed as "a _b.css").
        QString text = windows.at(i)->windowTitle();
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        if (tabs->tabText(i) != text)
            tabs->setTabText(i, text);
        tabs->setTabToolTip(i, windows.at(i)->toolTip());
    }
}

void DockStudio::attachWindowList(QMenu *menu, QAction *before)
{
    if (!menu)
        return;
    auto shown = std::make_shared<QList<QAction *>>();
    menu->setToolTipsVisible(true);
    connect(menu, &QMenu::aboutToShow, this, [this, menu, before, shown] {
        for (QAction *action : std::as_const(*shown))
            delete action;
        shown->clear();
        const QList<DocumentPane *> panes = documents();
        DocumentPane *active = activeDocument();
        for (int i = 0; i < panes.size(); ++i) {
            DocumentPane *pane = panes.at(i);
            QString label = pane->caption();
            label.replace(QLatin1Char('&'), QLatin1String("&&"));
            label = numberedLabel(i, label);
            auto *action = new QAction(label, menu);
            action->setToolTip(pane->toolTip());
            action->setCheckable(true);
            action->setChecked(pane == active);
            QPointer<DocumentPane> target(pane);
            connect(action, &QAction::triggered, this, [target] {
                if (target)
                    target->activate();
            });
            if (before && menu->actions().contains(before))
                menu->insertAction(before, action);
            else
                menu->addAction(action);
            *shown << action;
        }
    });
}

// ---- layout -------------------------------------------------------------------------------------

bool DockStudio::saveLayout(const QString &path, QString *cause) const
{
    if (path.isEmpty())
        return false;
    QJsonObject root;
    root.insert(QStringLiteral("format"), QLatin1String(kLayoutFormat));
    root.insert(QStringLiteral("version"), kLayoutVersion);
    root.insert(QStringLiteral("geometry"), QString::fromLatin1(m_host->saveGeometry().toBase64()));
    root.insert(QStringLiteral("state"), QString::fromLatin1(m_host->saveState(kStateVersion).toBase64()));
    QJsonObject captions;
    for (const DockWindow *window : m_docks)
        captions.insert(window->objectName(), window->windowTitle());
    root.insert(QStringLiteral("captions"), captions);
    QJsonObject lists;
    for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it) {
        QJsonArray entries;
        for (const ListTool::Entry &entry : it.value()->entries())
            // The lists hold file paths: one whose name is no UTF-8 is stored by its bytes (as a file URL).
            entries.append(QJsonArray{StoredFromPath(entry.text), StoredFromPath(entry.key)});
        lists.insert(it.key(), entries);
    }
    root.insert(QStringLiteral("lists"), lists);

    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (cause)
            *cause = QStringLiteral("its folder cannot be made");
        return false;
    }
    // By the road the user's files take: a full disk or a folder that may not be written leaves the old layout
    // as it was, never a file cut short.
    return WriteFileBytes(path, QJsonDocument(root).toJson(QJsonDocument::Indented), cause) == WriteStatus::Written;
}

bool DockStudio::loadLayout(const QString &path, bool restoreGeometry)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxLayoutBytes)
        return false;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(kLayoutFormat)
        || root.value(QStringLiteral("version")).toInt() != kLayoutVersion)
        return false;

    const QByteArray state = QByteArray::fromBase64(root.value(QStringLiteral("state")).toString().toLatin1());
    if (!state.isEmpty()) {
        // A frame not yet on the screen that is to open maximised (or full screen) would keep a second copy of
        // the arrangement, to lay it out again at the maximised size once shown. That copy goes stale as soon as
        // the arrangement changes before then (the palettes are attached and load their first pages, a layout
        // is applied), and laying it out later crashed the program at every start. The arrangement is restored
        // as for a frame of its normal size; it follows the frame's size when the frame is maximised.
        const Qt::WindowStates large = m_host->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
        if (large && !m_host->isVisible())
            m_host->setWindowState(m_host->windowState() & ~large);
        const bool restored = m_host->restoreState(state, kStateVersion);
        if (large && !m_host->isVisible())
            m_host->setWindowState(m_host->windowState() | large);
        if (!restored)
            return false;
    }
    m_pendingSizes.clear();  // the layout's own sizes win
    if (restoreGeometry) {
        const QByteArray geometry =
            QByteArray::fromBase64(root.value(QStringLiteral("geometry")).toString().toLatin1());
        if (!geometry.isEmpty())
            m_host->restoreGeometry(geometry);
    }
    const QJsonObject captions = root.value(QStringLiteral("captions")).toObject();
    for (auto it = captions.constBegin(); it != captions.constEnd(); ++it) {
        if (DockWindow *window = dockWindow(it.key()))
            window->setWindowTitle(it.value().toString());
    }
    const QJsonObject lists = root.value(QStringLiteral("lists")).toObject();
    for (auto it = lists.constBegin(); it != lists.constEnd(); ++it) {
        ListTool *list = listTool(it.key());
        if (!list)
            continue;
        QList<ListTool::Entry> entries;
        const QJsonArray stored = it.value().toArray();
        for (const QJsonValue &value : stored) {
            const QJsonArray pair = value.toArray();
            entries.append(ListTool::Entry{PathFromStored(pair.at(0).toString()), PathFromStored(pair.at(1).toString())});
        }
        list->setEntries(entries);
    }
    return true;
}
