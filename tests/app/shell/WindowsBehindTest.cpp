// What happens to a window behind the front one (its file reloaded or deleted by another program, a Replace All
// pressed in its box) moves none of the views: the statements palette, the bar and the palette's writes stay with
// the window in front, and each write lands in that window's file. With two and three windows open.

#include "ProgramFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

#include "document/DiskFileWatch.h"
#include "document/FindReplaceDialog.h"
#include "platform/DockStudio.h"
#include "selectors/qnSelectorPalette.h"

namespace {

using namespace programtest;

constexpr int kWaitMs = 5000;

const QByteArray kFront = ".fa1 { color: red; }\n.fa2 { color: red; }\n";
const QByteArray kBehind = ".fb1 { color: red; }\n.fb2 {}\n.fb3 {}\n";
const QByteArray kThird = ".fc1 { color: red; }\n";
const QByteArray kFromOutside = ".fbx { color: green; }\n.fby {}\n.fbz {}\n.fbw {}\n";

// What happens to the window behind the front one.
enum class Behind { ReloadedFromOutside, DeletedOutside, ReplaceAllInItsBox };

const char *nameOf(Behind event)
{
    switch (event) {
    case Behind::ReloadedFromOutside:
        return "its file changed outside and reloaded";
    case Behind::DeletedOutside:
        return "its file deleted outside";
    case Behind::ReplaceAllInItsBox:
        return "Replace All pressed in the box opened over it";
    }
    return "";
}

class WindowsBehind : public ProgramFixture
{
protected:
    qnStyleSheetWindow *openSheet(const char *name, const QByteArray &css)
    {
        const QString path = writeFile(QString::fromLatin1(name), css);
        if (!program)
            start(path);
        else
            program->OpenOneStyleSheet(path);
        qnStyleSheetWindow *window = active();
        EXPECT_NE(window, nullptr);
        waitForTimers(window);
        return window;
    }

    qnSelectorPalette *statementsPalette() const
    {
        return qobject_cast<qnSelectorPalette *>(program->dsMain()->hostedForm(QStringLiteral("dwSelectorsEditor")));
    }
    QStringList paletteNodes() const
    {
        QStringList nodes;
        qnSelectorPalette *palette = statementsPalette();
        for (qsizetype n = 1; palette && n <= palette->nodeCount(); ++n)
            nodes << palette->node(n).data().toString();
        return nodes;
    }
    QString markedNode() const
    {
        qnSelectorPalette *palette = statementsPalette();
        const qsizetype n = palette ? palette->selectedStatement() : 0;
        return n > 0 ? palette->node(n).data().toString() : QString();
    }
    void clickNode(qsizetype n)
    {
        QTreeView *list = statementsPalette()->SelectorList();
        const QModelIndex item = statementsPalette()->node(n);
        ASSERT_TRUE(item.isValid());
        list->scrollTo(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
        settle();
    }

    void happenTo(qnStyleSheetWindow *behind, qnStyleSheetWindow *front, Behind event)
    {
        switch (event) {
        case Behind::ReloadedFromOutside: {
            writeFile(QStringLiteral("fb.css"), kFromOutside);
            questions.confirmations.push_back(true);   // OK: load it again
            auto *watch = behind->findChild<DiskFileWatch *>();
            ASSERT_NE(watch, nullptr);
            watch->check();
            settle();
            ASSERT_EQ(editorOf(behind)->text(), QString::fromLatin1(kFromOutside));
            break;
        }
        case Behind::DeletedOutside: {
            ASSERT_TRUE(QFile::remove(tempPath(QStringLiteral("fb.css"))));
            auto *watch = behind->findChild<DiskFileWatch *>();
            ASSERT_NE(watch, nullptr);
            watch->check();
            settle();
            ASSERT_TRUE(behind->IsDirty());
            break;
        }
        case Behind::ReplaceAllInItsBox: {
            // Ctrl+H in the sheet behind, then its tab is left for the front one's; the box stays up.
            toFront(behind);
            trigger("miEReplace");
            auto *box = behind->findChild<FindReplaceDialog *>();
            ASSERT_NE(box, nullptr);
            box->findEdit()->setText(QStringLiteral("red"));
            box->replaceEdit()->setText(QStringLiteral("teal"));
            toFront(front);
            QPushButton *all = nullptr;
            for (QPushButton *button : box->findChildren<QPushButton *>())
                if (button->text().remove(QLatin1Char('&')) == QLatin1String("Replace All"))
                    all = button;
            ASSERT_NE(all, nullptr);
            QTest::mouseClick(all, Qt::LeftButton);
            settle();
            box->hide();
            break;
        }
        }
        waitForTimers(front);
        waitForTimers(behind);
    }
};

} // namespace

TEST_F(WindowsBehind, NothingThatHappensBehindTheFrontSheetMovesTheViewsOrItsWrites)
{
    for (int windows : {2, 3}) {
        SCOPED_TRACE(std::to_string(windows) + " windows");
        qnStyleSheetWindow *front = openSheet("fa.css", kFront);
        program->dsMain()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), true);
        qnStyleSheetWindow *behind = openSheet("fb.css", kBehind);
        qnStyleSheetWindow *third = windows == 3 ? openSheet("fc.css", kThird) : nullptr;
        ASSERT_FALSE(HasFatalFailure());
        toFront(front);
        // The caret in ".fa2".
        QApplication::setActiveWindow(program.get());
        editorOf(front)->setFocus();
        front->SetSelection(kFront.indexOf(".fa2") + 2, kFront.indexOf(".fa2") + 2);
        // The control takes the move in when it next paints; the palettes follow after their pause.
        ASSERT_TRUE(QTest::qWaitFor([&] { return markedNode() == QLatin1String(".fa2"); }, kWaitMs))
            << markedNode().toStdString();
        waitForTimers(front);

        // One after another, to the same sheet behind the front one; the views are looked at after each.
        for (Behind event : {Behind::ReplaceAllInItsBox, Behind::ReloadedFromOutside, Behind::DeletedOutside}) {
            SCOPED_TRACE(nameOf(event));
            happenTo(behind, front, event);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(active(), front);
            // The statements palette lists the front sheet and marks the rule at its caret.
            EXPECT_EQ(paletteNodes(), (QStringList{".fa1", ".fa2"}));
            const qsizetype atCaret = front->GetCurrentStatementNumber(front->GetSelectionStart());
            ASSERT_GT(atCaret, 0);
            EXPECT_EQ(markedNode(), paletteNodes().value(atCaret - 1));
        }
        // Replace All acted on the sheet in front, where the user pressed it.
        EXPECT_EQ(editorOf(front)->text(), QString::fromLatin1(kFront).replace(QLatin1String("red"), QLatin1String("teal")));

        // A click on a row and a bar button, then Remove of another row: all of it in the front sheet.
        clickNode(1);
        trigger("miFoBold");
        clickNode(2);
        trigger("miSRemove");
        waitForTimers(front);
        trigger("miFSave");
        EXPECT_EQ(QString::fromUtf8(readFile(tempPath(QStringLiteral("fa.css")))),
                  QStringLiteral(".fa1 { color: teal; font-weight: bold; }\n"));

        // Nothing of it went into the sheets behind: fb holds what was read from outside, and its file stays gone.
        EXPECT_EQ(editorOf(behind)->text(), QString::fromLatin1(kFromOutside));
        EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("fb.css"))));
        if (third) {
            EXPECT_EQ(editorOf(third)->text(), QString::fromLatin1(kThird));
            EXPECT_FALSE(third->IsDirty());
        }

        // Next round from a fresh start.
        for (StyleSheetDocument *window : program->openDocuments())
            window->SetIsDirty(false);
        program->close();
        program.reset();
        settle();
    }
}

TEST_F(WindowsBehind, ExitAsksAboutEachChangedSheetWithThatSheetInFront)
{
    qnStyleSheetWindow *fa = openSheet("fa.css", kFront);
    qnStyleSheetWindow *fb = openSheet("fb.css", kBehind);
    qnStyleSheetWindow *fc = openSheet("fc.css", kThird);
    ASSERT_FALSE(HasFatalFailure());
    for (qnStyleSheetWindow *window : {fb, fc}) {
        toFront(window);
        editorOf(window)->setFocus();
        QTest::keyClicks(editorOf(window), "/* x */");
        waitForTimers(window);
    }
    toFront(fa);

    // Asked: the question names the sheet in front. No for fb (its changes go), Cancel for fc.
    struct Asked {
        QString question;
        qnStyleSheetWindow *front;
    };
    QList<Asked> asked;
    const QList<QMessageBox::StandardButton> answers = {QMessageBox::No, QMessageBox::Cancel};
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || asked.size() >= answers.size())
            return;
        asked.append({box->text(), active()});
        box->button(answers[asked.size() - 1])->click();
    });
    timer->start();
    trigger("miFExit");
    settle(100);
    delete timer;

    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].question.contains(QLatin1String("fb.css"))) << asked[0].question.toStdString();
    EXPECT_EQ(asked[0].front, fb);
    EXPECT_TRUE(asked[1].question.contains(QLatin1String("fc.css"))) << asked[1].question.toStdString();
    EXPECT_EQ(asked[1].front, fc);
    // Cancelled: the program stays, with the sheet it asked about in front; the files are as they were.
    ASSERT_TRUE(program->isVisible());
    EXPECT_EQ(active(), fc);
    EXPECT_EQ(readFile(tempPath(QStringLiteral("fb.css"))), kBehind);
    EXPECT_EQ(readFile(tempPath(QStringLiteral("fc.css"))), kThird);
}
