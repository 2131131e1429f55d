/*
 * Runs the eight-step breadcrumb wizard: steps one to six collect the crumbs and the trail's
 * styling, step seven picks the files to link the style sheet into, and step eight shows the HTML
 * to paste. choices() gathers every control into one BreadcrumbChoices, from which GetHTML and
 * GetCSS generate the output; PreviewNow feeds both into the frame's preview after each user
 * change. GetBreadCrumbCSS runs the wizard modally and hands back the CSS and the target files,
 * and installBreadcrumbWizard wires that into the main frame's dialog table and command set.
 */
#include "wizards/FRMBreadcrumbWizard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/SuggestedValues.h"
#include "publishing/PublishPages.h"
#include "shell/CommandDispatch.h"
#include "shell/FrameQuestions.h"
#include "shell/ObjectLookup.h"
#include "shell/StringTable.h"
#include "shell/StyleSheetDocument.h"
#include "shell/frmMain.h"
#include "wizards/WizardFieldValidator.h"
#include "wizards/WizardSwatch.h"
#include "wizards/WizardTargetPages.h"

namespace {

// The embedded line breaks fix where lines end inside the word-wrapped instruction label.
const char *const kStep7Text =
    "To use the breadcrumb trail you'll need to link your page or site to this \nstyle sheet.\n\n"
    "If it is not already linked you can do that here.\n\n"
    "Click Link Site below to choose a folder to link this style sheet to. The \nstyle sheet will be linked to "
    "every HTML file in that folder.\n\nor\n\nClick Link Page to choose a page to link this style sheet to.\n";
const char *const kStep8Text =
    "To use your breadcrumb trail\n\n1. Click the button to copy the HTML below\n\n"
    "2. choose a helper application and click Open to open the HTML file \nyou want to paste your trail into.\n";


} // namespace

FRMBreadcrumbWizard::FRMBreadcrumbWizard(QWidget *parent) : WizardFrame(parent)
{
    setObjectName(QStringLiteral("FRMBreadcrumbWizard"));
    setWindowTitle(QStringLiteral("Breadcrumb Wizard..."));
    // The pages must exist before PreviewNow and UpdateControls run, since both read the controls;
    // each guards against controls still being null.
    buildPages();
    // An initial preview shows the default trail before the user touches anything.
    PreviewNow();
    UpdateControls();
}

FRMBreadcrumbWizard::~FRMBreadcrumbWizard() = default;

// ---- building the pages -------------------------------------------------------------------------

QWidget *FRMBreadcrumbWizard::newPage(const QString &name, const QString &title, const QString &instruction)
{
    // Every page gets a QVBoxLayout holding its title and a wrapped instruction; buildPages later
    // static_casts each page's layout to QVBoxLayout and relies on this.
    auto *page = new QWidget(this);
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(pageTitle(title, page));
    auto *text = new QLabel(instruction, page);
    text->setWordWrap(true);
    layout->addWidget(text);
    return page;
}



QCheckBox *FRMBreadcrumbWizard::check(const QString &name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    // clicked fires only on user clicks, so checking a box from code does not refresh the preview.
    connect(box, &QCheckBox::clicked, this, [this] { PreviewNow(); });
    return box;
}

void FRMBreadcrumbWizard::buildPages()
{
    // Step 1: the levels.
    QWidget *step1 = newPage(QStringLiteral("Step1"), QStringLiteral("Step 1: define your breadcrumbs"),
                             QStringLiteral("Breadcrumb trails show users where they are in the hierarchy of your "
                                            "site."));
    TheBreadcrumbList = new QListWidget(step1);
    TheBreadcrumbList->setObjectName(QStringLiteral("TheBreadcrumbList"));
    // The list starts from the crumbs of a default BreadcrumbChoices.
    TheBreadcrumbList->addItems(BreadcrumbChoices().crumbs);
    EditBreadcrumbField = new QLineEdit(step1);
    EditBreadcrumbField->setObjectName(QStringLiteral("EditBreadcrumbField"));
    EditBreadcrumbField->setToolTip(QStringLiteral("The text Edit puts into the selected breadcrumb"));
    // The text goes into the trail's HTML as the user's own markup: a text that would break the page is
    // painted and Edit stays off.
    checkField(EditBreadcrumbField, WizardField::Markup, false);
    AddBreadCrumbButton = new QPushButton(QStringLiteral("Add"), step1);
    AddBreadCrumbButton->setObjectName(QStringLiteral("AddBreadCrumbButton"));
    EditBreadCrumbButton = new QPushButton(QStringLiteral("Edit"), step1);
    EditBreadCrumbButton->setObjectName(QStringLiteral("EditBreadCrumbButton"));
    DeleteBreadCrumbButton = new QPushButton(QStringLiteral("Remove"), step1);
    DeleteBreadCrumbButton->setObjectName(QStringLiteral("DeleteBreadCrumbButton"));
    for (QPushButton *b : {AddBreadCrumbButton, EditBreadCrumbButton, DeleteBreadCrumbButton})
        b->setAutoDefault(false);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(AddBreadCrumbButton);
    listButtons->addWidget(EditBreadCrumbButton);
    listButtons->addWidget(DeleteBreadCrumbButton);
    listButtons->addStretch(1);
    // Safe cast only because newPage gave every page a QVBoxLayout.
    auto *l1 = static_cast<QVBoxLayout *>(step1->layout());
    l1->addWidget(TheBreadcrumbList, 1);
    l1->addWidget(EditBreadcrumbField);
    l1->addLayout(listButtons);
    // itemClicked reacts to mouse clicks; a selection changed from the keyboard does not copy the
    // crumb into the field.
    connect(TheBreadcrumbList, &QListWidget::itemClicked, this, [this] { listClicked(); });
    // Edit's enabled state follows the field's text as it is typed.
    connect(EditBreadcrumbField, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    connect(AddBreadCrumbButton, &QPushButton::clicked, this, &FRMBreadcrumbWizard::AddBreadCrumb);
    connect(EditBreadCrumbButton, &QPushButton::clicked, this, &FRMBreadcrumbWizard::EditBreadCrumb);
    connect(DeleteBreadCrumbButton, &QPushButton::clicked, this, &FRMBreadcrumbWizard::DeleteBreadcrumb);
    // Pages are added in step order; UpdateControls treats the last page added as the HTML step
    // and the one before it as its only lead-in.
    addPage(step1);

    // Step 2: background and border.
    QWidget *step2 = newPage(QStringLiteral("Step2"), QStringLiteral("Step 2: set a background and border (optional)"),
                             QStringLiteral("Give your breadcrumb trail a background color and border"));
    auto *colorGroup = new QGroupBox(QStringLiteral("color"), step2);
    auto *colorForm = new QFormLayout(colorGroup);
    // swatch and list build labelled controls inside the given group; their values are read back
    // through colour() and currentText() in choices().
    BackgroundColorChooser = swatch(QStringLiteral("BackgroundColorChooser"),
                                    QStringLiteral("choose a background color"), colorGroup);
    colorForm->addRow(QStringLiteral("choose a background color"), BackgroundColorChooser);
    auto *borderGroup = new QGroupBox(QStringLiteral("border"), step2);
    auto *borderForm = new QFormLayout(borderGroup);
    BorderStyleChooser = list(QStringLiteral("BorderStyleChooser"), BreadcrumbBorderStyles(),
                              QStringLiteral("choose a border style "), borderGroup);
    BorderWidthChooser = list(QStringLiteral("BorderWidthChooser"), BreadcrumbBorderWidths(),
                              QStringLiteral("choose a border width"), borderGroup);
    BorderColorChooser = swatch(QStringLiteral("BorderColorChooser"), QStringLiteral("choose a border color"),
                                borderGroup);
    BorderEdgeChooser = list(QStringLiteral("BorderEdgeChooser"), BreadcrumbBorderEdges(),
                             QStringLiteral("apply this border to"), borderGroup);
    borderForm->addRow(QStringLiteral("choose a border style "), BorderStyleChooser);
    borderForm->addRow(QStringLiteral("choose a border width"), BorderWidthChooser);
    borderForm->addRow(QStringLiteral("choose a border color"), BorderColorChooser);
    borderForm->addRow(QStringLiteral("apply this border to"), BorderEdgeChooser);
    auto *l2 = static_cast<QVBoxLayout *>(step2->layout());
    l2->addWidget(colorGroup);
    l2->addWidget(borderGroup);
    l2->addStretch(1);
    addPage(step2);

    // Step 3: font and alignment.
    QWidget *step3 = newPage(QStringLiteral("Step3"), QStringLiteral("Step 3: choose a font and style"),
                             QStringLiteral("Set the font and style for text in your breadcrumb trail"));
    auto *fontForm = new QFormLayout;
    // The font list is made from the program's font-family suggestions.
    FontFamilyChooser = list(QStringLiteral("FontFamilyChooser"), WizardValueChoices(GetFontFamilySuggestions()),
                             QStringLiteral("choose the font for your breadcrumb trail"), step3);
    FontSizeChooser = list(QStringLiteral("FontSizeChooser"), BreadcrumbFontSizes(),
                           QStringLiteral("choose a size for your breadcrumb trail"), step3);
    selectText(FontSizeChooser, QStringLiteral(".9em"));
    QWidget *alignBar = nullptr;
    // The alignment buttons form a group whose ids are BreadcrumbAlignment values; choices() finds
    // each button by that id.
    Alignment = alignmentButtons(QStringLiteral("Alignment"), false, true, step3, &alignBar);
    fontForm->addRow(QStringLiteral("choose the font for your breadcrumb trail"), FontFamilyChooser);
    fontForm->addRow(QStringLiteral("choose a size for your breadcrumb trail"), FontSizeChooser);
    fontForm->addRow(QStringLiteral("choose an alignment"), alignBar);
    auto *l3 = static_cast<QVBoxLayout *>(step3->layout());
    l3->addLayout(fontForm);
    l3->addStretch(1);
    addPage(step3);

    // Step 4: links.
    QWidget *step4 = newPage(QStringLiteral("Step4"), QStringLiteral("Step 4: style your links"),
                             QStringLiteral("Set the style for links in your breadcrumb trail"));
    auto *normal = new QGroupBox(QStringLiteral("normal state"), step4);
    auto *normalForm = new QFormLayout(normal);
    LinkTextColor = swatch(QStringLiteral("LinkTextColor"), QStringLiteral("choose a text color"), normal);
    LinkBoldChooser = check(QStringLiteral("LinkBoldChooser"), QStringLiteral("make bold"), normal);
    LinkUnderlineChooser = check(QStringLiteral("LinkUnderlineChooser"),
                                 QStringLiteral("turn off default underlining"), normal);
    normalForm->addRow(QStringLiteral("choose a text color"), LinkTextColor);
    normalForm->addRow(LinkBoldChooser);
    normalForm->addRow(LinkUnderlineChooser);
    auto *hover = new QGroupBox(QStringLiteral("hover state"), step4);
    auto *hoverForm = new QFormLayout(hover);
    HoverTextColor = swatch(QStringLiteral("HoverTextColor"), QStringLiteral("choose a text color"), hover);
    HoverUnderlineChooser = check(QStringLiteral("HoverUnderlineChooser"),
                                  QStringLiteral("turn off default underlining"), hover);
    hoverForm->addRow(QStringLiteral("choose a text color"), HoverTextColor);
    hoverForm->addRow(HoverUnderlineChooser);
    auto *l4 = static_cast<QVBoxLayout *>(step4->layout());
    l4->addWidget(normal);
    l4->addWidget(hover);
    l4->addStretch(1);
    addPage(step4);

    // Step 5: the current page.
    QWidget *step5 = newPage(QStringLiteral("Step5"), QStringLiteral("Step 5: style the current breadcrumb"),
                             QStringLiteral("Set the style for the last breadcrumb in your trail"));
    auto *currentForm = new QFormLayout;
    LastBreadcrumbColorChooser = swatch(QStringLiteral("LastBreadcrumbColorChooser"),
                                        QStringLiteral("choose a text color"), step5);
    LastBreadcrumbBoldChooser = check(QStringLiteral("LastBreadcrumbBoldChooser"), QStringLiteral("make bold"), step5);
    currentForm->addRow(QStringLiteral("choose a text color"), LastBreadcrumbColorChooser);
    currentForm->addRow(LastBreadcrumbBoldChooser);
    auto *l5 = static_cast<QVBoxLayout *>(step5->layout());
    l5->addLayout(currentForm);
    l5->addStretch(1);
    addPage(step5);

    // Step 6: the separator.
    QWidget *step6 = newPage(QStringLiteral("Step6"), QStringLiteral("Step 6: set up your separator"),
                             QStringLiteral("Choose and style a character to separate your breadcrumbs"));
    auto *character = new QGroupBox(QStringLiteral("separator character"), step6);
    auto *characterForm = new QFormLayout(character);
    SeparatorChooser = list(QStringLiteral("SeparatorChooser"), BreadcrumbSeparators(),
                            QStringLiteral("choose a separator character"), character);
    characterForm->addRow(QStringLiteral("choose a separator character"), SeparatorChooser);
    auto *style = new QGroupBox(QStringLiteral("separator style"), step6);
    auto *styleForm = new QFormLayout(style);
    SeparatorColorChooser = swatch(QStringLiteral("SeparatorColorChooser"), QStringLiteral("choose a text color"),
                                   style);
    SeparatorFontSizeChooser = list(QStringLiteral("SeparatorFontSizeChooser"), BreadcrumbFontSizes(),
                                    QStringLiteral("choose a size"), style);
    selectText(SeparatorFontSizeChooser, QStringLiteral(".9em"));
    SeparatorWeightChooser = check(QStringLiteral("SeparatorWeightChooser"), QStringLiteral("make bold"), style);
    styleForm->addRow(QStringLiteral("choose a text color"), SeparatorColorChooser);
    styleForm->addRow(QStringLiteral("choose a size"), SeparatorFontSizeChooser);
    styleForm->addRow(SeparatorWeightChooser);
    auto *l6 = static_cast<QVBoxLayout *>(step6->layout());
    l6->addWidget(character);
    l6->addWidget(style);
    l6->addStretch(1);
    addPage(step6);

    // Step 7: the pages to link the style sheet into.
    QWidget *step7 = newPage(QStringLiteral("Step7"), QStringLiteral("Step 7: link your style sheet (optional)"),
                             QString::fromLatin1(kStep7Text));
    LinkPage = new WizardLinkPage(WizardLinkPage::Sites::Replace, step7);
    auto *l7 = static_cast<QVBoxLayout *>(step7->layout());
    l7->addWidget(LinkPage);
    l7->addStretch(1);
    addPage(step7);

    // Step 8: the HTML.
    QWidget *step8 = newPage(QStringLiteral("step8"), QStringLiteral("Step 8: paste the HTML"),
                             QString::fromLatin1(kStep8Text));
    HtmlPage = new WizardHtmlPage(LinkPage, step8);
    static_cast<QVBoxLayout *>(step8->layout())->addWidget(HtmlPage, 1);
    addPage(step8);
}

// ---- state ---------------------------------------------------------------------------------------

QStringList FRMBreadcrumbWizard::crumbs() const
{
    QStringList out;
    // Crumbs come in list order, top first, which is the order the trail is generated in.
    for (int i = 0; i < TheBreadcrumbList->count(); ++i)
        out << TheBreadcrumbList->item(i)->text();
    return out;
}

BreadcrumbChoices FRMBreadcrumbWizard::choices() const
{
    BreadcrumbChoices c;
    c.crumbs = crumbs();
    // Colours pass as the swatches' program integers; converting them to CSS is left to
    // BreadcrumbCSS and BreadcrumbHTML.
    c.backgroundColour = BackgroundColorChooser->colour();
    c.borderStyle = BorderStyleChooser->currentText();
    c.borderWidth = BorderWidthChooser->currentText();
    c.borderColour = BorderColorChooser->colour();
    c.borderEdge = BorderEdgeChooser->currentText();
    c.fontFamily = FontFamilyChooser->currentText();
    c.fontSize = FontSizeChooser->currentText();
    // None stays when no alignment button is checked; if more than one is checked, the first in
    // the loop's order wins.
    c.alignment = BreadcrumbAlignment::None;
    // Looked at in the order Align Left, Align Right, Center.
    for (const BreadcrumbAlignment a :
         {BreadcrumbAlignment::Left, BreadcrumbAlignment::Right, BreadcrumbAlignment::Center}) {
        if (Alignment->button(int(a))->isChecked()) {
            c.alignment = a;
            break;
        }
    }
    c.linkColour = LinkTextColor->colour();
    c.linkBold = LinkBoldChooser->isChecked();
    c.linkUnderlineOff = LinkUnderlineChooser->isChecked();
    c.hoverColour = HoverTextColor->colour();
    c.hoverUnderlineOff = HoverUnderlineChooser->isChecked();
    c.currentColour = LastBreadcrumbColorChooser->colour();
    c.currentBold = LastBreadcrumbBoldChooser->isChecked();
    c.separator = SeparatorChooser->currentText();
    c.separatorColour = SeparatorColorChooser->colour();
    c.separatorFontSize = SeparatorFontSizeChooser->currentText();
    c.separatorBold = SeparatorWeightChooser->isChecked();
    return c;
}

QString FRMBreadcrumbWizard::GetCSS() const
{
    // Only the CSS takes the formatting separators from the settings; the HTML is built from the
    // choices alone.
    return BreadcrumbCSS(choices(), FormattingSeparators::fromSettings());
}

QString FRMBreadcrumbWizard::GetHTML() const
{
    return BreadcrumbHTML(choices());
}

QStringList FRMBreadcrumbWizard::TargettedFiles() const
{
    // The target files are whatever the step-seven link page holds.
    return LinkPage->TargettedFiles();
}

QString FRMBreadcrumbWizard::GetBreadCrumbCSS(QStringList &files)
{
    // exec runs the wizard modally; a cancelled wizard returns "" and leaves files as the caller
    // passed it.
    exec();
    if (Canceled())
        return QString();
    // files is filled only when the wizard finished.
    files = TargettedFiles();
    return GetCSS();
}

// ---- page flow and the list ----------------------------------------------------------------------

void FRMBreadcrumbWizard::UpdateControls()
{
    WizardFrame::UpdateControls();
    if (!HtmlPage)
        return;   // still being built
    // The last page shows the trail as it was when the page was reached from the one before.
    if (currentStep() != m_shownStep) {
        if (onLastStep() && m_shownStep == stepCount() - 2)
            HtmlPage->setHtml(GetHTML());
        m_shownStep = currentStep();
    }
    // The list buttons are refreshed only on the first step, where they sit.
    if (currentStep() == 0) {
        // Remove needs the current item to be selected as well: after clearSelection a current
        // item may remain without being selected.
        DeleteBreadCrumbButton->setEnabled(TheBreadcrumbList->currentItem() &&
                                           TheBreadcrumbList->currentItem()->isSelected());
        // Edit needs a non-empty text that also passes the field's markup check.
        EditBreadCrumbButton->setEnabled(!EditBreadcrumbField->text().isEmpty()
                                         && WizardFieldIsGood(EditBreadcrumbField));
    }
}

void FRMBreadcrumbWizard::listClicked()
{
    // Controls are refreshed before the text is copied; setText then raises textChanged, which
    // refreshes them again with the new text.
    UpdateControls();
    if (QListWidgetItem *item = TheBreadcrumbList->currentItem())
        EditBreadcrumbField->setText(item->text());
}

void FRMBreadcrumbWizard::AddBreadCrumb()
{
    QStringList list = crumbs();
    // AddBreadcrumb changes a copy of the crumbs and returns where the new one went; only that
    // entry is inserted into the widget, taking its text from the changed copy.
    const int at = AddBreadcrumb(list);
    TheBreadcrumbList->insertItem(at, list.at(at));
    PreviewNow();
    UpdateControls();
}

void FRMBreadcrumbWizard::EditBreadCrumb()
{
    QListWidgetItem *item = TheBreadcrumbList->currentItem();
    const QString text = EditBreadcrumbField->text();
    if (item && item->isSelected() && !text.isEmpty() && WizardFieldIsGood(EditBreadcrumbField)) {
        const int row = TheBreadcrumbList->row(item);
        // The old item is taken out and deleted, since takeItem hands ownership to the caller; a
        // new item with the edited text goes into the same row.
        delete TheBreadcrumbList->takeItem(row);
        TheBreadcrumbList->insertItem(row, text);
        // Making the row current again lets listClicked copy the text back and UpdateControls see
        // a selected item.
        TheBreadcrumbList->setCurrentRow(row);
        listClicked();
    }
    // The preview refreshes even when the edit was refused.
    PreviewNow();
}

void FRMBreadcrumbWizard::DeleteBreadcrumb()
{
    QListWidgetItem *item = TheBreadcrumbList->currentItem();
    if (item && item->isSelected()) {
        const int row = TheBreadcrumbList->row(item);
        delete TheBreadcrumbList->takeItem(row);
        // The item that moved up into the removed row becomes current and fills the field:
        // removing row 1 of 3 selects the old row 2. Removing the last row leaves nothing current
        // or selected, which disables Remove.
        if (row < TheBreadcrumbList->count()) {
            TheBreadcrumbList->setCurrentRow(row);
            EditBreadcrumbField->setText(TheBreadcrumbList->item(row)->text());
        } else {
            TheBreadcrumbList->setCurrentRow(-1);
            TheBreadcrumbList->clearSelection();
        }
    }
    PreviewNow();
    UpdateControls();
}

void FRMBreadcrumbWizard::PreviewNow()
{
    // The first control built and the last control that choices() reads are both checked, so a
    // preview requested while the pages are still being built does nothing.
    if (!TheBreadcrumbList || !SeparatorWeightChooser)
        return;
    showPreviewPage(WizardPreviewPage(GetHTML(), GetCSS()));
}

// ---- the frame's command -------------------------------------------------------------------------

void installBreadcrumbWizard(frmMain &frame)
{
    // Each request builds a fresh wizard on the stack, parented to the main form, and returns its
    // CSS with the chosen files.
    frameDialogs().BreadcrumbWizard = [](QStringList &files) {
        FRMBreadcrumbWizard wizard(GetMainForm());
        return wizard.GetBreadCrumbCSS(files);
    };
    // The command goes to the active window's StyleSheetDocument through OpenBreadcrumbWizard.
    frame.operations().NewBreadCrumbWizard =
        CommandDispatch::onActiveWindow(&frame, &StyleSheetDocument::OpenBreadcrumbWizard);
    // Availability is refreshed so the newly installed command shows its state at once; without a
    // dispatcher this step is skipped.
    if (CommandDispatch *dispatch = frame.commandDispatch())
        dispatch->refreshAvailability();
}
