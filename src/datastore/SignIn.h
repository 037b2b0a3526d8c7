#pragma once

#include <QStringList>
#include <memory>

class Database;
class FileOps;

// The start-up of the sign-in window and the password check, without any window.
class SignIn {
public:
    SignIn(QString programDirectory, FileOps& fileOps);
    ~SignIn();

    // Reads the locator, fixes the data directory and the mode in the shared variables, compacts the files in
    // single-user operation and reads the user list. Throws AppError; 3024 means the data file cannot be
    // found.
    void start();

    bool singleUser() const { return m_singleUser; }
    // Sorted as the sign-in list shows them; a user without a name appears as one blank.
    const QStringList& userNames() const { return m_userNames; }
    // Reasons why a compaction was given up; the program goes on with the uncompacted files.
    const QStringList& compactionProblems() const { return m_compactionProblems; }

    // Checks the password of the chosen list entry, case-blind. On success sets g_benutzer and g_passwort
    // (the owner key) and opens the session's files.
    bool signIn(const QString& chosenName, const QString& password);

private:
    void readLocation();
    void compact(const char* baseName);

    QString m_programDirectory;
    FileOps& m_fileOps;
    bool m_singleUser = true;
    QStringList m_userNames;
    QStringList m_compactionProblems;
    std::unique_ptr<Database> m_data;
};
