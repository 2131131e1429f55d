/*
 * Tests that keep the preview's browser settings: the further browsers saved as one text, and the
 * Netscape, Mozilla, Opera and IE locations. The fixture swaps the browser locator, the question
 * asked when a stored program is missing or gone, for a lambda that counts each call and returns a
 * set answer. With that count each test can tell whether a getter read the stored value or asked.
 * Another check picks default locations by program name from a folder.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/shell/ShellTestSupport.h"
#include "preview/PreviewBrowsers.h"

namespace {
// Counts the questions and answers them with a fixed path.
struct Locator {
    // Calls made to the swapped-in locator; tests reset it to 0 when they reuse the fixture.
    int asked = 0;
    // Returned as the located path; an empty answer stands for a cancelled question.
    QString answer;
};

class PreviewBrowsersTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The locator in place before is kept and put back in TearDown, because the lambda holds
        // this fixture and must not outlive it.
        previous = setBrowserLocator([this] {
            ++locator.asked;
            return locator.answer;
        });
    }
    void TearDown() override
    {
        setBrowserLocator(previous);
        ShellTest::TearDown();
    }
    QString program(const QString &name)
    {
        const QString p = writeFile(name, "#!/bin/sh\n");
        // Owner read, write and execute only: a runnable file, which the default search counts as
        // a browser.
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return p;
    }
    static QString stored(const char *key)
    {
        // The "<absent>" default lets a check tell a key never stored from one stored as empty
        // text.
        return GetSetting(QStringLiteral("Preview"), QString::fromLatin1(key), QStringLiteral("<absent>"));
    }

    Locator locator;
    BrowserLocator previous;
};
} // namespace

TEST_F(PreviewBrowsersTest, FurtherBrowsersRoundTripInOrderWithDuplicates)
{
    EXPECT_TRUE(GetAllPreviewBrowsers().isEmpty());
    const QStringList browsers = {QStringLiteral("/opt/b one/browser"), QStringLiteral("/usr/bin/a"),
                                  QStringLiteral("/opt/b one/browser")};
    SaveAllPreviewBrowsers(browsers);
    // Order and duplicates are kept, each path joined to the next by "^^^".
    EXPECT_EQ(stored("AllPreviewBrowsers"), QStringLiteral("/opt/b one/browser^^^/usr/bin/a^^^/opt/b one/browser"));
    EXPECT_EQ(GetAllPreviewBrowsers(), browsers);
    SaveAllPreviewBrowsers({});
    // An empty list stores an empty text; the key is not removed, or "<absent>" would come back.
    EXPECT_EQ(stored("AllPreviewBrowsers"), QString());
    EXPECT_TRUE(GetAllPreviewBrowsers().isEmpty());
    // The key is the file name alone, without its folder.
    EXPECT_EQ(BrowserKey(QStringLiteral("/opt/b one/browser")), QStringLiteral("browser"));
}

TEST_F(PreviewBrowsersTest, AnExistingStoredBrowserIsUsedWithoutAsking)
{
    const QString mine = program(QStringLiteral("elsewhere/my-firefox"));
    SaveMozillaLocation(mine);
    EXPECT_EQ(GetMozillaLocation(), mine);
    EXPECT_EQ(locator.asked, 0);
}

TEST_F(PreviewBrowsersTest, AMissingBrowserIsAskedForAndTheAnswerStored)
{
    struct Slot {
        const char *key;
        QString (*get)();
        void (*save)(const QString &);
    };
    const Slot slotsAsked[] = {{"NetscapeLocation", GetNetscapeLocation, SaveNetscapeLocation},
                               {"MozillaLocation", GetMozillaLocation, SaveMozillaLocation},
                               {"OperaLocation", GetOperaLocation, SaveOperaLocation}};
    const QString located = program(QStringLiteral("located"));
    for (const Slot &slot : slotsAsked) {
        SCOPED_TRACE(slot.key);
        locator.asked = 0;
        // A stored empty text is a stored value: it names no browser, so the user is asked.
        slot.save(QString());
        locator.answer = located;
        EXPECT_EQ(slot.get(), located);
        EXPECT_EQ(locator.asked, 1);
        EXPECT_EQ(stored(slot.key), located);

        // A cancelled question stores "" and asks again next time.
        slot.save(path(QStringLiteral("gone")));
        locator.answer.clear();
        // The stored path no longer exists, so the locator is asked, which makes 2 calls.
        EXPECT_EQ(slot.get(), QString());
        EXPECT_EQ(stored(slot.key), QString());
        // The stored empty text asks again, which makes 3 calls in all.
        EXPECT_EQ(slot.get(), QString());
        EXPECT_EQ(locator.asked, 3);
    }
}

TEST_F(PreviewBrowsersTest, TheFixedBrowserIsTheDefaultBrowserUntilOneIsSet)
{
    EXPECT_EQ(GetIELocation(), QString());
    SaveIELocation(QString());
    EXPECT_EQ(GetIELocation(), QString());
    EXPECT_EQ(locator.asked, 0) << "no program set means the desktop's default browser";

    // A set program that has gone is asked for again; a cancel goes back to the default browser.
    SaveIELocation(path(QStringLiteral("removed-browser")));
    EXPECT_EQ(GetIELocation(), QString());
    EXPECT_EQ(locator.asked, 1);
    EXPECT_EQ(stored("IELocation"), QString());
}

TEST_F(PreviewBrowsersTest, DefaultLocationsAreTheFirstInstalledProgramOfTheFamily)
{
    const QString folder = path(QStringLiteral("bin"));
    EXPECT_EQ(DefaultBrowserLocation({QStringLiteral("firefox"), QStringLiteral("firefox-esr")}, {folder}), QString());
    const QString esr = program(QStringLiteral("bin/firefox-esr"));
    // With only firefox-esr present, it is the one found.
    EXPECT_EQ(DefaultBrowserLocation({QStringLiteral("firefox"), QStringLiteral("firefox-esr")}, {folder}), esr);
    const QString firefox = program(QStringLiteral("bin/firefox"));
    // Once firefox exists it wins, as it comes first in the list of names.
    EXPECT_EQ(DefaultBrowserLocation({QStringLiteral("firefox"), QStringLiteral("firefox-esr")}, {folder}), firefox);
    // A file that cannot be run is no browser.
    writeFile(QStringLiteral("bin/opera"), "not a program");
    EXPECT_EQ(DefaultBrowserLocation({QStringLiteral("opera")}, {folder}), QString());
}
