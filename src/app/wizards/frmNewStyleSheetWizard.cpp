#include "wizards/frmNewStyleSheetWizard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/FrameQuestions.h"
#include "shell/MessageReporter.h"
#include "shell/ObjectLookup.h"
#include "shell/StringTable.h"
#include "shell/frmMain.h"
#include "wizards/WizardSwatch.h"
#include "wizards/WizardPathLabel.h"
#include "shell/NativePaths.h"

namespace {

const char *const kCaption = "New Style Sheet Wizard";

WizardAlignment pressed(const QButtonGroup *group)
{
    const int id = group->checkedId();
    return id < 0 ? WizardAlignment::None : WizardAlignment(id);
}

void press(QButtonGroup *group, WizardAlignment alignment)
{
    if (QAbstractButton *button = group->button(int(alignment))) {
        button->setChecked(true);
        return;
    }
    group->setExclusive(false);
    for (QAbstractButton *button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

int comboItem(const QComboBox *combo) { return combo->currentIndex(); }

} // namespace

frmNewStyleSheetWizard::frmNewStyleSheetWizard(QWidget *parent) : WizardFrame(parent)
{
    setObjectName(QStringLiteral("frmNewStyleSheetWizard"));
    setWindowTitle(QString::fromLatin1(kCaption));
    addPage(buildPageProperties());
    addPage(buildPageText());
    addPage(buildLinks());
    addPage(buildHeadings());
    addPage(buildSave());
    useWizardKeys();
    SetUpForm();
    SetUpPreview();
    UpdateControls();
}

frmNewStyleSheetWizard::~frmNewStyleSheetWizard() = default;

// ---- building the pages -------------------------------------------------------------------------

QWidget *frmNewStyleSheetWizard::buildPageProperties()
{
    step0 = new QWidget(this);
    step0->setObjectName(QStringLiteral("step0"));
    auto *layout = new QVBoxLayout(step0);
    layout->addWidget(pageTitle(QStringLiteral("Step 1: page properties"), step0));

    auto *colours = new QGroupBox(QStringLiteral("colors"), step0);
    auto *colourForm = new QFormLayout(colours);
    BackgroundColorPicker = swatch(QStringLiteral("BackgroundColorPicker"),
                                   QStringLiteral("choose a background color for your pages"), colours);
    TextColorPicker = swatch(QStringLiteral("TextColorPicker"), QStringLiteral("choose a text color for your pages"),
                             colours);
    colourForm->addRow(QStringLiteral("Background:"), BackgroundColorPicker);
    colourForm->addRow(QStringLiteral("Text:"), TextColorPicker);

    auto *box = new QGroupBox(QStringLiteral("layout"), step0);
    auto *boxGrid = new QGridLayout(box);
    // A length field takes a number of pixels or a length the value checker accepts for its property; anything
    // else is painted and keeps Next and Finish off.
    auto lengthField = [&](const QString &name, const QString &toolTip, const QString &property) {
        auto *field = new QLineEdit(box);
        field->setObjectName(name);
        field->setToolTip(toolTip);
        field->setAccessibleName(toolTip);
        checkField(field, WizardField::Length, true, property);
        connect(field, &QLineEdit::textEdited, this, [this] { SetUpPreview(); });
        return field;
    };
    BodyMargin = lengthField(QStringLiteral("BodyMargin"), QStringLiteral("specify a margin for your pages"),
                             QStringLiteral("margin"));
    BodyPadding = lengthField(QStringLiteral("BodyPadding"), QStringLiteral("specify padding for your pages"),
                              QStringLiteral("padding"));
    boxGrid->addWidget(new QLabel(QStringLiteral("Margin:"), box), 0, 0);
    boxGrid->addWidget(BodyMargin, 0, 1);
    boxGrid->addWidget(new QLabel(QStringLiteral("px"), box), 0, 2);
    boxGrid->addWidget(new QLabel(QStringLiteral("Padding:"), box), 1, 0);
    boxGrid->addWidget(BodyPadding, 1, 1);
    boxGrid->addWidget(new QLabel(QStringLiteral("px"), box), 1, 2);

    auto *border = new QGroupBox(QStringLiteral("border"), step0);
    auto *borderForm = new QFormLayout(border);
    BodyBorderStyle = list(QStringLiteral("BodyBorderStyle"), BorderStyleItems(),
                           QStringLiteral("choose a border style for your pages"), border);
    BodyBorderWidth = list(QStringLiteral("BodyBorderWidth"), BorderWidthItems(),
                           QStringLiteral("choose a border thickness for your pages"), border);
    BodyBorderColor = swatch(QStringLiteral("BodyBorderColor"), QStringLiteral("choose a border color for your pages"),
                             border);
    borderForm->addRow(QStringLiteral("Style:"), BodyBorderStyle);
    borderForm->addRow(QStringLiteral("Width:"), BodyBorderWidth);
    borderForm->addRow(QStringLiteral("Color:"), BodyBorderColor);

    layout->addWidget(colours);
    layout->addWidget(box);
    layout->addWidget(border);
    layout->addStretch(1);
    return step0;
}

QWidget *frmNewStyleSheetWizard::buildPageText()
{
    Step1 = new QWidget(this);
    Step1->setObjectName(QStringLiteral("Step1"));
    auto *layout = new QVBoxLayout(Step1);
    layout->addWidget(pageTitle(QStringLiteral("Step 2: page text properties"), Step1));

    auto *font = new QGroupBox(QStringLiteral("font"), Step1);
    auto *fontLayout = new QVBoxLayout(font);
    FontChooser = list(QStringLiteral("FontChooser"), FontItems(),
                       QStringLiteral("choose the font for the main text of your pages"), font);
    fontLayout->addWidget(FontChooser);

    auto *size = new QGroupBox(QStringLiteral("size"), Step1);
    auto *sizeLayout = new QVBoxLayout(size);
    FontStylish = new QRadioButton(QStringLiteral("Optimize font size for style"), size);
    FontStylish->setObjectName(QStringLiteral("FontStylish"));
    FontAccessible = new QRadioButton(QStringLiteral("Optimize font size for accessibility"), size);
    FontAccessible->setObjectName(QStringLiteral("FontAccessible"));
    FontStylish->setChecked(true);
    for (QRadioButton *option : {FontStylish, FontAccessible}) {
        connect(option, &QRadioButton::clicked, this, [this] { SetUpPreview(); });
        sizeLayout->addWidget(option);
    }

    auto *alignment = new QGroupBox(QStringLiteral("alignment"), Step1);
    auto *alignmentLayout = new QVBoxLayout(alignment);
    QWidget *bar = nullptr;
    ToolbarPageAlignment = alignmentButtons(QStringLiteral("ToolbarPageAlignment"), true, false, alignment, &bar);
    bar->setToolTip(QStringLiteral("What text alignment do you want for the page?"));
    alignmentLayout->addWidget(bar);

    layout->addWidget(font);
    layout->addWidget(size);
    layout->addWidget(alignment);
    layout->addStretch(1);
    return Step1;
}

QWidget *frmNewStyleSheetWizard::buildLinks()
{
    Step2 = new QWidget(this);
    Step2->setObjectName(QStringLiteral("Step2"));
    auto *layout = new QVBoxLayout(Step2);
    layout->addWidget(pageTitle(QStringLiteral("Step 3: links"), Step2));

    auto state = [&](const QString &name, const QString &title, const QString &stateName, WizardSwatch **text,
                     WizardSwatch **background, QCheckBox **underlining, const QString &prefix) {
        auto *group = new QGroupBox(title, Step2);
        group->setObjectName(name);
        auto *form = new QFormLayout(group);
        *text = swatch(prefix + QStringLiteral("TextColorPicker"),
                       QStringLiteral("choose a text color for links in the %1 state").arg(stateName), group);
        *background = swatch(prefix + QStringLiteral("BackgroundColorPicker"),
                             QStringLiteral("choose a background color for links in the %1 state").arg(stateName), group);
        *underlining = new QCheckBox(
            QStringLiteral("Turn off default underlining for links in the %1 state").arg(stateName), group);
        (*underlining)->setObjectName(prefix + QStringLiteral("UnderliningOff"));
        connect(*underlining, &QCheckBox::clicked, this, [this] { SetUpPreview(); });
        form->addRow(QStringLiteral("Text:"), *text);
        form->addRow(QStringLiteral("Background:"), *background);
        form->addRow(*underlining);
        layout->addWidget(group);
    };
    state(QStringLiteral("StandardLinkOptions"), QStringLiteral("normal state"), QStringLiteral("normal"),
          &LinkTextColorPicker, &LinkBackgroundColorPicker, &LinkUnderliningOff, QStringLiteral("Link"));
    state(QStringLiteral("HoverState"), QStringLiteral("hover state"), QStringLiteral("hover"), &HoverTextColorPicker,
          &HoverBackgroundColorPicker, &HoverUnderliningOff, QStringLiteral("Hover"));
    layout->addStretch(1);
    return Step2;
}

QWidget *frmNewStyleSheetWizard::buildHeadings()
{
    Step3 = new QWidget(this);
    Step3->setObjectName(QStringLiteral("Step3"));
    auto *layout = new QVBoxLayout(Step3);
    layout->addWidget(pageTitle(QStringLiteral("Step 4: headings"), Step3));
    HeadingTab = new QTabWidget(Step3);
    HeadingTab->setObjectName(QStringLiteral("HeadingTab"));
    for (int level = 1; level <= 5; ++level) {
        HeadingControls &h = Heading[size_t(level - 1)];
        const QString prefix = QStringLiteral("Heading%1").arg(level);
        h.frame = new QWidget(HeadingTab);
        h.frame->setObjectName(prefix);
        auto *form = new QFormLayout(h.frame);
        h.sizeChooser = list(prefix + QStringLiteral("SizeChooser"), HeadingSizeItems(),
                             QStringLiteral("How big should its text be relative to the body text?"), h.frame);
        h.fontChooser = list(prefix + QStringLiteral("FontChooser"), FontItems(),
                             QStringLiteral("choose the font for the headings of this level"), h.frame);
        auto *styles = new QWidget(h.frame);
        styles->setObjectName(prefix + QStringLiteral("Styles"));
        auto *stylesLayout = new QHBoxLayout(styles);
        stylesLayout->setContentsMargins(0, 0, 0, 0);
        stylesLayout->setSpacing(2);
        h.bold = toggleButton(QStringLiteral("Bold"), QStringLiteral("format-text-bold"), styles);
        h.italic = toggleButton(QStringLiteral("Italic"), QStringLiteral("format-text-italic"), styles);
        h.underline = toggleButton(QStringLiteral("Underline"), QStringLiteral("format-text-underline"), styles);
        for (QToolButton *button : {h.bold, h.italic, h.underline}) {
            stylesLayout->addWidget(button);
            connect(button, &QToolButton::clicked, this, [this] { SetUpPreview(); });
        }
        stylesLayout->addStretch(1);
        QWidget *bar = nullptr;
        h.alignment = alignmentButtons(prefix + QStringLiteral("Alignment"), false, false, h.frame, &bar);
        h.textColor = swatch(prefix + QStringLiteral("TextColorPicker"),
                             QStringLiteral("choose a text color for headings of this level"), h.frame);
        h.backgroundColor = swatch(prefix + QStringLiteral("BackgroundColorPicker"),
                                   QStringLiteral("choose a background color for headings of this level"), h.frame);
        form->addRow(QStringLiteral("size:"), h.sizeChooser);
        form->addRow(QStringLiteral("font:"), h.fontChooser);
        form->addRow(QStringLiteral("style:"), styles);
        form->addRow(QStringLiteral("alignment:"), bar);
        form->addRow(QStringLiteral("text color:"), h.textColor);
        form->addRow(QStringLiteral("background color:"), h.backgroundColor);
        HeadingTab->addTab(h.frame, QStringLiteral("heading %1").arg(level));
    }
    layout->addWidget(HeadingTab);
    layout->addStretch(1);
    return Step3;
}

QWidget *frmNewStyleSheetWizard::buildSave()
{
    Step4 = new QWidget(this);
    Step4->setObjectName(QStringLiteral("Step4"));
    Step4->setAcceptDrops(true);
    Step4->installEventFilter(this);
    auto *layout = new QVBoxLayout(Step4);
    layout->addWidget(pageTitle(QStringLiteral("Step 5: save style sheet"), Step4));
    auto *intro = new QLabel(
        QStringLiteral("Choose a name for the style sheet and a location to save your new site."), Step4);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *nameRow = new QHBoxLayout;
    auto *nameLabel = new QLabel(QStringLiteral("Style sheet file name"), Step4);
    StyleSheetName = new QLineEdit(Step4);
    StyleSheetName->setObjectName(QStringLiteral("StyleSheetName"));
    nameLabel->setBuddy(StyleSheetName);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(StyleSheetName, 1);
    nameRow->addWidget(new QLabel(QStringLiteral(".css"), Step4));
    layout->addLayout(nameRow);
    connect(StyleSheetName, &QLineEdit::textChanged, this, [this] { UpdateControls(); });

    auto *locationRow = new QHBoxLayout;
    SiteLocation = new WizardPathLabel(Step4);
    SiteLocation->setObjectName(QStringLiteral("SiteLocation"));
    SiteLocation->setFrameShape(QFrame::StyledPanel);
    SiteLocation->setMinimumWidth(200);
    Choose = new QPushButton(QStringLiteral("Choose..."), Step4);
    Choose->setObjectName(QStringLiteral("Choose"));
    Choose->setAutoDefault(false);
    connect(Choose, &QPushButton::clicked, this, &frmNewStyleSheetWizard::ChooseLocation);
    locationRow->addWidget(SiteLocation, 1);
    locationRow->addWidget(Choose);
    layout->addLayout(locationRow);

    Label75 = new QLabel(QStringLiteral("Drag a folder onto this window or click Choose... and locate the folder you "
                                        "want to save the site in. "),
                         Step4);
    Label75->setObjectName(QStringLiteral("Label75"));
    Label75->setWordWrap(true);
    layout->addWidget(Label75);

    SavePreviewDocument = new QCheckBox(QStringLiteral("Save a copy of the preview document with the style sheet"),
                                        Step4);
    SavePreviewDocument->setObjectName(QStringLiteral("SavePreviewDocument"));
    layout->addWidget(SavePreviewDocument);

    // The wizard ends with Finish, and the page it saves (only with the box above ticked) is index.html, in a
    // folder of its own beside the sheet.
    Text1 = new QLabel(QStringLiteral("Once you have chosen the location for your site, click Finish.\n\n"
                                      "Quenlith will save a new style sheet with the styles you "
                                      "have just created and, when the box above is ticked, an HTML document, "
                                      "index.html, in a folder of its own with the style sheet.\n\n"
                                      "That document will become your current preview document."),
                       Step4);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setWordWrap(true);
    Text1->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(Text1);
    layout->addStretch(1);
    return Step4;
}

// ---- the controls and the choices ---------------------------------------------------------------

NewStyleSheetSettings frmNewStyleSheetWizard::settings() const
{
    NewStyleSheetSettings s;
    s.backgroundColour = BackgroundColorPicker->colour();
    s.textColour = TextColorPicker->colour();
    s.margin = BodyMargin->text();
    s.padding = BodyPadding->text();
    s.borderStyle = BodyBorderStyle->currentText();
    s.borderWidth = BodyBorderWidth->currentText();
    s.borderColour = BodyBorderColor->colour();
    s.fontItem = comboItem(FontChooser);
    s.accessibleFontSize = FontAccessible->isChecked();
    s.pageAlignment = pressed(ToolbarPageAlignment);
    s.linkTextColour = LinkTextColorPicker->colour();
    s.linkBackgroundColour = LinkBackgroundColorPicker->colour();
    s.linkUnderliningOff = LinkUnderliningOff->isChecked();
    s.hoverTextColour = HoverTextColorPicker->colour();
    s.hoverBackgroundColour = HoverBackgroundColorPicker->colour();
    s.hoverUnderliningOff = HoverUnderliningOff->isChecked();
    for (size_t i = 0; i < Heading.size(); ++i) {
        const HeadingControls &h = Heading[i];
        HeadingSettings &out = s.headings[i];
        out.sizeItem = comboItem(h.sizeChooser);
        out.fontItem = comboItem(h.fontChooser);
        out.bold = h.bold->isChecked();
        out.italic = h.italic->isChecked();
        out.underline = h.underline->isChecked();
        out.alignment = pressed(h.alignment);
        out.textColour = h.textColor->colour();
        out.backgroundColour = h.backgroundColor->colour();
    }
    s.styleSheetName = StyleSheetName->text();
    s.siteLocation = SiteLocation->text();
    s.savePreviewDocument = SavePreviewDocument->isChecked();
    return s;
}

void frmNewStyleSheetWizard::setSettings(const NewStyleSheetSettings &s)
{
    BackgroundColorPicker->setColour(s.backgroundColour);
    TextColorPicker->setColour(s.textColour);
    BodyMargin->setText(s.margin);
    BodyPadding->setText(s.padding);
    selectText(BodyBorderStyle, s.borderStyle);
    selectText(BodyBorderWidth, s.borderWidth);
    BodyBorderColor->setColour(s.borderColour);
    FontChooser->setCurrentIndex(s.fontItem);
    (s.accessibleFontSize ? FontAccessible : FontStylish)->setChecked(true);
    press(ToolbarPageAlignment, s.pageAlignment);
    LinkTextColorPicker->setColour(s.linkTextColour);
    LinkBackgroundColorPicker->setColour(s.linkBackgroundColour);
    LinkUnderliningOff->setChecked(s.linkUnderliningOff);
    HoverTextColorPicker->setColour(s.hoverTextColour);
    HoverBackgroundColorPicker->setColour(s.hoverBackgroundColour);
    HoverUnderliningOff->setChecked(s.hoverUnderliningOff);
    for (size_t i = 0; i < Heading.size(); ++i) {
        const HeadingSettings &in = s.headings[i];
        HeadingControls &h = Heading[i];
        h.sizeChooser->setCurrentIndex(in.sizeItem);
        h.fontChooser->setCurrentIndex(in.fontItem);
        h.bold->setChecked(in.bold);
        h.italic->setChecked(in.italic);
        h.underline->setChecked(in.underline);
        press(h.alignment, in.alignment);
        h.textColor->setColour(in.textColour);
        h.backgroundColor->setColour(in.backgroundColour);
    }
    StyleSheetName->setText(s.styleSheetName);
    SiteLocation->setText(s.siteLocation);
    SavePreviewDocument->setChecked(s.savePreviewDocument);
}

QString frmNewStyleSheetWizard::GetStyleSheet() const
{
    return ::GetStyleSheet(settings(), FormattingSeparators::fromSettings());
}

void frmNewStyleSheetWizard::SetUpForm()
{
    // The starting choices: serif text aligned left, bold headings from 1.4 times the body size down to the same
    // size, no colours, the sheet called "styles" and no folder yet.
    setSettings(NewStyleSheetSettings());
    HeadingTab->setCurrentIndex(0);
}

void frmNewStyleSheetWizard::SetUpPreview()
{
    showPreviewPage(GetPreviewPage(settings(), FormattingSeparators::fromSettings()));
}

void frmNewStyleSheetWizard::UpdateControls()
{
    if (!Step4 || !onLastStep()) {
        Next->setEnabled(fieldsGood(currentStep()));
        return;
    }
    Next->setEnabled(CanFinish(settings()) && fieldsGood(-1));
}

void frmNewStyleSheetWizard::ChooseLocation()
{
    const QString folder =
        FolderByItsBytes(QFileDialog::getExistingDirectory(this, LoadResText(1145), SiteLocation->text()));
    if (!folder.isEmpty())
        SiteLocation->setText(folder);
    UpdateControls();
}

void frmNewStyleSheetWizard::DropFile(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return;
    SiteLocation->setText(QDir::cleanPath(path));
    UpdateControls();
}

bool frmNewStyleSheetWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Step4) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto *drag = static_cast<QDropEvent *>(event);
            if (drag->mimeData()->hasUrls()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            const QList<QUrl> urls = drop->mimeData()->urls();
            if (!urls.isEmpty() && urls.first().isLocalFile())
                DropFile(PathFromFileUrl(urls.first()));
            drop->acceptProposedAction();
            return true;
        }
    }
    return WizardFrame::eventFilter(watched, event);
}

// ---- finishing ----------------------------------------------------------------------------------

QString frmNewStyleSheetWizard::finishHeldBecause() const
{
    if (!Step4 || !SiteLocation)
        return QString();   // still building the pages
    return FinishHeldBecause(settings());
}

void frmNewStyleSheetWizard::finish()
{
    // Whatever stops the writing leaves the wizard open on its last page, so the user can change the name or
    // the folder, or cancel, without losing the choices made.
    const NewStyleSheetFiles files =
        WriteNewStyleSheet(settings(), FormattingSeparators::fromSettings(), [this](const QString &existing) {
            return QMessageBox::question(this, QString::fromLatin1(kCaption), ReplaceStyleSheetQuestion(existing),
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                   == QMessageBox::Yes;
        });
    finishWith(files.styleSheetPath, files.failure, StyleSheetName);
}

QString frmNewStyleSheetWizard::NewStyleSheet()
{
    return runForResult();
}

void installNewStyleSheetWizard()
{
    frameDialogs().NewStyleSheetWizard = [] {
        frmNewStyleSheetWizard wizard(GetMainForm());
        return wizard.NewStyleSheet();
    };
}
