// A new style sheet made from a page on disk, through the program as main() starts it: Open, the page, "new
// style sheet based on it", then Ctrl+S and the file read back. The page's attributes are read as a browser reads
// them (values quoted with blanks or a ">", single-quoted, unquoted, names in any case, character references).

#include "ProgramFixture.h"

#include <QTest>

namespace {

using namespace programtest;

class SheetFromPageInProgram : public ProgramFixture
{
};

TEST_F(SheetFromPageInProgram, AttributesAreReadAsABrowserReadsThem)
{
    const QString page = writeFile(
        QStringLiteral("fonts.html"),
        "<html><body>\n"
        "<!-- <font face=\"Old\"> -->\n"
        "<font face=\"Times New Roman\" COLOR='#336699'>a</font>\n"
        "<p title=\"a > b\" class=\"lead intro\" align=center>b</p>\n"
        "<span class=\"x&amp;y\">c</span>\n"
        "</body></html>\n");
    start();
    questions.openNames = {page};
    questions.htmlOptions = {3};
    trigger("miFOpen");
    qnStyleSheetWindow *made = active();
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->GetFile().isEmpty());
    // Of equal rules the last stays: the body's empty rule comes from the second pass.
    const QString expected = QStringLiteral("font {color: #336699;\nfont-family: Times New Roman;}\n\n"
                                            "p.lead.intro {\ntext-align: center;}\n\n"
                                            "span.x\\&y {}\n\n"
                                            "body {}\n\nfont {}\n\np {}\n\nspan {}");
    EXPECT_EQ(made->GetText().toStdString(), expected.toStdString());

    const QString saved = tempPath(QStringLiteral("fonts.css"));
    questions.saveNames = {saved};
    editorOf(made)->setFocus();
    QTest::keyClick(editorOf(made), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QString::fromUtf8(readFile(saved)) == made->GetText(); }, 30000))
        << readFile(saved).toStdString();
    EXPECT_EQ(QString::fromUtf8(readFile(saved)).toStdString(), expected.toStdString());
}

} // namespace
