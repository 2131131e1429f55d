// The preview documents and browsers dialogs through the frame's commands: what they show, what OK stores and
// what Cancel drops.

#include "PreviewFixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "preview/PreviewDialogs.h"
#include "shell/CommandDispatch.h"
#include "shell/Preferences.h"
#include "shell/TempFiles.h"

using namespace previewtest;

namespace {
class PreviewDialogs : public PreviewFixture
{
protected:
    // Runs the frame tool; `step` works the dialog it shows, then ends it by the button of that name.
    template <class Dialog, class Step>
    void runDialog(const char *tool, Step step, const char *endButton)
    {
        bool reached = false;
        // The call goes with this function: if the dialog never opens, it cannot run later on what is gone.
        QObject scope;
        QTimer::singleShot(0, &scope, [&] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            reached = true;
            step(*dialog);
            dialog->template findChild<QPushButton *>(QString::fromLatin1(endButton))->click();
        });
        ASSERT_TRUE(program->commandDispatch()->dsMain_ToolClick(QString::fromLatin1(tool)));
        EXPECT_TRUE(reached);
    }
};
} // namespace

TEST_F(PreviewDialogs, PreviewDocumentsAreEditedAndStoredInListOrder)
{
    const QString other = writeFile(QStringLiteral("other.html"), "<html><head></head><body></body></html>");
    // Adding a page twice lists it twice; removing the last item selects nothing.
    questions.openNames = {other, other};
    runDialog<dlgPreviewDocuments>(
        "miPManageDocuments",
        [&](dlgPreviewDocuments &dialog) {
            PreviewPathList *list = dialog.documents();
            EXPECT_EQ(list->paths(), QStringList{page});
            EXPECT_FALSE(list->removeButton()->isEnabled());
            list->addButton()->click();
            list->addButton()->click();
            EXPECT_EQ(list->paths(), (QStringList{page, other, other}));
            list->list()->setCurrentRow(2);
            EXPECT_TRUE(list->removeButton()->isEnabled());
            list->removeButton()->click();
            EXPECT_TRUE(list->list()->selectedItems().isEmpty());
            EXPECT_FALSE(list->removeButton()->isEnabled());
            // Removing the first selects the one that moves into its place.
            list->list()->setCurrentRow(0);
            list->removeButton()->click();
            EXPECT_EQ(list->list()->selectedItems().value(0)->text(), other);
        },
        "OKButton");
    EXPECT_EQ(GetAllPreviewFiles(), QStringList{other});
    EXPECT_EQ(questions.asked.value(0),
              QStringLiteral("open: Locate Preview Document | HTML Files (*.html; *.htm; *.xhtml; *.xht; *.shtml)|"
                             "*.html; *.htm; *.xhtml; *.xht; *.shtml|text (*.txt)|*.txt | All Files (*.*)|*.*"));

    questions.openNames = {page};
    runDialog<dlgPreviewDocuments>(
        "miPManageDocuments", [](dlgPreviewDocuments &dialog) { dialog.documents()->addButton()->click(); },
        "CancelButton");
    EXPECT_EQ(GetAllPreviewFiles(), QStringList{other}) << "Cancel drops every change";
}

TEST_F(PreviewDialogs, APreviewCopyOfAPageIsNoPreviewDocument)
{
    // A copy the live preview made of a page is refused, by the dialog's Add Document and by a drop on the
    // palette, with the reason; the page itself is taken.
    const QString copy = MakeTempPreviewCopy(page);
    ASSERT_FALSE(copy.isEmpty());
    messages.clear();
    questions.openNames = {copy};
    runDialog<dlgPreviewDocuments>(
        "miPManageDocuments",
        [&](dlgPreviewDocuments &dialog) {
            dialog.documents()->addButton()->click();
            EXPECT_EQ(dialog.documents()->paths(), QStringList{page});
        },
        "OKButton");
    EXPECT_EQ(GetAllPreviewFiles(), QStringList{page});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("Choose the page itself"))) << messages.last().toStdString();

    ASSERT_NE(palette(), nullptr);
    palette()->DropFiles({copy});
    EXPECT_EQ(GetAllPreviewFiles(), QStringList{page});
    EXPECT_EQ(messages.size(), 2);
    AddPreviewFile(copy);
    EXPECT_EQ(GetAllPreviewFiles(), QStringList{page}) << "nor is it ever stored as one";
}

TEST_F(PreviewDialogs, TheBrowsersDialogShowsStoredBrowsersAndStoresItsBoxes)
{
    const QString mozilla = browserProgram(QStringLiteral("apps/my firefox"));
    const QString further = browserProgram(QStringLiteral("apps/lynx"));
    SaveMozillaLocation(mozilla);
    SaveOperaLocation(tempPath(QStringLiteral("gone/opera")));
    SaveNetscapeLocation(QString());
    questions.openNames = {further};
    locatorAnswer = browserProgram(QStringLiteral("apps/seamonkey"));
    runDialog<dlgPreviewBrowsers>(
        "miPManageBrowsers",
        [&](dlgPreviewBrowsers &dialog) {
            // A browser located elsewhere is shown, not replaced by the usual place.
            EXPECT_EQ(dialog.location(dlgPreviewBrowsers::Mozilla)->text(), mozilla);
            EXPECT_EQ(dialog.location(dlgPreviewBrowsers::Opera)->text(), DefaultOperaLocation());
            EXPECT_EQ(dialog.location(dlgPreviewBrowsers::IE)->text(), QString());
            dialog.finder(dlgPreviewBrowsers::Netscape)->click();
            dialog.browsers()->addButton()->click();
        },
        "OKButton");
    EXPECT_EQ(StoredMozillaLocation(), mozilla);
    EXPECT_EQ(StoredNetscapeLocation(), locatorAnswer);
    EXPECT_EQ(StoredOperaLocation(), DefaultOperaLocation());
    EXPECT_EQ(StoredIELocation(), QString());
    EXPECT_EQ(GetAllPreviewBrowsers(), QStringList{further});
    auto *preview = dynamic_cast<frmPreview *>(program->FindEditor(QStringLiteral("frmPreview")));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->browserMenu()->actions().last()->text().remove(QLatin1Char('&')),
              QStringLiteral("Preview in lynx"))
        << "OK rebuilds the palette's browser menu";

    // Cancel drops a located browser too.
    locatorAnswer = browserProgram(QStringLiteral("apps/opera"));
    runDialog<dlgPreviewBrowsers>(
        "miPManageBrowsers",
        [&](dlgPreviewBrowsers &dialog) { dialog.finder(dlgPreviewBrowsers::Opera)->click(); }, "CancelButton");
    EXPECT_EQ(StoredOperaLocation(), DefaultOperaLocation());
}
