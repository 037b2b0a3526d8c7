#pragma once

#include "Database.h"

#include <QList>
#include <QString>
#include <QStringList>

// Tables that share their columns, defined once: the three document heads, the three line tables, and the
// addresses with the serial-letter results copied from them. The migrations create them from here, so they
// cannot drift apart.
namespace TableDefinitions {

struct Column {
    const char* name;
    const char* type;
    const char* defaultValue = nullptr; // as written after DEFAULT
};

// Heads of quotes, orders and invoices.
const QList<Column>& documentHead();
const QStringList& documentHeadTables();
// Their lines, including reservation and numbering marker lines (ml = "T").
const QList<Column>& documentLine();
const QStringList& documentLineTables();
// The columns of an address after its number: adressen keys by ad_nummer, abfrage only copies it (a row
// picked by two queries stands twice).
const QList<Column>& addressAfterNumber();

QString createStatement(const QString& table, const QString& firstColumn, const QList<Column>& columns);

// The CREATE TABLE statements migration `step` (counted from 1) of a file kind runs before its script.
QStringList createdBy(FileKind kind, int step);

} // namespace TableDefinitions
