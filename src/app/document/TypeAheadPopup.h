#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>

class QListWidget;
class QListWidgetItem;

// The type-ahead list under the caret (frmTypeAhead): a small popup holding one sorted list (TypeAheadList).
// It is a Qt::Popup window with the editor as its parent, so the window system places it relative to the editor
// (X11 and Wayland alike), it takes the keyboard while it is open, and a click elsewhere closes it. Tab, Enter
// and a double-click choose the selected entry; Esc, Backspace, "." and Ctrl+L close it without a choice; any
// other character moves the selection to the next entry that begins with it. It deletes itself once closed.
class frmTypeAhead : public QFrame
{
    Q_OBJECT
public:
    explicit frmTypeAhead(QWidget *editor);
    ~frmTypeAhead() override;

    // Fills the list (kept sorted, letter case ignored), narrows it to the prefix, and shows the popup with its
    // top-left corner at the given global position. False, and nothing shown, when no entry remains.
    bool GetTypeAheadValue(const QStringList &choices, const QString &prefix, const QPoint &topLeft);
    // Keeps the entries that begin with the lower-cased prefix and selects the first.
    void SelectChoice();
    void SizeListBox();
    // Hands the selected entry on (the chosen signal) and closes.
    void ReturnTypeAheadChoice();

    QString CurrentValue;
    QListWidget *TypeAheadList() const { return m_list; }

signals:
    void chosen(const QString &choice);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget *m_list = nullptr;
    bool m_done = false;
};
