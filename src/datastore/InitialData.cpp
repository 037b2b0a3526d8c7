#include "InitialData.h"

#include "AppError.h"
#include "Passwords.h"
#include "Sql.h"

#include <QFile>

namespace InitialData {

void fill(QSqlDatabase& db, FileKind kind) {
    Sql::Transaction transaction(db);
    switch (kind) {
    case FileKind::Data: {
        QFile seed(QStringLiteral(":/sql/data/initial_data.sql"));
        if (!seed.open(QIODevice::ReadOnly))
            throw AppError{EngineError::Unspecified,
                           QStringLiteral("Interne Datei 'initial_data.sql' fehlt.")};
        Sql::execScript(db, QString::fromUtf8(seed.readAll()));
        Sql::exec(db, QStringLiteral("INSERT INTO login (login_name, login_password) VALUES (?, ?)"),
                  {QString::fromLatin1(firstUser), Passwords::hash(QString())});
        Passwords::ownerKeySalt(db);
        break;
    }
    case FileKind::Locator:
        Sql::exec(db, QStringLiteral("INSERT INTO server (server) VALUES (?)"),
                  {QStringLiteral("kein Server")});
        break;
    case FileKind::Query:
        break;
    }
    transaction.commit();
}

} // namespace InitialData
