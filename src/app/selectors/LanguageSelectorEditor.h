#pragma once

// The language selector dialog: an element from the picker followed by ":lang(" and the code of the chosen
// language. A preloaded code the list does not hold is offered as an item of its own and kept.

#include "selectors/PickerDialogBase.h"

class QComboBox;

class LanguageSelectorEditor : public PickerDialogBase
{
    Q_OBJECT
public:
    explicit LanguageSelectorEditor(QWidget *parent = nullptr);

    void preload(const QString &text) override;
    void UpdateControls() override;
    QString GetValue() const;
    // The element and the chosen language into the box.
    void ChangeLanguagePart();

    QComboBox *languageEncoding() const { return m_languages; }

protected:
    QString head() const override { return GetValue(); }
    void elementPicked(const QString &entry) override;

private:
    QString currentCode() const;

    QString m_element;
    bool m_preloading = false;
    QComboBox *m_languages;
};
