#pragma once

#include <QString>
#include <memory>

class QSaveFile;
class QSqlDatabase;

// The serial-letter results as a text file that today's word processors take as a mail-merge source:
// UTF-8 with a byte-order mark, fields separated by semicolons, a header row of the column names, lines
// ended by CR LF; a field holding a semicolon, a quote or a line break stands in quotes, its quotes doubled.
class MailMergeCsv {
public:
    // The file beside the serial-letter file: same folder and name, ending ".csv".
    static QString pathBeside(const QString& queryFile);
    // One field as it stands in the file.
    static QByteArray field(std::string_view utf8);

    explicit MailMergeCsv(const QString& path);
    ~MailMergeCsv();

    // Writes every row of the select under a temporary name beside the file; the file itself is still the
    // old one. Throws AppError naming the file when it cannot be written.
    void prepare(const QSqlDatabase& db, const QString& select);
    // Puts the prepared file in place of the old one.
    void commit();

private:
    [[noreturn]] void fail() const;

    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
};
