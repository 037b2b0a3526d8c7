#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <string_view>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

// The rows of one statement read straight from the engine, without a value object per field: for passes
// over many rows, such as the serial-letter export and the full-text search. Values are bound as Sql::exec
// binds them; every engine failure becomes an AppError.
class RawRows {
public:
    RawRows(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
    ~RawRows();
    RawRows(const RawRows&) = delete;
    RawRows& operator=(const RawRows&) = delete;

    // Steps to the next row; false at the end.
    bool next();
    int columnCount() const;
    QString columnName(int column) const;
    bool isNull(int column) const;
    // The field as UTF-8 text (numbers as the engine writes them); empty for Null. Valid until next().
    std::string_view text(int column) const;
    QVariant value(int column) const;

private:
    [[noreturn]] void fail() const;

    sqlite3* m_handle;
    sqlite3_stmt* m_statement = nullptr;
    QString m_file;
};
