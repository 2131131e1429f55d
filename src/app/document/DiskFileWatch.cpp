#include "document/DiskFileWatch.h"

#include <QGuiApplication>

#include "shell/NativePaths.h"

namespace {
// Notices come in bursts (a truncate and a write, a rename and a folder change): they are looked at together
// once the burst is over.
constexpr int kSettleMs = 150;
} // namespace

DiskFileWatch::DiskFileWatch(QObject *parent) : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &DiskFileWatch::check);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DiskFileWatch::noticed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DiskFileWatch::noticed);
    // A file the watcher cannot watch (a name that is no UTF-8, a file system that sends no notices) is looked
    // at when the user comes back to the program, as well as when its window comes to the front.
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                check();
        });
}

void DiskFileWatch::watch(const QString &path, const FileStamp &stamp)
{
    const QString absolute = AbsolutePathAsGiven(path);
    if (absolute != m_path) {
        if (!m_watcher.files().isEmpty())
            m_watcher.removePaths(m_watcher.files());
        if (!m_watcher.directories().isEmpty())
            m_watcher.removePaths(m_watcher.directories());
        m_path = absolute;
    }
    m_stamp = stamp;
    m_told = stamp;
    m_settle.stop();
    rewatch();
}

void DiskFileWatch::noticed()
{
    m_settle.start();
}

void DiskFileWatch::rewatch()
{
    if (m_path.isEmpty())
        return;
    // The watcher takes names as UTF-8 text only: a name with other bytes is not watched (a lossy name could be
    // another file's). Such a file's folder is watched when its own name is UTF-8; either way the stamp is
    // checked again whenever the window comes to the front.
    const QString folder = GetParentPath(AbsolutePathAsGiven(m_path));
    if (!HasNonUtf8Bytes(folder) && !m_watcher.directories().contains(folder) && FolderExists(folder))
        m_watcher.addPath(folder);
    if (!HasNonUtf8Bytes(m_path) && !m_watcher.files().contains(m_path) && IsRegularFile(m_path))
        m_watcher.addPath(m_path);
}

void DiskFileWatch::check()
{
    // The file may be a new one under the old name now.
    rewatch();
    if (m_path.isEmpty())
        return;
    if (FileGoneSince(m_path, m_stamp)) {
        if (m_told.exists)
            emit gone();
        return;
    }
    if (!FileChangedSince(m_path, m_stamp) || !FileChangedSince(m_path, m_told))
        return;
    emit changed();
}
