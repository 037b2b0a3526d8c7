#pragma once

#include "DocumentStore.h"

#include <QDateTime>
#include <QString>

class QSqlDatabase;

// Saving the document editor's header: the external-number check, the sums over every line of the document
// and the header itself, in one write transaction, so a failing step leaves the stored document as it was.
namespace DocumentSaving {

enum class Outcome {
    Saved,
    ExternalNumberTaken,
    LineWithoutVatClass // nothing is written while a line's VAT class is gone
};
struct Result {
    Outcome outcome = Outcome::Saved;
    QList<DocumentStore::Line> withoutVatClass;
};

// `header` carries the editor's values (its lines and sums are filled here). `add` writes a new header,
// else the stored one is changed. `checkExternal`: the external number changed since opening and must not
// be used by another document of the kind. A document without lines is error 3021.
Result save(QSqlDatabase& db, DocumentStore::Document header, bool add, bool checkExternal,
            const QString& ownerKey, const QString& user, const QDateTime& now);

} // namespace DocumentSaving
