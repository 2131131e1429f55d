#pragma once

// The link selector dialog (an element, "a" for a new rule, an optional class or ID, a link state) and the
// dynamic selector dialog (an element from the picker, an optional class or ID, a dynamic state). The
// selector box is rebuilt from the fields whenever one of them changes. Both keep a preloaded element (also one
// the picker does not list, or none before a class or ID as in ".btn:hover") until the user picks another,
// and offer a preloaded state their list does not hold as an item of its own.

#include "selectors/PickerDialogBase.h"
#include "selectors/SelectorForms.h"

#include <functional>

class QComboBox;
class QLabel;
class QVBoxLayout;

// The fields both dialogs share.
class StateSelectorFields
{
public:
    StateSelectorFields(QWidget *owner, bool isLink, std::function<void()> changed);

    QVBoxLayout *layout() const { return m_layout; }
    // Reads a head into the fields without reporting a change; a part the head does not hold (no state, no
    // class or ID) leaves its field as it is.
    void preload(const StateSelectorParts &parts);
    // The element followed by the class or ID and the state; "" without an element or a name.
    QString build(const QString &element) const;
    // The name field's caption and state; whether the fields allow OK.
    void updateControls();
    bool nameUsable() const;

    QComboBox *linkType;
    QComboBox *linkState;
    QLabel *attributeLabel;
    QLineEdit *attributeValue;

private:
    QVBoxLayout *m_layout;
    std::function<void()> m_changed;
    QString m_preloadedName;
    QString m_rest;           // what the fields cannot show, kept as written (".active", ":not(.x)")
    int m_listedStates = 0;   // the states the list always offers; one more item may follow them
    bool m_preloading = false;
};

class LinkSelectorEditor : public StatementEditorDialogBase
{
    Q_OBJECT
public:
    explicit LinkSelectorEditor(QWidget *parent = nullptr);

    void preload(const QString &text) override;
    void UpdateControls() override;
    void UpdateSelectorValue();

    QComboBox *linkType() const { return m_fields.linkType; }
    QComboBox *linkState() const { return m_fields.linkState; }
    QLineEdit *attributeValue() const { return m_fields.attributeValue; }
    QLabel *attributeValueLabel() const { return m_fields.attributeLabel; }

protected:
    QString head() const override;
    void load() override;

private:
    StateSelectorFields m_fields;
    QString m_element = QStringLiteral("a");
};

class DynamicSelectorEditor : public PickerDialogBase
{
    Q_OBJECT
public:
    explicit DynamicSelectorEditor(QWidget *parent = nullptr);

    void preload(const QString &text) override;
    void UpdateControls() override;
    void UpdateSelectorValue();

    QComboBox *linkType() const { return m_fields.linkType; }
    QComboBox *linkState() const { return m_fields.linkState; }
    QLineEdit *attributeValue() const { return m_fields.attributeValue; }
    QLabel *attributeValueLabel() const { return m_fields.attributeLabel; }

protected:
    QString head() const override;
    void elementPicked(const QString &entry) override;

private:
    // Reads the text typed into the box into the element and the fields.
    void readTypedSelector();

    StateSelectorFields m_fields;
    QString m_element;
    bool m_markingPreload = false;
};
