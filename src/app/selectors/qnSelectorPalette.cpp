#include "selectors/qnSelectorPalette.h"

#include "platform/AccessKeys.h"

#include <unordered_set>

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "selectors/StatementDialogTable.h"
#include "selectors/StatementTree.h"
#include "shell/FrameIcons.h"
#include "shell/ObjectLookup.h"
#include "document/SheetDocument.h"
#include "shell/frmMain.h"

namespace {

// The band's own tools: name, caption (or none: the tooltip names it), tooltip, icon, enabled at start.
struct BandTool {
    const char *name;
    const char *caption;
    const char *tooltip;
    const char *icon;
    bool enabled;
};
const BandTool kBandTools[] = {
    {"miSNewStatement", "New Statement", "New Statement...", "list-add", true},
    {"miSEdit", nullptr, "Edit Selector...", "document-edit", false},
    {"miSDuplicate", nullptr, "Duplicate Statement", "edit-duplicate", false},
    {"miSRemove", nullptr, "Remove Statement", "list-remove", false},
    {"miSNewComment", "New Comment...", "New Comment...", "code-comment", false},
};

// The statement list. A key that moves the marked node (the arrows, Home, End, a typed letter) picks that node as
// a click does; the palette marking a node by code picks nothing.
class StatementListTree : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;
    std::function<void(QTreeWidgetItem *)> pickedByKey;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        QTreeWidgetItem *before = currentItem();
        QTreeWidget::keyPressEvent(event);
        if (currentItem() && currentItem() != before && pickedByKey)
            pickedByKey(currentItem());
    }
};

// The document in front; none while no style sheet window is open (a node picked then does nothing).
SheetDocument *frontDocument()
{
    return HasStyleSheetWindows() ? frontSheetDocument() : nullptr;
}

} // namespace

qnSelectorPalette::qnSelectorPalette(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("qnSelectorPalette"));
    setWindowTitle(QStringLiteral("Statements List"));

    m_toolbar = new QToolBar(QStringLiteral("Selector Options"), this);
    m_toolbar->setObjectName(QStringLiteral("Selector Options"));
    m_toolbar->setIconSize(QSize(16, 16));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    buildToolbar();

    auto *tree = new StatementListTree(this);
    // The keys go on moving through the list: the focus stays in it.
    tree->pickedByKey = [this](QTreeWidgetItem *item) { pickNode(item, false); };
    m_tree = tree;
    m_tree->setObjectName(QStringLiteral("SelectorList"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setUniformRowHeights(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->header()->setStretchLastSection(true);
    m_tree->viewport()->installEventFilter(this);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { pickNode(item, true); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_tree, 1);
}

qnSelectorPalette::~qnSelectorPalette() = default;

void qnSelectorPalette::buildToolbar()
{
    for (const BandTool &spec : kBandTools) {
        const QString name = QLatin1String(spec.name);
        if (name == QLatin1String("miSNewComment"))
            m_toolbar->addSeparator();
        QAction *action = new QAction(frameIcon(QLatin1String(spec.icon)),
                                      spec.caption ? QLatin1String(spec.caption) : QLatin1String(spec.tooltip), this);
        action->setObjectName(name);
        action->setToolTip(QLatin1String(spec.tooltip));
        // The band starts as the frame's tools of the same names stand, when there is a frame.
        const frmMain *frame = GetMainForm();
        action->setEnabled(frame && frame->dsMain()->hasTool(name) ? frame->dsMain()->isToolEnabled(name)
                                                                   : spec.enabled);
        connect(action, &QAction::triggered, this, [this, name] { toolClick(name); });
        m_toolbar->addAction(action);
        // Icons only: the palette is narrow, and a band that does not fit hides its last tools.
        auto *button = qobject_cast<QToolButton *>(m_toolbar->widgetForAction(action));
        if (name == QLatin1String("miSNewStatement")) {
            auto *menu = new QMenu(this);
            menu->setObjectName(QStringLiteral("mnuSNewStatement"));
            std::vector<const NewStatementKind *> items;
            for (const NewStatementKind &kind : newStatementKinds())
                items.push_back(&kind);
            std::sort(items.begin(), items.end(),
                      [](const NewStatementKind *a, const NewStatementKind *b) { return a->paletteSlot < b->paletteSlot; });
            int section = items.front()->paletteSlot / 10;
            for (const NewStatementKind *item : items) {
                if (item->paletteSlot / 10 != section)
                    menu->addSeparator();
                section = item->paletteSlot / 10;
                const QString tool = QLatin1String(item->paletteTool);
                QAction *entry = menu->addAction(QLatin1String(item->paletteCaption));
                entry->setObjectName(tool);
                connect(entry, &QAction::triggered, this, [this, tool] { toolClick(tool); });
            }
            giveAccessKeys(menu);
            action->setMenu(menu);
            if (button)
                button->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
}

QAction *qnSelectorPalette::tool(const QString &toolName) const
{
    const QList<QAction *> actions = m_toolbar->actions();
    for (QAction *action : actions) {
        if (action->objectName() == toolName)
            return action;
    }
    return nullptr;
}

void qnSelectorPalette::UpdateMenuItem(const QString &toolName, bool enabled)
{
    // Only the band's own tools: the drop-down's items go with their button.
    if (QAction *action = tool(toolName))
        action->setEnabled(enabled);
}

void qnSelectorPalette::toolClick(const QString &toolName)
{
    // The band's tools are the frame's statement commands: they run as the menu's do, on the sheet in front. A
    // kind from the drop-down runs the menu's item of that kind.
    QString command = toolName;
    for (const NewStatementKind &kind : newStatementKinds()) {
        if (toolName == QLatin1String(kind.paletteTool)) {
            command = QLatin1String(kind.menuTool);
            break;
        }
    }
    runFrameTool(command);
}

// ---- the tree -----------------------------------------------------------------------------------------

QTreeWidgetItem *qnSelectorPalette::node(qsizetype n) const
{
    return n >= 1 && n <= nodeCount() ? m_nodes[size_t(n - 1)] : nullptr;
}

qsizetype qnSelectorPalette::selectedStatement() const
{
    QTreeWidgetItem *current = m_tree->currentItem();
    if (!current)
        return 0;
    const auto it = std::find(m_nodes.begin(), m_nodes.end(), current);
    return it == m_nodes.end() ? 0 : qsizetype(it - m_nodes.begin()) + 1;
}

void qnSelectorPalette::SelectStatement(qsizetype n)
{
    if (n <= 0 || m_nodes.empty())
        return;
    QTreeWidgetItem *item = node(std::min(n, nodeCount()));
    // Marking a node by code moves nothing in the text: only a click does.
    m_tree->setCurrentItem(item);
    m_tree->scrollToItem(item);
}

void qnSelectorPalette::SetSelectors(const StatementList &statements)
{
    // The whole tree goes at once, without a repaint per node.
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    m_nodes.clear();
    m_shown = StatementList();
    apply(statements, 0, 0, statements.count());
    m_tree->setUpdatesEnabled(true);
}

void qnSelectorPalette::UpdateSelectors(const StatementList &statements)
{
    const StatementListChange change = changedStatements(m_shown, statements);
    if (change.isEmpty()) {
        m_shown = statements;
        return;
    }
    const bool large = change.removed + change.inserted > 200;
    if (large)
        m_tree->setUpdatesEnabled(false);
    apply(statements, change.first, change.removed, change.inserted);
    if (large)
        m_tree->setUpdatesEnabled(true);
}

void qnSelectorPalette::apply(const StatementList &statements, qsizetype first, qsizetype removed,
                              qsizetype inserted)
{
    const qsizetype marked = selectedStatement();

    // Where the new top-level nodes go: in place of the first old one, or before the first node that stays.
    int row = m_tree->topLevelItemCount();
    if (first < nodeCount())
        row = m_tree->indexOfTopLevelItem(m_nodes[size_t(first)]);
    if (row < 0)
        row = m_tree->topLevelItemCount();

    // The old nodes go. A node whose parent goes too is deleted along with that parent, so it is never touched
    // again once the parent is gone; the others are taken out of the tree, the last first, so that deleting one
    // never frees a node that is still to be taken out.
    const std::unordered_set<QTreeWidgetItem *> going(m_nodes.begin() + first, m_nodes.begin() + first + removed);
    std::vector<QTreeWidgetItem *> outermost;
    for (qsizetype i = first; i < first + removed; ++i) {
        QTreeWidgetItem *old = m_nodes[size_t(i)];
        if (!old->parent() || !going.count(old->parent()))
            outermost.push_back(old);
    }
    for (auto it = outermost.rbegin(); it != outermost.rend(); ++it) {
        QTreeWidgetItem *old = *it;
        if (QTreeWidgetItem *parent = old->parent())
            parent->removeChild(old);
        else
            m_tree->takeTopLevelItem(m_tree->indexOfTopLevelItem(old));
        delete old;
    }

    std::vector<QTreeWidgetItem *> made;
    made.reserve(size_t(inserted));
    QList<QTreeWidgetItem *> roots;
    for (qsizetype j = first; j < first + inserted; ++j) {
        // One line per row, so a sheet that opens with a long comment still shows many nodes; the tip holds
        // the whole text.
        const QString text = statementNodeText(statements.text(j));
        auto *item = new QTreeWidgetItem(QStringList(statementNodeLine(text)));
        item->setToolTip(0, text);
        const qsizetype parent = statementParent(statements, j);
        if (parent >= first && parent < j)
            made[size_t(parent - first)]->addChild(item);
        else
            roots << item;
        made.push_back(item);
    }
    m_tree->insertTopLevelItems(row, roots);
    for (QTreeWidgetItem *item : made) {
        if (item->childCount() > 0)
            item->setExpanded(true);
    }

    m_nodes.erase(m_nodes.begin() + first, m_nodes.begin() + first + removed);
    m_nodes.insert(m_nodes.begin() + first, made.begin(), made.end());
    m_shown = statements;

    // A marked node that was replaced is marked again by its number.
    if (marked > first && marked <= first + removed)
        SelectStatement(marked);
}

void qnSelectorPalette::setStatementsSource(SheetDocument *document, quint64 revision)
{
    m_source = document;
    m_sourceRevision = revision;
}

void qnSelectorPalette::pickNode(QTreeWidgetItem *item, bool focusText)
{
    // The row stands for a statement of the split it was drawn from, of the document in front then: the
    // statement is looked up in that document as it is now (typing may have moved or removed it since).
    SheetDocument *document = frontDocument();
    if (!document || document != m_source || m_nodes.empty())
        return;
    const auto it = std::find(m_nodes.begin(), m_nodes.end(), item);
    if (it == m_nodes.end())
        return;
    if (!document->selectDrawnStatement(m_shown, qsizetype(it - m_nodes.begin()), m_sourceRevision))
        return;
    // After a click the statement is selected in the editor, and the keys typed next go there.
    if (focusText)
        document->askView(SheetDocument::ViewAsk::FocusText);
}

void qnSelectorPalette::editStatement()
{
    runFrameTool(QStringLiteral("miSEdit"));
}

void qnSelectorPalette::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The tree is updated only while it is shown: catch up with the front document now, as typed so far.
    if (SheetDocument *document = frontSheetDocument()) {
        document->statements();
        document->statementsSplit();
    }
}

bool qnSelectorPalette::eventFilter(QObject *watched, QEvent *event)
{
    // A double click anywhere in the tree, on a node or not, edits the statement at the caret; the dialog
    // opens once the mouse has been handled.
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        QTimer::singleShot(0, this, [this] { editStatement(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
