#pragma once

// The element picker the selector dialogs host under the name "SelectorTab": a strip of tabs over one list.
// The host decides which tabs exist; the picker fills the list from the selected tab's keyword list, tells its
// host when the user picks or double-clicks an entry, and lets the host read the entry with the focus or all
// selected entries. What a pick means is the host's business.

#include <QString>
#include <QStringList>
#include <QWidget>

class QListWidget;
class QTabBar;

class SelectorSelectorHost
{
public:
    virtual ~SelectorSelectorHost();
    // The user clicked (or moved to) an entry; the entry with the focus.
    virtual void SelectSelector(const QString &entry) = 0;
    virtual void SelectorListDoubleClicked() = 0;
    // The list was refilled (another tab): no entry has the focus now.
    virtual void SelectorListCleared() {}
};

class SelectorSelector : public QWidget
{
    Q_OBJECT
public:
    explicit SelectorSelector(QWidget *parent = nullptr);

    void setHost(SelectorSelectorHost *host) { m_host = host; }

    // Appends a tab after the existing ones.
    void AddTab(const QString &caption);
    // Removes every tab; the list stays as it is.
    void Clear();
    // Clear, the tabs in their order, then the first tab's list: how every dialog sets up its picker.
    void setUpTabs(const QStringList &captions);
    // Refills the list from the selected tab: every entry of its list in order, empty ones included; no entry
    // has the focus afterwards.
    void SetUpSelectorList();
    // Makes the first entry equal to the text (case counts) the current one, as a click would; nothing when
    // no entry is equal.
    void SelectSelector(const QString &text);
    // The entry with the focus, "" when none has it.
    QString CurrentSelector() const;
    // The selected entries in list order; none while no entry has the focus.
    QStringList CurrentSelectors() const;

    QTabBar *tabs() const { return m_tabs; }
    QListWidget *list() const { return m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void notifyHost();

    QTabBar *m_tabs;
    QListWidget *m_list;
    SelectorSelectorHost *m_host = nullptr;
    bool m_filling = false;
    int m_reports = 0;          // how often the host was told
    int m_reportsAtPress = 0;   // that count when the last mouse press began
};
