#pragma once

// The content editor (category editor 14): the `content` of a generated-content rule (a selector with
// :before or :after), either "inherit" or a list of items, one row each. Items are added from three input
// pages (a string, an attribute name, a quote keyword) and removed by row; every change writes the whole
// declaration. For any other kind of rule the editor stays disabled.

#include <QStringList>

#include "categoryeditors/CategoryEditorForm.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

class ContentPropertyEditor : public CategoryEditorForm
{
    Q_OBJECT
public:
    explicit ContentPropertyEditor(QWidget *parent = nullptr);

    // The inputs are enabled only inside a generated-content rule; the buttons follow UpdateControls.
    void Enable() override;
    void Disable() override;
    // content focuses the mode list; any other number does nothing.
    void EditProperty(int propertyNumber) override;
    // The keyword input's changes only refresh the buttons; the mode list's are written.
    void PropertyHasChanged(const QString &value, int propertyNumber) override;
    // Every focus inside the editor is reported as `content`.
    void PropertyHasFocus(int propertyNumber) override;
    // The mode word "list" is judged by the value its rows make.
    std::optional<bool> judgesPart(ValueEditor *part, const QString &value) override;

    // The rows of a content value.
    static QStringList GetContentValues(const QString &text);
    // Remove is enabled with a row selected; Add when the selected page's input holds something.
    void UpdateControls();
    // Whether the rule at the caret is a generated-content rule.
    static bool StatementIsContent();

    KeywordEditor *ContentEditor() const { return m_mode; }
    QListWidget *CurrentContentList() const { return m_rows; }
    QTabWidget *ContentTabStrip() const { return m_tabs; }
    QLineEdit *StringContent() const { return m_string; }
    QLineEdit *AttributeContent() const { return m_attribute; }
    KeywordEditor *KeywordContent() const { return m_keyword; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *RemoveButton() const { return m_remove; }
    QStringList rows() const { return rowTexts(CurrentContentList()); }

protected:
    void beforeLoad() override;
    void afterLoad() override;
    bool readDeclaration(const QString &name, const QString &value) override;
    QList<PropertyWrite> changeWrites(const QString &value, int propertyNumber) override;

private:
    void setInputsEnabled(bool on);
    void addRow();
    void removeRow();

    KeywordEditor *m_mode;
    QListWidget *m_rows;
    QPushButton *m_add;
    QPushButton *m_remove;
    QTabWidget *m_tabs;
    QLineEdit *m_string;
    QLineEdit *m_attribute;
    KeywordEditor *m_keyword;
    // The row selected when a load began (-1: none).
    int m_selectedRow = -1;
};
