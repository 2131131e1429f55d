// Where the caret is, asked of the program as main() builds it after the ways a caret moves that a paint or a
// timer does not announce beforehand (a drop, a click onto a property the support data does not know, Format
// on a view scrolled to the right), and what the views and the next write make of it; hiding palettes never
// hands the keyboard to another sheet.

#include "../shell/ProgramFixture.h"
#include "WindowSettle.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QMimeData>
#include <QTreeView>

#include "model/PropertyCodes.h"
#include "properties/PropertyNumbers.h"
#include "model/SelectorType.h"
#include "properties/CategoryEditor.h"
#include "properties/qnPropertiesEditor.h"
#include "selectors/qnSelectorPalette.h"
#include "shell/ObjectLookup.h"
#include "shell/SupportWatcher.h"

namespace {

using namespace programtest;

class CaretFollowedInProgram : public ProgramFixture
{
protected:
    // Opens the sheet ("|" marks the caret, put there as a click would) with the palettes shown.
    qnStyleSheetWindow *open(const char *marked, const QString &name)
    {
        QString text = QString::fromUtf8(marked);
        const qsizetype caret = text.indexOf(QLatin1Char('|'));
        text.remove(QLatin1Char('|'));
        const QString path = writeFile(name, text.toUtf8());
        if (!program)
            start(path);
        else
            program->OpenOneStyleSheet(path);
        qnStyleSheetWindow *window = active();
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        for (const char *dock : {"dwSelectorsEditor", "dwPropertiesEditor", "dwBrowserSupport"})
            program->dsMain()->setDockWindowVisible(QLatin1String(dock), true);
        editorOf(window)->setFocus();
        EXPECT_TRUE(WaitUntilWindowSettles(window));
        if (caret >= 0)
            EXPECT_TRUE(ClickCaretTo(window, caret));
        settle();
        return window;
    }
    qnPropertiesEditor *propertiesPalette() const
    {
        return qobject_cast<qnPropertiesEditor *>(FindLoadedForm(QStringLiteral("qnPropertiesEditor")));
    }
    // The value the loaded category editor shows for a property.
    QString shown(int propertyNumber) const
    {
        CategoryEditor *editor = nullptr;
        if (!propertiesPalette() || !propertiesPalette()->GetCurrentEditor(editor))
            return QStringLiteral("(no editor)");
        ValueEditor *value = editor->valueEditorFor(propertyNumber);
        return value ? value->GetValue() : QStringLiteral("(no field)");
    }
    QString markedNode() const
    {
        auto *palette = qobject_cast<qnSelectorPalette *>(program->dsMain()->hostedForm(QStringLiteral("dwSelectorsEditor")));
        const qsizetype n = palette ? palette->selectedStatement() : 0;
        return n > 0 ? palette->node(n).data().toString() : QString();
    }
    // A click of the left button at a place of the text, as a user gives it.
    void clickAt(qnStyleSheetWindow *window, qsizetype offset)
    {
        SourceEditControl *control = editorOf(window);
        const int line = window->CSSEditor()->CharOffsetToRow(offset);
        const int column = window->CSSEditor()->CharOffsetToColumn(offset);
        const QPoint at = control->pointOf(column, line) + QPoint(1, control->lineHeightPixels() / 2);
        QTest::mouseClick(control->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        settle();
    }
    static int watcherFeature() { return supportWatcher() ? supportWatcher()->CurrentFeature() : -1; }
};

TEST_F(CaretFollowedInProgram, ADropMovesTheCaretAndEveryViewAndTheNextWriteFollow)
{
    const QString sheet = QStringLiteral(".a {\n  color: red;\n}\n.b {\n  color: blue;\n}\n");
    qnStyleSheetWindow *window = open(".a {\n  color: r|ed;\n}\n.b {\n  color: blue;\n}\n", QStringLiteral("drop.css"));
    ASSERT_NE(window, nullptr);
    propertiesPalette()->ShowEditor(0);
    settle();
    ASSERT_EQ(shown(PropertyNumber::Color), QStringLiteral("red"));

    // Text dragged in and dropped after "blue;": the control moves the caret there without a key or a click.
    SourceEditControl *control = editorOf(window);
    const qsizetype target = sheet.indexOf(QStringLiteral("blue;")) + 5;
    const QPoint at = control->pointOf(window->CSSEditor()->CharOffsetToColumn(target),
                                       window->CSSEditor()->CharOffsetToRow(target))
                      + QPoint(1, control->lineHeightPixels() / 2);
    QMimeData data;
    data.setText(QStringLiteral("/*x*/"));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control->viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control->viewport(), &drop);
    ASSERT_TRUE(window->GetText().contains(QStringLiteral("blue;/*x*/"))) << window->GetText().toStdString();

    // Asked at once, the caret is where the drop left it; once the window settles, every view is there too.
    const qsizetype ruleB = window->GetText().indexOf(QStringLiteral(".b"));
    EXPECT_GT(window->GetSelectionStart(), ruleB);
    ASSERT_TRUE(WaitUntilWindowSettles(window));
    settle();
    EXPECT_EQ(program->statusBarText(QStringLiteral("CaretPosition")).section(QLatin1Char(' '), 0, 1),
              QStringLiteral("Line 5"));
    EXPECT_EQ(markedNode(), QStringLiteral(".b"));
    EXPECT_EQ(shown(PropertyNumber::Color), QStringLiteral("blue"));

    // The bar's Bold writes into the rule the views show.
    trigger("miFoBold");
    const QString after = window->GetText();
    EXPECT_TRUE(after.startsWith(QStringLiteral(".a {\n  color: red;\n}\n"))) << after.toStdString();
    EXPECT_TRUE(after.mid(ruleB).contains(QStringLiteral("font-weight: bold"))) << after.toStdString();
}

TEST_F(CaretFollowedInProgram, HidingPalettesKeepsTheKeysOnTheSheetInFront)
{
    const QString first = QStringLiteral("first.css");
    const QString second = QStringLiteral("second.css");
    ASSERT_NE(open(".one { font-size: 1|0px; }\n", first), nullptr);
    qnStyleSheetWindow *front = open(".two { font-size: 2|0px; }\n", second);
    ASSERT_NE(front, nullptr);
    const QByteArray firstOnDisk = readFile(tempPath(first));

    // Each way a palette is hidden, with the keyboard in a field of the properties palette.
    const std::vector<std::pair<const char *, std::function<void()>>> hides = {
        {"Hide All Palettes", [this] { trigger("miWHideAllPalettes"); }},
        {"Code Editing Layout", [this] { trigger("miWUseEditLayout"); }},
        {"the palette's close box",
         [this] {
             auto *dock = program->findChild<QDockWidget *>(QStringLiteral("dwPropertiesEditor"));
             ASSERT_NE(dock, nullptr);
             dock->close();
             settle();
         }},
    };
    int typed = 0;
    for (const auto &[how, hide] : hides) {
        SCOPED_TRACE(how);
        // The keys of the round before went to the end of the sheet, after its rule: the caret goes back in.
        editorOf(front)->setCursorPosition(0, 18);
        ASSERT_TRUE(WaitUntilWindowSettles(front));
        program->dsMain()->setDockWindowVisible(QStringLiteral("dwPropertiesEditor"), true);
        propertiesPalette()->ShowEditor(0);
        settle();
        CategoryEditor *editor = nullptr;
        ASSERT_TRUE(propertiesPalette()->GetCurrentEditor(editor));
        auto *field = editor->valueEditorFor(PropertyNumber::FontSize)->asWidget()->findChild<QLineEdit *>();
        ASSERT_NE(field, nullptr);
        QApplication::setActiveWindow(program.get());
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 20000));

        hide();
        EXPECT_EQ(active(), front);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(front->isAncestorOf(focus)) << focus->metaObject()->className();
        QTest::keyClick(focus, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(focus, Qt::Key_Slash);
        ++typed;
        trigger("miFSave");
        EXPECT_EQ(readFile(tempPath(first)), firstOnDisk);
        EXPECT_EQ(readFile(tempPath(second)).count('/'), typed) << readFile(tempPath(second)).toStdString();
    }
}

// The info and compatibility pages shown again after they were hidden show the feature at the caret at once, as
// the support watcher does: no caret move needs to come first.
TEST_F(CaretFollowedInProgram, PagesShownAgainShowTheFeatureAtTheCaret)
{
    qnStyleSheetWindow *window = open("h1 { color: r|ed; }\n.b { margin: 0; }\n", QStringLiteral("pages.css"));
    ASSERT_NE(window, nullptr);
    const auto caption = [this](const char *dock) {
        return program->dsMain()->dockWindowCaption(QLatin1String(dock));
    };
    const struct {
        const char *what;
        const char *caretBefore;   // the caret goes before this text while the palettes are hidden; "" stays
        const char *info;
    } cases[] = {
        {"the caret where it was", "", "Info: color"},
        {"the caret moved meanwhile", "0; }", "Info: margin"},
        {"back into the first rule", "h1", "Info: Type Selector"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        trigger("miWHideAllPalettes");
        if (*c.caretBefore) {
            ASSERT_TRUE(ClickCaretTo(window, window->GetText().indexOf(QLatin1String(c.caretBefore))));
            ASSERT_TRUE(WaitUntilWindowSettles(window));
        }
        trigger("miWShowAllPalettes");
        EXPECT_EQ(caption("dwInfo"), QLatin1String(c.info));
        EXPECT_EQ(caption("dwCompatibility"), QString::fromLatin1(c.info).replace(0, 4, QStringLiteral("Compatibility")));
    }
}

TEST_F(CaretFollowedInProgram, AValueTypedInTheTextReachesItsFieldOnceTheWindowSettles)
{
    qnStyleSheetWindow *window = open("body {\n  color: #333333;|\n}\n", QStringLiteral("typed.css"));
    ASSERT_NE(window, nullptr);
    propertiesPalette()->ShowEditor(0);
    settle();
    ASSERT_EQ(shown(PropertyNumber::Color), QStringLiteral("#333333"));
    SourceEditControl *control = editorOf(window);
    control->setFocus();
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(control, Qt::Key_Backspace);
        QTest::qWait(200);
    }
    for (char c : QByteArray("#884400;")) {
        QTest::keyClick(control, c);
        QTest::qWait(200);
    }
    ASSERT_EQ(window->GetText(), QStringLiteral("body {\n  color: #884400;\n}\n"));
    ASSERT_TRUE(WaitUntilWindowSettles(window));
    settle();
    EXPECT_EQ(shown(PropertyNumber::Color), QStringLiteral("#884400"));
}

TEST_F(CaretFollowedInProgram, AClickOntoAnotherPropertyMovesTheSupportWatcherOn)
{
    // From a property the watcher knows to one it has no entry for, in the next rule: the watcher no longer
    // names the first.
    struct Pair {
        const char *from;
        const char *to;
    };
    const Pair pairs[] = {{"text-shadow", "opacity"}, {"display", "outline-offset"}, {"margin", "list-style"}};
    int n = 0;
    for (const Pair &p : pairs) {
        SCOPED_TRACE(p.to);
        const QString sheet = QStringLiteral(".h { %1: 0 0 1px red; }\n.a { %2: .5; }\n").arg(p.from, p.to);
        qnStyleSheetWindow *window = open(sheet.toUtf8().constData(), QStringLiteral("watch%1.css").arg(++n));
        ASSERT_NE(window, nullptr);
        clickAt(window, sheet.indexOf(QLatin1String(p.from)) + 2);
        ASSERT_EQ(watcherFeature(), PropertyNameToNumber(QLatin1String(p.from)));
        clickAt(window, sheet.indexOf(QLatin1String(p.to)) + 2);
        EXPECT_EQ(watcherFeature(), SelectorType::Class);
    }
}

TEST_F(CaretFollowedInProgram, FormatOnAViewScrolledRightShowsTheText)
{
    QByteArray sheet = ".a {";
    for (int i = 0; i < 200; ++i)
        sheet += " margin-left: " + QByteArray::number(i) + "px;";
    sheet += " }\n";
    qnStyleSheetWindow *window = open(sheet.constData(), QStringLiteral("long.css"));
    ASSERT_NE(window, nullptr);
    SourceEditControl *control = editorOf(window);
    control->sci(QsciScintillaBase::SCI_GOTOPOS, control->sci(QsciScintillaBase::SCI_GETLINEENDPOSITION, 0));
    ASSERT_GT(control->sci(QsciScintillaBase::SCI_GETXOFFSET), 0);
    trigger("miEFormatStyleSheet");
    ASSERT_GT(control->NumLines(), 100);
    // The caret's place is on screen, and the view starts at the left edge of the now short lines.
    EXPECT_EQ(control->sci(QsciScintillaBase::SCI_GETXOFFSET), 0);
}

} // namespace
