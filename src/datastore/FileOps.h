#pragma once

#include <QString>

// The file operations that replace or compact data files. Kept behind one interface so a test can fail any
// one of them and check that the data file survives.
class FileOps {
public:
    virtual ~FileOps() = default;

    // Makes a new name (which must not exist) for the content of the source: a hard link where the file
    // system has them (no data is copied), a synced copy otherwise.
    virtual void linkOrCopy(const QString& from, const QString& to);
    // Puts a file in place of another atomically: the target is either the old or the complete new file.
    // Nothing stays under the source name, even when both names already were the same file.
    virtual void renameReplacing(const QString& from, const QString& to);
    virtual void remove(const QString& path);
    // Lets the engine write a compacted copy of a database file into a new file (not yet synced to disk).
    virtual void vacuumInto(const QString& source, const QString& target);
    // Throws when the file is no sound database (every page, record and b-tree is checked: quick_check) or
    // cannot be synced to disk.
    virtual void checkIntegrity(const QString& path);
};
