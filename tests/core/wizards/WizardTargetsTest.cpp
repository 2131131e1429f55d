// The pages a text wizard links its sheet into, chosen on a site built on disk, and the editors it offers to open
// a page in, found on a PATH of the test's own.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "../publishing/SiteFixture.h"
#include "wizards/WizardTargets.h"

namespace {

class WizardTargetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        site = sitefixture::buildSite(folder.filePath(QStringLiteral("site")));
    }
    QTemporaryDir folder;
    sitefixture::Site site;
    WizardTargets targets;
};

TEST_F(WizardTargetsTest, LinkSiteTakesEveryHtmlPageOfTheTreeWhateverItsName)
{
    targets.ChooseSite(site.root);
    EXPECT_EQ(targets.LinkedPath(), site.root);
    // notes.txt holds a page; fragment.html does not; the folder link back to the top is not followed.
    EXPECT_EQ(targets.TargettedFiles(), site.htmlPages());
    EXPECT_EQ(targets.PageToOpen(), QString()) << "a folder is not a page to open";
}

TEST_F(WizardTargetsTest, EachChoiceStartsTheTargetsAfresh)
{
    struct Step {
        const char *what;
        std::function<void(WizardTargets &)> act;
        std::function<QStringList()> files;
        std::function<QString()> shown;
    };
    const auto none = [] { return QStringList(); };
    const Step steps[] = {
        {"link site", [&](WizardTargets &t) { t.ChooseSite(site.root); }, [&] { return site.htmlPages(); },
         [&] { return site.root; }},
        {"cancelled site", [](WizardTargets &t) { t.ChooseSite(QString()); }, none, [&] { return site.root; }},
        {"link page", [&](WizardTargets &t) { t.ChooseFile(site.index); }, [&] { return QStringList{site.index}; },
         [&] { return site.index; }},
        {"another page", [&](WizardTargets &t) { t.ChooseFile(site.cafe); }, [&] { return QStringList{site.cafe}; },
         [&] { return site.cafe; }},
        {"drop", [&](WizardTargets &t) { t.Drop({site.root, site.notes, site.index}); },
         [&] { return QStringList{site.cafe}; }, [&] { return site.notes; }},
        {"empty drop", [](WizardTargets &t) { t.Drop({}); }, [&] { return QStringList{site.cafe}; },
         [&] { return site.notes; }},
        {"cancelled page", [](WizardTargets &t) { t.ChooseFile(QString()); }, none, [] { return QString(); }},
        {"site again", [&](WizardTargets &t) { t.ChooseSite(site.root); }, [&] { return site.htmlPages(); },
         [&] { return site.root; }},
        {"remove", [](WizardTargets &t) { t.Remove(); }, none, [] { return QString(); }},
    };
    for (const Step &step : steps) {
        step.act(targets);
        EXPECT_EQ(targets.TargettedFiles(), step.files()) << step.what;
        EXPECT_EQ(targets.LinkedPath(), step.shown()) << step.what;
    }
}

TEST_F(WizardTargetsTest, AddingSitesKeepsTheTargetsChosenBefore)
{
    const QString other = sitefixture::write(folder.filePath(QStringLiteral("other/about.html")),
                                             sitefixture::kIndex);
    targets.ChooseFile(site.cafe);
    targets.AddSite(site.root);
    targets.AddSite(folder.filePath(QStringLiteral("other")));
    // The page chosen first is in the site too: it is a target once, where it was chosen first.
    QStringList expected = QStringList{site.cafe} + site.htmlPages() + QStringList{other};
    expected.removeAt(expected.lastIndexOf(site.cafe));
    EXPECT_EQ(targets.TargettedFiles(), expected);
    EXPECT_EQ(targets.LinkedPath(), folder.filePath(QStringLiteral("other")));   // only the last folder is shown

    // A folder chosen again, or one inside a folder chosen before, adds no page twice.
    targets.AddSite(site.root);
    targets.AddSite(QFileInfo(site.cafe).absolutePath());
    EXPECT_EQ(targets.TargettedFiles(), expected);
    EXPECT_EQ(targets.LinkedPath(), QFileInfo(site.cafe).absolutePath());

    targets.AddSite(QString());   // cancelled in the folder picker: nothing changes
    EXPECT_EQ(targets.TargettedFiles(), expected);
    EXPECT_EQ(targets.LinkedPath(), QFileInfo(site.cafe).absolutePath());

    targets.ChooseFile(site.index);   // Link Page still starts afresh
    EXPECT_EQ(targets.TargettedFiles(), QStringList{site.index});
}

TEST_F(WizardTargetsTest, ADroppedPageIsOpenedWithoutBecomingATarget)
{
    targets.Drop({site.linked});
    EXPECT_EQ(targets.PageToOpen(), site.linked);
    EXPECT_TRUE(targets.TargettedFiles().isEmpty());
}

TEST(HelperApplications, OnlyInstalledEditorsAreOfferedInTheFixedOrder)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const auto make = [&](const QString &name, bool executable) {
        QFile file(bin.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                       : QFile::ReadOwner | QFile::WriteOwner);
    };
    make(QStringLiteral("kate"), true);
    make(QStringLiteral("gedit"), true);
    make(QStringLiteral("mousepad"), false);   // not a program
    make(QStringLiteral("notepad"), true);     // not on the list

    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit());
    const QStringList found = FindHelperApplications();
    qputenv("PATH", QByteArray(bin.path().toLocal8Bit() + "/none"));
    const QStringList none = FindHelperApplications();
    qputenv("PATH", oldPath);

    EXPECT_EQ(found, QStringList({bin.filePath(QStringLiteral("gedit")), bin.filePath(QStringLiteral("kate"))}));
    EXPECT_TRUE(none.isEmpty());
}

} // namespace
