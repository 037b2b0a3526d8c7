// The record set the editors work on and the lazy grid model.
#include "AppError.h"
#include "Database.h"
#include "LazyTableModel.h"
#include "RecordSet.h"
#include "Sql.h"
#include "TempProgramDir.h"

#include <QtTest>

class RecordSetTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> m_dir;
    std::unique_ptr<Database> m_db;

    RecordSet customers(const QString& where = {}, const QVariantList& values = {}) {
        return RecordSet(m_db->db(), {QStringLiteral("adressen"), QStringLiteral("ad_nummer"), where, values,
                                      QStringLiteral("ad_name1 COLLATE german_ci")});
    }

    QStringList namesOf(RecordSet& set) {
        QStringList names;
        for (set.moveFirst(); !set.eof(); set.moveNext())
            names << set.value(QStringLiteral("ad_name1")).toString();
        return names;
    }

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<TempProgramDir>();
        m_db = std::make_unique<Database>(
            Database::create(m_dir->file(QStringLiteral("Kelm-DB.mdb")), FileKind::Data));
        for (const char* name : {"Zimmermann", "Özdemir", "becker", "Ahrens", "O'Neill"})
            Sql::exec(m_db->db(),
                      QStringLiteral("INSERT INTO adressen (ad_name1, ad_ort) VALUES (?, 'Bonn')"),
                      {QString::fromUtf8(name)});
    }
    void cleanup() {
        m_db.reset();
        m_dir.reset();
    }

    void movesThroughTheSetInItsOrder() {
        RecordSet set = customers();
        QCOMPARE(set.recordCount(), 5);
        QCOMPARE(namesOf(set), (QStringList{"Ahrens", "becker", "O'Neill", "Özdemir", "Zimmermann"}));
        set.moveLast();
        QCOMPARE(set.value(QStringLiteral("ad_name1")).toString(), QStringLiteral("Zimmermann"));
        set.movePrevious();
        QCOMPARE(set.value(QStringLiteral("ad_name1")).toString(), QStringLiteral("Özdemir"));
        set.moveNext();
        set.moveNext();
        QVERIFY(set.eof());
        try {
            set.value(QStringLiteral("ad_name1"));
            QFAIL("read past the end");
        } catch (const AppError& error) {
            QCOMPARE(error.number, EngineError::NoCurrentRecord);
        }
    }

    void emptySetHasNoCurrentRecord() {
        RecordSet set = customers(QStringLiteral("ad_ort = ?"), {QStringLiteral("Köln")});
        QCOMPARE(set.recordCount(), 0);
        QVERIFY(set.bof() && set.eof());
        QVERIFY_THROWS_EXCEPTION(AppError, set.edit());
    }

    void findFirstAndBookmarks() {
        RecordSet set = customers();
        set.findFirst(QStringLiteral("ad_name1 = ?"), {QStringLiteral("O'Neill")});
        QVERIFY(!set.noMatch());
        const QVariant mark = set.bookmark();
        set.findFirst(QStringLiteral("ad_name1 = ?"), {QStringLiteral("Niemand")});
        QVERIFY(set.noMatch());
        QCOMPARE(set.value(QStringLiteral("ad_name1")).toString(), QStringLiteral("O'Neill"));
        set.moveFirst();
        set.setBookmark(mark);
        QCOMPARE(set.value(QStringLiteral("ad_name1")).toString(), QStringLiteral("O'Neill"));
    }

    void addEditDelete() {
        RecordSet set = customers();
        set.addNew();
        set.setValue(QStringLiteral("ad_name1"), QStringLiteral("Bäcker; DROP TABLE adressen"));
        set.update();
        const QVariant added = set.lastModified();
        QVERIFY(added.toLongLong() > 5);
        QCOMPARE(set.recordCount(), 6);

        set.setBookmark(added);
        set.edit();
        set.setValue(QStringLiteral("ad_ort"), QStringLiteral("Mölln"));
        set.update();
        QCOMPARE(set.value(QStringLiteral("ad_ort")).toString(), QStringLiteral("Mölln"));
        QCOMPARE(set.value(QStringLiteral("ad_name1")).toString(),
                 QStringLiteral("Bäcker; DROP TABLE adressen"));

        set.requery();
        QCOMPARE(namesOf(set).at(1), QStringLiteral("Bäcker; DROP TABLE adressen"));

        // After a delete there is no current record until the next move, which goes to the following record.
        set.moveFirst();
        set.remove();
        QVERIFY_THROWS_EXCEPTION(AppError, set.value(QStringLiteral("ad_name1")));
        set.moveNext();
        QCOMPARE(set.value(QStringLiteral("ad_name1")).toString(),
                 QStringLiteral("Bäcker; DROP TABLE adressen"));
        QCOMPARE(Sql::scalar(m_db->db(), QStringLiteral("SELECT count(*) FROM adressen")).toInt(), 5);
    }

    void changeByAnotherWorkstationIsAWriteConflict() {
        RecordSet set = customers();
        set.moveFirst();
        set.edit();
        set.setValue(QStringLiteral("ad_ort"), QStringLiteral("Hier"));
        Database other = Database::open(m_db->path(), FileKind::Data);
        Sql::exec(other.db(),
                  QStringLiteral("UPDATE adressen SET ad_ort = 'Dort' WHERE ad_name1 = 'Ahrens'"));
        try {
            set.update();
            QFAIL("overwrote the other change");
        } catch (const AppError& error) {
            QCOMPARE(error.number, EngineError::WriteConflict);
        }
        QCOMPARE(
            Sql::scalar(m_db->db(), QStringLiteral("SELECT ad_ort FROM adressen WHERE ad_name1 = 'Ahrens'"))
                .toString(),
            QStringLiteral("Dort"));
    }

    void emptyTextBindsAsTextNotNull() {
        // The owner key of a user without password is the empty text; records without owner key are nobody's.
        Sql::exec(m_db->db(),
                  QStringLiteral("INSERT INTO adressen (ad_name1, ad_password) VALUES ('Leer', ''), "
                                 "('Ohne', NULL), ('Firma', 'firma')"));
        const QStringList seen = [&] {
            QStringList names;
            QSqlQuery query = Sql::exec(m_db->db(),
                                        QStringLiteral("SELECT ad_name1 FROM adressen WHERE ad_password = ? "
                                                       "OR ad_password = 'firma' ORDER BY 1"),
                                        {QString()});
            while (query.next())
                names << query.value(0).toString();
            return names;
        }();
        QCOMPARE(seen, (QStringList{"Firma", "Leer"}));
    }

    void lazyModelReadsPagesOnDemand() {
        Sql::Transaction transaction(m_db->db());
        for (int i = 0; i < 1000; ++i)
            Sql::exec(m_db->db(), QStringLiteral("INSERT INTO adressen (ad_name1, ad_ort) VALUES (?, 'Ulm')"),
                      {QStringLiteral("Kunde %1").arg(i, 4, 10, QLatin1Char('0'))});
        transaction.commit();

        LazyTableModel model;
        model.setColumns({{QStringLiteral("ad_name1"), QStringLiteral("Name")},
                          {QStringLiteral("ad_ort"), QStringLiteral("Ort"),
                           [](const QVariant& v) { return QVariant(v.toString().toUpper()); }}});
        ListSql ulm;
        ulm.columns = QStringLiteral("ad_nummer, ad_name1, ad_ort");
        ulm.from = QStringLiteral("adressen");
        ulm.where = QStringLiteral("ad_ort = ?");
        ulm.orderBy = QStringLiteral("ad_name1");
        ulm.values = {QStringLiteral("Ulm")};
        model.setQuery(m_db->db(), ulm);
        // The first screen comes at once, the count follows between events.
        QVERIFY(model.rowCount() >= LazyTableModel::pageSize);
        QTRY_COMPARE(model.rowCount(), 1000);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ort"));
        QCOMPARE(model.data(model.index(999, 0)).toString(), QStringLiteral("Kunde 0999"));
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("ULM"));
        // Pages dropped from the cache are read again.
        for (int row = 0; row < 1000; row += LazyTableModel::pageSize)
            QCOMPARE(model.data(model.index(row, 0)).toString(),
                     QStringLiteral("Kunde %1").arg(row, 4, 10, QLatin1Char('0')));
        const int key500 =
            Sql::scalar(m_db->db(),
                        QStringLiteral("SELECT ad_nummer FROM adressen WHERE ad_name1 = 'Kunde 0500'"))
                .toInt();
        QCOMPARE(model.value(500, QStringLiteral("ad_nummer")).toInt(), key500);
        QCOMPARE(model.findRow(QStringLiteral("ad_nummer"), key500), 500);
        QCOMPARE(model.findRow(QStringLiteral("ad_nummer"), 1), -1); // in Bonn, not listed

        // A failing query leaves the grid as it was.
        Sql::exec(
            m_db->db(),
            QStringLiteral("UPDATE adressen SET ad_geburt = 'kein Datum' WHERE ad_name1 = 'Kunde 0700'"));
        ListSql byBirthday = ulm;
        byBirthday.orderBy = QStringLiteral("cdate(ad_geburt)");
        Sql::exec(m_db->db(),
                  QStringLiteral("UPDATE adressen SET ad_geburt = '01.01.1980' WHERE ad_geburt IS NULL"));
        QVERIFY_THROWS_EXCEPTION(AppError, model.setQuery(m_db->db(), byBirthday));
        QCOMPARE(model.rowCount(), 1000);
        QCOMPARE(model.data(model.index(3, 0)).toString(), QStringLiteral("Kunde 0003"));
    }

    // The views' type-ahead asks the model for the first row beginning with the letters typed: a list in text
    // order jumps to the first row at or after them, counting on as far as that; a longer list in another
    // order finds nothing rather than reading every row; a list of one page is searched as the view does.
    void typeAheadJumpsThroughTheListsTextOrder() {
        Sql::Transaction transaction(m_db->db());
        for (int i = 0; i < 300; ++i)
            Sql::exec(m_db->db(),
                      QStringLiteral("INSERT INTO adressen (ad_name1, ad_ort, ad_geburt) VALUES (?, 'Ulm', "
                                     "'01.01.1980')"),
                      {QStringLiteral("Kunde %1").arg(i, 4, 10, QLatin1Char('0'))});
        Sql::exec(m_db->db(), QStringLiteral("INSERT INTO adressen (ad_name1, ad_ort) VALUES (NULL, 'Ulm')"));
        transaction.commit();
        ListSql all;
        all.columns = QStringLiteral("ad_nummer, ad_name1");
        all.from = QStringLiteral("adressen");
        all.orderBy = QStringLiteral("ad_name1 COLLATE german_ci");
        LazyTableModel model;
        model.setColumns({{QStringLiteral("ad_name1"), QStringLiteral("Name")}});
        const auto typed = [&](const QString& letters) {
            const QModelIndexList found = model.match(model.index(0, 0), Qt::DisplayRole, letters);
            return found.isEmpty() ? QStringLiteral("-") : model.data(found.first()).toString();
        };
        // Null first, then Ahrens, becker, the 300 customers, O'Neill, Özdemir, Zimmermann.
        model.setQuery(m_db->db(), all);
        QVERIFY(!model.countComplete());
        QCOMPARE(typed(QStringLiteral("özd")), QStringLiteral("Özdemir"));
        QCOMPARE(model.match(model.index(0, 0), Qt::DisplayRole, QStringLiteral("oz")).first().row(), 304);
        for (const auto& [letters, name] :
             {std::pair{"B", "becker"}, {"kunde 02", "Kunde 0200"}, {"P", "Zimmermann"}, {"zz", "-"}})
            QCOMPARE(typed(QString::fromUtf8(letters)), QString::fromUtf8(name));

        all.orderBy = QStringLiteral("cdate(ad_geburt)");
        model.setQuery(m_db->db(), all);
        QTRY_VERIFY(model.countComplete());
        QCOMPARE(typed(QStringLiteral("Kunde")), QStringLiteral("-"));
        all.where = QStringLiteral("ad_ort = 'Bonn'");
        model.setQuery(m_db->db(), all);
        QCOMPARE(typed(QStringLiteral("zi")), QStringLiteral("Zimmermann"));
    }

    // A short first read (here of a list read in one select per page) shows its rows at once; the rows after
    // it, within the first page and beyond, come from the count's page ends. A stopped count stays where it
    // was.
    void lazyModelShortFirstReadAndStoppedCount() {
        Sql::Transaction transaction(m_db->db());
        for (int i = 0; i < 300; ++i)
            Sql::exec(m_db->db(), QStringLiteral("INSERT INTO adressen (ad_name1, ad_ort) VALUES (?, ?)"),
                      {QStringLiteral("Kunde %1").arg(i, 4, 10, QLatin1Char('0')),
                       i % 3 ? QStringLiteral("Ulm") : QStringLiteral("Bonn")});
        transaction.commit();
        ListSql ulm;
        ulm.columns = QStringLiteral("ad_nummer, ad_name1");
        ulm.from = QStringLiteral("adressen");
        ulm.where = QStringLiteral("ad_ort = ?");
        ulm.values = {QStringLiteral("Ulm")};
        ulm.order = {QStringLiteral("ad_name1"), QStringLiteral("ad_nummer")};
        ulm.fewRows = true;
        QStringList expected;
        QSqlQuery names = Sql::exec(
            m_db->db(), QStringLiteral("SELECT ad_name1 FROM adressen WHERE ad_ort = 'Ulm' ORDER BY 1"));
        while (names.next())
            expected << names.value(0).toString();
        QCOMPARE(expected.size(), 200);

        LazyTableModel model;
        model.setColumns({{QStringLiteral("ad_name1"), QStringLiteral("Name")}});
        model.setFirstRead(10);
        model.setQuery(m_db->db(), ulm);
        QCOMPARE(model.rowCount(), 10);
        QCOMPARE(model.data(model.index(9, 0)).toString(), expected.at(9));
        QTRY_COMPARE(model.rowCount(), 200);
        for (int row : {0, 9, 10, 127, 128, 199})
            QCOMPARE(model.data(model.index(row, 0)).toString(), expected.at(row));
        const int key =
            Sql::scalar(m_db->db(), QStringLiteral("SELECT ad_nummer FROM adressen WHERE ad_name1 = ?"),
                        {expected.at(150)})
                .toInt();
        QCOMPARE(model.findRow(QStringLiteral("ad_nummer"), key), 150);

        model.setQuery(m_db->db(), ulm);
        model.stopCount();
        QTest::qWait(3 * LazyTableModel::firstWalkDelayMs);
        QCOMPARE(model.rowCount(), 10);
        QVERIFY(!model.countComplete());
        model.refresh();
        QTRY_COMPARE(model.rowCount(), 200);
    }

    // While another workstation holds the write lock a page cannot be read: it stays unkept, the message
    // comes once, and the rows appear when the lock ends.
    void lockedPageIsReportedOnceAndReadAgain() {
        m_db.reset();
        const QString path = m_dir->file(QStringLiteral("Kelm-DB.mdb"));
        Database shared = Database::open(path, FileKind::Data, JournalMode::Shared);
        {
            Sql::Transaction transaction(shared.db());
            for (int i = 0; i < 1000; ++i)
                Sql::exec(shared.db(), QStringLiteral("INSERT INTO adressen (ad_name1) VALUES (?)"),
                          {QStringLiteral("Kunde %1").arg(i, 4, 10, QLatin1Char('0'))});
            transaction.commit();
        }
        Sql::exec(shared.db(), QStringLiteral("PRAGMA busy_timeout = 20"));
        LazyTableModel model;
        model.setColumns({{QStringLiteral("ad_name1"), QStringLiteral("Name")}});
        ListSql list;
        list.from = QStringLiteral("adressen");
        list.where = QStringLiteral("\"left\"(ad_name1, 5) = 'Kunde'");
        list.orderBy = QStringLiteral("ad_name1");
        model.setQuery(shared.db(), list);
        QTRY_COMPARE(model.rowCount(), 1000);
        QSignalSpy failures(&model, &LazyTableModel::readFailed);

        Database other = Database::open(path, FileKind::Data, JournalMode::Shared);
        Sql::exec(other.db(), QStringLiteral("BEGIN EXCLUSIVE"));
        Sql::exec(other.db(), QStringLiteral("UPDATE adressen SET ad_ort = 'Ulm' WHERE ad_nummer = 1"));
        QCOMPARE(model.data(model.index(700, 0)).toString(), QString());
        QCOMPARE(model.data(model.index(701, 0)).toString(), QString());
        QTRY_COMPARE(failures.size(), 1);
        QCOMPARE(failures.first().at(0).toInt(), EngineError::Locked);
        Sql::exec(other.db(), QStringLiteral("ROLLBACK"));

        QTRY_COMPARE(model.data(model.index(700, 0)).toString(), QStringLiteral("Kunde 0700"));
        QCOMPARE(failures.size(), 1);
    }
};

QTEST_GUILESS_MAIN(RecordSetTest)
#include "tst_recordset.moc"
