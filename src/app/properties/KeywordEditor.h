#pragma once

// The simplest value editor: the keywords of its property in one drop-down list, no free typing. A value that
// is not among them is appended as an extra entry and shown in red; it is reported (and so written) all the
// same.

#include <QComboBox>
#include <QWidget>

#include "properties/ValueEditor.h"

class KeywordEditor;

// The list control: also reports when it takes the focus.
class KeywordList : public DropDownList
{
    Q_OBJECT
public:
    using DropDownList::DropDownList;

protected:
    void focusInEvent(QFocusEvent *event) override;

signals:
    void gainedFocus();
};

class KeywordEditor : public QWidget, public ValueEditor
{
    Q_OBJECT
public:
    explicit KeywordEditor(QWidget *parent = nullptr);

    QWidget *asWidget() override { return this; }

    void SetPropertyName(int propertyNumber) override;
    QString GetValue() override;
    void SetValue(const QString &value) override;
    void Enable() override;
    void Disable() override;
    void Clear() override;
    void EditProperty() override;
    void ValueIsBad(bool bad) override;
    void ClearInvalidValues() override;
    void Paste() override;
    void Cut() override;
    void Copy() override;

    // Rebuilds the list: the empty entry, then the property's keywords with "+" shown as a blank.
    void SetUpPossibleValues();
    // The property's keyword list as the vocabulary holds it ("+" for a blank).
    QStringList GetValues();

    // The list control (for the host's layout and for tests).
    QComboBox *KeywordValue() const { return m_list; }
    // Whether the shown value is painted as bad.
    bool valueShownBad() const { return m_bad; }

    // The characters the list shows at its narrowest.
    static constexpr int kListMinimumCharacters = 8;

private:
    void selectEntry(int index);
    void onIndexChanged();
    void onActivated();
    QStringList possibleEntries();

    KeywordList *m_list;
    bool m_bad = false;
    // Set when the selection change of a user's choice has been reported, so the choice's "activated"
    // notification that follows does not report it twice; a choice of the entry already selected raises
    // only "activated", and is reported then.
    bool m_indexChangeReported = false;
    // Set while an index change is being reported: what the host shows in the list meanwhile (a default it
    // does not write) belongs to that report and must not be reported again by the "activated" that follows.
    bool m_reportingIndexChange = false;
};
