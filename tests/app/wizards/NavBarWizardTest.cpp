// The Navigation Bar wizard as a style sheet window's Wizard > Navbar Wizard command shows it: the presets and the
// preview they refresh once each, the pages and the step skipped when the hover style covers the current page,
// the link list, and what Finish inserts into the open sheet (one undo step) or Cancel leaves alone.

#include "app/wizards/WizardProgramFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "document/FormattingSeparators.h"
#include "shell/TextFiles.h"
#include "wizards/BorderWizardControls.h"
#include "wizards/WizardPreviewPane.h"
#include "wizards/WizardSwatch.h"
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
        // Tabs has its own current-page rule, but the box ticked by the last preset stays ticked.
        EXPECT_TRUE(w.ApplyHoverToCurrent->isChecked());
        w.ApplyHoverToCurrent->click();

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
        EXPECT_EQ(w.StepCounter->text(), QStringLiteral("Step 1 of 9"));
        for (int i = 0; i < 5; ++i)
            w.Next->click();
        EXPECT_EQ(w.page(w.currentStep()), w.Step6);
        w.ApplyHoverToCurrent->click();
        EXPECT_EQ(w.StepCounter->text(), QStringLiteral("Step 6 of 8"));
        w.Next->click();
        EXPECT_EQ(w.page(w.currentStep()), w.step8);
        EXPECT_EQ(w.StepCounter->text(), QStringLiteral("Step 7 of 8"));
        w.Previous->click();
        EXPECT_EQ(w.page(w.currentStep()), w.Step6);
        w.Next->click();
        EXPECT_FALSE(w.GetCSS().contains(QStringLiteral("}\n\n#navbar a.current {")));

        w.Next->click();
        EXPECT_EQ(w.page(w.currentStep()), w.Step10);
        EXPECT_EQ(w.Next->text(), QStringLiteral("Finish"));
        EXPECT_EQ(w.HtMLCodeField->toPlainText(), GetHTML(w.state().links));
        w.CopyHTMLButton->click();
        EXPECT_EQ(QApplication::clipboard()->text(), w.HtMLCodeField->toPlainText());
        w.Cancel->click();
    });
    EXPECT_EQ(active()->GetText(), kSheet);   // cancelled: nothing inserted
    EXPECT_FALSE(active()->IsDirty());
}

TEST_F(NavBarWizardTest, TheLinkListAndTheDigitsOnlyFieldsShapeThePreview)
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
        QTest::keyClicks(w.EditLinkField, QStringLiteral("Q&A <b>"));
        w.EditLinkButton->click();
        EXPECT_EQ(w.state().links.at(1), QStringLiteral("Q&A <b>"));
        EXPECT_TRUE(previewText(w).contains(QStringLiteral(">Q&A <b></a>")));

        w.TheLinkList->setCurrentRow(4);
        w.DeleteLinkButton->click();
        EXPECT_EQ(w.TheLinkList->currentRow(), -1);
        EXPECT_FALSE(w.DeleteLinkButton->isEnabled());
        EXPECT_FALSE(w.EditLinkButton->isEnabled());

        for (int i = 0; i < 6; ++i)
            w.Next->click();
        ASSERT_EQ(w.page(w.currentStep()), w.step8);
        QLineEdit *top = w.MarginEditors[1];
        top->clear();
        QTest::keyClicks(top, QStringLiteral("a7"));
        EXPECT_EQ(top->text(), QStringLiteral("7"));
        EXPECT_TRUE(previewText(w).contains(QStringLiteral("margin-top: 7px")));
        QTest::keyClick(top, Qt::Key_Backspace);
        EXPECT_FALSE(previewText(w).contains(QStringLiteral("margin-top:")));
    });
}

} // namespace
