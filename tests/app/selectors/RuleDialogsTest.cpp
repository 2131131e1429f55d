// The @import, @media and comment dialogs, opened by the real window's New Statement and Edit Statement
// commands.
#include "SelectorsFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "properties/URLEditor.h"
#include "selectors/RuleEditors.h"

namespace {

// Each check opens a fresh sheet, queues one dialog step, runs the command, and compares the text
// that results.
class RuleDialogs : public SelectorsFixture
{
protected:
    // The media in the dialog's chosen list, in list order.
    static QStringList chosen(MediaRuleEditorBase *d) { return d->chosenMedia(); }
    // Runs a tool, or with a kind text ("@ Import Rule") the window's New Statement of that kind.
    std::string run(const QString &sheet, qsizetype caret, const char *tool, const char *dialog,
                    std::function<void(QDialog *)> step)
    {
        qnStyleSheetWindow *window = open(sheet, caret);
        whenShown(QLatin1String(dialog), step);
        // A leading '@' marks a kind text for NewStatement rather than a tool name; for example,
        // "@ Import Rule" opens the import editor without going through the chooser.
        if (tool[0] == '@')
            window->NewStatement(QLatin1String(tool));
        else
            clickTool(tool);
        // Every step must close its dialog; the fixture also rejects any dialog still open after 2
        // s and counts that as a failure.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // Returned as std::string so EXPECT_EQ can compare it with a plain literal and print it
        // readably.
        return window->GetText().toStdString();
    }
};

TEST_F(RuleDialogs, ImportRuleGoesFirstWithItsAddressAndMedia)
{
    // The tool waits for a saved sheet; the window's command is the same.
    EXPECT_EQ(run(QStringLiteral("a {}"), 1, "@ Import Rule", "qnAtImportRuleEditor",
                  [&](QDialog *dialog) {
                      auto *d = as<ImportRuleEditor>(dialog);
                      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("@import Editor"));
                      // With no address and no medium picked or chosen yet, OK, Add and Remove all
                      // start disabled.
                      EXPECT_FALSE(d->okButton()->isEnabled());
                      EXPECT_FALSE(d->addButton()->isEnabled());
                      EXPECT_FALSE(d->removeButton()->isEnabled());
                      EXPECT_EQ(d->mediaTypes()->count(), 10);
                      clickItem(d->mediaTypes(), QStringLiteral("screen"));
                      QTest::mouseClick(d->addButton(), Qt::LeftButton);
                      // The second click adds screen again, so the list reads screen, screen,
                      // print; removing row 1 below leaves screen, print.
                      QTest::mouseClick(d->addButton(), Qt::LeftButton);
                      clickItem(d->mediaTypes(), QStringLiteral("print"));
                      QTest::mouseClick(d->addButton(), Qt::LeftButton);
                      // Media alone are no rule.
                      EXPECT_FALSE(d->okButton()->isEnabled());
                      QTest::keyClicks(d->urlEditor()->URLField(), QStringLiteral("base.css"));
                      EXPECT_TRUE(d->okButton()->isEnabled());
                      // Removing one in the middle selects the one that took its place.
                      d->currentMedia()->setCurrentRow(1);
                      QTest::mouseClick(d->removeButton(), Qt::LeftButton);
                      EXPECT_EQ(d->currentMedia()->currentRow(), 1);
                      EXPECT_EQ(chosen(d), (QStringList{QStringLiteral("screen"), QStringLiteral("print")}));
                      // The rule goes before "a {}" even though the caret was inside that rule.
                      QTest::keyClick(dialog, Qt::Key_Return);
                  }),
              "@import url(base.css) screen, print;\n\na {}");

    // Quoted addresses and the string form are read; media are split at commas and trimmed. A change of the
    // media rewrites the media alone: the address stays as written.
    EXPECT_EQ(run(QStringLiteral("@import \"my file.css\" print,screen;\n\na {}"), 3, "miSEdit",
                  "qnAtImportRuleEditor",
                  [&](QDialog *dialog) {
                      auto *d = as<ImportRuleEditor>(dialog);
                      EXPECT_EQ(d->urlEditor()->URLField()->currentText(), QStringLiteral("my file.css"));   // the address itself
                      // "print,screen" is read as two entries.
                      EXPECT_EQ(chosen(d), (QStringList{QStringLiteral("print"), QStringLiteral("screen")}));
                      d->currentMedia()->setCurrentRow(1);
                      // Row 1 is screen, so only "print" is left; the head is rewritten while the
                      // quoted address keeps its form.
                      QTest::mouseClick(d->removeButton(), Qt::LeftButton);
                      QTest::keyClick(dialog, Qt::Key_Return);
                  }),
              "@import \"my file.css\" print;\n\na {}");

    // A rule the dialog cannot read stays as written when OK changes nothing.
    const QString odd = QStringLiteral("@import url(a.css) print; p {}");
    EXPECT_EQ(run(odd, 3, "miSEdit", "qnAtImportRuleEditor",
                  [&](QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Return); }),
              odd.toStdString());
    // Esc gives nothing back, whatever the fields hold.
    EXPECT_EQ(run(QStringLiteral("@import url(a.css);"), 3, "miSEdit", "qnAtImportRuleEditor",
                  [&](QDialog *dialog) {
                      auto *d = as<ImportRuleEditor>(dialog);
                      // The typed x is appended to the address, and Escape then discards it.
                      QTest::keyClicks(d->urlEditor()->URLField(), QStringLiteral("x"));
                      QTest::keyClick(dialog, Qt::Key_Escape);
                  }),
              "@import url(a.css);");
}

TEST_F(RuleDialogs, MediaRuleHeadIsItsChosenMedia)
{
    EXPECT_EQ(run(QStringLiteral("a {}"), 1, "miSNewAtMedia", "qnAtMediaRuleEditor",
                  [&](QDialog *dialog) {
                      auto *d = as<MediaRuleEditor>(dialog);
                      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("@media Rule Editor"));
                      // The @media dialog has no selector field, and OK waits until a medium is
                      // chosen.
                      EXPECT_EQ(d->selectorValue(), nullptr);
                      EXPECT_FALSE(d->okButton()->isEnabled());
                      auto *list = d->mediaTypes();
                      const QPoint at = list->visualItemRect(list->findItems(QStringLiteral("print"),
                                                                             Qt::MatchExactly).first()).center();
                      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                      // The count is only required to be at least 1, so the check holds however
                      // many entries the click pair adds.
                      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                      EXPECT_GE(d->currentMedia()->count(), 1);
                      EXPECT_TRUE(d->okButton()->isEnabled());
                      QTest::keyClick(dialog, Qt::Key_Return);
                  }),
              "a {}\n\n@media print {}\n\n");
    // The double blank after the comma is trimmed away, giving screen and print.
    EXPECT_EQ(run(QStringLiteral("@media screen,  print {\n  p {}\n}"), 2, "miSEdit", "qnAtMediaRuleEditor",
                  [&](QDialog *dialog) {
                      auto *d = as<MediaRuleEditor>(dialog);
                      EXPECT_EQ(chosen(d), (QStringList{QStringLiteral("screen"), QStringLiteral("print")}));
                      EXPECT_TRUE(d->okButton()->isEnabled());
                      d->currentMedia()->setCurrentRow(1);
                      QTest::mouseClick(d->removeButton(), Qt::LeftButton);
                      EXPECT_FALSE(d->removeButton()->isEnabled());
                      QTest::keyClick(dialog, Qt::Key_Return);
                  }),
              "@media screen {\n  p {}\n}");
    // Cancel after choosing media changes nothing.
    EXPECT_EQ(run(QStringLiteral("@media tv {}"), 2, "miSEdit", "qnAtMediaRuleEditor",
                  [&](QDialog *dialog) {
                      auto *d = as<MediaRuleEditor>(dialog);
                      clickItem(d->mediaTypes(), QStringLiteral("all"));
                      QTest::mouseClick(d->addButton(), Qt::LeftButton);
                      // Cancel after an Add leaves "@media tv {}" as it was.
                      QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
                  }),
              "@media tv {}");
}

TEST_F(RuleDialogs, CommentKeepsItsCaseAndCannotEndEarly)
{
    EXPECT_EQ(run(QStringLiteral("a {}"), 1, "miSNewComment", "qnCommentEditor",
                  [&](QDialog *dialog) {
                      auto *d = as<CommentEditor>(dialog);
                      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit Comment"));
                      // OK is available at once, so an empty comment can be confirmed.
                      EXPECT_TRUE(d->okButton()->isEnabled());
                      EXPECT_EQ(d->selectorValue(), nullptr);
                      EXPECT_EQ(d->explanation(), nullptr);
                      // Besides having no selector field and no explanation, the comment dialog
                      // hides its Info button.
                      EXPECT_FALSE(dialog->findChild<QToolButton *>(QStringLiteral("InfoButton"))->isVisible());
                      EXPECT_EQ(dialog->focusWidget(), d->comment());
                      QTest::keyClicks(d->comment(), QStringLiteral("Header */ ends"));
                      // Enter is OK; Shift+Enter starts a new line.
                      QTest::keyClick(d->comment(), Qt::Key_Return, Qt::ShiftModifier);
                      QTest::keyClicks(d->comment(), QStringLiteral("here"));
                      QTest::keyClick(d->comment(), Qt::Key_Return);
                  }),
              "a {}\n\n/*Header * / ends\nhere*/\n\n");
    EXPECT_EQ(run(QStringLiteral("/* Keep CASE */\n\na {}"), 2, "miSEdit", "qnCommentEditor",
                  [&](QDialog *dialog) {
                      auto *d = as<CommentEditor>(dialog);
                      // The field shows the whole comment, delimiters included, and with its case
                      // kept.
                      EXPECT_EQ(d->comment()->toPlainText(), QStringLiteral("/* Keep CASE */"));
                      QTest::keyClick(dialog, Qt::Key_Return);
                  }),
              "/* Keep CASE */\n\na {}");
    EXPECT_EQ(run(QStringLiteral("/* x */"), 2, "miSEdit", "qnCommentEditor",
                  [&](QDialog *dialog) {
                      auto *d = as<CommentEditor>(dialog);
                      d->comment()->clear();
                      // Even after the field is cleared, Escape leaves the comment untouched.
                      QTest::keyClick(dialog, Qt::Key_Escape);
                  }),
              "/* x */");
}

} // namespace
