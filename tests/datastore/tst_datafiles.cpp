// Creating, checking, migrating and compacting the program's files.
#include "AppError.h"
#include "Compaction.h"
#include "DataFiles.h"
#include "Database.h"
#include "FileOps.h"
#include "Locator.h"
#include "Sql.h"
#include "TempProgramDir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <filesystem>

namespace {

QByteArray fingerprint(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

int addressCount(const QString& path) {
    Database db = Database::open(path, FileKind::Data);
    if (Sql::scalar(db.db(), QStringLiteral("PRAGMA integrity_check")).toString() != QLatin1String("ok"))
        return -1;
    return Sql::scalar(db.db(), QStringLiteral("SELECT count(*) FROM adressen")).toInt();
}

// Fails the n-th file operation, as a crash or a full disk would at that moment.
class FailingFileOps : public FileOps {
public:
    explicit FailingFileOps(int failAt)
        : m_failAt(failAt) {}
    int calls = 0;

    void linkOrCopy(const QString& from, const QString& to) override {
        if (step()) {
            // A copy cut off halfway leaves a partial file under the new name.
            writeFile(to, QByteArray(1000, 'x'));
            fail();
        }
        FileOps::linkOrCopy(from, to);
    }
    void renameReplacing(const QString& from, const QString& to) override {
        if (step())
            fail();
        FileOps::renameReplacing(from, to);
    }
    void remove(const QString& path) override {
        if (step())
            fail();
        FileOps::remove(path);
    }
    void vacuumInto(const QString& source, const QString& target) override {
        if (step()) {
            writeFile(target, QByteArray(4096, '\0')); // half-written result
            fail();
        }
        FileOps::vacuumInto(source, target);
    }
    void checkIntegrity(const QString& path) override {
        if (step())
            fail();
        FileOps::checkIntegrity(path);
    }

private:
    bool step() { return ++calls == m_failAt; }
    [[noreturn]] void fail() {
        throw AppError{EngineError::Unspecified, QStringLiteral("Auf dem Datenträger ist kein Platz.")};
    }
    int m_failAt;
};

} // namespace

class DataFilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newFileHasTheLatestVersion() {
        TempProgramDir dir;
        const QString path = dir.file(QStringLiteral("Kelm-DB.mdb"));
        Database db = Database::create(path, FileKind::Data);
        QCOMPARE(db.schemaVersion(), Database::latestVersion(FileKind::Data));
        QVERIFY(Database::latestVersion(FileKind::Data) >= 1);
        for (const char* table :
             {"adressen", "aw_plzort", "rechnung", "angzwi1", "mat", "optionen", "termine", "aufgaben",
              "notizen", "tel_firma", "login", "hot", "aw_rechnungsart"})
            QVERIFY2(Sql::scalar(db.db(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ?"),
                                 {QString::fromLatin1(table)})
                             .toInt() == 1,
                     table);
        // The stored schema must stay readable by plain SQLite tools: no collation or function of ours in it.
        QCOMPARE(Sql::scalar(db.db(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql LIKE "
                                                     "'%german_ci%' OR sql LIKE '%cdate%'"))
                     .toInt(),
                 0);
    }

    void foreignFilesAreRefusedAndLeftUnchanged_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text file") << "text";
        QTest::newRow("zero bytes") << "empty";
        QTest::newRow("database of another program") << "foreign";
        QTest::newRow("newer schema version") << "newer";
        QTest::newRow("damaged file") << "damaged";
        QTest::newRow("locator opened as data file") << "locator";
    }
    void foreignFilesAreRefusedAndLeftUnchanged() {
        QFETCH(QString, kind);
        TempProgramDir dir;
        const QString path = dir.file(QStringLiteral("Kelm-DB.mdb"));
        if (kind == QLatin1String("empty")) {
            writeFile(path, {});
        } else if (kind == QLatin1String("text")) {
            writeFile(path, "Dies ist ein Brief und keine Datenbank.\n");
        } else if (kind == QLatin1String("foreign")) {
            Database::create(dir.file(QStringLiteral("x.mdb")), FileKind::Query).close();
            QFile::rename(dir.file(QStringLiteral("x.mdb")), path);
        } else if (kind == QLatin1String("newer")) {
            Database db = Database::create(path, FileKind::Data);
            Sql::exec(db.db(), QStringLiteral("PRAGMA user_version = 999"));
        } else if (kind == QLatin1String("damaged")) {
            Database::create(dir.file(QStringLiteral("x.mdb")), FileKind::Data).close();
            QFile whole(dir.file(QStringLiteral("x.mdb")));
            whole.open(QIODevice::ReadOnly);
            QByteArray bytes = whole.readAll();
            bytes.replace(100, 4000, QByteArray(4000, '\x5a'));
            writeFile(path, bytes);
        } else {
            Database::create(path, FileKind::Locator).close();
        }
        const QByteArray before = fingerprint(path);
        try {
            Database::open(path, FileKind::Data);
            QFAIL("opened");
        } catch (const AppError& error) {
            QCOMPARE(error.number, EngineError::UnrecognisedFormat);
            QVERIFY2(error.description.contains(QDir::toNativeSeparators(path)),
                     qPrintable(error.description));
        }
        QCOMPARE(fingerprint(path), before);
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    }

    void missingFileIsError3024() {
        TempProgramDir dir;
        try {
            Database::open(dir.file(QStringLiteral("Kelm-DB.mdb")), FileKind::Data);
            QFAIL("opened");
        } catch (const AppError& error) {
            QCOMPARE(error.number, EngineError::FileNotFound);
        }
        QVERIFY(!QFile::exists(dir.file(QStringLiteral("Kelm-DB.mdb"))));
    }

    void firstStartCreatesAllThreeFilesWithGermanDefaults() {
        TempProgramDir dir;
        QVERIFY(DataFiles::createOnFirstStart(dir.path()));
        QVERIFY(!DataFiles::createOnFirstStart(dir.path()));
        QCOMPARE(Locator::readServer(dir.path()), QStringLiteral("kein Server"));
        Database::open(dir.file(QStringLiteral("Abfrage-DB.mdb")), FileKind::Query).close();

        Database data = Database::open(dir.file(QStringLiteral("Kelm-DB.mdb")), FileKind::Data);
        auto count = [&](const QString& sql, const QVariantList& values = {}) {
            return Sql::scalar(data.db(), sql, values).toInt();
        };
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM login WHERE login_name = 'Mitarbeiter1' AND "
                                      "login_password LIKE '$argon2id$%'")),
                 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM optionen")), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM hot")), 8);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM aw_mwst WHERE mw_satz IN (19, 7)")), 2);
        for (const QString& unit :
             {QStringLiteral("Stück"), QStringLiteral("Std."), QStringLiteral("pauschal")})
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM aw_mengeneinheit WHERE mengeneinheit = ?"),
                           {unit}),
                     1);
        for (const QString& salutation :
             {QStringLiteral("Herr"), QStringLiteral("Frau"), QStringLiteral("Firma")})
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM aw_anrede WHERE anrede = ?"), {salutation}),
                     1);
        QVERIFY(count(QStringLiteral("SELECT count(*) FROM aw_wg")) > 0);
    }

    void emptyLocatorIsReportedAndNotWritten() {
        TempProgramDir dir;
        DataFiles::createOnFirstStart(dir.path());
        {
            Database locator = Database::open(dir.file(QStringLiteral("Orvel-SL.mdb")), FileKind::Locator);
            Sql::exec(locator.db(), QStringLiteral("DELETE FROM server"));
        }
        for (const auto& attempt : std::initializer_list<std::function<void()>>{
                 [&] { Locator::readServer(dir.path()); },
                 [&] { Locator::writeServer(dir.path(), QStringLiteral("kein Server")); }}) {
            try {
                attempt();
                QFAIL("no error");
            } catch (const AppError& error) {
                QCOMPARE(error.number, EngineError::NoCurrentRecord);
            }
        }
        Database locator = Database::open(dir.file(QStringLiteral("Orvel-SL.mdb")), FileKind::Locator);
        QCOMPARE(Sql::scalar(locator.db(), QStringLiteral("SELECT count(*) FROM server")).toInt(), 0);
    }

    void compactionLeavesBothWorkingCopies() {
        TempProgramDir dir;
        DataFiles::createOnFirstStart(dir.path());
        const QString data = dir.file(QStringLiteral("Kelm-DB.mdb"));
        {
            Database db = Database::open(data, FileKind::Data);
            for (int i = 0; i < 300; ++i)
                Sql::exec(db.db(), QStringLiteral("INSERT INTO adressen (ad_name1) VALUES (?)"),
                          {QString(500, QLatin1Char('x'))});
            Sql::exec(db.db(), QStringLiteral("DELETE FROM adressen WHERE ad_nummer > 10"));
        }
        const qint64 before = QFileInfo(data).size();
        FileOps ops;
        compactFile(ops, dir.path(), QStringLiteral("Kelm-DB"));
        QVERIFY(QFileInfo(data).size() < before);
        const QString copy = dir.file(QStringLiteral("Kelm-DB_Kopie.mdb"));
        QCOMPARE(QFileInfo(copy).size(), before);
        QVERIFY(QFile::exists(dir.file(QStringLiteral("Kelm-DB_compact.mdb"))));
        QCOMPARE(addressCount(data), 10);
        // The state before is a file of its own: writing to the data file leaves it alone.
        QVERIFY(!std::filesystem::equivalent(copy.toStdString(), data.toStdString()));
        {
            Database db = Database::open(data, FileKind::Data);
            Sql::exec(db.db(), QStringLiteral("INSERT INTO adressen (ad_name1) VALUES ('neu')"));
        }
        QCOMPARE(addressCount(data), 11);
        QCOMPARE(addressCount(copy), 10);
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.neu*")}, QDir::Files), QStringList());
    }

    void compactionCutOffAtAnyStepKeepsTheDataFile_data() {
        QTest::addColumn<int>("failAt");
        QTest::newRow("removing an old temporary file") << 1;
        QTest::newRow("engine compaction") << 2;
        QTest::newRow("integrity check") << 3;
        QTest::newRow("putting _compact in place") << 4;
        QTest::newRow("second name for the state before") << 7;
        QTest::newRow("copy of the compacted file") << 8;
        QTest::newRow("replacing the data file") << 9;
    }
    void compactionCutOffAtAnyStepKeepsTheDataFile() {
        QFETCH(int, failAt);
        TempProgramDir dir;
        DataFiles::createOnFirstStart(dir.path());
        const QString data = dir.file(QStringLiteral("Kelm-DB.mdb"));
        {
            Database db = Database::open(data, FileKind::Data);
            for (int i = 0; i < 50; ++i)
                Sql::exec(db.db(), QStringLiteral("INSERT INTO adressen (ad_name1) VALUES (?)"),
                          {QStringLiteral("Kunde %1").arg(i)});
        }
        writeFile(dir.file(QStringLiteral("Kelm-DB_compact.mdb")), "alt");
        const QByteArray before = fingerprint(data);

        FailingFileOps ops(failAt);
        try {
            compactFile(ops, dir.path(), QStringLiteral("Kelm-DB"));
            QFAIL("no failure");
        } catch (const AppError& error) {
            QVERIFY(error.description.contains(QStringLiteral("kein Platz")));
        }
        QCOMPARE(fingerprint(data), before);
        QCOMPARE(addressCount(data), 50);
        // No temporary file stays, and no _Kopie that is only a second name of the live file.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.neu*")}, QDir::Files), QStringList());
        const QString copy = dir.file(QStringLiteral("Kelm-DB_Kopie.mdb"));
        QVERIFY(!QFile::exists(copy) || !std::filesystem::equivalent(copy.toStdString(), data.toStdString()));

        // The next start compacts normally again.
        FileOps real;
        compactFile(real, dir.path(), QStringLiteral("Kelm-DB"));
        QCOMPARE(addressCount(data), 50);
    }

    void compactionRefusesAFileStillInUse() {
        TempProgramDir dir;
        DataFiles::createOnFirstStart(dir.path());
        const QString data = dir.file(QStringLiteral("Kelm-DB.mdb"));
        Database open = Database::open(data, FileKind::Data);
        Sql::exec(open.db(), QStringLiteral("INSERT INTO adressen (ad_name1) VALUES ('offen')"));
        FileOps ops;
        try {
            compactFile(ops, dir.path(), QStringLiteral("Kelm-DB"));
            QFAIL("compacted a file in use");
        } catch (const AppError& error) {
            QCOMPARE(error.number, EngineError::Locked);
        }
        open.close();
        QCOMPARE(addressCount(data), 1);
    }
};

QTEST_GUILESS_MAIN(DataFilesTest)
#include "tst_datafiles.moc"
