#include "wizards/NewStyleSheet.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "shell/HtmlPages.h"
#include "shell/Preferences.h"
#include "shell/StringTable.h"
#include "shell/TemplateText.h"
#include "shell/TextFiles.h"
#include "wizards/WizardFields.h"

namespace {

const QLatin1String kCssExtension(".css");

QString fontFamily(int item)
{
    if (item == kSansSerifFont)
        return QStringLiteral("font-family: Verdana, Helvetica, Arial, sans-serif;");
    return QStringLiteral("font-family: Times, \"Times New Roman\", serif;");
}

QString alignment(WizardAlignment value)
{
    switch (value) {
    case WizardAlignment::Left: return QStringLiteral("text-align: left;");
    case WizardAlignment::Right: return QStringLiteral("text-align: right;");
    case WizardAlignment::Center: return QStringLiteral("text-align: center;");
    case WizardAlignment::Justify: return QStringLiteral("text-align: justify;");
    case WizardAlignment::None: break;
    }
    return QString();
}

// Appends the declaration unless it is empty (a condition that failed).
void add(QStringList &declarations, const QString &declaration)
{
    if (!declaration.isEmpty())
        declarations << declaration;
}

QString bodyRule(const NewStyleSheetSettings &s, const FormattingSeparators &separators)
{
    QStringList d;
    add(d, ColourDeclaration(QStringLiteral("color"), s.textColour));
    add(d, ColourDeclaration(QStringLiteral("background-color"), s.backgroundColour));
    // A length field that holds no length writes nothing (the wizard paints it and holds Finish back).
    const QString margin = PixelLength(s.margin);
    if (IsWizardValueWritten(WizardField::Length, margin, QStringLiteral("margin")))
        d << QStringLiteral("margin: ") + margin + QLatin1Char(';');
    const QString padding = PixelLength(s.padding);
    if (IsWizardValueWritten(WizardField::Length, padding, QStringLiteral("padding")))
        d << QStringLiteral("padding: ") + padding + QLatin1Char(';');
    if (!s.borderStyle.isEmpty()) {
        d << QStringLiteral("border-style: ") + s.borderStyle + QLatin1Char(';');
        add(d, ColourDeclaration(QStringLiteral("border-color"), s.borderColour));
        if (!s.borderWidth.isEmpty())
            d << QStringLiteral("border-width: ") + s.borderWidth + QLatin1Char(';');
    }
    d << fontFamily(s.fontItem);
    if (s.accessibleFontSize) {
        d << QStringLiteral("font-size: 0.9em;");
    } else {
        d << QStringLiteral("font-size: 0.75em;") << QStringLiteral("line-height: 1.2em;");
    }
    add(d, alignment(s.pageAlignment));
    return FormatWizardRule(QStringLiteral("body"), d, separators);
}

QString linkRule(const QString &selector, int text, int background, bool underliningOff,
                 const FormattingSeparators &separators)
{
    QStringList d;
    add(d, ColourDeclaration(QStringLiteral("color"), text));
    add(d, ColourDeclaration(QStringLiteral("background-color"), background));
    d << (underliningOff ? QStringLiteral("text-decoration: none;") : QStringLiteral("text-decoration: underline;"));
    return FormatWizardRule(selector, d, separators);
}

QString headingRule(int level, const HeadingSettings &h, const FormattingSeparators &separators)
{
    static const char *const sizes[] = {"2em", "1.5em", "1.4em", "1.3em", "1.2em", "1.1em", "1em"};
    QStringList d;
    const int size = qBound(0, h.sizeItem, 6);
    d << QStringLiteral("font-size: ") + QLatin1String(sizes[size]) + QLatin1Char(';');
    d << fontFamily(h.fontItem);
    d << (h.bold ? QStringLiteral("font-weight: bold;") : QStringLiteral("font-weight: normal;"));
    if (h.italic)
        d << QStringLiteral("font-style: italic;");
    if (h.underline)
        d << QStringLiteral("text-decoration: underline;");
    if (h.alignment != WizardAlignment::Justify)
        add(d, alignment(h.alignment));
    add(d, ColourDeclaration(QStringLiteral("color"), h.textColour));
    add(d, ColourDeclaration(QStringLiteral("background-color"), h.backgroundColour));
    return FormatWizardRule(QStringLiteral("h") + QString::number(level), d, separators);
}

// The failure message of a write, with the cause the write itself reported.
QString writeFailure(const QString &path, WriteStatus status, const QString &failedCause,
                     const QString &what = QStringLiteral("new style sheet"))
{
    QString cause;
    switch (status) {
    case WriteStatus::ReadOnly: cause = QStringLiteral("it is a read only file"); break;
    case WriteStatus::Unrepresentable: cause = QStringLiteral("its text can't be encoded"); break;
    default:
        cause = failedCause.isEmpty() ? QStringLiteral("the system reported an error") : failedCause;
        break;
    }
    return QStringLiteral("The %1 can't be saved as %2 because %3.").arg(what, ShownPath(path), cause);
}

} // namespace

QStringList BorderStyleItems()
{
    return {QString(), QStringLiteral("none"), QStringLiteral("solid"), QStringLiteral("double"),
            QStringLiteral("dotted"), QStringLiteral("dashed"), QStringLiteral("groove"), QStringLiteral("ridge"),
            QStringLiteral("inset"), QStringLiteral("outset")};
}

QStringList BorderWidthItems()
{
    return {QString(), QStringLiteral("1px"), QStringLiteral("thin"), QStringLiteral("medium"),
            QStringLiteral("thick")};
}

QStringList FontItems()
{
    return {QStringLiteral("a sans-serif font such as Verdana, Helvetica or Arial"),
            QStringLiteral("a serif font, such as Times, New York or Garamond")};
}

QStringList HeadingSizeItems()
{
    return {QStringLiteral("twice as big"),     QStringLiteral("1.5 times as big"), QStringLiteral("1.4 times as big"),
            QStringLiteral("1.3 times as big"), QStringLiteral("1.2 times as big"), QStringLiteral("1.1 times as big"),
            QStringLiteral("the same size")};
}

QString PixelLength(const QString &typed)
{
    static const QRegularExpression bareNumber(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString value = typed.trimmed();
    if (value.isEmpty())
        return QString();
    return bareNumber.match(value).hasMatch() ? value + QStringLiteral("px") : value;
}

QString GetStyleSheet(const NewStyleSheetSettings &settings, const FormattingSeparators &separators)
{
    QString sheet = bodyRule(settings, separators);
    sheet += linkRule(QStringLiteral("a:link"), settings.linkTextColour, settings.linkBackgroundColour,
                      settings.linkUnderliningOff, separators);
    sheet += linkRule(QStringLiteral("a:hover"), settings.hoverTextColour, settings.hoverBackgroundColour,
                      settings.hoverUnderliningOff, separators);
    for (int level = 1; level <= 5; ++level)
        sheet += headingRule(level, settings.headings[size_t(level - 1)], separators);
    return sheet;
}

QString GetPreviewPage(const NewStyleSheetSettings &settings, const FormattingSeparators &separators)
{
    return FillTemplate(LoadResText(1144), {EscapeStyleEnd(GetStyleSheet(settings, separators))});
}

bool CanFinish(const NewStyleSheetSettings &settings)
{
    return FinishHeldBecause(settings).isEmpty();
}

QString FinishHeldBecause(const NewStyleSheetSettings &settings)
{
    // A name that is there but cannot be used is judged when Finish is pressed (BadStyleSheetNameMessage).
    if (settings.siteLocation.isEmpty())
        return QStringLiteral("Choose the folder for the site (Choose..., or drag a folder here) to finish.");
    if (settings.styleSheetName.isEmpty())
        return QStringLiteral("Type a name for the style sheet.");
    return QString();
}

QString StyleSheetFileName(const QString &name)
{
    return name.endsWith(kCssExtension, Qt::CaseInsensitive) ? name : name + kCssExtension;
}

QString SiteFolderName(const QString &name)
{
    return name.endsWith(kCssExtension, Qt::CaseInsensitive) ? name.chopped(kCssExtension.size()) : name;
}

QString BadStyleSheetNameMessage(const QString &name)
{
    if (NameLeavesFolder(name))
        return QStringLiteral("The style sheet name \"%1\" can't be used: a name may not hold \"/\", \"\\\", \"..\" or "
                              "a NUL character. Type the name of the file alone.")
            .arg(QString(name).replace(QChar(0), QLatin1Char(' ')));
    if (SiteFolderName(name).trimmed().isEmpty() || SiteFolderName(name).trimmed() == QLatin1String("."))
        return QStringLiteral("Type a name for the style sheet.");
    if (name.trimmed() != name)
        return QStringLiteral("The style sheet name \"%1\" can't be used: a name may not begin or end with a blank.")
            .arg(name);
    return QString();
}

QString ReplaceStyleSheetQuestion(const QString &path)
{
    const QFileInfo existing(path);
    if (existing.isSymLink()) {
        // The new text goes where the link leads, which may be far from the chosen folder: the user is told which
        // file that is before agreeing.
        const QString target = existing.exists() ? existing.canonicalFilePath() : existing.symLinkTarget();
        return QStringLiteral("There is already a file called %1. It is a link to %2, which would receive the new "
                              "style sheet.\nDo you want to replace %2 with the new style sheet?")
            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(target));
    }
    return QStringLiteral("There is already a file called %1.\nDo you want to replace it with the new style sheet?")
        .arg(QDir::toNativeSeparators(path));
}

NewStyleSheetFiles WriteNewStyleSheet(const NewStyleSheetSettings &settings, const FormattingSeparators &separators,
                                      const ReplaceQuestion &confirmReplace)
{
    NewStyleSheetFiles result;
    result.failure = BadStyleSheetNameMessage(settings.styleSheetName);
    if (!result.failure.isEmpty())
        return result;
    const QDir location(settings.siteLocation);
    if (settings.siteLocation.isEmpty() || !QFileInfo(settings.siteLocation).isDir()) {
        result.failure = QStringLiteral("The folder %1 can't be found.").arg(ShownPath(settings.siteLocation));
        return result;
    }
    const QString sheetText = GetStyleSheet(settings, separators);
    const QString fileName = StyleSheetFileName(settings.styleSheetName);

    if (!settings.savePreviewDocument) {
        const QString path = location.filePath(fileName);
        const QFileInfo existing(path);
        if (existing.exists() || existing.isSymLink()) {
            if (existing.isDir()) {
                result.failure = QStringLiteral("The new style sheet can't be saved as %1 because a folder of that "
                                                "name is there.").arg(ShownPath(path));
                return result;
            }
            if (!confirmReplace || !confirmReplace(path)) {
                result.declined = true;
                return result;
            }
        }
        // The file is replaced only once the new text is complete on disk.
        QString cause;
        const WriteStatus status = WriteTextFile(path, sheetText, TextEncoding::Utf8, &cause);
        if (status != WriteStatus::Written) {
            result.failure = writeFailure(path, status, cause);
            return result;
        }
        result.styleSheetPath = path;
        return result;
    }

    // A small site: a new folder holding the style sheet and a copy of the preview page linked to it.
    const QString folderName = SiteFolderName(settings.styleSheetName);
    const QString folder = location.filePath(folderName);
    if (QFileInfo(folder).exists() || QFileInfo(folder).isSymLink()) {
        result.failure = FillTemplate(LoadResText(1603), {folderName, ShownPath(location.path())});
        return result;
    }
    QString cause;
    if (!MakeNewFolder(folder, &cause)) {
        result.failure = QStringLiteral("The folder %1 can't be made because %2.").arg(ShownPath(folder), cause);
        return result;
    }
    const QDir site(folder);
    const QString sheetPath = site.filePath(fileName);
    const QString pagePath = site.filePath(QStringLiteral("index.html"));
    // Anything that fails from here on takes the new folder and what went into it away again.
    auto undo = [&] {
        QFile::remove(sheetPath);
        QFile::remove(pagePath);
        location.rmdir(folderName);
    };
    WriteStatus status = WriteTextFile(sheetPath, sheetText, TextEncoding::Utf8, &cause);
    if (status != WriteStatus::Written) {
        result.failure = writeFailure(sheetPath, status, cause);
        undo();
        return result;
    }
    QString page = ReadTextFile(GetDefaultPreviewFile());
    if (!page.isEmpty()) {
        PlaceLinkElement(page, MakeLinkElement(QStringLiteral("stylesheet"), MakeRelativeURL(pagePath, sheetPath)));
        status = WriteTextFile(pagePath, page, TextEncoding::Utf8, &cause);
        if (status != WriteStatus::Written) {
            result.failure = writeFailure(pagePath, status, cause, QStringLiteral("preview page"));
            undo();
            return result;
        }
        AddPreviewFile(pagePath);
        SavePreviewFile(pagePath);
        result.pagePath = pagePath;
    }
    result.styleSheetPath = sheetPath;
    return result;
}
