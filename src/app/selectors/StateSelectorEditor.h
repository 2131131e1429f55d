#pragma once

// The link selector dialog ("a", an optional class or ID, a link state) and the dynamic selector dialog (an
// element from the picker, an optional class or ID, a dynamic state). The selector box is rebuilt from the
// fields whenever one of them changes. The dynamic dialog keeps a preloaded element, also one its picker
// does not list, until the user picks another.

#include "selectors/PickerDialogBase.h"
#include "selectors/SelectorForms.h"

class QComboBox;
class QLabel;

class StateSelectorEditor : public PickerDialogBase
{
    Q_OBJECT
public:
    // Selector type 6 (link) or 11 (dynamic).
    StateSelectorEditor(int selectorType, QWidget *parent = nullptr);

    void SetSelectorValue(const QString &text) override;
    void UpdateControls() override;
    void UpdateSelectorValue();
    QString GetValue() const;

    QComboBox *linkType() const { return m_linkType; }
    QComboBox *linkState() const { return m_linkState; }
    QLineEdit *attributeValue() const { return m_attributeValue; }
    QLabel *attributeValueLabel() const { return m_attributeLabel; }
    bool isLink() const { return m_isLink; }

protected:
    QString head() const override { return GetValue(); }
    void load() override;
    void elementPicked(const QString &entry) override;

private:
    void fieldChanged();

    bool m_isLink;
    QString m_element;   // the dynamic dialog's element; the link dialog's is always "a"
    bool m_preloading = false;
    QComboBox *m_linkType;
    QComboBox *m_linkState;
    QLabel *m_attributeLabel;
    QLineEdit *m_attributeValue;
};
