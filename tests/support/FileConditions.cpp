/*
 * Sets up two conditions that file tests cannot get otherwise, each held for the lifetime of one
 * object. OrdinaryAccount lets a test run as root meet permission checks: it hands a directory
 * tree to the `nobody` ids, drops the effective ids, and its destructor takes root back. SmallDisk
 * mounts a size-limited tmpfs on a temporary directory and unmounts it in its destructor.
 * fillLeaving then writes a filler file into that mount until little space is free.
 */
#include "FileConditions.h"

#include <QFile>
#include <QProcess>
#include <QStorageInfo>

#include <filesystem>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
constexpr int nobody = 65534;
}

OrdinaryAccount::OrdinaryAccount(const QString& directory) {
#ifdef Q_OS_UNIX
    if (::geteuid() != 0)
        return;
    // With the default replace option the top directory gets exactly owner read, write and execute
    // (0700).
    std::filesystem::permissions(directory.toStdString(), std::filesystem::perms::owner_all);
    // Every chown happens before the ids change, since only root may give files away.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory.toStdString()))
        [[maybe_unused]] const int changed = ::chown(entry.path().c_str(), nobody, nobody);
    [[maybe_unused]] const int changed = ::chown(directory.toLocal8Bit().constData(), nobody, nobody);
    // The group id goes first, because after the user id drops the process may no longer change
    // groups. Saved ids stay 0 so the destructor can switch back.
    m_switched = ::setresgid(nobody, nobody, 0) == 0 && ::setresuid(nobody, nobody, 0) == 0;
#else
    Q_UNUSED(directory);
#endif
}

OrdinaryAccount::~OrdinaryAccount() {
#ifdef Q_OS_UNIX
    // The user id comes back first, since restoring the group needs root again.
    if (m_switched && (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0))
        qFatal("cannot take root back");
#endif
}

SmallDisk::SmallDisk(int megabytes) {
    if (!m_dir.isValid())
        return;
    // "size=%1m" is in mebibytes: megabytes 8 gives "size=8m,mode=0700".
    m_mounted = QProcess::execute(QStringLiteral("mount"),
                                  {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                   QStringLiteral("size=%1m,mode=0700").arg(megabytes),
                                   QStringLiteral("tmpfs"), m_dir.path()}) == 0;
}

SmallDisk::~SmallDisk() {
    if (m_mounted)
        QProcess::execute(QStringLiteral("umount"), {m_dir.path()});
}

void SmallDisk::fillLeaving(qint64 bytes) {
    QFile filler(file(QStringLiteral("filler")));
    filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    // Free space is queried again after each unbuffered write. With 200000 free and bytes 10000,
    // the first piece is 65536.
    for (qint64 free = 0; (free = QStorageInfo(path()).bytesAvailable()) > bytes;) {
        const qint64 piece = std::min<qint64>(free - bytes, 64 * 1024);
        if (filler.write(QByteArray(piece, 'x')) != piece)
            break;
    }
}
