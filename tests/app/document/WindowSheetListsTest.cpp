#include "WindowFixture.h"

#include "document/CurrentStatementQueries.h"

class WindowSheetLists : public WindowFixture
{
};

// The lists are kept between calls; an edit of the text (the colours) or a new split (the rest) brings them
// up to date.
TEST_F(WindowSheetLists, KeptListsFollowTheTextAndTheSplit)
{
    window->SetText(QStringLiteral("p { color: red; font-family: Arial; background-image: url(a.png); }"));
    window->CacheStatements();
    EXPECT_EQ(window->GetCurrentColors(), QStringList{QStringLiteral("red")});
    EXPECT_EQ(window->GetCurrentFonts(), QStringList{QStringLiteral("Arial")});
    EXPECT_EQ(window->GetCurrentURLs(), QStringList{QStringLiteral("url(a.png)")});

    const QString text = window->GetText();
    window->ReplaceText(QStringLiteral("blue"), text.indexOf(QLatin1String("red")), text.indexOf(QLatin1String("red")) + 3);
    window->ReplaceText(QStringLiteral("Georgia"), text.indexOf(QLatin1String("Arial")) + 1,
                        text.indexOf(QLatin1String("Arial")) + 6);
    EXPECT_EQ(window->GetCurrentColors(), QStringList{QStringLiteral("blue")});
    // The fonts and addresses come from the statements, which the window splits after a pause in typing.
    EXPECT_EQ(window->GetCurrentFonts(), QStringList{QStringLiteral("Arial")});
    window->CacheStatements();
    EXPECT_EQ(window->GetCurrentFonts(), QStringList{QStringLiteral("Georgia")});

    type(QStringLiteral(" "));   // typing changes the text too
    control()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTSTART);
    type(QStringLiteral("q { color: teal; }"));
    EXPECT_EQ(window->GetCurrentColors(), (QStringList{QStringLiteral("teal"), QStringLiteral("blue")}));
}

// While the user types, the window reads only the text near the caret; the declaration it finds there is the
// one the whole text gives, also far from any ";" or "{" and where the part read would cut a character pair.
TEST_F(WindowSheetLists, DeclarationNearTheCaretIsTheOneTheWholeTextGives)
{
    QString text = QStringLiteral("a {");
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("\U0001F600");
    text += QStringLiteral("; color: red; b: c }\n/* ");
    text += QString(5000, u'x');
    text += QStringLiteral(" */ p { margin: 0 }");
    window->SetText(text);
    for (qsizetype position = 0; position <= text.size(); position += 97) {
        EXPECT_EQ(window->GetCurrentPropertyFromChar(position), rawDeclarationAt(text, position)) << position;
        EXPECT_EQ(window->GetCurrentPropertyFromChar(position + 1), rawDeclarationAt(text, position + 1)) << position;
    }
    const qsizetype colon = text.indexOf(QLatin1String("red"));
    EXPECT_EQ(window->GetCurrentPropertyNameFromChar(colon), QStringLiteral("color"));
    EXPECT_EQ(window->GetCurrentPropertyValueFromChar(colon), QStringLiteral("red"));
}
