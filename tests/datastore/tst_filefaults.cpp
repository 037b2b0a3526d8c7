// Faults of the data file and its folder: each is named with the file and its cause, and the file stays as it
// was.
#include "AppError.h"
#include "DataFiles.h"
#include "Database.h"
#include "FileConditions.h"
#include "FileOps.h"
#include "Locator.h"
#include "Session.h"
#include "SignIn.h"
#include "Sql.h"
#include "TempProgramDir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QtTest>

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace {

QByteArray fingerprint(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "missing";
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

AppError startFails(const QString& programDirectory, bool* mustEnd = nullptr) {
    FileOps ops;
    SignIn signIn(programDirectory, ops);
    try {
        signIn.start();
    } catch (const AppError& error) {
        if (mustEnd)
            *mustEnd = signIn.mustEnd();
        return error;
    }
    return {};
}

} // namespace

class FileFaultsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void faultsAreNamedAndTheFileStaysAsItWas_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("cause");
        QTest::newRow("zero bytes") << "empty" << EngineError::UnrecognisedFormat << "leer (0 Byte)";
        QTest::newRow("read-only file")
            << "read-only file" << EngineError::ReadOnly << "ist schreibgeschützt";
        QTest::newRow("read-only folder")
            << "read-only folder" << EngineError::ReadOnly << "Der Ordner '%1' ist schreibgeschützt";
        QTest::newRow("lock held by another workstation")
            << "locked" << EngineError::Locked << "von einer anderen Arbeitsstation gesperrt";
    }
    void faultsAreNamedAndTheFileStaysAsItWas() {
        QFETCH(QString, fault);
        QFETCH(int, number);
        QFETCH(QString, cause);
        TempProgramDir dir;
        TempProgramDir server;
        DataFiles::createOnFirstStart(dir.path());
        QString data = dir.file(QStringLiteral("Kelm-DB.mdb"));
        std::unique_ptr<OrdinaryAccount> account;
        std::unique_ptr<Database> holder;
        if (fault == QLatin1String("empty")) {
            QFile(data).resize(0);
        } else if (fault == QLatin1String("read-only file")) {
            account = std::make_unique<OrdinaryAccount>(dir.path());
            QFile::setPermissions(data, QFile::ReadOwner);
        } else if (fault == QLatin1String("read-only folder")) {
            account = std::make_unique<OrdinaryAccount>(dir.path());
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        } else {
            // A shared file on which another workstation is writing.
            DataFiles::createOnFirstStart(server.path());
            Locator::writeServer(dir.path(), server.path());
            data = server.file(QStringLiteral("Kelm-DB.mdb"));
            holder = std::make_unique<Database>(Database::open(data, FileKind::Data, JournalMode::Shared));
            Sql::exec(holder->db(), QStringLiteral("BEGIN EXCLUSIVE"));
        }
        const QByteArray before = fingerprint(data);

        const AppError error = startFails(dir.path());
        QCOMPARE(error.number, number);
        // Every message names the file, or the folder when the folder is the cause.
        const QString named =
            QDir::toNativeSeparators(fault == QLatin1String("read-only folder") ? dir.path() : data);
        QVERIFY2(error.description.contains(cause.arg(named)), qPrintable(error.description));
        QVERIFY2(error.description.contains(named), qPrintable(error.description));
        QCOMPARE(fingerprint(data), before);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void workstationsStartingTogetherOnACopiedFileWaitForEachOther() {
        TempProgramDir dir;
        TempProgramDir server;
        DataFiles::createOnFirstStart(dir.path());
        DataFiles::createOnFirstStart(server.path()); // copied from a single-user start: still in WAL mode
        Locator::writeServer(dir.path(), server.path());
        const QString data = server.file(QStringLiteral("Kelm-DB.mdb"));
        // The other workstation has the file open for a moment, as its own start reads it.
        std::thread other([data] {
            sqlite3* db = nullptr;
            sqlite3_open(data.toUtf8().constData(), &db);
            sqlite3_exec(db, "BEGIN; SELECT count(*) FROM login", nullptr, nullptr, nullptr);
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        FileOps ops;
        SignIn signIn(dir.path(), ops);
        signIn.start();
        other.join();
        QCOMPARE(signIn.userNames(), QStringList{QStringLiteral("Mitarbeiter1")});
        QVERIFY(signIn.signIn(QStringLiteral("Mitarbeiter1"), QString()));
        QCOMPARE(Sql::scalar(Session::data().db(), QStringLiteral("PRAGMA journal_mode")).toString(),
                 QStringLiteral("delete"));
        Session::close();
    }

    void fullDiskAtTheFirstStartLeavesNothing() {
        SmallDisk disk(2);
        if (!disk.mounted())
            QSKIP("no small file system can be mounted here (needs root)");
        TempProgramDir reset;
        bool mustEnd = false;
        const AppError error = startFails(disk.path(), &mustEnd);
        QCOMPARE(error.number, EngineError::DiskFull);
        QVERIFY2(error.description.contains(QStringLiteral("Ordner '%1'").arg(disk.path())),
                 qPrintable(error.description));
        QVERIFY2(error.description.contains(QStringLiteral("benötigt")), qPrintable(error.description));
        QVERIFY(mustEnd);
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    }

    void fullDiskWhileSavingIsNamedAndLosesNothing() {
        SmallDisk disk(24);
        if (!disk.mounted())
            QSKIP("no small file system can be mounted here (needs root)");
        TempProgramDir reset;
        FileOps ops;
        SignIn signIn(disk.path(), ops);
        signIn.start();
        QVERIFY(signIn.signIn(QStringLiteral("Mitarbeiter1"), QString()));
        Sql::exec(Session::data().db(), QStringLiteral("INSERT INTO adressen (ad_name1) VALUES ('vorher')"));
        disk.fillLeaving(16 * 1024);
        try {
            Sql::Transaction transaction(Session::data().db());
            for (int i = 0; i < 200; ++i)
                Sql::exec(Session::data().db(), QStringLiteral("INSERT INTO adressen (ad_name1) VALUES (?)"),
                          {QString(4000, QLatin1Char('x'))});
            transaction.commit();
            QFAIL("wrote beyond a full disk");
        } catch (const AppError& error) {
            QCOMPARE(error.number, EngineError::DiskFull);
            QVERIFY2(error.description.contains(QStringLiteral("nicht genügend Platz")),
                     qPrintable(error.description));
            QVERIFY2(error.description.contains(QStringLiteral("Kelm-DB.mdb")),
                     qPrintable(error.description));
        }
        QFile::remove(disk.file(QStringLiteral("filler")));
        QCOMPARE(Sql::scalar(Session::data().db(), QStringLiteral("SELECT count(*) FROM adressen")).toInt(),
                 1);
        Session::close();
    }
};

QTEST_GUILESS_MAIN(FileFaultsTest)
#include "tst_filefaults.moc"
