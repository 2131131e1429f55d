#pragma once

// The attribute selector dialog: an element from the picker followed by one attribute test, read as a
// sentence: "Select these elements when the attribute" [name] [test] [value]. The value is written as a
// CSS string, quotes and backslashes escaped. An edited head keeps what the fields cannot show: the first
// bracket part as written until a field changes, and any further bracket parts always.

#include "selectors/PickerDialogBase.h"

class QComboBox;

class AttributeSelectorEditor : public PickerDialogBase
{
    Q_OBJECT
public:
    explicit AttributeSelectorEditor(QWidget *parent = nullptr);

    void preload(const QString &text) override;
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
    QString composed() const;

    QString m_element;
    bool m_hasElement = false;     // preloaded or picked ("" is the element of "[hidden]")
    QString m_writtenPart;         // the first bracket part as the sheet wrote it
    QString m_tail;                // what follows it ("[title]" in "a[href][title]")
    bool m_fieldsChanged = false;
    bool m_preloading = false;
    QComboBox *m_name;
    QComboBox *m_type;
    QLineEdit *m_value;
};
