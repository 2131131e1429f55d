/*
 * Tests three helpers of the settings check. SetDamagedFileAside renames a damaged file to a name
 * built from a given moment, and picks another name when that one is taken. SettingsResetMessage
 * builds the text shown after a repair from a SettingsRepair record, a flag for the layout file
 * and its set-aside path. IsolatedText wraps a name in directional isolate marks only when its
 * characters could reorder the sentence around it. The fixture gives each test its own scratch
 * folder and settings file.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "core/shell/ShellTestSupport.h"
#include "shell/IsolatedText.h"
#include "shell/SettingsCheck.h"

class SettingsCheck : public ShellTest
{
};

TEST_F(SettingsCheck, ADamagedFileGoesAsideUnderAFreeName)
{
    const QDateTime when(QDate(2026, 12, 13), QTime(19, 45, 7), Qt::UTC);
    // Setting two files aside at the same moment forces a clash of names. The first file takes the
    // plain dated name; the second finds that name taken and gets the same name with -2 added.
    for (const QByteArray &content : {QByteArray("first"), QByteArray("second")}) {
        QFile file(path(QStringLiteral("current")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        EXPECT_FALSE(SetDamagedFileAside(path(QStringLiteral("current")), when).isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("current"))));
    QFile first(path(QStringLiteral("current.damaged-20261213-194507")));
    QFile second(path(QStringLiteral("current.damaged-20261213-194507-2")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), "first");
    EXPECT_EQ(second.readAll(), "second");
    // A path with no file behind it gives an empty string rather than a name, so the caller can
    // tell that nothing was moved.
    EXPECT_EQ(SetDamagedFileAside(path(QStringLiteral("missing")), when), QString());
}

TEST_F(SettingsCheck, NothingToSayWhenNothingWasReset)
{
    // A default SettingsRepair with no layout set aside must give an empty message, so nothing is
    // shown when the check changed nothing.
    EXPECT_EQ(SettingsResetMessage(SettingsRepair(), false, QString()), QString());
    SettingsRepair repair;
    repair.resetSettings = {QStringLiteral("Preview/LivePreviewOn")};
    repair.setAsidePath = QStringLiteral("/home/u/.config/q.ini.damaged-1");
    const QString message = SettingsResetMessage(repair, true, QStringLiteral("/home/u/Layouts/current.damaged-1"));
    for (const char *part : {"Preview/LivePreviewOn", "toolbars and palettes", "q.ini.damaged-1", "current.damaged-1"})
        EXPECT_TRUE(message.contains(QLatin1String(part))) << part << " in " << message.toStdString();
}

TEST_F(SettingsCheck, AFileThatCouldNotBeMovedAsideIsNamedAndNotCalledReset)
{
    SettingsRepair repair;
    // Unreadable lines with a path left in place describe a file that could not be moved aside.
    // The message must then name that file and say it stays as it is, without claiming a reset.
    repair.unreadableLines = true;
    repair.leftInPlacePath = QStringLiteral("/home/u/.config/q.ini");
    const QString message = SettingsResetMessage(repair, true, QString());
    EXPECT_FALSE(message.contains(QLatin1String("has reset"))) << message.toStdString();
    for (const char *part : {"q.ini\" and the layout file could not be moved aside", "they are left as they are"})
        EXPECT_TRUE(message.contains(QLatin1String(part))) << part << " in " << message.toStdString();
}

TEST(IsolatedText, OnlyTextThatCouldReorderIsSetApart)
{
    // These are the Unicode first strong isolate and pop directional isolate marks, which bracket
    // any text that gets isolated.
    const QString fsi(QChar(0x2068)), pdi(QChar(0x2069));
    struct Row {
        QString text;
        bool isolated;
        QString inside = QString();   // what stands between the marks when it is not the text itself
    };
    // Left-to-right names, even with accents, blanks or parentheses, come back unchanged, and so
    // does the empty string. Right-to-left letters, an override and a character outside 16 bits
    // get the marks.
    const Row rows[] = {
        {QStringLiteral("style_sheet_1.css"), false},
        {QStringLiteral("café (2).css"), false},
        {QStringLiteral("مرحبا.css"), true},
        {QStringLiteral("שלום.css"), true},
        {QStringLiteral("a") + QChar(0x202E) + QStringLiteral("ssc.exe"), true},  // a right-to-left override
        {QString::fromUcs4(U"\U00010900.css"), true},                               // Phoenician, beyond 16 bits
        {QString(), false},
        // A pop of the name's own would end the run early and put what follows the name inside the name's
        // direction; an isolate the name leaves open would take the closing pop.
        {QStringLiteral("a") + pdi + QStringLiteral("b.css"), true, QStringLiteral("ab.css")},
        {QChar(0x2067) + QStringLiteral("x.css"), true, QChar(0x2067) + QStringLiteral("x.css") + pdi},
        {QChar(0x2067) + QStringLiteral("x") + pdi + pdi + QStringLiteral(".css"), true,
         QChar(0x2067) + QStringLiteral("x") + pdi + QStringLiteral(".css")},
    };
    for (const Row &row : rows) {
        // A null inside means the text itself is expected between the marks. In the last rows a
        // stray pop is dropped: "a", PDI, "b.css" gives FSI "ab.css" PDI. An isolate that is left
        // open gets its PDI added before the closing one.
        const QString inside = row.inside.isNull() ? row.text : row.inside;
        EXPECT_EQ(IsolatedText(row.text), row.isolated ? fsi + inside + pdi : row.text) << row.text.toStdString();
    }
}
