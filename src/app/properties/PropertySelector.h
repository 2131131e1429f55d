#pragma once

// The property chooser inside the properties palette: what to edit, as an editor caption, a property in its
// category, any property by name, or a property the current rule declares. A choice leaves as plain text for
// the palette's EditProperty; the palette decides which editor to show and which property to focus.

#include <QWidget>

#include "properties/DeclarationList.h"

class CategoryEditor;
class QListWidget;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

// What the chooser calls on the palette it sits in.
class PropertyChooserHost
{
public:
    virtual ~PropertyChooserHost();
    virtual void EditProperty(const QString &name) = 0;
    // True and `editor` set to the category editor the palette shows; false and `editor` unchanged.
    virtual bool GetCurrentEditor(CategoryEditor *&editor) = 0;
};

class PropertySelector : public QWidget
{
    Q_OBJECT
public:
    explicit PropertySelector(QWidget *parent = nullptr);

    // Builds the tree and the alphabetical list from the category table (once per chooser).
    void SetUpPropertySelector();
    // Refills "Current Properties" with the property names of the rule's declarations.
    void SetUpCurrentProperties(const DeclarationList &list);
    // Marks the property in the tree and in the list shown; sends nothing.
    void SelectPropertyInPropertySelector(int propertyNumber);
    // Marks the editor the palette shows in the editor list (the row of that name when `chosen` names it);
    // sends nothing.
    void SelectShownEditor(const QString &chosen = QString());

    // The host that hears the choices: set explicitly, or the nearest ancestor implementing the interface.
    void setHost(PropertyChooserHost *host) { m_host = host; }

    QTabBar *modeTabs() const { return m_tabs; }
    QListWidget *editorList() const { return m_editorList; }
    QTreeWidget *tree() const { return m_tree; }
    QListWidget *alphabeticalList() const { return m_alphabetical; }
    QListWidget *currentList() const { return m_current; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PropertyChooserHost *host();
    void send(const QString &text);
    void showView(int tab);
    static void markRow(QListWidget *list, const QString &text);
    void markShownEditor(const QString &chosen = QString());

    QTabBar *m_tabs;
    QListWidget *m_editorList;
    QTreeWidget *m_tree;
    QListWidget *m_alphabetical;
    QListWidget *m_current;
    PropertyChooserHost *m_host = nullptr;
    // On while the chooser marks rows itself: such selections send nothing.
    bool m_marking = false;
    bool m_passingKey = false;   // a key of the alphabetical list is being handed to the list itself
};
