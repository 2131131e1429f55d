#include "document/TypeAheadPopup.h"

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

frmTypeAhead::frmTypeAhead(QWidget *editor) : QFrame(editor, Qt::Popup)
{
    setObjectName(QStringLiteral("frmTypeAhead"));
    setAttribute(Qt::WA_DeleteOnClose);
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
    m_list->installEventFilter(this);
    layout->addWidget(m_list);
    setFocusProxy(m_list);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        if (item)
            m_list->setCurrentItem(item);
        ReturnTypeAheadChoice();
    });
}

frmTypeAhead::~frmTypeAhead() = default;

bool frmTypeAhead::GetTypeAheadValue(const QStringList &choices, const QString &prefix, const QPoint &topLeft)
{
    CurrentValue = prefix.trimmed();
    m_list->clear();
    m_list->addItems(typeAheadPopupEntries(choices, CurrentValue));
    SelectChoice();
    if (m_list->count() == 0)
        return false;
    move(topLeft);
    show();
    m_list->setFocus(Qt::PopupFocusReason);
    return true;
}

void frmTypeAhead::SelectChoice()
{
    // The entries come narrowed and sorted (typeAheadPopupEntries): select the first.
    if (m_list->count() == 0)
        return;
    m_list->setCurrentRow(0);
    SizeListBox();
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

bool frmTypeAhead::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int k = key->key();
        if (k == Qt::Key_Tab || k == Qt::Key_Return || k == Qt::Key_Enter) {
            ReturnTypeAheadChoice();
            return true;
        }
        // "." is taken as typed, whatever the keyboard layout; Ctrl+L is the list's own close key.
        const bool closes = k == Qt::Key_Escape || k == Qt::Key_Backspace || key->text() == QLatin1String(".")
                            || (k == Qt::Key_L && (key->modifiers() & Qt::ControlModifier));
        if (closes) {
            m_done = true;
            close();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
