#pragma once

// The attribute selector dialog: an element from the picker followed by one attribute test, read as a
// sentence: "Select these elements when the attribute" [name] [test] [value] [letter case]. The value is
// written as a CSS string, quotes and backslashes escaped. An edited head keeps what the fields cannot show: a
// change of a field rewrites only that field's piece of the bracket part (the operator, the value with its
// quotes, the flag); the other pieces, the parts before the bracket (classes, ":not(") and any further bracket
// parts stay as written, and a picked element takes the place of the leading element only.

#include "selectors/PickerDialogBase.h"
#include "selectors/SelectorForms.h"

#include <optional>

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
    QComboBox *attributeCase() const { return m_case; }

protected:
    QString head() const override { return GetValue(); }
    void elementPicked(const QString &entry) override;

private:
    void fieldChanged();
    QString composed() const;
    AttributeTest fieldsTest() const;

    QString m_prefix;              // what stands before the bracket part: the element, classes, ":not("
    bool m_hasElement = false;     // preloaded or picked ("" is the element of "[hidden]")
    QString m_writtenPart;         // the bracket part as the sheet wrote it
    std::optional<WrittenAttributePart> m_written;   // its pieces, when it could be read
    QString m_tail;                // what follows it ("[title]" in "a[href][title]", ")" in ":not([x])")
    bool m_fieldsChanged = false;
    bool m_preloading = false;
    QComboBox *m_name;
    QComboBox *m_type;
    QLineEdit *m_value;
    QComboBox *m_case;
};
