#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "shell/HtmlPages.h"

// Linking or embedding a style sheet into a list of pages, one page after another, with an account of what
// was written and why each other page was left alone.

struct PageOutcome {
    QString path;
    bool written = false;
    bool alreadyLinked = false; // the page linked the sheet already and was left as it was, its link unchanged
    QString problem; // why the page could not be written; "" when it was written or linked the sheet already
};

struct PublishReport {
    bool embedded = false; // the sheet's text went into the pages (else a link to its file)
    QList<PageOutcome> outcomes; // the pages reached, in order
    qsizetype notReached = 0;    // pages not tried because the user stopped the run

    int writtenCount() const;
    int alreadyLinkedCount() const;
    // Every page was written or linked the sheet already.
    bool allDone() const { return notReached == 0 && writtenCount() + alreadyLinkedCount() == outcomes.size(); }
    // "The style sheet is now linked into 2 of 3 pages." (pages that linked it already are not counted as linked
    // now: they are named, as left the way they were); for each page that could not be written, its path and
    // why; a stopped run says how many pages were not tried.
    QString summary() const;
};

// The further attributes of the link element: a title when one was typed (kept exactly, blanks too), then the
// media when any were chosen. Their values are escaped when the element is written.
HtmlAttributes LinkAttributes(const QString &title, const QString &media);

// Told before each page how many are done; answers false to stop the run there (the pages done stay done).
using PublishProgress = std::function<bool(qsizetype done, qsizetype total)>;

// Links the style sheet file into each page, in order, with an address relative to the page; a page's own link
// to the sheet is kept or takes the choice as `existing` says (LinkStyleSheetToPage).
PublishReport LinkIntoPages(const QStringList &pages, const QString &styleSheetPath, const QString &rel,
                            const HtmlAttributes &attributes = {}, const PublishProgress &progress = {},
                            ExistingLink existing = ExistingLink::Kept);
// Writes the style sheet text into each page's style element, in order.
PublishReport EmbedInPages(const QStringList &pages, const QString &styleSheetText, const QString &media = QString(),
                           const PublishProgress &progress = {});

// The pages of a folder tree (IsPageFile), in walk order: links to files are followed once (a page reached by
// two names is listed once) when the file they lead to is inside the folder, links to folders never.
QStringList SitePages(const QString &folder);
// The confirmation asked before linking a whole site of `count` pages.
QString LinkSiteQuestion(qsizetype count);
