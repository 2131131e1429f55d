/*
 * Runs the first-start set-up as a sequence of wizard pages, then applies what the user chose. The
 * constructor builds each page with newPage, adds it in order, and finally loads the stored values
 * into the browser controls through SetUpWindow. DoSetUp shows the wizard modally. On cancel, it
 * only makes sure a style sheet is open. Otherwise, SaveSettings writes every choice and
 * StartFirstAction starts the chosen first task on the main frame. installWelcomeWizard registers
 * the wizard as the frame's first-start dialog.
 */
#include "setup/frmWelcomeWizard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "options/TargetBrowserTree.h"
#include "preview/PreviewBrowsers.h"
#include "preview/PreviewDialogs.h"
#include "setup/DefaultCSSEditor.h"
#include "shell/FrameCommands.h"
#include "shell/FrameFileCommands.h"
#include "shell/FrameQuestions.h"
#include "shell/ObjectLookup.h"
#include "shell/Preferences.h"
#include "shell/frmMain.h"

namespace {
// A wrapped, mouse-selectable label, so long explanations fit the page width and can be copied.
QLabel *paragraph(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Every feature box starts ticked, so a user who only clicks through keeps each feature on.
QCheckBox *tickedBox(const char *name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(true);
    return box;
}

// Starts unticked; the constructor groups the buttons and ticks one of them afterwards.
QRadioButton *choice(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Shared by the Support Watcher and auto-complete pages, whose settings both live in the Options
// window.
const QString kOptionsNote =
    QStringLiteral("You can change this at any time by choosing Edit Options from the File menu.");

const QString kWhereChoicesChange = QStringLiteral(
    "You can change these choices later: live previewing with Live Preview in the Preview menu, the preview "
    "browsers with Manage Preview Browsers in the Preview menu, the smart property editors in the property editing "
    "window, and the Support Watcher's browsers and code auto-complete in the Options window (choose Edit "
    "Options\u2026 from the File menu).\n"
    "Whether Quenlith is your default CSS editor is asked again at each start while it is not, until you answer "
    "\"Don't Ask me again\"; after that, choose the program for CSS files in your desktop's settings.");
} // namespace

// A page: its heading, then what the caller adds to the layout it gets back.
QVBoxLayout *frmWelcomeWizard::newPage(QWidget *page, const char *name, const QString &heading)
{
    // The page takes a fixed name, and every page's heading label is named "Heading", so the label
    // is found through its page.
    page->setObjectName(QString::fromLatin1(name));
    QLabel *title = pageTitle(heading, page);
    title->setObjectName(QStringLiteral("Heading"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(title);
    // A gap of half a text line separates the heading from what the caller adds.
    layout->addSpacing(title->fontMetrics().height() / 2);
    return layout;
}

frmWelcomeWizard::frmWelcomeWizard(QWidget *parent) : WizardFrame(parent, PreviewSide::None)
{
    setObjectName(QStringLiteral("frmWelcomeWizard"));
    setWindowTitle(QStringLiteral("Set up Quenlith"));

    // Pages appear in the order of their addPage calls; the "a" pages sit between the numbered
    // ones.
    auto *step1 = new QWidget(this);
    QVBoxLayout *layout = newPage(step1, "Step1", QStringLiteral("Welcome to Quenlith"));
    layout->addWidget(paragraph(
        QStringLiteral("The setup wizard will help you customize Quenlith according to your tastes."), step1));
    // Each choice is named with the place that changes it afterwards; the default-editor question is the one
    // choice no window of the program changes.
    layout->addWidget(paragraph(kWhereChoicesChange, step1));
    DefaultCSSEditor = tickedBox("DefaultCSSEditor", QStringLiteral("Make Quenlith your default CSS Editor"), step1);
    layout->addWidget(DefaultCSSEditor);
    layout->addStretch(1);
    addPage(step1);

    auto *step2 = new QWidget(this);
    layout = newPage(step2, "Step2", QStringLiteral("Live Previewing"));
    layout->addWidget(paragraph(
        QStringLiteral("Quenlith allows you to preview a style sheet while you work on it.\n"
                       "There are two previewing modes.\n\n"
                       "When Live Previewing is active, every time you make a change to the style sheet, your "
                       "internal preview is updated.\n\n"
                       "When Live Preview is not active, updates to the style sheet aren't seen in the internal "
                       "preview until you choose to see them.\n\n"
                       "Live preview is very useful while designing a style sheet, but some users do find it a "
                       "little irritating while hand coding."),
        step2));
    LivePreviewingOn =
        tickedBox("LivePreviewingOn", QStringLiteral("Turn Live Previewing on by default?"), step2);
    layout->addWidget(LivePreviewingOn);
    layout->addWidget(paragraph(QStringLiteral("Live Previewing can be turned on and off at any time with Live "
                                               "Preview in the Preview menu, and on the preview window toolbar."),
                                step2));
    layout->addStretch(1);
    addPage(step2);

    auto *step3 = new QWidget(this);
    layout = newPage(step3, "Step3", QStringLiteral("Preview Browsers"));
    layout->addWidget(paragraph(
        QStringLiteral("Quenlith has built in support for your default browser, Netscape, and Opera.\n"
                       "If any of these is on your system, its location should appear in the field next to its "
                       "icon.\n"
                       "If this field is blank, click a browser's icon and locate the browser."),
        step3));
    // The boxes hold one slot for each built-in browser, and the loop below reaches them by slot
    // number.
    BrowserBoxes = new PreviewBrowserBoxes(
        {PreviewBrowserBoxes::IE, PreviewBrowserBoxes::Netscape, PreviewBrowserBoxes::Opera}, step3);
    layout->addWidget(BrowserBoxes);
    // A browser's icon shows the location stored for it; only when that is gone does it ask, and what the user
    // locates is stored at once, so it is kept even if the set-up is cancelled.
    const std::pair<int, QString (*)()> finders[] = {{PreviewBrowserBoxes::IE, GetIELocation},
                                                     {PreviewBrowserBoxes::Netscape, GetNetscapeLocation},
                                                     {PreviewBrowserBoxes::Opera, GetOperaLocation}};
    for (const auto &[slot, locate] : finders) {
        QPushButton *finder = BrowserBoxes->finder(slot);
        QLineEdit *field = BrowserBoxes->location(slot);
        // Every earlier handler of the icon button is dropped, so a click runs only the locator
        // connected next.
        QObject::disconnect(finder, &QPushButton::clicked, nullptr, nullptr);
        // The init-capture copies the function pointer, since a structured binding cannot be
        // captured directly.
        connect(finder, &QPushButton::clicked, this, [field, locate = locate] { field->setText(locate()); });
    }
    layout->addWidget(paragraph(
        QStringLiteral("Add other browsers to Quenlith by clicking Add Browser below.\n"
                       "You can edit these browsers at any time using the Manage Preview Browsers item of the "
                       "Preview menu."),
        step3));
    // The list of extra preview browsers; its contents are written out by SaveSettings through
    // paths().
    PreviewBrowsers = new PreviewPathList(QString(), QStringLiteral("Add Browser"), QStringLiteral("Remove Browser"),
                                          QStringLiteral("Locate Preview Browser"), QStringLiteral("Applications|*"),
                                          step3);
    PreviewBrowsers->list()->setObjectName(QStringLiteral("PreviewBrowsers"));
    PreviewBrowsers->addButton()->setObjectName(QStringLiteral("AddBrowser"));
    PreviewBrowsers->removeButton()->setObjectName(QStringLiteral("RemoveBrowser"));
    layout->addWidget(PreviewBrowsers, 1);
    addPage(step3);

    auto *step3a = new QWidget(this);
    layout = newPage(step3a, "Step3a", QStringLiteral("Smart property editors"));
    layout->addWidget(paragraph(
        QStringLiteral("The smart property editors feature of Quenlith always opens the editor for a property when "
                       "a property is selected.\n"
                       "Many users find this a very useful editing feature, but some users may find it "
                       "distracting when hand coding."),
        step3a));
    SmartEditorsOn = tickedBox("SmartEditorsOn", QStringLiteral("Turn Smart Editors on by default?"), step3a);
    layout->addWidget(SmartEditorsOn);
    layout->addWidget(paragraph(QStringLiteral("This feature can easily be turned on and off in the property "
                                               "editing window of the application."),
                                step3a));
    layout->addStretch(1);
    addPage(step3a);

    auto *step4 = new QWidget(this);
    layout = newPage(step4, "Step4", QStringLiteral("Support Watcher"));
    layout->addWidget(paragraph(
        QStringLiteral("Quenlith's Support Watcher gives a quick overview of the level of support for CSS "
                       "selectors and properties in various browsers and specifications.\n\n"
                       "Select which browsers and specifications appear in the support watcher."),
        step4));
    // Created empty; SetUpWindow adds the browser nodes and ticks the stored ones.
    BrowserList = newTargetBrowserTree(step4);
    layout->addWidget(BrowserList, 1);
    layout->addWidget(paragraph(kOptionsNote, step4));
    addPage(step4);

    auto *step4a = new QWidget(this);
    layout = newPage(step4a, "Step4a", QStringLiteral("Code auto-complete"));
    layout->addWidget(paragraph(
        QStringLiteral("The Code auto-complete feature of Quenlith aids in hand-coding style sheets by suggesting "
                       "possible completion for code fragments while you are typing.\n"
                       "Many users find this feature helpful, while some find it distracting and prefer to turn "
                       "it off."),
        step4a));
    CodeCompleterOn =
        tickedBox("CodeCompleterOn", QStringLiteral("Turn Code auto-complete on by default?"), step4a);
    layout->addWidget(CodeCompleterOn);
    layout->addWidget(paragraph(kOptionsNote, step4a));
    layout->addStretch(1);
    addPage(step4a);

    auto *step5 = new QWidget(this);
    layout = newPage(step5, "Step5", QStringLiteral("Norton AntiVirus Warnings"));
    layout->addWidget(paragraph(
        QStringLiteral("You may see this warning from Norton AntiVirus. It may safely be ignored.\n\n"
                       "Choose \"Authorize this script\" from the Action menu and you will not see it again."),
        step5));
    Image1 = new QLabel(step5);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The warning icon is sized by the style's message-box metric, so it matches the icons of
    // message boxes.
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(iconSize));
    layout->addWidget(Image1, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addPage(step5);

    auto *step6 = new QWidget(this);
    layout = newPage(step6, "Step6", QStringLiteral("Finishing..."));
    layout->addWidget(paragraph(
        QStringLiteral("Quenlith is now ready to set up your options.\n\nWhat would you like to do now?"), step6));
    OpenStyleSheet = choice("OpenStyleSheet", QStringLiteral("Open an existing style sheet"), step6);
    NewBlankStylesheet = choice("NewBlankStylesheet", QStringLiteral("Create a new blank style sheet"), step6);
    NewStyleSheetTemplate =
        choice("NewStyleSheetTemplate", QStringLiteral("Create a new style sheet based on a template"), step6);
    NewStyleSheetWizard =
        choice("NewStyleSheetWizard", QStringLiteral("Create a new style sheet using the Style Sheet Wizard"), step6);
    // Exclusive by default, so exactly one first action stays ticked once one has been set.
    auto *choices = new QButtonGroup(step6);
    for (QRadioButton *button : {OpenStyleSheet, NewBlankStylesheet, NewStyleSheetTemplate, NewStyleSheetWizard}) {
        choices->addButton(button);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    addPage(step6);

    // A first action whose part is not built in cannot be chosen.
    const FrameDialogs &dialogs = frameDialogs();
    // An empty dialog hook in the frame means the part is absent; the choice stays visible but
    // cannot be picked.
    if (!dialogs.NewStyleSheetWizard) {
        NewStyleSheetWizard->setEnabled(false);
        NewStyleSheetWizard->setToolTip(QStringLiteral("The Style Sheet Wizard is not part of this build."));
    }
    if (!dialogs.NewLayout) {
        NewStyleSheetTemplate->setEnabled(false);
        NewStyleSheetTemplate->setToolTip(QStringLiteral("Templates are not part of this build."));
    }
    (NewStyleSheetWizard->isEnabled() ? NewStyleSheetWizard : NewBlankStylesheet)->setChecked(true);

    // Runs last, because it fills controls that only exist once all pages are built.
    SetUpWindow();
}

void frmWelcomeWizard::SetUpWindow()
{
    // The nodes must exist before the stored targets can be ticked in them.
    addTargetBrowserNodes(BrowserList);
    tickStoredTargetBrowsers(BrowserList);
    BrowserBoxes->load();
}

void frmWelcomeWizard::DoSetUp()
{
    exec();
    // A cancelled wizard saves nothing, including the completed flag.
    if (Canceled()) {
        // The wizard comes back at the next start; meanwhile the user has a style sheet to work on: the one the
        // program was started with, else a new one.
        if (frmMain *frame = GetMainForm(); frame && frame->openDocuments().isEmpty())
            frame->OpenNewStyleSheet(QString());
        return;
    }
    // Settings are written before the first action starts, so that action runs with the new
    // preferences in place.
    SaveSettings();
    StartFirstAction();
}

void frmWelcomeWizard::SaveSettings()
{
    // Each feature choice is written from its box, whatever its stored value was before.
    SetLivePreviewOn(LivePreviewingOn->isChecked());
    if (DefaultCSSEditor->isChecked())
        MakeDefaultCSSEditor();
    // An unticked box leaves an earlier registration in place.
    ClearDefaultCSSEditor();
    SaveTypeAhead(CodeCompleterOn->isChecked());
    // The preference is stored as a number: 1 for on, 0 for off.
    SaveAutoSelectEditors(SmartEditorsOn->isChecked() ? 1 : 0);
    BrowserBoxes->save();
    SaveAllPreviewBrowsers(PreviewBrowsers->paths());
    // Skipped when there is no main frame; the browsers have already been saved above.
    if (frmMain *frame = GetMainForm())
        FrameCommands::of(frame)->SetupPreviewBrowsers();
    storeTickedTargetBrowsers(BrowserList);
    // Written last, and only on this path, after every other choice is stored.
    SaveSetupWizardCompleted(true);
}

void frmWelcomeWizard::StartFirstAction()
{
    frmMain *frame = GetMainForm();
    // Without a main frame there is nothing to start the action in.
    if (!frame)
        return;
    // The wizard is tested first because it is ticked by default when it is available; a disabled
    // option cannot be checked by the user.
    if (NewStyleSheetWizard->isChecked())
        FrameCommands::of(frame)->NewStyleSheetWizard();
    else if (NewStyleSheetTemplate->isChecked())
        // The same as New From Template: the template's site is copied where the user says, its page becomes
        // the preview page and its style sheet opens.
        FrameCommands::of(frame)->NewLayout();
    else if (NewBlankStylesheet->isChecked())
        frame->OpenNewStyleSheet(QString());
    else
        FrameFileCommands::of(frame)->OpenStyleSheet();
}

// Only the hook is set here; the wizard is built each time the frame calls it and is destroyed
// when DoSetUp returns.
void installWelcomeWizard()
{
    frameDialogs().WelcomeWizard = [] {
        // Owned by no window: it stands for the program's first start, before any work.
        frmWelcomeWizard wizard;
        wizard.DoSetUp();
    };
}
