#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// What the link and embed dialogs hold while they are open: the pages to write into, the media chosen and the
// step shown. The dialogs draw their lists from it and pass every button and drop to it, so all of their
// behaviour short of drawing lives here.

struct TargetPage {
    QString path;    // the full path, exactly as given
    QString name;    // its file name
    QString address; // where it lies seen from the style sheet's folder ("pages/a.html"); the full path for a
                     // style sheet that has no file yet
};

class PublishTargets
{
public:
    // `steps`: how many panels the dialog has; the page list is on the first, the media on the last.
    explicit PublishTargets(const QString &styleSheetPath = QString(), int steps = 2);

    // ---- the page list
    const QList<TargetPage> &pages() const { return m_pages; }
    QStringList paths() const;
    bool isListed(const QString &path) const { return m_listed.contains(path); }
    // Lists a page (IsPageFile: a page's extension and a page's markup) that is not listed yet (paths compared
    // exactly). True when a row was added.
    bool addPage(const QString &path);
    // Offers the pages of the folder tree to addPage, in the walk order of Link Site (SitePages: a folder's
    // files, then its sub-folders depth first; folder links are not followed, unreadable and special files are
    // passed over). Gives the number of rows added.
    int addSite(const QString &folder);
    // Dropped items in drop order: a folder as addSite, a file as addPage; anything else is passed over.
    int addDropped(const QStringList &items);
    // Removes the rows of these indexes (any order; repeated or unknown indexes count once or not at all).
    void removeRows(const QList<int> &rows);

    // ---- the media
    static const QStringList &mediaTypes(); // the ten CSS media types, in list order
    const QStringList &chosenMedia() const { return m_media; }
    // Appends a type; choosing one twice lists it twice.
    void addMedia(const QString &type);
    // Removes the chosen type at `index`; gives the index to select next (the type that followed), -1 for none.
    int removeMedia(int index);
    QString media() const; // the chosen types joined with ", "; "" for none

    // ---- the panels
    int step() const { return m_step; }
    int stepCount() const { return m_steps; }
    bool onLastStep() const { return m_step == m_steps - 1; }
    bool canGoBack() const { return m_step > 0; }
    // Next (or OK on the last panel) and Enter need at least one page.
    bool canGoOn() const { return !m_pages.isEmpty(); }
    QString forwardCaption() const; // "Next", or "OK" on the last panel
    // A move that cannot be made does nothing and gives false.
    bool next();
    bool previous();

    // Cancelling empties the pages and the media; each showing starts with no media.
    void clear();
    void clearMedia() { m_media.clear(); }

private:
    QString m_styleSheetPath;
    QList<TargetPage> m_pages;
    QSet<QString> m_listed;
    QStringList m_media;
    int m_step = 0;
    int m_steps = 2;
};
