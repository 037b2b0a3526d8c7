#pragma once

#include "AppError.h"

#include <QString>

#include <future>
#include <optional>

struct sqlite3;

// Writes "<name>_Kopie.mdb", a real copy of a database file as it was when the copy was asked for, without
// holding up the start: the constructor opens a read snapshot of the file at once (before this run writes
// anything), a background thread copies that snapshot page by page into "<target>.neu", syncs it and renames
// it into place. Later writes of the run never reach the copy.
class StartCopy {
public:
    // Throws AppError when the snapshot cannot be opened.
    StartCopy(const QString& source, const QString& target);
    // Waits for the copy; a failure leaves no temporary file and the old copy, if any, in place.
    ~StartCopy();

    StartCopy(const StartCopy&) = delete;
    StartCopy& operator=(const StartCopy&) = delete;

    // Blocks until the copy is complete; throws AppError naming the file and the cause when it failed.
    void wait();
    const QString& target() const { return m_target; }

private:
    QString m_target;
    sqlite3* m_snapshot = nullptr;
    std::future<void> m_done;
    bool m_waited = false;
    std::optional<AppError> m_error;
};
