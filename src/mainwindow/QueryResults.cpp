#include "QueryResults.h"

#include "AppError.h"
#include "MailMergeCsv.h"
#include "Sql.h"
#include "SqlDialect.h"
#include "TableDefinitions.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>

namespace QueryResults {

namespace {

// The serial-letter file's name on the data file's connection while a query copies into it.
const QString target = QStringLiteral("serienbrief");

QStringList resultColumnNames() {
    QStringList names{QStringLiteral("ad_nummer")};
    for (const TableDefinitions::Column& column : TableDefinitions::addressAfterNumber())
        names << QString::fromUtf8(column.name);
    return names;
}

QString resultColumns() {
    return resultColumnNames().join(QStringLiteral(", "));
}

// The owner key is derived from a password: it has no place in a file handed to word processors.
QString textCopyColumns() {
    QStringList names = resultColumnNames();
    names.removeAll(QStringLiteral("ad_password"));
    return names.join(QStringLiteral(", "));
}

struct Conditions {
    QStringList text;
    QVariantList values;
    void add(const QString& condition, const QVariant& value) {
        text << condition;
        values << value;
    }
    void addRange(const char* column, const Range& range) {
        const QString name = QString::fromLatin1(column);
        if (range.from != lowestBound)
            add(SqlDialect::caseBlind(name) + QStringLiteral(" >= ?"), range.from);
        if (range.to != highestBound)
            add(SqlDialect::caseBlind(name) + QStringLiteral(" <= ?"), range.to);
    }
};

Conditions conditionsOf(const Criteria& c, const QString& ownerKey) {
    Conditions w;
    w.addRange("ad_name1", c.name);
    w.addRange("ad_ort", c.town);
    w.addRange("ad_plz", c.postalCode);
    w.addRange("ad_strasse", c.street);
    w.addRange("ad_kundengruppe", c.customerGroup);
    w.addRange("ad_kategorie", c.category);
    w.addRange("ad_email", c.email);
    const QString storedKey =
        QStringLiteral("(substr(ad_geburt, 7, 4) || substr(ad_geburt, 4, 2) || substr(ad_geburt, 1, 2))");
    if (c.birth.from != lowestBound)
        w.add(storedKey + QStringLiteral(" >= ?"), birthKey(c.birth.from));
    if (c.birth.to != highestDate)
        w.add(storedKey + QStringLiteral(" <= ?"), birthKey(c.birth.to));
    if (!c.gender.isEmpty())
        w.add(SqlDialect::caseBlindEquals(QStringLiteral("ad_geschlecht")), c.gender);
    if (c.honourLock)
        w.text << QStringLiteral("ifnull(ad_abfragesperre, 0) = 0");
    w.add(QStringLiteral("(ad_password = ? OR ad_password = 'firma')"), ownerKey);
    return w;
}

// The whole result in the order it was copied, for the text copy.
QString resultSelect(const QString& table) {
    return QStringLiteral("SELECT ") + textCopyColumns() + QStringLiteral(" FROM ") + table +
           QStringLiteral(" ORDER BY ") + SqlDialect::rowId();
}

} // namespace

QString birthKey(const QString& date) {
    return date.mid(6, 4) + date.mid(3, 2) + date.mid(0, 2);
}

int run(QSqlDatabase& data, const QString& queryFile, const Criteria& criteria, const QString& ownerKey) {
    // Attaching a missing file would create an empty one.
    if (!QFileInfo(queryFile).isFile())
        throw AppError{EngineError::FileNotFound,
                       QStringLiteral("Die Datei '%1' wurde nicht gefunden.").arg(queryFile)};
    const Conditions where = conditionsOf(criteria, ownerKey);
    Sql::exec(data, QStringLiteral("ATTACH DATABASE ? AS ") + target, {queryFile});
    struct Detach {
        QSqlDatabase& db;
        ~Detach() {
            try {
                Sql::exec(db, QStringLiteral("DETACH DATABASE ") + target);
            } catch (const AppError&) {
                // The connection lets the file go when it closes.
            }
        }
    } detach{data};

    const QString columns = resultColumns();
    MailMergeCsv csv(MailMergeCsv::pathBeside(queryFile));
    const int copied = Sql::inTransaction(data, [&] {
        QStringList conditions = where.text;
        if (criteria.add)
            // An address the result holds already is not copied again: one letter per address.
            conditions << QStringLiteral("ad_nummer NOT IN (SELECT ad_nummer FROM ") + target +
                              QStringLiteral(".abfrage WHERE ad_nummer IS NOT NULL)");
        else
            Sql::exec(data, QStringLiteral("DELETE FROM ") + target + QStringLiteral(".abfrage"));
        const QSqlQuery insert = Sql::exec(
            data,
            QStringLiteral("INSERT INTO ") + target + QStringLiteral(".abfrage (") + columns +
                QStringLiteral(") SELECT ") + columns + QStringLiteral(" FROM main.adressen WHERE ") +
                conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ") +
                SqlDialect::sortKey(QStringLiteral("ad_name1")) + QStringLiteral(", ad_nummer"),
            where.values);
        csv.prepare(data, resultSelect(target + QStringLiteral(".abfrage")));
        return insert.numRowsAffected();
    });
    csv.commit();
    return copied;
}

void remove(QSqlDatabase& query, const QVariant& key) {
    MailMergeCsv csv(MailMergeCsv::pathBeside(query.databaseName()));
    Sql::inTransaction(query, [&] {
        // The result table has no key of its own: its lists name the rows by their row identity.
        Sql::exec(query, QStringLiteral("DELETE FROM abfrage WHERE %1 = ?").arg(SqlDialect::rowId()), {key});
        csv.prepare(query, resultSelect(QStringLiteral("abfrage")));
    });
    csv.commit();
}

} // namespace QueryResults
