// Measures the start of the program up to the sign-in window on a large data file, in both cases of the
// start-up compaction:
//   - nothing worth compacting (the generated file as it is): goal under 0.3 s;
//   - worth compacting (a copy with a fifth of the rows of every large table deleted): goal at most 1.3 times
//     the engine's own VACUUM INTO of the same file with the program's connection settings, fsync included.
//
//   belvorn_bench_startup <generated Kelm-DB.mdb> [--runs N] [--program PATH]
//
// Exit status: 0 goals met, 3 a goal missed, 1 a run failed, 2 wrong arguments.

#include "AppError.h"
#include "BenchSupport.h"
#include "Compaction.h"
#include "Database.h"
#include "FileOps.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double goalRatio = 1.3;
constexpr double goalPlainStart = 0.3;

using bench::copyFile;
using bench::Failure;
using bench::makeProgramDirectory;
using bench::median;
using bench::seconds;

// Each measurement starts with the fresh copies already on disk, so write-back of earlier steps does not land
// in the next step's time.
void settleDisk() {
#ifdef Q_OS_UNIX
    ::sync();
#endif
}

bool syncFile(const QString& path) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return synced;
#else
    return true;
#endif
}

// The time until the program reports its sign-in window painted (BELVORN_EXIT_AT_SIGNIN); the program then
// finishes the copy of the file as it was at the start, which the measurement leaves out as a user would
// not wait for it.
double startProgram(const QString& program, const QString& directory, int timeoutMs, bool expectCompaction) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BELVORN_HOME"), directory);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("BELVORN_EXIT_AT_SIGNIN"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setProgram(program);

    settleDisk();
    QElapsedTimer timer;
    timer.start();
    process.start();
    if (!process.waitForStarted())
        throw Failure("cannot start " + program.toStdString() + ": " + process.errorString().toStdString());
    double shown = -1;
    QByteArray output;
    while (shown < 0 && timer.elapsed() < timeoutMs) {
        if (!process.waitForReadyRead(timeoutMs) && process.state() != QProcess::Running)
            break;
        output += process.readAllStandardOutput();
        if (output.contains("sign-in window shown"))
            shown = seconds(timer);
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        throw Failure("the program did not end at the sign-in window within " +
                      std::to_string(timeoutMs / 1000) + " s. Does it honour BELVORN_EXIT_AT_SIGNIN?");
    }
    const QByteArray errors = process.readAllStandardError();
    // A message of the error rule ends in its number.
    static const QRegularExpression message(QStringLiteral(" \\d{2,5}$"),
                                            QRegularExpression::MultilineOption);
    if (shown < 0 || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        message.match(QString::fromLocal8Bit(errors)).hasMatch())
        throw Failure("the program ended with status " + std::to_string(process.exitCode()) + ":\n" +
                      errors.toStdString());
    // Without the working copy the measured start did not compact, and the comparison would mean nothing.
    const bool compacted = QFileInfo::exists(QDir(directory).filePath(QStringLiteral("Kelm-DB_compact.mdb")));
    if (compacted != expectCompaction)
        throw Failure(expectCompaction ? "the program did not compact the file with deleted rows"
                                       : "the program compacted a file with nothing worth compacting");
    return shown;
}

sqlite3* openLikeTheProgram(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_busy_timeout(db, Database::busyTimeoutMs) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw Failure("cannot open " + path.toStdString() + ": " + message);
    }
    return db;
}

// VACUUM INTO with the connection settings the program's data connection uses, then the result synced.
double vacuumInto(const QString& source, const QString& target) {
    settleDisk();
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = openLikeTheProgram(source);
    sqlite3_stmt* statement = nullptr;
    const QByteArray targetName = target.toUtf8();
    bool ok = sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &statement, nullptr) == SQLITE_OK &&
              sqlite3_bind_text(statement, 1, targetName.constData(), int(targetName.size()),
                                SQLITE_STATIC) == SQLITE_OK &&
              sqlite3_step(statement) == SQLITE_DONE;
    const std::string message = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    ok = sqlite3_close(db) == SQLITE_OK && ok && syncFile(target);
    const double elapsed = seconds(timer);
    if (!ok)
        throw Failure("VACUUM INTO failed: " + message);
    return elapsed;
}

// A copy of the generated file with every fifth row of each large table deleted: scattered gaps, as years
// of daily work leave them, most of them inside pages rather than whole free pages.
void makeFileWithGaps(const QString& generated, const QString& target) {
    copyFile(generated, target);
    sqlite3* db = openLikeTheProgram(target);
    std::vector<std::string> tables;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const std::string& table : tables) {
        const std::string sql = "DELETE FROM \"" + table +
                                "\" WHERE rowid % 5 = 0 AND (SELECT count(*) FROM \"" + table + "\") > 1000";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!ok)
        throw Failure("cannot delete rows in " + target.toStdString());
}

// The steps of the start-up compaction, timed one by one in this process.
enum Step { OpenAndCheck, Vacuum, Integrity, InPlace, StepCount };
const char* const stepNames[StepCount] = {
    "  open and check the data file", "  VACUUM INTO Kelm-DB_compact.mdb",
    "  check and sync of the compacted copy", "  _Kopie kept, compacted file put in place"};

class TimedFileOps : public FileOps {
public:
    double times[StepCount] = {};

    void linkOrCopy(const QString& from, const QString& to) override {
        timed(InPlace, [&] { FileOps::linkOrCopy(from, to); });
    }
    void renameReplacing(const QString& from, const QString& to) override {
        timed(InPlace, [&] { FileOps::renameReplacing(from, to); });
    }
    void vacuumInto(const QString& source, const QString& target) override {
        timed(Vacuum, [&] { FileOps::vacuumInto(source, target); });
    }
    void checkIntegrity(const QString& path) override {
        timed(Integrity, [&] { FileOps::checkIntegrity(path); });
    }
    void timed(Step step, const std::function<void()>& work) {
        settleDisk();
        QElapsedTimer timer;
        timer.start();
        work();
        times[step] += seconds(timer);
    }
};

void compactInProcess(const QString& directory, TimedFileOps& ops) {
    const QString data = QDir(directory).filePath(QStringLiteral("Kelm-DB.mdb"));
    ops.timed(OpenAndCheck, [&] { Database::open(data, FileKind::Data).close(); });
    compactFile(ops, directory, QStringLiteral("Kelm-DB"));
}

void printRow(const char* name, const std::vector<double>& values, const char* unit = "s") {
    std::printf("%-44s", name);
    for (const double value : values)
        std::printf(" %8.3f", value);
    std::printf(" | %8.3f %s\n", median(values), unit);
}

int usage() {
    std::fprintf(stderr,
                 "usage: belvorn_bench_startup <generated Kelm-DB.mdb> [--runs N] [--program PATH]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    QString dataFile;
    QString program =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../src/app/belvorn"));
    int runs = 5;
    for (qsizetype i = 0; i < args.size(); ++i) {
        bool ok = true;
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = args[++i].toInt(&ok);
        else if (args[i] == QLatin1String("--program") && i + 1 < args.size())
            program = args[++i];
        else if (dataFile.isEmpty() && !args[i].startsWith(QLatin1String("--")))
            dataFile = args[i];
        else
            ok = false;
        if (!ok || runs < 1)
            return usage();
    }
    if (dataFile.isEmpty())
        return usage();
    if (!QFileInfo(dataFile).isFile() || !QFileInfo(program).isExecutable()) {
        std::fprintf(stderr, "Missing data file %s or program %s\n", qPrintable(dataFile),
                     qPrintable(program));
        return 1;
    }

    std::printf("Start-up benchmark: %s (%.1f MB), %d runs, SQLite %s\n", qPrintable(dataFile),
                double(QFileInfo(dataFile).size()) / (1024.0 * 1024.0), runs, sqlite3_libversion());
    std::fflush(stdout);

    std::vector<double> plainStart, compactingStart, vacuum, ratio, emptyStart;
    std::vector<std::vector<double>> steps(StepCount);
    try {
        QTemporaryDir work;
        const QString gaps = QDir(work.path()).filePath(QStringLiteral("gaps.mdb"));
        makeFileWithGaps(dataFile, gaps);
        std::printf("  with a fifth of the rows deleted: %.1f MB\n",
                    double(QFileInfo(gaps).size()) / (1024.0 * 1024.0));
        for (int run = 0; run < runs; ++run) {
            {
                QTemporaryDir scratch;
                const QDir dir(scratch.path());
                copyFile(gaps, dir.filePath(QStringLiteral("Kelm-DB.mdb")));
                vacuum.push_back(vacuumInto(dir.filePath(QStringLiteral("Kelm-DB.mdb")),
                                            dir.filePath(QStringLiteral("Kelm-DB_compact.mdb"))));
            }
            const int timeoutMs = 30000 + int(vacuum.back() * 20000);
            {
                QTemporaryDir home;
                makeProgramDirectory(home.path(), dataFile);
                plainStart.push_back(startProgram(program, home.path(), timeoutMs, false));
            }
            {
                QTemporaryDir home;
                makeProgramDirectory(home.path(), gaps);
                compactingStart.push_back(startProgram(program, home.path(), timeoutMs, true));
            }
            ratio.push_back(compactingStart.back() / vacuum.back());
            {
                QTemporaryDir home;
                makeProgramDirectory(home.path(), gaps);
                TimedFileOps ops;
                compactInProcess(home.path(), ops);
                for (int step = 0; step < StepCount; ++step)
                    steps[std::size_t(step)].push_back(ops.times[step]);
            }
            {
                QTemporaryDir home;
                makeProgramDirectory(home.path(), QString());
                emptyStart.push_back(startProgram(program, home.path(), timeoutMs, false));
            }
            std::printf("  run %d: nothing to compact %.3f s, compacting %.3f s, VACUUM INTO %.3f s\n",
                        run + 1, plainStart.back(), compactingStart.back(), vacuum.back());
            std::fflush(stdout);
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "Failed: %s\n", failure.what());
        return 1;
    } catch (const AppError& error) {
        std::fprintf(stderr, "Failed: %s\n", qPrintable(error.messageText()));
        return 1;
    }

    std::printf("\n%-44s", "");
    for (int run = 1; run <= runs; ++run)
        std::printf("    run %d", run);
    std::printf(" |   median\n");
    printRow("start, nothing worth compacting", plainStart);
    printRow("start, compacting a fifth deleted", compactingStart);
    printRow("VACUUM INTO + fsync of the same file", vacuum);
    printRow("ratio per run", ratio, "x");
    std::printf("in-process compaction, step by step:\n");
    for (int step = 0; step < StepCount; ++step)
        printRow(stepNames[step], steps[std::size_t(step)]);
    printRow("start with a new data file", emptyStart);

    const double plain = median(plainStart);
    const double result = median(compactingStart) / median(vacuum);
    const bool plainMet = plain < goalPlainStart;
    const bool ratioMet = result <= goalRatio;
    std::printf("\nStart with nothing to compact: %.3f s (goal: under %.1f s) - %s\n", plain, goalPlainStart,
                plainMet ? "met" : "MISSED");
    std::printf(
        "Compacting start against VACUUM INTO, ratio of the medians: %.2fx (goal: at most %.1fx) - %s\n",
        result, goalRatio, ratioMet ? "met" : "MISSED");
    return plainMet && ratioMet ? 0 : 3;
}
