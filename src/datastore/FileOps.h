#pragma once

#include <QString>

// The file operations that replace or compact data files. Kept behind one interface so a test can fail any
// one of them and check that the data file survives.
class FileOps {
public:
    virtual ~FileOps() = default;

    // Copies a file, replacing the target atomically: the target is either the old or the complete new file.
    virtual void copyReplacing(const QString& from, const QString& to);
    virtual void remove(const QString& path);
    // Lets the engine write a compacted copy of a database file into a new file.
    virtual void vacuumInto(const QString& source, const QString& target);
    // Throws when the file is no sound database.
    virtual void checkIntegrity(const QString& path);
};
