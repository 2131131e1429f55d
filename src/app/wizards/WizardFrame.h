#pragma once

#include <QDialog>

class WizardSwatch;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class WizardPreviewPane;

// The frame every wizard is built on: a modal dialog with its pages on the left, one shown at a time, the live
// preview on the right, and below them the step counter and the Previous, Next (reading "Finish" on the last
// page) and Cancel buttons. Cancel and the close box end it with Canceled() set; Next on the last page calls
// finish(), which by default ends it as finished.
//
// A wizard adds its pages, feeds the preview through showPreviewPage() whenever a control that shapes the
// generated text changes, and says in UpdateControls() when Next may act. Only a wizard that asks for it
// (useWizardKeys) treats Esc as Cancel and Enter as a click on Next wherever the focus is; in the others these
// keys do nothing wizard-wide.
class WizardFrame : public QDialog
{
    Q_OBJECT
public:
    // A wizard that generates nothing to look at (the first-run set-up) has no preview side: Preview is nullptr.
    enum class PreviewSide { Shown, None };
    explicit WizardFrame(QWidget *parent = nullptr, PreviewSide side = PreviewSide::Shown);
    ~WizardFrame() override;

    bool Canceled() const { return m_canceled; }
    void setCanceled(bool canceled) { m_canceled = canceled; }

    // Paging.
    int currentStep() const;   // 0-based
    int stepCount() const;
    bool onLastStep() const { return currentStep() == stepCount() - 1; }
    QWidget *page(int step) const;
    void NextStep();
    void LastStep();
    void CancelWizard();

    // Shows the wizard modally; the result it finished with (finishWith), "" when cancelled.
    QString runForResult();

    // Enables Next from what the shown page needs; the frame calls it after every step.
    virtual void UpdateControls();

    // The colour choice of a swatch: on a confirmed colour the swatch takes it and the preview is refreshed.
    bool GetColor(WizardSwatch *swatch);
    // The colour dialog, opened on the colour chosen last in it while the wizard is open (black at first); the
    // colour is changed only when the user confirms one.
    bool SelectColor(int &colour);

    QPushButton *Previous = nullptr;
    QPushButton *Next = nullptr;
    QPushButton *Cancel = nullptr;
    QLabel *StepCounter = nullptr;
    WizardPreviewPane *Preview = nullptr;

protected:
    // A page's heading: bold, a little larger than the text, wrapped when the page is narrow.
    static QLabel *pageTitle(const QString &text, QWidget *parent);
    // Adds a page (its objectName is its name); the first one added is shown.
    void addPage(QWidget *page);
    // Esc cancels and Enter acts as Next, before the controls see the keys.
    void useWizardKeys();
    // A colour swatch whose click runs the colour choice (GetColor).
    WizardSwatch *swatch(const QString &name, const QString &toolTip, QWidget *parent);
    // A list whose choice refreshes the preview.
    QComboBox *list(const QString &name, const QStringList &items, const QString &toolTip, QWidget *parent);
    // The same list, named and described, before any signal is connected to it.
    static QComboBox *plainList(const QString &name, const QStringList &items, const QString &toolTip,
                                QWidget *parent);
    // Shows an HTML page in the preview pane.
    void showPreviewPage(const QString &html);
    // Rebuilds the preview from the controls.
    virtual void refreshPreview() {}
    // Next on the last page. The default ends the wizard as finished.
    virtual void finish();
    // Ends the wizard as finished with this result (a file written); a failure is shown instead and the wizard
    // stays open with its choices, the focus on `fieldToFix`.
    void finishWith(const QString &result, const QString &failure, QWidget *fieldToFix);
    // The step Next shows after `step` and the one Previous shows before it; a wizard that passes over a page
    // because of a choice says so here.
    virtual int followingStep(int step) const { return step + 1; }
    virtual int precedingStep(int step) const { return step - 1; }

    void reject() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showStep(int step);

    QStackedWidget *m_pages = nullptr;
    bool m_canceled = false;
    QString m_result;
    int m_lastChosenColour = 0;
};
