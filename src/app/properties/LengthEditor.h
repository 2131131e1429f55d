#pragma once

// The value editor of a property whose value is a length, a number without unit or a keyword: an optional
// sign, the number, and one list that holds both the property's units and its keywords. The number box takes
// whatever could become a value: a number gets the unit the list shows, anything else (a math function, var(),
// a length with its unit) is written as typed and painted red when the value checker turns it down. A value the
// editor cannot take apart is still shown,
// as an extra item of the unit list painted red, and is reported (and so written) all the same.

#include <QComboBox>
#include <QWidget>

#include "properties/ValueEditor.h"

class QKeyEvent;
class QLineEdit;

class LengthEditor : public QWidget, public ValueEditor
{
    Q_OBJECT
public:
    explicit LengthEditor(QWidget *parent = nullptr);

    QWidget *asWidget() override { return this; }

    // Setting the property rebuilds the unit list and changes nothing else.
    void SetPropertyName(int propertyNumber) override;
    // Whether the sign list is offered (signed properties); false at first.
    bool ShowSign() const { return m_showSign; }
    void SetShowSign(bool show);

    QString GetValue() override;
    void SetValue(const QString &value) override;
    void Enable() override;
    void Disable() override;
    void Clear() override;
    void UpdateEditor() override;
    void EditProperty() override;
    void ValueIsBad(bool bad) override;
    void ClearInvalidValues() override;
    // Reports nothing while the number box holds a number still being typed ("1."): no half value is written.
    void PropertyHasChanged() override;
    // A fraction for a property that takes whole numbers only.
    QString changeRefusal() const override;
    void Paste() override { PasteValue(); }
    void Cut() override { CutValue(); }
    void Copy() override { CopyValue(); }

    // The property's units and keywords as the vocabulary lists them.
    QStringList GetUnits();
    void SetUpPossibleUnits();
    // Enables the Edit menu's clipboard tools for the number box, while a palette has the focus.
    void UpdateMenu();
    void PasteValue();
    void SelectAll();
    void CopyValue();
    void CutValue();

    // The three controls (for the host's layout and for tests).
    QComboBox *Sign() const { return m_sign; }
    QLineEdit *Value() const { return m_value; }
    QComboBox *Unit() const { return m_unit; }
    // Whether the shown value is painted as bad.
    bool valueShownBad() const { return m_bad; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Selects a unit item and runs the selection handler even when the item was already selected, as a
    // click on it would.
    void chooseUnit(int index);
    // Shows a length as sign, number and unit when they give it back exactly; answers whether they did.
    bool showAsParts(const QString &value);
    // Whether the unit list's entry is a unit the number box goes with (not a keyword shown as written).
    bool isNumberUnit(const QString &unit) const;
    void onSelectionChanged();
    void onUnitChanged();
    void onValueEdited();
    bool filterKey(QObject *watched, QKeyEvent *event);

    DropDownList *m_sign;
    QLineEdit *m_value;
    DropDownList *m_unit;
    bool m_showSign = false;
    bool m_controlEnabled = true;
    // Units of loaded values that the property's list lacks (rem, vw, ch): added to the list as units.
    QStringList m_extraUnits;
    bool m_bad = false;
    // A bare 0 was loaded: the unit list shows the unit a typed number gets, and a 0 is written bare.
    bool m_bareZero = false;
    // The program itself sets the unit (Clear): its change is reported as it stands.
    bool m_codeSetsUnit = false;
};
