#pragma once

#include <array>

#include "wizards/NavigationBar.h"
#include "wizards/WizardFrame.h"

class BorderPropertiesWizardCtl;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class WizardHtmlPage;
class WizardLinkPage;
class WizardSwatch;

// The Navigation Bar wizard: a bar of links in a div with the id "navbar", started from a preset and styled page
// by page (the links, the bar, its text, the links in their normal, hover and current-page states, the links'
// margins and padding), previewed live; the last two pages collect the pages to link the style sheet into and show
// the bar's HTML for pasting into pages. Finish hands the bar's CSS and the chosen pages to the style sheet window,
// which inserts the CSS after the current statement and links its sheet into the pages.
class frmNavBarWizard : public WizardFrame
{
    Q_OBJECT
public:
    explicit frmNavBarWizard(QWidget *parent = nullptr);
    ~frmNavBarWizard() override;

    // Shows the wizard modally: the bar's CSS, "" when cancelled. When finished, `files` becomes the pages chosen
    // to link the style sheet into; a cancel leaves it alone.
    QString GetNavbarCSS(QStringList &files);
    QStringList TargettedFiles() const;

    // The choices the controls hold, and the controls set from choices (without refreshing the preview).
    NavbarState state() const;
    void setState(const NavbarState &state);
    QString GetCSS() const;
    QString GetHTML() const;

    // The presets: the list, the selected one's path, loading it into the controls.
    void InitializeTemplateList(const QString &folder);
    QString GetTemplateFilePath() const;
    void SetupCSSEditors();

    void AddLink();
    void EditLink();
    void DeleteLink();
    void PreviewNow();
    void UpdateControls() override;

    bool SettingUp() const { return m_settingUp; }
    // How often the preview was rebuilt since the wizard opened.
    int previewsShown() const { return m_previews; }

    // ---- controls, by their names
    QWidget *Step1 = nullptr, *Step2 = nullptr, *Step3 = nullptr, *Step4 = nullptr, *Step5 = nullptr;
    QWidget *Step6 = nullptr, *Step7 = nullptr, *step8 = nullptr, *Step9 = nullptr, *Step10 = nullptr;

    QListWidget *TemplatesList = nullptr;

    QListWidget *TheLinkList = nullptr;
    QLineEdit *EditLinkField = nullptr;
    QPushButton *AddLinkButton = nullptr;
    QPushButton *EditLinkButton = nullptr;
    QPushButton *DeleteLinkButton = nullptr;
    QLineEdit *NavbarWidthField = nullptr;
    QCheckBox *HorizontalNavbar = nullptr;

    WizardSwatch *NavbarBackgroundColorChooser = nullptr;
    QComboBox *NavbarBorderStyle = nullptr;
    QComboBox *NavbarBorderWidth = nullptr;
    WizardSwatch *NavbarBorderColor = nullptr;
    QComboBox *NavbarBorderEdgeChooser = nullptr;
    QLineEdit *NavbarPadding = nullptr;

    QComboBox *NavbarFontFamilyChooser = nullptr;
    QComboBox *NavbarFontSizeChooser = nullptr;
    QCheckBox *NavbarBoldChooser = nullptr;
    QButtonGroup *NavbarAlignment = nullptr;

    struct LinkStateControls {
        WizardSwatch *textColor = nullptr;
        WizardSwatch *backgroundColor = nullptr;
        QCheckBox *underline = nullptr;
        BorderPropertiesWizardCtl *borders = nullptr;
    };
    LinkStateControls Link, Hover, CurrentPage;
    QCheckBox *ApplyHoverToCurrent = nullptr;

    std::array<QLineEdit *, 5> MarginEditors{};    // all, top, left, bottom, right
    std::array<QLineEdit *, 5> PaddingEditors{};

    WizardLinkPage *LinkPage = nullptr;   // Link Site, Link Page, Clear and the path chosen last
    WizardHtmlPage *HtmlPage = nullptr;   // the bar's HTML, Copy HTML, the helper editors and Open
    QPlainTextEdit *HtMLCodeField = nullptr;
    QPushButton *CopyHTMLButton = nullptr;

protected:
    void refreshPreview() override { PreviewNow(); }
    // The current-page page is passed over while the hover style covers the current page.
    bool passesOver(int step) const override;

private:
    QWidget *newPage(const QString &name, const QString &heading, const QString &instruction);
    QWidget *buildPresets();
    QWidget *buildLinks();
    QWidget *buildBar();
    QWidget *buildText();
    QWidget *buildLinkState(const QString &name, const QString &heading, const QString &instruction,
                            LinkStateControls &controls, const QString &prefix);
    QWidget *buildBoxes();
    QWidget *buildLinkTargets();
    QWidget *buildHTML();
    QCheckBox *checkBox(const QString &name, const QString &text, QWidget *parent);

    bool skipsCurrentPageStep() const;

    QStringList m_templateFiles;
    bool m_settingUp = false;
    int m_previews = 0;
    int m_shownStep = 0;   // the page shown at the last update, to know how the current one was reached
};

// Makes the style sheet windows' Navbar Wizard command show this wizard.
void installNavBarWizard();
