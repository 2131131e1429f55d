#include "wizards/WizardFieldValidator.h"

#include <QLineEdit>
#include <QTextDocument>

#include <algorithm>

#include "properties/ValueEditor.h"

WizardFieldValidator::WizardFieldValidator(WizardField kind, const QString &property, QObject *parent)
    : QValidator(parent), m_kind(kind), m_property(property)
{
}

QValidator::State WizardFieldValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos);
    if (m_digitsOnly && std::any_of(input.cbegin(), input.cend(), [](QChar c) { return c < u'0' || c > u'9'; }))
        return Invalid;
    // Elsewhere nothing is refused as it comes in: a key dropped from "-5" or "1e3" would leave another number in the
    // field. What is unfit stays for the user to see and mend, and the form holds the wizard back.
    return problem(input).isEmpty() ? Acceptable : Intermediate;
}

bool WizardFieldIsGood(const QLineEdit *field)
{
    const auto *check = field ? qobject_cast<const WizardFieldValidator *>(field->validator()) : nullptr;
    return !check || check->problem(field->text()).isEmpty();
}

void ShowWizardFieldState(QLineEdit *field)
{
    const auto *check = field ? qobject_cast<const WizardFieldValidator *>(field->validator()) : nullptr;
    if (!check)
        return;
    const QString problem = check->problem(field->text());
    // An empty field is not painted: it holds no text to mend, and its tooltip says what it needs.
    setValueTextBad(field, !problem.isEmpty() && !field->text().isEmpty());
    // The field's own description comes back once the text is good.
    if (!field->property("wizardToolTip").isValid())
        field->setProperty("wizardToolTip", field->toolTip());
    // A tooltip that looks like markup is shown as rich text: a reason quoting "<b>...</b>" is escaped so that it
    // reads as written.
    const QString shown = Qt::mightBeRichText(problem) ? QStringLiteral("<p>") + problem.toHtmlEscaped() + QStringLiteral("</p>")
                                                       : problem;
    field->setToolTip(problem.isEmpty() ? field->property("wizardToolTip").toString() : shown);
}
