// The Layout Wizard as the program's Wizards > Layout command shows it: paging with the right column page
// passed over, the number fields, the live preview and thumbnail, and what Finish writes and opens, or on
// failure keeps.

#include "app/wizards/WizardProgramFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/Preferences.h"
#include "shell/TextFiles.h"
#include "wizards/LayoutThumbnail.h"
#include "wizards/WizardPreviewPane.h"
#include "wizards/WizardFields.h"
#include "wizards/WizardSwatch.h"
#include "wizards/frmLayoutWizard.h"

namespace {

using Wizard = frmLayoutWizard;

class LayoutWizardTest : public wizardtest::WizardProgramFixture<Wizard>
{
protected:
    LayoutWizardTest() : WizardProgramFixture("miWizLayout") {}

    static void toLastPage(Wizard &w)
    {
        while (!w.onLastStep())
            w.Next->click();
    }
};

TEST_F(LayoutWizardTest, PagesRunInOrderAndTheRightColumnPageIsPassedOverWhenLeftApplies)
{
    withWizard([&](Wizard &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Layout Wizard..."));
        EXPECT_EQ(w.currentStep(), 0);
        EXPECT_EQ(w.ColumnChooser->currentText(), QStringLiteral("three columns"));
        EXPECT_TRUE(w.HeaderChooser->isChecked());
        EXPECT_FALSE(w.FooterChooser->isChecked());
        EXPECT_FALSE(w.Previous->isEnabled());
        EXPECT_EQ(w.StepCounter->text(), QStringLiteral("Step 1 of 7"));
        EXPECT_EQ(w.LeftColumnWidthUnitChooser->count(), 3);
        EXPECT_EQ(w.RightColumnWidthUnitChooser->count(), 2);

        // "one column" still leads through both side column pages.
        w.ColumnChooser->setCurrentIndex(0);
        w.Next->click();
        w.Next->click();
        EXPECT_EQ(w.page(w.currentStep()), w.Step3);
        w.Next->click();
        EXPECT_EQ(w.page(w.currentStep()), w.Step4);
        w.Previous->click();

        w.ApplyLeftToRight->setChecked(true);
        w.Next->click();
        EXPECT_EQ(w.page(w.currentStep()), w.Step5);
        EXPECT_EQ(w.StepCounter->text(), QStringLiteral("Step 4 of 6"));
        w.Previous->click();
        EXPECT_EQ(w.page(w.currentStep()), w.Step3);
        EXPECT_EQ(w.StepCounter->text(), QStringLiteral("Step 3 of 6"));

        toLastPage(w);
        EXPECT_EQ(w.StepCounter->text(), QStringLiteral("Step 6 of 6"));
        EXPECT_EQ(w.Next->text(), QStringLiteral("Finish"));
        EXPECT_FALSE(w.Next->isEnabled());   // no folder chosen yet
        w.Previous->click();
        EXPECT_EQ(w.Next->text(), QStringLiteral("Next"));
        EXPECT_TRUE(w.Next->isEnabled());
    });
}

TEST_F(LayoutWizardTest, NumberFieldsKeepWhatIsTypedAndHoldTheWizardBackUntilItIsANumber)
{
    withWizard([&](Wizard &w) {
        for (QLineEdit *field : {w.HeaderMarginField, w.MainColumnMarginField, w.LeftColumnWidthField,
                                 w.RightColumnWidthField}) {
            const std::string name = field->objectName().toStdString();
            while (w.currentStep() > 0)
                w.Previous->click();
            while (!w.page(w.currentStep())->isAncestorOf(field))
                w.Next->click();
            field->setFocus();
            // Keys are never dropped: "1a-2.3" stays as typed, painted, with its reason, and holds Next back.
            QTest::keyClicks(field, QStringLiteral("1a-2.3"));
            EXPECT_EQ(field->text(), QStringLiteral("1a-2.3")) << name;
            EXPECT_EQ(field->palette().color(QPalette::Text), QColor(255, 0, 0)) << name;
            EXPECT_EQ(field->toolTip(), WizardFieldProblem(WizardField::Number, field->text())) << name;
            EXPECT_FALSE(w.Next->isEnabled()) << name;
            EXPECT_FALSE(GetLayoutCSS(w.settings(), FormattingSeparators::fromSettings()).contains(QStringLiteral("1a")));
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("12"));
            EXPECT_EQ(field->text(), QStringLiteral("12"));
            EXPECT_TRUE(w.Next->isEnabled()) << name;
            EXPECT_NE(field->palette().color(QPalette::Text), QColor(255, 0, 0)) << name;
            // A pasted number too large for a page is kept whole and refused, not cut.
            QGuiApplication::clipboard()->setText(QStringLiteral("99999"));
            field->paste();
            EXPECT_EQ(field->text(), QStringLiteral("1299999")) << name;
            EXPECT_FALSE(w.Next->isEnabled()) << name;
            field->setText(QStringLiteral("12"));
        }
        // Widths beyond 16 bits reach the style sheet on both sides alike.
        w.LeftColumnWidthField->setText(QStringLiteral("40000"));
        w.RightColumnWidthField->setText(QStringLiteral("70000"));
        const QString css = GetLayoutCSS(w.settings(), FormattingSeparators::fromSettings());
        EXPECT_TRUE(css.contains(QStringLiteral("margin-right:  70000px;\nmargin-left:  40000px"))) << qPrintable(css);
    });
}

TEST_F(LayoutWizardTest, ChangesReachThePreviewAndTheThumbnail)
{
    withWizard([&](Wizard &w) {
        const QString first = w.Preview->pagePath();
        EXPECT_TRUE(ReadTextFile(first).contains(QStringLiteral("div#leftcolumn {padding: 2%;")));
        w.FooterChooser->setChecked(true);
        const QString second = w.Preview->pagePath();
        EXPECT_NE(second, first);
        const QString page = ReadTextFile(second);
        EXPECT_TRUE(page.contains(QStringLiteral("div#footer {padding: 2%;"))) << qPrintable(page);
        EXPECT_TRUE(page.contains(QStringLiteral("This is the footer")));
        EXPECT_TRUE(w.LayoutThumbnailView->settings().footer);
        EXPECT_TRUE(w.LayoutThumbnailView->isVisible());

        w.MainColumnBorderStyleChooser->setCurrentText(QStringLiteral("dashed"));
        w.MainColumnBorderEdgeChooser->setCurrentIndex(2);
        EXPECT_TRUE(ReadTextFile(w.Preview->pagePath()).contains(QStringLiteral("border-right: dashed}")));
        w.ColumnChooser->setCurrentIndex(0);
        EXPECT_EQ(w.LayoutThumbnailView->settings().columns, LayoutColumns::One);
    });
}

TEST_F(LayoutWizardTest, FinishWritesTheLinkedSiteAndOpensTheSheet)
{
    withWizard([&](Wizard &w) {
        w.FooterChooser->setChecked(true);
        w.CSSFileName->setText(QStringLiteral("mysite"));
        toLastPage(w);
        w.SiteLocation->setText(site);
        w.UpdateControls();
        ASSERT_TRUE(w.Next->isEnabled());
        w.Next->click();
        EXPECT_FALSE(w.isVisible());
    });
    const QString folder = QDir(site).filePath(QStringLiteral("mysite"));
    const QString sheet = QDir(folder).filePath(QStringLiteral("mysite.css"));
    const QString page = QDir(folder).filePath(QStringLiteral("index.html"));
    const QString text = ReadTextFile(sheet);
    EXPECT_TRUE(text.startsWith(QStringLiteral("body {margin: 0;"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("div#footer {padding: 2%;\ntext-align: center;\nclear: both}")));
    EXPECT_TRUE(ReadTextFile(page).contains(QStringLiteral("href=\"mysite.css\"")));
    EXPECT_TRUE(ReadTextFile(page).contains(QStringLiteral("This is the footer")));
    EXPECT_EQ(GetPreviewFile(), page);
    ASSERT_NE(active(), nullptr);
    EXPECT_EQ(active()->GetFile(), sheet);
    EXPECT_EQ(active()->GetText(), text);
}

TEST_F(LayoutWizardTest, AnExistingFolderOrBadNameIsShownAndTheWizardStaysOpen)
{
    const QString mine = QDir(site).filePath(QStringLiteral("style/notes.txt"));
    QDir().mkpath(QDir(site).filePath(QStringLiteral("style")));
    QFile notes(mine);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("mine");
    notes.close();
    const int before = int(program->openDocuments().size());
    withWizard([&](Wizard &w) {
        toLastPage(w);
        // Without a folder Finish is held, and says why beside it.
        EXPECT_FALSE(w.Next->isEnabled());
        EXPECT_TRUE(w.FieldProblem->text().contains(QLatin1String("folder"))) << qPrintable(w.FieldProblem->text());
        w.SiteLocation->setText(site);
        w.UpdateControls();
        EXPECT_EQ(w.FieldProblem->text(), QString());
        w.Next->click();
        EXPECT_TRUE(w.isVisible());
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().contains(QStringLiteral("already a folder"))) << qPrintable(messages.last());

        w.CSSFileName->setText(QStringLiteral("../out"));
        w.Next->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(messages.last().contains(QStringLiteral("can't be used"))) << qPrintable(messages.last());

        // A name that is only its extension is no name: ".css" is not the chosen folder, ".html" no hidden page.
        const struct { QLineEdit *field; const char *typed; const char *said; } names[] = {
            {w.CSSFileName, ".css", "Type a style sheet name."},
            {w.HTMLFileName, ".html", "Type a HTML file name."},
            // blanks alone would make a folder " " holding " .css"
            {w.CSSFileName, " ", "Type a style sheet name."},
            {w.CSSFileName, "   .css", "Type a style sheet name."},
        };
        for (const auto &name : names) {
            w.CSSFileName->setText(QStringLiteral("fresh"));
            w.HTMLFileName->setText(QStringLiteral("index"));
            name.field->selectAll();
            name.field->setFocus();
            QTest::keyClicks(name.field, QString::fromLatin1(name.typed));
            w.Next->click();
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(messages.last(), QString::fromLatin1(name.said));
        }
        w.Cancel->click();
    });
    EXPECT_EQ(int(program->openDocuments().size()), before);
    EXPECT_EQ(readFile(mine), QByteArray("mine"));
    EXPECT_EQ(QDir(site).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("style")});
    EXPECT_FALSE(QFileInfo::exists(tempPath(QStringLiteral("out"))));
}

} // namespace
