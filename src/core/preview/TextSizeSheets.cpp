/*
 * Reads and steps the font size set by the first declaration of a text-size sheet, and keeps a
 * per-user copy of each installed sheet. TextSizeSheet::zoom reads text(), which is the user's
 * copy or else the installed sheet. It passes that text through ZoomTextSizeSheetText, which finds
 * the declaration with firstDeclaration and the next size with NextTextSize, and writes the result
 * only to the user's path. Each sheet's paths are fixed when InfoTextSizeSheet or
 * CompatibilityTextSizeSheet builds it.
 */
#include "preview/TextSizeSheets.h"

#include <QDir>
#include <QStandardPaths>

#include "shell/DataFolders.h"
#include "shell/TextFiles.h"

namespace {

struct Declaration {
    qsizetype colon = -1;
    qsizetype semicolon = -1;
    bool found() const { return colon >= 0 && semicolon > colon; }
};

Declaration firstDeclaration(const QString &text)
{
    Declaration d;
    // A ";" before the first ":" means the sheet does not open with the size declaration: nothing is read there,
    // so nothing is written over what the text holds.
    d.colon = text.indexOf(u':');
    d.semicolon = text.indexOf(u';');
    return d;
}

QString &userFolderOverride()
{
    static QString folder;
    return folder;
}

TextSizeSheet sheetOf(const QString &setFolder, const QString &fileName)
{
    // userTextSizeFolder() is read here, so a folder set later does not move the paths of a sheet
    // that is already built.
    const QString userFolder = QDir(userTextSizeFolder()).filePath(setFolder);
    return {QDir(helpFilesFolder()).filePath(setFolder + u'/' + fileName), QDir(userFolder).filePath(fileName)};
}

} // namespace

QString NextTextSize(const QString &value, ZoomDirection direction)
{
    static const QString scale[] = {
        QStringLiteral(".6em"), QStringLiteral(".7em"), QStringLiteral(".8em"), QStringLiteral(".9em"),
        QStringLiteral("1em"), QStringLiteral("1.1em"), QStringLiteral("1.2em"), QStringLiteral("1.3em"),
        QStringLiteral("1.4em"), QStringLiteral("1.5em"),
    };
    constexpr int count = int(std::size(scale));
    const QString trimmed = value.trimmed();
    for (int i = 0; i < count; ++i) {
        if (scale[i] != trimmed)
            continue;
        const int next = direction == ZoomDirection::In ? i + 1 : i - 1;
        // A step past either end of the scale gives "", meaning no change: "1.5em" zoomed in gives
        // "", and ".6em" zoomed out gives "".
        return next >= 0 && next < count ? scale[next] : QString();
    }
    // Only a value off the scale gets here, such as "2em" or "12px", and both directions reset it
    // to "1em".
    return QStringLiteral("1em");
}

QString TextSizeOfSheet(const QString &sheetText)
{
    const Declaration d = firstDeclaration(sheetText);
    return d.found() ? sheetText.mid(d.colon + 1, d.semicolon - d.colon - 1).trimmed() : QString();
}

QString ZoomTextSizeSheetText(const QString &sheetText, ZoomDirection direction)
{
    const Declaration d = firstDeclaration(sheetText);
    if (!d.found())
        return QString();
    const QString next = NextTextSize(sheetText.mid(d.colon + 1, d.semicolon - d.colon - 1), direction);
    if (next.isEmpty())
        return QString();
    // The old value and the spaces around it become one space and the new size: "body { font-size:
    // 1em; }" zoomed in becomes "body { font-size: 1.1em; }".
    return sheetText.left(d.colon + 1) + u' ' + next + sheetText.mid(d.semicolon);
}

QString TextSizeSheet::text() const
{
    if (IsRegularFile(userPath))
        return ReadTextFile(userPath);
    return IsRegularFile(installedPath) ? ReadTextFile(installedPath) : QString();
}

bool TextSizeSheet::hasUserCopy() const
{
    return IsRegularFile(userPath);
}

bool TextSizeSheet::zoom(ZoomDirection direction) const
{
    const QString zoomed = ZoomTextSizeSheetText(text(), direction);
    if (zoomed.isEmpty())
        return false;
    // The first zoom reads the installed sheet, so the per-user set folder may not exist yet and
    // is created before the user's copy is written.
    if (!QDir().mkpath(GetParentPath(userPath)))
        return false;
    return TryWriteTextFile(userPath, zoomed);
}

TextSizeSheet InfoTextSizeSheet()
{
    return sheetOf(QStringLiteral("Info"), QStringLiteral("feature_info.css"));
}

TextSizeSheet CompatibilityTextSizeSheet()
{
    return sheetOf(QStringLiteral("Compatability"), QStringLiteral("browser_info.css"));
}

QString userTextSizeFolder()
{
    if (!userFolderOverride().isEmpty())
        return userFolderOverride();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("TextSize"));
}

void setUserTextSizeFolder(const QString &folder)
{
    userFolderOverride() = folder;
}
