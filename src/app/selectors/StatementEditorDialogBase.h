#pragma once

// What every statement editor dialog shares: the OK and Cancel buttons with Enter and Esc from any control
// (the close box cancels too), the selector box and the explanation line under it, the info and compatibility
// pane that opens below the dialog at the first request, the support watcher's hint, and the load step that
// runs once before the dialog is preloaded or shown. A dialog object serves one new or edit command.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "document/StatementCommands.h"
#include "selectors/StatementDialogTable.h"

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QVBoxLayout;
class QWebEngineView;

class StatementEditorDialogBase : public QDialog, public StatementEditorDialog
{
    Q_OBJECT
public:
    explicit StatementEditorDialogBase(const StatementDialogSpec &spec, QWidget *parent = nullptr);
    ~StatementEditorDialogBase() override;

    // Reads an existing head into the controls (see preload) and remembers it as written.
    void SetSelectorValue(const QString &text) final;
    // Shows the dialog modally; the built head, or "" when the user cancelled (Cancel, Esc, the close box).
    // While the controls build what they built from the preloaded head, the answer is that head as written:
    // the parts a dialog cannot show (a "::", a flag, a second bracket) are never rewritten by an OK alone.
    QString GetSelectorValue() override;
    int GetWhichFeature() override { return m_spec.featureCode; }

    // The explanation line: what a rule with the current head will select.
    void SetUpExplanation();
    // The support watcher shows the browsers' support for the dialog's feature.
    void SetUpInfoBar();
    // The feature's reference or compatibility page in the pane below; the first request opens the pane.
    void ShowInfo();
    void ShowCompatabilityInfo();

    const StatementDialogSpec &spec() const { return m_spec; }
    QLineEdit *selectorValue() const { return m_selectorValue; }
    QLabel *explanation() const { return m_explanation; }
    // Why OK is held back while the head is no selector a rule can stand on; "" while it is one.
    QLabel *headProblem() const { return m_headProblem; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QWebEngineView *infoPane() const { return m_info; }
    // The page the pane was last asked to show ("" before the first request) and whether it is still opening.
    QString infoPagePath() const { return m_infoPage; }
    bool isGrowing() const;
    // How much taller the dialog gets when the pane opens.
    int infoPaneGrowth() const;

protected:
    // Spreads an existing head over the controls.
    virtual void preload(const QString &text) = 0;
    // The head as the result would be, built from the controls.
    virtual QString head() const = 0;
    // Derives the buttons' states (and, in the dialogs that compose, the head) from the controls.
    virtual void UpdateControls() {}
    // OK may act when the dialog's fields are complete (`complete`) and the head they build is a selector a rule
    // can stand on; otherwise the reason shows beside it. The selector dialogs set OK only through this.
    void allowOK(bool complete);
    // The load step: set up the picker, the explanation, the support hint and the buttons.
    virtual void load();
    void ensureLoaded();
    // The dialog's own controls, placed above the selector box.
    void setBody(QLayout *body);
    // The selector box leaves its place under the body, for a dialog that puts it among its own fields.
    QLineEdit *takeSelectorValue();

private:
    void showPage(const QString &path);
    void growStep();
    void acceptIfAllowed();
    // Reads the head as a selector and sets OK and the reason beside it.
    void checkHead();

    const StatementDialogSpec &m_spec;
    QVBoxLayout *m_layout = nullptr;
    QLineEdit *m_selectorValue = nullptr;
    QLabel *m_explanation = nullptr;
    QLabel *m_headProblem = nullptr;
    QToolButton *m_infoButton = nullptr;
    QToolButton *m_compatibilityButton = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QWebEngineView *m_info = nullptr;
    QTimer *m_growTimer = nullptr;
    QString m_infoPage;
    int m_growFrom = 0;
    int m_growStep = 0;
    int m_growSteps = 0;
    bool m_loaded = false;
    bool m_complete = false;          // what the dialog's own fields say of OK
    QStringList m_namespacePrefixes;  // those the sheet declares: "svg|a" is a selector only with its prefix
    bool m_preloaded = false;
    QString m_preloadText;     // the head as the statement holds it
    QString m_builtAtPreload;  // what the controls built from it
};
