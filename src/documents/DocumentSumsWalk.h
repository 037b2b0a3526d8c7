#pragma once

#include "AppError.h"
#include "DocumentStore.h"

#include <QObject>
#include <QSqlDatabase>

// Sums a document list in short slices between the user's events, along the list's index, so a long list
// never blocks input while its sums are read. Starting anew drops a sum still running for an earlier list:
// only the list last started ever reports.
class DocumentSumsWalk : public QObject {
    Q_OBJECT
public:
    // Each slice reads steps of stepRows headers until sliceMs have passed (one step at least). A step reads
    // each header and its customer from wherever they lie in the file, so on a large file a step of a few
    // hundred headers alone would outlast a slice.
    explicit DocumentSumsWalk(QObject* parent = nullptr, int stepRows = 128, int sliceMs = 4);

    // Begins after delayMs; summed() follows when the last slice is read.
    void start(const QSqlDatabase& db, const ListSql& headers, int delayMs);
    // Reads what is left at once (a short list, whose sums are wanted with it).
    void finish();
    void cancel();
    bool running() const { return m_running; }

Q_SIGNALS:
    void summed(const DocumentStore::Totals& totals);
    void failed(const AppError& error);

private:
    void schedule(int delayMs);
    void continueSlice();
    bool step(); // false when the list is done

    const int m_stepRows;
    const int m_sliceMs;
    QSqlDatabase m_db;
    ListSql m_headers;
    QVariantList m_after;
    DocumentStore::Totals m_sums;
    quint64 m_generation = 0;
    bool m_running = false;
};
