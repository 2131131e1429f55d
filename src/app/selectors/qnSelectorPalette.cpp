#include "selectors/qnSelectorPalette.h"

#include "platform/AccessKeys.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "selectors/StatementDialogTable.h"
#include "selectors/StatementListModel.h"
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

// The statement list. A key that moves the marked row (the arrows, Home, End, a typed letter) picks that row as
// a click does; the palette marking a row by code picks nothing.
class StatementListTree : public QTreeView
{
public:
    using QTreeView::QTreeView;
    std::function<void(const QModelIndex &)> pickedByKey;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const QPersistentModelIndex before = currentIndex();
        QTreeView::keyPressEvent(event);
        if (currentIndex().isValid() && currentIndex() != before && pickedByKey)
            pickedByKey(currentIndex());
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
    tree->pickedByKey = [this](const QModelIndex &row) { pickNode(row, false); };
    m_tree = tree;
    m_model = new StatementListModel(this);
    m_tree->setModel(m_model);
    m_tree->setObjectName(QStringLiteral("SelectorList"));
    m_tree->setHeaderHidden(true);
    // Every row as high as the first: the view lays out 60,000 rows without asking each its size.
    m_tree->setUniformRowHeights(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->header()->setStretchLastSection(true);
    m_tree->viewport()->installEventFilter(this);
    connect(m_tree, &QTreeView::clicked, this, [this](const QModelIndex &row) { pickNode(row, true); });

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

qsizetype qnSelectorPalette::nodeCount() const
{
    return m_model->count();
}

QModelIndex qnSelectorPalette::node(qsizetype n) const
{
    return m_model->indexOf(n - 1);
}

qsizetype qnSelectorPalette::selectedStatement() const
{
    return m_model->statementOf(m_tree->currentIndex()) + 1;
}

void qnSelectorPalette::SelectStatement(qsizetype n)
{
    if (n <= 0 || nodeCount() == 0)
        return;
    const QModelIndex row = node(std::min(n, nodeCount()));
    // Marking a row by code moves nothing in the text: only a click does.
    m_tree->setCurrentIndex(row);
    m_tree->scrollTo(row);
}

void qnSelectorPalette::SetSelectors(const StatementList &statements)
{
    showStatements(statements, true);
}

void qnSelectorPalette::UpdateSelectors(const StatementList &statements)
{
    showStatements(statements, false);
}

void qnSelectorPalette::showStatements(const StatementList &statements, bool reset)
{
    const qsizetype marked = selectedStatement();
    const StatementListModel::Update update = m_model->setStatements(statements, reset);
    if (update.reset) {
        // Every block and rule with rows under it open, laid out in one pass.
        m_tree->expandAll();
    } else if (!update.inPlace) {
        // The rows that came in are open; the others stay as the user left them.
        for (qsizetype j = update.change.first; j < update.change.first + update.change.inserted; ++j) {
            if (m_model->hasChildren(m_model->indexOf(j)))
                m_tree->expand(m_model->indexOf(j));
        }
    }
    // A marked row that was replaced is marked again by its number.
    if (marked > update.change.first && marked <= update.change.first + update.change.removed)
        SelectStatement(marked);
}

void qnSelectorPalette::setStatementsSource(SheetDocument *document, quint64 revision)
{
    m_source = document;
    m_sourceRevision = revision;
}

void qnSelectorPalette::pickNode(const QModelIndex &row, bool focusText)
{
    // The row stands for a statement of the split it was drawn from, of the document in front then: the
    // statement is looked up in that document as it is now (typing may have moved or removed it since).
    SheetDocument *document = frontDocument();
    const qsizetype statement = m_model->statementOf(row);
    if (!document || document != m_source || statement < 0)
        return;
    if (!document->selectDrawnStatement(m_model->statements(), statement, m_sourceRevision))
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
