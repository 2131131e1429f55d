#include "app/shell/ProgramFixture.h"
#include "core/setup/StandInDesktop.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "options/OptionsSettings.h"
#include "preview/PreviewBrowsers.h"
#include "preview/PreviewDialogs.h"
#include "setup/dlgDefaultCSSEditor.h"
#include "setup/frmWelcomeWizard.h"
#include "shell/ObjectLookup.h"
#include "shell/Preferences.h"
#include "wizards/dlgNewFromTemplate.h"
#include "shell/LivePreviewSetting.h"

using programtest::ProgramFixture;

namespace {
const QStringList kPages{"Step1", "Step2", "Step3", "Step3a", "Step4", "Step4a", "Step5", "Step6"};

class WelcomeWizardAtStart : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // A settings file with nothing in it: the program's first start.
        setSettingsFilePath(tempPath(QStringLiteral("first-run.ini")));
    }

    // Runs `act` while answering the modal dialogs it brings: the welcome wizard with `answer`, every other dialog
    // (recorded by name in `dialogs`) through `otherDialog`, else the default-editor question with "Ask me later"
    // and the rest with Cancel. Says whether the wizard came.
    bool answeringDialogs(const std::function<void(frmWelcomeWizard *)> &answer, const std::function<void()> &act)
    {
        bool wizardShown = false;
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog->property("answered").toBool())
                return;
            dialog->setProperty("answered", true);
            if (auto *wizard = qobject_cast<frmWelcomeWizard *>(dialog)) {
                wizardShown = true;
                answer(wizard);
                return;
            }
            dialogs << dialog->objectName();
            if (otherDialog && otherDialog(dialog))
                return;
            if (auto *question = qobject_cast<dlgDefaultCSSEditor *>(dialog))
                question->Later->click();
            else
                dialog->reject();
        });
        timer.start();
        act();
        return wizardShown;
    }

    // Starts the program as a user does, answering the dialogs the start brings as answeringDialogs does.
    bool startAnswering(const std::function<void(frmWelcomeWizard *)> &answer,
                        const QString &commandLineFile = QString())
    {
        return answeringDialogs(answer, [&] { start(commandLineFile); });
    }

    static QString page(frmWelcomeWizard *wizard) { return wizard->page(wizard->currentStep())->objectName(); }
    static void nextTo(frmWelcomeWizard *wizard, const QString &name)
    {
        while (page(wizard) != name && !wizard->onLastStep())
            wizard->Next->click();
        ASSERT_EQ(page(wizard), name);
    }
    static QString stored(const char *section, const char *key)
    {
        return GetSetting(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<missing>"));
    }

    StandInDesktop desktop;
    QStringList dialogs;
    // Answers a dialog other than the wizard the start brings; false leaves it to the usual answer.
    std::function<bool(QDialog *)> otherDialog;
};
} // namespace

TEST_F(WelcomeWizardAtStart, FinishStoresEveryChoiceAndStartsTheFirstAction)
{
    desktop.setDefault("org.gnome.gedit.desktop");
    // A browser the user located before the set-up ran is shown, not replaced by an empty box.
    const QString netscape = writeFile(QStringLiteral("netscape"), "");
    SaveNetscapeLocation(netscape);
    const QString further = writeFile(QStringLiteral("further-browser"), "");

    const bool shown = startAnswering([&](frmWelcomeWizard *wizard) {
        EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Set up Quenlith"));
        EXPECT_EQ(wizard->Preview, nullptr);
        QStringList pages;
        for (int step = 0; step < wizard->stepCount(); ++step)
            pages << wizard->page(step)->objectName();
        EXPECT_EQ(pages, kPages);
        EXPECT_FALSE(wizard->Previous->isEnabled());
        EXPECT_TRUE(wizard->DefaultCSSEditor->isChecked());

        nextTo(wizard, QStringLiteral("Step2"));
        EXPECT_TRUE(wizard->Previous->isEnabled());
        wizard->LivePreviewingOn->click();

        nextTo(wizard, QStringLiteral("Step3"));
        EXPECT_EQ(wizard->BrowserBoxes->location(PreviewBrowserBoxes::Netscape)->text(), netscape);
        EXPECT_EQ(wizard->BrowserBoxes->location(PreviewBrowserBoxes::Mozilla), nullptr);
        EXPECT_TRUE(wizard->BrowserBoxes->location(PreviewBrowserBoxes::Opera)->text().isEmpty());
        wizard->BrowserBoxes->location(PreviewBrowserBoxes::IE)->setText(QStringLiteral("/opt/web/browser"));
        auto *remove = wizard->findChild<QPushButton *>(QStringLiteral("RemoveBrowser"));
        EXPECT_FALSE(remove->isEnabled());
        questions.openNames = {further, further};
        wizard->findChild<QPushButton *>(QStringLiteral("AddBrowser"))->click();
        wizard->findChild<QPushButton *>(QStringLiteral("AddBrowser"))->click();

        nextTo(wizard, QStringLiteral("Step3a"));
        wizard->SmartEditorsOn->click();

        nextTo(wizard, QStringLiteral("Step4"));
        ASSERT_EQ(wizard->BrowserList->topLevelItemCount(), TargetTreeNodes().size());
        for (int i = 0; i < wizard->BrowserList->topLevelItemCount(); ++i) {
            QTreeWidgetItem *node = wizard->BrowserList->topLevelItem(i);
            EXPECT_EQ(node->checkState(0), Qt::Checked) << qPrintable(node->text(0));
            const bool keep = node->text(0) == QLatin1String("Opera 7") || node->text(0) == QLatin1String("CSS2");
            node->setCheckState(0, keep ? Qt::Checked : Qt::Unchecked);
        }

        nextTo(wizard, QStringLiteral("Step4a"));
        wizard->CodeCompleterOn->click();

        nextTo(wizard, QStringLiteral("Step6"));
        EXPECT_EQ(wizard->Next->text(), QStringLiteral("Finish"));
        EXPECT_TRUE(wizard->NewStyleSheetWizard->isChecked());
        // Back from the last page and forward again.
        wizard->Previous->click();
        EXPECT_EQ(page(wizard), QStringLiteral("Step5"));
        EXPECT_EQ(wizard->Next->text(), QStringLiteral("Next"));
        wizard->Next->click();
        EXPECT_EQ(wizard->Next->text(), QStringLiteral("Finish"));

        // Nothing is stored before Finish.
        EXPECT_EQ(stored("Options", "SetupWizardCompleted"), QStringLiteral("<missing>"));
        wizard->NewBlankStylesheet->click();
        wizard->Next->click();
    });
    ASSERT_TRUE(shown);

    EXPECT_EQ(stored("Preview", "LivePreviewOn"), QStringLiteral("False"));
    EXPECT_EQ(desktop.currentDefault(), QByteArray("quenlith.desktop"));
    EXPECT_EQ(stored("TextEditing", "TypeAhead"), QStringLiteral("False"));
    EXPECT_EQ(stored("Editors", "AutoSelectEditors"), QStringLiteral(" 0"));
    EXPECT_EQ(StoredIELocation(), QStringLiteral("/opt/web/browser"));
    EXPECT_EQ(StoredNetscapeLocation(), netscape);
    EXPECT_EQ(stored("Preview", "OperaLocation"), QString());
    EXPECT_EQ(GetAllPreviewBrowsers(), (QStringList{further, further}));
    EXPECT_EQ(stored("BrowserSupport", "TheTargettedBrowsers"), QStringLiteral("CSS2/Opera 7"));
    EXPECT_EQ(stored("Options", "SetupWizardCompleted"), QStringLiteral("True"));

    // The first action ran, the frame took up the choices, and the program, now the default, does not ask.
    ASSERT_EQ(program->openDocuments().size(), 1);
    EXPECT_EQ(program->openDocuments().first()->GetFile(), QString());
    EXPECT_EQ(program->dsMain()->toolChecked(QStringLiteral("miPLivePreview")), 0);
    EXPECT_TRUE(dialogs.isEmpty()) << qPrintable(dialogs.join(QLatin1Char(' ')));
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QLatin1Char('\n')));

    // The next start goes straight to an empty window.
    program->close();
    program.reset();
    EXPECT_FALSE(startAnswering([](frmWelcomeWizard *) {}));
    EXPECT_EQ(program->openDocuments().size(), 1);
}

TEST_F(WelcomeWizardAtStart, FinishingWithTheDefaultsStartsTheStyleSheetWizard)
{
    ASSERT_TRUE(startAnswering([](frmWelcomeWizard *wizard) {
        nextTo(wizard, QStringLiteral("Step6"));
        wizard->Next->click();
    }));
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("frmNewStyleSheetWizard")});
    // Cancelled, it opens nothing.
    EXPECT_TRUE(program->openDocuments().isEmpty());
    EXPECT_EQ(desktop.currentDefault(), QByteArray("quenlith.desktop"));
    EXPECT_TRUE(GetLivePreviewOn());
    EXPECT_TRUE(GetTypeAhead());
    EXPECT_EQ(stored("Editors", "AutoSelectEditors"), QStringLiteral(" 1"));
    EXPECT_EQ(stored("BrowserSupport", "TheTargettedBrowsers"), TargetTreeNodes().join(QLatin1Char('/')));
    EXPECT_TRUE(GetSetupWizardCompleted());
}

TEST_F(WelcomeWizardAtStart, OtherFirstActions)
{
    const QString sheet = writeFile(QStringLiteral("mine.css"), "p { color: red }\n");
    struct Row {
        const char *name;
        const char *choice;
        QString chosenFile;  // the Open dialog's answer
        QStringList windows;
    };
    const Row rows[] = {
        {"open an existing sheet", "OpenStyleSheet", sheet, {sheet}},
        {"the Open dialog cancelled", "OpenStyleSheet", QString(), {}},
        {"the templates dialog cancelled", "NewStyleSheetTemplate", QString(), {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        setSettingsFilePath(tempPath(QStringLiteral("first-run-%1.ini").arg(QString::fromLatin1(row.name))));
        questions.openNames = {row.chosenFile};
        ASSERT_TRUE(startAnswering([&](frmWelcomeWizard *wizard) {
            nextTo(wizard, QStringLiteral("Step6"));
            // Templates are offered only where the program has them.
            EXPECT_EQ(wizard->NewStyleSheetTemplate->isEnabled(), bool(frameDialogs().NewLayout));
            auto *choice = wizard->findChild<QRadioButton *>(QString::fromLatin1(row.choice));
            if (!choice->isEnabled())
                GTEST_SKIP() << "no templates in this build";
            choice->click();
            wizard->Next->click();
        }));
        QStringList windows;
        for (StyleSheetDocument *window : program->openDocuments())
            windows << window->GetFile();
        EXPECT_EQ(windows, row.windows);
        EXPECT_TRUE(GetSetupWizardCompleted());
        program->close();
        program.reset();
    }
}

TEST_F(WelcomeWizardAtStart, TheTemplateChoiceCopiesTheSiteAsNewFromTemplateDoes)
{
    const QString sites = tempPath(QStringLiteral("Sites"));
    QDir().mkpath(sites);
    const auto previousPicker =
        dlgNewFromTemplate::setFolderPicker([&](QWidget *, const QString &) { return sites; });
    QString chosen;
    otherDialog = [&](QDialog *dialog) {
        auto *templates = qobject_cast<dlgNewFromTemplate *>(dialog);
        if (!templates)
            return false;
        auto button = [&](const char *name) { return templates->findChild<QPushButton *>(QLatin1String(name)); };
        chosen = templates->findChild<QTreeWidget *>(QStringLiteral("TemplateFiles"))->currentItem()->text(0);
        button("OKButton")->click();
        button("ChooseLocation")->click();
        button("OKButton")->click();
        return true;
    };
    ASSERT_TRUE(startAnswering([](frmWelcomeWizard *wizard) {
        nextTo(wizard, QStringLiteral("Step6"));
        ASSERT_TRUE(wizard->NewStyleSheetTemplate->isEnabled());
        wizard->NewStyleSheetTemplate->click();
        wizard->Next->click();
    }));
    settle();
    dlgNewFromTemplate::setFolderPicker(previousPicker);
    ASSERT_FALSE(chosen.isEmpty());
    // The site is written where the user said, its page is the page to preview and its sheet is open as a file.
    const QString site = QDir(sites).filePath(chosen);
    EXPECT_TRUE(QFileInfo(site).isDir());
    ASSERT_NE(active(), nullptr);
    EXPECT_TRUE(active()->GetFile().startsWith(site + QLatin1Char('/'))) << active()->GetFile().toStdString();
    EXPECT_FALSE(active()->IsDirty());
    EXPECT_TRUE(GetPreviewFile().startsWith(site + QLatin1Char('/'))) << GetPreviewFile().toStdString();
}

TEST_F(WelcomeWizardAtStart, ABrowserLocatedThroughItsIconIsStoredAtOnceAndAStoredOneIsShownUnasked)
{
    const QString located = writeFile(QStringLiteral("seamonkey"), "#!/bin/sh\n");
    int asked = 0;
    BrowserLocator previous;
    ASSERT_TRUE(startAnswering([&](frmWelcomeWizard *wizard) {
        // In place of the program's own question, installed at start.
        previous = setBrowserLocator([&] {
            ++asked;
            return located;
        });
        nextTo(wizard, QStringLiteral("Step3"));
        QLineEdit *field = wizard->BrowserBoxes->location(PreviewBrowserBoxes::Netscape);
        QPushButton *icon = wizard->BrowserBoxes->finder(PreviewBrowserBoxes::Netscape);
        field->clear();
        SaveNetscapeLocation(QString());
        icon->click();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(field->text(), located);
        EXPECT_EQ(StoredNetscapeLocation(), located);   // before Finish or Cancel
        field->clear();
        icon->click();
        EXPECT_EQ(asked, 1);   // the stored browser is there: no question
        EXPECT_EQ(field->text(), located);
        wizard->Cancel->click();
    }));
    setBrowserLocator(previous);
    EXPECT_EQ(StoredNetscapeLocation(), located);
}

TEST_F(WelcomeWizardAtStart, CancelStoresNothingAndTheWizardComesBack)
{
    struct Row {
        const char *name;
        bool closeBox;
    };
    for (const Row &row : {Row{"Cancel", false}, Row{"the close box", true}}) {
        SCOPED_TRACE(row.name);
        setSettingsFilePath(tempPath(QStringLiteral("first-run-%1.ini").arg(QString::fromLatin1(row.name))));
        dialogs.clear();
        ASSERT_TRUE(startAnswering([&](frmWelcomeWizard *wizard) {
            nextTo(wizard, QStringLiteral("Step4"));
            wizard->LastStep();
            wizard->SmartEditorsOn->click();
            wizard->LivePreviewingOn->click();
            wizard->CodeCompleterOn->click();
            wizard->BrowserList->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
            if (row.closeBox)
                wizard->close();
            else
                wizard->Cancel->click();
        }));
        EXPECT_EQ(stored("Options", "SetupWizardCompleted"), QStringLiteral("<missing>"));
        // The start-up's own readings of the defaults may store them; the unticked boxes are not.
        EXPECT_EQ(GetAutoSelectEditors(), 1);
        EXPECT_TRUE(GetLivePreviewOn());
        EXPECT_TRUE(GetTypeAhead());
        EXPECT_EQ(stored("BrowserSupport", "TheTargettedBrowsers"), QStringLiteral("<missing>"));
        EXPECT_TRUE(desktop.calls().isEmpty() || !desktop.calls().contains("default quenlith.desktop"));
        // An empty style sheet to start with, and, the program not being the default editor, the question.
        ASSERT_EQ(program->openDocuments().size(), 1);
        EXPECT_EQ(program->openDocuments().first()->GetFile(), QString());
        EXPECT_EQ(dialogs, QStringList{QStringLiteral("dlgDefaultCSSEditor")});

        program->close();
        program.reset();
        EXPECT_TRUE(startAnswering([](frmWelcomeWizard *wizard) { wizard->Cancel->click(); }));
        program->close();
        program.reset();
    }
}

TEST_F(WelcomeWizardAtStart, AFirstStartThatOpensAFileAsksOverIt)
{
    // Opening a sheet from the file manager on the first start: the sheet's window, and over it the wizard and
    // then the default-editor question, at every start until the set-up is completed. A cancelled wizard stores
    // nothing and adds no empty window beside the sheet.
    const QString sheet = writeFile(QStringLiteral("first.css"), "p { color: red }\n");
    const auto overTheSheet = [&] {
        // The program is still starting: its frame is the one found as the main form.
        frmMain *frame = GetMainForm();
        return frame && frame->isVisible() && frame->openDocuments().size() == 1 &&
               frame->openDocuments().first()->GetFile() == sheet;
    };
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        dialogs.clear();
        bool wizardOverTheSheet = false;
        EXPECT_TRUE(startAnswering(
            [&](frmWelcomeWizard *wizard) {
                wizardOverTheSheet = overTheSheet();
                dialogs << wizard->objectName();
                if (run == 1) {
                    wizard->Cancel->click();
                } else {
                    nextTo(wizard, QStringLiteral("Step6"));
                    wizard->NewBlankStylesheet->click();
                    wizard->Next->click();
                }
            },
            sheet));
        EXPECT_TRUE(wizardOverTheSheet);
        ASSERT_GE(program->openDocuments().size(), 1);
        EXPECT_EQ(program->openDocuments().first()->GetFile(), sheet);
        if (run == 1) {
            EXPECT_EQ(dialogs, (QStringList{QStringLiteral("frmWelcomeWizard"), QStringLiteral("dlgDefaultCSSEditor")}));
            EXPECT_EQ(program->openDocuments().size(), 1) << "no empty window beside the sheet";
            EXPECT_EQ(stored("Options", "SetupWizardCompleted"), QStringLiteral("<missing>"));
        } else {
            // Finished, with the default box ticked: the program is the default editor, and not asked again.
            EXPECT_EQ(dialogs, QStringList{QStringLiteral("frmWelcomeWizard")});
            EXPECT_EQ(stored("Options", "SetupWizardCompleted"), QStringLiteral("True"));
            EXPECT_EQ(program->openDocuments().size(), 2) << "the first action chosen: a blank sheet";
        }
        program->close();
        program.reset();
    }
    // Once completed, a start with a file brings no wizard.
    EXPECT_FALSE(startAnswering([](frmWelcomeWizard *) {}, sheet));
}
