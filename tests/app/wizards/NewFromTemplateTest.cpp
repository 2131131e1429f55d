// The New From Template command of the real frame: the templates dialog, the copy of a shipped template into a
// chosen folder and the sheet that is opened afterwards.

#include "../shell/ProgramFixture.h"

#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>

#include "preview/WebBrowserControl.h"

#include "shell/DataFolders.h"
#include "shell/FrameCommands.h"
#include "shell/TextFiles.h"
#include "wizards/WizardRules.h"
#include "wizards/dlgNewFromTemplate.h"

namespace {

using programtest::ProgramFixture;

// Runs the real program with an empty Sites folder under the test's temporary path. It also swaps
// the dialog's folder picker for one that records each title it is shown and hands out the queued
// folders in order.
class NewFromTemplate : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        sites = tempPath(QStringLiteral("Sites"));
        QDir().mkpath(sites);
        // setFolderPicker gives back the picker it replaces, kept so TearDown can restore it;
        // otherwise later tests would still reach this lambda, which captures this fixture.
        m_previousPicker = dlgNewFromTemplate::setFolderPicker([this](QWidget *, const QString &title) {
            pickerTitles << title;
            // Each call consumes one queued entry. For example, {sites, "", sites} answers pick,
            // cancel, pick; once the queue is empty every call answers with an empty string, as a
            // cancelled picker does.
            return pickedFolders.isEmpty() ? QString() : pickedFolders.takeFirst();
        });
    }
    void TearDown() override
    {
        dlgNewFromTemplate::setFolderPicker(m_previousPicker);
        ProgramFixture::TearDown();
    }

    // Finds a widget by object name. A missing name is recorded as a failure without stopping the
    // test, and the null pointer is still returned.
    template <typename T> static T *child(QDialog *dialog, const char *name)
    {
        T *widget = dialog->findChild<T *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static void click(QDialog *dialog, const char *name) { child<QPushButton>(dialog, name)->click(); }
    // Matches the template's exact name in column 0. The ASSERT returns only from this helper, so
    // a name that matches zero or several rows leaves the current item unchanged.
    static void choose(QDialog *dialog, const QString &templateName)
    {
        auto *list = child<QTreeWidget>(dialog, "TemplateFiles");
        const QList<QTreeWidgetItem *> rows = list->findItems(templateName, Qt::MatchExactly, 0);
        ASSERT_EQ(rows.size(), 1) << templateName.toStdString();
        list->setCurrentItem(rows.first());
    }

    // Runs New From Template, choosing the template and the next picked folder; gives the dialog's last state.
    void createSite(const QString &templateName)
    {
        // The folder must be queued before the dialog opens, because the ChooseLocation click
        // inside the dialog is what takes it.
        pickedFolders << sites;
        // The first lambda drives the dialog once it is shown. The second opens it through the
        // frame command.
        withModalDialog(
            [&](QDialog *dialog) {
                choose(dialog, templateName);
                // On step one, OKButton moves to step two. On step two, after a location is
                // chosen, it carries out the copy.
                click(dialog, "OKButton");
                click(dialog, "ChooseLocation");
                click(dialog, "OKButton");
            },
            [&] { trigger("miFNewFromTemplate"); });
    }

    QString sites;
    QStringList pickedFolders;
    QStringList pickerTitles;

private:
    dlgNewFromTemplate::FolderPicker m_previousPicker;
};

} // namespace

TEST_F(NewFromTemplate, StepsThroughTheDialogCopiesTheTemplateAndOpensItsSheet)
{
    start();
    ASSERT_TRUE(tool("miFNewFromTemplate")->isEnabled());
    // Counted first so the test can require exactly one new window, not merely some window showing
    // the sheet.
    const int windowsBefore = int(program->openDocuments().size());

    // Three answers for the three ChooseLocation clicks below: a folder, a cancel, then the folder
    // again.
    pickedFolders << sites << QString() << sites;
    withModalDialog(
        [&](QDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("New style sheet from Template..."));
            auto *list = child<QTreeWidget>(dialog, "TemplateFiles");
            auto *ok = child<QPushButton>(dialog, "OKButton");
            auto *previous = child<QPushButton>(dialog, "Previous");
            auto *location = child<QLabel>(dialog, "SiteLocation");

            // Every shipped template is listed with its description; the first is chosen and previewed.
            EXPECT_GE(list->topLevelItemCount(), 6);
            // Column 1 must read "Yes" for every shipped template, and column 2 holds its
            // description, which must not be empty.
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                EXPECT_EQ(list->topLevelItem(i)->text(1), QStringLiteral("Yes"));
                EXPECT_FALSE(list->topLevelItem(i)->text(2).isEmpty()) << i;
            }
            EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
            auto *preview = child<WebBrowserControl>(dialog, "PreviewField");
            choose(dialog, QStringLiteral("Ocean"));
            const QString oceanPage = QUrl::fromLocalFile(
                QDir(helpFilesFolder()).filePath(QStringLiteral("Templates/Ocean/index.html"))).toString();
            // The preview loads asynchronously, so the URL is polled for up to 30 seconds rather
            // than read once.
            EXPECT_TRUE(QTest::qWaitFor([&] { return preview->LocationURL() == oceanPage; }, 30000))
                << preview->LocationURL().toStdString();

            EXPECT_EQ(ok->text(), QStringLiteral("Next"));
            EXPECT_FALSE(previous->isEnabled());
            // Enter moves on; with no location yet, "OK" waits for one.
            QTest::keyClick(dialog, Qt::Key_Return);
            EXPECT_EQ(ok->text(), QStringLiteral("OK"));
            EXPECT_FALSE(ok->isEnabled());
            EXPECT_TRUE(previous->isEnabled());

            click(dialog, "ChooseLocation");
            EXPECT_EQ(location->text(), sites);
            EXPECT_TRUE(ok->isEnabled());
            // A cancelled picker takes the location back.
            click(dialog, "ChooseLocation");
            EXPECT_EQ(location->text(), QString());
            EXPECT_FALSE(ok->isEnabled());
            // The third answer puts the location back, so the later Enter has a folder to copy
            // into.
            click(dialog, "ChooseLocation");

            // Back and forth keeps the location.
            click(dialog, "Previous");
            EXPECT_EQ(ok->text(), QStringLiteral("Next"));
            EXPECT_TRUE(ok->isEnabled());
            EXPECT_FALSE(previous->isEnabled());
            // Back on step one, OK reads Next; clicking it returns to step two, where the earlier
            // location must still be shown.
            click(dialog, "OKButton");
            EXPECT_EQ(location->text(), sites);
            EXPECT_TRUE(ok->isEnabled());
            // On step two with a location set, Enter accepts the dialog, which copies the template
            // and opens its sheet.
            QTest::keyClick(dialog, Qt::Key_Return);
        },
        [&] { trigger("miFNewFromTemplate"); });

    // value(0) yields an empty string if the picker was never asked, so that case fails here
    // instead of reading past the list.
    EXPECT_EQ(pickerTitles.value(0), QStringLiteral("Save New Site Where"));
    // The copy lands in a subfolder named after the template inside the chosen folder.
    const QString sheet = sites + QStringLiteral("/Ocean/style.css");
    ASSERT_TRUE(FileExists(sheet));
    EXPECT_TRUE(FileExists(sites + QStringLiteral("/Ocean/index.html")));
    EXPECT_EQ(int(program->openDocuments().size()), windowsBefore + 1);
    ASSERT_NE(active(), nullptr);
    EXPECT_EQ(active()->GetFile(), sheet);
    EXPECT_EQ(active()->GetText(), ReadTextFile(sheet));
    EXPECT_FALSE(active()->IsDirty());
    // The new site's page is the page the preview shows.
    EXPECT_EQ(GetPreviewFile(), sites + QStringLiteral("/Ocean/index.html"));
    EXPECT_TRUE(GetAllPreviewFiles().contains(sites + QStringLiteral("/Ocean/index.html")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(NewFromTemplate, ASecondCopyIntoTheSameFolderIsRefusedByName)
{
    start();
    createSite(QStringLiteral("Slate"));
    ASSERT_TRUE(FileExists(sites + QStringLiteral("/Slate/style.css")));
    const int windowsAfterFirst = int(program->openDocuments().size());
    // Overwrites the copied sheet so the test can show that the second run leaves the existing
    // folder untouched.
    writeFile(QStringLiteral("Sites/Slate/style.css"), "/* my changes */");

    createSite(QStringLiteral("Slate"));
    // Compared as a whole list, so exactly this one message must appear and nothing else.
    EXPECT_EQ(messages, QStringList({QStringLiteral("There is already a folder called Slate in the chosen folder ") +
                                     ShownPath(sites)}));
    // No window is added, so the refused copy does not open the sheet a second time.
    EXPECT_EQ(int(program->openDocuments().size()), windowsAfterFirst);
    EXPECT_EQ(readFile(sites + QStringLiteral("/Slate/style.css")), QByteArray("/* my changes */"));
}

TEST_F(NewFromTemplate, AFileInThePlaceOfTheSitesFolderIsCalledAFile)
{
    start();
    const int windowsBefore = int(program->openDocuments().size());
    // A plain file takes the name the template's folder would need.
    writeFile(QStringLiteral("Sites/Meadow"), "my notes");
    createSite(QStringLiteral("Meadow"));
    EXPECT_EQ(messages, QStringList({QStringLiteral("There is already a file called Meadow in the chosen folder ") +
                                     ShownPath(sites) + QStringLiteral(", so the site's folder can't be made there")}));
    EXPECT_EQ(int(program->openDocuments().size()), windowsBefore);
    EXPECT_EQ(readFile(sites + QStringLiteral("/Meadow")), QByteArray("my notes"));
}

// The single queued folder is not used by the first dialog, which Escape closes on step one. It is
// taken by the second dialog's ChooseLocation before Cancel.
TEST_F(NewFromTemplate, CancelInEitherStepCopiesAndOpensNothing)
{
    start();
    const int windowsBefore = int(program->openDocuments().size());
    pickedFolders << sites;
    withModalDialog([&](QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); },
                    [&] { trigger("miFNewFromTemplate"); });
    withModalDialog(
        [&](QDialog *dialog) {
            click(dialog, "OKButton");
            click(dialog, "ChooseLocation");
            click(dialog, "CancelButton");
        },
        [&] { trigger("miFNewFromTemplate"); });
    EXPECT_EQ(int(program->openDocuments().size()), windowsBefore);
    // An empty Sites folder shows that neither cancel copied anything.
    EXPECT_TRUE(QDir(sites).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

// Calls the program's NewFromTemplate directly instead of the frame command. The result is the
// template's own sheet, with no file, marked dirty and captioned as a copy.
TEST_F(NewFromTemplate, TheFirstRunChoiceOpensTheTemplateAsAnUnsavedCopy)
{
    start();
    pickedFolders << sites;
    withModalDialog(
        [&](QDialog *dialog) {
            choose(dialog, QStringLiteral("Midnight"));
            click(dialog, "OKButton");
            click(dialog, "ChooseLocation");
            click(dialog, "OKButton");
        },
        [&] { program->NewFromTemplate(); });
    settle();
    ASSERT_NE(active(), nullptr);
    const QString templateSheet = QDir(helpFilesFolder()).filePath(QStringLiteral("Templates/Midnight/style.css"));
    EXPECT_EQ(active()->GetText(), ReadTextFile(templateSheet));
    EXPECT_EQ(active()->GetFile(), QString());
    EXPECT_TRUE(active()->IsDirty());
    EXPECT_EQ(active()->caption(), QStringLiteral("(copy of)style.css"));
    // Nothing is copied for this choice.
    EXPECT_TRUE(QDir(sites).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Initialize is given a folder holding no templates. OK stays disabled and NextStep leaves the
// dialog on step one.
TEST_F(NewFromTemplate, WithNoTemplateToChooseTheDialogCannotGoOn)
{
    const QString empty = tempPath(QStringLiteral("NoTemplates"));
    QDir().mkpath(empty);
    dlgNewFromTemplate dialog;
    dialog.Initialize(empty);
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("OKButton"));
    EXPECT_FALSE(ok->isEnabled());
    dialog.NextStep();
    EXPECT_FALSE(dialog.inStepTwo());

    // A list with templates lets the user go on again.
    dialog.Initialize(QDir(helpFilesFolder()).filePath(QStringLiteral("Templates")));
    EXPECT_TRUE(ok->isEnabled());
    dialog.NextStep();
    EXPECT_TRUE(dialog.inStepTwo());
    // After returning to step one, OK stays enabled because a template is still chosen.
    dialog.PreviousStep();
    EXPECT_TRUE(ok->isEnabled());
}

TEST_F(NewFromTemplate, ADroppedFolderBecomesTheLocationAndAnythingElseIsIgnored)
{
    dlgNewFromTemplate dialog;
    dialog.Initialize(QDir(helpFilesFolder()).filePath(QStringLiteral("Templates")));
    // Sends a drag-enter and then a drop carrying one local file URL, in the order a real drag
    // delivers them.
    auto drop = [&](const QString &path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &enter);
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &event);
    };
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("OKButton"));

    // A dropped plain file does not become the location, so it stays empty.
    drop(writeFile(QStringLiteral("notes.txt"), "not a folder"));
    EXPECT_EQ(dialog.siteLocation(), QString());
    // Dropped in step 1, the folder waits for step 2.
    drop(sites);
    // A dropped folder is taken while still on step one, and OK stays enabled on moving to step
    // two.
    EXPECT_EQ(dialog.siteLocation(), sites);
    EXPECT_TRUE(ok->isEnabled());
    dialog.NextStep();
    EXPECT_TRUE(dialog.inStepTwo());
    EXPECT_TRUE(ok->isEnabled());
    // A path that does not exist is ignored, and the folder dropped earlier remains the location.
    drop(tempPath(QStringLiteral("missing")));
    EXPECT_EQ(dialog.siteLocation(), sites);
}
