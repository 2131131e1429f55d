// Where the rule wizards of the Wizard menu (Link Styles, Breadcrumb, Navbar) put what they generate: every one
// after the caret's statement, after the whole block when the caret is on an @media head, one statement separator
// from the rules before and after, as one undo step. The whole text is compared.

#include "app/shell/ProgramFixture.h"

#include <QPushButton>

#include "wizards/FRMBreadcrumbWizard.h"
#include "wizards/frmLinkWizard.h"
#include "wizards/frmNavBarWizard.h"

namespace {

using programtest::ProgramFixture;

const QString kSheet = QStringLiteral("@media print {\n  p {color: black}\n}\n\nbody {color: red}\n\nh1 {margin: 0}\n");

struct WizardTool {
    const char *tool;
    QString (*css)(QDialog *wizard);
};

template <class Wizard>
QString cssOf(QDialog *dialog)
{
    auto *wizard = qobject_cast<Wizard *>(dialog);
    return wizard ? wizard->GetCSS() : QString();
}

const WizardTool kTools[] = {
    {"miWizLink", cssOf<frmLinkWizard>},
    {"miWizBreadCrumb", cssOf<FRMBreadcrumbWizard>},
    {"miWizNavbar", cssOf<frmNavBarWizard>},
};

struct CaretCase {
    const char *where;
    qsizetype caret;
    // The sheet with R where the rules go.
    QString expected;
};

const CaretCase kCarets[] = {
    {"on the @media head", 3,
     QStringLiteral("@media print {\n  p {color: black}\n}\n\nR\n\nbody {color: red}\n\nh1 {margin: 0}\n")},
    {"in the middle", kSheet.indexOf(QLatin1String("color: red")),
     QStringLiteral("@media print {\n  p {color: black}\n}\n\nbody {color: red}\n\nR\n\nh1 {margin: 0}\n")},
    {"on the last rule", kSheet.indexOf(QLatin1String("h1")),
     QStringLiteral("@media print {\n  p {color: black}\n}\n\nbody {color: red}\n\nh1 {margin: 0}\n\nR")},
};

class WizardRulesInsertion : public ProgramFixture
{
};

TEST_F(WizardRulesInsertion, EveryRuleWizardPutsItsRulesAfterTheStatementSetApartByTheSeparator)
{
    start(writeFile(QStringLiteral("sheet.css"), kSheet.toUtf8()));
    ASSERT_NE(active(), nullptr);
    for (const WizardTool &wizard : kTools) {
        for (const CaretCase &c : kCarets) {
            active()->SetText(kSheet);
            active()->SetSelection(c.caret, c.caret);
            settle();
            QString css;
            withModalDialog(
                [&](QDialog *dialog) {
                    css = wizard.css(dialog);
                    auto *frame = qobject_cast<WizardFrame *>(dialog);
                    ASSERT_NE(frame, nullptr);
                    while (frame->isVisible())
                        frame->Next->click();
                },
                [&] { trigger(wizard.tool); });
            ASSERT_FALSE(css.isEmpty()) << wizard.tool;
            QString expected = c.expected;
            expected.replace(QStringLiteral("R"), css);
            EXPECT_EQ(active()->GetText(), expected) << wizard.tool << " " << c.where;
            active()->Undo();
            EXPECT_EQ(active()->GetText(), kSheet) << wizard.tool << " " << c.where;
        }
    }
}

TEST_F(WizardRulesInsertion, TheLinkAndNavbarWizardsWaitForAnOpenSheet)
{
    start(writeFile(QStringLiteral("sheet.css"), kSheet.toUtf8()));
    ASSERT_NE(active(), nullptr);
    for (const char *name : {"miWizLink", "miWizNavbar"})
        EXPECT_TRUE(tool(name)->isEnabled()) << name;
    active()->SetIsDirty(false);
    trigger("miFCloseWindow");
    ASSERT_EQ(active(), nullptr);
    for (const char *name : {"miWizLink", "miWizNavbar"})
        EXPECT_FALSE(tool(name)->isEnabled()) << name;
    trigger("miFNew");
    ASSERT_NE(active(), nullptr);
    for (const char *name : {"miWizLink", "miWizNavbar"})
        EXPECT_TRUE(tool(name)->isEnabled()) << name;
}

} // namespace
