#include "document/DiskFileWatch.h"

#include <QFileInfo>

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
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!m_watcher.directories().contains(folder) && QFileInfo(folder).isDir())
        m_watcher.addPath(folder);
    if (!m_watcher.files().contains(m_path) && QFileInfo(m_path).isFile())
        m_watcher.addPath(m_path);
}

void DiskFileWatch::check()
{
    // The file may be a new one under the old name now.
    rewatch();
    if (m_path.isEmpty() || !FileChangedSince(m_path, m_stamp) || !FileChangedSince(m_path, m_told))
        return;
    emit changed();
}
