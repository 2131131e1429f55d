#pragma once

#include <QStringList>
#include <QWidget>

#include "properties/EditorFlags.h"
#include "properties/ValueEditor.h"

// A host that records what its value editor reports, and drops the reports while the shared flags are up,
// as every real host does.
struct RecordingValueHost : QWidget, ValueEditorHost {
    void PropertyHasChanged(const QString &value, int propertyNumber) override
    {
        if (sharedEditorFlags().Busy())
            return;
        changes << value;
        numbers << propertyNumber;
    }
    void PropertyHasFocus(int propertyNumber) override { focused << propertyNumber; }
    QString last() const { return changes.isEmpty() ? QStringLiteral("<none>") : changes.last(); }

    QStringList changes;
    QList<int> numbers;
    QList<int> focused;
};
