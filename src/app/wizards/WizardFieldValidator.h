#pragma once

#include <QValidator>

#include "wizards/WizardFields.h"

class QLineEdit;

// The check of a wizard's text field, whatever brings the text in (typing, pasting, dropping, an input method).
// Every kind keeps what was typed and calls it Intermediate when it is not good for the field
// (WizardFieldProblem), so the form can paint it and hold the wizard back without losing or changing the user's
// text.
class WizardFieldValidator : public QValidator
{
    Q_OBJECT
public:
    WizardFieldValidator(WizardField kind, const QString &property, QObject *parent);

    State validate(QString &input, int &pos) const override;

    WizardField kind() const { return m_kind; }
    // Why the text is not good for the field; "" when it is.
    QString problem(const QString &text) const
    {
        return m_kind == WizardField::Selector ? WizardSelectorProblem(text, m_namespacePrefixes)
                                               : WizardFieldProblem(m_kind, text, m_property);
    }
    // A field that takes digits only: any other character is discarded as it comes in (typed, pasted or dropped
    // text that holds one is not taken), so what the field holds is always the digits the user gave.
    void setDigitsOnly(bool digitsOnly) { m_digitsOnly = digitsOnly; }
    // A selector field: the namespace prefixes the sheet declares.
    void setNamespacePrefixes(const QStringList &prefixes) { m_namespacePrefixes = prefixes; }

private:
    WizardField m_kind;
    QString m_property;
    QStringList m_namespacePrefixes;
    bool m_digitsOnly = false;
};

// Whether the field's text is good for it; a field without a wizard check always is.
bool WizardFieldIsGood(const QLineEdit *field);
// Paints the field as the property editors paint a bad value, with the reason in its tooltip, or as usual.
void ShowWizardFieldState(QLineEdit *field);
