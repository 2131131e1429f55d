#include "publishing/PublishPages.h"

#include <QFileInfo>

#include "shell/StringTable.h"
#include "shell/TemplateText.h"
#include "shell/TextFiles.h"

namespace {
QString problemOf(PageUpdate update)
{
    switch (update) {
    case PageUpdate::Written: return QString();
    case PageUpdate::EmptyPage: return QStringLiteral("the page is empty");
    case PageUpdate::NoPlaceFound:
        return QStringLiteral("it is not an HTML page with a </head> (or it has a <style> that is never closed)");
    case PageUpdate::ReadOnly: return QStringLiteral("the page is read-only");
    case PageUpdate::Unrepresentable:
        return QStringLiteral("the page's encoding (Windows-1252) cannot hold every character of the style sheet");
    case PageUpdate::Failed: return QStringLiteral("the page could not be written");
    }
    return QStringLiteral("the page could not be written");
}

// Pages that cannot even be read are told apart from pages that hold nothing to change.
QString unusablePage(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("the page does not exist");
    if (!IsRegularFile(path))
        return QStringLiteral("it is not a file");
    if (!info.isReadable())
        return QStringLiteral("the page cannot be read");
    return QString();
}

template <class Write>
PublishReport publish(const QStringList &pages, bool embedded, Write write)
{
    PublishReport report;
    report.embedded = embedded;
    for (const QString &page : pages) {
        PageOutcome outcome;
        outcome.path = page;
        outcome.problem = unusablePage(page);
        if (outcome.problem.isEmpty()) {
            outcome.problem = problemOf(write(page));
            outcome.written = outcome.problem.isEmpty();
        }
        report.outcomes << outcome;
    }
    return report;
}
} // namespace

int PublishReport::writtenCount() const
{
    int count = 0;
    for (const PageOutcome &outcome : outcomes)
        count += outcome.written ? 1 : 0;
    return count;
}

QString PublishReport::summary() const
{
    const qsizetype total = outcomes.size();
    QString text = QStringLiteral("The style sheet is now %1 %2 of %3 %4.")
                       .arg(embedded ? QStringLiteral("embedded in") : QStringLiteral("linked into"))
                       .arg(writtenCount())
                       .arg(total)
                       .arg(total == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
    if (allWritten())
        return text;
    text += QStringLiteral("\n\nThese pages were left as they were:");
    for (const PageOutcome &outcome : outcomes)
        if (!outcome.written)
            text += QStringLiteral("\n%1: %2").arg(outcome.path, outcome.problem);
    return text;
}

HtmlAttributes LinkAttributes(const QString &title, const QString &media)
{
    HtmlAttributes attributes;
    if (!title.isEmpty())
        attributes.append({QStringLiteral("title"), title});
    if (!media.isEmpty())
        attributes.append({QStringLiteral("media"), media});
    return attributes;
}

PublishReport LinkIntoPages(const QStringList &pages, const QString &styleSheetPath, const QString &rel,
                            const HtmlAttributes &attributes)
{
    return publish(pages, false, [&](const QString &page) {
        return LinkStyleSheetToPage(page, styleSheetPath, rel, attributes);
    });
}

PublishReport EmbedInPages(const QStringList &pages, const QString &styleSheetText, const QString &media)
{
    return publish(pages, true,
                   [&](const QString &page) { return EmbedStyleSheetInPage(page, styleSheetText, media); });
}

QStringList SitePages(const QString &folder)
{
    QStringList files;
    CollectFilesInFolderTree(files, folder);
    QStringList pages;
    for (const QString &file : files) {
        const QString extension = GetExtensionName(file).toLower();
        if (extension == QLatin1String("html") || extension == QLatin1String("htm"))
            pages << file;
    }
    return pages;
}

QString LinkSiteQuestion(qsizetype count)
{
    // The count is written as the table's texts write numbers: with a leading blank.
    return FillTemplate(LoadResText(1602), {QLatin1Char(' ') + QString::number(count)});
}
