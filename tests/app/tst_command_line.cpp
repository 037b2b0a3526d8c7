// The program's options, run as the user runs them: the real program in a fresh program directory.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
    QStringList filesLeft;
};

Run runProgram(const QStringList& arguments) {
    QTemporaryDir home;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BELVORN_HOME"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(BELVORN_PROGRAM), arguments);
    Run run;
    // A program that went on to start would wait at the sign-in window: that is a failure too.
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(program.readAllStandardError());
    run.filesLeft = QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    return run;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answersWithoutTouchingData_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("--help") << QStringList{"--help"} << "Aufruf: belvorn [Option]";
        QTest::newRow("-h") << QStringList{"-h"} << "Aufruf: belvorn [Option]";
        QTest::newRow("--version") << QStringList{"--version"} << "Belvorn " BELVORN_VERSION;
        QTest::newRow("-v") << QStringList{"-v"} << "Belvorn " BELVORN_VERSION;
        QTest::newRow("help after a Qt option")
            << QStringList{"-platform", "offscreen", "--help"} << "Aufruf: belvorn [Option]";
    }
    void answersWithoutTouchingData() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, firstLine);
        const Run run = runProgram(arguments);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out.section(QLatin1Char('\n'), 0, 0), firstLine);
        if (firstLine.startsWith(QLatin1String("Aufruf")))
            QVERIFY(run.out.contains(QStringLiteral("--version  zeigt die Versionsnummer an")));
        QCOMPARE(run.err, QString());
        QCOMPARE(run.filesLeft, QStringList{});
    }

    void unknownArgumentsAreRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown long option")
            << QStringList{"--hilfe"} << "belvorn: Unbekannte Option „--hilfe“.";
        QTest::newRow("unknown short option") << QStringList{"-x"} << "belvorn: Unbekannte Option „-x“.";
        QTest::newRow("a file name") << QStringList{"Kelm-DB.mdb"}
                                     << "belvorn: Unerwartetes Argument „Kelm-DB.mdb“.";
    }
    void unknownArgumentsAreRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const Run run = runProgram(arguments);
        QCOMPARE(run.exitCode, 2);
        // The window system may add notes of its own on the error channel.
        QVERIFY2(run.err.contains(error + QStringLiteral("\n\nAufruf: belvorn [Option]\n")),
                 qPrintable(run.err));
        QCOMPARE(run.out, QString());
        QCOMPARE(run.filesLeft, QStringList{});
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
