#include "SpaceUse.h"

#include <QFile>

#include <algorithm>

namespace {

constexpr int sampleSize = 400;
// Unused share of the pages of a freshly compacted file of this program (measured on the generated 200 MB
// file: 1.9 %, with a fifth of its rows deleted and compacted again: 2.0 %).
constexpr double packedShare = 0.02;

quint32 bigEndian(const uchar* bytes, int count) {
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// Unused bytes of one b-tree page (gap between cell pointers and cell content, free blocks and fragments), or
// -1 when the page is no b-tree page (overflow pages, pointer-map pages).
qint64 unusedInPage(const QByteArray& page, int headerOffset) {
    const auto* bytes = reinterpret_cast<const uchar*>(page.constData());
    const int size = int(page.size());
    const uchar type = bytes[headerOffset];
    if (type != 2 && type != 5 && type != 10 && type != 13)
        return -1;
    const int headerSize = (type == 2 || type == 5) ? 12 : 8;
    const int cells = int(bigEndian(bytes + headerOffset + 3, 2));
    int contentStart = int(bigEndian(bytes + headerOffset + 5, 2));
    if (contentStart == 0)
        contentStart = 65536;
    const int pointersEnd = headerOffset + headerSize + 2 * cells;
    if (pointersEnd > contentStart || contentStart > size)
        return -1;
    qint64 unused = contentStart - pointersEnd + bytes[headerOffset + 7];
    int freeblock = int(bigEndian(bytes + headerOffset + 1, 2));
    for (int guard = 0; freeblock != 0 && freeblock + 4 <= size && guard < size / 4; ++guard) {
        unused += bigEndian(bytes + freeblock + 2, 2);
        freeblock = int(bigEndian(bytes + freeblock, 2));
    }
    return std::min<qint64>(unused, size);
}

} // namespace

SpaceUse SpaceUse::measure(const QString& path, const QSet<qint64>& rootPages) {
    SpaceUse use;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return use;
    use.fileBytes = file.size();
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith("SQLite format 3"))
        return {};
    const auto* h = reinterpret_cast<const uchar*>(header.constData());
    qint64 pageSize = bigEndian(h + 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512)
        return {};
    const qint64 pages = use.fileBytes / pageSize;
    const qint64 freePages = std::min<qint64>(bigEndian(h + 36, 4), pages);
    use.freePageBytes = freePages * pageSize;

    // Free pages are skipped by the sample only by chance; their share is known exactly, so the sample's
    // b-tree pages stand for the pages in use.
    qint64 sampled = 0;
    qint64 unused = 0;
    const qint64 step = std::max<qint64>(1, pages / sampleSize);
    for (qint64 number = 2; number <= pages; number += step) {
        if (rootPages.contains(number))
            continue;
        if (!file.seek((number - 1) * pageSize))
            break;
        const QByteArray page = file.read(pageSize);
        if (page.size() != pageSize)
            break;
        const qint64 pageUnused = unusedInPage(page, 0);
        if (pageUnused < 0)
            continue;
        unused += pageUnused;
        ++sampled;
    }
    if (sampled == 0)
        return use;
    // A compacted file keeps part of every page unused as well (the room a further row would need); only the
    // rest is given back.
    const double share = std::max(0.0, double(unused) / double(sampled * pageSize) - packedShare);
    const qint64 treePages = std::max<qint64>(0, pages - freePages - rootPages.size());
    use.slackBytes = qint64(share * double(treePages * pageSize));
    return use;
}

namespace CompactionRule {

bool worthCompacting(const SpaceUse& use, const QDateTime& lastCompaction, const QDateTime& now) {
    if (lastCompaction.isValid() && lastCompaction.daysTo(now) >= maxDaysBetween)
        return true;
    if (use.fileBytes < worthBytes)
        return false;
    return double(use.reclaimableBytes()) >= worthShare * double(use.fileBytes);
}

} // namespace CompactionRule
