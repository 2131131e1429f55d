/*
 * Reads and writes the parts of XDG desktop entry files the program uses: the keys of the main
 * group, the arguments of an Exec line, and the user's data and applications folders. Writing one
 * argument applies two layers in turn, the Exec quoting and then the file's string escapes.
 * DesktopExecArguments undoes them in the reverse order: string escapes first, then splitting and
 * unquoting. Because of that order, a backslash in an argument is written as four in the file and
 * comes back as one. DesktopExecProgram is just the first of those arguments, and
 * XdgUserApplicationsFolder builds on XdgDataHome.
 */
#include "shell/DesktopEntry.h"

#include <QDir>

QHash<QString, QString> DesktopEntryGroup(const QString &text)
{
    QHash<QString, QString> values;
    bool inMainGroup = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Each group header switches reading on or off, so keys in any group after [Desktop
            // Entry] (an action group, say) are not mixed in.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inMainGroup || eq < 0)
            continue;
        // Key and value are trimmed separately, so "Name = X" gives the key "Name" and the value
        // "X".
        const QString key = line.left(eq).trimmed();
        if (!values.contains(key))
            values.insert(key, line.mid(eq + 1).trimmed());
    }
    return values;
}

QString DesktopExecArgument(const QString &argument)
{
    QString quoted;
    quoted.reserve(argument.size() + 8);
    quoted += QLatin1Char('"');
    for (const QChar c : argument) {
        // For example, a"b becomes "a\"b" here, and "a\\"b" once the string escapes below double
        // the backslash.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');

    // The file's own string escapes come on top of the quoting.
    QString written;
    written.reserve(quoted.size() + 8);
    for (const QChar c : quoted) {
        switch (c.unicode()) {
        case '\\': written += QLatin1String("\\\\"); break;
        case '\n': written += QLatin1String("\\n"); break;
        case '\t': written += QLatin1String("\\t"); break;
        case '\r': written += QLatin1String("\\r"); break;
        default: written += c;
        }
    }
    return written;
}

namespace {
QString undoStringEscapes(const QString &value)
{
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash as the very last character has nothing to escape and is kept as it stands.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            text += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's': text += QLatin1Char(' '); break;
        case 'n': text += QLatin1Char('\n'); break;
        case 't': text += QLatin1Char('\t'); break;
        case 'r': text += QLatin1Char('\r'); break;
        case '\\': text += QLatin1Char('\\'); break;
        // An unknown escape keeps both characters, leaving a sequence such as \" for the quote
        // handling in DesktopExecArguments.
        default: text += QLatin1Char('\\'); text += next;
        }
    }
    return text;
}
} // namespace

QStringList DesktopExecArguments(const QString &execValue)
{
    const QString line = undoStringEscapes(execValue);
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // Inside quotes a backslash takes the next character literally; a backslash at the
            // very end of the line falls through to the last branch and is kept.
            if (c == QLatin1Char('\\') && i + 1 < line.size()) {
                current += line.at(++i);
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('%') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('%')) {
                current += c;
                ++i;
            } else {
                current += c;
            }
            continue;
        }
        // Runs of blanks yield no empty arguments, because inArgument is only set by a character
        // that is not a blank.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
            continue;
        }
        inArgument = true;
        // An opening quote has already marked the argument as begun, so "" yields one empty
        // argument, and a"b c" yields the single argument ab c.
        if (c == QLatin1Char('"'))
            quoted = true;
        else if (c == QLatin1Char('%') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('%'))
            current += line.at(++i);
        else
            current += c;
    }
    // The last argument has no blank after it to end it, and an unclosed quote also ends here with
    // its text kept.
    if (inArgument)
        arguments << current;
    return arguments;
}

QString DesktopExecProgram(const QString &execValue)
{
    const QStringList arguments = DesktopExecArguments(execValue);
    return arguments.isEmpty() ? QString() : arguments.first();
}

QString XdgDataHome()
{
    const QString set = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored just as an unset one is, and the home fallback is used.
    if (!set.isEmpty() && QDir::isAbsolutePath(set))
        return QDir::cleanPath(set);
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share"));
}

QString XdgUserApplicationsFolder()
{
    return QDir(XdgDataHome()).filePath(QStringLiteral("applications"));
}
