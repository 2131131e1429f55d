#include "document/StyleSheetPrinting.h"

#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

#include <QPageSetupDialog>
#include <QPrintDialog>

#include <memory>

namespace {

// The control lays a wrapped line out on paper only as far as the next page: the rest of a longer line (every
// minified sheet is one) never reached the paper. What is printed is therefore a copy of the text in which no
// line runs longer than this many bytes; the copy's own wrapping folds each run at the paper's edge.
constexpr qsizetype kPrintedRunBytes = 1000;

// Every style of the editor, as it looks on screen, given to the copy.
void copyStyles(QsciScintilla *from, QsciScintilla *to)
{
    using B = QsciScintillaBase;
    for (unsigned long style = 0; style <= 255; ++style) {
        for (const auto &[get, set] : {std::pair{B::SCI_STYLEGETFORE, B::SCI_STYLESETFORE},
                                       std::pair{B::SCI_STYLEGETBACK, B::SCI_STYLESETBACK},
                                       std::pair{B::SCI_STYLEGETBOLD, B::SCI_STYLESETBOLD},
                                       std::pair{B::SCI_STYLEGETITALIC, B::SCI_STYLESETITALIC},
                                       std::pair{B::SCI_STYLEGETUNDERLINE, B::SCI_STYLESETUNDERLINE},
                                       std::pair{B::SCI_STYLEGETSIZEFRACTIONAL, B::SCI_STYLESETSIZEFRACTIONAL},
                                       std::pair{B::SCI_STYLEGETWEIGHT, B::SCI_STYLESETWEIGHT},
                                       std::pair{B::SCI_STYLEGETEOLFILLED, B::SCI_STYLESETEOLFILLED}})
            to->SendScintilla(set, style, from->SendScintilla(get, style));
        QByteArray font(from->SendScintilla(B::SCI_STYLEGETFONT, style, static_cast<void *>(nullptr)) + 1, '\0');
        from->SendScintilla(B::SCI_STYLEGETFONT, style, static_cast<void *>(font.data()));
        to->SendScintilla(B::SCI_STYLESETFONT, uintptr_t(style), font.constData());
    }
    to->SendScintilla(B::SCI_SETTABWIDTH, from->SendScintilla(B::SCI_GETTABWIDTH));
}

// The lines from `fromLine` to `toLine` (all of them when -1) with their colours, every run of more than
// kPrintedRunBytes bytes without a line break broken (between two characters, never inside one).
std::unique_ptr<QsciScintilla> paperCopy(QsciScintilla *editor, int fromLine, int toLine)
{
    using B = QsciScintillaBase;
    const long start = fromLine < 0 ? 0 : editor->SendScintilla(B::SCI_POSITIONFROMLINE, fromLine);
    const long end = toLine < 0 ? editor->SendScintilla(B::SCI_GETLENGTH)
                                : editor->SendScintilla(B::SCI_GETLINEENDPOSITION, toLine);
    // The colours of text not yet shown are worked out first.
    editor->SendScintilla(B::SCI_COLOURISE, start, end);
    QByteArray cells(2 * std::max(0L, end - start) + 2, '\0');
    editor->SendScintilla(B::SCI_GETSTYLEDTEXT, start, end, cells.data());
    cells.truncate(2 * std::max(0L, end - start));

    QByteArray paper;
    paper.reserve(cells.size() + cells.size() / kPrintedRunBytes + 16);
    qsizetype run = 0;
    for (qsizetype i = 0; i + 1 < cells.size(); i += 2) {
        const unsigned char byte = cells.at(i);
        const bool startsCharacter = (byte & 0xC0) != 0x80;
        if (byte == '\n' || byte == '\r') {
            run = 0;
        } else if (run >= kPrintedRunBytes && startsCharacter) {
            paper.append('\n');
            paper.append(cells.at(i + 1));
            run = 0;
        }
        paper.append(cells.at(i));
        paper.append(cells.at(i + 1));
        if (byte != '\n' && byte != '\r')
            ++run;
    }

    auto copy = std::make_unique<QsciScintilla>();
    copy->setUtf8(true);
    copy->SendScintilla(B::SCI_SETUNDOCOLLECTION, 0L);
    copyStyles(editor, copy.get());
    // The colours are the editor's own, set with the text: nothing styles the copy again.
    copy->SendScintilla(B::SCI_SETLEXER, 0L); // SCLEX_CONTAINER, with no one answering its requests
    copy->SendScintilla(B::SCI_ADDSTYLEDTEXT, uintptr_t(paper.size()), paper.constData());
    return copy;
}

int printCopy(QsciPrinter &printer, QsciScintilla *editor, int fromLine = -1, int toLine = -1)
{
    const std::unique_ptr<QsciScintilla> copy = paperCopy(editor, fromLine, toLine);
    return printer.printRange(copy.get());
}

} // namespace

QsciPrinter &styleSheetPrinter()
{
    static QsciPrinter printer(QPrinter::HighResolution);
    static bool prepared = false;
    if (!prepared) {
        // Paper is white whatever the user's colours on screen are.
        printer.setWrapMode(QsciScintilla::WrapWord);
        printer.setMagnification(0);
        prepared = true;
    }
    return printer;
}

bool printWithoutDialog(QsciScintilla *editor)
{
    if (!editor)
        return false;
    return printCopy(styleSheetPrinter(), editor) > 0 || editor->length() == 0;
}

bool printStyleSheet(QsciScintilla *editor, QWidget *parent)
{
    if (!editor)
        return false;
    QsciPrinter &printer = styleSheetPrinter();
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, editor->hasSelectedText());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    int fromLine = -1, toLine = -1;
    if (dialog.printRange() == QAbstractPrintDialog::Selection) {
        int fromIndex = 0, toIndex = 0;
        editor->getSelection(&fromLine, &fromIndex, &toLine, &toIndex);
    }
    return printCopy(printer, editor, fromLine, toLine) > 0;
}

bool pageSetup(QWidget *parent)
{
    QPageSetupDialog dialog(&styleSheetPrinter(), parent);
    return dialog.exec() == QDialog::Accepted;
}
