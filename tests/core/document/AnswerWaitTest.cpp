// A command that waits for the user (a statement dialog, the chooser, a wizard, a palette's dialog) writes its
// answer into the statement it was asked at, wherever the text moved it meanwhile: the file read again, an edit by
// another tool. When that statement is gone, nothing is written and the status bar says why.
#include "DeclarationTestSupport.h"

#include "document/AnswerWait.h"
#include "document/DocumentDeclarationWrites.h"
#include "document/SheetDocument.h"
#include "document/StatementCommandsFlow.h"
#include "model/SelectorType.h"
#include "shell/StringTable.h"

#include <functional>

namespace {

// The statement commands run on a document, as the window runs them: its edits are the document's, the
// statement at the caret is asked of it, and a place is held across a wait as the window holds it.
class DocumentTarget final : public StatementCommandTarget
{
public:
    explicit DocumentTarget(SheetDocument &document) : m_document(document) {}
    QString commandText() const override { return m_document.text(); }
    CaretStatement caretStatement() const override { return m_document.statementAt(m_document.caret()); }
    void replaceText(const QString &text, qsizetype start, qsizetype end) override
    {
        TextEdit edit;
        edit.start = start;
        edit.end = std::max(start, end);
        edit.text = text;
        m_document.apply(edit);
    }
    void setSelection(qsizetype start, qsizetype end) override { m_document.setSelection({start, end}); }
    void showStatusMessage(const QString &text) override { messages << text; }
    std::unique_ptr<HeldAcrossWait> holdAcrossWait() override
    {
        return std::make_unique<AnswerWait>(m_document, m_document.caret());
    }
    void beginUndoStep() override { m_document.beginStep(); }
    void endUndoStep() override { m_document.endStep(); }

    QStringList messages;

private:
    SheetDocument &m_document;
};

// Dialogs and a chooser that let something happen to the text while they are open, then answer.
class WaitingDialogs : public StatementDialogFactory
{
public:
    struct Dialog : StatementEditorDialog {
        WaitingDialogs &owner;
        int type;
        Dialog(WaitingDialogs &o, int t) : owner(o), type(t) {}
        void SetSelectorValue(const QString &) override {}
        QString GetSelectorValue() override
        {
            owner.meanwhile();
            return owner.answers.value(type);
        }
    };
    struct Chooser : NewStatementChooser {
        WaitingDialogs &owner;
        explicit Chooser(WaitingDialogs &o) : owner(o) {}
        QString GetSelectorType() override
        {
            owner.meanwhile();
            return owner.chosenKind;
        }
    };
    std::unique_ptr<StatementEditorDialog> createStatementDialog(int type) override
    {
        return std::make_unique<Dialog>(*this, type);
    }
    std::unique_ptr<NewStatementChooser> createNewStatementChooser() override { return std::make_unique<Chooser>(*this); }

    std::function<void()> meanwhile = [] {};
    QHash<int, QString> answers{{SelectorType::Class, QStringLiteral(".cee")},
                                {SelectorType::Type, QStringLiteral("h1")},
                                {SelectorType::Comment, QStringLiteral("/*note*/")},
                                {SelectorType::Media, QStringLiteral("@media print")},
                                {SelectorType::Import, QStringLiteral("@import url(x.css);")}};
    QString chosenKind = QStringLiteral("All Link States");
};

// The sheet of the report: the caret in ".c"'s declaration.
const char *const kSheet = ".a {\n  color: red;\n}\n.b {\n  color: blue;\n}\n.c {\n  mar|gin: 0;\n}\n";

// What happens to the text while the user answers.
enum class Event {
    Reloaded,        // another program wrote a comment in front and changed ".a"; the file is read again
    EditedByATool,   // another tool put a comment in front, in this document
    RuleGone,        // the file read again no longer holds ".c"
};

QString afterEvent(Event event)
{
    switch (event) {
    case Event::Reloaded:
        return QStringLiteral("/* x */\n.a {\n  color: green;\n}\n.b {\n  color: blue;\n}\n.c {\n  mar|gin: 0;\n}\n");
    case Event::EditedByATool:
        return QStringLiteral("/* y */\n.a {\n  color: red;\n}\n.b {\n  color: blue;\n}\n.c {\n  mar|gin: 0;\n}\n");
    case Event::RuleGone:
        return QStringLiteral("/* x */\n.a {\n  color: red;\n}\n.b {\n  color: blue;\n}\n");
    }
    return QString();
}

void happen(SheetDocument &document, Event event)
{
    const QString text = marked(afterEvent(event)).text;
    if (event == Event::EditedByATool) {
        TextEdit edit;
        edit.text = QStringLiteral("/* y */\n");
        document.apply(edit);
        return;
    }
    SheetDocument::WholeTextReplaced sameText(document);
    document.load(text);
}

// The commands that wait, each given the document, its target and the dialogs.
struct Wait {
    const char *name;
    std::function<void(SheetDocument &, DocumentTarget &, WaitingDialogs &)> run;
};

const Wait kWaits[] = {
    {"Edit Selector", [](SheetDocument &, DocumentTarget &t, WaitingDialogs &d) { runEditStatement(t, d); }},
    {"New Statement", [](SheetDocument &, DocumentTarget &t, WaitingDialogs &d) { runNewStatement(t, QStringLiteral("Type"), d); }},
    {"New Comment", [](SheetDocument &, DocumentTarget &t, WaitingDialogs &d) { runNewStatement(t, QStringLiteral("Comment"), d); }},
    {"New @media", [](SheetDocument &, DocumentTarget &t, WaitingDialogs &d) { runNewStatement(t, QStringLiteral("@ Media Rule"), d); }},
    {"New @import", [](SheetDocument &, DocumentTarget &t, WaitingDialogs &d) { runNewStatement(t, QStringLiteral("@ Import Rule"), d); }},
    {"a set of rules from the chooser", [](SheetDocument &, DocumentTarget &t, WaitingDialogs &d) { runNewStatement(t, QString(), d); }},
    {"a wizard's rules",
     [](SheetDocument &, DocumentTarget &t, WaitingDialogs &d) {
         runInsertGeneratedRules(t, [&d] {
             d.meanwhile();
             return QStringLiteral("#nav { margin: 0 }");
         });
     }},
    {"the palette's colour dialog",
     [](SheetDocument &document, DocumentTarget &t, WaitingDialogs &d) {
         document.holdRuleAt(document.caret());
         const AnswerWait wait(document, document.palettePlace());
         d.meanwhile();
         const DeclarationWriteOutcome outcome =
             writeDeclaration(document, DeclarationWriteKind::Change, QStringLiteral("color"), QStringLiteral("#ff0000"));
         if (!outcome.message.isEmpty())
             t.messages << outcome.message;
     }},
};

std::unique_ptr<SheetDocument> open(const QString &withCaret)
{
    const Marked m = marked(withCaret);
    auto document = std::make_unique<SheetDocument>();
    document->load(m.text);
    document->setCaret(m.caret);
    return document;
}

class AnswerWaitTest : public ShellTest {};

// Each command answered after the event reads as the same command given on the changed text with the caret on the
// same text; a command whose statement went writes nothing (an @import goes to the top all the same).
TEST_F(AnswerWaitTest, TheAnswerGoesToTheStatementItWasAskedAtOrNowhere)
{
    for (const Wait &wait : kWaits) {
        for (const Event event : {Event::Reloaded, Event::EditedByATool, Event::RuleGone}) {
            SCOPED_TRACE(std::string(wait.name) + " / event " + std::to_string(int(event)));
            auto document = open(QString::fromUtf8(kSheet));
            DocumentTarget target(*document);
            WaitingDialogs dialogs;
            dialogs.meanwhile = [&] { happen(*document, event); };
            wait.run(*document, target, dialogs);

            const QString changed = afterEvent(event);
            if (event == Event::RuleGone && QByteArray(wait.name) != "New @import") {
                EXPECT_EQ(document->text(), marked(changed).text);
                EXPECT_EQ(target.messages, QStringList{LoadResText(1640)});
                continue;
            }
            EXPECT_TRUE(target.messages.isEmpty()) << target.messages.join(u'\n').toStdString();
            auto expected = open(event == Event::RuleGone ? marked(changed).text : changed);
            DocumentTarget expectedTarget(*expected);
            WaitingDialogs answeredAtOnce;
            wait.run(*expected, expectedTarget, answeredAtOnce);
            EXPECT_EQ(document->text(), expected->text());
        }
    }
}

TEST_F(AnswerWaitTest, TheReportedCasesReadBackAsMeant)
{
    const struct {
        const char *what;
        const char *sheet;
        std::function<void(SheetDocument &, DocumentTarget &, WaitingDialogs &)> run;
        std::function<void(SheetDocument &)> meanwhile;
        const char *expected;
        int message;   // the status bar's entry; 0 for none
    } cases[] = {
        {"a rule put in front while the class dialog is open", ".a {\n  color: red;\n}\n.b {\n  col|or: blue;\n}\n",
         kWaits[0].run,
         [](SheetDocument &d) {
             SheetDocument::WholeTextReplaced same(d);
             d.load(QStringLiteral(".zz {\n  top: 0;\n}\n.a {\n  color: red;\n}\n.b {\n  color: blue;\n}\n"));
         },
         ".zz {\n  top: 0;\n}\n.a {\n  color: red;\n}\n.cee {\n  color: blue;\n}\n", 0},
        {"a comment while a new comment is asked for", ".a {\n  col|or: red;\n}\n", kWaits[2].run,
         [](SheetDocument &d) {
             SheetDocument::WholeTextReplaced same(d);
             d.load(QStringLiteral("/* x */\n.a {\n  color: red;\n}\n"));
         },
         "/* x */\n.a {\n  color: red;\n}\n\n/*note*/\n", 0},
        {"the palette's colour after a rule came in front", ".a {\n  color: red;\n}\n.b {\n  col|or: blue;\n}\n",
         kWaits[7].run,
         [](SheetDocument &d) {
             SheetDocument::WholeTextReplaced same(d);
             d.load(QStringLiteral(".z {\n  top: 0;\n}\n.a {\n  color: red;\n}\n.b {\n  color: blue;\n}\n"));
         },
         ".z {\n  top: 0;\n}\n.a {\n  color: red;\n}\n.b {\n  color: #ff0000;\n}\n", 0},
        {"the selector renamed by another tool while its dialog is open", ".c {\n  mar|gin: 0;\n}\n", kWaits[0].run,
         [](SheetDocument &d) {
             TextEdit edit;
             edit.start = edit.end = 2;
             edit.text = QStringLiteral("x");
             d.apply(edit);
         },
         ".cx {\n  margin: 0;\n}\n", 1642},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto document = open(QString::fromUtf8(c.sheet));
        DocumentTarget target(*document);
        WaitingDialogs dialogs;
        dialogs.meanwhile = [&] { c.meanwhile(*document); };
        c.run(*document, target, dialogs);
        EXPECT_EQ(document->text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(target.messages, c.message ? QStringList{LoadResText(c.message)} : QStringList());
    }
}

// The wait is no undo step: an edit made meanwhile is undone on its own, after the command's.
TEST_F(AnswerWaitTest, TheCommandsEditIsOneUndoStepWithoutWhatOthersDidMeanwhile)
{
    auto document = open(QString::fromUtf8(kSheet));
    DocumentTarget target(*document);
    WaitingDialogs dialogs;
    dialogs.meanwhile = [&] { happen(*document, Event::EditedByATool); };
    runNewStatement(target, QStringLiteral("Type"), dialogs);
    ASSERT_TRUE(document->text().contains(QLatin1String("h1 {}")));
    document->undo();
    EXPECT_EQ(document->text(), marked(afterEvent(Event::EditedByATool)).text);
    document->undo();
    EXPECT_EQ(document->text(), marked(QString::fromUtf8(kSheet)).text);
}

} // namespace
