#include <gtest/gtest.h>

#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <QFileInfo>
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
