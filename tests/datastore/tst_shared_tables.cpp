// Tables defined once in code: new files get exactly those columns, and the tables that share a definition
// stay alike through every migration. Writes of several statements either all land or none does.
#include "AppError.h"
#include "Database.h"
#include "Sql.h"
#include "TableDefinitions.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// "name type default pk" of every column, in stored order.
QStringList tableInfo(QSqlDatabase& db, const QString& table) {
    // Each column becomes "name type default pk". A NULL dflt_value reads as an empty string, so a
    // column without a default gives two spaces before the pk field, as in "ad_nummer INTEGER  1"
    // below.
    QStringList columns;
    QSqlQuery rows =
        Sql::exec(db, QStringLiteral("SELECT name, type, dflt_value, pk FROM pragma_table_info(?)"), {table});
    while (rows.next())
        columns << QStringList{rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString(),
                               rows.value(3).toString()}
                       .join(QLatin1Char(' '));
    // Called once the loop has run out, so it sees the query in the state next() left it in before
    // the list is returned.
    Sql::checkAfterRead(rows);
    return columns;
}

// Renders code definitions in the same format as tableInfo so the two lists compare directly. A
// null defaultValue becomes the empty field, and pk is always "0": defined columns are never the
// primary key. The type text must match the stored spelling exactly.
QStringList defined(const QList<TableDefinitions::Column>& columns) {
    QStringList result;
    for (const TableDefinitions::Column& c : columns)
        result << QStringList{QString::fromUtf8(c.name), QLatin1String(c.type),
                              c.defaultValue ? QLatin1String(c.defaultValue) : QString(), QStringLiteral("0")}
                      .join(QLatin1Char(' '));
    return result;
}

// Counts the scratch table t made by the transaction test.
int rows(QSqlDatabase& db) {
    return Sql::scalar(db, QStringLiteral("SELECT count(*) FROM t")).toInt();
}

} // namespace

// Every slot makes its own file under one temporary directory, which lives as long as the test
// object.
class SharedTablesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Each slot passes a different file name, so one slot's file never meets another's.
    Database fresh(const QString& name, FileKind kind) {
        return Database::create(m_dir.filePath(name), kind);
    }

private Q_SLOTS:
    void newFilesHoldTheDefinedColumns() {
        Database data = fresh(QStringLiteral("data.mdb"), FileKind::Data);
        Database query = fresh(QStringLiteral("query.mdb"), FileKind::Query);
        // first is the column expected before the defined ones, or empty when the table starts
        // with them. adressen expects its key ad_nummer with pk 1; abfrage expects the same column
        // with pk 0.
        const auto check = [](QSqlDatabase& db, const QString& table, const QString& first,
                              const QList<TableDefinitions::Column>& columns) {
            const QStringList wanted =
                (first.isEmpty() ? QStringList() : QStringList{first}) + defined(columns);
            // Later migrations add key columns at the end; the defined ones come first, unchanged.
            QCOMPARE(tableInfo(db, table).mid(0, wanted.size()), wanted);
        };
        for (const QString& table : TableDefinitions::documentHeadTables())
            check(data.db(), table, {}, TableDefinitions::documentHead());
        for (const QString& table : TableDefinitions::documentLineTables())
            check(data.db(), table, {}, TableDefinitions::documentLine());
        check(data.db(), QStringLiteral("adressen"), QStringLiteral("ad_nummer INTEGER  1"),
              TableDefinitions::addressAfterNumber());
        check(query.db(), QStringLiteral("abfrage"), QStringLiteral("ad_nummer INTEGER  0"),
              TableDefinitions::addressAfterNumber());
        // Unlike check, which compares only the leading columns, this compares the full count, so
        // any column rechnung gains beyond that one fails here.
        QCOMPARE(tableInfo(data.db(), QStringLiteral("rechnung")).size(),
                 qsizetype(TableDefinitions::documentHead().size() + 1)); // the date's day number
    }

    void tablesOfOneDefinitionStayAlike() {
        Database data = fresh(QStringLiteral("alike.mdb"), FileKind::Data);
        for (const QStringList& tables :
             {TableDefinitions::documentHeadTables(), TableDefinitions::documentLineTables()}) {
            const QStringList first = tableInfo(data.db(), tables.first());
            for (const QString& table : tables)
                QCOMPARE(tableInfo(data.db(), table), first);
        }
    }

    // The NOT NULL column makes the second insert fail after the first has run, and the failure
    // must surface as AppError.
    void writeFailingHalfWayLeavesNothing() {
        Database data = fresh(QStringLiteral("writes.mdb"), FileKind::Data);
        QSqlDatabase& db = data.db();
        Sql::exec(db, QStringLiteral("CREATE TABLE t (x INTEGER NOT NULL)"));
        QVERIFY_THROWS_EXCEPTION(AppError, Sql::inTransaction(db, [&] {
                                     Sql::exec(db, QStringLiteral("INSERT INTO t VALUES (1)"));
                                     Sql::exec(db, QStringLiteral("INSERT INTO t VALUES (NULL)"));
                                 }));
        // Zero rows shows that the first insert was undone along with the failing one.
        QCOMPARE(rows(db), 0);
        // An exception that is not AppError passes out unchanged and still undoes the insert
        // before it.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Sql::inTransaction(db, [&] {
                                     Sql::exec(db, QStringLiteral("INSERT INTO t VALUES (1)"));
                                     throw std::runtime_error("no room");
                                 }));
        QCOMPARE(rows(db), 0);

        // A store's write inside a larger one: its failure undoes only its own part when caught, and the
        // whole write is undone when the failure passes on.
        Sql::inTransaction(db, [&] {
            Sql::exec(db, QStringLiteral("INSERT INTO t VALUES (1)"));
            try {
                // The inner failure is caught inside the outer write, so only the values 2 and
                // NULL are undone and the outer value 1 is kept.
                Sql::inTransaction(db, [&] {
                    Sql::exec(db, QStringLiteral("INSERT INTO t VALUES (2)"));
                    Sql::exec(db, QStringLiteral("INSERT INTO t VALUES (NULL)"));
                });
            } catch (const AppError&) {
            }
        });
        // The single row is the 1 from the outer write.
        QCOMPARE(rows(db), 1);
        // Left uncaught, the inner failure also undoes the outer 3, so the count stays at 1.
        QVERIFY_THROWS_EXCEPTION(
            AppError, Sql::inTransaction(db, [&] {
                Sql::exec(db, QStringLiteral("INSERT INTO t VALUES (3)"));
                Sql::inTransaction(db, [&] { Sql::exec(db, QStringLiteral("INSERT INTO t VALUES (NULL)")); });
            }));
        QCOMPARE(rows(db), 1);
        // inTransaction hands back the lambda's result: 1 existing row plus 1 gives 2.
        QCOMPARE(Sql::inTransaction(db, [&] { return rows(db) + 1; }), 2);
    }
};

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(SharedTablesTest)
#include "tst_shared_tables.moc"
