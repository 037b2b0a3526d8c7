// Backup copies as a user makes them (drive, folder, the dated name, the refusals, the space check) and
// bringing one back from the main window's menu.
#include "BackupCopy.h"
#include "Controls.h"
#include "Database.h"
#include "Haupt_Form.h"
#include "Modul.h"
#include "ProgramEnd.h"
#include "Session.h"
#include "SessionData.h"
#include "Siko_Form.h"
#include "TempProgramDir.h"
#include "TestSeams.h"
#include "Volumes.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

using SessionData::exec;
using SessionData::texts;

namespace {

// Two drives: the one the program directory is on and a stick; what they report is the test's to set.
struct DriveState {
    // Drives the form's drive box offers, in this order: the program directory's drive first and
    // the stick second, so that a single Down key in the box picks the stick.
    QList<Volumes::Drive> drives;
    // Root paths given here make isReady answer false. A test can add to this list after the form
    // is built, because TestVolumes reads the state through a reference.
    QStringList unready;
    // The free space reported for every drive. The default is 2^40 bytes, so the space check
    // passes unless a fixture lowers it. SikoFixture sets it to the data file's size plus a
    // margin.
    qint64 free = qint64(1) << 40;
};

// Answers the form's drive queries from a DriveState instead of the machine's real volumes. Each
// call reads the state as it is at that moment.
class TestVolumes : public Volumes {
public:
    explicit TestVolumes(const DriveState& state)
        : m_state(state) {}
    QList<Drive> drives() const override { return m_state.drives; }
    // A drive counts as ready unless its root path is listed in unready.
    bool isReady(const QString& rootPath) const override { return !m_state.unready.contains(rootPath); }
    // Every drive reports the same free space, whatever path is asked for.
    qint64 freeBytes(const QString&) const override { return m_state.free; }

private:
    // A reference, so the DriveState must outlive this object. SikoFixture declares state before
    // mainWindow, so the window, and the form it owns together with this object, is destroyed
    // first.
    const DriveState& m_state;
};

// Compared verbatim with what the message seam records, so a change to the form's wording must be
// made here too.
const QString sameName = QStringLiteral("Eine Datei mit dem gleichen Namen ist in diesem Ordner schon "
                                        "vorhanden, bitte einen anderen Ordner wählen!");
const QString copied = QStringLiteral("Eine Kopie der Datenbank wurde erfolgreich gesichert");

// Takes the name from BackupCopy::fileName for today's date, so these checks do not depend on the
// name's format.
QString todaysName() {
    return BackupCopy::fileName(QDate::currentDate());
}

QStringList filesIn(const QString& folder) {
    // Hidden files are listed too, so a leftover hidden working file such as the dot-prefixed
    // ".neu" copy would show up in the comparisons.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    // An unreadable or missing file yields an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first column of every row of a file that is not the session's.
QStringList textsIn(const QString& path, const QString& sql) {
    Database file = Database::open(path, FileKind::Data);
    QStringList rows;
    QSqlQuery query(sql, file.db());
    // A query that fails to prepare or run gives no rows here, so bad SQL comes back as an empty
    // list rather than as an error.
    while (query.next())
        rows << query.value(0).toString();
    return rows;
}

struct SikoFixture {
    // The default margin of 2^30 bytes above the file size keeps the OK button enabled.
    explicit SikoFixture(qint64 freeAboveSize = qint64(1) << 30) {
        dir.signIn();
        // The size of the data file as it stands, the changes in its write-ahead log included (folded in
        // completely once the start copy no longer reads).
        Session::waitForStartCopies();
        exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        size = QFileInfo(dir.file(QStringLiteral("Kelm-DB.mdb"))).size();
        // For example, with the default margin a file of 1,000,000 bytes makes every drive report
        // 1,000,000 + 1,073,741,824 bytes free.
        state.free = size + freeAboveSize;
        state.drives = {{QDir::toNativeSeparators(dir.path()), QStringLiteral("Daten")},
                        {QDir::toNativeSeparators(stick.path()), QStringLiteral("Stick")}};
        // The form gets a fresh TestVolumes that reads this fixture's state.
        form = new Siko_Form(dir.path(), std::make_unique<TestVolumes>(state), &mainWindow);
        form->show();
        // Activation is needed so that the key clicks sent later reach the form's widgets.
        QApplication::setActiveWindow(form);
        if (!QTest::qWaitForWindowActive(form))
            qFatal("window not active");
    }
    void press(const char* name) { QTest::mouseClick(child<QPushButton>(form, name), Qt::LeftButton); }
    QString text(const char* name) { return child<QLabel>(form, name)->text(); }
    // Moves the drive box from its first entry, the program directory's drive, to the stick.
    void chooseStick() { QTest::keyClick(child<QComboBox>(form, "Drive1"), Qt::Key_Down); }
    QStringList listed(const char* name) {
        QStringList items;
        // Entries are trimmed, so the comparisons ignore any padding the form adds around folder
        // and file names.
        auto* list = child<QListWidget>(form, name);
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text().trimmed();
        return items;
    }

    TempProgramDir dir;
    QTemporaryDir stick;
    // Collects the message boxes the code shows (messages.shown) and supplies prepared answers and
    // file names to its dialogs.
    SeamGuard seams;
    DriveState state;
    qint64 size = 0;
    QWidget mainWindow;
    Siko_Form* form; // owned by the main window
};

struct RestoreFixture {
    RestoreFixture() {
        dir.signIn();
        form.show();
        QApplication::setActiveWindow(&form);
        form.startUp(QSize(1920, 1080));
        backup = QDir(backups.path()).filePath(QStringLiteral("Kelm-DB_2026-03-05.mdb"));
        // Writes a real backup of the signed-in data under a dated name, ready for the restore
        // tests to bring back.
        BackupCopy::write(Session::data().db(), backup);
    }
    void restore(const QString& file) {
        // The file dialog seam hands this path back when the restore action asks for a file.
        // Pushing it before triggering the action is therefore required.
        seams.dialogs.files.push(file);
        // Triggers the menu action by its object name, just as a menu click would.
        form.menuBar()->findChild<QAction*>(QStringLiteral("mnu_zurueckspielen"))->trigger();
    }

    TempProgramDir dir;
    QTemporaryDir backups;
    SeamGuard seams;
    Haupt_Form form;
    QString backup;
};

} // namespace

class BackupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The copy carries today's date; the same folder refuses a second one that day, another folder takes it.
    void backupOncePerDayAndFolder() {
        SikoFixture f;
        // The subfolder makes the folder list show a second entry under the stick's root.
        QDir(f.stick.path()).mkdir(QStringLiteral("Unterordner"));
        f.chooseStick();
        const QString target = QDir::toNativeSeparators(QDir(f.stick.path()).filePath(todaysName()));
        QCOMPARE(f.text("siko_l_datei"), target);
        // The folder list shows the root path in native form, followed by the subfolder.
        QCOMPARE(f.listed("Dir1"), QStringList({QDir::toNativeSeparators(f.stick.path()), "Unterordner"}));

        f.press("siko_c_ok");
        QCOMPARE(f.seams.messages.shown, QStringList{copied});
        QCOMPARE(filesIn(f.stick.path()), QStringList{todaysName()});
        QCOMPARE(f.listed("File1"), QStringList{todaysName()});
        // Reading the login table back from the copy shows it is a complete database, not only a
        // file of the right name.
        QCOMPARE(textsIn(target, QStringLiteral("SELECT login_name FROM login")),
                 QStringList{QStringLiteral("Mitarbeiter1")});

        // The bytes are kept so the refused second copy can be shown to have left the first copy
        // untouched.
        const QByteArray first = contentOf(target);
        f.press("siko_c_ok");
        QCOMPARE(f.seams.messages.shown.last(), sameName);
        QCOMPARE(contentOf(target), first);

        auto* folders = child<QListWidget>(f.form, "Dir1");
        // Down selects the subfolder and Return opens it, so the next copy goes into the
        // subfolder.
        QTest::keyClick(folders, Qt::Key_Down);
        QTest::keyClick(folders, Qt::Key_Return);
        f.press("siko_c_ok");
        QCOMPARE(f.seams.messages.shown.last(), copied);
        QCOMPARE(filesIn(f.stick.path() + QStringLiteral("/Unterordner")), QStringList{todaysName()});
        // The form stays open after a successful copy.
        QVERIFY(f.form->isVisible());
    }

    // The backup made in the evening holds the day's work, also what is still in the write-ahead log, and
    // nothing beside it but the backup itself.
    void backupHoldsTheWorkUpToTheCopy() {
        SikoFixture f;
        // The fixture has already checkpointed, so this row lives only in the write-ahead log, as
        // the next check confirms.
        exec(QStringLiteral("INSERT INTO adressen (ad_name1) VALUES ('Am Abend erfasst')"));
        QVERIFY(QFileInfo(f.dir.file(QStringLiteral("Kelm-DB.mdb-wal"))).size() > 0);
        f.chooseStick();
        f.press("siko_c_ok");
        QCOMPARE(f.seams.messages.shown, QStringList{copied});
        QCOMPARE(filesIn(f.stick.path()), QStringList{todaysName()});
        const QString target = QDir(f.stick.path()).filePath(todaysName());
        QCOMPARE(textsIn(target, QStringLiteral("SELECT ad_name1 FROM adressen")),
                 QStringList{QStringLiteral("Am Abend erfasst")});
        // quick_check returns a single row, "ok", when the copied file is intact.
        QCOMPARE(textsIn(target, QStringLiteral("PRAGMA quick_check")), QStringList{QStringLiteral("ok")});
    }

    void spaceCheck_data() {
        QTest::addColumn<qint64>("freeAboveSize");
        QTest::addColumn<bool>("enabled");
        // These rows show where the cut lies. With 19 or 20 bytes above the file size the copy is
        // refused, and only with 21 or more is OK enabled.
        QTest::newRow("19 bytes more") << qint64(19) << false;
        QTest::newRow("20 bytes more") << qint64(20) << false;
        QTest::newRow("21 bytes more") << qint64(21) << true;
    }
    void spaceCheck() {
        QFETCH(qint64, freeAboveSize);
        QFETCH(bool, enabled);
        SikoFixture f(freeAboveSize);
        QCOMPARE(child<QPushButton>(f.form, "siko_c_ok")->isEnabled(), enabled);
        QCOMPARE(f.text("siko_l_warten"),
                 enabled ? QString() : QStringLiteral("freier Speicherplatz nicht ausreichend"));
        QCOMPARE(f.text("siko_l_dateigr"),
                 QLocale(QLocale::German).toString((f.size + 512) / 1024) + QStringLiteral(" kByte"));
    }

    void unavailableDriveIsRefused() {
        SikoFixture f;
        // Marking the stick unready after the form is built takes effect, because the form reads
        // the drive state through TestVolumes on each query.
        f.state.unready << QDir::toNativeSeparators(f.stick.path());
        f.chooseStick();
        QCOMPARE(f.seams.messages.shown,
                 QStringList{QStringLiteral("Auf dieses Laufwerk kann nicht kopiert werden oder es ist kein "
                                            "Datenträger im Laufwerk!")});
        // After the refusal the drive box falls back to the program directory's drive.
        QCOMPARE(child<QComboBox>(f.form, "Drive1")->currentData().toString(),
                 QDir::toNativeSeparators(f.dir.path()));
    }

    // A copy that fails half way leaves nothing in the folder, least of all something named like a backup.
    void failedCopyLeavesNoFile() {
        SikoFixture f;
        f.chooseStick();
        // The engine is stopped once the copy has begun to be written.
        static QString building;
        // These are static so the lambda, which captures nothing, can still reach them. Only a
        // lambda without captures converts to the C function pointer that sqlite3 expects.
        static bool interrupted;
        // The hidden working name the copy is built under, in the stick folder, before it takes
        // the backup name.
        building = QDir(f.stick.path()).filePath(QLatin1Char('.') + todaysName() + QStringLiteral(".neu"));
        interrupted = false;
        // The QSQLITE driver's handle wraps a pointer to the sqlite3 connection, which is taken
        // out of it here.
        sqlite3* db = *static_cast<sqlite3* const*>(Session::data().db().driver()->handle().data());
        // The callback runs about every 10 virtual machine steps. Returning nonzero interrupts the
        // running statement, and once the working file has appeared every later call keeps
        // interrupting.
        sqlite3_progress_handler(
            db, 10,
            [](void*) {
                interrupted = interrupted || QFile::exists(building);
                return int(interrupted);
            },
            nullptr);
        f.press("siko_c_ok");
        // Removes the handler so that later statements on the session connection run normally.
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
        QVERIFY(interrupted);
        QCOMPARE(f.seams.messages.shown.size(), 1);
        // The error message names the source data file in native form.
        QVERIFY2(f.seams.messages.shown.first().startsWith(
                     QStringLiteral("Die Datei '%1' konnte nicht")
                         .arg(QDir::toNativeSeparators(f.dir.file(QStringLiteral("Kelm-DB.mdb"))))),
                 qPrintable(f.seams.messages.shown.first()));
        // Neither the hidden working file nor a file with the backup name is left behind.
        QCOMPARE(filesIn(f.stick.path()), QStringList());
    }

    void restoreRefusesWhatItCannotRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text file") << "text"
                                   << "keine Datenbankdatei";
        QTest::newRow("newer version") << "newer"
                                       << "neueren Programmversion";
    }
    void restoreRefusesWhatItCannotRead() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        RestoreFixture f;
        QString file = f.backup;
        // Plain text saved under a database-like name.
        if (kind == QLatin1String("text")) {
            file = QDir(f.backups.path()).filePath(QStringLiteral("Notizen.mdb"));
            QFile text(file);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("Einkaufsliste: Papier, Toner, Kaffee\n");
        } else {
            sqlite3* db = nullptr;
            // Opened directly through sqlite3, so the version can be raised without going through
            // the program's own code.
            QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
            const QByteArray raise =
                "PRAGMA user_version = " + QByteArray::number(Database::latestVersion(FileKind::Data) + 1);
            QCOMPARE(sqlite3_exec(db, raise.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        const QByteArray before = contentOf(file);
        f.restore(file);

        QCOMPARE(f.seams.messages.shown.size(), 1);
        const QString message = f.seams.messages.shown.first();
        QVERIFY2(message.contains(QDir::toNativeSeparators(file)) && message.contains(reason),
                 qPrintable(message));
        QVERIFY(f.seams.messages.asked.isEmpty());
        QCOMPARE(contentOf(file), before);
        // In the text case, Notizen.mdb sits beside the backup, giving two files. Otherwise only
        // the backup is there. In both cases the refusal added no file.
        QCOMPARE(filesIn(f.backups.path()).size(), kind == QLatin1String("text") ? 2 : 1);
        QVERIFY(!ProgramEnd::requested());
    }

    // The backup goes in place once the program has let go of the file; the file before is kept.
    void restoreKeepsTheOldFileAndTheRestoredOneOpens() {
        RestoreFixture f;
        // This row is added after the backup was made, so it exists only in the current file.
        exec(QStringLiteral("INSERT INTO adressen (ad_name1) VALUES ('Nach der Sicherung')"));
        const QByteArray backupBefore = contentOf(f.backup);
        f.restore(f.backup);

        QCOMPARE(f.seams.messages.asked.size(), 1);
        // The single question asked names the file the current data will be kept under.
        QVERIFY(f.seams.messages.asked.first().contains(QStringLiteral("Kelm-DB_vor_Wiederherstellung.mdb")));
        QCOMPARE(f.seams.messages.shown.size(), 1);
        QVERIFY(f.seams.messages.shown.first().contains(QStringLiteral("bitte starten Sie es danach neu")));
        QVERIFY(ProgramEnd::requested());

        // The restored file takes the data file's place only once the session lets go of the file.
        Session::close();
        QCOMPARE(f.seams.messages.shown.size(), 1);
        QVERIFY(!QFile::exists(f.dir.file(QStringLiteral("Kelm-DB.mdb.neu"))));
        const QString kept = f.dir.file(QStringLiteral("Kelm-DB_vor_Wiederherstellung.mdb"));
        const QString named =
            QStringLiteral("SELECT ad_name1 FROM adressen WHERE ad_name1 = 'Nach der Sicherung'");
        // The kept file still holds the row written after the backup.
        QCOMPARE(textsIn(kept, named), QStringList{QStringLiteral("Nach der Sicherung")});
        // The backup itself is left unchanged by the restore.
        QCOMPARE(contentOf(f.backup), backupBefore);

        // Signing in again opens the restored file. The later row is gone, and the login from the
        // backup is there.
        ProgramEnd::reset();
        f.dir.signIn();
        QCOMPARE(texts(named), QStringList());
        QCOMPARE(texts(QStringLiteral("SELECT login_name FROM login")),
                 QStringList{QStringLiteral("Mitarbeiter1")});
    }

    void restoreAnsweredNoChangesNothing() {
        RestoreFixture f;
        // Answers No to the confirmation question.
        f.seams.messages.answers.push(false);
        f.restore(f.backup);
        QVERIFY(!ProgramEnd::requested());
        Session::close();
        QVERIFY(!QFile::exists(f.dir.file(QStringLiteral("Kelm-DB_vor_Wiederherstellung.mdb"))));
        QVERIFY(!QFile::exists(f.dir.file(QStringLiteral("Kelm-DB.mdb.neu"))));
    }

    void restoreOnlyInSingleUserOperation() {
        RestoreFixture f;
        // With this setting the restore is refused before any file dialog opens, which is why no
        // dialog titles are recorded.
        Modul::g_mehrplatz = QStringLiteral("ja");
        f.restore(f.backup);
        QVERIFY(f.seams.dialogs.titles.isEmpty());
        QCOMPARE(f.seams.messages.shown.size(), 1);
        QVERIFY(f.seams.messages.shown.first().startsWith(QStringLiteral("Eine Sicherheitskopie kann nur im "
                                                                         "Einzelplatzbetrieb")));
    }
};

QTEST_MAIN(BackupTest)
#include "tst_backup.moc"
