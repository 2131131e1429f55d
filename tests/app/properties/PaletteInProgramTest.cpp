// The properties palette as the user meets it: the program built as main() builds it, a sheet from the command
// line, the palette in its dock window. Every value editor of the text style and text editors must be usable:
// as wide as it needs, and inside the part of the editor area that shows.

#include "ProgramFrameFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include "properties/KeywordEditor.h"
#include "properties/LengthEditor.h"
#include "properties/ValueEditor.h"
#include "shell/LivePreviewSetting.h"

namespace {

using PaletteInProgram = ProgramFrameFixture;

QList<QWidget *> valueEditorsOf(QWidget *categoryEditor)
{
    QList<QWidget *> found;
    for (QWidget *child : categoryEditor->findChildren<QWidget *>()) {
        if (dynamic_cast<ValueEditor *>(child))
            found << child;
    }
    return found;
}

// The input controls of a value editor that the user sees.
QList<QWidget *> visibleControlsOf(QWidget *valueEditor)
{
    QList<QWidget *> controls;
    for (QWidget *child : valueEditor->findChildren<QWidget *>()) {
        if (child->isVisibleTo(valueEditor)
            && (qobject_cast<QComboBox *>(child) || qobject_cast<QLineEdit *>(child)
                || qobject_cast<QCheckBox *>(child)) && !qobject_cast<QComboBox *>(child->parentWidget()))
            controls << child;
    }
    return controls;
}

// Checks one editor: every value editor and every control in it has the width it asks for at least, and, when
// the area is large enough to show it, lies wholly inside the shown part of the editor area.
void expectEveryValueEditorWhole(qnPropertiesEditor *palette, QWidget *editor, bool shownWhole)
{
    QScrollArea *area = palette->editorsFrame();
    const QRect shown = area->viewport()->rect();
    const QList<QWidget *> editors = valueEditorsOf(editor);
    ASSERT_GE(editors.size(), 6) << editor->objectName().toStdString();
    for (QWidget *valueEditor : editors) {
        const std::string name = (editor->objectName() + QLatin1Char('.') + valueEditor->objectName()).toStdString();
        EXPECT_TRUE(valueEditor->isVisible()) << name;
        EXPECT_GE(valueEditor->width(), 60) << name;
        EXPECT_GE(valueEditor->width(), valueEditor->minimumSizeHint().width()) << name;
        EXPECT_GE(valueEditor->height(), valueEditor->minimumSizeHint().height()) << name;
        for (QWidget *control : visibleControlsOf(valueEditor)) {
            EXPECT_GE(control->width(), control->minimumSizeHint().width())
                << name << " " << control->objectName().toStdString();
            EXPECT_GE(control->width(), 16) << name << " " << control->objectName().toStdString();
        }
        if (!shownWhole)
            continue;
        const QRect placed(valueEditor->mapTo(area->viewport(), QPoint(0, 0)), valueEditor->size());
        EXPECT_TRUE(shown.contains(placed)) << name << ": " << placed.x() << "," << placed.y() << " "
                                            << placed.width() << "x" << placed.height() << " outside "
                                            << shown.width() << "x" << shown.height();
    }
}

} // namespace

TEST_F(PaletteInProgram, TextEditorsShowEveryValueEditorWhole)
{
    ASSERT_TRUE(palette->isVisible());
    // The test screen is smaller than a desktop's: the palette's column gets the width the palette asks for,
    // as it has on a common screen, and the other columns give way.
    auto *dock = frame->findChild<QDockWidget *>(QStringLiteral("dwPropertiesEditor"));
    ASSERT_NE(dock, nullptr);
    frame->resizeDocks({dock}, {palette->sizeHint().width()}, Qt::Horizontal);
    settle();
    moveCaretTo(QStringLiteral("font-weight"));
    for (const int editorNumber : {0, 1}) {
        palette->ShowEditor(editorNumber);
        settle();
        QWidget *editor = loadedEditor();
        ASSERT_NE(editor, nullptr);
        SCOPED_TRACE(editor->objectName().toStdString());
        expectEveryValueEditorWhole(palette, editor, true);
    }
}

TEST_F(PaletteInProgram, ANarrowPaletteScrollsItsEditorInsteadOfSqueezingIt)
{
    palette->ShowEditor(0);
    settle();
    QWidget *editor = loadedEditor();
    ASSERT_NE(editor, nullptr);
    const int needed = editor->minimumSizeHint().width();
    // The dock window at its narrowest and shortest: the palette gives the editor area what is left.
    palette->resize(needed / 2, palette->minimumSizeHint().height() / 2 + 40);
    settle();
    QScrollArea *area = palette->editorsFrame();
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_GE(editor->width(), needed);
    // Scrolling reaches all of it.
    EXPECT_GE(area->horizontalScrollBar()->maximum() + area->viewport()->width(), editor->width());
    expectEveryValueEditorWhole(palette, editor, false);
}

TEST_F(PaletteInProgram, AChosenPropertyFocusesAFieldScrolledIntoView)
{
    // A short palette shows the top of the page layout editor; choosing z-index, at its bottom, takes the focus
    // there and scrolls to it.
    moveCaretTo(QStringLiteral("font-size"));
    QWidget *editor = showEditor(5);
    ASSERT_NE(editor, nullptr);
    QScrollArea *area = palette->editorsFrame();
    ASSERT_NE(area, nullptr);
    // The dock lays the palette out again whenever the frame does: the short height is set again until the
    // layout has settled on it and the editor area has taken its scroll bar.
    const int shortHeight = palette->minimumSizeHint().height() / 2 + 40;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (palette->height() != shortHeight)
                palette->resize(palette->width(), shortHeight);
            return palette->height() == shortHeight && area->verticalScrollBar()->isVisible();
        },
        30000))
        << "the short palette never scrolled its editor";
    area->verticalScrollBar()->setValue(0);
    QApplication::setActiveWindow(frame);
    palette->EditProperty(QStringLiteral("max-height"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::focusWidget() && editor->isAncestorOf(QApplication::focusWidget()); }, 30000))
        << "the focus never reached the editor";
    settle();
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    const QRect shown = area->viewport()->rect();
    const QRect field(focus->mapTo(area->viewport(), QPoint(0, 0)), focus->size());
    EXPECT_TRUE(shown.contains(field)) << "the focused field lies outside the part of the editor that shows";
}

// A list of the palette about to drop down: the choice that follows writes at once, so the live preview still
// pending from earlier typing is dropped rather than shown twice.
TEST_F(PaletteInProgram, DroppingDownAListHoldsBackThePendingPreview)
{
    SetLivePreviewOn(true);
    moveCaretTo(QStringLiteral("letter-spacing"));
    palette->ShowEditor(1);
    settle();
    QWidget *editor = loadedEditor();
    ASSERT_NE(editor, nullptr);
    auto *length = editor->findChild<LengthEditor *>(QStringLiteral("LetterSpacingEditor"));
    auto *keywords = editor->findChild<KeywordEditor *>(QStringLiteral("TextAlignEditor"));
    ASSERT_NE(length, nullptr);
    ASSERT_NE(keywords, nullptr);
    for (QComboBox *list : {length->Unit(), keywords->KeywordValue()}) {
        SCOPED_TRACE(list->parentWidget()->objectName().toStdString());
        window->LivePreview();
        ASSERT_TRUE(window->isTimerActive(WindowTimer::PreviewDelay));
        list->showPopup();
        EXPECT_FALSE(window->isTimerActive(WindowTimer::PreviewDelay));
        list->hidePopup();
    }
}

// Palettes docked together keep their tab captions whole, as do the chooser's tabs and the editor's caption:
// no tab is elided (a bar narrower than its tabs scrolls them).
TEST_F(PaletteInProgram, TabsAndCaptionsAreNotCutOff)
{
    QList<QTabBar *> bars;
    for (QTabBar *bar : frame->findChildren<QTabBar *>()) {
        if (bar->isVisible() && bar->count() > 1)
            bars << bar;
    }
    ASSERT_GE(bars.size(), 2);   // the chooser's, and the one of the palettes docked together
    for (QTabBar *bar : bars) {
        EXPECT_EQ(bar->elideMode(), Qt::ElideNone);
        for (int i = 0; i < bar->count(); ++i) {
            SCOPED_TRACE(bar->tabText(i).toStdString());
            EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)));
        }
    }
    palette->ShowEditor(4);   // the longest caption
    settle();
    QLabel *caption = palette->currentEditorName();
    EXPECT_EQ(caption->text(), QStringLiteral("Margin and Padding Editor"));
    // The new caption is laid out by posted layout requests, which a loaded machine delivers late.
    const int needed = caption->fontMetrics().horizontalAdvance(caption->text());
    (void)QTest::qWaitFor([&] { return caption->width() >= needed; }, 30000);
    EXPECT_GE(caption->width(), needed);
}

// Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V in a palette's text field act on that field as in any text field, and the
// value cut and pasted back is the one the sheet keeps; Alt with a letter that opens no menu types nothing.
TEST_F(PaletteInProgram, KeysInAFieldActAsInAnyTextField)
{
    moveCaretTo(QStringLiteral("color"));
    palette->ShowEditor(0);
    // The palette is reloaded once the caret's move has been taken in; the keys come after that.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isTimerActive(WindowTimer::SelectionChangedDelay); },
                                20000));
    settle();
    QWidget *editor = loadedEditor();
    ASSERT_NE(editor, nullptr);
    QWidget *colour = editor->findChild<QWidget *>(QStringLiteral("ColorEditor"));
    auto *size = editor->findChild<LengthEditor *>(QStringLiteral("FontSizeEditor"));
    ASSERT_NE(colour, nullptr);
    ASSERT_NE(size, nullptr);
    const struct {
        const char *name;
        QLineEdit *field;
        const char *value;
        Qt::Key altKeys[2];   // characters the field takes when typed, under no menu's letter
    } fields[] = {
        {"colour field", colour->findChild<QLineEdit *>(QStringLiteral("HexEditText")), "212529",
         {Qt::Key_B, Qt::Key_D}},
        {"length box", size->findChild<QLineEdit *>(QStringLiteral("Value")), "12", {Qt::Key_1, Qt::Key_5}},
    };
    for (const auto &f : fields) {
        SCOPED_TRACE(f.name);
        ASSERT_NE(f.field, nullptr);
        ASSERT_TRUE(f.field->isVisible());
        QApplication::clipboard()->clear();
        QTest::mouseClick(f.field, Qt::LeftButton);
        settle();
        ASSERT_EQ(QApplication::focusWidget(), f.field);
        ASSERT_EQ(f.field->text(), QLatin1String(f.value));
        auto key = [&](Qt::Key k) {
            QTest::keyClick(QApplication::focusWidget(), k, Qt::ControlModifier);
            settle();
        };
        key(Qt::Key_A);
        EXPECT_EQ(f.field->selectedText(), QLatin1String(f.value));
        key(Qt::Key_C);
        EXPECT_EQ(QApplication::clipboard()->text(), QLatin1String(f.value));
        key(Qt::Key_X);
        EXPECT_EQ(f.field->text(), QString());
        EXPECT_EQ(QApplication::clipboard()->text(), QLatin1String(f.value));
        key(Qt::Key_V);
        EXPECT_EQ(f.field->text(), QLatin1String(f.value));
        EXPECT_EQ(QApplication::focusWidget(), f.field);
        for (Qt::Key letter : f.altKeys)
            QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
        settle();
        EXPECT_EQ(f.field->text(), QLatin1String(f.value));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    settle();
    const QByteArray saved = readFile(tempPath(QStringLiteral("sheet.css")));
    EXPECT_TRUE(saved.contains("color: #212529;")) << saved.constData();
    EXPECT_TRUE(saved.contains("font-size: 12px;")) << saved.constData();
}
