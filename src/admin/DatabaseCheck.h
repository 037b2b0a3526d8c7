#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class QSqlDatabase;

// The database check: document lines whose document header no longer exists are deleted, for invoices, quotes
// and orders in this order. The marker line that fixes the last invoice number belongs to no header and
// stays, and so do the lines of a document being written at some workstation: its number is reserved by
// its lines until the header is saved, so a number with a line written within the last day keeps its lines
// (deleting them would hand the number out a second time).
namespace DatabaseCheck {

struct Pass {
    QString lineTable;
    QString headTable;
};

QList<Pass> passes();

qint64 lineCount(const QSqlDatabase& db, const Pass& pass);

// Deletes the pass's lines without a header in one statement, those of a document being written at `now`
// excepted; returns how many went.
int removeLinesWithoutHead(const QSqlDatabase& db, const Pass& pass, const QDateTime& now);

// The whole check: every pass in one transaction (a failure deletes nothing). `progress` hears of each pass
// with its line count before it starts (done false) and when it is finished (done true). Returns the lines
// deleted.
int run(QSqlDatabase& db, const QDateTime& now, const std::function<void(qint64 lines, bool done)>& progress);

} // namespace DatabaseCheck
