#pragma once

#include <QStringList>
#include <memory>
#include <vector>

class Database;
class DataFileLock;
class FileOps;
class StartCopy;

// The start-up of the sign-in window and the password check, without any window.
class SignIn {
public:
    SignIn(QString programDirectory, FileOps& fileOps);
    ~SignIn();

    // Reads the locator, fixes the data directory and the mode in the shared variables, takes the data file
    // for this program in single-user operation, compacts the files when it pays and reads the user list.
    // Throws AppError; 3024 means the data file cannot be found, 3045 that another program has it.
    void start();

    bool singleUser() const { return m_singleUser; }
    // True after a failed start that leaves nothing to sign in to: another program holds the data file, or
    // the files of a first start could not be created. The program ends after the message.
    bool mustEnd() const { return m_mustEnd; }
    // Sorted as the sign-in list shows them; a user without a name appears as one blank.
    const QStringList& userNames() const { return m_userNames; }
    // Reasons why a compaction was given up; the program goes on with the uncompacted files.
    const QStringList& compactionProblems() const { return m_compactionProblems; }

    // Checks the password of the chosen list entry, case-blind. On success sets g_benutzer and g_passwort
    // (the owner key) and opens the session's files.
    bool signIn(const QString& chosenName, const QString& password);

private:
    void readLocation();
    void lock(const QString& dataFile);
    void prepareSingleUserFiles();
    void problem(const char* baseName, const QString& text);

    QString m_programDirectory;
    FileOps& m_fileOps;
    bool m_singleUser = true;
    bool m_mustEnd = false;
    QStringList m_userNames;
    QStringList m_compactionProblems;
    QStringList m_compactedNow;
    // Released in reverse order: the copies end before the data connection, the lock last.
    std::unique_ptr<DataFileLock> m_lock;
    std::unique_ptr<Database> m_data;
    std::vector<std::unique_ptr<StartCopy>> m_startCopies;
};
