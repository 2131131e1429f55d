#pragma once

// The attribute selector dialog: an element from the picker followed by one attribute test, read as a
// sentence: "Select these elements when the attribute" [name] [test] [value]. The value is written as a
// CSS string, quotes and backslashes escaped.

#include "selectors/PickerDialogBase.h"

class QComboBox;

class AttributeSelectorEditor : public PickerDialogBase
{
    Q_OBJECT
public:
    explicit AttributeSelectorEditor(QWidget *parent = nullptr);

    void SetSelectorValue(const QString &text) override;
    void UpdateControls() override;
    QString GetValue() const;
    QString GetAttributePart() const;
    // The element and the attribute fields into the box.
    void ChangeAttributePart();

    QComboBox *attributeName() const { return m_name; }
    QComboBox *attributeType() const { return m_type; }
    QLineEdit *attributeValue() const { return m_value; }

protected:
    QString head() const override { return GetValue(); }
    void elementPicked(const QString &entry) override;

private:
    void fieldChanged();

    QString m_element;
    bool m_preloading = false;
    QComboBox *m_name;
    QComboBox *m_type;
    QLineEdit *m_value;
};
