#pragma once

#include "wizards/LayoutWizard.h"
#include "wizards/WizardFrame.h"

class LayoutThumbnail;
class WizardSwatch;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The Layout Wizard: seven pages that build a page layout of a header, one to three columns and a footer, each
// with its colours, widths, margins and borders, previewed live and pictured in a thumbnail. Finish writes a new
// folder holding the page and the style sheet linked into it, and the frame opens the sheet.
class frmLayoutWizard : public WizardFrame
{
    Q_OBJECT
public:
    explicit frmLayoutWizard(QWidget *parent = nullptr);
    ~frmLayoutWizard() override;

    // Shows the wizard modally; the path of the style sheet written, "" when cancelled.
    QString CreateStyleSheet();

    // The choices the controls hold.
    LayoutSettings settings() const;
    // The number the step indicator shows: the pages visited, so one less past a skipped right column page.
    int TheCurrentStep() const;

    void PreviewNow();
    void UpdateControls() override;
    void ChooseLocation();

    // ---- controls, by their names
    QWidget *Step1 = nullptr;
    QWidget *Step2 = nullptr;
    QWidget *Step3 = nullptr;
    QWidget *Step4 = nullptr;
    QWidget *Step5 = nullptr;
    QWidget *Step6 = nullptr;
    QWidget *Step7 = nullptr;

    QComboBox *ColumnChooser = nullptr;
    QCheckBox *HeaderChooser = nullptr;
    QCheckBox *FooterChooser = nullptr;

    WizardSwatch *HeaderTextColorChooser = nullptr;
    WizardSwatch *HeaderBackgroundColorChooser = nullptr;
    QLineEdit *HeaderMarginField = nullptr;
    QComboBox *HeaderBorderStyleChooser = nullptr;
    WizardSwatch *HeaderBorderColorChooser = nullptr;
    QComboBox *HeaderBorderWidthChooser = nullptr;

    QLineEdit *LeftColumnWidthField = nullptr;
    QComboBox *LeftColumnWidthUnitChooser = nullptr;
    WizardSwatch *LeftColumnTextColorChooser = nullptr;
    WizardSwatch *LeftColumnBackgroundColorChooser = nullptr;
    QCheckBox *ApplyLeftToRight = nullptr;

    QLineEdit *RightColumnWidthField = nullptr;
    QComboBox *RightColumnWidthUnitChooser = nullptr;
    WizardSwatch *RightColumnTextColorChooser = nullptr;
    WizardSwatch *RightColumnBackgroundColorChooser = nullptr;

    WizardSwatch *MainColumnTextColorChooser = nullptr;
    WizardSwatch *MainColumnBackgroundColorChooser = nullptr;
    QLineEdit *MainColumnMarginField = nullptr;
    QComboBox *MainColumnBorderStyleChooser = nullptr;
    WizardSwatch *MainColumnBorderColorChooser = nullptr;
    QComboBox *MainColumnBorderWidthChooser = nullptr;
    QComboBox *MainColumnBorderEdgeChooser = nullptr;

    WizardSwatch *FooterTextColorChooser = nullptr;
    WizardSwatch *FooterBackgroundColorChooser = nullptr;
    QComboBox *FooterBorderStyleChooser = nullptr;
    WizardSwatch *FooterBorderColorChooser = nullptr;
    QComboBox *FooterBorderWidthChooser = nullptr;

    QLineEdit *HTMLFileName = nullptr;
    QLineEdit *CSSFileName = nullptr;
    QPushButton *ChooseButton = nullptr;
    QLabel *SiteLocation = nullptr;

    LayoutThumbnail *LayoutThumbnailView = nullptr;

protected:
    void refreshPreview() override { PreviewNow(); }
    void finish() override;
    QString finishHeldBecause() const override;
    // The right column's page is passed over while the left column's style applies to it.
    bool passesOver(int step) const override;

private:
    QWidget *buildElements();
    QWidget *buildHeader();
    QWidget *buildColumn(bool left);
    QWidget *buildMain();
    QWidget *buildFooter();
    QWidget *buildSave();
    QWidget *newPage(const QString &name, const QString &heading);
    QComboBox *list(const QString &name, const QStringList &items, const QString &toolTip, QWidget *parent);
    QLineEdit *numberField(const QString &name, const QString &toolTip, QWidget *parent);
    void placeThumbnail();
};

// Makes the frame's Layout wizard command show this wizard.
void installLayoutWizard();
