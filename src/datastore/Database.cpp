#include "Database.h"

#include "AppError.h"
#include "FileFaults.h"
#include "InitialData.h"
#include "SearchIndex.h"
#include "SortKeys.h"
#include "Sql.h"
#include "SqlFunctions.h"
#include "TableDefinitions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QThread>
#include <QUuid>

namespace {

struct KindInfo {
    qint32 applicationId;
    const char* resourceDir;
};

KindInfo info(FileKind kind) {
    switch (kind) {
    case FileKind::Data:
        return {0x424c5644, ":/sql/data"}; // "BLVD"
    case FileKind::Locator:
        return {0x424c564c, ":/sql/locator"}; // "BLVL"
    case FileKind::Query:
        return {0x424c5651, ":/sql/query"}; // "BLVQ"
    }
    return {};
}

QStringList migrationFiles(FileKind kind) {
    QDir dir(QString::fromLatin1(info(kind).resourceDir));
    QStringList files = dir.entryList({QStringLiteral("[0-9][0-9][0-9]_*.sql")}, QDir::Files, QDir::Name);
    for (QString& file : files)
        file = dir.filePath(file);
    return files;
}

QString readResource(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError{EngineError::Unspecified, QStringLiteral("Interne Datei '%1' fehlt.").arg(name)};
    return QString::fromUtf8(file.readAll());
}

AppError notOurs(const QString& path, const QString& reason) {
    return {EngineError::UnrecognisedFormat,
            QStringLiteral("Die Datei '%1' ist keine gültige Belvorn-Datei: %2")
                .arg(QDir::toNativeSeparators(path), reason)};
}

} // namespace

Database::Database(const QString& path, FileKind kind)
    : m_path(path)
    , m_kind(kind)
    , m_connectionName(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
}

Database::Database(Database&& other) noexcept
    : m_path(std::move(other.m_path))
    , m_kind(other.m_kind)
    , m_connectionName(std::move(other.m_connectionName))
    , m_db(std::move(other.m_db)) {
    other.m_connectionName.clear();
    other.m_db = QSqlDatabase();
}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        close();
        m_path = std::move(other.m_path);
        m_kind = other.m_kind;
        m_connectionName = std::move(other.m_connectionName);
        m_db = std::move(other.m_db);
        other.m_connectionName.clear();
        other.m_db = QSqlDatabase();
    }
    return *this;
}

Database::~Database() {
    close();
}

void Database::close() {
    if (m_connectionName.isEmpty())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
}

void Database::connect() {
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(m_path);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    if (!m_db.open())
        throw AppError{EngineError::FileNotFound,
                       QStringLiteral("Die Datei '%1' kann nicht geöffnet werden: %2")
                           .arg(QDir::toNativeSeparators(m_path), m_db.lastError().text())};
    SqlFunctions::registerOn(m_db);
    SortKeys::registerOn(m_db);
    // The rows of a screen lie on pages of their own in a large file (a week's appointments, one page each):
    // 32 MiB of cache keeps those a user goes back to, where the engine's 2 MiB keep a few hundred pages. A
    // file that is no data file fails here too; the check that follows names its fault.
    QSqlQuery(QStringLiteral("PRAGMA cache_size = -32768"), m_db);
}

int Database::latestVersion(FileKind kind) {
    return int(migrationFiles(kind).size());
}

qint32 Database::applicationId(FileKind kind) {
    return info(kind).applicationId;
}

int Database::schemaVersion() const {
    return Sql::scalar(m_db, QStringLiteral("PRAGMA user_version")).toInt();
}

void Database::checkAndMigrate() {
    qint32 applicationId = 0;
    int version = 0;
    int objects = 0;
    try {
        applicationId = Sql::scalar(m_db, QStringLiteral("PRAGMA application_id")).toInt();
        version = schemaVersion();
        objects = Sql::scalar(m_db, QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt();
    } catch (const AppError& error) {
        // A file that cannot be read for its place (locked, read-only folder) is not a damaged file.
        if (error.number == EngineError::Locked || error.number == EngineError::ReadOnly ||
            error.number == EngineError::DiskFull)
            throw;
        throw notOurs(m_path, QStringLiteral("Das Dateiformat ist unbekannt oder die Datei ist beschädigt."));
    }

    const KindInfo kind = info(m_kind);
    const bool empty = applicationId == 0 && version == 0 && objects == 0;
    if (!empty && applicationId != kind.applicationId)
        throw notOurs(m_path, QStringLiteral("Sie wurde von einem anderen Programm angelegt."));

    const QStringList migrations = migrationFiles(m_kind);
    if (version > migrations.size())
        throw notOurs(m_path, QStringLiteral("Sie stammt von einer neueren Programmversion (Version %1, "
                                             "diese Programmversion kennt Version %2).")
                                  .arg(version)
                                  .arg(migrations.size()));

    for (qsizetype step = version; step < migrations.size(); ++step) {
        Sql::Transaction transaction(m_db);
        for (const QString& create : TableDefinitions::createdBy(m_kind, int(step) + 1))
            Sql::exec(m_db, create);
        for (const QString& create : SearchIndex::createdBy(m_kind, int(step) + 1))
            Sql::exec(m_db, create);
        Sql::execScript(m_db, readResource(migrations.at(step)));
        Sql::exec(m_db, QStringLiteral("PRAGMA application_id = %1").arg(kind.applicationId));
        Sql::exec(m_db, QStringLiteral("PRAGMA user_version = %1").arg(step + 1));
        transaction.commit();
    }
    if (m_kind == FileKind::Data) {
        // Keys follow every write of this connection from now on, and are rebuilt once when ICU changed.
        SortKeys::installOn(m_db);
        SortKeys::rebuildIfCollatorChanged(m_db);
    }
}

Database Database::open(const QString& path, FileKind kind, JournalMode mode) {
    if (!QFileInfo(path).isFile())
        throw AppError{
            EngineError::FileNotFound,
            QStringLiteral("Die Datei '%1' wurde nicht gefunden.").arg(QDir::toNativeSeparators(path))};

    // An empty file is what a failed copy or a full disk leaves; taking it for a new file would show a
    // sign-in without users and hide the loss.
    if (QFileInfo(path).size() == 0)
        throw notOurs(path, QStringLiteral("Die Datei ist leer (0 Byte); sie ist beschädigt oder wurde "
                                           "nicht vollständig kopiert."));

    Database database(path, kind);
    database.connect();
    database.checkAndMigrate();
    database.setJournalMode(mode);
    // A read opens the write-ahead log at once, so its files show that the file is in use for as long as this
    // connection lives (compaction of a second program checks for them).
    Sql::scalar(database.m_db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return database;
}

void Database::setJournalMode(JournalMode mode) {
    const QString wanted = mode == JournalMode::Local ? QStringLiteral("wal") : QStringLiteral("delete");
    if (Sql::scalar(m_db, QStringLiteral("PRAGMA journal_mode")).toString() == wanted)
        return;
    // Leaving the write-ahead log needs the file to itself and the engine does not wait for that on its own:
    // two workstations starting at once on a freshly copied file would both give up at once.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            if (Sql::scalar(m_db, QStringLiteral("PRAGMA journal_mode = ") + wanted).toString() == wanted)
                return;
        } catch (const AppError& error) {
            if (error.number != EngineError::Locked)
                throw;
        }
        if (waited.elapsed() > busyTimeoutMs)
            throw FileFaults::locked(m_path);
        QThread::msleep(50);
    }
}

Database Database::create(const QString& path, FileKind kind) {
    if (QFileInfo::exists(path))
        throw AppError{
            EngineError::Unspecified,
            QStringLiteral("Die Datei '%1' ist bereits vorhanden.").arg(QDir::toNativeSeparators(path))};

    // Build in a temporary file beside the target so a crash never leaves a half-made file under the real
    // name.
    const QString building = path + QStringLiteral(".neu");
    const auto removeBuilding = [&] {
        QFile::remove(building);
        QFile::remove(building + QStringLiteral("-journal"));
    };
    removeBuilding();
    const qint64 needed = kind == FileKind::Data ? newDataFileBytes : 256 * 1024;
    if (FileFaults::freeBytesAt(path) < needed)
        throw FileFaults::diskFull(path, needed);
    try {
        Database fresh(building, kind);
        fresh.connect();
        Sql::exec(fresh.m_db, QStringLiteral("PRAGMA journal_mode = DELETE"));
        fresh.checkAndMigrate();
        InitialData::fill(fresh.m_db, kind);
    } catch (const AppError& error) {
        removeBuilding();
        // The engine reports a full disk while building under the temporary name; the user knows the file by
        // its real one.
        if (error.number == EngineError::DiskFull)
            throw FileFaults::diskFull(path, needed);
        if (error.number == EngineError::ReadOnly || error.number == EngineError::Unspecified)
            throw FileFaults::cannotWrite(path, error.description);
        throw;
    }
    if (!QFile::rename(building, path)) {
        removeBuilding();
        throw FileFaults::cannotWrite(path);
    }
    // The locator is only ever opened without a write-ahead log; leaving it in one would make the next two
    // programs started together both wait to switch it back.
    return open(path, kind, kind == FileKind::Locator ? JournalMode::Shared : JournalMode::Local);
}
