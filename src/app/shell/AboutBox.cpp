/*
 * Shows a frameless, fixed-size modal About box and closes it on input. paintEvent draws the whole
 * picture each time: a diagonal gradient, three translucent nested rounded squares and the title.
 * The version label sits in the bottom-right corner. Keys that type text, Esc, Return and Enter
 * accept the dialog, as does a mouse press outside the label; the dialog filters the label's own
 * presses and double-clicks away. About builds the box on the stack and runs exec, so it returns
 * only once the box has closed.
 */
#include "shell/AboutBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kWidth = 420;
constexpr int kHeight = 260;
}

AboutBox::AboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_label1(new QLabel(QStringLiteral("version 3.5.1"), this))
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Quenlith"));
    setFixedSize(kWidth, kHeight);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_label1->adjustSize();
    // adjustSize first, so that width and height fit the text and the label keeps a 24 px right
    // and 20 px bottom margin.
    m_label1->move(kWidth - m_label1->width() - 24, kHeight - m_label1->height() - 20);
    // A click on the label must not reach the box (a plain label lets it through to its parent).
    m_label1->installEventFilter(this);
}

void AboutBox::About(QWidget *parent)
{
    AboutBox box(parent);
    box.exec();
}

void AboutBox::paintEvent(QPaintEvent *)
{
    // The picture: a deep blue field with the program's name and a few overlapping "boxes" of the CSS box model.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient field(0, 0, kWidth, kHeight);
    field.setColorAt(0, QColor(0x1f, 0x3b, 0x73));
    field.setColorAt(1, QColor(0x0b, 0x16, 0x2e));
    p.fillRect(rect(), field);

    const QColor boxes[] = {QColor(0xf2, 0xa5, 0x41, 170), QColor(0x4f, 0xb3, 0xbf, 170),
                            QColor(0xe9, 0xe9, 0xe9, 120)};
    for (int i = 0; i < 3; ++i) {
        QPainterPath path;
        // Each square is inset 22 px on every side from the one before: sizes 164, 120 and 76 at
        // (250,30), (272,52) and (294,74).
        path.addRoundedRect(QRectF(250 + i * 22, 30 + i * 22, 120 - i * 44 + 44, 120 - i * 44 + 44), 8, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(boxes[i]);
        p.drawPath(path);
    }

    QFont title = font();
    title.setPointSize(30);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(28, 110, kWidth - 56, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quenlith"));
}

void AboutBox::keyPressEvent(QKeyEvent *event)
{
    // Keys with no text, such as arrows or Shift, are ignored so they pass on to the parent.
    const bool closes = !event->text().isEmpty() || event->key() == Qt::Key_Escape
                        || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (closes)
        accept();
    else
        event->ignore();
}

void AboutBox::mousePressEvent(QMouseEvent *event)
{
    if (!m_label1->geometry().contains(event->position().toPoint()))
        accept();
}

bool AboutBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label1
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        return true;
    return QDialog::eventFilter(watched, event);
}
