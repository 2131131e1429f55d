/*
 * Shows a modal box that collects a line-number entry and returns it as typed. Every button and
 * key ends the box by hiding it, which ends exec(), and m_canceled records whether that was a
 * cancel. Esc and Enter are caught in two places: by event filters on the edit and both buttons,
 * and by keyPressEvent for the dialog itself. Both go through handleKey, so the keys act the same
 * wherever the focus is.
 */
#include "document/GoToLineDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QStyle>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/WindowTitle.h"

dlgGotoLine::dlgGotoLine(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgGotoLine"));
    setWindowTitle(QStringLiteral("Go to line number"));
    m_label = new QLabel(QStringLiteral("Go to line number"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_lineNumber = new QLineEdit(this);
    m_lineNumber->setObjectName(QStringLiteral("LineNumber"));
    m_label->setBuddy(m_lineNumber);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    // Enter is handled by the box itself, so no button is a default that would fire twice.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_lineNumber);
    layout->addWidget(buttons);

    // The window manager elides a title wider than the window: the dialog is at least as wide as its title.
    setMinimumWidth(std::max(layout->sizeHint().width(), WidthShowingTitleWhole(this)));

    // OK only hides the box and leaves m_canceled as it is, so GetLineNumber returns the text.
    connect(m_ok, &QPushButton::clicked, this, [this] { hide(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_canceled = true;
        hide();
    });
    m_lineNumber->installEventFilter(this);
    m_ok->installEventFilter(this);
    m_cancel->installEventFilter(this);
}

// m_canceled keeps its value across calls; only setCanceled clears it.
QString dlgGotoLine::GetLineNumber()
{
    m_lineNumber->setFocus();
    exec();
    // Cancelled gives "-1"; accepted, "12" or even "abc" comes back unchanged.
    return m_canceled ? QStringLiteral("-1") : m_lineNumber->text();
}

bool dlgGotoLine::handleKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        m_canceled = true;
        hide();
        return true;
    case Qt::Key_Return:
    // Enter hides the box only while OK is enabled, but it is consumed either way, so no other
    // handler acts on it.
    case Qt::Key_Enter:
        if (m_ok->isEnabled())
            hide();
        return true;
    default:
        return false;
    }
}

bool dlgGotoLine::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses that handleKey claims stop here; every other event goes on to the watched
    // widget.
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void dlgGotoLine::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QDialog::keyPressEvent(event);
}

// Closing the box with the window's close box counts as a cancel.
void dlgGotoLine::closeEvent(QCloseEvent *event)
{
    // The close box counts as cancelling.
    m_canceled = true;
    QDialog::closeEvent(event);
}
