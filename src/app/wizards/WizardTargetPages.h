#pragma once

#include <QString>
#include <QWidget>

#include "wizards/WizardTargets.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The two closing pages of the text wizards (breadcrumb trail, navigation bar). The link page collects the pages
// the style sheet is to be linked into (Link Site, Link Page, Remove, a file dropped on the path shown); the HTML
// page shows the generated HTML, copies it to the clipboard and opens a page in an installed text or HTML editor
// to paste it into. A wizard puts each under its own heading and instructions.
class WizardLinkPage : public QWidget
{
    Q_OBJECT
public:
    enum class Sites {
        // Each Link Site or Link Page starts the targets afresh; Remove empties them; a page dropped on the path
        // shown is the page Open opens.
        Replace,
        // Link Site adds the tree's pages to those chosen before; Clear empties them; nothing can be dropped.
        Gather,
    };
    WizardLinkPage(Sites sites, QWidget *parent);

    const WizardTargets &targets() const { return m_targets; }
    QStringList TargettedFiles() const { return m_targets.TargettedFiles(); }

    // The page dialog: the chosen page's full path, "" when cancelled.
    QString LocateFile();
    void ChooseFile();
    void ChooseSite();
    void RemovePage();
    void DropFiles(const QStringList &paths);

    QPushButton *LinkSiteButton = nullptr;
    QPushButton *LinkPageButton = nullptr;
    QPushButton *RemovePageButton = nullptr;   // "Remove", or "Clear" while gathering
    QLabel *LinkedPath = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showLinkedPath();

    Sites m_sites;
    WizardTargets m_targets;
};

class WizardHtmlPage : public QWidget
{
    Q_OBJECT
public:
    // `links`: the wizard's link page, whose path Open uses when it shows a page.
    WizardHtmlPage(WizardLinkPage *links, QWidget *parent = nullptr);

    void setHtml(const QString &html);
    QString html() const;

    void CopyHTML();
    // Opens the page shown on the link page (else one asked for) in the chosen helper application, with the
    // page as its one argument. Without an installed helper nothing starts and the page says so.
    void OpenHTMLFile();
    // Fills the helper list afresh from the installed editors, the first selected.
    void FillHelperApplications();

    QPlainTextEdit *HtMLCodeField = nullptr;
    QPushButton *CopyHTMLButton = nullptr;
    QComboBox *HelperAppChooser = nullptr;
    QPushButton *OpenHTMLButton = nullptr;
    QLabel *HelperNote = nullptr;   // why nothing was opened

private:
    WizardLinkPage *m_links;
};
