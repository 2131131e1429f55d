/*
 * Exercises the font-family list dialog. A chooser of font sets fills a source list, Add copies
 * the selected source row into the current list, and Remove, Up and Down edit that list. A text
 * field shows the comma-joined result that the dialog answers. The fixture tests call buttons and
 * operations on a dialog that is never shown. The modal tests queue a zero-delay timer that finds
 * the active modal dialog, edits it and closes it while EditFonts runs; EditFonts answers an empty
 * optional on cancel.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "properties/MoreFontsDialog.h"

namespace {

// Collects the row texts in display order.
QStringList rows(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

struct FontListDialogTest : ::testing::Test {
    // The user clicks a row of a list.
    static void click(QListWidget *list, int row)
    {
        // Making the row current is how these tests click; the enabling of Remove, Up and Down is
        // expected to follow it.
        list->setCurrentRow(row);
    }
    // Picks a font of a fixed set by its text and adds it.
    void addFromSet(int tab, const QString &font)
    {
        // The set must be switched first, since findItems searches only the list that set has
        // filled.
        dialog.FontSetChooser()->setCurrentIndex(tab);
        const QList<QListWidgetItem *> found = dialog.FontSelectorList()->findItems(font, Qt::MatchExactly);
        // A fatal assertion here ends only this helper, not the calling test, which goes on
        // running.
        ASSERT_FALSE(found.isEmpty()) << font.toStdString();
        dialog.FontSelectorList()->setCurrentItem(found.first());
        ASSERT_TRUE(dialog.AddFonts()->isEnabled());
        dialog.AddFonts()->click();
    }
    QString answer() const { return dialog.CurrentFontText()->text(); }

    MoreFontsDialog dialog;
};

TEST_F(FontListDialogTest, StartsOnTheInstalledFontsWithNothingToDo)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit font-family"));
    EXPECT_EQ(dialog.FontSetChooser()->currentIndex(), 0);
    EXPECT_FALSE(dialog.WasCanceled());
    EXPECT_FALSE(dialog.AddFonts()->isEnabled());
    EXPECT_FALSE(dialog.RemoveFonts()->isEnabled());
    EXPECT_FALSE(dialog.UpTool()->isEnabled());
    EXPECT_FALSE(dialog.DownTool()->isEnabled());
    EXPECT_TRUE(dialog.OKButton()->isEnabled());
    // Each installed family once, by the name CSS knows (no "[foundry]" suffix).
    const QStringList installed = rows(dialog.FontSelectorList());
    // Comparing against the size of a set built from the same names proves no family is listed
    // twice.
    EXPECT_EQ(installed.size(), QSet<QString>(installed.begin(), installed.end()).size());
    for (const QString &family : installed)
        EXPECT_FALSE(family.endsWith(u']')) << family.toStdString();
}

TEST_F(FontListDialogTest, FixedSetsComeFromTheStringTableWithTheirQuotes)
{
    dialog.FontSetChooser()->setCurrentIndex(1);
    EXPECT_EQ(rows(dialog.FontSelectorList()),
              (QStringList{"serif", "sans-serif", "cursive", "fantasy", "monospace"}));
    dialog.FontSetChooser()->setCurrentIndex(2);
    EXPECT_EQ(rows(dialog.FontSelectorList()).first(), QStringLiteral("\"Arial Black\""));
    EXPECT_EQ(rows(dialog.FontSelectorList()).size(), 9);
    dialog.FontSetChooser()->setCurrentIndex(3);
    EXPECT_EQ(rows(dialog.FontSelectorList()).size(), 17);
    dialog.FontSetChooser()->setCurrentIndex(4);
    EXPECT_EQ(rows(dialog.FontSelectorList()).last(), QStringLiteral("Symbol"));
}

TEST_F(FontListDialogTest, ValueIsListedAndReturnedUnchangedUntilEdited)
{
    // The rows are trimmed, but the answer repeats the loaded text with its odd spacing until the
    // list is edited.
    dialog.LoadFonts(QStringLiteral("Georgia,  \"Times New Roman\" ,serif"));
    EXPECT_EQ(rows(dialog.CurrentFontList()), (QStringList{"Georgia", "\"Times New Roman\"", "serif"}));
    EXPECT_EQ(answer(), QStringLiteral("Georgia,  \"Times New Roman\" ,serif"));
    EXPECT_FALSE(dialog.RemoveFonts()->isEnabled());

    click(dialog.CurrentFontList(), 1);
    dialog.RemoveFonts()->click();
    // Once edited, the rows are rejoined with ", ", so the original spacing is gone.
    EXPECT_EQ(answer(), QStringLiteral("Georgia, serif"));
    // The row that moved into the removed one's place is selected.
    EXPECT_EQ(dialog.CurrentFontList()->currentItem()->text(), QStringLiteral("serif"));
    // The removed row is the last one, so nothing moves into its place: no row stays selected and
    // Remove is disabled.
    dialog.RemoveFonts()->click();
    EXPECT_EQ(answer(), QStringLiteral("Georgia"));
    EXPECT_TRUE(dialog.CurrentFontList()->selectedItems().isEmpty());
    EXPECT_FALSE(dialog.RemoveFonts()->isEnabled());
}

TEST_F(FontListDialogTest, EmptyAndTrailingCommaValues)
{
    dialog.LoadFonts(QString());
    EXPECT_EQ(dialog.CurrentFontList()->count(), 0);
    EXPECT_EQ(answer(), QString());

    MoreFontsDialog other;
    other.LoadFonts(QStringLiteral("Arial,"));
    // A trailing comma yields an empty last row, which is kept.
    EXPECT_EQ(rows(other.CurrentFontList()), (QStringList{"Arial", ""}));
    other.FontSetChooser()->setCurrentIndex(1);
    other.FontSelectorList()->setCurrentRow(0);
    other.AddFonts()->click();
    // Adding "serif" (row 0 of set 1) after the empty row yields an empty entry between the
    // separators.
    EXPECT_EQ(other.CurrentFontText()->text(), QStringLiteral("Arial, , serif"));
}

TEST_F(FontListDialogTest, AListThatCannotBeWrittenSaysSoAndOffersNoOK)
{
    // An unclosed var( would be refused by the sheet's writer: OK would write nothing and say nothing.
    dialog.LoadFonts(QStringLiteral("var(--font, Arial"));
    EXPECT_FALSE(dialog.OKButton()->isEnabled());
    EXPECT_EQ(dialog.CurrentFontText()->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_FALSE(dialog.CurrentFontText()->toolTip().isEmpty());
    // Mending the list (the broken row removed) brings OK back.
    dialog.CurrentFontList()->setCurrentRow(0);
    dialog.RemoveFonts()->click();
    EXPECT_TRUE(dialog.OKButton()->isEnabled());
    EXPECT_TRUE(dialog.CurrentFontText()->toolTip().isEmpty());
}

TEST_F(FontListDialogTest, AddQuotesNamesWithBlanksOnceAndAllowsRepeats)
{
    addFromSet(2, QStringLiteral("\"Arial Black\""));
    addFromSet(3, QStringLiteral("Arial"));
    addFromSet(3, QStringLiteral("Arial"));
    // Entries from a fixed set keep their quotes as listed, and the same family may be added
    // twice.
    EXPECT_EQ(rows(dialog.CurrentFontList()), (QStringList{"\"Arial Black\"", "Arial", "Arial"}));
    EXPECT_EQ(answer(), QStringLiteral("\"Arial Black\", Arial, Arial"));
    // An added row is not selected.
    EXPECT_TRUE(dialog.CurrentFontList()->selectedItems().isEmpty());
}

TEST_F(FontListDialogTest, InstalledNameWithABlankIsQuoted)
{
    const QStringList installed = rows(dialog.FontSelectorList());
    const auto withBlank = std::find_if(installed.begin(), installed.end(),
                                        [](const QString &f) { return f.contains(u' '); });
    // The test depends on the installed fonts, so it skips when no family name contains a blank.
    if (withBlank == installed.end())
        GTEST_SKIP() << "no installed family has a blank in its name";
    dialog.FontSelectorList()->setCurrentRow(int(withBlank - installed.begin()));
    dialog.AddFonts()->click();
    EXPECT_EQ(answer(), u'"' + *withBlank + u'"');
}

TEST_F(FontListDialogTest, UpAndDownMoveTheSelectedRowWithinTheEnds)
{
    dialog.LoadFonts(QStringLiteral("a, b, c"));
    click(dialog.CurrentFontList(), 0);
    EXPECT_FALSE(dialog.UpTool()->isEnabled());
    EXPECT_TRUE(dialog.DownTool()->isEnabled());
    // Trace: "a, b, c" with row 0 current becomes "b, a, c", and the moved row stays current at
    // row 1.
    dialog.DownTool()->trigger();
    EXPECT_EQ(answer(), QStringLiteral("b, a, c"));
    EXPECT_EQ(dialog.CurrentFontList()->currentRow(), 1);
    dialog.DownTool()->trigger();
    EXPECT_EQ(answer(), QStringLiteral("b, c, a"));
    EXPECT_FALSE(dialog.DownTool()->isEnabled());
    // A disabled action ignores trigger(), so the list stays as it was.
    dialog.DownTool()->trigger();   // disabled: nothing happens
    EXPECT_EQ(answer(), QStringLiteral("b, c, a"));
    dialog.UpTool()->trigger();
    EXPECT_EQ(answer(), QStringLiteral("b, a, c"));
    // Calling the operation at the first row does nothing either.
    click(dialog.CurrentFontList(), 0);
    // Up is called directly, bypassing the disabled action, and must itself refuse at row 0.
    dialog.Up();
    EXPECT_EQ(answer(), QStringLiteral("b, a, c"));
}

TEST_F(FontListDialogTest, SwitchingTheSetClearsTheChoice)
{
    dialog.FontSetChooser()->setCurrentIndex(1);
    dialog.FontSelectorList()->setCurrentRow(2);
    EXPECT_TRUE(dialog.AddFonts()->isEnabled());
    // Switching the set clears the source selection, so Add is disabled again.
    dialog.FontSetChooser()->setCurrentIndex(4);
    EXPECT_TRUE(dialog.FontSelectorList()->selectedItems().isEmpty());
    EXPECT_FALSE(dialog.AddFonts()->isEnabled());
}

// Once the modal dialog is up: removes its first row, then `act` (which closes it).
void whenShown(const std::function<void(MoreFontsDialog &)> &act)
{
    // The zero-delay timer fires once the modal loop of EditFonts is running, which is when
    // activeModalWidget finds the dialog. Removing the first row turns "a, b" into "b", so an
    // accepted dialog can be told apart from one returning its input.
    QTimer::singleShot(0, [act] {
        if (auto *dialog = qobject_cast<MoreFontsDialog *>(QApplication::activeModalWidget())) {
            dialog->CurrentFontList()->setCurrentRow(0);
            dialog->RemoveFonts()->click();
            act(*dialog);
        }
    });
}

std::optional<QString> editWhile(MoreFontsDialog &dialog, const QString &value,
                                 const std::function<void(MoreFontsDialog &)> &act)
{
    // The timer must be queued before EditFonts, which blocks until the dialog closes.
    whenShown(act);
    return dialog.EditFonts(value);
}

TEST(FontListDialogModal, CancelEscAndCloseBoxAllCancel)
{
    const std::function<void(MoreFontsDialog &)> cancels[] = {
        [](MoreFontsDialog &d) { d.CancelButton()->click(); },
        [](MoreFontsDialog &d) { QTest::keyClick(d.CurrentFontList(), Qt::Key_Escape); },
        [](MoreFontsDialog &d) { d.close(); },
    };
    for (const auto &cancel : cancels) {
        MoreFontsDialog dialog;
        // Each way of closing without OK yields no value and sets WasCanceled.
        EXPECT_FALSE(editWhile(dialog, QStringLiteral("a, b"), cancel).has_value());
        EXPECT_TRUE(dialog.WasCanceled());
    }
}

TEST(FontListDialogModal, OkAndEnterAnswerTheEditedValue)
{
    const std::function<void(MoreFontsDialog &)> accepts[] = {
        [](MoreFontsDialog &d) { d.OKButton()->click(); },
        [](MoreFontsDialog &d) { QTest::keyClick(d.CurrentFontList(), Qt::Key_Return); },
    };
    for (const auto &accept : accepts) {
        MoreFontsDialog dialog;
        EXPECT_EQ(editWhile(dialog, QStringLiteral("a, b"), accept), std::optional<QString>(QStringLiteral("b")));
        EXPECT_FALSE(dialog.WasCanceled());
    }
}

TEST(FontListDialogModal, FrameFormLeavesTheFontsAloneOnCancel)
{
    QString fonts = QStringLiteral("a, b");
    whenShown([](MoreFontsDialog &d) { d.CancelButton()->click(); });
    // Cancel answers false and leaves the passed string untouched.
    EXPECT_FALSE(EditFontsInDialog(fonts));
    EXPECT_EQ(fonts, QStringLiteral("a, b"));

    whenShown([](MoreFontsDialog &d) { d.OKButton()->click(); });
    // OK answers true and overwrites the string with the edited list, "b" after the first row is
    // removed.
    EXPECT_TRUE(EditFontsInDialog(fonts));
    EXPECT_EQ(fonts, QStringLiteral("b"));
}

} // namespace
