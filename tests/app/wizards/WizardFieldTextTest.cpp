// Texts that could break a style sheet or a page, pasted into every field of the wizards whose text goes into CSS
// or HTML, each wizard finished through the frame's own command: the sheet keeps every statement it had plus the
// wizard's own rules and no others, every declaration written can stand as it is, and the pages the wizards make
// (the bar's and trail's HTML, the previews) keep their elements.

#include "app/shell/ProgramFixture.h"

#include <algorithm>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "document/FormattingSeparators.h"
#include "model/qnStyleSheet.h"
#include "properties/DeclarationValue.h"
#include "shell/TextFiles.h"
#include "wizards/FRMBreadcrumbWizard.h"
#include "wizards/WizardFields.h"
#include "wizards/WizardPreviewPane.h"
#include "wizards/WizardTargetPages.h"
#include "wizards/LayoutWizard.h"
#include "wizards/frmLayoutWizard.h"
#include "wizards/frmLinkWizard.h"
#include "wizards/frmNavBarWizard.h"
#include "wizards/frmNewStyleSheetWizard.h"

namespace {

using programtest::ProgramFixture;

const QString kSheet = QStringLiteral("@media print {\n  p {color: black}\n}\n\nbody {color: red}\n\nh1 {margin: 0}\n");

// What people paste by accident or on purpose; a few good texts show that the fields still take what they are for.
QStringList hostileTexts()
{
    return {QStringLiteral("}"),
            QStringLiteral("{"),
            QStringLiteral(";"),
            QStringLiteral("</style>"),
            QStringLiteral("\""),
            QStringLiteral("'"),
            QStringLiteral("/*"),
            QStringLiteral("\\"),
            QStringLiteral("nav}p{color:red"),
            QStringLiteral("5}</style><h1>INJ</h1>"),
            QStringLiteral("</a></div></p><!--"),
            QStringLiteral("@media print"),
            QStringLiteral("a b"),
            QStringLiteral("div[x"),
            QStringLiteral("p,"),
            QStringLiteral("-5"),
            QStringLiteral("1e3"),
            QString(3000, QLatin1Char('x')) + QLatin1Char('}'),
            QString(3000, QLatin1Char('9')),
            QStringLiteral("12"),
            QStringLiteral("<b>Home</b>")};
}

QStringList selectorsOf(const QString &text)
{
    qnStyleSheet sheet;
    sheet.setStyleSheetText(text);
    sheet.CacheStatements(text);
    return sheet.GetAllSelectorsAsText();
}

void expectSafeDeclarations(const QString &text, const QString &what);

// The sheet's statements: the original ones with the wizard's selectors after "body", and every declaration one
// that cannot end early.
void expectStatements(const QString &text, const QStringList &added, const QString &what)
{
    QStringList expected = selectorsOf(kSheet);
    const qsizetype body = expected.indexOf(QStringLiteral("body"));
    for (qsizetype i = 0; i < added.size(); ++i)
        expected.insert(body + 1 + i, added.at(i));
    EXPECT_EQ(selectorsOf(text), expected) << qPrintable(what) << "\n" << qPrintable(text.left(2000));
    expectSafeDeclarations(text, what);
}

void expectSafeDeclarations(const QString &text, const QString &what)
{
    qnStyleSheet sheet;
    sheet.setStyleSheetText(text);
    sheet.CacheStatements(text);
    for (const QString &statement : sheet.GetAllStatementsAsText()) {
        for (const QString &declaration : qnStyleSheet::ExtractPropertiesAsCollection(statement))
            EXPECT_TRUE(IsSafeDeclarationValue(qnStyleSheet::GetPropertyValue(declaration)))
                << qPrintable(what) << ": " << qPrintable(declaration.left(200));
    }
}

// Pixel fields write a number and "px", or nothing.
void expectPixelValues(const QString &text, const QString &what)
{
    static const QRegularExpression pixels(
        QStringLiteral("(?:^|[\\s;{])(?:width|padding[a-z-]*|margin[a-z-]*):\\s*([^;}]*)"));
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?px$"));
    const qsizetype from = text.indexOf(QLatin1String("div#navbar"));
    const QString rules = text.mid(from, text.indexOf(QLatin1String("\nh1 {")) - from);
    for (auto it = pixels.globalMatch(rules); it.hasNext();) {
        const QString value = it.next().captured(1).trimmed();
        EXPECT_TRUE(number.match(value).hasMatch()) << qPrintable(what) << ": " << qPrintable(value.left(100));
    }
}

// A page the wizard made: one style element, one body, and the element given closed exactly once, at its end.
void expectPage(const QString &html, const QString &element, qsizetype links, const QString &what)
{
    const QString start = QLatin1Char('<') + element;
    const QString end = QStringLiteral("</") + element + QLatin1Char('>');
    EXPECT_TRUE(html.startsWith(start)) << qPrintable(what) << ": " << qPrintable(html.left(300));
    EXPECT_TRUE(html.endsWith(end)) << qPrintable(what);
    EXPECT_EQ(html.count(QStringLiteral("</") + element, Qt::CaseInsensitive), 1) << qPrintable(what);
    EXPECT_EQ(html.count(QStringLiteral("<a "), Qt::CaseInsensitive), links) << qPrintable(what);
    EXPECT_EQ(html.count(QStringLiteral("</a>"), Qt::CaseInsensitive), links) << qPrintable(what);
    for (const char *never : {"<!--", "</style", "</p><", "<h1"})
        EXPECT_FALSE(html.contains(QLatin1String(never), Qt::CaseInsensitive)) << qPrintable(what) << " " << never;
}

void expectPreview(const WizardFrame &wizard, const QString &what)
{
    const QString page = ReadTextFile(wizard.Preview->pagePath());
    ASSERT_FALSE(page.isEmpty()) << qPrintable(what) << ": no preview page";
    EXPECT_EQ(page.count(QStringLiteral("</style>"), Qt::CaseInsensitive), 1) << qPrintable(what);
    EXPECT_EQ(page.count(QStringLiteral("</body>"), Qt::CaseInsensitive), 1) << qPrintable(what);
    EXPECT_FALSE(page.contains(QLatin1String("<h1>INJ"))) << qPrintable(what);
}

// Puts the text into the field as a paste does: through the field's check, whole or not at all.
void paste(QLineEdit *field, const QString &text)
{
    field->clear();
    field->insert(text);
}

void finishOrCancel(WizardFrame &wizard)
{
    while (wizard.isVisible() && wizard.Next->isEnabled())
        wizard.Next->click();
    if (wizard.isVisible())
        wizard.CancelWizard();
}

class WizardFieldText : public ProgramFixture
{
protected:
    void openSheet()
    {
        start(writeFile(QStringLiteral("sheet.css"), kSheet.toUtf8()));
        ASSERT_NE(active(), nullptr);
    }

    // Runs the wizard of the tool on the sheet, the caret in "body"; `act` fills its fields and finishes it.
    template <class Wizard>
    void runOnSheet(const char *tool, const std::function<void(Wizard &)> &act)
    {
        active()->SetText(kSheet);
        active()->SetSelection(kSheet.indexOf(QLatin1String("color: red")), kSheet.indexOf(QLatin1String("color: red")));
        settle();
        withModalDialog(
            [&](QDialog *dialog) {
                auto *wizard = qobject_cast<Wizard *>(dialog);
                ASSERT_NE(wizard, nullptr);
                act(*wizard);
                finishOrCancel(*wizard);
            },
            [&] { trigger(tool); });
    }
};

} // namespace

TEST_F(WizardFieldText, TheLinkWizardWritesAClassAsANameAndTakesOnlyASelectorAsItsElement)
{
    openSheet();
    for (const QString &text : hostileTexts()) {
        // Class links: the class written escaped, or (when it is no name) Next held back and nothing written.
        bool held = false;
        runOnSheet<frmLinkWizard>("miWizLink", [&](frmLinkWizard &w) {
            w.LinkTypeChooser->setCurrentIndex(int(LinkType::Class));
            paste(w.ClassNameField, text);
            EXPECT_EQ(w.ClassNameField->text(), text);   // kept for the user to mend, never cut
            held = !w.Next->isEnabled();
            expectPreview(w, text);
        });
        const bool name = IsWizardFieldText(WizardField::ClassName, text);
        EXPECT_EQ(held, !name) << qPrintable(text.left(100));
        const QString cls = QStringLiteral("a.") + WizardClassName(text);
        expectStatements(active()->GetText(),
                         name ? QStringList{cls + QStringLiteral(":link"), cls + QStringLiteral(":visited"),
                                            cls + QStringLiteral(":hover")}
                              : QStringList(),
                         QStringLiteral("class ") + text.left(100));

        // Descendent links: the element typed must be a selector.
        runOnSheet<frmLinkWizard>("miWizLink", [&](frmLinkWizard &w) {
            w.LinkTypeChooser->setCurrentIndex(int(LinkType::Descendent));
            paste(w.ParentNameChooser->lineEdit(), text);
            held = !w.Next->isEnabled();
        });
        const bool selector = IsWizardFieldText(WizardField::Selector, text);
        EXPECT_EQ(held, !selector) << qPrintable(text.left(100));
        expectStatements(active()->GetText(),
                         selector ? QStringList{text + QStringLiteral(" a:link"), text + QStringLiteral(" a:visited"),
                                                text + QStringLiteral(" a:hover")}
                                  : QStringList(),
                         QStringLiteral("element ") + text.left(100));
    }
}

TEST_F(WizardFieldText, TheNavbarWizardWritesNumbersOfPixelsAndLinkTextsThatKeepTheBarWhole)
{
    openSheet();
    for (const QString &text : hostileTexts()) {
        QString html;
        runOnSheet<frmNavBarWizard>("miWizNavbar", [&](frmNavBarWizard &w) {
            std::vector<QLineEdit *> numbers{w.NavbarWidthField, w.NavbarPadding};
            numbers.insert(numbers.end(), w.MarginEditors.begin(), w.MarginEditors.end());
            numbers.insert(numbers.end(), w.PaddingEditors.begin(), w.PaddingEditors.end());
            // A number field keeps the text as it came and holds the wizard back until it is a number; the bar
            // is then finished with the fields emptied again. The links' margin and padding fields take digits
            // only: a text holding anything else is not taken at all.
            const bool number = IsWizardFieldText(WizardField::Number, text);
            const bool digits = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
            for (QLineEdit *field : numbers) {
                const bool digitsOnly = std::find(w.MarginEditors.begin(), w.MarginEditors.end(), field)
                                            != w.MarginEditors.end()
                                        || std::find(w.PaddingEditors.begin(), w.PaddingEditors.end(), field)
                                               != w.PaddingEditors.end();
                paste(field, text);
                const bool taken = !digitsOnly || digits;
                EXPECT_EQ(field->text(), taken ? text : QString()) << qPrintable(field->objectName());
                EXPECT_EQ(w.fieldsGood(-1), number || !taken) << qPrintable(field->objectName());
                if (!number)
                    field->clear();
            }
            // The second link gets the text through Edit, which stays off for markup that would break the page.
            w.TheLinkList->setCurrentRow(1);
            paste(w.EditLinkField, text);
            const bool markup = IsWizardFieldText(WizardField::Markup, text);
            EXPECT_EQ(w.EditLinkButton->isEnabled(), markup) << qPrintable(text.left(100));
            if (w.EditLinkButton->isEnabled())
                w.EditLinkButton->click();
            while (w.currentStep() < w.stepCount() - 1 && w.Next->isEnabled())
                w.Next->click();
            html = w.HtmlPage->HtMLCodeField->toPlainText();
            expectPreview(w, text.left(100));
        });
        const QString sheet = active()->GetText();
        expectStatements(sheet,
                         {QStringLiteral("div#navbar"), QStringLiteral("#navbar a:link, #navbar a:visited"),
                          QStringLiteral("#navbar a:hover"), QStringLiteral("#navbar a.current")},
                         QStringLiteral("navbar ") + text.left(100));
        expectPixelValues(sheet, text.left(100));
        expectPage(html, QStringLiteral("div"), 4, text.left(100));
    }
}

TEST_F(WizardFieldText, TheBreadcrumbWizardKeepsItsTrailWholeWhateverACrumbSays)
{
    openSheet();
    for (const QString &text : hostileTexts()) {
        QString html;
        runOnSheet<FRMBreadcrumbWizard>("miWizBreadCrumb", [&](FRMBreadcrumbWizard &w) {
            for (int row : {1, 3}) {   // a link and the current page
                w.TheBreadcrumbList->setCurrentRow(row);
                paste(w.EditBreadcrumbField, text);
                const bool markup = IsWizardFieldText(WizardField::Markup, text);
                EXPECT_EQ(w.EditBreadCrumbButton->isEnabled(), markup) << qPrintable(text.left(100));
                if (w.EditBreadCrumbButton->isEnabled())
                    w.EditBreadCrumbButton->click();
            }
            while (w.currentStep() < w.stepCount() - 1 && w.Next->isEnabled())
                w.Next->click();
            html = w.HtmlPage->HtMLCodeField->toPlainText();
            expectPreview(w, text.left(100));
        });
        expectStatements(active()->GetText(),
                         {QStringLiteral("p.breadcrumbs"), QStringLiteral("p.breadcrumbs a:link"),
                          QStringLiteral("p.breadcrumbs a:visited"), QStringLiteral("p.breadcrumbs a:hover"),
                          QStringLiteral(".currentpage"), QStringLiteral("span.separator")},
                         QStringLiteral("breadcrumb ") + text.left(100));
        expectPage(html, QStringLiteral("p"), 3, text.left(100));
    }
}

TEST_F(WizardFieldText, TheNewStyleSheetWizardWritesLengthsOrHoldsFinishBack)
{
    start();
    const QString site = tempPath(QStringLiteral("site"));
    QDir().mkpath(site);
    int run = 0;
    for (const QString &text : hostileTexts()) {
        const QString name = QStringLiteral("sheet%1").arg(++run);
        bool finished = false;
        withModalDialog(
            [&](QDialog *dialog) {
                auto *w = qobject_cast<frmNewStyleSheetWizard *>(dialog);
                ASSERT_NE(w, nullptr);
                paste(w->BodyMargin, text);
                paste(w->BodyPadding, text);
                EXPECT_EQ(w->BodyMargin->text(), text);   // kept, painted, for the user to mend
                const bool length = IsWizardFieldText(WizardField::Length, text, QStringLiteral("padding"));
                EXPECT_EQ(w->Next->isEnabled(), length) << qPrintable(text.left(100));
                expectPreview(*w, text.left(100));
                // Even with the last page reached some other way, Finish waits for the lengths.
                w->StyleSheetName->setText(name);
                w->DropFile(site);
                while (w->currentStep() < w->stepCount() - 1 && w->Next->isEnabled())
                    w->Next->click();
                finished = w->Next->isEnabled() && w->onLastStep();
                finishOrCancel(*w);
            },
            [&] { trigger("miFNewStyleSheetWizard"); });
        const QString path = QDir(site).filePath(name + QStringLiteral(".css"));
        EXPECT_EQ(QFileInfo::exists(path), finished) << qPrintable(text.left(100));
        if (!finished)
            continue;
        const QString written = ReadTextFile(path);
        EXPECT_EQ(selectorsOf(written),
                  (QStringList{QStringLiteral("body"), QStringLiteral("a:link"), QStringLiteral("a:hover"),
                               QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"),
                               QStringLiteral("h5")}))
            << qPrintable(written.left(500));
        const QString margin = text.trimmed().contains(QRegularExpression(QStringLiteral("^[0-9.]+$")))
                                   ? text.trimmed() + QStringLiteral("px")
                                   : text.trimmed();
        EXPECT_TRUE(written.startsWith(QStringLiteral("body {margin: ") + margin + QStringLiteral(";\npadding: ")
                                       + margin + QLatin1Char(';')))
            << qPrintable(written.left(300));
    }
}

TEST_F(WizardFieldText, TheLayoutWizardsPixelFieldsTakeNumbersOnly)
{
    start();
    for (const QString &text : hostileTexts()) {
        withModalDialog(
            [&](QDialog *dialog) {
                auto *w = qobject_cast<frmLayoutWizard *>(dialog);
                ASSERT_NE(w, nullptr);
                const bool number = IsWizardFieldText(WizardField::Number, text);
                for (QLineEdit *field : {w->HeaderMarginField, w->MainColumnMarginField, w->LeftColumnWidthField,
                                         w->RightColumnWidthField}) {
                    paste(field, text);
                    EXPECT_EQ(field->text(), text) << qPrintable(field->objectName());   // kept, never cut
                }
                EXPECT_EQ(w->fieldsGood(-1), number) << qPrintable(text.left(100));
                const QString css = GetLayoutCSS(w->settings(), FormattingSeparators::fromSettings());
                expectSafeDeclarations(css, text.left(100));
                EXPECT_EQ(selectorsOf(css).size(), selectorsOf(GetLayoutCSS(LayoutSettings(),
                                                                            FormattingSeparators::fromSettings()))
                                                       .size())
                    << qPrintable(text.left(100));
                expectPreview(*w, text.left(100));
                w->CancelWizard();
            },
            [&] { trigger("miWizLayout"); });
    }
}
