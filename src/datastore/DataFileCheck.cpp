#include "DataFileCheck.h"

#include "AppError.h"
#include "Database.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace DataFileCheck {

namespace {
// The engine's file header: the magic text, the user version at 60 and the application id at 68.
constexpr qsizetype headerSize = 100;
constexpr char magic[] = "SQLite format 3";

AppError refused(const QString& path, const QString& reason) {
    return {EngineError::UnrecognisedFormat,
            QStringLiteral("Die Datei '%1' ist keine Datendatei dieses Programms, die es lesen kann: %2")
                .arg(QDir::toNativeSeparators(path), reason)};
}
} // namespace

void requireReadableDataFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw refused(path, QStringLiteral("Sie kann nicht gelesen werden (%1).").arg(file.errorString()));
    const QByteArray header = file.read(headerSize);
    if (header.size() < headerSize || !header.startsWith(QByteArray(magic, sizeof magic)))
        throw refused(path, QStringLiteral("Sie ist keine Datenbankdatei oder sie ist beschädigt."));
    const auto number = [&](int offset) { return qFromBigEndian<qint32>(header.constData() + offset); };
    if (number(68) != Database::applicationId(FileKind::Data))
        throw refused(path,
                      QStringLiteral("Sie wurde von einem anderen Programm oder für einen anderen Zweck "
                                     "angelegt."));
    const int version = number(60);
    const int latest = Database::latestVersion(FileKind::Data);
    if (version > latest)
        throw refused(path, QStringLiteral("Sie stammt von einer neueren Programmversion (Version %1, diese "
                                           "Programmversion kennt Version %2).")
                                .arg(version)
                                .arg(latest));
}

} // namespace DataFileCheck
