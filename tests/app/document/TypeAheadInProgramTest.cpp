// The type-ahead in the program as main() builds it: Ctrl+Space in the sheet opens the list also when blanks
// stand between the "{" or ":" and the caret, and the list is wide enough for its longest entry.

#include "../properties/ProgramFrameFixture.h"

#include <QListWidget>

#include "document/CSSEditorTypeAhead.h"
#include "document/TypeAheadPopup.h"

namespace {

class TypeAheadInProgram : public ProgramFrameFixture
{
protected:
    void TearDown() override
    {
        if (frmTypeAhead *popup = window->typeAhead()->popup())
            popup->close();
        ProgramFrameFixture::TearDown();
    }

    // The text with the caret at its end, then Ctrl+Space in the sheet.
    void askAt(const QString &text)
    {
        window->SetText(text);
        window->SetSelection(text.size(), text.size());
        control()->setFocus();
        QTest::keyClick(control(), Qt::Key_Space, Qt::ControlModifier);
        settle();
    }
    frmTypeAhead *shownPopup() const
    {
        frmTypeAhead *popup = window->typeAhead()->popup();
        return popup && popup->isVisible() ? popup : nullptr;
    }
    QStringList entries() const
    {
        QStringList out;
        if (frmTypeAhead *popup = shownPopup()) {
            for (int i = 0; i < popup->TypeAheadList()->count(); ++i)
                out << popup->TypeAheadList()->item(i)->text();
        }
        return out;
    }
};

} // namespace

TEST_F(TypeAheadInProgram, CtrlSpaceAfterABlankOffersTheListAndWritesTheChoice)
{
    askAt(QStringLiteral("h1 { col"));
    ASSERT_NE(shownPopup(), nullptr);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("color")});
    // One entry, one row.
    EXPECT_LT(shownPopup()->height(), 2 * shownPopup()->TypeAheadList()->sizeHintForRow(0) + 8);
    QTest::keyClick(shownPopup()->TypeAheadList(), Qt::Key_Return);
    settle();
    EXPECT_EQ(window->GetText(), QStringLiteral("h1 {\ncolor:"));

    askAt(QStringLiteral("h1 { color: "));
    ASSERT_NE(shownPopup(), nullptr);
    EXPECT_TRUE(entries().contains(QStringLiteral("red")));
    const int red = int(entries().indexOf(QStringLiteral("red")));
    shownPopup()->TypeAheadList()->setCurrentRow(red);
    QTest::keyClick(shownPopup()->TypeAheadList(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(window->GetText(), QStringLiteral("h1 { color: red;\n"));

    // The choice is one step for Undo.
    QTest::keyClick(control(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->GetText(), QStringLiteral("h1 { color: "));
}

TEST_F(TypeAheadInProgram, TheListIsAsWideAsItsLongestEntry)
{
    // Every property name: a long list that scrolls, with long names in it.
    askAt(QStringLiteral("p { "));
    ASSERT_NE(shownPopup(), nullptr);
    QListWidget *list = shownPopup()->TypeAheadList();
    ASSERT_TRUE(entries().contains(QStringLiteral("background-attachment")));
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
}
