#include "shell/IsolatedText.h"

namespace {
bool needsIsolating(QChar::Direction direction)
{
    switch (direction) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirPDF:
    case QChar::DirRLI:
    case QChar::DirLRI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}


// The text with its own isolates balanced: a pop with no opener before it in the text would end the run around
// it early, and an opener the text leaves open would take the pop that ends that run; the first goes, the second
// is closed at the end.
QString balancedIsolates(const QString &text)
{
    QString balanced;
    balanced.reserve(text.size() + 2);
    int open = 0;
    for (const QChar c : text) {
        if (c == QChar(0x2066) || c == QChar(0x2067) || c == QChar(0x2068))
            ++open;
        else if (c == QChar(0x2069)) {
            if (open == 0)
                continue;
            --open;
        }
        balanced += c;
    }
    while (open-- > 0)
        balanced += QChar(0x2069);
    return balanced;
}
} // namespace

QString IsolatedText(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
                               ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                               : text.at(i).unicode();
        if (needsIsolating(QChar::direction(c)))
            return QChar(0x2068) + balancedIsolates(text) + QChar(0x2069);
        if (c > 0xFFFF)
            ++i;
    }
    return text;
}
