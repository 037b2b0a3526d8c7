/*
 * Runs the organiser's SQL against the four record tables and against the appointment keyword
 * table aw_termin. The private lookups owned() and memoColumns() turn a Family into table and
 * column names, so one statement text serves every family. Reads call Sql::checkAfterRead after
 * their last row, and a missing record becomes a NoCurrentRecord AppError. Appointments have their
 * own read, write and alarm queries, in which a day number of -1 marks a date text that is no
 * date.
 */
#include "OrganiserStore.h"

#include "AppError.h"
#include "DateText.h"
#include "RecordWrite.h"
#include "SortKeys.h"
#include "Sql.h"
#include "SqlDialect.h"
#include "SqlFunctions.h"
#include "TextCut.h"

#include <QSqlRecord>
#include <algorithm>

namespace OrganiserStore {

namespace {
// A family's table with its owner key column, its firm/private flag column and its user name
// column.
struct Owned {
    const char* table;
    const char* ownerKey;
    const char* firmOrPrivate;
    const char* userName;
};

// PhoneNumbers, like any value not listed, leaves the switch and gets the tel_firma names, so a
// complete set always comes back.
Owned owned(Family family) {
    switch (family) {
    case Family::Appointments:
        return {"termine", "t_password", "t6", "t_name"};
    case Family::Tasks:
        return {"aufgaben", "a_password", "a4", "a_name"};
    case Family::Notes:
        return {"notizen", "n_password", "n_firma_privat", "n_name"};
    case Family::PhoneNumbers:
        break;
    }
    return {"tel_firma", "f_password", "f3", "f_name"};
}
struct MemoColumns {
    const char* table;
    const char* key;
    const char* memo;
    const char* mark;
};

// The same fallback as owned(): PhoneNumbers ends on the tel_firma memo columns.
MemoColumns memoColumns(Family family) {
    switch (family) {
    case Family::Appointments:
        return {"termine", "t_nummer", "t_memo", "t_memo_jn"};
    case Family::Tasks:
        return {"aufgaben", "a_nummer", "a_memo", "a_memo_jn"};
    case Family::Notes:
        return {"notizen", "n_nummer", "n_memo", "n_memo_jn"};
    case Family::PhoneNumbers:
        break;
    }
    return {"tel_firma", "f_nummer", "f_memo", "f_memo_jn"};
}

AppError noRecord() {
    return {EngineError::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz.")};
}

// A record is the user's own when it is private and carries the user's name; the flag is read in either case.
QString privateOf(const Owned& o) {
    // The fragment ends with the user name's placeholder, so callers bind the name after their own
    // values.
    return QStringLiteral("%1 IN ('P', 'p') AND %2 = ?")
        .arg(QLatin1String(o.firmOrPrivate), QLatin1String(o.userName));
}
} // namespace

void removeAppointmentsOf(QSqlDatabase& db, qint64 customer) {
    Sql::exec(db, QStringLiteral("DELETE FROM termine WHERE ta_nummer = ?"), {customer});
}

// Only rows whose key is NULL or empty and whose flag is exactly 'F' or 'P' change. 'F' gets
// "firma" and 'P' gets privateKey; rows with other flags keep their empty key.
void repairOwnerKeys(QSqlDatabase& db, Family family, const QString& privateKey) {
    const Owned o = owned(family);
    Sql::exec(db,
              QStringLiteral("UPDATE %1 SET %2 = CASE WHEN %3 = 'F' THEN 'firma' ELSE ? END "
                             "WHERE (%2 IS NULL OR %2 = '') AND %3 IN ('F', 'P')")
                  .arg(QLatin1String(o.table), QLatin1String(o.ownerKey), QLatin1String(o.firmOrPrivate)),
              {privateKey});
}

void renameOwner(QSqlDatabase& db, Family family, const QString& name, const QString& newName,
                 const QString& newKey) {
    const Owned o = owned(family);
    // The bound values follow the placeholders in text order: the new name and key for SET, then
    // the old name for privateOf's condition. Firm rows carrying the same name stay as they are.
    Sql::exec(db,
              QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE ")
                      .arg(QLatin1String(o.table), QLatin1String(o.userName), QLatin1String(o.ownerKey)) +
                  privateOf(o),
              {newName, newKey, name});
}

void removePrivateRecordsOf(QSqlDatabase& db, Family family, const QString& name) {
    const Owned o = owned(family);
    Sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(o.table)) + privateOf(o), {name});
}

QString memo(QSqlDatabase& db, Family family, qint64 number) {
    const MemoColumns c = memoColumns(family);
    QSqlQuery row = Sql::exec(db,
                              QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                  .arg(QLatin1String(c.memo), QLatin1String(c.table), QLatin1String(c.key)),
                              {number});
    // checkAfterRead runs before the missing-record error, so a failed read can report itself
    // instead of appearing as an absent row.
    if (!row.next()) {
        Sql::checkAfterRead(row);
        throw noRecord();
    }
    return row.value(0).toString();
}

void saveMemo(QSqlDatabase& db, Family family, qint64 number, const QString& memo) {
    const MemoColumns c = memoColumns(family);
    // The mark is "Ja" for a non-empty memo and empty otherwise, so clearing the memo clears its
    // mark. No affected row means no record has the number.
    if (Sql::exec(db,
                  QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
                      .arg(QLatin1String(c.table), QLatin1String(c.memo), QLatin1String(c.mark),
                           QLatin1String(c.key)),
                  {memo, memo.isEmpty() ? QStringLiteral("") : QStringLiteral("Ja"), number})
            .numRowsAffected() == 0)
        throw noRecord();
}

namespace {
// Indexed by QDate::dayOfWeek() minus one, since Qt counts Monday as 1 and Sunday as 7.
const char* const weekdays[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

// A date text as the appointment editor stores it, "d.m.yyyy"; times and other texts are no date here.
std::optional<QDate> appointmentDate(const QString& text) {
    // A time such as "hh:mm", or a date followed by a time, fails the colon test before any
    // parsing.
    if (text.count(QLatin1Char('.')) != 2 || text.contains(QLatin1Char(':')))
        return std::nullopt;
    const std::optional<QDateTime> moment = DateText::parse(text.trimmed());
    if (!moment || !moment->date().isValid())
        return std::nullopt;
    return moment->date();
}
} // namespace

std::optional<Appointment> appointment(QSqlDatabase& db, qint64 number, const QString& ownerKey) {
    // The address condition sits in the ON clause, so the appointment is still returned when its
    // address is another user's, with ad_nummer NULL. Because ON comes before WHERE, ownerKey is
    // bound before number.
    QSqlQuery row =
        Sql::exec(db,
                  QStringLiteral("SELECT t_nummer, t1, t2, t3, t4, t5, t6, t7, ta_nummer, t_name, "
                                 "t_password, t_erfasst, t_geaendert, ad_nummer, ad_name1, "
                                 "ad_name2, ad_name3, ad_vorname, ad_strasse, ad_pfplz, ad_plz, "
                                 "ad_ort, ad_telefon1, ad_ansprech FROM termine LEFT JOIN "
                                 "adressen ON termine.ta_nummer = adressen.ad_nummer AND "
                                 "(adressen.ad_password = 'firma' OR adressen.ad_password = ?) "
                                 "WHERE t_nummer = ?"),
                  {ownerKey, number});
    if (!row.next()) {
        Sql::checkAfterRead(row);
        return std::nullopt;
    }
    // Indices follow the SELECT list: 0 to 12 are the appointment, 13 tests for a visible address
    // and 14 to 23 fill Address in declaration order.
    const auto text = [&row](int column) { return row.value(column).toString(); };
    Appointment a;
    a.number = row.value(0).toLongLong();
    a.t1 = text(1);
    a.t2 = text(2);
    a.t3 = text(3);
    a.t4 = text(4);
    a.t5 = text(5);
    a.t6 = text(6);
    a.t7 = text(7);
    a.address = row.value(8).toLongLong();
    a.name = text(9);
    a.ownerKey = text(10);
    a.erfasst = text(11);
    a.geaendert = text(12);
    if (!row.value(13).isNull())
        a.linked = Appointment::Address{text(14), text(15), text(16), text(17), text(18),
                                        text(19), text(20), text(21), text(22), text(23)};
    return a;
}

qint64 saveAppointment(QSqlDatabase& db, const Appointment& a, const QDateTime& now,
                       RecordWrite::IfDeleted ifDeleted) {
    const QString stamp = DateText::stampValue(now);
    // columns and values are parallel lists, paired by position in the loop below, so a new column
    // needs its value at the same index.
    QStringList columns{QStringLiteral("t1"),         QStringLiteral("t3"),     QStringLiteral("t4"),
                        QStringLiteral("t5"),         QStringLiteral("t6"),     QStringLiteral("t7"),
                        QStringLiteral("ta_nummer"),  QStringLiteral("t_name"), QStringLiteral("t_password"),
                        QStringLiteral("t_geaendert")};
    QVariantList values{a.t1, a.t3, a.t4, a.t5, a.t6, a.t7, a.address, a.name, a.ownerKey, stamp};
    // A date label that holds no date leaves the stored date as it is.
    if (const std::optional<QDate> date = appointmentDate(a.t2)) {
        // t2 and t2_wotag are added together, so the weekday always belongs to the stored date,
        // which is rewritten in DateText::formatDate's form.
        columns << QStringLiteral("t2") << QStringLiteral("t2_wotag");
        values << DateText::formatDate(*date) << QString::fromLatin1(weekdays[date->dayOfWeek() - 1]);
    }
    RecordWrite::Fields fields;
    for (int i = 0; i < columns.size(); ++i)
        fields.append({columns.at(i), values.at(i)});
    // The memo columns are not among the fields, so the stored memo survives the save; the stamp
    // serves both t_geaendert and the t_erfasst handling.
    return RecordWrite::save(db, QStringLiteral("termine"), QStringLiteral("t_nummer"), a.number, fields,
                             QStringLiteral("t_erfasst"), a.erfasst, stamp, ifDeleted);
}

void removeAppointment(QSqlDatabase& db, qint64 number) {
    Sql::exec(db, QStringLiteral("DELETE FROM termine WHERE t_nummer = ?"), {number});
}

QStringList appointmentKeywords(QSqlDatabase& db) {
    QStringList keywords;
    QSqlQuery rows = Sql::exec(db, QStringLiteral("SELECT terminstichwort FROM aw_termin"));
    while (rows.next()) {
        const QString keyword = rows.value(0).toString();
        keywords << (keyword.isEmpty() ? QStringLiteral(" ") : keyword);
    }
    Sql::checkAfterRead(rows);
    // stable_sort keeps keywords that compareGerman finds equal in the order the table returned
    // them.
    std::stable_sort(keywords.begin(), keywords.end(), [](const QString& a, const QString& b) {
        return SqlFunctions::compareGerman(a, b) < 0;
    });
    return keywords;
}

QString addAppointmentKeyword(QSqlDatabase& db, const QString& keyword) {
    // The cut text is returned so that the caller knows the keyword as stored.
    const QString stored = TextCut::left(keyword, 80);
    Sql::exec(db, QStringLiteral("INSERT INTO aw_termin (terminstichwort) VALUES (?)"), {stored});
    return stored;
}

void removeAppointmentKeyword(QSqlDatabase& db, const QString& keyword) {
    Sql::exec(db, QStringLiteral("DELETE FROM aw_termin WHERE terminstichwort = ?"), {keyword});
}

DueAlarms dueAlarms(QSqlDatabase& db, const QDate& day, const QString& minute, const QString& user,
                    const QString& ownerKey) {
    // Each %1 and %2 is replaced everywhere it occurs: the alarm day is both selected and
    // filtered, the date day both selected and sorted on. The values are bound in placeholder
    // order: day number, minute, user, ownerKey.
    const QString alarmDay = SqlDialect::dayNumber(QStringLiteral("t7"));
    const QString dateDay = SqlDialect::dayNumber(QStringLiteral("t2"));
    // The alarm dates that are no date are read with the minute's, so they are found on the same index.
    QSqlQuery rows = Sql::exec(
        db,
        QStringLiteral("SELECT t_nummer, t1, t2, t3, %1, %2 FROM termine WHERE %1 IN (?, -1) AND t4 = ? AND "
                       "((t_name = ? AND t_password = ?) OR t_password = 'firma') ORDER BY %2, t_nummer")
            .arg(alarmDay, dateDay),
        {SortKeys::dayNumber(day.toString(QStringLiteral("dd.MM.yyyy"))), minute, user, ownerKey});
    DueAlarms result;
    QList<qint64> faulty;
    while (rows.next()) {
        const qint64 number = rows.value(0).toLongLong();
        // An alarm date that is no date matches every day's query for its minute, and a t2 that is
        // no date matches on its alarm day. Both kinds are collected here instead of being listed
        // as due.
        if (rows.value(4).toInt() == -1 || rows.value(5).toInt() == -1) {
            faulty << number;
            continue;
        }
        result.due << DueAlarm{number, rows.value(1).toString(), rows.value(2).toString(),
                               rows.value(3).toString()};
    }
    Sql::checkAfterRead(rows);
    if (!faulty.isEmpty()) {
        // Only the first faulty row is converted, just to obtain the engine's error. If that
        // conversion raises nothing, failure stays empty although rows were left out.
        try {
            // The conversion of the faulty row fails with the engine's own message.
            QSqlQuery check =
                Sql::exec(db, QStringLiteral("SELECT cdate(t7), cdate(t2) FROM termine WHERE t_nummer = ?"),
                          {faulty.first()});
            while (check.next()) {
            }
            Sql::checkAfterRead(check);
        } catch (const AppError& error) {
            result.failure = error;
        }
    }
    return result;
}

void checkAppointmentDates(QSqlDatabase& db, const QString& ownerKey) {
    // One faulty row is enough to raise the error. With none, nothing is read and the function
    // returns quietly.
    QSqlQuery check = Sql::exec(
        db,
        QStringLiteral("SELECT cdate(t2) FROM termine WHERE t_password IN ('firma', ?) AND %1 = -1 LIMIT 1")
            .arg(SqlDialect::dayNumber(QStringLiteral("t2"))),
        {ownerKey});
    while (check.next()) {
    }
    Sql::checkAfterRead(check);
}

} // namespace OrganiserStore
