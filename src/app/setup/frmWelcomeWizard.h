#pragma once

#include "wizards/WizardFrame.h"

class PreviewBrowserBoxes;
class PreviewPathList;
class QCheckBox;
class QLabel;
class QRadioButton;
class QTreeWidget;
class QVBoxLayout;

// The first-run set-up: whether the program becomes the desktop's CSS editor, live preview, the preview
// browsers, the smart property editors, the support watcher's targets and code auto-complete, a note on an
// anti-virus warning, and what to do first. Finish stores every choice, marks the set-up as done and starts the
// chosen first action; Cancel and the close box store nothing and open an empty style sheet, so the wizard
// comes back at the next start.
class frmWelcomeWizard : public WizardFrame
{
    Q_OBJECT
public:
    explicit frmWelcomeWizard(QWidget *parent = nullptr);

    // Shows the wizard and acts on how it ended.
    void DoSetUp();

    // Stores the choices, in the order the program reads them back at start-up.
    void SaveSettings();

    QCheckBox *DefaultCSSEditor = nullptr;
    QCheckBox *LivePreviewingOn = nullptr;
    PreviewBrowserBoxes *BrowserBoxes = nullptr;
    PreviewPathList *PreviewBrowsers = nullptr;
    QCheckBox *SmartEditorsOn = nullptr;
    QTreeWidget *BrowserList = nullptr;
    QCheckBox *CodeCompleterOn = nullptr;
    QLabel *Image1 = nullptr;
    QRadioButton *OpenStyleSheet = nullptr;
    QRadioButton *NewBlankStylesheet = nullptr;
    QRadioButton *NewStyleSheetTemplate = nullptr;
    QRadioButton *NewStyleSheetWizard = nullptr;

private:
    static QVBoxLayout *newPage(QWidget *page, const char *name, const QString &heading);
    void SetUpWindow();
    void StartFirstAction();
};

// Installs the wizard as the frame's first-run step.
void installWelcomeWizard();
