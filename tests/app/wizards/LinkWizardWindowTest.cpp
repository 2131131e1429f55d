// The Link Styles Wizard of the real frame: its pages, and the rules it puts after the current statement.

#include "../shell/ProgramFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/Preferences.h"
#include "wizards/LinkWizard.h"
#include "wizards/WizardFields.h"
#include "wizards/WizardSwatch.h"
#include "wizards/frmLinkWizard.h"

namespace {

using programtest::ProgramFixture;

class LinkWizardWindow : public ProgramFixture
{
protected:
    // Opens a sheet with the text and puts the caret at the position.
    void openSheet(const QByteArray &text, qsizetype caret)
    {
        start(writeFile(QStringLiteral("links.css"), text));
        ASSERT_NE(active(), nullptr);
        active()->SetSelection(caret, caret);
        settle();
    }

    static frmLinkWizard *wizardOf(QDialog *dialog)
    {
        auto *wizard = qobject_cast<frmLinkWizard *>(dialog);
        EXPECT_NE(wizard, nullptr);
        return wizard;
    }
    static void pick(QComboBox *list, const char *item)
    {
        const int row = list->findText(QString::fromUtf8(item));
        ASSERT_GE(row, 0) << item;
        list->setCurrentIndex(row);
    }
};

} // namespace

TEST_F(LinkWizardWindow, PagesEnableTheirBorderControlsAndOkInsertsTheRulesAfterTheCurrentStatement)
{
    const QByteArray before = "body {color: red}\n\np {margin: 0}\n";
    openSheet(before, 3);
    ASSERT_TRUE(tool("miWizLink")->isEnabled());

    withModalDialog(
        [&](QDialog *dialog) {
            frmLinkWizard *w = wizardOf(dialog);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Link Wizard..."));
            EXPECT_EQ(w->currentStep(), 0);
            EXPECT_FALSE(w->Previous->isEnabled());
            EXPECT_EQ(w->Next->text(), QStringLiteral("Next"));

            w->Next->click();
            EXPECT_EQ(w->currentStep(), 1);
            EXPECT_TRUE(w->Previous->isEnabled());
            EXPECT_FALSE(w->Normal.underlineColor->isEnabled());
            EXPECT_FALSE(w->Normal.underlineWidthLabel->isEnabled());
            pick(w->Normal.underlineStyle, "dashed (border)");
            EXPECT_TRUE(w->Normal.underlineColor->isEnabled());
            EXPECT_TRUE(w->Normal.underlineWidth->isEnabled());
            w->Normal.underlineColor->setColour(RGBColor(255, 0, 0));
            pick(w->Normal.underlineWidth, "thin");
            pick(w->Normal.underlineStyle, "traditional");
            EXPECT_FALSE(w->Normal.underlineColor->isEnabled());
            pick(w->Normal.underlineStyle, "dashed (border)");

            w->Next->click();
            EXPECT_FALSE(w->Hover.underlineColor->isEnabled());
            pick(w->Hover.underlineStyle, "solid (border)");
            EXPECT_TRUE(w->Hover.underlineColorLabel->isEnabled());
            w->Next->click();
            EXPECT_EQ(w->Next->text(), QStringLiteral("OK"));
            EXPECT_FALSE(w->Visited.underlineWidth->isEnabled());
            w->Previous->click();
            EXPECT_EQ(w->Next->text(), QStringLiteral("Next"));
            w->Next->click();
            EXPECT_EQ(w->Next->text(), QStringLiteral("OK"));
            w->Next->click();
        },
        [&] { trigger("miWizLink"); });

    const QString rules = QStringLiteral("a:link {color: #0000ff;\nborder-bottom: dashed #ff0000 thin}\n\n"
                                         "a:visited {color: #990099;\ntext-decoration: underline}\n\n"
                                         "a:hover {color: #0000ff;\nborder-bottom: solid}");
    const QString text = active()->GetText();
    const qsizetype at = text.indexOf(rules);
    ASSERT_GE(at, 0) << text.toStdString();
    // Set apart from the rules before and after by the statement separator.
    EXPECT_EQ(text.left(at), QStringLiteral("body {color: red}\n\n"));
    EXPECT_EQ(text.mid(at + rules.size()), QStringLiteral("\n\np {margin: 0}\n"));
    // The insertion is one step to undo.
    active()->Undo();
    EXPECT_EQ(active()->GetText(), QString::fromUtf8(before));
}

TEST_F(LinkWizardWindow, ElementListComesFromTheSheetAndCancelChangesNothing)
{
    const QByteArray before = ".nav {color: red}\n\n#menu {margin: 0}\n";
    openSheet(before, 0);
    withModalDialog(
        [&](QDialog *dialog) {
            frmLinkWizard *w = wizardOf(dialog);
            ASSERT_NE(w, nullptr);
            QStringList items;
            for (int i = 0; i < w->ParentNameChooser->count(); ++i)
                items << w->ParentNameChooser->itemText(i);
            EXPECT_EQ(items, QStringList({".nav", "#menu", "p", "ul", "ol"}));
            pick(w->LinkTypeChooser, "descendent links");
            EXPECT_TRUE(w->DescendentLinkFrame->isVisible());
            EXPECT_FALSE(w->ClassLinkFrame->isVisible());
            w->Next->click();
            w->Next->click();
            w->Next->click();
            w->Cancel->click();
        },
        [&] { trigger("miWizLink"); });
    EXPECT_EQ(active()->GetText(), QString::fromUtf8(before));
    EXPECT_FALSE(active()->IsDirty());
}

TEST_F(LinkWizardWindow, DescendentLinksUseTheTypedElement)
{
    openSheet("p {margin: 0}", 0);
    withModalDialog(
        [&](QDialog *dialog) {
            frmLinkWizard *w = wizardOf(dialog);
            ASSERT_NE(w, nullptr);
            pick(w->LinkTypeChooser, "descendent links");
            w->ParentNameChooser->setEditText(QStringLiteral("div.menu"));
            w->Next->click();
            w->ApplyToVisited->click();
            w->Next->click();
            w->Next->click();
            w->Next->click();
        },
        [&] { trigger("miWizLink"); });
    const QString text = active()->GetText();
    EXPECT_TRUE(text.contains(QStringLiteral("div.menu a:link {color: #0000ff;\ntext-decoration: none}\n\n"
                                             "div.menu a:visited {color: #0000ff;\ntext-decoration: none}\n\n"
                                             "div.menu a:hover {")))
        << text.toStdString();
}

TEST_F(LinkWizardWindow, AnElementOrAClassThatMakesNoSelectorIsRefusedInItsField)
{
    struct Case {
        const char *linkType;
        WizardField kind;
        std::vector<const char *> refused;
        const char *reason;   // of the first refused text
        const char *good;
        const char *written;
    };
    const Case cases[] = {
        {"descendent links", WizardField::Selector, {"div[x", "p,", "a:not(", ")", "p, ul", "p::before", "ul >"},
         "[ is never closed", "div[x]", "div[x] a:link {"},
        // A class name is written escaped where a selector cannot hold it as it is: a lone "-" too.
        {"class links", WizardField::ClassName, {"", ".nav", "nav bar"}, "the name of the class", "-",
         "a.\\00002d:link {"},
    };
    for (const Case &c : cases) {
        openSheet("p {margin: 0}\n", 0);
        withModalDialog(
            [&](QDialog *dialog) {
                frmLinkWizard *w = wizardOf(dialog);
                ASSERT_NE(w, nullptr);
                pick(w->LinkTypeChooser, c.linkType);
                QLineEdit *field = c.kind == WizardField::Selector ? w->ParentNameChooser->lineEdit() : w->ClassNameField;
                field->setFocus();
                for (const char *typed : c.refused) {
                    field->selectAll();
                    QTest::keyClick(field, Qt::Key_Backspace);
                    QTest::keyClicks(field, QString::fromLatin1(typed));
                    // Kept as typed, painted (once there is text), the reason in the field, Next held back.
                    EXPECT_EQ(field->text(), QString::fromLatin1(typed));
                    EXPECT_FALSE(w->Next->isEnabled()) << typed;
                    if (*typed)
                        EXPECT_EQ(field->palette().color(QPalette::Text), QColor(255, 0, 0)) << typed;
                    EXPECT_EQ(field->toolTip(), WizardFieldProblem(c.kind, field->text())) << typed;
                    EXPECT_EQ(w->FieldProblem->text(), field->toolTip()) << typed;   // shown beside Next too
                    if (typed == c.refused.front())
                        EXPECT_TRUE(field->toolTip().contains(QString::fromLatin1(c.reason))) << field->toolTip().toStdString();
                }
                field->selectAll();
                QTest::keyClicks(field, QString::fromLatin1(c.good));
                EXPECT_TRUE(w->Next->isEnabled()) << c.good;
                EXPECT_EQ(w->FieldProblem->text(), QString());
                for (int page = 0; page < 4; ++page)
                    w->Next->click();
            },
            [&] { trigger("miWizLink"); });
        const QString text = active()->GetText();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.written))) << text.toStdString();
        active()->SetIsDirty(false);
        program->close();
        program.reset();
        settle();
    }
}

// The element of descendent links is read as browsers read a selector: what they would drop holds the wizard
// back with the reason beside Next; a namespace prefix the sheet declares is taken, and the rules are written.
TEST_F(LinkWizardWindow, TheElementFieldTakesWhatBrowsersKeep)
{
    const QByteArray before = "@namespace svg url(http://www.w3.org/2000/svg);\n\nbody {color: red}\n";
    openSheet(before, before.indexOf("body") + 1);
    withModalDialog(
        [&](QDialog *dialog) {
            frmLinkWizard *w = wizardOf(dialog);
            ASSERT_NE(w, nullptr);
            w->LinkTypeChooser->setCurrentIndex(int(LinkType::Descendent));
            QLineEdit *element = w->ParentNameChooser->lineEdit();
            const std::pair<const char *, const char *> refused[] = {
                {"p:hovr", "pseudo-class :hovr is unknown"},
                {"math|g", "namespace prefix math is not declared"},
                {"li:nth-child(2n+)", ":nth-child() needs"},
            };
            for (const auto &[typed, reason] : refused) {
                element->setFocus();
                element->selectAll();
                QTest::keyClicks(element, QString::fromUtf8(typed));
                EXPECT_FALSE(w->Next->isEnabled()) << typed;
                EXPECT_TRUE(w->FieldProblem->text().contains(QString::fromUtf8(reason)))
                    << typed << ": " << w->FieldProblem->text().toStdString();
            }
            element->selectAll();
            QTest::keyClicks(element, QStringLiteral("svg|g"));
            EXPECT_TRUE(w->Next->isEnabled());
            EXPECT_EQ(w->FieldProblem->text(), QString());
            while (w->isVisible() && w->Next->isEnabled())
                w->Next->click();
        },
        [&] { trigger("miWizLink"); });
    EXPECT_TRUE(active()->GetText().contains(QLatin1String("svg|g a:link")));
}
