#include "wizards/dlgNewFromTemplate.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "preview/WebBrowserControl.h"

#include "shell/FrameQuestions.h"
#include "shell/MessageReporter.h"
#include "shell/ObjectLookup.h"
#include "shell/frmMain.h"
#include "shell/Preferences.h"
#include "shell/StringTable.h"
#include "shell/TemplateText.h"
#include "shell/TextFiles.h"
#include "wizards/Templates.h"
#include "wizards/WizardPathLabel.h"
#include "wizards/WizardRules.h"
#include "shell/NativePaths.h"

namespace {

QString pickFolder(QWidget *owner, const QString &title)
{
    return FolderByItsBytes(QFileDialog::getExistingDirectory(owner, title, fileDialogStartFolder()));
}

dlgNewFromTemplate::FolderPicker &folderPicker()
{
    static dlgNewFromTemplate::FolderPicker picker = pickFolder;
    return picker;
}

QLabel *wrappedLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

enum Column { NameColumn, ReadyColumn, DescriptionColumn };

// One step's frame with its explanation at the top; the step's controls go into the layout given back.
QVBoxLayout *stepFrame(QGroupBox *&frame, const QString &title, const char *name, const QString &explanation,
                       const char *labelName, QWidget *parent)
{
    frame = new QGroupBox(title, parent);
    frame->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(wrappedLabel(explanation, labelName, frame));
    return layout;
}

} // namespace

dlgNewFromTemplate::FolderPicker dlgNewFromTemplate::setFolderPicker(FolderPicker picker)
{
    FolderPicker previous = folderPicker();
    folderPicker() = picker ? std::move(picker) : FolderPicker(pickFolder);
    return previous;
}

dlgNewFromTemplate::dlgNewFromTemplate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgNewFromTemplate"));
    setWindowTitle(QStringLiteral("New style sheet from Template..."));
    setAcceptDrops(true);

    QVBoxLayout *stepOne = stepFrame(StepOneFrame, QStringLiteral("Step 1: Select a layout to create"), "StepOneFrame",
                                     QStringLiteral("Select the design for your new layout from the list below. "
                                                    "Later, you'll be able to add your own content to the site "
                                                    "you create."),
                                     "Label1", this);
    TemplateFiles = new QTreeWidget(StepOneFrame);
    TemplateFiles->setObjectName(QStringLiteral("TemplateFiles"));
    TemplateFiles->setColumnCount(3);
    TemplateFiles->setHeaderHidden(true);
    TemplateFiles->setRootIsDecorated(false);
    TemplateFiles->setUniformRowHeights(true);
    TemplateFiles->setAllColumnsShowFocus(true);
    TemplateFiles->header()->setSectionResizeMode(NameColumn, QHeaderView::ResizeToContents);
    TemplateFiles->header()->setSectionResizeMode(ReadyColumn, QHeaderView::ResizeToContents);
    TemplateFiles->header()->setStretchLastSection(true);
    TemplateFiles->setMinimumWidth(TemplateFiles->fontMetrics().averageCharWidth() * 60);
    stepOne->addWidget(TemplateFiles, 1);

    QVBoxLayout *stepTwo = stepFrame(Step2Frame, QStringLiteral("Step 2: choose a location for the site"), "Step2Frame",
                                     QStringLiteral("Choose a folder where the site for the new layout will be "
                                                    "saved. Drop a folder onto this window, or click Choose and "
                                                    "locate the folder."),
                                     "Label2", this);
    auto *where = new QHBoxLayout;
    ChooseLocation = new QPushButton(QStringLiteral("Choose"), Step2Frame);
    ChooseLocation->setObjectName(QStringLiteral("ChooseLocation"));
    ChooseLocation->setAutoDefault(false);
    SiteLocation = new WizardPathLabel(Step2Frame);
    SiteLocation->setObjectName(QStringLiteral("SiteLocation"));
    where->addWidget(ChooseLocation);
    where->addWidget(SiteLocation, 1);
    stepTwo->addLayout(where);
    stepTwo->addStretch(1);

    m_steps = new QStackedWidget(this);
    m_steps->addWidget(StepOneFrame);
    m_steps->addWidget(Step2Frame);

    PreviewField = new WebBrowserControl(this);
    PreviewField->setObjectName(QStringLiteral("PreviewField"));
    PreviewField->SetSilent(true);
    PreviewField->setMinimumSize(480, 400);
    PreviewField->view()->setAcceptDrops(false);
    PreviewField->view()->setContextMenuPolicy(Qt::NoContextMenu);
    // The whole page at a glance rather than its top corner.
    PreviewField->view()->setZoomFactor(0.6);

    auto *panes = new QHBoxLayout;
    panes->addWidget(m_steps, 2);
    panes->addWidget(PreviewField, 3);

    Previous = new QPushButton(QStringLiteral("Previous"), this);
    Previous->setObjectName(QStringLiteral("Previous"));
    Previous->setAutoDefault(false);
    Previous->setEnabled(false);
    OKButton = new QPushButton(QStringLiteral("Next"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Previous);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addLayout(buttons);

    connect(TemplateFiles, &QTreeWidget::currentItemChanged, this, [this] { ShowPreview(); });
    connect(OKButton, &QPushButton::clicked, this, &dlgNewFromTemplate::NextStep);
    connect(Previous, &QPushButton::clicked, this, &dlgNewFromTemplate::PreviousStep);
    connect(ChooseLocation, &QPushButton::clicked, this, &dlgNewFromTemplate::ChooseLayoutLocation);
    connect(CancelButton, &QPushButton::clicked, this, &dlgNewFromTemplate::reject);
}

dlgNewFromTemplate::~dlgNewFromTemplate() = default;

bool dlgNewFromTemplate::Initialize(const QString &root)
{
    m_root = root;
    TemplateFiles->clear();
    QList<TemplateFolder> templates;
    const bool found = ListTemplateFolders(root, templates);
    for (const TemplateFolder &folder : templates) {
        auto *row = new QTreeWidgetItem(TemplateFiles, {folder.name, QStringLiteral("Yes"), folder.description});
        row->setToolTip(DescriptionColumn, folder.description);
    }
    if (TemplateFiles->topLevelItemCount() > 0)
        TemplateFiles->setCurrentItem(TemplateFiles->topLevelItem(0));
    if (!inStepTwo())
        OKButton->setEnabled(hasTemplates());
    return found;
}

QString dlgNewFromTemplate::GetTemplateFile() const
{
    const QTreeWidgetItem *row = TemplateFiles->currentItem();
    if (!row || row->text(NameColumn).isEmpty())
        return QString();
    return QDir(m_root).filePath(row->text(NameColumn));
}

void dlgNewFromTemplate::ShowPreview()
{
    const QString folder = GetTemplateFile();
    if (folder.isEmpty())
        return;
    const QString page = TemplatePreviewPage(folder);
    if (page.isEmpty())
        return;
    PreviewField->Stop();
    PreviewField->Navigate(page);
}

bool dlgNewFromTemplate::hasTemplates() const
{
    // With no template to choose there is nothing to go on with.
    return TemplateFiles->topLevelItemCount() > 0;
}

bool dlgNewFromTemplate::inStepTwo() const
{
    return m_steps->currentWidget() == Step2Frame;
}

QString dlgNewFromTemplate::siteLocation() const
{
    return SiteLocation->text();
}

void dlgNewFromTemplate::setSiteLocation(const QString &path)
{
    SiteLocation->setText(path);
    if (inStepTwo())
        OKButton->setEnabled(!path.isEmpty());
}

void dlgNewFromTemplate::NextStep()
{
    if (inStepTwo()) {
        m_wasCanceled = false;
        accept();
        return;
    }
    if (!hasTemplates())
        return;
    m_steps->setCurrentWidget(Step2Frame);
    OKButton->setText(QStringLiteral("OK"));
    OKButton->setEnabled(!SiteLocation->text().isEmpty());
    Previous->setEnabled(true);
}

void dlgNewFromTemplate::PreviousStep()
{
    if (!inStepTwo())
        return;
    m_steps->setCurrentWidget(StepOneFrame);
    OKButton->setText(QStringLiteral("Next"));
    OKButton->setEnabled(hasTemplates());
    Previous->setEnabled(false);
}

void dlgNewFromTemplate::ChooseLayoutLocation()
{
    // A cancelled picker empties the location, as the user asked for no folder.
    setSiteLocation(folderPicker()(this, QStringLiteral("Save New Site Where")));
}

void dlgNewFromTemplate::DropFile(const QString &path)
{
    if (path.isEmpty() || !FolderExists(path))
        return;
    setSiteLocation(path);
}

void dlgNewFromTemplate::reject()
{
    m_wasCanceled = true;
    QDialog::reject();
}

void dlgNewFromTemplate::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void dlgNewFromTemplate::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    DropFile(PathFromFileUrl(urls.first()));
    event->acceptProposedAction();
}

bool dlgNewFromTemplate::runSteps()
{
    const QString root = templatesFolder();
    if (!FolderExists(root)) {
        ShowMessage(MessageIcon::Critical, FillTemplate(LoadResText(1623), {root}));
        m_wasCanceled = true;
        return false;
    }
    Initialize(root);
    exec();
    return !m_wasCanceled;
}

QString dlgNewFromTemplate::NewLayout()
{
    if (!runSteps())
        return QString();
    const TemplateCopy copy = CopyTemplateSite(GetTemplateFile(), SiteLocation->text());
    if (copy.status != TemplateCopy::Copied) {
        ShowMessage(MessageIcon::Critical, copy.message);
        return QString();
    }
    if (!copy.previewPage.isEmpty()) {
        AddPreviewFile(copy.previewPage);
        SavePreviewFile(copy.previewPage);
    }
    if (copy.styleSheet.isEmpty())
        ShowMessage(MessageIcon::Information,
                    QStringLiteral("The new site was made in %1, but it has no style sheet to open.")
                        .arg(ShownPath(copy.destination)));
    return copy.styleSheet;
}

QString dlgNewFromTemplate::GetTemplate(bool &Canceled)
{
    if (!runSteps()) {
        Canceled = true;
        return QString();
    }
    const QString folder = GetTemplateFile();
    if (folder.isEmpty()) {
        // Finishing with an empty list chose nothing to open.
        ShowMessage(MessageIcon::Critical, FillTemplate(LoadResText(1620), {folder}));
        Canceled = true;
        return QString();
    }
    return TemplateStyleSheet(folder);
}

void installTemplatesDialog()
{
    frameDialogs().NewLayout = [] {
        dlgNewFromTemplate dialog(GetMainForm());
        return dialog.NewLayout();
    };
    frameDialogs().GetTemplate = [](bool &cancelled) {
        dlgNewFromTemplate dialog(GetMainForm());
        return dialog.GetTemplate(cancelled);
    };
}
