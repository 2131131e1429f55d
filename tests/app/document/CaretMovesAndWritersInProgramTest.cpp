// Every way the caret moves, followed at once by every kind of writer, at a person's pace after the move (at
// once, before the views' own refresh, and after it), through the program as main() builds it with the
// window's timers running; each result read back from the saved file. Then the views after the commands that
// change the text, and the rules whose blocks take no properties.

#include "../shell/ProgramFixture.h"
#include "WindowSettle.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "document/FindReplaceDialog.h"
#include "model/qnStyleSheet.h"
#include "properties/CategoryEditor.h"
#include "properties/PropertyNumbers.h"
#include "properties/ValueEditor.h"
#include "properties/qnPropertiesEditor.h"
#include "selectors/qnSelectorPalette.h"
#include "shell/FrontDocumentViews.h"
#include "shell/ObjectLookup.h"

namespace {

using namespace programtest;

// The palette's editor with the letter-spacing field.
constexpr int kTextEditor = 1;

// Two rules on one line, a third on the next.
const QString kSheet = QStringLiteral(".a { letter-spacing: 10px; } .b { letter-spacing: 20px; }\n"
                                      ".c { letter-spacing: 30px; }\n");

class CaretMovesAndWriters : public ProgramFixture
{
public:
    using ProgramFixture::editorOf;
    using ProgramFixture::program;
    using ProgramFixture::withModalDialog;

protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        m_previousNotFound = FindReplaceDialog::notFoundNotice;
        FindReplaceDialog::notFoundNotice = [](QWidget *, const QString &) {};
    }
    void TearDown() override
    {
        FindReplaceDialog::notFoundNotice = m_previousNotFound;
        lastEditorSearch() = EditorSearch();
        ProgramFixture::TearDown();
    }

    qnStyleSheetWindow *open(const QString &text, const QString &name)
    {
        path = writeFile(name, text.toUtf8());
        if (!program)
            start(path);
        else
            program->OpenOneStyleSheet(path);
        window = active();
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        for (const char *dock : {"dwSelectorsEditor", "dwPropertiesEditor"})
            program->dsMain()->setDockWindowVisible(QLatin1String(dock), true);
        // One editor of the palette throughout (not the one each caret place calls for), and no page to draw
        // after every write.
        palette()->autoSelectEditorsBox()->setChecked(false);
        if (program->dsMain()->toolChecked(QStringLiteral("miPLivePreview")) == 1)
            program->dsMain()->clickTool(QStringLiteral("miPLivePreview"));
        palette()->ShowEditor(kTextEditor);
        editorOf(window)->setFocus();
        EXPECT_TRUE(WaitUntilWindowSettles(window));
        return window;
    }
public:
    // The text again, the caret (or a selection) in a rule and every view on that rule, as after a click and
    // the pause that follows it, without waiting for the pause.
    void reset(const QString &text, qsizetype from, qsizetype to = -1)
    {
        if (QWidget *box = window->findChild<FindReplaceDialog *>())
            box->close();
        window->SetText(text);
        window->SetSelection(from, to < 0 ? from : to);
        window->SelectionChangedEvent(window->GetSelectionStart());
        QApplication::setActiveWindow(program.get());
        editorOf(window)->setFocus();
    }
    qnPropertiesEditor *palette() const
    {
        return qobject_cast<qnPropertiesEditor *>(FindLoadedForm(QStringLiteral("qnPropertiesEditor")));
    }
    qnSelectorPalette *statementsPalette() const
    {
        return qobject_cast<qnSelectorPalette *>(program->dsMain()->hostedForm(QStringLiteral("dwSelectorsEditor")));
    }
    QLineEdit *field(int propertyNumber) const
    {
        CategoryEditor *editor = nullptr;
        if (!palette()->GetCurrentEditor(editor))
            return nullptr;
        ValueEditor *value = editor->valueEditorFor(propertyNumber);
        return value ? value->asWidget()->findChild<QLineEdit *>() : nullptr;
    }
    QString shown(int propertyNumber) const
    {
        CategoryEditor *editor = nullptr;
        if (!palette()->GetCurrentEditor(editor))
            return QStringLiteral("(no editor)");
        ValueEditor *value = editor->valueEditorFor(propertyNumber);
        return value ? value->GetValue() : QStringLiteral("(no field)");
    }
    // The action itself, as its key or its button runs it, with nothing waited for after it.
    void run(const char *name)
    {
        QAction *action = tool(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    QString saved()
    {
        run("miFSave");
        return QString::fromUtf8(readFile(path));
    }
    FindReplaceDialog *box() const { return window->findChild<FindReplaceDialog *>(); }
    void pressInBox(const char *caption)
    {
        for (QPushButton *b : box()->findChildren<QPushButton *>()) {
            if (b->text().remove(u'&') == QLatin1String(caption)) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << caption;
    }
    void clickText(qsizetype offset)
    {
        SourceEditControl *control = editorOf(window);
        const QPoint at = control->pointOf(window->CSSEditor()->CharOffsetToColumn(offset),
                                           window->CSSEditor()->CharOffsetToRow(offset))
                          + QPoint(1, control->lineHeightPixels() / 2);
        QTest::mouseClick(control->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // Each rule of a saved text by its selector, in order.
    static QMultiMap<QString, QString> rulesOf(const QString &text)
    {
        qnStyleSheet sheet;
        sheet.CacheStatements(text);
        QMultiMap<QString, QString> rules;
        for (qsizetype k = 0; k < sheet.statementCount(); ++k)
            rules.insert(sheet.GetNthSelector(k).trimmed(), sheet.getNthStatementAsText(k));
        return rules;
    }

    QString path;
    qnStyleSheetWindow *window = nullptr;

private:
    void (*m_previousNotFound)(QWidget *, const QString &) = nullptr;
};

struct Mover {
    const char *name;
    const char *target;   // the rule the caret ends in
    // Sets up from the reset sheet (the caret in ".a"), then moves the caret.
    void (*move)(CaretMovesAndWriters &t);
};

struct Writer {
    const char *name;
    void (*write)(CaretMovesAndWriters &t);
    // What the saved text must hold: `target` written, every other rule as it was.
    void (*check)(const QMultiMap<QString, QString> &rules, const QString &target);
};

const Mover kMovers[] = {
    {"click", ".b", [](CaretMovesAndWriters &t) { t.clickText(kSheet.indexOf(QLatin1String("20px")) + 1); }},
    {"right arrow along the line", ".b",
     [](CaretMovesAndWriters &t) {
         const qsizetype into = kSheet.indexOf(QLatin1String(".b {")) + 5;
         while (t.window->CSSEditor()->caretOffset() < into)
             QTest::keyClick(t.editorOf(t.window), Qt::Key_Right);
     }},
    {"End", ".b", [](CaretMovesAndWriters &t) { QTest::keyClick(t.editorOf(t.window), Qt::Key_End); }},
    // The views on ".b" first; Home goes back along the line into ".a"'s place, then Right onto its selector.
    {"Home, from the rule after on the same line", ".a",
     [](CaretMovesAndWriters &t) {
         t.reset(kSheet, kSheet.indexOf(QLatin1String("20px")) + 1);
         QTest::keyClick(t.editorOf(t.window), Qt::Key_Home);
         QTest::keyClick(t.editorOf(t.window), Qt::Key_Right);
     }},
    {"Find", ".b",
     [](CaretMovesAndWriters &t) {
         t.run("miEFind");
         t.box()->findChild<QLineEdit *>(QStringLiteral("FindWhat"))->setText(QStringLiteral("20px"));
         t.pressInBox("Find Next");
         t.box()->close();
     }},
    {"F3", ".b",
     [](CaretMovesAndWriters &t) {
         lastEditorSearch() = EditorSearch();
         lastEditorSearch().text = QStringLiteral("20px");
         t.run("miEFindNext");
     }},
    // "0px" of ".a" selected: Replace writes it and goes on to the next match, in ".b".
    {"Replace", ".b",
     [](CaretMovesAndWriters &t) {
         const qsizetype at = kSheet.indexOf(QLatin1String("0px"));
         t.reset(kSheet, at, at + 3);
         t.run("miEReplace");
         t.box()->findChild<QLineEdit *>(QStringLiteral("FindWhat"))->setText(QStringLiteral("0px"));
         t.box()->findChild<QLineEdit *>(QStringLiteral("ReplaceWith"))->setText(QStringLiteral("5px"));
         t.pressInBox("Replace");
         t.box()->close();
     }},
    // An edit in ".c", the caret and the views back in ".a", then Undo.
    {"Undo", ".c",
     [](CaretMovesAndWriters &t) {
         const qsizetype at = kSheet.indexOf(QLatin1String("30px"));
         t.window->ReplaceText(QStringLiteral("31px"), at, at + 4);
         t.window->SetSelection(8, 8);
         t.window->SelectionChangedEvent(8);
         t.run("miEUndo");
     }},
    {"Redo", ".c",
     [](CaretMovesAndWriters &t) {
         const qsizetype at = kSheet.indexOf(QLatin1String("30px"));
         t.window->ReplaceText(QStringLiteral("31px"), at, at + 4);
         t.run("miEUndo");
         t.window->SetSelection(8, 8);
         t.window->SelectionChangedEvent(8);
         t.run("miERedo");
     }},
    {"Go to Line", ".c",
     [](CaretMovesAndWriters &t) {
         t.withModalDialog(
             [](QDialog *dialog) {
                 auto *field = dialog->findChild<QLineEdit *>();
                 ASSERT_NE(field, nullptr);
                 field->setText(QStringLiteral("2"));
                 QTest::keyClick(field, Qt::Key_Return);
             },
             [&t] { t.run("miEGotoLine"); });
     }},
    {"node click", ".b",
     [](CaretMovesAndWriters &t) {
         QTreeView *tree = t.statementsPalette()->SelectorList();
         const QModelIndex item = t.statementsPalette()->node(2);
         ASSERT_TRUE(item.isValid());
         QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(item).center());
     }},
};

void expectOnlyIn(const QMultiMap<QString, QString> &rules, const QString &target, const QString &written)
{
    for (const QString &selector : {QStringLiteral(".a"), QStringLiteral(".b"), QStringLiteral(".c")}) {
        ASSERT_EQ(rules.count(selector), 1) << selector.toStdString();
        EXPECT_EQ(rules.value(selector).contains(written), selector == target)
            << selector.toStdString() << ": " << rules.value(selector).toStdString();
    }
}

const Writer kWriters[] = {
    {"Bold", [](CaretMovesAndWriters &t) { t.run("miFoBold"); },
     [](const QMultiMap<QString, QString> &rules, const QString &target) {
         expectOnlyIn(rules, target, QStringLiteral("font-weight: bold"));
     }},
    {"a palette field",
     [](CaretMovesAndWriters &t) {
         QLineEdit *spacing = t.field(PropertyNumber::LetterSpacing);
         ASSERT_NE(spacing, nullptr);
         // A click into the palette brings the frame to the front (from the Find box, after Go to Line).
         QCoreApplication::processEvents();
         QApplication::setActiveWindow(t.program.get());
         spacing->setFocus(Qt::MouseFocusReason);
         QCoreApplication::processEvents();
         ASSERT_TRUE(spacing->hasFocus());
         QTest::keyClick(spacing, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(spacing, QStringLiteral("33px"));
     },
     [](const QMultiMap<QString, QString> &rules, const QString &target) {
         expectOnlyIn(rules, target, QStringLiteral("letter-spacing: 33px"));
     }},
    {"Remove", [](CaretMovesAndWriters &t) { t.run("miSRemove"); },
     [](const QMultiMap<QString, QString> &rules, const QString &target) {
         for (const QString &selector : {QStringLiteral(".a"), QStringLiteral(".b"), QStringLiteral(".c")})
             EXPECT_EQ(rules.count(selector), selector == target ? 0 : 1) << selector.toStdString();
     }},
    {"Duplicate", [](CaretMovesAndWriters &t) { t.run("miSDuplicate"); },
     [](const QMultiMap<QString, QString> &rules, const QString &target) {
         for (const QString &selector : {QStringLiteral(".a"), QStringLiteral(".b"), QStringLiteral(".c")})
             EXPECT_EQ(rules.count(selector), selector == target ? 2 : 1) << selector.toStdString();
     }},
};

TEST_F(CaretMovesAndWriters, EveryWriterActsOnTheRuleTheCaretWasMovedInto)
{
    ASSERT_NE(open(kSheet, QStringLiteral("movers.css")), nullptr);
    const int movers = int(std::size(kMovers));
    const int writers = int(std::size(kWriters));
    // Every pair at once after the move, before the views' own refresh; at a person's pace, before that refresh
    // (200 ms) and after it (800 ms), each writer after movers of every kind, paired in turn.
    struct Row {
        int mover;
        int writer;
        int delay;
    };
    std::vector<Row> rows;
    for (int m = 0; m < movers; ++m) {
        for (int w = 0; w < writers; ++w)
            rows.push_back({m, w, 0});
    }
    for (int w = 0; w < writers; ++w) {
        rows.push_back({(2 * w + 1) % movers, w, 200});
        rows.push_back({(2 * w + 2) % movers, w, 800});
    }
    for (const Row &row : rows) {
        const Mover &mover = kMovers[row.mover];
        const Writer &writer = kWriters[row.writer];
        SCOPED_TRACE(QStringLiteral("%1, then %2 after %3 ms").arg(mover.name, writer.name).arg(row.delay).toStdString());
        reset(kSheet, kSheet.indexOf(QLatin1String("10px")) + 1);
        ASSERT_EQ(shown(PropertyNumber::LetterSpacing), QStringLiteral("10px"));
        mover.move(*this);
        if (row.delay > 0)
            QTest::qWait(row.delay);
        writer.write(*this);
        writer.check(rulesOf(saved()), QString::fromLatin1(mover.target));
    }
}

// With the window's timers left to run after the move (no command to bring the views along), the Properties
// palette and the statements palette show the rule the caret went into, along the line as much as to another
// one, and a palette field writes that rule. The field's write places the caret: that is no move of the user's,
// and the field keeps what is being typed into it.
TEST_F(CaretMovesAndWriters, TheViewsFollowEveryMoveOnTheirOwn)
{
    ASSERT_NE(open(kSheet, QStringLiteral("follow.css")), nullptr);
    const QMap<QString, qsizetype> row{{QStringLiteral(".a"), 1}, {QStringLiteral(".b"), 2}, {QStringLiteral(".c"), 3}};
    for (const Mover &mover : kMovers) {
        SCOPED_TRACE(mover.name);
        const QString target = QString::fromLatin1(mover.target);
        reset(kSheet, kSheet.indexOf(QLatin1String("10px")) + 1);
        // The control paints the caret where the reset put it, as it does before a person's next key.
        editorOf(window)->viewport()->repaint();
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        ASSERT_EQ(shown(PropertyNumber::LetterSpacing), QStringLiteral("10px"));
        mover.move(*this);
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        const QString text = window->GetText();
        ASSERT_EQ(rulesOf(text).count(target), 1) << text.toStdString();
        EXPECT_EQ(statementsPalette()->selectedStatement(), row.value(target));
        // What the rule holds now (Redo has written "31px" into ".c").
        const QString rule = rulesOf(text).value(target);
        const qsizetype from = rule.indexOf(QLatin1String(": ")) + 2;
        EXPECT_EQ(shown(PropertyNumber::LetterSpacing), rule.mid(from, rule.indexOf(u';') - from));

        QLineEdit *field = this->field(PropertyNumber::LetterSpacing);
        ASSERT_NE(field, nullptr);
        QApplication::setActiveWindow(program.get());
        field->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(field->hasFocus());
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("3"));
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        QTest::keyClicks(field, QStringLiteral("3px"));
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        EXPECT_TRUE(field->hasFocus());
        EXPECT_EQ(field->text(), QStringLiteral("33px"));
        expectOnlyIn(rulesOf(saved()), target, QStringLiteral("letter-spacing: 33px"));
    }
}

// Where the caret's place takes no properties, the bar takes nothing and the status bar says why: a write asked
// at once (before the views follow) is refused with its reason, and once the bar is disabled, its reason stands
// in the status bar until the caret leaves. The reason names what the palette's note names.
TEST_F(CaretMovesAndWriters, BlocksOfDescriptorsTakeNoPropertiesAndTheStatusBarSaysWhy)
{
    struct Case {
        const char *rule;
        const char *caretAfter;   // the caret goes just after this text, and one character on stays in its place
        bool takesProperties;
        const char *reason;       // a part of what the refused write and the disabled bar say
        bool reasonStands;        // the disabled bar's reason stays in the status bar (none in no rule at all)
    };
    const Case cases[] = {
        {"@property --a { syntax: '<length>'; inherits: false; initial-value: 0px; }", "inherits", false,
         "@property holds descriptors", true},
        {"@counter-style thumbs { system: cyclic; symbols: a; }", "system", false,
         "@counter-style holds descriptors", true},
        {"@font-feature-values Font One { @styleset { nice-style: 12; } }", "nice", false,
         "@font-feature-values holds descriptors", true},
        {"@font-feature-values Font One { @styleset { nice-style: 12; } }", "Font", false,
         "@font-feature-values holds descriptors", true},
        {"@page { margin: 2in; }", "margin", false, "@page rule", true},
        {"@page :first { margin: 1in; }", "@pa", false, "@page rule", true},
        {"@media print { .p { color: red; } }", "pri", false, "block of rules (@media)", true},
        {"@keyframes spin { from { opacity: 0; } }", "spi", false, "block of rules (@keyframes)", true},
        {"/* a note */", "a no", false, "no rule", false},
        {"@font-face { font-family: X; src: url(x.woff); }", "font-family", true, "", false},
        {"@keyframes spin { from { opacity: 0; } }", "opa", true, "", false},
        {"@media print { .p { color: red; } }", "col", true, "", false},
    };
    ASSERT_NE(open(QStringLiteral(".a { color: red; }\n"), QStringLiteral("descriptors.css")), nullptr);
    QAction *bold = tool("miFoBold");
    ASSERT_NE(bold, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        SCOPED_TRACE(c.caretAfter);
        const QString text = QStringLiteral(".a { color: red; }\n%1\n").arg(QLatin1String(c.rule));
        const qsizetype inRule = text.indexOf(QLatin1String(c.caretAfter)) + qsizetype(strlen(c.caretAfter));
        // Ctrl+B at once after the caret moved in from ".a", while the bar still shows ".a".
        reset(text, 2);
        window->SetSelection(inRule, inRule);
        run("miFoBold");
        EXPECT_EQ(window->GetText().contains(QLatin1String("font-weight")), c.takesProperties) << window->GetText().toStdString();
        if (!c.takesProperties) {
            EXPECT_TRUE(program->statusMessage().contains(QLatin1String(c.reason)))
                << program->statusMessage().toStdString();
            // Once the views are there: the bar and the palette take nothing, and say why.
            ASSERT_TRUE(WaitUntilWindowSettles(window));
            EXPECT_FALSE(tool("miFoBold")->isEnabled());
            EXPECT_FALSE(palette()->isEnabled() && field(PropertyNumber::LetterSpacing)->isEnabled());
        }

        // At a person's pace, from ".a": a click into the rule, a key along it, a pause until the bar has
        // followed, then Ctrl+B there.
        reset(text, 2);
        clickText(inRule);
        QTest::keyClick(editorOf(window), Qt::Key_Right);
        ASSERT_EQ(window->GetSelectionStart(), inRule + 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return bold->isEnabled() == c.takesProperties; }, 30000));
        QTest::keyClick(editorOf(window), Qt::Key_B, Qt::ControlModifier);
        EXPECT_EQ(window->GetText().contains(QLatin1String("font-weight")), c.takesProperties)
            << window->GetText().toStdString();
        EXPECT_EQ(bold->isEnabled(), c.takesProperties);
        if (c.reasonStands) {
            EXPECT_TRUE(program->statusBarNotice().contains(QLatin1String(c.reason)))
                << program->statusBarNotice().toStdString();
            // Said as the palette says it.
            EXPECT_EQ(program->statusBarNotice(), palette()->note()->text());
        } else {
            EXPECT_EQ(program->statusBarNotice(), QString());
        }
    }

    // A command's own notice is not taken away by the bar's reason while it is current, nor by the views that
    // follow it; the caret's next move ends it, and the reason is there again until the caret leaves for a rule.
    const QString text = QStringLiteral(".a { color: red; }\n@page { margin: 2in; }\n");
    reset(text, 2);
    clickText(text.indexOf(QLatin1String("margin")));
    ASSERT_TRUE(WaitUntilWindowSettles(window));
    ASSERT_TRUE(program->statusBarNotice().contains(QLatin1String("@page rule")))
        << program->statusBarNotice().toStdString();
    run("miSEdit");
    const QString notice = program->statusBarNotice();
    ASSERT_TRUE(notice.contains(QLatin1String("has no dialog"))) << notice.toStdString();
    ASSERT_TRUE(WaitUntilWindowSettles(window));
    program->frontDocumentViews()->showAfresh(SheetDocument::AllRuleViews);
    EXPECT_EQ(program->statusBarNotice(), notice);
    QTest::keyClick(editorOf(window), Qt::Key_Right);
    EXPECT_TRUE(QTest::qWaitFor([this] { return program->statusBarNotice().contains(QLatin1String("@page rule")); },
                                5000))
        << program->statusBarNotice().toStdString();
    QTest::keyClick(editorOf(window), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bold->isEnabled(); }, 30000));
    EXPECT_EQ(program->statusBarNotice(), QString());
}

TEST_F(CaretMovesAndWriters, FormatKeepsTheCaretInItsRuleAndUndoGoesToTheChange)
{
    const QString text = QStringLiteral("/* head */\n.a { color: red; }\n.b{color:blue}\n");
    ASSERT_NE(open(text, QStringLiteral("format.css")), nullptr);
    reset(text, text.indexOf(QLatin1String(".a")));
    run("miEFormatStyleSheet");
    const QString formatted = window->GetText();
    ASSERT_NE(formatted, text);
    const qsizetype caret = window->GetSelectionStart();
    EXPECT_EQ(formatted.mid(caret, 4), QStringLiteral(".a {")) << formatted.toStdString();
    // The views show the formatted text at once: the statement list's second row is ".a" as formatted.
    EXPECT_EQ(statementsPalette()->node(2).data().toString(), QStringLiteral(".a"));

    run("miFoBold");
    const auto rules = rulesOf(saved());
    EXPECT_TRUE(rules.value(QStringLiteral(".a")).contains(QLatin1String("font-weight: bold")));
    EXPECT_FALSE(rules.value(QStringLiteral(".b")).contains(QLatin1String("font-weight")));

    run("miEUndo");
    run("miEUndo");
    ASSERT_EQ(window->GetText(), text);
    // Where the text first differs from the formatted one, not at its end.
    EXPECT_LT(window->GetSelectionStart(), text.indexOf(QLatin1String(".b")));
}

TEST_F(CaretMovesAndWriters, CommandsThatChangeTheTextBringTheViewsAlongAtOnce)
{
    const QString text = QStringLiteral(".a {\n  color: red;\n  letter-spacing: 2px;\n}\n.b {\n  color: blue;\n}\n");
    ASSERT_NE(open(text, QStringLiteral("commands.css")), nullptr);

    // Comment Out of a declaration: the palette no longer shows it, with no pause.
    const qsizetype spacing = text.indexOf(QLatin1String("letter-spacing: 2px;"));
    reset(text, spacing, spacing + 20);
    ASSERT_EQ(shown(PropertyNumber::LetterSpacing), QStringLiteral("2px"));
    run("miECommentOut");
    EXPECT_EQ(shown(PropertyNumber::LetterSpacing), QString());

    // A declaration typed into a rule, then at once a click into a field of the palette: the field shows it.
    const qsizetype endOfB = text.lastIndexOf(QLatin1Char('}'));
    reset(text, endOfB);
    ASSERT_EQ(shown(PropertyNumber::LetterSpacing), QString());
    QTest::keyClicks(editorOf(window), QStringLiteral("letter-spacing: 9px;"));
    QLineEdit *field = this->field(PropertyNumber::LetterSpacing);
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(PropertyNumber::LetterSpacing), QStringLiteral("9px"));

    // Redo brings the views along as Undo does.
    reset(text, spacing + 16);
    window->ReplaceText(QStringLiteral("5"), spacing + 16, spacing + 17);
    run("miEUndo");
    ASSERT_EQ(shown(PropertyNumber::LetterSpacing), QStringLiteral("2px"));
    run("miERedo");
    EXPECT_EQ(shown(PropertyNumber::LetterSpacing), QStringLiteral("5px"));
}

TEST_F(CaretMovesAndWriters, AStatusNoticeClearsOnTheNextCaretMove)
{
    const QString text = QStringLiteral("@layer base {\n  .a { color: red; }\n}\n.b { color: blue; }\n");
    ASSERT_NE(open(text, QStringLiteral("notice.css")), nullptr);
    reset(text, 3);
    run("miSEdit");
    ASSERT_TRUE(program->statusMessage().contains(QLatin1String("has no dialog"))) << program->statusMessage().toStdString();
    QTest::keyClick(editorOf(window), Qt::Key_Down);
    ASSERT_EQ(editorOf(window)->caretLine(), 1);
    // The control tells of the move when it next paints.
    EXPECT_TRUE(QTest::qWaitFor([this] { return program->statusMessage().isEmpty(); }, 5000))
        << program->statusMessage().toStdString();
}

} // namespace
