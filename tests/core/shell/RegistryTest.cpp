#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/shell/ShellTestSupport.h"
#include "shell/Registry.h"

using RegistryTest = ShellTest;

TEST_F(RegistryTest, ValuesRoundTripUnderTheirKey)
{
    const QString command = QStringLiteral("CSSfile\\shell\\open\\command");
    CreateNewKey(RegistryRoot::ClassesRoot, command);
    SetKeyValue(RegistryRoot::ClassesRoot, command, QString(), QStringLiteral("\"/opt/my apps/quenlith\" \"%1\""),
                REG_SZ);
    SetKeyValue(RegistryRoot::ClassesRoot, command, QStringLiteral("Count"), 42, REG_DWORD);
    SetKeyValue(RegistryRoot::ClassesRoot, command, QStringLiteral("Zero"), QStringLiteral("ends in NUL") + QChar(0),
                REG_SZ);

    EXPECT_EQ(QueryValue(RegistryRoot::ClassesRoot, command, QString()),
              QVariant(QStringLiteral("\"/opt/my apps/quenlith\" \"%1\"")));
    EXPECT_EQ(QueryValue(RegistryRoot::ClassesRoot, QStringLiteral("cssfile\\Shell\\OPEN\\command\\"), QString()),
              QVariant(QStringLiteral("\"/opt/my apps/quenlith\" \"%1\"")))
        << "key paths compare without regard to case";
    const QVariant count = QueryValue(RegistryRoot::ClassesRoot, command, QStringLiteral("count"));
    EXPECT_EQ(count.typeId(), QMetaType::Int);
    EXPECT_EQ(count.toInt(), 42);
    EXPECT_EQ(QueryValue(RegistryRoot::ClassesRoot, command, QStringLiteral("Zero")).toString(),
              QStringLiteral("ends in NUL") + QChar(0));

    // Keys of another root, and keys above, are separate.
    EXPECT_FALSE(QueryValue(RegistryRoot::CurrentUser, command, QString()).isValid());
    EXPECT_FALSE(QueryValue(RegistryRoot::ClassesRoot, QStringLiteral("CSSfile\\shell\\open"), QString()).isValid());
    RegistryKey parent;
    EXPECT_TRUE(OpenKey(RegistryRoot::ClassesRoot, QStringLiteral("CSSfile\\shell"), &parent))
        << "creating a key creates the keys above it";
}

TEST_F(RegistryTest, MissingKeysValuesAndOtherTypes)
{
    const QString key = QStringLiteral("CSSfile\\DefaultIcon");
    SetKeyValue(RegistryRoot::ClassesRoot, key, QString(), QStringLiteral("x"), REG_SZ);
    EXPECT_FALSE(QueryValue(RegistryRoot::ClassesRoot, key, QString()).isValid())
        << "writing does not create a missing key";
    RegistryKey open;
    EXPECT_FALSE(OpenKey(RegistryRoot::ClassesRoot, key, &open));
    EXPECT_FALSE(OpenKey(RegistryRoot::ClassesRoot, QString(), &open));

    CreateNewKey(RegistryRoot::ClassesRoot, key);
    ASSERT_TRUE(OpenKey(RegistryRoot::ClassesRoot, key, &open));
    EXPECT_FALSE(QueryValue(RegistryRoot::ClassesRoot, key, QStringLiteral("none")).isValid());
    EXPECT_EQ(SetValueEx(open, QStringLiteral("bin"), REG_BINARY, QByteArray("\x01\x02")), kRegistrySuccess);
    EXPECT_FALSE(QueryValue(RegistryRoot::ClassesRoot, key, QStringLiteral("bin")).isValid())
        << "other types are neither written nor read";

    QVariant value(QStringLiteral("untouched"));
    EXPECT_EQ(QueryValueEx(open, QStringLiteral("none"), value), kRegistryNotFound);
    EXPECT_EQ(value, QVariant(QStringLiteral("untouched")));
    EXPECT_EQ(SetValueEx(open, QStringLiteral("v"), REG_SZ, QStringLiteral("text")), kRegistrySuccess);
    EXPECT_EQ(QueryValueEx(open, QStringLiteral("v"), value), kRegistrySuccess);
    EXPECT_EQ(value, QVariant(QStringLiteral("text")));
    // A value name holding "\" does not reach into another key.
    SetKeyValue(RegistryRoot::ClassesRoot, QStringLiteral("CSSfile"), QStringLiteral("DefaultIcon\\v"),
                QStringLiteral("other"), REG_SZ);
    EXPECT_EQ(QueryValue(RegistryRoot::ClassesRoot, key, QStringLiteral("v")), QVariant(QStringLiteral("text")));
}

TEST_F(RegistryTest, FileDescriptionsFromDesktopEntries)
{
    const QString bin = writeFile(QStringLiteral("bin/fancy-browser"), "#!/bin/sh\n");
    QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString alias = path(QStringLiteral("bin/fb"));
    ASSERT_TRUE(QFile::link(bin, alias));
    writeFile(QStringLiteral("apps/helper.desktop"),
              ("[Desktop Entry]\nName=Fancy Helper\nNoDisplay=true\nExec=" + bin + " --helper\n").toUtf8());
    writeFile(QStringLiteral("apps/sub/fancy.desktop"),
              ("[Desktop Entry]\nName=Fancy Browser\nExec=\"" + alias + "\" %u\n[Desktop Action new]\nName=New\n")
                  .toUtf8());
    writeFile(QStringLiteral("apps/broken.desktop"), "no group at all\nName=Broken\nExec=" + bin.toUtf8() + "\n");
    const QStringList folders{path(QStringLiteral("apps"))};

    EXPECT_EQ(GetFileDescription(bin, folders), QStringLiteral("Fancy Browser"))
        << "a visible entry starting the same program, through a link";
    EXPECT_EQ(GetFileDescription(path(QStringLiteral("bin/opera")), folders), QStringLiteral("opera"));
    EXPECT_EQ(GetFileDescription(QString(), folders), QString());
    QFile::remove(path(QStringLiteral("apps/sub/fancy.desktop")));
    EXPECT_EQ(GetFileDescription(bin, folders), QStringLiteral("Fancy Helper"));
}
