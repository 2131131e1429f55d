// A token style saved while sheets are open (as the options window saves it) re-colours every open window at
// once, in the program as main() builds it.

#include "../properties/ProgramFrameFixture.h"

#include "document/LexClass.h"
#include "shell/TokenStyles.h"

TEST_F(ProgramFrameFixture, SavingATokenStyleRecoloursEveryOpenWindow)
{
    StyleSheetDocument *second = frame->OpenNewStyleSheet(QStringLiteral("a { color: blue }\n"));
    settle();
    auto *other = dynamic_cast<qnStyleSheetWindow *>(second);
    ASSERT_NE(other, nullptr);
    const int style = LexClass::styleForTokenType(CssProperty);

    TokenStyleValues look;
    look.textColor = 0x0000FF;   // red, in blue-green-red order
    look.bold = true;
    SaveTokenStyle(CssProperty, makeTokenStyle(look));
    settle();

    for (qnStyleSheetWindow *w : {window, other}) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        EXPECT_EQ(w->CSSEditor()->lexer()->color(style), QColor(255, 0, 0));
        EXPECT_TRUE(w->CSSEditor()->lexer()->font(style).bold());
    }
}
