// Where the rule wizards of the Wizard menu (Link Styles, Breadcrumb, Navbar) put what they generate: every one
// after the caret's statement, after the whole block when the caret is on an @media head, one statement separator
// from the rules before and after, as one undo step. The whole text is compared.

#include "app/shell/ProgramFixture.h"

#include <QPushButton>

#include "model/qnStyleSheet.h"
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
     QStringLiteral("@media print {\n  p {color: black}\n}\n\nbody {color: red}\n\nh1 {margin: 0}\n\nR\n")},
};

class WizardRulesInsertion : public ProgramFixture
{
protected:
    // Runs the wizard on kSheet with the caret at the position and finishes it untouched: the rules it made.
    QString runWizard(const WizardTool &wizard, qsizetype caret)
    {
        active()->SetText(kSheet);
        active()->SetSelection(caret, caret);
        settle();
        return finishWizard(wizard);
    }
    // Runs the wizard on the front window as it stands and finishes it untouched: the rules it made.
    QString finishWizard(const WizardTool &wizard)
    {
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
        return css;
    }
};

TEST_F(WizardRulesInsertion, EveryRuleWizardPutsItsRulesAfterTheStatementSetApartByTheSeparator)
{
    start(writeFile(QStringLiteral("sheet.css"), kSheet.toUtf8()));
    ASSERT_NE(active(), nullptr);
    for (const WizardTool &wizard : kTools) {
        for (const CaretCase &c : kCarets) {
            const QString css = runWizard(wizard, c.caret);
            ASSERT_FALSE(css.isEmpty()) << wizard.tool;
            QString expected = c.expected;
            expected.replace(QStringLiteral("R"), css);
            EXPECT_EQ(active()->GetText(), expected) << wizard.tool << " " << c.where;
            active()->Undo();
            EXPECT_EQ(active()->GetText(), kSheet) << wizard.tool << " " << c.where;
        }
    }
}

TEST_F(WizardRulesInsertion, InsideAnAtMediaBlockTheRulesTakeTheBlocksIndentation)
{
    start(writeFile(QStringLiteral("sheet.css"), kSheet.toUtf8()));
    ASSERT_NE(active(), nullptr);
    const qsizetype inner = kSheet.indexOf(QLatin1String("color: black"));
    for (const WizardTool &wizard : kTools) {
        const QString css = runWizard(wizard, inner);
        ASSERT_FALSE(css.isEmpty()) << wizard.tool;
        // Every line of the rules that holds something starts with the block's two blanks.
        QStringList lines = css.split(QLatin1Char('\n'));
        for (QString &line : lines) {
            if (!line.isEmpty())
                line.prepend(QStringLiteral("  "));
        }
        const QString expected = QStringLiteral("@media print {\n  p {color: black}\n\n") + lines.join(QLatin1Char('\n'))
                                 + QStringLiteral("\n\n}\n\nbody {color: red}\n\nh1 {margin: 0}\n");
        EXPECT_EQ(active()->GetText(), expected) << wizard.tool;
        // The block holds the rules: the statement after it is still "body".
        qnStyleSheet sheet;
        sheet.setStyleSheetText(active()->GetText());
        sheet.CacheStatements(active()->GetText());
        const QStringList selectors = sheet.GetAllSelectorsAsText();
        ASSERT_FALSE(selectors.isEmpty());
        EXPECT_EQ(selectors.first(), QStringLiteral("@media print")) << wizard.tool;
        EXPECT_EQ(selectors.mid(selectors.indexOf(QStringLiteral("body"))),
                  (QStringList{QStringLiteral("body"), QStringLiteral("h1")}))
            << wizard.tool;
        active()->Undo();
        EXPECT_EQ(active()->GetText(), kSheet) << wizard.tool;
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

// With the caret at the very end, the rules go at the end of the text, and the file saved keeps the ending the
// text had: its final line break (of its own kind, in its own encoding), or none; in a page, the style element's
// line break before "</style>".
TEST_F(WizardRulesInsertion, AtTheEndTheSavedFileKeepsItsEnding)
{
    start();
    const struct {
        const char *what;
        const char *name;
        QByteArray bytes;
        QByteArray ending;   // what the saved file ends with after the rules
    } files[] = {
        {"LF", "lf.css", "r { a: b }\n", "\n"},
        {"CRLF", "crlf.css", "r { a: b }\r\n", "\r\n"},
        {"no final line break", "none.css", "r { a: b }", ""},
        {"windows-1251, CRLF", "cyrillic.css", "@charset \"windows-1251\";\r\n/* \xCA\xEE */\r\nr { a: b }\r\n", "\r\n"},
        {"a page's style element", "page.html",
         "<html><head><style>\nr { a: b }\n</style></head><body>x</body></html>\n", "\n</style></head><body>x</body></html>\n"},
    };
    for (const WizardTool &wizard : kTools) {
        for (const auto &file : files) {
            SCOPED_TRACE(std::string(wizard.tool) + ", " + file.what);
            const QString path = writeFile(QLatin1String(file.name), file.bytes);
            questions.htmlOptions = {1};   // a page: its style element is edited
            program->OpenOneStyleSheet(path);
            settle();
            qnStyleSheetWindow *window = active();
            ASSERT_NE(window, nullptr);
            ASSERT_EQ(window->GetFile(), path);
            const qsizetype end = window->GetText().size();
            window->SetSelection(end, end);
            settle();
            const QString css = finishWizard(wizard);
            ASSERT_FALSE(css.isEmpty());
            trigger("miFSave");
            const QByteArray saved = readFile(path);
            const bool crlf = file.bytes.contains("\r\n");
            const QByteArray lineBreak = crlf ? "\r\n" : "\n";
            QByteArray rules = css.toUtf8();
            if (crlf)
                rules.replace("\n", "\r\n");
            const QByteArray before = file.bytes.left(file.bytes.size() - file.ending.size());
            // The text as it was, the statement separator, the rules, and the ending the text had.
            EXPECT_EQ(saved, before + lineBreak + lineBreak + rules + file.ending);
            window->SetIsDirty(false);
            trigger("miFCloseWindow");
        }
    }
}

} // namespace
