// The statements palette, the bar and the Support Watcher show the document in front, and only it: what a
// document behind tells reaches none of them; the front changing brings them to the new front's rule and statements; and a document with no
// window at all drives them, since they read everything they show from the document.

#include "ProgramFixture.h"

#include <QComboBox>
#include <QTreeView>

#include "document/SheetDocument.h"
#include "model/PropertyCodes.h"
#include "model/SelectorType.h"
#include "platform/DockStudio.h"
#include "selectors/qnSelectorPalette.h"
#include "shell/FrontDocumentViews.h"
#include "shell/SupportWatcher.h"

namespace {

using namespace programtest;

const QByteArray kFront = ".fa1 { font-size: 11px; }\n.fa2 { font-size: 12px; }\n";
const QByteArray kBehind = ".fb1 { font-size: 21px; }\n.fb2 { font-size: 22px; }\n.fb3 {}\n";

// What the views show: the statements listed, the one marked, the bar's font size (each rule here has a size
// of its own) and the feature the Support Watcher names.
struct Shown {
    QStringList nodes;
    QString marked;
    QString barSize;
    int support = SelectorType::Class;
    bool operator==(const Shown &) const = default;
};

const int kFontSize = PropertyNameToNumber(QStringLiteral("font-size"));

class FrontDocumentViewsTest : public ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        start(writeFile(QStringLiteral("fb.css"), kBehind));
        behind = active();
        program->OpenOneStyleSheet(writeFile(QStringLiteral("fa.css"), kFront));
        front = active();
        ASSERT_TRUE(front && behind && front != behind);
        program->dsMain()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), true);
        program->dsMain()->setDockWindowVisible(QStringLiteral("dwPropertiesEditor"), true);
        program->dsMain()->setDockWindowVisible(QStringLiteral("dwBrowserSupport"), true);
        settle();
        // Each sheet's caret in its second rule, the front one last.
        for (qnStyleSheetWindow *window : {behind, front}) {
            toFront(window);
            const QByteArray &css = window == front ? kFront : kBehind;
            const qsizetype at = css.indexOf(window == front ? ".fa2" : ".fb2") + 2;
            window->SetSelection(at, at);
            window->SelectionChangedEvent(at);
            waitForTimers(window);
        }
        ASSERT_FALSE(HasFatalFailure());
    }

    qnSelectorPalette *statementsPalette() const
    {
        return qobject_cast<qnSelectorPalette *>(program->dsMain()->hostedForm(QStringLiteral("dwSelectorsEditor")));
    }
    Shown shown() const
    {
        Shown views;
        qnSelectorPalette *palette = statementsPalette();
        for (qsizetype n = 1; palette && n <= palette->nodeCount(); ++n)
            views.nodes << palette->node(n).data().toString();
        const qsizetype marked = palette ? palette->selectedStatement() : 0;
        views.marked = marked > 0 ? palette->node(marked).data().toString() : QString();
        views.barSize = program->dsMain()->comboBox(QStringLiteral("cbBPFontSize"))->currentText();
        views.support = supportWatcher() ? supportWatcher()->CurrentFeature() : -1;
        return views;
    }

    qnStyleSheetWindow *front = nullptr;
    qnStyleSheetWindow *behind = nullptr;
};

void PrintTo(const Shown &shown, std::ostream *out)
{
    *out << "nodes [" << shown.nodes.join(u' ').toStdString() << "] marked " << shown.marked.toStdString()
         << " bar " << shown.barSize.toStdString() << " support " << shown.support;
}

const Shown kFrontShown{{".fa1", ".fa2"}, ".fa2", "12px"};

} // namespace

TEST_F(FrontDocumentViewsTest, WhatADocumentBehindTellsNeverReachesTheViews)
{
    ASSERT_EQ(shown(), kFrontShown);
    SheetDocument &document = *behind->sheetDocument();
    // Every change the views follow, told by the document behind: an edit with its statements split again, the
    // caret followed into a property of another rule, and after keys typed there, the held rule shown again.
    struct Step {
        const char *what;
        std::function<void()> tell;
    };
    const Step steps[] = {
        {"a rule added and the statements split",
         [&] {
             document.apply(TextEdit{document.text().size(), document.text().size(), QStringLiteral(".fb4 { font-size: 24px; }\n")});
             document.refreshStatements();
             document.statementsSplit();
         }},
        {"the caret followed into its first rule's property",
         [&] { document.followCaret(document.text().indexOf(QLatin1String("font-size")) + 2, true); }},
        {"the caret followed after keys typed",
         [&] { document.followCaret(document.text().indexOf(QLatin1String("21px")), false, true); }},
        {"its held rule shown again", [&] { document.showHeldRule(); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.tell();
        settle();
        EXPECT_EQ(shown(), kFrontShown);
    }
    // Brought to the front, it is shown as it stands now: its four rules, and the rule at its caret, which its
    // window takes up again as it comes forward.
    toFront(behind);
    EXPECT_EQ(shown(), (Shown{{".fb1", ".fb2", ".fb3", ".fb4"}, ".fb2", "22px"}));
}

TEST_F(FrontDocumentViewsTest, TheFrontChangingShowsTheNewFrontsStatementsAndHeldRule)
{
    const Shown behindShown{{".fb1", ".fb2", ".fb3"}, ".fb2", "22px"};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        toFront(behind);
        EXPECT_EQ(shown(), behindShown);
        toFront(front);
        EXPECT_EQ(shown(), kFrontShown);
    }
}

TEST_F(FrontDocumentViewsTest, ADocumentComingToTheFrontIsShownAfreshOnce)
{
    // Each time the views are told to show the held rule afresh, which views: a front change shows the palette,
    // the bar and the rule's preview once, not once from the frame and again from the window, nor again once the
    // pane closed in front of it is gone.
    struct Way {
        const char *what;
        std::function<void()> bringForward;
    };
    const Way ways[] = {
        {"its tab clicked", [this] { toFront(behind); }},
        {"the sheet in front of it closed",
         [this] {
             front->DockStudioWindow()->close();
             front = nullptr;
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.what);
        if (!front) {
            program->OpenOneStyleSheet(writeFile(QStringLiteral("fa.css"), kFront));
            front = active();
        }
        toFront(front);
        SheetDocument &document = *behind->sheetDocument();
        QList<int> told;
        const QMetaObject::Connection listening =
            QObject::connect(&document, &SheetDocument::changed, [&](const SheetDocument::Change &change) {
                if (change.parts & SheetDocument::HeldRule)
                    told << change.ruleViews;
            });
        way.bringForward();
        settle();
        QObject::disconnect(listening);
        EXPECT_EQ(active(), behind);
        EXPECT_EQ(told, (QList<int>{SheetDocument::AllRuleViews | SheetDocument::RulePreviewView}));
        EXPECT_EQ(shown(), (Shown{{".fb1", ".fb2", ".fb3"}, ".fb2", "22px"}));
    }
}

TEST_F(FrontDocumentViewsTest, ADocumentWithNoWindowDrivesTheViews)
{
    FrontDocumentViews *views = program->frontDocumentViews();
    ASSERT_NE(views, nullptr);
    {
        SheetDocument document;
        document.load(QStringLiteral(".p1 { font-size: 31px; }\n.p2 { font-size: 32px; }\n"));
        document.setCaret(document.text().indexOf(QLatin1String(".p2")) + 2);
        views->follow(&document);
        EXPECT_EQ(shown(), (Shown{{".p1", ".p2"}, ".p2", "32px"}));

        document.setCaret(2);
        document.followCaret(2, true);
        EXPECT_EQ(shown(), (Shown{{".p1", ".p2"}, ".p1", "31px"}));

        // Text typed into the held rule: the views show it once the document says so.
        const qsizetype size = document.text().indexOf(QLatin1String("31px"));
        document.apply(TextEdit{size, size + 2, QStringLiteral("41")});
        document.refreshStatements();
        document.showHeldRule();
        EXPECT_EQ(shown(), (Shown{{".p1", ".p2"}, ".p1", "41px"}));

        document.apply(TextEdit{document.text().size(), document.text().size(), QStringLiteral(".p3 {}\n")});
        document.refreshStatements();
        EXPECT_EQ(shown().nodes, (QStringList{".p1", ".p2", ".p3"}));

        // The Support Watcher follows its caret as well: onto a property; a name typed there that is no property
        // yet changes nothing; the caret moved onto it, the rule's kind is named.
        const qsizetype property = document.text().indexOf(QLatin1String("font-size")) + 2;
        document.setCaret(property);
        document.followCaret(property, false);
        EXPECT_EQ(shown().support, kFontSize);
        const qsizetype end = document.text().indexOf(QLatin1String("41px;")) + 5;
        document.apply(TextEdit{end, end, QStringLiteral(" colo")});
        document.refreshStatements();
        document.followCaret(end + 5, false, true);
        EXPECT_EQ(shown().support, kFontSize);
        document.followCaret(end + 5, false);
        EXPECT_EQ(shown().support, SelectorType::Class);
    }
    // The document gone, the views show nothing of it.
    EXPECT_TRUE(shown().nodes.isEmpty());
    // The front window's document is shown again when the frame gives it back.
    views->follow(program->frontDocument());
    EXPECT_EQ(shown(), kFrontShown);
}

TEST_F(FrontDocumentViewsTest, TheStatementsPaletteShownInAPauseOfTypingShowsTheTextAsTyped)
{
    program->dsMain()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), false);
    settle();
    const qsizetype end = front->GetText().size();
    front->SetSelection(end, end);
    waitForTimers(front);
    // Put in as keys would, with no time for the pause after them: the window has not split the text again yet.
    editorOf(front)->insert(QStringLiteral(".fa3 { font-size: 13px; }\n"));
    ASSERT_TRUE(front->isTimerActive(WindowTimer::CacheStatementsDelay));
    program->dsMain()->setDockWindowVisible(QStringLiteral("dwSelectorsEditor"), true);
    const QStringList typed{".fa1", ".fa2", ".fa3"};
    EXPECT_EQ(shown().nodes, typed);
    // The pause then comes and finds the statements split already.
    waitForTimers(front);
    EXPECT_EQ(shown().nodes, typed);
}
