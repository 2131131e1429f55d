// The link and embed dialogs driven through their widgets, as a user clicks, types and drops.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "PublishingTestSupport.h"
#include "app/shell/ShellFixture.h"
#include "core/publishing/SiteFixture.h"

using namespace publishingtest;
using namespace sitefixture;

namespace {

// Every field starts at a placeholder, and cancelled starts true, so a test can see whether
// GetOptions wrote anything. After Esc or Cancel the placeholders are still there.
struct LinkAnswer {
    bool cancelled = true;
    QString rel = QStringLiteral("(untouched)");
    QString title = QStringLiteral("(untouched)");
    QString media = QStringLiteral("(untouched)");
    QStringList targets = {QStringLiteral("(untouched)")};
};

// Each test builds a fresh site under its own temporary directory. SetUp and TearDown swap the
// frame's question handler for the scripted fileQuestions and then put the previous one back, so
// later tests see the handler they had before.
class PublishDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        site = buildSite(dir.path());
        // The scripted answers must be installed before any dialog asks for a folder or file name.
        // The returned handler is kept so TearDown can restore it.
        m_previousQuestions = setFrameQuestions(&fileQuestions);
    }
    void TearDown() override { setFrameQuestions(m_previousQuestions); }

    // Builds the link dialog on the site's sheet and calls GetOptions. While that call blocks on
    // the modal dialog, answerDialog's timer runs clicks on the dialog, and it rejects any dialog
    // still visible afterwards.
    LinkAnswer runLink(const std::function<void(dlgLinkStyleSheet *)> &clicks)
    {
        LinkAnswer out;
        dlgLinkStyleSheet dialog(site.sheet);
        // The dialog type is named explicitly because a lambda cannot be deduced as a
        // std::function<void(Dialog *)> parameter.
        answerDialog<dlgLinkStyleSheet>(clicks, [&] {
            dialog.GetOptions(out.cancelled, out.rel, out.title, out.media, out.targets);
        });
        return out;
    }

    // Simulates dragging local files onto the target list. The drag enter must be accepted,
    // because a real drag would never reach the drop otherwise.
    static void drop(PublishDialog *dialog, const QStringList &paths)
    {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        mime.setUrls(urls);
        // Events go to the viewport because a QAbstractScrollArea receives drag and drop on its
        // viewport, not on the frame.
        QWidget *viewport = dialog->LinkTargets->viewport();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropEvent(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropEvent);
    }
    // Exactly one exact match must exist in MediaTypes, and selecting it must enable Add Media
    // before the click.
    static void chooseMedia(PublishDialog *dialog, const char *type)
    {
        const QList<QListWidgetItem *> found = dialog->MediaTypes->findItems(QString::fromLatin1(type), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        dialog->MediaTypes->setCurrentItem(found.front());
        EXPECT_TRUE(dialog->AddMediaButton->isEnabled());
        dialog->AddMediaButton->click();
    }
    // Each target row is flattened to "column0|column1", for example
    // "cafe.html|../pages/cafe.html", so whole lists compare in one check.
    static QStringList rows(PublishDialog *dialog)
    {
        QStringList out;
        for (int i = 0; i < dialog->LinkTargets->topLevelItemCount(); ++i)
            out << dialog->LinkTargets->topLevelItem(i)->text(0) + QLatin1Char('|') +
                       dialog->LinkTargets->topLevelItem(i)->text(1);
        return out;
    }

    QTemporaryDir dir;
    Site site;
    shelltest::ScriptedQuestions fileQuestions;

private:
    FrameQuestions *m_previousQuestions = nullptr;
};

// Adding the site's folder lists 8 pages, and removing rows 0 and 3 leaves 6. The rel, title and
// media are then set across the later panels and checked in the final answer.
TEST_F(PublishDialogsTest, LinkDialogWalksItsThreePanelsAndReportsWhatWasChosen)
{
    fileQuestions.folders = {site.root};
    const LinkAnswer answer = runLink([&](dlgLinkStyleSheet *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Link Wizard..."));
        EXPECT_FALSE(dialog->OKButton->isEnabled());
        EXPECT_FALSE(dialog->Previous->isEnabled());
        dialog->AddSiteButton->click();
        EXPECT_EQ(rows(dialog).size(), 8);
        EXPECT_EQ(rows(dialog).at(5), QStringLiteral("cafe.html|../pages/cafe.html"));
        // Remove two rows picked at once.
        dialog->LinkTargets->topLevelItem(0)->setSelected(true);
        dialog->LinkTargets->topLevelItem(3)->setSelected(true);
        dialog->RemovePageButton->click();
        EXPECT_EQ(dialog->TargetPaths(),
                  QStringList({site.index, site.linked, site.alias, site.cafe, site.xhtml, site.styled}));
        EXPECT_EQ(rows(dialog).size(), 6);

        dialog->OKButton->click();
        EXPECT_EQ(dialog->Steps->currentIndex(), 1);
        EXPECT_EQ(dialog->OKButton->text(), QStringLiteral("Next"));
        EXPECT_TRUE(dialog->Previous->isEnabled());
        // Index 1 of the rel box is reported as "alternate stylesheet". The title's surrounding
        // spaces are passed through unchanged.
        dialog->rel->setCurrentIndex(1);
        dialog->Title->setText(QStringLiteral(" Print "));
        dialog->OKButton->click();
        EXPECT_EQ(dialog->OKButton->text(), QStringLiteral("OK"));
        EXPECT_FALSE(dialog->AddMediaButton->isEnabled());
        chooseMedia(dialog, "print");
        // Adding print twice gives three entries, so duplicates are listed. Removing row 0 from
        // [print, print, screen] leaves [print, screen], which is reported as "print, screen".
        chooseMedia(dialog, "print");
        chooseMedia(dialog, "screen");
        // Back and on again keeps the title and the media.
        dialog->Previous->click();
        EXPECT_EQ(dialog->Title->text(), QStringLiteral(" Print "));
        dialog->OKButton->click();
        EXPECT_EQ(dialog->CurrentMedia->count(), 3);
        // Remove Media selects the type that followed.
        dialog->CurrentMedia->setCurrentRow(0);
        dialog->RemoveMediaButton->click();
        EXPECT_EQ(dialog->CurrentMedia->currentRow(), 0);
        EXPECT_EQ(dialog->CurrentMedia->currentItem()->text(), QStringLiteral("print"));
        dialog->OKButton->click();
    });
    EXPECT_FALSE(answer.cancelled);
    EXPECT_EQ(answer.rel, QStringLiteral("alternate stylesheet"));
    EXPECT_EQ(answer.title, QStringLiteral(" Print "));
    EXPECT_EQ(answer.media, QStringLiteral("print, screen"));
    EXPECT_EQ(answer.targets, QStringList({site.index, site.linked, site.alias, site.cafe, site.xhtml, site.styled}));
    // Only one question is asked, the folder prompt, and it is answered with site.root from
    // fileQuestions.folders.
    EXPECT_EQ(fileQuestions.asked,
              QStringList({"folder: Link to every HTML file in which folder and its subfolders?"}));
}

TEST_F(PublishDialogsTest, EnterFinishesAtOnceWithAPageAndEscCancels)
{
    // A dropped page makes Next usable at once; Enter in the first panel finishes with the first values.
    LinkAnswer answer = runLink([&](dlgLinkStyleSheet *dialog) {
        // The dropped fragment adds no row. The final targets show the explicitly dropped index
        // followed by what the folder drop contributed.
        drop(dialog, {site.index, site.root + QStringLiteral("/pages"), site.fragment});
        EXPECT_TRUE(dialog->OKButton->isEnabled());
        // Return in the first panel finishes at once, with rel "stylesheet" and an empty title and
        // media.
        QTest::keyClick(dialog->LinkTargets, Qt::Key_Return);
    });
    EXPECT_FALSE(answer.cancelled);
    EXPECT_EQ(answer.rel, QStringLiteral("stylesheet"));
    EXPECT_EQ(answer.title, QString());
    EXPECT_EQ(answer.media, QString());
    // The dropped folder's link to a page outside it is passed over.
    EXPECT_EQ(answer.targets, QStringList({site.index, site.cafe, site.xhtml, site.styled}));

    // Enter with no page does nothing; Esc cancels and hands nothing back.
    bool stillOpen = false;
    answer = runLink([&](dlgLinkStyleSheet *dialog) {
        // Keypad Enter with no pages leaves the dialog open. Visibility is captured before Esc
        // closes it.
        QTest::keyClick(dialog->LinkTargets, Qt::Key_Enter);
        stillOpen = dialog->isVisible();
        QTest::keyClick(dialog->LinkTargets, Qt::Key_Escape);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(answer.cancelled);
    // The placeholders survive, which shows GetOptions writes none of its outputs when the dialog
    // is cancelled.
    EXPECT_EQ(answer.rel, QStringLiteral("(untouched)"));
    EXPECT_EQ(answer.targets, QStringList({"(untouched)"}));

    // Cancel after choosing pages: cancelled, nothing handed back.
    answer = runLink([&](dlgLinkStyleSheet *dialog) {
        drop(dialog, {site.index});
        dialog->Cancel->click();
    });
    EXPECT_TRUE(answer.cancelled);
    EXPECT_EQ(answer.targets, QStringList({"(untouched)"}));
}

// The embed dialog has two panels. Going back to add another page keeps the chosen media, and the
// final targets include both pages.
TEST_F(PublishDialogsTest, EmbedDialogHasTwoPanelsAndKeepsTheMediaWhenGoingBack)
{
    // One name is consumed per Add Page click, in order: notes.txt, an empty name standing for a
    // cancelled prompt, the fragment, cafe, and then index after going back.
    fileQuestions.openNames = {site.notes, QString(), site.fragment, site.cafe, site.index};
    bool cancelled = true;
    QString media;
    QStringList targets;
    dlgEmbedStyleSheet dialog(site.sheet);
    answerDialog<dlgEmbedStyleSheet>(
        [&](dlgEmbedStyleSheet *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Embed in Page..."));
            d->AddPageButton->click(); // notes.txt: a page's markup, but no page's extension
            d->AddPageButton->click(); // cancelled
            d->AddPageButton->click(); // a fragment: not listed
            d->AddPageButton->click();
            // Of the first four clicks only cafe was listed. The other three were rejected or
            // cancelled.
            EXPECT_EQ(d->TargetPaths(), QStringList({site.cafe}));
            d->OKButton->click();
            EXPECT_EQ(d->OKButton->text(), QStringLiteral("OK"));
            chooseMedia(d, "handheld");
            // Previous returns to the first panel, which is marked by the Next label and a
            // disabled Previous. The two later OK clicks advance and then finish with handheld
            // still chosen.
            d->Previous->click();
            EXPECT_EQ(d->OKButton->text(), QStringLiteral("Next"));
            EXPECT_FALSE(d->Previous->isEnabled());
            d->AddPageButton->click();
            d->OKButton->click();
            d->OKButton->click();
        },
        [&] { dialog.GetOptions(cancelled, media, targets); });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(media, QStringLiteral("handheld"));
    EXPECT_EQ(targets, QStringList({site.cafe, site.index}));
    // The first question asked carries the full open-file filter with its list of page extensions.
    EXPECT_EQ(fileQuestions.asked.front(),
              QStringLiteral("open: Add which HTML Document | HTML Files (*.html; *.htm; *.xhtml; *.xht; *.shtml)|"
                             "*.html; *.htm; *.xhtml; *.xht; *.shtml|text (*.txt)|*.txt | All Files (*.*)|*.*"))
        << "the same page extensions as the preview documents dialog";
}

} // namespace
