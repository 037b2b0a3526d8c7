#pragma once

#include <QList>
#include <QString>

// The drives a backup can go to: on this system the mounted volumes that hold files (no pseudo or memory file
// systems, nothing read-only), with their free space. Tests put their own in place.
class Volumes {
public:
    struct Drive {
        QString rootPath; // native, as shown
        QString name;     // the volume's label, may be empty
    };

    virtual ~Volumes() = default;
    virtual QList<Drive> drives() const;
    // False when the volume is gone or cannot be read (a stick pulled out).
    virtual bool isReady(const QString& rootPath) const;
    virtual qint64 freeBytes(const QString& folder) const;

    // The drive that holds the path: the one with the longest root path that contains it, else the first.
    Drive driveOf(const QString& path) const;
    // The text the drive list shows.
    static QString caption(const Drive& drive);
};
