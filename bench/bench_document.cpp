// Measures the lines of the document editor on a generated data file: opening a document of 1,000 lines
// until its lines and totals are painted, a line OK (the line stored, the list and the totals shown again)
// and each keystroke of the catalogue search. Beside each, the same reads and writes straight through the
// SQLite C API on a connection of its own, and the ratio.
//
//   belvorn_bench_document <generated Kelm-DB.mdb> [--runs N]
//
// Prints "TABLE measure rows ours_ms raw_ms ratio goal_ms met|MISSED" lines. Exit status: 0 goals met, 3 a
// goal missed, 1 a run failed, 2 wrong arguments.

#include "AppError.h"
#include "BenchMessages.h"
#include "BenchSupport.h"
#include "CatalogueBrowserQueries.h"
#include "CatalogueWindows.h"
#include "Database.h"
#include "DocumentLinesPane.h"
#include "FileOps.h"
#include "LazyTableModel.h"
#include "Messages.h"
#include "Modul.h"
#include "Session.h"
#include "SignIn.h"
#include "SortKeys.h"
#include "Sql.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlDriver>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::Arguments;
using bench::CollectingMessages;
using bench::Failure;
using bench::median;
using bench::parseArguments;
using bench::reportingFailures;
using bench::seconds;

// The document written by writeLargeDocument has this many lines, and both the grid's row count
// and the direct read are checked against it.
constexpr int documentLines = 1000;
const QString userName = QStringLiteral("Anna");
const QString userPassword = QStringLiteral("anna");

// Set in main before run; the collector is owned by Messages.
CollectingMessages* messages = nullptr;

void settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The Qt SQLite driver hands out its connection as a QVariant holding a sqlite3*; any other type
// name means another driver, and the run fails.
sqlite3* handleOf(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw Failure("the connection has no engine handle");
    return *static_cast<sqlite3* const*>(handle.constData());
}

class Statement {
public:
    // Preparing with the explicit byte length of the UTF-8 text; a failure throws with the
    // engine's message.
    Statement(sqlite3* db, const QString& sql)
        : m_db(db) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK)
            fail(sql);
    }
    // Copying is deleted so exactly one object finalizes each prepared statement.
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Values are bound in list order from position 1: Int and LongLong as 64-bit integers, Double
    // as real, QByteArray as blob, every other type as its UTF-8 string. SQLITE_TRANSIENT makes
    // the engine copy the bytes, so the local QByteArray may go out of scope.
    void bind(const QVariantList& values) {
        int position = 1;
        for (const QVariant& value : values) {
            int result = SQLITE_OK;
            switch (value.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
                result = sqlite3_bind_int64(m_statement, position, value.toLongLong());
                break;
            case QMetaType::Double:
                result = sqlite3_bind_double(m_statement, position, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                result = sqlite3_bind_blob(m_statement, position, bytes.constData(), int(bytes.size()),
                                           SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray text = value.toString().toUtf8();
                result = sqlite3_bind_text(m_statement, position, text.constData(), int(text.size()),
                                           SQLITE_TRANSIENT);
            }
            }
            if (result != SQLITE_OK)
                fail(QStringLiteral("binding value %1").arg(position));
            ++position;
        }
    }
    // Steps through every row, reading every column; returns the rows.
    int readAll() {
        int rows = 0;
        std::size_t bytes = 0;
        // Steps until SQLITE_DONE; any result other than a row throws with the statement's text.
        for (;;) {
            const int result = sqlite3_step(m_statement);
            if (result == SQLITE_DONE)
                break;
            if (result != SQLITE_ROW)
                fail(QString::fromUtf8(sqlite3_sql(m_statement)));
            ++rows;
            // Each column is fetched through the accessor for its stored type, so every value is
            // really read as the pane's model would read it.
            for (int column = 0, columns = sqlite3_column_count(m_statement); column < columns; ++column) {
                switch (sqlite3_column_type(m_statement, column)) {
                case SQLITE_INTEGER:
                    bytes += std::size_t(sqlite3_column_int64(m_statement, column));
                    break;
                case SQLITE_FLOAT:
                    bytes += std::size_t(sqlite3_column_double(m_statement, column));
                    break;
                case SQLITE_TEXT:
                case SQLITE_BLOB:
                    bytes += std::size_t(sqlite3_column_bytes(m_statement, column));
                    break;
                default:
                    break;
                }
            }
        }
        // A store to a volatile must be performed, so the column reads above cannot be dropped as
        // unused and their cost stays in the time.
        sink = sink + bytes;
        return rows;
    }
    static inline volatile std::size_t sink = 0;

private:
    [[noreturn]] void fail(const QString& what) {
        throw Failure(what.toStdString() + ": " + sqlite3_errmsg(m_db));
    }
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

// Each call prepares, binds, steps and finalizes anew, so the raw time includes preparing the
// statement.
int rawRead(sqlite3* db, const QString& sql, const QVariantList& values = {}) {
    Statement select(db, sql);
    select.bind(values);
    return select.readAll();
}

// Used for statements without rows, BEGIN and COMMIT included; stepping to SQLITE_DONE runs them.
void rawExec(sqlite3* db, const QString& sql, const QVariantList& values = {}) {
    rawRead(db, sql, values);
}

// The reads of the lines pane: the document's lines with their rates, the VAT table, the first screen of the
// article catalogue.
const QString linesSql = QStringLiteral(
    "SELECT rechzwi1.rowid, rechzwi1.*, aw_mwst.mw_satz FROM rechzwi1 LEFT JOIN aw_mwst ON rechzwi1.mwst = "
    "aw_mwst.mw_nr WHERE z1r_nr = ? AND ml <> 'T' ORDER BY sort, pos, r_erfasst, rechzwi1.rowid");
// Second read of the lines pane, the VAT table in number order.
const QString vatSql = QStringLiteral(
    "SELECT mw_nr, mw_bezeichnung, mw_satz, mw_satz_ab, mw_satz_alt FROM aw_mwst ORDER BY mw_nr");

// Only ours decides the goal; raw serves as the lower bound and the ratio's divisor.
struct Comparison {
    std::string name;
    int rows;
    double goalMs;
    std::vector<double> ours, raw;
    bool met() const { return median(ours) * 1e3 <= goalMs; }
};

void print(const Comparison& c) {
    // The ratio is median ours over median raw, e.g. 40 ms against 2 ms prints 20.0.
    std::printf("TABLE %s %d %.2f %.3f %.1f %.0f %s\n", c.name.c_str(), c.rows, median(c.ours) * 1e3,
                median(c.raw) * 1e3, median(c.ours) / median(c.raw), c.goalMs, c.met() ? "met" : "MISSED");
}

// Declared after home in run, so the session closes before the temporary directory is removed.
struct SessionScope {
    ~SessionScope() {
        if (Session::isOpen())
            Session::close();
    }
};

// A document of many lines: articles, services and texts, mixed discounts and classes.
qint64 writeLargeDocument(QSqlDatabase& db, qint64 customer) {
    // One past the highest line document number, or 1 when rechzwi1 is empty, so the new lines
    // belong to no existing document.
    const qint64 number =
        Sql::scalar(db, QStringLiteral("SELECT coalesce(max(z1r_nr), 0) + 1 FROM rechzwi1")).toLongLong();
    Sql::inTransaction(db, [&] {
        for (int i = 0; i < documentLines; ++i) {
            // In each block of 20 lines, kinds 0 to 17 alternate M (even) and L (odd), 18 is VT
            // and 19 is NT: nine articles, nine services and two texts, with sort 20, 30, 10 and
            // 40.
            const int kind = i % 20;
            const bool text = kind >= 18;
            const QString ml = text ? (kind == 18 ? QStringLiteral("VT") : QStringLiteral("NT"))
                                    : (kind % 2 ? QStringLiteral("L") : QStringLiteral("M"));
            const int sort = ml == QLatin1String("VT")  ? 10
                             : ml == QLatin1String("M") ? 20
                             : ml == QLatin1String("L") ? 30
                                                        : 40;
            // Example, i = 3: an L line with menge 4, ep 3.5 + 3 × 1.25 = 7.25, gp 29.0, VAT 2 and
            // discount 0; text lines get zero amounts, VAT and discount.
            const double menge = text ? 0 : 1 + i % 7;
            const double ep = text ? 0 : 3.5 + (i % 50) * 1.25;
            Sql::exec(
                db,
                QStringLiteral("INSERT INTO rechzwi1 (z1r_nr, z1k_nr, z1_datum, ml, sort, pos, menge, me, "
                               "mwst, wg, ep, gp, ap_jn, z1_rabatt, bezeich, r_erfasst, r_geaendert, r_name) "
                               "VALUES (?, ?, '15.03.2024', ?, ?, 10, ?, 'Stück', ?, 1, ?, ?, ?, ?, ?, "
                               "'2024-03-15T10:00:00', '2024-03-15T10:00:00', 'Anna')"),
                {number, customer, ml, sort, menge, text ? 0 : 1 + i % 2, ep, menge * ep,
                 i % 37 == 0 ? QStringLiteral("ja") : QString(), text ? 0.0 : double(i % 3) * 5,
                 QStringLiteral("Position %1 mit einer Beschreibung, wie sie auf Rechnungen steht").arg(i)});
        }
        // The header with the same number is written in the same transaction, so the lines are
        // never left without one.
        Sql::exec(db,
                  QStringLiteral("INSERT INTO rechnung (r_nr, rk_nr, r_datum, r_rabatt_m, r_rabatt_l) VALUES "
                                 "(?, ?, '15.03.2024', '5', '5')"),
                  {number, customer});
    });
    return number;
}

// A new editor per run; the pane is a child of the dialog, so it is deleted with window.
struct Editor {
    std::unique_ptr<QDialog> window;
    DocumentLinesPane* pane = nullptr;

    void open(qint64 number, qint64 customer) {
        window = std::make_unique<QDialog>();
        pane = new DocumentLinesPane(window.get());
        (new QVBoxLayout(window.get()))->addWidget(pane);
        window->resize(1280, 960);
        window->show();
        QApplication::setActiveWindow(window.get());
        // The lines pane opened on the rechnung document of this number and customer.
        pane->open(QStringLiteral("rechnung"), number, customer, false);
        // A synchronous repaint, so the open time covers painting the lines and totals.
        window->repaint();
    }
    // Finds a child by object name and throws naming it when it is missing.
    template <typename T> T* c(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            throw Failure(std::string("the lines pane lacks ") + name);
        return found;
    }
};

int run(const QString& dataFile, int runs) {
    QTemporaryDir home;
    if (!home.isValid())
        throw Failure("cannot make a temporary program directory");
    bench::makeProgramDirectory(home.path(), dataFile);
    const SessionScope session;
    FileOps fileOps;
    SignIn signIn(home.path(), fileOps);
    signIn.start();
    if (!signIn.signIn(userName, userPassword))
        throw Failure("user Anna cannot sign in; was the data file made by the generator?");
    QSqlDatabase& db = Session::data().db();
    // Customer of the test document: the smallest address number.
    const qint64 customer =
        Sql::scalar(db, QStringLiteral("SELECT min(ad_nummer) FROM adressen")).toLongLong();
    const qint64 number = writeLargeDocument(db, customer);
    const int articles = Sql::scalar(db, QStringLiteral("SELECT count(*) FROM mat")).toInt();

    // A second connection to the same data file, so the direct statements pass neither through the
    // session nor through its record sets.
    Database rawDatabase = Database::open(Modul::dataFilePath(), FileKind::Data);
    sqlite3* raw = handleOf(rawDatabase.db());
    // The same first catalogue page the pane reads, so the raw open time covers the same three
    // reads.
    const ListSql::Statement cataloguePage =
        CatalogueBrowserQueries::list(CatalogueBrowserQueries::Tab::Articles)
            .page({}, LazyTableModel::pageSize);

    bool met = true;

    // --- opening
    Comparison open{"open_document", documentLines, 50, {}, {}};
    for (int i = 0; i < runs; ++i) {
        Editor editor;
        QElapsedTimer timer;
        timer.start();
        editor.open(number, customer);
        open.ours.push_back(seconds(timer));
        // Checks made after the timer is read: all lines listed and a gross total other than zero
        // in the German format.
        if (editor.c<QTableView>("DBGrid1")->model()->rowCount() != documentLines)
            throw Failure("the line grid does not list the document's lines");
        if (editor.c<QLabel>("r_l_brutto")->text().startsWith(QLatin1String("0,00")))
            throw Failure("the totals panel shows no total");
        settle();
        messages->expectNone("opening the document");

        // The direct counterpart: the same three reads on the raw connection, its line count
        // checked too.
        timer.restart();
        if (rawRead(raw, linesSql, {number}) != documentLines)
            throw Failure("the direct read lists another number of lines");
        rawRead(raw, vatSql);
        rawRead(raw, cataloguePage.text, cataloguePage.values);
        open.raw.push_back(seconds(timer));
    }
    print(open);
    met = met && open.met();

    // --- line OK
    Comparison lineOk{"line_ok", documentLines, 16, {}, {}};
    {
        Editor editor;
        editor.open(number, customer);
        settle();
        auto* catalogue = editor.c<QTableView>("DBGrid2");
        auto* ok = editor.c<QPushButton>("r_c_zeile_ok");
        auto* lines = editor.c<QTableView>("DBGrid1");
        for (int i = 0; i < runs; ++i) {
            catalogue->setFocus();
            // Alternating between rows 1 and 2 changes the selection every run, so the OK button
            // is enabled each time.
            catalogue->setCurrentIndex(catalogue->model()->index(i % 2 ? 1 : 2, 0));
            settle();
            if (!ok->isEnabled())
                throw Failure("moving the catalogue selection took nothing over");
            QElapsedTimer timer;
            timer.start();
            // The time covers the click that stores the line and the synchronous repaint of the
            // line grid and the gross total.
            QTest::mouseClick(ok, Qt::LeftButton);
            lines->viewport()->repaint();
            editor.c<QLabel>("r_l_brutto")->repaint();
            lineOk.ours.push_back(seconds(timer));
            settle();
            messages->expectNone("line OK");
        }
        // Each OK adds one line, so after the runs the grid must list 1,000 + runs lines.
        if (lines->model()->rowCount() != documentLines + runs)
            throw Failure("the saved lines are not listed");
    }
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        // The direct line OK: in one transaction the T lines carrying the marker name are deleted
        // and one M line is inserted, then the lines and the VAT table are read again.
        rawExec(raw, QStringLiteral("BEGIN"));
        rawExec(raw, QStringLiteral("DELETE FROM rechzwi1 WHERE z1r_nr = ? AND ml = 'T' AND r_name = ?"),
                {number, QStringLiteral("statt addnew edit")});
        rawExec(raw,
                QStringLiteral(
                    "INSERT INTO rechzwi1 (z1_datum, ml, sort, pos, menge, me, mwst, wg, ep, gp, ap_jn, "
                    "z1_rabatt, bezeich, z1k_nr, z1r_nr, r_erfasst, r_geaendert, r_name) VALUES "
                    "('15.03.2024', 'M', 20, 10, 1, 'Stück', 1, 1, 9.5, 9.5, '', 5, 'Direkt', ?, ?, "
                    "'2024-03-15T10:00:00', '2024-03-15T10:00:00', 'Anna')"),
                {customer, number});
        rawExec(raw, QStringLiteral("COMMIT"));
        rawRead(raw, linesSql, {number});
        rawRead(raw, vatSql);
        lineOk.raw.push_back(seconds(timer));
    }
    // Removes the lines the direct runs inserted; the lines stored by the pane's OK stay in the
    // document.
    rawExec(raw, QStringLiteral("DELETE FROM rechzwi1 WHERE z1r_nr = ? AND bezeich = 'Direkt'"), {number});
    print(lineOk);
    met = met && lineOk.met();

    // --- catalogue search
    Comparison keystroke{"catalogue_search_keystroke", articles, 16, {}, {}};
    {
        Editor editor;
        editor.open(number, customer);
        settle();
        auto* grid = editor.c<QTableView>("DBGrid2");
        QLineEdit* search = editor.c<QComboBox>("suchname")->lineEdit();
        // A name from the middle of the ordered article catalogue, so each added character narrows
        // the list.
        const QString name =
            Sql::scalar(db, QStringLiteral("SELECT m_bezeich FROM mat ORDER BY m_bezeich LIMIT 1 OFFSET ?"),
                        {articles / 2})
                .toString();
        const QString typed = name.left(8);
        for (int i = 0; i < runs; ++i) {
            search->setFocus();
            for (const QChar character : typed) {
                QElapsedTimer timer;
                timer.start();
                QTest::sendKeyEvent(QTest::Click, search, Qt::Key(character.toUpper().unicode()),
                                    QString(character), Qt::NoModifier);
                grid->viewport()->repaint();
                keystroke.ours.push_back(seconds(timer));
            }
            if (grid->model()->rowCount() == 0)
                throw Failure("the search found nothing");
            // One raw read per prefix length, the first page of the same search the field runs
            // after each keystroke, so ours and raw get one time per character each.
            for (int length = 1; length <= typed.size(); ++length) {
                const ListSql list = *CatalogueBrowserQueries::search(CatalogueBrowserQueries::Tab::Articles,
                                                                      0, typed.left(length));
                const ListSql::Statement page = list.page({}, LazyTableModel::pageSize);
                QElapsedTimer timer;
                timer.start();
                rawRead(raw, page.text, page.values);
                keystroke.raw.push_back(seconds(timer));
            }
            // Clearing the field restores the full catalogue before the next run.
            search->selectAll();
            QTest::keyClick(search, Qt::Key_Backspace);
            settle();
            messages->expectNone("catalogue search");
        }
    }
    // The row count printed is the number of articles in the catalogue, not the document's lines.
    print(keystroke);
    met = met && keystroke.met();
    std::printf("All goals %s\n", met ? "met" : "NOT met");
    return met ? 0 : 3;
}

int usage() {
    std::fprintf(stderr, "usage: belvorn_bench_document <generated Kelm-DB.mdb> [--runs N]\n");
    return 2;
}

} // namespace

// Only a message collector is installed here; the windows of this benchmark are shown by Editor
// itself.
int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CatalogueWindows::registerAll();

    // Without --runs, nine runs.
    const std::optional<Arguments> arguments = parseArguments(QCoreApplication::arguments().mid(1), 9);
    if (!arguments)
        return usage();
    const QString dataFile = arguments->dataFile;
    const int runs = arguments->runs;
    if (!QFileInfo(dataFile).isFile()) {
        std::fprintf(stderr, "Missing data file %s\n", qPrintable(dataFile));
        return 1;
    }
    auto collecting = std::make_unique<CollectingMessages>();
    messages = collecting.get();
    Messages::install(std::move(collecting));
    return reportingFailures([&] { return run(dataFile, runs); });
}
