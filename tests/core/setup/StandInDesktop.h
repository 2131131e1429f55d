#pragma once

// A desktop of its own for a test: HOME, XDG_DATA_HOME and XDG_CONFIG_HOME in a temporary folder, and PATH
// holding only a stand-in xdg-mime that keeps the text/css default in a file there (or fails, or is missing).
// Everything is put back when it goes.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

class StandInDesktop
{
public:
    enum class XdgMime { Working, Failing, Missing };

    explicit StandInDesktop(XdgMime mime = XdgMime::Working)
    {
        for (const char *name : {"PATH", "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS"})
            m_saved[name] = qgetenv(name);
        QDir root(m_folder.path());
        root.mkpath(QStringLiteral("bin"));
        root.mkpath(QStringLiteral("home"));
        qputenv("PATH", QFile::encodeName(root.filePath(QStringLiteral("bin"))));
        qputenv("HOME", QFile::encodeName(root.filePath(QStringLiteral("home"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(root.filePath(QStringLiteral("system"))));
        if (mime != XdgMime::Missing)
            writeScript(mime == XdgMime::Failing);
    }
    ~StandInDesktop()
    {
        for (const auto &[name, value] : m_saved) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
    StandInDesktop(const StandInDesktop &) = delete;
    StandInDesktop &operator=(const StandInDesktop &) = delete;

    // The desktop file the stand-in reports as the text/css default ("" for none yet).
    void setDefault(const QByteArray &desktopFile) { write(QStringLiteral("default"), desktopFile + '\n'); }
    QByteArray currentDefault() const { return read(QStringLiteral("default")).trimmed(); }
    // Every call of the stand-in, one line of arguments each.
    QByteArray calls() const { return read(QStringLiteral("calls")); }

    QString userApplications() const { return QDir(m_folder.path()).filePath(QStringLiteral("data/applications")); }
    QString systemApplications() const
    {
        return QDir(m_folder.path()).filePath(QStringLiteral("system/applications"));
    }
    QString path(const QString &name) const { return QDir(m_folder.path()).filePath(name); }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }
    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    void writeScript(bool failing)
    {
        const QString folder = m_folder.path();
        QByteArray script = "#!/bin/sh\nPATH=/usr/bin:/bin\n"
                            "echo \"$*\" >> '" + QFile::encodeName(folder) + "/calls'\n";
        if (failing) {
            script += "echo 'xdg-mime: no method available' >&2\nexit 3\n";
        } else {
            script += "case \"$1 $2 $3\" in\n"
                      "  'query default text/css') cat '" + QFile::encodeName(folder) + "/default' 2>/dev/null;"
                      " exit 0 ;;\n"
                      "esac\n"
                      "if [ \"$1\" = default ] && [ \"$3\" = text/css ]; then echo \"$2\" > '"
                      + QFile::encodeName(folder) + "/default'; exit 0; fi\n"
                      "exit 1\n";
        }
        write(QStringLiteral("bin/xdg-mime"), script);
        QFile::setPermissions(path(QStringLiteral("bin/xdg-mime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir m_folder;
    std::map<const char *, QByteArray> m_saved;
};
