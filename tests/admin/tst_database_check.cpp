// The database check driven from its window: which document lines go, which stay, the progress shown, and a
// failure that leaves the window open.
#include "Abgleich_Form.h"
#include "Controls.h"
#include "Database.h"
#include "DocumentLineStore.h"
#include "DocumentStore.h"
#include "Session.h"
#include "SessionData.h"
#include "TempProgramDir.h"
#include "TestSeams.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using SessionData::exec;
using SessionData::texts;

namespace {

qint64 saveDocument(const QString& kind, qint64 customer, int lines) {
    DocumentStore::Document document;
    document.kind = kind;
    document.customer = customer;
    document.date = QStringLiteral("05.03.2026");
    for (int i = 0; i < lines; ++i) {
        DocumentStore::Line line;
        line.ml = QStringLiteral("M");
        line.date = document.date;
        line.pos = 10 * (i + 1);
        line.text = QStringLiteral("Zeile %1").arg(i + 1);
        document.lines << line;
    }
    return DocumentStore::save(Session::data().db(), document, QStringLiteral("firma"),
                               QStringLiteral("Anna"), QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
}

// Every line of a table as "number kind text", in stored order.
QStringList lines(const char* table) {
    return texts(QStringLiteral("SELECT coalesce(z1r_nr, 'leer') || ' ' || ml || ' ' || bezeich FROM %1 "
                                "ORDER BY rowid")
                     .arg(QLatin1String(table)));
}

struct Fixture {
    Fixture() {
        dir.signIn();
        form = new Abgleich_Form(&mainWindow);
        form->show();
        QApplication::setActiveWindow(form);
        if (!QTest::qWaitForWindowActive(form))
            qFatal("window not active");
    }
    void press(const char* name) { QTest::mouseClick(child<QPushButton>(form, name), Qt::LeftButton); }

    TempProgramDir dir;
    SeamGuard seams;
    QWidget mainWindow;
    Abgleich_Form* form; // owned by the main window
};

} // namespace

class DatabaseCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void deletesExactlyTheLinesWithoutHeader() {
        Fixture f;
        exec(QStringLiteral("INSERT INTO adressen (ad_nummer, ad_name1) VALUES (1, 'Kundin'), (2, 'Kunde')"));
        const qint64 kept = saveDocument(QStringLiteral("rechnung"), 1, 2);
        const qint64 orphaned = saveDocument(QStringLiteral("rechnung"), 1, 3);
        const qint64 ofDeletedCustomer = saveDocument(QStringLiteral("rechnung"), 2, 1);
        const qint64 quote = saveDocument(QStringLiteral("angebot"), 1, 2);
        const qint64 order = saveDocument(QStringLiteral("auftrag"), 2, 1);
        // The invoice's header went, its lines stayed behind; the customer went, the documents stayed.
        exec(QStringLiteral("DELETE FROM rechnung WHERE r_nr = ?"), {orphaned});
        exec(QStringLiteral("DELETE FROM angebot WHERE r_nr = ?"), {quote});
        exec(QStringLiteral("DELETE FROM adressen WHERE ad_nummer = 2"));
        // The settings' counter marker, and a line that names no document at all.
        exec(QStringLiteral(
            "INSERT INTO rechzwi1 (z1r_nr, z1k_nr, ml, bezeich) VALUES (500, 0, 'T', 'Marke')"));
        exec(QStringLiteral(
            "INSERT INTO rechzwi1 (z1r_nr, z1k_nr, ml, bezeich) VALUES (NULL, 1, 'M', 'lose')"));

        QList<int> progress;
        connect(child<QProgressBar>(f.form, "ProgressBar1"), &QProgressBar::valueChanged, this,
                [&](int value) {
                    if (value >= 0) // a new range resets the bar first
                        progress << value;
                });
        f.press("abg_c_start");

        const auto numbered = [](qint64 number, const QStringList& texts) {
            QStringList rows;
            for (const QString& text : texts)
                rows << QStringLiteral("%1 M %2").arg(number).arg(text);
            return rows;
        };
        QCOMPARE(lines("rechzwi1"), numbered(kept, {QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")})
                                        << numbered(ofDeletedCustomer, {QStringLiteral("Zeile 1")})
                                        << QStringLiteral("500 T Marke"));
        QCOMPARE(lines("angzwi1"), QStringList());
        QCOMPARE(lines("aufzwi1"), numbered(order, {QStringLiteral("Zeile 1")}));
        QVERIFY(f.seams.messages.shown.isEmpty());
        QCOMPARE(f.form->result(), int(QDialog::Accepted));
        QVERIFY(!f.form->isVisible());
        // Each pass starts the bar at 0 and fills it to its line count + 1: 8 invoice, 2 quote, 1 order
        // lines.
        QCOMPARE(progress, QList<int>({0, 9, 0, 3, 0, 2}));
    }

    // Documents being written at other workstations have no header yet: their lines hold their numbers and
    // stay; a reservation left two days ago by a workstation that went down is an orphan and goes.
    void documentsBeingWrittenKeepTheirNumbers() {
        Fixture f;
        QSqlDatabase& db = Session::data().db();
        const QDateTime now = QDateTime::currentDateTime();
        const qint64 abandoned =
            DocumentStore::reserveNumber(db, QStringLiteral("rechnung"), 1, now.addDays(-2));
        const qint64 open =
            DocumentStore::reserveNumber(db, QStringLiteral("rechnung"), 1, now.addSecs(-3600));
        const qint64 quote = DocumentStore::reserveNumber(db, QStringLiteral("angebot"), 1, now.addDays(-3));
        DocumentStore::Line line;
        line.ml = QStringLiteral("M");
        line.text = QStringLiteral("erste Zeile");
        DocumentLineStore::write(db, {QStringLiteral("angebot"), quote, 1}, line, std::nullopt,
                                 QStringLiteral("Anna"), now.addSecs(-60));

        f.press("abg_c_start");
        QVERIFY(f.seams.messages.shown.isEmpty());
        QCOMPARE(lines("rechzwi1"), QStringList{QStringLiteral("%1 T ").arg(open)});
        QCOMPARE(lines("angzwi1"), QStringList{QStringLiteral("%1 M erste Zeile").arg(quote)});
        QVERIFY(abandoned < open);
        // The next workstation to start an invoice gets a number of its own.
        QCOMPARE(DocumentStore::reserveNumber(db, QStringLiteral("rechnung"), 1, now), open + 1);
        QCOMPARE(DocumentStore::reserveNumber(db, QStringLiteral("angebot"), 1, now), quote + 1);
    }

    void emptyTablesDoNotStopTheCheck() {
        Fixture f;
        f.press("abg_c_start");
        QVERIFY(f.seams.messages.shown.isEmpty());
        QCOMPARE(f.form->result(), int(QDialog::Accepted));
    }

    // The window stays with the message, and only "Abbrechen" leads out; the check deleted nothing.
    void aFailureShowsItsMessageAndLeavesCancel() {
        Fixture f;
        exec(QStringLiteral(
            "INSERT INTO rechzwi1 (z1r_nr, z1k_nr, ml, bezeich) VALUES (7, 1, 'M', 'ohne Kopf')"));
        exec(QStringLiteral("DROP TABLE aufzwi1"));
        f.press("abg_c_start");
        QCOMPARE(f.seams.messages.shown.size(), 1);
        QVERIFY(f.seams.messages.shown.first().contains(QStringLiteral("aufzwi1")));
        QVERIFY(f.form->isVisible());
        QVERIFY(child<QPushButton>(f.form, "abg_c_abbr")->isEnabled());
        QVERIFY(!child<QPushButton>(f.form, "abg_c_start")->isEnabled());
        QCOMPARE(lines("rechzwi1"), QStringList{QStringLiteral("7 M ohne Kopf")});
        f.press("abg_c_abbr");
        QVERIFY(!f.form->isVisible());
    }
};

QTEST_MAIN(DatabaseCheckTest)
#include "tst_database_check.moc"
