#pragma once

// Ways for a test to make the file system fail as it does for users: a tiny disk that fills up, a limit on the
// size of files, and the permission checks that an administrator's process normally skips.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <linux/capability.h>
#include <linux/fs.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// A small file system of its own (tmpfs) mounted on a folder for the test's lifetime. Mounting needs the
// administrator's rights; `reason` says why there is none otherwise.
class SmallFileSystem
{
public:
    SmallFileSystem(const QString &folder, int kilobytes) : m_folder(folder)
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
        if (::mount("quenlith-test", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0)
            m_mounted = true;
        else
            m_reason = QStringLiteral("a small file system cannot be mounted here (%1); the test needs to run as "
                                      "root with the right to mount")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return m_mounted; }
    std::string reason() const { return m_reason.toStdString(); }
    QString path(const QString &name) const { return QDir(m_folder).filePath(name); }

    // Takes every block that is left, so the next write that needs space fails.
    void fill()
    {
        QFile filler(path(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1) {
        }
    }

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_reason;
};

// Files may grow no larger than the limit while this lives (writes past it fail with EFBIG).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// While this lives, file permissions hold for this thread even when the test runs as the administrator (who
// could otherwise read and write everything): the capabilities that skip the checks are set aside.
class PermissionChecksEnforced
{
public:
    PermissionChecksEnforced()
    {
        if (::geteuid() != 0)
            return;
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~PermissionChecksEnforced()
    {
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    PermissionChecksEnforced(const PermissionChecksEnforced &) = delete;
    PermissionChecksEnforced &operator=(const PermissionChecksEnforced &) = delete;

    // Whether permissions now hold (always for an ordinary user).
    bool holding() const { return ::geteuid() != 0 || m_lowered; }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

// Paths that cannot be opened as style sheets, made in `folder`, each with the cause the program names: a missing
// file, a folder, a pipe, a device and a file nobody may read (which binds the administrator only while
// PermissionChecksEnforced lives).
struct UnopenablePath {
    QString path;
    QString cause;
};

inline QList<UnopenablePath> makeUnopenablePaths(const QString &folder)
{
    const QDir dir(folder);
    const QString subfolder = dir.filePath(QStringLiteral("folder.css"));
    QDir().mkpath(subfolder);
    const QString fifo = dir.filePath(QStringLiteral("pipe.css"));
    ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
    const QString secret = dir.filePath(QStringLiteral("secret.css"));
    QFile file(secret);
    if (file.open(QIODevice::WriteOnly))
        file.write("p { color: red }\n");
    file.close();
    ::chmod(QFile::encodeName(secret).constData(), 0200);
    return {
        {dir.filePath(QStringLiteral("gone.css")), QStringLiteral("it can't be found")},
        {subfolder, QStringLiteral("it is a folder")},
        {fifo, QStringLiteral("it is a pipe, not a file")},
        {QStringLiteral("/dev/zero"), QStringLiteral("it is a device, not a file")},
        {secret, QStringLiteral("you may not read it")},
    };
}

// Ways to make a folder that may not be written, even by the administrator, each for as long as the test wants it
// (a child process may make it, its parent undo it). False, with the reason in `why`, where this machine cannot.
namespace unwritable {

// The folder's immutable attribute (chattr +i): nothing in it may be made, removed or renamed.
inline bool setImmutable(const QString &folder, bool on, QString *why = nullptr)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (why)
            *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (!done && why)
        *why = QStringLiteral("this file system keeps no immutable attribute here (%1)")
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
    ::close(fd);
    return done;
}

// The folder mounted over itself, read-only.
inline bool mountReadOnly(const QString &folder, QString *why = nullptr)
{
    const QByteArray native = QFile::encodeName(folder);
    if (::mount(native.constData(), native.constData(), nullptr, MS_BIND, nullptr) != 0) {
        if (why)
            *why = QStringLiteral("a folder cannot be mounted here (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (::mount(nullptr, native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        if (why)
            *why = QStringLiteral("a folder cannot be made read-only here (%1)")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
        ::umount2(native.constData(), MNT_DETACH);
        return false;
    }
    return true;
}

inline void unmount(const QString &folder)
{
    ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}

} // namespace unwritable
