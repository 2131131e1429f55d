#include "publishing/PublishPages.h"

#include "shell/TempFiles.h"

#include <QFileInfo>
#include <QSet>

#include "shell/StringTable.h"
#include "shell/TemplateText.h"
#include "shell/TextFiles.h"

namespace {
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
PublishReport publish(const QStringList &pages, bool embedded, const PublishProgress &progress, Write write)
{
    PublishReport report;
    report.embedded = embedded;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (progress && !progress(i, pages.size())) {
            report.notReached = pages.size() - i;
            break;
        }
        PageOutcome outcome;
        outcome.path = pages[i];
        outcome.problem = unusablePage(outcome.path);
        if (outcome.problem.isEmpty()) {
            QString problem;
            outcome.written = write(outcome.path, &problem) == PageUpdate::Written;
            if (!outcome.written)
                outcome.problem = problem.isEmpty() ? QStringLiteral("the page could not be written") : problem;
        }
        report.outcomes << outcome;
    }
    if (progress && report.notReached == 0)
        progress(pages.size(), pages.size());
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
    const qsizetype total = outcomes.size() + notReached;
    QString text = QStringLiteral("The style sheet is now %1 %2 of %3 %4.")
                       .arg(embedded ? QStringLiteral("embedded in") : QStringLiteral("linked into"))
                       .arg(writtenCount())
                       .arg(total)
                       .arg(total == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
    if (notReached > 0)
        text += QStringLiteral("\n\nStopped: the last %1 %2 not tried.")
                    .arg(notReached)
                    .arg(notReached == 1 ? QStringLiteral("page was") : QStringLiteral("pages were"));
    if (writtenCount() == outcomes.size())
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
                            const HtmlAttributes &attributes, const PublishProgress &progress)
{
    return publish(pages, false, progress, [&](const QString &page, QString *problem) {
        return LinkStyleSheetToPage(page, styleSheetPath, rel, attributes, problem);
    });
}

PublishReport EmbedInPages(const QStringList &pages, const QString &styleSheetText, const QString &media,
                           const PublishProgress &progress)
{
    return publish(pages, true, progress, [&](const QString &page, QString *problem) {
        return EmbedStyleSheetInPage(page, styleSheetText, media, problem);
    });
}

QStringList SitePages(const QString &folder)
{
    QStringList files;
    CollectFilesInFolderTree(files, folder, FileLinks::Listed);
    QStringList pages;
    QSet<QString> seen;
    for (const QString &file : files) {
        if (!IsPageFile(file))
            continue;
        // A page reached again through a link is one page, written once.
        const QString real = QFileInfo(file).canonicalFilePath();
        if (seen.contains(real))
            continue;
        seen.insert(real);
        pages << file;
    }
    return pages;
}

QString LinkSiteQuestion(qsizetype count)
{
    // The count is written as the table's texts write numbers: with a leading blank.
    return FillTemplate(LoadResText(1602), {QLatin1Char(' ') + QString::number(count)});
}
