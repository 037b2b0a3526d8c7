#include "Volumes.h"

#include <QDir>
#include <QStorageInfo>

namespace {

bool holdsFiles(const QStorageInfo& volume) {
    static const QList<QByteArray> pseudo{
        "proc",      "sysfs",       "devtmpfs", "devpts", "tmpfs",    "cgroup",     "cgroup2",   "securityfs",
        "debugfs",   "tracefs",     "mqueue",   "pstore", "bpf",      "autofs",     "configfs",  "fusectl",
        "hugetlbfs", "binfmt_misc", "nsfs",     "ramfs",  "efivarfs", "rpc_pipefs", "selinuxfs", "squashfs"};
    if (!volume.isValid() || !volume.isReady() || volume.isReadOnly() ||
        pseudo.contains(volume.fileSystemType()))
        return false;
    const QString root = volume.rootPath();
    for (const char* system : {"/proc", "/sys", "/dev", "/run", "/boot", "/snap"}) {
        const QString prefix = QString::fromLatin1(system);
        if ((root == prefix || root.startsWith(prefix + QLatin1Char('/'))) &&
            !root.startsWith(QStringLiteral("/run/media/")))
            return false;
    }
    return true;
}

bool contains(const QString& root, const QString& path) {
    const QString r = QDir::cleanPath(QDir::fromNativeSeparators(root));
    const QString p = QDir::cleanPath(QDir::fromNativeSeparators(path));
    return p == r || p.startsWith(r.endsWith(QLatin1Char('/')) ? r : r + QLatin1Char('/'));
}

} // namespace

QList<Volumes::Drive> Volumes::drives() const {
    QList<Drive> all;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (holdsFiles(volume))
            all.append({QDir::toNativeSeparators(volume.rootPath()), volume.name()});
    return all;
}

bool Volumes::isReady(const QString& rootPath) const {
    const QStorageInfo volume(rootPath);
    return volume.isValid() && volume.isReady() && QDir(rootPath).isReadable();
}

qint64 Volumes::freeBytes(const QString& folder) const {
    return QStorageInfo(folder).bytesAvailable();
}

Volumes::Drive Volumes::driveOf(const QString& path) const {
    const QList<Drive> all = drives();
    Drive best = all.value(0);
    qsizetype longest = -1;
    for (const Drive& drive : all)
        if (contains(drive.rootPath, path) && drive.rootPath.size() > longest) {
            best = drive;
            longest = drive.rootPath.size();
        }
    return best;
}

QString Volumes::caption(const Drive& drive) {
    return drive.name.isEmpty() ? drive.rootPath
                                : drive.rootPath + QStringLiteral("  [") + drive.name + QLatin1Char(']');
}
