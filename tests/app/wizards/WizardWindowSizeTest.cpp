// Every wizard and the templates dialog, opened from the frame's menu on a sheet whose font lists, class names
// and ids are long (as in real sheets that list a dozen fonts): the window fits a 1366 x 768 screen on every
// page, with long texts typed into its fields too, so Next, Cancel and the preview stay in reach.

#include "app/shell/ProgramFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <QDir>
#include <QLabel>

#include "wizards/FRMBreadcrumbWizard.h"
#include "wizards/WizardFrame.h"
#include "wizards/WizardTargetPages.h"
#include "wizards/dlgNewFromTemplate.h"
#include "wizards/frmLayoutWizard.h"
#include "wizards/frmLinkWizard.h"
#include "wizards/frmNavBarWizard.h"
#include "wizards/frmNewStyleSheetWizard.h"

namespace {

using programtest::ProgramFixture;

// The room a window has on a 1366 x 768 screen once its title bar (and a desktop panel) take their share.
const QSize kRoom(1366, 768 - 64);

QByteArray longSheet()
{
    const QByteArray fonts =
        "system-ui, -apple-system, BlinkMacSystemFont, 'Segoe UI', 'Roboto', 'Oxygen', 'Ubuntu', 'Cantarell', "
        "'Fira Sans', 'Droid Sans', 'Helvetica Neue', 'Segoe UI Emoji', 'Apple Color Emoji', 'Noto Color Emoji', "
        "sans-serif";
    const QByteArray word = QByteArray("an-unbroken-name-without-any-blank-").repeated(6);
    return "body {\n  font-family: " + fonts + ";\n}\n\ncode, kbd {\n  font-family: 'Menlo', 'Consolas', "
           "'Monaco', 'Liberation Mono', 'Lucida Console', 'DejaVu Sans Mono', 'Bitstream Vera Sans Mono', "
           "'Courier New', monospace;\n}\n\npre {\n  font-family: " + word + ";\n}\n\n." + word + " {}\n\n#" + word
           + "id {}\n";
}

class WizardWindowSize : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        start(writeFile(QStringLiteral("long.css"), longSheet()));
        ASSERT_NE(active(), nullptr);
        // A deep folder with a page: the folders and pages the wizards are given show their paths.
        deepFolder = tempPath(QStringLiteral("a-folder-with-a-rather-long-name/").repeated(12) + QStringLiteral("site"));
        ASSERT_TRUE(QDir().mkpath(deepFolder));
        deepPage = QDir(deepFolder).filePath(QStringLiteral("a-page-with-a-long-name-of-its-own.html"));
        writeFile(QDir(tempPath(QString())).relativeFilePath(deepPage), "<html><head></head><body></body></html>");
    }

    QString deepFolder;
    QString deepPage;

    static void expectFits(QWidget *window, const std::string &where)
    {
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        EXPECT_LE(least.width(), kRoom.width()) << where;
        EXPECT_LE(least.height(), kRoom.height()) << where;
        EXPECT_LE(window->width(), kRoom.width()) << where;
        EXPECT_LE(window->height(), kRoom.height()) << where;
    }

    // Opens the wizard of the tool, lets `type` fill its fields, and checks the window on each page from the
    // first to the last.
    void checkWizard(const char *tool, const std::function<void(QDialog *)> &type = {})
    {
        bool seen = false;
        withModalDialog(
            [&](QDialog *dialog) {
                seen = true;
                const std::string name = dialog->objectName().isEmpty() ? tool : dialog->objectName().toStdString();
                if (type)
                    type(dialog);
                settle();
                auto *wizard = qobject_cast<WizardFrame *>(dialog);
                if (!wizard) {
                    expectFits(dialog, name);
                    dialog->reject();
                    return;
                }
                for (;;) {
                    expectFits(dialog, name + " page " + std::to_string(wizard->currentStep() + 1));
                    if (wizard->onLastStep() || !wizard->Next->isEnabled())
                        break;
                    wizard->Next->click();
                    settle();
                }
                wizard->CancelWizard();
            },
            [&] { trigger(tool); });
        EXPECT_TRUE(seen) << tool;
    }
};

TEST_F(WizardWindowSize, EveryWizardFitsASmallScreenWhateverTheSheetHolds)
{
    const QString longText = QStringLiteral("a-long-text-typed-into-the-field-").repeated(8);
    checkWizard("miWizBreadCrumb", [&](QDialog *dialog) {
        auto *w = qobject_cast<FRMBreadcrumbWizard *>(dialog);
        ASSERT_NE(w, nullptr);
        // The sheet's longest font list is one entry of the font list.
        EXPECT_GE(w->FontFamilyChooser->findText(QStringLiteral("an-unbroken-name"), Qt::MatchStartsWith), 0);
        w->TheBreadcrumbList->setCurrentRow(1);
        w->EditBreadcrumbField->setFocus();
        QTest::keyClicks(w->EditBreadcrumbField, longText);
        w->EditBreadCrumbButton->click();
        w->LinkPage->DropFiles({deepPage});
        EXPECT_EQ(w->LinkPage->LinkedPath->text(), deepPage);
    });
    checkWizard("miWizNavbar", [&](QDialog *dialog) {
        auto *w = qobject_cast<frmNavBarWizard *>(dialog);
        ASSERT_NE(w, nullptr);
        w->TheLinkList->setCurrentRow(1);
        w->EditLinkField->setFocus();
        QTest::keyClicks(w->EditLinkField, longText);
        w->EditLinkButton->click();
    });
    checkWizard("miWizLink", [&](QDialog *dialog) {
        auto *w = qobject_cast<frmLinkWizard *>(dialog);
        ASSERT_NE(w, nullptr);
        // The long class and id are offered as elements.
        EXPECT_GE(w->ParentNameChooser->findText(QStringLiteral(".an-unbroken-name"), Qt::MatchStartsWith), 0);
        w->LinkTypeChooser->setCurrentIndex(2);
        w->ParentNameChooser->lineEdit()->setFocus();
        QTest::keyClicks(w->ParentNameChooser->lineEdit(), QStringLiteral("div.") + longText);
    });
    checkWizard("miWizLayout", [&](QDialog *dialog) {
        auto *w = qobject_cast<frmLayoutWizard *>(dialog);
        ASSERT_NE(w, nullptr);
        w->SiteLocation->setText(deepFolder);
    });
    checkWizard("miFNewStyleSheetWizard", [&](QDialog *dialog) {
        auto *w = qobject_cast<frmNewStyleSheetWizard *>(dialog);
        ASSERT_NE(w, nullptr);
        w->DropFile(deepFolder);
        EXPECT_EQ(w->SiteLocation->text(), deepFolder);
    });
    checkWizard("miFNewFromTemplate", [&](QDialog *dialog) {
        auto *d = qobject_cast<dlgNewFromTemplate *>(dialog);
        ASSERT_NE(d, nullptr);
        d->DropFile(deepFolder);
        EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("SiteLocation"))->text(), deepFolder);
    });
}

} // namespace
