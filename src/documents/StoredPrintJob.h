#pragma once

#include "AddressStore.h"
#include "DocumentPrintJob.h"
#include "DocumentStore.h"

#include <QDate>
#include <QString>
#include <optional>

class QSqlDatabase;

// The print description of a stored document as the document editor gives it when it opens that document
// with its defaults, without any window: for printing from the command line. The editor fills its own
// description from its controls with the same pieces.
namespace StoredPrintJob {

enum class Outcome {
    Ready,
    NoDocument,         // the kind has no document of that number
    NotVisible,         // its customer is a private address of another user
    LineWithoutVatClass // a line's VAT class is gone: the document would lack its VAT
};

struct Result {
    Outcome outcome = Outcome::Ready;
    DocumentPrintJob job;
    QList<DocumentStore::Line> withoutVatClass;
};

// belegart "angebot", "auftrag" or "rechnung"; druckart 0 the document, 1 or 2 a reminder; ownerKey the
// signed-in user's key (private addresses of other keys are not visible); today the reminder date. The
// number flags are the settings record's, as the windows load them at their start.
Result read(QSqlDatabase& db, const QString& belegart, qint64 number, int druckart, const QString& ownerKey,
            const QDate& today);

// The settings the print reads, with the two number flags given.
DocumentPrintJob::Settings settings(QSqlDatabase& db, bool externalDocumentNumber,
                                    bool externalCustomerNumber);
// The document's lines in the editor's order as the print reads them.
QList<DocumentPrintJob::Line> lines(const QList<DocumentStore::Line>& stored);
// The stored address as the address editor shows it; no address gives empty fields.
DocumentPrintJob::Address address(const std::optional<AddressStore::Address>& stored);
// The editor's preset of the letter salutation: "Sehr geehrter Herr Dr. Muster,".
QString letterSalutation(const std::optional<AddressStore::Address>& stored);

} // namespace StoredPrintJob
