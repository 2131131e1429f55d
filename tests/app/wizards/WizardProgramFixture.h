#pragma once

// The program as main() starts it, with a folder "site" to save into, for driving a file wizard through the
// frame's tool that opens it.

#include "app/shell/ProgramFixture.h"

#include <QDir>

namespace wizardtest {

template <typename Wizard>
class WizardProgramFixture : public programtest::ProgramFixture
{
protected:
    // The frame's tool that shows the wizard.
    explicit WizardProgramFixture(const char *toolName) : m_tool(QString::fromLatin1(toolName)) {}

    void SetUp() override
    {
        ProgramFixture::SetUp();
        start();
        site = tempPath(QStringLiteral("site"));
        QDir().mkpath(site);
    }

    // Runs `act` on the wizard the frame's tool opens; a wizard still open afterwards is cancelled.
    void withWizard(const std::function<void(Wizard &)> &act)
    {
        bool ran = false;
        // The call goes with this function: if the wizard never opens, it cannot run later on what is gone.
        QObject scope;
        QTimer::singleShot(0, &scope, [&] {
            auto *wizard = qobject_cast<Wizard *>(QApplication::activeModalWidget());
            if (!wizard) {
                ADD_FAILURE() << "no modal wizard";
                return;
            }
            ran = true;
            act(*wizard);
            if (wizard->isVisible())
                wizard->CancelWizard();
        });
        ASSERT_TRUE(program->dsMain()->isToolEnabled(m_tool));
        program->dsMain()->clickTool(m_tool);
        settle();
        EXPECT_TRUE(ran);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    QString site;

private:
    QString m_tool;
};

} // namespace wizardtest
