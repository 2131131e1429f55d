#include "wizards/frmNavBarWizard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/SuggestedValues.h"
#include "shell/FrameQuestions.h"
#include "shell/ObjectLookup.h"
#include "shell/frmMain.h"
#include "shell/TextFiles.h"
#include "wizards/BorderWizardControls.h"
#include "wizards/WizardTargetPages.h"
#include "wizards/WizardFieldValidator.h"
#include "wizards/WizardSwatch.h"

namespace {

QLabel *instructionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QHBoxLayout *withUnit(QWidget *field, const QString &unit)
{
    auto *row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(new QLabel(unit));
    row->addStretch(1);
    return row;
}

} // namespace

frmNavBarWizard::frmNavBarWizard(QWidget *parent) : WizardFrame(parent)
{
    setObjectName(QStringLiteral("frmNavBarWizard"));
    setWindowTitle(QStringLiteral("Navbar Wizard..."));
    m_settingUp = true;
    addPage(buildPresets());
    addPage(buildLinks());
    addPage(buildBar());
    addPage(buildText());
    addPage(buildLinkState(QStringLiteral("Step5"), QStringLiteral("define the normal link style"),
                           QStringLiteral("Set the color and style fort links in the navbar"), Link,
                           QStringLiteral("Link")));
    addPage(buildLinkState(QStringLiteral("Step6"), QStringLiteral("define the hover link style"),
                           QStringLiteral("Set the color and style for links when the mouse rolls over them"), Hover,
                           QStringLiteral("Hover")));
    addPage(buildLinkState(QStringLiteral("Step7"), QStringLiteral("define the current page link style"),
                           QStringLiteral("Set the color and style for the link to the current page in your navbar"),
                           CurrentPage, QStringLiteral("CurrentPage")));
    addPage(buildBoxes());
    addPage(buildLinkTargets());
    addPage(buildHTML());
    Step5 = page(4);
    Step6 = page(5);
    Step7 = page(6);

    // The preset first, then the links, then the font suggestions after any family the preset added.
    InitializeTemplateList(NavbarPresetFolder());
    for (const QString &family : WizardValueChoices(GetValueKeywords(1011)))
        if (NavbarFontFamilyChooser->findText(family, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            NavbarFontFamilyChooser->addItem(family);
    if (NavbarFontFamilyChooser->currentIndex() < 0)
        NavbarFontFamilyChooser->setCurrentIndex(0);
    UpdateControls();
    // Room for a horizontal bar of five or six links side by side in the preview.
    resize(sizeHint().expandedTo(QSize(1100, 600)));
    m_settingUp = false;
    PreviewNow();
}

frmNavBarWizard::~frmNavBarWizard() = default;

// ---- building the pages -------------------------------------------------------------------------------------

QCheckBox *frmNavBarWizard::checkBox(const QString &name, const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    connect(box, &QCheckBox::clicked, this, [this] { PreviewNow(); });
    return box;
}

QWidget *frmNavBarWizard::newPage(const QString &name, const QString &heading, const QString &instruction)
{
    auto *page = new QWidget(this);
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(pageTitle(heading, page));
    if (!instruction.isEmpty())
        layout->addWidget(instructionLabel(instruction, page));
    return page;
}

QWidget *frmNavBarWizard::buildPresets()
{
    Step1 = newPage(QStringLiteral("Step1"), QStringLiteral("choose a navbar style"),
                    QStringLiteral("Choosing a style here will set up the wizards with preset values which you can "
                                   "then edit to customize the style.\n\nIf you want to use the navbar exactly as it "
                                   "is, simply click the Next button right through to the last step of the Wizard."));
    TemplatesList = new QListWidget(Step1);
    TemplatesList->setObjectName(QStringLiteral("TemplatesList"));
    TemplatesList->setAccessibleName(QStringLiteral("navbar styles"));
    Step1->layout()->addWidget(TemplatesList);
    connect(TemplatesList, &QListWidget::currentRowChanged, this, [this] {
        SetupCSSEditors();
        PreviewNow();
    });
    return Step1;
}

QWidget *frmNavBarWizard::buildLinks()
{
    Step2 = newPage(QStringLiteral("Step2"), QStringLiteral("edit your links"),
                    QStringLiteral("Each of the links represents a major section of your site\n\n"
                                   "Click Add to add a new link, and delete to remove one."));
    TheLinkList = new QListWidget(Step2);
    TheLinkList->setObjectName(QStringLiteral("TheLinkList"));
    TheLinkList->setAccessibleName(QStringLiteral("links"));
    EditLinkField = new QLineEdit(Step2);
    EditLinkField->setObjectName(QStringLiteral("EditLinkField"));
    EditLinkField->setAccessibleName(QStringLiteral("link text"));
    // The text goes into the bar's HTML as the user's own markup: one that would break the page keeps Edit off.
    checkField(EditLinkField, WizardField::Markup, false);
    AddLinkButton = new QPushButton(QStringLiteral("Add"), Step2);
    EditLinkButton = new QPushButton(QStringLiteral("Edit"), Step2);
    DeleteLinkButton = new QPushButton(QStringLiteral("Remove"), Step2);
    AddLinkButton->setObjectName(QStringLiteral("AddLinkButton"));
    EditLinkButton->setObjectName(QStringLiteral("EditLinkButton"));
    DeleteLinkButton->setObjectName(QStringLiteral("DeleteLinkButton"));
    for (QPushButton *b : {AddLinkButton, EditLinkButton, DeleteLinkButton})
        b->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(TheLinkList, 0, 0, 4, 1);
    grid->addWidget(AddLinkButton, 0, 1);
    grid->addWidget(EditLinkButton, 1, 1);
    grid->addWidget(DeleteLinkButton, 2, 1);
    grid->addWidget(EditLinkField, 4, 0);
    static_cast<QVBoxLayout *>(Step2->layout())->addLayout(grid);

    NavbarWidthField = new QLineEdit(Step2);
    NavbarWidthField->setObjectName(QStringLiteral("NavbarWidthField"));
    NavbarWidthField->setAccessibleName(QStringLiteral("navbar width"));
    checkField(NavbarWidthField, WizardField::Number, true);
    auto *widthRow = new QHBoxLayout;
    widthRow->addWidget(new QLabel(QStringLiteral("Make this navbar"), Step2));
    widthRow->addWidget(NavbarWidthField);
    widthRow->addWidget(new QLabel(QStringLiteral("px wide"), Step2));
    widthRow->addStretch(1);
    static_cast<QVBoxLayout *>(Step2->layout())->addLayout(widthRow);
    HorizontalNavbar = checkBox(QStringLiteral("HorizontalNavbar"), QStringLiteral("make this a vertical navbar"),
                                Step2);
    Step2->layout()->addWidget(HorizontalNavbar);
    static_cast<QVBoxLayout *>(Step2->layout())->addStretch(1);

    for (const QString &link : NavbarState().links)
        TheLinkList->addItem(link);
    connect(TheLinkList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        EditLinkField->setText(item->text());
        UpdateControls();
    });
    connect(TheLinkList, &QListWidget::currentRowChanged, this, [this] { UpdateControls(); });
    connect(EditLinkField, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    connect(AddLinkButton, &QPushButton::clicked, this, &frmNavBarWizard::AddLink);
    connect(EditLinkButton, &QPushButton::clicked, this, &frmNavBarWizard::EditLink);
    connect(DeleteLinkButton, &QPushButton::clicked, this, &frmNavBarWizard::DeleteLink);
    connect(NavbarWidthField, &QLineEdit::textChanged, this, [this] { PreviewNow(); });
    return Step2;
}

QWidget *frmNavBarWizard::buildBar()
{
    Step3 = newPage(QStringLiteral("Step3"), QStringLiteral("style your navbar"),
                    QStringLiteral("Give the whole navbar a background color and border."));
    auto *colour = new QGroupBox(QStringLiteral("color"), Step3);
    auto *colourForm = new QFormLayout(colour);
    NavbarBackgroundColorChooser = swatch(QStringLiteral("NavbarBackgroundColorChooser"),
                                          QStringLiteral("choose a background color"), colour);
    colourForm->addRow(QStringLiteral("background"), NavbarBackgroundColorChooser);

    auto *border = new QGroupBox(QStringLiteral("border"), Step3);
    auto *borderForm = new QFormLayout(border);
    NavbarBorderStyle = list(QStringLiteral("NavbarBorderStyle"), NavbarBorderStyleItems(),
                             QStringLiteral("choose a border style "), border);
    NavbarBorderWidth = list(QStringLiteral("NavbarBorderWidth"), NavbarBorderWidthItems(),
                             QStringLiteral("choose a border width"), border);
    NavbarBorderColor = swatch(QStringLiteral("NavbarBorderColor"), QStringLiteral("choose a border color"), border);
    NavbarBorderEdgeChooser = list(QStringLiteral("NavbarBorderEdgeChooser"), NavbarBorderEdgeItems(),
                                   QStringLiteral("apply this border to"), border);
    borderForm->addRow(QStringLiteral("style"), NavbarBorderStyle);
    borderForm->addRow(QStringLiteral("width"), NavbarBorderWidth);
    borderForm->addRow(QStringLiteral("color"), NavbarBorderColor);
    borderForm->addRow(QStringLiteral("apply to"), NavbarBorderEdgeChooser);

    auto *padding = new QGroupBox(QStringLiteral("padding"), Step3);
    auto *paddingLayout = new QHBoxLayout(padding);
    NavbarPadding = new QLineEdit(padding);
    NavbarPadding->setObjectName(QStringLiteral("NavbarPadding"));
    NavbarPadding->setAccessibleName(QStringLiteral("navbar padding"));
    checkField(NavbarPadding, WizardField::Number, true);
    paddingLayout->addWidget(new QLabel(QStringLiteral("add padding of"), padding));
    paddingLayout->addLayout(withUnit(NavbarPadding, QStringLiteral("px")));
    connect(NavbarPadding, &QLineEdit::textChanged, this, [this] { PreviewNow(); });

    auto *layout = static_cast<QVBoxLayout *>(Step3->layout());
    layout->addWidget(colour);
    layout->addWidget(border);
    layout->addWidget(padding);
    layout->addStretch(1);
    return Step3;
}

QWidget *frmNavBarWizard::buildText()
{
    Step4 = newPage(QStringLiteral("Step4"), QStringLiteral("style the text in your navbar"),
                    QStringLiteral("set up the style of text for your navbar"));
    auto *form = new QFormLayout;
    NavbarFontFamilyChooser = list(QStringLiteral("NavbarFontFamilyChooser"), {}, QStringLiteral("font family"), Step4);
    FitWizardList(NavbarFontFamilyChooser);
    NavbarFontSizeChooser = list(QStringLiteral("NavbarFontSizeChooser"), NavbarFontSizeItems(),
                                 QStringLiteral("font size"), Step4);
    NavbarBoldChooser = checkBox(QStringLiteral("NavbarBoldChooser"), QStringLiteral("make bold"), Step4);
    form->addRow(QStringLiteral("font family"), NavbarFontFamilyChooser);
    form->addRow(QStringLiteral("font size"), NavbarFontSizeChooser);
    form->addRow(QString(), NavbarBoldChooser);

    QWidget *bar = nullptr;
    NavbarAlignment = alignmentButtons(QStringLiteral("NavbarAlignment"), false, true, Step4, &bar);
    form->addRow(QStringLiteral("alignment"), bar);
    auto *layout = static_cast<QVBoxLayout *>(Step4->layout());
    layout->addLayout(form);
    layout->addStretch(1);
    return Step4;
}

QWidget *frmNavBarWizard::buildLinkState(const QString &name, const QString &heading, const QString &instruction,
                                         LinkStateControls &controls, const QString &prefix)
{
    QWidget *page = newPage(name, heading, instruction);
    auto *colour = new QGroupBox(QStringLiteral("color"), page);
    auto *colourForm = new QFormLayout(colour);
    controls.textColor = swatch(prefix + QStringLiteral("TextColor"), QStringLiteral("choose a text color"), colour);
    controls.backgroundColor = swatch(prefix + QStringLiteral("BackgroundColor"),
                                      QStringLiteral("choose a background color"), colour);
    colourForm->addRow(QStringLiteral("text"), controls.textColor);
    colourForm->addRow(QStringLiteral("background"), controls.backgroundColor);
    controls.underline = checkBox(prefix + QStringLiteral("UnderlineChooser"),
                                  QStringLiteral("turn off default underlining"), page);

    auto *border = new QGroupBox(QStringLiteral("border"), page);
    auto *borderLayout = new QVBoxLayout(border);
    controls.borders = new BorderPropertiesWizardCtl(border);
    controls.borders->setObjectName(prefix + QStringLiteral("BorderValues"));
    connect(controls.borders, &BorderPropertiesWizardCtl::changed, this, [this] { PreviewNow(); });
    borderLayout->addWidget(controls.borders);

    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    layout->addWidget(colour);
    layout->addWidget(controls.underline);
    layout->addWidget(border);
    if (&controls == &Hover) {
        ApplyHoverToCurrent = checkBox(QStringLiteral("ApplyHoverToCurrent"),
                                       QStringLiteral("apply this style to the current page link as well"), page);
        connect(ApplyHoverToCurrent, &QCheckBox::toggled, this, [this] { showStepCounter(); });
        layout->addWidget(ApplyHoverToCurrent);
    }
    layout->addStretch(1);
    return page;
}

QWidget *frmNavBarWizard::buildBoxes()
{
    step8 = newPage(QStringLiteral("step8"), QStringLiteral("define link margin and padding"),
                    QStringLiteral("apply a margin and padding to the links in your navbar"));
    auto box = [&](const QString &title, const QString &prefix, std::array<QLineEdit *, 5> &fields) {
        auto *group = new QGroupBox(title, step8);
        auto *form = new QFormLayout(group);
        const char *const sides[] = {"All", "Top", "Left", "Bottom", "Right"};
        for (int i = 0; i < 5; ++i) {
            auto *field = new QLineEdit(group);
            field->setObjectName(prefix + QString::fromLatin1(sides[i]) + QStringLiteral("Editor"));
            field->setAccessibleName(title + QLatin1Char(' ') + BorderSideNames().at(i));
            checkField(field, WizardField::Number, true);
            // These fields take digits only: a letter, "-" or ";" is discarded as it is typed.
            if (auto *check = const_cast<WizardFieldValidator *>(qobject_cast<const WizardFieldValidator *>(field->validator())))
                check->setDigitsOnly(true);
            connect(field, &QLineEdit::textChanged, this, [this] { PreviewNow(); });
            fields[i] = field;
            form->addRow(BorderSideNames().at(i), withUnit(field, QStringLiteral("px")));
        }
        return group;
    };
    auto *row = new QHBoxLayout;
    row->addWidget(box(QStringLiteral("margin"), QStringLiteral("Margin"), MarginEditors));
    row->addWidget(box(QStringLiteral("padding"), QStringLiteral("Padding"), PaddingEditors));
    auto *layout = static_cast<QVBoxLayout *>(step8->layout());
    layout->addLayout(row);
    layout->addStretch(1);
    return step8;
}

QWidget *frmNavBarWizard::buildLinkTargets()
{
    Step9 = newPage(QStringLiteral("Step9"), QStringLiteral("link your style sheet (optional)"),
                    QStringLiteral("To use this style sheet you'll need to link a page or site to it.\n\n"
                                   "If it is not already linked you can do that here.\n\n"
                                   "Click Link Site below to choose a folder to link this style sheet to. The style "
                                   "sheet will be linked to every HTML file in that folder.\n\n"
                                   "Click Link Page to choose a page to link this style sheet to."));
    LinkPage = new WizardLinkPage(WizardLinkPage::Sites::Gather, Step9);
    auto *layout = static_cast<QVBoxLayout *>(Step9->layout());
    layout->addWidget(LinkPage);
    layout->addStretch(1);
    return Step9;
}

QWidget *frmNavBarWizard::buildHTML()
{
    Step10 = newPage(QStringLiteral("Step10"), QStringLiteral("paste the HTML"),
                     QStringLiteral("To use your navbar\n\n1. copy the HTML below\n\n2. choose a helper application "
                                    "and click Open to open the HTML file you want to paste your navbar into."));
    HtmlPage = new WizardHtmlPage(LinkPage, Step10);
    HtMLCodeField = HtmlPage->HtMLCodeField;
    HtMLCodeField->setAccessibleName(QStringLiteral("navbar HTML"));
    CopyHTMLButton = HtmlPage->CopyHTMLButton;
    static_cast<QVBoxLayout *>(Step10->layout())->addWidget(HtmlPage, 1);
    return Step10;
}

// ---- the choices --------------------------------------------------------------------------------------------

NavbarState frmNavBarWizard::state() const
{
    NavbarState s;
    s.links.clear();
    for (int i = 0; i < TheLinkList->count(); ++i)
        s.links << TheLinkList->item(i)->text();
    s.width = NavbarWidthField->text();
    s.vertical = HorizontalNavbar->isChecked();
    s.backgroundColour = NavbarBackgroundColorChooser->colour();
    s.borderStyle = NavbarBorderStyle->currentText();
    s.borderWidth = NavbarBorderWidth->currentText();
    s.borderColour = NavbarBorderColor->colour();
    s.borderEdge = NavbarBorderEdgeChooser->currentText();
    s.padding = NavbarPadding->text();
    s.fontFamily = NavbarFontFamilyChooser->currentText();
    s.fontSize = NavbarFontSizeChooser->currentText();
    s.bold = NavbarBoldChooser->isChecked();
    const int pressed = NavbarAlignment->checkedId();
    s.alignment = pressed < 0 ? ::NavbarAlignment::None : ::NavbarAlignment(pressed);
    auto read = [](const LinkStateControls &c, NavbarLinkStyle &style) {
        style.textColour = c.textColor->colour();
        style.backgroundColour = c.backgroundColor->colour();
        style.noUnderline = c.underline->isChecked();
        style.borders = c.borders->values();
    };
    read(Link, s.normal);
    read(Hover, s.hover);
    read(CurrentPage, s.current);
    s.applyHoverToCurrent = ApplyHoverToCurrent->isChecked();
    for (int i = 0; i < 5; ++i) {
        s.margin[i] = MarginEditors[i]->text();
        s.linkPadding[i] = PaddingEditors[i]->text();
    }
    return s;
}

void frmNavBarWizard::setState(const NavbarState &s)
{
    const bool wasSettingUp = m_settingUp;
    m_settingUp = true;
    if (s.links != state().links) {
        TheLinkList->clear();
        TheLinkList->addItems(s.links);
    }
    NavbarWidthField->setText(s.width);
    HorizontalNavbar->setChecked(s.vertical);
    NavbarBackgroundColorChooser->setColour(s.backgroundColour);
    SelectComboValue(NavbarBorderStyle, s.borderStyle);
    SelectComboValue(NavbarBorderWidth, s.borderWidth);
    NavbarBorderColor->setColour(s.borderColour);
    SelectComboValue(NavbarBorderEdgeChooser, s.borderEdge);
    NavbarPadding->setText(s.padding);
    if (!s.fontFamily.isEmpty() || NavbarFontFamilyChooser->count() > 0)
        SelectComboValue(NavbarFontFamilyChooser, s.fontFamily);
    SelectComboValue(NavbarFontSizeChooser, s.fontSize);
    NavbarBoldChooser->setChecked(s.bold);
    for (QAbstractButton *button : NavbarAlignment->buttons())
        button->setChecked(NavbarAlignment->id(button) == int(s.alignment));
    auto write = [](const NavbarLinkStyle &style, const LinkStateControls &c) {
        c.textColor->setColour(style.textColour);
        c.backgroundColor->setColour(style.backgroundColour);
        c.underline->setChecked(style.noUnderline);
        c.borders->setValues(style.borders);
    };
    write(s.normal, Link);
    write(s.hover, Hover);
    write(s.current, CurrentPage);
    ApplyHoverToCurrent->setChecked(s.applyHoverToCurrent);
    for (int i = 0; i < 5; ++i) {
        MarginEditors[i]->setText(s.margin[i]);
        PaddingEditors[i]->setText(s.linkPadding[i]);
    }
    m_settingUp = wasSettingUp;
}

QString frmNavBarWizard::GetCSS() const { return ::GetCSS(state(), FormattingSeparators::fromSettings()); }
QString frmNavBarWizard::GetHTML() const { return ::GetHTML(state().links); }

// ---- presets ------------------------------------------------------------------------------------------------

void frmNavBarWizard::InitializeTemplateList(const QString &folder)
{
    const bool wasSettingUp = m_settingUp;
    m_settingUp = true;
    TemplatesList->blockSignals(true);
    TemplatesList->clear();
    m_templateFiles.clear();
    for (const QString &path : NavbarPresetFiles(folder)) {
        TemplatesList->addItem(QFileInfo(path).fileName());
        m_templateFiles << path;
    }
    TemplatesList->blockSignals(false);
    m_settingUp = wasSettingUp;
    if (TemplatesList->count() > 0)
        TemplatesList->setCurrentRow(0);
    else
        SetupCSSEditors();
}

QString frmNavBarWizard::GetTemplateFilePath() const
{
    const int row = TemplatesList->currentRow();
    return row >= 0 && row < m_templateFiles.size() ? m_templateFiles.at(row) : QString();
}

void frmNavBarWizard::SetupCSSEditors()
{
    const bool wasSettingUp = m_settingUp;
    m_settingUp = true;
    const QString path = GetTemplateFilePath();
    NavbarState s = state();
    LoadNavbarPreset(s, path.isEmpty() ? QString() : ReadTextFile(path));
    setState(s);
    UpdateControls();
    m_settingUp = wasSettingUp;
}

// ---- the link list ------------------------------------------------------------------------------------------

void frmNavBarWizard::AddLink()
{
    QStringList links = state().links;
    const qsizetype at = AddNavbarLink(links);
    TheLinkList->insertItem(int(at), links.at(at));
    PreviewNow();
    UpdateControls();
}

void frmNavBarWizard::EditLink()
{
    const int row = TheLinkList->currentRow();
    const QString text = EditLinkField->text();
    if (row >= 0 && !text.isEmpty() && WizardFieldIsGood(EditLinkField)) {
        delete TheLinkList->takeItem(row);
        TheLinkList->insertItem(row, text);
        TheLinkList->setCurrentRow(row);
        EditLinkField->setText(text);
        UpdateControls();
    }
    PreviewNow();
}

void frmNavBarWizard::DeleteLink()
{
    const int row = TheLinkList->currentRow();
    if (row < 0)
        return;
    delete TheLinkList->takeItem(row);
    // The entry that moves into the place is selected and shown for editing, so Edit renames it and never the
    // removed text.
    if (row < TheLinkList->count()) {
        TheLinkList->setCurrentRow(row);
        EditLinkField->setText(TheLinkList->item(row)->text());
    } else {
        TheLinkList->setCurrentRow(-1);
        EditLinkField->clear();
    }
    PreviewNow();
    UpdateControls();
}

// ---- paging and preview -------------------------------------------------------------------------------------

bool frmNavBarWizard::skipsCurrentPageStep() const
{
    return ApplyHoverToCurrent && ApplyHoverToCurrent->isChecked();
}

bool frmNavBarWizard::passesOver(int step) const
{
    return skipsCurrentPageStep() && page(step) == Step7;
}

void frmNavBarWizard::UpdateControls()
{
    WizardFrame::UpdateControls();
    if (!TheLinkList || !HtMLCodeField || !ApplyHoverToCurrent)
        return;
    const bool selected = TheLinkList->currentRow() >= 0;
    DeleteLinkButton->setEnabled(selected);
    EditLinkButton->setEnabled(selected && !EditLinkField->text().isEmpty() && WizardFieldIsGood(EditLinkField));
    // The HTML is the bar as it was on leaving the margins page; going back further and changing the links shows
    // in it once that page is passed again.
    if (currentStep() != m_shownStep) {
        if (page(currentStep()) == Step9 && page(m_shownStep) == step8)
            HtMLCodeField->setPlainText(GetHTML());
        m_shownStep = currentStep();
    }
}

void frmNavBarWizard::PreviewNow()
{
    if (m_settingUp)
        return;
    ++m_previews;
    showPreviewPage(NavbarPreviewPage(state(), FormattingSeparators::fromSettings()));
}

// ---- entry --------------------------------------------------------------------------------------------------

QStringList frmNavBarWizard::TargettedFiles() const
{
    return LinkPage->TargettedFiles();
}

QString frmNavBarWizard::GetNavbarCSS(QStringList &files)
{
    exec();
    if (Canceled())
        return QString();
    files = TargettedFiles();
    return GetCSS();
}

void installNavBarWizard()
{
    frameDialogs().NavbarWizard = [](QStringList &files) {
        frmNavBarWizard wizard(GetMainForm());
        return wizard.GetNavbarCSS(files);
    };
}
