/*
 * Sums a list's headers in batches through DocumentStore::addTotals, resuming after the key held
 * in m_after, until a batch comes back short. start() queues timer slices; each slice runs steps
 * for about m_sliceMs and then queues the next. finish() reads the rest at once. cancel() and
 * finish() raise m_generation, so any slice still queued returns without effect, and only the
 * latest run emits summed() or failed().
 */
#include "DocumentSumsWalk.h"

#include <QElapsedTimer>
#include <QTimer>

DocumentSumsWalk::DocumentSumsWalk(QObject* parent, int stepRows, int sliceMs)
    : QObject(parent)
    , m_stepRows(stepRows)
    , m_sliceMs(sliceMs) {
}

void DocumentSumsWalk::start(const QSqlDatabase& db, const ListSql& headers, int delayMs) {
    cancel();
    m_db = db;
    m_headers = headers;
    m_running = true;
    schedule(delayMs);
}

void DocumentSumsWalk::cancel() {
    ++m_generation; // a slice still waiting finds itself outdated
    m_running = false;
    m_after.clear();
    m_sums = {};
}

void DocumentSumsWalk::schedule(int delayMs) {
    const quint64 generation = m_generation;
    QTimer::singleShot(delayMs, this, [this, generation] {
        if (generation == m_generation && m_running)
            continueSlice();
    });
}

bool DocumentSumsWalk::step() {
    // The walk ends once a batch reads fewer than m_stepRows headers: with 128, a read of 100 ends
    // it, while a read of exactly 128 asks for one more step, which may read none.
    return DocumentStore::addTotals(m_db, m_headers, m_after, m_stepRows, m_sums) == m_stepRows;
}

void DocumentSumsWalk::continueSlice() {
    QElapsedTimer slice;
    slice.start();
    bool more = true;
    try {
        do
            more = step();
        while (more && slice.elapsed() < m_sliceMs);
    } catch (const AppError& error) {
        cancel();
        Q_EMIT failed(error);
        return;
    }
    if (more) {
        schedule(0);
        return;
    }
    // Copied before cancel(), which resets m_sums to empty.
    const DocumentStore::Totals sums = m_sums;
    cancel();
    Q_EMIT summed(sums);
}

void DocumentSumsWalk::finish() {
    if (!m_running)
        return;
    ++m_generation; // no slice is waiting any more
    try {
        while (step()) {
        }
    } catch (const AppError& error) {
        cancel();
        Q_EMIT failed(error);
        return;
    }
    const DocumentStore::Totals sums = m_sums;
    cancel();
    Q_EMIT summed(sums);
}
