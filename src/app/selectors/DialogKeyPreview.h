#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QDialog;

// Lets a dialog see every key press before its controls do, as long as it is shown: Esc cancels wherever the
// focus is, and Enter or Return acts as OK (the handler decides whether OK may act). Keys pressed in windows
// of their own (a combo box's open list) are left to them.
class DialogKeyPreview : public QObject
{
public:
    DialogKeyPreview(QDialog *dialog, std::function<void()> onEscape, std::function<void()> onEnter);
    ~DialogKeyPreview() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QDialog> m_dialog;
    std::function<void()> m_onEscape;
    std::function<void()> m_onEnter;
};
