/*
 * Tests the settings store. SaveSetting writes a value to the current settings file at once,
 * SaveSettingLater holds it until FlushPendingSettings or a switch of file writes it, and
 * GetSetting sees both at once. Values are built from native path bytes by PathFromNative and
 * turned back by NativeFromPath, so bytes that are not UTF-8 must survive a save and a read.
 * Failed writes are reported through the message handler, which the tests replace and then
 * restore. Helpers for booleans and for numbers with a leading blank are checked as well.
 */
#include <gtest/gtest.h>

#include <QSettings>

#include <QCoreApplication>

#include <iostream>
#include <optional>

#include "core/shell/FileFaults.h"
#include "core/shell/ShellTestSupport.h"
#include "shell/MessageReporter.h"
#include "shell/NativePaths.h"
#include "shell/SettingsStore.h"

using SettingsStoreTest = ShellTest;

// Every value comes back whole, from the file itself (a fresh start reads nothing but the file): the values are
// each a path's bytes as the kernel gives them, so a path that is no UTF-8 (a preview copy in a folder named
// "d\xFF") must come back as the same bytes, and saving it is no failure.
TEST_F(SettingsStoreTest, ValuesRoundTripWhole)
{
    // Each case pairs a section and a key with raw value bytes. They cover keys with leading
    // blanks, slashes and backslashes, and values with line breaks, separators, quotes, comment
    // signs and the @ByteArray( form, all of which INI syntax treats in special ways.
    const struct {
        const char *section, *key;
        QByteArray value;
    } cases[] = {
        {"TextEditing", " 24", " 255/-1/ 0/ 1"},
        {"TextEditing", "-1", "x"},
        {"Formatting", "PropertySeparator", "\r\n\t"},
        {"Formatting", "StatementSeparator", "\n\n"},
        {"Formatting", "FirstPropertySeparator", " \n  "},
        {"Preview", "AllPreviewFiles", "/home/a b/x.html^^^/tmp/y;z.html"},
        {"Temp", "OpenMe", "/home/u/My Sheets/a=b, c.css"},
        {"Odd/Section", "key/with\\slashes", "%41 stays"},
        {"Settings", "Maximized", "True"},
        {"Editing", "Quoted", "\"a\", 'b' @media [x] ; # not a comment"},
        {"Editing", "Unicode", "caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x98\x80"},
        {"Preview", "LastPreviewCSSFile", "/tmp/d\xFF/qnTemp-a.css"},
        {"Preview", "OwnTempFiles", "/tmp/caf\xE9/qnTemp-b.html\x1E/tmp/run.lock^^^/tmp/\xC3\xA9/\xC3(.css"},
        {"Preview", "ByteArrayLookalike", "@ByteArray(x)"},
    };
    QStringList said;
    // Collects every report made while saving; the values that are not UTF-8 must not produce one.
    const MessageHandler previous = setMessageHandler([&](MessageIcon, const QString &text) { said << text; });
    for (const auto &c : cases)
        SaveSetting(QString::fromUtf8(c.section), QString::fromUtf8(c.key), PathFromNative(c.value));
    // Runs pending events so that any report queued during the saves reaches the list before the
    // handler is restored and the list is checked.
    QCoreApplication::processEvents();
    setMessageHandler(previous);
    EXPECT_TRUE(said.isEmpty()) << qPrintable(said.join(u'\n'));
    FlushPendingSettings();
    for (const auto &c : cases) {
        const QString value = GetSetting(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("default"));
        // Compares bytes rather than strings, so a value that changed only in its undecodable
        // bytes still fails.
        EXPECT_EQ(NativeFromPath(value), c.value) << c.section << "/" << c.key;
    }
    // " 24" and "24" are different keys.
    EXPECT_EQ(GetSetting(QStringLiteral("TextEditing"), QStringLiteral("24"), QStringLiteral("none")),
              QStringLiteral("none"));
}

// A write cut short, by a limit on the size of files or by a full disk: the file keeps what it held, the user is
// told once, and the values are used for the run and written with the next write that succeeds.
TEST_F(SettingsStoreTest, AFailedWriteLeavesTheFileAsItWasAndSaysSo)
{
    QStringList said;
    const MessageHandler previous = setMessageHandler([&](MessageIcon, const QString &text) { said << text; });
    for (const bool fullDisk : {false, true}) {
        SCOPED_TRACE(fullDisk ? "a full disk" : "a limit on the size of files");
        std::optional<SmallFileSystem> disk;
        if (fullDisk) {
            // If the small file system cannot be mounted, the full-disk case is skipped with a
            // printed reason instead of failing.
            disk.emplace(path(QStringLiteral("disk")), 64);
            if (!disk->mounted()) {
                std::cout << "not tried: " << disk->reason() << "\n";
                continue;
            }
            setSettingsFilePath(disk->path(QStringLiteral("settings.ini")));
        }
        const QString file = settingsFilePath();
        // Twenty entries give the file enough bytes that a limit of half its size cuts the next
        // whole write short.
        for (int i = 0; i < 20; ++i)
            SaveSetting(QStringLiteral("Recent"), QStringLiteral("File%1").arg(i),
                        QStringLiteral("/home/u/sheets/sheet-%1.css").arg(i));
        QFile stored(file);
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        const QByteArray before = stored.readAll();
        stored.close();
        // Only reports from the failing writes below are counted.
        said.clear();
        {
            // The limit is held in an optional that is destroyed at the end of this block, before
            // the write that must succeed.
            std::optional<FileSizeLimit> limit;
            if (fullDisk)
                disk->fill();
            else
                limit.emplace(before.size() / 2);
            SaveSetting(QStringLiteral("Options"), QStringLiteral("SetupWizardCompleted"), QStringLiteral("True"));
            // A plain save and a deferred one both fail here, and the check below expects a single
            // report for the two.
            SaveSettingLater(QStringLiteral("Options"), QStringLiteral("Later"), QStringLiteral("1"));
            FlushPendingSettings();
        }
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        EXPECT_EQ(stored.readAll(), before) << "the settings file was replaced by a write that failed";
        stored.close();
        QCoreApplication::processEvents();
        EXPECT_EQ(said, QStringList{SettingsNotSavedMessage(file)}) << "told once, for two writes";
        // The value from the failed write is still returned for the rest of the run.
        EXPECT_EQ(GetSetting(QStringLiteral("Options"), QStringLiteral("SetupWizardCompleted")), QStringLiteral("True"));

        // With room again, the next write saves what the failed ones could not.
        if (fullDisk)
            QFile::remove(disk->path(QStringLiteral("filler")));
        // This write must also carry the values the failed writes never stored. A separate
        // QSettings reader then checks the file directly.
        SaveSetting(QStringLiteral("Options"), QStringLiteral("Other"), QStringLiteral("2"));
        QSettings check(file, QSettings::IniFormat);
        EXPECT_EQ(check.status(), QSettings::NoError);
        EXPECT_EQ(check.value(QStringLiteral("Options/SetupWizardCompleted")).toString(), QStringLiteral("True"));
        EXPECT_EQ(check.value(QStringLiteral("Options/Later")).toString(), QStringLiteral("1"));
        EXPECT_EQ(check.value(QStringLiteral("Recent/File19")).toString(), QStringLiteral("/home/u/sheets/sheet-19.css"));
        // Among files whose names contain "settings", hidden ones included, only settings.ini may
        // remain, so no partial or temporary copy is left.
        EXPECT_EQ(QFileInfo(file).dir().entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("settings")),
                  QStringList{QStringLiteral("settings.ini")})
            << "a temporary file is left behind";
        // Points the store back at the scratch folder's file, so the next case does not start on
        // the small file system.
        setSettingsFilePath(path(QStringLiteral("settings.ini")));
    }
    setMessageHandler(previous);
}

TEST_F(SettingsStoreTest, EmptyIsNotMissing)
{
    EXPECT_EQ(GetSetting(QStringLiteral("Formatting"), QStringLiteral("PropertySeparator"), QStringLiteral("d")),
              QStringLiteral("d"));
    // Saving an empty string stores a value, so the next read returns it empty rather than falling
    // back to the default.
    SaveSetting(QStringLiteral("Formatting"), QStringLiteral("PropertySeparator"), QString());
    EXPECT_EQ(GetSetting(QStringLiteral("Formatting"), QStringLiteral("PropertySeparator"), QStringLiteral("d")),
              QString());
}

TEST_F(SettingsStoreTest, AValueEditedByHandWithACommaReadsAsItsText)
{
    {
        QFile f(settingsFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written by hand, as a user might. QSettings reads an unquoted comma as a list separator,
        // yet GetSetting must return the whole text.
        f.write("[Editing]\nPreferredUnits=px, em\n");
    }
    EXPECT_EQ(GetSetting(QStringLiteral("Editing"), QStringLiteral("PreferredUnits")), QStringLiteral("px, em"));
}

TEST_F(SettingsStoreTest, BooleansReadTrueOnlyForExactlyTrue)
{
    const QString s = QStringLiteral("Options"), k = QStringLiteral("Flag");
    EXPECT_TRUE(GetBooleanSetting(s, k, true)) << "missing key gives the default";
    EXPECT_FALSE(GetBooleanSetting(s, k, false));
    // Only the exact text True reads as true. Lower or upper case, 1, yes, a leading blank and an
    // empty value all read false, even when the default is true.
    for (const char *stored : {"true", "TRUE", "1", " True", "yes", ""}) {
        SaveSetting(s, k, QString::fromLatin1(stored));
        EXPECT_FALSE(GetBooleanSetting(s, k, true)) << stored;
    }
    SaveBooleanSetting(s, k, true);
    EXPECT_EQ(GetSetting(s, k), QStringLiteral("True"));
    SaveBooleanSetting(s, k, false);
    EXPECT_EQ(GetSetting(s, k), QStringLiteral("False"));
}

TEST_F(SettingsStoreTest, ValuesSavedLaterAreSeenAtOnceAndWrittenWithTheirOwnFile)
{
    const QString file = path(QStringLiteral("settings.ini"));
    // Reads the file with a fresh QSettings, bypassing the store, which tells values already
    // written apart from those still waiting.
    auto onDisk = [&file](const char *key) {
        return QSettings(file, QSettings::IniFormat).value(QStringLiteral("Preview/") + QLatin1String(key)).toString();
    };
    SaveSetting(QStringLiteral("Preview"), QStringLiteral("A"), QStringLiteral("now"));
    SaveSettingLater(QStringLiteral("Preview"), QStringLiteral("A"), QStringLiteral("later"));
    SaveSettingLater(QStringLiteral("Preview"), QStringLiteral("B"), QStringLiteral("b"));
    // A waiting value hides the one on disk for reads.
    EXPECT_EQ(GetSetting(QStringLiteral("Preview"), QStringLiteral("A")), QStringLiteral("later"));
    EXPECT_EQ(onDisk("A"), QStringLiteral("now")) << "not written yet";

    // A plain save wins over a waiting one.
    SaveSetting(QStringLiteral("Preview"), QStringLiteral("B"), QStringLiteral("saved"));
    EXPECT_EQ(GetSetting(QStringLiteral("Preview"), QStringLiteral("B")), QStringLiteral("saved"));

    // Switching to another file writes what waits into the file it was saved for.
    setSettingsFilePath(path(QStringLiteral("other.ini")));
    // The other file has no such key, so the empty default comes back; waiting values do not
    // follow a switch of file.
    EXPECT_EQ(GetSetting(QStringLiteral("Preview"), QStringLiteral("A")), QString());
    setSettingsFilePath(file);
    // Back on the first file, both the waiting value and the plain one are on disk, written there
    // when the switch away took place.
    EXPECT_EQ(onDisk("A"), QStringLiteral("later"));
    EXPECT_EQ(onDisk("B"), QStringLiteral("saved"));
}

TEST(SettingsForms, NumbersWithALeadingBlank)
{
    // A blank takes the place a minus sign would hold, so zero and positive numbers get one and
    // negative numbers get none.
    EXPECT_EQ(NumberWithLeadingBlank(24), QStringLiteral(" 24"));
    EXPECT_EQ(NumberWithLeadingBlank(0), QStringLiteral(" 0"));
    EXPECT_EQ(NumberWithLeadingBlank(-1), QStringLiteral("-1"));

    // LeadingNumber skips leading white space and reads a signed number with an optional fraction
    // and exponent, ignoring what follows, so "\t 7px" gives 7. Halves round to even: 2.5 gives 2
    // and 3.5 gives 4. An e without digits ends the number, so 12e gives 12. Values beyond int
    // clamp to its limits. No leading number, including a sign followed by a blank, gives 0.
    const struct {
        const char *text;
        int value;
    } cases[] = {
        {" 1", 1}, {" 0", 0}, {"-1", -1}, {"24", 24}, {"\t 7px", 7}, {" 2.5", 2}, {" 3.5", 4}, {"1e3", 1000},
        {"+5", 5}, {"", 0}, {"abc", 0}, {"- 1", 0}, {".", 0}, {".6", 1}, {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1}, {"12e", 12},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
}
