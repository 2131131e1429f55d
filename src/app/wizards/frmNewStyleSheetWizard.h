#pragma once

#include <array>

#include "wizards/NewStyleSheet.h"
#include "wizards/WizardFrame.h"

class WizardSwatch;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

// The New Style Sheet Wizard: five pages of choices for a whole starting style sheet (page colours and box, page
// text, links, headings of levels 1 to 5, and where to save it), previewed live; Finish writes the sheet (and,
// when asked, a small site folder with a linked page) and the frame opens it.
class frmNewStyleSheetWizard : public WizardFrame
{
    Q_OBJECT
public:
    explicit frmNewStyleSheetWizard(QWidget *parent = nullptr);
    ~frmNewStyleSheetWizard() override;

    // Shows the wizard modally; the path of the style sheet written, "" when cancelled.
    QString NewStyleSheet();

    // The choices the controls hold, and the controls set from choices.
    NewStyleSheetSettings settings() const;
    void setSettings(const NewStyleSheetSettings &settings);
    QString GetStyleSheet() const;

    void SetUpForm();
    void SetUpPreview();
    void UpdateControls() override;
    void ChooseLocation();
    void DropFile(const QString &path);

    // ---- controls, by their names
    QWidget *step0 = nullptr;
    QWidget *Step1 = nullptr;
    QWidget *Step2 = nullptr;
    QWidget *Step3 = nullptr;
    QWidget *Step4 = nullptr;

    WizardSwatch *BackgroundColorPicker = nullptr;
    WizardSwatch *TextColorPicker = nullptr;
    QLineEdit *BodyMargin = nullptr;
    QLineEdit *BodyPadding = nullptr;
    QComboBox *BodyBorderStyle = nullptr;
    QComboBox *BodyBorderWidth = nullptr;
    WizardSwatch *BodyBorderColor = nullptr;

    QComboBox *FontChooser = nullptr;
    QRadioButton *FontStylish = nullptr;
    QRadioButton *FontAccessible = nullptr;
    QButtonGroup *ToolbarPageAlignment = nullptr;

    WizardSwatch *LinkTextColorPicker = nullptr;
    WizardSwatch *LinkBackgroundColorPicker = nullptr;
    QCheckBox *LinkUnderliningOff = nullptr;
    WizardSwatch *HoverTextColorPicker = nullptr;
    WizardSwatch *HoverBackgroundColorPicker = nullptr;
    QCheckBox *HoverUnderliningOff = nullptr;

    struct HeadingControls {
        QWidget *frame = nullptr;
        QComboBox *sizeChooser = nullptr;
        QComboBox *fontChooser = nullptr;
        QToolButton *bold = nullptr;
        QToolButton *italic = nullptr;
        QToolButton *underline = nullptr;
        QButtonGroup *alignment = nullptr;
        WizardSwatch *textColor = nullptr;
        WizardSwatch *backgroundColor = nullptr;
    };
    QTabWidget *HeadingTab = nullptr;
    std::array<HeadingControls, 5> Heading;

    QLineEdit *StyleSheetName = nullptr;
    QLabel *SiteLocation = nullptr;
    QPushButton *Choose = nullptr;
    QLabel *Label75 = nullptr;
    QCheckBox *SavePreviewDocument = nullptr;
    QLabel *Text1 = nullptr;

protected:
    void refreshPreview() override { SetUpPreview(); }
    void finish() override;
    QString finishHeldBecause() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildPageProperties();
    QWidget *buildPageText();
    QWidget *buildLinks();
    QWidget *buildHeadings();
    QWidget *buildSave();
};

// Makes the frame's New Style Sheet Wizard command show this wizard.
void installNewStyleSheetWizard();
