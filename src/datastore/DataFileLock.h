#pragma once

#include <QString>
#include <memory>

class QLockFile;

// Keeps a single-user data file to one program at a time: a lock file beside it, taken before anything opens
// the file and held until the program ends. A lock left by a program that no longer runs is taken over.
class DataFileLock {
public:
    // Throws AppError 3045 when another program holds the file, or names the cause (read-only folder, ...)
    // when the lock file cannot be written.
    explicit DataFileLock(const QString& dataFile);
    ~DataFileLock();

    DataFileLock(const DataFileLock&) = delete;
    DataFileLock& operator=(const DataFileLock&) = delete;

    static QString lockFileFor(const QString& dataFile);

private:
    std::unique_ptr<QLockFile> m_lock;
};
