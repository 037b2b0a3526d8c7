#include "Session.h"

#include "AppError.h"
#include "Database.h"

namespace Session {

namespace {
std::unique_ptr<Database> dataFile;
std::unique_ptr<Database> queryFile;

Database& required(const std::unique_ptr<Database>& file) {
    if (!file)
        throw AppError{EngineError::Unspecified, QStringLiteral("Es ist keine Datenbank geöffnet.")};
    return *file;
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

void open(std::unique_ptr<Database> data, std::unique_ptr<Database> query) {
    dataFile = std::move(data);
    queryFile = std::move(query);
}

void close() {
    queryFile.reset();
    dataFile.reset();
}

} // namespace Session
