// A second start hands its file to the running program while the keys still go into a field of the "Basic
// Properties" bar: the new sheet comes in its own tab, and every tab goes on showing its own sheet, as the title,
// the statements and the palettes do; what is typed into a sheet is saved into that sheet's file.

#include "ProgramFixture.h"
#include "../document/WindowSettle.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QToolBar>

#include "platform/DockStudio.h"
#include "shell/FrameLifecycle.h"

namespace {

using namespace programtest;

class HandOverInProgram : public ProgramFixture
{
protected:
    QComboBox *combo(const char *name) const { return program->dsMain()->comboBox(QLatin1String(name)); }

    void clickText(qnStyleSheetWindow *window, qsizetype offset)
    {
        SourceEditControl *control = editorOf(window);
        const QPoint at = control->pointOf(window->CSSEditor()->CharOffsetToColumn(offset),
                                           window->CSSEditor()->CharOffsetToRow(offset))
                          + QPoint(1, control->lineHeightPixels() / 2);
        QTest::mouseClick(control->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    void clickTab(qnStyleSheetWindow *window)
    {
        QMdiArea *area = program->dsMain()->documentArea();
        auto *tabs = area->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(tabs, nullptr);
        const int index = int(area->subWindowList().indexOf(window->DockStudioWindow()));
        ASSERT_GE(index, 0);
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
        settle();
    }

    // The sheet whose editor the document area shows at its centre.
    qnStyleSheetWindow *shownSheet() const
    {
        QMdiArea *area = program->dsMain()->documentArea();
        QWidget *under = area->viewport()->childAt(area->viewport()->rect().center());
        for (QWidget *w = under; w; w = w->parentWidget()) {
            if (auto *window = qobject_cast<qnStyleSheetWindow *>(w))
                return window;
        }
        return nullptr;
    }
};

TEST_F(HandOverInProgram, EveryTabShowsItsOwnSheetAfterAHandOverWhileTheBarHasTheKeys)
{
    for (const char *field : {"cbBPFontSize", "cbBPFontFamily"}) {
        SCOPED_TRACE(field);
        const QString e = writeFile(QStringLiteral("e.css"), ".e1 {\n  color: olive;\n}\n");
        const QString j = writeFile(QStringLiteral("j.css"), ".j1 {\n  color: olive;\n}\n");
        start(e);
        QToolBar *bar = program->dsMain()->toolbar(QStringLiteral("Basic Properties"));
        ASSERT_NE(bar, nullptr);
        program->addToolBarBreak();
        program->addToolBar(bar);
        bar->show();
        settle();
        qnStyleSheetWindow *first = active();
        ASSERT_NE(first, nullptr);
        editorOf(first)->setFocus();
        clickText(first, 10);
        waitForTimers(first);

        QComboBox *box = combo(field);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        box->lineEdit()->selectAll();
        for (const QChar c : QStringLiteral("12px")) {
            QTest::keyClick(box->lineEdit(), c.toLatin1());
            QTest::qWait(250);
        }
        FrameLifecycle::of(program.get())->receiveHandOver(j);
        settle(300);
        qnStyleSheetWindow *second = active();
        ASSERT_NE(second, first);
        EXPECT_EQ(second->GetFile(), j);
        EXPECT_EQ(shownSheet(), second);

        clickTab(first);
        EXPECT_EQ(program->ActiveDocument(), first);
        EXPECT_EQ(shownSheet(), first);
        // The editor shown draws itself (a control left unable to draw shows what was there before it: the other
        // sheet's text).
        EXPECT_TRUE(editorOf(first)->updatesEnabled());
        EXPECT_TRUE(editorOf(first)->viewport()->updatesEnabled());
        clickTab(second);
        EXPECT_EQ(shownSheet(), second);
        clickTab(first);
        EXPECT_EQ(shownSheet(), first);

        // Typed into the sheet in front and saved: its own file.
        editorOf(first)->setFocus();
        QTest::keyClick(editorOf(first), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editorOf(first), QStringLiteral("/* e */"));
        QTest::keyClick(editorOf(first), Qt::Key_S, Qt::ControlModifier);
        settle();
        EXPECT_TRUE(readFile(e).endsWith("/* e */"));
        EXPECT_FALSE(readFile(j).contains("/* e */"));

        for (StyleSheetDocument *window : program->openDocuments())
            window->SetIsDirty(false);
        program->close();
        program.reset();
        settle();
    }
}

} // namespace
