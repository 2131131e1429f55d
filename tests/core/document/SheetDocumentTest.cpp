#include <gtest/gtest.h>


#include "document/SheetDocument.h"
#include "model/PropertyCodes.h"
#include "model/SelectorType.h"
#include "shell/SupportWatcher.h"

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

const QString kSheet = QStringLiteral(".a { color: red; }\n.b { margin: 0; }\n");
// Where ".b"'s value "0" stands.
const qsizetype kBValue = kSheet.indexOf(QLatin1String("0;"));

// The characters [from, from + removed) replaced by the text.
TextEdit replacing(qsizetype from, qsizetype removed, const QString &text)
{
    TextEdit edit;
    edit.start = from;
    edit.end = from + removed;
    edit.text = text;
    return edit;
}

// Undoes until nothing is left to undo; answers how many steps that took.
int undoAll(SheetDocument &document)
{
    int steps = 0;
    while (document.canUndo()) {
        document.undo();
        ++steps;
    }
    return steps;
}

// A document whose text came from a file: no history, at its save point.
std::unique_ptr<SheetDocument> loaded(const QString &text = kSheet)
{
    auto document = std::make_unique<SheetDocument>();
    document->load(text);
    document->markSaved();
    return document;
}

// What is done to the document between writes typed into the field.
enum class Between { Nothing, ViewTyping, Undo, Saved, BreakMerge, OtherKey, Step };

struct MergeCase {
    const char *what;
    Between between;
    int steps;   // undo steps back to the file's text
};

} // namespace

TEST(SheetDocument, AppliesEditsAndCountsEveryChangeOfTheText)
{
    auto document = loaded();
    const quint64 start = document->revision();
    EXPECT_TRUE(document->apply(replacing(kBValue, 1, QStringLiteral("2em"))));
    EXPECT_EQ(document->text(), QString(kSheet).replace(kBValue, 1, QStringLiteral("2em")));
    EXPECT_EQ(document->revision(), start + 1);
    EXPECT_TRUE(document->isModified());

    // An edit beyond the text changes nothing, and is not counted.
    EXPECT_FALSE(document->apply(replacing(document->text().size() + 1, 0, QStringLiteral("x"))));
    EXPECT_FALSE(document->apply(replacing(2, document->text().size(), QString())));
    EXPECT_EQ(document->revision(), start + 1);

    document->undo();
    EXPECT_EQ(document->text(), kSheet);
    EXPECT_EQ(document->revision(), start + 2);   // the same text by another road: a new number
    EXPECT_FALSE(document->isModified());
    document->redo();
    EXPECT_EQ(document->revision(), start + 3);
    EXPECT_TRUE(document->isModified());
}

TEST(SheetDocument, TypedWritesWithOneMergeKeyAreOneUndoStepUnlessSomethingComesBetween)
{
    const MergeCase cases[] = {
        {"three keys typed in one field", Between::Nothing, 1},
        {"the user typed in the editor between them", Between::ViewTyping, 3},
        {"an undo between them: the undone write is gone", Between::Undo, 1},
        {"saved between them", Between::Saved, 2},
        {"the field lost the focus", Between::BreakMerge, 2},
        {"another field wrote between them", Between::OtherKey, 3},
        {"a command's step between them", Between::Step, 3},
    };
    for (const MergeCase &c : cases) {
        SCOPED_TRACE(c.what);
        auto document = loaded();
        const QString key = QStringLiteral("margin-field");
        // "0" becomes "1", then "12", then "12p": each key writes the whole value again.
        document->apply(replacing(kBValue, 1, QStringLiteral("1")), key);
        switch (c.between) {
        case Between::Nothing:
            break;
        case Between::ViewTyping:
            document->store().replace(replacing(0, 0, QStringLiteral(" ")), false);
            break;
        case Between::Undo:
            document->undo();
            break;
        case Between::Saved:
            document->markSaved();
            break;
        case Between::BreakMerge:
            document->breakMerge();
            break;
        case Between::OtherKey:
            document->apply(replacing(0, 0, QStringLiteral("/**/")), QStringLiteral("color-field"));
            break;
        case Between::Step:
            document->beginStep();
            document->apply(replacing(0, 0, QStringLiteral("/**/")));
            document->endStep();
            break;
        }
        const qsizetype at = document->text().indexOf(QLatin1String("margin: ")) + 8;
        const qsizetype old = document->text().indexOf(QLatin1Char(';'), at) - at;
        document->apply(replacing(at, old, QStringLiteral("12")), key);
        document->apply(replacing(at, 2, QStringLiteral("12p")), key);
        EXPECT_TRUE(document->text().contains(QLatin1String("margin: 12p;")));
        if (c.between == Between::Saved) {
            // The saved text keeps its own step: one Undo goes back to it exactly.
            document->undo();
            EXPECT_FALSE(document->isModified());
            document->redo();
        }
        EXPECT_EQ(undoAll(*document), c.steps);
        EXPECT_EQ(document->text(), kSheet);
    }
}

// A typed run belongs to the rule it wrote into: while the caret stays in that rule, a later write of the run
// takes the run's own edits back inside the same step (one Undo gives the text before the run); once the caret is
// in another rule, or another rule is held, the run is over and the next write is a step of its own.
TEST(SheetDocument, ATypedRunEndsWhenTheCaretOrTheHeldRuleGoesToAnotherRule)
{
    enum class Between { Nothing, CaretInOtherRule, OtherRuleHeld, CaretElsewhereInRule };
    const struct {
        const char *what;
        Between between;
        bool joins;
    } cases[] = {
        {"nothing", Between::Nothing, true},
        {"the caret moved into another rule", Between::CaretInOtherRule, false},
        {"another rule taken up", Between::OtherRuleHeld, false},
        {"the caret moved inside the rule", Between::CaretElsewhereInRule, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto document = loaded();
        const QString key = QStringLiteral("margin-field");
        document->holdRuleAt(kBValue);
        document->setCaret(kBValue);
        document->apply(replacing(kBValue, 1, QStringLiteral("1")), key);
        const qsizetype inA = kSheet.indexOf(QLatin1String("red"));
        switch (c.between) {
        case Between::Nothing:
            break;
        case Between::CaretInOtherRule:
            document->setCaret(inA);
            break;
        case Between::OtherRuleHeld:
            document->holdRuleAt(inA);
            break;
        case Between::CaretElsewhereInRule:
            document->setCaret(kSheet.indexOf(QLatin1String(".b")) + 1);
            break;
        }
        EXPECT_EQ(document->typedRunOpen(key), c.joins);
        document->beginStep(key);
        document->takeBackTypedRun();
        document->apply(replacing(kBValue, 1, QStringLiteral("12")));
        document->endStep();
        // Joined, the run's "1" was taken back before "12" went in its place; not joined, "12" replaced "1"
        // as an edit of its own, and "1" stays a step of its own.
        EXPECT_EQ(document->text(), QString(kSheet).replace(kBValue, 1, QStringLiteral("12")));
        EXPECT_EQ(undoAll(*document), c.joins ? 1 : 2);
        EXPECT_EQ(document->text(), kSheet);
    }
}

TEST(SheetDocument, MergedWritesUndoneAndRedoneAsOne)
{
    auto document = loaded();
    const QString key = QStringLiteral("f");
    document->apply(replacing(kBValue, 1, QStringLiteral("1")), key);
    document->apply(replacing(kBValue, 1, QStringLiteral("13")), key);
    const QString typed = document->text();
    document->undo();
    EXPECT_EQ(document->text(), kSheet);
    EXPECT_FALSE(document->canUndo());
    document->redo();
    EXPECT_EQ(document->text(), typed);
    // A redone step is never joined by the next write of the field: it is no longer the last thing done.
    document->apply(replacing(kBValue, 2, QStringLiteral("14")), key);
    EXPECT_EQ(undoAll(*document), 2);
}

TEST(SheetDocument, StepsGroupEditsAndDropWhatWasUndone)
{
    auto document = loaded();
    document->beginStep();
    document->apply(replacing(0, 0, QStringLiteral("/* x */\n")));
    document->beginStep();   // nested: still the same step
    document->apply(replacing(document->text().size(), 0, QStringLiteral(".c { }\n")));
    document->endStep();
    document->apply(replacing(0, 0, QStringLiteral("\n")));
    document->endStep();
    EXPECT_EQ(document->text(), QStringLiteral("\n/* x */\n") + kSheet + QStringLiteral(".c { }\n"));
    document->undo();
    EXPECT_EQ(document->text(), kSheet);

    // A new edit after an undo drops the undone step, and with it the save point that lay in it.
    document->redo();
    document->markSaved();
    document->undo();
    document->apply(replacing(0, 0, QStringLiteral("x")));
    EXPECT_FALSE(document->canRedo());
    EXPECT_TRUE(document->isModified());
    document->undo();
    EXPECT_TRUE(document->isModified());   // the saved text is gone from the history
}

TEST(SheetDocument, MarkedUnsavedItStaysModifiedUntilSaved)
{
    // The file changed on disk, or the text was made from a template: no point of the history is the file's text.
    auto document = loaded();
    document->markSaved();
    QList<SheetDocument::Change> changes;
    QObject::connect(document.get(), &SheetDocument::changed,
                     [&](const SheetDocument::Change &change) { changes << change; });
    document->markUnsaved();
    EXPECT_TRUE(document->isModified());
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].parts, SheetDocument::Parts(SheetDocument::SaveState));

    document->apply(replacing(0, 0, QStringLiteral("x")));
    document->undo();   // back at the old save point: still not the file's text
    EXPECT_TRUE(document->isModified());

    document->markSaved();
    EXPECT_FALSE(document->isModified());
    EXPECT_EQ(changes.last().parts, SheetDocument::Parts(SheetDocument::SaveState));
    document->apply(replacing(0, 0, QStringLiteral("x")));
    document->undo();   // a save point again
    EXPECT_FALSE(document->isModified());
}

TEST(SheetDocument, TheChangeSignalSaysWhatChanged)
{
    auto document = loaded();
    document->setCaret(kBValue);
    QList<SheetDocument::Change> changes;
    QObject::connect(document.get(), &SheetDocument::changed,
                     [&](const SheetDocument::Change &change) { changes << change; });

    document->apply(replacing(2, 0, QStringLiteral("xy")));   // before the caret: it moves on
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].parts, SheetDocument::Text | SheetDocument::Caret | SheetDocument::SaveState);
    EXPECT_EQ(changes[0].text.from, 2);
    EXPECT_EQ(changes[0].text.removed, 0);
    EXPECT_EQ(changes[0].text.added, 2);

    document->apply(replacing(document->text().size(), 0, QStringLiteral("\n")));   // after it
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[1].parts, SheetDocument::Parts(SheetDocument::Text));

    document->setSelection({3, 7});
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes[2].parts, SheetDocument::Parts(SheetDocument::Caret));
    document->setSelection({3, 7});   // no move, nothing told
    EXPECT_EQ(changes.size(), 3);

    EXPECT_FALSE(document->statementsCurrent());
    document->refreshStatements();
    ASSERT_EQ(changes.size(), 4);
    EXPECT_EQ(changes[3].parts, SheetDocument::Parts(SheetDocument::Statements));
    document->refreshStatements();   // already current: nothing told
    EXPECT_EQ(changes.size(), 4);

    document->markSaved();
    ASSERT_EQ(changes.size(), 5);
    EXPECT_EQ(changes[4].parts, SheetDocument::Parts(SheetDocument::SaveState));
    document->setFile(QStringLiteral("/tmp/a.css"));
    ASSERT_EQ(changes.size(), 6);
    EXPECT_EQ(changes[5].parts, SheetDocument::Parts(SheetDocument::File));
}

TEST(SheetDocument, TheCaretAndSelectionFollowEdits)
{
    struct Case {
        const char *what;
        qsizetype from, removed;
        QString text;
        TextSelection after;
    };
    // The selection is [10, 14), the caret at its end.
    const Case cases[] = {
        {"typed before it", 2, 0, QStringLiteral("abc"), {13, 17}},
        {"removed before it", 0, 3, QString(), {7, 11}},
        {"typed inside it", 12, 0, QStringLiteral("x"), {10, 15}},
        {"typed after it", 20, 0, QStringLiteral("x"), {10, 14}},
        {"its text removed with more", 8, 10, QString(), {8, 8}},
        {"a value written over its end", 12, 4, QStringLiteral("long value"), {10, 12}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto document = loaded();
        document->setSelection({10, 14});
        document->apply(replacing(c.from, c.removed, c.text));
        EXPECT_EQ(document->selection(), c.after);
    }
    // A caret set beyond the text stays in it.
    auto document = loaded();
    document->setCaret(kSheet.size() + 10);
    EXPECT_EQ(document->caret(), kSheet.size());
}

TEST(SheetDocument, TheHeldRuleIsFollowedThroughEditsUndoAndRedo)
{
    auto document = loaded();
    document->holdRuleAt(kBValue);
    const qsizetype bStart = kSheet.indexOf(QLatin1String(".b"));
    EXPECT_EQ(document->heldRule().start(), bStart);
    ASSERT_TRUE(document->heldRulePlace());
    EXPECT_EQ(*document->heldRulePlace(), kBValue);

    // The caret moves into ".a" and a rule is typed before ".b": the palettes still write into ".b".
    document->setCaret(3);
    document->apply(replacing(0, 0, QStringLiteral(".z { }\n")));
    ASSERT_TRUE(document->heldRulePlace());
    EXPECT_EQ(document->statementAt(*document->heldRulePlace()).text.trimmed(), QStringLiteral(".b { margin: 0; }"));

    // Undone and redone, the place follows the text both ways.
    document->undo();
    ASSERT_TRUE(document->heldRulePlace());
    EXPECT_EQ(*document->heldRulePlace(), kBValue);
    document->redo();
    ASSERT_TRUE(document->heldRulePlace());
    EXPECT_EQ(*document->heldRulePlace(), kBValue + 7);

    // ".b"'s first character removed: the rule cannot be found, and nothing may be written for it.
    const qsizetype nowB = document->text().indexOf(QLatin1String(".b"));
    document->apply(replacing(nowB, 1, QString()));
    EXPECT_FALSE(document->heldRulePlace());
    // A loaded text holds no rule.
    auto reloaded = loaded();
    reloaded->holdRuleAt(kBValue);
    reloaded->load(kSheet);
    EXPECT_FALSE(reloaded->heldRule().isHeld());
    EXPECT_FALSE(reloaded->heldRulePlace());
}

TEST(SheetDocument, ThePalettesAskAboutTheHeldRuleWhileItIsFoundAndElseAboutTheCaret)
{
    const QString sheet = QStringLiteral("p::before { content: 'x'; }\n.b { margin: 0; }\n");
    auto document = loaded(sheet);
    document->refreshStatements();
    document->setCaret(sheet.indexOf(QLatin1String("0;")));
    EXPECT_EQ(document->currentSelector().trimmed(), QStringLiteral(".b"));
    EXPECT_EQ(document->currentSelectorType(), int(SelectorType::Class));

    // The palettes took up "p::before"; the caret is still in ".b".
    document->holdRuleAt(sheet.indexOf(QLatin1String("content")));
    EXPECT_EQ(document->currentSelector().trimmed(), QStringLiteral("p::before"));
    EXPECT_EQ(document->currentSelectorType(), int(SelectorType::GeneratedContent));

    // A rule typed before it: the held rule is found where the split puts it now.
    document->apply(replacing(0, 0, QStringLiteral("a { }\n")));
    document->refreshStatements();
    EXPECT_EQ(document->currentSelectorType(), int(SelectorType::GeneratedContent));

    // Its first character removed: the held rule is gone, and the questions are about the caret's rule.
    document->apply(replacing(document->text().indexOf(QLatin1String("p::")), 1, QString()));
    document->refreshStatements();
    EXPECT_FALSE(document->heldRuleFound());
    EXPECT_EQ(document->currentSelector().trimmed(), QStringLiteral(".b"));

    // A question from a palette never splits the statements under a view that waits for a pause in typing.
    document->apply(replacing(0, 0, QStringLiteral(".z { }\n")));
    EXPECT_FALSE(document->statementsCurrent());
    document->currentSelectorType();
    document->allClasses();
    document->currentSelectors();
    EXPECT_FALSE(document->statementsCurrent());
    document->refreshStatements();
    EXPECT_EQ(document->allClasses(), (QStringList{QStringLiteral("z"), QStringLiteral("b")}));

    // The file is the statement model's, where relative addresses are read from: one owner.
    document->setFile(QStringLiteral("/tmp/a.css"));
    EXPECT_EQ(document->model().File(), QStringLiteral("/tmp/a.css"));
}

TEST(SheetDocument, TheBarReadsTheHeldRulesDeclarationsAsTheTextStandsNow)
{
    const QString sheet = QStringLiteral("a { margin: 0 /* x */ 1px; }\n.b { margin: 0 !important; }\n");
    auto document = loaded(sheet);
    // Nothing held yet: the rule at the caret is taken up.
    document->setCaret(sheet.indexOf(QLatin1String("margin: 0 !")));
    EXPECT_EQ(document->heldRuleProperties(), QStringList{QStringLiteral("margin: 0 !important")});
    EXPECT_TRUE(document->heldRule().isHeld());
    // The caret moved on, the held rule stays what is read; a declaration typed into it counts at once, before
    // any pause in typing split the statements again.
    document->setCaret(2);
    const qsizetype end = document->text().indexOf(QLatin1String("; }\n"), sheet.indexOf(QLatin1String(".b"))) + 1;
    document->apply(replacing(end, 0, QStringLiteral(" color: blue;")));
    EXPECT_EQ(document->heldRuleProperties(),
              (QStringList{QStringLiteral("margin: 0 !important"), QStringLiteral("color: blue")}));
    // The held rule gone, the caret's rule, comments inside a value kept.
    document->releaseRule();
    EXPECT_EQ(document->heldRuleProperties(), QStringList{QStringLiteral("margin: 0 /* x */ 1px")});
}

TEST(SheetDocument, StatementsAreSplitFromThePresentText)
{
    auto document = loaded(QStringLiteral(".a { color: red; .x { color: blue; } }\n@media print { .p { } }\n"));
    EXPECT_EQ(document->statements().statementCount(), 2 + 2);   // nested items are items of their own
    const qsizetype inX = document->text().indexOf(QLatin1String("blue"));
    EXPECT_EQ(document->statementAt(inX).start, document->text().indexOf(QLatin1String(".x")));
    EXPECT_TRUE(document->statementAt(inX).nested);

    document->apply(replacing(0, 0, QStringLiteral(".new { }\n")));
    EXPECT_FALSE(document->statementsCurrent());
    // Asked for, the model is split again from the text as it is now.
    EXPECT_EQ(document->statements().statementCount(), 5);
    EXPECT_TRUE(document->statementsCurrent());
    EXPECT_EQ(document->statementStartAt(inX + 9), document->text().indexOf(QLatin1String(".x")));

    SheetDocument empty;
    EXPECT_EQ(empty.statementStartAt(0), -1);
    empty.holdRuleAt(0);
    EXPECT_FALSE(empty.heldRule().isHeld());
}

TEST(SheetDocument, AnotherTextIsMadeByOneEditOfTheSpanThatDiffers)
{
    auto document = loaded();
    QList<TextChange> edits;
    QObject::connect(document.get(), &SheetDocument::changed, [&](const SheetDocument::Change &change) {
        if (change.parts & SheetDocument::Text)
            edits << change.text;
    });
    const QString key = QStringLiteral("margin field");
    // A side emptied, then typed again: the run goes back to where it began and writes the value as typed now.
    QString emptied = kSheet;
    emptied.replace(QLatin1String(" margin: 0;"), QString());
    document->applyText(emptied, key);
    document->applyText(kSheet, key);
    ASSERT_EQ(edits.size(), 2);
    EXPECT_EQ(edits[1].from, kSheet.indexOf(QLatin1String("margin")));   // "margin: 0; " goes back in
    EXPECT_EQ(edits[1].removed, 0);
    EXPECT_EQ(edits[1].added, 11);
    document->applyText(kSheet, key);   // the same text: no edit
    EXPECT_EQ(edits.size(), 2);
    EXPECT_EQ(document->text(), kSheet);
    EXPECT_EQ(undoAll(*document), 1);
    EXPECT_EQ(document->text(), kSheet);
}

// What the views are told: the place they followed, and whether they take up the rule there, which the document
// holds before it tells them.
TEST(SheetDocument, TellsTheViewsTheFollowedPlaceAndTheRuleTheyShow)
{
    auto document = loaded();
    QList<SheetDocument::Change> changes;
    QObject::connect(document.get(), &SheetDocument::changed,
                     [&](const SheetDocument::Change &change) { changes << change; });
    const qsizetype inA = 4;
    const qsizetype bStart = kSheet.indexOf(QLatin1String(".b"));

    document->followCaret(kBValue, true);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].parts, SheetDocument::CaretFollowed | SheetDocument::HeldRule);
    EXPECT_EQ(changes[0].followed, kBValue);
    EXPECT_EQ(changes[0].ruleViews, SheetDocument::AllRuleViews);
    EXPECT_EQ(document->heldRule().start(), bStart);
    EXPECT_EQ(document->heldRuleDeclarations(), std::optional<QString>(QStringLiteral("{ margin: 0; }")));
    EXPECT_EQ(document->statementNumberAt(kBValue), 2);
    EXPECT_EQ(document->propertyNameAt(kBValue), QStringLiteral("margin"));

    // Followed without taking up: the views mark the place and keep the rule they show.
    document->followCaret(inA, false);
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[1].parts, SheetDocument::Parts(SheetDocument::CaretFollowed));
    EXPECT_EQ(document->heldRule().start(), bStart);

    // Shown again for the bar alone: the rule held stays while the model finds it.
    document->setCaret(inA);
    changes.clear();
    document->showHeldRule(SheetDocument::BarView);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].parts, SheetDocument::Parts(SheetDocument::HeldRule));
    EXPECT_EQ(changes[0].ruleViews, SheetDocument::BarView);
    EXPECT_EQ(document->heldRule().start(), bStart);

    // The held rule gone with an edit: shown again, the rule at the caret is held in its place.
    document->apply(replacing(bStart, kSheet.size() - bStart, QString()));
    document->refreshStatements();
    document->showHeldRule();
    EXPECT_EQ(document->heldRule().start(), 0);
    EXPECT_EQ(document->heldRuleDeclarations(), std::optional<QString>(QStringLiteral("{ color: red; }")));

    // Where no declarations can be, the views are told so: none, and no statement or property there.
    SheetDocument empty;
    empty.showHeldRule();
    EXPECT_EQ(empty.heldRuleDeclarations(), std::nullopt);
    EXPECT_EQ(empty.statementNumberAt(0), 0);
    EXPECT_EQ(empty.propertyNameAt(0), QString());
}

TEST(SheetDocument, NamesTheSupportFeatureAtAPlace)
{
    const QString sheet = QStringLiteral(
        ".a { color: red;}\n.b { opacity: 1; colo }\n@media print { p { margin: 0; } }\n/* note */\n");
    auto document = loaded(sheet);
    const int color = PropertyNameToNumber(QStringLiteral("color"));
    const int margin = PropertyNameToNumber(QStringLiteral("margin"));
    ASSERT_TRUE(IsPropertyNumber(color) && IsPropertyNumber(margin));
    struct Case {
        const char *what;
        qsizetype at;
        int moved;   // the caret moved there
        int typed;   // the caret left there by keys typed
    };
    const Case cases[] = {
        {"in a property's name", sheet.indexOf(QLatin1String("olor")), color, color},
        {"in its value", sheet.indexOf(QLatin1String("red")) + 1, color, color},
        {"right after the \";\" that ended it", sheet.indexOf(QLatin1String("red;")) + 4, color, color},
        {"on a property the support data does not hold", sheet.indexOf(QLatin1String("pacity")),
         SelectorType::Class, kNoFeature},
        {"in a name not yet a property", sheet.indexOf(QLatin1String("colo }")) + 3, SelectorType::Class,
         kNoFeature},
        {"right after a \";\" that a name not yet a property follows", sheet.indexOf(QLatin1String("1;")) + 2,
         SelectorType::Class, kNoFeature},
        {"in the selector", 1, SelectorType::Class, SelectorType::Class},
        {"in a rule nested in a block", sheet.indexOf(QLatin1String("argin")), margin, margin},
        {"in a block's head", sheet.indexOf(QLatin1String("print")), SelectorType::Media, SelectorType::Media},
        {"in a comment", sheet.indexOf(QLatin1String("note")), SelectorType::Comment, SelectorType::Comment},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(document->supportFeatureAt(c.at, false), c.moved);
        EXPECT_EQ(document->supportFeatureAt(c.at, true), c.typed);
    }
    // A rule nested in the block ends the declaration before it: at the start of its line the caret is in no
    // declaration (never in the one after the nested rule); the blanks after its "}" are the nested rule's.
    const QString nested = QStringLiteral(".btn {\n  color: blue;\n  &:hover { color: green; }\n  padding: 1px;\n}\n");
    auto withNested = loaded(nested);
    const qsizetype nestedLine = nested.indexOf(QLatin1String("  &:hover"));
    const qsizetype paddingLine = nested.indexOf(QLatin1String("  padding"));
    EXPECT_EQ(withNested->supportFeatureAt(nestedLine, false), SelectorType::Class);
    EXPECT_EQ(withNested->propertyNameAt(nestedLine), QString());
    EXPECT_EQ(withNested->supportFeatureAt(paddingLine, false), SelectorType::Dynamic);
    EXPECT_EQ(withNested->supportFeatureAt(paddingLine + 2, false), PropertyNameToNumber(QStringLiteral("padding")));
    EXPECT_EQ(withNested->supportFeatureAt(nested.indexOf(QLatin1String("green")), false), color);
    // The document says whether its views followed a move or keys typed.
    QList<SheetDocument::Change> changes;
    QObject::connect(document.get(), &SheetDocument::changed,
                     [&](const SheetDocument::Change &change) { changes << change; });
    document->followCaret(1, false);
    document->followCaret(1, false, true);
    ASSERT_EQ(changes.size(), 2);
    EXPECT_FALSE(changes[0].afterTyping);
    EXPECT_TRUE(changes[1].afterTyping);
}

// A statement picked in the list by its number: its own text is selected (of two equal statements the one picked,
// without the spaces before it), and the view is asked to take it up; a number that names none changes
// nothing.
TEST(SheetDocument, SelectsAStatementByItsNumberAndAsksTheViewToTakeItUp)
{
    struct Case {
        const char *sheet;
        qsizetype n;
        const char *selected;   // nullptr: nothing selected, nothing asked
        qsizetype from;
    };
    const Case cases[] = {
        {"p {}\n\np {}\n", 2, "p {}", 6},
        {"p {}\n\np {}\n", 1, "p {}", 0},
        {"/* lead */\n  .a { color: red; }\n", 2, ".a { color: red; }", 13},
        {"/* lead */\n  .a { color: red; }\n", 1, "/* lead */", 0},
        // A banner comment closed right before a universal selector, as atop every Tailwind 3 build.
        {"/*! tw */*,::before{margin:0}\n.x{color:red}", 2, "*,::before{margin:0}", 9},
        {"@media print { .p { } }\n.q { }", 2, ".p { }", 15},
        {"p {}\n", 0, nullptr, 0},
        {"p {}\n", 2, nullptr, 0},
        {"", 1, nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sheet);
        auto document = loaded(QString::fromUtf8(c.sheet));
        document->statements();
        document->setCaret(0);
        QList<SheetDocument::ViewAsk> asks;
        QObject::connect(document.get(), &SheetDocument::viewAsked,
                         [&](SheetDocument::ViewAsk ask) { asks << ask; });
        const bool picked = document->selectStatement(c.n);
        if (!c.selected) {
            EXPECT_FALSE(picked);
            EXPECT_TRUE(asks.isEmpty());
            EXPECT_EQ(document->selection().start(), 0);
            EXPECT_EQ(document->selection().end(), 0);
            continue;
        }
        EXPECT_TRUE(picked);
        const TextSelection selection = document->selection();
        EXPECT_EQ(selection.start(), c.from);
        EXPECT_EQ(document->text().mid(selection.start(), selection.end() - selection.start()),
                  QString::fromUtf8(c.selected));
        EXPECT_EQ(asks, QList<SheetDocument::ViewAsk>{SheetDocument::ViewAsk::TakeUpSelection});
    }
}

// A list drawn from the text as it stood, picked from after edits it has not been drawn again for: the statement
// it drew is found where it is now, or nothing is picked when it is gone.
TEST(SheetDocument, SelectsAStatementAListDrewAfterTheEditsSince)
{
    struct Case {
        const char *sheet;
        std::vector<TextEdit> edits;
        qsizetype drawn;        // the item picked in the list drawn before the edits
        const char *selected;   // nullptr: gone, nothing selected
    };
    const Case cases[] = {
        {".a {}\n.b {}\n", {TextEdit{0, 0, QStringLiteral("x{}\n")}}, 1, ".b {}"},
        {".a {}\n.b {}\n", {TextEdit{0, 0, QStringLiteral("x{}\n")}}, 0, ".a {}"},
        {"x{}\n.a {}\n.b {}\n", {TextEdit{0, 4, QString()}}, 1, ".a {}"},
        // Two edits, one on each side of the statement.
        {".a {}\n.b {}\n", {TextEdit{0, 0, QStringLiteral("y{}\n")}, TextEdit{15, 15, QStringLiteral(".c {}\n")}}, 1,
         ".b {}"},
        {"  .a {}\n", {TextEdit{0, 0, QStringLiteral("x{}")}}, 0, ".a {}"},
        {"@media print { .p { } }\n.q { }", {TextEdit{0, 0, QStringLiteral("\n")}}, 1, ".p { }"},
        // Its first character went with the edit: gone, though a statement begins there now.
        {".a {}\n.b {}\n", {TextEdit{6, 7, QStringLiteral(".c")}}, 1, nullptr},
        {".a {}\n.b {}\n", {TextEdit{0, 12, QStringLiteral("z {}\n")}}, 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sheet);
        auto document = loaded(QString::fromUtf8(c.sheet));
        const StatementList drawn = document->statements().statements();
        const quint64 revision = document->revision();
        for (const TextEdit &edit : c.edits)
            ASSERT_TRUE(document->apply(edit));
        document->setCaret(0);
        const bool picked = document->selectDrawnStatement(drawn, c.drawn, revision);
        EXPECT_EQ(picked, c.selected != nullptr);
        const TextSelection selection = document->selection();
        EXPECT_EQ(document->text().mid(selection.start(), selection.end() - selection.start()),
                  c.selected ? QString::fromUtf8(c.selected) : QString());
    }
}
