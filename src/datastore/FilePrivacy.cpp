#include "FilePrivacy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace FilePrivacy {

bool makePrivateFolder(const QString& folder) {
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void restrictNewFiles(bool sharedDataDirectory) {
#ifdef Q_OS_UNIX
    ::umask(sharedDataDirectory ? S_IRWXO : (S_IRWXG | S_IRWXO));
#else
    Q_UNUSED(sharedDataDirectory);
#endif
}

bool ownerOnly(QFileDevice& file) {
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

void makePrivate(const QString& file) {
    // Only group and others lose their rights; a file the user made read-only stays read-only.
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions now = QFile::permissions(file);
    if (now & ~owner & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser))
        QFile::setPermissions(file, now & (owner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser));
}

} // namespace FilePrivacy
