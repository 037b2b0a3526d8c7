// The full-text search's index: it finds exactly the records the plain pass over every record text finds,
// follows every write of the addresses, and comes to an older file in one step.
#include "AppError.h"
#include "Database.h"
#include "FullTextSearch.h"
#include "ListQueries.h"
#include "Modul.h"
#include "RawRows.h"
#include "SearchIndex.h"
#include "Session.h"
#include "SessionData.h"
#include "SortKeys.h"
#include "Sql.h"
#include "TableDefinitions.h"
#include "TempProgramDir.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QtTest>

#include <functional>

using SessionData::exec;

namespace {

// Its text equals the table the tests fill, and it is handed to every record-text, lookup and pass
// call below, so all of them work on that table.
const QString aufruf = QStringLiteral("adressen");

// Every address field of the record text's fixed part but the name, set to an empty text.
QString emptyFields() {
    // Inserts leave unnamed columns NULL, and a NULL field of the fixed part leaves the record
    // without text, so neither pass could find it; coalesce turns each listed column's NULL into
    // an empty text. Example: after inserting record 1 with only name, town and password,
    // ad_vorname is NULL, and this update makes it ''.
    QStringList columns;
    for (const char* c :
         {"ad_name2",       "ad_name3",        "ad_vorname",      "ad_anrede",    "ad_titel",
          "ad_briefanrede", "ad_ansprech",     "ad_position",     "ad_abteilung", "ad_ort",
          "ad_strasse",     "ad_plz",          "ad_postfach",     "ad_land",      "ad_telefon1",
          "ad_telefon2",    "ad_direkt",       "ad_mobil",        "ad_privat",    "ad_fax",
          "ad_email",       "ad_internet",     "ad_kundengruppe", "ad_kategorie", "ad_kundenart",
          "ad_zahlweise",   "ad_zahlungstext", "ad_zahlungsziel", "ad_konto1",    "ad_blz1",
          "ad_bank1",       "ad_konto2",       "ad_blz2",         "ad_bank2",     "ad_ansprechdurchwahl",
          "ad_knralt"})
        columns << QString::fromLatin1(c) + QStringLiteral(" = coalesce(%1, '')").arg(QLatin1String(c));
    // No WHERE clause is added here, so the update covers every row unless the caller appends one,
    // as the fixture does to spare record 16.
    return QStringLiteral("UPDATE adressen SET ") + columns.join(QStringLiteral(", "));
}

// One list, seen with the owner key Modul::g_passwort, is shared by the lookup and both passes, so
// they read the same rows in the same order.
ListSql addressList() {
    ListContext context;
    context.ownerKey = Modul::g_passwort;
    return choiceList(ListKind::Adressen, 0, context);
}

// Connection of the session that initTestCase signs in; it is usable only until cleanupTestCase
// closes the session.
QSqlDatabase& data() {
    return Session::data().db();
}

// The numbers of the records the plain pass finds, in list order: every record text read and tested.
QVariantList scanned(const ListSql& list, const SearchIndex::Terms& terms) {
    // The matcher sees only the record text and whether it is NULL, so this pass tests every row
    // of the list without the index.
    const FullTextSearch::Matcher matcher(terms);
    // An empty after tuple starts the statement at the top of the list; the record text is
    // selected as column 0.
    const ListSql::Statement all = list.rowsAfter(SearchIndex::recordText(aufruf), {});
    RawRows rows(data(), all.text, all.values);
    QVariantList found;
    while (rows.next())
        if (matcher.matches(rows.text(0), rows.isNull(0)))
            found << rows.value(int(list.orderMembers().size()));
    return found;
}

// The same found by the search, one press after the other.
QVariantList searched(const ListSql& list, const SearchIndex::Terms& terms) {
    QVariantList found;
    QVariantList after;
    // Each round opens a new pass that resumes after the tuple of the last hit, like pressing
    // search again below the found record; the first round's empty tuple starts at the top.
    for (;;) {
        FullTextSearch::Pass pass(data(), list, aufruf, after, terms);
        FullTextSearch::Step step;
        // A step may come back with neither flag set, so next is called again until the pass finds
        // a record or ends.
        do
            step = pass.next(QDeadlineTimer(QDeadlineTimer::Forever));
        while (!step.found && !step.ended);
        // The flag ended is tested first, so the last step adds no record.
        if (step.ended)
            return found;
        // The last member is kept as the record number, and the whole tuple becomes the point the
        // next pass starts after.
        found << step.tuple.last();
        after = step.tuple;
    }
}

} // namespace

// QtTest runs the private slots in declaration order, with init before each test function and each
// data row.
class TestSearchIndex : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> m_dir;

private Q_SLOTS:
    void initTestCase() {
        // The temporary program directory lives for the whole class; signing in opens the session
        // that data() returns.
        m_dir = std::make_unique<TempProgramDir>();
        m_dir->signIn();
    }
    // Because init runs before each data row too, every case starts from an empty address table
    // and its own inserts.
    void init() { exec(QStringLiteral("DELETE FROM adressen")); }
    void cleanupTestCase() {
        // The session is closed before the directory is removed, so no file in it is still open
        // when it goes.
        Session::close();
        m_dir.reset();
    }

    void findsWhatThePlainPassFinds_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("either");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("indexed"); // the index narrows the records down

        const auto row = [](const char* name, const char* first, const char* second, bool either,
                            bool matchCase, bool indexed) {
            QTest::newRow(name) << QString::fromUtf8(first) << QString::fromUtf8(second) << either
                                << matchCase << indexed;
        };
        // Terms are given in UTF-8; matchCase is on only where the case box is named, and the
        // fixture below holds a record for each case.
        row("small letters find capitals", "müller", "", false, false, true);
        row("case box: as written only", "Müller", "", false, true, true);
        row("case box: capitals only", "MÜLLER", "", false, true, true);
        row("sharp s is no ss", "straße", "", false, false, true);
        row("ss is no sharp s", "strasse", "", false, false, true);
        row("capital sharp s", "gauẞ", "", false, false, true);
        // Record 1 holds 'Abel', 'Erb' and 'Bonn', whose letters 'elerbbon' appear only across the
        // joins of its fields, with the emptied fields between them adding nothing.
        row("across the joins of fields", "elerbbon", "", false, false, true);
        row("number with its blank", " 1a", "", false, false, true);
        row("number joined to the name", "17abel", "", false, false, true);
        row("memo", "notiz im memo", "", false, false, true);
        row("dotted capital I, final i", "köy i", "", false, false, true);
        row("dotted capital I as written", "İSTANBUL", "", false, true, true);
        row("dotless i", "ıst", "", false, false, true);
        row("long s", "ſtr", "", false, false, true);
        row("Kelvin sign", "kelvin", "", false, false, true);
        // This row, the empty second term and the two-letter term expect the lookup to return no
        // value; the search must still agree with the plain pass.
        row("Greek", "σοφία", "", false, false, false);
        row("both terms", "köln", "müller", false, false, true);
        row("both terms, second short", "köln", "ül", false, false, true);
        row("either term", "ulm", "bonn", true, false, true);
        row("either term, second empty", "ulm", "", true, false, false);
        row("two letters", "öl", "", false, false, false);
        row("quote in a term", "o\"ne", "", false, false, true);
        // Record 14 holds these words and the quote of the case above as plain text, so the terms
        // must be taken as text, not as query syntax.
        row("query words", "AND", "NEAR", true, false, true);
        row("nothing", "qxqzy", "", false, false, true);
    }

    void findsWhatThePlainPassFinds() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, either);
        QFETCH(bool, matchCase);
        QFETCH(bool, indexed);
        const QString other = QStringLiteral("kOther");
        // The four placeholders bind in order to records 3, 8, 10 and 15; record 15 gets a key
        // other than the list's owner key, so both passes must agree on a record of another owner.
        exec(
            QStringLiteral(
                "INSERT INTO adressen (ad_nummer, ad_name1, ad_name2, ad_ort, ad_memo, ad_password) VALUES "
                "(1, 'Abel', 'Erb', 'Bonn', NULL, 'firma'), (2, 'Müller', '', 'Köln', NULL, 'firma'), "
                "(3, 'MÜLLER', '', 'Köln', NULL, ?), (4, 'müller', '', 'Ulm', NULL, 'firma'), "
                "(5, 'Straße', '', 'Ulm', NULL, 'firma'), (6, 'STRASSE', '', 'Bonn', NULL, 'firma'), "
                "(7, 'Gauß', 'GAUSS', 'Köln', 'Notiz im Memo', 'firma'), (8, 'GAUẞ', '', 'Ulm', NULL, ?), "
                "(9, 'BAKIRKÖY İSTANBUL', '', '', NULL, 'firma'), (10, 'ISTANBUL', 'ıstanbul', '', NULL, ?), "
                "(11, 'ſtraße', '', '', NULL, 'firma'), (12, '\u212Aelvin', '', '', NULL, 'firma'), "
                "(13, 'ΣΟΦΊΑ', '', '', NULL, 'firma'), (14, 'O\"Neil AND', 'near', 'Öl', NULL, 'firma'), "
                "(15, 'Müller', '', 'Köln', NULL, ?), (16, 'Müller', NULL, 'Köln', NULL, 'firma'), "
                "(17, 'Abel', '', 'Erbonn', NULL, 'firma')"),
            {Modul::g_passwort, Modul::g_passwort, Modul::g_passwort, other});
        // Record 16 keeps ad_name2 NULL, so although it reads 'Müller' in 'Köln' it has no record
        // text and must be missed by both passes.
        exec(emptyFields() + QStringLiteral(" WHERE ad_nummer <> 16"));

        const ListSql list = addressList();
        const SearchIndex::Terms terms{first, second, either, matchCase};
        // Whether the index narrows the records is checked on its own; the results must match
        // either way.
        QCOMPARE(SearchIndex::lookup(data(), aufruf, list, terms).has_value(), indexed);
        const QVariantList expected = scanned(list, terms);
        // The press-by-press search must return exactly the plain pass's records, in the same list
        // order.
        QCOMPARE(searched(list, terms), expected);
        // The fixture holds what each case is about: a search that finds nothing proves little.
        if (QLatin1String(QTest::currentDataTag()) != QLatin1String("nothing"))
            QVERIFY(!expected.isEmpty());
    }

    // Every character the search takes for a capital of a small letter in a looked-up term is found through
    // the index, whatever the index makes of it.
    void everyCapitalIsFoundThroughTheIndex() {
        QHash<int, QString> terms;
        // All inserts and the final update run in one transaction and commit together.
        Sql::inTransaction(data(), [&] {
            // Every code point from the blank to the top of Unicode is tried; surrogates are
            // skipped, since a lone one is no character.
            for (char32_t point = 0x20; point <= 0x10FFFF; ++point) {
                if (point >= 0xD800 && point < 0xE000)
                    continue;
                const QString character = QString::fromUcs4(&point, 1);
                // Only characters that toLower changes are kept. Example: 'A' gives the stored
                // text 'qAq' and the looked-up term 'qaq'.
                if (character.toLower() == character)
                    continue;
                const QString text = QStringLiteral("q") + character + QStringLiteral("q");
                // Numbers run 1, 2, 3 in insertion order, so each term's hash key is the number of
                // the record holding its capital.
                const int number = int(terms.size()) + 1;
                terms.insert(number, text.toLower());
                Sql::exec(
                    data(),
                    QStringLiteral("INSERT INTO adressen (ad_nummer, ad_name1, ad_password) VALUES (?, ?, "
                                   "'firma')"),
                    {number, text});
            }
            Sql::exec(data(), emptyFields());
        });
        // Guards against a walk that kept almost nothing, which would let the checks below pass
        // while proving little.
        QVERIFY(terms.size() > 1000);
        const ListSql list = addressList();
        int looked = 0;
        for (auto it = terms.cbegin(); it != terms.cend(); ++it) {
            const SearchIndex::Terms search{it.value(), QString(), false, false};
            const std::optional<SearchIndex::Lookup> lookup =
                SearchIndex::lookup(data(), aufruf, list, search);
            // Terms the lookup declines are not checked through the index; the count of looked-up
            // ones is tested at the end.
            if (!lookup)
                continue;
            ++looked;
            // The statement of the records the index names for this term must contain the term's
            // record exactly once; on failure the term is printed.
            const ListSql::Statement all = SearchIndex::named(list, *lookup).select();
            QVERIFY2(
                Sql::scalar(data(),
                            QStringLiteral("SELECT count(*) FROM (%1) WHERE ad_nummer = ?").arg(all.text),
                            all.values + QVariantList{it.key()})
                        .toInt() == 1,
                qPrintable(it.value()));
        }
        // The capitals of the Latin alphabets at least.
        QVERIFY(looked > 150);
    }

    // Inserts, changes and deletes of addresses, by any statement, keep the index as the texts are.
    void followsEveryWrite() {
        exec(QStringLiteral("INSERT INTO adressen (ad_nummer, ad_name1, ad_ort, ad_password) VALUES "
                            "(1, 'Abel', 'Bonn', 'firma'), (2, 'Berg', 'Köln', 'firma')"));
        exec(emptyFields());
        const ListSql list = addressList();
        const auto found = [&](const char* term) {
            return searched(list, {QString::fromUtf8(term), QString(), false, false});
        };
        QCOMPARE(found("köln"), QVariantList{2});
        // Changing a fixed field must take 'köln' out of the index and put 'düren' in.
        exec(QStringLiteral("UPDATE adressen SET ad_ort = 'Düren' WHERE ad_nummer = 2"));
        QCOMPARE(found("köln"), QVariantList{});
        QCOMPARE(found("düren"), QVariantList{2});
        // The memo is part of the record text, so record 1 now matches as well.
        exec(QStringLiteral("UPDATE adressen SET ad_memo = 'Rückruf Düren' WHERE ad_nummer = 1"));
        QCOMPARE(found("düren"), (QVariantList{1, 2}));
        // A Null field of the fixed part leaves the record without text.
        exec(QStringLiteral("UPDATE adressen SET ad_name2 = NULL WHERE ad_nummer = 2"));
        QCOMPARE(found("düren"), QVariantList{1});
        // The record text carries the number, so changing the key to 5 must index ' 5Berg';
        // restoring ad_name2 to '' gives the record its text back.
        exec(QStringLiteral("UPDATE adressen SET ad_nummer = 5, ad_name2 = '' WHERE ad_nummer = 2"));
        QCOMPARE(found(" 5berg"), QVariantList{5});
        // 'rückruf' existed only in record 1's memo, so after the delete nothing may be found.
        exec(QStringLiteral("DELETE FROM adressen WHERE ad_nummer = 1"));
        QCOMPARE(found("rückruf"), QVariantList{});
        // SQLite full-text tables take this insert as a command that compares the index with its
        // rows and fails the statement on any difference, checking the state left by all writes
        // above.
        exec(QStringLiteral("INSERT INTO search_adressen (search_adressen) VALUES ('integrity-check')"));
    }

    // Many records named by the index, few of them matching, in every way the search reads them: walked in
    // list order first, then along the list's index reading only the named ones.
    void manyNamedFewMatching_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("either");
        QTest::addColumn<int>("found");
        // Fixture numbers: names 2561 to 2600 are 'zz müller i', 40 records at the list's end;
        // towns are 'köln' for 7, 507, 1007, 1507, 2007, 2507 and 2600, 7 records; 2600 is in
        // both, so either term finds 40 + 7 - 1 = 46 and both terms find 1.
        QTest::newRow("many named, matches at the end")
            << QStringLiteral("müller") << QString() << false << 40;
        QTest::newRow("some named") << QStringLiteral("köln") << QString() << false << 7;
        QTest::newRow("either term") << QStringLiteral("köln") << QStringLiteral("müller") << true << 46;
        QTest::newRow("both terms") << QStringLiteral("köln") << QStringLiteral("müller") << false << 1;
    }

    void manyNamedFewMatching() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, either);
        QFETCH(int, found);
        // With the case box only the names and towns written in small letters match, at the end of the list
        // and between the others.
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2600) "
                            "INSERT INTO adressen (ad_nummer, ad_name1, ad_ort, ad_password) "
                            "SELECT i, CASE WHEN i > 2560 THEN 'zz müller ' ELSE 'Müller ' END || i, "
                            "CASE WHEN i % 500 = 7 OR i = 2600 THEN 'köln' WHEN i % 2 = 0 THEN 'Köln' ELSE "
                            "'Bonn' END, 'firma' FROM n"));
        exec(emptyFields());
        const ListSql list = addressList();
        // The case box is on, so the small-letter terms match only the small-letter names and
        // towns of the fixture, far fewer than the 2600 records.
        const SearchIndex::Terms terms{first, second, either, true};
        const std::optional<SearchIndex::Lookup> lookup = SearchIndex::lookup(data(), aufruf, list, terms);
        // The lookup must give a value whose few() is false, as the case demands many named
        // records.
        QVERIFY(lookup && !lookup->few());
        const QVariantList expected = scanned(list, terms);
        QCOMPARE(expected.size(), found);
        QCOMPARE(searched(list, terms), expected);
    }

    // The index comes to a file of the version before it in one step: a failure at its end leaves the old
    // schema and rows, the next open finishes it and indexes every address there was.
    void interruptedMigrationLeavesTheOldFile() {
        // A separate temporary directory keeps this file apart from the session's files.
        TempProgramDir dir;
        const QString path = dir.file(QStringLiteral("v6.mdb"));
        // Each connection lives in an inner scope so its QSqlDatabase handle is gone before
        // removeDatabase, which Qt requires to drop the connection cleanly.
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
        raw(QStringLiteral("v6"), [](QSqlDatabase& db) {
            SortKeys::registerOn(db);
            QDir scripts(QStringLiteral(":/sql/data"));
            // Steps 1 to 6 rebuild the file as each version made it: the tables that step creates,
            // then the script whose name begins with '00' and the step number; first() takes the
            // first such file.
            for (int step = 1; step <= 6; ++step) {
                for (const QString& create : TableDefinitions::createdBy(FileKind::Data, step))
                    Sql::exec(db, create);
                QFile script(
                    scripts.filePath(scripts.entryList({QStringLiteral("00%1_*.sql").arg(step)}).first()));
                QVERIFY(script.open(QIODevice::ReadOnly));
                Sql::execScript(db, QString::fromUtf8(script.readAll()));
            }
            Sql::exec(db, QStringLiteral("PRAGMA application_id = %1").arg(0x424c5644));
            Sql::exec(db, QStringLiteral("PRAGMA user_version = 6"));
            Sql::exec(db,
                      QStringLiteral("INSERT INTO adressen (ad_nummer, ad_name1, ad_ort, ad_password) "
                                     "VALUES (1, 'Abel', 'Bonn', 'firma'), (2, 'Berg', 'Köln', 'firma')"));
            Sql::exec(db, emptyFields());
            // Stands in the way of the last step of the migration.
            Sql::exec(db, QStringLiteral("CREATE TRIGGER search_adressen_update AFTER UPDATE ON optionen "
                                         "BEGIN SELECT 1; END"));
        });
        QVERIFY_THROWS_EXCEPTION(AppError, Database::open(path, FileKind::Data));
        raw(QStringLiteral("after"), [](QSqlDatabase& db) {
            // After the failed open the version is still 6, no object named like search_adressen
            // but the blocking trigger exists, and both rows remain.
            QCOMPARE(Sql::scalar(db, QStringLiteral("PRAGMA user_version")).toInt(), 6);
            QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE "
                                                    "'search_adressen%' AND type <> 'trigger'"))
                         .toInt(),
                     0);
            QCOMPARE(Sql::scalar(db, QStringLiteral("SELECT count(*) FROM adressen")).toInt(), 2);
            // Removing the blocking trigger lets the next open run the migration through.
            Sql::exec(db, QStringLiteral("DROP TRIGGER search_adressen_update"));
        });
        Database done = Database::open(path, FileKind::Data);
        QCOMPARE(done.schemaVersion(), Database::latestVersion(FileKind::Data));
        // The hit's rowid is 2, the number of the 'Köln' record, so the rows present before the
        // migration were indexed.
        QCOMPARE(
            Sql::scalar(done.db(), QStringLiteral("SELECT rowid FROM search_adressen WHERE search_adressen "
                                                  "MATCH '\"köl\"'"))
                .toInt(),
            2);
    }
};

// Builds a main with a core application and no GUI, running every test slot of the class.
QTEST_GUILESS_MAIN(TestSearchIndex)
#include "tst_search_index.moc"
