#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "shell/SettingsStore.h"

#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    QString shown = text;
    shown.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    shown.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    *os << '"' << shown.toStdString() << '"';
}

// A test with its own settings file and a scratch folder, both gone afterwards.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { setSettingsFilePath(dir.filePath(QStringLiteral("settings.ini"))); }
    void TearDown() override
    {
        // Temporary files the test made in the shared private folder go with it.
        const QString own = GetSetting(QStringLiteral("Preview"), QStringLiteral("OwnTempFiles"));
        // Each entry is the file's path, then what else is recorded about it after a record separator.
        for (const QString &entry : own.split(QStringLiteral("^^^"), Qt::SkipEmptyParts))
            QFile::remove(entry.section(QChar(0x1E), 0, 0));
        setSettingsFilePath(QString());
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString p = path(name);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(p);
        f.write(bytes);
        return p;
    }

    static QByteArray readFile(const QString &p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};
