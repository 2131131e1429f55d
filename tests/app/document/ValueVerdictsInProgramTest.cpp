// The colouring of the text paints a value red exactly when current CSS has no such value for its property, in the
// program as main() starts it: counts and ranges of the property's grammar, names of grid lines, brackets that
// hold a ";", and the older forms browsers still read.

#include "../shell/ProgramFixture.h"

#include <Qsci/qsciscintillabase.h>

#include "document/CssLineScanner.h"
#include "document/LexClass.h"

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

} // namespace
