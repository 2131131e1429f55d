/*
 * Builds the step-by-step publishing dialogs on a QStackedWidget, with a PublishTargets holding
 * the pages, the media and the current step while the widgets only mirror it. The base constructor
 * makes the page-list panel and the navigation buttons. A subclass then adds its own middle panels
 * with addStep and ends with finishSteps, which appends the media panel, filters keys on every
 * child and shows the first step. runModal rewinds to the first panel and runs exec. Next,
 * Previous, Enter and Esc all ask PublishTargets what to do and then redraw through showStep.
 */
#include "publishing/PublishDialogs.h"

#include "shell/HtmlPages.h"
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "shell/FrameQuestions.h"
#include "shell/StringTable.h"
#include "shell/NativePaths.h"

namespace {

// Every button of both dialogs is made here, so Enter is handled in one place, eventFilter,
// whichever control has the focus.
QPushButton *plainButton(const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    // No button answers Enter on its own: the dialog decides what Enter does.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// Word wrap lets the long step explanations break to the panel's width.
QLabel *explanation(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}
} // namespace

// ---- the shared dialog

PublishDialog::PublishDialog(QWidget *parent, const QString &caption, const QString &styleSheetPath, int steps,
                             const QString &pagesText, const QString &mediaText, const QString &mediaCaption)
    : QDialog(parent), m_targets(styleSheetPath, steps), m_mediaText(mediaText), m_mediaCaption(mediaCaption)
{
    setWindowTitle(caption);
    setModal(true);

    // The stack must exist before the first addStep, which parents each panel to it and numbers it
    // from its count: the page panel becomes "Step1" at index 0.
    Steps = new QStackedWidget(this);
    QGroupBox *pagesStep = addStep(QStringLiteral("Step 1: choose files"));
    auto *pagesLayout = new QVBoxLayout(pagesStep);
    pagesLayout->addWidget(explanation(pagesText, pagesStep));
    auto *listRow = new QHBoxLayout;
    LinkTargets = new QTreeWidget(pagesStep);
    LinkTargets->setObjectName(QStringLiteral("LinkTargets"));
    LinkTargets->setColumnCount(2);
    LinkTargets->setHeaderLabels({QStringLiteral("Page"), QStringLiteral("Where")});
    LinkTargets->setRootIsDecorated(false);
    LinkTargets->setUniformRowHeights(true);
    LinkTargets->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LinkTargets->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    LinkTargets->header()->setStretchLastSection(true);
    // Measured in font units, 60 average characters wide and 12 lines tall, so the list grows with
    // the font.
    LinkTargets->setMinimumSize(fontMetrics().averageCharWidth() * 60, fontMetrics().height() * 12);
    // Drag events reach an item view through its viewport, so drops are enabled there too and the
    // viewport's events go to eventFilter, which turns dropped local files into pages.
    LinkTargets->setAcceptDrops(true);
    LinkTargets->viewport()->setAcceptDrops(true);
    LinkTargets->viewport()->installEventFilter(this);
    listRow->addWidget(LinkTargets, 1);
    auto *pageButtons = new QVBoxLayout;
    AddSiteButton = plainButton(QStringLiteral("Add Site"), pagesStep);
    AddPageButton = plainButton(QStringLiteral("Add Page"), pagesStep);
    RemovePageButton = plainButton(QStringLiteral("Remove"), pagesStep);
    for (QPushButton *button : {AddSiteButton, AddPageButton, RemovePageButton})
        pageButtons->addWidget(button);
    pageButtons->addStretch(1);
    listRow->addLayout(pageButtons);
    pagesLayout->addLayout(listRow, 1);

    // showStep replaces this caption with forwardCaption, so "Next" is only the text before the
    // first step is shown.
    OKButton = plainButton(QStringLiteral("Next"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    Previous = plainButton(QStringLiteral("Previous"), this);
    Cancel = plainButton(QStringLiteral("Cancel"), this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Steps, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Previous);
    buttons->addWidget(OKButton);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);

    connect(AddPageButton, &QPushButton::clicked, this, &PublishDialog::AddPage);
    connect(AddSiteButton, &QPushButton::clicked, this, &PublishDialog::AddSite);
    connect(RemovePageButton, &QPushButton::clicked, this, &PublishDialog::RemovePage);
    connect(OKButton, &QPushButton::clicked, this, &PublishDialog::NextStep);
    connect(Previous, &QPushButton::clicked, this, &PublishDialog::PreviousStep);
    connect(Cancel, &QPushButton::clicked, this, &PublishDialog::CancelWindow);
    connect(LinkTargets, &QTreeWidget::itemSelectionChanged, this, &PublishDialog::UpdateControls);
}

// A panel's index in Steps is the count before it is added, and its name is one-based. For
// example, the link dialog gets Step1 at 0 (pages), Step2 at 1 (options) and Step3 at 2 (media).
QGroupBox *PublishDialog::addStep(const QString &caption)
{
    auto *step = new QGroupBox(caption, Steps);
    step->setObjectName(QStringLiteral("Step%1").arg(Steps->count() + 1));
    Steps->addWidget(step);
    return step;
}

// Must come last in a subclass constructor: it appends the media panel after any middle panels and
// creates the media lists that runModal, reject and UpdateControls use.
void PublishDialog::finishSteps()
{
    QGroupBox *mediaStep = addStep(m_mediaCaption);
    auto *mediaLayout = new QVBoxLayout(mediaStep);
    mediaLayout->addWidget(explanation(m_mediaText, mediaStep));
    auto *row = new QHBoxLayout;
    MediaTypes = new QListWidget(mediaStep);
    MediaTypes->setObjectName(QStringLiteral("MediaTypes"));
    // CurrentMedia starts empty and holds only what AddMedia has passed to m_targets, row for row.
    MediaTypes->addItems(PublishTargets::mediaTypes());
    CurrentMedia = new QListWidget(mediaStep);
    CurrentMedia->setObjectName(QStringLiteral("CurrentMedia"));
    for (QListWidget *list : {MediaTypes, CurrentMedia})
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    AddMediaButton = plainButton(QStringLiteral("Add Media"), mediaStep);
    RemoveMediaButton = plainButton(QStringLiteral("Remove Media"), mediaStep);
    auto *mediaButtons = new QVBoxLayout;
    mediaButtons->addStretch(1);
    mediaButtons->addWidget(AddMediaButton);
    mediaButtons->addWidget(RemoveMediaButton);
    mediaButtons->addStretch(1);
    row->addWidget(MediaTypes, 1);
    row->addLayout(mediaButtons);
    row->addWidget(CurrentMedia, 1);
    mediaLayout->addLayout(row, 1);

    connect(AddMediaButton, &QPushButton::clicked, this, &PublishDialog::AddMedia);
    connect(RemoveMediaButton, &QPushButton::clicked, this, &PublishDialog::RemoveMedia);
    // A double click adds a media type as the button does; AddMedia then finds the clicked item
    // both current and selected.
    connect(MediaTypes, &QListWidget::itemDoubleClicked, this, &PublishDialog::AddMedia);
    connect(MediaTypes, &QListWidget::itemSelectionChanged, this, &PublishDialog::UpdateControls);
    connect(CurrentMedia, &QListWidget::itemSelectionChanged, this, &PublishDialog::UpdateControls);

    // The dialog sees Enter and Esc before any of its controls.
    installEventFilter(this);
    // The filter is installed only on children that exist now, so a widget added to the dialog
    // later would let Enter and Esc through to itself.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    showStep();
}

bool PublishDialog::runModal(bool &cancelled)
{
    // Each run starts on the first panel with no media: previous() is called until it reports it
    // cannot go back, and the page list is rebuilt from whatever m_targets holds.
    m_canceled = false;
    m_targets.clearMedia();
    CurrentMedia->clear();
    while (m_targets.previous()) {
    }
    refreshPages();
    showStep();
    exec();
    // The answer comes from m_canceled, which reject sets and finish clears; the value exec
    // returns is not used.
    cancelled = m_canceled;
    return !m_canceled;
}

void PublishDialog::AddOnePage(const QString &path)
{
    // The tree is rebuilt only when addPage reports that it took the path.
    if (m_targets.addPage(path))
        refreshPages();
}

void PublishDialog::AddPage()
{
    // The filter is pairs of description and pattern separated by "|", with PageFilePatterns
    // filling both %1 slots; a cancelled chooser gives an empty path and adds nothing.
    const QString path = frameQuestions().GetOpenFileName(
        this, QStringLiteral("Add which HTML Document"),
        QStringLiteral("HTML Files (%1)|%1|text (*.txt)|*.txt | All Files (*.*)|*.*").arg(PageFilePatterns()));
    if (!path.isEmpty())
        AddOnePage(path);
    UpdateControls();
}

void PublishDialog::AddSite()
{
    const QString folder = frameQuestions().BrowseForFolder(this, LoadResText(1139));
    if (!folder.isEmpty()) {
        // addSite walks the chosen folder, so a wait cursor shows meanwhile; the list is rebuilt
        // only when it added at least one page.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (m_targets.addSite(folder) > 0)
            refreshPages();
        QApplication::restoreOverrideCursor();
    }
    UpdateControls();
}

void PublishDialog::DropFiles(const QStringList &paths)
{
    if (m_targets.addDropped(paths) > 0)
        refreshPages();
    UpdateControls();
}

void PublishDialog::RemovePage()
{
    QList<int> rows;
    // Selected rows are gathered as top-level indexes and removed from m_targets in one call, and
    // the tree is then rebuilt from m_targets rather than edited item by item.
    for (QTreeWidgetItem *item : LinkTargets->selectedItems())
        rows << LinkTargets->indexOfTopLevelItem(item);
    if (!rows.isEmpty()) {
        m_targets.removeRows(rows);
        refreshPages();
    }
    UpdateControls();
}

void PublishDialog::AddMedia()
{
    // A list can have a current item with nothing selected, for example after RemoveMedia clears
    // the selection; Add Media does nothing then.
    if (QListWidgetItem *item = MediaTypes->currentItem(); item && item->isSelected()) {
        m_targets.addMedia(item->text());
        CurrentMedia->addItem(item->text());
    }
    UpdateControls();
}

void PublishDialog::RemoveMedia()
{
    const int index = CurrentMedia->currentRow();
    if (index >= 0 && CurrentMedia->currentItem()->isSelected()) {
        // removeMedia gives the row to select next, or a negative number for none. The widget item
        // at the same index is deleted so that the list and m_targets stay row for row.
        const int next = m_targets.removeMedia(index);
        delete CurrentMedia->takeItem(index);
        CurrentMedia->clearSelection();
        if (next >= 0)
            CurrentMedia->setCurrentRow(next);
    }
    UpdateControls();
}

void PublishDialog::NextStep()
{
    // On the last panel the forward button finishes, and only while canGoOn allows it; on any
    // other panel it advances and showStep moves the stack, the caption and Previous.
    if (m_targets.onLastStep()) {
        if (m_targets.canGoOn())
            finish();
        return;
    }
    m_targets.next();
    showStep();
}

void PublishDialog::PreviousStep()
{
    m_targets.previous();
    showStep();
}

void PublishDialog::CancelWindow()
{
    reject();
}

void PublishDialog::reject()
{
    // Cancel, Esc and the close box all end here: the targets are cleared and the media list
    // emptied to match.
    m_canceled = true;
    m_targets.clear();
    CurrentMedia->clear();
    QDialog::reject();
}

void PublishDialog::finish()
{
    m_canceled = false;
    accept();
}

bool PublishDialog::eventFilter(QObject *watched, QEvent *event)
{
    // URL drags are accepted on enter and move so that a drop is allowed; returning true keeps the
    // tree from handling them itself.
    if (watched == LinkTargets->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDropEvent *>(event);
            if (drag->mimeData()->hasUrls()) {
                drag->acceptProposedAction();
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            // A drop with no local files falls through to QDialog's handling and adds nothing.
            const QStringList paths = LocalFilesOfUrls(drop->mimeData()->urls());
            if (!paths.isEmpty()) {
                drop->acceptProposedAction();
                DropFiles(paths);
                return true;
            }
            break;
        }
        default: break;
        }
    }
    // Enter is consumed even when canGoOn is false, so it never moves a step or clicks a button.
    if (event->type() == QEvent::KeyPress && isVisible()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter finishes at once when there are pages; the panels not visited keep their first values.
            if (m_targets.canGoOn())
                finish();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PublishDialog::refreshPages()
{
    // Painting is switched off while the whole list is rebuilt; the items are added in one call,
    // each with the full path as the tooltip on both columns.
    LinkTargets->setUpdatesEnabled(false);
    LinkTargets->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(m_targets.pages().size());
    for (const TargetPage &page : m_targets.pages()) {
        auto *item = new QTreeWidgetItem({page.name, page.address});
        item->setToolTip(0, page.path);
        item->setToolTip(1, page.path);
        items << item;
    }
    LinkTargets->addTopLevelItems(items);
    LinkTargets->setUpdatesEnabled(true);
    UpdateControls();
}

void PublishDialog::UpdateControls()
{
    OKButton->setEnabled(m_targets.canGoOn());
    // The media buttons are null until finishSteps, yet selection changes on the page list can
    // call this earlier.
    if (AddMediaButton)
        AddMediaButton->setEnabled(!MediaTypes->selectedItems().isEmpty());
    if (RemoveMediaButton)
        RemoveMediaButton->setEnabled(!CurrentMedia->selectedItems().isEmpty());
}

void PublishDialog::showStep()
{
    // PublishTargets' step number is used directly as the panel index, so the steps count passed
    // to the constructor has to match the panels added.
    Steps->setCurrentIndex(m_targets.step());
    OKButton->setText(m_targets.forwardCaption());
    Previous->setEnabled(m_targets.canGoBack());
    UpdateControls();
}

// ---- the link dialog

dlgLinkStyleSheet::dlgLinkStyleSheet(const QString &styleSheetPath, QWidget *parent)
    : PublishDialog(parent, QStringLiteral("Link Wizard..."), styleSheetPath, 3,
                    QStringLiteral("Add the files you want to link this style sheet to by clicking Add Page, Add Site, "
                                   "or by dragging files or folders onto this list."),
                    QStringLiteral("The pages to which this style sheet is linked should only use it when being "
                                   "displayed in the following media."),
                    QStringLiteral("Step 3: media (optional)"))
{
    // Added between the base constructor and finishSteps, so options sit at index 1, between pages
    // and media, making up the three steps passed above.
    QGroupBox *options = addStep(QStringLiteral("Step 2: options (optional)"));
    auto *layout = new QVBoxLayout(options);
    layout->addWidget(explanation(QStringLiteral("The values in this step are optional and advanced aspects of CSS. "
                                                 "You may leave them unchanged."),
                                  options));
    auto *form = new QFormLayout;
    rel = new QComboBox(options);
    rel->setObjectName(QStringLiteral("rel"));
    rel->addItems({QStringLiteral("stylesheet"), QStringLiteral("alternate stylesheet")});
    rel->setCurrentIndex(0);
    Title = new QLineEdit(options);
    Title->setObjectName(QStringLiteral("Title"));
    form->addRow(QStringLiteral("This is a"), rel);
    form->addRow(QStringLiteral("The title of this stylesheet is"), Title);
    layout->addLayout(form);
    layout->addStretch(1);
    finishSteps();
}

void dlgLinkStyleSheet::GetOptions(bool &cancelled, QString &relation, QString &title, QString &media,
                                   QStringList &targets)
{
    // On cancel the outputs are left as the caller passed them in.
    if (!runModal(cancelled))
        return;
    relation = rel->currentText();
    title = Title->text();
    media = this->targets().media();
    targets = TargetPaths();
}

// ---- the embed dialog

dlgEmbedStyleSheet::dlgEmbedStyleSheet(const QString &styleSheetPath, QWidget *parent)
    : PublishDialog(parent, QStringLiteral("Embed in Page..."), styleSheetPath, 2,
                    QStringLiteral("Add the files you want to embed this style sheet in by clicking Add Page, Add "
                                   "Site, or by dragging files or folders onto this list."),
                    QStringLiteral("The pages in which this style sheet is embedded should only use it when being "
                                   "displayed in the following media."),
                    QStringLiteral("Step 2: media (optional)"))
{
    // No middle panel here: pages and media make up the two steps passed above.
    finishSteps();
}

void dlgEmbedStyleSheet::GetOptions(bool &cancelled, QString &media, QStringList &targets)
{
    if (!runModal(cancelled))
        return;
    media = this->targets().media();
    targets = TargetPaths();
}
