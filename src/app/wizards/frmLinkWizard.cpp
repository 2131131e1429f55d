#include "wizards/frmLinkWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "shell/DataFolders.h"
#include "shell/TextFiles.h"
#include "wizards/WizardFieldValidator.h"
#include "wizards/WizardSwatch.h"

namespace {

QLabel *text(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// One of the link type's option frames: a row of a label and its field, or a line of text.
QWidget *optionFrame(const char *name, QWidget *parent, QBoxLayout **layout)
{
    auto *frame = new QWidget(parent);
    frame->setObjectName(QLatin1String(name));
    *layout = new QHBoxLayout(frame);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setAlignment(Qt::AlignTop);
    return frame;
}

QLabel *section(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

frmLinkWizard::frmLinkWizard(bool haveSheet, const QStringList &classes, const QStringList &ids, QWidget *parent,
                             const QStringList &namespacePrefixes)
    : WizardFrame(parent), m_namespacePrefixes(namespacePrefixes)
{
    setObjectName(QStringLiteral("frmLinkWizard"));
    setWindowTitle(QStringLiteral("Link Wizard..."));
    addPage(buildTypePage());
    addPage(buildStatePage("Step2", QStringLiteral("Step 2: style your links in their normal state"),
                           QStringLiteral("the normal link state is links when they have not been visited"),
                           QStringLiteral("Normal"), Normal));
    addPage(buildStatePage("Step3", QStringLiteral("Step 3: style your links in the hover state"),
                           QStringLiteral("the hover state is when the mouse is over them"),
                           QStringLiteral("Hover"), Hover));
    addPage(buildStatePage("Step4", QStringLiteral("Step 4: style your links in the visited state"),
                           QStringLiteral("the visited state is when they have been recently viewed"),
                           QStringLiteral("Visited"), Visited));
    Step1 = page(0);
    Step2 = page(1);
    Step3 = page(2);
    Step4 = page(3);

    // Initialize: the element list from the front sheet, then the start values, then the first preview.
    ParentNameChooser->addItems(LinkParentChoices(haveSheet, classes, ids));
    ParentNameChooser->setCurrentIndex(-1);
    ParentNameChooser->setEditText(QString());
    const LinkWizardSettings start = LinkWizardSettings::startValues();
    setStart(Normal, start.normal);
    setStart(Hover, start.hover);
    setStart(Visited, start.visited);
    ChangeLinkType();
    UpdateControls();
    PreviewNow();
}

frmLinkWizard::~frmLinkWizard() = default;

QWidget *frmLinkWizard::buildTypePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("Step1"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(pageTitle(QStringLiteral("Step 1: choose the type of links to style"), page));
    layout->addWidget(text(QStringLiteral("You can apply styles to\n\n"
                                          "every link on a page - normal links\n"
                                          "links with a specific class - class links\n"
                                          "links when they are inside a particular element - descendent links"),
                           page));

    auto *typeRow = new QHBoxLayout;
    auto *typeLabel = new QLabel(QStringLiteral("apply the style to"), page);
    LinkTypeChooser = new QComboBox(page);
    LinkTypeChooser->setObjectName(QStringLiteral("LinkTypeChooser"));
    LinkTypeChooser->addItems({QStringLiteral("normal links"), QStringLiteral("class links"),
                               QStringLiteral("descendent links")});
    typeLabel->setBuddy(LinkTypeChooser);
    typeRow->addWidget(typeLabel);
    typeRow->addWidget(LinkTypeChooser);
    typeRow->addStretch(1);
    layout->addLayout(typeRow);

    // The three option frames share one place; the link type shows one of them.
    auto *options = new QStackedWidget(page);
    options->setObjectName(QStringLiteral("LinkTypeOptions"));
    QBoxLayout *row = nullptr;
    NormalLinkFrame = optionFrame("NormalLinkFrame", options, &row);
    row->addWidget(text(QStringLiteral("this style will be applied to every link in your page"), NormalLinkFrame));

    ClassLinkFrame = optionFrame("ClassLinkFrame", options, &row);
    auto *classLabel = new QLabel(QStringLiteral("apply this style to links of class"), ClassLinkFrame);
    ClassNameField = new QLineEdit(ClassLinkFrame);
    ClassNameField->setObjectName(QStringLiteral("ClassNameField"));
    ClassNameField->setToolTip(QStringLiteral("the class name, without the full stop"));
    checkField(ClassNameField, WizardField::ClassName, true);
    classLabel->setBuddy(ClassNameField);
    row->addWidget(classLabel);
    row->addWidget(ClassNameField, 1);

    DescendentLinkFrame = optionFrame("DescendentLinkFrame", options, &row);
    auto *parentLabel = new QLabel(QStringLiteral("apply this style to links inside"), DescendentLinkFrame);
    ParentNameChooser = new QComboBox(DescendentLinkFrame);
    ParentNameChooser->setObjectName(QStringLiteral("ParentNameChooser"));
    ParentNameChooser->setEditable(true);
    ParentNameChooser->setCompleter(nullptr);
    ParentNameChooser->setInsertPolicy(QComboBox::NoInsert);
    FitWizardList(ParentNameChooser, 12);
    checkField(ParentNameChooser->lineEdit(), WizardField::Selector, true);
    if (auto *check = qobject_cast<WizardFieldValidator *>(const_cast<QValidator *>(ParentNameChooser->lineEdit()->validator())))
        check->setNamespacePrefixes(m_namespacePrefixes);
    parentLabel->setBuddy(ParentNameChooser);
    row->addWidget(parentLabel);
    row->addWidget(ParentNameChooser, 1);
    row->addWidget(new QLabel(QStringLiteral("elements"), DescendentLinkFrame));

    options->addWidget(NormalLinkFrame);
    options->addWidget(ClassLinkFrame);
    options->addWidget(DescendentLinkFrame);
    layout->addWidget(options);
    layout->addStretch(1);

    connect(LinkTypeChooser, &QComboBox::currentIndexChanged, this, [this] {
        ChangeLinkType();
        UpdateControls();   // the class or element field of the new type may hold Next back
    });
    return page;
}

QWidget *frmLinkWizard::buildStatePage(const char *name, const QString &headingText, const QString &explanation,
                                       const QString &prefix, StateControls &controls)
{
    auto *page = new QWidget(this);
    page->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(pageTitle(headingText, page));
    layout->addWidget(text(explanation, page));

    auto swatch = [&](const QString &suffix, const QString &tip) { return this->swatch(prefix + suffix, tip, page); };
    auto *grid = new QGridLayout;
    int row = 0;
    grid->addWidget(section(QStringLiteral("color"), page), row++, 0, 1, 2);
    controls.textColor = swatch(QStringLiteral("TextColorChooser"), QStringLiteral("choose a text color"));
    grid->addWidget(new QLabel(QStringLiteral("choose a text color"), page), row, 0);
    grid->addWidget(controls.textColor, row++, 1, Qt::AlignLeft);
    controls.backgroundColor =
        swatch(QStringLiteral("BackgroundColorChooser"), QStringLiteral("choose a background color"));
    grid->addWidget(new QLabel(QStringLiteral("choose a background color"), page), row, 0);
    grid->addWidget(controls.backgroundColor, row++, 1, Qt::AlignLeft);

    grid->addWidget(section(QStringLiteral("underlining"), page), row++, 0, 1, 2);
    controls.underlineStyle = new QComboBox(page);
    controls.underlineStyle->setObjectName(prefix + QStringLiteral("UnderlineStyle"));
    controls.underlineStyle->addItems(LinkUnderlineStyles());
    auto *styleLabel = new QLabel(QStringLiteral("choose an underline style "), page);
    styleLabel->setBuddy(controls.underlineStyle);
    grid->addWidget(styleLabel, row, 0);
    grid->addWidget(controls.underlineStyle, row++, 1, Qt::AlignLeft);

    controls.underlineColor = swatch(QStringLiteral("UnderlineColor"), QStringLiteral("choose an underline color"));
    controls.underlineColorLabel = new QLabel(QStringLiteral("choose an underline color"), page);
    controls.underlineColorLabel->setObjectName(prefix + QStringLiteral("UnderlineColorLabel"));
    grid->addWidget(controls.underlineColorLabel, row, 0);
    grid->addWidget(controls.underlineColor, row++, 1, Qt::AlignLeft);

    controls.underlineWidth = new QComboBox(page);
    controls.underlineWidth->setObjectName(prefix + QStringLiteral("UnderlineWidth"));
    controls.underlineWidth->addItems(LinkUnderlineWidths());
    controls.underlineWidth->setCurrentIndex(-1);
    controls.underlineWidthLabel = new QLabel(QStringLiteral("choose an underline width"), page);
    controls.underlineWidthLabel->setObjectName(prefix + QStringLiteral("UnderlineWidthLabel"));
    controls.underlineWidthLabel->setBuddy(controls.underlineWidth);
    grid->addWidget(controls.underlineWidthLabel, row, 0);
    grid->addWidget(controls.underlineWidth, row++, 1, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);

    if (&controls == &Normal) {
        ApplyToVisited = new QCheckBox(QStringLiteral("apply this style to visited links"), page);
        ApplyToVisited->setObjectName(QStringLiteral("ApplyToVisited"));
        layout->addWidget(ApplyToVisited);
        connect(ApplyToVisited, &QCheckBox::clicked, this, [this] { PreviewNow(); });
    }
    layout->addStretch(1);

    connect(controls.underlineStyle, &QComboBox::currentIndexChanged, this, [this] {
        PreviewNow();
        UpdateControls();
    });
    connect(controls.underlineWidth, &QComboBox::currentIndexChanged, this, [this] { PreviewNow(); });
    return page;
}

void frmLinkWizard::setStart(StateControls &controls, const LinkStateStyle &style)
{
    controls.textColor->setColour(style.textColour);
    controls.backgroundColor->setColour(style.backgroundColour);
    controls.underlineColor->setColour(style.underlineColour);
    controls.underlineStyle->setCurrentIndex(int(LinkUnderlineStyles().indexOf(style.underlineStyle)));
    controls.underlineWidth->setCurrentIndex(int(LinkUnderlineWidths().indexOf(style.underlineWidth)));
    if (style.underlineWidth.isEmpty())
        controls.underlineWidth->setCurrentIndex(-1);
}

LinkStateStyle frmLinkWizard::styleOf(const StateControls &controls) const
{
    LinkStateStyle style;
    style.textColour = controls.textColor->colour();
    style.backgroundColour = controls.backgroundColor->colour();
    style.underlineStyle = controls.underlineStyle->currentText();
    style.underlineColour = controls.underlineColor->colour();
    style.underlineWidth = controls.underlineWidth->currentText();
    return style;
}

LinkWizardSettings frmLinkWizard::settings() const
{
    LinkWizardSettings settings;
    settings.linkType = LinkType(qMax(0, LinkTypeChooser->currentIndex()));
    settings.className = ClassNameField->text();
    settings.parentName = ParentNameChooser->currentText();
    settings.namespacePrefixes = m_namespacePrefixes;
    settings.normal = styleOf(Normal);
    settings.hover = styleOf(Hover);
    settings.visited = styleOf(Visited);
    settings.applyToVisited = ApplyToVisited->isChecked();
    return settings;
}

QString frmLinkWizard::GetCSS() const
{
    return ::GetLinkCSS(settings(), FormattingSeparators::fromSettings());
}

QString frmLinkWizard::GetLinkCSS()
{
    exec();
    return Canceled() ? QString() : GetCSS();
}

void frmLinkWizard::ChangeLinkType()
{
    auto *options = qobject_cast<QStackedWidget *>(NormalLinkFrame->parentWidget());
    switch (LinkTypeChooser->currentIndex()) {
    case 1:
        options->setCurrentWidget(ClassLinkFrame);
        break;
    case 2:
        options->setCurrentWidget(DescendentLinkFrame);
        break;
    default:
        options->setCurrentWidget(NormalLinkFrame);
        break;
    }
}

const frmLinkWizard::StateControls *frmLinkWizard::shownState() const
{
    switch (currentStep()) {
    case 1:
        return &Normal;
    case 2:
        return &Hover;
    case 3:
        return &Visited;
    default:
        return nullptr;
    }
}

void frmLinkWizard::UpdateControls()
{
    WizardFrame::UpdateControls();
    if (!Normal.underlineStyle)
        return;   // still building the pages
    if (const StateControls *shown = shownState()) {
        const bool border = IsBorderUnderline(shown->underlineStyle->currentText());
        for (QWidget *control : {static_cast<QWidget *>(shown->underlineColor),
                                 static_cast<QWidget *>(shown->underlineColorLabel),
                                 static_cast<QWidget *>(shown->underlineWidth),
                                 static_cast<QWidget *>(shown->underlineWidthLabel)})
            control->setEnabled(border);
    }
    // The forward button reads "OK" on the last page.
    Next->setText(onLastStep() ? QStringLiteral("OK") : QStringLiteral("Next"));
    Previous->setEnabled(currentStep() > 0);
}

void frmLinkWizard::PreviewNow()
{
    if (!ApplyToVisited)
        return;   // still building the pages
    showPreviewPage(GetLinkPreviewPage(settings(), FormattingSeparators::fromSettings()));
}
