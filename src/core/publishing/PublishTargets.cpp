/*
 * Keeps the dialog's state. The page list is paired with a set of its paths, so each path is
 * listed once. The chosen media form an ordered list that may repeat. A step counter is kept
 * between 0 and the step count. Pages come in through addPage, directly or through addSite and
 * addDropped. They leave through removeRows, which updates the set along with the list.
 */
#include "publishing/PublishTargets.h"

#include "shell/TempFiles.h"

#include <QFileInfo>
#include <QUrl>

#include "publishing/PublishPages.h"
#include "shell/HtmlPages.h"
#include "shell/TextFiles.h"

PublishTargets::PublishTargets(const QString &styleSheetPath, int steps)
    : m_styleSheetPath(styleSheetPath), m_steps(qMax(1, steps))
{
}

QStringList PublishTargets::paths() const
{
    QStringList out;
    out.reserve(m_pages.size());
    for (const TargetPage &page : m_pages)
        out << page.path;
    return out;
}

bool PublishTargets::addPage(const QString &path)
{
    // The cheap test first: a tree walk offers many files, and the page test reads each one.
    if (path.isEmpty() || m_listed.contains(path) || !IsPageFile(path))
        return false;
    TargetPage page;
    page.path = path;
    page.name = GetFileName(path);
    // The relative address has its percent escapes decoded for display.
    page.address = m_styleSheetPath.isEmpty()
                       ? path
                       : QUrl::fromPercentEncoding(MakeRelativeURL(m_styleSheetPath, path).toUtf8());
    m_pages << page;
    m_listed.insert(path);
    return true;
}

int PublishTargets::addSite(const QString &folder)
{
    // The same walk as Link Site's.
    int added = 0;
    // Only pages that addPage accepted are counted; pages already listed add 0.
    for (const QString &page : SitePages(folder))
        added += addPage(page) ? 1 : 0;
    return added;
}

int PublishTargets::addDropped(const QStringList &items)
{
    int added = 0;
    for (const QString &item : items) {
        const QFileInfo info(item);
        // An item that is neither a folder nor a file, such as a path that no longer exists, adds
        // nothing.
        if (info.isDir())
            added += addSite(item);
        else if (info.isFile())
            added += addPage(item) ? 1 : 0;
    }
    return added;
}

void PublishTargets::removeRows(const QList<int> &rows)
{
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    // Sorting and then dropping duplicates makes a repeated index remove its row only once.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // From the last row to the first, so the indexes still to remove stay valid.
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it) {
        if (*it < 0 || *it >= m_pages.size())
            continue;
        m_listed.remove(m_pages.at(*it).path);
        m_pages.removeAt(*it);
    }
}

const QStringList &PublishTargets::mediaTypes()
{
    static const QStringList types = {
        QStringLiteral("all"),   QStringLiteral("aural"),      QStringLiteral("braille"), QStringLiteral("embossed"),
        QStringLiteral("handheld"), QStringLiteral("print"),   QStringLiteral("projection"),
        QStringLiteral("screen"), QStringLiteral("tty"),       QStringLiteral("tv")};
    return types;
}

void PublishTargets::addMedia(const QString &type)
{
    if (!type.isEmpty())
        m_media << type;
}

int PublishTargets::removeMedia(int index)
{
    if (index < 0 || index >= m_media.size())
        return -1;
    m_media.removeAt(index);
    // After the removal, the type that followed sits at the same index: removing index 1 of 3
    // gives 1, while removing the last gives -1.
    return index < m_media.size() ? index : -1;
}

QString PublishTargets::media() const
{
    return m_media.join(QStringLiteral(", "));
}

QString PublishTargets::forwardCaption() const
{
    return onLastStep() ? QStringLiteral("OK") : QStringLiteral("Next");
}

bool PublishTargets::next()
{
    // Moving forward needs at least one page, and there is no panel past the last one.
    if (!canGoOn() || onLastStep())
        return false;
    ++m_step;
    return true;
}

bool PublishTargets::previous()
{
    if (!canGoBack())
        return false;
    --m_step;
    return true;
}

// The step is left as it is; only the pages, the set of paths and the media are emptied.
void PublishTargets::clear()
{
    m_pages.clear();
    m_listed.clear();
    m_media.clear();
}
