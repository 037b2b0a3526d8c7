/*
 * Reads and writes the lines of one document in the line table that its document kind selects.
 * Each statement is also keyed by the document number z1r_nr, so an id that belongs to another
 * document touches nothing. lines joins each row to its VAT rate and looks its columns up by name.
 * write and setDiscounts run their statements inside one Sql::inTransaction call; update and
 * remove are single statements. write and update both check the text and unit lengths first, and
 * both bind the same fourteen values from values ahead of their own extra parameters.
 */
#include "DocumentLineStore.h"

#include "AppError.h"
#include "DateText.h"
#include "DocumentTotals.h"
#include "Sql.h"
#include "SqlDialect.h"

#include <QSqlRecord>

namespace DocumentLineStore {

namespace {

// The r_name of the reservation lines (ml 'T') that write deletes before it inserts. lines skips
// every 'T' line, whatever its name.
const QString reservationUser = QStringLiteral("statt addnew edit");

QString table(const Document& document) {
    return DocumentStore::lineTable(document.belegart);
}

// Throws before any statement runs, so a text or unit that is too long leaves the stored lines as
// they were. Lengths are counted in QString characters.
void checkLengths(const DocumentStore::Line& line) {
    if (line.text.size() > maxText || line.me.size() > maxUnit)
        throw AppError{3163, QStringLiteral("Das Feld ist zu klein für den Text, der eingegeben wurde: eine "
                                            "Bezeichnung hat höchstens 255 Zeichen, eine Mengeneinheit "
                                            "höchstens 10.")};
}

// The order must match the first fourteen columns of the INSERT in write and of the SET list in
// update. The alternative flag is stored as "ja" or as an empty string, and lines reads it back
// case-blind.
QVariantList values(const Document& document, const DocumentStore::Line& line) {
    return {line.date,
            line.ml,
            line.sort,
            line.pos,
            line.menge.toStored(),
            line.me,
            line.mwst,
            line.wg,
            line.ep.toStored(),
            line.gp.toStored(),
            line.alternative ? QStringLiteral("ja") : QStringLiteral(""),
            line.rabatt.toStored(),
            line.text,
            document.customer};
}

} // namespace

QList<Row> lines(QSqlDatabase& db, const Document& document, const QString& ml) {
    const QString t = table(document);
    const QString id = SqlDialect::rowId(t);
    // %2 puts the row id first, so value(0) of each result row is the id. The LEFT JOIN keeps
    // lines whose VAT class has no aw_mwst row; their mw_satz is then null.
    QString sql = QStringLiteral("SELECT %2, %1.*, aw_mwst.mw_satz FROM %1 LEFT JOIN aw_mwst ON "
                                 "%1.mwst = aw_mwst.mw_nr WHERE z1r_nr = ? AND ml <> 'T'")
                      .arg(t, id);
    QVariantList bound{document.number};
    // An empty ml adds no condition, so lines of every kind are listed.
    if (!ml.isEmpty()) {
        sql += QStringLiteral(" AND ") + SqlDialect::caseBlindEquals(QStringLiteral("ml"));
        bound << ml;
    }
    // The row id as the last key makes the order total, so lines with equal group, position and
    // first stamp still come back in a fixed order.
    sql += QStringLiteral(" ORDER BY sort, pos, r_erfasst, ") + id;
    QSqlQuery rows = Sql::exec(db, sql, bound);
    rows.setForwardOnly(true);
    QList<Row> result;
    // Column indexes are looked up once by name, because %1.* brings the table's columns in an
    // order this code does not fix.
    const QSqlRecord r = rows.record();
    const auto at = [&r](const char* column) { return r.indexOf(QLatin1String(column)); };
    const int date = at("z1_datum"), kind = at("ml"), sort = at("sort"), pos = at("pos"), menge = at("menge"),
              me = at("me"), mwst = at("mwst"), wg = at("wg"), ep = at("ep"), gp = at("gp"), ap = at("ap_jn"),
              rabatt = at("z1_rabatt"), text = at("bezeich"), name = at("r_name"), rate = at("mw_satz");
    while (rows.next()) {
        Row row;
        row.id = rows.value(0).toLongLong();
        DocumentStore::Line& line = row.line;
        line.date = rows.value(date).toString();
        line.ml = rows.value(kind).toString();
        line.sort = rows.value(sort).toInt();
        line.pos = rows.value(pos).toInt();
        line.menge = Decimal::fromStored(rows.value(menge));
        line.me = rows.value(me).toString();
        line.mwst = rows.value(mwst).toInt();
        line.wg = rows.value(wg).toInt();
        line.ep = Decimal::fromStored(rows.value(ep));
        line.gp = Decimal::fromStored(rows.value(gp));
        line.alternative = rows.value(ap).toString().compare(QLatin1String("ja"), Qt::CaseInsensitive) == 0;
        line.rabatt = Decimal::fromStored(rows.value(rabatt));
        line.text = rows.value(text).toString();
        line.savedBy = rows.value(name).toString();
        // A null rate means no aw_mwst row matched; row.rate then stays empty and the grid shows
        // no rate.
        if (!rows.value(rate).isNull())
            row.rate = Decimal::fromStored(rows.value(rate));
        result << row;
    }
    Sql::checkAfterRead(rows);
    return result;
}

qint64 write(QSqlDatabase& db, const Document& document, const DocumentStore::Line& line,
             std::optional<qint64> replacing, const QString& user, const QDateTime& now) {
    checkLengths(line);
    const QString t = table(document);
    const QString stamp = DateText::stampValue(now);
    // Both deletes and the insert run inside the same Sql::inTransaction call, and the new id is
    // returned through it.
    return Sql::inTransaction(db, [&] {
        // Every reservation line of this document under the reservation name is dropped, whatever
        // line is being written.
        Sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE z1r_nr = ? AND ml = 'T' AND r_name = ?").arg(t),
                  {document.number, reservationUser});
        // The replaced line is deleted by id and document number together, so an id from another
        // document deletes nothing.
        if (replacing)
            Sql::exec(
                db, QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND z1r_nr = ?").arg(t, SqlDialect::rowId()),
                {*replacing, document.number});
        QSqlQuery insert =
            Sql::exec(db,
                      QStringLiteral(
                          "INSERT INTO %1 (z1_datum, ml, sort, pos, menge, me, mwst, wg, ep, gp, ap_jn, "
                          "z1_rabatt, bezeich, z1k_nr, z1r_nr, r_erfasst, r_geaendert, r_name) VALUES (?, ?, "
                          "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(t),
                      values(document, line) << document.number << stamp << stamp << user);
        return insert.lastInsertId().toLongLong();
    });
}

void update(QSqlDatabase& db, const Document& document, qint64 id, const DocumentStore::Line& line,
            const QString& user, const QDateTime& now) {
    checkLengths(line);
    DocumentStore::Line changed = line;
    // gp is always recomputed from quantity and price here, so any gp the caller passes is
    // ignored.
    changed.gp = DocumentTotals::lineAmount(line.menge, line.ep);
    // Only r_geaendert is stamped; r_erfasst keeps the first stamp, so the line keeps its place
    // among lines with equal group and position.
    Sql::exec(
        db,
        QStringLiteral("UPDATE %1 SET z1_datum = ?, ml = ?, sort = ?, pos = ?, menge = ?, me = ?, mwst = ?, "
                       "wg = ?, ep = ?, gp = ?, ap_jn = ?, z1_rabatt = ?, bezeich = ?, z1k_nr = ?, "
                       "r_geaendert = ?, r_name = ? WHERE %2 = ? AND z1r_nr = ?")
            .arg(table(document), SqlDialect::rowId()),
        values(document, changed) << DateText::stampValue(now) << user << id << document.number);
}

void remove(QSqlDatabase& db, const Document& document, qint64 id) {
    Sql::exec(db,
              QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND z1r_nr = ?")
                  .arg(table(document), SqlDialect::rowId()),
              {id, document.number});
}

void setDiscounts(QSqlDatabase& db, const Document& document, Decimal articlePercent,
                  Decimal servicePercent) {
    const QString t = table(document);
    Sql::inTransaction(db, [&] {
        // Upper- and lower-case codes are both matched, so older lines stored with lower-case
        // codes get the discount too. Text lines keep theirs.
        Sql::exec(db,
                  QStringLiteral("UPDATE %1 SET z1_rabatt = ? WHERE z1r_nr = ? AND ml IN ('M', 'm')").arg(t),
                  {articlePercent.toStored(), document.number});
        Sql::exec(db,
                  QStringLiteral("UPDATE %1 SET z1_rabatt = ? WHERE z1r_nr = ? AND ml IN ('L', 'l')").arg(t),
                  {servicePercent.toStored(), document.number});
    });
}

} // namespace DocumentLineStore
