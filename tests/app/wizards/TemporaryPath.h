#pragma once

// A PATH holding only what a test puts there, for the helper editors a text wizard offers to open a page in.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace wizardtest {

// A PATH holding only what the test puts there, restored afterwards.
class TemporaryPath
{
public:
    TemporaryPath() : m_old(qgetenv("PATH")) { qputenv("PATH", m_bin.path().toLocal8Bit()); }
    ~TemporaryPath() { qputenv("PATH", m_old); }
    // An editor that writes the number of its arguments and then each argument, one a line, into `record`.
    QString addRecordingEditor(const QString &name, const QString &record)
    {
        const QString path = m_bin.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record.toLocal8Bit() + ".part'\n/bin/mv '" +
                   record.toLocal8Bit() + ".part' '" + record.toLocal8Bit() + "'\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

private:
    QTemporaryDir m_bin;
    QByteArray m_old;
};

} // namespace wizardtest
