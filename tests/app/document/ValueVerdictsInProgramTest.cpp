// The colouring of the text paints a value red exactly when current CSS has no such value for its property, in the
// program as main() starts it: counts and ranges of the property's grammar, names of grid lines, brackets that
// hold a ";", and the older forms browsers still read.

#include "../shell/ProgramFixture.h"
#include "../properties/ProgramFrameFixture.h"

#include <QComboBox>
#include <QLineEdit>

#include <Qsci/qsciscintillabase.h>

#include "document/CssLineScanner.h"
#include "document/LexClass.h"
#include "platform/DockStudio.h"
#include "shell/frmMain.h"

namespace {

using namespace programtest;

class ValueVerdictsInProgram : public ProgramFixture
{
protected:
    int styleAt(qnStyleSheetWindow *window, int line, int column) const
    {
        SourceEditControl *editor = editorOf(window);
        return LexClass::tokenTypeForStyle(
            int(editor->sci(QsciScintillaBase::SCI_GETSTYLEAT, editor->bytePosition(column, line))));
    }
};

TEST_F(ValueVerdictsInProgram, AValueIsPaintedRedExactlyWhenItsPropertyHasNoSuchValue)
{
    const struct {
        const char *declaration;
        int kind;
    } cases[] = {
        {"padding: 1px 2px 3px 4px 5px", CssInvalidValue},
        {"border-radius: 1px 2px 3px 4px 5px", CssInvalidValue},
        {"inset: 1px 2px 3px 4px 5px", CssInvalidValue},
        {"z-index: 1.5", CssInvalidValue},
        {"line-height: -1", CssInvalidValue},
        {"grid-row-start: none", CssValue},
        {"grid-area: 2 / 3 / auto / none", CssValue},
        {"color: var(--c, (a;b))", CssValue},
        {"clip: rect(1px 2px 3px 4px)", CssValue},
        {"cursor: url(a.cur), url(b.cur), pointer", CssValue},
        {"--x: {a;b}", CssValue},
    };
    QByteArray sheet = "a {\n";
    for (const auto &c : cases)
        sheet += QByteArray("  ") + c.declaration + ";\n";
    sheet += "}\n";
    start(writeFile(QStringLiteral("verdicts.css"), sheet));
    settle();
    qnStyleSheetWindow *window = active();
    ASSERT_NE(window, nullptr);
    int line = 1;
    for (const auto &c : cases) {
        // The first character of the value, and its last.
        const QString declaration = QString::fromUtf8(c.declaration);
        const int first = 2 + int(declaration.indexOf(QLatin1Char(':'))) + 2;
        const int last = 2 + int(declaration.size()) - 1;
        EXPECT_TRUE(QTest::qWaitFor([&] { return styleAt(window, line, first) == c.kind; }, 5000)) << c.declaration;
        EXPECT_EQ(styleAt(window, line, last), c.kind) << c.declaration;
        ++line;
    }
}

// The "Basic Properties" bar shows a value of the rule, and a value typed into it, as bad exactly when the text's
// colouring paints it red.
class BarVerdictsInProgram : public ProgramFrameFixture
{
protected:
    QComboBox *bar(const char *combo) const { return frame->dsMain()->comboBox(QString::fromLatin1(combo)); }
    static bool shownBad(const QComboBox *box) { return box->palette().color(QPalette::Text) == QColor(255, 0, 0); }
};

TEST_F(BarVerdictsInProgram, TheBarsFieldsShowTheTextsVerdict)
{
    const struct {
        const char *rule;
        const char *combo;
        const char *shown;
        bool bad;
    } loaded[] = {
        {".x { font-size: -2px }", "cbBPFontSize", "-2px", true},
        {".x { font-size: 12px }", "cbBPFontSize", "12px", false},
        {".x { font-family: Arial, 12px }", "cbBPFontFamily", "Arial, 12px", true},
        {".x { font-family: 'Times New Roman', serif }", "cbBPFontFamily", "'Times New Roman', serif", false},
    };
    for (const auto &c : loaded) {
        SCOPED_TRACE(c.rule);
        loadRule(QString::fromUtf8(c.rule));
        QComboBox *box = bar(c.combo);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->currentText() == QString::fromUtf8(c.shown); }, 5000))
            << box->currentText().toStdString();
        EXPECT_EQ(shownBad(box), c.bad);
    }

    const struct {
        const char *typed;
        bool bad;
    } typed[] = {{"-3px", true}, {"1.5em", false}};
    for (const auto &c : typed) {
        SCOPED_TRACE(c.typed);
        loadRule(QStringLiteral(".x { font-size: 10px }"));
        QComboBox *box = bar("cbBPFontSize");
        ASSERT_TRUE(WaitUntilWindowSettles(window));
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), QString::fromUtf8(c.typed));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return window->GetText() == QStringLiteral(".x { font-size: %1 }").arg(QString::fromUtf8(c.typed)); },
            5000))
            << window->GetText().toStdString();
        EXPECT_EQ(shownBad(box), c.bad);
    }
}

} // namespace
