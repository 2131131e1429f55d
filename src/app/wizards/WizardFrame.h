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
    explicit WizardFrame(QWidget *parent = nullptr);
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
    // A colour swatch whose click opens the colour dialog (GetColor).
    WizardSwatch *swatch(const QString &name, const QString &toolTip, QWidget *parent);
    // A drop-down list of fixed items; a choice refreshes the preview.
    QComboBox *list(const QString &name, const QStringList &items, const QString &toolTip, QWidget *parent);
    // Adds a page (its objectName is its name); the first one added is shown.
    void addPage(QWidget *page);
    // Esc cancels and Enter acts as Next, before the controls see the keys.
    void useWizardKeys();
    // Shows an HTML page in the preview pane.
    void showPreviewPage(const QString &html);
    // Rebuilds the preview from the controls.
    virtual void refreshPreview() = 0;
    // Next on the last page. The default ends the wizard as finished.
    virtual void finish();
    // Shows "Step n of m" for the page in view, counting only the pages not skipped.
    void refreshStepCounter();
    // A page the wizard passes over for now (Next and Previous step past it; the counter leaves it out).
    virtual bool stepSkipped(int step) const;

    void reject() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showStep(int step);

    QStackedWidget *m_pages = nullptr;
    bool m_canceled = false;
    int m_lastChosenColour = 0;
};
