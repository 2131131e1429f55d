// How the colouring judges real style sheets: scans each sheet named on the command line as the source editor
// colours it and counts the declarations whose property is painted unknown or whose value is painted invalid.
// Prints each such declaration (file, line, text) and the share of them. Not a test: the sheets come from
// scripts/fetch-bench-sheets.sh, e.g.
//
//   build/bin/measure_verdicts ~/.cache/quenlith-bench/*.css
//
// A declaration is a property token followed by its ":"; it is flagged when the property is unknown or any
// chunk of its value is invalid.

#include "document/CssLineScanner.h"
#include "model/ValueLists.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace {

struct Totals {
    qint64 declarations = 0;
    qint64 unknown = 0;
    qint64 invalid = 0;
    qint64 outside = 0;   // red tokens that belong to no declaration
};

void measure(const QString &path, Totals &all, bool list)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    CssLineScanner scanner;
    Totals here;
    int state = 0;
    // The declaration being read: where its property token is, and whether it is flagged so far.
    bool inDeclaration = false;
    bool unknown = false;
    bool invalid = false;
    int startLine = 0;
    QString text;
    const auto finish = [&] {
        if (!inDeclaration)
            return;
        ++here.declarations;
        if (unknown)
            ++here.unknown;
        else if (invalid)
            ++here.invalid;
        if ((unknown || invalid) && list)
            std::printf("%s:%d: %s %s\n", qPrintable(QFileInfo(path).fileName()), startLine + 1,
                        unknown ? "unknown" : "invalid", qPrintable(text.simplified().left(200)));
        inDeclaration = false;
    };
    std::vector<CssLineToken> tokens;
    for (int l = 0; l < lines.size(); ++l) {
        QString line = lines[l];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        tokens.clear();
        state = scanner.scanLine(line, state, &tokens);
        for (size_t k = 0; k < tokens.size(); ++k) {
            const CssLineToken &t = tokens[k];
            const QStringView piece = QStringView(line).sliced(t.column, t.length);
            if (t.kind == CssProperty || t.kind == CssUnknownProperty) {
                finish();
                // Only a property followed by its colon is a declaration.
                if (k + 1 < tokens.size() && tokens[k + 1].kind == CssRulePunctuation
                    && line[tokens[k + 1].column] == QLatin1Char(':') && !piece.trimmed().isEmpty()) {
                    inDeclaration = true;
                    unknown = t.kind == CssUnknownProperty;
                    invalid = false;
                    startLine = l;
                    text = piece.trimmed().toString();
                }
                continue;
            }
            if (!inDeclaration) {
                // Red outside any declaration (a value chunk after a nested at-rule's colon, say) is counted too.
                if ((t.kind == CssInvalidValue || t.kind == CssUnknownProperty) && list)
                    std::printf("%s:%d: outside a declaration: %s\n", qPrintable(QFileInfo(path).fileName()), l + 1,
                                qPrintable(piece.toString().simplified().left(200)));
                if (t.kind == CssInvalidValue || t.kind == CssUnknownProperty)
                    ++here.outside;
                continue;
            }
            if (t.kind == CssBrace || (t.kind == CssRulePunctuation && line[t.column] == QLatin1Char(';'))
                || t.kind == CssHackChunk) {
                finish();
                continue;
            }
            if (t.kind == CssInvalidValue)
                invalid = true;
            if (t.kind != CssEndOfLine && t.kind != CssComment)
                text += piece;
        }
        if (inDeclaration)
            text += QLatin1Char(' ');
    }
    finish();
    std::printf("%-24s %6lld declarations, %4lld unknown, %4lld invalid (%.2f %%); %lld red tokens elsewhere\n",
                qPrintable(QFileInfo(path).fileName()), here.declarations, here.unknown, here.invalid, here.outside,
                here.declarations ? 100.0 * double(here.unknown + here.invalid) / double(here.declarations) : 0.0);
    all.outside += here.outside;
    all.declarations += here.declarations;
    all.unknown += here.unknown;
    all.invalid += here.invalid;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    InitValueLists();
    QStringList paths = app.arguments().mid(1);
    const bool list = !paths.removeAll(QStringLiteral("--totals-only"));
    if (paths.isEmpty()) {
        std::fprintf(stderr, "usage: measure_verdicts [--totals-only] SHEET.css...\n");
        return 2;
    }
    Totals all;
    for (const QString &path : paths)
        measure(path, all, list);
    std::printf("all sheets: %lld declarations, %lld unknown, %lld invalid: %.2f %% flagged; %lld red tokens elsewhere\n",
                all.declarations, all.unknown, all.invalid,
                all.declarations ? 100.0 * double(all.unknown + all.invalid) / double(all.declarations) : 0.0,
                all.outside);
    return 0;
}
