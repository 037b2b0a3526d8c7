#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

// A record set over one table in the manner the windows expect: an ordered set of records with a current
// record, movement, bookmarks, find-first and add / edit / update / delete. Only the keys are held in memory;
// a record's fields are read when it becomes current. Changes use optimistic locking: an update fails with
// 3197 when another workstation changed the record since edit() was called.
class RecordSet {
public:
    struct Source {
        QString table;
        QString keyColumn;
        QString where; // without "where"; "?" placeholders take whereValues
        QVariantList whereValues;
        QString orderBy; // without "order by"
    };

    RecordSet(const QSqlDatabase& db, Source source);

    // Reads the set again; the first record becomes current.
    void requery();
    const Source& source() const { return m_source; }

    int recordCount();
    bool bof();
    bool eof();
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();

    // Fields of the current record, or of the buffer between addNew()/edit() and update().
    QVariant value(const QString& column);
    void setValue(const QString& column, const QVariant& value);

    QVariant bookmark();
    void setBookmark(const QVariant& bookmark);

    // Makes the first record of the set that meets the criterion current; noMatch() tells when there was none
    // (the current record stays then).
    void findFirst(const QString& criterion, const QVariantList& values = {});
    bool noMatch() const { return m_noMatch; }

    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    void remove();
    // The key of the record added or changed last.
    QVariant lastModified() const { return m_lastModified; }

private:
    enum class Editing { None, Adding, Changing };

    void ensureLoaded();
    qint64 currentKey();
    const QSqlRecord& currentRecord();
    QString selectKeys(const QString& extraCondition) const;
    QVariantList whereValuesWith(const QVariantList& extra) const;

    QSqlDatabase m_db;
    Source m_source;
    bool m_loaded = false;
    std::vector<qint64> m_keys;
    qsizetype m_position = 0; // == size(): end of set; -1: before the first
    bool m_onDeleted = false;
    bool m_noMatch = false;

    QSqlRecord m_current;
    qint64 m_currentKey = -1;

    Editing m_editing = Editing::None;
    QSqlRecord m_buffer;
    QSqlRecord m_original;
    qint64 m_editKey = -1;
    QVariant m_lastModified;
};
