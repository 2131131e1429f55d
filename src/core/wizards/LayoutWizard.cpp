#include "wizards/LayoutWizard.h"

#include <QDir>
#include <QFileInfo>

#include "shell/HtmlPages.h"
#include "shell/Preferences.h"
#include "shell/StringTable.h"
#include "shell/TemplateText.h"
#include "shell/TextFiles.h"
#include "wizards/NewStyleSheet.h"
#include "wizards/WizardFields.h"

QStringList LayoutColumnItems()
{
    return {QStringLiteral("one column"), QStringLiteral("two columns (content left)"),
            QStringLiteral("two columns (content right)"), QStringLiteral("three columns")};
}

QStringList LayoutBorderStyleItems()
{
    return {QString(), QStringLiteral("solid"), QStringLiteral("double"), QStringLiteral("dotted"),
            QStringLiteral("dashed"), QStringLiteral("groove"), QStringLiteral("ridge"), QStringLiteral("inset"),
            QStringLiteral("outset")};
}

QStringList LayoutBorderEdgeItems()
{
    return {QStringLiteral("both left and right"), QStringLiteral("just the left"), QStringLiteral("just the right")};
}

QStringList LayoutWidthUnitItems(bool withPercent)
{
    QStringList items{QStringLiteral("px"), QStringLiteral("em")};
    if (withPercent)
        items << QStringLiteral("%");
    return items;
}

QString LayoutNumberText(const QString &typed)
{
    qsizetype i = 0;
    while (i < typed.size() && (typed[i] == QLatin1Char(' ') || typed[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < typed.size() && (typed[i] == QLatin1Char('-') || typed[i] == QLatin1Char('+')))
        negative = typed[i++] == QLatin1Char('-');
    QString whole;
    while (i < typed.size() && typed[i].isDigit() && typed[i].unicode() < 128)
        whole += typed[i++];
    QString fraction;
    if (i < typed.size() && typed[i] == QLatin1Char('.')) {
        ++i;
        while (i < typed.size() && typed[i].isDigit() && typed[i].unicode() < 128)
            fraction += typed[i++];
    }
    // Leading zeros of the whole part and trailing zeros of the fraction say nothing.
    qsizetype firstSignificant = 0;
    while (firstSignificant < whole.size() - 1 && whole[firstSignificant] == QLatin1Char('0'))
        ++firstSignificant;
    whole = whole.mid(firstSignificant);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString number = fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
    if (number == QLatin1String("0"))
        negative = false;
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + number;
}

namespace {

void AddColours(QStringList &declarations, int backgroundColour, int textColour)
{
    AddColourDeclaration(declarations, QStringLiteral("background-color"), backgroundColour);
    AddColourDeclaration(declarations, QStringLiteral("color"), textColour);
}

// prefix, the style, then " #rrggbb" and " width" when chosen; "" without a style.
QString BorderDeclaration(const QString &prefix, const LayoutBorder &border)
{
    const QString value = BorderValue(border.style, border.colour, border.width);
    return value.isEmpty() ? QString() : prefix + value;
}

// A width field holding no number (the form holds Finish back until it does) gives the width of an empty field.
bool HasWidth(const LayoutColumn &column)
{
    return IsWizardValueWritten(WizardField::Number, column.width);
}

QString Width(const LayoutColumn &column)
{
    return HasWidth(column) ? QStringLiteral("width: ") + column.width + column.unit : QStringLiteral("width: 20%");
}

QString Margin(const QString &side, const LayoutColumn &column)
{
    if (!HasWidth(column))
        return side + QStringLiteral(": 20%");
    return side + QStringLiteral(": ") + LayoutNumberText(column.width) + column.unit;
}

} // namespace

QString GetLayoutCSS(const LayoutSettings &s, const FormattingSeparators &separators)
{
    QStringList rules;
    rules << FormatAddedRule(QStringLiteral("body"),
                  {QStringLiteral("margin: 0"), QStringLiteral("padding: 0"), QStringLiteral("font-family: sans-serif"),
                   QStringLiteral("font-size: .7em"), QStringLiteral("line-height: 1.4em")},
                  separators);
    if (s.header) {
        QStringList d{QStringLiteral("padding: 2%"), QStringLiteral("text-align: center")};
        AddColours(d, s.headerBackgroundColour, s.headerTextColour);
        if (IsWizardValueWritten(WizardField::Number, s.headerMargin))
            d << QStringLiteral("margin-bottom: ") + s.headerMargin + QStringLiteral("px");
        if (const QString border = BorderDeclaration(QStringLiteral("border-bottom: "), s.headerBorder); !border.isEmpty())
            d << border;
        rules << FormatAddedRule(QStringLiteral("div#header"), d, separators);
    }
    if (s.footer) {
        QStringList d{QStringLiteral("padding: 2%"), QStringLiteral("text-align: center"), QStringLiteral("clear: both")};
        AddColours(d, s.footerBackgroundColour, s.footerTextColour);
        if (const QString border = BorderDeclaration(QStringLiteral("border-top: "), s.footerBorder); !border.isEmpty())
            d << border;
        rules << FormatAddedRule(QStringLiteral("div#footer"), d, separators);
    }
    {
        QStringList d{QStringLiteral("padding: 2%"), QStringLiteral("text-align: justify")};
        // The margins keep room for the side columns; the right one reads the right column's own width even
        // while the left column's choices are applied to that column.
        if (HasRightColumn(s.columns))
            d << Margin(QStringLiteral("margin-right"), s.right);
        if (HasLeftColumn(s.columns))
            d << Margin(QStringLiteral("margin-left"), s.left);
        AddColours(d, s.mainBackgroundColour, s.mainTextColour);
        if (IsWizardValueWritten(WizardField::Number, s.mainMargin))
            d << QStringLiteral("margin-bottom: ") + s.mainMargin + QStringLiteral("px");
        const bool leftEdge = s.mainBorderEdges != LayoutBorderEdges::Right;
        const bool rightEdge = s.mainBorderEdges != LayoutBorderEdges::Left;
        if (rightEdge)
            if (const QString b = BorderDeclaration(QStringLiteral("border-right: "), s.mainBorder); !b.isEmpty())
                d << b;
        if (leftEdge)
            if (const QString b = BorderDeclaration(QStringLiteral("border-left: "), s.mainBorder); !b.isEmpty())
                d << b;
        rules << FormatAddedRule(QStringLiteral("div#maincontent"), d, separators);
    }
    if (HasLeftColumn(s.columns)) {
        QStringList d{QStringLiteral("padding: 2%"), QStringLiteral("float: left"), QStringLiteral("text-align: right")};
        AddColours(d, s.left.backgroundColour, s.left.textColour);
        d << Width(s.left);
        rules << FormatAddedRule(QStringLiteral("div#leftcolumn"), d, separators);
    }
    if (HasRightColumn(s.columns)) {
        const LayoutColumn &column = s.rightColumn();
        QStringList d{QStringLiteral("padding: 2%"), QStringLiteral("float: right")};
        AddColours(d, column.backgroundColour, column.textColour);
        d << Width(column);
        rules << FormatAddedRule(QStringLiteral("div#rightcolumn"), d, separators);
    }
    return JoinAddedRules(rules, separators);
}

QString GetLayoutHTML(const LayoutSettings &s, const FormattingSeparators &separators)
{
    QString html = s.header ? LoadResText(2402) : QString();
    QList<int> parts;
    if (HasLeftColumn(s.columns))
        parts << 2403;
    if (HasRightColumn(s.columns))
        parts << 2404;
    parts << 2405;
    if (s.footer)
        parts << 2406;
    for (int id : parts)
        html += separators.statement + LoadResText(id);
    return html;
}

QString GetLayoutPage(const LayoutSettings &settings, const FormattingSeparators &separators)
{
    // The page is written as UTF-8, and says so.
    return WithUtf8Declared(FillTemplate(LoadResText(2400), {GetLayoutHTML(settings, separators)}));
}

QString BadLayoutNameMessage(const QString &name, const QString &what, const QStringList &extensions)
{
    if (NameLeavesFolder(name))
        return QStringLiteral("The %1 \"%2\" can't be used: a name may not hold \"/\", \"\\\", \"..\" or a NUL "
                              "character. Type the name alone.")
            .arg(what, QString(name).replace(QChar(0), QLatin1Char(' ')));
    // ".css" alone is an extension with no name before it: it would name the chosen folder itself, or a hidden
    // file.
    QString bare = name;
    for (const QString &extension : extensions) {
        if (bare.endsWith(extension, Qt::CaseInsensitive)) {
            bare.chop(extension.size());
            break;
        }
    }
    // A name of blanks names a folder and a file no one can tell apart from nothing.
    if (bare.trimmed().isEmpty() || bare.trimmed() == QLatin1String("."))
        return QStringLiteral("Type a %1.").arg(what);
    if (name.trimmed() != name)
        return QStringLiteral("The %1 \"%2\" can't be used: a name may not begin or end with a blank.").arg(what, name);
    return QString();
}

namespace {

QString WriteFailure(WriteStatus status, const QString &path, const QString &cause)
{
    const QString shown = ShownPath(path);
    switch (status) {
    case WriteStatus::Written:
        return QString();
    case WriteStatus::ReadOnly:
        return QStringLiteral("%1 can't be written: the file is read-only.").arg(shown);
    case WriteStatus::Unrepresentable:
        return QStringLiteral("%1 can't be written: its text can't be held in the file's encoding.").arg(shown);
    case WriteStatus::Failed:
        break;
    }
    return QStringLiteral("%1 can't be written: %2.")
        .arg(shown, cause.isEmpty() ? QStringLiteral("the system reported an error") : cause);
}

const QStringList &pageExtensions()
{
    static const QStringList extensions{QStringLiteral(".html"), QStringLiteral(".htm")};
    return extensions;
}

// A typed page name with ".html" added only when it has no page extension of its own.
QString PageFileName(const QString &name)
{
    for (const QString &extension : pageExtensions())
        if (name.endsWith(extension, Qt::CaseInsensitive))
            return name;
    return name + QStringLiteral(".html");
}

} // namespace

QString LayoutFinishHeldBecause(const LayoutSettings &s)
{
    // The names are judged when Finish is pressed (WriteLayoutFiles says what is wrong with one).
    if (s.siteLocation.isEmpty())
        return QStringLiteral("Choose the folder for the site (Choose...) to finish.");
    return QString();
}

bool CanFinishLayout(const LayoutSettings &settings) { return LayoutFinishHeldBecause(settings).isEmpty(); }

LayoutFiles WriteLayoutFiles(const LayoutSettings &s, const FormattingSeparators &separators)
{
    LayoutFiles result;
    result.failure = BadLayoutNameMessage(s.styleSheetName, QStringLiteral("style sheet name"), {QStringLiteral(".css")});
    if (result.failure.isEmpty())
        result.failure = BadLayoutNameMessage(s.pageName, QStringLiteral("HTML file name"), pageExtensions());
    if (!result.failure.isEmpty())
        return result;
    const QFileInfo location(s.siteLocation);
    if (s.siteLocation.isEmpty() || !location.isDir()) {
        result.failure = QStringLiteral("The folder %1 can't be found.").arg(ShownPath(s.siteLocation));
        return result;
    }
    // "mysheet.css" names the folder "mysheet" and the sheet "mysheet.css", as the new style sheet wizard does.
    const QString folderName = SiteFolderName(s.styleSheetName);
    const QString folder = QDir(s.siteLocation).filePath(folderName);
    const QFileInfo existing(folder);
    if (existing.exists() || existing.isSymLink()) {
        result.failure = QStringLiteral("There is already a %1 called %2. Choose another name for the style sheet, "
                                        "or another folder.")
                             .arg(existing.isDir() ? QStringLiteral("folder") : QStringLiteral("file"),
                                  ShownPath(folder));
        return result;
    }
    QString cause;
    if (!MakeNewFolder(folder, &cause)) {
        result.failure = QStringLiteral("The folder %1 can't be made: %2.").arg(ShownPath(folder), cause);
        return result;
    }
    // Whatever fails from here on takes the new folder with it, so no half-made site is left behind.
    const auto fail = [&](const QString &message) {
        QDir(folder).removeRecursively();
        result = LayoutFiles{};
        result.failure = message;
        return result;
    };
    const QString pagePath = QDir(folder).filePath(PageFileName(s.pageName));
    const QString sheetPath = QDir(folder).filePath(StyleSheetFileName(s.styleSheetName));
    if (const WriteStatus status = WriteTextFile(pagePath, GetLayoutPage(s, separators), TextEncoding::Utf8, &cause);
        status != WriteStatus::Written)
        return fail(WriteFailure(status, pagePath, cause));
    if (const WriteStatus status = WriteTextFile(sheetPath, GetLayoutCSS(s, separators), TextEncoding::Utf8, &cause);
        status != WriteStatus::Written)
        return fail(WriteFailure(status, sheetPath, cause));
    if (const PageUpdate linked = LinkStyleSheetToPage(pagePath, sheetPath, QStringLiteral("stylesheet"));
        linked != PageUpdate::Written && linked != PageUpdate::AlreadyLinked)
        return fail(QStringLiteral("The style sheet can't be linked into %1.").arg(ShownPath(pagePath)));
    AddPreviewFile(pagePath);
    SavePreviewFile(pagePath);
    result.pagePath = pagePath;
    result.styleSheetPath = sheetPath;
    return result;
}

QList<ThumbnailBox> LayoutThumbnailBoxes(const LayoutSettings &s, int w, int h)
{
    QList<ThumbnailBox> boxes;
    int top = 0;
    int bottom = h;
    if (s.header) {
        boxes << ThumbnailBox{QRect(0, 0, w, 20), s.headerBackgroundColour};
        top = 22;
    }
    if (s.footer) {
        boxes << ThumbnailBox{QRect(0, h - 18, w, 18), s.footerBackgroundColour};
        bottom = h - 20;
    }
    const int height = bottom - top;
    const int main = s.mainBackgroundColour;
    const int left = s.left.backgroundColour;
    const int right = s.rightColumn().backgroundColour;
    switch (s.columns) {
    case LayoutColumns::One:
        boxes << ThumbnailBox{QRect(0, top, w, height), main};
        break;
    case LayoutColumns::ContentLeft:
        boxes << ThumbnailBox{QRect(0, top, w - 30, height), main} << ThumbnailBox{QRect(w - 28, top, 28, height), right};
        break;
    case LayoutColumns::ContentRight:
        boxes << ThumbnailBox{QRect(0, top, 28, height), left} << ThumbnailBox{QRect(30, top, w - 30, height), main};
        break;
    case LayoutColumns::Three:
        boxes << ThumbnailBox{QRect(0, top, 28, height), left} << ThumbnailBox{QRect(30, top, w - 60, height), main}
              << ThumbnailBox{QRect(w - 28, top, 28, height), right};
        break;
    }
    return boxes;
}

bool IsThumbnailShadowColour(int colour)
{
    return !IsColourChosen(colour) || colour == RGBColor(15, 0, 0);
}
