// Start-up, sign-in and the sign-in and problem windows.
#include "AppError.h"
#include "DataFiles.h"
#include "Database.h"
#include "FileOps.h"
#include "Locator.h"
#include "Login_Form.h"
#include "Modul.h"
#include "Passwords.h"
#include "Problem_Form.h"
#include "ProgramEnd.h"
#include "Session.h"
#include "SignIn.h"
#include "Sql.h"
#include "TempProgramDir.h"
#include "TestSeams.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QtTest>

#include <filesystem>

namespace {

// Every row of every table of a data file, for comparing a copy with the file it was made from.
QByteArray contents(const QString& path) {
    // Hashes every value of every row rather than returning the rows, so two files compare equal
    // only when their tables hold the same values in the same row order. Each value is followed by
    // "|", so the rows "ab","c" and "a","bc" feed "ab|c|" and "a|bc|" and differ. A Null value
    // turns into an empty string through toString(), so Null and '' hash alike.
    Database db = Database::open(path, FileKind::Data);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A virtual table's rows are those of its own tables, which are listed too.
    QSqlQuery tables =
        Sql::exec(db.db(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                          "sql NOT LIKE 'CREATE VIRTUAL TABLE%' ORDER BY name"));
    // Tables come sorted by name, so the order in which they are hashed does not depend on the
    // order in which they were created.
    while (tables.next()) {
        // The table name is put in double quotes so that a name with spaces or one that is an SQL
        // keyword still reads.
        QSqlQuery rows =
            Sql::exec(db.db(), QStringLiteral("SELECT * FROM \"%1\"").arg(tables.value(0).toString()));
        while (rows.next())
            for (int i = 0; i < rows.record().count(); ++i) {
                hash.addData(rows.value(i).toString().toUtf8());
                hash.addData(QByteArrayView("|"));
            }
    }
    // The 32-byte SHA-256 digest of the whole stream is returned.
    return hash.result();
}

// Adds login records in the given order; a null name or password is stored as Null.
void addUsers(const QString& programDirectory, const QList<std::pair<QString, QString>>& users) {
    // Runs before the open below, so that a fresh temporary directory has the data file, and the
    // default user Mitarbeiter1 that later tests sign in with although they never add it.
    DataFiles::createOnFirstStart(programDirectory);
    Database db =
        Database::open(DataFiles::fileIn(programDirectory, DataFiles::dataBaseName), FileKind::Data);
    // Records go in the order given, which the password tests rely on when one name has two
    // records. A password is stored only through Passwords::hash, so the login table never gets
    // the text as typed.
    for (const auto& [name, password] : users)
        Sql::exec(db.db(), QStringLiteral("INSERT INTO login (login_name, login_password) VALUES (?, ?)"),
                  {name.isNull() ? QVariant() : QVariant(name),
                   password.isNull() ? QVariant() : QVariant(Passwords::hash(password))});
}

// Records the last compaction of both files as the given number of days ago.
void markCompacted(const QString& programDirectory, int daysAgo) {
    // Both dates go into app_settings of the data file, under the keys "last_compaction:Kelm-DB"
    // and "last_compaction:Abfrage-DB". For example, daysAgo 35 stores the current time minus 35
    // days in ISO form.
    Database db =
        Database::open(DataFiles::fileIn(programDirectory, DataFiles::dataBaseName), FileKind::Data);
    for (const char* file : {"Kelm-DB", "Abfrage-DB"})
        Sql::exec(db.db(), QStringLiteral("INSERT OR REPLACE INTO app_settings (key, value) VALUES (?, ?)"),
                  {QVariant(QStringLiteral("last_compaction:") + QString::fromLatin1(file)),
                   QVariant(QDateTime::currentDateTime().addDays(-daysAgo).toString(Qt::ISODate))});
}

// Builds a new SignIn with the real FileOps for each attempt and calls start() before signIn().
// The SignIn is gone on return, but the session and the Modul values it set stay, which is why
// callers close the session themselves.
bool trySignIn(const QString& programDirectory, const QString& name, const QString& password) {
    FileOps ops;
    SignIn signIn(programDirectory, ops);
    signIn.start();
    return signIn.signIn(name, password);
}

} // namespace

// Each slot builds its own temporary program directory. Modul and Session are global state, so
// slots that leave a session open close it before the next one signs in.
class SignInTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row has a user, a password and the expected result, checked against the six records
    // that passwordRules adds. Passwords are compared without regard to case, names with regard to
    // case, and the record without a name is chosen with a single blank.
    void passwordRules_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("capitals for small letters") << "Anna"
                                                    << "GEHEIM" << true;
        QTest::newRow("mixed case") << "Anna"
                                    << "gEhEiM" << true;
        QTest::newRow("wrong password") << "Anna"
                                        << "geheim1" << false;
        QTest::newRow("umlaut in capitals") << "Jörg"
                                            << "SCHLÜSSEL" << true;
        QTest::newRow("later of two records counts") << "Doppelt"
                                                     << "neu" << true;
        QTest::newRow("earlier of two records does not") << "Doppelt"
                                                         << "alt" << false;
        QTest::newRow("empty password") << "Mitarbeiter1"
                                        << "" << true;
        QTest::newRow("empty password refuses text") << "Mitarbeiter1"
                                                     << "x" << false;
        QTest::newRow("null password never matches") << "Gesperrt"
                                                     << "" << false;
        QTest::newRow("name is case-sensitive") << "anna"
                                                << "geheim" << false;
        QTest::newRow("nameless record checks its own password") << " "
                                                                 << "ohne" << true;
        QTest::newRow("nameless record refuses empty password") << " "
                                                                << "" << false;
    }
    // A single attempt per row. "Doppelt" with "alt" fails because the later record, "neu", is the
    // one that counts. "Gesperrt" has a Null password, so even an empty entry fails there, while
    // Mitarbeiter1 from the first-start files accepts one.
    void passwordRules() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        TempProgramDir dir;
        addUsers(dir.path(), {{"Anna", "geheim"},
                              {QString::fromUtf8("Jörg"), QString::fromUtf8("schlüssel")},
                              {"Doppelt", "alt"},
                              {"Doppelt", "neu"},
                              {"Gesperrt", QString()},
                              {QString(), "ohne"}});
        QCOMPARE(trySignIn(dir.path(), user, password), accepted);
        // On success the name is kept as typed, on refusal it is empty, so no earlier user stays
        // set.
        QCOMPARE(Modul::g_benutzer, accepted ? user : QString());
        QCOMPARE(Session::isOpen(), accepted);
    }

    // A single SignIn serves three attempts in a row. The second uses Anna's password on the
    // nameless record and must fail, so nothing from the first attempt carries over. The third
    // shows that the nameless record still accepts its own password in capitals.
    void failedAttemptDoesNotCarryOver() {
        TempProgramDir dir;
        addUsers(dir.path(), {{"Anna", "geheim"}, {QString(), "ohne"}});
        FileOps ops;
        SignIn signIn(dir.path(), ops);
        signIn.start();
        QVERIFY(!signIn.signIn(QStringLiteral("Anna"), QStringLiteral("falsch")));
        QVERIFY(!signIn.signIn(QStringLiteral(" "), QStringLiteral("geheim")));
        QVERIFY(signIn.signIn(QStringLiteral(" "), QStringLiteral("OHNE")));
    }

    // BELVORN_HOME is set only around programDirectory() and unset at once, so later slots do not
    // use this directory.
    void programFilesArePrivateToTheUser() {
        TempProgramDir parent;
        const QString home = parent.file(QStringLiteral("Belvorn"));
        qputenv("BELVORN_HOME", home.toLocal8Bit());
        // The mask 0x0077 covers every read, write and execute bit of group and others in
        // QFile::Permissions.
        const QString directory = DataFiles::programDirectory();
        qunsetenv("BELVORN_HOME");
        // Neither group nor others have any right on the folder.
        QCOMPARE(QFileInfo(directory).permissions() & 0x0077, QFile::Permissions());
        {
            FileOps ops;
            SignIn signIn(directory, ops);
            signIn.start();
            // A null password is accepted for the default user, as with an empty one.
            QVERIFY(signIn.signIn(QStringLiteral("Mitarbeiter1"), QString()));
            // Only files directly in the folder are listed, not those in subfolders.
            QDirIterator files(directory, QDir::Files);
            int checked = 0;
            while (files.hasNext()) {
                const QString file = files.next();
                // For the files only read and write bits are checked, not execute bits.
                QVERIFY2(!(QFileInfo(file).permissions() &
                           (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)),
                         qPrintable(file));
                ++checked;
            }
            QVERIFY(checked >= 5); // the three files, the lock and the engine's log files
        }
        // Comes after the block, so the SignIn is destroyed first. The session is then closed so
        // that it does not carry into the next slot.
        Session::close();
    }

    // The list is not in byte order, which would put "Mitarbeiter1" and "Zora" before "anton" and
    // "Ärger" last. Capitals count as small letters and "Ä" sorts next to "a", so "anton" (n)
    // comes before "Ärger" (r). The nameless record shows as a single blank, which sorts first.
    void userListIsSortedWithBlankForNamelessRecord() {
        TempProgramDir dir;
        addUsers(dir.path(),
                 {{"Zora", "z"}, {QString(), "n"}, {QString::fromUtf8("Ärger"), "a"}, {"anton", "a"}});
        FileOps ops;
        SignIn signIn(dir.path(), ops);
        signIn.start();
        QCOMPARE(signIn.userNames(),
                 (QStringList{" ", "anton", QString::fromUtf8("Ärger"), "Mitarbeiter1", "Zora"}));
    }

    // The stored passwords differ in case, but the key after sign-in is the same for Anna and
    // Bernd, who both typed "geheim". It differs for Carla and is empty for Mitarbeiter1 with no
    // password. Each session is closed before the next sign-in, so every key comes from its own
    // session.
    void ownerKeysAreSharedBySamePasswordAndNeverThePassword() {
        TempProgramDir dir;
        addUsers(dir.path(), {{"Anna", "Geheim"}, {"Bernd", "GEHEIM"}, {"Carla", "anders"}});
        QStringList keys;
        for (const auto& [user, password] :
             {std::pair{"Anna", "geheim"}, {"Bernd", "geheim"}, {"Carla", "anders"}, {"Mitarbeiter1", ""}}) {
            QVERIFY(trySignIn(dir.path(), QString::fromLatin1(user), QString::fromLatin1(password)));
            keys << Modul::g_passwort;
            Session::close();
        }
        QCOMPARE(keys.at(0), keys.at(1));
        QVERIFY(keys.at(0) != keys.at(2));
        QCOMPARE(keys.at(3), QString());
        for (const QString& key : keys.mid(0, 3)) {
            QVERIFY(!key.contains(QStringLiteral("geheim"), Qt::CaseInsensitive));
            QVERIFY(key.compare(QStringLiteral("firma"), Qt::CaseInsensitive) != 0);
        }
    }

    // The sign-in uses the small-letter form to show that matching ignores case. The key is then
    // written into adressen as a private record, so the search below also covers data that an
    // editor would store.
    void noFileHoldsAPasswordInTheClear() {
        TempProgramDir dir;
        const QString secret = QStringLiteral("Kx7Qwertz");
        addUsers(dir.path(), {{"Anna", secret}});
        QVERIFY(trySignIn(dir.path(), QStringLiteral("Anna"), secret.toLower()));
        // A private record as an editor writes it.
        Sql::exec(Session::data().db(),
                  QStringLiteral(
                      "INSERT INTO adressen (ad_name1, ad_password, ad_firma_privat) VALUES ('X', ?, 'P')"),
                  {Modul::g_passwort});
        Session::close();
        FileOps ops;
        SignIn again(dir.path(), ops); // compacts, so the copies are written too
        again.start();
        // The start copy is written in the background and belongs to the session once signed in.
        QVERIFY(again.signIn(QStringLiteral("Anna"), secret));
        // Waits until the background copies are written, so the scan below sees them complete and
        // not partly written.
        Session::waitForStartCopies();

        QDirIterator files(dir.path(), QDir::Files);
        int checked = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // Each of three case forms is looked for as UTF-8 and as UTF-16, two bytes per code
            // unit in the machine's byte order, the way a text column may hold it.
            for (const QString& form : {secret, secret.toUpper(), secret.toLower()}) {
                QVERIFY2(!bytes.contains(form.toUtf8()), qPrintable(file.fileName()));
                QVERIFY2(
                    !bytes.contains(QByteArray(reinterpret_cast<const char*>(form.utf16()), form.size() * 2)),
                    qPrintable(file.fileName()));
            }
            ++checked;
        }
        // At least seven files must have been read, so that the scan did not pass on an almost
        // empty folder.
        QVERIFY(checked >= 7);
        Session::close();
    }

    // Rows give the state of the data file before start and whether the start should compact it.
    void singleUserStartCompactsOnlyWhenItPays_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("compacts");
        QTest::newRow("new file") << "new" << false;
        QTest::newRow("compacted last week") << "week" << false;
        QTest::newRow("compacted five weeks ago") << "month" << true;
        QTest::newRow("a third of the file free") << "free" << true;
    }
    // "month" marks the last compaction 35 days ago. "week" and "free" mark it 7 days ago, so
    // "free" compacts only because of its free space. That space comes from 3000 rows of 1000
    // characters each, with every row of even ad_nummer deleted afterwards.
    void singleUserStartCompactsOnlyWhenItPays() {
        QFETCH(QString, state);
        QFETCH(bool, compacts);
        TempProgramDir dir;
        DataFiles::createOnFirstStart(dir.path());
        const QString data = dir.file(QStringLiteral("Kelm-DB.mdb"));
        if (state != QLatin1String("new")) {
            markCompacted(dir.path(), state == QLatin1String("month") ? 35 : 7);
            Database db = Database::open(data, FileKind::Data);
            if (state == QLatin1String("free")) {
                for (int i = 0; i < 3000; ++i)
                    Sql::exec(db.db(), QStringLiteral("INSERT INTO adressen (ad_name1) VALUES (?)"),
                              {QString(1000, QLatin1Char('x'))});
                Sql::exec(db.db(), QStringLiteral("DELETE FROM adressen WHERE ad_nummer % 2 = 0"));
            }
        }
        // Taken before the SignIn exists, so that the _Kopie file can be compared with the file as
        // it was at the start.
        const QByteArray before = contents(data);
        {
            FileOps ops;
            SignIn signIn(dir.path(), ops);
            signIn.start();
            QVERIFY(signIn.singleUser());
            QCOMPARE(Modul::g_mehrplatz, QStringLiteral("nein"));
            QCOMPARE(Modul::g_datenverzeichnis, dir.path());
            QCOMPARE(signIn.userNames(), QStringList{"Mitarbeiter1"});
            QVERIFY(signIn.compactionProblems().isEmpty());
            // The _compact file exists exactly when the start compacted the data file.
            QCOMPARE(QFile::exists(dir.file(QStringLiteral("Kelm-DB_compact.mdb"))), compacts);
        } // the background copies are complete once the sign-in is gone
        // _Kopie is the data file as it was at the start, whether compacted or copied.
        QCOMPARE(contents(dir.file(QStringLiteral("Kelm-DB_Kopie.mdb"))), before);
        QVERIFY(QFile::exists(dir.file(QStringLiteral("Abfrage-DB_Kopie.mdb"))));
        // Neither leftover "*.neu*" files nor write-ahead "-wal" files may stay in the folder.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.neu*"), QStringLiteral("*-wal")}),
                 QStringList());
        Database db = Database::open(data, FileKind::Data);
        const QDateTime last = QDateTime::fromString(
            Sql::scalar(db.db(), QStringLiteral(
                                     "SELECT value FROM app_settings WHERE key = 'last_compaction:Kelm-DB'"))
                .toString(),
            Qt::ISODate);
        // The stored date is under a day old after a compaction. For "new" it is also under a day
        // old, since the test wrote no date. For "week" it stays 7 days old.
        QCOMPARE(last.daysTo(QDateTime::currentDateTime()) < 1, compacts || state == QLatin1String("new"));
    }

    // The first sign-in leaves its session open, playing a program that is still running.
    void aSecondProgramLeavesTheDataFileAlone() {
        TempProgramDir dir;
        QVERIFY(trySignIn(dir.path(), QStringLiteral("Mitarbeiter1"),
                          QString())); // the first program keeps running
        const QString data = dir.file(QStringLiteral("Kelm-DB.mdb"));
        const QDateTime before = QFileInfo(data).lastModified();
        FileOps ops;
        {
            SignIn second(dir.path(), ops);
            try {
                second.start();
                QFAIL("a second program started on the same data file");
            } catch (const AppError& error) {
                QCOMPARE(error.number, EngineError::FileInUse);
                QVERIFY2(error.description.contains(data), qPrintable(error.description));
                QVERIFY(error.description.contains(QStringLiteral("anderen Belvorn-Programm")));
            }
            // After the refusal the SignIn asks for the program to end, offers no users, and
            // leaves the data file unchanged down to its modification time.
            QVERIFY(second.mustEnd());
            QVERIFY(second.userNames().isEmpty());
            QCOMPARE(QFileInfo(data).lastModified(), before);
        }
        // Ending the first session releases the file, which the third SignIn then opens normally.
        Session::close();
        SignIn third(dir.path(), ops); // once the first has ended, the file is free again
        third.start();
        QVERIFY(!third.mustEnd());
        QCOMPARE(third.userNames(), QStringList{"Mitarbeiter1"});
    }

    // vacuumInto always throws here. The date of 40 days ago makes compaction due, so the start
    // tries it, collects two problems and still lets the user sign in.
    void failedCompactionStillStarts() {
        struct FullDisk : FileOps {
            void vacuumInto(const QString&, const QString&) override {
                throw AppError{EngineError::Unspecified, QStringLiteral("Datenträger voll")};
            }
        };
        TempProgramDir dir;
        DataFiles::createOnFirstStart(dir.path());
        markCompacted(dir.path(), 40);
        const QString data = dir.file(QStringLiteral("Kelm-DB.mdb"));
        const QByteArray before = contents(data);
        {
            FullDisk ops;
            SignIn signIn(dir.path(), ops);
            signIn.start();
            QCOMPARE(signIn.compactionProblems().size(), 2);
            QVERIFY(signIn.compactionProblems().first().contains(QStringLiteral("Datenträger voll")));
            QVERIFY(signIn.compactionProblems().first().contains(QStringLiteral("Kelm-DB.mdb")));
            QVERIFY(signIn.signIn(QStringLiteral("Mitarbeiter1"), QString()));
        }
        // Without compaction _Kopie is still a copy of the file as it was at the start, and no second name
        // of the live file.
        Sql::exec(Session::data().db(),
                  QStringLiteral("INSERT INTO adressen (ad_name1) VALUES ('nach dem Start')"));
        Session::close();
        QCOMPARE(contents(dir.file(QStringLiteral("Kelm-DB_Kopie.mdb"))), before);
        // equivalent() is false only if the copy is a separate file and not a second link to the
        // live data file, which the row inserted after the start could otherwise have changed.
        QVERIFY(!std::filesystem::equivalent(dir.file(QStringLiteral("Kelm-DB_Kopie.mdb")).toStdString(),
                                             data.toStdString()));
    }

    // The local data file is removed, so only the server directory written to the locator can
    // supply it. The query file stays local, and no _Kopie is made on either side.
    void multiUserUsesServerDirectoryAndCompactsNothing() {
        TempProgramDir dir;
        TempProgramDir server;
        DataFiles::createOnFirstStart(dir.path());
        DataFiles::createOnFirstStart(server.path());
        QFile::remove(dir.file(QStringLiteral("Kelm-DB.mdb")));
        Locator::writeServer(dir.path(), server.path());

        FileOps ops;
        SignIn signIn(dir.path(), ops);
        signIn.start();
        QVERIFY(!signIn.singleUser());
        QCOMPARE(Modul::g_mehrplatz, QStringLiteral("ja"));
        QCOMPARE(Modul::dataFilePath(), server.file(QStringLiteral("Kelm-DB.mdb")));
        QCOMPARE(Modul::g_abfragedatei, dir.file(QStringLiteral("Abfrage-DB.mdb")));
        QVERIFY(!QFile::exists(server.file(QStringLiteral("Kelm-DB_Kopie.mdb"))));
        QVERIFY(!QFile::exists(dir.file(QStringLiteral("Abfrage-DB_Kopie.mdb"))));
        QVERIFY(signIn.signIn(QStringLiteral("Mitarbeiter1"), QString()));
        // A shared file must not use a write-ahead log.
        QCOMPARE(Sql::scalar(Session::data().db(), QStringLiteral("PRAGMA journal_mode")).toString(),
                 QStringLiteral("delete"));
    }

    // Only the data file is removed, so start() must fail with FileNotFound. It may neither
    // recreate the data file nor leave a _Kopie, while g_datenverzeichnis is still set to the
    // folder.
    void missingDataFileInSingleUserIs3024AndCompactsNothing() {
        TempProgramDir dir;
        DataFiles::createOnFirstStart(dir.path());
        QFile::remove(dir.file(QStringLiteral("Kelm-DB.mdb")));
        FileOps ops;
        SignIn signIn(dir.path(), ops);
        try {
            signIn.start();
            QFAIL("started without data file");
        } catch (const AppError& error) {
            QCOMPARE(error.number, EngineError::FileNotFound);
        }
        QCOMPARE(Modul::g_datenverzeichnis, dir.path());
        QVERIFY(!QFile::exists(dir.file(QStringLiteral("Kelm-DB_Kopie.mdb"))));
        QVERIFY(!QFile::exists(dir.file(QStringLiteral("Kelm-DB.mdb"))));
    }

    // The missing server path appears in the error text, and the locator entry is left as it was.
    void serverTextThatIsNoDirectory() {
        TempProgramDir dir;
        DataFiles::createOnFirstStart(dir.path());
        Locator::writeServer(dir.path(), QStringLiteral("/gibt/es/nicht"));
        FileOps ops;
        SignIn signIn(dir.path(), ops);
        try {
            signIn.start();
            QFAIL("started");
        } catch (const AppError& error) {
            QCOMPARE(error.number, EngineError::FileNotFound);
            QVERIFY(error.description.contains(QStringLiteral("/gibt/es/nicht")));
        }
        QCOMPARE(Locator::readServer(dir.path()), QStringLiteral("/gibt/es/nicht"));
    }

    // --- the windows ---

    void loginWindowControls() {
        // SeamGuard collects any message boxes. On a normal start no message may be shown, and the
        // form shows single-user mode with the default user chosen.
        TempProgramDir dir;
        SeamGuard seams;
        FileOps ops;
        Login_Form form(dir.path(), ops);
        form.startUp();
        QCOMPARE(form.windowTitle(), QStringLiteral("Anmelden"));
        QCOMPARE(child<QLabel>(&form, "l_l_betrieb")->text(), QStringLiteral("Einzelplatzbetrieb"));
        auto* password = child<QLineEdit>(&form, "l_t_password");
        QCOMPARE(password->maxLength(), 10);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(password->toolTip(),
                 QStringLiteral("Für Mitarbeiter1 ist standardmäßig kein Paßwort festgelegt"));
        QCOMPARE(child<QComboBox>(&form, "l_k_name")->currentText(), QStringLiteral("Mitarbeiter1"));
        QCOMPARE(child<QPushButton>(&form, "l_c_ok")->text(), QStringLiteral("&Start"));
        QVERIFY(child<QPushButton>(&form, "l_c_ok")->isDefault());
        QCOMPARE(child<QPushButton>(&form, "l_c_abbr")->text(), QStringLiteral("&Abbrechen"));
        QVERIFY(seams.messages.shown.isEmpty());
    }

    // show() is needed because a child widget is only visible while its window is.
    void wrongPasswordShowsWarningUntilClickIntoBox() {
        TempProgramDir dir;
        addUsers(dir.path(), {{"Anna", "geheim"}});
        SeamGuard seams;
        FileOps ops;
        Login_Form form(dir.path(), ops);
        form.show();
        form.startUp();
        QSignalSpy signedIn(&form, &Login_Form::signedIn);
        auto* names = child<QComboBox>(&form, "l_k_name");
        auto* password = child<QLineEdit>(&form, "l_t_password");
        auto* warning = child<QLabel>(&form, "l_l_passw");
        names->setCurrentText(QStringLiteral("Anna"));
        password->setFocus();
        typeText(password, QStringLiteral("falsch"));
        // The password box shows one asterisk per typed character, six for "falsch".
        QCOMPARE(password->displayText(), QStringLiteral("******"));
        QTest::mouseClick(child<QPushButton>(&form, "l_c_ok"), Qt::LeftButton);
        QVERIFY(warning->isVisible());
        QCOMPARE(warning->text(), QStringLiteral("Kein gültiges Passwort - bitte wiederholen !"));
        QCOMPARE(signedIn.count(), 0);
        QTest::mouseClick(password, Qt::LeftButton);
        QVERIFY(!warning->isVisible());

        password->clear();
        typeText(password, QStringLiteral("GEHEIM"));
        // Return in the box triggers the default button l_c_ok, so signing in works from the
        // keyboard too.
        QTest::keyClick(password, Qt::Key_Return);
        QCOMPARE(signedIn.count(), 1);
        QCOMPARE(Modul::g_benutzer, QStringLiteral("Anna"));
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    // The handler is pushed before the click, so the help window opened by the click is handed to
    // it. It reads the text, closes the window with OK and returns the result.
    void helpAndCancel() {
        TempProgramDir dir;
        SeamGuard seams;
        FileOps ops;
        Login_Form form(dir.path(), ops);
        form.startUp();
        QString helpText;
        seams.opener.handlers.push([&](QDialog& help) {
            helpText = help.findChild<QLabel*>(QStringLiteral("i_l_text"))->text();
            QTest::mouseClick(child<QPushButton>(&help, "i_c_ok"), Qt::LeftButton);
            return help.result();
        });
        QTest::mouseClick(child<QPushButton>(&form, "l_c_starthilfe"), Qt::LeftButton);
        QCOMPARE(seams.opener.opened, QStringList{"Starthilfe_Form"});
        QVERIFY(helpText.contains(QStringLiteral("Mitarbeiter1")));
        QVERIFY(!ProgramEnd::requested());
        QTest::mouseClick(child<QPushButton>(&form, "l_c_abbr"), Qt::LeftButton);
        // Cancel asks for the program to end, while closing the help window does not.
        QVERIFY(ProgramEnd::requested());
    }

    // Both buttons end the program. Only p_c_ep rewrites the locator entry, to "kein Server",
    // while p_c_ende leaves the server path as it was.
    void problemWindowWhenDataFileIsMissing_data() {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("serverAfterwards");
        QTest::newRow("switch to single-user") << QByteArray("p_c_ep") << "kein Server";
        QTest::newRow("keep multi-user") << QByteArray("p_c_ende") << "";
    }
    // The locator points to an empty temporary directory, so the start opens Problem_Form instead
    // of the sign-in.
    void problemWindowWhenDataFileIsMissing() {
        QFETCH(QByteArray, button);
        QFETCH(QString, serverAfterwards);
        TempProgramDir dir;
        TempProgramDir server;
        DataFiles::createOnFirstStart(dir.path());
        Locator::writeServer(dir.path(), server.path()); // a directory without a data file
        SeamGuard seams;
        QString problem;
        QString title;
        seams.opener.handlers.push([&](QDialog& window) {
            title = window.windowTitle();
            problem = child<QLabel>(&window, "p_l_problem")->text();
            QTest::mouseClick(child<QPushButton>(&window, button.constData()), Qt::LeftButton);
            return window.result();
        });
        FileOps ops;
        Login_Form form(dir.path(), ops);
        form.startUp();
        QCOMPARE(seams.opener.opened, QStringList{"Problem_Form"});
        QCOMPARE(title, QStringLiteral("Problem"));
        QVERIFY(problem.startsWith(
            QStringLiteral("Die Datenbankdatei 'Kelm-DB.mdb' kann an dem definierten Lagerort '") +
            server.path() + QStringLiteral("' nicht gefunden werden.\n\nSollte der Verweis")));
        QVERIFY(problem.endsWith(
            QStringLiteral("die Netzwerkverbindung hergestellt und dann das Programm neu gestartet "
                           "werden.")));
        QCOMPARE(seams.messages.shown.size(), 1);
        // The single message ends with 3024, the number that FileNotFound carries in the
        // missing-data-file slot.
        QVERIFY(seams.messages.shown.first().endsWith(QStringLiteral(" 3024")));
        QVERIFY(ProgramEnd::requested());
        QCOMPARE(Locator::readServer(dir.path()),
                 serverAfterwards.isEmpty() ? server.path() : serverAfterwards);
    }
};

// Runs the slots in the order they are declared, each _data slot supplying the rows of the slot of
// the same name.
QTEST_MAIN(SignInTest)
#include "tst_signin.moc"
