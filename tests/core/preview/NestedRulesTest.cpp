// The preview's copy of a sheet with nested rules: each nested style rule with its full selector, each nested
// condition block around the rule it conditions, and a sheet without nesting as it is.

#include <gtest/gtest.h>

#include <QString>

#include <memory>

#include "model/StatementList.h"
#include "preview/NestedRules.h"

namespace {
// The same text with every run of blanks as one blank, so a case says what is written, not how it is spaced.
QString spaced(const QString &text)
{
    return text.simplified();
}
} // namespace

TEST(NestedRules, AreWrittenOutAsCurrentBrowsersReadThem)
{
    const struct {
        const char *name;
        QString sheet;
        QString flat;
    } cases[] = {
        {"a rule with & and its own declarations", QStringLiteral(".nav { color: red; & a { color: blue } }"),
         QStringLiteral(".nav { color: red; } :is(.nav) a { color: blue }")},
        {"selectors without & are relative to the rule",
         QStringLiteral(".nav { a { x: 1 } > b { y: 2 } + i { z: 3 } }"),
         QStringLiteral(".nav { } :is(.nav) a { x: 1 } :is(.nav) > b { y: 2 } :is(.nav) + i { z: 3 }")},
        {"lists, & after a compound and inside :not()",
         QStringLiteral(".a, .b { &:hover, .c & { x: 1 } :not(&) { y: 2 } }"),
         QStringLiteral(".a, .b { } :is(.a, .b):hover, .c :is(.a, .b) { x: 1 } :not(:is(.a, .b)) { y: 2 }")},
        {"rules nested two deep", QStringLiteral(".a { .b { .c { x: 1 } } }"),
         QStringLiteral(".a { } :is(.a) .b { } :is(:is(.a) .b) .c { x: 1 }")},
        {"a condition block stands around the rule",
         QStringLiteral(".a { color: red; @media print { color: blue; .b { x: 1 } } }"),
         QStringLiteral(".a { color: red; } @media print { .a { color: blue; } :is(.a) .b { x: 1 } }")},
        {"conditions inside conditions", QStringLiteral(".a { @media print { @supports (x: y) { x: 1 } } }"),
         QStringLiteral(".a { } @media print { .a { } @supports (x: y) { .a { x: 1 } } }")},
        {"in a block of the sheet", QStringLiteral("@media screen { p { x: 0 } .a { & b { x: 1 } } }"),
         QStringLiteral("@media screen { p { x: 0 } .a { } :is(.a) b { x: 1 } }")},
        {"braces and & in strings and comments are text",
         QStringLiteral(".a { content: \"{ & }\"; /* } & { */ & b { x: 1 } }"),
         QStringLiteral(".a { content: \"{ & }\"; /* } & { */ } :is(.a) b { x: 1 }")},
        {"a @container query the engine cannot show stays as written around the rule",
         QStringLiteral(".a { @container (min-width: 1px) { color: red } }"),
         QStringLiteral(".a { } @container (min-width: 1px) { .a { color: red } }")},
        {"a rule's own text after what is nested in it, a brace in a string among it",
         QStringLiteral(".a { & b { x: 1 } content: \"}\"; y: 2 } q { z: 3 }"),
         QStringLiteral(".a { } :is(.a) b { x: 1 } .a { content: \"}\"; y: 2 } q { z: 3 }")},
        {"a rule left open after what is nested in it", QStringLiteral(".a { & b { x: 1 } color: red"),
         QStringLiteral(".a { } :is(.a) b { x: 1 } .a { color: red}")},
        // Declarations after a nested rule come after it in the cascade: the last color written wins.
        {"declarations before, between and after nested rules keep their order",
         QStringLiteral(".k { color: red; & { color: blue; } color: green; & .b { x: 1 } ; /* c */ }"),
         QStringLiteral(".k { color: red; } :is(.k) { color: blue; } .k { color: green; } :is(.k) .b { x: 1 }")},
        {"the same inside a condition block, and after it",
         QStringLiteral(".a { @media print { color: red; & b { x: 1 } color: blue } color: green }"),
         QStringLiteral(".a { } @media print { .a { color: red; } :is(.a) b { x: 1 } .a { color: blue } } "
                        ".a { color: green }")},
        {"rules around it stay as they are", QStringLiteral("/* top */ p { x: 1 }\n.a { & b { y: 2 } }\nq { z: 3 }\n"),
         QStringLiteral("/* top */ p { x: 1 } .a { } :is(.a) b { y: 2 } q { z: 3 }")},
        {"a list without &, each relative to the rule", QStringLiteral(".a { b, c > d { x: 1 } }"),
         QStringLiteral(".a { } :is(.a) b, :is(.a) c > d { x: 1 }")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(spaced(FlattenNestedRules(c.sheet)).toStdString(), spaced(c.flat).toStdString());
    }
    // The same through the document's statements, split again after an edit (the edit moved every place in the
    // text): a list given instead of the text reads the same rules at their new places. (One loop after the
    // other, so that no case finds the copy the one before kept.)
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = QStringLiteral("x { y: 1 }\n") + c.sheet;
        const StatementList split = StatementList::resplit(StatementList::split(before), c.sheet, 0, 11, 0);
        ASSERT_EQ(split, StatementList::split(c.sheet));
        EXPECT_EQ(spaced(FlattenNestedRules(split)).toStdString(), spaced(c.flat).toStdString());
    }
}

TEST(NestedRules, ASheetWithoutNestingIsLeftAsItIs)
{
    for (const QString &sheet : {QString(), QStringLiteral("p { color: red }\n\n/* c */\n@media print {\n  a { x: 1 }\n}\n"),
                                 QStringLiteral("@keyframes k { from { x: 0 } to { x: 1 } }"),
                                 QStringLiteral("@page { @top-left { content: \"a\" } }"),
                                 QStringLiteral("p { content: \"{ a { } }\" }")}) {
        EXPECT_EQ(FlattenNestedRules(sheet), sheet);
    }
}

// The copy of the text last asked for is kept: a text asked for again, whether the same string or an equal one,
// gets it, and another text of the same length gets its own.
TEST(NestedRules, EachTextGetsItsOwnCopyWhenAskedAgain)
{
    const QString first = QStringLiteral(".a { & b { x: 1 } }");
    const QString second = QStringLiteral(".c { & d { y: 2 } }");
    const QString firstFlat = spaced(QStringLiteral(".a { } :is(.a) b { x: 1 }"));
    const QString secondFlat = spaced(QStringLiteral(".c { } :is(.c) d { y: 2 }"));
    EXPECT_EQ(spaced(FlattenNestedRules(first)), firstFlat);
    EXPECT_EQ(spaced(FlattenNestedRules(first)), firstFlat);
    EXPECT_EQ(spaced(FlattenNestedRules(second)), secondFlat);
    EXPECT_EQ(spaced(FlattenNestedRules(QString(first.constData(), first.size()))), firstFlat);
    EXPECT_EQ(FlattenNestedRules(QStringLiteral("p { }")), QStringLiteral("p { }"));
}

// The copy kept for the next call holds its text; a window that goes lets it go, and only its own.
TEST(NestedRules, TheKeptCopyLetsGoOfTheTextItWasAskedToForget)
{
    for (const char *written : {".a { & b { x: 1 } }", "p { color: red }"}) {
        const QString sheet = QString::fromLatin1(written);   // a text of its own, as a window's is
        QString flat = FlattenNestedRules(sheet);
        flat.detach();   // a sheet without nesting is its own copy
        EXPECT_FALSE(sheet.isDetached()) << written;
        EXPECT_EQ(ForgetFlattenedCopy(QString::fromLatin1(written)), nullptr) << written;   // an equal text
        EXPECT_FALSE(sheet.isDetached()) << written;
        std::shared_ptr<void> kept = ForgetFlattenedCopy(sheet);
        ASSERT_NE(kept, nullptr) << written;
        kept.reset();
        EXPECT_TRUE(sheet.isDetached()) << written;
        // Asked again, the copy is made again, the same.
        EXPECT_EQ(FlattenNestedRules(sheet), flat) << written;
    }
}

// A text typed into after its copy was made: the new copy, made from the old one's unchanged parts, is the one made
// from the new text alone, wherever the typing fell.
TEST(NestedRules, ACopyAfterTypingIsTheCopyOfTheNewText)
{
    const QString sheet = QStringLiteral(
        "/* head */\na { & b { x: 1 } }\np { color: red }\n@media print {\n  .c { & > d { y: 2 } }\n}\n"
        ".e, .f { &:hover { z: 3 } @media (width > 1px) { w: 4 } }\nq {}\n");
    const struct {
        const char *what;
        QString before;
        QString after;
    } cases[] = {
        {"typed in a nested rule's selector", sheet, QString(sheet).replace(QStringLiteral("& b"), QStringLiteral("& bb"))},
        {"typed in a rule without nesting", sheet, QString(sheet).replace(QStringLiteral("red"), QStringLiteral("blue"))},
        {"typed inside a block", sheet, QString(sheet).replace(QStringLiteral("& > d"), QStringLiteral("& + d"))},
        {"a rule typed first", sheet, QStringLiteral("x { & y {} }\n") + sheet},
        {"a rule typed last", sheet, sheet + QStringLiteral(".g { & h { v: 5 } }\n")},
        {"a rule removed", sheet, QString(sheet).remove(QStringLiteral("p { color: red }\n"))},
        {"a rule's nesting removed", sheet, QString(sheet).replace(QStringLiteral("& b { x: 1 }"), QStringLiteral("x: 1"))},
        {"the comment before the first rule", sheet, QString(sheet).replace(QStringLiteral("head"), QStringLiteral("top"))},
        {"a rule split in two", sheet, QString(sheet).replace(QStringLiteral("color: red"), QStringLiteral("} s { & t {}"))},
        {"the last nesting removed", QStringLiteral("a { & b {} }\np {}\n"), QStringLiteral("a { }\np {}\n")},
        {"nesting typed into a plain sheet", QStringLiteral("a { }\np {}\n"), QStringLiteral("a { & b {} }\np {}\n")},
    };
    for (const auto &c : cases) {
        FlattenNestedRules(QStringLiteral("p { }"));   // nothing kept to start from
        const QString fresh = FlattenNestedRules(c.after);
        FlattenNestedRules(QStringLiteral("p { }"));
        FlattenNestedRules(c.before);
        EXPECT_EQ(FlattenNestedRules(c.after), fresh) << c.what;
        EXPECT_EQ(FlattenNestedRules(StatementList::split(c.after)), fresh) << c.what;
        // Then typed after it: the copy of the statements after the first typing is found where it moved.
        const QString later = c.after + QStringLiteral(".z { & w { u: 6 } }\n");
        const QString laterCopy = FlattenNestedRules(later);
        FlattenNestedRules(QStringLiteral("p { }"));
        EXPECT_EQ(laterCopy, FlattenNestedRules(later)) << c.what;
        // Typed back: the first text's copy again.
        FlattenNestedRules(c.after);
        const QString back = FlattenNestedRules(c.before);
        FlattenNestedRules(QStringLiteral("p { }"));
        EXPECT_EQ(back, FlattenNestedRules(c.before)) << c.what;
    }
}

// Blocks left open (a comment opened in a value swallows the "}" after it) nest every rule after them in the one
// before; written out, each level repeats the selectors around it, and the copy grows with the square of the
// depth. Past a depth no sheet writes, or a copy many times the sheet, the sheet is previewed as written.
TEST(NestedRules, RulesLeftOpenAreNotWrittenOutBeyondReason)
{
    const auto openRules = [](int depth, int selectorLength) {
        QString sheet;
        for (int i = 0; i < depth; ++i)
            sheet += QStringLiteral(".r%1%2 { color: red; ").arg(i).arg(QString(selectorLength, u'x'));
        return sheet;
    };
    const struct {
        const char *what;
        QString sheet;
        bool writtenOut;
    } cases[] = {
        {"rules nested 40 deep, closed", openRules(40, 1) + QString(40, u'}'), true},
        {"rules nested 40 deep, left open", openRules(40, 1), true},
        {"rules left open 300 deep", openRules(300, 1), false},
        {"60 levels of long selectors: a copy of megabytes", openRules(60, 2000), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &flat : {FlattenNestedRules(c.sheet), FlattenNestedRulesOf(c.sheet),
                                    FlattenNestedRules(StatementList::split(c.sheet))}) {
            if (c.writtenOut)
                EXPECT_TRUE(flat.contains(QStringLiteral(":is(.r0x) .r1x"))) << flat.left(200).toStdString();
            else
                EXPECT_EQ(flat, c.sheet);
        }
        FlattenNestedRules(QStringLiteral("p { }"));
    }
}
