/*
 * Keeps an ElementListEditor model as the single record of the list and puts widgets around it:
 * Add and Remove buttons, a list box and, for kinds that allow moving, an Up/Down toolbar. Each
 * action calls one model method, then showList redraws the list box from the model, and
 * UpdateControls refreshes the box text, OK and every enabled state from it. The list box's
 * selection reaches the model only through its itemSelectionChanged handler.
 */
#include "selectors/ElementListSelectorEditor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

ElementListSelectorEditor::ElementListSelectorEditor(int selectorType, QWidget *parent)
    : PickerDialogBase(*statementDialogForType(selectorType), parent),
      m_list(*elementListKind(selectorType)),
      m_add(new QPushButton(QStringLiteral("Add"), this)),
      m_remove(new QPushButton(QStringLiteral("Remove"), this)),
      m_groupList(new QListWidget(this))
{
    m_add->setObjectName(QStringLiteral("Add"));
    m_remove->setObjectName(QStringLiteral("Remove"));
    // Without auto-default these buttons never become the default button when they get focus, so
    // Enter does not press Add or Remove.
    m_add->setAutoDefault(false);
    m_remove->setAutoDefault(false);
    // Both stay off until UpdateControls sees something to add or a member to remove.
    m_add->setEnabled(false);
    m_remove->setEnabled(false);
    m_groupList->setObjectName(QStringLiteral("GroupList"));
    m_groupList->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(m_add);
    middle->addWidget(m_remove);
    middle->addStretch(1);

    auto *right = new QVBoxLayout;
    right->addWidget(m_groupList, 1);
    // Without moving, m_toolbar, m_up and m_down stay null; UpdateControls checks m_up before
    // touching either action.
    if (elementListKind(selectorType)->canMove) {
        m_toolbar = new QToolBar(this);
        m_toolbar->setObjectName(QStringLiteral("Toolbar"));
        m_toolbar->setIconSize(QSize(16, 16));
        // The theme icon is used where the platform has one; otherwise the style's arrow.
        m_up = m_toolbar->addAction(QIcon::fromTheme(QStringLiteral("go-up"), style()->standardIcon(QStyle::SP_ArrowUp)),
                                    QStringLiteral("Up"));
        m_up->setObjectName(QStringLiteral("Up"));
        m_up->setToolTip(QStringLiteral("Move Up"));
        m_down = m_toolbar->addAction(
            QIcon::fromTheme(QStringLiteral("go-down"), style()->standardIcon(QStyle::SP_ArrowDown)),
            QStringLiteral("Down"));
        m_down->setObjectName(QStringLiteral("Down"));
        m_down->setToolTip(QStringLiteral("Move Down"));
        m_up->setEnabled(false);
        m_down->setEnabled(false);
        connect(m_up, &QAction::triggered, this, [this] { Up(); });
        connect(m_down, &QAction::triggered, this, [this] { Down(); });
        right->addWidget(m_toolbar);
    }

    auto *fields = new QHBoxLayout;
    fields->addLayout(middle);
    fields->addLayout(right, 1);
    setBodyBesidePicker(fields);

    connect(m_add, &QPushButton::clicked, this, [this] { AddSelectors(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { RemoveSelector(); });
    connect(m_groupList, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> selected = m_groupList->selectedItems();
        // No selected item becomes row -1 in the model.
        m_list.select(selected.isEmpty() ? -1 : m_groupList->row(selected.first()));
        UpdateControls();
    });
    // The list box is kept at least about twenty average characters wide.
    m_groupList->setMinimumWidth(fontMetrics().averageCharWidth() * 20);
}

QString ElementListSelectorEditor::head() const
{
    // As the sheet will hold it: members and separators as written, line breaks included.
    return m_list.head();
}

void ElementListSelectorEditor::preload(const QString &text)
{
    ensureLoaded();
    // The model takes the sheet's text as written; the list box and the box are then derived from
    // it.
    m_list.preload(text);
    showList();
    // The box has one line; the head keeps the sheet's line breaks.
    selectorValue()->setText(oneLineHead(m_list.head()));
    allowOK(m_list.okEnabled());
}

void ElementListSelectorEditor::UpdateControls()
{
    selectorValue()->setText(oneLineHead(m_list.head()));
    allowOK(m_list.okEnabled());
    // Add only needs something current in the picker; what is added is decided by the model.
    m_add->setEnabled(!picker()->CurrentSelector().isEmpty());
    m_remove->setEnabled(m_list.removeEnabled());
    if (m_up) {
        m_up->setEnabled(m_list.upEnabled());
        m_down->setEnabled(m_list.downEnabled());
    }
}

void ElementListSelectorEditor::showList()
{
    // Clearing and refilling would otherwise emit itemSelectionChanged and write a cleared
    // selection back into the model halfway through the rebuild.
    const QSignalBlocker block(m_groupList);
    m_groupList->clear();
    for (const QString &member : m_list.members())
        m_groupList->addItem(oneLineHead(member));
    // The model's selection is restored; with none, the list box selection is cleared as well.
    if (m_list.selected() >= 0)
        m_groupList->setCurrentRow(m_list.selected(), QItemSelectionModel::ClearAndSelect);
    else
        m_groupList->setCurrentRow(-1, QItemSelectionModel::Clear);
}

void ElementListSelectorEditor::AddSelectors()
{
    // Several entries at once: every selected picker entry goes to the model in one call.
    m_list.add(picker()->CurrentSelectors());
    showList();
    UpdateControls();
}

void ElementListSelectorEditor::AddSelector()
{
    // Only the picker's current entry, as a one-member list.
    m_list.add({picker()->CurrentSelector()});
    showList();
    UpdateControls();
}

void ElementListSelectorEditor::RemoveSelector()
{
    // The model removes its selected member; showList then shows the new selection.
    m_list.remove();
    showList();
    UpdateControls();
}

void ElementListSelectorEditor::Up()
{
    // Moves only reach here when the toolbar exists, as its actions are the only callers in this
    // class.
    m_list.moveUp();
    showList();
    UpdateControls();
}

void ElementListSelectorEditor::Down()
{
    m_list.moveDown();
    showList();
    UpdateControls();
}

void ElementListSelectorEditor::elementPicked(const QString &)
{
    // A pick adds nothing by itself; it only makes Add available.
    UpdateControls();
}

void ElementListSelectorEditor::elementDoubleClicked()
{
    // A double click adds just the entry with the focus, not the whole selection.
    AddSelector();
}

void ElementListSelectorEditor::pickerCleared()
{
    // Another tab: nothing is picked, so there is nothing to add.
    m_add->setEnabled(false);
}
