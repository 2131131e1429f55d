// The statement dialogs and the statements palette in the program as main() starts it, on the sheet named on
// the command line.
#include "../shell/ProgramFixture.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>

#include "selectors/ElementListSelectorEditor.h"
#include "selectors/dlgNewRule.h"
#include "selectors/qnSelectorPalette.h"

namespace {

using programtest::ProgramFixture;

// Runs against the program as started from main(), with the editor palettes found by name.
class ProgramStatementDialogs : public ProgramFixture
{
protected:
    qnSelectorPalette *palette() const
    {
        // Returns null if no editor has that name or if it is of another class.
        return qobject_cast<qnSelectorPalette *>(program->FindEditor(QStringLiteral("qnSelectorPalette")));
    }
};

TEST_F(ProgramStatementDialogs, TheCommandLineSheetIsListedAndGetsItsNewStatementFromTheDialogs)
{
    // Two top-level statements, and the second is an @media block with one nested rule.
    start(writeFile(QStringLiteral("site.css"), "body > p { color: red }\n\n@media print {\n  h1 {}\n}\n"));
    qnStyleSheetWindow *window = active();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(palette(), nullptr);
    program->dsMain()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), true);
    settle();
    // Nodes are numbered from 1: node 1 is "body > p", node 2 is the @media block, and node 3 is
    // its h1, shown as its child.
    EXPECT_EQ(palette()->nodeCount(), 3);
    EXPECT_EQ(palette()->node(2).data().toString(), QStringLiteral("@media print"));
    EXPECT_EQ(palette()->node(3).parent(), palette()->node(2));

    // Offset 3 lies inside the first rule, so the new statement goes after it and before the
    // @media block.
    window->SetSelection(3, 3);
    withModalDialog(
        [](QDialog *dialog) {
            auto *chooser = qobject_cast<dlgNewRule *>(dialog);
            ASSERT_NE(chooser, nullptr);
            chooser->selectorChooser()->setCurrentText(QStringLiteral("Group"));
            // The group dialog opens once the chooser has closed.
            auto *next = new QTimer(QApplication::instance());
            next->setInterval(20);
            QObject::connect(next, &QTimer::timeout, [next] {
                auto *group = qobject_cast<ElementListSelectorEditor *>(QApplication::activeModalWidget());
                if (!group)
                    return;
                // deleteLater waits for the event loop, so the stop on the next line still acts on
                // a live timer.
                next->deleteLater();
                next->stop();
                group->picker()->SelectSelector(QStringLiteral("h2"));
                // Each AddSelector adds the picked element, giving the list h2 followed by h3.
                group->AddSelector();
                group->picker()->SelectSelector(QStringLiteral("h3"));
                group->AddSelector();
                QTest::mouseClick(group->okButton(), Qt::LeftButton);
            });
            next->start();
            QTest::keyClick(dialog, Qt::Key_Return);
        },
        [this] { trigger("miSNew"); });
    EXPECT_EQ(window->GetText(),
              QStringLiteral("body > p { color: red }\n\nh2, h3 {}\n\n@media print {\n  h1 {}\n}\n"));
    // The palette is refreshed explicitly before reading, so node 2 is now the new group and the
    // @media block moves down one place.
    window->CacheStatements();
    window->UpdateSelectorsPalette();
    EXPECT_EQ(palette()->node(2).data().toString(), QStringLiteral("h2, h3"));
}

} // namespace
