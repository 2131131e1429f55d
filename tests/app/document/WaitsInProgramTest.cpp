// Every command that waits for the user (a statement dialog, New Comment/Statement/@import/@media, a palette's
// colour, font and address dialogs, the bar's, a wizard that inserts rules) while something happens to the sheet
// (another program changes the file and it is read again, another tool writes into the sheet, a second start
// hands over another file): the answer goes to the statement the command was given on, moved with the text, or
// nothing is written and the status bar says why. Through the program as main() builds it, judged by the saved
// file.

#include "../shell/ProgramFixture.h"
#include "WindowSettle.h"
#include "TestNames.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include "document/DiskFileWatch.h"
#include "document/SheetDocument.h"
#include "properties/CategoryEditor.h"
#include "properties/ColorEditor.h"
#include "properties/MoreFontsDialog.h"
#include "properties/PropertyNumbers.h"
#include "properties/URLEditor.h"
#include "properties/qnPropertiesEditor.h"
#include "selectors/RuleEditors.h"
#include "selectors/StatementEditorDialogBase.h"
#include "shell/FrameLifecycle.h"
#include "shell/ObjectLookup.h"
#include "shell/StringTable.h"
#include "wizards/WizardFrame.h"
#include "wizards/frmLinkWizard.h"

#include <functional>

namespace {

using namespace programtest;

// The sheet of the report, the caret in ".c"'s declaration.
const QString kSheet = QStringLiteral(".a {\n  color: red;\n}\n.b {\n  color: blue;\n}\n.c {\n  margin: 0;\n}\n");

// What happens while the user answers.
enum class Event { Reloaded, ToolEdit, HandOver, RuleGone };

QString textAfter(Event event)
{
    switch (event) {
    case Event::Reloaded: return QStringLiteral("/* x */\n") + QString(kSheet).replace(QStringLiteral("red"), QStringLiteral("green"));
    case Event::ToolEdit: return QStringLiteral("/* y */\n") + kSheet;
    case Event::HandOver: return kSheet;
    case Event::RuleGone: return QStringLiteral("/* x */\n.a {\n  color: red;\n}\n.b {\n  color: blue;\n}\n");
    }
    return QString();
}

class WaitsInProgram : public ProgramFixture
{
protected:
    qnPropertiesEditor *palette() const
    {
        return qobject_cast<qnPropertiesEditor *>(FindLoadedForm(QStringLiteral("qnPropertiesEditor")));
    }
    ValueEditor *valueEditor(int editorNumber, int propertyNumber)
    {
        program->dsMain()->setDockWindowVisible(QStringLiteral("dwPropertiesEditor"), true);
        palette()->ShowEditor(editorNumber);
        settle();
        CategoryEditor *editor = nullptr;
        if (!palette()->GetCurrentEditor(editor))
            return nullptr;
        return editor->valueEditorFor(propertyNumber);
    }

    // The event, made while the dialog is open.
    void happen(Event event)
    {
        if (event == Event::ToolEdit) {
            TextEdit edit;
            edit.text = QStringLiteral("/* y */\n");
            ASSERT_TRUE(window->sheetDocument()->apply(edit));
            return;
        }
        if (event == Event::HandOver) {
            // Held back while the dialog is open, opened once it is answered.
            FrameLifecycle::of(program.get())->receiveHandOver(other);
            return;
        }
        reload(textAfter(event));
    }

    // Another program writes `text` into the sheet's file, and the user lets it be read again.
    void reload(const QString &text)
    {
        questions.confirmations.push_back(true);   // "read the file again?"
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        window->findChild<DiskFileWatch *>()->check();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->GetText() == text; }, 20000));
    }

    // Runs `command`, answering the first dialog it opens with `answer` after the event.
    void answered(Event event, const std::function<void(QDialog *)> &answer, const std::function<void()> &command)
    {
        withModalDialog(
            [&](QDialog *dialog) {
                happen(event);
                answer(dialog);
            },
            command);
        settle();
        if (event == Event::HandOver)
            ASSERT_TRUE(QTest::qWaitFor([&] { return program->openDocuments().size() == 2; }, 20000));
    }

    // The sheet saved (also from behind another sheet a hand-over brought to the front) and read back.
    QString savedText()
    {
        window->Save();
        return QString::fromUtf8(readFile(path));
    }

    qnStyleSheetWindow *window = nullptr;
    QString path;
    QString other;
};

void pressOk(QDialog *dialog)
{
    auto *base = qobject_cast<StatementEditorDialogBase *>(dialog);
    ASSERT_NE(base, nullptr) << dialog->metaObject()->className();
    ASSERT_TRUE(base->okButton()->isEnabled());
    QTest::mouseClick(base->okButton(), Qt::LeftButton);
}

void chooseRed(QDialog *dialog)
{
    auto *colours = qobject_cast<QColorDialog *>(dialog);
    ASSERT_NE(colours, nullptr) << dialog->metaObject()->className();
    colours->setCurrentColor(QColor(255, 0, 0));
    colours->accept();
}

void addSerif(QDialog *dialog)
{
    auto *fonts = qobject_cast<MoreFontsDialog *>(dialog);
    ASSERT_NE(fonts, nullptr) << dialog->metaObject()->className();
    fonts->FontSetChooser()->setCurrentIndex(1);   // "Families"
    const QList<QListWidgetItem *> serif = fonts->FontSelectorList()->findItems(QStringLiteral("serif"), Qt::MatchExactly);
    ASSERT_EQ(serif.size(), 1);
    fonts->FontSelectorList()->setCurrentItem(serif.front());
    fonts->UpdateControls();
    QTest::mouseClick(fonts->AddFonts(), Qt::LeftButton);
    QTest::mouseClick(fonts->OKButton(), Qt::LeftButton);
}

class WaitsInProgramTable : public WaitsInProgram, public ::testing::WithParamInterface<size_t>
{
public:
    void editSelector(Event event)
    {
        answered(
            event,
            [](QDialog *dialog) {
                auto *name = dialog->findChild<QComboBox *>(QStringLiteral("ClassValue"));
                ASSERT_NE(name, nullptr);
                name->lineEdit()->setText(QStringLiteral("cee"));
                pressOk(dialog);
            },
            [this] { trigger("miSEdit"); });
    }
    void newTypeRule(Event event)
    {
        answered(
            event,
            [](QDialog *dialog) {
                qobject_cast<StatementEditorDialogBase *>(dialog)->selectorValue()->setText(QStringLiteral("h1"));
                pressOk(dialog);
            },
            [this] { trigger("miTypeSelector"); });
    }
    void newComment(Event event)
    {
        answered(
            event,
            [](QDialog *dialog) {
                qobject_cast<CommentEditor *>(dialog)->comment()->setPlainText(QStringLiteral("/*note*/"));
                pressOk(dialog);
            },
            [this] { trigger("miSNewComment"); });
    }
    void newMedia(Event event)
    {
        answered(
            event,
            [](QDialog *dialog) {
                auto *media = qobject_cast<MediaRuleEditor *>(dialog);
                ASSERT_NE(media, nullptr);
                media->mediaTypes()->setCurrentItem(
                    media->mediaTypes()->findItems(QStringLiteral("print"), Qt::MatchExactly).value(0));
                QTest::mouseClick(media->addButton(), Qt::LeftButton);
                pressOk(dialog);
            },
            [this] { trigger("miSNewAtMedia"); });
    }
    void newImport(Event event)
    {
        answered(
            event,
            [](QDialog *dialog) {
                auto *import = qobject_cast<ImportRuleEditor *>(dialog);
                ASSERT_NE(import, nullptr);
                import->urlEditor()->URLField()->setEditText(QStringLiteral("x.css"));
                pressOk(dialog);
            },
            [this] { trigger("miSNewAtImport"); });
    }
    void paletteColour(Event event)
    {
        ValueEditor *colour = valueEditor(0, PropertyNumber::Color);
        ASSERT_NE(colour, nullptr);
        auto *swatch = colour->asWidget()->findChild<ColourSwatch *>(QStringLiteral("ColorPreview"));
        ASSERT_NE(swatch, nullptr);
        answered(event, chooseRed, [swatch] { QTest::mouseClick(swatch, Qt::LeftButton); });
    }
    void paletteFonts(Event event)
    {
        ASSERT_NE(valueEditor(0, PropertyNumber::FontFamily), nullptr);
        auto *more = palette()->findChild<QToolBar *>(QStringLiteral("MoreFonts"));
        ASSERT_NE(more, nullptr);
        QWidget *button = more->widgetForAction(more->actions().value(0));
        ASSERT_NE(button, nullptr);
        answered(event, addSerif, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    }
    void paletteAddress(Event event)
    {
        ValueEditor *image = valueEditor(2, PropertyNumber::BackgroundImage);
        ASSERT_NE(image, nullptr);
        QToolButton *locate = nullptr;
        for (QToolButton *button : image->asWidget()->findChildren<QToolButton *>()) {
            if (button->toolTip() == QLatin1String("Locate a file"))
                locate = button;
        }
        ASSERT_NE(locate, nullptr);
        // The file chooser stands in for the system's file dialog: the event comes while it is open.
        const QString picture = writeFile(QStringLiteral("x.png"), "png");
        URLEditor::setFileChooser([&](QWidget *, const QString &, const QString &, const QString &) {
            happen(event);
            return picture;
        });
        locate->click();
        URLEditor::setFileChooser({});
        settle();
        if (event == Event::HandOver)
            ASSERT_TRUE(QTest::qWaitFor([&] { return program->openDocuments().size() == 2; }, 20000));
    }
    void barColour(Event event) { answered(event, chooseRed, [this] { trigger("miColor"); }); }
    void barFonts(Event event) { answered(event, addSerif, [this] { trigger("miFoFont"); }); }
    void linkWizard(Event event)
    {
        answered(
            event,
            [this](QDialog *dialog) {
                auto *wizard = qobject_cast<frmLinkWizard *>(dialog);
                ASSERT_NE(wizard, nullptr);
                m_wizardRules = wizard->GetCSS();
                while (wizard->isVisible())
                    wizard->Next->click();
            },
            [this] { trigger("miWizLink"); });
    }

    QString m_wizardRules;
};

struct WaitRow {
    const char *name;
    void (WaitsInProgramTable::*run)(Event);
    // The text once answered, from the text the event left; none: the wizard's rules after ".c".
    std::function<QString(QString)> answered;
};

QString afterC(const QString &text, const QString &declaration)
{
    return QString(text).replace(QStringLiteral("  margin: 0;\n}"), QStringLiteral("  margin: 0;\n  ") + declaration + QStringLiteral("\n}"));
}

// The commands, each answered with one value after the event.
const std::vector<WaitRow> &waitRows()
{
    using T = WaitsInProgramTable;
    static const std::vector<WaitRow> rows = {
        {"Edit Selector", &T::editSelector,
         [](QString text) { return text.replace(QStringLiteral(".c {"), QStringLiteral(".cee {")); }},
        {"New Statement", &T::newTypeRule, [](QString text) { return text + QStringLiteral("\nh1 {}\n"); }},
        {"New Comment", &T::newComment, [](QString text) { return text + QStringLiteral("\n/*note*/\n"); }},
        {"New @media", &T::newMedia, [](QString text) { return text + QStringLiteral("\n@media print {}\n"); }},
        {"New @import", &T::newImport,
         [](QString text) { return QStringLiteral("@import url(x.css);\n\n") + text; }},
        {"the palette's colour dialog", &T::paletteColour,
         [](QString text) { return afterC(text, QStringLiteral("color: #ff0000;")); }},
        {"the palette's font list", &T::paletteFonts,
         [](QString text) { return afterC(text, QStringLiteral("font-family: serif;")); }},
        {"the palette's address chooser", &T::paletteAddress,
         [](QString text) { return afterC(text, QStringLiteral("background-image: url(x.png);")); }},
        {"the bar's colour dialog", &T::barColour,
         [](QString text) { return afterC(text, QStringLiteral("color: #ff0000;")); }},
        {"the bar's font list", &T::barFonts,
         [](QString text) { return afterC(text, QStringLiteral("font-family: serif;")); }},
        {"the link wizard", &T::linkWizard, nullptr},
    };
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitsInProgramTable, ::testing::Range(size_t(0), waitRows().size()),
                         [](const auto &info) { return caseTestName(waitRows()[info.param].name, info.param); });

TEST_P(WaitsInProgramTable, TheAnswerGoesToTheStatementItWasAskedAtOrNowhere)
{
    const WaitRow &row = waitRows()[GetParam()];
    start();
    // No page is drawn after every write: the rounds need not wait for it.
    if (program->dsMain()->toolChecked(QStringLiteral("miPLivePreview")) == 1)
        program->dsMain()->clickTool(QStringLiteral("miPLivePreview"));
    other = writeFile(QStringLiteral("other.css"), "p { top: 0 }\n");
    int round = 0;
    for (const Event event : {Event::Reloaded, Event::ToolEdit, Event::HandOver, Event::RuleGone}) {
        SCOPED_TRACE("event " + std::to_string(int(event)));
        path = writeFile(QStringLiteral("sheet%1.css").arg(++round), kSheet.toUtf8());
        program->OpenOneStyleSheet(path);
        window = active();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->GetFile(), path);
        editorOf(window)->setFocus();
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        ASSERT_TRUE(ClickCaretTo(window, kSheet.indexOf(QLatin1String("gin: 0"))));
        program->ShowStatusMessage(QString());
        m_wizardRules.clear();

        (this->*row.run)(event);
        const QString saved = savedText();
        const QString changed = textAfter(event);
        if (event == Event::RuleGone && QByteArray(row.name) != "New @import") {
            EXPECT_EQ(saved, changed);
            EXPECT_EQ(program->statusMessage(), LoadResText(1640));
        } else if (row.answered) {
            EXPECT_EQ(saved, row.answered(changed));
        } else {
            ASSERT_FALSE(m_wizardRules.isEmpty());
            EXPECT_EQ(saved, changed + QStringLiteral("\n") + m_wizardRules + QStringLiteral("\n"));
        }
        EXPECT_EQ(readFile(other), QByteArray("p { top: 0 }\n"));

        // Every window goes, the file handed over too: the next round starts afresh.
        for (StyleSheetDocument *open : program->openDocuments()) {
            open->SetIsDirty(false);
            open->DockStudioWindow()->close();
        }
        settle();
    }
}

// A palette's dialog lives inside the editor that opened it. With the smart editors on, a reload that leaves the
// caret in a property another editor shows must not take that editor away while its dialog is open (the dialog
// went with it, and the answer was written by an editor already freed): the answer goes to the rule as before.
struct PaletteDialogRow {
    const char *name;
    int editorNumber;
    int propertyNumber;
    const char *opener;   // the tool button's tip, or the name of the tool bar whose first button opens the dialog
    const char *written;
};

TEST_F(WaitsInProgram, APaletteDialogKeepsItsEditorWhileTheCaretMeetsAnotherEditorsProperty)
{
    const PaletteDialogRow rows[] = {
        {"colour", 0, PropertyNumber::Color, "ColorPreview", "color: #ff0000;"},
        {"font list", 0, PropertyNumber::FontFamily, "MoreFonts", "font-family: serif;"},
        {"address", 2, PropertyNumber::BackgroundImage, "Locate a file", "background-image: url(x.png);"},
    };
    start();
    if (program->dsMain()->toolChecked(QStringLiteral("miPLivePreview")) == 1)
        program->dsMain()->clickTool(QStringLiteral("miPLivePreview"));
    const QString picture = writeFile(QStringLiteral("x.png"), "png");
    // Another program puts a property of the box editor's where the caret stands.
    const QString changed = QString(kSheet).replace(QStringLiteral("margin: 0"), QStringLiteral("top: 0"));
    int round = 0;
    for (const PaletteDialogRow &row : rows) {
        SCOPED_TRACE(row.name);
        path = writeFile(QStringLiteral("sheet%1.css").arg(++round), kSheet.toUtf8());
        program->OpenOneStyleSheet(path);
        window = active();
        ASSERT_NE(window, nullptr);
        editorOf(window)->setFocus();
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        ASSERT_TRUE(ClickCaretTo(window, kSheet.indexOf(QLatin1String("gin: 0"))));
        program->dsMain()->setDockWindowVisible(QStringLiteral("dwPropertiesEditor"), true);
        auto *smart = palette()->findChild<QCheckBox *>(QStringLiteral("AutoSelectEditors"));
        ASSERT_NE(smart, nullptr);
        smart->setChecked(true);
        ValueEditor *value = valueEditor(row.editorNumber, row.propertyNumber);
        ASSERT_NE(value, nullptr);
        QWidget *opener = value->asWidget()->findChild<ColourSwatch *>(QString::fromLatin1(row.opener));
        if (auto *bar = palette()->findChild<QToolBar *>(QString::fromLatin1(row.opener)))
            opener = bar->widgetForAction(bar->actions().value(0));
        for (QToolButton *button : value->asWidget()->findChildren<QToolButton *>()) {
            if (button->toolTip() == QLatin1String(row.opener))
                opener = button;
        }
        ASSERT_NE(opener, nullptr);

        withModalDialog(
            [&](QDialog *dialog) {
                reload(changed);
                if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
                    // Typed, as a user does: selectFile leaves the name out while the dialog still reads the
                    // folder, and the dialog then takes the folder itself and stays open.
                    files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(picture);
                    QMetaObject::invokeMethod(files, "accept");
                } else if (qobject_cast<QColorDialog *>(dialog)) {
                    chooseRed(dialog);
                } else {
                    addSerif(dialog);
                }
                if (dialog->isVisible()) {
                    ADD_FAILURE() << "the dialog was not answered";
                    dialog->reject();
                }
            },
            [&] { QTest::mouseClick(opener, Qt::LeftButton); });
        settle();
        EXPECT_EQ(savedText(), QString(changed).replace(QStringLiteral("  top: 0;\n}"),
                                                        QStringLiteral("  top: 0;\n  ") + QLatin1String(row.written) + QStringLiteral("\n}")));
        smart->setChecked(false);
        window->SetIsDirty(false);
        window->DockStudioWindow()->close();
        settle();
    }
}

} // namespace
