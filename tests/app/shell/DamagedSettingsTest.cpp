// Settings and layout files that cannot be read, as the program meets them when main() starts it: the damaged
// file is kept under another name, the start says once what was reset, and everything that can be read stays,
// the recent files above all.

#include "ProgramFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>

#include "platform/DockStudio.h"
#include "shell/RecentFiles.h"

namespace {

using namespace programtest;

// Starts the whole program the way main() does, damages its layout or settings file between
// starts, and reads what the start reports in messages and what it writes back at its close.
class DamagedSettings : public ProgramFixture
{
protected:
    // The layout file lies under the test's temporary folder, so every start in one test reads and
    // writes the same file.
    QString layoutPath() const { return tempPath(QStringLiteral("Layouts/current")); }

    // The damaged copies kept beside the file.
    static QStringList keptBeside(const QString &path)
    {
        // Matches only plain files in the same folder whose names begin with the file's own name
        // followed by ".damaged-", so the copies kept for the layout and for the settings are
        // counted apart.
        const QFileInfo info(path);
        QStringList kept;
        for (const QString &name : info.dir().entryList({info.fileName() + QStringLiteral(".damaged-*")}, QDir::Files))
            kept << info.dir().filePath(name);
        return kept;
    }

    // The generator is seeded, so each run damages a file with the same bytes; bounded(256) gives
    // every value from 0 to 255.
    static QByteArray randomBytes(int count, quint32 seed)
    {
        QRandomGenerator random(seed);
        QByteArray bytes(count, '\0');
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        return bytes;
    }

    // Creates the folder first so a file that was never written can still be damaged, and
    // truncates so shorter damage, down to the empty case, replaces the whole old content.
    static void overwrite(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // The program is closed before it is released, so its close runs and writes the layout and
    // settings; the following start() then builds a new program that reads them.
    void closeProgram()
    {
        program->close();
        program.reset();
        settle();
    }
};

TEST_F(DamagedSettings, AnUnreadableLayoutIsKeptAsideAndSaidAndTheRecentFilesStay)
{
    // Two starts, with one and then two, leave the recent list as {two, one}, newest first, and
    // leave a sound layout file on disk.
    const QString one = writeFile(QStringLiteral("one.css"), "a {}\n");
    const QString two = writeFile(QStringLiteral("two.css"), "b {}\n");
    start(one);
    closeProgram();
    start(two);
    closeProgram();
    // The sound layout is read once so one damage can be made from its first half.
    QFile saved(layoutPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray whole = saved.readAll();
    saved.close();

    struct Damage {
        const char *name;
        QByteArray bytes;
    };
    // The empty case writes a file of zero bytes, not a missing one.
    const Damage damages[] = {
        {"random bytes", randomBytes(1000, 67)},
        {"cut in the middle", whole.left(whole.size() / 2)},
        {"empty", QByteArray()},
    };
    for (const Damage &damage : damages) {
        SCOPED_TRACE(damage.name);
        // Copies kept by the previous case are removed, so exactly one copy is expected after this
        // start.
        for (const QString &old : keptBeside(layoutPath()))
            QFile::remove(old);
        overwrite(layoutPath(), damage.bytes);
        messages.clear();
        start();

        // One start reports the reset once, however the file is broken.
        ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
        EXPECT_TRUE(messages.first().contains(QStringLiteral("toolbars and palettes")))
            << messages.first().toStdString();
        const QStringList kept = keptBeside(layoutPath());
        ASSERT_EQ(kept.size(), 1);
        // The message names the path of the copy it kept.
        EXPECT_TRUE(messages.first().contains(kept.first())) << messages.first().toStdString();
        // The copy holds the damaged bytes unchanged.
        EXPECT_EQ(readFile(kept.first()), damage.bytes);
        // The recent files, read from the settings and not from the layout, are still listed
        // newest first.
        EXPECT_EQ(program->dsMain()->listTool(QStringLiteral("MRUFileList"))->texts(), (QStringList{two, one}));
        // The Standard arrangement: every toolbar is there.
        EXPECT_TRUE(program->dsMain()->isCommandBarVisible(QStringLiteral("Standard")));

        // The next start reads the layout written at this one's end, and says nothing.
        closeProgram();
        messages.clear();
        // This start reads the layout written at the last close and makes no second copy.
        start();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
        EXPECT_EQ(keptBeside(layoutPath()).size(), 1);
        closeProgram();
    }
}

TEST_F(DamagedSettings, UnreadableSettingsAreResetAndSaidAndTheReadableOnesKept)
{
    const QString sheet = writeFile(QStringLiteral("kept.css"), "a {}\n");
    // The recent file is flushed to disk, so the sound bytes read next already hold it.
    SaveRecentFiles({sheet});
    FlushPendingSettings();
    QFile file(settingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray sound = file.readAll();
    file.close();

    struct Damage {
        const char *name;
        QByteArray bytes;
        // Each text listed here must appear in the single message.
        QStringList said;       // in the one message
        // The window state expected after the start; where the maximised setting cannot be read,
        // true is expected.
        bool maximised;
    };
    // In the first case MainLeft=1500 is readable and goes unnamed, while the two unreadable
    // values are named by section and key; in the second, MainHeight=6000 is not named but
    // MainWidth=abc is.
    const Damage damages[] = {
        {"garbage values",
         sound + "\n[Settings]\nMaximized=garbage\nMainLeft=1500\n[Preview]\nLivePreviewOn=x7#\n",
         {"Settings/Maximized", "Preview/LivePreviewOn"}, true},
        {"a broken section and a stray line",
         sound + "\n[Editing\nPreferredUnits=px\n\x01\x02 no setting\n[Settings]\nMaximized=False\n"
                 "MainWidth=abc\nMainHeight=6000\n",
         {"Settings/MainWidth", "no settings"}, false},
        {"random bytes after the readable lines", sound + "\n" + randomBytes(1000, 68), {"no settings"}, true},
        {"cut inside a section header", sound + "\n[Sett", {"no settings"}, true},
        // Lines that read as a key without a name, or as a value of no type.
        {"a value without a name", sound + "\n[Settings]\n=5\n[Editing]\nGone=@Invalid()\n", {"no settings"}, true},
    };
    for (const Damage &damage : damages) {
        SCOPED_TRACE(damage.name);
        for (const QString &old : keptBeside(settingsFilePath()))
            QFile::remove(old);
        overwrite(settingsFilePath(), damage.bytes);
        messages.clear();
        // Each case starts from its own damaged file and an empty list of messages.
        start();

        ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
        for (const QString &part : damage.said)
            EXPECT_TRUE(messages.first().contains(part)) << messages.first().toStdString();
        const QStringList kept = keptBeside(settingsFilePath());
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(readFile(kept.first()), damage.bytes);
        EXPECT_TRUE(messages.first().contains(kept.first())) << messages.first().toStdString();

        // What could be read is what the program uses: no first-run wizard (it is done), the recent file.
        EXPECT_TRUE(GetSetupWizardCompleted());
        // The recent file comes from the readable part of the file, before the damage.
        EXPECT_EQ(program->dsMain()->listTool(QStringLiteral("MRUFileList"))->texts(), QStringList{sheet});
        EXPECT_EQ(bool(program->windowState() & Qt::WindowMaximized), damage.maximised);
        // An unreadable LivePreviewOn, as in the first case, leaves live preview on.
        EXPECT_EQ(program->dsMain()->toolChecked(QStringLiteral("miPLivePreview")), 1);

        // Nothing unreadable is written back at the end.
        closeProgram();
        // The file written at the close is read back as INI; NoError means it parses.
        QSettings after(settingsFilePath(), QSettings::IniFormat);
        EXPECT_EQ(after.status(), QSettings::NoError);
        // Values are written back in the form the program stores them, such as "True".
        EXPECT_EQ(after.value(QStringLiteral("Preview/LivePreviewOn")).toString(), QStringLiteral("True"));
        const QString maximised = after.value(QStringLiteral("Settings/Maximized")).toString();
        EXPECT_TRUE(maximised == QLatin1String("True") || maximised == QLatin1String("False")) << maximised.toStdString();
        bool number = false;
        // MainWidth is written back as a number even when the damaged file held "abc".
        after.value(QStringLiteral("Settings/MainWidth")).toString().toDouble(&number);
        EXPECT_TRUE(number);
        // Nothing but settings as the program stores them: a section, a name, a text.
        for (const QString &key : after.allKeys()) {
            // One slash per key means each key has a section and a name, so lines such as "=5" are
            // not carried over.
            EXPECT_EQ(key.count(u'/'), 1) << key.toStdString();
            EXPECT_FALSE(key.startsWith(u'/') || key.endsWith(u'/')) << key.toStdString();
            EXPECT_TRUE(after.value(key).isValid()) << key.toStdString();
        }
        const QByteArray written = readFile(settingsFilePath());
        // QSettings puts keys that have no section under [General]; neither that section nor an
        // @Invalid value may be written.
        EXPECT_FALSE(written.contains("@Invalid") || written.contains("[General]")) << written.toStdString();
    }
}

TEST_F(DamagedSettings, ASoundSettingsFileIsLeftAlone)
{
    // The values hold a leading space, a line break, a semicolon, an equals sign and a bracket,
    // which INI must escape; reading them must not count as damage.
    SaveSetting(QStringLiteral("Settings"), QStringLiteral("Maximized"), QStringLiteral("false"));
    SaveSetting(QStringLiteral("Settings"), QStringLiteral("MainLeft"), QStringLiteral("1500"));
    SaveSetting(QStringLiteral("Editors"), QStringLiteral("AutoSelectEditors"), QStringLiteral(" 0"));
    SaveSetting(QStringLiteral("Formatting"), QStringLiteral("PropertySeparator"), QStringLiteral("\n  ; x=y [z"));
    start();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(keptBeside(settingsFilePath()).isEmpty());
    // The value with the special characters comes back exactly as it was saved.
    EXPECT_EQ(GetSetting(QStringLiteral("Formatting"), QStringLiteral("PropertySeparator")),
              QStringLiteral("\n  ; x=y [z"));
}

} // namespace
