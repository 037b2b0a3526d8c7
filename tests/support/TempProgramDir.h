#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh program directory for one test case: shared variables reset, session closed, no program end
// pending.
class TempProgramDir {
public:
    TempProgramDir();
    ~TempProgramDir();

    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

    // Creates the three files of a first start and signs in as the given user (the first user by default).
    void signIn(const QString& user = QStringLiteral("Mitarbeiter1"), const QString& password = QString());

private:
    QTemporaryDir m_dir;
};
