#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The pages a text wizard (breadcrumb trail, navigation bar) links its style sheet into, and the page it opens
// in a helper application. The wizard only collects full paths; its caller links the sheet into them when the
// wizard finishes.
class WizardTargets
{
public:
    // The chosen pages, in the order they were added. Each choice starts the list afresh.
    const QStringList &TargettedFiles() const { return m_files; }
    // What the link page shows: the page or folder chosen last, or a file dropped on it.
    const QString &LinkedPath() const { return m_linkedPath; }

    // Link Page with the page dialog's answer ("" for a cancel): the page becomes the only target. A file that is
    // no page (a path typed into the dialog: a style sheet or a script that merely holds "<html>") is refused:
    // nothing changes, and the answer says why ("" when the choice was taken).
    QString ChooseFile(const QString &page);
    // Link Site with the folder picker's answer: every file of the tree holding an HTML page (its text has
    // "<html" and "</html>", whatever its name) becomes a target, in walk order; folder links are not followed
    // and unreadable or special files are passed over. A cancel ("") empties the targets but keeps the path
    // shown.
    void ChooseSite(const QString &folder);
    // Link Site that keeps what was chosen before: the tree's pages not targeted yet are added after the targets
    // already held and the path shown becomes the folder. A cancel changes nothing.
    void AddSite(const QString &folder);
    void Remove();
    // A drop shows its first file; the targets stay as they are.
    void Drop(const QStringList &paths);
    // The page Open uses without asking: the path shown, unless it is empty or a folder.
    QString PageToOpen() const;

private:
    QStringList m_files;
    QString m_linkedPath;
};

// The text and HTML editors offered to open a page in, in this fixed order, by program name.
const QStringList &HelperApplicationNames();
// The full paths of those that are installed (found on PATH), in the same order.
QStringList FindHelperApplications();
