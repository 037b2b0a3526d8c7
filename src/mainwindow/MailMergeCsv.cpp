/*
 * Writes the rows of a select as a mail-merge CSV through a QSaveFile. prepare opens the save file
 * for the owner only, then writes the byte-order mark, the header and the rows in chunks. commit
 * then puts the finished file in place. The calls must come in that order: commit without a
 * prepare, or a second commit, throws. Each failed open, write or commit goes through fail, which
 * throws naming the path.
 */
#include "MailMergeCsv.h"

#include "AppError.h"
#include "FileFaults.h"
#include "FilePrivacy.h"
#include "RawRows.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Rows gather in memory until the buffer reaches 1 MiB (1 << 20 bytes); then they go out in one
// write, so a chunk overshoots by at most one row.
constexpr qsizetype flushAt = 1 << 20;

// A field is quoted when it holds a semicolon, a quote, CR or LF.
bool needsQuotes(std::string_view text) {
    return text.find_first_of(";\"\r\n") != std::string_view::npos;
}

} // namespace

QString MailMergeCsv::pathBeside(const QString& queryFile) {
    const QFileInfo info(queryFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".csv"));
}

// Each quote inside is doubled and the whole is wrapped: say "hi" becomes "say ""hi""".
QByteArray MailMergeCsv::field(std::string_view utf8) {
    if (!needsQuotes(utf8))
        return QByteArray(utf8.data(), qsizetype(utf8.size()));
    QByteArray quoted;
    quoted.reserve(qsizetype(utf8.size()) + 8);
    quoted += '"';
    for (const char c : utf8) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

MailMergeCsv::MailMergeCsv(const QString& path)
    : m_path(path) {
}

MailMergeCsv::~MailMergeCsv() = default;

void MailMergeCsv::prepare(const QSqlDatabase& db, const QString& select) {
    // A new save file on each call drops any earlier one that was not committed.
    m_file = std::make_unique<QSaveFile>(m_path);
    // Unbuffered (the rows are gathered here): a write that fails only when a buffer is flushed at commit (a
    // full disk) is not reported by the commit, which would then put a cut copy in place.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !FilePrivacy::ownerOnly(*m_file))
        fail();
    RawRows rows(db, select);
    const int columns = rows.columnCount();
    // The byte-order mark tells word processors that the text is UTF-8.
    QByteArray buffer("\xEF\xBB\xBF");
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            buffer += ';';
        const QByteArray name = rows.columnName(c).toUtf8();
        buffer += field({name.constData(), size_t(name.size())});
    }
    buffer += "\r\n";
    while (rows.next()) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                buffer += ';';
            const std::string_view text = rows.text(c);
            if (needsQuotes(text))
                buffer += field(text);
            else
                buffer.append(text.data(), qsizetype(text.size()));
        }
        buffer += "\r\n";
        if (buffer.size() >= flushAt) {
            if (m_file->write(buffer) != buffer.size())
                fail();
            buffer.clear();
        }
    }
    // Writes what is left; a select with no rows yields only the mark and the header.
    if (m_file->write(buffer) != buffer.size())
        fail();
}

void MailMergeCsv::commit() {
    // m_file is null before prepare and after a commit.
    if (!m_file || !m_file->commit())
        fail();
    m_file.reset();
}

void MailMergeCsv::fail() const {
    throw FileFaults::cannotWrite(m_path, m_file ? m_file->errorString() : QString());
}
