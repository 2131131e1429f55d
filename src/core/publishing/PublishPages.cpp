/*
 * Runs one write action over a list of pages in order. Before each page is written it is checked:
 * it must exist, be a regular file and be readable. Each page gets an outcome: written, already
 * linking the sheet, or left with a reason. A progress callback, asked before each page, can stop
 * the run, and the pages not yet tried are then counted. LinkIntoPages and EmbedInPages differ
 * only in the write they hand to the shared loop. SitePages gathers a folder tree's pages for a
 * site-wide link.
 */
#include "publishing/PublishPages.h"

#include "shell/TempFiles.h"

#include <QFileInfo>
#include <QSet>

#include "shell/NativePaths.h"
#include "shell/StringTable.h"
#include "shell/TemplateText.h"
#include "shell/TextFiles.h"

namespace {
// Pages that cannot even be read are told apart from pages that hold nothing to change.
QString unusablePage(const QString &path)
{
    // The checks run from the broadest to the narrowest, so the reason given is the first one that
    // fails; "" means the page can be handed to the write.
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("the page does not exist");
    if (!IsRegularFile(path))
        return QStringLiteral("it is not a file");
    if (!info.isReadable())
        return QStringLiteral("the page cannot be read");
    return QString();
}

// `Write` is called as write(path, &problem) and must return a PageUpdate; it is called only for
// pages that passed unusablePage.
template <class Write>
PublishReport publish(const QStringList &pages, bool embedded, const PublishProgress &progress, Write write)
{
    PublishReport report;
    report.embedded = embedded;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // Asked with the count done so far. A false answer counts this page and every later one as
        // not reached: with 5 pages and a stop at i = 2, notReached is 3.
        if (progress && !progress(i, pages.size())) {
            report.notReached = pages.size() - i;
            break;
        }
        PageOutcome outcome;
        outcome.path = pages[i];
        outcome.problem = unusablePage(outcome.path);
        if (outcome.problem.isEmpty()) {
            QString problem;
            const PageUpdate update = write(outcome.path, &problem);
            outcome.written = update == PageUpdate::Written;
            outcome.alreadyLinked = update == PageUpdate::AlreadyLinked;
            if (!outcome.written && !outcome.alreadyLinked)
                outcome.problem = problem.isEmpty() ? QStringLiteral("the page could not be written") : problem;
        }
        report.outcomes << outcome;
    }
    // The closing call with done == total is made only when the run was not stopped.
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

int PublishReport::alreadyLinkedCount() const
{
    int count = 0;
    for (const PageOutcome &outcome : outcomes)
        count += outcome.alreadyLinked ? 1 : 0;
    return count;
}

QString PublishReport::summary() const
{
    // Pages not reached count in the total: 2 written, 1 already linked and 2 stopped reads "2 of
    // 5 pages".
    const qsizetype total = outcomes.size() + notReached;
    const int already = alreadyLinkedCount();
    QString text = QStringLiteral("The style sheet %1 %2 of %3 %4")
                       .arg(embedded ? QStringLiteral("is now embedded in")
                                     : already > 0 ? QStringLiteral("was linked into") : QStringLiteral("is now linked into"))
                       .arg(writtenCount())
                       .arg(total)
                       .arg(total == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
    text += already > 0 ? QStringLiteral("; %1 already linked it.").arg(already) : QStringLiteral(".");
    if (notReached > 0)
        text += QStringLiteral("\n\nStopped: the last %1 %2 not tried.")
                    .arg(notReached)
                    .arg(notReached == 1 ? QStringLiteral("page was") : QStringLiteral("pages were"));
    // A title or media chosen for the link was not given to these: their own link stands as it was.
    if (already > 0) {
        text += already == 1 ? QStringLiteral("\n\nThis page already linked the style sheet and was left as it "
                                              "was, its link unchanged:")
                             : QStringLiteral("\n\nThese pages already linked the style sheet and were left as "
                                              "they were, their links unchanged:");
        for (const PageOutcome &outcome : outcomes)
            if (outcome.alreadyLinked)
                text += QLatin1Char('\n') + outcome.path;
    }
    // When every page reached was written or already linked, there is no list of pages left alone.
    if (writtenCount() + already == outcomes.size())
        return text;
    text += QStringLiteral("\n\nThese pages were left as they were:");
    for (const PageOutcome &outcome : outcomes)
        if (!outcome.written && !outcome.alreadyLinked)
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
                            const HtmlAttributes &attributes, const PublishProgress &progress, ExistingLink existing)
{
    // The lambda captures by reference; this is sound because publish calls it only before it
    // returns.
    return publish(pages, false, progress, [&](const QString &page, QString *problem) {
        return LinkStyleSheetToPage(page, styleSheetPath, rel, attributes, problem, existing);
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
    // A link to a page outside the folder chosen leads out of the site: that page is not the site's to write.
    const QString realFolder = CanonicalPathOf(folder);
    // The trailing "/" stops "/site2/a.html" from passing as inside "/site".
    const QString inside = realFolder.endsWith(QLatin1Char('/')) ? realFolder : realFolder + QLatin1Char('/');
    for (const QString &file : files) {
        if (!IsPageFile(file))
            continue;
        // A page reached again through a link is one page, written once.
        const QString real = QFileInfo(file).canonicalFilePath();
        // An empty canonical folder rejects every file. A file whose canonical path is empty, or
        // lies outside the folder, is skipped too.
        if (realFolder.isEmpty() || !real.startsWith(inside) || seen.contains(real))
            continue;
        seen.insert(real);
        // The path is kept as the walk gave it, not in its canonical form.
        pages << file;
    }
    return pages;
}

QString LinkSiteQuestion(qsizetype count)
{
    // The count is written as the table's texts write numbers: with a leading blank.
    return FillTemplate(LoadResText(1602), {QLatin1Char(' ') + QString::number(count)});
}
