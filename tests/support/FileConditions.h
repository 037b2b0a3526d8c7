#pragma once

#include <QString>
#include <QTemporaryDir>

// Rights do not bind root: for the read-only cases a test run as root acts as an ordinary account (the folder
// and everything in it handed to it), and takes root back afterwards. Does nothing for other accounts.
class OrdinaryAccount {
public:
    explicit OrdinaryAccount(const QString& directory);
    ~OrdinaryAccount();

private:
    bool m_switched = false;
};

// A small file system of its own, so that the disk really fills up. Needs root; mounted() is false otherwise.
class SmallDisk {
public:
    explicit SmallDisk(int megabytes);
    ~SmallDisk();
    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    // Leaves at most the given number of bytes free (0: the disk is full).
    void fillLeaving(qint64 bytes);

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
