// Measures the main window on a large data file against the same list queries run straight through the
// engine's C interface in the same process: switching to the customers, documents and appointments tabs, each
// keystroke of a search term, each key of the grid's type-ahead, scroll stops, and the memory the grid needs
// for the whole customer list scrolled to its end.
//
//   belvorn_bench_mainwindow <generated Kelm-DB.mdb> [--runs N] [--screens-per-step N]
//
// Exit status: 0 goals met, 3 a goal missed, 1 a run failed, 2 wrong arguments.

#include "AppError.h"
#include "BenchMessages.h"
#include "BenchSupport.h"
#include "Database.h"
#include "DocumentStore.h"
#include "DocumentSumsWalk.h"
#include "FileOps.h"
#include "Haupt_Form.h"
#include "LazyTableModel.h"
#include "ListQueries.h"
#include "Messages.h"
#include "Modul.h"
#include "Session.h"
#include "SignIn.h"
#include "SortKeys.h"
#include "Sql.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSqlDriver>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::CollectingMessages;
using bench::Failure;
using bench::median;
using bench::seconds;

constexpr double goalRatio = 2.0;
constexpr double goalMemoryMb = 60.0;
// A key of the grid's type-ahead, whatever the list's length.
constexpr double goalTypeAheadMs = 16.0;

const QString userName = QStringLiteral("Anna");
const QString userPassword = QStringLiteral("anna");

CollectingMessages* messages = nullptr;

void expectNoMessage(const char* step) {
    messages->expectNone(step);
}

// --- process memory

struct Memory {
    double rss = -1, peak = -1, anon = -1, file = -1; // MB; -1 where the system does not tell
};

Memory readMemory() {
    Memory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return memory;
    const auto megabytes = [](const QByteArray& line) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        return parts.size() >= 2 ? parts.at(1).toDouble() / 1024.0 : -1.0;
    };
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            memory.rss = megabytes(line);
        else if (line.startsWith("VmHWM:"))
            memory.peak = megabytes(line);
        else if (line.startsWith("RssAnon:"))
            memory.anon = megabytes(line);
        else if (line.startsWith("RssFile:"))
            memory.file = megabytes(line);
    }
    return memory;
}

// --- the engine underneath

sqlite3* handleOf(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw Failure("the connection has no engine handle");
    return *static_cast<sqlite3* const*>(handle.constData());
}

// Counts what a connection runs: statements, the rows they hand out and, on request, their text.
struct EngineTrace {
    long statements = 0;
    long rows = 0;
    bool keepText = false;
    QStringList texts;

    static int callback(unsigned type, void* context, void*, void* text) {
        auto* trace = static_cast<EngineTrace*>(context);
        if (type == SQLITE_TRACE_ROW) {
            ++trace->rows;
        } else if (type == SQLITE_TRACE_STMT) {
            ++trace->statements;
            if (trace->keepText)
                trace->texts << QString::fromUtf8(static_cast<const char*>(text));
        }
        return 0;
    }
    void attach(sqlite3* db) { sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, callback, this); }
    static void detach(sqlite3* db) { sqlite3_trace_v2(db, 0, nullptr, nullptr); }
};

class Statement {
public:
    Statement(sqlite3* db, const QString& sql)
        : m_db(db) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK)
            fail(sql);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(const QVariantList& values) {
        int position = 1;
        for (const QVariant& value : values) {
            int result = SQLITE_OK;
            switch (value.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::Bool:
                result = sqlite3_bind_int64(m_statement, position, value.toLongLong());
                break;
            case QMetaType::Double:
                result = sqlite3_bind_double(m_statement, position, value.toDouble());
                break;
            case QMetaType::UnknownType:
                result = sqlite3_bind_null(m_statement, position);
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
    bool step() {
        const int result = sqlite3_step(m_statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            fail(QString::fromUtf8(sqlite3_sql(m_statement)));
        return result == SQLITE_ROW;
    }
    sqlite3_stmt* get() const { return m_statement; }

private:
    [[noreturn]] void fail(const QString& what) {
        throw Failure(what.toStdString() + ": " + sqlite3_errmsg(m_db));
    }
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

volatile std::size_t rawSink = 0; // keeps the read values alive for the optimiser

// The count and the first rows of a list, every column of every row read.
// The best direct query for the rows a screen shows: the list's page after a known order tuple (none: the
// first screen), read from the index.
int rawList(sqlite3* db, const ListSql& list, const QVariantList& after = {}) {
    const ListSql::Statement page = list.page(after, LazyTableModel::pageSize);
    Statement select(db, page.text);
    select.bind(page.values);
    int rows = 0;
    std::size_t bytes = 0;
    while (select.step()) {
        ++rows;
        sqlite3_stmt* s = select.get();
        for (int column = 0, columns = sqlite3_column_count(s); column < columns; ++column) {
            switch (sqlite3_column_type(s, column)) {
            case SQLITE_INTEGER:
                bytes += std::size_t(sqlite3_column_int64(s, column));
                break;
            case SQLITE_FLOAT:
                bytes += std::size_t(sqlite3_column_double(s, column));
                break;
            case SQLITE_TEXT:
                bytes += sqlite3_column_text(s, column) ? std::size_t(sqlite3_column_bytes(s, column)) : 0;
                break;
            case SQLITE_BLOB:
                bytes += sqlite3_column_blob(s, column) ? std::size_t(sqlite3_column_bytes(s, column)) : 0;
                break;
            default:
                break;
            }
        }
    }
    rawSink = rawSink + bytes;
    return rows;
}

double timeRaw(sqlite3* db, const std::vector<ListSql>& lists, const QVariantList& after = {}) {
    QElapsedTimer timer;
    timer.start();
    for (const ListSql& list : lists)
        rawList(db, list, after);
    return seconds(timer);
}

int rawCount(sqlite3* db, const ListSql& list) {
    const ListSql::Statement count = list.count();
    Statement select(db, count.text);
    select.bind(count.values);
    if (!select.step())
        throw Failure("the count query returned nothing");
    return sqlite3_column_int(select.get(), 0);
}

// --- the window

// Takes the place of the grid's own delegate (the painting stays the same) and notes the rows painted, so a
// measurement can show that the rows on screen were read and drawn.
class PaintProbe : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void reset() {
        m_first = INT_MAX;
        m_last = -1;
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        m_first = std::min(m_first, index.row());
        m_last = std::max(m_last, index.row());
        QStyledItemDelegate::paint(painter, option, index);
    }
    int first() const { return m_first; }
    int last() const { return m_last; }

private:
    mutable int m_first = INT_MAX;
    mutable int m_last = -1;
};

// Lets pending layout and paint requests of the previous step run, outside any measurement.
void settle() {
    QTest::qWait(20);
}

int bottomRowOnScreen(const QTableView* grid) {
    const int rows = grid->model()->rowCount();
    const int bottom = grid->rowAt(grid->viewport()->height() - 1);
    return bottom < 0 ? rows - 1 : bottom;
}

bool rowsOnScreenPainted(const QTableView* grid, const PaintProbe& probe) {
    if (grid->model()->rowCount() == 0)
        return true;
    const int top = grid->rowAt(0);
    return top >= 0 && probe.first() <= top && probe.last() >= bottomRowOnScreen(grid);
}

// Handles what the last action posted (layout, selection, the window's paint); paints the grid at once only
// where that left its rows unpainted: an offscreen window may leave its paint to a timer, which would end the
// measurement before the rows are drawn.
void showScreen(QTableView* grid, PaintProbe& probe) {
    probe.reset();
    QCoreApplication::processEvents();
    if (!rowsOnScreenPainted(grid, probe))
        grid->viewport()->repaint();
}

// Returns the number of rows on screen.
int checkPainted(const QTableView* grid, const PaintProbe& probe, const std::string& step) {
    if (grid->model()->rowCount() == 0)
        return 0;
    const int top = grid->rowAt(0);
    const int bottom = bottomRowOnScreen(grid);
    if (!rowsOnScreenPainted(grid, probe))
        throw Failure(step + ": the grid did not paint the rows on screen (" + std::to_string(top) + " to " +
                      std::to_string(bottom) + ")");
    return bottom - top + 1;
}

struct Window {
    Haupt_Form& form;
    QTableView* grid;
    QComboBox* sort;
    QLineEdit* search;
    PaintProbe* probe;
};

// From another tab, so each run is a real switch; atStart runs just before the clock starts.
double switchToCustomers(Window& w, const std::function<void()>& atStart = {}) {
    w.form.selectTab(2);
    settle();
    if (atStart)
        atStart();
    QElapsedTimer timer;
    timer.start();
    w.form.selectTab(1);
    showScreen(w.grid, *w.probe);
    const double elapsed = seconds(timer);
    checkPainted(w.grid, *w.probe, "customers tab");
    expectNoMessage("customers tab");
    if (w.form.currentTab() != 1)
        throw Failure("the customers tab did not open");
    return elapsed;
}

// Another list tab, from the articles tab, so each run is a real switch.
double switchToTab(Window& w, int tab, const char* name) {
    w.form.selectTab(2);
    settle();
    QElapsedTimer timer;
    timer.start();
    w.form.selectTab(tab);
    showScreen(w.grid, *w.probe);
    const double elapsed = seconds(timer);
    checkPainted(w.grid, *w.probe, name);
    expectNoMessage(name);
    if (w.form.currentTab() != tab)
        throw Failure(std::string(name) + " did not open");
    return elapsed;
}

void chooseSort(Window& w, const QString& caption) {
    const int index = w.sort->findText(caption);
    if (index < 0)
        throw Failure("no sort choice " + caption.toStdString());
    w.sort->setCurrentIndex(index);
    Q_EMIT w.sort->activated(index);
    settle();
    expectNoMessage("sort choice");
}

void clearSearch(Window& w) {
    w.search->selectAll();
    QTest::keyClick(w.search, Qt::Key_Backspace);
    settle();
    expectNoMessage("clearing the search term");
}

// One key as the keyboard sends it; QTest::keyClicks cannot type umlauts.
double keystroke(Window& w, QChar character) {
    const QString before = w.search->text();
    QElapsedTimer timer;
    timer.start();
    QTest::sendKeyEvent(QTest::Click, w.search, Qt::Key(character.toUpper().unicode()), QString(character),
                        Qt::NoModifier);
    showScreen(w.grid, *w.probe);
    const double elapsed = seconds(timer);
    if (w.search->text() != before + character)
        throw Failure("the search field shows \"" + w.search->text().toStdString() + "\" after typing");
    checkPainted(w.grid, *w.probe, "search \"" + w.search->text().toStdString() + "\"");
    expectNoMessage("search term");
    return elapsed;
}

// One key to the grid that has the focus: the view's type-ahead. Returns the time to the screen painted.
double typeAheadKey(Window& w, QChar character) {
    QWidget* focus = QApplication::focusWidget();
    if (focus != w.grid)
        throw Failure("the grid does not have the focus");
    QElapsedTimer timer;
    timer.start();
    QTest::sendKeyEvent(QTest::Click, focus, Qt::Key(character.toUpper().unicode()), QString(character),
                        Qt::NoModifier);
    showScreen(w.grid, *w.probe);
    const double elapsed = seconds(timer);
    checkPainted(w.grid, *w.probe, "type-ahead");
    expectNoMessage("type-ahead");
    return elapsed;
}

// The current row is the first one at or after the prefix in the name order.
void checkTypeAheadRow(Window& w, const QString& prefix) {
    const QByteArray bound = SortKeys::prefixRange(prefix).first;
    const int row = w.grid->currentIndex().row();
    const auto key = [&](int at) {
        return SortKeys::keyOf(w.form.listModel().value(at, QStringLiteral("ad_name1")));
    };
    if (row < 0 || key(row) < bound || (row > 0 && key(row - 1) >= bound))
        throw Failure("type-ahead \"" + prefix.toStdString() + "\" stopped on row " + std::to_string(row) +
                      ", not on the first name at or after it");
}

// Waits until the view takes the next key as the start of new letters.
void pauseTyping() {
    QTest::qWait(QApplication::keyboardInputInterval() + 20);
}

// --- results

struct Comparison {
    std::string name;
    std::vector<double> ours;
    std::vector<double> raw;
    bool goal = true;  // false: shown for information
    double goalMs = 0; // > 0: the goal is this time, not the ratio

    double ratio() const { return median(ours) / median(raw); }
    bool met() const { return !goal || (goalMs > 0 ? median(ours) * 1e3 <= goalMs : ratio() <= goalRatio); }
};

// printf pads by bytes; umlauts take two.
std::string padded(const std::string& text, int width) {
    const QString shown = QString::fromStdString(text);
    return text + std::string(std::size_t(std::max<qsizetype>(0, width - shown.size())), ' ');
}

void printComparison(const Comparison& c) {
    const auto [low, high] = std::minmax_element(c.ours.begin(), c.ours.end());
    const std::string goal = !c.goal        ? "-"
                             : c.goalMs > 0 ? "<= " + std::to_string(int(c.goalMs)) + " ms"
                                            : "<= 2.0x";
    std::printf("%s %9.1f %9.1f %8.2fx  %-8s %s   (ours %.1f-%.1f)\n", padded(c.name, 40).c_str(),
                median(c.ours) * 1e3, median(c.raw) * 1e3, c.ratio(), goal.c_str(),
                c.goal ? (c.met() ? "met" : "MISSED") : "", *low * 1e3, *high * 1e3);
}

void printMemory(const char* what, const Memory& m) {
    if (m.rss < 0) {
        std::printf("  %-44s not available on this system\n", what);
        return;
    }
    std::printf("  %-44s %7.1f MB  (anonymous %.1f, file %.1f; peak so far %.1f)\n", what, m.rss, m.anon,
                m.file, m.peak);
}

int usage() {
    std::fprintf(
        stderr,
        "usage: belvorn_bench_mainwindow <generated Kelm-DB.mdb> [--runs N] [--screens-per-step N]\n");
    return 2;
}

struct Options {
    QString dataFile;
    int runs = 9;
    int screensPerStep = 50;
};

// Closes the session's files before the program directory goes away.
struct SessionScope {
    ~SessionScope() {
        if (Session::isOpen())
            Session::close();
    }
};

int run(const Options& options) {
    QTemporaryDir home;
    if (!home.isValid())
        throw Failure("cannot make a temporary program directory");
    bench::makeProgramDirectory(home.path(), options.dataFile);
    const SessionScope session;

    // The sign-in compacts the data file; that belongs to the start-up benchmark and stays out of these
    // times.
    FileOps fileOps;
    SignIn signIn(home.path(), fileOps);
    signIn.start();
    if (!signIn.signIn(userName, userPassword))
        throw Failure("user " + userName.toStdString() +
                      " cannot sign in; was the data file made by the generator?");
    // The start copy of the data file runs in the background; it stays out of these times.
    Session::waitForStartCopies();
    // Articles open first, so that showing the customers is a real tab switch.
    Sql::exec(Session::data().db(), QStringLiteral("UPDATE optionen SET o_start_tab = ?"), {1});
    const Memory atSignIn = readMemory();

    Haupt_Form form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.startUp(QSize(1920, 1080));
    settle();
    expectNoMessage("start of the main window");
    if (form.currentTab() != 2)
        throw Failure("the main window did not open on the articles tab");

    auto* grid = form.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    auto* sort = form.findChild<QComboBox*>(QStringLiteral("suchbegriff"));
    auto* searchBox = form.findChild<QComboBox*>(QStringLiteral("suchname"));
    if (!grid || !sort || !searchBox || !searchBox->lineEdit())
        throw Failure("the main window lacks DBGrid1, suchbegriff or suchname");
    auto* probe = new PaintProbe(grid);
    grid->setItemDelegate(probe);
    Window w{form, grid, sort, searchBox->lineEdit(), probe};
    LazyTableModel& model = form.listModel();

    ListContext context;
    context.ownerKey = Modul::g_passwort;
    const QList<SortChoice> choices = sortChoices(ListKind::Adressen);
    const auto choiceIndex = [&](const QString& caption) {
        for (int i = 0; i < choices.size(); ++i)
            if (choices.at(i).caption == caption)
                return i;
        throw Failure("no address sort choice " + caption.toStdString());
    };

    // --- what a tab switch runs, and the memory of a whole list scrolled through
    sqlite3* windowEngine = handleOf(Session::data().db());
    EngineTrace trace;
    const double firstSwitch = switchToCustomers(w, [&] {
        trace.attach(windowEngine);
        trace.keepText = true;
    });
    trace.keepText = false;
    const QStringList switchStatements = trace.texts;
    const int screenRows = checkPainted(grid, *probe, "customers tab");
    // The direct queries must be the ones the window ran: the list it shows and any list it read on the way.
    const ListSql tabList = firmPrivateList(ListKind::Adressen, true, true, context);
    if (!(model.query() == tabList))
        throw Failure("the customers tab shows another list than firmPrivateList(Adressen, Firma, Privat)");
    const auto ran = [&](const ListSql& list) {
        QStringList run = switchStatements;
        run.replaceInStrings(QRegularExpression(QStringLiteral(":\\d+")), QStringLiteral("?"));
        return run.contains(list.page({}, LazyTableModel::pageSize).text);
    };
    std::vector<ListSql> tabLists;
    for (int choice = 0; choice < choices.size(); ++choice)
        if (const ListSql list = choiceList(ListKind::Adressen, choice, context); ran(list))
            tabLists.push_back(list);
    tabLists.push_back(tabList);
    if (!ran(tabList))
        throw Failure("the customers tab did not run the list it shows");
    // The count follows the first screen; scrolling starts when it is complete.
    QElapsedTimer countTimer;
    countTimer.start();
    while (!model.countComplete())
        QCoreApplication::processEvents();
    const double countDone = seconds(countTimer);
    const int fullRows = model.rowCount();
    const Memory listed = readMemory();

    QScrollBar* bar = grid->verticalScrollBar();
    std::vector<double> scrollSteps;
    const int stride = std::max(1, bar->pageStep()) * options.screensPerStep;
    for (int value = stride; value < bar->maximum(); value += stride) {
        QElapsedTimer timer;
        timer.start();
        bar->setValue(value);
        showScreen(grid, *probe);
        scrollSteps.push_back(seconds(timer));
        checkPainted(grid, *probe, "scrolling");
    }
    QElapsedTimer toEndTimer;
    toEndTimer.start();
    grid->scrollToBottom();
    showScreen(grid, *probe);
    const double toEnd = seconds(toEndTimer);
    checkPainted(grid, *probe, "end of the list");
    if (probe->last() != fullRows - 1)
        throw Failure("the last row of the list was not painted");
    settle();
    expectNoMessage("scrolling");
    const Memory scrolled = readMemory();
    const long rowsRead = trace.rows;
    const long statements = trace.statements;
    EngineTrace::detach(windowEngine);

    // --- times against the direct queries, on a connection of its own to the same file
    Database rawDatabase = Database::open(Modul::dataFilePath(), FileKind::Data);
    sqlite3* raw = handleOf(rawDatabase.db());
    if (rawCount(raw, tabList) != fullRows)
        throw Failure("the direct query counts another number of customers than the window");

    // Scroll stops at a share of the list: the window against the page after the row before, read directly.
    std::vector<Comparison> stops;
    for (const int percent : {10, 50, 100}) {
        Comparison stop{"scroll stop at " + std::to_string(percent) + " %", {}, {}};
        for (int i = 0; i < options.runs; ++i) {
            grid->scrollToTop();
            settle();
            const int value = bar->maximum() * percent / 100;
            QElapsedTimer timer;
            timer.start();
            bar->setValue(value);
            showScreen(grid, *probe);
            stop.ours.push_back(seconds(timer));
            checkPainted(grid, *probe, "scroll stop");
            const int firstRow = grid->rowAt(0);
            const int pageStart = firstRow - firstRow % LazyTableModel::pageSize;
            QVariantList after;
            if (pageStart > 0)
                for (int k = 0; k < tabList.orderMembers().size(); ++k)
                    after << model.value(pageStart - 1, QStringLiteral("list_k%1").arg(k));
            stop.raw.push_back(timeRaw(raw, {tabList}, after));
        }
        stops.push_back(stop);
    }

    Comparison tabSwitch{"customers tab, first screen painted", {}, {}};
    Comparison tabSingle{"  the Firma/Privat list alone (raw)", {}, {}, false};
    for (int i = 0; i < options.runs; ++i) {
        tabSwitch.ours.push_back(switchToCustomers(w));
        tabSwitch.raw.push_back(timeRaw(raw, tabLists));
        tabSingle.raw.push_back(timeRaw(raw, {tabList}));
    }
    tabSingle.ours = tabSwitch.ours;

    std::vector<Comparison> searches;
    for (const QString& caption : {QStringLiteral("Ort"), QStringLiteral("Name1")}) {
        chooseSort(w, caption);
        const int choice = choiceIndex(caption);
        const QString typed = QStringLiteral("Mül");
        std::vector<Comparison> keys;
        for (qsizetype length = 1; length <= typed.size(); ++length)
            keys.push_back(
                {"search, sort " + caption.toStdString() + ", \"" + typed.left(length).toStdString() + "\"",
                 {},
                 {}});
        for (int i = 0; i < options.runs; ++i) {
            clearSearch(w);
            for (qsizetype length = 1; length <= typed.size(); ++length) {
                const QString prefix = typed.left(length);
                Comparison& key = keys[std::size_t(length - 1)];
                key.ours.push_back(keystroke(w, typed.at(length - 1)));
                const ListSql list =
                    prefixList(ListKind::Adressen, choice, prefix, PrefixFrom::SearchTerm, context);
                if (!(model.query() == list))
                    throw Failure("the search shows another list than prefixList for " + key.name);
                key.raw.push_back(timeRaw(raw, {list}));
                settle();
            }
        }
        searches.insert(searches.end(), keys.begin(), keys.end());
    }

    // The grid's type-ahead on the whole list in name order: each key jumps to the first name at or after the
    // letters typed, against the rows from there read directly from the index. Once on the counted list, and
    // once right after the list was read, when the key counts on towards the name for one slice of the count
    // (and jumps only if that reaches it).
    clearSearch(w);
    chooseSort(w, QStringLiteral("Name1"));
    model.completeCount();
    grid->setFocus();
    settle();
    std::vector<Comparison> typeAhead;
    const QString typedAhead = QStringLiteral("Mül");
    for (qsizetype length = 1; length <= typedAhead.size(); ++length) {
        Comparison key{"type-ahead key \"" + typedAhead.left(length).toStdString() + "\"", {}, {}};
        key.goalMs = goalTypeAheadMs;
        typeAhead.push_back(key);
    }
    const auto rawFrom = [&](const QString& prefix) {
        const QVariantList bound{SortKeys::prefixRange(prefix).first, QByteArray(""), -1};
        return timeRaw(raw, {model.query()}, bound);
    };
    for (int i = 0; i < options.runs; ++i) {
        pauseTyping();
        for (qsizetype length = 1; length <= typedAhead.size(); ++length) {
            Comparison& key = typeAhead[std::size_t(length - 1)];
            key.ours.push_back(typeAheadKey(w, typedAhead.at(length - 1)));
            checkTypeAheadRow(w, typedAhead.left(length));
            key.raw.push_back(rawFrom(typedAhead.left(length)));
        }
    }
    Comparison firstKey{"type-ahead \"W\" before the count", {}, {}, false};
    for (int i = 0; i < options.runs; ++i) {
        pauseTyping();
        chooseSort(w, QStringLiteral("Ort"));
        chooseSort(w, QStringLiteral("Name1"));
        grid->setFocus();
        firstKey.ours.push_back(typeAheadKey(w, QLatin1Char('w')));
        firstKey.raw.push_back(rawFrom(QStringLiteral("w")));
    }
    typeAhead.push_back(firstKey);
    // The documents and the appointments tab, each against the page it shows read directly.
    // The document sums follow the first screen of a long list; their time is shown apart.
    std::vector<Comparison> tabs;
    std::vector<double> sums;        // one query, as the window read them before
    std::vector<double> sumsLongest; // the longest turn of the event loop while summing in slices
    std::vector<double> sumsDone;    // until the sums read in slices are known
    w.form.selectTab(4);             // shows the extra tabs
    settle();
    // The appointments open in the week view; the view chosen last stays, so the tab shows the table from now
    // on.
    w.form.selectTab(5);
    if (auto* table = w.form.findChild<QPushButton*>(QStringLiteral("ht_c_tabelle"));
        table && table->isVisible())
        table->click();
    settle();
    for (const auto& [tab, name] : {std::pair{3, "documents tab"}, std::pair{5, "appointments tab"}}) {
        Comparison c{name, {}, {}};
        for (int i = 0; i < options.runs; ++i) {
            c.ours.push_back(switchToTab(w, tab, name));
            c.raw.push_back(timeRaw(raw, {model.query()}));
            if (tab == 3) {
                // The window's own count and sums first, so the walk timed below runs alone: its longest
                // turn of the event loop is the longest the user's input waits.
                model.completeCount();
                auto* total = w.form.findChild<QLabel*>(QStringLiteral("a_l_gesg"));
                while (total->text().isEmpty())
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                DocumentSumsWalk walk;
                DocumentStore::Totals walked;
                QObject::connect(&walk, &DocumentSumsWalk::summed,
                                 [&](const DocumentStore::Totals& t) { walked = t; });
                QElapsedTimer whole;
                whole.start();
                double longest = 0;
                walk.start(Session::data().db(), model.query(), 0);
                while (walk.running()) {
                    QElapsedTimer turn;
                    turn.start();
                    QCoreApplication::processEvents();
                    longest = std::max(longest, seconds(turn));
                }
                sumsDone.push_back(seconds(whole));
                sumsLongest.push_back(longest);
                QElapsedTimer timer;
                timer.start();
                const DocumentStore::Totals exact =
                    DocumentStore::totals(Session::data().db(), model.query());
                sums.push_back(seconds(timer));
                if (walked.count != exact.count || walked.gesamt != exact.gesamt || walked.mat != exact.mat)
                    throw Failure("the sums read in slices differ from the sums of one query");
            }
        }
        tabs.push_back(c);
    }
    const Memory atEnd = readMemory();

    // --- report
    std::printf("\nStatements the customers tab ran (first switch, %.1f ms):\n", firstSwitch * 1e3);
    for (const QString& text : switchStatements)
        std::printf("  %s\n", qPrintable(text));
    std::printf("\nMedians of %d runs; raw = the page the screen shows (%d rows, every column read) through "
                "sqlite3_prepare_v2/step on a second connection, from the list's index.\n",
                options.runs, LazyTableModel::pageSize);
    std::printf(
        "The tab switch ran %zu list(s), each a count and a first page; its raw time runs the same %zu.\n\n",
        tabLists.size(), tabLists.size());
    std::printf("%-40s %9s %9s %9s  %-8s %s\n", "measurement", "ours ms", "raw ms", "ratio", "goal", "");
    bool met = true;
    printComparison(tabSwitch);
    printComparison(tabSingle);
    met = met && tabSwitch.met();
    for (const Comparison& c : searches) {
        printComparison(c);
        met = met && c.met();
    }
    for (const Comparison& c : typeAhead) {
        printComparison(c);
        met = met && c.met();
    }
    for (const Comparison& c : stops) {
        printComparison(c);
        met = met && c.met();
    }
    for (const Comparison& c : tabs) {
        printComparison(c);
        met = met && c.met();
    }
    std::printf("count complete after the first screen: %.1f ms (in slices between events)\n",
                countDone * 1e3);

    // One line per measure for the lists benchmark script: measure size window_ms capi_ms.
    const auto line = [&](const std::string& measure, const Comparison& c) {
        std::string name = measure;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::printf("TABLE %s %d %.2f %.2f\n", name.c_str(), fullRows, median(c.ours) * 1e3,
                    median(c.raw) * 1e3);
    };
    line("customers_first_screen", tabSwitch);
    for (const Comparison& c : searches)
        line(c.name, c);
    for (const Comparison& c : typeAhead)
        line(c.name, c);
    for (const Comparison& c : stops)
        line(c.name, c);
    for (const Comparison& c : tabs)
        line(c.name, c);
    std::printf("TABLE count_complete %d %.2f -\n", fullRows, countDone * 1e3);
    std::printf("TABLE document_sums_one_query %d %.2f -\n", fullRows, median(sums) * 1e3);
    std::printf("TABLE document_sums_longest_slice %d %.2f -\n", fullRows, median(sumsLongest) * 1e3);
    std::printf("TABLE document_sums_complete_in_slices %d %.2f -\n", fullRows, median(sumsDone) * 1e3);

    const double growth = scrolled.rss - atSignIn.rss;
    const bool memoryMet = scrolled.rss < 0 || growth < goalMemoryMb;
    met = met && memoryMet;
    std::printf("\nMemory (resident set):\n");
    printMemory("at sign-in, before the main window", atSignIn);
    printMemory(qPrintable(QStringLiteral("customers listed (%1 rows)").arg(fullRows)), listed);
    printMemory("scrolled through to the end", scrolled);
    printMemory("after all timed runs (second connection open)", atEnd);
    if (scrolled.rss >= 0)
        std::printf("  growth from sign-in to the end of the list: %.1f MB (goal: under %.0f MB) - %s\n",
                    growth, goalMemoryMb, memoryMet ? "met" : "MISSED");
    std::printf("TABLE memory_growth_mb %d %.1f -\n", fullRows, growth);

    std::printf("\nScrolling %d rows (%d on screen), one stop every %d screens:\n", fullRows, screenRows,
                options.screensPerStep);
    std::printf("  %zu stops: median %.1f ms, slowest %.1f ms; scrollToBottom %.1f ms\n", scrollSteps.size(),
                median(scrollSteps) * 1e3,
                scrollSteps.empty() ? 0.0 : *std::max_element(scrollSteps.begin(), scrollSteps.end()) * 1e3,
                toEnd * 1e3);
    std::printf("  rows read by the window's connection while listing and scrolling: %ld in %ld statements "
                "(%.1f%% of the list); the grid keeps at most %zu pages of %d rows\n",
                rowsRead, statements, 100.0 * double(rowsRead) / double(std::max(1, fullRows)),
                LazyTableModel::pagesKept, LazyTableModel::pageSize);

    std::printf("\nAll goals %s\n", met ? "met" : "NOT met");
    return met ? 0 : 3;
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    Options options;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        bool ok = true;
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            options.runs = args[++i].toInt(&ok);
        else if (args[i] == QLatin1String("--screens-per-step") && i + 1 < args.size())
            options.screensPerStep = args[++i].toInt(&ok);
        else if (options.dataFile.isEmpty() && !args[i].startsWith(QLatin1String("--")))
            options.dataFile = args[i];
        else
            ok = false;
        if (!ok || options.runs < 1 || options.screensPerStep < 1)
            return usage();
    }
    if (options.dataFile.isEmpty())
        return usage();
    if (!QFileInfo(options.dataFile).isFile()) {
        std::fprintf(stderr, "Missing data file %s\n", qPrintable(options.dataFile));
        return 1;
    }

    auto collecting = std::make_unique<CollectingMessages>();
    messages = collecting.get();
    Messages::install(std::move(collecting));

    std::printf("Main window benchmark: %s (%.1f MB), %d runs, signed in as %s, SQLite %s\n",
                qPrintable(options.dataFile), double(QFileInfo(options.dataFile).size()) / (1024.0 * 1024.0),
                options.runs, qPrintable(userName), sqlite3_libversion());
    std::fflush(stdout);
    try {
        return run(options);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "Failed: %s\n", failure.what());
    } catch (const AppError& error) {
        std::fprintf(stderr, "Failed: %s\n", qPrintable(error.messageText()));
    }
    return 1;
}
