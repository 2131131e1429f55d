#include "app/shell/ProgramFixture.h"
#include "core/setup/StandInDesktop.h"

#include <QLabel>
#include <QPushButton>

#include "setup/DefaultCSSEditor.h"
#include "setup/dlgDefaultCSSEditor.h"

using programtest::ProgramFixture;

namespace {
class DefaultEditorQuestionAtStart : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The question is only expected while asking is switched on, so each test begins with it
        // stored as true.
        SaveAskToMakeDefaultCSSEditor(true);
    }

    // Starts the program, answering the question (when it comes) with `answer`; says whether it came.
    bool startAnswering(const std::function<void(dlgDefaultCSSEditor *)> &answer)
    {
        bool asked = false;
        withModalDialog(
            [&](QDialog *dialog) {
                auto *question = qobject_cast<dlgDefaultCSSEditor *>(dialog);
                // Other dialogs are rejected so that start() can go on without counting them as
                // the question.
                if (!question) {
                    dialog->reject();
                    return;
                }
                asked = true;
                EXPECT_EQ(question->windowTitle(), QStringLiteral("Make Quenlith your Default CSS Editor?"));
                answer(question);
            },
            [&] { start(); });
        return asked;
    }
};
} // namespace

TEST_F(DefaultEditorQuestionAtStart, EachAnswerAtStartUp)
{
    struct Row {
        const char *name;
        const char *button;  // the button clicked; nullptr for the close box, "Esc" for that key
        bool registered;
        bool askAgain;
    };
    const Row rows[] = {
        {"OK registers", "OKButton", true, false},
        {"later changes nothing", "Later", false, true},
        {"the close box is later", nullptr, false, true},
        {"Esc is later", "Esc", false, true},
        {"don't ask again", "DontAskAgain", false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        StandInDesktop desktop;
        desktop.setDefault("org.gnome.gedit.desktop");
        // Stored again on every row, because the DontAskAgain row of the previous pass turns it
        // off.
        SaveAskToMakeDefaultCSSEditor(true);
        const bool asked = startAnswering([&](dlgDefaultCSSEditor *question) {
            EXPECT_FALSE(question->Problem->isVisible());
            // "Esc" names a key, not a button, so it is checked by string before any findChild
            // lookup.
            if (row.button && qstrcmp(row.button, "Esc") == 0)
                QTest::keyClick(question, Qt::Key_Escape);
            else if (row.button)
                question->findChild<QPushButton *>(QString::fromLatin1(row.button))->click();
            else
                question->close();
        });
        EXPECT_TRUE(asked);
        EXPECT_EQ(desktop.currentDefault(), row.registered ? QByteArray("quenlith.desktop")
                                                           : QByteArray("org.gnome.gedit.desktop"));
        EXPECT_EQ(GetAskToMakeDefaultCSSEditor(), !(row.button && QByteArray(row.button) == "DontAskAgain"));
        EXPECT_TRUE(messages.isEmpty());
        // The next start asks again only while it should.
        program->close();
        program.reset();
        // Expected only when the row asks again and the setting is still on. After OK the program
        // is the default, so there is no question. After DontAskAgain the setting is off, so there
        // is none either.
        EXPECT_EQ(startAnswering([](dlgDefaultCSSEditor *question) { question->Later->click(); }),
                  row.askAgain && GetAskToMakeDefaultCSSEditor());
        program->close();
        program.reset();
    }
}

TEST_F(DefaultEditorQuestionAtStart, AFailingDesktopIsShownAndReportedWithoutHarm)
{
    StandInDesktop desktop(StandInDesktop::XdgMime::Failing);
    const bool asked = startAnswering([](dlgDefaultCSSEditor *question) {
        EXPECT_TRUE(question->Problem->isVisible());
        EXPECT_TRUE(question->Problem->text().contains(QStringLiteral("no method available")));
        question->OKButton->click();
    });
    EXPECT_TRUE(asked);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("could not be made your default CSS editor")));
    // A failed registration leaves asking on, and the start still ends with one open window.
    EXPECT_TRUE(GetAskToMakeDefaultCSSEditor());
    ASSERT_TRUE(program);
    EXPECT_EQ(program->openDocuments().size(), 1);
}
