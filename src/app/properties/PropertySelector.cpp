#include "properties/PropertySelector.h"

#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/PropertyCodes.h"
#include "model/TextUtils.h"
#include "properties/CategoryEditor.h"
#include "properties/EditorTable.h"
#include "properties/ValueEditor.h"
#include "shell/StringTable.h"

PropertyChooserHost::~PropertyChooserHost() = default;

namespace {
QListWidget *makeSortedList(QWidget *parent, const char *name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(true);
    return list;
}
} // namespace

PropertySelector::PropertySelector(QWidget *parent)
    : QWidget(parent),
      m_tabs(new QTabBar(this)),
      m_editorList(makeSortedList(this, "EditorSelector")),
      m_tree(new QTreeWidget(this)),
      m_alphabetical(makeSortedList(this, "PropertySelectorAlphabetical")),
      m_current(makeSortedList(this, "PropertySelectorCurrent"))
{
    m_tabs->setObjectName(QStringLiteral("PropertySelectorMode"));
    for (const char *caption : {"Editors", "By Category", "Alphabetical", "Current Properties"})
        m_tabs->addTab(QString::fromLatin1(caption));
    m_tabs->setExpanding(false);
    // Every caption whole; a palette made narrower than its tabs scrolls them. The tabs use the palette's
    // small print (as its lists do), so all four fit the palette's docked width.
    m_tabs->setElideMode(Qt::ElideNone);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setDrawBase(false);
    QFont small = m_tabs->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    m_tabs->setFont(small);
    m_tabs->setCurrentIndex(0);

    m_editorList->addItems(ChooserEditorCaptions());
    m_editorList->setCurrentRow(-1);
    m_editorList->clearSelection();

    m_tree->setObjectName(QStringLiteral("PropertySelector"));
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);

    // The editor list sends whatever row the user selects, by mouse or by keys.
    connect(m_editorList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_marking || row < 0)
            return;
        send(m_editorList->item(row)->text());
    });
    // The tree and the current properties send on a mouse click only: moving through them with the keys is
    // browsing, not choosing. The alphabetical list is where a property is found by typing its first letters:
    // the row the keys reach (type-ahead, Down) is the one shown, as with the editor list.
    m_tree->viewport()->installEventFilter(this);
    m_alphabetical->viewport()->installEventFilter(this);
    m_current->viewport()->installEventFilter(this);
    // Return or Enter in a name list chooses the row found by typing its first letters.
    m_alphabetical->installEventFilter(this);
    m_current->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    for (QWidget *view : {static_cast<QWidget *>(m_editorList), static_cast<QWidget *>(m_tree),
                          static_cast<QWidget *>(m_alphabetical), static_cast<QWidget *>(m_current)}) {
        view->setMinimumHeight(1);   // the splitter may make the chooser short
        layout->addWidget(view, 1);
    }

    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) { showView(tab); });
    showView(0);
}

PropertyChooserHost *PropertySelector::host()
{
    if (m_host)
        return m_host;
    return nearestAncestorAs<PropertyChooserHost>(this);
}

void PropertySelector::send(const QString &text)
{
    if (PropertyChooserHost *h = host())
        h->EditProperty(text);
}

bool PropertySelector::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_tree->viewport()) {
            const QList<QTreeWidgetItem *> selected = m_tree->selectedItems();
            if (!selected.isEmpty())
                send(selected.first()->text(0));
        } else if (watched == m_alphabetical->viewport() || watched == m_current->viewport()) {
            auto *list = watched == m_alphabetical->viewport() ? m_alphabetical : m_current;
            const QList<QListWidgetItem *> selected = list->selectedItems();
            send(selected.isEmpty() ? QString() : selected.first()->text());
            // A click shows the row's editor and leaves the keys with the list, so typing goes on finding rows;
            // Return chooses.
            list->setFocus(Qt::MouseFocusReason);
        }
    } else if (event->type() == QEvent::KeyPress && (watched == m_alphabetical || watched == m_current)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *list = static_cast<QListWidget *>(watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list->currentItem()) {
            send(list->currentItem()->text());
            return true;
        }
        if (list == m_alphabetical && !m_passingKey) {
            // The list moves first; a row it moved to is sent, and the keys stay with the list so typing goes on.
            const QListWidgetItem *before = list->currentItem();
            m_passingKey = true;
            QCoreApplication::sendEvent(list, event);
            m_passingKey = false;
            QListWidgetItem *reached = list->currentItem();
            if (reached && reached != before) {
                const bool hadFocus = list->hasFocus();
                send(reached->text());
                if (hadFocus)
                    list->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PropertySelector::SetUpPropertySelector()
{
    for (const PropertyCategory &category : PropertyCategories()) {
        auto *node = new QTreeWidgetItem(m_tree, {QString::fromLatin1(category.caption)});
        node->setData(0, Qt::UserRole, QString::fromLatin1(category.key));
        for (const QString &name : SplitToCollection(LoadResText(category.entryId), QStringLiteral(" "))) {
            new QTreeWidgetItem(node, {name});
            m_alphabetical->addItem(name);
        }
    }
    m_tree->collapseAll();
    m_tree->setRootIsDecorated(true);
}

void PropertySelector::SetUpCurrentProperties(const DeclarationList &list)
{
    m_marking = true;
    m_current->clear();
    m_current->addItems(DeclaredPropertyNames(list));
    m_marking = false;
}

void PropertySelector::markRow(QListWidget *list, const QString &text)
{
    // The list is sorted, so the first row from the top is the first in sorted order.
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text() == text) {
            list->setCurrentRow(row);
            return;
        }
    }
}

void PropertySelector::SelectPropertyInPropertySelector(int propertyNumber)
{
    if (!IsPropertyNumber(propertyNumber))
        return;
    const QString name = PropertyNumberToName(propertyNumber);
    m_marking = true;
    // The tree follows whether it is shown or not, in the order its nodes were added.
    bool found = false;
    for (int c = 0; c < m_tree->topLevelItemCount() && !found; ++c) {
        QTreeWidgetItem *category = m_tree->topLevelItem(c);
        if (category->text(0) == name) {
            m_tree->setCurrentItem(category);
            found = true;
            break;
        }
        for (int p = 0; p < category->childCount(); ++p) {
            if (category->child(p)->text(0) == name) {
                category->setExpanded(true);
                m_tree->setCurrentItem(category->child(p));
                m_tree->scrollToItem(category->child(p));
                found = true;
                break;
            }
        }
    }
    // The lists follow only while shown; one shown later keeps whatever row it had.
    if (m_alphabetical->isVisibleTo(this))
        markRow(m_alphabetical, name);
    if (m_current->isVisibleTo(this))
        markRow(m_current, name);
    if (m_editorList->isVisibleTo(this))
        markShownEditor();
    m_marking = false;
}

void PropertySelector::SelectShownEditor(const QString &chosen)
{
    const bool marking = std::exchange(m_marking, true);
    markShownEditor(chosen);
    m_marking = marking;
}

void PropertySelector::markShownEditor(const QString &chosen)
{
    CategoryEditor *editor = nullptr;
    PropertyChooserHost *h = host();
    if (!h || !h->GetCurrentEditor(editor) || !editor || !editor->asWidget())
        return;
    const QString shown = editor->asWidget()->objectName();
    // Two rows name one editor (Margin Editor and Padding Editor): the row chosen, or the row already marked,
    // stays when it names the editor shown.
    const auto namesShown = [&shown](const QString &caption) {
        const std::optional<int> number = EditorForOpenPropertyEditor(caption);
        return number && GetPropertiesEditorNameFromNumber(*number) == shown;
    };
    if (!chosen.isEmpty() && namesShown(chosen) && !m_editorList->findItems(chosen, Qt::MatchExactly).isEmpty()) {
        markRow(m_editorList, chosen);
        return;
    }
    if (const QListWidgetItem *current = m_editorList->currentItem(); current && namesShown(current->text()))
        return;
    markRow(m_editorList, EditorCaptionForControlName(shown));
}

void PropertySelector::showView(int tab)
{
    QWidget *views[] = {m_editorList, m_tree, m_alphabetical, m_current};
    for (QWidget *view : views)
        view->hide();
    if (tab >= 0 && tab < 4)
        views[tab]->show();
}
