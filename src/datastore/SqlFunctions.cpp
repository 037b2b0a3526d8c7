#include "SqlFunctions.h"

#include "AppError.h"
#include "DateText.h"
#include "KeySet.h"

#include <QCollator>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <cmath>

namespace SqlFunctions {

namespace {

QCollator& germanCollator() {
    static QCollator collator = [] {
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

int collate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return germanCollator().compare(QString::fromUtf8(static_cast<const char*>(a), lengthA),
                                    QString::fromUtf8(static_cast<const char*>(b), lengthB));
}

QString textArgument(sqlite3_value* value) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value));
}

void resultText(sqlite3_context* context, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context* context, int number, const QString& description) {
    resultText(context, QString()); // keeps the context defined if the error is ignored
    const QByteArray message =
        (QLatin1Char('#') + QString::number(number) + QStringLiteral(": ") + description).toUtf8();
    sqlite3_result_error(context, message.constData(), int(message.size()));
}

bool isNumeric(sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// A date argument as a moment; reports the error itself and returns nothing when it is no date.
std::optional<QDateTime> dateArgument(sqlite3_context* context, sqlite3_value* value) {
    if (isNumeric(value))
        return DateText::fromSerial(sqlite3_value_double(value));
    const QString text = textArgument(value);
    auto moment = DateText::parse(text);
    if (!moment)
        resultError(
            context, EngineError::InvalidDate,
            QStringLiteral("Datentypen in Kriterienausdruck unverträglich: '%1' ist kein gültiges Datum.")
                .arg(text));
    return moment;
}

bool nullArgument(sqlite3_context* context, sqlite3_value* value) {
    if (sqlite3_value_type(value) != SQLITE_NULL)
        return false;
    sqlite3_result_null(context);
    return true;
}

void cdateFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (nullArgument(context, argv[0]))
        return;
    if (const auto moment = dateArgument(context, argv[0]))
        sqlite3_result_double(context, DateText::toSerial(*moment));
}

void datevalueFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (nullArgument(context, argv[0]))
        return;
    if (const auto moment = dateArgument(context, argv[0]))
        sqlite3_result_double(context, std::floor(DateText::toSerial(*moment)));
}

void yearFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (nullArgument(context, argv[0]))
        return;
    if (const auto moment = dateArgument(context, argv[0]))
        sqlite3_result_int(context, moment->date().year());
}

void monthFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (nullArgument(context, argv[0]))
        return;
    if (const auto moment = dateArgument(context, argv[0]))
        sqlite3_result_int(context, moment->date().month());
}

// The leading number of a text: blanks are skipped everywhere, reading stops at the first other character.
void valFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (nullArgument(context, argv[0]))
        return;
    if (isNumeric(argv[0])) {
        sqlite3_result_double(context, sqlite3_value_double(argv[0]));
        return;
    }
    QString text = textArgument(argv[0]);
    text.remove(QLatin1Char(' '))
        .remove(QLatin1Char('\t'))
        .remove(QLatin1Char('\n'))
        .remove(QLatin1Char('\r'));
    qsizetype i = 0;
    const auto digitsAt = [&](qsizetype from) {
        qsizetype to = from;
        while (to < text.size() && text.at(to).isDigit() && text.at(to).unicode() < 128)
            ++to;
        return to;
    };
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    i = digitsAt(i);
    if (i < text.size() && text.at(i) == QLatin1Char('.'))
        i = digitsAt(i + 1);
    if (i + 1 < text.size() && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('+'))
            ++j;
        if (const qsizetype end = digitsAt(j); end > j)
            i = end;
    }
    bool ok = false;
    const double number = text.left(i).toDouble(&ok);
    sqlite3_result_double(context, ok ? number : 0.0);
}

void cdblFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (nullArgument(context, argv[0]))
        return;
    if (isNumeric(argv[0])) {
        sqlite3_result_double(context, sqlite3_value_double(argv[0]));
        return;
    }
    const QString text = textArgument(argv[0]).trimmed();
    bool ok = false;
    double number = QLocale(QLocale::German, QLocale::Germany).toDouble(text, &ok);
    if (!ok)
        number = QLocale::c().toDouble(text, &ok);
    if (!ok) {
        resultError(context, EngineError::TypeMismatch, QStringLiteral("Typen unverträglich."));
        return;
    }
    sqlite3_result_double(context, number);
}

bool countArgument(sqlite3_context* context, sqlite3_value* value, qsizetype& count) {
    count = sqlite3_value_int64(value);
    if (count >= 0)
        return true;
    resultError(context, 5, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument."));
    return false;
}

void leftFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    qsizetype count = 0;
    if (nullArgument(context, argv[0]) || !countArgument(context, argv[1], count))
        return;
    resultText(context, textArgument(argv[0]).left(count));
}

void rightFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    qsizetype count = 0;
    if (nullArgument(context, argv[0]) || !countArgument(context, argv[1], count))
        return;
    resultText(context, textArgument(argv[0]).right(count));
}

void midFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    qsizetype start = 0;
    qsizetype count = -1;
    if (nullArgument(context, argv[0]) || !countArgument(context, argv[1], start))
        return;
    if (start < 1) {
        resultError(context, 5, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument."));
        return;
    }
    if (argc == 3 && !countArgument(context, argv[2], count))
        return;
    resultText(context, textArgument(argv[0]).mid(start - 1, count));
}

void trimFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (nullArgument(context, argv[0]))
        return;
    QString text = textArgument(argv[0]);
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    resultText(context, text.mid(from, to - from));
}

struct FunctionEntry {
    const char* name;
    int arguments;
    void (*function)(sqlite3_context*, int, sqlite3_value**);
};

constexpr FunctionEntry functions[] = {
    {"cdate", 1, cdateFunction}, {"datevalue", 1, datevalueFunction},
    {"year", 1, yearFunction},   {"month", 1, monthFunction},
    {"val", 1, valFunction},     {"cdbl", 1, cdblFunction},
    {"left", 2, leftFunction},   {"right", 2, rightFunction},
    {"mid", 2, midFunction},     {"mid", 3, midFunction},
    {"trim", 1, trimFunction},   {"key_in_set", 2, KeySet::engineFunction},
};

} // namespace

void registerOn(QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    sqlite3* connection = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                              ? *static_cast<sqlite3* const*>(handle.data())
                              : nullptr;
    if (!connection)
        throw AppError{EngineError::Unspecified,
                       QStringLiteral("Die Datenbankverbindung ist nicht geöffnet.")};

    for (const auto& entry : functions)
        sqlite3_create_function_v2(connection, entry.name, entry.arguments,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, entry.function, nullptr,
                                   nullptr, nullptr);
    sqlite3_create_collation_v2(connection, collation, SQLITE_UTF8, nullptr, collate, nullptr);
}

int compareGerman(const QString& a, const QString& b) {
    return germanCollator().compare(a, b);
}

} // namespace SqlFunctions
