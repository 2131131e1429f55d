/*
 * Turns a line-based text resource into a table of id-to-text entries, built once on the first
 * lookup and then shared by every reader. ParseStringTable does the parsing; LoadResText,
 * HasResText and ResTextIds only consult its result. FormatResText fills "^0" to "^3" markers in a
 * looked-up template, and GetRuleKindExplanation maps a rule-kind name to its table id before
 * looking it up.
 */
#include "shell/StringTable.h"

#include <QFile>
#include <QStringList>

// The table is a Qt resource of this static library; the resource's registration object is only linked in
// when something references it, so register it explicitly before the first read.
static void registerStringResource()
{
    Q_INIT_RESOURCE(strings);
}

namespace {

bool decodeEscapes(const QString &raw, QString *out)
{
    out->clear();
    out->reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != u'\\') {
            out->append(c);
            continue;
        }
        // A backslash as the last character has nothing to escape and counts as a failure.
        if (i + 1 >= raw.size())
            return false;
        const QChar next = raw.at(++i);
        if (next == u'n')
            out->append(u'\n');
        else if (next == u't')
            out->append(u'\t');
        else if (next == u'\\')
            out->append(u'\\');
        else
            return false;
    }
    return true;
}

const QMap<int, QString> &table()
{
    // Built once, on first use. A resource that cannot be opened gives an empty table with no
    // warning, so every lookup then answers "".
    static const QMap<int, QString> entries = [] {
        registerStringResource();
        QFile file(QStringLiteral(":/strings/strings.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return QMap<int, QString>();
        QString error;
        QMap<int, QString> parsed = ParseStringTable(QString::fromUtf8(file.readAll()), &error);
        if (!error.isEmpty())
            qWarning("String table: %s", qPrintable(error));
        return parsed;
    }();
    return entries;
}

struct RuleKind {
    const char16_t *name;
    int id;
};

constexpr RuleKind kRuleKinds[] = {
    {u"Type", 1056},
    {u"Link", 1057},
    {u"Class", 1058},
    {u"ID", 1059},
    {u"Descendant", 1060},
    {u"Group", 1061},
    {u"Dynamic", 1062},
    {u"Generated Content", 1063},
    {u"First Child", 1064},
    {u"Child", 1065},
    {u"Adjacent Sibling", 1066},
    {u"Attribute", 1067},
    {u"Typographical", 1068},
    {u"Language", 1069},
    {u"All Link States", 1070},
    {u"All Heading Levels", 1071},
    {u"All Basic Text", 1072},
    {u"All Table", 1073},
    {u"All Form", 1074},
};

} // namespace

QMap<int, QString> ParseStringTable(const QString &text, QString *error)
{
    QMap<int, QString> result;
    if (error)
        error->clear();
    const QStringList lines = text.split(u'\n');
    // Lines are numbered from 1 in messages. CRLF endings are accepted, and blank lines and lines
    // starting with '#' are skipped.
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        // Parsing stops at the first bad line; the entries read before it are still returned, with
        // the error set.
        auto fail = [&](const char *what) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(n + 1).arg(QLatin1String(what));
            return result;
        };
        qsizetype pos = 0;
        while (pos < line.size() && line.at(pos).isDigit())
            ++pos;
        bool idOk = false;
        const int id = line.left(pos).toInt(&idOk);
        if (!idOk)
            return fail("expected an id");
        const qsizetype open = line.indexOf(u'"', pos);
        // There must be at least one blank, and nothing else, between the digits and the quote.
        // For example, '7 "a\tb"' gives id 7 and the text "a", tab, "b", while '7"x"' fails.
        if (open < 0 || !line.mid(pos, open - pos).trimmed().isEmpty() || open == pos)
            return fail("expected a blank and an opening double quote after the id");
        // The closing quote is the last non-blank character, so quotes inside the value are kept:
        // '12 "say "hi""' gives 'say "hi"'.
        qsizetype close = line.size() - 1;
        while (close > open && line.at(close).isSpace())
            --close;
        if (close <= open || line.at(close) != u'"')
            return fail("expected a closing double quote at the end of the line");
        QString value;
        if (!decodeEscapes(line.mid(open + 1, close - open - 1), &value))
            return fail("unknown backslash sequence");
        // A second line with the same id is an error rather than an override.
        if (result.contains(id))
            return fail("repeated id");
        result.insert(id, value);
    }
    return result;
}

QString LoadResText(int id, bool *ok)
{
    const auto &entries = table();
    const auto it = entries.constFind(id);
    if (ok)
        *ok = it != entries.constEnd();
    return it != entries.constEnd() ? *it : QString();
}

bool HasResText(int id)
{
    return table().contains(id);
}

QList<int> ResTextIds()
{
    return table().keys();
}

// Each marker is replaced everywhere it occurs, and an empty argument simply removes its marker.
QString FormatResText(const QString &templateText, const QString &p0, const QString &p1, const QString &p2,
                      const QString &p3)
{
    QString result = templateText;
    result.replace(QStringLiteral("^0"), p0);
    result.replace(QStringLiteral("^1"), p1);
    result.replace(QStringLiteral("^2"), p2);
    result.replace(QStringLiteral("^3"), p3);
    return result;
}

QString GetRuleKindExplanation(const QString &kindName)
{
    // Names must match exactly, case included; an unknown name gives "".
    for (const RuleKind &kind : kRuleKinds) {
        if (kindName == QStringView(kind.name))
            return LoadResText(kind.id);
    }
    return QString();
}

bool IsArrowKey(const QString &key)
{
    // Only the first character is looked at, so any longer text counts by that character alone.
    if (key.isEmpty())
        return false;
    const char16_t code = key.at(0).unicode();
    return code >= 37 && code <= 40;
}
