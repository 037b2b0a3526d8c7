// The program as a whole: one program per single-user data file, and a clean end whichever way it ends.
#include "DataFileLock.h"
#include "DataFiles.h"
#include "Database.h"
#include "Haupt_Form.h"
#include "ProgramEnd.h"
#include "Session.h"
#include "Sql.h"
#include "TempProgramDir.h"
#include "TestSeams.h"

#include <QAction>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

namespace {

constexpr int rows = 3000;
// How long each started program stays at the sign-in window with the data file taken: longer than a slow
// start of the other program on a loaded machine takes to reach the lock, so that the two really meet.
constexpr int stayMs = 5000;

// A data file worth compacting at the start (half its rows deleted), so that a second program would meet the
// first in the middle of replacing the file.
void prepareFileWithGaps(const QString& programDirectory) {
    DataFiles::createOnFirstStart(programDirectory);
    Database db =
        Database::open(DataFiles::fileIn(programDirectory, DataFiles::dataBaseName), FileKind::Data);
    Sql::Transaction transaction(db.db());
    for (int i = 0; i < 2 * rows; ++i)
        Sql::exec(db.db(), QStringLiteral("INSERT INTO adressen (ad_name1, ad_name2) VALUES (?, ?)"),
                  {QStringLiteral("Kunde %1").arg(i), QString(600, QLatin1Char('x'))});
    Sql::exec(db.db(), QStringLiteral("DELETE FROM adressen WHERE ad_nummer % 2 = 0"));
    transaction.commit();
}

std::unique_ptr<QProcess> startProgram(const QString& programDirectory) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BELVORN_HOME"), programDirectory);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("BELVORN_EXIT_AT_SIGNIN"), QString::number(stayMs));
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(BELVORN_PROGRAM), QStringList());
    return process;
}

struct Outcome {
    int exitCode = -1;
    bool reachedSignIn = false;
    QString errors;
};

Outcome finish(QProcess& process) {
    if (!process.waitForFinished(60000))
        qFatal("the program did not end");
    Outcome outcome;
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.reachedSignIn = process.readAllStandardOutput().contains("sign-in window shown");
    outcome.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return outcome;
}

QStringList engineFiles(const QString& directory) {
    return QDir(directory).entryList(
        {QStringLiteral("*-wal"), QStringLiteral("*-shm"), QStringLiteral("*.neu"), QStringLiteral("*.lock")},
        QDir::Files);
}

// An X server of the test's own, on a display number it chooses itself; it goes with the object.
struct XServer {
    QProcess process;
    QString display;

    bool start() {
        process.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp")});
        QByteArray number;
        while (!number.endsWith('\n') && process.waitForReadyRead(20000))
            number += process.readAllStandardOutput();
        display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
        return !number.trimmed().isEmpty();
    }
    // What xdotool answers on this display; waits for windows that are still to come.
    QByteArray tool(const QStringList& arguments) {
        QProcess xdotool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        xdotool.setProcessEnvironment(environment);
        xdotool.start(QStringLiteral("xdotool"), arguments);
        if (!xdotool.waitForFinished(30000))
            xdotool.kill();
        return xdotool.readAllStandardOutput().trimmed();
    }
    ~XServer() {
        process.kill();
        process.waitForFinished();
    }
};

} // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void twoProgramsOnOneDataFile_data() {
        QTest::addColumn<int>("offsetMs");
        QTest::addColumn<bool>("firstHasGaps");
        for (const int offset : {0, 50, 150, 300, 600, 1000}) {
            // Both orders: the file to compact is met first by the program started first or by the second.
            QTest::addRow("second after %d ms, compaction due", offset) << offset << true;
            QTest::addRow("second after %d ms, nothing to compact", offset) << offset << false;
        }
    }
    void twoProgramsOnOneDataFile() {
        QFETCH(int, offsetMs);
        QFETCH(bool, firstHasGaps);
        TempProgramDir dir;
        if (firstHasGaps)
            prepareFileWithGaps(dir.path());
        else
            DataFiles::createOnFirstStart(dir.path());
        const QString data = dir.file(QStringLiteral("Kelm-DB.mdb"));
        const int expectedRows = firstHasGaps ? rows : 0;

        auto first = startProgram(dir.path());
        QTest::qWait(offsetMs);
        auto second = startProgram(dir.path());
        const Outcome outcomes[] = {finish(*first), finish(*second)};

        int started = 0;
        for (const Outcome& outcome : outcomes) {
            if (outcome.exitCode == 0) {
                QVERIFY2(outcome.reachedSignIn, qPrintable(outcome.errors));
                QVERIFY2(!outcome.errors.contains(QStringLiteral(" 3260")), qPrintable(outcome.errors));
                ++started;
                continue;
            }
            QCOMPARE(outcome.exitCode, 1);
            QVERIFY(!outcome.reachedSignIn);
            QVERIFY2(
                outcome.errors.contains(QStringLiteral("wird bereits von einem anderen Belvorn-Programm")),
                qPrintable(outcome.errors));
            QVERIFY2(outcome.errors.contains(data), qPrintable(outcome.errors));
            QVERIFY2(outcome.errors.contains(QStringLiteral(" 3045")), qPrintable(outcome.errors));
        }
        QCOMPARE(started, 1);
        QCOMPARE(engineFiles(dir.path()), QStringList());
        QCOMPARE(QFile::exists(dir.file(QStringLiteral("Kelm-DB_compact.mdb"))), firstHasGaps);

        Database db = Database::open(data, FileKind::Data);
        QCOMPARE(Sql::scalar(db.db(), QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
        QCOMPARE(Sql::scalar(db.db(), QStringLiteral("SELECT count(*) FROM adressen")).toInt(), expectedRows);
    }

    void staleLockOfAnEndedProgramIsTakenOver() {
        TempProgramDir dir;
        DataFiles::createOnFirstStart(dir.path());
        // The lock file of a program that was killed: a process id that no longer runs.
        QProcess ended;
        ended.start(QStringLiteral("true"), QStringList());
        QVERIFY(ended.waitForStarted());
        const qint64 deadPid = ended.processId();
        QVERIFY(ended.waitForFinished());
        QFile lock(DataFileLock::lockFileFor(dir.file(QStringLiteral("Kelm-DB.mdb"))));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(deadPid) + "\nbelvorn\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();

        auto program = startProgram(dir.path());
        const Outcome outcome = finish(*program);
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY2(outcome.reachedSignIn, qPrintable(outcome.errors));
        QCOMPARE(engineFiles(dir.path()), QStringList());
    }

    void terminationSignalEndsCleanly() {
        TempProgramDir dir;
        DataFiles::createOnFirstStart(dir.path());
        auto program = startProgram(dir.path());
        QVERIFY(program->waitForReadyRead(30000));
        QTRY_VERIFY_WITH_TIMEOUT(
            QFile::exists(DataFileLock::lockFileFor(dir.file(QStringLiteral("Kelm-DB.mdb")))), 10000);
        program->terminate(); // what a log-out or shutdown sends
        const Outcome outcome = finish(*program);
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(engineFiles(dir.path()), QStringList());
    }

    // At log-out the X server goes while the program runs, and Qt ends the process with exit() from inside
    // its event handling, past main(). The files are closed all the same: the write-ahead log is folded into
    // the data file (the engine removes a log only once it is), and nothing of the engine or the lock is
    // left.
    void lostDisplayEndsCleanly() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("needs Xvfb and xdotool (scripts/setup-debian.sh test)");
        TempProgramDir dir;
        DataFiles::createOnFirstStart(dir.path());
        XServer x;
        QVERIFY(x.start());
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BELVORN_HOME"), dir.path());
        environment.insert(QStringLiteral("DISPLAY"), x.display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("BELVORN_EXIT_AT_SIGNIN"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(BELVORN_PROGRAM), QStringList());
        QVERIFY(program.waitForStarted());

        // Signing in as the first start's user, who has no password, and waiting for the main window.
        const QByteArray signIn = x.tool({QStringLiteral("search"), QStringLiteral("--sync"),
                                          QStringLiteral("--name"), QStringLiteral("^Anmelden$")});
        QVERIFY(!signIn.isEmpty());
        x.tool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                QString::fromLatin1(signIn.split('\n').first()), QStringLiteral("key"),
                QStringLiteral("Return")});
        QVERIFY(!x.tool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                         QStringLiteral("--name"), QStringLiteral("^Belvorn$")})
                     .isEmpty());
        const QString data = dir.file(QStringLiteral("Kelm-DB.mdb"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(data + QStringLiteral("-wal")).size() > 0, 20000);

        x.process.kill();
        QVERIFY(program.waitForFinished(30000));
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(errors));
        QVERIFY2(errors.contains(QStringLiteral("X11 connection broke")), qPrintable(errors));
        QCOMPARE(engineFiles(dir.path()), QStringList());
        Database db = Database::open(data, FileKind::Data);
        QCOMPARE(Sql::scalar(db.db(), QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
    }

    // A session manager's request to quit ends the run the one way, which start-up code before the event loop
    // sees as well.
    void windowSystemQuitEndsTheRun() {
        ProgramEnd::reset();
        ProgramEnd::endOnTerminationSignals();
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        QVERIFY(ProgramEnd::requested());
        QCOMPARE(ProgramEnd::exitStatus(), 0);
        ProgramEnd::reset();
    }

    // Every way out of the main window ends the run through the same steps as main(): the window goes, then
    // the session's files are closed before the application object.
    void everyWayOfEndingSavesTheLastRecordIntoTheFile_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Beenden") << "button";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("Programm beenden") << "menu";
        QTest::newRow("closing the window") << "close";
    }
    void everyWayOfEndingSavesTheLastRecordIntoTheFile() {
        QFETCH(QString, way);
        TempProgramDir dir;
        dir.signIn();
        {
            SeamGuard seams;
            Haupt_Form form;
            form.show();
            QApplication::setActiveWindow(&form);
            QVERIFY(QTest::qWaitForWindowActive(&form));
            form.startUp(QSize(1920, 1080));
            Sql::exec(Session::data().db(), QStringLiteral("INSERT INTO adressen (ad_name1) VALUES (?)"),
                      {QStringLiteral("Zuletzt gespeichert")});
            QVERIFY(QFile::exists(dir.file(QStringLiteral("Kelm-DB.mdb-wal"))));

            if (way == QLatin1String("button"))
                QTest::mouseClick(child<QPushButton>(&form, "I_c_ende"), Qt::LeftButton);
            else if (way == QLatin1String("escape"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else if (way == QLatin1String("menu"))
                for (QAction* action : form.menuBar()->findChildren<QAction*>())
                    if (action->text() == QLatin1String("Programm beenden"))
                        action->trigger();
            if (way == QLatin1String("close"))
                form.close();
            // A button's shortcut clicks it a moment later, as a mouse click would look.
            QTRY_VERIFY(ProgramEnd::requested());
            QCOMPARE(ProgramEnd::exitStatus(), 0);
            QVERIFY(!form.isVisible());
        }
        Session::close();

        QCOMPARE(engineFiles(dir.path()), QStringList());
        // What a user copies to the server after the end.
        QTemporaryDir elsewhere;
        const QString copy = elsewhere.filePath(QStringLiteral("Kelm-DB.mdb"));
        QVERIFY(QFile::copy(dir.file(QStringLiteral("Kelm-DB.mdb")), copy));
        Database db = Database::open(copy, FileKind::Data);
        QCOMPARE(Sql::scalar(db.db(), QStringLiteral("SELECT count(*) FROM adressen WHERE ad_name1 = ?"),
                             {QStringLiteral("Zuletzt gespeichert")})
                     .toInt(),
                 1);
    }
};

QTEST_MAIN(ProgramTest)
#include "tst_program.moc"
