// Measures the start of the program up to the sign-in window, compaction of a large data file included,
// against the engine's own VACUUM INTO of the same file in the same run.
//
//   belvorn_bench_startup <generated Kelm-DB.mdb> [--runs N] [--program PATH]
//
// Exit status: 0 goal met, 3 goal missed, 1 a run failed, 2 wrong arguments.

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
#include <QTemporaryDir>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double goalRatio = 1.5;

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

// A program that does not know BELVORN_EXIT_AT_SIGNIN waits in the sign-in window for ever; the time limit is
// generous against the measured VACUUM INTO, so that such a run fails within a minute or so.
double startProgram(const QString& program, const QString& directory, int timeoutMs) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BELVORN_HOME"), directory);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("BELVORN_EXIT_AT_SIGNIN"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProgram(program);

    settleDisk();
    QElapsedTimer timer;
    timer.start();
    process.start();
    if (!process.waitForStarted())
        throw Failure("cannot start " + program.toStdString() + ": " + process.errorString().toStdString());
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        throw Failure("the program did not end at the sign-in window within " +
                      std::to_string(timeoutMs / 1000) +
                      " s. Does it honour BELVORN_EXIT_AT_SIGNIN? (A message box also stops it.)");
    }
    const double elapsed = seconds(timer);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Failure("the program ended with status " + std::to_string(process.exitCode()) + ":\n" +
                      process.readAll().toStdString());
    // Without the working copies the measured start did not compact, and the comparison would mean nothing.
    if (!QFileInfo::exists(QDir(directory).filePath(QStringLiteral("Kelm-DB_compact.mdb"))))
        throw Failure("the program reached the sign-in window without compacting the data file");
    return elapsed;
}

double vacuumInto(const QString& source, const QString& target) {
    settleDisk();
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    const QByteArray targetName = target.toUtf8();
    bool ok =
        sqlite3_open_v2(source.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(statement, 1, targetName.constData(), int(targetName.size()), SQLITE_STATIC) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_DONE;
    const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_finalize(statement);
    ok = sqlite3_close(db) == SQLITE_OK && ok;
    const double elapsed = seconds(timer);
    if (!ok)
        throw Failure("VACUUM INTO failed: " + message);
    return elapsed;
}

// The steps of the start-up compaction, timed one by one in this process.
enum Step { OpenAndCheck, CopyAside, Vacuum, Integrity, CopyBack, StepCount };
const char* const stepNames[StepCount] = {"  open and check the data file", "  keep Kelm-DB_Kopie.mdb",
                                          "  VACUUM INTO Kelm-DB_compact.mdb",
                                          "  check of the compacted copy", "  put compacted file in place"};

class TimedFileOps : public FileOps {
public:
    double times[StepCount] = {};

    void shareReplacing(const QString& from, const QString& to) override {
        timed(to.endsWith(QLatin1String("_Kopie.mdb")) ? CopyAside : CopyBack,
              [&] { FileOps::shareReplacing(from, to); });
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
    std::printf("%-36s", name);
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

    std::vector<double> startTimes, vacuum, ratio, emptyStart;
    std::vector<std::vector<double>> steps(StepCount);
    try {
        for (int run = 0; run < runs; ++run) {
            {
                QTemporaryDir scratch;
                const QDir dir(scratch.path());
                copyFile(dataFile, dir.filePath(QStringLiteral("Kelm-DB.mdb")));
                vacuum.push_back(vacuumInto(dir.filePath(QStringLiteral("Kelm-DB.mdb")),
                                            dir.filePath(QStringLiteral("Kelm-DB_compact.mdb"))));
            }
            const int timeoutMs = 30000 + int(vacuum.back() * 20000);
            {
                QTemporaryDir home;
                makeProgramDirectory(home.path(), dataFile);
                startTimes.push_back(startProgram(program, home.path(), timeoutMs));
            }
            ratio.push_back(startTimes.back() / vacuum.back());
            {
                QTemporaryDir home;
                makeProgramDirectory(home.path(), dataFile);
                TimedFileOps ops;
                compactInProcess(home.path(), ops);
                for (int step = 0; step < StepCount; ++step)
                    steps[std::size_t(step)].push_back(ops.times[step]);
            }
            {
                QTemporaryDir home;
                makeProgramDirectory(home.path(), QString());
                emptyStart.push_back(startProgram(program, home.path(), timeoutMs));
            }
            std::printf("  run %d: program %.3f s, VACUUM INTO %.3f s\n", run + 1, startTimes.back(),
                        vacuum.back());
            std::fflush(stdout);
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "Failed: %s\n", failure.what());
        return 1;
    } catch (const AppError& error) {
        std::fprintf(stderr, "Failed: %s\n", qPrintable(error.messageText()));
        return 1;
    }

    std::printf("\n%-36s", "");
    for (int run = 1; run <= runs; ++run)
        std::printf("    run %d", run);
    std::printf(" |   median\n");
    printRow("program start to sign-in window", startTimes);
    printRow("VACUUM INTO of the same file", vacuum);
    printRow("ratio per run", ratio, "x");
    std::printf("in-process compaction, step by step:\n");
    for (int step = 0; step < StepCount; ++step)
        printRow(stepNames[step], steps[std::size_t(step)]);
    printRow("program start with a new data file", emptyStart);

    const double result = median(startTimes) / median(vacuum);
    const bool met = result <= goalRatio;
    std::printf("\nRatio of the medians: %.2fx (goal: at most %.1fx) - %s\n", result, goalRatio,
                met ? "met" : "MISSED");
    return met ? 0 : 3;
}
