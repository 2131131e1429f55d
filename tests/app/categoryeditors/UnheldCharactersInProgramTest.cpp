// A character the sheet's encoding lacks, typed into an editor whose text goes into a CSS string, in the program
// as main() builds it: it goes in as a CSS escape, so Save writes the sheet in its own encoding without asking to
// change it, and the file read back holds the escape and the sheet's other characters as they were.

#include "../properties/ProgramFrameFixture.h"
#include "../document/WindowSettle.h"
#include "PublishedRuleControls.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "properties/KeywordEditor.h"
#include "shell/TextFiles.h"

namespace {

class UnheldCharactersInProgram : public ProgramFrameFixture
{
protected:
    // A sheet in windows-1252: its "é" is one byte that is no UTF-8.
    QByteArray sheetText() const override { return "q { color: red; }\n/* caf\xe9 */\n"; }

    QByteArray savedBytes()
    {
        trigger("miFSave");
        settle();
        QFile file(window->GetFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << window->GetFile().toStdString();
        return file.readAll();
    }
};

TEST_F(UnheldCharactersInProgram, QuotationMarksTheEncodingLacksAreWrittenAsEscapes)
{
    ASSERT_EQ(window->fileFormat().encoding, TextEncoding::Windows1252);
    moveCaretTo(QStringLiteral("color"));
    QWidget *editor = showEditor(12);
    ASSERT_NE(editor, nullptr);
    choose(part<KeywordEditor>(editor, "QuotesTypeSelector")->KeywordValue(), "list");
    settle();
    // Corner brackets (not in windows-1252) and guillemets (in it).
    part<QLineEdit>(editor, "OpeningQuote")->setText(QStringLiteral("\u300c"));
    part<QLineEdit>(editor, "ClosingQuote")->setText(QStringLiteral("\u300d"));
    part<QPushButton>(editor, "Add")->click();
    ASSERT_TRUE(WaitUntilWindowSettles(window));
    part<QLineEdit>(editor, "OpeningQuote")->setText(QStringLiteral("\u00ab"));
    part<QLineEdit>(editor, "ClosingQuote")->setText(QStringLiteral("\u00bb"));
    part<QPushButton>(editor, "Add")->click();
    ASSERT_TRUE(WaitUntilWindowSettles(window));
    EXPECT_EQ(window->GetText(),
              QStringLiteral("q { color: red; quotes: \"\\300C \" \"\\300D \" \"\u00ab\" \"\u00bb\"; }\n/* caf\u00e9 */\n"));
    // The marks read back as the characters typed: the editor's rows show them.
    auto *rows = part<QListWidget>(editor, "CurrentQuoteList");
    ASSERT_EQ(rows->count(), 2);

    EXPECT_EQ(savedBytes(), QByteArray("q { color: red; quotes: \"\\300C \" \"\\300D \" \"\xab\" \"\xbb\"; }\n/* caf\xe9 */\n"));
    EXPECT_EQ(window->fileFormat().encoding, TextEncoding::Windows1252);
}

} // namespace
