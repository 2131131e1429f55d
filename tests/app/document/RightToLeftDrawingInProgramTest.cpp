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
    {"Arabic-Indic digits", ".z { content: \"٣٤٥\" }", {"content", "٣٤٥"}, "٤٥"},
    {"Hebrew with vowel points", ".n { content: \"שָׁלוֹם\" }", {"content", "שָׁלוֹם"}, "לוֹם"},
};

bool rightToLeftWord(const QString &word)
{
    const QChar::Direction d = word.at(0).direction();
    return d == QChar::DirR || d == QChar::DirAL;
}

class RightToLeftDrawingInProgram : public ProgramFrameFixture
{
protected:
    long sci(unsigned int message, unsigned long wParam = 0, long lParam = 0) const
    {
        return control()->sci(message, wParam, lParam);
    }

    // The line alone in the window, scrolled to its start, the caret at its end.
    void show(const QString &line)
    {
        loadRule(line);
        caretAt(line.size());
        sci(QsciScintillaBase::SCI_SETXOFFSET, 0);
        QCoreApplication::processEvents();
    }

    long xOfColumn(int column) const
    {
        return sci(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, control()->bytePosition(column, 0));
    }

    long lineTop() const { return sci(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, 0); }
    long lineHeight() const { return sci(QsciScintillaBase::SCI_TEXTHEIGHT, 0); }
};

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

// Each word stands where the table says, left of the next one; inside it the caret before each character moves
// right to left (a right-to-left word) or left to right (any other), and the caret the input method is told of is
// the one drawn.
TEST_F(RightToLeftDrawingInProgram, EachRunIsDrawnRightToLeftInItsPlace)
{
#ifndef QUENLITH_PATCHED_QSCINTILLA
    GTEST_SKIP() << "built with the installed QScintilla, which measures right-to-left runs 0 wide";
#endif
    for (const RightToLeftLine &c : rightToLeftLines) {
        SCOPED_TRACE(c.name);
        const QString line = QString::fromUtf8(c.rule);
        show(line);

        long rightOfLast = -1;
        QString lastWord;
        for (const char *w : c.wordsShown) {
            const QString word = QString::fromUtf8(w);
            const int at = int(line.indexOf(word));
            ASSERT_GE(at, 0) << w;
            const QList<int> starts = graphemeStarts(line, at, at + int(word.size()));
            QList<long> xs;
            for (int column : starts)
                xs << xOfColumn(column);
            for (qsizetype i = 1; i < xs.size(); ++i) {
                if (rightToLeftWord(word))
                    EXPECT_LT(xs[i], xs[i - 1]) << "in " << w << ", the caret at column " << starts[i];
                else
                    EXPECT_GT(xs[i], xs[i - 1]) << "in " << w << ", the caret at column " << starts[i];
            }
            const long left = *std::min_element(xs.begin(), xs.end());
            EXPECT_GE(left, rightOfLast) << w << " is not right of " << lastWord.toStdString();
            rightOfLast = *std::max_element(xs.begin(), xs.end());
            lastWord = word;
        }

        for (int column : graphemeStarts(line, 0, int(line.size()))) {
            sci(QsciScintillaBase::SCI_SETEMPTYSELECTION, control()->bytePosition(column, 0));
            const QWidget *asWidget = control();
            EXPECT_EQ(asWidget->inputMethodQuery(Qt::ImCursorRectangle).toRect().x(), xOfColumn(column))
                << "caret at column " << column;
        }
    }
}

// Between the carets before and after each character of a word: ink of that character where it is drawn, a click
// on its leading quarter puts the caret before it, and a selection's background covers exactly the characters
// selected (apart, where the selection crosses a run's edge).
TEST_F(RightToLeftDrawingInProgram, ClicksAndSelectionsMeetTheCharactersWhereTheyAreDrawn)
{
#ifndef QUENLITH_PATCHED_QSCINTILLA
    GTEST_SKIP() << "built with the installed QScintilla, which measures right-to-left runs 0 wide";
#endif
    for (const RightToLeftLine &c : rightToLeftLines) {
        SCOPED_TRACE(c.name);
        const QString line = QString::fromUtf8(c.rule);
        show(line);
        const long top = lineTop();
        const long height = lineHeight();
        const QImage plain = control()->viewport()->grab().toImage();
        const QRgb paper = plain.pixel(int(xOfColumn(int(line.size()))) + 20, int(top + height / 2));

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
                const long leading = xOfColumn(column);
                const long trailing = xOfColumn(starts[i + 1]);
                const long left = std::min(leading, trailing);
                const long right = std::max(leading, trailing);

                bool ink = false;
                for (long x = left; x < right && !ink; ++x) {
                    for (long y = top; y < top + height && !ink; ++y)
                        ink = plain.pixel(int(x), int(y)) != paper;
                }
                EXPECT_TRUE(ink) << "nothing drawn for " << shown.toStdString() << " at column " << column;

                const bool inSelection = column >= selectedFrom && column < selectedTo;
                const QPoint middleTop(int((left + right) / 2), int(top + 1));
                EXPECT_EQ(selected.pixel(middleTop) != plain.pixel(middleTop), inSelection)
                    << shown.toStdString() << " at column " << column
                    << (inSelection ? " is selected but not shown so" : " is shown selected");

                // A click far off between two clicks, so that none makes a double click.
                QTest::mouseClick(control()->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(int(xOfColumn(int(line.size()))) + 200, int(top + height / 2)));
                const QPoint leadingQuarter(int(leading + (trailing - leading) / 4), int(top + height / 2));
                QTest::mouseClick(control()->viewport(), Qt::LeftButton, Qt::NoModifier, leadingQuarter);
                EXPECT_EQ(sci(QsciScintillaBase::SCI_GETCURRENTPOS), control()->bytePosition(column, 0))
                    << "a click on the leading quarter of " << shown.toStdString() << " at column " << column;
            }
        }
    }
}

}   // namespace
