#pragma once

#include <QSqlDatabase>
#include <QString>

// The three kinds of files the program keeps; each carries its own application id and schema.
enum class FileKind { Data, Locator, Query };

enum class JournalMode {
    Local, // write-ahead log: fast, one workstation
    Shared // rollback journal: works on a network file system
};

// One open connection to a checked file of a known kind, with the engine functions registered.
class Database {
public:
    // Opens an existing file and brings its schema up to date. Throws AppError 3024 when the file is missing,
    // 3343 when it is empty, not a file of this kind, damaged or newer than this program (such a file is
    // never changed), and names the cause when the file or its folder is read-only or locked by another
    // workstation.
    static Database open(const QString& path, FileKind kind, JournalMode mode = JournalMode::Local);
    // Creates a new file with the latest schema and its initial contents. The file appears only when
    // complete; a full disk or a read-only folder leaves nothing behind and names the folder and the cause.
    static Database create(const QString& path, FileKind kind);

    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    QSqlDatabase& db() { return m_db; }
    const QString& path() const { return m_path; }
    void close();

    static int latestVersion(FileKind kind);
    // The id every file of the kind carries in its header (PRAGMA application_id).
    static qint32 applicationId(FileKind kind);
    // How long a connection waits for a lock another workstation holds before it says so.
    static constexpr int busyTimeoutMs = 5000;
    // Room a new data file takes with its initial contents (postal codes included), with a margin.
    static constexpr qint64 newDataFileBytes = 8 << 20;
    int schemaVersion() const;

private:
    Database(const QString& path, FileKind kind);
    void connect();
    void checkAndMigrate();
    void setJournalMode(JournalMode mode);

    QString m_path;
    FileKind m_kind;
    QString m_connectionName;
    QSqlDatabase m_db;
};
