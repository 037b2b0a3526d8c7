/*
 * Finds the subset tag of each font in its /FontName entry, then puts that tag before the same
 * name after each /BaseFont in the dictionaries of the objects listed in the cross-reference
 * table. The inserted bytes shift everything after them, so each in-use entry's offset and the
 * number after startxref are recomputed from the sorted insertions. A layout it does not recognise
 * (no startxref, a table not starting at object 0, no trailer right after the entries, an object
 * with neither endobj nor stream) gives back the input unchanged.
 */
#include "PdfSubsetNames.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace {

// An entry of the cross-reference table: "nnnnnnnnnn ggggg n" and two bytes of line end.
constexpr int entrySize = 20;
// An entry starts with the object's byte offset, ten digits padded with zeros.
constexpr int offsetDigits = 10;

// The subset tag of each font name in the font descriptors; a name met with two tags is left out.
QHash<QByteArray, QByteArray> tagsByName(const QByteArray& pdf) {
    // A tag is six capitals and a plus; the name runs up to whitespace or a PDF delimiter.
    static const QRegularExpression fontName(QStringLiteral("/FontName /([A-Z]{6}\\+)([^\\s/<>\\[\\]()]+)"));
    QHash<QByteArray, QByteArray> tags;
    QList<QByteArray> ambiguous;
    // Latin-1 decodes every byte, so binary stream data cannot break the scan.
    const QString text = QString::fromLatin1(pdf);
    for (auto it = fontName.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QByteArray name = match.captured(2).toLatin1();
        const QByteArray tag = match.captured(1).toLatin1();
        // Such a name is removed after the scan, even though a later match inserts it again below.
        if (tags.contains(name) && tags.value(name) != tag)
            ambiguous << name;
        tags.insert(name, tag);
    }
    for (const QByteArray& name : ambiguous)
        tags.remove(name);
    return tags;
}

// Byte positions in the file; -1 where nothing was found.
struct Table {
    qsizetype at = -1;      // where "xref" starts
    qsizetype entries = -1; // where its first entry starts
    qsizetype count = 0;
    qsizetype startxrefNumber = -1; // where the number after "startxref" starts
    qsizetype startxrefEnd = -1;
};

// The one cross-reference table of the file, numbered from object 0.
Table crossReferences(const QByteArray& pdf) {
    Table table;
    // The last startxref is the one a reader follows.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return {};
    // 9 is the length of "startxref".
    qsizetype p = startxref + 9;
    while (p < pdf.size() && (pdf[p] == '\n' || pdf[p] == '\r' || pdf[p] == ' '))
        ++p;
    table.startxrefNumber = p;
    while (p < pdf.size() && pdf[p] >= '0' && pdf[p] <= '9')
        ++p;
    table.startxrefEnd = p;
    bool ok = false;
    table.at = pdf.mid(table.startxrefNumber, p - table.startxrefNumber).toLongLong(&ok);
    // The search always finds the "xref" inside "startxref" itself, so a smaller result means a
    // second table lies between this one and startxref.
    if (!ok || !pdf.mid(table.at).startsWith("xref") || pdf.indexOf("xref", table.at + 4) < startxref)
        return {};
    // "xref", line end, "0 count", line end.
    static const QRegularExpression head(QStringLiteral("^xref\\s*0 (\\d+)\\s*\\n"));
    // The table's header line fits in the first 40 bytes.
    const QRegularExpressionMatch match = head.match(QString::fromLatin1(pdf.mid(table.at, 40)));
    if (!match.hasMatch())
        return {};
    table.count = match.captured(1).toLongLong();
    table.entries = table.at + match.capturedEnd(0);
    const qsizetype end = table.entries + table.count * entrySize;
    // Every entry is exactly 20 bytes, so with count 12 the entries end 240 bytes after their
    // start; only whitespace may come between there and "trailer".
    if (end > startxref || !pdf.mid(end, startxref - end).trimmed().startsWith("trailer"))
        return {};
    return table;
}

qsizetype entryOffset(const QByteArray& pdf, const Table& table, qsizetype object) {
    return pdf.mid(table.entries + object * entrySize, offsetDigits).toLongLong();
}

} // namespace

namespace PdfSubsetNames {

QByteArray named(const QByteArray& pdf) {
    const QHash<QByteArray, QByteArray> tags = tagsByName(pdf);
    const Table table = crossReferences(pdf);
    // Nothing to name, or no table whose offsets can be moved.
    if (tags.isEmpty() || table.entries < 0)
        return pdf;

    // Where each tag goes: after "/BaseFont /" in an object's dictionary, never in a stream.
    struct Insertion {
        qsizetype at;
        QByteArray tag;
    };
    QList<Insertion> insertions;
    const QByteArray baseFont("/BaseFont /");
    // Object 0 heads the free list and has no object to scan.
    for (qsizetype object = 1; object < table.count; ++object) {
        // Byte 17 of an entry is its type: 'n' in use, 'f' free.
        if (pdf.at(table.entries + object * entrySize + 17) != 'n')
            continue;
        const qsizetype start = entryOffset(pdf, table, object);
        qsizetype end = pdf.indexOf("endobj", start);
        const qsizetype stream = pdf.indexOf("stream", start);
        // The scan ends at the object's stream, so bytes inside a stream are never changed.
        if (stream >= 0 && (end < 0 || stream < end))
            end = stream;
        if (end < 0)
            return pdf;
        for (qsizetype p = pdf.indexOf(baseFont, start); p >= 0 && p < end;
             p = pdf.indexOf(baseFont, p + 1)) {
            const qsizetype nameAt = p + baseFont.size();
            qsizetype nameEnd = nameAt;
            // Stops at the same characters the name pattern of the font descriptors excludes.
            while (nameEnd < pdf.size() && !QByteArray(" \r\n\t/<>[]()").contains(pdf[nameEnd]))
                ++nameEnd;
            const auto tag = tags.constFind(pdf.mid(nameAt, nameEnd - nameAt));
            if (tag != tags.constEnd())
                insertions << Insertion{nameAt, *tag};
        }
    }
    if (insertions.isEmpty())
        return pdf;
    // Objects need not be listed in file order; the copy below and moved both rely on ascending
    // positions.
    std::sort(insertions.begin(), insertions.end(),
              [](const Insertion& a, const Insertion& b) { return a.at < b.at; });

    // How far a position of the old file moves.
    const auto moved = [&insertions](qsizetype at) {
        qsizetype by = 0;
        for (const Insertion& insertion : insertions)
            if (insertion.at < at)
                by += insertion.tag.size();
        return at + by;
    };
    QByteArray result;
    // Seven bytes per insertion: six capitals and the plus.
    result.reserve(pdf.size() + insertions.size() * 7);
    qsizetype from = 0;
    for (const Insertion& insertion : insertions) {
        result += QByteArrayView(pdf).sliced(from, insertion.at - from);
        result += insertion.tag;
        from = insertion.at;
    }
    // Everything up to the entries, including "xref" and its header line, is copied after the last
    // insertion.
    result += QByteArrayView(pdf).sliced(from, table.entries - from);
    for (qsizetype object = 0; object < table.count; ++object) {
        // Free entries are copied as they are.
        QByteArray entry = pdf.mid(table.entries + object * entrySize, entrySize);
        if (entry.at(17) == 'n')
            entry.replace(
                0, offsetDigits,
                QByteArray::number(moved(entryOffset(pdf, table, object))).rightJustified(offsetDigits, '0'));
        result += entry;
    }
    const qsizetype afterTable = table.entries + table.count * entrySize;
    result += QByteArrayView(pdf).sliced(afterTable, table.startxrefNumber - afterTable);
    // The table itself moved by all insertions before it.
    result += QByteArray::number(moved(table.at));
    result += QByteArrayView(pdf).sliced(table.startxrefEnd);
    return result;
}

} // namespace PdfSubsetNames
