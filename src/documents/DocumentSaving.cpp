#include "DocumentSaving.h"

#include "AppError.h"
#include "DocumentKinds.h"
#include "Sql.h"

namespace DocumentSaving {

Outcome save(QSqlDatabase& db, DocumentStore::Document header, bool add, bool checkExternal,
             const QString& ownerKey, const QString& user, const QDateTime& now) {
    return Sql::inTransaction(db, [&] {
        if (checkExternal &&
            DocumentStore::externalNumberTaken(db, header.kind, header.externalNumber, header.number))
            return Outcome::ExternalNumberTaken;
        const QList<DocumentStore::Line> lines = DocumentStore::linesOf(db, header.kind, header.number);
        if (lines.isEmpty())
            throw AppError{EngineError::NoCurrentRecord, DocumentKinds::noLines};
        DocumentStore::writeHeader(db, header, add, ownerKey, user, now);
        return Outcome::Saved;
    });
}

} // namespace DocumentSaving
