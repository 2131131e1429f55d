#include "selectors/SelectorSelector.h"

#include <QListWidget>
#include <QTabBar>
#include <QEvent>
#include <QVBoxLayout>

#include "selectors/StatementDialogTable.h"
#include "shell/ObjectLookup.h"

SelectorSelectorHost::~SelectorSelectorHost() = default;

SelectorSelector::SelectorSelector(QWidget *parent)
    : QWidget(parent), m_tabs(new QTabBar(this)), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("SelectorTab"));
    m_tabs->setObjectName(QStringLiteral("SelectorsTab"));
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setDocumentMode(true);
    m_list->setObjectName(QStringLiteral("SelectorSetList"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setUniformItemSizes(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_list, 1);

    connect(m_tabs, &QTabBar::currentChanged, this, [this] {
        if (!m_filling)
            SetUpSelectorList();
    });
    // A click, or a move with the keys, tells the host once which entry has the focus now. A press changes the
    // selection first and then reports the press: the press only counts when the selection did not change (a
    // second click on the entry already picked).
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { notifyHost(); });
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QListWidget::itemPressed, this, [this] {
        if (m_reports == m_reportsAtPress)
            notifyHost();
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_host)
            m_host->SelectorListDoubleClicked();
    });
}

void SelectorSelector::AddTab(const QString &caption)
{
    m_filling = true;
    m_tabs->addTab(caption);
    m_filling = false;
    // A tab bar that is not shown yet does not tell the layout that it now needs room.
    m_tabs->updateGeometry();
}

void SelectorSelector::Clear()
{
    m_filling = true;
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    m_filling = false;
}

void SelectorSelector::setUpTabs(const QStringList &captions)
{
    Clear();
    for (const QString &caption : captions)
        AddTab(caption);
    SetUpSelectorList();
}

void SelectorSelector::SetUpSelectorList()
{
    m_filling = true;
    m_list->clear();
    const int id = m_tabs->currentIndex() >= 0 ? pickerTabListId(m_tabs->tabText(m_tabs->currentIndex())) : 0;
    if (id != 0)
        m_list->addItems(GetKeywordListFromResource(id));
    m_list->setCurrentRow(-1, QItemSelectionModel::Clear);
    m_filling = false;
    if (m_host)
        m_host->SelectorListCleared();
}

void SelectorSelector::SelectSelector(const QString &text)
{
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->text() == text) {
            const int reports = m_reports;
            m_list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            m_list->scrollToItem(m_list->item(row));
            if (m_reports == reports)
                notifyHost();
            return;
        }
    }
}

QString SelectorSelector::CurrentSelector() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item ? item->text() : QString();
}

QStringList SelectorSelector::CurrentSelectors() const
{
    QStringList selected;
    if (!m_list->currentItem())
        return selected;
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->isSelected())
            selected << m_list->item(row)->text();
    }
    return selected;
}

void SelectorSelector::notifyHost()
{
    if (m_filling || !m_host)
        return;
    ++m_reports;
    m_host->SelectSelector(CurrentSelector());
}

bool SelectorSelector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress)
        m_reportsAtPress = m_reports;
    return QWidget::eventFilter(watched, event);
}
