/*
 * Runs one prepared SQLite statement on the connection a QSqlDatabase already holds, binding
 * values by their Qt type and reading columns without a QSqlRecord per row. The constructor
 * prepares and binds, next steps, the accessors read the current row, and the destructor
 * finalizes. Every engine failure goes through fail, which maps the connection's extended error
 * code to an AppError: file faults first, then busy or locked, then a number carried in the
 * message, else an unspecified error.
 */
#include "RawRows.h"

#include "AppError.h"
#include "FileFaults.h"

#include <QSqlDatabase>
#include <QSqlDriver>

#include <sqlite3.h>

RawRows::RawRows(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
    : m_handle(*static_cast<sqlite3* const*>(db.driver()->handle().data()))
    , m_file(db.databaseName()) {
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK)
        fail();
    // SQLite numbers placeholders from 1, so values bind in list order to the first, second and
    // later "?".
    int index = 1;
    for (const QVariant& value : values) {
        int result = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        // Bool binds as 0 or 1 and UInt widens to 64 bits without loss.
        case QMetaType::Bool:
            result = sqlite3_bind_int64(m_statement, index, value.toLongLong());
            break;
        case QMetaType::Double:
            result = sqlite3_bind_double(m_statement, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray blob = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because the
            // local array ends with this case.
            result =
                sqlite3_bind_blob(m_statement, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            // An invalid QVariant or a typed null binds Null, but a null QString binds as text:
            // QString() goes in as '' rather than Null. Any other type is bound as its toString
            // text.
            if (!value.isValid() || (value.isNull() && value.typeId() != QMetaType::QString)) {
                result = sqlite3_bind_null(m_statement, index);
            } else {
                // An empty text is a value, not Null.
                const QByteArray utf8 = value.toString().toUtf8();
                result = sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()),
                                           SQLITE_TRANSIENT);
            }
        }
        if (result != SQLITE_OK)
            fail();
        ++index;
    }
}

RawRows::~RawRows() {
    sqlite3_finalize(m_statement);
}

bool RawRows::next() {
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    // fail never returns, so every other step result, busy included, ends here as an exception.
    fail();
}

int RawRows::columnCount() const {
    return sqlite3_column_count(m_statement);
}

QString RawRows::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

bool RawRows::isNull(int column) const {
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

std::string_view RawRows::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    if (!data)
        return {};
    // Reading the byte count after the text gives the length of that UTF-8 text, so embedded NUL
    // bytes stay in the view.
    return {data, size_t(sqlite3_column_bytes(m_statement, column))};
}

QVariant RawRows::value(int column) const {
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    case SQLITE_NULL:
        return {};
    // SQLITE_TEXT lands here and is decoded from UTF-8.
    default: {
        const std::string_view t = text(column);
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    }
    }
}

void RawRows::fail() const {
    const int code = sqlite3_extended_errcode(m_handle);
    // A number of 0 means FileFaults has no fault of its own for this code.
    if (AppError fault = FileFaults::fromEngineCode(code, m_file); fault.number != 0)
        throw fault;
    // The low byte of an extended code is its primary code, e.g. SQLITE_BUSY_SNAPSHOT (517) & 0xff
    // gives SQLITE_BUSY (5).
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw AppError{
            EngineError::Locked,
            QStringLiteral("Die Daten konnten nicht aktualisiert werden; sie sind zurzeit gesperrt.")};
    const QString text = QString::fromUtf8(sqlite3_errmsg(m_handle));
    // The engine functions report their own number as "#<number>: text".
    if (text.startsWith(QLatin1Char('#'))) {
        // For "#1234: text" the digits between '#' and the colon give 1234 and the part after ": "
        // becomes the message; without ": " indexOf gives -1 and the text falls through unchanged.
        const qsizetype colon = text.indexOf(QStringLiteral(": "));
        bool ok = false;
        const int number = text.mid(1, colon - 1).toInt(&ok);
        if (ok && colon > 0)
            throw AppError{number, text.mid(colon + 2)};
    }
    throw AppError{EngineError::Unspecified, text};
}
