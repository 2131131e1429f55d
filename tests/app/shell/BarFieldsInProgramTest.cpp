// Text typed into a field of the "Basic Properties" bar and left without Enter: every way the user leaves it
// (a click into the text, another sheet's tab, a palette field, a command from a menu or a key, the sheet
// closing) writes it the same way, into the rule the bar showed in the sheet it was typed for, even when another
// sheet is in front by then. Through the program as main() builds it, with two sheets open, each result read
// back from the saved files.

#include "ProgramFixture.h"
#include "../document/WindowSettle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QTabBar>
#include <QToolBar>

#include "document/DiskFileWatch.h"
#include "model/qnStyleSheet.h"
#include "platform/DockStudio.h"
#include "properties/CategoryEditor.h"
#include "properties/PropertyNumbers.h"
#include "properties/ValueEditor.h"
#include "properties/qnPropertiesEditor.h"
#include "shell/FrameLifecycle.h"
#include "shell/ObjectLookup.h"

namespace {

using namespace programtest;

const QString kFront = QStringLiteral(".a { color: red; }\n.b { color: blue; }\n");
const QString kBehind = QStringLiteral(".x { color: green; }\n");

class BarFields : public ProgramFixture
{
public:
    using ProgramFixture::editorOf;
    using ProgramFixture::program;

protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        frontPath = writeFile(QStringLiteral("front.css"), kFront.toUtf8());
        behindPath = writeFile(QStringLiteral("behind.css"), kBehind.toUtf8());
        start(behindPath);
        behind = active();
        program->OpenOneStyleSheet(frontPath);
        front = active();
        ASSERT_TRUE(front && behind && front != behind);
        program->dsMain()->setDockWindowVisible(QStringLiteral("dwPropertiesEditor"), true);
        // One editor of the palette throughout, and no page drawn after every write.
        palette()->autoSelectEditorsBox()->setChecked(false);
        if (program->dsMain()->toolChecked(QStringLiteral("miPLivePreview")) == 1)
            program->dsMain()->clickTool(QStringLiteral("miPLivePreview"));
        palette()->ShowEditor(1);
        // The bar on a row of its own, so its fields show whole on the test's small screen.
        QToolBar *bar = program->dsMain()->toolbar(QStringLiteral("Basic Properties"));
        ASSERT_NE(bar, nullptr);
        program->addToolBarBreak();
        program->addToolBar(bar);
        bar->show();
        settle();
        ASSERT_TRUE(combo("cbBPFontSize")->isVisible() && combo("cbBPFontFamily")->isVisible());
    }

public:
    // Both sheets as they were, the front one in front with its caret and every view in ".a".
    void reset()
    {
        front->DockStudioWindow()->activate();
        behind->SetText(kBehind);
        front->SetText(kFront);
        QApplication::setActiveWindow(program.get());
        editorOf(front)->setFocus();
        front->SetSelection(2, 2);
        front->SelectionChangedEvent(2);
        ASSERT_EQ(program->ActiveDocument(), front);
    }

    QComboBox *combo(const char *name) const { return program->dsMain()->comboBox(QLatin1String(name)); }

    // Clicked into and typed over, as a person does, with no Enter.
    void typeInto(const char *name, const QString &text)
    {
        QComboBox *box = combo(name);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(box->lineEdit()->hasFocus()) << name;
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        ASSERT_EQ(box->currentText(), text);
    }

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
        ASSERT_EQ(program->ActiveDocument(), window);
    }

    // The sheet whose editor the document area shows at its centre.
    qnStyleSheetWindow *shownSheet() const
    {
        QMdiArea *area = program->dsMain()->documentArea();
        for (QWidget *w = area->viewport()->childAt(area->viewport()->rect().center()); w; w = w->parentWidget()) {
            if (auto *window = qobject_cast<qnStyleSheetWindow *>(w))
                return window;
        }
        return nullptr;
    }

    qnPropertiesEditor *palette() const
    {
        return qobject_cast<qnPropertiesEditor *>(FindLoadedForm(QStringLiteral("qnPropertiesEditor")));
    }

    QLineEdit *paletteField(int propertyNumber) const
    {
        CategoryEditor *editor = nullptr;
        if (!palette()->GetCurrentEditor(editor))
            return nullptr;
        ValueEditor *value = editor->valueEditorFor(propertyNumber);
        return value ? value->asWidget()->findChild<QLineEdit *>() : nullptr;
    }

    // The sheet saved as it stands, read back from its file, rule by rule.
    QMap<QString, QString> savedRules(qnStyleSheetWindow *window, const QString &path)
    {
        window->Save();
        qnStyleSheet sheet;
        sheet.CacheStatements(QString::fromUtf8(readFile(path)));
        QMap<QString, QString> rules;
        for (qsizetype k = 0; k < sheet.statementCount(); ++k)
            rules.insert(sheet.GetNthSelector(k).trimmed(), sheet.getNthStatementAsText(k));
        return rules;
    }

    QString frontPath;
    QString behindPath;
    qnStyleSheetWindow *front = nullptr;
    qnStyleSheetWindow *behind = nullptr;
};

struct Leaving {
    const char *name;
    void (*leave)(BarFields &t);
};

const Leaving kWaysOut[] = {
    {"Enter", [](BarFields &t) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
    {"a click into the text, in another rule", [](BarFields &t) { t.clickText(t.front, kFront.indexOf(QLatin1String(".b {")) + 6); }},
    {"a click on the other sheet's tab", [](BarFields &t) { t.clickTab(t.behind); }},
    {"a click into a field of the properties palette",
     [](BarFields &t) {
         QLineEdit *field = t.paletteField(PropertyNumber::LetterSpacing);
         ASSERT_NE(field, nullptr);
         QTest::mouseClick(field, Qt::LeftButton);
         ASSERT_TRUE(field->hasFocus());
     }},
    {"a command of the bar (Bold)", [](BarFields &t) { t.program->dsMain()->tool(QStringLiteral("miFoBold"))->trigger(); }},
    {"Format from the Format menu",
     [](BarFields &t) { t.program->dsMain()->tool(QStringLiteral("miEFormatStyleSheet"))->trigger(); }},
};

TEST_F(BarFields, TypedTextIsWrittenIntoTheRuleItWasTypedForWhicheverWayTheFieldIsLeft)
{
    struct Field {
        const char *combo;
        const char *typed;
        const char *declaration;
    };
    const Field fields[] = {
        {"cbBPFontSize", "20px", "font-size: 20px"},
        {"cbBPFontFamily", "Georgia", "font-family: Georgia"},
    };
    for (const Leaving &way : kWaysOut) {
        for (const Field &field : fields) {
            SCOPED_TRACE(QStringLiteral("%1 typed, then %2").arg(QLatin1String(field.typed), QLatin1String(way.name))
                             .toStdString());
            reset();
            typeInto(field.combo, QLatin1String(field.typed));
            way.leave(*this);
            settle();
            const QMap<QString, QString> rules = savedRules(front, frontPath);
            EXPECT_TRUE(rules.value(QStringLiteral(".a")).contains(QLatin1String(field.declaration)))
                << rules.value(QStringLiteral(".a")).toStdString();
            EXPECT_FALSE(rules.value(QStringLiteral(".b")).contains(QLatin1String("font-")))
                << rules.value(QStringLiteral(".b")).toStdString();
            const QMap<QString, QString> other = savedRules(behind, behindPath);
            EXPECT_FALSE(other.value(QStringLiteral(".x")).contains(QLatin1String("font-")))
                << other.value(QStringLiteral(".x")).toStdString();
            // Written once: nothing is left waiting to be written again by the next way out.
            EXPECT_FALSE(program->dsMain()->hasTypedComboText(QLatin1String(field.combo)));
        }
    }
}

TEST_F(BarFields, TypedTextIsWrittenBeforeItsSheetAsksToBeSaved)
{
    reset();
    front->Save();
    typeInto("cbBPFontSize", QStringLiteral("2em"));
    // The sheet holds the typed size now, so closing it asks; Yes saves it.
    bool asked = false;
    withModalDialog(
        [&](QDialog *dialog) {
            asked = qobject_cast<QMessageBox *>(dialog) != nullptr;
            QTest::keyClick(dialog, Qt::Key_Y);
        },
        [&] { front->DockStudioWindow()->close(); });
    settle();
    EXPECT_TRUE(asked) << "the typed size would have been lost unasked";
    const QString saved = QString::fromUtf8(readFile(frontPath));
    EXPECT_TRUE(saved.contains(QLatin1String(".a { color: red; font-size: 2em; }"))) << saved.toStdString();
    EXPECT_FALSE(QString::fromUtf8(readFile(behindPath)).contains(QLatin1String("font-")));
}

// The front sheet's file changes outside and is loaded again while a field of the bar holds typed text: the
// views follow the new text, and the field keeps what is being typed in it (the reloaded rule's own value would
// otherwise replace it under the user's keys). Leaving it writes it; Escape takes it back to the rule's value.
TEST_F(BarFields, TypedTextStaysInItsFieldThroughAReloadOfTheSheet)
{
    const QString fromOutside =
        QStringLiteral(".a { color: red; font-size: 9px; font-family: Arial; }\n.b { color: blue; }\n");
    struct Field {
        const char *combo;
        const char *typedBefore;
        const char *typedAfter;
        const char *reloadedValue;
        const char *declaration;
    };
    const Field fields[] = {
        {"cbBPFontSize", "2", "0px", "9px", "font-size: 20px"},
        {"cbBPFontFamily", "Geo", "rgia", "Arial", "font-family: Georgia"},
    };
    for (const bool escape : {false, true}) {
        for (const Field &field : fields) {
            SCOPED_TRACE(QStringLiteral("%1%2 typed, %3").arg(QLatin1String(field.typedBefore), QLatin1String(field.typedAfter),
                                                             escape ? QStringLiteral("Escape") : QStringLiteral("Enter"))
                             .toStdString());
            reset();
            front->Save();
            ASSERT_TRUE(WaitUntilWindowSettles(front));
            typeInto(field.combo, QLatin1String(field.typedBefore));
            QComboBox *box = combo(field.combo);

            writeFile(QStringLiteral("front.css"), fromOutside.toUtf8());
            questions.confirmations.push_back(true);  // OK: load it again
            auto *watch = front->findChild<DiskFileWatch *>();
            ASSERT_NE(watch, nullptr);
            watch->check();
            ASSERT_TRUE(WaitUntilWindowSettles(front));
            settle();
            ASSERT_EQ(front->GetText(), fromOutside);

            // The typing goes on where it was.
            EXPECT_EQ(box->currentText(), QLatin1String(field.typedBefore));
            ASSERT_TRUE(box->lineEdit()->hasFocus());
            QTest::keyClicks(box->lineEdit(), QLatin1String(field.typedAfter));
            EXPECT_EQ(box->currentText(), QLatin1String(field.typedBefore) + QLatin1String(field.typedAfter));

            // To the widget with the keyboard focus, as a key typed at the keyboard goes (the combo, which hands
            // its field the keys it takes).
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), escape ? Qt::Key_Escape : Qt::Key_Return);
            settle();
            const QString rule = savedRules(front, frontPath).value(QStringLiteral(".a"));
            if (escape) {
                EXPECT_EQ(box->currentText(), QLatin1String(field.reloadedValue));
                EXPECT_TRUE(rule.contains(QLatin1String(field.reloadedValue))) << rule.toStdString();
                EXPECT_FALSE(rule.contains(QLatin1String(field.declaration))) << rule.toStdString();
            } else {
                EXPECT_TRUE(rule.contains(QLatin1String(field.declaration))) << rule.toStdString();
            }
            EXPECT_FALSE(program->dsMain()->hasTypedComboText(QLatin1String(field.combo)));
        }
    }
}


// A second start hands a sheet over while the keys are in a field of the bar, with this program in front or with
// another one in front until the hand-over brings this one forward: what was typed goes into the rule it was typed
// for, the sheet handed over comes in a tab of its own, and every tab goes on drawing its own sheet (a tab left
// unable to draw shows the other sheet's text, and what is typed there goes unseen into its own). Back in the first
// tab, the keys typed where the user clicks and Ctrl+S go into the file of the sheet shown, and into no other.
TEST_F(BarFields, AHandOverWhileTheBarHasTheKeysLeavesEveryTabDrawingItsOwnSheet)
{
    const QByteArray handedText = ".j1 {\n  color: olive;\n}\n";
    const struct {
        const char *combo;
        const char *typed;
        const char *declaration;
    } fields[] = {{"cbBPFontSize", "12px", "font-size: 12px"}, {"cbBPFontFamily", "Arial", "font-family: Arial"}};
    for (const bool programInFront : {true, false}) {
        for (const auto &field : fields) {
            SCOPED_TRACE(std::string(field.combo) + (programInFront ? " in front" : " behind another program"));
            const QString handedOver = writeFile(QStringLiteral("handed.css"), handedText);
            reset();
            typeInto(field.combo, QLatin1String(field.typed));
            if (!programInFront)
                QApplication::setActiveWindow(nullptr);
            FrameLifecycle::of(program.get())->receiveHandOver(handedOver);
            settle();
            // The window manager's answer to the frame's request to come forward.
            QApplication::setActiveWindow(program.get());
            settle();
            qnStyleSheetWindow *handed = active();
            ASSERT_NE(handed, nullptr);
            ASSERT_EQ(handed->GetFile(), handedOver);
            for (qnStyleSheetWindow *window : {front, handed, front}) {
                clickTab(window);
                EXPECT_EQ(shownSheet(), window);
                EXPECT_TRUE(editorOf(window)->updatesEnabled());
                EXPECT_TRUE(editorOf(window)->viewport()->updatesEnabled());
            }
            clickText(front, front->GetText().size());
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zz"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            settle();
            const QString saved = QString::fromUtf8(readFile(frontPath));
            EXPECT_TRUE(saved.endsWith(QLatin1String("zz"))) << saved.toStdString();
            EXPECT_TRUE(saved.contains(QLatin1String(field.declaration))) << saved.toStdString();
            EXPECT_FALSE(front->IsDirty());
            EXPECT_EQ(readFile(handedOver), handedText);
            EXPECT_FALSE(handed->IsDirty());
            handed->SetIsDirty(false);
            handed->DockStudioWindow()->close();
            settle();
        }
    }
}

} // namespace

