#pragma once

// The new-statement chooser: asks which kind of statement to make when the new-statement command names none.
// It offers the fourteen selector kinds and five ready-made sets of rules, explains the chosen entry, and lets
// the support watcher show the browsers' support for it while the user chooses.

#include <QDialog>

#include "document/StatementCommands.h"

class QComboBox;
class QLabel;
class QPushButton;

class dlgNewRule : public QDialog, public NewStatementChooser
{
    Q_OBJECT
public:
    explicit dlgNewRule(QWidget *parent = nullptr);

    // Shows the chooser modally: the chosen entry's text, "" when the user cancelled.
    QString GetSelectorType() override;
    bool WasCanceled() const { return m_wasCanceled; }
    void SetWasCanceled(bool canceled) { m_wasCanceled = canceled; }
    // The feature of the chosen entry; -1 for the rule sets.
    int GetWhichFeature() const;
    void SetUpExplanation();
    void SetUpInfoBar();

    QComboBox *selectorChooser() const { return m_chooser; }
    QLabel *explanation() const { return m_explanation; }

public slots:
    void reject() override;

private:
    QComboBox *m_chooser;
    QLabel *m_explanation;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    bool m_wasCanceled = false;
};
