// The appointments' week view on a generated data file: opening the appointments tab, paging a week forward
// and back, and the alarm check of one minute, each against the best plain read of the same rows through the
// SQLite C API.
//   belvorn_bench_weekview <generated Kelm-DB.mdb> [--runs N]
// Prints "TABLE measure window_ms capi_ms" lines (medians); the window's times run until the seven days are
// painted. Paging goes forward and back between two weeks; paging to a new week goes on to weeks not read
// before.
#include "BenchMessages.h"
#include "BenchSupport.h"
#include "Database.h"
#include "DateText.h"
#include "FileOps.h"
#include "Haupt_Form.h"
#include "Modul.h"
#include "OrganiserStore.h"
#include "Session.h"
#include "SignIn.h"
#include "SortKeys.h"
#include "Sql.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSet>
#include <QSqlDriver>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <functional>

using namespace bench;

namespace {

const QString userName = QStringLiteral("Anna");
const QString userPassword = QStringLiteral("anna");
// A working week inside the generated years, and a minute with alarms in it.
const QDateTime benchNow(QDate(2026, 3, 18), QTime(9, 0, 0));

double ms(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

sqlite3* handleOf(const QSqlDatabase& db) {
    return *static_cast<sqlite3* const*>(db.driver()->handle().data());
}

// The same rows read directly: per day the first screen (32 rows) of the day's appointments and of the
// birthdays on its day and month, the user's and the firm's, each read in order from its covering index and
// merged.
double capiWeek(sqlite3* db, const QDate& monday, const QString& ownerKey) {
    const char* sql =
        "SELECT * FROM (SELECT t.t_nummer, t.t1, t.t2, t.t3, t.t5, t.t6, t.t_memo_jn, a.ad_name1, a.ad_ort, "
        "t.t2_tag AS k0, t.t3_zeit AS k1, t.t1_sk AS k2 FROM termine t LEFT JOIN adressen a ON t.ta_nummer = "
        "a.ad_nummer WHERE t.t2_tag = ?1 AND +t.t_password IN ('firma', ?2) ORDER BY k0, k1, k2, t.t_nummer "
        "LIMIT 32) UNION ALL SELECT * FROM (SELECT t.t_nummer, t.t1, t.t2, t.t3, t.t5, t.t6, t.t_memo_jn, "
        "a.ad_name1, a.ad_ort, t.t2_tag AS k0, t.t3_zeit AS k1, t.t1_sk AS k2 FROM termine t LEFT JOIN "
        "adressen a ON t.ta_nummer = a.ad_nummer WHERE substr(CAST(t.t1 AS TEXT), 1, 14) = 'Geburtstag von' "
        "AND trim(substr(CAST(t.t2 AS TEXT), 1, 5)) = ?3 AND t.t2_tag <> ?1 AND +t.t_password IN ('firma', "
        "?2) ORDER BY k0, k1, k2, t.t_nummer LIMIT 32) ORDER BY k0, k1, k2, t_nummer LIMIT 32";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw Failure(sqlite3_errmsg(db));
    QElapsedTimer timer;
    timer.start();
    const QByteArray owner = ownerKey.toUtf8();
    for (int day = 0; day < 7; ++day) {
        const QDate date = monday.addDays(day);
        const QByteArray key = date.toString(QStringLiteral("dd.MM")).toUtf8();
        sqlite3_reset(stmt);
        sqlite3_bind_int(stmt, 1, date.year() * 10000 + date.month() * 100 + date.day());
        sqlite3_bind_text(stmt, 2, owner.constData(), int(owner.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, key.constData(), int(key.size()), SQLITE_STATIC);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                sqlite3_column_text(stmt, c);
    }
    const double result = ms(timer);
    sqlite3_finalize(stmt);
    return result;
}

double capiAlarms(sqlite3* db, const QDate& day, const QString& minute, const QString& ownerKey) {
    const char* sql = "SELECT t_nummer, t1, t2, t3 FROM termine WHERE t7_tag = ? AND t4 = ? AND ((t_name = ? "
                      "AND t_password = ?) OR t_password = 'firma') ORDER BY t2_tag";
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    const QByteArray m = minute.toUtf8(), user = userName.toUtf8(), key = ownerKey.toUtf8();
    QElapsedTimer timer;
    timer.start();
    sqlite3_bind_int(stmt, 1, day.year() * 10000 + day.month() * 100 + day.day());
    sqlite3_bind_text(stmt, 2, m.constData(), int(m.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt, 3, user.constData(), int(user.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt, 4, key.constData(), int(key.size()), SQLITE_STATIC);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        sqlite3_column_text(stmt, 1);
    const double result = ms(timer);
    sqlite3_finalize(stmt);
    return result;
}

// Counts the paint events of the seven day grids, so a measurement ends when what the user sees is drawn.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(const QList<QTableView*>& grids) {
        for (QTableView* grid : grids)
            grid->viewport()->installEventFilter(this);
        m_grids = grids.size();
    }
    void reset() { m_painted.clear(); }
    bool allPainted() const { return m_painted.size() == m_grids; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            m_painted.insert(watched);
        return false;
    }

private:
    QSet<QObject*> m_painted;
    qsizetype m_grids = 0;
};

// Runs an action and what it posted (layouts, the window's paint) until the seven days are drawn; an
// offscreen window may leave its paint to a timer, so the days left undrawn are painted at once.
double untilPainted(const std::function<void()>& action, PaintCounter& counter,
                    const QList<QTableView*>& grids) {
    counter.reset();
    QElapsedTimer timer;
    timer.start();
    action();
    QCoreApplication::processEvents();
    if (!counter.allPainted())
        for (QTableView* grid : grids)
            grid->viewport()->repaint();
    return ms(timer);
}

struct SessionScope {
    ~SessionScope() {
        if (Session::isOpen())
            Session::close();
    }
};

int run(const Arguments& options, CollectingMessages& messages) {
    QTemporaryDir home;
    if (!home.isValid())
        throw Failure("cannot make a temporary program directory");
    makeProgramDirectory(home.path(), options.dataFile);
    const SessionScope session;
    FileOps fileOps;
    SignIn signIn(home.path(), fileOps);
    signIn.start();
    if (!signIn.signIn(userName, userPassword))
        throw Failure("user Anna cannot sign in; was the data file made by the generator?");
    Session::waitForStartCopies();
    Sql::exec(Session::data().db(), QStringLiteral("UPDATE optionen SET o_start_tab = 3"));
    const int appointments =
        Sql::scalar(Session::data().db(), QStringLiteral("SELECT count(*) FROM termine")).toInt();

    Haupt_Form form;
    QDateTime clock = benchNow;
    form.setClock([&clock] { return clock; });
    form.show();
    QApplication::setActiveWindow(&form);
    form.startUp(QSize(1920, 1080));
    QTest::qWait(20);
    messages.expectNone("start");

    auto* forward = form.findChild<QPushButton*>(QStringLiteral("ht_c_w_vor"));
    auto* back = form.findChild<QPushButton*>(QStringLiteral("ht_c_w_zurück"));
    QList<QTableView*> grids;
    for (int day = 0; day < 7; ++day)
        grids << form.findChild<QTableView*>(QStringLiteral("DBGrid3_%1").arg(day));
    PaintCounter painted(grids);
    std::vector<double> open, paging, alarms, capiOpen, capiAlarm;
    sqlite3* engine = handleOf(Session::data().db());
    const QDate monday = benchNow.date().addDays(1 - benchNow.date().dayOfWeek());
    // A minute with alarms of the firm: the most common alarm minute of the week's Wednesday.
    const QString minute =
        Sql::scalar(Session::data().db(),
                    QStringLiteral(
                        "SELECT t4 FROM termine WHERE t7_tag = ? GROUP BY t4 ORDER BY count(*) DESC LIMIT 1"),
                    {SortKeys::dayNumber(DateText::formatDate(benchNow.date()))})
            .toString();
    for (int run = 0; run < options.runs; ++run) {
        form.selectTab(1);
        QTest::qWait(5);
        open.push_back(untilPainted([&] { form.selectTab(5); }, painted, grids));
        QTest::qWait(5);
        for (QPushButton* button : {forward, back}) {
            paging.push_back(untilPainted([&] { button->click(); }, painted, grids));
            QTest::qWait(5);
        }
        capiOpen.push_back(capiWeek(engine, monday, Modul::g_passwort));

        QElapsedTimer timer;
        timer.start();
        const OrganiserStore::DueAlarms due = OrganiserStore::dueAlarms(Session::data().db(), benchNow.date(),
                                                                        minute, userName, Modul::g_passwort);
        alarms.push_back(ms(timer));
        capiAlarm.push_back(capiAlarms(engine, benchNow.date(), minute, Modul::g_passwort));
        if (run == 0)
            std::printf("appointments %d, week rows %s, alarms due at %s: %lld\n", appointments,
                        qPrintable(form.findChild<QLabel*>(QStringLiteral("h_l_status"))->text()),
                        qPrintable(minute), static_cast<long long>(due.due.size()));
    }
    // Forward into weeks not read before: the first forward is to the week the runs paged to.
    std::vector<double> newWeeks;
    forward->click();
    QTest::qWait(5);
    for (int run = 0; run < options.runs; ++run) {
        newWeeks.push_back(untilPainted([&] { forward->click(); }, painted, grids));
        QTest::qWait(5);
    }
    messages.expectNone("week view");
    std::printf("TABLE measure window_ms capi_ms\n");
    std::printf("TABLE open_appointments_tab %.2f %.2f\n", median(open), median(capiOpen));
    std::printf("TABLE page_week %.2f %.2f\n", median(paging), median(capiOpen));
    std::printf("TABLE page_to_new_week %.2f -\n", median(newWeeks));
    std::printf("TABLE alarm_check_minute %.3f %.3f\n", median(alarms), median(capiAlarm));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto options = parseArguments(QCoreApplication::arguments().mid(1), 9);
    if (!options) {
        std::fprintf(stderr, "usage: belvorn_bench_weekview <generated Kelm-DB.mdb> [--runs N]\n");
        return 2;
    }
    auto collecting = std::make_unique<CollectingMessages>();
    CollectingMessages& messages = *collecting;
    Messages::install(std::move(collecting));
    try {
        return run(*options, messages);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Failed: %s\n", error.what());
    } catch (const AppError& error) {
        std::fprintf(stderr, "Failed: %s\n", qPrintable(error.messageText()));
    }
    return 1;
}
