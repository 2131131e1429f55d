#pragma once

// The templates dialog: lists the template sites shipped with the program, previews the chosen one, asks where
// the new site goes and copies it there (NewLayout); for the first run it hands back the chosen template's style
// sheet (GetTemplate).

#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class WebBrowserControl;

class dlgNewFromTemplate : public QDialog
{
    Q_OBJECT
public:
    explicit dlgNewFromTemplate(QWidget *parent = nullptr);
    ~dlgNewFromTemplate() override;

    // Copies the chosen template into the chosen folder and makes its first page the current preview page.
    // Gives the copy's style sheet, or "" when cancelled or failed (the failure is told to the user).
    QString NewLayout();
    // The chosen template's own style sheet, to be opened as an unsaved copy; `Canceled` set when the user
    // cancelled, left as it is otherwise.
    QString GetTemplate(bool &Canceled);

    bool WasCanceled() const { return m_wasCanceled; }
    void setWasCanceled(bool canceled) { m_wasCanceled = canceled; }

    // Fills the list from the templates folder and selects the first template. False when the folder is missing.
    bool Initialize(const QString &root);
    // The chosen template's folder; "" when no template is chosen.
    QString GetTemplateFile() const;
    void NextStep();
    void PreviousStep();
    void ChooseLayoutLocation();
    // A folder dropped from the file manager becomes the site's location; anything else is ignored.
    void DropFile(const QString &path);

    bool inStepTwo() const;
    bool hasTemplates() const;
    QString siteLocation() const;

    // The folder picker the Choose button asks; tests answer it. Gives back the one in use before.
    using FolderPicker = std::function<QString(QWidget *owner, const QString &title)>;
    static FolderPicker setFolderPicker(FolderPicker picker);

    void reject() override;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Lists the templates and runs the two steps; false when cancelled or when there are no templates to show
    // (the user is told).
    bool runSteps();
    void ShowPreview();
    void setSiteLocation(const QString &path);

    QString m_root;
    bool m_wasCanceled = false;
    QStackedWidget *m_steps = nullptr;
    QGroupBox *StepOneFrame = nullptr;
    QGroupBox *Step2Frame = nullptr;
    QTreeWidget *TemplateFiles = nullptr;
    QLabel *SiteLocation = nullptr;
    QPushButton *ChooseLocation = nullptr;
    QPushButton *Previous = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    WebBrowserControl *PreviewField = nullptr;
};

// Gives the frame its New From Template command and the first run its template choice.
void installTemplatesDialog();
