/*
 * Turns the shared Modul variables into a MemoTarget, a pair of closures that read and write one
 * record's note. Documents and appointments are checked first, whatever g_verknuepfung holds. The
 * remaining kinds count only when g_verknuepfung is "db_memo_bearbeiten", and any other case
 * yields an empty target that the caller fills through the window's text.
 */
#include "MemoRecords.h"

#include "AddressStore.h"
#include "DocumentStore.h"
#include "Modul.h"
#include "OrganiserStore.h"

namespace MemoRecords {

namespace {

bool is(const QString& value, const char* text) {
    return value == QLatin1String(text);
}

MemoTarget document(QSqlDatabase& db, const QString& kind, qint64 number) {
    // The closures capture db by reference, so the QSqlDatabase passed in must outlive the target
    // and its use.
    return {[&db, kind, number] { return DocumentStore::memo(db, kind, number); },
            [&db, kind, number](const QString& text) { DocumentStore::saveMemo(db, kind, number, text); }};
}

MemoTarget organiser(QSqlDatabase& db, OrganiserStore::Family family, qint64 number) {
    return {
        [&db, family, number] { return OrganiserStore::memo(db, family, number); },
        [&db, family, number](const QString& text) { OrganiserStore::saveMemo(db, family, number, text); }};
}

} // namespace

MemoTarget fromSharedState(QSqlDatabase& db) {
    const QString kind = Modul::g_aufruf;
    // toLongLong returns 0 for text that is not a number, so an empty g_satznummer addresses
    // record 0.
    const qint64 record = Modul::g_satznummer.toLongLong();
    if (is(kind, "rechnung"))
        return document(db, Modul::g_belegart, Modul::g_belegnummer.toLongLong());
    if (is(kind, "termine") || is(kind, "adressen-termine"))
        return organiser(db, OrganiserStore::Family::Appointments, record);
    if (Modul::g_verknuepfung != QLatin1String("db_memo_bearbeiten"))
        return {};
    if (is(kind, "adressen"))
        return {[&db, record] { return AddressStore::memo(db, record); },
                [&db, record](const QString& text) { AddressStore::saveMemo(db, record, text); }};
    if (is(kind, "ereignisse")) {
        // The memo of a document of another user's private customer stays closed, as the document does.
        if (const auto head = DocumentStore::load(db, Modul::g_belegart, record))
            AddressStore::load(db, head->customer, Modul::g_passwort);
        return document(db, Modul::g_belegart, record);
    }
    if (is(kind, "aufgaben"))
        return organiser(db, OrganiserStore::Family::Tasks, record);
    if (is(kind, "notizen"))
        return organiser(db, OrganiserStore::Family::Notes, record);
    if (is(kind, "telefon"))
        return organiser(db, OrganiserStore::Family::PhoneNumbers, record);
    return {};
}

} // namespace MemoRecords
