#include "wizards/frmLayoutWizard.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/FrameQuestions.h"
#include "shell/HtmlPages.h"
#include "shell/MessageReporter.h"
#include "shell/ObjectLookup.h"
#include "shell/StringTable.h"
#include "shell/frmMain.h"
#include "wizards/LayoutThumbnail.h"
#include "wizards/NewStyleSheet.h"
#include "wizards/WizardPreviewPane.h"
#include "wizards/WizardSwatch.h"
#include "wizards/WizardPathLabel.h"

namespace {

// The pages, in their order.
enum Page { kElements, kHeader, kLeftColumn, kRightColumn, kMainColumn, kFooter, kSave };

QGroupBox *group(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    new QFormLayout(box);
    return box;
}

QFormLayout *form(QGroupBox *box) { return static_cast<QFormLayout *>(box->layout()); }

// A field followed by its unit ("px", ".html").
QWidget *withSuffix(QWidget *field, QWidget *suffix, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    layout->addWidget(suffix);
    layout->addStretch(1);
    return row;
}

QString selectedText(const QComboBox *list) { return list->currentIndex() < 0 ? QString() : list->currentText(); }

} // namespace

frmLayoutWizard::frmLayoutWizard(QWidget *parent) : WizardFrame(parent)
{
    setObjectName(QStringLiteral("frmLayoutWizard"));
    setWindowTitle(QStringLiteral("Layout Wizard..."));
    addPage(buildElements());
    addPage(buildHeader());
    addPage(buildColumn(true));
    addPage(buildColumn(false));
    addPage(buildMain());
    addPage(buildFooter());
    addPage(buildSave());
    placeThumbnail();
    PreviewNow();
    UpdateControls();
}

frmLayoutWizard::~frmLayoutWizard() = default;

// ---- building the pages -------------------------------------------------------------------------

QWidget *frmLayoutWizard::newPage(const QString &name, const QString &heading)
{
    auto *page = new QWidget(this);
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(pageTitle(heading, page));
    return page;
}

QComboBox *frmLayoutWizard::list(const QString &name, const QStringList &items, const QString &toolTip,
                                 QWidget *parent)
{
    QComboBox *combo = plainList(name, items, toolTip, parent);
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { PreviewNow(); });
    return combo;
}

QLineEdit *frmLayoutWizard::numberField(const QString &name, const QString &toolTip, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setToolTip(toolTip);
    field->setAccessibleName(toolTip);
    // A whole number, typed or pasted, through the wizards' shared check: kept as typed, and refused with its reason
    // (Next held back) until it is one.
    checkField(field, WizardField::Number, true);
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10 + 12);
    connect(field, &QLineEdit::textChanged, this, [this] { PreviewNow(); });
    return field;
}

QWidget *frmLayoutWizard::buildElements()
{
    Step1 = newPage(QStringLiteral("Step1"), QStringLiteral("choose your layout elements"));
    auto *columns = group(QStringLiteral("columns"), Step1);
    ColumnChooser = list(QStringLiteral("ColumnChooser"), LayoutColumnItems(),
                         QStringLiteral("How many columns would you like in your layout?"), columns);
    auto *question = new QLabel(QStringLiteral("How many columns would you like in your layout?"), columns);
    question->setWordWrap(true);
    form(columns)->addRow(question);
    form(columns)->addRow(ColumnChooser);
    auto *headerFooter = group(QStringLiteral("header and footer"), Step1);
    HeaderChooser = new QCheckBox(QStringLiteral("include a header in this layout"), headerFooter);
    HeaderChooser->setObjectName(QStringLiteral("HeaderChooser"));
    FooterChooser = new QCheckBox(QStringLiteral("include a footer in this layout"), headerFooter);
    FooterChooser->setObjectName(QStringLiteral("FooterChooser"));
    form(headerFooter)->addRow(HeaderChooser);
    form(headerFooter)->addRow(FooterChooser);
    auto *note = new QLabel(QStringLiteral("A layout can have any combination of\n\none, two or three columns\n"
                                           "a header\nand a footer"),
                            Step1);
    note->setObjectName(QStringLiteral("Text1"));
    auto *layout = static_cast<QVBoxLayout *>(Step1->layout());
    layout->addWidget(columns);
    layout->addWidget(headerFooter);
    layout->addWidget(note);
    layout->addStretch(1);

    ColumnChooser->setCurrentIndex(int(LayoutColumns::Three));
    HeaderChooser->setChecked(true);
    for (QCheckBox *box : {HeaderChooser, FooterChooser})
        connect(box, &QCheckBox::toggled, this, [this] { PreviewNow(); });
    return Step1;
}

QWidget *frmLayoutWizard::buildHeader()
{
    Step2 = newPage(QStringLiteral("Step2"), QStringLiteral("style your header"));
    auto *colour = group(QStringLiteral("color"), Step2);
    HeaderTextColorChooser = swatch(QStringLiteral("HeaderTextColorChooser"), QStringLiteral("choose a text color"), colour);
    HeaderBackgroundColorChooser = swatch(QStringLiteral("HeaderBackgroundColorChooser"),
                                          QStringLiteral("choose a background color"), colour);
    form(colour)->addRow(QStringLiteral("choose a text color"), HeaderTextColorChooser);
    form(colour)->addRow(QStringLiteral("choose a background color"), HeaderBackgroundColorChooser);
    auto *margin = group(QStringLiteral("bottom margin"), Step2);
    HeaderMarginField = numberField(QStringLiteral("HeaderMarginField"), QStringLiteral("bottom margin in pixels"), margin);
    form(margin)->addRow(QStringLiteral("add a bottom margin of"),
                         withSuffix(HeaderMarginField, new QLabel(QStringLiteral("px"), margin), margin));
    auto *border = group(QStringLiteral("border"), Step2);
    HeaderBorderStyleChooser = list(QStringLiteral("HeaderBorderStyleChooser"), LayoutBorderStyleItems(),
                                    QStringLiteral("choose a border style "), border);
    HeaderBorderColorChooser = swatch(QStringLiteral("HeaderBorderColorChooser"), QStringLiteral("choose a border color"),
                                      border);
    HeaderBorderWidthChooser = list(QStringLiteral("HeaderBorderWidthChooser"), BorderWidthItems(),
                                    QStringLiteral("choose a border width"), border);
    form(border)->addRow(QStringLiteral("choose a border style "), HeaderBorderStyleChooser);
    form(border)->addRow(QStringLiteral("choose a border color"), HeaderBorderColorChooser);
    form(border)->addRow(QStringLiteral("choose a border width"), HeaderBorderWidthChooser);
    auto *layout = static_cast<QVBoxLayout *>(Step2->layout());
    layout->addWidget(colour);
    layout->addWidget(margin);
    layout->addWidget(border);
    layout->addStretch(1);
    return Step2;
}

QWidget *frmLayoutWizard::buildColumn(bool left)
{
    const QString side = left ? QStringLiteral("Left") : QStringLiteral("Right");
    const QString lower = left ? QStringLiteral("left") : QStringLiteral("right");
    QWidget *page = newPage(left ? QStringLiteral("Step3") : QStringLiteral("Step4"),
                            QStringLiteral("style your %1 column").arg(lower));
    auto *width = group(QStringLiteral("%1 column width").arg(lower), page);
    QLineEdit *field = numberField(side + QStringLiteral("ColumnWidthField"), QStringLiteral("%1 column width").arg(lower), width);
    QComboBox *unit = list(side + QStringLiteral("ColumnWidthUnitChooser"), LayoutWidthUnitItems(left),
                           QStringLiteral("unit of the %1 column width").arg(lower), width);
    form(width)->addRow(QStringLiteral("width"), withSuffix(field, unit, width));
    auto *colour = group(QStringLiteral("color"), page);
    WizardSwatch *text = swatch(side + QStringLiteral("ColumnTextColorChooser"), QStringLiteral("choose a text color"), colour);
    WizardSwatch *background = swatch(side + QStringLiteral("ColumnBackgroundColorChooser"),
                                      QStringLiteral("choose a background color"), colour);
    form(colour)->addRow(QStringLiteral("choose a text color"), text);
    form(colour)->addRow(QStringLiteral("choose a background color"), background);
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    layout->addWidget(width);
    layout->addWidget(colour);
    if (left) {
        Step3 = page;
        LeftColumnWidthField = field;
        LeftColumnWidthUnitChooser = unit;
        LeftColumnTextColorChooser = text;
        LeftColumnBackgroundColorChooser = background;
        ApplyLeftToRight = new QCheckBox(QStringLiteral("apply this style to the right column"), page);
        ApplyLeftToRight->setObjectName(QStringLiteral("ApplyLeftToRight"));
        connect(ApplyLeftToRight, &QCheckBox::toggled, this, [this] {
            showStepCounter();
            PreviewNow();
        });
        layout->addWidget(ApplyLeftToRight);
    } else {
        Step4 = page;
        RightColumnWidthField = field;
        RightColumnWidthUnitChooser = unit;
        RightColumnTextColorChooser = text;
        RightColumnBackgroundColorChooser = background;
    }
    layout->addStretch(1);
    return page;
}

QWidget *frmLayoutWizard::buildMain()
{
    Step5 = newPage(QStringLiteral("Step5"), QStringLiteral("style your main column"));
    auto *colour = group(QStringLiteral("color"), Step5);
    MainColumnTextColorChooser = swatch(QStringLiteral("MainColumnTextColorChooser"), QStringLiteral("choose a text color"),
                                        colour);
    MainColumnBackgroundColorChooser = swatch(QStringLiteral("MainColumnBackgroundColorChooser"),
                                              QStringLiteral("choose a background color"), colour);
    form(colour)->addRow(QStringLiteral("choose a text color"), MainColumnTextColorChooser);
    form(colour)->addRow(QStringLiteral("choose a background color"), MainColumnBackgroundColorChooser);
    auto *margin = group(QStringLiteral("bottom margin"), Step5);
    MainColumnMarginField = numberField(QStringLiteral("MainColumnMarginField"), QStringLiteral("bottom margin in pixels"),
                                        margin);
    form(margin)->addRow(QStringLiteral("add a bottom margin of"),
                         withSuffix(MainColumnMarginField, new QLabel(QStringLiteral("px"), margin), margin));
    auto *border = group(QStringLiteral("border"), Step5);
    MainColumnBorderStyleChooser = list(QStringLiteral("MainColumnBorderStyleChooser"), LayoutBorderStyleItems(),
                                        QStringLiteral("choose a border style "), border);
    MainColumnBorderColorChooser = swatch(QStringLiteral("MainColumnBorderColorChooser"),
                                          QStringLiteral("choose a border color"), border);
    MainColumnBorderWidthChooser = list(QStringLiteral("MainColumnBorderWidthChooser"), BorderWidthItems(),
                                        QStringLiteral("choose a border width"), border);
    MainColumnBorderEdgeChooser = list(QStringLiteral("MainColumnBorderEdgeChooser"), LayoutBorderEdgeItems(),
                                       QStringLiteral("apply this border to"), border);
    form(border)->addRow(QStringLiteral("choose a border style "), MainColumnBorderStyleChooser);
    form(border)->addRow(QStringLiteral("choose a border color"), MainColumnBorderColorChooser);
    form(border)->addRow(QStringLiteral("choose a border width"), MainColumnBorderWidthChooser);
    form(border)->addRow(QStringLiteral("apply this border to"), MainColumnBorderEdgeChooser);
    auto *layout = static_cast<QVBoxLayout *>(Step5->layout());
    layout->addWidget(colour);
    layout->addWidget(margin);
    layout->addWidget(border);
    layout->addStretch(1);
    return Step5;
}

QWidget *frmLayoutWizard::buildFooter()
{
    Step6 = newPage(QStringLiteral("Step6"), QStringLiteral("style your footer"));
    auto *colour = group(QStringLiteral("color"), Step6);
    FooterTextColorChooser = swatch(QStringLiteral("FooterTextColorChooser"), QStringLiteral("choose a text color"), colour);
    FooterBackgroundColorChooser = swatch(QStringLiteral("FooterBackgroundColorChooser"),
                                          QStringLiteral("choose a background color"), colour);
    form(colour)->addRow(QStringLiteral("choose a text color"), FooterTextColorChooser);
    form(colour)->addRow(QStringLiteral("choose a background color"), FooterBackgroundColorChooser);
    auto *border = group(QStringLiteral("border"), Step6);
    FooterBorderStyleChooser = list(QStringLiteral("FooterBorderStyleChooser"), LayoutBorderStyleItems(),
                                    QStringLiteral("choose a border style "), border);
    FooterBorderColorChooser = swatch(QStringLiteral("FooterBorderColorChooser"), QStringLiteral("choose a border color"),
                                      border);
    FooterBorderWidthChooser = list(QStringLiteral("FooterBorderWidthChooser"), BorderWidthItems(),
                                    QStringLiteral("choose a border width"), border);
    form(border)->addRow(QStringLiteral("choose a border style "), FooterBorderStyleChooser);
    form(border)->addRow(QStringLiteral("choose a border color"), FooterBorderColorChooser);
    form(border)->addRow(QStringLiteral("choose a border width"), FooterBorderWidthChooser);
    auto *layout = static_cast<QVBoxLayout *>(Step6->layout());
    layout->addWidget(colour);
    layout->addWidget(border);
    layout->addStretch(1);
    return Step6;
}

QWidget *frmLayoutWizard::buildSave()
{
    Step7 = newPage(QStringLiteral("Step7"), QStringLiteral("save your layout"));
    auto *note = new QLabel(QStringLiteral("Choose a name for the HTML document and the style sheet for \n"
                                           "this layout and location to save them."),
                            Step7);
    note->setObjectName(QStringLiteral("Text2"));
    auto *names = new QWidget(Step7);
    auto *fields = new QFormLayout(names);
    fields->setContentsMargins(0, 0, 0, 0);
    HTMLFileName = new QLineEdit(QStringLiteral("index"), names);
    HTMLFileName->setObjectName(QStringLiteral("HTMLFileName"));
    CSSFileName = new QLineEdit(QStringLiteral("style"), names);
    CSSFileName->setObjectName(QStringLiteral("CSSFileName"));
    CSSFileName->setToolTip(QStringLiteral("the name of the new folder and of its style sheet"));
    fields->addRow(QStringLiteral("HTML file name"), withSuffix(HTMLFileName, new QLabel(QStringLiteral(".html"), names), names));
    fields->addRow(QStringLiteral("Style sheet file name"),
                   withSuffix(CSSFileName, new QLabel(QStringLiteral(".css"), names), names));
    ChooseButton = new QPushButton(QStringLiteral("Choose..."), Step7);
    ChooseButton->setObjectName(QStringLiteral("ChooseButton"));
    ChooseButton->setAutoDefault(false);
    SiteLocation = new WizardPathLabel(Step7);
    SiteLocation->setObjectName(QStringLiteral("SiteLocation"));
    connect(ChooseButton, &QPushButton::clicked, this, &frmLayoutWizard::ChooseLocation);
    auto *location = new QHBoxLayout;
    location->addWidget(ChooseButton);
    location->addWidget(SiteLocation, 1);
    auto *layout = static_cast<QVBoxLayout *>(Step7->layout());
    layout->addWidget(note);
    layout->addWidget(names);
    layout->addLayout(location);
    layout->addStretch(1);
    return Step7;
}

void frmLayoutWizard::placeThumbnail()
{
    // The thumbnail stands beside the live preview, on every page.
    LayoutThumbnailView = new LayoutThumbnail(this);
    auto *side = qobject_cast<QBoxLayout *>(Preview->parentWidget()->layout());
    if (!side) {
        layout()->addWidget(LayoutThumbnailView);
        return;
    }
    const int at = side->indexOf(Preview);
    side->removeWidget(Preview);
    auto *row = new QHBoxLayout;
    row->addWidget(Preview, 1);
    row->addWidget(LayoutThumbnailView);
    side->insertLayout(at, row, 1);
}

// ---- choices and steps --------------------------------------------------------------------------

LayoutSettings frmLayoutWizard::settings() const
{
    LayoutSettings s;
    s.columns = static_cast<LayoutColumns>(qBound(0, ColumnChooser->currentIndex(), 3));
    s.header = HeaderChooser->isChecked();
    s.footer = FooterChooser->isChecked();
    s.headerTextColour = HeaderTextColorChooser->colour();
    s.headerBackgroundColour = HeaderBackgroundColorChooser->colour();
    s.headerMargin = HeaderMarginField->text();
    s.headerBorder = {selectedText(HeaderBorderStyleChooser), HeaderBorderColorChooser->colour(),
                      selectedText(HeaderBorderWidthChooser)};
    s.left = {LeftColumnTextColorChooser->colour(), LeftColumnBackgroundColorChooser->colour(),
              LeftColumnWidthField->text(), selectedText(LeftColumnWidthUnitChooser)};
    s.right = {RightColumnTextColorChooser->colour(), RightColumnBackgroundColorChooser->colour(),
               RightColumnWidthField->text(), selectedText(RightColumnWidthUnitChooser)};
    s.applyLeftToRight = ApplyLeftToRight->isChecked();
    s.mainTextColour = MainColumnTextColorChooser->colour();
    s.mainBackgroundColour = MainColumnBackgroundColorChooser->colour();
    s.mainMargin = MainColumnMarginField->text();
    s.mainBorder = {selectedText(MainColumnBorderStyleChooser), MainColumnBorderColorChooser->colour(),
                    selectedText(MainColumnBorderWidthChooser)};
    s.mainBorderEdges = static_cast<LayoutBorderEdges>(qBound(0, MainColumnBorderEdgeChooser->currentIndex(), 2));
    s.footerTextColour = FooterTextColorChooser->colour();
    s.footerBackgroundColour = FooterBackgroundColorChooser->colour();
    s.footerBorder = {selectedText(FooterBorderStyleChooser), FooterBorderColorChooser->colour(),
                      selectedText(FooterBorderWidthChooser)};
    s.pageName = HTMLFileName->text();
    s.styleSheetName = CSSFileName->text();
    s.siteLocation = SiteLocation->text();
    return s;
}

bool frmLayoutWizard::passesOver(int step) const
{
    return step == kRightColumn && ApplyLeftToRight && ApplyLeftToRight->isChecked();
}

int frmLayoutWizard::TheCurrentStep() const
{
    return shownStepNumber();
}

void frmLayoutWizard::UpdateControls()
{
    if (!Step7)
        return;   // still building the pages
    Next->setEnabled(fieldsGood(currentStep()) && (!onLastStep() || (CanFinishLayout(settings()) && fieldsGood(-1))));
}

void frmLayoutWizard::PreviewNow()
{
    if (!Step7 || !LayoutThumbnailView)
        return;   // still building the pages
    const LayoutSettings choices = settings();
    const FormattingSeparators separators = FormattingSeparators::fromSettings();
    showPreviewPage(WizardPreviewPage(GetLayoutHTML(choices, separators), GetLayoutCSS(choices, separators)));
    LayoutThumbnailView->ChangeThumbnail(choices);
}

void frmLayoutWizard::ChooseLocation()
{
    const QString folder =
        FolderByItsBytes(QFileDialog::getExistingDirectory(this, LoadResText(1145), SiteLocation->text()));
    if (!folder.isEmpty())
        SiteLocation->setText(QDir::cleanPath(folder));
    UpdateControls();
}

// ---- finishing ----------------------------------------------------------------------------------

QString frmLayoutWizard::finishHeldBecause() const
{
    if (!Step7 || !SiteLocation)
        return QString();   // still building the pages
    return LayoutFinishHeldBecause(settings());
}

void frmLayoutWizard::finish()
{
    // A failure leaves the wizard open on its last page with every choice, so the user can change the name or
    // the folder, or cancel.
    const LayoutFiles files = WriteLayoutFiles(settings(), FormattingSeparators::fromSettings());
    finishWith(files.styleSheetPath, files.failure, CSSFileName);
}

QString frmLayoutWizard::CreateStyleSheet()
{
    return runForResult();
}

void installLayoutWizard()
{
    frameDialogs().LayoutWizard = [] {
        frmLayoutWizard wizard(GetMainForm());
        return wizard.CreateStyleSheet();
    };
}
