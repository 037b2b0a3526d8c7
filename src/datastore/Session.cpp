#include "Session.h"

#include "AppError.h"
#include "DataFileLock.h"
#include "Database.h"
#include "StartCopy.h"

#include <QSqlQuery>

#include <cstdlib>
#include <utility>

namespace Session {

namespace {
std::unique_ptr<Database> dataFile;
std::unique_ptr<Database> queryFile;
Holdings held;
std::function<void()> atClose;

Database& required(const std::unique_ptr<Database>& file) {
    if (!file)
        throw AppError{EngineError::Unspecified, QStringLiteral("Es ist keine Datenbank geöffnet.")};
    return *file;
}

// Folds the log into the file while this is the only connection left; a failure (another program reading,
// a read-only file) only leaves the log for the engine to fold at the next start.
void checkpoint(Database& file) {
    QSqlQuery(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), file.db());
}
} // namespace

Database& data() {
    return required(dataFile);
}

Database& query() {
    return required(queryFile);
}

bool isOpen() {
    return dataFile != nullptr;
}

void open(std::unique_ptr<Database> data, std::unique_ptr<Database> query, Holdings holdings) {
    close();
    dataFile = std::move(data);
    queryFile = std::move(query);
    held = std::move(holdings);
    // A run can also end by exit() from inside Qt (the display's connection lost at log-out), which leaves
    // main() without unwinding it and destroys static objects in the reverse order of their making: Qt's
    // connection registry, made with the first connection, would go before the files held here. Registered
    // after that, this closes them first.
    [[maybe_unused]] static const bool closedAtExit = std::atexit([] { close(); }) == 0;
}

void waitForStartCopies() {
    for (const auto& copy : held.startCopies)
        copy->wait();
}

void runAtClose(std::function<void()> step) {
    atClose = std::move(step);
}

void close() {
    // The copies read through connections of their own; the last connection only removes the log files
    // once those have ended.
    held.startCopies.clear();
    for (auto* file : {&queryFile, &dataFile}) {
        if (*file) {
            checkpoint(**file);
            file->reset();
        }
    }
    if (atClose)
        std::exchange(atClose, nullptr)();
    held.lock.reset();
}

} // namespace Session
