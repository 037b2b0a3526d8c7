#pragma once

#include "DocumentPrintJob.h"

#include <QDate>
#include <QString>

class QSqlDatabase;

// The print description of a stored document as the document editor gives it when it opens that document
// with its defaults, without any window: for printing from the command line.
namespace StoredPrintJob {

enum class Outcome {
    Ready,
    NoDocument, // the kind has no document of that number
    NotVisible  // its customer is a private address of another user
};

struct Result {
    Outcome outcome = Outcome::Ready;
    DocumentPrintJob job;
};

// belegart "angebot", "auftrag" or "rechnung"; druckart 0 the document, 1 or 2 a reminder; ownerKey the
// signed-in user's key (private addresses of other keys are not visible); today the reminder date.
Result read(QSqlDatabase& db, const QString& belegart, qint64 number, int druckart, const QString& ownerKey,
            const QDate& today);

} // namespace StoredPrintJob
