// The program's file dialogs never offer its own temporary copies (qnTemp-...), which sit beside the user's
// pages and sheets while a preview shows them.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "shell/FileDialogs.h"

namespace {
QStringList listed(QFileDialog &dialog)
{
    QStringList names;
    // The dialog's list shows the rows of its proxy model under the folder's index.
    auto *view = dialog.findChild<QAbstractItemView *>(QStringLiteral("listView"));
    if (!view || !view->model())
        return names;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names << view->model()->index(row, 0, root).data().toString();
    names.sort();
    return names;
}

void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}
} // namespace

TEST(FileDialogs, TheProgramsOwnTemporaryFilesAreNeverListed)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char *name : {"index.html", "s.css", "qnTemp-a1B2c3.html", "qnTemp-Zz9yX8.css", "qnTemp-Qq7wW7.xhtml",
                             // Only the program's own names: these are the user's.
                             "qnTemp-notes.html", "qnTemp-a1B2c3.html.bak"})
        touch(folder.filePath(QString::fromLatin1(name)));
    QDir(folder.path()).mkdir(QStringLiteral("qnTemp-abcdef.html")); // a folder is never one of them

    QFileDialog dialog(nullptr, QStringLiteral("Open"));
    HideOwnTempFiles(&dialog);
    dialog.setDirectory(folder.path());
    dialog.show();
    const QStringList expected = {"index.html", "qnTemp-a1B2c3.html.bak", "qnTemp-abcdef.html",
                                  "qnTemp-notes.html", "s.css"};
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed(dialog) == expected; }, 30000))
        << listed(dialog).join(QStringLiteral(", ")).toStdString();
    dialog.close();
}

TEST(FileDialogs, AnOpenAndASaveDialogGiveTheChosenPath)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    touch(folder.filePath(QStringLiteral("s.css")));
    touch(folder.filePath(QStringLiteral("qnTemp-a1B2c3.css")));
    // Types a name into the dialog that opens and accepts it, as a user does.
    const auto answer = [](const QString &name) {
        QTimer::singleShot(0, [name] {
            (void)QTest::qWaitFor([] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()); }, 30000);
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(name);
            static_cast<QDialog *>(dialog)->accept();
        });
    };
    answer(QStringLiteral("s.css"));
    EXPECT_EQ(AskFileName(nullptr, FileDialogMode::Open, QStringLiteral("Open"), folder.path(),
                          QStringLiteral("Style Sheets (*.css);;All Files (*)")),
              folder.filePath(QStringLiteral("s.css")));
    answer(QStringLiteral("new.css"));
    EXPECT_EQ(AskFileName(nullptr, FileDialogMode::Save, QStringLiteral("Save As"),
                          folder.filePath(QStringLiteral("proposed.css")), QString()),
              folder.filePath(QStringLiteral("new.css")));
}
