#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMenu>
#include <QSet>

#include "ProgramFixture.h"
#include "platform/DockStudio.h"

using programtest::ProgramFixture;

namespace {
// Every command of a menu and its submenus.
void collectActions(QMenu *menu, QList<QAction *> &actions)
{
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (action->menu())
            collectActions(action->menu(), actions);
        else
            actions << action;
    }
}
} // namespace

class HelpMenuPagesTest : public ProgramFixture {};

// Each entry of the real frame's help menu opens a page that is there (or a web address); none is left disabled.
TEST_F(HelpMenuPagesTest, EveryHelpMenuEntryOpensAnExistingPage)
{
    start();
    QMenu *help = program->dsMain()->menu(QStringLiteral("mnuHelp"));
    ASSERT_NE(help, nullptr);
    QList<QAction *> actions;
    collectActions(help, actions);
    ASSERT_GE(actions.size(), 30);

    QSet<QString> local;
    for (QAction *action : actions) {
        const QString name = action->objectName();
        if (action == tool("miHAbout"))
            continue; // the about box is a dialog, not a page
        EXPECT_TRUE(action->isEnabled()) << qPrintable(name) << " " << qPrintable(action->text());
        pages.clear();
        action->trigger();
        settle();
        ASSERT_EQ(pages.size(), 1) << qPrintable(name) << " " << qPrintable(action->text());
        const QString page = pages.front();
        if (page.startsWith(QLatin1String("https://")))
            continue;
        EXPECT_TRUE(QFileInfo(page).isFile()) << qPrintable(action->text()) << ": " << qPrintable(page);
        local.insert(page);
    }
    // The manual's contents and twelve topics, the tutorial, FAQ, tips and the six own pages.
    EXPECT_EQ(local.size(), 22);
}
