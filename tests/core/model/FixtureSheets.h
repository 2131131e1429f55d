#pragma once

// The style sheets under tests/data/sheets, in name order: real-world constructs the model's property tests run
// every sheet through.
#include <QDir>
#include <QFile>
#include <QStringList>

inline QStringList fixtureSheets()
{
    QStringList texts;
    const QDir dir(QStringLiteral(QUENLITH_TEST_DATA "/sheets"));
    for (const QString &name : dir.entryList({QStringLiteral("*.css")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            texts.append(QString::fromUtf8(file.readAll()));
    }
    return texts;
}
