/*
 * Builds the link and HTML pages the text wizards end with. The link page keeps its chosen pages
 * in a WizardTargets and, after every button or drop, writes that object's LinkedPath() into the
 * path label. Its Sites mode decides whether the buttons replace or gather targets and whether
 * drops are taken. The HTML page shows the generated text read-only and copies it. It also opens a
 * page, asked of the link page, in a helper editor chosen from those found installed.
 */
#include "wizards/WizardTargetPages.h"

#include "shell/HtmlPages.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/BrowserLauncher.h"
#include "shell/FrameQuestions.h"
#include "shell/MessageReporter.h"
#include "shell/StringTable.h"
#include "shell/NativePaths.h"
#include "wizards/WizardFrame.h"
#include "wizards/WizardPathLabel.h"

namespace {
QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // It is not auto-default, so focusing it in the dialog does not make it the default button
    // that Enter clicks.
    b->setAutoDefault(false);
    return b;
}
} // namespace

// ---------------------------------------------------------------------------------------------- the link page

WizardLinkPage::WizardLinkPage(Sites sites, QWidget *parent) : QWidget(parent), m_sites(sites)
{
    setObjectName(QStringLiteral("WizardLinkPage"));
    // gather is true only in Gather mode; it picks the third button's caption, the label's tooltip
    // and whether drops are handled.
    const bool gather = sites == Sites::Gather;
    LinkSiteButton = button(QStringLiteral("LinkSiteButton"), QStringLiteral("Link Site"), this);
    LinkPageButton = button(QStringLiteral("LinkPageButton"), QStringLiteral("Link Page"), this);
    // Gathering gives the emptying button a different caption and object name, but its slot is
    // RemovePage either way.
    RemovePageButton = gather ? button(QStringLiteral("ClearLinkedButton"), QStringLiteral("Clear"), this)
                              : button(QStringLiteral("RemovePageButton"), QStringLiteral("Remove"), this);
    RemovePageButton->setToolTip(QStringLiteral("Link the style sheet into no page"));
    LinkedPath = new WizardPathLabel(this);
    LinkedPath->setObjectName(QStringLiteral("LinkedPath"));
    LinkedPath->setFrameShape(QFrame::StyledPanel);
    // The label is at least two text lines high, whatever the path, though the label itself keeps
    // the text to one line.
    LinkedPath->setMinimumHeight(LinkedPath->fontMetrics().height() * 2);
    if (gather) {
        LinkSiteButton->setToolTip(QStringLiteral("Add every HTML page of a folder and its subfolders"));
        LinkedPath->setToolTip(QStringLiteral("The folder or page chosen last"));
    } else {
        LinkedPath->setToolTip(QStringLiteral("The page or folder to link; drop a page here to open it later"));
        LinkedPath->setAcceptDrops(true);
        // Drops are handled by this page's eventFilter; only Replace mode installs it, and
        // DropFiles checks the mode again.
        LinkedPath->installEventFilter(this);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LinkSiteButton);
    buttons->addWidget(LinkPageButton);
    buttons->addWidget(RemovePageButton);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(LinkedPath);

    connect(LinkSiteButton, &QPushButton::clicked, this, &WizardLinkPage::ChooseSite);
    connect(LinkPageButton, &QPushButton::clicked, this, &WizardLinkPage::ChooseFile);
    connect(RemovePageButton, &QPushButton::clicked, this, &WizardLinkPage::RemovePage);
}

QString WizardLinkPage::LocateFile()
{
    // The filter is given as description|pattern pairs; %1 puts PageFilePatterns() into both the
    // HTML description and its pattern.
    return frameQuestions().GetOpenFileName(
        this, QStringLiteral("Link to which page"),
        QStringLiteral("HTML Files (%1)|%1|text (*.txt)|*.txt | All Files (*.*)|*.*").arg(PageFilePatterns()));
}

void WizardLinkPage::ChooseFile()
{
    // A non-empty return is the reason the page was refused; the label is rewritten either way.
    const QString refused = m_targets.ChooseFile(LocateFile());
    if (!refused.isEmpty())
        ShowMessage(MessageIcon::Exclamation, refused);
    showLinkedPath();
}

void WizardLinkPage::ChooseSite()
{
    const QString folder = frameQuestions().BrowseForFolder(this, LoadResText(1139));
    // The wait cursor covers the folder walk and is restored before the label is rewritten.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_sites == Sites::Gather)
        m_targets.AddSite(folder);
    else
        m_targets.ChooseSite(folder);
    QApplication::restoreOverrideCursor();
    showLinkedPath();
}

void WizardLinkPage::RemovePage()
{
    m_targets.Remove();
    showLinkedPath();
}

void WizardLinkPage::DropFiles(const QStringList &paths)
{
    if (m_sites == Sites::Gather)
        return;
    m_targets.Drop(paths);
    showLinkedPath();
}

void WizardLinkPage::showLinkedPath()
{
    LinkedPath->setText(m_targets.LinkedPath());
}

bool WizardLinkPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LinkedPath) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto *drag = static_cast<QDropEvent *>(event);
            // Only drags carrying URLs are accepted here; others fall through to the base handler.
            if (drag->mimeData()->hasUrls()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            const QStringList paths = LocalFilesOfUrls(drop->mimeData()->urls());
            drop->acceptProposedAction();
            // The drop is accepted before DropFiles runs, so it ends accepted whatever
            // WizardTargets makes of the paths.
            DropFiles(paths);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------- the HTML page

WizardHtmlPage::WizardHtmlPage(WizardLinkPage *links, QWidget *parent) : QWidget(parent), m_links(links)
{
    setObjectName(QStringLiteral("WizardHtmlPage"));
    CopyHTMLButton = button(QStringLiteral("CopyHTMLButton"), QStringLiteral("Copy HTML"), this);
    HtMLCodeField = new QPlainTextEdit(this);
    HtMLCodeField->setObjectName(QStringLiteral("HtMLCodeField"));
    HtMLCodeField->setReadOnly(true);
    // A fixed-pitch font keeps the generated HTML's indentation aligned.
    HtMLCodeField->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    HelperAppChooser = new QComboBox(this);
    HelperAppChooser->setObjectName(QStringLiteral("HelperAppChooser"));
    HelperAppChooser->setToolTip(QStringLiteral("The editor to open your page in"));
    FitWizardList(HelperAppChooser);
    OpenHTMLButton = button(QStringLiteral("OpenHTMLButton"), QStringLiteral("Open"), this);
    HelperNote = new QLabel(this);
    HelperNote->setObjectName(QStringLiteral("HelperNote"));
    HelperNote->setWordWrap(true);

    auto *open = new QHBoxLayout;
    open->addWidget(HelperAppChooser, 1);
    open->addWidget(OpenHTMLButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CopyHTMLButton, 0, Qt::AlignLeft);
    layout->addWidget(HtMLCodeField, 1);
    layout->addLayout(open);
    layout->addWidget(HelperNote);

    connect(CopyHTMLButton, &QPushButton::clicked, this, &WizardHtmlPage::CopyHTML);
    connect(OpenHTMLButton, &QPushButton::clicked, this, &WizardHtmlPage::OpenHTMLFile);
    // The list is filled once here; calling FillHelperApplications again rereads the installed
    // editors.
    FillHelperApplications();
}

void WizardHtmlPage::setHtml(const QString &html)
{
    HtMLCodeField->setPlainText(html);
}

QString WizardHtmlPage::html() const
{
    return HtMLCodeField->toPlainText();
}

void WizardHtmlPage::CopyHTML()
{
    QApplication::clipboard()->setText(html());
}

void WizardHtmlPage::FillHelperApplications()
{
    HelperAppChooser->clear();
    HelperAppChooser->addItems(FindHelperApplications());
    // With no helper, both the list and Open are disabled and the note says why.
    const bool none = HelperAppChooser->count() == 0;
    HelperAppChooser->setEnabled(!none);
    OpenHTMLButton->setEnabled(!none);
    if (none) {
        // mid(0, 3) takes at most the first three names of HelperApplicationNames() and joins them
        // with commas.
        HelperNote->setText(QStringLiteral("No text or HTML editor was found to open a page in (such as %1). "
                                           "Copy the HTML and paste it into your page in any editor.")
                                .arg(HelperApplicationNames().mid(0, 3).join(QStringLiteral(", "))));
    } else {
        HelperAppChooser->setCurrentIndex(0);
        HelperNote->clear();
    }
}

void WizardHtmlPage::OpenHTMLFile()
{
    if (HelperAppChooser->currentText().isEmpty())
        return;   // nothing would start (the button is disabled then)
    // The link page's page to open comes first. The page dialog is shown only when there is none,
    // and a cancelled dialog ends here with nothing started.
    QString page = m_links ? m_links->targets().PageToOpen() : QString();
    if (page.isEmpty())
        page = m_links ? m_links->LocateFile() : QString();
    if (page.isEmpty())
        return;
    const QString helper = HelperAppChooser->currentText();
    // Each launch outcome rewrites the note: it is cleared on a start, and otherwise names the
    // helper and why it failed.
    switch (LaunchBrowser(helper, page)) {
    case LaunchResult::Started: HelperNote->clear(); break;
    case LaunchResult::NoProgram:
        HelperNote->setText(QStringLiteral("\"%1\" is not a program that can be started.").arg(helper));
        break;
    case LaunchResult::NotStarted:
        HelperNote->setText(QStringLiteral("\"%1\" could not be started.").arg(helper));
        break;
    }
}
