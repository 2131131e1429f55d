/*
 * Catches every key press in the application through an event filter on qApp, for as long as this
 * QObject child of the dialog lives. Unmodified Esc, Return or Enter inside the visible dialog
 * runs the matching callback and is consumed.
 */
#include "selectors/DialogKeyPreview.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

DialogKeyPreview::DialogKeyPreview(QDialog *dialog, std::function<void()> onEscape, std::function<void()> onEnter)
    : QObject(dialog), m_dialog(dialog), m_onEscape(std::move(onEscape)), m_onEnter(std::move(onEnter))
{
    // A filter on the dialog alone would miss presses delivered to its child widgets.
    qApp->installEventFilter(this);
}

DialogKeyPreview::~DialogKeyPreview()
{
    qApp->removeEventFilter(this);
}

bool DialogKeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    // The QPointer becomes null once the dialog is destroyed.
    if (event->type() != QEvent::KeyPress || !m_dialog || !m_dialog->isVisible())
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // isAncestorOf stops at window boundaries, so popup windows keep their keys.
    if (!widget || (widget != m_dialog && !m_dialog->isAncestorOf(widget)))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Dropping the keypad modifier lets the numeric keypad's Enter count.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Escape:
        m_onEscape();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_onEnter();
        return true;
    default:
        return false;
    }
}
