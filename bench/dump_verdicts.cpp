// Every verdict the value checker gives on real CSS, one a line, so that two builds' verdicts can be told apart: a
// change that only makes the checker faster must print the same lines. scripts/verdict-differential.sh runs it
// from two builds and compares. Not a test: the sheets come from scripts/fetch-bench-sheets.sh and tests/data.
//
//   build/bin/dump_verdicts [--pairs PAIRS.tsv] SHEET.css...
//
// Each sheet is scanned as the colouring scans it, and every value the colouring asks about is printed with the
// colouring's verdict (kind "lw" for a whole value, "ls" for a value going on past its line), then with the
// editors' verdict ("ew") and the grammar's fit ("fw"). Each line of a pairs file (property, a tab, the value) is
// asked of every entry point, whole and as a beginning. A line: kind, tab, property, tab, value, tab, verdict;
// tabs, line breaks and backslashes in the value are written as \t, \n and \\.

#include "document/CssLineScanner.h"
#include "model/CssValueSyntax.h"
#include "model/ValueChecker.h"
#include "model/ValueLists.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace {

QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\t')
            out += QLatin1String("\\t");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out;
}

void print(const char *kind, const QString &name, const QString &value, int verdict)
{
    std::printf("%s\t%s\t%s\t%d\n", kind, escaped(name).toUtf8().constData(), escaped(value).toUtf8().constData(),
                verdict);
}

int fitCode(CssFit fit)
{
    switch (fit) {
    case CssFit::Fits:
        return 1;
    case CssFit::DoesNotFit:
        return 0;
    case CssFit::Undecided:
        break;
    }
    return 2;
}

// What the editors and the grammar say of a value the colouring asked about.
void printOthers(const QString &name, const QString &value)
{
    print("ew", name, value, IsValidPropertyValue(name, value) ? 1 : 0);
    print("fw", name, value, fitCode(CssSyntaxData::program().fits(name.trimmed().toLower(), value)));
}

void dumpSheet(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return;
    }
    LexVocabulary vocabulary = programLexVocabulary();
    vocabulary.validPropertyValue = [](const QString &name, const QString &value) {
        const bool valid = ValidPropertyValueForLexer(name, value);
        print("lw", name, value, valid ? 1 : 0);
        printOthers(name, value);
        return valid;
    };
    vocabulary.validPropertyValueStart = [](const QString &name, const QString &value) {
        const bool valid = ValidPropertyValueStartForLexer(name, value);
        print("ls", name, value, valid ? 1 : 0);
        return valid;
    };
    CssLineScanner scanner(vocabulary);
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    std::vector<CssLineToken> tokens;
    int state = 0;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        tokens.clear();
        state = scanner.scanLine(line, state, &tokens);
    }
}

void dumpPairs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return;
    }
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        const QString name = line.left(tab);
        const QString value = line.mid(tab + 1);
        print("lw", name, value, ValidPropertyValueForLexer(name, value) ? 1 : 0);
        print("ls", name, value, ValidPropertyValueStartForLexer(name, value) ? 1 : 0);
        print("es", name, value, ValueChecker::forEditors().ValidPropertyValueStart(name, value) ? 1 : 0);
        printOthers(name, value);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    InitValueLists();
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: dump_verdicts [--pairs PAIRS.tsv] SHEET.css...\n");
        return 2;
    }
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == QLatin1String("--pairs") && !arguments.isEmpty())
            dumpPairs(arguments.takeFirst());
        else
            dumpSheet(argument);
    }
    return 0;
}
