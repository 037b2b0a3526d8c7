#include "DataFiles.h"

#include "AppError.h"
#include "Database.h"
#include "FilePrivacy.h"
#include "Locator.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace DataFiles {

QString programDirectory() {
    QString directory = qEnvironmentVariable("BELVORN_HOME");
    if (directory.isEmpty())
        directory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!FilePrivacy::makePrivateFolder(directory))
        throw AppError{EngineError::FileNotFound,
                       QStringLiteral("Das Programmverzeichnis '%1' kann nicht angelegt werden.")
                           .arg(QDir::toNativeSeparators(directory))};
    return QDir::toNativeSeparators(QDir(directory).absolutePath());
}

QString fileIn(const QString& directory, const char* baseName) {
    return QDir(directory).filePath(QString::fromLatin1(baseName) + QStringLiteral(".mdb"));
}

bool createOnFirstStart(const QString& programDirectory) {
    const QString locator = QDir(programDirectory).filePath(QString::fromLatin1(Locator::fileName));
    if (QFileInfo::exists(locator))
        return false;
    for (const auto& [baseName, kind] :
         {std::pair{dataBaseName, FileKind::Data}, {queryBaseName, FileKind::Query}}) {
        const QString path = fileIn(programDirectory, baseName);
        if (!QFileInfo::exists(path))
            Database::create(path, kind);
    }
    Database::create(locator, FileKind::Locator);
    return true;
}

} // namespace DataFiles
