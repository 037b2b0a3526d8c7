// Measures the full-text search window and the serial-letter query on a generated data file, each against
// the plain SQL that does the same work in the same run. A search press is timed from the click until the
// main window has painted the record found.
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
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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

// The search window's controls.
struct SearchControls {
    explicit SearchControls(QDialog& window)
        : window(window)
        , first(window.findChild<QComboBox*>(QStringLiteral("s_k_suchbegriff")))
        , second(window.findChild<QLineEdit*>(QStringLiteral("f_t_suchbegriff1")))
        , either(window.findChild<QRadioButton*>(QStringLiteral("f_o_oder")))
        , both(window.findChild<QRadioButton*>(QStringLiteral("f_o_und")))
        , matchCase(window.findChild<QCheckBox*>(QStringLiteral("f_check_g_k")))
        , press(window.findChild<QPushButton*>(QStringLiteral("f_c_ja")))
        , end(window.findChild<QLabel*>(QStringLiteral("f_l_fertig")))
        , slices(window.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {}
    QDialog& window;
    QComboBox* first;
    QLineEdit* second;
    QRadioButton* either;
    QRadioButton* both;
    QCheckBox* matchCase;
    QPushButton* press;
    QLabel* end;
    QTimer* slices; // runs while a search goes on between events

    bool found() const { return press->text() == QLatin1String("Weitersuchen"); }
    void set(const FullTextSearch::Terms& terms) {
        first->setEditText(terms.first);
        second->setText(terms.second);
        (terms.either ? either : both)->setChecked(true);
        matchCase->setChecked(terms.matchCase);
    }
    // One press until the search stops on a record or at the end of the list and the main window has painted
    // the record found.
    double search() {
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(press, Qt::LeftButton);
        while (slices->isActive())
            QApplication::processEvents(QEventLoop::AllEvents);
        QApplication::processEvents(QEventLoop::AllEvents);
        return seconds(timer);
    }
    // A pass to the end: the next press starts at the first record.
    void reset() {
        if (!found())
            return;
        set({QStringLiteral("qxqzyqxqzy"), QString(), false, false});
        search();
    }
};

// The search window's pass from the first record: from the press until it stops on a record or at the end of
// the list.
double searchPass(SearchControls& search, const QString& term) {
    search.reset();
    search.set({term, QString(), false, false});
    return search.search();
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

// Every three-character piece of a term, for the index's query language; empty when it has fewer.
QString allPieces(const QString& term) {
    const QList<uint> points = term.toUcs4();
    QStringList pieces;
    for (qsizetype i = 0; i + 3 <= points.size(); ++i)
        pieces << QLatin1Char('"') +
                      QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData() + i), 3)
                          .replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                      QLatin1Char('"');
    return pieces.isEmpty() ? QString()
                            : QLatin1Char('(') + pieces.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

// The best plain statement for the next match after `after`: the index's records holding every piece of the
// terms, tested with instr on the same record texts, the first in list order. The key of the match or Null.
QVariant plainNext(const ListSql& list, const QVariantList& after, const FullTextSearch::Terms& terms) {
    const QString text = SearchIndex::recordText(QStringLiteral("adressen"));
    QStringList conditions;
    QVariantList values;
    const QString first = allPieces(terms.first), second = allPieces(terms.second);
    const QString pieces =
        terms.either
            ? (first.isEmpty() || second.isEmpty() ? QString() : first + QStringLiteral(" OR ") + second)
            : QStringList{first, second}.filter(QStringLiteral("\"")).join(QStringLiteral(" AND "));
    // The index's records first, so the list's index entries of the others are passed over without their
    // rows.
    if (!pieces.isEmpty()) {
        conditions << QStringLiteral(
            "ad_nummer IN (SELECT rowid FROM search_adressen WHERE search_adressen MATCH ?)");
        values << pieces;
    }
    if (!list.where.isEmpty()) {
        conditions << QLatin1Char('(') + list.where + QLatin1Char(')');
        values += list.values;
    }
    const auto occurs = [&](const QString& term) {
        if (term.isEmpty())
            return QStringLiteral("%1 <> ''").arg(text);
        values << term;
        return terms.matchCase ? QStringLiteral("instr(%1, ?) > 0").arg(text)
                               : QStringLiteral("instr(lower(%1), lower(?)) > 0").arg(text);
    };
    const QString a = occurs(terms.first), b = occurs(terms.second);
    conditions << QLatin1Char('(') + a + (terms.either ? QStringLiteral(" OR ") : QStringLiteral(" AND ")) +
                      b + QLatin1Char(')');
    ListSql next = list;
    next.where = conditions.join(QStringLiteral(" AND "));
    next.values = values;
    const ListSql::Statement rows = next.rowsAfter(QStringLiteral("ad_nummer"), after);
    return Sql::scalar(Session::data().db(), QStringLiteral("SELECT * FROM (%1) LIMIT 1").arg(rows.text),
                       rows.values);
}

// The order tuple of the main list's current row, after which the next press goes on; empty before a match.
QVariantList currentTuple(const Haupt_Form& form, LazyTableModel& list, const SearchControls& search) {
    QVariantList tuple;
    const QModelIndex current = form.findChild<QTableView*>(QStringLiteral("DBGrid1"))->currentIndex();
    if (!search.found() || !current.isValid())
        return tuple;
    for (int i = 0; i < int(list.query().orderMembers().size()); ++i)
        tuple << list.value(current.row(), QStringLiteral("list_k%1").arg(i));
    return tuple;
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
    SearchControls controls(*search);
    LazyTableModel& list = form.listModel();
    list.completeCount();
    const int listed = list.rowCount();
    const auto text = [&](int row, const char* field) {
        return list.value(row, QLatin1String(field)).toString();
    };
    // A term in one listed record only: its number with the blank before it and its name.
    const auto onlyIn = [&](int row) -> QString {
        return QLatin1Char(' ') + text(row, "ad_nummer") + text(row, "ad_name1");
    };
    const QString last = onlyIn(listed - 1);
    const QString surname = text(listed - 1, "ad_name1").section(QLatin1Char(' '), 0, 0);
    const QString town = text(listed - 1, "ad_ort");

    bool met = true;
    Result nothing{"search_pass_finds_nothing", listed, {}, {}, 100, 2};
    Result shortTerm{"search_pass_two_letters", listed, {}, {}, 100, 2};
    for (int i = 0; i < runs; ++i) {
        nothing.ours.push_back(searchPass(controls, QStringLiteral("qxqzy")));
        nothing.plain.push_back(plainScan(list.query(), QStringLiteral("qxqzy")));
        shortTerm.ours.push_back(searchPass(controls, QStringLiteral("qx")));
        shortTerm.plain.push_back(plainScan(list.query(), QStringLiteral("qx")));
        messages->expectNone("search");
    }
    for (const Result* r : {&nothing, &shortTerm}) {
        print(*r);
        met = met && r->met();
    }

    // Finding the next match with terms of three characters or more: presses from the first record, those
    // from the `measured`th on timed, each against the plain statement finding the same record. A press with
    // the case box whose term is written otherwise in every record the index names reads all of them: a pass.
    struct Presses {
        const char* name;
        FullTextSearch::Terms terms;
        int presses;
        int measured;
        double goalMs, goalFactor;
    };
    const QString frequent = QStringLiteral("straße");
    const QList<Presses> cases{
        {"search_next_match_at_end", {last, QString(), false, false}, 1, 0, 16, 0},
        {"search_next_match_at_end_case", {last, QString(), false, true}, 1, 0, 16, 0},
        {"search_next_no_further_match", {last, QString(), false, false}, 2, 1, 16, 0},
        {"search_next_far_down_oder", {onlyIn(listed * 9 / 10), last, true, false}, 2, 0, 16, 0},
        {"search_next_und_name_town", {surname, town, false, false}, 5, 0, 16, 0},
        {"search_next_common_name", {surname, QString(), false, false}, 10, 0, 16, 0},
        {"search_next_common_name_case", {surname.toLower(), QString(), false, true}, 3, 0, 16, 0},
        {"search_next_frequent_term", {frequent, QString(), false, false}, 10, 0, 16, 0},
        {"search_next_frequent_oder_case", {town.toLower(), frequent, true, true}, 5, 0, 16, 0},
        {"search_pass_town_other_case", {town.toLower(), QString(), false, true}, 1, 0, 100, 2},
        {"search_pass_frequent_other_case", {QStringLiteral("STRAßE"), QString(), false, true}, 1, 0, 100, 2},
    };
    for (const Presses& c : cases) {
        Result next{c.name, listed, {}, {}, c.goalMs, c.goalFactor};
        for (int i = 0; i < runs; ++i) {
            controls.reset();
            controls.set(c.terms);
            for (int press = 0; press < c.presses; ++press) {
                const QVariantList after = currentTuple(form, list, controls);
                QElapsedTimer timer;
                timer.start();
                const QVariant expected = plainNext(list.query(), after, c.terms);
                const double plain = seconds(timer);
                const double ours = controls.search();
                const QModelIndex current =
                    form.findChild<QTableView*>(QStringLiteral("DBGrid1"))->currentIndex();
                const QVariant got =
                    controls.found() ? list.value(current.row(), QStringLiteral("ad_nummer")) : QVariant();
                if (got.toString() != expected.toString())
                    std::fprintf(stderr, "%s press %d: found %s, the plain statement %s\n", c.name, press + 1,
                                 qPrintable(got.toString()), qPrintable(expected.toString()));
                if (press >= c.measured) {
                    next.plain.push_back(plain);
                    next.ours.push_back(ours);
                }
                if (!controls.found())
                    break;
            }
            messages->expectNone("search");
        }
        print(next);
        met = met && next.met();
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
