// Measures the catalogues on a generated data file: opening the article and service windows from the main
// window's catalogue list, and each keystroke of that list's search term, each until the screen is painted.
//
//   belvorn_bench_catalogue <generated Kelm-DB.mdb> [--runs N]
//
// Prints "TABLE measure entries median_ms slowest_ms" lines. Exit status: 0 goals met, 3 a goal missed, 1 a
// run failed, 2 wrong arguments.

#include "AppError.h"
#include "BenchMessages.h"
#include "BenchSupport.h"
#include "CatalogueWindows.h"
#include "Database.h"
#include "FileOps.h"
#include "Haupt_Form.h"
#include "Messages.h"
#include "Opener.h"
#include "Session.h"
#include "SignIn.h"
#include "Sql.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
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

// Each measure's median, in milliseconds, is compared with this; a median of exactly 16 ms still
// counts as met.
constexpr double goalMs = 16.0;

// The data file must already hold this user with this password, because run signs in with them and
// throws if the sign-in fails.
const QString userName = QStringLiteral("Anna");
const QString userPassword = QStringLiteral("anna");

// Set by main before run is called, so expectNoMessage may dereference it; the collector itself is
// owned by Messages after install.
CollectingMessages* messages = nullptr;

void expectNoMessage(const char* step) {
    messages->expectNone(step);
}

// Shows the window it is given until it is painted, notes the time since the command and closes it.
class TimingOpener : public Opener {
public:
    // The time is read after show, a synchronous repaint and one round of events, so it covers
    // painting. Rejecting the dialog and returning Rejected ends the command without waiting for
    // input.
    int exec(QDialog& dialog) override {
        dialog.show();
        dialog.repaint();
        QApplication::processEvents();
        opened = seconds(timer);
        // After all runs, run checks that this list is not empty to prove a catalogue window
        // opened at least once.
        names << dialog.objectName();
        dialog.reject();
        return QDialog::Rejected;
    }
    QElapsedTimer timer;
    double opened = 0;
    QStringList names;
};

TimingOpener* opener = nullptr;

// Three rounds of events, so work queued by a click or key is handled before the next check or
// step.
void settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

struct Result {
    std::string name;
    int entries;
    std::vector<double> times;
    // Example: times 0.010, 0.020 and 0.012 s have a median of 0.012 s, which is 12 ms, at most
    // 16, so the measure is met.
    bool met() const { return median(times) * 1e3 <= goalMs; }
};

void print(const Result& r) {
    // Dereferencing the largest element needs at least one time; runs is at least 1 after
    // parseArguments.
    const double slowest = *std::max_element(r.times.begin(), r.times.end());
    std::printf("TABLE %s %d %.2f %.2f %s\n", r.name.c_str(), r.entries, median(r.times) * 1e3, slowest * 1e3,
                r.met() ? "met" : "MISSED");
}

// Exit status 2 marks wrong arguments.
int usage() {
    std::fprintf(stderr, "usage: belvorn_bench_catalogue <generated Kelm-DB.mdb> [--runs N]\n");
    return 2;
}

// Closes the session's files before the program directory goes away.
struct SessionScope {
    // Declared after home in run, so it is destroyed first and the session's files are closed
    // before the temporary directory is removed.
    ~SessionScope() {
        if (Session::isOpen())
            Session::close();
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
        throw Failure("user " + userName.toStdString() +
                      " cannot sign in; was the data file made by the generator?");
    // Written before Haupt_Form is built and started, so the start-up sees this start tab.
    Sql::exec(Session::data().db(), QStringLiteral("UPDATE optionen SET o_start_tab = ?"), {1});

    Haupt_Form form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.startUp(QSize(1920, 1080));
    settle();
    // Any message collected so far fails the run with the step's name and all texts.
    expectNoMessage("start of the main window");
    // Each widget is found by object name; any that is missing, or a search box without a line
    // edit, stops the run.
    auto* subTabs = form.findChild<QTabBar*>(QStringLiteral("TabStrip3"));
    auto* grid = form.findChild<QTableView*>(QStringLiteral("DBGrid2"));
    auto* searchBox = form.findChild<QComboBox*>(QStringLiteral("suchname"));
    auto* change = form.findChild<QPushButton*>(QStringLiteral("db_neu_1"));
    if (!subTabs || !grid || !searchBox || !searchBox->lineEdit() || !change)
        throw Failure("the main window lacks TabStrip3, DBGrid2, suchname or db_neu_1");
    QLineEdit* search = searchBox->lineEdit();

    bool met = true;
    // Sub tab index on TabStrip3, table and column queried for the count and the search name, and
    // the word used in the printed measure names.
    struct Catalogue {
        int subTab;
        const char* table;
        const char* column;
        const char* name;
    };
    for (const Catalogue& c :
         {Catalogue{0, "mat", "m_bezeich", "article"}, Catalogue{1, "leistung", "l_bezeich", "service"}}) {
        subTabs->setCurrentIndex(c.subTab);
        settle();
        const int entries = Sql::scalar(Session::data().db(),
                                        QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(c.table)))
                                .toInt();
        // A name from the middle of the list, so the search narrows it step by step.
        const QString name = Sql::scalar(Session::data().db(),
                                         QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 LIMIT 1 OFFSET ?")
                                             .arg(QLatin1String(c.column), QLatin1String(c.table)),
                                         {entries / 2})
                                 .toString();
        // Example: a middle name "Schraubenzieher" gives "Schraube", eight keystrokes; a name
        // shorter than eight characters gives one keystroke per character.
        const QString typed = name.left(8);

        Result open{std::string("open_") + c.name + "_window", entries, {}};
        Result key{std::string("keystroke_") + c.name + "_search", entries, {}};
        for (int i = 0; i < runs; ++i) {
            // Row i is selected before the click, so each run opens the window for a different
            // entry.
            grid->setCurrentIndex(grid->model()->index(i, 0));
            // Started just before the click; TimingOpener::exec reads it once the window is
            // painted, before mouseClick returns.
            opener->timer.start();
            QTest::mouseClick(change, Qt::LeftButton);
            open.times.push_back(opener->opened);
            settle();
            expectNoMessage("opening the catalogue window");

            search->setFocus();
            for (const QChar character : typed) {
                QElapsedTimer timer;
                timer.start();
                // The key code comes from the upper-case character and the text is the character
                // as typed.
                QTest::sendKeyEvent(QTest::Click, search, Qt::Key(character.toUpper().unicode()),
                                    QString(character), Qt::NoModifier);
                // A synchronous repaint of the grid, so each keystroke's time includes painting
                // the narrowed list.
                grid->viewport()->repaint();
                key.times.push_back(seconds(timer));
            }
            if (search->text() != typed)
                throw Failure("the search field shows \"" + search->text().toStdString() + "\"");
            if (grid->model()->rowCount() == 0)
                throw Failure("the search for \"" + typed.toStdString() + "\" found nothing");
            expectNoMessage("search term");
            // Clearing the field puts the full list back before the next run.
            search->selectAll();
            QTest::keyClick(search, Qt::Key_Backspace);
            settle();
        }
        if (opener->names.isEmpty())
            throw Failure("no catalogue window opened");
        print(open);
        print(key);
        // Once any measure misses, met stays false for the rest.
        met = met && open.met() && key.met();
    }
    std::printf("All goals %s\n", met ? "met" : "NOT met");
    return met ? 0 : 3;
}

} // namespace

int main(int argc, char* argv[]) {
    // Without a platform given, the offscreen one is used, so the benchmark needs no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Called before any window is made.
    CatalogueWindows::registerAll();

    // Arguments after the program name; without --runs, nine runs.
    const std::optional<Arguments> arguments = parseArguments(QCoreApplication::arguments().mid(1), 9);
    if (!arguments)
        return usage();
    const QString dataFile = arguments->dataFile;
    const int runs = arguments->runs;
    if (!QFileInfo(dataFile).isFile()) {
        std::fprintf(stderr, "Missing data file %s\n", qPrintable(dataFile));
        return 1;
    }
    // The raw pointer stays valid after ownership moves into Messages::install, because Messages
    // keeps the object for the program's life.
    auto collecting = std::make_unique<CollectingMessages>();
    messages = collecting.get();
    Messages::install(std::move(collecting));
    auto timing = std::make_unique<TimingOpener>();
    opener = timing.get();
    Opener::install(std::move(timing));
    // Failure and AppError become status 1 with their text on stderr.
    return reportingFailures([&] { return run(dataFile, runs); });
}
