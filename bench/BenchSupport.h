#pragma once

// What the benchmarks share: timing, medians and a program directory around a copy of a data file.

#include "AppError.h"
#include "Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline double seconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e9;
}

inline double median(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline void copyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw Failure("cannot copy " + from.toStdString() + " to " + to.toStdString());
}

// A program directory for single-user operation holding a copy of the given data file, or a new data file
// when none is given.
inline void makeProgramDirectory(const QString& directory, const QString& dataFile) {
    const QDir dir(directory);
    if (dataFile.isEmpty())
        Database::create(dir.filePath(QStringLiteral("Kelm-DB.mdb")), FileKind::Data);
    else
        copyFile(dataFile, dir.filePath(QStringLiteral("Kelm-DB.mdb")));
    Database::create(dir.filePath(QStringLiteral("Orvel-SL.mdb")), FileKind::Locator);
    Database::create(dir.filePath(QStringLiteral("Abfrage-DB.mdb")), FileKind::Query);
}

struct Arguments {
    QString dataFile;
    int runs = 0;
};

// "<data file> [--runs N]"; nullopt when they are anything else.
inline std::optional<Arguments> parseArguments(const QStringList& args, int defaultRuns) {
    Arguments parsed{QString(), defaultRuns};
    for (qsizetype i = 0; i < args.size(); ++i) {
        bool ok = true;
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            parsed.runs = args[++i].toInt(&ok);
        else if (parsed.dataFile.isEmpty() && !args[i].startsWith(QLatin1String("--")))
            parsed.dataFile = args[i];
        else
            ok = false;
        if (!ok || parsed.runs < 1)
            return std::nullopt;
    }
    if (parsed.dataFile.isEmpty())
        return std::nullopt;
    return parsed;
}

// The benchmark's exit status, with its failure printed instead of thrown.
template <typename Run> int reportingFailures(Run&& run) {
    try {
        return run();
    } catch (const Failure& failure) {
        std::fprintf(stderr, "Failed: %s\n", failure.what());
    } catch (const AppError& error) {
        std::fprintf(stderr, "Failed: %s\n", qPrintable(error.messageText()));
    }
    return 1;
}

} // namespace bench
