// Measures the document editor's header on a generated data file: saving a document of 1,000 lines (the
// external-number check, the sums over every line and the header written, in one transaction) by the print
// command of the open editor, beside the same reads and the same write straight through the SQLite C API on a
// connection of its own. Then two connections, each in a thread of its own, create 1,000 invoices at once
// (number reserved, a line, the header saved): every invoice must get a number of its own and neither may
// see an error.
//
//   belvorn_bench_document_head <generated Kelm-DB.mdb> [--runs N]
//
// Prints "TABLE measure rows ours_ms raw_ms ratio goal_ms met|MISSED" lines and "TABLE two_connections ..."
// with the invoices made, the distinct numbers and the failures. Exit status: 0 goals met, 3 a goal missed, 1
// a run failed, 2 wrong arguments.

#include "AppError.h"
#include "BenchMessages.h"
#include "BenchSupport.h"
#include "Database.h"
#include "DateText.h"
#include "DocumentSaving.h"
#include "DocumentStore.h"
#include "FileOps.h"
#include "Modul.h"
#include "Rechnung_Form.h"
#include "Session.h"
#include "SignIn.h"
#include "Sql.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QSet>
#include <QSqlDriver>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using bench::Arguments;
using bench::CollectingMessages;
using bench::Failure;
using bench::median;
using bench::parseArguments;
using bench::reportingFailures;
using bench::seconds;

// The number of lines written into the timed document, and also the row count printed in its TABLE
// line.
constexpr int documentLines = 1000;
// Each of the two threads creates this many invoices, so the concurrency goal expects twice this
// count, each with its own number.
constexpr int invoicesPerConnection = 1000;
// The user signed in for the editor; the generated lines, rawSave and both threads also write this
// name into r_name.
const QString userName = QStringLiteral("Anna");
const QString userPassword = QStringLiteral("anna");

// Set in main before run is called, and null until then; run uses it to check that no message
// appeared while saving.
CollectingMessages* messages = nullptr;

// A plain connection of the engine, with nothing of the program's on it.
struct RawConnection {
    // Opens read-write without SQLITE_OPEN_CREATE, so a missing file fails here instead of
    // yielding an empty database.
    explicit RawConnection(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw Failure("cannot open " + path.toStdString());
        // Uses the program's busy timeout, so a write waits for the other connection's lock
        // instead of failing with SQLITE_BUSY at once.
        sqlite3_busy_timeout(db, Database::busyTimeoutMs);
    }
    // sqlite3_close leaves a handle with unfinalized statements open, so every statement from
    // prepare must be finalized before this runs.
    ~RawConnection() { sqlite3_close(db); }

    // Throws Failure with the engine's message when the SQL does not compile; the caller owns the
    // statement and must finalize it.
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw Failure(std::string(sql) + ": " + sqlite3_errmsg(db));
        return statement;
    }
    // Meant for statements without parameters or rows, such as BEGIN IMMEDIATE and COMMIT.
    void exec(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw Failure(std::string(sql) + ": " + sqlite3_errmsg(db));
    }
    sqlite3* db = nullptr;
};

// It is declared after the QTemporaryDir in run, so it is destroyed first. The session's files
// therefore close before the program directory is removed, also when run throws.
struct SessionScope {
    ~SessionScope() {
        if (Session::isOpen())
            Session::close();
    }
};

// The lines of a large document: articles and services of two classes with discounts, and texts.
void writeLines(QSqlDatabase& db, const QString& table, qint64 number, qint64 customer) {
    // The delete and all inserts commit together, so writing again replaces the document's lines
    // instead of adding to them.
    Sql::inTransaction(db, [&] {
        Sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE z1r_nr = ?").arg(table), {number});
        for (int i = 0; i < documentLines; ++i) {
            // In every block of 20 lines, indexes 18 and 19 are texts (i = 18, 19, 38, 39, ...),
            // which makes 100 of the 1,000 lines texts.
            const bool text = i % 20 >= 18;
            // Of the remaining lines, every index divisible by 3 is a service. A text still wins
            // over a service: i = 18 is divisible by 3 but gets NT.
            const bool service = i % 3 == 0;
            // Worked example for i = 1: ml M, sort 20, menge 2, mwst class 2, ep 4.37, gp 2 * 4.37
            // = 8.74, discount 2.5 %. Text lines get zero amounts.
            Sql::exec(
                db,
                QStringLiteral("INSERT INTO %1 (z1r_nr, z1k_nr, z1_datum, ml, sort, pos, menge, me, mwst, "
                               "wg, ep, gp, ap_jn, z1_rabatt, bezeich, r_erfasst, r_geaendert, r_name) "
                               "VALUES (?, ?, '15.03.2024', ?, ?, 10, ?, 'Stück', ?, 1, ?, ?, '', ?, "
                               "'Zeile', '2024-03-15T10:00:00', '2024-03-15T10:00:00', 'Anna')")
                    .arg(table),
                {number, customer,
                 text      ? "NT"
                 : service ? "L"
                           : "M",
                 text      ? 40
                 : service ? 30
                           : 20,
                 text ? 0 : 1 + i % 7, text ? 0 : 1 + i % 2, text ? 0.0 : 3.37 + i % 11,
                 text ? 0.0 : (1 + i % 7) * (3.37 + i % 11), text ? 0 : i % 4 * 2.5});
        }
    });
}

// The same save straight through the engine: the check of the external number, the lines and the classes
// read, the sums added up in whole ten-thousandths, the header changed, in one transaction.
void rawSave(RawConnection& raw, qint64 number) {
    // IMMEDIATE takes the write lock at once, so the reads and the update see one state and the
    // update never has to upgrade a read lock.
    raw.exec("BEGIN IMMEDIATE");
    // This is the same external-number check the editor makes. Its result is not used; only its
    // cost counts toward the time.
    sqlite3_stmt* check = raw.prepare("SELECT 1 FROM rechnung WHERE rechnungs_nr = ? AND r_nr <> ? LIMIT 1");
    sqlite3_bind_text(check, 1, "B-1", -1, SQLITE_STATIC);
    sqlite3_bind_int64(check, 2, number);
    sqlite3_step(check);
    sqlite3_finalize(check);
    // All VAT classes are read once; each counted line then looks up its class in this list.
    sqlite3_stmt* classes = raw.prepare("SELECT mw_nr, mw_satz FROM aw_mwst");
    std::vector<std::pair<qint64, double>> rates;
    while (sqlite3_step(classes) == SQLITE_ROW)
        rates.emplace_back(sqlite3_column_int64(classes, 0), sqlite3_column_double(classes, 1));
    sqlite3_finalize(classes);
    sqlite3_stmt* lines =
        raw.prepare("SELECT * FROM rechzwi1 WHERE z1r_nr = ? ORDER BY sort, pos, r_erfasst, rowid");
    sqlite3_bind_int64(lines, 1, number);
    // Column positions are looked up by name once, before stepping; a name that is not found
    // leaves its index at 0.
    const int columns = sqlite3_column_count(lines);
    int ml = 0, gp = 0, rabatt = 0, mwst = 0;
    for (int c = 0; c < columns; ++c) {
        const std::string name = sqlite3_column_name(lines, c);
        if (name == "ml")
            ml = c;
        else if (name == "gp")
            gp = c;
        else if (name == "z1_rabatt")
            rabatt = c;
        else if (name == "mwst")
            mwst = c;
    }
    qint64 mat = 0, lohn = 0;
    double vat = 0;
    while (sqlite3_step(lines) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            (void)sqlite3_column_text(lines, c); // every column read, as the store reads the line
        // Only M (article) and L (service) lines are summed, so the NT text lines are skipped.
        const std::string kind = reinterpret_cast<const char*>(sqlite3_column_text(lines, ml));
        if (kind != "M" && kind != "L")
            continue;
        // Amounts are kept in whole ten-thousandths, rounded half up. Example: gp 8.74 gives
        // 87400; a 2.5 % discount gives qint64(2185 + 0.5) = 2185, so net = 85215.
        const qint64 amount = qint64(sqlite3_column_double(lines, gp) * 10000 + 0.5);
        const qint64 net = amount - qint64(amount * sqlite3_column_double(lines, rabatt) / 100 + 0.5);
        (kind == "L" ? lohn : mat) += net;
        // VAT is the net times the rate of the line's class, in percent, kept as a double in
        // ten-thousandths; a class missing from aw_mwst adds nothing.
        for (const auto& [nr, rate] : rates)
            if (nr == sqlite3_column_int64(lines, mwst))
                vat += double(net) * rate / 100;
    }
    sqlite3_finalize(lines);
    // rk_nr = rk_nr writes that column unchanged. r_erfasst keeps its value unless it is empty or
    // NULL, in which case nullif and coalesce put in the bound time.
    sqlite3_stmt* update = raw.prepare(
        "UPDATE rechnung SET rechnungs_nr = ?, rk_nr = rk_nr, r_datum = ?, r1_datum = '', r2_datum = '', "
        "r_betreff = ?, r_bezahlt_jn = '  ', r_rabatt_m = '0', r_rabatt_l = '0', mat = ?, lohn = ?, netto = "
        "?, "
        "mwst = ?, gesamt = ?, r_geaendert = ?, r_name = 'Anna', r_password = ?, "
        "r_erfasst = coalesce(nullif(r_erfasst, ''), ?) WHERE r_nr = ?");
    sqlite3_bind_text(update, 1, "B-1", -1, SQLITE_STATIC);
    sqlite3_bind_text(update, 2, "15.03.2024", -1, SQLITE_STATIC);
    sqlite3_bind_text(update, 3, "Betreff", -1, SQLITE_STATIC);
    // Sums go back to currency: 85215 becomes 8.5215. netto is mat plus lohn, and gesamt is netto
    // plus vat.
    sqlite3_bind_double(update, 4, mat / 10000.0);
    sqlite3_bind_double(update, 5, lohn / 10000.0);
    sqlite3_bind_double(update, 6, (mat + lohn) / 10000.0);
    sqlite3_bind_double(update, 7, vat / 10000.0);
    sqlite3_bind_double(update, 8, (mat + lohn + vat) / 10000.0);
    sqlite3_bind_text(update, 9, "2024-03-15T10:00:00", -1, SQLITE_STATIC);
    sqlite3_bind_text(update, 10, "", -1, SQLITE_STATIC);
    sqlite3_bind_text(update, 11, "2024-03-15T10:00:00", -1, SQLITE_STATIC);
    sqlite3_bind_int64(update, 12, number);
    if (sqlite3_step(update) != SQLITE_DONE)
        throw Failure(std::string("raw header update: ") + sqlite3_errmsg(raw.db));
    sqlite3_finalize(update);
    raw.exec("COMMIT");
}

// One thread's result: the numbers it saved, and the message of the error that stopped it, empty
// when none did. Each thread writes only its own Workstation, and run reads it after join.
struct Workstation {
    QList<qint64> numbers;
    QString failure;
};

// One workstation creating invoices as fast as it can on a connection of its own.
void createInvoices(const QString& path, qint64 customer, Workstation& result) {
    try {
        // Each thread opens its own connection to the file, so the two compete for the file's lock
        // like two workstations.
        Database connection = Database::open(path, FileKind::Data);
        QSqlDatabase& db = connection.db();
        for (int i = 0; i < invoicesPerConnection; ++i) {
            const QDateTime now = QDateTime::currentDateTime();
            const qint64 number = DocumentStore::reserveNumber(db, QStringLiteral("rechnung"), customer, now);
            // Gives every line stored under the reserved number the same article values before the
            // header is saved.
            Sql::exec(db,
                      QStringLiteral("UPDATE rechzwi1 SET ml = 'M', sort = 20, menge = 1, mwst = 1, ep = 10, "
                                     "gp = 10, bezeich = 'Zeile', r_name = 'Anna' WHERE z1r_nr = ?"),
                      {number});
            DocumentStore::Document header;
            header.number = number;
            header.customer = customer;
            header.date = DateText::formatDate(now.date());
            header.paid = QStringLiteral("  ");
            header.articleDiscount = header.serviceDiscount = QStringLiteral("0");
            // The number is appended only after save returns, so an invoice whose save threw is
            // not counted as made.
            DocumentSaving::save(db, header, true, false, QString(), userName, now);
            result.numbers << number;
        }
    } catch (const AppError& error) {
        result.failure = error.messageText();
    } catch (const std::exception& error) {
        result.failure = QString::fromUtf8(error.what());
    }
}

int run(const QString& dataFile, int runs) {
    QTemporaryDir home;
    if (!home.isValid())
        throw Failure("no temporary directory");
    // The program directory is built inside the temporary directory, which is removed when run
    // returns.
    bench::makeProgramDirectory(home.path(), dataFile);
    const SessionScope session;
    FileOps fileOps;
    SignIn signIn(home.path(), fileOps);
    signIn.start();
    if (!signIn.signIn(userName, userPassword))
        throw Failure("cannot sign in as Anna");
    QSqlDatabase& db = Session::data().db();
    const QString path = Session::data().path();
    // The smallest customer number is used for the timed document and for every invoice of both
    // threads.
    const qint64 customer =
        Sql::scalar(db, QStringLiteral("SELECT min(ad_nummer) FROM adressen")).toLongLong();

    // A new invoice of 1,000 lines, its header written once, then saved by the print command again and again.
    Modul::g_belegart = QStringLiteral("rechnung");
    Modul::g_belegmodus = QStringLiteral("0");
    Modul::g_adressnummer = QString::number(customer);
    Rechnung_Form editor;
    editor.show();
    // The number of the new invoice the shown editor holds; its lines are written under it
    // straight into rechzwi1.
    const qint64 number = editor.documentNumber();
    writeLines(db, QStringLiteral("rechzwi1"), number, customer);
    editor.setState(Rechnung_Form::State::Editing);
    auto* print = editor.findChild<QPushButton*>(QStringLiteral("r_c_drucken"));
    std::vector<double> ours, raw;
    {
        // The first click is timed apart because it adds the header, while the later clicks only
        // update it.
        QElapsedTimer timer;
        timer.start();
        print->click();
        const double first = seconds(timer);
        messages->expectNone("first save");
        std::printf("first save (header added) %.2f ms\n", first * 1e3);
    }
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        print->click();
        ours.push_back(seconds(timer));
    }
    messages->expectNone("saving");
    // After runs + 1 saves, exactly one header row must exist for the number; more rows would mean
    // the save inserted instead of updating.
    if (Sql::scalar(db, QStringLiteral("SELECT count(*) FROM rechnung WHERE r_nr = ?"), {number}).toInt() !=
        1)
        throw Failure("the document's header was not written once");
    {
        // The raw connection lives only in this block, so it is closed before the two threads
        // start.
        RawConnection connection(path);
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer timer;
            timer.start();
            // Each raw save repeats the same update on the same document, so every run does equal
            // work.
            rawSave(connection, number);
            raw.push_back(seconds(timer));
        }
    }
    const double goalMs = 20;
    // Only the editor's median against 20 ms decides the goal; the ratio to the raw time is
    // printed for information.
    const bool saveMet = median(ours) * 1e3 <= goalMs;
    std::printf("TABLE save_document_header %d %.2f %.3f %.1f %.0f %s\n", documentLines, median(ours) * 1e3,
                median(raw) * 1e3, median(ours) / median(raw), goalMs, saveMet ? "met" : "MISSED");

    // Two workstations at once.
    Workstation stations[2];
    QElapsedTimer timer;
    timer.start();
    // std::ref passes each Workstation by reference, so each thread fills its own element of
    // stations.
    std::thread first(createInvoices, path, customer, std::ref(stations[0]));
    std::thread second(createInvoices, path, customer, std::ref(stations[1]));
    // Both threads are joined before stations is read, so the results are complete and nothing
    // writes them any more.
    first.join();
    second.join();
    const double elapsed = seconds(timer);
    // The numbers of both threads go into one set, so a shared number makes distinct smaller than
    // made. Example: 2,000 made with one duplicate gives 1,999 distinct, and the goal is MISSED.
    QSet<qint64> distinct(stations[0].numbers.begin(), stations[0].numbers.end());
    distinct.unite(QSet<qint64>(stations[1].numbers.begin(), stations[1].numbers.end()));
    const int made = int(stations[0].numbers.size() + stations[1].numbers.size());
    const bool concurrencyMet = made == 2 * invoicesPerConnection && distinct.size() == made &&
                                stations[0].failure.isEmpty() && stations[1].failure.isEmpty();
    std::printf("TABLE two_connections invoices=%d distinct=%d failures=\"%s|%s\" seconds=%.2f %s\n", made,
                int(distinct.size()), qPrintable(stations[0].failure), qPrintable(stations[1].failure),
                elapsed, concurrencyMet ? "met" : "MISSED");
    const bool met = saveMet && concurrencyMet;
    std::printf("All goals %s\n", met ? "met" : "NOT met");
    // Exit status 3 marks a missed goal. An exception leaves run instead and is handled by
    // reportingFailures in main.
    return met ? 0 : 3;
}

int usage() {
    std::fprintf(stderr, "usage: belvorn_bench_document_head <generated Kelm-DB.mdb> [--runs N]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    // Widgets run on the offscreen platform unless a platform is already set in the environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    const std::optional<Arguments> arguments = parseArguments(QCoreApplication::arguments().mid(1), 15);
    if (!arguments)
        return usage();
    const QString dataFile = arguments->dataFile;
    const int runs = arguments->runs;
    // A missing data file exits with 1, as a failed run does, not 2 as wrong arguments do.
    if (!QFileInfo(dataFile).isFile()) {
        std::fprintf(stderr, "Missing data file %s\n", qPrintable(dataFile));
        return 1;
    }
    auto collecting = std::make_unique<CollectingMessages>();
    messages = collecting.get();
    // Messages receives the collector; messages keeps a plain pointer to the same object so run
    // can check it.
    Messages::install(std::move(collecting));
    return reportingFailures([&] { return run(dataFile, runs); });
}
