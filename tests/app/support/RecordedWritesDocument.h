#pragma once

// The document behind a test window that stands in for the style sheet window: one rule with the caret inside
// it, and every declaration the palettes or the bar write into it recorded in order (an empty value: taken out).

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

#include "document/SheetDocument.h"

class RecordedWritesDocument : public SheetDocument
{
public:
    explicit RecordedWritesDocument(const QString &text = QStringLiteral("p { }"))
    {
        load(text);
        setCaret(text.indexOf(QLatin1Char('{')) + 1);
        connect(this, &SheetDocument::declarationWritten, this, [this](const QString &name, const QString &value) {
            writes << qMakePair(name, value);
            if (onWrite)
                onWrite(name, value);
        });
    }

    QList<QPair<QString, QString>> writes;
    // Runs inside every write, after it is recorded.
    std::function<void(const QString &, const QString &)> onWrite;
};
