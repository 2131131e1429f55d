#include "platform/FocusReturn.h"

#include <QApplication>

namespace {
// The widget that last had the focus: the program may not be the active one when a question comes.
QPointer<QWidget> &lastFocus()
{
    static QPointer<QWidget> widget;
    return widget;
}
} // namespace

void watchFocusForQuestions()
{
    static const bool watching = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
            if (now)
                lastFocus() = now;
        });
        return true;
    }();
    Q_UNUSED(watching);
}

FocusReturn::FocusReturn() : m_focus(QApplication::focusWidget() ? QApplication::focusWidget() : lastFocus().data())
{
}

FocusReturn::~FocusReturn()
{
    QWidget *focus = m_focus.data();
    if (!focus || QApplication::focusWidget() == focus || !focus->isVisible() || !focus->isEnabled()
        || QApplication::activeModalWidget())
        return;
    focus->window()->activateWindow();
    focus->setFocus(Qt::OtherFocusReason);
}
