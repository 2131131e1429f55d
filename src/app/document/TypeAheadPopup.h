#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>

class QKeyEvent;
class QListWidget;
class QListWidgetItem;

// The type-ahead list under the caret (frmTypeAhead): a small window holding one sorted list (TypeAheadList).
// It never takes the keyboard: the focus stays in the editor, whose type-ahead hands it the keys a list uses
// (takeKey) and lets every other key go into the text, after which the list narrows to the word at the caret
// (narrowTo) or closes. So no typed key is lost, and the frame's shortcuts act while the list is open. It is a
// tool-tip window with the editor as its parent, so the window system places it relative to the editor (X11 and
// Wayland alike) and never activates it. It deletes itself once closed.
class frmTypeAhead : public QFrame
{
    Q_OBJECT
public:
    explicit frmTypeAhead(QWidget *editor);
    ~frmTypeAhead() override;

    // Keeps the entries (in no particular order), narrows them to the prefix, and shows the popup with its
    // top-left corner at the given global position. False, and nothing shown, when no entry remains.
    bool GetTypeAheadValue(const QStringList &choices, const QString &prefix, const QPoint &topLeft);
    // Shows the entries that begin with CurrentValue (typeAheadShownEntries), sorted, and selects the first;
    // false when none remains.
    bool SelectChoice();
    void SizeListBox();
    // The word at the caret changed: the list shows what fits the new prefix; false when nothing does.
    bool narrowTo(const QString &prefix);
    // A key the list uses: Up, Down, Page Up and Page Down move the selection, Tab and Enter choose, Escape
    // closes. False for every other key, which belongs to the text.
    bool takeKey(QKeyEvent *key);
    // Hands the selected entry on (the chosen signal) and closes.
    void ReturnTypeAheadChoice();

    QString CurrentValue;
    QListWidget *TypeAheadList() const { return m_list; }

signals:
    void chosen(const QString &choice);

private:
    QListWidget *m_list = nullptr;
    QStringList m_choices;
    bool m_done = false;
};
