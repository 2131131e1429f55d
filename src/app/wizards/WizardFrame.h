#pragma once

#include <QDialog>
#include <QList>

#include "wizards/WizardFields.h"

class WizardSwatch;
class QButtonGroup;
class QComboBox;
class QToolButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class WizardPreviewPane;

// Lists of the wizards never size themselves to what the sheet or the system puts into them: a list is as wide
// as `characters` average characters (and its icon), and a longer entry is shown elided, so a font list of a
// hundred characters leaves the window on the screen.
constexpr int kWizardListCharacters = 24;
void FitWizardList(QComboBox *combo, int characters = kWizardListCharacters);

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
    // Finish is being carried out (its files written): Next and Previous are off meanwhile.
    bool isFinishing() const { return m_finishing; }
    QWidget *page(int step) const;
    void NextStep();
    void LastStep();
    void CancelWizard();

    // Shows the wizard modally; the result it finished with (finishWith), "" when cancelled.
    QString runForResult();

    // Enables Next from what the shown page needs; the frame calls it after every step. Here: Next is off while a
    // checked field of the shown page (or, on the last page, of any page) holds a text unfit for it.
    virtual void UpdateControls();

    // Whether every checked field that holds the wizard back is good: those of one page, or of all for -1.
    bool fieldsGood(int step) const;

    // The colour choice of a swatch: on a confirmed colour the swatch takes it and the preview is refreshed.
    bool GetColor(WizardSwatch *swatch);
    // The colour dialog, opened on the colour chosen last in it while the wizard is open (black at first); the
    // colour is changed only when the user confirms one.
    bool SelectColor(int &colour);

    QPushButton *Previous = nullptr;
    QPushButton *Next = nullptr;
    QPushButton *Cancel = nullptr;
    QLabel *StepCounter = nullptr;
    // Why Next is held back: the name and reason of the shown page's unfit field (the one being typed in, else the
    // first); empty while every field is good.
    QLabel *FieldProblem = nullptr;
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
    // Puts the wizards' shared check (WizardFields) on a text field: its validator, the field painted while its
    // text is unfit, and UpdateControls after every change. A field that `holdsNext` keeps Next off while unfit;
    // one that feeds a button of its own (a list's Edit) leaves that to the wizard. `property` names the
    // property a length is checked against.
    void checkField(QLineEdit *field, WizardField kind, bool holdsNext, const QString &property = QString());
    // A list whose choice refreshes the preview.
    QComboBox *list(const QString &name, const QStringList &items, const QString &toolTip, QWidget *parent);
    // The same list, named and described, before any signal is connected to it.
    static QComboBox *plainList(const QString &name, const QStringList &items, const QString &toolTip,
                                QWidget *parent);
    // Selects the entry of that exact text, else the first.
    static void selectText(QComboBox *combo, const QString &text);
    // A checkable tool button named, captioned and described by its key, showing the theme's icon where there is
    // one.
    static QToolButton *toggleButton(const QString &key, const QString &themeIcon, QWidget *parent);
    // The row of alignment buttons "Align Left", "Center", "Align Right" (and "Justify"), in a bar named `name`
    // put into `*bar`; the buttons' ids are 1 to 4 in that order, as the wizards' alignment choices count them
    // (no button pressed is 0, none). With `atMostOne` a second click releases the pressed button; otherwise one
    // stays pressed. A click refreshes the preview.
    QButtonGroup *alignmentButtons(const QString &name, bool withJustify, bool atMostOne, QWidget *parent,
                                   QWidget **bar);
    // Shows an HTML page in the preview pane (WizardPreviewPage builds the four rule wizards' pages), only where
    // the program ships its preview folder.
    void showPreviewPage(const QString &html);
    // Rebuilds the preview from the controls.
    virtual void refreshPreview() {}
    // Next on the last page. The default ends the wizard as finished.
    virtual void finish();
    // Why Finish is held back when no field's text is what holds it (a choice still to make, such as the
    // folder), shown beside it; "" when there is nothing to say.
    virtual QString finishHeldBecause() const { return QString(); }
    // Ends the wizard as finished with this result (a file written); a failure is shown instead and the wizard
    // stays open with its choices, the focus on `fieldToFix`.
    void finishWith(const QString &result, const QString &failure, QWidget *fieldToFix);
    // A page the wizard passes over because of a choice: Next and Previous skip it and the step counter leaves
    // it out.
    virtual bool passesOver(int step) const
    {
        Q_UNUSED(step);
        return false;
    }
    // The number of the shown page among the pages the user passes through (1 for the first).
    int shownStepNumber() const;
    // Writes the step counter, "Step n of m", counting only the pages the user passes through; a wizard calls it
    // when a choice changes which pages those are.
    void showStepCounter();

    void reject() override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showStep(int step);
    // The field that holds the wizard back on that page (-1: any page) with a text unfit for it: the one with the
    // focus, else the first; nullptr when there is none.
    const QLineEdit *unfitHeldField(int step) const;
    void showHeldFieldProblem();

    QStackedWidget *m_pages = nullptr;
    QList<QLineEdit *> m_heldFields;
    QList<QLineEdit *> m_checkedFields;   // every field with a wizard check, held or not
    bool m_canceled = false;
    bool m_finishing = false;   // Finish is being carried out: Next and Previous stay off until it is over
    QString m_result;
    int m_lastChosenColour = 0;
};
