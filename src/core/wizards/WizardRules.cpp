/*
 * Turns a wizard's choices into CSS text and the files around it: colour swatches become
 * hexadecimal declarations, rules are assembled from a selector and declarations with the user's
 * separators, the preview page is built from a string-table page, and new folders are made with a
 * readable reason when that fails. The functions keep no shared state. The colour helpers that
 * produce text, other than HexColour, check IsColourChosen first, so an unchosen swatch writes
 * nothing.
 */
#include "wizards/WizardRules.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "shell/DataFolders.h"
#include "shell/HtmlPages.h"
#include "shell/NativePaths.h"
#include "shell/StringTable.h"

bool NameLeavesFolder(const QString &name)
{
    // The test is on substrings, so any name with two dots in a row, such as "notes..txt", is
    // refused as well, not only a ".." path part.
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String(".."))
           || name.contains(QChar(0));
}

QString HexColour(int colour)
{
    return QLatin1Char('#') + RGBToHexDigits(colour);
}

// This form ends in ";", for FormatWizardRule. AddColourDeclaration leaves the semicolon off,
// because FormatAddedRule adds the semicolons when it joins.
QString ColourDeclaration(const QString &name, int colour)
{
    if (!IsColourChosen(colour))
        return QString();
    return name + QStringLiteral(": ") + HexColour(colour) + QLatin1Char(';');
}

void AddColourDeclaration(QStringList &declarations, const QString &name, int colour)
{
    if (IsColourChosen(colour))
        declarations << name + QStringLiteral(": ") + HexColour(colour);
}

QString BorderValue(const QString &style, int colour, const QString &width)
{
    if (style.isEmpty())
        return QString();
    QString value = style;
    // For example, style "solid" with an unchosen colour and width "1px" gives "solid 1px".
    if (IsColourChosen(colour))
        value += QLatin1Char(' ') + HexColour(colour);
    if (!width.isEmpty())
        value += QLatin1Char(' ') + width;
    return value;
}

QString WizardPreviewFolder()
{
    return QDir(helpFilesFolder()).filePath(QStringLiteral("Preview"));
}

QString WizardPreviewPage(const QString &bodyHtml, const QString &css)
{
    const QString blank = LoadResText(2400);
    // The "^0" marker is where the body goes. For a blank of "A^0B": at is 1 and after is 3, so
    // the head is "A" and the tail is "B". Without a marker, both are the blank's size and the
    // body is appended at the end. Only the head is passed to PlaceStyleSheet.
    qsizetype at = blank.indexOf(QLatin1String("^0"));
    const qsizetype after = at < 0 ? blank.size() : at + 2;
    if (at < 0)
        at = blank.size();
    QString head = blank.left(at);
    PlaceStyleSheet(head, css);
    return head + bodyHtml + blank.mid(after);
}

QString FormatWizardRule(const QString &selector, const QStringList &declarations,
                         const FormattingSeparators &separators)
{
    return selector + separators.selectorDeclaration + QLatin1Char('{') + separators.firstProperty
           + declarations.join(separators.property) + separators.lastProperty + QLatin1Char('}')
           + separators.statement;
}

QString FormatAddedRule(const QString &selector, const QStringList &declarations,
                        const FormattingSeparators &separators)
{
    // With an empty first and last separator and a property separator of " ", the declarations
    // {"color: red", "top: 0"} give "a {color: red; top: 0}". Nothing follows the "}";
    // JoinAddedRules puts statement separators only between rules.
    return selector + QStringLiteral(" {") + separators.firstProperty
           + declarations.join(QLatin1Char(';') + separators.property) + separators.lastProperty + QLatin1Char('}');
}

QString JoinAddedRules(const QStringList &rules, const FormattingSeparators &separators)
{
    return rules.join(separators.statement);
}

QString ShownPath(const QString &path)
{
    // The path exactly as it is, so that a copy of the message names the file: message boxes wrap it themselves.
    return QDir::toNativeSeparators(path);
}

bool MakeNewFolder(const QString &path, QString *cause)
{
    // The process umask narrows the 0777 mode. errno is read just below, before any other call can
    // change it.
    if (::mkdir(NativeFromPath(path).constData(), 0777) == 0)
        return true;
    if (cause) {
        switch (errno) {
        case ENOSPC: *cause = QStringLiteral("the disk is full"); break;
        case EDQUOT: *cause = QStringLiteral("your disk quota is used up"); break;
        case EROFS: *cause = QStringLiteral("the disk is mounted read-only"); break;
        case EACCES:
        case EPERM: *cause = QStringLiteral("you may not write there"); break;
        case EEXIST: *cause = QStringLiteral("something of that name is already there"); break;
        case ENOENT:
            // A folder that is there but makes nothing new in it (the kernel's own, such as /proc).
            *cause = QFileInfo(QFileInfo(path).absolutePath()).isDir()
                         ? QStringLiteral("the folder it goes in does not take new folders")
                         : QStringLiteral("the folder it goes in does not exist");
            break;
        // The system's message is lower-cased so that it reads as the rest of the message's
        // sentence.
        default: *cause = QString::fromLocal8Bit(std::strerror(errno)).toLower(); break;
        }
    }
    return false;
}
