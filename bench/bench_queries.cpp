// Measures the full-text search window and the serial-letter query on a generated data file, each against
// the plain SQL that does the same work in the same run.
//
//   belvorn_bench_queries <generated Kelm-DB.mdb> [--runs N]
//
// Prints "TABLE measure size window_ms capi_ms" lines (medians): the program's way, then the plain SQL.
// Exit status: 0 goals met, 3 a goal missed, 1 a run failed, 2 wrong arguments.

#include "AppError.h"
#include "BenchMessages.h"
#include "BenchSupport.h"
#include "Database.h"
#include "FileOps.h"
#include "FullTextSearch.h"
#include "Haupt_Form.h"
#include "LazyTableModel.h"
#include "MailMergeCsv.h"
#include "MainWindowWindows.h"
#include "Messages.h"
#include "Modul.h"
#include "Opener.h"
#include "QueryResults.h"
#include "Session.h"
#include "SignIn.h"
#include "Sql.h"
#include "TableDefinitions.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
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

const QString userName = QStringLiteral("Anna");
const QString userPassword = QStringLiteral("anna");

CollectingMessages* messages = nullptr;

// Shows modeless windows; modal ones are not expected.
class ShowingOpener : public Opener {
public:
    int exec(QDialog& dialog) override {
        dialog.reject();
        return QDialog::Rejected;
    }
    void show(QWidget& window) override { window.show(); }
};

struct Result {
    std::string name;
    int size;
    std::vector<double> ours, plain;
    double goalMs;     // 0: none
    double goalFactor; // 0: none
    bool met() const {
        const double o = median(ours) * 1e3, p = median(plain) * 1e3;
        return (goalMs <= 0 || o <= goalMs) && (goalFactor <= 0 || o <= goalFactor * p);
    }
};

void print(const Result& r) {
    std::printf("TABLE %s %d %.2f %.2f %s\n", r.name.c_str(), r.size, median(r.ours) * 1e3,
                median(r.plain) * 1e3, r.met() ? "met" : "MISSED");
}

int usage() {
    std::fprintf(stderr, "usage: belvorn_bench_queries <generated Kelm-DB.mdb> [--runs N]\n");
    return 2;
}

struct SessionScope {
    ~SessionScope() {
        if (Session::isOpen())
            Session::close();
    }
};

// The search window's pass: from the press until it stops on a record or at the end of the list.
double searchPass(QDialog& search, const QString& term) {
    auto* first = search.findChild<QComboBox*>(QStringLiteral("s_k_suchbegriff"));
    auto* press = search.findChild<QPushButton*>(QStringLiteral("f_c_ja"));
    auto* end = search.findChild<QLabel*>(QStringLiteral("f_l_fertig"));
    first->setEditText(term);
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(press, Qt::LeftButton);
    while (press->text() != QLatin1String("Weitersuchen") && !end->isVisibleTo(&search))
        QApplication::processEvents(QEventLoop::AllEvents);
    const double elapsed = seconds(timer);
    // A found record leaves the window going on after it: a press to the end starts the next pass anew.
    if (press->text() == QLatin1String("Weitersuchen")) {
        first->setEditText(QStringLiteral("qxqzyqxqzy"));
        QTest::mouseClick(press, Qt::LeftButton);
        while (!end->isVisibleTo(&search))
            QApplication::processEvents(QEventLoop::AllEvents);
    }
    return elapsed;
}

double plainScan(const ListSql& list, const QString& term) {
    ListSql scan = list;
    const QString text = SearchIndex::recordText(QStringLiteral("adressen"));
    scan.where =
        (scan.where.isEmpty() ? QString() : QLatin1Char('(') + scan.where + QStringLiteral(") AND ")) +
        QStringLiteral("instr(lower(%1), lower(?)) > 0").arg(text);
    scan.values << term;
    const ListSql::Statement count = scan.count();
    QElapsedTimer timer;
    timer.start();
    try {
        Sql::scalar(Session::data().db(), count.text, count.values);
    } catch (const AppError&) {
        std::fprintf(stderr, "plain scan failed: %s\n", qPrintable(count.text));
        throw;
    }
    return seconds(timer);
}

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
        throw Failure("user " + userName.toStdString() +
                      " cannot sign in; was the data file made by the generator?");
    Sql::exec(Session::data().db(), QStringLiteral("UPDATE optionen SET o_start_tab = ?"), {0});

    Haupt_Form form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.startUp(QSize(1920, 1080));
    form.selectTab(1);
    QApplication::processEvents();
    messages->expectNone("start of the main window");
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("h_c_suche")), Qt::LeftButton);
    auto* search = form.findChild<QDialog*>(QStringLiteral("Frage_Form"));
    if (!search)
        throw Failure("no search window");
    LazyTableModel& list = form.listModel();
    list.completeCount();
    const int listed = list.rowCount();
    // A term in the last listed record only: its number with the blank before it and its name.
    const QString last = QLatin1Char(' ') + list.value(listed - 1, QStringLiteral("ad_nummer")).toString() +
                         list.value(listed - 1, QStringLiteral("ad_name1")).toString();

    bool met = true;
    Result nothing{"search_pass_finds_nothing", listed, {}, {}, 100, 2};
    Result shortTerm{"search_pass_two_letters", listed, {}, {}, 100, 2};
    Result next{"search_next_match_at_end", listed, {}, {}, 16, 0};
    for (int i = 0; i < runs; ++i) {
        nothing.ours.push_back(searchPass(*search, QStringLiteral("qxqzy")));
        nothing.plain.push_back(plainScan(list.query(), QStringLiteral("qxqzy")));
        shortTerm.ours.push_back(searchPass(*search, QStringLiteral("qx")));
        shortTerm.plain.push_back(plainScan(list.query(), QStringLiteral("qx")));
        next.ours.push_back(searchPass(*search, last));
        next.plain.push_back(plainScan(list.query(), last));
        messages->expectNone("search");
    }
    for (const Result* r : {&nothing, &shortTerm, &next}) {
        print(*r);
        met = met && r->met();
    }

    // The serial-letter query with every bound left empty, against the same copy done by one statement.
    const QString queryFile = Session::query().path();
    QSqlDatabase& data = Session::data().db();
    QStringList names{QStringLiteral("ad_nummer")};
    for (const TableDefinitions::Column& c : TableDefinitions::addressAfterNumber())
        names << QString::fromUtf8(c.name);
    const QString columns = names.join(QStringLiteral(", "));
    const auto empty = [&] { Sql::exec(Session::query().db(), QStringLiteral("DELETE FROM abfrage")); };
    Result copy{"serial_letter_query", 0, {}, {}, 0, 2};
    for (int i = 0; i < runs; ++i) {
        empty();
        QElapsedTimer timer;
        timer.start();
        copy.size = QueryResults::run(data, queryFile, QueryResults::Criteria{}, Modul::g_passwort);
        copy.ours.push_back(seconds(timer));
        empty();
        timer.start();
        Sql::exec(data, QStringLiteral("ATTACH DATABASE ? AS plain"), {queryFile});
        Sql::inTransaction(data, [&] {
            Sql::exec(
                data,
                QStringLiteral(
                    "INSERT INTO plain.abfrage (%1) SELECT %1 FROM main.adressen WHERE (ad_password = ? "
                    "OR ad_password = 'firma') ORDER BY ad_name1_sk, ad_nummer")
                    .arg(columns),
                {Modul::g_passwort});
        });
        Sql::exec(data, QStringLiteral("DETACH DATABASE plain"));
        copy.plain.push_back(seconds(timer));
    }
    print(copy);
    met = met && copy.met();
    std::printf("csv %lld bytes\n", QFileInfo(MailMergeCsv::pathBeside(queryFile)).size());
    std::printf("All goals %s\n", met ? "met" : "NOT met");
    return met ? 0 : 3;
}

} // namespace

int main(int argc, char* argv[]) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    MainWindowWindows::registerAll();
    const std::optional<Arguments> arguments = parseArguments(QCoreApplication::arguments().mid(1), 5);
    if (!arguments || !QFileInfo(arguments->dataFile).isFile())
        return usage();
    const QString dataFile = arguments->dataFile;
    const int runs = arguments->runs;
    auto collecting = std::make_unique<CollectingMessages>();
    messages = collecting.get();
    Messages::install(std::move(collecting));
    Opener::install(std::make_unique<ShowingOpener>());
    return reportingFailures([&] { return run(dataFile, runs); });
}
