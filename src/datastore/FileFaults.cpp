#include "FileFaults.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

#include <sqlite3.h>

namespace FileFaults {

namespace {

// The engine's number for a path that leads to no file: a folder, or a folder that is not there.
constexpr int invalidPath = 3044;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString folderOf(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

QString megabytes(qint64 bytes) {
    return QLocale(QLocale::German, QLocale::Germany).toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) +
           QStringLiteral(" MB");
}

// Writable for this account, not only by the permission bits: a read-only mount says no to everyone.
bool folderWritable(const QString& folder) {
    if (!QFileInfo(folder).isWritable())
        return false;
    return !QStorageInfo(folder).isReadOnly();
}

} // namespace

qint64 freeBytesAt(const QString& path) {
    return QStorageInfo(folderOf(path)).bytesAvailable();
}

AppError diskFull(const QString& path, qint64 neededBytes) {
    const QString folder = native(folderOf(path));
    QString text =
        QStringLiteral("Auf dem Datenträger mit dem Ordner '%1' ist nicht genügend Platz frei, um die "
                       "Datei '%2' zu schreiben (frei: %3")
            .arg(folder, QFileInfo(path).fileName(), megabytes(qMax<qint64>(0, freeBytesAt(path))));
    if (neededBytes > 0)
        text += QStringLiteral(", benötigt: etwa %1").arg(megabytes(neededBytes));
    text += QStringLiteral("). Bitte schaffen Sie Platz und starten Sie den Vorgang erneut.");
    return {EngineError::DiskFull, text};
}

AppError locked(const QString& path) {
    return {EngineError::Locked,
            QStringLiteral(
                "Die Datei '%1' ist zurzeit von einer anderen Arbeitsstation gesperrt. Bitte versuchen "
                "Sie es in einem Augenblick noch einmal.")
                .arg(native(path))};
}

AppError cannotWrite(const QString& path, const QString& systemText) {
    const QFileInfo info(path);
    if (info.isDir())
        return {
            invalidPath,
            QStringLiteral("'%1' ist ein Ordner; eine Datei kann nicht an seine Stelle geschrieben werden. "
                           "Bitte wählen Sie einen Dateinamen.")
                .arg(native(path))};
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return {invalidPath,
                QStringLiteral("Den Ordner '%1' gibt es nicht; die Datei '%2' kann dort nicht geschrieben "
                               "werden.")
                    .arg(native(folder), info.fileName())};
    if (info.exists() && !info.isWritable())
        return {
            EngineError::ReadOnly,
            QStringLiteral("Die Datei '%1' ist schreibgeschützt; Änderungen können nicht gespeichert werden.")
                .arg(native(path))};
    if (!folderWritable(folder))
        return {
            EngineError::ReadOnly,
            QStringLiteral("Der Ordner '%1' ist schreibgeschützt; die Datei '%2' kann dort nicht geschrieben "
                           "werden.")
                .arg(native(folder), info.fileName())};
    if (freeBytesAt(path) < 64 * 1024)
        return diskFull(path);
    return {EngineError::Unspecified,
            QStringLiteral("Die Datei '%1' kann nicht geschrieben werden%2")
                .arg(native(path),
                     systemText.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + systemText)};
}

AppError fromEngineCode(int code, const QString& path) {
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return locked(path);
    case SQLITE_FULL:
        return diskFull(path);
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return cannotWrite(path, QStringLiteral("die Datei ist nur zum Lesen geöffnet"));
    case SQLITE_CANTOPEN:
        return cannotWrite(path, QStringLiteral("die Datei lässt sich nicht öffnen"));
    case SQLITE_IOERR:
        return cannotWrite(path, QStringLiteral("Fehler beim Zugriff auf den Datenträger"));
    default:
        return {};
    }
}

} // namespace FileFaults
