// Measures the database check (document lines without a header are deleted) on a large data file:
//   - the program's check on the whole file, one statement per pass: goal under 1 s;
//   - the nested scan that compares every line with the header table from its first row, through the
//     program's record sets, on a 1 % sample of the same file (every hundredth document number with its
//     lines), scaled to the whole file: its work grows with lines x headers, so the estimate is the sample's
//     time x (lines / sample lines) x (headers / sample headers) per pass. Goal: the check at least 10,000
//     times faster than that estimate. The same scan with plain engine statements instead of record sets is
//     printed beside it, as the lower bound of what such a scan can cost.
// One per cent of each kind's headers is deleted first (every 97th number), so the check has lines to delete.
//
//   belvorn_bench_database_check <generated Kelm-DB.mdb> [--work DIR]
//
// Prints one line per measure. Exit status: 0 goals met, 3 a goal missed, 1 a run failed, 2 wrong arguments.

#include "AppError.h"
#include "BenchSupport.h"
#include "Database.h"
#include "DatabaseCheck.h"
#include "RecordSet.h"
#include "Sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr double goalSeconds = 1.0;
constexpr double goalSpeedup = 10000.0;

using bench::copyFile;
using bench::Failure;
using bench::seconds;

struct Size {
    qint64 lines = 0;
    qint64 headers = 0;
};

Size sizeOf(QSqlDatabase& db, const DatabaseCheck::Pass& pass) {
    return {DatabaseCheck::lineCount(db, pass),
            Sql::scalar(db, QStringLiteral("SELECT count(*) FROM %1").arg(pass.headTable)).toLongLong()};
}

qint64 linesWithoutHead(QSqlDatabase& db, const DatabaseCheck::Pass& pass) {
    return Sql::scalar(
               db, QStringLiteral("SELECT count(*) FROM %1 AS l WHERE NOT (l.ml IS 'T' AND l.z1k_nr IS 0) "
                                  "AND NOT EXISTS (SELECT 1 FROM %2 WHERE r_nr = l.z1r_nr)")
                       .arg(pass.lineTable, pass.headTable))
        .toLongLong();
}

// Every line in number order is looked for in the headers, read from the first on, and deleted when none has
// its number; through the record sets the windows use.
void nestedScanRecordSets(QSqlDatabase& db, const DatabaseCheck::Pass& pass) {
    RecordSet lines(db, {pass.lineTable, QStringLiteral("rowid"), {}, {}, QStringLiteral("z1r_nr")});
    RecordSet headers(db, {pass.headTable, QStringLiteral("rowid"), {}, {}, QStringLiteral("r_nr")});
    lines.moveLast();
    lines.moveFirst();
    while (!lines.eof()) {
        const QVariant number = lines.value(QStringLiteral("z1r_nr"));
        bool found = false;
        for (headers.moveFirst(); !headers.eof() && !found; headers.moveNext())
            found = headers.value(QStringLiteral("r_nr")) == number;
        if (!found)
            lines.remove();
        lines.moveNext();
    }
}

// The same scan with one prepared statement over the headers, stepped from its first row for every line.
void nestedScanStatements(QSqlDatabase& db, const DatabaseCheck::Pass& pass) {
    QSqlQuery lines =
        Sql::exec(db, QStringLiteral("SELECT rowid, z1r_nr FROM %1 ORDER BY z1r_nr").arg(pass.lineTable));
    std::vector<std::pair<qint64, QVariant>> all;
    while (lines.next())
        all.emplace_back(lines.value(0).toLongLong(), lines.value(1));
    QSqlQuery headers(db);
    headers.setForwardOnly(true);
    headers.prepare(QStringLiteral("SELECT r_nr FROM %1 ORDER BY r_nr").arg(pass.headTable));
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(pass.lineTable));
    for (const auto& [rowid, number] : all) {
        bool found = false;
        headers.exec();
        while (!found && headers.next())
            found = headers.value(0) == number;
        headers.finish();
        if (!found) {
            remove.addBindValue(rowid);
            remove.exec();
        }
    }
}

// Every hundredth document number of each kind with its lines.
void keepSample(QSqlDatabase& db) {
    Sql::inTransaction(db, [&] {
        for (const DatabaseCheck::Pass& pass : DatabaseCheck::passes()) {
            Sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE z1r_nr % 100 <> 0").arg(pass.lineTable));
            Sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE r_nr % 100 <> 0").arg(pass.headTable));
        }
    });
}

int run(const QString& generated, const QString& work) {
    const QDir dir(work);
    const QString full = dir.filePath(QStringLiteral("check.mdb"));
    copyFile(generated, full);
    QList<Size> fullSizes;
    qint64 expected = 0;
    {
        Database db = Database::open(full, FileKind::Data);
        Sql::inTransaction(db.db(), [&] {
            for (const DatabaseCheck::Pass& pass : DatabaseCheck::passes())
                Sql::exec(db.db(), QStringLiteral("DELETE FROM %1 WHERE r_nr % 97 = 0").arg(pass.headTable));
        });
        for (const DatabaseCheck::Pass& pass : DatabaseCheck::passes()) {
            fullSizes << sizeOf(db.db(), pass);
            expected += linesWithoutHead(db.db(), pass);
        }
    }
    const QString sampleRecordSets = dir.filePath(QStringLiteral("sample1.mdb"));
    const QString sampleStatements = dir.filePath(QStringLiteral("sample2.mdb"));
    copyFile(full, sampleRecordSets);
    QList<Size> sampleSizes;
    {
        Database db = Database::open(sampleRecordSets, FileKind::Data);
        keepSample(db.db());
        Sql::exec(db.db(), QStringLiteral("VACUUM"));
        for (const DatabaseCheck::Pass& pass : DatabaseCheck::passes())
            sampleSizes << sizeOf(db.db(), pass);
    }
    copyFile(sampleRecordSets, sampleStatements);

    // The program's check, as its window runs it.
    double checkSeconds = 0;
    double checkCpuSeconds = 0; // the machine is shared: the processor time shows what waiting for it adds
    qint64 deleted = 0;
    qint64 lines = 0;
    {
        Database db = Database::open(full, FileKind::Data);
        QElapsedTimer timer;
        timer.start();
        const std::clock_t cpuStart = std::clock();
        deleted = DatabaseCheck::run(db.db(), QDateTime::currentDateTime(), [&](qint64 passLines, bool done) {
            if (!done)
                lines += passLines;
        });
        checkSeconds = seconds(timer);
        checkCpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        qint64 left = 0;
        for (const DatabaseCheck::Pass& pass : DatabaseCheck::passes())
            left += linesWithoutHead(db.db(), pass);
        if (deleted != expected || left != 0)
            throw Failure("the check deleted " + std::to_string(deleted) + " lines, expected " +
                          std::to_string(expected) + "; " + std::to_string(left) + " left");
    }
    std::printf("check_whole_file_s %.3f lines %lld deleted %lld\n", checkSeconds, qlonglong(lines),
                qlonglong(deleted));
    std::printf("check_whole_file_cpu_s %.3f\n", checkCpuSeconds);

    const auto nested = [&](const QString& sample, void (*scan)(QSqlDatabase&, const DatabaseCheck::Pass&),
                            const char* name) {
        Database db = Database::open(sample, FileKind::Data);
        double sampleSeconds = 0;
        double estimate = 0;
        qint64 sampleLines = 0;
        const QList<DatabaseCheck::Pass> passes = DatabaseCheck::passes();
        for (int i = 0; i < passes.size(); ++i) {
            QElapsedTimer timer;
            timer.start();
            Sql::inTransaction(db.db(), [&] { scan(db.db(), passes[i]); });
            const double passSeconds = seconds(timer);
            sampleSeconds += passSeconds;
            sampleLines += sampleSizes[i].lines;
            if (sampleSizes[i].lines > 0 && sampleSizes[i].headers > 0)
                estimate += passSeconds * double(fullSizes[i].lines) / double(sampleSizes[i].lines) *
                            double(fullSizes[i].headers) / double(sampleSizes[i].headers);
        }
        std::printf("nested_scan_%s_sample_s %.3f lines %lld\n", name, sampleSeconds, qlonglong(sampleLines));
        std::printf("nested_scan_%s_whole_file_estimate_s %.0f\n", name, estimate);
        std::printf("speedup_over_%s %.0f\n", name, estimate / checkSeconds);
        return estimate / checkSeconds;
    };
    const double speedup = nested(sampleRecordSets, nestedScanRecordSets, "record_sets");
    nested(sampleStatements, nestedScanStatements, "statements");

    const bool met = checkSeconds < goalSeconds && speedup >= goalSpeedup;
    std::printf("goals %s (check under %.1f s, at least %.0f times faster than the record-set scan)\n",
                met ? "met" : "missed", goalSeconds, goalSpeedup);
    return met ? 0 : 3;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2 && !(arguments.size() == 4 && arguments[2] == QLatin1String("--work"))) {
        std::fprintf(stderr, "usage: belvorn_bench_database_check <generated Kelm-DB.mdb> [--work DIR]\n");
        return 2;
    }
    try {
        QTemporaryDir temporary;
        const QString work = arguments.size() == 4 ? arguments[3] : temporary.path();
        return run(arguments[1], work);
    } catch (const AppError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.messageText()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    return 1;
}
