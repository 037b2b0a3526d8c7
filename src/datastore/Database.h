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
    // Opens an existing file; an empty file is taken to the latest schema. Throws AppError 3024 when the file
    // is missing and 3343 when it is not a file of this kind, damaged or newer than this program; such a file
    // is never changed.
    static Database open(const QString& path, FileKind kind, JournalMode mode = JournalMode::Local);
    // Creates a new file with the latest schema and its initial contents. The file appears only when
    // complete.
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
    int schemaVersion() const;

private:
    Database(const QString& path, FileKind kind);
    void connect();
    void checkAndMigrate();

    QString m_path;
    FileKind m_kind;
    QString m_connectionName;
    QSqlDatabase m_db;
};
