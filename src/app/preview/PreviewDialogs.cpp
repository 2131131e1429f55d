/*
 * Builds the two preview-management dialogs and installs them as the frame's dialog hooks.
 * PreviewPathList, a list with Add and Remove buttons, is shared by both. PreviewBrowserBoxes
 * holds one path box per browser slot, driven by the kSlots table of stored, default and save
 * functions. Each dialog fills its widgets from stored settings, runs modally and writes back only
 * when not canceled; the browser dialog then has the main frame set up its preview browsers again.
 */
#include "preview/PreviewDialogs.h"

#include "preview/PreviewFiles.h"
#include "shell/HtmlPages.h"
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "preview/PreviewBrowsers.h"
#include "shell/FrameCommands.h"
#include "shell/FrameIcons.h"
#include "shell/FrameQuestions.h"
#include "shell/ObjectLookup.h"
#include "shell/Preferences.h"
#include "shell/TempFiles.h"
#include "shell/MessageReporter.h"
#include "shell/TextFiles.h"
#include "shell/frmMain.h"

namespace {
// The buttons get fixed object names so they can be found by name; OK is the default, so Enter in
// the dialog accepts.
QDialogButtonBox *okCancel(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    cancel->setObjectName(QStringLiteral("CancelButton"));
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

// ---- the shared list ----------------------------------------------------------------------------

PreviewPathList::PreviewPathList(const QString &caption, const QString &addCaption, const QString &removeCaption,
                                 const QString &locateTitle, const QString &locateFilter, QWidget *parent)
    : QWidget(parent),
      m_list(new QListWidget(this)),
      m_add(new QPushButton(addCaption, this)),
      m_remove(new QPushButton(removeCaption, this)),
      m_locateTitle(locateTitle),
      m_locateFilter(locateFilter)
{
    m_add->setObjectName(QStringLiteral("Add"));
    m_remove->setObjectName(QStringLiteral("Remove"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // About seventy average characters wide, so long paths stay readable.
    m_list->setMinimumWidth(m_list->fontMetrics().averageCharWidth() * 70);
    auto *label = new QLabel(caption, this);
    label->setBuddy(m_list);
    // An empty caption hides the label rather than leaving a blank row.
    label->setVisible(!caption.isEmpty());
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(m_list, 1, 0);
    // The caption spans both columns of row 0; row 1 holds the list and the button column, whose
    // stretch keeps the buttons at the top.
    layout->addLayout(buttons, 1, 1);
    connect(m_add, &QPushButton::clicked, this, &PreviewPathList::AddOne);
    connect(m_remove, &QPushButton::clicked, this, &PreviewPathList::RemoveOne);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &PreviewPathList::UpdateControls);
    // Run once here so Remove starts out matching the empty list.
    UpdateControls();
}

void PreviewPathList::setPaths(const QStringList &paths)
{
    m_list->clear();
    // Replaces the contents wholesale, then refreshes Remove for the new contents.
    m_list->addItems(paths);
    UpdateControls();
}

QStringList PreviewPathList::paths() const
{
    // Returned in display order, duplicates included, since neither setPaths nor AddOne checks for
    // them.
    QStringList result;
    for (int i = 0; i < m_list->count(); ++i)
        result << m_list->item(i)->text();
    return result;
}

void PreviewPathList::AddOne()
{
    // An empty path means the file chooser was dismissed, so nothing changes.
    const QString path = frameQuestions().GetOpenFileName(window(), m_locateTitle, m_locateFilter);
    if (path.isEmpty())
        return;
    // The optional refusal callback returns a reason for a path it rejects; the reason is shown
    // and the path is not added. With no callback set, every chosen path is accepted.
    if (const QString refusal = m_refusal ? m_refusal(path) : QString(); !refusal.isEmpty()) {
        ShowMessage(MessageIcon::Exclamation, refusal);
        return;
    }
    m_list->addItem(path);
    UpdateControls();
}

void PreviewPathList::RemoveOne()
{
    const int row = m_list->currentRow();
    // Needs a current row that is also selected, since the current item can remain after the
    // selection is cleared.
    if (row < 0 || !m_list->currentItem() || !m_list->currentItem()->isSelected())
        return;
    // takeItem hands ownership back, so the item is deleted here.
    delete m_list->takeItem(row);
    m_list->clearSelection();
    // Selects the item that moved into the removed row: removing row 1 of 3 selects the old row 2,
    // now row 1. Removing the last row leaves nothing selected.
    if (row < m_list->count()) {
        m_list->setCurrentRow(row);
        m_list->item(row)->setSelected(true);
    }
    UpdateControls();
}

void PreviewPathList::UpdateControls()
{
    // Remove is enabled exactly when some item is selected.
    m_remove->setEnabled(!m_list->selectedItems().isEmpty());
}

// ---- preview documents --------------------------------------------------------------------------

dlgPreviewDocuments::dlgPreviewDocuments(QWidget *parent)
    : QDialog(parent),
      m_documents(new PreviewPathList(
          QStringLiteral("Current Preview Documents"), QStringLiteral("Add Document"),
          QStringLiteral("Remove Document"), QStringLiteral("Locate Preview Document"),
          QStringLiteral("HTML Files (%1)|%1|text (*.txt)|*.txt | All Files (*.*)|*.*").arg(PageFilePatterns()),
          this))
{
    setObjectName(QStringLiteral("dlgPreviewDocuments"));
    setWindowTitle(QStringLiteral("Manage Preview Documents"));
    m_documents->list()->setObjectName(QStringLiteral("PreviewDocuments"));
    // Paths chosen through Add are checked by PreviewDocumentRefusal before they join the list.
    m_documents->setRefusal(PreviewDocumentRefusal);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_documents, 1);
    layout->addWidget(okCancel(this));
}

void dlgPreviewDocuments::ManagePreviewDocuments()
{
    // Refilled from the stored files on every call, so edits from a canceled earlier run are gone.
    m_documents->setPaths(GetAllPreviewFiles());
    exec();
    // Only an accepted dialog saves, and the whole list replaces the stored one.
    if (!Canceled())
        SaveAllPreviewFiles(m_documents->paths());
}

// ---- preview browsers ---------------------------------------------------------------------------

namespace {
// One browser slot: object names for its box and locate button, its label, and functions reading
// the stored path and the default path and saving a path.
struct SlotRow {
    const char *box;
    const char *finder;
    const char *caption;
    QString (*stored)();
    QString (*defaultLocation)();
    void (*save)(const QString &);
};
// Indexed by Slot value, so the rows must stay in the order of the Slot enumeration.
const SlotRow kSlots[PreviewBrowserBoxes::SlotCount] = {
    {"IELocation", "IEFinder", "Default browser:", StoredIELocation, DefaultIELocation, SaveIELocation},
    {"NSLocation", "NSFinder", "Netscape:", StoredNetscapeLocation, DefaultNetscapeLocation, SaveNetscapeLocation},
    {"MozLocation", "MozFinder", "Mozilla:", StoredMozillaLocation, DefaultMozillaLocation, SaveMozillaLocation},
    {"OperaLocation", "OperaFinder", "Opera:", StoredOperaLocation, DefaultOperaLocation, SaveOperaLocation},
};

// A stored browser that is still there, else the installed one, else nothing.
QString prefill(const SlotRow &row)
{
    // A stored path to a file that is gone falls back to the default location; if that does not
    // exist either, the box is left empty.
    const QString stored = row.stored();
    if (FileExists(stored))
        return stored;
    const QString installed = row.defaultLocation();
    return FileExists(installed) ? installed : QString();
}
} // namespace

PreviewBrowserBoxes::PreviewBrowserBoxes(const QList<Slot> &shown, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    int line = 0;
    // Only the slots passed in get a row. line counts grid rows so they stay contiguous, while the
    // arrays keep the slot index; load and save skip slots whose box pointer is null.
    for (const Slot slot : shown) {
        const SlotRow &row = kSlots[slot];
        auto *box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(row.box));
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 40);
        auto *finder = new QPushButton(frameIcon(QStringLiteral("document-open")), QString(), this);
        finder->setObjectName(QString::fromLatin1(row.finder));
        finder->setToolTip(QStringLiteral("Locate the browser"));
        auto *label = new QLabel(QString::fromLatin1(row.caption), this);
        label->setBuddy(box);
        layout->addWidget(label, line, 0);
        layout->addWidget(box, line, 1);
        layout->addWidget(finder, line, 2);
        ++line;
        m_locations[slot] = box;
        m_finders[slot] = finder;
        // A locate button writes only into its own box, and an empty search result leaves the text
        // as it was.
        connect(finder, &QPushButton::clicked, this, [box] {
            const QString located = LocateBrowser();
            if (!located.isEmpty())
                box->setText(located);
        });
        // For the IE slot, an empty box shows a placeholder instead of a blank.
        if (slot == IE)
            box->setPlaceholderText(QStringLiteral("the system's default browser"));
    }
}

void PreviewBrowserBoxes::load()
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (m_locations[slot])
            m_locations[slot]->setText(prefill(kSlots[slot]));
    }
}

void PreviewBrowserBoxes::save() const
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (m_locations[slot])
            kSlots[slot].save(m_locations[slot]->text());
    }
}

dlgPreviewBrowsers::dlgPreviewBrowsers(QWidget *parent)
    : QDialog(parent),
      m_boxes(new PreviewBrowserBoxes({IE, Netscape, Mozilla, Opera}, this)),
      m_browsers(new PreviewPathList(QStringLiteral("Preview Browsers"), QStringLiteral("Add Browser"),
                                     QStringLiteral("Remove Browser"), QStringLiteral("Locate Preview Browser"),
                                     QStringLiteral("Applications|*"), this))
{
    setObjectName(QStringLiteral("dlgPreviewBrowsers"));
    setWindowTitle(QStringLiteral("Manage Preview Browsers"));
    m_browsers->list()->setObjectName(QStringLiteral("PreviewBrowsers"));

    auto *text6 = note(QStringLiteral("Quenlith has built in support for your default browser, Netscape, "
                                      "Mozilla and Opera.\n"
                                      "If any of these is on your system, its location should appear in the field "
                                      "next to its icon.\n"
                                      "If this field is blank, click a browser's icon and locate the browser."),
                       this);
    text6->setObjectName(QStringLiteral("Text6"));
    auto *text7 = note(QStringLiteral("Add other browsers to Quenlith by clicking Add Browser below."), this);
    text7->setObjectName(QStringLiteral("Text7"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text6);
    layout->addWidget(m_boxes);
    layout->addWidget(text7);
    layout->addWidget(m_browsers, 1);
    layout->addWidget(okCancel(this));
}

void dlgPreviewBrowsers::ManagePreviewBrowsers()
{
    m_boxes->load();
    m_browsers->setPaths(GetAllPreviewBrowsers());
    exec();
    // Canceling leaves both the per-slot paths and the extra browser list unchanged.
    if (Canceled())
        return;
    m_boxes->save();
    SaveAllPreviewBrowsers(m_browsers->paths());
    // The main frame, when there is one, is told to set up its preview browsers again from the
    // saved settings.
    if (frmMain *frame = GetMainForm())
        FrameCommands::of(frame)->SetupPreviewBrowsers();
}

// Stores two callbacks in the frame's dialog hooks. Each call builds a fresh dialog on the stack
// over the main form, runs it and destroys it on return.
void installPreviewDialogs()
{
    FrameDialogs &dialogs = frameDialogs();
    dialogs.ManagePreviewDocuments = [] {
        dlgPreviewDocuments dialog(GetMainForm());
        dialog.ManagePreviewDocuments();
    };
    dialogs.ManagePreviewBrowsers = [] {
        dlgPreviewBrowsers dialog(GetMainForm());
        dialog.ManagePreviewBrowsers();
    };
}
