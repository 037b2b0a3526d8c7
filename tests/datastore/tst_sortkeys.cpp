// Stored sort keys: they order exactly as the german_ci collation, lists read through them list the same rows
// in the same order as the plain queries, and adding them to an older file is all or nothing.
#include "AppError.h"
#include "Database.h"
#include "LazyTableModel.h"
#include "ListQueries.h"
#include "SortKeys.h"
#include "Sql.h"
#include "SqlFunctions.h"
#include "TableDefinitions.h"
#include "TempProgramDir.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

namespace {

// Test texts cover case, umlauts, ß against ss, digits, apostrophes, spaces and accents. The null
// QString and the empty string are distinct entries. Slots that compare keys skip the null one,
// and the prefix test skips both.
const QStringList texts{
    QString(), "",        " ",       "  a",   "a",      "A",       "ä",       "Ä",      "ae",     "Ae",
    "b",       "M",       "m",       "Mu",    "Mü",     "mü",      "MÜ",      "Muller", "Müller", "MÜLLER",
    "müller",  "Mueller", "Mülheim", "Mühle", "Straße", "STRASSE", "Strasse", "straße", "Strase", "ß",
    "ss",      "s",       "0",       "1",     "10",     "2",       "09",      "O'Neil", "o'neil", "'",
    "a b",     "ab",      "a-b",     "Émile", "emile",  "Zürich",  "zz",      "Øre",    "Ölberg", "Oel"};

// Reduces a comparison to -1, 0 or 1, because compareGerman and QByteArray::compare may return any
// magnitude. For example, sign(-7) is 0 - 1 = -1.
int sign(int v) {
    return (v > 0) - (v < 0);
}

} // namespace

// The slots share one data file that initTestCase fills. QtTest runs initTestCase first, then the
// other slots in declaration order, so the two key-only slots run before any rows exist, and the
// writing slots come after the list slots that read the initial rows.
class SortKeysTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> m_dir;
    // Held by pointer so that cleanupTestCase can release the database before the directory
    // holding its file.
    std::unique_ptr<Database> m_db;
    // Owner value that the lists' ownerKey selects; rows with it count as the user's own.
    QString m_own;

private Q_SLOTS:
    // Checks every ordered pair of the 49 non-null texts, 2401 pairs: the byte order of the keys
    // must have the same sign as the collation's comparison.
    void keysOrderAsTheCollation() {
        for (const QString& a : texts)
            for (const QString& b : texts) {
                if (a.isNull() || b.isNull())
                    continue;
                const int expected = sign(SqlFunctions::compareGerman(a, b));
                const int actual = sign(SortKeys::key(a).compare(SortKeys::key(b)));
                QVERIFY2(expected == actual, qPrintable(QStringLiteral("%1 / %2").arg(a, b)));
            }
    }

    // prefixRange gives a half-open range [lower, upper). Every text whose first prefix.size()
    // characters equal the prefix under the collation must have its key inside it. Only inclusion
    // is checked, and left() on a shorter text returns the whole text.
    void prefixRangeHoldsEveryMatch() {
        for (const QString& prefix : texts) {
            if (prefix.isEmpty())
                continue;
            const auto [lower, upper] = SortKeys::prefixRange(prefix);
            for (const QString& text : texts) {
                if (text.isNull() || SqlFunctions::compareGerman(text.left(prefix.size()), prefix) != 0)
                    continue;
                const QByteArray k = SortKeys::key(text);
                QVERIFY2(k >= lower && k < upper, qPrintable(QStringLiteral("%1 in %2").arg(text, prefix)));
            }
        }
    }

    // Writes 4 rounds of the 50 texts, 200 address rows, all in one transaction.
    void initTestCase() {
        m_dir = std::make_unique<TempProgramDir>();
        m_db = std::make_unique<Database>(
            Database::create(m_dir->file(QStringLiteral("d.mdb")), FileKind::Data));
        m_own = QStringLiteral("own-key");
        // More rows than a page, so that later pages are read after a known tuple.
        Sql::Transaction t(m_db->db());
        // n drives the values. n % 3 cycles the owner through firma, own and other, so about two
        // thirds of the rows are visible to the own list. n * 7 picks a different text for the
        // other columns. Birth day and month are 1 + n % 28 and 1 + n % 12, zero-padded: n = 13
        // gives day 14 and month 2.
        int n = 0;
        for (int round = 0; round < 4; ++round)
            for (const QString& text : texts) {
                const QString owner = n % 3 == 0   ? QStringLiteral("firma")
                                      : n % 3 == 1 ? m_own
                                                   : QStringLiteral("other");
                const QString other = texts.at((n * 7) % texts.size());
                Sql::exec(
                    m_db->db(),
                    QStringLiteral("INSERT INTO adressen (ad_name1, ad_name2, ad_name3, ad_vorname, ad_ort, "
                                   "ad_strasse, ad_plz, ad_telefon1, ad_geschlecht, ad_abteilung, ad_titel, "
                                   "ad_ansprech, ad_kundengruppe, ad_kundenart, ad_kategorie, ad_knralt, "
                                   "ad_geburt, ad_password, ad_firma_privat) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'F')"),
                    {text, other, text, other, other, text, other, text, other, text, other, text, other,
                     text, other, text,
                     QStringLiteral("%1.%2.1970")
                         .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                         .arg(1 + n % 12, 2, 10, QLatin1Char('0')),
                     owner});
                ++n;
            }
        t.commit();
    }
    // The database is reset before the directory, so the file is closed when the directory goes.
    void cleanupTestCase() {
        m_db.reset();
        m_dir.reset();
    }

    // Every sort choice and search term: the rows and their order are those of the plain german_ci query.
    void addressListsEqualThePlainQuery() {
        ListContext context;
        context.ownerKey = m_own;
        // The loop runs over every sort choice of the address list, checking each with the whole
        // list and with every search term.
        const QList<SortChoice> choices = sortChoices(ListKind::Adressen);
        const QStringList terms{"",  "m", "M",  "Mü", "mu", "MÜL", "ß", "Straß", "STRASSE",
                                "1", "0", "O'", "'",  " ",  "a b", "Ä", "é",     "ö"};
        for (int choice = 0; choice < choices.size(); ++choice) {
            const SortChoice& c = choices.at(choice);
            for (const QString& term : terms) {
                // The birth-date choice is not searched by term, so it is checked only as a whole
                // list.
                if (!term.isEmpty() && c.field == QLatin1String("ad_geburt"))
                    continue;
                const ListSql list = term.isEmpty() ? choiceList(ListKind::Adressen, choice, context)
                                                    : prefixList(ListKind::Adressen, choice, term,
                                                                 PrefixFrom::SearchTerm, context);
                // The plain query: the same conditions on the texts, ordered by the collation.
                QStringList plainOrder;
                // Turns the list's order into plain terms. A _sk key becomes its text column with
                // the collation. ad_geburt_mm and ad_geburt_tt become the month and day cut from
                // the "dd.mm.yyyy" text. Any other member, such as ad_nummer, stays as it is.
                // "left" is quoted because LEFT is an SQL keyword.
                for (const QString& member : list.order) {
                    if (member.endsWith(QLatin1String("_sk")))
                        plainOrder << member.chopped(3) + QStringLiteral(" COLLATE german_ci");
                    else if (member == QLatin1String("ad_geburt_mm"))
                        plainOrder << QStringLiteral("mid(ad_geburt, 4, 2)");
                    else if (member == QLatin1String("ad_geburt_tt"))
                        plainOrder << QStringLiteral("\"left\"(ad_geburt, 2)");
                    else
                        plainOrder << member;
                }
                // Visibility: firm rows and the user's own rows, so rows owned by "other" never
                // appear.
                QString where = QStringLiteral("(ad_password = 'firma' OR ad_password = ?)");
                QVariantList values{m_own};
                // A whole list skips rows whose field is empty, except for the number choice. A
                // search compares the first term.size() UTF-16 units under the collation; for "Mü"
                // that is 2.
                if (term.isEmpty() && c.field != QLatin1String("ad_nummer")) {
                    where += QStringLiteral(" AND %1 <> ''").arg(c.field);
                } else if (!term.isEmpty()) {
                    where += QStringLiteral(" AND \"left\"(%1, ?) = ? COLLATE german_ci").arg(c.field);
                    values << int(term.size()) << term;
                }
                QStringList expected;
                QSqlQuery plain =
                    Sql::exec(m_db->db(),
                              QStringLiteral("SELECT ad_nummer FROM adressen WHERE %1 ORDER BY %2")
                                  .arg(where, plainOrder.join(QStringLiteral(", "))),
                              values);
                while (plain.next())
                    expected << plain.value(0).toString();

                // completeCount makes rowCount cover every row. Reading past the first page then
                // makes the model fetch later pages after the last row it already holds.
                LazyTableModel model;
                model.setQuery(m_db->db(), list);
                model.completeCount();
                QStringList actual;
                for (int row = 0; row < model.rowCount(); ++row)
                    actual << model.value(row, QStringLiteral("ad_nummer")).toString();
                QVERIFY2(actual == expected, qPrintable(QStringLiteral("%1 \"%2\": %3 rows, expected %4")
                                                            .arg(c.caption, term)
                                                            .arg(actual.size())
                                                            .arg(expected.size())));
            }
        }
    }

    // The articles' and services' sort choices and searches list the rows of the plain german_ci query.
    void catalogueListsEqualThePlainQuery() {
        QSqlDatabase& db = m_db->db();
        // INSERT OR IGNORE keeps the slot from failing when these numbers are already present.
        Sql::exec(db,
                  QStringLiteral("INSERT OR IGNORE INTO aw_mwst (mw_nr, mw_satz) VALUES (1, 19), (2, 7)"));
        Sql::exec(
            db, QStringLiteral("INSERT OR IGNORE INTO aw_wg (wg_nr, wg_bezeichnung) VALUES (1, 'Allgemein'), "
                               "(2, 'Ölwaren'), (3, 'ersatz')"));
        // 150 rows in each table. The price is NULL whenever n % 5 is 0 and otherwise (n % 4) *
        // 2.5, so ties and NULLs occur: n = 6 gives 5.0 and n = 10 gives NULL. Tax is 1 or 2 and
        // the group is 1 to 3.
        for (int n = 0; n < 3 * texts.size(); ++n) {
            const QString text = texts.at(n % texts.size());
            const QString other = texts.at((n * 7) % texts.size());
            const QVariant price = n % 5 == 0 ? QVariant() : QVariant(double(n % 4) * 2.5);
            Sql::exec(
                db,
                QStringLiteral("INSERT INTO mat (m_bezeich, m_me, m_artikelnr, m_lieferant, m_ep, m_mwst, "
                               "m_wg) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {other, text, other, text, price, 1 + n % 2, 1 + n % 3});
            Sql::exec(
                db,
                QStringLiteral("INSERT INTO leistung (l_bezeich, l_me, l_ep, l_mwst, l_wg) VALUES (?, ?, "
                               "?, ?, ?)"),
                {text, other, price, 1 + n % 2, 1 + n % 3});
        }
        const QStringList terms{"", "m", "Mü", "MÜL", "ß", "STRASSE", "1", "O'", " ", "Ä", "ö"};
        for (const ListKind kind : {ListKind::Material, ListKind::Leistung}) {
            const QList<SortChoice> choices = sortChoices(kind);
            // The key is qualified because list.from may join other tables. The model is read by
            // the bare column name, so "mat.mat_nr" gives "mat_nr".
            const QString key =
                kind == ListKind::Material ? QStringLiteral("mat.mat_nr") : QStringLiteral("leistung.l_nr");
            for (int choice = 0; choice < choices.size(); ++choice) {
                const SortChoice& c = choices.at(choice);
                for (const QString& term : terms) {
                    // Choices that do not allow a search are checked only as whole lists.
                    if (!term.isEmpty() && !c.searchEnabled)
                        continue;
                    const ListSql list = term.isEmpty()
                                             ? choiceList(kind, choice, {})
                                             : prefixList(kind, choice, term, PrefixFrom::SearchTerm, {});
                    // The plain query: the same condition on the text, the keys' order by the collation.
                    QStringList plainOrder;
                    for (const QString& member : list.orderMembers())
                        plainOrder << (member.endsWith(QLatin1String("_sk"))
                                           ? member.chopped(3) + QStringLiteral(" COLLATE german_ci")
                                           : member);
                    // With no term, a WHERE of 1 keeps every row, because these lists have no
                    // owner or empty-field condition.
                    QString where = QStringLiteral("1");
                    QVariantList values;
                    if (!term.isEmpty()) {
                        where = QStringLiteral("\"left\"(%1, ?) = ? COLLATE german_ci").arg(c.field);
                        values << int(term.size()) << term;
                    }
                    QStringList expected;
                    QSqlQuery plain =
                        Sql::exec(db,
                                  QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                                      .arg(key, list.from, where, plainOrder.join(QStringLiteral(", "))),
                                  values);
                    while (plain.next())
                        expected << plain.value(0).toString();
                    // A whole list must be longer than one page, or the later-page reads this slot
                    // is meant to check would not happen.
                    if (term.isEmpty())
                        QVERIFY(expected.size() > LazyTableModel::pageSize);

                    LazyTableModel model;
                    model.setQuery(db, list);
                    model.completeCount();
                    QStringList actual;
                    for (int row = 0; row < model.rowCount(); ++row)
                        actual << model.value(row, key.section(QLatin1Char('.'), 1)).toString();
                    QVERIFY2(actual == expected, qPrintable(QStringLiteral("%1 \"%2\": %3 rows, expected %4")
                                                                .arg(c.caption, term)
                                                                .arg(actual.size())
                                                                .arg(expected.size())));
                }
            }
        }
    }

    // A change through any write of the program keeps its key.
    void writesKeepTheirKeys() {
        // Only the text column is set, by plain SQL; the check shows that ad_ort_sk was rewritten
        // without the test touching it.
        Sql::exec(m_db->db(), QStringLiteral("UPDATE adressen SET ad_ort = 'Öhringen' WHERE ad_nummer = 1"));
        const QByteArray stored =
            Sql::scalar(m_db->db(), QStringLiteral("SELECT ad_ort_sk FROM adressen WHERE ad_nummer = 1"))
                .toByteArray();
        QCOMPARE(stored, SortKeys::key(QStringLiteral("Öhringen")));
    }

    // The count a whole list shows with its first screen is the number of rows it lists, after inserts,
    // deletes and owner changes.
    void keptCountsFollowWrites() {
        ListContext context;
        context.ownerKey = m_own;
        // The slot uses the whole address list with firm and private rows, as the own user sees
        // it.
        const ListSql whole = firmPrivateList(ListKind::Adressen, true, true, context);
        // knownCount is read before completeCount, so it is the count the list has with its first
        // screen; rowCount afterwards is the number actually listed.
        const auto counted = [&] {
            LazyTableModel model;
            model.setQuery(m_db->db(), whole);
            const int kept = model.knownCount();
            model.completeCount();
            return std::pair{kept, model.rowCount()};
        };
        // The writes build on each other. One own row is added, and one without owner that is not
        // listed. The lowest firm row goes, "other" rows become firm and the list grows, "Neu" is
        // hidden, then both ownerless rows become own. A rename changes no count.
        const QStringList writes{
            QStringLiteral("INSERT INTO adressen (ad_name1, ad_password) VALUES ('Neu', 'own-key')"),
            QStringLiteral("INSERT INTO adressen (ad_name1, ad_password) VALUES ('Ohne', NULL)"),
            QStringLiteral("DELETE FROM adressen WHERE ad_nummer = (SELECT min(ad_nummer) FROM adressen "
                           "WHERE ad_password = 'firma')"),
            QStringLiteral("UPDATE adressen SET ad_password = 'firma' WHERE ad_password = 'other'"),
            QStringLiteral("UPDATE adressen SET ad_password = NULL WHERE ad_name1 = 'Neu'"),
            QStringLiteral("UPDATE adressen SET ad_password = 'own-key' WHERE ad_password IS NULL"),
            QStringLiteral("UPDATE adressen SET ad_name1 = 'Umbenannt' WHERE ad_nummer = 2"),
        };
        for (const QString& write : writes) {
            Sql::exec(m_db->db(), write);
            const auto [kept, rows] = counted();
            // The list must stay longer than a page, so the kept count cannot simply come from a
            // full first page.
            QVERIFY2(rows > LazyTableModel::pageSize, qPrintable(write));
            QVERIFY2(kept == rows,
                     qPrintable(QStringLiteral("%1: kept %2, listed %3").arg(write).arg(kept).arg(rows)));
        }
    }

    // Adding the keys to an older file runs in one transaction: a failure late in it leaves the old schema
    // and rows, and the next open finishes it.
    void interruptedBackfillLeavesTheOldFile() {
        // Builds a version-1 file by hand: step-1 tables from the definitions, then the first
        // schema script, then the file marks and user_version 1, so that Database::open takes it
        // as an older file to migrate.
        TempProgramDir dir;
        const QString path = dir.file(QStringLiteral("alt.mdb"));
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alt"));
            raw.setDatabaseName(path);
            QVERIFY(raw.open());
            QFile schema(QStringLiteral(":/sql/data/001_schema.sql"));
            QVERIFY(schema.open(QIODevice::ReadOnly));
            for (const QString& create : TableDefinitions::createdBy(FileKind::Data, 1))
                Sql::exec(raw, create);
            Sql::execScript(raw, QString::fromUtf8(schema.readAll()));
            Sql::exec(raw, QStringLiteral("PRAGMA application_id = %1").arg(0x424c5644));
            Sql::exec(raw, QStringLiteral("PRAGMA user_version = 1"));
            Sql::exec(raw, QStringLiteral(
                               "INSERT INTO adressen (ad_name1, ad_password) VALUES ('Müller', 'firma')"));
            // Stands in the way of the last step of the migration.
            Sql::exec(raw, QStringLiteral("CREATE INDEX idx_texte_list_bezeich ON texte (t_bezeich)"));
            raw.close();
        }
        // Removed only after the block has destroyed raw, since Qt keeps a connection that is
        // still referenced.
        QSqlDatabase::removeDatabase(QStringLiteral("alt"));
        // The hand-made index makes the migration fail at its last step.
        QVERIFY_THROWS_EXCEPTION(AppError, Database::open(path, FileKind::Data));
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alt2"));
            raw.setDatabaseName(path);
            QVERIFY(raw.open());
            // Version 1, no _sk columns and the row unchanged: the whole migration was undone, not
            // just its last step.
            QCOMPARE(Sql::scalar(raw, QStringLiteral("PRAGMA user_version")).toInt(), 1);
            QCOMPARE(
                Sql::scalar(raw, QStringLiteral("SELECT count(*) FROM pragma_table_info('adressen') WHERE "
                                                "name LIKE '%_sk'"))
                    .toInt(),
                0);
            QCOMPARE(Sql::scalar(raw, QStringLiteral("SELECT ad_name1 FROM adressen")).toString(),
                     QStringLiteral("Müller"));
            // With the obstacle gone, the next open can run the migration to its end.
            Sql::exec(raw, QStringLiteral("DROP INDEX idx_texte_list_bezeich"));
            raw.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("alt2"));
        Database done = Database::open(path, FileKind::Data);
        QCOMPARE(done.schemaVersion(), Database::latestVersion(FileKind::Data));
        // The row from before the migration got its key during the backfill.
        QCOMPARE(Sql::scalar(done.db(), QStringLiteral("SELECT ad_name1_sk FROM adressen")).toByteArray(),
                 SortKeys::key(QStringLiteral("Müller")));
    }

    // The appointments' time numbers come to a file of the version before them in one step: a failure at
    // its end leaves the old schema and rows, the next open finishes it and writes every time number.
    void interruptedTimeNumbersLeaveTheOldFile() {
        TempProgramDir dir;
        const QString path = dir.file(QStringLiteral("v5.mdb"));
        // Opens the file under a named connection, runs work, closes it, and removes the
        // connection once the handle is gone. A failing QVERIFY inside returns from this lambda
        // only, not from the slot.
        const auto raw = [&](const QString& name, const std::function<void(QSqlDatabase&)>& work) {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                db.setDatabaseName(path);
                QVERIFY(db.open());
                work(db);
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        };
        raw(QStringLiteral("v5"), [](QSqlDatabase& db) {
            // Registered on the raw connection before the scripts of steps 1 to 5 run on it.
            SortKeys::registerOn(db);
            for (int step = 1; step <= 5; ++step) {
                for (const QString& create : TableDefinitions::createdBy(FileKind::Data, step))
                    Sql::exec(db, create);
                // Each step's script is the first resource matching "00<step>_*.sql". The pattern
                // holds only for single-digit steps, which is all this loop uses.
                QDir scripts(QStringLiteral(":/sql/data"));
                QFile script(
                    scripts.filePath(scripts.entryList({QStringLiteral("00%1_*.sql").arg(step)}).first()));
                QVERIFY(script.open(QIODevice::ReadOnly));
                Sql::execScript(db, QString::fromUtf8(script.readAll()));
            }
            Sql::exec(db, QStringLiteral("PRAGMA application_id = %1").arg(0x424c5644));
            Sql::exec(db, QStringLiteral("PRAGMA user_version = 5"));
            // t3 is given in four forms: a full time, a one-digit hour, an empty text and a
            // non-time word. The row at 480 leaves t3 NULL.
            for (const char* time : {"09:30", "9:05", "", "spät"})
                Sql::exec(db,
                          QStringLiteral("INSERT INTO termine (t1, t2, t3, t_password) VALUES ('x', "
                                         "'02.01.2024', ?, 'firma')"),
                          {QString::fromUtf8(time)});
            Sql::exec(db,
                      QStringLiteral("INSERT INTO termine (t1, t2, t_password) VALUES ('y', '03.01.2024', "
                                     "'firma')"));
            // Stands in the way of the last step of the migration.
            Sql::exec(db, QStringLiteral("CREATE TABLE idx_termine_t3_no_time (x)"));
        });
        // The table named like the migration's index blocks its last step, so the open throws.
        QVERIFY_THROWS_EXCEPTION(AppError, Database::open(path, FileKind::Data));
        raw(QStringLiteral("after"), [](QSqlDatabase& db) {
            // Still version 5, no t3_zeit column, the earlier index still present and all 5 rows
            // kept: the failed step left nothing behind.
            QCOMPARE(Sql::scalar(db, QStringLiteral("PRAGMA user_version")).toInt(), 5);
            QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT count(*) FROM pragma_table_info('termine') WHERE "
                                                    "name = 't3_zeit'"))
                         .toInt(),
                     0);
            QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = "
                                                    "'idx_termine_list_t2_birthday'"))
                         .toInt(),
                     1);
            QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT count(*) FROM termine")).toInt(), 5);
            Sql::exec(db, QStringLiteral("DROP TABLE idx_termine_t3_no_time"));
        });
        // With the obstacle dropped, this open finishes the migration and fills t3_zeit for the
        // existing rows.
        Database done = Database::open(path, FileKind::Data);
        QCOMPARE(done.schemaVersion(), Database::latestVersion(FileKind::Data));
        QSqlQuery times = Sql::exec(done.db(), QStringLiteral("SELECT t3_zeit FROM termine ORDER BY rowid"));
        QVariantList stored;
        while (times.next())
            stored << times.value(0);
        // Milliseconds per day: 24 * 3600000 = 86400000.
        const qint64 day = 86400000;
        // "09:30" gives 9.5 * 3600000 = 34200000 and "9:05" gives 32400000 + 300000 = 32700000.
        // The empty and unreadable texts give -1, while the row without t3 stays NULL.
        QCOMPARE(stored.mid(0, 4), (QVariantList{qint64(9.5 * 3600000), qint64(9 * 3600000 + 5 * 60000),
                                                 qint64(-1), qint64(-1)}));
        QVERIFY(stored.at(4).isNull());
        // The time follows later writes of this connection.
        Sql::exec(done.db(), QStringLiteral("UPDATE termine SET t3 = '01.01.1900 10:00' WHERE t1 = 'y'"));
        // Two days plus ten hours: 172800000 + 36000000 = 208800000.
        QCOMPARE(
            Sql::scalar(done.db(), QStringLiteral("SELECT t3_zeit FROM termine WHERE t1 = 'y'")).toLongLong(),
            2 * day + 10 * 3600000);
    }
};

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(SortKeysTest)
#include "tst_sortkeys.moc"
