#include "wizards/WizardTargets.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "publishing/PublishTargets.h"
#include "shell/HtmlPages.h"

QString WizardTargets::ChooseFile(const QString &page)
{
    if (!page.isEmpty()) {
        if (const QString why = NotAPageBecause(page); !why.isEmpty())
            return QStringLiteral("\"%1\" can't be linked: %2.").arg(page, why);
    }
    m_files.clear();
    m_linkedPath = page;
    if (!page.isEmpty())
        m_files << page;
    return QString();
}

void WizardTargets::ChooseSite(const QString &folder)
{
    m_files.clear();
    AddSite(folder);
}

void WizardTargets::AddSite(const QString &folder)
{
    if (folder.isEmpty())
        return;
    m_linkedPath = folder;
    // The page lists' walk: the same safe walk and the same test of what an HTML page is.
    PublishTargets site;
    site.addSite(folder);
    // A folder chosen again, or one inside a folder chosen before, adds only the pages not targeted yet: each
    // page is linked once and counted once.
    for (const QString &page : site.paths()) {
        if (!m_files.contains(page))
            m_files << page;
    }
}

void WizardTargets::Remove()
{
    m_files.clear();
    m_linkedPath.clear();
}

void WizardTargets::Drop(const QStringList &paths)
{
    for (const QString &path : paths) {
        if (QFileInfo(path).isFile()) {
            m_linkedPath = path;
            return;
        }
    }
}

QString WizardTargets::PageToOpen() const
{
    if (m_linkedPath.isEmpty() || QFileInfo(m_linkedPath).isDir())
        return QString();
    return m_linkedPath;
}

const QStringList &HelperApplicationNames()
{
    static const QStringList names = {
        QStringLiteral("gedit"),    QStringLiteral("gnome-text-editor"), QStringLiteral("kate"),
        QStringLiteral("kwrite"),   QStringLiteral("mousepad"),          QStringLiteral("pluma"),
        QStringLiteral("xed"),      QStringLiteral("featherpad"),        QStringLiteral("geany"),
        QStringLiteral("bluefish"), QStringLiteral("codium"),            QStringLiteral("code")};
    return names;
}

QStringList FindHelperApplications()
{
    QStringList found;
    for (const QString &name : HelperApplicationNames()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            found << path;
    }
    return found;
}
