#include "Database.h"

#include "AppError.h"
#include "InitialData.h"
#include "SortKeys.h"
#include "Sql.h"
#include "SqlFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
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
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!m_db.open())
        throw AppError{EngineError::FileNotFound,
                       QStringLiteral("Die Datei '%1' kann nicht geöffnet werden: %2")
                           .arg(QDir::toNativeSeparators(m_path), m_db.lastError().text())};
    SqlFunctions::registerOn(m_db);
    SortKeys::registerOn(m_db);
}

int Database::latestVersion(FileKind kind) {
    return int(migrationFiles(kind).size());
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
    } catch (const AppError&) {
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

    Database database(path, kind);
    database.connect();
    database.checkAndMigrate();
    const auto journal = mode == JournalMode::Local ? QStringLiteral("WAL") : QStringLiteral("DELETE");
    Sql::exec(database.m_db, QStringLiteral("PRAGMA journal_mode = ") + journal);
    // A read opens the write-ahead log at once, so its files show that the file is in use for as long as this
    // connection lives (compaction of a second program checks for them).
    Sql::scalar(database.m_db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return database;
}

Database Database::create(const QString& path, FileKind kind) {
    if (QFileInfo::exists(path))
        throw AppError{
            EngineError::Unspecified,
            QStringLiteral("Die Datei '%1' ist bereits vorhanden.").arg(QDir::toNativeSeparators(path))};

    // Build in a temporary file beside the target so a crash never leaves a half-made file under the real
    // name.
    const QString building = path + QStringLiteral(".neu");
    QFile::remove(building);
    {
        Database fresh(building, kind);
        fresh.connect();
        Sql::exec(fresh.m_db, QStringLiteral("PRAGMA journal_mode = DELETE"));
        fresh.checkAndMigrate();
        InitialData::fill(fresh.m_db, kind);
    }
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        throw AppError{EngineError::Unspecified,
                       QStringLiteral("Die Datei '%1' konnte nicht angelegt werden.")
                           .arg(QDir::toNativeSeparators(path))};
    }
    return open(path, kind);
}
