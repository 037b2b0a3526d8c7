#include "InitialData.h"

#include "AppError.h"
#include "Passwords.h"
#include "Sql.h"
#include "UserStore.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace InitialData {

namespace {

// One line per postal code and town: "plz<TAB>ort<TAB>vorwahl".
void fillPostalCodes(QSqlDatabase& db) {
    QFile codes(QStringLiteral(":/data/plz_de.tsv"));
    if (!codes.open(QIODevice::ReadOnly | QIODevice::Text))
        throw AppError{EngineError::Unspecified, QStringLiteral("Interne Datei 'plz_de.tsv' fehlt.")};
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO aw_plzort (plz, port, pvw) VALUES (?, ?, ?)"));
    while (!codes.atEnd()) {
        const QList<QByteArray> fields = codes.readLine().trimmed().split('\t');
        if (fields.size() < 2)
            continue;
        insert.bindValue(0, QString::fromUtf8(fields.at(0)));
        insert.bindValue(1, QString::fromUtf8(fields.at(1)));
        insert.bindValue(2, fields.size() > 2 ? QString::fromUtf8(fields.at(2)) : QStringLiteral(""));
        if (!insert.exec())
            throwSqlError(insert.lastError());
    }
}

} // namespace

void fill(QSqlDatabase& db, FileKind kind) {
    Sql::Transaction transaction(db);
    switch (kind) {
    case FileKind::Data: {
        QFile seed(QStringLiteral(":/sql/data/initial_data.sql"));
        if (!seed.open(QIODevice::ReadOnly))
            throw AppError{EngineError::Unspecified,
                           QStringLiteral("Interne Datei 'initial_data.sql' fehlt.")};
        Sql::execScript(db, QString::fromUtf8(seed.readAll()));
        UserStore::add(db, {QString::fromLatin1(firstUser), Passwords::hash(QString())});
        Passwords::ownerKeySalt(db);
        fillPostalCodes(db);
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
