#include "DatabaseCheck.h"

#include "DateText.h"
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

int removeLinesWithoutHead(const QSqlDatabase& db, const Pass& pass, const QDateTime& now) {
    // The distinct document numbers come from the lines' index first, then one lookup in the headers' index
    // each; the lines of a number without header are found by the same index, and only those are read for
    // their stamps. A line without number has no header either. A day leaves room for clocks that differ
    // between workstations; a document left open longer is taken for abandoned.
    QSqlQuery removed = Sql::exec(
        db,
        QStringLiteral(
            "DELETE FROM %1 WHERE NOT (ml IS 'T' AND z1k_nr IS 0) AND (z1r_nr IS NULL OR z1r_nr IN "
            "(SELECT number FROM (SELECT DISTINCT z1r_nr AS number FROM %1) WHERE NOT EXISTS "
            "(SELECT 1 FROM %2 WHERE r_nr = number) AND NOT EXISTS "
            "(SELECT 1 FROM %1 WHERE z1r_nr = number AND max(ifnull(r_erfasst, ''), ifnull(r_geaendert, '')) "
            ">= ?)))")
            .arg(pass.lineTable, pass.headTable),
        {DateText::stampValue(now.addDays(-1))});
    return removed.numRowsAffected();
}

int run(QSqlDatabase& db, const QDateTime& now,
        const std::function<void(qint64 lines, bool done)>& progress) {
    return Sql::inTransaction(db, [&] {
        int removed = 0;
        for (const Pass& pass : passes()) {
            const qint64 lines = lineCount(db, pass);
            progress(lines, false);
            removed += removeLinesWithoutHead(db, pass, now);
            progress(lines, true);
        }
        return removed;
    });
}

} // namespace DatabaseCheck
