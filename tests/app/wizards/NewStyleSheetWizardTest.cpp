// The New Style Sheet Wizard as the program's File > New Style Sheet Wizard command shows it: paging, the keys,
// the colour choice, the live preview's temporary pages, and what Finish writes and opens, or on failure keeps.

#include "app/wizards/WizardProgramFixture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "shell/Preferences.h"
#include "shell/TempFiles.h"
#include "shell/TextFiles.h"
#include "wizards/WizardPreviewPane.h"
#include "wizards/WizardSwatch.h"
#include "wizards/WizardRules.h"
#include "wizards/frmNewStyleSheetWizard.h"

namespace {

using Wizard = frmNewStyleSheetWizard;

class NewStyleSheetWizardTest : public wizardtest::WizardProgramFixture<Wizard>
{
protected:
    NewStyleSheetWizardTest() : WizardProgramFixture("miFNewStyleSheetWizard") {}

    // Answers the next modal window that opens over the wizard while `step` runs.
    template <typename Dialog>
    static bool answer(QWidget *over, const std::function<void(Dialog &)> &reply, const std::function<void()> &step)
    {
        bool answered = false;
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal == over)
                return;
            if (auto *dialog = qobject_cast<Dialog *>(modal)) {
                timer.stop();
                answered = true;
                reply(*dialog);
            }
        });
        timer.start();
        step();
        return answered;
    }

    static void stepTo(Wizard &w, int step)
    {
        while (w.currentStep() < step)
            w.Next->click();
    }

    static void drop(Wizard &w, const QList<QUrl> &urls)
    {
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = w.Label75->mapTo(w.Step4, w.Label75->rect().center());
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.Step4, &enter);
        QDropEvent dropEvent(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.Step4, &dropEvent);
    }

    static QString previewText(Wizard &w) { return ReadTextFile(w.Preview->pagePath()); }

    // What a folder holds, leaving out the temporary page copies the live preview makes beside its page.
    QStringList entries(const QString &folder) const
    {
        QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        names.removeIf([](const QString &name) { return name.startsWith(QLatin1String("qnTemp")); });
        return names;
    }

};

TEST_F(NewStyleSheetWizardTest, PagesStepWithTheCounterAndFinishWaitsForAFolderAndAName)
{
    withWizard([&](Wizard &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("New Style Sheet Wizard"));
        EXPECT_EQ(w.currentStep(), 0);
        EXPECT_EQ(w.page(0), w.step0);
        EXPECT_FALSE(w.Previous->isEnabled());
        EXPECT_EQ(w.Next->text(), QStringLiteral("Next"));
        EXPECT_EQ(w.StepCounter->text(), QStringLiteral("Step 1 of 5"));
        EXPECT_EQ(w.StyleSheetName->text(), QStringLiteral("styles"));
        EXPECT_EQ(w.FontChooser->currentIndex(), 1);
        EXPECT_EQ(w.Heading[0].sizeChooser->currentText(), QStringLiteral("1.4 times as big"));
        EXPECT_EQ(w.Heading[4].sizeChooser->currentText(), QStringLiteral("the same size"));
        EXPECT_EQ(w.BodyBorderStyle->currentText(), QString());

        stepTo(w, 4);
        EXPECT_TRUE(w.Step4->isVisible());
        EXPECT_EQ(w.StepCounter->text(), QStringLiteral("Step 5 of 5"));
        EXPECT_EQ(w.Next->text(), QStringLiteral("Finish"));
        EXPECT_FALSE(w.Next->isEnabled());
        // Finish held back says why beside it, as plain text.
        EXPECT_TRUE(w.FieldProblem->text().contains(QLatin1String("folder"))) << qPrintable(w.FieldProblem->text());
        // Enter with Finish disabled leaves the wizard open.
        QTest::keyClick(w.StyleSheetName, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());

        // A file, or a list whose first entry is a file, leaves the location alone; a folder sets it.
        const QString file = writeFile(QStringLiteral("note.txt"), "x");
        drop(w, {QUrl::fromLocalFile(file), QUrl::fromLocalFile(site)});
        EXPECT_EQ(w.SiteLocation->text(), QString());
        drop(w, {QUrl::fromLocalFile(site)});
        EXPECT_EQ(w.SiteLocation->text(), site);
        EXPECT_TRUE(w.Next->isEnabled());
        EXPECT_EQ(w.FieldProblem->text(), QString());
        w.StyleSheetName->clear();
        EXPECT_FALSE(w.Next->isEnabled());
        EXPECT_TRUE(w.FieldProblem->text().contains(QLatin1String("name"))) << qPrintable(w.FieldProblem->text());
        // A name of blanks would make a folder " " holding " .css": Finish refuses it and says why.
        QTest::keyClicks(w.StyleSheetName, QStringLiteral(" "));
        EXPECT_TRUE(w.Next->isEnabled());
        messages.clear();
        w.Next->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(messages, QStringList{QStringLiteral("Type a name for the style sheet.")});
        EXPECT_EQ(entries(site), QStringList());

        // The folder picker: a cancel keeps the folder chosen before, a choice replaces it.
        const QString other = tempPath(QStringLiteral("other"));
        QDir().mkpath(other);
        EXPECT_TRUE(answer<QFileDialog>(&w, [](QFileDialog &d) { d.reject(); }, [&] { w.Choose->click(); }));
        EXPECT_EQ(w.SiteLocation->text(), site);
        EXPECT_TRUE(answer<QFileDialog>(&w, [&](QFileDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Save the new style sheet in which folder?"));
            d.setDirectory(other);
            static_cast<QDialog &>(d).accept();
        }, [&] { w.Choose->click(); }));
        EXPECT_EQ(w.SiteLocation->text(), other);

        w.Previous->click();
        EXPECT_EQ(w.Next->text(), QStringLiteral("Next"));
        EXPECT_TRUE(w.Next->isEnabled());
        stepTo(w, 0);
        while (w.currentStep() > 0)
            w.Previous->click();
        EXPECT_FALSE(w.Previous->isEnabled());
        EXPECT_EQ(w.StepCounter->text(), QStringLiteral("Step 1 of 5"));
    });
}

TEST_F(NewStyleSheetWizardTest, CancelEscAndTheCloseBoxWriteAndOpenNothing)
{
    const int before = int(program->openDocuments().size());
    QString preview;
    const std::function<void(Wizard &)> ends[] = {
        [](Wizard &w) { w.Cancel->click(); },
        [](Wizard &w) { QTest::keyClick(w.BodyMargin, Qt::Key_Escape); },
        [](Wizard &w) { w.close(); },
    };
    for (const auto &end : ends) {
        withWizard([&](Wizard &w) {
            drop(w, {QUrl::fromLocalFile(site)});
            stepTo(w, 4);
            preview = w.Preview->pagePath();
            EXPECT_TRUE(QFileInfo::exists(preview));
            end(w);
            EXPECT_FALSE(w.isVisible());
            EXPECT_TRUE(w.Canceled());
        });
        EXPECT_TRUE(entries(site).isEmpty());
        EXPECT_EQ(int(program->openDocuments().size()), before);
        // The wizard's preview page went with it.
        EXPECT_FALSE(QFileInfo::exists(preview));
    }
}

TEST_F(NewStyleSheetWizardTest, FinishWritesTheSiteAndTheFrameOpensTheSheet)
{
    withWizard([&](Wizard &w) {
        QTest::keyClicks(w.BodyMargin, QStringLiteral("10"));
        w.Heading[2].italic->click();
        stepTo(w, 4);
        w.StyleSheetName->setText(QStringLiteral("mysite.css"));
        drop(w, {QUrl::fromLocalFile(site)});
        w.SavePreviewDocument->setChecked(true);
        // Enter finishes as a click on Finish does.
        QTest::keyClick(w.StyleSheetName, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.Canceled());
    });
    const QString folder = QDir(site).filePath(QStringLiteral("mysite"));
    const QString sheet = QDir(folder).filePath(QStringLiteral("mysite.css"));
    EXPECT_EQ(entries(site), QStringList{QStringLiteral("mysite")});
    ASSERT_FALSE(ReadTextFile(GetDefaultPreviewFile()).isEmpty()) << "the shipped preview page is missing";
    EXPECT_EQ(entries(folder), (QStringList{QStringLiteral("index.html"), QStringLiteral("mysite.css")}));
    const QString text = ReadTextFile(sheet);
    EXPECT_TRUE(text.startsWith(QStringLiteral("body {margin: 10px;\nfont-family: Times, \"Times New Roman\", serif;")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("h3 {font-size: 1.2em;\nfont-family: Times, \"Times New Roman\", serif;\n"
                                             "font-weight: bold;\nfont-style: italic;\ntext-align: left;}")));
    EXPECT_FALSE(text.contains(QStringLiteral("h4 {font-size: 1.1em;\nfont-family: Times, \"Times New Roman\", serif;\n"
                                              "font-weight: bold;\nfont-style")));
    const QString page = QDir(folder).filePath(QStringLiteral("index.html"));
    EXPECT_TRUE(ReadTextFile(page).contains(QStringLiteral("href=\"mysite.css\"")));
    EXPECT_EQ(GetPreviewFile(), page);
    ASSERT_NE(active(), nullptr);
    EXPECT_EQ(active()->GetFile(), sheet);
    EXPECT_EQ(active()->GetText(), text);
}

TEST_F(NewStyleSheetWizardTest, ColoursStartFromTheLastChosenAndReachThePreview)
{
    withWizard([&](Wizard &w) {
        const QString firstPage = w.Preview->pagePath();
        EXPECT_EQ(GetParentPath(firstPage), PrivateTempFolder());
        EXPECT_TRUE(previewText(w).contains(QStringLiteral("<h6>Heading 6</h6>")));

        QColor startedOn;
        EXPECT_TRUE(answer<QColorDialog>(&w, [&](QColorDialog &d) {
            startedOn = d.currentColor();
            d.setCurrentColor(QColor(255, 0, 0));
            d.accept();
        }, [&] { w.TextColorPicker->click(); }));
        EXPECT_EQ(startedOn, QColor(Qt::black));
        EXPECT_EQ(w.TextColorPicker->colour(), RGBColor(255, 0, 0));
        EXPECT_TRUE(previewText(w).contains(QStringLiteral("body {color: #ff0000;")));
        // Each refresh replaces the page before it.
        EXPECT_FALSE(QFileInfo::exists(firstPage));

        // Another swatch starts from the colour chosen last; a cancel changes nothing.
        const QString page = w.Preview->pagePath();
        EXPECT_TRUE(answer<QColorDialog>(&w, [&](QColorDialog &d) {
            startedOn = d.currentColor();
            d.setCurrentColor(QColor(0, 0, 255));
            d.reject();
        }, [&] { w.LinkTextColorPicker->click(); }));
        EXPECT_EQ(startedOn, QColor(255, 0, 0));
        EXPECT_EQ(w.LinkTextColorPicker->colour(), kButtonFaceColour);
        EXPECT_EQ(w.Preview->pagePath(), page);

        // A border colour without a style changes nothing until a style is chosen.
        EXPECT_TRUE(answer<QColorDialog>(&w, [&](QColorDialog &d) {
            d.setCurrentColor(QColor(0, 0, 255));
            d.accept();
        }, [&] { w.BodyBorderColor->click(); }));
        EXPECT_FALSE(previewText(w).contains(QStringLiteral("border")));
        w.BodyBorderStyle->setCurrentIndex(w.BodyBorderStyle->findText(QStringLiteral("solid")));
        emit w.BodyBorderStyle->activated(w.BodyBorderStyle->currentIndex());
        EXPECT_TRUE(previewText(w).contains(QStringLiteral("border-style: solid;\nborder-color: #0000ff;")));
        EXPECT_EQ(w.GetStyleSheet(), GetStyleSheet(w.settings(), FormattingSeparators::fromSettings()));
    });
}

TEST_F(NewStyleSheetWizardTest, FailuresKeepTheWizardOpenAndTheFilesAsTheyWere)
{
    const QString existing = writeFile(QStringLiteral("site/styles.css"), "p {color: red}");
    withWizard([&](Wizard &w) {
        stepTo(w, 4);
        drop(w, {QUrl::fromLocalFile(site)});

        // Declining the question keeps the old file and the wizard.
        EXPECT_TRUE(answer<QMessageBox>(&w, [](QMessageBox &box) {
            EXPECT_TRUE(box.text().contains(QStringLiteral("already a file")));
            box.button(QMessageBox::No)->click();
        }, [&] { w.Next->click(); }));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(readFile(existing), QByteArray("p {color: red}"));

        // Names that would leave the folder are refused with a message.
        for (const QString &name : {QStringLiteral("../out"), QStringLiteral("a/b"), QStringLiteral("..")}) {
            messages.clear();
            w.StyleSheetName->setText(name);
            w.Next->click();
            EXPECT_TRUE(w.isVisible());
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages.first().contains(QStringLiteral("can't be used")));
        }

        // A site folder of that name already there.
        QDir(site).mkdir(QStringLiteral("taken"));
        w.StyleSheetName->setText(QStringLiteral("taken"));
        w.SavePreviewDocument->setChecked(true);
        messages.clear();
        w.Next->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(messages, QStringList{QStringLiteral("There is already a folder called taken in the chosen folder ")
                                        + ShownPath(site)});
    });
    EXPECT_EQ(entries(site), (QStringList{QStringLiteral("styles.css"), QStringLiteral("taken")}));
    EXPECT_TRUE(entries(QDir(site).filePath(QStringLiteral("taken"))).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(tempPath(QStringLiteral("out.css"))));
    EXPECT_EQ(readFile(existing), QByteArray("p {color: red}"));
}

TEST_F(NewStyleSheetWizardTest, AnsweringYesReplacesTheFileAndOpensIt)
{
    const QString existing = writeFile(QStringLiteral("site/styles.css"), "p {color: red}");
    withWizard([&](Wizard &w) {
        stepTo(w, 4);
        drop(w, {QUrl::fromLocalFile(site)});
        EXPECT_TRUE(answer<QMessageBox>(&w, [](QMessageBox &box) { box.button(QMessageBox::Yes)->click(); },
                                        [&] { w.Next->click(); }));
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(entries(site), QStringList{QStringLiteral("styles.css")});
    EXPECT_TRUE(ReadTextFile(existing).startsWith(QStringLiteral("body {font-family: Times")));
    ASSERT_NE(active(), nullptr);
    EXPECT_EQ(active()->GetFile(), existing);
}

} // namespace
