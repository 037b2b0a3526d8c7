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

void makePrivate(const QString& file) {
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace FilePrivacy
