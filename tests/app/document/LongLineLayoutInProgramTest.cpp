// A long line (a minified sheet) is laid out again after an edit only where the edit changed it; the positions
// after the change move by the difference in width. Whatever the edit, what the control shows must be what it
// shows once the whole line is laid out afresh: every character's x, the caret's, a selection's drawing, and the
// caret kept in view at the far end of the line. Tested in the program as main() starts it, keys typed into the
// control.

#include "../properties/ProgramFrameFixture.h"
#include "document/FindReplaceDialog.h"

#include <QImage>

#include <functional>

namespace {

// A one-line sheet of ~40 kB (past the length from which the program colours a line in pieces): rules with Hebrew strings, accented and symbol characters, comments, and tabs in
// its first rules only (a tab's width depends on where it stands, so an edit before one changes it).
QString longLine()
{
    QString text;
    for (int i = 0; i < 300; ++i) {
        text += QStringLiteral(".item-%1{color:#a0b1c2;margin:0 auto;content:\"\u05E9\u05DC\u05D5\u05DD %1\"}").arg(i);
        if (i < 12)
            text += QLatin1Char('\t');
        text += QStringLiteral(".k-%1{font:italic 12px/1.5 \"Caf\u00E9 \u2713\",serif}/* note %1 */").arg(i);
    }
    return text;
}

// The same line with a comment of a few thousand characters in its middle: a run of one colour that is split into
// several segments, and that a line measured piece by piece may stop measuring inside of.
QString longLineWithLongComment()
{
    QString text = longLine();
    QString comment = QStringLiteral("/* ");
    for (int i = 0; i < 220; ++i)
        comment += QStringLiteral("word%1, ").arg(i);
    comment += QStringLiteral("*/");
    text.insert(text.indexOf(QStringLiteral(".item-150{")), comment);
    return text;
}

struct LongLineEdit {
    const char *name;
    const char *before;   // the caret goes before the first occurrence of this text (empty: the line's end)
    int select;           // characters selected from there, replaced by the first key
    const char *typed;    // typed key by key; '\b' is Backspace, '\n' Return
};

const LongLineEdit longLineEdits[] = {
    {"a letter typed in a value far into the line", ".item-220{color:#a0b1c2", 0, "x"},
    {"a letter typed and erased", ".item-90{color", 0, "z\b"},
    {"letters typed before the tabs, which change width", ".item-3{", 0, "abc"},
    {"a quote typed, colouring the rest of the line anew", ".k-80{font", 0, "\""},
    {"a comment opened", ".item-70{", 0, "/*"},
    {"several rules replaced by a letter typed over them", ".item-40{", 700, "q"},
    {"a character typed next to an accented one", "\u00E9 \u2713\",serif}/* note 200", 0, "\u00FC"},
    {"a Hebrew letter erased", "\u05DD 230\"", 0, "\b"},
    // Edits that change a right-to-left run drawn in visual order: its letters, and what stands around it.
    {"a Hebrew letter typed inside a Hebrew word", "\u05DC\u05D5\u05DD 150\"", 0, "\u05D0"},
    {"a Latin letter typed between a Hebrew word and its digits", " 160\"", 0, "x"},
    {"Arabic words typed into a comment", "note 120 */", 0, "\u0645\u0631\u062D\u0628\u0627 \u05E9 "},
    {"a Hebrew string's closing quote erased", "\"}.k-180{", 1, "\b"},
    {"a letter typed at the line's start", ".item-0{", 0, "a"},
    {"a brace typed at the line's end", "", 0, "}"},
};

class LongLineLayoutInProgram : public ProgramFrameFixture
{
protected:
    // What the control shows at a place: the view's picture with the caret and a selection there, and each x's
    // position and position's x around it.
    struct Place {
        QImage drawn;
        QList<long> points;
    };

    long sci(unsigned int message, unsigned long wParam = 0, long lParam = 0) const
    {
        return control()->sci(message, wParam, lParam);
    }

    // Each sampled position's x and y, as the control gives them: every position near the caret, a sample across
    // the whole line, and its end.
    QList<long> pointsNear(long caret) const
    {
        const long length = sci(QsciScintillaBase::SCI_GETLENGTH);
        QList<long> points;
        const auto add = [&](long p) {
            points << sci(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, p)
                   << sci(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, p);
        };
        for (long p = std::max(0L, caret - 300); p <= std::min(length, caret + 300); ++p)
            add(p);
        for (long p = 0; p < length; p += 53)
            add(p);
        add(length);
        return points;
    }

    // A key as the keyboard sends it, its text whatever the character.
    void type(QWidget *target, QChar c) const
    {
        if (c == QLatin1Char('\b')) {
            QTest::keyClick(target, Qt::Key_Backspace);
            return;
        }
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(target, Qt::Key_Return);
            return;
        }
        const int key = c.unicode() < 0x80 ? c.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }

    // The edit made in the line by keys, then what the control shows compared with the same once the line is
    // laid out whole.
    void checkEdit(const QString &line, const LongLineEdit &e)
    {
        SCOPED_TRACE(e.name);
        window->SetText(line);
        settle();
        SourceEditControl *edit = control();
        sci(QsciScintillaBase::SCI_SETCARETPERIOD, 0);   // no blink between two pictures
        const QString before = QString::fromUtf8(e.before);
        const qsizetype at = before.isEmpty() ? line.size() : line.indexOf(before);
        ASSERT_GE(at, 0);
        const long from = edit->bytePositionOfOffset(at);
        const long to = edit->bytePositionOfOffset(at + e.select);
        sci(QsciScintillaBase::SCI_SETSEL, from, to);
        settle();
        shown();   // the line laid out before the edit, as on screen
        edit->setFocus();
        for (const QChar c : QString::fromUtf8(e.typed)) {
            type(edit, c);
            settle();
            shown();   // each key laid out in turn
        }
        const long caret = sci(QsciScintillaBase::SCI_GETCURRENTPOS);
        const long caretX = sci(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, caret);
        const long caretY = sci(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, caret);
        EXPECT_GE(caretX, 0) << "the caret is left of the view";
        EXPECT_LT(caretX, edit->viewport()->width()) << "the caret is right of the view";
        EXPECT_GE(caretY, 0) << "the caret is above the view";
        EXPECT_LT(caretY, edit->viewport()->height()) << "the caret is below the view";

        // A selection around the edit, drawn; then the same after the line is laid out whole.
        sci(QsciScintillaBase::SCI_SETSEL, std::max(0L, caret - 40), caret + 25);
        expectAsLaidOutAfresh(caret);
    }

    // Each sampled position's x and y around the caret and across the line, and the view, as the control shows
    // them now and once the line is laid out afresh.
    void expectAsLaidOutAfresh(long caret)
    {
        const QList<long> edited = pointsNear(caret);
        const QImage drawn = shown();
        layOutAfresh();
        const QList<long> afresh = pointsNear(caret);
        ASSERT_EQ(edited.size(), afresh.size());
        int differing = 0;
        for (qsizetype i = 0; i < edited.size(); ++i) {
            if (edited[i] != afresh[i] && ++differing <= 5)
                ADD_FAILURE() << "sample " << i / 2 << (i % 2 ? " y " : " x ") << edited[i] << " after the change, "
                              << afresh[i] << " laid out afresh";
        }
        EXPECT_EQ(differing, 0);
        EXPECT_TRUE(drawn == shown()) << "the view is drawn otherwise once the line is laid out afresh";
    }

    QImage shown() const { return control()->viewport()->grab().toImage(); }

    // The caret put at each fraction of the line in turn, from its start on, as a user scrolls through it; at each
    // place a selection drawn around the caret, every position's x near it and the position under each x across
    // the view. No event is handled meanwhile (the control would measure the rest of the line in idle time): the
    // view is drawn when its picture is taken.
    QList<Place> visitAcross(const QList<double> &fractions) const
    {
        SourceEditControl *edit = control();
        const long length = sci(QsciScintillaBase::SCI_GETLENGTH);
        QList<Place> places;
        for (const double f : fractions) {
            const long at = long(double(length) * f);
            sci(QsciScintillaBase::SCI_GOTOPOS, at);
            const long caret = sci(QsciScintillaBase::SCI_GETCURRENTPOS);
            sci(QsciScintillaBase::SCI_SETSEL, std::max(0L, caret - 30), std::min(length, caret + 20));
            Place place;
            place.drawn = shown();
            for (long p = std::max(0L, caret - 60); p <= std::min(length, caret + 60); ++p)
                place.points << sci(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, p);
            const long y = sci(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, caret) + 2;
            const auto addHits = [&] {
                for (int x = 0; x < edit->viewport()->width(); x += 5)
                    place.points << sci(QsciScintillaBase::SCI_POSITIONFROMPOINT, x, y);
            };
            addHits();
            places << place;
            if (f > 0.8)
                continue;
            // The view scrolled far on, the caret left behind: clicks looked up before the view is drawn there,
            // then the view drawn.
            place = Place();
            sci(QsciScintillaBase::SCI_SETXOFFSET, sci(QsciScintillaBase::SCI_GETXOFFSET) + 30000);
            addHits();
            place.drawn = shown();
            places << place;
        }
        return places;
    }

    // The line made ready by `prepare` and visited across, as it is measured piece by piece; then the same once
    // the line made ready again is measured whole at once.
    void expectShownAsWhenMeasuredWhole(const std::function<void()> &prepare, const QList<double> &fractions)
    {
        sci(QsciScintillaBase::SCI_SETCARETPERIOD, 0);   // no blink between two pictures
        const QByteArray text = longLineWithLongComment().toUtf8();
        const auto prepareAnew = [&] {
            // Written into the control at once (the window's own writing waits for the event loop, where the
            // control would measure the rest of the line in idle time), then laid out afresh.
            sci(QsciScintillaBase::SCI_SETTEXT, 0, reinterpret_cast<long>(text.constData()));
            layOutAfresh();
            sci(QsciScintillaBase::SCI_GOTOPOS, 0);
            sci(QsciScintillaBase::SCI_SETXOFFSET, 0);
            prepare();
        };
        prepareAnew();
        const QList<Place> first = visitAcross(fractions);
        prepareAnew();
        layOutAfresh();   // what an edit made ready is laid out from nothing, not from the layout before it
        sci(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, sci(QsciScintillaBase::SCI_GETLENGTH));
        const QList<Place> afresh = visitAcross(fractions);
        ASSERT_EQ(first.size(), afresh.size());
        for (qsizetype i = 0; i < first.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "place " << i);
            ASSERT_EQ(first[i].points.size(), afresh[i].points.size());
            int differing = 0;
            for (qsizetype j = 0; j < first[i].points.size(); ++j) {
                if (first[i].points[j] != afresh[i].points[j] && ++differing <= 5)
                    ADD_FAILURE() << "sample " << j << ": " << first[i].points[j] << " first, "
                                  << afresh[i].points[j] << " laid out afresh";
            }
            EXPECT_EQ(differing, 0);
            EXPECT_TRUE(first[i].drawn == afresh[i].drawn) << "the view is drawn otherwise when laid out afresh";
        }
    }

    // The line laid out again whole: a change of the layout cache's level drops every layout kept.
    void layOutAfresh()
    {
        sci(QsciScintillaBase::SCI_SETLAYOUTCACHE, QsciScintillaBase::SC_CACHE_NONE);
        sci(QsciScintillaBase::SCI_SETLAYOUTCACHE, QsciScintillaBase::SC_CACHE_PAGE);
    }
};

TEST_F(LongLineLayoutInProgram, AfterEachEditTheLineIsShownAsWhenLaidOutAfresh)
{
    const QString line = longLine();
    for (const LongLineEdit &e : longLineEdits)
        checkEdit(line, e);
}

// The control can wrap lines (the program's source view does not, a control of the same kind may): the
// line's pieces are found anew from the positions after an edit.
TEST_F(LongLineLayoutInProgram, AWrappedLineIsShownAsWhenLaidOutAfresh)
{
    sci(QsciScintillaBase::SCI_SETWRAPMODE, QsciScintillaBase::SC_WRAP_WORD);
    const QString line = longLine();
    for (const int i : {0, 2, 3, 5})
        checkEdit(line, longLineEdits[i]);
}

// A line changed in many places at once (a Replace All, its Undo and Redo) is laid out again around each change;
// the text between changes keeps its positions, moved, where its colours did not change. A line without tabs or
// right-to-left text, where that applies: accented characters, comments, strings; a comment of over a kilobyte in
// each rule, so that Replace All changes each rule apart. Under 2^18 pixels wide: past that the positions, floats,
// are rounded to less than a sixty-fourth of a pixel, and differ with the order they were added up in.
QString lineWithoutTabs()
{
    QString words;
    for (int i = 0; i < 180; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    QString text;
    for (int i = 0; i < 24; ++i)
        text += QStringLiteral(".item-%1{color:#a0b1c2;margin:0 auto;content:\"Caf\u00E9 \u2713 %1\"}/* note %1: %2*/"
                               ".k-%1{font:italic 12px/1.5 serif}").arg(i).arg(words);
    return text;
}

struct ManyEdits {
    const char *name;
    const char *what;   // replaced at every match by the program's Replace All (none: edits made one by one)
    const char *with;
    bool expression;
};

const ManyEdits manyEdits[] = {
    {"a value made longer at every rule", "#a0b1c2", "rgba(160,177,194,1)", false},
    {"a value made shorter at every rule", "margin:0 auto", "margin:0", false},
    {"a word taken out at every rule", " auto", "", false},
    {"accented characters replaced by wider ones", "Caf\u00E9", "Caff\u00E8 \u2713\u2713", false},
    {"a string opened at every rule, the colours after each changed", "serif}", "serif\"}", false},
    {"a comment opened at some rules only", "\\*/\\.k-1", "*/ /*.k-1", true},
    {"the line's first and last characters", "^\\.|serif}$", "#", true},
    {"edits overlapping earlier ones", nullptr, nullptr, false},
};

TEST_F(LongLineLayoutInProgram, AfterEditsInManyPlacesAtOnceTheLineIsShownAsWhenLaidOutAfresh)
{
    const QByteArray text = lineWithoutTabs().toUtf8();
    sci(QsciScintillaBase::SCI_SETCARETPERIOD, 0);   // no blink between two pictures
    // Colours of other widths (a user's fonts may differ from colour to colour): text coloured anew between two
    // changes is measured again.
    for (int style = 1; style < 40; style += 2)
        sci(QsciScintillaBase::SCI_STYLESETSIZE, style, 13);
    for (const ManyEdits &e : manyEdits) {
        // Measured whole before the edits, or only as far as the view in the line's middle (the control
        // measures the rest in idle time, which these steps leave no room for); the text coloured anew before
        // the line is laid out again, or after (laid out first with what colours the lexer had given it).
        for (const bool measuredWhole : {true, false}) {
            for (const bool colouredFirst : {true, false}) {
                SCOPED_TRACE(testing::Message() << e.name << (measuredWhole ? ", measured whole" : ", measured in part")
                                                << (colouredFirst ? ", coloured first" : ", laid out first"));
                sci(QsciScintillaBase::SCI_SETTEXT, 0, reinterpret_cast<long>(text.constData()));
                sci(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
                layOutAfresh();
                sci(QsciScintillaBase::SCI_GOTOPOS, text.size() / 2);
                shown();
                if (measuredWhole)
                    sci(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, sci(QsciScintillaBase::SCI_GETLENGTH));
                // The lexer colours a long line a piece at a time, as the program's background colouring asks it to.
                const auto colourWhole = [&] {
                    const long length = sci(QsciScintillaBase::SCI_GETLENGTH);
                    for (int i = 0; i < 1000 && sci(QsciScintillaBase::SCI_GETENDSTYLED) < length; ++i)
                        sci(QsciScintillaBase::SCI_COLOURISE, sci(QsciScintillaBase::SCI_GETENDSTYLED), length);
                    ASSERT_EQ(sci(QsciScintillaBase::SCI_GETENDSTYLED), length);
                };
                const auto edited = [&](const char *step) {
                    if (!colouredFirst)
                        shown();
                    colourWhole();
                    SCOPED_TRACE(step);
                    expectAsLaidOutAfresh(sci(QsciScintillaBase::SCI_GETCURRENTPOS));
                };
                if (e.what) {
                    EditorSearch search;
                    search.text = QString::fromUtf8(e.what);
                    search.replacement = QString::fromUtf8(e.with);
                    search.regularExpression = e.expression;
                    search.matchCase = true;
                    ASSERT_GT(search.replaceAll(control()), 1);
                } else {
                    // Edits in one step, each overlapping or meeting one before it, in both directions.
                    const auto insert = [&](long at, const char *t) {
                        sci(QsciScintillaBase::SCI_INSERTTEXT, at, reinterpret_cast<long>(t));
                    };
                    const auto erase = [&](long at, long n) { sci(QsciScintillaBase::SCI_DELETERANGE, at, n); };
                    sci(QsciScintillaBase::SCI_BEGINUNDOACTION);
                    insert(20000, "abc");
                    insert(9000, "/* x */");
                    erase(8990, 30);
                    insert(19995, "\"q");
                    erase(20001, 3);
                    insert(30000, "def");
                    erase(29990, 12);
                    insert(8990, "k");
                    erase(4000, 1);
                    sci(QsciScintillaBase::SCI_ENDUNDOACTION);
                }
                edited("replaced");
                sci(QsciScintillaBase::SCI_UNDO);
                edited("undone");
                EXPECT_EQ(control()->text().toUtf8(), text);
                sci(QsciScintillaBase::SCI_REDO);
                edited("redone");
            }
        }
    }
}

// The long line in the sheet the program opens: laid out as far as it is shown, then further as the caret goes.
class LongLineOpenedInProgram : public LongLineLayoutInProgram
{
protected:
    QByteArray sheetText() const override { return longLineWithLongComment().toUtf8(); }
};

// Far into a line just laid out, the caret, a selection's drawing, each character's x and the character under each
// x are what they are once the line is measured whole; also after edits made before the line was shown there.
TEST_F(LongLineOpenedInProgram, FarIntoTheLineItIsShownAsWhenMeasuredWhole)
{
    const QList<double> across = {0.1, 0.3, 0.31, 0.5, 0.52, 0.8, 0.97, 1.0};
    const auto insertAt = [this](double fraction, const QByteArray &text) {
        const long at = long(double(sci(QsciScintillaBase::SCI_GETLENGTH)) * fraction);
        sci(QsciScintillaBase::SCI_INSERTTEXT, at, reinterpret_cast<long>(text.constData()));
    };
    {
        SCOPED_TRACE("just laid out");
        expectShownAsWhenMeasuredWhole([] {}, across);
    }
    {
        SCOPED_TRACE("a rule inserted far past what was shown");
        expectShownAsWhenMeasuredWhole([&] {
            sci(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, 3000);
            insertAt(0.7, "\t.inserted{content:\"\u05D0\u05D1 ab\"}");
        }, across);
    }
    {
        // What is measured moves with the rest of the line; the measuring later goes on from where it moved to.
        SCOPED_TRACE("a letter inserted in what was shown, the colours after it unchanged");
        expectShownAsWhenMeasuredWhole([&] {
            sci(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, 3000);
            insertAt(0.02, "x");
        }, across);
    }
    {
        SCOPED_TRACE("a comment opened in what was shown, the rest of the line a comment");
        expectShownAsWhenMeasuredWhole([&] {
            sci(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, 3000);
            insertAt(0.02, "/*");
        }, across);
    }
}

}   // namespace

// The long line followed by a line break and another rule: the layout holds the line without its break, which
// the edits must neither take in nor lose.
TEST_F(LongLineLayoutInProgram, ALineFollowedByAnotherIsShownAsWhenLaidOutAfresh)
{
    const QString text = longLine() + QStringLiteral("\n.next { color: red }\n");
    for (const int i : {0, 3, 5})
        checkEdit(text, longLineEdits[i]);
}


// A sheet of short lines: the lines an edit leaves as they were keep their layouts, those it changes or colours
// anew (a comment or a string opened above them) are laid out again. Either way the view is what it is once every
// line is laid out afresh.
TEST_F(LongLineLayoutInProgram, ShortLinesAroundAnEditAreShownAsWhenLaidOutAfresh)
{
    QString text;
    for (int i = 0; i < 40; ++i) {
        text += QStringLiteral(".r-%1 {\tcolor: red; background: url(\"img/%1.png\") no-repeat; }\n").arg(i);
        text += QStringLiteral("/* note %1 */ .h-%1 { content: \"\u05E9\u05DC\u05D5\u05DD %1\" }\n").arg(i);
    }
    const LongLineEdit edits[] = {
        {"a letter typed in a value", "red; background: url(\"img/3.png", 0, "x"},
        {"a letter typed and erased", ".r-2 {", 0, "q\b"},
        {"a comment opened over the lines below", ".r-1 {", 0, "/*"},
        {"a comment's end erased", " */ .h-1 {", 1, "\b"},
        {"a quote typed, colouring the lines below anew", "no-repeat; }\n/* note 2", 0, "\""},
        {"a line break typed", "background: url(\"img/4", 0, "\n"},
        {"two lines joined", "\n/* note 3 */", 1, "\b"},
        {"a Hebrew letter typed", "\u05DC\u05D5\u05DD 1\"", 0, "\u05D0"},
    };
    for (const LongLineEdit &e : edits)
        checkEdit(text, e);
}
