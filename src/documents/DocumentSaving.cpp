#include "DocumentSaving.h"

#include "AppError.h"
#include "DocumentKinds.h"
#include "DocumentTotals.h"
#include "Sql.h"
#include "VatClasses.h"

namespace DocumentSaving {

Outcome save(QSqlDatabase& db, DocumentStore::Document header, bool add, bool checkExternal,
             const QString& ownerKey, const QString& user, const QDateTime& now) {
    return Sql::inTransaction(db, [&] {
        if (checkExternal &&
            DocumentStore::externalNumberTaken(db, header.kind, header.externalNumber, header.number))
            return Outcome::ExternalNumberTaken;
        const QList<DocumentStore::Line> lines = DocumentStore::amountsOf(db, header.kind, header.number);
        if (lines.isEmpty())
            throw AppError{EngineError::NoCurrentRecord, DocumentKinds::noLines};
        const DocumentTotals::Stored sums = DocumentTotals::stored(lines, VatClasses::all(db));
        header.mat = sums.mat;
        header.lohn = sums.lohn;
        header.netto = sums.netto;
        header.mwst = sums.mwst;
        header.gesamt = sums.gesamt;
        DocumentStore::writeHeader(db, header, add, ownerKey, user, now);
        return Outcome::Saved;
    });
}

} // namespace DocumentSaving
