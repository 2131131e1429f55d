#include "document/TypeAheadPopup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "document/TypeAhead.h"

namespace {
// The list's width at 96 dots per inch; it grows with the screen's resolution.
constexpr int kListWidth96 = 145;
} // namespace

frmTypeAhead::frmTypeAhead(QWidget *editor) : QFrame(editor, Qt::ToolTip | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("frmTypeAhead"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("TypeAheadList"));
    QFont font = m_list->font();
    font.setPointSize(8);
    m_list->setFont(font);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The popup is sized to its entries (SizeListBox), also below a list box's usual minimum.
    m_list->setMinimumSize(1, 1);
    // A click picks an entry without taking the focus from the editor.
    m_list->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        if (item)
            m_list->setCurrentItem(item);
        ReturnTypeAheadChoice();
    });
}

frmTypeAhead::~frmTypeAhead() = default;

bool frmTypeAhead::GetTypeAheadValue(const QStringList &choices, const QString &prefix, const QPoint &topLeft)
{
    m_choices = choices;
    CurrentValue = prefix.trimmed();
    if (!SelectChoice())
        return false;
    move(topLeft);
    show();
    return true;
}

bool frmTypeAhead::SelectChoice()
{
    m_list->clear();
    m_list->addItems(typeAheadShownEntries(m_choices, CurrentValue));
    if (m_list->count() == 0)
        return false;
    m_list->setCurrentRow(0);
    SizeListBox();
    return true;
}

bool frmTypeAhead::narrowTo(const QString &prefix)
{
    CurrentValue = prefix.trimmed();
    return SelectChoice();
}

void frmTypeAhead::SizeListBox()
{
    const int h = std::max(1, m_list->sizeHintForRow(0));
    const int n = m_list->count();
    // Up to 15 entries show whole; a longer list shows ten and scrolls.
    int height = h * n;
    if (height < 2 * h)
        height = h;
    if (height > 15 * h)
        height = 10 * h;
    const qreal dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    const int margins = 2 * m_list->frameWidth() + 2 * frameWidth() + 2;
    // As wide as the widest entry (and the scroll bar when the list scrolls), never narrower than the design.
    const bool scrolls = height < h * n;
    const int scrollBar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list) : 0;
    const int entries = m_list->sizeHintForColumn(0) + scrollBar + margins + 4;
    resize(std::max(int(kListWidth96 * dpi / 96.0), entries), height + margins);
}

void frmTypeAhead::ReturnTypeAheadChoice()
{
    if (m_done)
        return;
    m_done = true;
    QListWidgetItem *item = m_list->currentItem();
    const QString choice = item ? item->text() : QString();
    close();
    if (!choice.isEmpty())
        emit chosen(choice);
}

bool frmTypeAhead::takeKey(QKeyEvent *key)
{
    // With Ctrl or Alt the key is a command of the editor or the frame.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QCoreApplication::sendEvent(m_list, key);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ReturnTypeAheadChoice();
        return true;
    case Qt::Key_Escape:
        m_done = true;
        close();
        return true;
    default:
        return false;
    }
}
