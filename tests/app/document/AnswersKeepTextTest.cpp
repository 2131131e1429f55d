// Questions whose answers could lose a window's text, through the program as main() starts it: Save As and a
// first Save onto a file another window shows, the save questions of a quit that stops half-way, and the question
// about a file another program changed. Whatever the answer, a window's text is given up only once what the user
// asked for has happened, and a window whose text differs from its file is marked changed. Files are read back.

#include "../shell/ProgramFixture.h"
#include "../../TestNames.h"
#include "core/shell/FileFaults.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <sys/stat.h>

#include "document/qnStyleSheetWindowEnvironment.h"

namespace {

using namespace programtest;
using Button = QMessageBox::StandardButton;

enum class Follows { SaveAs, FirstSave, Quit, Reload };

struct AnswerCase {
    const char *name;
    Follows follows;
    bool readOnly;            // a.css and b.css may not be written
    bool confirm;             // the answer to the OK/Cancel question (another window, a reload)
    std::vector<Button> save; // the answers to the save questions, in the order asked
    // What follows, read back.
    bool quit;                // the program ended
    int windows;              // windows left open
    bool aKeptAsItWas;        // the window of a.css is still there, with its own text and marked changed
    QByteArray aOnDisk;       // a.css afterwards
};

const QByteArray kA = "a { color: red }\n";
const QByteArray kB = "b { color: blue }\n";
const QByteArray kTheirs = "a { color: green }\n";

const AnswerCase kAnswerCases[] = {
    {"Save As onto a read-only file shown elsewhere: OK, the write fails", Follows::SaveAs, true, true, {}, false, 2,
     true, kA},
    {"first Save onto a read-only file shown elsewhere: OK, the write fails", Follows::FirstSave, true, true, {},
     false, 2, true, kA},
    {"Save As onto a file shown elsewhere: Cancel", Follows::SaveAs, false, false, {}, false, 2, true, kA},
    {"Save As onto a file shown elsewhere: OK, written", Follows::SaveAs, false, true, {}, false, 1, false, kB},
    {"quit: No, then Cancel", Follows::Quit, false, false, {Button::No, Button::Cancel}, false, 2, true, kA},
    {"quit: No, then Yes whose save fails", Follows::Quit, true, false, {Button::No, Button::Yes}, false, 2, true,
     kA},
    {"quit: No, No", Follows::Quit, false, false, {Button::No, Button::No}, true, 0, false, kA},
    {"changed by another program: Cancel", Follows::Reload, false, false, {}, false, 2, false, kTheirs},
    {"changed by another program: OK", Follows::Reload, false, true, {}, false, 2, false, kTheirs},
};

class AnswersKeepText : public ProgramFixture, public ::testing::WithParamInterface<AnswerCase>
{
protected:
    qnStyleSheetWindow *windowOf(const QString &file) const
    {
        for (StyleSheetDocument *document : program->openDocuments())
            if (document->GetFile() == file)
                return dynamic_cast<qnStyleSheetWindow *>(document);
        return nullptr;
    }
    void typeAtEnd(qnStyleSheetWindow *window, const QString &text)
    {
        editorOf(window)->append(text);
        settle();
    }
    // Runs the step, answering every message box it shows: a save question with the next answer given, any other
    // box (a failed save) with OK. The texts of the boxes are kept in `boxes`.
    void answeringBoxes(std::deque<Button> answers, const std::function<void()> &step)
    {
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            boxes << box->text();
            Button answer = Button::Ok;
            if (box->button(Button::Cancel) && box->button(Button::No)) {
                answer = answers.empty() ? Button::Cancel : answers.front();
                if (!answers.empty())
                    answers.pop_front();
            }
            if (QAbstractButton *button = box->button(answer))
                button->click();
            else
                box->reject();
        });
        timer.start();
        step();
        settle();
    }
    QStringList saveQuestions() const
    {
        QStringList found;
        for (const QString &text : boxes)
            if (text.startsWith(QStringLiteral("Save changes to the style sheet")))
                found << text;
        return found;
    }
    QStringList boxes;
};

INSTANTIATE_TEST_SUITE_P(AnswersKeepText, AnswersKeepText, ::testing::ValuesIn(kAnswerCases),
                         [](const auto &info) { return caseTestName(info.param.name, info.index); });

TEST_P(AnswersKeepText, NoAnswerGivesUpAWindowsTextBeforeWhatItAskedForHasHappened)
{
    const AnswerCase &c = GetParam();
    const QString a = writeFile(QStringLiteral("a.css"), kA);
    const QString b = writeFile(QStringLiteral("b.css"), kB);
    const QString editA = QStringLiteral("/* only in the window of a */\n");
    start(a);
    qnStyleSheetWindow *windowA = active();
    ASSERT_NE(windowA, nullptr);
    if (c.follows != Follows::Reload)
        typeAtEnd(windowA, editA);
    const QString textA = windowA->GetText();
    if (c.follows == Follows::FirstSave) {
        trigger("miFNew");
        typeAtEnd(active(), QString::fromUtf8(kB));
    } else {
        program->OpenOneStyleSheet(b);
        settle();
        if (c.follows == Follows::Quit)
            typeAtEnd(active(), QStringLiteral("/* only in the window of b */\n"));
    }
    qnStyleSheetWindow *second = active();
    ASSERT_NE(second, windowA);
    const QString textSecond = second->GetText();
    const bool secondChanged = second->IsDirty();

    std::optional<PermissionChecksEnforced> checks;
    if (c.readOnly) {
        for (const QString &file : {a, b})
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
        checks.emplace();
        ASSERT_TRUE(checks->holding());
    }

    bool closed = false;
    switch (c.follows) {
    case Follows::SaveAs:
    case Follows::FirstSave:
        questions.saveNames = {a};
        questions.confirmations = {c.confirm};
        answeringBoxes({}, [&] { trigger(c.follows == Follows::SaveAs ? "miFSaveAs" : "miFSave"); });
        EXPECT_EQ(questions.asked.filter(qnStyleSheetWindowEnvironment::otherWindowQuestion(a, true)).size(), 1)
            << qPrintable(questions.asked.join(u'\n'));
        break;
    case Follows::Quit:
        answeringBoxes({c.save.begin(), c.save.end()}, [&] { closed = program->close(); });
        EXPECT_EQ(saveQuestions().size(), qsizetype(c.save.size())) << qPrintable(boxes.join(u'\n'));
        break;
    case Follows::Reload: {
        questions.confirmations = {c.confirm};
        QFile theirs(a);
        ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
        theirs.write(kTheirs);
        theirs.close();
        windowA->DockStudioWindow()->activate();
        const QString question = QStringLiteral("confirm: ") +
                                 qnStyleSheetWindowEnvironment::reloadChangedFileQuestion(a, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return questions.asked.contains(question); }, 30000))
            << qPrintable(questions.asked.join(u'\n'));
        settle();
        break;
    }
    }
    checks.reset();

    EXPECT_EQ(readFile(a), c.aOnDisk);
    EXPECT_EQ(readFile(b), kB);
    EXPECT_EQ(closed, c.quit);
    if (c.quit)
        return;
    ASSERT_EQ(program->openDocuments().size(), c.windows);
    if (c.aKeptAsItWas) {
        ASSERT_EQ(windowOf(a), windowA);
        EXPECT_EQ(windowA->GetText(), textA);
        EXPECT_TRUE(windowA->IsDirty());
        EXPECT_EQ(second->GetText(), textSecond);
        EXPECT_EQ(second->IsDirty(), secondChanged);
        EXPECT_NE(second->GetFile(), a) << "the window took a file it did not write";
    }
    if (c.follows == Follows::SaveAs && c.windows == 1) {
        EXPECT_EQ(windowOf(a), second);
        EXPECT_FALSE(second->IsDirty());
    }
    if (c.follows == Follows::Reload) {
        // Kept, the editor's text is no longer the file's: the window says so, and closing it asks first.
        EXPECT_EQ(windowA->GetText(), QString::fromUtf8(c.confirm ? kTheirs : kA));
        EXPECT_EQ(windowA->IsDirty(), !c.confirm);
        EXPECT_EQ(program->windowTitle().contains(u'*'), !c.confirm) << qPrintable(program->windowTitle());
    }
    // Every window still marked changed asks before it closes: a Cancel keeps it and its text.
    if (windowOf(a) && windowOf(a)->IsDirty()) {
        windowA->DockStudioWindow()->activate();
        settle();
        boxes.clear();
        answeringBoxes({Button::Cancel}, [&] { trigger("miFCloseWindow"); });
        EXPECT_EQ(saveQuestions().size(), 1) << "closed without a question";
        EXPECT_EQ(windowOf(a), windowA);
    }
}

} // namespace
