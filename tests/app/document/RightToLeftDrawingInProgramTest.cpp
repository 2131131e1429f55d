// Hebrew, Arabic and Persian text in a sheet, in the program as main() starts it: a line is drawn in logical
// order, left to right, each character where the caret puts it. A run that begins with a right-to-left letter
// once measured 0 wide, so `.תפריט > li a:link {…}` showed only its block from column 0 and the runs after a
// Hebrew string were drawn over it.

#include "../properties/ProgramFrameFixture.h"

#include <QImage>
#include <QTextBoundaryFinder>

namespace {

struct RightToLeftLine {
    const char *name;
    const char *rule;
};

const RightToLeftLine rightToLeftLines[] = {
    {"a Hebrew class name first", ".תפריט > li a:link {color: #0000ff}"},
    {"a Hebrew string", ".x { content: \"שלום\" }"},
    {"an Arabic string of two words", ".y::after { content: \"مرحبا بالعالم\"; color: red }"},
    {"a Persian class name and a mixed string", ".منو-اصلی { content: \"فارسی abc עברית 12\" }"},
    {"Arabic-Indic digits", ".z { content: \"٣٤٥\" }"},
    {"Hebrew with vowel points", ".n { content: \"שָׁלוֹם\" }"},
    {"right-to-left text in a comment", "/* תפריט ראשי */ a { color: red }"},
};

class RightToLeftDrawingInProgram : public ProgramFrameFixture
{
protected:
    long sci(unsigned int message, unsigned long wParam = 0, long lParam = 0) const
    {
        return control()->sci(message, wParam, lParam);
    }
};

// Where each character of the line begins, from the control and from the caret put before it, and the end of the
// line; then the drawing: every character that is not a blank leaves ink between its x and the next one's.
TEST_F(RightToLeftDrawingInProgram, EachCharacterIsDrawnWhereTheCaretPutsItLeftToRight)
{
#ifndef QUENLITH_PATCHED_QSCINTILLA
    GTEST_SKIP() << "built with the installed QScintilla, which measures right-to-left runs 0 wide";
#endif
    for (const RightToLeftLine &c : rightToLeftLines) {
        SCOPED_TRACE(c.name);
        const QString line = QString::fromUtf8(c.rule);
        loadRule(line);
        control()->sci(QsciScintillaBase::SCI_SETXOFFSET, 0);
        const QImage shown = control()->viewport()->grab().toImage();

        QList<int> starts;   // columns where a character (with its marks) begins, then the line's end
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
        for (int at = 0; at >= 0 && at < line.size(); at = int(graphemes.toNextBoundary()))
            starts << at;
        starts << int(line.size());

        QList<long> xs;
        for (int column : starts) {
            const long position = control()->bytePosition(column, 0);
            const long x = sci(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, position);
            sci(QsciScintillaBase::SCI_SETEMPTYSELECTION, position);
            // Where an input method puts its box: the caret's rectangle.
            const QWidget *asWidget = control();
            const QRect caret = asWidget->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            EXPECT_EQ(caret.x(), x) << "caret before column " << column;
            if (!xs.isEmpty()) {
                EXPECT_GT(x, xs.last()) << "column " << column << " (" << line.mid(column, 1).toStdString()
                                        << ") is not right of the one before it";
            }
            xs << x;
        }
        ASSERT_LT(xs.last(), shown.width()) << "the line is wider than the view";

        const long top = sci(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, 0);
        const long height = sci(QsciScintillaBase::SCI_TEXTHEIGHT, 0);
        const QRgb paper = shown.pixel(int(xs.last()) + 20, int(top + height / 2));
        for (qsizetype i = 0; i + 1 < starts.size(); ++i) {
            if (line.at(starts[i]).isSpace())
                continue;
            bool ink = false;
            for (long x = xs[i]; x < xs[i + 1] && !ink; ++x) {
                for (long y = top; y < top + height && !ink; ++y)
                    ink = shown.pixel(int(x), int(y)) != paper;
            }
            EXPECT_TRUE(ink) << "nothing drawn for column " << starts[i] << " ("
                             << line.mid(starts[i], starts[i + 1] - starts[i]).toStdString() << ")";
        }
    }
}

}   // namespace
