/*
 * Maps each document kind to its header table and line table, and turns their rows into Document
 * and Line values and back. Lines are read through readLines or amountsOf, and whole documents
 * through load. Writes either replace a header and its lines together (save) or touch the header
 * alone (writeHeader, saveMemo, countPrintRun). New numbers come from nextNumber, which looks at
 * both tables, so save, convert and reserveNumber share one numbering per kind. Each of them takes
 * its number inside the same transaction that writes the new rows.
 */
#include "DocumentStore.h"

#include "AppError.h"
#include "DateText.h"
#include "DocumentKinds.h"
#include "Sql.h"
#include "SqlDialect.h"

#include <QDateTime>
#include <QSqlRecord>

namespace DocumentStore {

namespace {
// Only "angebot" and "auftrag" are kept as they are; anything else, the empty string included,
// becomes "rechnung". So every table name built from it is one of three fixed names and never the
// caller's text.
QString kindOf(const QString& belegart) {
    return belegart == QLatin1String("angebot") || belegart == QLatin1String("auftrag")
               ? belegart
               : QStringLiteral("rechnung");
}

// A NULL value or an unknown column name converts to an empty string.
QString text(const QSqlRecord& r, const char* column) {
    return r.value(QLatin1String(column)).toString();
}
Decimal amount(const QSqlRecord& r, const char* column) {
    return Decimal::fromStored(r.value(QLatin1String(column)));
}
// Header stamps go through the general parser; only line stamps take lineStamp's fast path.
QDateTime stamp(const QSqlRecord& r, const char* column) {
    return DateText::fromStampValue(text(r, column));
}

// The stored stamp "yyyy-MM-ddTHH:mm:ss" read field by field: a document of a thousand lines has two thousand
// of them, which the general date parser reads too slowly for a save.
QDateTime lineStamp(const QVariant& value) {
    const QString text = value.toString();
    // The fast path needs exactly 19 characters with '-' at index 4 and 'T' at index 10. It then
    // reads year, month and day from offsets 0, 5 and 8, and hours, minutes and seconds from
    // offsets 11, 14 and 17.
    if (text.size() == 19 && text[4] == QLatin1Char('-') && text[10] == QLatin1Char('T')) {
        const auto field = [&](int from, int length) { return QStringView(text).mid(from, length).toInt(); };
        const QDate date(field(0, 4), field(5, 2), field(8, 2));
        const QTime time(field(11, 2), field(14, 2), field(17, 2));
        // A field out of range, such as month 13, or a non-digit field, which toInt reads as 0,
        // fails isValid. Such a value falls through to the general parser, as does any other
        // shape, an empty value included.
        if (date.isValid() && time.isValid())
            return QDateTime(date, time);
    }
    return DateText::fromStampValue(text);
}

// Orders by SqlDialect::rowId() unless a caller passes another order, as linesOf does. Columns are
// read by position, so the SELECT list and the indexes below must change together.
QList<Line> readLines(QSqlDatabase& db, const QString& table, qint64 number,
                      const QString& order = SqlDialect::rowId()) {
    // The table and order are put into the text with arg and only the number is bound; every
    // caller here passes a lineTable result, which is one of three fixed names.
    QSqlQuery rows = Sql::exec(
        db,
        QStringLiteral(
            "SELECT z1_datum, ml, sort, pos, menge, ep, gp, z1_rabatt, me, mwst, wg, ap_jn, bezeich, "
            "r_erfasst, r_geaendert, r_name FROM %1 WHERE z1r_nr = ? ORDER BY %2")
            .arg(table, order),
        {number});
    QList<Line> lines;
    while (rows.next()) {
        Line line;
        line.date = rows.value(0).toString();
        line.ml = rows.value(1).toString();
        line.sort = rows.value(2).toInt();
        line.pos = rows.value(3).toInt();
        line.menge = Decimal::fromStored(rows.value(4));
        line.ep = Decimal::fromStored(rows.value(5));
        line.gp = Decimal::fromStored(rows.value(6));
        line.rabatt = Decimal::fromStored(rows.value(7));
        line.me = rows.value(8).toString();
        line.mwst = rows.value(9).toInt();
        line.wg = rows.value(10).toInt();
        // The mark is stored as "ja" in any letter case; any other value, the empty one included,
        // reads as false.
        line.alternative = rows.value(11).toString().compare(QLatin1String("ja"), Qt::CaseInsensitive) == 0;
        line.text = rows.value(12).toString();
        line.created = lineStamp(rows.value(13));
        line.changed = lineStamp(rows.value(14));
        line.savedBy = rows.value(15).toString();
        lines << line;
    }
    Sql::checkAfterRead(rows);
    return lines;
}

// The lines carry their document's customer, except the marker line, which belongs to none.
void insertLines(QSqlDatabase& db, const QString& table, qint64 number, qint64 customer,
                 const QList<Line>& lines, const QString& user, const QDateTime& now) {
    // All lines written by one call share one r_geaendert stamp. A line without a valid created
    // stamp, such as a new or converted line, gets that same stamp as its r_erfasst.
    const QString changed = DateText::stampValue(now);
    for (const Line& line : lines) {
        const QString created = line.created.isValid() ? DateText::stampValue(line.created) : changed;
        // Values are bound in the INSERT's column order. ap_jn gets "ja" or an empty string, which
        // readLines and amountsOf read back as true and false.
        Sql::exec(
            db,
            QStringLiteral("INSERT INTO %1 (z1r_nr, z1k_nr, z1_datum, ml, sort, pos, menge, me, mwst, wg, "
                           "ep, gp, ap_jn, z1_rabatt, bezeich, r_erfasst, r_geaendert, r_name) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(table),
            {number, line.ml == QLatin1String("T") ? 0 : customer, line.date, line.ml, line.sort, line.pos,
             line.menge.toStored(), line.me, line.mwst, line.wg, line.ep.toStored(), line.gp.toStored(),
             line.alternative ? QStringLiteral("ja") : QStringLiteral(""), line.rabatt.toStored(), line.text,
             created, changed, user});
    }
}

// One above the largest number of the kind; reservation lines hold numbers without a head.
qint64 nextNumber(QSqlDatabase& db, const QString& belegart) {
    // coalesce makes an empty table count as 0, so a kind with no rows starts at 1. With headers
    // up to 41 and a reservation line for 42, the result is 43. Every caller here runs it inside
    // Sql::inTransaction, before the insert that uses the number.
    return Sql::scalar(db, QStringLiteral("SELECT max(coalesce((SELECT max(r_nr) FROM %1), 0), "
                                          "coalesce((SELECT max(z1r_nr) FROM %2), 0)) + 1")
                               .arg(headTable(belegart), lineTable(belegart)))
        .toLongLong();
}
} // namespace

QString headTable(const QString& belegart) {
    return kindOf(belegart);
}

// Goes through kindOf first, so an unknown kind gets the invoice line table, just as headTable
// gives the invoice header table.
QString lineTable(const QString& belegart) {
    const QString kind = kindOf(belegart);
    return kind == QLatin1String("angebot")   ? QStringLiteral("angzwi1")
           : kind == QLatin1String("auftrag") ? QStringLiteral("aufzwi1")
                                              : QStringLiteral("rechzwi1");
}

// Keeps the list's FROM, WHERE and bound values but swaps in one row of aggregates. The ordering
// is cleared because an aggregate does not need it.
Totals totals(QSqlDatabase& db, const ListSql& headers) {
    ListSql sums = headers;
    // The sums come back as whole units and are read with fromUnits. The loop below relies on this
    // column order: count, mat, lohn, netto, gesamt.
    sums.columns = QStringLiteral("count(*), ") + Decimal::sqlSumOfUnits(QStringLiteral("mat")) +
                   QStringLiteral(", ") + Decimal::sqlSumOfUnits(QStringLiteral("lohn")) +
                   QStringLiteral(", ") + Decimal::sqlSumOfUnits(QStringLiteral("netto")) +
                   QStringLiteral(", ") + Decimal::sqlSumOfUnits(QStringLiteral("gesamt"));
    sums.orderBy.clear();
    sums.order.clear();
    const ListSql::Statement select = sums.select();
    QSqlQuery row = Sql::exec(db, select.text, select.values);
    Totals result;
    // If no row comes, the result stays at count 0 with default amounts.
    if (row.next()) {
        result.count = row.value(0).toInt();
        Decimal* amounts[] = {&result.mat, &result.lohn, &result.netto, &result.gesamt};
        for (int i = 0; i < 4; ++i)
            *amounts[i] = Decimal::fromUnits(row.value(i + 1).toLongLong());
    }
    Sql::checkAfterRead(row);
    return result;
}

// Reads one page of amounts and order values per call. The loop takes the order members from index
// 4 on, so the statement from page must list them after the four amount columns.
int addTotals(QSqlDatabase& db, const ListSql& headers, QVariantList& after, int n, Totals& sums) {
    ListSql rows = headers;
    // Each amount as whole ten-thousandths, rounded as the single sum rounds it.
    rows.columns =
        QStringLiteral("CAST(round(mat * 10000) AS INTEGER), CAST(round(lohn * 10000) AS INTEGER), "
                       "CAST(round(netto * 10000) AS INTEGER), CAST(round(gesamt * 10000) AS INTEGER)");
    // The number of order members decides how many values each row hands back into `after`.
    const int members = int(rows.orderMembers().size());
    const ListSql::Statement page = rows.page(after, n);
    QSqlQuery row = Sql::exec(db, page.text, page.values);
    row.setForwardOnly(true);
    int read = 0;
    Decimal* amounts[] = {&sums.mat, &sums.lohn, &sums.netto, &sums.gesamt};
    while (row.next()) {
        ++read;
        for (int i = 0; i < 4; ++i)
            *amounts[i] += Decimal::fromUnits(row.value(i).toLongLong());
        // `after` is rebuilt on every row, so at the end it holds the last row's tuple. When no
        // row comes it stays unchanged and 0 is returned, which tells the caller the list is done.
        after.clear();
        for (int i = 0; i < members; ++i)
            after << row.value(4 + i);
    }
    Sql::checkAfterRead(row);
    // count grows by the rows read, so after the last step it holds the number of headers summed
    // over all steps.
    sums.count += read;
    return read;
}

// SELECT * lets load read fields by name. A missing header returns nullopt without reading any
// lines. A found header gets its lines from readLines in row-id order.
std::optional<Document> load(QSqlDatabase& db, const QString& belegart, qint64 number) {
    QSqlQuery head =
        Sql::exec(db, QStringLiteral("SELECT * FROM %1 WHERE r_nr = ?").arg(headTable(belegart)), {number});
    if (!head.next()) {
        Sql::checkAfterRead(head);
        return std::nullopt;
    }
    const QSqlRecord r = head.record();
    Document document;
    // The kind is normalised, so a document loaded under an unknown kind saves back as "rechnung".
    document.kind = kindOf(belegart);
    document.number = number;
    document.externalNumber = text(r, "rechnungs_nr");
    document.customer = r.value(QStringLiteral("rk_nr")).toLongLong();
    document.date = text(r, "r_datum");
    document.quoteDate = text(r, "r1_datum");
    document.orderDate = text(r, "r2_datum");
    document.subject = text(r, "r_betreff");
    document.paid = text(r, "r_bezahlt_jn");
    document.articleDiscount = text(r, "r_rabatt_m");
    document.serviceDiscount = text(r, "r_rabatt_l");
    document.mat = amount(r, "mat");
    document.lohn = amount(r, "lohn");
    document.netto = amount(r, "netto");
    document.mwst = amount(r, "mwst");
    document.gesamt = amount(r, "gesamt");
    document.memo = text(r, "r_memo");
    // A NULL r_gedruckt reads as 0.
    document.printRuns = r.value(QStringLiteral("r_gedruckt")).toInt();
    document.created = stamp(r, "r_erfasst");
    document.changed = stamp(r, "r_geaendert");
    document.savedBy = text(r, "r_name");
    document.owner = text(r, "r_password");
    document.lines = readLines(db, lineTable(belegart), number);
    return document;
}

// Tries UPDATE first and INSERTs only when no row matched, so one call both adds and changes a
// header. Afterwards every line of the number is deleted and written again from document.lines.
qint64 save(QSqlDatabase& db, const Document& document, const QString& ownerKey, const QString& user,
            const QDateTime& now) {
    const QString head = headTable(document.kind);
    const QString lines = lineTable(document.kind);
    const QString changed = DateText::stampValue(now);
    return Sql::inTransaction(db, [&] {
        // A number of 0 or below takes nextNumber's value. A positive number is used as given,
        // also when no header of it exists yet, as after reserveNumber.
        const qint64 number = document.number > 0 ? document.number : nextNumber(db, document.kind);
        // The values follow the SET list with r_nr last, which is also the INSERT's column order
        // up to r_nr; the INSERT then appends `changed` once more for r_erfasst. r_memo_jn is "Ja"
        // only when the memo has text, the same rule saveMemo uses.
        const QVariantList values{document.externalNumber,
                                  document.customer,
                                  document.date,
                                  document.quoteDate,
                                  document.orderDate,
                                  document.subject,
                                  document.paid,
                                  document.articleDiscount,
                                  document.serviceDiscount,
                                  document.mat.toStored(),
                                  document.lohn.toStored(),
                                  document.netto.toStored(),
                                  document.mwst.toStored(),
                                  document.gesamt.toStored(),
                                  document.memo,
                                  document.memo.isEmpty() ? QStringLiteral("") : QStringLiteral("Ja"),
                                  document.printRuns,
                                  changed,
                                  user,
                                  ownerKey,
                                  number};
        const QString columns = QStringLiteral(
            "rechnungs_nr = ?, rk_nr = ?, r_datum = ?, r1_datum = ?, r2_datum = ?, r_betreff = ?, "
            "r_bezahlt_jn = ?, r_rabatt_m = ?, r_rabatt_l = ?, mat = ?, lohn = ?, netto = ?, mwst = ?, "
            "gesamt = ?, r_memo = ?, r_memo_jn = ?, r_gedruckt = ?, r_geaendert = ?, r_name = ?, "
            "r_password = ?");
        // r_erfasst is set only by the INSERT, so an updated header keeps its first stamp.
        if (Sql::exec(db, QStringLiteral("UPDATE %1 SET %2 WHERE r_nr = ?").arg(head, columns), values)
                .numRowsAffected() == 0) {
            Sql::exec(
                db,
                QStringLiteral("INSERT INTO %1 (rechnungs_nr, rk_nr, r_datum, r1_datum, r2_datum, r_betreff, "
                               "r_bezahlt_jn, r_rabatt_m, r_rabatt_l, mat, lohn, netto, mwst, gesamt, "
                               "r_memo, r_memo_jn, r_gedruckt, r_geaendert, r_name, r_password, r_nr, "
                               "r_erfasst) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?)")
                    .arg(head),
                QVariantList(values) << changed);
        }
        // Deleting first replaces the lines wholesale. Any line of the number that is not in
        // document.lines, a reservation line included, is gone afterwards.
        Sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE z1r_nr = ?").arg(lines), {number});
        insertLines(db, lines, number, document.customer, document.lines, user, now);
        return number;
    });
}

// Without a year the list shows all years. With one, 1 January of that year is bound as a
// formatted date so both sides of the comparison go through year(). r_nr DESC orders documents of
// the same date, higher numbers first.
ListSql listOfCustomer(const QString& belegart, std::optional<qint64> customer, std::optional<int> year) {
    ListSql list;
    list.from = headTable(belegart);
    list.where = QStringLiteral("rk_nr = ?");
    list.values = {customer.value_or(-1)};
    if (year) {
        list.where += QStringLiteral(" AND year(?) = year(cdate(r_datum))");
        list.values << DateText::formatDate(QDate(*year, 1, 1));
    }
    list.orderBy = QStringLiteral("cdate(r_datum) DESC, r_nr DESC");
    return list;
}

void remove(QSqlDatabase& db, const QString& belegart, qint64 number) {
    // Lines are deleted before the header, in one transaction. A number without a header just
    // loses its lines, a reservation line included.
    Sql::inTransaction(db, [&] {
        Sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE z1r_nr = ?").arg(lineTable(belegart)), {number});
        Sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE r_nr = ?").arg(headTable(belegart)), {number});
    });
}

void removeInvoicesOfCustomer(QSqlDatabase& db, qint64 customer) {
    Sql::inTransaction(db, [&] {
        // Catches lines that carry the customer in z1k_nr, the customer's reservation lines
        // included. It also catches every line of the customer's invoice headers, including marker
        // lines whose z1k_nr is 0. The headers are deleted only afterwards, because the subquery
        // needs them.
        Sql::exec(
            db,
            QStringLiteral("DELETE FROM rechzwi1 WHERE z1k_nr = ? OR z1r_nr IN (SELECT r_nr FROM rechnung "
                           "WHERE rk_nr = ?)"),
            {customer, customer});
        Sql::exec(db, QStringLiteral("DELETE FROM rechnung WHERE rk_nr = ?"), {customer});
    });
}

// Copies the source's lines in row-id order under a fresh number of the target kind and writes no
// header. Until the editor saves one, the new number exists only in its lines, which nextNumber
// still counts.
Conversion convert(QSqlDatabase& db, const QString& sourceKind, const QString& targetKind,
                   qint64 sourceNumber, qint64 customer, const QString& user) {
    // `now` is taken once, so every copied line gets the same date and the same stamps.
    const QDateTime now = QDateTime::currentDateTime();
    const QString today = DateText::formatDate(now.date());
    return Sql::inTransaction(db, [&] {
        QList<Line> lines = readLines(db, lineTable(sourceKind), sourceNumber);
        // A source without lines throws before a number is taken, so neither table changes.
        if (lines.isEmpty())
            throw AppError{EngineError::NoCurrentRecord,
                           QStringLiteral("Keine Rechnungszeilen mehr zur Rechnung vorhanden")};
        Conversion result;
        result.number = nextNumber(db, targetKind);
        // Read before the loop below overwrites every line date with today.
        result.sourceLineDate = lines.last().date;
        for (Line& line : lines) {
            line.date = today;
            // An invalid created stamp makes insertLines stamp the copies with now rather than
            // with the source's creation time.
            line.created = QDateTime();
        }
        insertLines(db, lineTable(targetKind), result.number, customer, lines, user, now);
        return result;
    });
}

// The reservation line is a "T" line with zero amounts, empty text and reservationUser as r_name.
// Unlike the marker lines insertLines writes with customer 0, it carries the customer, which is
// how removeInvoicesOfCustomer finds it.
qint64 reserveNumber(QSqlDatabase& db, const QString& belegart, qint64 customer, const QDateTime& now) {
    return Sql::inTransaction(db, [&] {
        const qint64 number = nextNumber(db, belegart);
        const QString stamp = DateText::stampValue(now);
        Sql::exec(
            db,
            QStringLiteral("INSERT INTO %1 (z1r_nr, z1k_nr, z1_datum, ml, me, menge, ep, gp, z1_rabatt, "
                           "bezeich, r_erfasst, r_geaendert, r_name) "
                           "VALUES (?, ?, ?, 'T', ' ', 0, 0, 0, 0, '', ?, ?, ?)")
                .arg(lineTable(belegart)),
            {number, customer, DateText::formatDate(now.date()), stamp, stamp, reservationUser});
        return number;
    });
}

// Orders by sort, pos, r_erfasst and row id, the same order linesOf uses, so a position named in a
// message refers to the line the editor shows there. Fields not selected, such as sort, wg, me and
// the stamps, keep Line's defaults.
QList<Line> amountsOf(QSqlDatabase& db, const QString& belegart, qint64 number) {
    QSqlQuery rows = Sql::exec(
        db,
        QStringLiteral("SELECT z1_datum, ml, menge, ep, gp, z1_rabatt, mwst, ap_jn, pos, bezeich FROM %1 "
                       "WHERE z1r_nr = ? ORDER BY sort, pos, r_erfasst, %2")
            .arg(lineTable(belegart), SqlDialect::rowId()),
        {number});
    QList<Line> lines;
    while (rows.next()) {
        Line line;
        line.date = rows.value(0).toString();
        line.ml = rows.value(1).toString();
        line.menge = Decimal::fromStored(rows.value(2));
        line.ep = Decimal::fromStored(rows.value(3));
        line.gp = Decimal::fromStored(rows.value(4));
        line.rabatt = Decimal::fromStored(rows.value(5));
        line.mwst = rows.value(6).toInt();
        line.alternative = rows.value(7).toString().compare(QLatin1String("ja"), Qt::CaseInsensitive) == 0;
        line.pos = rows.value(8).toInt();
        line.text = rows.value(9).toString();
        lines << line;
    }
    Sql::checkAfterRead(rows);
    return lines;
}

// The same columns as load reads. r_erfasst and then the row id break ties between lines of equal
// sort and pos.
QList<Line> linesOf(QSqlDatabase& db, const QString& belegart, qint64 number) {
    return readLines(db, lineTable(belegart), number,
                     QStringLiteral("sort, pos, r_erfasst, ") + SqlDialect::rowId());
}

bool externalNumberTaken(QSqlDatabase& db, const QString& belegart, const QString& externalNumber,
                         qint64 self) {
    // `self` leaves out the document being saved, so keeping its own external number never counts
    // as taken. The answer is true only when the scalar comes back valid, that is when a matching
    // row was found.
    return Sql::scalar(
               db,
               QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND r_nr <> ? LIMIT 1")
                   .arg(headTable(belegart), SqlDialect::caseBlindEquals(QStringLiteral("rechnungs_nr"))),
               {externalNumber, self})
        .isValid();
}

// Empty external numbers are left out; duplicates stay in, one entry per header.
QStringList externalNumbers(QSqlDatabase& db, const QString& belegart) {
    QSqlQuery rows =
        Sql::exec(db, QStringLiteral("SELECT rechnungs_nr FROM %1 WHERE rechnungs_nr <> '' ORDER BY %2")
                          .arg(headTable(belegart), SqlDialect::caseBlind(QStringLiteral("rechnungs_nr"))));
    QStringList numbers;
    while (rows.next())
        numbers << rows.value(0).toString();
    Sql::checkAfterRead(rows);
    return numbers;
}

// No row count is checked, so a number without lines changes nothing and does not throw, unlike
// saveMemo and countPrintRun.
void setLineDates(QSqlDatabase& db, const QString& belegart, qint64 number, const QString& date) {
    Sql::exec(db, QStringLiteral("UPDATE %1 SET z1_datum = ? WHERE z1r_nr = ?").arg(lineTable(belegart)),
              {date, number});
}

// Whether to INSERT or UPDATE comes from `add`, not from an UPDATE that matched nothing as in
// save.
void writeHeader(QSqlDatabase& db, const Document& document, bool add, const QString& ownerKey,
                 const QString& user, const QDateTime& now) {
    const QString head = headTable(document.kind);
    const QString changed = DateText::stampValue(now);
    Sql::inTransaction(db, [&] {
        // The values follow the UPDATE's SET order up to r_password, with r_nr last. Each branch
        // below adds one more stamp for r_erfasst, at a different place.
        QVariantList values{document.externalNumber,
                            document.customer,
                            document.date,
                            document.quoteDate,
                            document.orderDate,
                            document.subject,
                            document.paid,
                            document.articleDiscount,
                            document.serviceDiscount,
                            document.mat.toStored(),
                            document.lohn.toStored(),
                            document.netto.toStored(),
                            document.mwst.toStored(),
                            document.gesamt.toStored(),
                            changed,
                            user,
                            ownerKey,
                            document.number};
        if (add) {
            // The check runs in the same transaction as the insert, so an existing header of the
            // number stops the add before anything is written.
            if (Sql::scalar(db, QStringLiteral("SELECT 1 FROM %1 WHERE r_nr = ?").arg(head),
                            {document.number})
                    .isValid())
                throw AppError{EngineError::DuplicateKey, DocumentKinds::numberTaken};
            // A new header starts with print count 0, an empty memo and an empty memo mark.
            // Appending `changed` puts r_erfasst after r_nr, matching the column list.
            Sql::exec(
                db,
                QStringLiteral("INSERT INTO %1 (rechnungs_nr, rk_nr, r_datum, r1_datum, r2_datum, r_betreff, "
                               "r_bezahlt_jn, r_rabatt_m, r_rabatt_l, mat, lohn, netto, mwst, gesamt, "
                               "r_geaendert, r_name, r_password, r_nr, r_erfasst, r_gedruckt, r_memo, "
                               "r_memo_jn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, 0, '', '')")
                    .arg(head),
                values << changed);
            return;
        }
        // A header written before keeps its first stamp; one that lost it gets this save's.
        values.insert(values.size() - 1, changed);
        // The inserted stamp sits just before r_nr, at the coalesce placeholder. If no header has
        // the number, the update matches nothing and throws with DocumentKinds::noLines as its
        // text.
        if (Sql::exec(db,
                      QStringLiteral("UPDATE %1 SET rechnungs_nr = ?, rk_nr = ?, r_datum = ?, r1_datum = ?, "
                                     "r2_datum = ?, r_betreff = ?, r_bezahlt_jn = ?, r_rabatt_m = ?, "
                                     "r_rabatt_l = ?, mat = ?, lohn = ?, netto = ?, mwst = ?, gesamt = ?, "
                                     "r_geaendert = ?, r_name = ?, r_password = ?, "
                                     "r_erfasst = coalesce(nullif(r_erfasst, ''), ?) WHERE r_nr = ?")
                          .arg(head),
                      values)
                .numRowsAffected() == 0)
            throw AppError{EngineError::NoCurrentRecord, DocumentKinds::noLines};
    });
}

// A NULL memo reads as an empty string.
QString memo(QSqlDatabase& db, const QString& belegart, qint64 number) {
    QSqlQuery row = Sql::exec(
        db, QStringLiteral("SELECT r_memo FROM %1 WHERE r_nr = ?").arg(headTable(belegart)), {number});
    if (!row.next()) {
        Sql::checkAfterRead(row);
        throw AppError{EngineError::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz.")};
    }
    return row.value(0).toString();
}

void saveMemo(QSqlDatabase& db, const QString& belegart, qint64 number, const QString& memo) {
    // r_memo_jn is recomputed from the text, "Ja" or empty. Zero affected rows means there is no
    // header of that number.
    if (Sql::exec(
            db,
            QStringLiteral("UPDATE %1 SET r_memo = ?, r_memo_jn = ? WHERE r_nr = ?").arg(headTable(belegart)),
            {memo, memo.isEmpty() ? QStringLiteral("") : QStringLiteral("Ja"), number})
            .numRowsAffected() == 0)
        throw AppError{EngineError::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz.")};
}

void countPrintRun(QSqlDatabase& db, const QString& belegart, qint64 number) {
    // COALESCE counts a NULL counter as 0, so the first run stores 1. The new value is computed in
    // the UPDATE itself rather than read and written back.
    if (Sql::exec(db,
                  QStringLiteral("UPDATE %1 SET r_gedruckt = COALESCE(r_gedruckt, 0) + 1 WHERE r_nr = ?")
                      .arg(headTable(belegart)),
                  {number})
            .numRowsAffected() == 0)
        throw AppError{EngineError::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz.")};
}

} // namespace DocumentStore
