#pragma once

#include <QString>
#include <functional>

class QSqlDatabase;

// Which record's long note the memo window edits, by the kind in g_aufruf.
struct MemoTarget {
    std::function<QString()> read;             // the stored note; empty: the caller sets the text
    std::function<void(const QString&)> write; // stores the note; empty: the caller writes it itself
};

namespace MemoRecords {

// The record of the kind as the callers leave it in the shared variables: the main window's current record
// (g_satznummer; for "ereignisse" a document of g_belegart) when g_verknuepfung is "db_memo_bearbeiten", the
// document editor's document (g_belegart, g_belegnummer) for "rechnung", the appointment g_satznummer for
// "termine" and "adressen-termine". Appointments and documents are written by the memo window's OK in any
// case; the other kinds only when opened by the main window's memo command, else by the editor that opened
// it, which sets and reads the window's text.
MemoTarget fromSharedState(QSqlDatabase& db);

} // namespace MemoRecords
