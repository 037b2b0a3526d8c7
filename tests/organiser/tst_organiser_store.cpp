// Writes of organiser records that other windows make: owner keys repaired from the firm/private flag, and
// a customer's appointments removed with the customer.
#include "Database.h"
#include "Maintenance.h"
#include "OrganiserStore.h"
#include "Passwords.h"
#include "Session.h"
#include "SessionData.h"
#include "TempProgramDir.h"

#include <QtTest>

using SessionData::exec;
using SessionData::texts;

// Each test builds its own TempProgramDir and signs in before it writes, so every test starts from
// its own fresh database and no rows carry over between tests.
class OrganiserStoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row names the list as handed to repairOwnerKeys ("aufruf"), the table it writes, its
    // owner-key column and its firm/private flag column. The addresses use a spelled-out flag
    // column, while the others use a numbered one.
    void ownerKeysComeFromTheFlag_data() {
        QTest::addColumn<QString>("aufruf");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("flag");
        QTest::newRow("appointments") << "termine"
                                      << "termine"
                                      << "t_password"
                                      << "t6";
        QTest::newRow("tasks") << "aufgaben"
                               << "aufgaben"
                               << "a_password"
                               << "a4";
        QTest::newRow("phone numbers") << "telefon"
                                       << "tel_firma"
                                       << "f_password"
                                       << "f3";
        QTest::newRow("addresses") << "adressen"
                                   << "adressen"
                                   << "ad_password"
                                   << "ad_firma_privat";
    }
    void ownerKeysComeFromTheFlag() {
        QFETCH(QString, aufruf);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, flag);
        TempProgramDir dir;
        dir.signIn();
        // Null and empty keys are repaired; a key in place and a row without flag are left alone.
        exec(QStringLiteral(
                 "INSERT INTO %1 (%2, %3) VALUES ('F', NULL), ('P', ''), ('P', 'eigen'), ('', NULL)")
                 .arg(table, flag, key));
        // The expected private key is what Passwords::ownerKey gives for "x". The second row
        // matches only if the repair gives private rows that same key.
        QVERIFY(Maintenance::repairOwnerKeys(Session::data().db(), aufruf));
        const QString privateKey = Passwords::ownerKey(Session::data().db(), QStringLiteral("x"));
        // ORDER BY rowid keeps the insert order. coalesce turns the untouched NULL of the flagless
        // row into 'Null', so the fourth entry can be compared as text.
        QCOMPARE(texts(QStringLiteral("SELECT coalesce(%1, 'Null') FROM %2 ORDER BY rowid").arg(key, table)),
                 (QStringList{"firma", privateKey, "eigen", "Null"}));
    }

    void listsWithoutOwnerAreNotRepaired() {
        TempProgramDir dir;
        dir.signIn();
        // For the "mat" list, repairOwnerKeys returns false.
        QVERIFY(!Maintenance::repairOwnerKeys(Session::data().db(), QStringLiteral("mat")));
    }

    void appointmentsOfOneCustomerGo() {
        TempProgramDir dir;
        dir.signIn();
        // Only the row linked with customer 4 should go. The row linked with 5 and the unlinked
        // row with 0 are the ones that must stay.
        exec(QStringLiteral(
            "INSERT INTO termine (t1, ta_nummer) VALUES ('weg', 4), ('bleibt', 5), ('frei', 0)"));
        OrganiserStore::removeAppointmentsOf(Session::data().db(), 4);
        // Ordered by t_nummer, the survivors keep their insert order, so the list reads "bleibt"
        // then "frei".
        QCOMPARE(texts(QStringLiteral("SELECT t1 FROM termine ORDER BY t_nummer")),
                 (QStringList{"bleibt", "frei"}));
    }
};

QTEST_MAIN(OrganiserStoreTest)
#include "tst_organiser_store.moc"
