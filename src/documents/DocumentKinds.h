#pragma once

#include <QString>

// What differs between quotes, orders and invoices: the tables, the editor's captions and the texts of its
// messages. Everything kind-dependent is read from here.
struct DocumentKind {
    QString belegart;  // "angebot", "auftrag", "rechnung"
    QString headTable; // header table
    QString lineTable; // line table
    QString caption;   // window caption
    QString heading;   // preset of the document's heading
    QString numberLabel, dateLabel, externalLabel;
    QString printButton, memoButton, editLineButton, deleteLineButton;
    QString optionsTab;       // caption of the catalogue strip's options tab
    bool paymentText = false; // preset of "Zahlungstext drucken"
    QString externalTaken;    // the external number is used by another document of the kind
    QString deleteQuestion;
};

namespace DocumentKinds {

// The kind of g_belegart; an unknown word counts as an invoice.
const DocumentKind& of(const QString& belegart);

// The kind a converted document came from: mode 3 (order from quote, invoice from order) or 4 (invoice
// straight from a quote).
QString sourceOf(const QString& belegart, int mode);

// The editor's message when a saved header's number exists already.
inline const QString numberTaken =
    QStringLiteral("Diese externe Rechnungs-Nummer ist schon vorhanden, bitte ändern");
// The document has no line left to open or save.
inline const QString noLines = QStringLiteral("Keine Rechnungszeilen mehr zur Rechnung vorhanden");

} // namespace DocumentKinds
