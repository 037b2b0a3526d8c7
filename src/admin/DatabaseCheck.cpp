#include "DatabaseCheck.h"

#include "DocumentStore.h"
#include "Sql.h"

namespace DatabaseCheck {

QList<Pass> passes() {
    QList<Pass> all;
    for (const char* kind : {"rechnung", "angebot", "auftrag"}) {
        const QString belegart = QString::fromLatin1(kind);
        all.append({DocumentStore::lineTable(belegart), DocumentStore::headTable(belegart)});
    }
    return all;
}

qint64 lineCount(const QSqlDatabase& db, const Pass& pass) {
    return Sql::scalar(db, QStringLiteral("SELECT count(*) FROM %1").arg(pass.lineTable)).toLongLong();
}

int removeLinesWithoutHead(const QSqlDatabase& db, const Pass& pass) {
    // The document numbers come from the lines' index, one lookup in the headers' index each; the lines of a
    // number without header are then found by the same index. A line without number has no header either.
    QSqlQuery removed = Sql::exec(
        db, QStringLiteral(
                "DELETE FROM %1 WHERE NOT (ml IS 'T' AND z1k_nr IS 0) AND (z1r_nr IS NULL OR z1r_nr IN "
                "(SELECT DISTINCT z1r_nr FROM %1 AS line WHERE NOT EXISTS "
                "(SELECT 1 FROM %2 WHERE r_nr = line.z1r_nr)))")
                .arg(pass.lineTable, pass.headTable));
    return removed.numRowsAffected();
}

} // namespace DatabaseCheck
