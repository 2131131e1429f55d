// The statement commands, the declaration editing and the format command driven through a real window, where
// what they do depends on the caret, the statement list and the document's line breaks.
#include "WindowFixture.h"
#include "core/document/ScriptedStatementDialogs.h"

#include <QListWidget>
#include <QScopeGuard>
#include <QTimer>

#include "document/CSSEditorTypeAhead.h"
#include "document/DocumentDeclarationWrites.h"
#include "document/SheetDocument.h"
#include "document/StatementCommands.h"
#include "document/TypeAheadPopup.h"
#include "model/SelectorType.h"
#include "shell/SettingsStore.h"

namespace {

class EditPropertyPalette : public FakePropertiesPalette
{
public:
    using FakePropertiesPalette::FakePropertiesPalette;
    void EditProperty(const QString &name) override { edited << name; }
    QStringList edited;
};

class StatementCommandsWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini")));
        WindowFixture::SetUp();
        setStatementDialogFactory(&dialogs);
    }
    void TearDown() override
    {
        setStatementDialogFactory(nullptr);
        WindowFixture::TearDown();
        setSettingsFilePath(QString());
    }
    void load(const QString &text)
    {
        window->SetText(text);
        window->CacheStatements();
    }
    std::string text() const { return window->GetText().toStdString(); }
    qsizetype caret() const
    {
        return window->CSSEditor()->XYToCharOffset(control()->caretColumn(), control()->caretLine());
    }
    // Lets the selection delay run out so the palettes take up the caret's statement.
    void settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isTimerActive(WindowTimer::SelectionChangedDelay); },
                                    kWaitMs));
    }

    ScriptedStatementDialogs dialogs;
};

TEST_F(StatementCommandsWindowTest, EditStatementRightAfterACaretMoveEditsTheCaretsStatement)
{
    load(QStringLiteral("a {color: red}\n\nh1, h2 {margin: 0}"));
    caretTo(3);
    settle();
    ASSERT_EQ(window->LastSelectedStatement(), 1);
    caretTo(20);   // into the second rule; the palettes have not taken it up yet
    dialogs.answers[SelectorType::Group] = QStringLiteral("h3");
    window->EditStatement();
    EXPECT_EQ(dialogs.shownTypes, QList<int>{SelectorType::Group});
    EXPECT_EQ(dialogs.preloaded[SelectorType::Group].toStdString(), "h1, h2");
    EXPECT_EQ(text(), "a {color: red}\n\nh3 {margin: 0}");
}

TEST_F(StatementCommandsWindowTest, NewRuleLandsBetweenItsBracesAndIsRefreshed)
{
    load(QStringLiteral("a {}\n\nb {}"));
    caretTo(2);
    log.clear();
    dialogs.answers[SelectorType::Class] = QStringLiteral(".x");
    window->NewStatement(QStringLiteral("Class"));
    EXPECT_EQ(text(), "a {}\n\n.x {}\n\nb {}");
    EXPECT_EQ(caret(), 10);
    EXPECT_GE(log.count(QStringLiteral("selectors.UpdateSelectors")) + log.count(QStringLiteral("selectors.SetSelectors")),
              1);
    EXPECT_EQ(window->styleSheet().statementCount(), 3);
}

TEST_F(StatementCommandsWindowTest, WithoutDialogsNewStatementChangesNothing)
{
    setStatementDialogFactory(nullptr);
    load(QStringLiteral("a {}"));
    caretTo(1);
    window->NewStatement(QString());
    window->NewStatement(QStringLiteral("Class"));
    EXPECT_EQ(text(), "a {}");
}

TEST_F(StatementCommandsWindowTest, StatementCommandsKeepACrlfDocumentCrlf)
{
    load(QStringLiteral("a {color: red}\r\n\r\nb {}"));
    caretTo(3);
    window->DuplicateStatement();
    EXPECT_EQ(text(), "a {color: red}\r\n\r\na {color: red}\r\n\r\nb {}");
    window->NewStatement(QStringLiteral("All Link States"));
    EXPECT_EQ(window->GetText().count(QLatin1Char('\n')), window->GetText().count(QStringLiteral("\r\n")));
}

TEST_F(StatementCommandsWindowTest, DeleteStatementRemovesTheCaretsStatementOnly)
{
    load(QStringLiteral("a {}\n\nb {}\n\nc {}"));
    caretTo(7);
    window->DeleteStatement();
    EXPECT_EQ(text(), "a {}\n\nc {}");
}

TEST_F(StatementCommandsWindowTest, PropertyChangesFindTheDeclarationAtItsOwnPlace)
{
    load(QStringLiteral("a {border-color: red; color: red}"));
    caretTo(4);
    log.clear();
    writeDeclaration(*window->sheetDocument(), DeclarationWriteKind::Change, QStringLiteral("color"), QStringLiteral("blue"));
    EXPECT_EQ(text(), "a {border-color: red; color: blue}");
    EXPECT_EQ(caret(), 33);
    EXPECT_EQ(log.count(QStringLiteral("core.SetUp")), 1);
    EXPECT_TRUE(window->NeedsPreviewing());
    EXPECT_EQ(window->GetPropertyInCurrentStatementStart(QStringLiteral("color")), 22);
    EXPECT_EQ(window->GetPropertyInCurrentStatementEnd(QStringLiteral("color")), 33);

    writeDeclaration(*window->sheetDocument(), DeclarationWriteKind::Change, QStringLiteral("margin"), QStringLiteral("0"));
    EXPECT_EQ(text(), "a {border-color: red; color: blue; margin: 0;}");   // as the last one stands
    writeDeclaration(*window->sheetDocument(), DeclarationWriteKind::Change, QStringLiteral("border-color"), QString());
    EXPECT_EQ(text(), "a { color: blue; margin: 0;}");   // the blank after the "{" stays
}

TEST_F(StatementCommandsWindowTest, PropertyChangeRightAfterTypingUsesTheTextAsItIsNow)
{
    load(QStringLiteral("a {}\n\nb {}"));
    caretTo(9);   // inside b's braces
    type(QStringLiteral("color: red"));
    // The re-split after typing is still pending.
    writeDeclaration(*window->sheetDocument(), DeclarationWriteKind::Change, QStringLiteral("color"), QStringLiteral("blue"));
    EXPECT_EQ(text(), "a {}\n\nb {color: blue}");
}

TEST_F(StatementCommandsWindowTest, FormatReplacesTheWholeTextAsOneUndoableEdit)
{
    load(QStringLiteral("a{color:red;margin:0}\r\n@media print{p{color:black}}"));
    window->FormatStyleSheetText();
    EXPECT_EQ(text(), "a {color:red;\r\nmargin:0}\r\n\r\n@media print{\r\n\r\np {color:black}\r\n\r\n}");
    EXPECT_TRUE(window->IsDirty());
    window->Undo();
    EXPECT_EQ(text(), "a{color:red;margin:0}\r\n@media print{p{color:black}}");
    EXPECT_EQ(window->FormatOneStatement(QStringLiteral("b{x:y;z:w}")).toStdString(), "b {x:y;\r\nz:w}");
}

TEST_F(StatementCommandsWindowTest, NestedBlocksKeepTheirBracesAndTheirRulesTakeTheEdits)
{
    load(QStringLiteral("@media screen { @media print { } }\nh {}"));
    window->FormatStyleSheetText();
    EXPECT_EQ(text(), "@media screen {\n\n@media print {\n\n}\n\n}\n\nh {}");

    // A property of the rule after a nested block goes into that rule.
    // The caret goes there as a click does (onto another line, so the views take the rule up): a palette writes
    // into the rule it shows.
    load(QStringLiteral("@media print { @supports (x:y) { a {b:c} }\np {q:r} }\nh {}"));
    caretTo(46);   // inside p's braces
    settle();
    writeDeclaration(*window->sheetDocument(), DeclarationWriteKind::Change, QStringLiteral("color"), QStringLiteral("red"));
    EXPECT_EQ(text(), "@media print { @supports (x:y) { a {b:c} }\np {q:r;\ncolor: red;} }\nh {}");
}

TEST_F(StatementCommandsWindowTest, EditCurrentPropertyGoesToAVisiblePropertiesPalette)
{
    EditPropertyPalette palette(log);
    env.forms.insert(palette.objectName(), &palette);
    // The window asks for its palette until the window is gone, after this one: the fixture's takes over again.
    const auto restore = qScopeGuard([this] { env.forms.insert(properties.objectName(), &properties); });
    load(QStringLiteral("a {color: red; margin: 0}"));
    caretTo(18);
    window->EditCurrentProperty();
    palette.show();
    window->EditCurrentProperty();
    EXPECT_EQ(palette.edited, QStringList{QStringLiteral("margin")});
}

TEST_F(StatementCommandsWindowTest, TypeAheadChoiceUpdatesThePalettesAtOnce)
{
    load(QStringLiteral("p {co"));
    caretTo(5);
    log.clear();
    QTest::keyClick(control(), Qt::Key_Space, Qt::ControlModifier);
    frmTypeAhead *popup = window->typeAhead()->popup();
    ASSERT_TRUE(popup && popup->isVisible());
    QTest::keyClick(control(), Qt::Key_Return);
    EXPECT_EQ(text(), "p {\ncolor:");
    // The statements were re-split at once, without waiting for the delay after a change.
    EXPECT_EQ(window->styleSheet().getNthStatementAsText(0).toStdString(), "p {\ncolor:");
}

} // namespace
