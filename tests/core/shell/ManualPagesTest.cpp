#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include "shell/DataFolders.h"
#include "shell/HelpLinks.h"

// The pages the program opens from its help menu, and every link inside the pages written for it, lead somewhere.

namespace {

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The pages of the manual, the tutorial, the FAQ, the tips and the program's own online pages.
QStringList guidePages()
{
    const QDir help(helpFilesFolder());
    QStringList pages{help.filePath(QStringLiteral("faq.html")), help.filePath(QStringLiteral("tips_tricks.html"))};
    for (const char *folder : {"manual", "tutorial", "Online"}) {
        QDirIterator it(help.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.html")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            pages << it.next();
    }
    pages.sort();
    return pages;
}

bool hasAnchor(const QString &page, const QString &anchor)
{
    const QString text = readText(page);
    const QString quoted = QRegularExpression::escape(anchor);
    return text.contains(QRegularExpression(QStringLiteral("\\b(id|name)=\"%1\"").arg(quoted)));
}

// "" when the local target of a link (relative to `page`) exists, else what is missing.
QString missingTarget(const QString &page, const QString &link)
{
    const QUrl url(link);
    if (!url.scheme().isEmpty())
        return QString(); // web addresses are checked for their form elsewhere
    const QString fragment = url.fragment();
    const QString file = url.path().isEmpty() ? page : QFileInfo(page).dir().filePath(url.path());
    if (!QFileInfo(file).isFile())
        return QStringLiteral("no file ") + QDir::cleanPath(file);
    if (!fragment.isEmpty() && !hasAnchor(file, fragment))
        return QStringLiteral("no anchor #") + fragment + QStringLiteral(" in ") + QDir::cleanPath(file);
    return QString();
}

} // namespace

TEST(ManualPagesTest, EveryManualTopicTutorialAndOwnPageExists)
{
    // Each topic of the help menu has a page of its own; anything else is the contents page.
    QSet<QString> pages;
    for (const char *topic : {"File", "Edit", "Style", "Statement", "Preview", "Window", "HandCoding", "Properties",
                              "Palettes", "WorkSpace", "Options", "Index"}) {
        const QString page = ManualTopicPage(QString::fromLatin1(topic));
        EXPECT_TRUE(QFileInfo(page).isFile()) << topic << ": " << qPrintable(page);
        EXPECT_FALSE(page.endsWith(QLatin1String("/index.html"))) << topic;
        pages.insert(page);
    }
    EXPECT_EQ(pages.size(), 12);
    EXPECT_TRUE(QFileInfo(ManualTopicPage(QString())).isFile());
    EXPECT_TRUE(QFileInfo(TutorialPage()).isFile());

    const QDir help(helpFilesFolder());
    for (const char *page : {"faq.html", "tips_tricks.html"})
        EXPECT_TRUE(QFileInfo(help.filePath(QString::fromLatin1(page))).isFile()) << page;

    int own = 0;
    for (const WebLink &link : WebLinks()) {
        if (link.address.startsWith(QLatin1String("https://")))
            continue;
        ++own;
        EXPECT_TRUE(QFileInfo(link.address).isFile()) << qPrintable(link.key) << ": " << qPrintable(link.address);
    }
    EXPECT_EQ(own, 6); // contact, courses, resources and the three news pages
}

TEST(ManualPagesTest, EveryLinkInsideThePagesFindsItsTarget)
{
    const QStringList pages = guidePages();
    ASSERT_GE(pages.size(), 20);
    const QString sheet = QDir(helpFilesFolder()).filePath(QStringLiteral("guide.css"));
    const QRegularExpression target(QStringLiteral("\\b(?:href|src)=\"([^\"]*)\""));
    int links = 0;
    for (const QString &page : pages) {
        const QString text = readText(page);
        bool usesSheet = false;
        for (auto it = target.globalMatch(text); it.hasNext();) {
            const QString link = it.next().captured(1);
            ++links;
            EXPECT_FALSE(link.isEmpty()) << qPrintable(page);
            EXPECT_EQ(missingTarget(page, link), QString()) << qPrintable(page) << " -> " << qPrintable(link);
            if (!link.contains(QLatin1Char(':')) && QFileInfo(QFileInfo(page).dir().filePath(link)) == QFileInfo(sheet))
                usesSheet = true;
        }
        // One look for all of them.
        EXPECT_TRUE(usesSheet) << qPrintable(page) << " does not use guide.css";
    }
    EXPECT_GT(links, pages.size() * 5);
}

TEST(ManualPagesTest, BrokenLinksAreFound)
{
    // The walker itself: a missing file and a missing anchor are reported, a present one is not.
    const QString page = ManualTopicPage(QStringLiteral("File"));
    EXPECT_EQ(missingTarget(page, QStringLiteral("edit.html#find")), QString());
    EXPECT_EQ(missingTarget(page, QStringLiteral("#save")), QString());
    EXPECT_NE(missingTarget(page, QStringLiteral("edit.html#no-such-anchor")), QString());
    EXPECT_NE(missingTarget(page, QStringLiteral("no-such-page.html")), QString());
    EXPECT_NE(missingTarget(page, QStringLiteral("#no-such-anchor")), QString());
    EXPECT_EQ(missingTarget(page, QStringLiteral("https://www.w3.org/Style/CSS/")), QString());
}
