#include <gtest/gtest.h>

#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "document/StyleSheetPrinting.h"

TEST(WindowPrinting, PrintsTheWholeTextToAFile)
{
    QTemporaryDir dir;
    QsciScintilla editor;
    editor.setUtf8(true);
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("p.rule%1 { color: red; } /* café */\n").arg(i);
    editor.setText(text);
    QsciPrinter &printer = styleSheetPrinter();
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    EXPECT_TRUE(printWithoutDialog(&editor));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    printer.setOutputFileName(QString());
    EXPECT_FALSE(printWithoutDialog(nullptr));
}

// The text as paper shows it: what pdftotext reads from the file, blanks and line breaks left out.
static QString printedText(const QString &pdf)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!reader.waitForFinished(60000))
        return {};
    QString text = QString::fromUtf8(reader.readAllStandardOutput());
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

TEST(WindowPrinting, EveryCharacterOfALongLineReachesThePaper)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) reads the printed file back";
    QTemporaryDir dir;
    QsciScintilla editor;
    editor.setUtf8(true);
    // 96,000 characters on one line (a minified sheet), non-ASCII among them, then an ordinary line.
    const QString line = QStringLiteral("p{color:red}/*é*/").repeated(5647) + u'\n';
    const QString text = line + QStringLiteral("a { margin: 0 }\n");
    editor.setText(text);
    QsciPrinter &printer = styleSheetPrinter();
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(printWithoutDialog(&editor));
    printer.setOutputFileName(QString());
    QString expected = text;
    expected.remove(QRegularExpression(QStringLiteral("\\s")));
    const QString printed = printedText(pdf);
    EXPECT_EQ(printed.size(), expected.size());
    EXPECT_TRUE(printed == expected) << "the printed text differs from the sheet";
    // The editor's own text is untouched by printing.
    EXPECT_EQ(editor.text(), text);
}
