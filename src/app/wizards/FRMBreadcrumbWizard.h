#pragma once

#include "wizards/Breadcrumb.h"
#include "wizards/WizardFrame.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QToolButton;
class WizardHtmlPage;
class WizardLinkPage;
class frmMain;

// The Breadcrumb Wizard: eight pages that build a breadcrumb trail (its levels; background and border; font and
// alignment; links; the current page; the separator), link the style sheet into chosen pages and hand over the
// trail's HTML. The six rules go into the open sheet after the current statement.
class FRMBreadcrumbWizard : public WizardFrame
{
    Q_OBJECT
public:
    explicit FRMBreadcrumbWizard(QWidget *parent = nullptr);
    ~FRMBreadcrumbWizard() override;

    // Shows the wizard modally. Finished: `files` becomes the chosen pages and the rules come back; cancelled:
    // "" and `files` stays as it was.
    QString GetBreadCrumbCSS(QStringList &files);

    BreadcrumbChoices choices() const;
    QString GetCSS() const;
    QString GetHTML() const;
    QStringList TargettedFiles() const;

    void UpdateControls() override;
    void AddBreadCrumb();
    void EditBreadCrumb();
    void DeleteBreadcrumb();
    void PreviewNow();

    // ---- controls, by their names
    QListWidget *TheBreadcrumbList = nullptr;
    QLineEdit *EditBreadcrumbField = nullptr;
    QPushButton *AddBreadCrumbButton = nullptr;
    QPushButton *EditBreadCrumbButton = nullptr;
    QPushButton *DeleteBreadCrumbButton = nullptr;

    WizardSwatch *BackgroundColorChooser = nullptr;
    QComboBox *BorderStyleChooser = nullptr;
    QComboBox *BorderWidthChooser = nullptr;
    WizardSwatch *BorderColorChooser = nullptr;
    QComboBox *BorderEdgeChooser = nullptr;

    QComboBox *FontFamilyChooser = nullptr;
    QComboBox *FontSizeChooser = nullptr;
    QButtonGroup *Alignment = nullptr;

    WizardSwatch *LinkTextColor = nullptr;
    QCheckBox *LinkBoldChooser = nullptr;
    QCheckBox *LinkUnderlineChooser = nullptr;
    WizardSwatch *HoverTextColor = nullptr;
    QCheckBox *HoverUnderlineChooser = nullptr;

    WizardSwatch *LastBreadcrumbColorChooser = nullptr;
    QCheckBox *LastBreadcrumbBoldChooser = nullptr;

    QComboBox *SeparatorChooser = nullptr;
    WizardSwatch *SeparatorColorChooser = nullptr;
    QComboBox *SeparatorFontSizeChooser = nullptr;
    QCheckBox *SeparatorWeightChooser = nullptr;

    WizardLinkPage *LinkPage = nullptr;
    WizardHtmlPage *HtmlPage = nullptr;

protected:
    void refreshPreview() override { PreviewNow(); }

private:
    QWidget *newPage(const QString &name, const QString &title, const QString &instruction);
    QCheckBox *check(const QString &name, const QString &caption, QWidget *parent);
    void buildPages();
    QStringList crumbs() const;
    void listClicked();

    int m_shownStep = -1;
};

// Makes the frame's Breadcrumb wizard command show this wizard for the open style sheet.
void installBreadcrumbWizard(frmMain &frame);
