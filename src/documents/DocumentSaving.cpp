/*
 * Runs the whole header save inside one Sql::inTransaction call. It first checks the external
 * number, then reads the document's stored lines and the VAT classes, and only then writes the
 * header. An early return writes nothing, and a missing line list throws AppError.
 */
#include "DocumentSaving.h"

#include "AppError.h"
#include "DocumentKinds.h"
#include "DocumentTotals.h"
#include "MissingVatClasses.h"
#include "Sql.h"
#include "VatClasses.h"

namespace DocumentSaving {

Result save(QSqlDatabase& db, DocumentStore::Document header, bool add, bool checkExternal,
            const QString& ownerKey, const QString& user, const QDateTime& now) {
    return Sql::inTransaction(db, [&] {
        if (checkExternal &&
            DocumentStore::externalNumberTaken(db, header.kind, header.externalNumber, header.number))
            return Result{Outcome::ExternalNumberTaken, {}};
        const QList<DocumentStore::Line> lines = DocumentStore::amountsOf(db, header.kind, header.number);
        if (lines.isEmpty())
            throw AppError{EngineError::NoCurrentRecord, DocumentKinds::noLines};
        const QList<VatClasses::VatClass> classes = VatClasses::all(db);
        if (QList<DocumentStore::Line> missing = MissingVatClasses::linesOf(lines, classes);
            !missing.isEmpty())
            return Result{Outcome::LineWithoutVatClass, missing};
        // The five sums come from the stored lines, not from the editor, so any values passed in
        // `header` for mat through gesamt are overwritten before the write.
        const DocumentTotals::Stored sums = DocumentTotals::stored(lines, classes);
        header.mat = sums.mat;
        header.lohn = sums.lohn;
        header.netto = sums.netto;
        header.mwst = sums.mwst;
        header.gesamt = sums.gesamt;
        DocumentStore::writeHeader(db, header, add, ownerKey, user, now);
        return Result{Outcome::Saved, {}};
    });
}

} // namespace DocumentSaving
