// The Navigation Bar wizard as a style sheet window's Wizard > Navbar Wizard command shows it: the presets and the
// preview they refresh once each, the pages and the step skipped when the hover style covers the current page,
// the link list, what Finish inserts into the open sheet (one undo step) and the pages it links the sheet into, or
// what Cancel leaves alone; the bar's HTML and the page opened in a stand-in editor found on a PATH of the test's
// own.

#include "app/wizards/TemporaryPath.h"
#include "app/wizards/WizardProgramFixture.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/publishing/SiteFixture.h"
#include "document/FormattingSeparators.h"
#include "shell/Preferences.h"
#include "shell/TextFiles.h"
#include "wizards/BorderWizardControls.h"
#include "app/wizards/PreviewInEngine.h"
#include "wizards/WizardPreviewPane.h"
#include "wizards/WizardSwatch.h"
#include "wizards/WizardTargetPages.h"
#include "wizards/WizardFields.h"
#include "wizards/frmNavBarWizard.h"

namespace {

using Wizard = frmNavBarWizard;

const QString kSheet = QStringLiteral("p {color: red}\n\nh1 {font-size: 2em}\n");

class NavBarWizardTest : public wizardtest::WizardProgramFixture<Wizard>
{
protected:
    NavBarWizardTest() : WizardProgramFixture("miWizNavbar") {}

    // The wizard works on an open sheet: the program starts with one.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        start(writeFile(QStringLiteral("site.css"), kSheet.toUtf8()));
        ASSERT_NE(active(), nullptr);
    }


    static void choosePreset(Wizard &w, const QString &name)
    {
        const QList<QListWidgetItem *> items = w.TemplatesList->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        w.TemplatesList->setCurrentItem(items.first());
    }

    static void finish(Wizard &w)
    {
        while (w.isVisible())
            w.Next->click();
    }

    static QString previewText(Wizard &w) { return ReadTextFile(w.Preview->pagePath()); }

    static void stepTo(Wizard &w, QWidget *target)
    {
        for (int i = 0; i < w.stepCount() && w.page(w.currentStep()) != target; ++i)
            w.Next->click();
        ASSERT_EQ(w.page(w.currentStep()), target);
    }
};

TEST_F(NavBarWizardTest, APresetLoadsWithOnePreviewAndFinishInsertsItsRulesAfterTheCurrentStatement)
{
    QString expected;
    withWizard([&](Wizard &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Navbar Wizard..."));
        EXPECT_GE(w.TemplatesList->count(), 8);
        EXPECT_EQ(w.TemplatesList->currentRow(), 0);
        EXPECT_FALSE(w.SettingUp());
        EXPECT_EQ(w.previewsShown(), 1);   // opening the wizard and its first preset: one preview

        choosePreset(w, QStringLiteral("Classic Blue.css"));
        EXPECT_EQ(w.previewsShown(), 2);   // a whole preset, one refresh
        EXPECT_EQ(w.NavbarBackgroundColorChooser->colour(), RGBColor(51, 102, 153));
        EXPECT_EQ(w.NavbarFontFamilyChooser->currentText(), QStringLiteral("Verdana, Helvetica, Arial, sans-serif"));
        EXPECT_EQ(w.NavbarBorderEdgeChooser->currentText(), QStringLiteral("just the bottom"));
        EXPECT_TRUE(w.ApplyHoverToCurrent->isChecked());
        EXPECT_EQ(w.MarginEditors[4]->text(), QStringLiteral("10"));
        EXPECT_TRUE(previewText(w).contains(QStringLiteral("body {text-align: center} div#navbar {")));
        EXPECT_TRUE(previewText(w).contains(GetHTML(w.state().links)));

        // A preset's border on the links reaches their tabs, marked.
        choosePreset(w, QStringLiteral("Tabs.css"));
        EXPECT_EQ(w.Link.borders->GetStyleValue(QStringLiteral("all")), QStringLiteral("solid"));
        EXPECT_EQ(w.Link.borders->BorderTab->tabText(0), QStringLiteral("*all"));
        EXPECT_EQ(w.CurrentPage.borders->GetColorValue(QStringLiteral("bottom")), QStringLiteral("ffffff"));
        // Tabs has its own current-page rule: the box Classic Blue ticked is cleared with the rest.
        EXPECT_FALSE(w.ApplyHoverToCurrent->isChecked());

        choosePreset(w, QStringLiteral("Classic Blue.css"));
        expected = w.GetCSS();
        finish(w);
    });
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(active()->GetText(), QStringLiteral("p {color: red}\n\n") + expected
                                       + QStringLiteral("\n\nh1 {font-size: 2em}\n"));
    EXPECT_TRUE(active()->IsDirty());
    active()->Undo();
    EXPECT_EQ(active()->GetText(), kSheet);
}

TEST_F(NavBarWizardTest, PagesSkipTheCurrentPageStyleWhileHoverCoversItAndTheLastShowsTheHTML)
{
    withWizard([&](Wizard &w) {
        choosePreset(w, QStringLiteral("Tabs.css"));
        if (w.ApplyHoverToCurrent->isChecked())
            w.ApplyHoverToCurrent->click();
        EXPECT_EQ(w.StepCounter->text(), QStringLiteral("Step 1 of 10"));
        for (int i = 0; i < 5; ++i)
            w.Next->click();
        EXPECT_EQ(w.page(w.currentStep()), w.Step6);
        w.ApplyHoverToCurrent->click();
        EXPECT_EQ(w.StepCounter->text(), QStringLiteral("Step 6 of 9"));
        w.Next->click();
        EXPECT_EQ(w.page(w.currentStep()), w.step8);
        EXPECT_EQ(w.StepCounter->text(), QStringLiteral("Step 7 of 9"));
        w.Previous->click();
        EXPECT_EQ(w.page(w.currentStep()), w.Step6);
        w.Next->click();
        EXPECT_FALSE(w.GetCSS().contains(QStringLiteral("}\n\n#navbar a.current {")));

        // Leaving the margins page puts the bar's HTML on the last page.
        EXPECT_TRUE(w.HtMLCodeField->toPlainText().isEmpty());
        w.Next->click();
        EXPECT_EQ(w.page(w.currentStep()), w.Step9);
        EXPECT_EQ(w.StepCounter->text(), QStringLiteral("Step 8 of 9"));
        EXPECT_EQ(w.HtMLCodeField->toPlainText(), GetHTML(w.state().links));
        EXPECT_EQ(w.Next->text(), QStringLiteral("Next"));
        w.Next->click();
        EXPECT_EQ(w.page(w.currentStep()), w.Step10);
        EXPECT_EQ(w.StepCounter->text(), QStringLiteral("Step 9 of 9"));
        EXPECT_EQ(w.Next->text(), QStringLiteral("Finish"));
        w.Previous->click();
        EXPECT_EQ(w.Next->text(), QStringLiteral("Next"));
        w.Next->click();
        EXPECT_EQ(w.HtMLCodeField->toPlainText(), GetHTML(w.state().links));
        w.CopyHTMLButton->click();
        EXPECT_EQ(QApplication::clipboard()->text(), w.HtMLCodeField->toPlainText());
        w.Cancel->click();
    });
    EXPECT_EQ(active()->GetText(), kSheet);   // cancelled: nothing inserted
    EXPECT_FALSE(active()->IsDirty());
}

TEST_F(NavBarWizardTest, ThePreviewShowsLettersOfAnyScriptAsTyped)
{
    withWizard([&](Wizard &w) {
        w.Next->click();
        const QStringList links = {QStringLiteral("\u05e9\u05dc\u05d5\u05dd"), QStringLiteral("caf\u00e9")};
        for (int row = 1; row <= 2; ++row) {
            w.TheLinkList->setCurrentRow(row);
            w.EditLinkField->setText(links.at(row - 1));
            w.EditLinkButton->click();
        }
        EXPECT_EQ(w.state().links.mid(1, 2), links);
        const QString shown = wizardtest::shownTextOnceItHolds(w.Preview, links);
        for (const QString &link : links)
            EXPECT_TRUE(shown.contains(link)) << shown.toStdString();
    });
}

TEST_F(NavBarWizardTest, TheLinkListAndTheNumberFieldsShapeThePreview)
{
    withWizard([&](Wizard &w) {
        w.Next->click();
        EXPECT_FALSE(w.DeleteLinkButton->isEnabled());
        EXPECT_FALSE(w.EditLinkButton->isEnabled());
        w.AddLinkButton->click();
        EXPECT_EQ(w.state().links, (QStringList{"home", "products", "services", "section 3", "about us"}));

        w.TheLinkList->setCurrentRow(1);
        EXPECT_TRUE(w.DeleteLinkButton->isEnabled());
        EXPECT_FALSE(w.EditLinkButton->isEnabled());   // nothing typed to put in
        // The text is the user's own markup and goes in unchanged, so long as it closes what it opens: an
        // element left open would run on past its link into the rest of the page.
        QTest::keyClicks(w.EditLinkField, QStringLiteral("Q&A <b>"));
        EXPECT_FALSE(w.EditLinkButton->isEnabled());
        QTest::keyClicks(w.EditLinkField, QStringLiteral("new</b>"));
        EXPECT_TRUE(w.EditLinkButton->isEnabled());
        w.EditLinkButton->click();
        EXPECT_EQ(w.state().links.at(1), QStringLiteral("Q&A <b>new</b>"));
        EXPECT_TRUE(previewText(w).contains(QStringLiteral(">Q&A <b>new</b></a>")));

        // Remove shows the entry that moved into the place, so Edit renames that one and not the removed text.
        w.TheLinkList->setCurrentRow(2);
        emit w.TheLinkList->itemClicked(w.TheLinkList->item(2));
        EXPECT_EQ(w.EditLinkField->text(), QStringLiteral("services"));
        w.DeleteLinkButton->click();
        EXPECT_EQ(w.TheLinkList->currentRow(), 2);
        EXPECT_EQ(w.EditLinkField->text(), QStringLiteral("section 3"));
        w.EditLinkField->setText(QStringLiteral("news"));
        w.EditLinkButton->click();
        EXPECT_EQ(w.state().links, (QStringList{"home", "Q&A <b>new</b>", "news", "about us"}));

        w.TheLinkList->setCurrentRow(3);
        w.DeleteLinkButton->click();
        EXPECT_EQ(w.TheLinkList->currentRow(), -1);
        EXPECT_TRUE(w.EditLinkField->text().isEmpty());
        EXPECT_FALSE(w.DeleteLinkButton->isEnabled());
        EXPECT_FALSE(w.EditLinkButton->isEnabled());

        for (int i = 0; i < 6; ++i)
            w.Next->click();
        ASSERT_EQ(w.page(w.currentStep()), w.step8);
        QLineEdit *top = w.MarginEditors[1];
        top->clear();
        top->setFocus();
        QTest::keyClicks(top, QStringLiteral("7"));
        EXPECT_TRUE(previewText(w).contains(QStringLiteral("margin-top: 7px")));
        EXPECT_TRUE(w.Next->isEnabled());
        QTest::keyClick(top, Qt::Key_Backspace);
        EXPECT_FALSE(previewText(w).contains(QStringLiteral("margin-top:")));
        // The margin and padding fields take digits only: every other key is discarded as it is typed, and text
        // holding one (pasted, dropped) is not taken at all.
        const struct {
            QString typed;
            QString kept;
        } keys[] = {{QStringLiteral("a7"), QStringLiteral("7")}, {QStringLiteral("-5"), QStringLiteral("5")},
                    {QStringLiteral("7;"), QStringLiteral("7")}, {QStringLiteral("1e3"), QStringLiteral("13")},
                    {QStringLiteral("px"), QString()}};
        for (const auto &k : keys) {
            top->selectAll();
            QTest::keyClick(top, Qt::Key_Backspace);
            QTest::keyClicks(top, k.typed);
            EXPECT_EQ(top->text(), k.kept) << k.typed.toStdString();
            EXPECT_TRUE(w.Next->isEnabled()) << k.typed.toStdString();
            EXPECT_EQ(previewText(w).contains(QStringLiteral("margin-top: %1px").arg(k.kept)), !k.kept.isEmpty());
            top->insert(QStringLiteral("-1;"));
            EXPECT_EQ(top->text(), k.kept) << "pasted text holding other characters is not taken";
        }
        for (const auto &fields : {w.MarginEditors, w.PaddingEditors}) {
            for (QLineEdit *field : fields) {
                field->clear();
                field->setFocus();
                QTest::keyClicks(field, QStringLiteral("x-;2"));
                EXPECT_EQ(field->text(), QStringLiteral("2")) << field->objectName().toStdString();
                field->clear();
            }
        }
        // Digits beyond what the field takes are kept as typed, painted with their reason, and hold Next back.
        top->setFocus();
        QTest::keyClicks(top, QStringLiteral("99999999999"));
        EXPECT_EQ(top->text(), QStringLiteral("99999999999"));
        EXPECT_EQ(top->palette().color(QPalette::Text), QColor(255, 0, 0));
        EXPECT_EQ(top->toolTip(), WizardFieldProblem(WizardField::Number, top->text()));
        // Beside Next, the reason of the field being typed in, by its name.
        EXPECT_EQ(w.FieldProblem->text(), top->accessibleName() + QStringLiteral(": ") + top->toolTip());
        EXPECT_FALSE(w.Next->isEnabled());
        EXPECT_FALSE(previewText(w).contains(QStringLiteral("margin-top:")));
        top->clear();
        EXPECT_TRUE(w.Next->isEnabled());
    });
}

TEST_F(NavBarWizardTest, EachPresetGivesTheSameRulesWhicheverPresetWasLoadedBefore)
{
    withWizard([&](Wizard &w) {
        const QStringList presets = NavbarPresetFiles(NavbarPresetFolder());
        ASSERT_GE(presets.size(), 8);
        const FormattingSeparators separators = FormattingSeparators::fromSettings();
        for (const QString &preset : presets) {
            NavbarState alone;
            LoadNavbarPreset(alone, ReadTextFile(preset));
            const QString expected = ::GetCSS(alone, separators);
            for (const QString &before : presets) {
                choosePreset(w, QFileInfo(before).fileName());
                choosePreset(w, QFileInfo(preset).fileName());
                EXPECT_EQ(w.GetCSS(), expected) << QFileInfo(before).fileName().toStdString() << " then "
                                                << QFileInfo(preset).fileName().toStdString();
            }
        }
    });
}

TEST_F(NavBarWizardTest, EveryBorderEditRefreshesThePreview)
{
    withWizard([&](Wizard &w) {
        choosePreset(w, QStringLiteral("Dark Strip.css"));
        struct Case { BorderPropertiesWizardCtl *borders; const char *side; bool style; const char *value; const char *shown; };
        const Case cases[] = {
            {w.Link.borders, "all", true, "dotted", "border: dotted"},
            {w.Link.borders, "all", false, "thick", "border: dotted thick"},
            {w.Hover.borders, "left", true, "double", "border-left: double"},
            {w.CurrentPage.borders, "bottom", true, "groove", "border-bottom: groove"},
        };
        for (const Case &c : cases) {
            BorderValuesWizardEditor *side = c.borders->editor(QString::fromLatin1(c.side));
            QComboBox *list = c.style ? side->StyleEditor : side->WidthEditor;
            const int row = list->findText(QString::fromLatin1(c.value));
            ASSERT_GE(row, 0) << c.value;
            const int shown = w.previewsShown();
            list->setCurrentIndex(row);
            emit list->activated(row);   // as a choice from the list
            EXPECT_EQ(w.previewsShown(), shown + 1) << c.value;
            EXPECT_TRUE(previewText(w).contains(QString::fromLatin1(c.shown))) << c.shown;
        }
    });
}

TEST_F(NavBarWizardTest, MarkupTypedIntoAFieldStaysInsideThePreviewsStyleElement)
{
    withWizard([&](Wizard &w) {
        w.NavbarWidthField->setText(QStringLiteral("1}</style><h1>INJECTED</h1>"));
        const QString page = previewText(w);
        EXPECT_EQ(page.count(QStringLiteral("<style"), Qt::CaseInsensitive), 1) << page.toStdString();
        EXPECT_EQ(page.count(QStringLiteral("</style"), Qt::CaseInsensitive), 1) << page.toStdString();
        EXPECT_GT(page.indexOf(QStringLiteral("</style")), page.indexOf(QStringLiteral("INJECTED")));
    });
}

// Link Page and Link Site gather the pages Finish links the sheet into; Clear lets go of them.
class NavBarWizardLinkTest : public NavBarWizardTest
{
protected:
    void SetUp() override
    {
        NavBarWizardTest::SetUp();
        web = sitefixture::buildSite(tempPath(QStringLiteral("web")));
    }
    sitefixture::Site web;
};

TEST_F(NavBarWizardLinkTest, FinishInsertsTheBarAndLinksTheSheetIntoEveryPageGathered)
{
    SaveAllPreviewFiles({});
    const QString pages = web.root + QStringLiteral("/pages");
    questions.openNames = {web.index};
    questions.folders = {pages};
    const QByteArray fragment = readFile(web.fragment);
    QString css;
    withWizard([&](Wizard &w) {
        stepTo(w, w.Step9);
        EXPECT_EQ(w.LinkPage->RemovePageButton->objectName(), QStringLiteral("ClearLinkedButton"));
        EXPECT_EQ(w.LinkPage->RemovePageButton->text(), QStringLiteral("Clear"));
        EXPECT_FALSE(w.LinkPage->LinkedPath->acceptDrops());
        w.LinkPage->LinkPageButton->click();
        EXPECT_EQ(w.LinkPage->LinkedPath->text(), web.index);
        w.LinkPage->LinkSiteButton->click();   // added after the page, not in place of it
        EXPECT_EQ(w.LinkPage->LinkedPath->text(), pages);
        // The link in the folder to a page outside it (in a hidden folder of the site) leads out of it.
        EXPECT_EQ(w.TargettedFiles(), (QStringList{web.index, web.cafe, web.xhtml, web.styled}));
        css = w.GetCSS();
        finish(w);
    });
    EXPECT_TRUE(active()->GetText().contains(css));
    for (const QString &page : {web.index, web.cafe, web.styled})
        EXPECT_TRUE(readFile(page).contains("site.css\"")) << page.toStdString();
    EXPECT_EQ(readFile(web.fragment), fragment);
    EXPECT_FALSE(readFile(web.alias).contains("site.css")) << "the page outside the folder is left alone";
    // The first page gathered joins the preview pages; the page being previewed stays the current one.
    EXPECT_TRUE(GetAllPreviewFiles().contains(web.index));
    EXPECT_EQ(GetPreviewFile(), GetDefaultPreviewFile());

    // The rules are one undo step; the pages keep their link.
    active()->Undo();
    EXPECT_EQ(active()->GetText(), kSheet);
}

TEST_F(NavBarWizardLinkTest, ClearAndCancelLinkNothing)
{
    questions.folders = {web.root, web.root};
    const QByteArray index = readFile(web.index);
    withWizard([&](Wizard &w) {
        stepTo(w, w.Step9);
        w.LinkPage->LinkSiteButton->click();
        EXPECT_EQ(w.TargettedFiles(), web.htmlPages());
        w.Cancel->click();
    });
    EXPECT_EQ(active()->GetText(), kSheet);
    withWizard([&](Wizard &w) {
        stepTo(w, w.Step9);
        w.LinkPage->LinkSiteButton->click();
        w.LinkPage->RemovePageButton->click();
        EXPECT_EQ(w.LinkPage->LinkedPath->text(), QString());
        EXPECT_TRUE(w.TargettedFiles().isEmpty());
        finish(w);
    });
    EXPECT_TRUE(active()->GetText().contains(QStringLiteral("div#navbar {")));
    EXPECT_EQ(readFile(web.index), index);
}

TEST_F(NavBarWizardLinkTest, OpenHandsThePageChosenToTheEditorOrAsksWhenAFolderIsShown)
{
    wizardtest::TemporaryPath path;
    const QString record = tempPath(QStringLiteral("argv.txt"));
    const QString editor = path.addRecordingEditor(QStringLiteral("mousepad"), record);
    questions.openNames = {web.cafe};
    questions.folders = {web.root};
    withWizard([&](Wizard &w) {
        ASSERT_EQ(w.HtmlPage->HelperAppChooser->count(), 1);
        EXPECT_EQ(w.HtmlPage->HelperAppChooser->currentText(), editor);
        stepTo(w, w.Step9);
        w.LinkPage->LinkPageButton->click();
        stepTo(w, w.Step10);
        EXPECT_TRUE(w.HtmlPage->OpenHTMLButton->isEnabled());
        w.HtmlPage->OpenHTMLButton->click();
        EXPECT_EQ(questions.asked.filter(QStringLiteral("open: ")).size(), 1) << "the linked page opens unasked";
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 30000);
        EXPECT_EQ(readFile(record), QByteArray("1\n") + web.cafe.toLocal8Bit() + "\n");
        QFile::remove(record);

        // With a folder shown, Open asks for the page; a cancel starts nothing.
        w.Previous->click();
        w.LinkPage->LinkSiteButton->click();
        w.Next->click();
        w.HtmlPage->OpenHTMLButton->click();
        EXPECT_EQ(questions.asked.filter(QStringLiteral("open: Link to which page")).size(), 2);
        QTest::qWait(200);
        EXPECT_FALSE(QFile::exists(record));
    });
}

TEST_F(NavBarWizardLinkTest, WithoutAnInstalledEditorOpenIsDisabledAndThePageSaysWhy)
{
    wizardtest::TemporaryPath path;
    withWizard([&](Wizard &w) {
        stepTo(w, w.Step10);
        EXPECT_EQ(w.HtmlPage->HelperAppChooser->count(), 0);
        EXPECT_FALSE(w.HtmlPage->OpenHTMLButton->isEnabled());
        EXPECT_TRUE(w.HtmlPage->HelperNote->text().startsWith(QStringLiteral("No text or HTML editor was found")));
        EXPECT_TRUE(w.HtmlPage->HelperNote->isVisible());
    });
}

} // namespace

namespace {

// A link text the page cannot take says why beside Next, as plain text (the example markup in it shows as typed),
// while Edit stays off. The sheet's families are offered as the sheet's declarations give them: a var() list, and
// a list written over several lines as one entry.
TEST_F(NavBarWizardTest, ARefusedLinkTextSaysWhyBesideNext)
{
    active()->SetText(QStringLiteral(":root { --brand-font: Georgia; }\nbody { font-family: var(--brand-font); }\n"
                                     "h1 { font-family:\n  \"Open Sans\",\n  serif; }\n"));
    settle();
    withWizard([&](Wizard &w) {
        for (const char *family : {"var(--brand-font)", "\"Open Sans\", serif"})
            EXPECT_GE(w.NavbarFontFamilyChooser->findText(QString::fromUtf8(family)), 0) << family;
        stepTo(w, w.Step2);
        w.TheLinkList->setCurrentRow(1);
        w.EditLinkField->setFocus();
        w.EditLinkField->selectAll();
        QTest::keyClicks(w.EditLinkField, QStringLiteral("<b/>svc"));
        EXPECT_FALSE(w.EditLinkButton->isEnabled());
        EXPECT_EQ(w.FieldProblem->textFormat(), Qt::PlainText);
        EXPECT_TRUE(w.FieldProblem->text().contains(QLatin1String("<b/> does not close itself")))
            << w.FieldProblem->text().toStdString();
        // The tooltip shows the same words, its markup not taken as rich text.
        EXPECT_TRUE(w.EditLinkField->toolTip().contains(QLatin1String("&lt;b/&gt;"))) << w.EditLinkField->toolTip().toStdString();
        // A tag's name runs to a blank, "/" or ">", as a browser reads it: "<b=x>" is no b element.
        w.EditLinkField->selectAll();
        QTest::keyClicks(w.EditLinkField, QStringLiteral("<b=x>ok</b>"));
        EXPECT_FALSE(w.EditLinkButton->isEnabled());
        EXPECT_TRUE(w.FieldProblem->text().contains(QLatin1String("would break the page")))
            << w.FieldProblem->text().toStdString();
        w.EditLinkField->selectAll();
        QTest::keyClicks(w.EditLinkField, QStringLiteral("<b>svc</b>"));
        EXPECT_TRUE(w.EditLinkButton->isEnabled());
        EXPECT_EQ(w.FieldProblem->text(), QString());
    });
}

} // namespace
