#pragma once

#include "wizards/LinkWizard.h"
#include "wizards/WizardFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class WizardSwatch;

// The Link Wizard: styles hyperlinks in their normal, hover and visited states, for every link, the links of
// one class or the links inside one element, over four pages with a live preview of the three states. OK on the
// last page hands back three rules for the front style sheet.
class frmLinkWizard : public WizardFrame
{
    Q_OBJECT
public:
    // The class and ID names of the front style sheet offer the elements for descendent links; without a sheet
    // (haveSheet false) that list stays empty.
    // `namespacePrefixes`: those the sheet declares, which the element of descendent links may use.
    frmLinkWizard(bool haveSheet, const QStringList &classes, const QStringList &ids, QWidget *parent = nullptr,
                  const QStringList &namespacePrefixes = {});
    ~frmLinkWizard() override;

    // Shows the wizard modally: the rules, or "" when cancelled.
    QString GetLinkCSS();

    // The choices the controls hold now, and the rules and preview page made of them.
    LinkWizardSettings settings() const;
    QString GetCSS() const;

    void ChangeLinkType();
    void UpdateControls() override;
    void PreviewNow();

    // The controls of one link state's page.
    struct StateControls {
        WizardSwatch *textColor = nullptr;
        WizardSwatch *backgroundColor = nullptr;
        QComboBox *underlineStyle = nullptr;
        WizardSwatch *underlineColor = nullptr;
        QLabel *underlineColorLabel = nullptr;
        QComboBox *underlineWidth = nullptr;
        QLabel *underlineWidthLabel = nullptr;
    };

    QWidget *Step1 = nullptr;
    QWidget *Step2 = nullptr;
    QWidget *Step3 = nullptr;
    QWidget *Step4 = nullptr;
    QComboBox *LinkTypeChooser = nullptr;
    QWidget *NormalLinkFrame = nullptr;
    QWidget *ClassLinkFrame = nullptr;
    QWidget *DescendentLinkFrame = nullptr;
    QLineEdit *ClassNameField = nullptr;
    QComboBox *ParentNameChooser = nullptr;
    StateControls Normal;
    StateControls Hover;
    StateControls Visited;
    QCheckBox *ApplyToVisited = nullptr;

protected:
    void refreshPreview() override { PreviewNow(); }

private:
    QWidget *buildTypePage();
    QWidget *buildStatePage(const char *name, const QString &heading, const QString &explanation,
                            const QString &prefix, StateControls &controls);
    void setStart(StateControls &controls, const LinkStateStyle &style);
    LinkStateStyle styleOf(const StateControls &controls) const;
    const StateControls *shownState() const;
    QStringList m_namespacePrefixes;
};
