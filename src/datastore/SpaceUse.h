#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>

// How much of a database file compaction would give back, measured without the engine: the free-page count
// from the file header and the unused bytes of an evenly spread sample of b-tree pages. Reading a few hundred
// pages costs about a millisecond at any file size, where a full scan of the pages would cost a large part
// of the compaction itself. Root pages are left out of the sample: a table or index of a single page keeps
// its unused space after compaction too (a new data file is more than a third unused for that reason alone).
struct SpaceUse {
    qint64 fileBytes = 0;
    qint64 freePageBytes = 0;
    // Estimated unused bytes inside b-tree pages beyond what a freshly compacted file keeps unused too.
    qint64 slackBytes = 0;

    qint64 reclaimableBytes() const { return freePageBytes + slackBytes; }

    // Reads the header and the sample; a file that is no database gives all zeroes. The root pages are those
    // of sqlite_master's "rootpage" column.
    static SpaceUse measure(const QString& path, const QSet<qint64>& rootPages);
};

namespace CompactionRule {

// The share of the file compaction must give back to be worth its cost. Compaction reads and writes the whole
// file (about twice the file's size in disk traffic, a second or more per 200 MB here, where a start without
// it takes a tenth of that); below a tenth of the file the gain (a smaller file, fuller pages to read) is
// smaller than that cost, and the engine reuses free pages for new records anyway. A file filled in the
// ordinary way gives back little: the generated 200 MB file measures 3.7 % (210.7 MB, 203.0 MB compacted),
// the same file with a fifth of its rows deleted 23 % (162.5 MB compacted). Ten percent lies clear of both.
inline constexpr double worthShare = 0.10;
// Very small files (the new data file, the serial-letter file) are not worth a rewrite for any share.
inline constexpr qint64 worthBytes = 1 << 20;
// Unused space inside pages is not all found by a sample, and a long-running file slowly loses order;
// a compaction at least this often keeps it tidy.
inline constexpr int maxDaysBetween = 31;

// An unknown last compaction (a file this program never compacted) counts by space alone.
bool worthCompacting(const SpaceUse& use, const QDateTime& lastCompaction, const QDateTime& now);

} // namespace CompactionRule
