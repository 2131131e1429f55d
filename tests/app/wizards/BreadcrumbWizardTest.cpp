// The Breadcrumb Wizard as the program's Wizards > Breadcrumb tool shows it over an open style sheet: the trail
// list, the pages, the rules it puts into the sheet, the pages it links the sheet into, Copy HTML, and a page
// opened in a stand-in editor found on a PATH of the test's own.

#include "app/shell/ProgramFixture.h"
#include "app/wizards/PreviewInEngine.h"
#include "app/wizards/TemporaryPath.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include "core/publishing/SiteFixture.h"
#include "shell/Preferences.h"
#include "shell/TextFiles.h"
#include "wizards/FRMBreadcrumbWizard.h"
#include "wizards/WizardPreviewPane.h"
#include "wizards/WizardSwatch.h"
#include "wizards/WizardTargetPages.h"

namespace {

using Wizard = FRMBreadcrumbWizard;
using wizardtest::TemporaryPath;

class BreadcrumbWizardTest : public programtest::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        site = sitefixture::buildSite(siteFolder.path());
        start(site.sheet);
        ASSERT_NE(active(), nullptr);
    }

    // Runs `act` on the wizard the Breadcrumb tool opens; a wizard still open afterwards is cancelled.
    void withWizard(const std::function<void(Wizard &)> &act)
    {
        bool ran = false;
        // The call goes with this function: if the wizard never opens, it cannot run later on what is gone.
        QObject scope;
        QTimer::singleShot(0, &scope, [&] {
            auto *wizard = qobject_cast<Wizard *>(QApplication::activeModalWidget());
            if (!wizard) {
                ADD_FAILURE() << "no modal wizard";
                return;
            }
            ran = true;
            act(*wizard);
            if (wizard->isVisible())
                wizard->CancelWizard();
        });
        ASSERT_TRUE(program->dsMain()->isToolEnabled(QStringLiteral("miWizBreadCrumb")));
        program->dsMain()->clickTool(QStringLiteral("miWizBreadCrumb"));
        settle();
        EXPECT_TRUE(ran);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    static void stepTo(Wizard &w, int step)
    {
        while (w.currentStep() < step)
            w.Next->click();
        while (w.currentStep() > step)
            w.Previous->click();
    }

    static QStringList items(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    static void clickRow(Wizard &w, int row)
    {
        QListWidgetItem *item = w.TheBreadcrumbList->item(row);
        w.TheBreadcrumbList->setCurrentItem(item);
        emit w.TheBreadcrumbList->itemClicked(item);
    }

    static void dropOnLinkedPath(Wizard &w, const QString &path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QLabel *target = w.LinkPage->LinkedPath;
        const QPointF at = target->rect().center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
    }

    QTemporaryDir siteFolder;
    sitefixture::Site site;
};

TEST_F(BreadcrumbWizardTest, StartsWithItsDefaultsAndPagesThroughEightSteps)
{
    withWizard([&](Wizard &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Breadcrumb Wizard..."));
        EXPECT_EQ(items(w.TheBreadcrumbList),
                  QStringList({"home", "level 1", "level 2", "current page"}));
        EXPECT_FALSE(w.EditBreadCrumbButton->isEnabled());
        EXPECT_FALSE(w.DeleteBreadCrumbButton->isEnabled());
        EXPECT_FALSE(w.Previous->isEnabled());
        EXPECT_EQ(w.FontFamilyChooser->currentText(), QStringLiteral("sans-serif"));
        EXPECT_EQ(w.FontSizeChooser->currentText(), QStringLiteral(".9em"));
        EXPECT_EQ(w.SeparatorFontSizeChooser->currentText(), QStringLiteral(".9em"));
        EXPECT_EQ(w.SeparatorChooser->currentText(), QStringLiteral(">"));
        EXPECT_EQ(w.BorderEdgeChooser->currentText(), QStringLiteral("both top and bottom"));
        EXPECT_EQ(w.Alignment->checkedButton(), nullptr);
        // The preview shows the trail styled by the rules, from the start.
        const QString preview = ReadTextFile(w.Preview->pagePath());
        EXPECT_TRUE(preview.contains(w.GetHTML()));
        EXPECT_TRUE(preview.contains(QStringLiteral("span.separator {font-size: .9em}")));

        stepTo(w, 7);
        EXPECT_EQ(w.page(7)->objectName(), QStringLiteral("step8"));
        EXPECT_EQ(w.Next->text(), QStringLiteral("Finish"));
        EXPECT_EQ(w.HtmlPage->html(), w.GetHTML());
        // Copy HTML puts exactly what the page shows on the clipboard.
        w.HtmlPage->CopyHTMLButton->click();
        EXPECT_EQ(QApplication::clipboard()->text(), w.GetHTML());
        stepTo(w, 6);
        EXPECT_EQ(w.Next->text(), QStringLiteral("Next"));
    });
}

TEST_F(BreadcrumbWizardTest, TheListIsEditedInPlaceAndTheLastPageShowsItAsItWasOnLeavingStepSeven)
{
    withWizard([&](Wizard &w) {
        w.AddBreadCrumbButton->click();
        EXPECT_EQ(items(w.TheBreadcrumbList),
                  QStringList({"home", "level 1", "level 2", "level 3", "current page"}));
        // Edit without a selection changes nothing.
        w.EditBreadcrumbField->setText(QStringLiteral("Shop"));
        EXPECT_TRUE(w.EditBreadCrumbButton->isEnabled());
        w.EditBreadCrumbButton->click();
        EXPECT_EQ(w.TheBreadcrumbList->count(), 5);

        clickRow(w, 1);
        EXPECT_EQ(w.EditBreadcrumbField->text(), QStringLiteral("level 1"));
        EXPECT_TRUE(w.DeleteBreadCrumbButton->isEnabled());
        w.EditBreadcrumbField->setText(QStringLiteral("<i>Shop</i>"));
        w.EditBreadCrumbButton->click();
        EXPECT_EQ(w.TheBreadcrumbList->item(1)->text(), QStringLiteral("<i>Shop</i>"));
        EXPECT_EQ(w.TheBreadcrumbList->currentRow(), 1);

        clickRow(w, 2);
        w.DeleteBreadCrumbButton->click();
        EXPECT_EQ(items(w.TheBreadcrumbList),
                  QStringList({"home", "<i>Shop</i>", "level 3", "current page"}));
        EXPECT_EQ(w.EditBreadcrumbField->text(), QStringLiteral("level 3"));
        // Removing the last entry leaves nothing selected, and Remove goes off.
        clickRow(w, 3);
        w.DeleteBreadCrumbButton->click();
        EXPECT_FALSE(w.DeleteBreadCrumbButton->isEnabled());

        w.SeparatorChooser->setCurrentText(QStringLiteral("\u00BB"));
        stepTo(w, 7);
        const QString shown = w.HtmlPage->html();
        EXPECT_EQ(shown, QStringLiteral("<p class=\"breadcrumbs\"><a href=\"#\">home</a> <span class=\"separator\">"
                                        "&#187;</span> <a href=\"#\"><i>Shop</i></a> <span class=\"separator\">"
                                        "&#187;</span> <span class=\"currentpage\">level 3</span></p>"));
        // A change made behind the last page shows only once step 7 is passed again.
        stepTo(w, 0);
        w.AddBreadCrumbButton->click();
        stepTo(w, 7);
        EXPECT_NE(w.HtmlPage->html(), shown);
        EXPECT_EQ(w.HtmlPage->html(), w.GetHTML());
    });
}

TEST_F(BreadcrumbWizardTest, FinishPutsTheRulesAfterTheCurrentStatementAndLinksTheChosenSite)
{
    SaveAllPreviewFiles({});
    questions.folders = {site.root};
    withWizard([&](Wizard &w) {
        w.LinkBoldChooser->click();
        w.BorderStyleChooser->setCurrentText(QStringLiteral("solid"));
        stepTo(w, 6);
        w.LinkPage->LinkSiteButton->click();
        EXPECT_EQ(w.LinkPage->LinkedPath->text(), site.root);
        EXPECT_EQ(w.TargettedFiles(), site.htmlPages());
        stepTo(w, 7);
        w.Next->click();
    });
    const QString text = active()->GetText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("p { color: red }\n\np.breadcrumbs {font-size: .9em;\n"
                                               "font-family: sans-serif;\nborder-top: solid;\nborder-bottom: solid}")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("p.breadcrumbs a:visited {font-weight: bold}")));
    EXPECT_TRUE(text.contains(QStringLiteral("span.separator {font-size: .9em}")));
    // The sheet's file went into the site's pages; the first is now the preview page.
    EXPECT_TRUE(readFile(site.index).contains("href=\"css/s.css\""));
    EXPECT_TRUE(readFile(site.xhtml).contains("href=\"../css/s.css\""));
    EXPECT_FALSE(readFile(site.notes).contains("s.css")) << "a page's markup without a page's extension";
    EXPECT_FALSE(readFile(site.fragment).contains("s.css"));
    EXPECT_EQ(GetPreviewFile(), site.broken);
    ASSERT_FALSE(messages.isEmpty());

    // The rules came in as one undo step.
    active()->Undo();
    EXPECT_EQ(active()->GetText(), QStringLiteral("p { color: red }\n"));
}

TEST_F(BreadcrumbWizardTest, OnAnUnsavedSheetFinishAsksForSaveAsAndStillLinksThePagesChosen)
{
    trigger("miFNew");
    ASSERT_NE(active(), nullptr);
    ASSERT_TRUE(active()->GetFile().isEmpty());
    const QString saved = siteFolder.filePath(QStringLiteral("crumbs.css"));
    questions.folders = {site.root};
    questions.saveNames = {saved};
    withWizard([&](Wizard &w) {
        stepTo(w, 6);
        w.LinkPage->LinkSiteButton->click();
        stepTo(w, 7);
        w.Next->click();
    });
    EXPECT_EQ(active()->GetFile(), saved);
    EXPECT_TRUE(ReadTextFile(saved).contains(QStringLiteral("p.breadcrumbs")));
    EXPECT_TRUE(readFile(site.index).contains("href=\"crumbs.css\"")) << readFile(site.index).toStdString();

    // A cancelled Save As keeps the rules and leaves the pages alone.
    trigger("miFNew");
    const QByteArray index = readFile(site.index);
    questions.folders = {site.root};
    questions.saveNames = {QString()};
    withWizard([&](Wizard &w) {
        stepTo(w, 6);
        w.LinkPage->LinkSiteButton->click();
        stepTo(w, 7);
        w.Next->click();
    });
    EXPECT_TRUE(active()->GetFile().isEmpty());
    EXPECT_TRUE(active()->GetText().contains(QStringLiteral("p.breadcrumbs")));
    EXPECT_EQ(readFile(site.index), index);
    // ... and says so: the pages chosen were not linked.
    EXPECT_EQ(program->statusMessage(),
              QStringLiteral("The pages were not linked to the style sheet because the style sheet was not saved."));

    // A single page is named as one.
    trigger("miFNew");
    questions.saveNames = {QString()};
    questions.openNames = {site.index};
    withWizard([&](Wizard &w) {
        stepTo(w, 6);
        w.LinkPage->LinkPageButton->click();
        stepTo(w, 7);
        w.Next->click();
    });
    EXPECT_EQ(readFile(site.index), index);
    EXPECT_EQ(program->statusMessage(),
              QStringLiteral("The page was not linked to the style sheet because the style sheet was not saved."));
}

// Link Page takes a path typed into its dialog: a style sheet or a script whose text holds "<html>" is no page,
// and is refused there and then; the page chosen after it is linked, the style sheet left byte for byte.
TEST_F(BreadcrumbWizardTest, LinkPageRefusesAFileThatIsNoPage)
{
    const QByteArray css = ".x::after { content: \"<html></head>\" }\n";
    const QString victim = sitefixture::write(site.root + QStringLiteral("/css/victim.css"), css);
    questions.openNames = {victim, site.index};
    withWizard([&](Wizard &w) {
        stepTo(w, 6);
        w.LinkPage->LinkPageButton->click();
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().contains(QLatin1String("victim.css\" can't be linked: it is not an HTML page")))
            << messages.last().toStdString();
        EXPECT_TRUE(w.TargettedFiles().isEmpty());
        EXPECT_TRUE(w.LinkPage->LinkedPath->text().isEmpty());
        w.LinkPage->LinkPageButton->click();
        EXPECT_EQ(w.TargettedFiles(), QStringList{site.index});
        stepTo(w, 7);
        w.Next->click();
    });
    EXPECT_EQ(readFile(victim), css);
    EXPECT_TRUE(readFile(site.index).contains("href=\"css/s.css\""));
}

TEST_F(BreadcrumbWizardTest, APlaceholderTypedIntoACrumbShowsInThePreviewAsTyped)
{
    withWizard([&](Wizard &w) {
        clickRow(w, 1);
        w.EditBreadcrumbField->setText(QStringLiteral("^1 and ^0"));
        w.EditBreadCrumbButton->click();
        const QString page = ReadTextFile(w.Preview->pagePath());
        EXPECT_TRUE(page.contains(QStringLiteral(">^1 and ^0</a>"))) << page.toStdString();
    });
}

TEST_F(BreadcrumbWizardTest, ThePreviewShowsLettersOfAnyScriptAsTyped)
{
    withWizard([&](Wizard &w) {
        const QStringList crumbs = {QStringLiteral("\u05e9\u05dc\u05d5\u05dd"), QStringLiteral("caf\u00e9")};
        for (int row = 1; row <= 2; ++row) {
            clickRow(w, row);
            w.EditBreadcrumbField->setText(crumbs.at(row - 1));
            w.EditBreadCrumbButton->click();
        }
        const QString shown = wizardtest::shownTextOnceItHolds(w.Preview, crumbs);
        for (const QString &crumb : crumbs)
            EXPECT_TRUE(shown.contains(crumb)) << shown.toStdString();
    });
}

TEST_F(BreadcrumbWizardTest, CancelAndRemoveLinkNothing)
{
    questions.folders = {site.root, site.root};
    const QByteArray index = readFile(site.index);
    withWizard([&](Wizard &w) {
        stepTo(w, 6);
        w.LinkPage->LinkSiteButton->click();
        w.CancelWizard();
    });
    EXPECT_EQ(active()->GetText(), QStringLiteral("p { color: red }\n"));
    withWizard([&](Wizard &w) {
        stepTo(w, 6);
        w.LinkPage->LinkSiteButton->click();
        w.LinkPage->RemovePageButton->click();
        EXPECT_EQ(w.LinkPage->LinkedPath->text(), QString());
        stepTo(w, 7);
        w.Next->click();
    });
    EXPECT_TRUE(active()->GetText().contains(QStringLiteral("p.breadcrumbs")));
    EXPECT_EQ(readFile(site.index), index);
}

TEST_F(BreadcrumbWizardTest, OpenHandsTheDroppedPageToTheChosenEditorAsOneArgument)
{
    TemporaryPath path;
    const QString record = tempPath(QStringLiteral("argv.txt"));
    const QString editor = path.addRecordingEditor(QStringLiteral("kate"), record);
    const QString page = sitefixture::write(tempPath(QStringLiteral("odd \"name\" --new.html")), "<html></html>");
    withWizard([&](Wizard &w) {
        ASSERT_EQ(w.HtmlPage->HelperAppChooser->count(), 1);
        EXPECT_EQ(w.HtmlPage->HelperAppChooser->currentText(), editor);
        stepTo(w, 6);
        dropOnLinkedPath(w, page);
        EXPECT_EQ(w.LinkPage->LinkedPath->text(), page);
        EXPECT_TRUE(w.TargettedFiles().isEmpty());
        stepTo(w, 7);
        w.HtmlPage->OpenHTMLButton->click();
        EXPECT_TRUE(questions.asked.isEmpty()) << "the dropped page is opened without asking";
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 30000);
    });
    EXPECT_EQ(readFile(record), QByteArray("1\n") + page.toLocal8Bit() + "\n");
}

TEST_F(BreadcrumbWizardTest, WithAFolderShownOpenAsksForThePage)
{
    TemporaryPath path;
    const QString record = tempPath(QStringLiteral("argv.txt"));
    path.addRecordingEditor(QStringLiteral("gedit"), record);
    questions.folders = {site.root};
    questions.openNames = {QString(), site.cafe};
    withWizard([&](Wizard &w) {
        stepTo(w, 6);
        w.LinkPage->LinkSiteButton->click();
        stepTo(w, 7);
        w.HtmlPage->OpenHTMLButton->click();   // cancelled in the page dialog: nothing starts
        w.HtmlPage->OpenHTMLButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 30000);
        EXPECT_EQ(w.LinkPage->LinkedPath->text(), site.root);
        EXPECT_EQ(w.TargettedFiles(), site.htmlPages());
    });
    EXPECT_EQ(readFile(record), QByteArray("1\n") + site.cafe.toLocal8Bit() + "\n");
    EXPECT_EQ(questions.asked.filter(QStringLiteral("open: Link to which page")).size(), 2);
}

TEST_F(BreadcrumbWizardTest, WithoutAnInstalledEditorTheLastPageSaysSoAndNothingStarts)
{
    TemporaryPath path;
    withWizard([&](Wizard &w) {
        EXPECT_EQ(w.HtmlPage->HelperAppChooser->count(), 0);
        stepTo(w, 6);
        dropOnLinkedPath(w, site.index);
        stepTo(w, 7);
        EXPECT_TRUE(w.HtmlPage->HelperNote->text().startsWith(QStringLiteral("No text or HTML editor was found")));
        EXPECT_FALSE(w.HtmlPage->OpenHTMLButton->isEnabled());
        w.HtmlPage->OpenHTMLButton->click();
        EXPECT_TRUE(w.HtmlPage->HelperNote->isVisible());
        EXPECT_TRUE(questions.asked.isEmpty());
    });
}

} // namespace
