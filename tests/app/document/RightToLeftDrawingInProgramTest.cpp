// Hebrew, Arabic and Persian text in a sheet, in the program as main() starts it. The line is a left-to-right
// paragraph; each run of right-to-left text (whatever scripts it mixes, with the blanks and digits between its
// words) is drawn right to left as one run, in the place its characters take: `/* שלום עולם مرحبا */` shows the
// Arabic word leftmost. The caret, a click and a selection follow the characters where they are drawn.
// Once a run beginning with a right-to-left letter measured 0 wide and the runs after it were drawn over it;
// later each run was drawn in logical order, left to right, so the Arabic word stood right of the Hebrew ones.

#include "../properties/ProgramFrameFixture.h"

#include <QImage>
#include <QTest>
#include <QTextBoundaryFinder>

#include <climits>
#include <functional>
#include <cstdlib>

namespace {

struct RightToLeftLine {
    const char *name;
    const char *rule;
    // Words of the line as they stand on the screen, left to right; each occurs once in the rule. A word that
    // begins with a right-to-left letter is drawn right to left, any other left to right.
    QList<const char *> wordsShown;
    const char *selected;   // the text selected for the selection check (its first occurrence)
};

const RightToLeftLine rightToLeftLines[] = {
    {"Hebrew and Arabic words in a comment, one run", "/* שלום עולם مرحبا */ a { color: red }",
     {"/*", "مرحبا", "עולם", "שלום", "*/", "color"}, "/* ש"},
    {"a Hebrew string alone", ".x { content: \"שלום\" }", {"content", "שלום"}, "לום\" }"},
    {"an Arabic and a Hebrew word in a string", ".y::after { content: \"مرحبا שלום\"; color: red }",
     {"content", "שלום", "مرحبا", "color"}, "با של"},
    {"a two-word Hebrew class name", ".תפריט-ראשי > li a:link {color: #0000ff}", {"ראשי", "תפריט", "li", "link"},
     "פריט-ר"},
    {"digits inside Hebrew", "/* שנת 2024 היא */", {"/*", "היא", "2024", "שנת", "*/"}, "20"},
    {"a Persian class name and a string with Latin between", ".منو { content: \"فارسی abc עברית 12\" }",
     {"منو", "content", "فارسی", "abc", "12", "עברית"}, "abc ע"},
    {"a bracket pair around a Hebrew word, more Hebrew after it", ".q { content: \"abc (שלום) עולם\" }",
     {"content", "abc", "(", "שלום", ")", "עולם"}, "ם) ע"},
    {"Arabic-Indic digits", ".z { content: \"٣٤٥\" }", {"content", "٣٤٥"}, "٤٥"},
    {"Hebrew with vowel points", ".n { content: \"שָׁלוֹם\" }", {"content", "שָׁלוֹם"}, "לוֹם"},
};

bool rightToLeftWord(const QString &word)
{
    const QChar::Direction d = word.at(0).direction();
    return d == QChar::DirR || d == QChar::DirAL;
}

// The columns where a character (with its marks) begins within [from, to), then `to`.
QList<int> graphemeStarts(const QString &line, int from, int to)
{
    QList<int> starts;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
    graphemes.setPosition(from);
    for (int at = from; at >= 0 && at < to; at = int(graphemes.toNextBoundary()))
        starts << at;
    starts << to;
    return starts;
}

// Where a character is drawn, from x (inclusive) to right (exclusive).
struct Box {
    long x = -1;
    long right = -1;
    long middle() const { return (x + right) / 2; }
};

class RightToLeftDrawingInProgram : public ProgramFrameFixture
{
protected:
    long sci(unsigned int message, unsigned long wParam = 0, long lParam = 0) const
    {
        return control()->sci(message, wParam, lParam);
    }

    // The line alone in the window, scrolled to its start, the caret at its end; then where each character is
    // drawn, as the control tells the character under each x of the line.
    void show(const QString &line)
    {
        loadRule(line);
        caretAt(line.size());
        sci(QsciScintillaBase::SCI_SETXOFFSET, 0);
        QCoreApplication::processEvents();
        boxes.clear();
        QHash<long, int> columnOf;
        for (int column : graphemeStarts(line, 0, int(line.size())))
            columnOf.insert(control()->bytePosition(column, 0), column);
        const long end = xOfColumn(int(line.size()));
        for (long x = xOfColumn(0); x < end; ++x) {
            const long position = sci(QsciScintillaBase::SCI_CHARPOSITIONFROMPOINT, x, lineTop() + lineHeight() / 2);
            const auto column = columnOf.constFind(position);
            if (column == columnOf.constEnd())
                continue;
            Box &box = boxes[*column];
            if (box.x < 0)
                box.x = x;
            box.right = x + 1;
        }
    }

    long xOfColumn(int column) const
    {
        return sci(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, control()->bytePosition(column, 0));
    }

    long lineTop() const { return sci(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, 0); }
    long lineHeight() const { return sci(QsciScintillaBase::SCI_TEXTHEIGHT, 0); }

    // Each line of the table shown in turn, then checked.
    void eachLine(const std::function<void(const RightToLeftLine &, const QString &)> &check)
    {
        for (const RightToLeftLine &c : rightToLeftLines) {
            SCOPED_TRACE(c.name);
            const QString line = QString::fromUtf8(c.rule);
            show(line);
            check(c, line);
        }
    }

    QHash<int, Box> boxes;   // by the column where the character begins
};

// Each word stands where the table says, left of the next one, and its characters follow one another right to left
// (a right-to-left word) or left to right (any other). The caret before a character inside a word stands at that
// character's leading edge, and the caret the input method is told of is the one drawn.
TEST_F(RightToLeftDrawingInProgram, EachRunIsDrawnRightToLeftInItsPlace)
{
#ifndef QUENLITH_PATCHED_QSCINTILLA
    GTEST_SKIP() << "built with the installed QScintilla, which measures right-to-left runs 0 wide";
#endif
    eachLine([&](const RightToLeftLine &c, const QString &line) {
        long rightOfLast = -1;
        QString lastWord;
        for (const char *w : c.wordsShown) {
            const QString word = QString::fromUtf8(w);
            const int at = int(line.indexOf(word));
            ASSERT_GE(at, 0) << w;
            const bool backwards = rightToLeftWord(word);
            const QList<int> starts = graphemeStarts(line, at, at + int(word.size()));
            long left = LONG_MAX;
            long right = -1;
            for (qsizetype i = 0; i + 1 < starts.size(); ++i) {
                const int column = starts[i];
                const Box box = boxes.value(column);
                ASSERT_GE(box.x, 0) << "no x shows the character at column " << column;
                left = std::min(left, box.x);
                right = std::max(right, box.right);
                if (i == 0)
                    continue;
                const Box before = boxes.value(starts[i - 1]);
                if (backwards)
                    EXPECT_EQ(box.right, before.x) << "in " << w << ", column " << column << " is not left of the one before";
                else
                    EXPECT_EQ(box.x, before.right) << "in " << w << ", column " << column << " is not right of the one before";
                // Within a pixel: the caret's x is a whole pixel, the edges are where whole pixels begin to show it.
                EXPECT_LE(std::abs(xOfColumn(column) - (backwards ? box.right : box.x)), 1)
                    << "in " << w << ", the caret before column " << column << " is not at its leading edge";
            }
            EXPECT_GE(left, rightOfLast) << w << " is not right of " << lastWord.toStdString();
            rightOfLast = right;
            lastWord = word;
        }

        for (int column : graphemeStarts(line, 0, int(line.size()))) {
            sci(QsciScintillaBase::SCI_SETEMPTYSELECTION, control()->bytePosition(column, 0));
            const QWidget *asWidget = control();
            EXPECT_EQ(asWidget->inputMethodQuery(Qt::ImCursorRectangle).toRect().x(), xOfColumn(column))
                << "caret at column " << column;
        }
    });
}

// Each character of a word leaves ink where it is drawn; a click on its leading quarter (the right one of a
// right-to-left character) puts the caret before it; a selection's background covers exactly the characters
// selected (apart, where the selection crosses a run's edge).
TEST_F(RightToLeftDrawingInProgram, ClicksAndSelectionsMeetTheCharactersWhereTheyAreDrawn)
{
#ifndef QUENLITH_PATCHED_QSCINTILLA
    GTEST_SKIP() << "built with the installed QScintilla, which measures right-to-left runs 0 wide";
#endif
    eachLine([&](const RightToLeftLine &c, const QString &line) {
        const long top = lineTop();
        const long height = lineHeight();
        const long end = xOfColumn(int(line.size()));
        const QImage plain = control()->viewport()->grab().toImage();
        const QRgb paper = plain.pixel(int(end) + 20, int(top + height / 2));

        const int selectedFrom = int(line.indexOf(QString::fromUtf8(c.selected)));
        ASSERT_GE(selectedFrom, 0);
        const int selectedTo = selectedFrom + int(QString::fromUtf8(c.selected).size());
        sci(QsciScintillaBase::SCI_SETSEL, control()->bytePosition(selectedFrom, 0),
            control()->bytePosition(selectedTo, 0));
        QCoreApplication::processEvents();
        const QImage selected = control()->viewport()->grab().toImage();

        for (const char *w : c.wordsShown) {
            const QString word = QString::fromUtf8(w);
            const int at = int(line.indexOf(word));
            const QList<int> starts = graphemeStarts(line, at, at + int(word.size()));
            for (qsizetype i = 0; i + 1 < starts.size(); ++i) {
                const int column = starts[i];
                const QString shown = line.mid(column, starts[i + 1] - column);
                const Box box = boxes.value(column);

                bool ink = false;
                for (long x = box.x; x < box.right && !ink; ++x) {
                    for (long y = top; y < top + height && !ink; ++y)
                        ink = plain.pixel(int(x), int(y)) != paper;
                }
                EXPECT_TRUE(ink) << "nothing drawn for " << shown.toStdString() << " at column " << column;

                const bool inSelection = column >= selectedFrom && column < selectedTo;
                const QPoint middleTop(int(box.middle()), int(top + 1));
                EXPECT_EQ(selected.pixel(middleTop) != plain.pixel(middleTop), inSelection)
                    << shown.toStdString() << " at column " << column
                    << (inSelection ? " is selected but not shown so" : " is shown selected");

                // A click far off between two clicks, so that none makes a double click.
                QTest::mouseClick(control()->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(int(end) + 200, int(top + height / 2)));
                const long width = box.right - box.x;
                const long leadingQuarter = rightToLeftWord(shown) ? box.right - 1 - width / 4 : box.x + width / 4;
                QTest::mouseClick(control()->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(int(leadingQuarter), int(top + height / 2)));
                EXPECT_EQ(sci(QsciScintillaBase::SCI_GETCURRENTPOS), control()->bytePosition(column, 0))
                    << "a click on the leading quarter of " << shown.toStdString() << " at column " << column;
            }
        }
    });
}

}   // namespace
