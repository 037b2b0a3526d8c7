#pragma once

#include <QList>
#include <QString>

class QSqlDatabase;

// The database check: document lines whose document header no longer exists are deleted, for invoices, quotes
// and orders in this order. The marker line that fixes the last invoice number belongs to no header and
// stays.
namespace DatabaseCheck {

struct Pass {
    QString lineTable;
    QString headTable;
};

QList<Pass> passes();

qint64 lineCount(const QSqlDatabase& db, const Pass& pass);

// Deletes the pass's lines without a header in one statement; returns how many went.
int removeLinesWithoutHead(const QSqlDatabase& db, const Pass& pass);

} // namespace DatabaseCheck
