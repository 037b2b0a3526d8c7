// "belvorn --pdf" run as a script runs it: a stored invoice written as the print window composes it, the
// password from the standard input, and every refusal with its status, its message and no file.
#include "AddressStore.h"
#include "Database.h"
#include "DocumentComposition.h"
#include "DocumentStore.h"
#include "FileConditions.h"
#include "Modul.h"
#include "Passwords.h"
#include "PdfWords.h"
#include "RecordingPrinter.h"
#include "Session.h"
#include "SessionData.h"
#include "StoredPrintJob.h"
#include "TempProgramDir.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>

namespace {

QSqlDatabase& db() {
    return Session::data().db();
}

struct Run {
    int exitCode = -1;
    QString err;
};

// Runs the program with "--pdf" and the given arguments, its data directory taken from
// BELVORN_HOME. The password is written to standard input, which is then closed; the default "\n"
// is one empty line. The run is waited for up to 60 seconds, and on a timeout the process is
// killed and reaped before the default Run is returned.
Run pdf(const QString& home, const QStringList& arguments, const QByteArray& password = "\n") {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BELVORN_HOME"), home);
    // Without QT_QPA_PLATFORM and DISPLAY the run has no window system, as a script started from a
    // plain console would have.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    program.setProcessEnvironment(environment);
    // Started as from a shell with the usual file mask, which lets everyone read new files.
    program.setChildProcessModifier([] { ::umask(022); });
    program.start(QStringLiteral(BELVORN_PROGRAM), QStringList{QStringLiteral("--pdf")} + arguments);
    // Standard input is closed straight after the password, so a read past it meets the end of
    // input instead of waiting.
    program.write(password);
    program.closeWriteChannel();
    Run run;
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    // Only a normal exit gives a status; a crash leaves -1, so no expected status can match it.
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    // The messages are German with umlauts and quotes, so the bytes are decoded in the local
    // encoding.
    run.err = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

// A placeholder number is taken first and the name, postcode and town are then saved under it with
// the given owner key. A customer that is not a firm, saved under another user's key, is the
// private customer the last test needs.
qint64 addCustomer(const QString& name, bool firm, const QString& ownerKey) {
    AddressStore::Address address;
    address.number = AddressStore::addPlaceholder(db());
    address.texts = {{QStringLiteral("ad_name1"), name},
                     {QStringLiteral("ad_plz"), QStringLiteral("80331")},
                     {QStringLiteral("ad_ort"), QStringLiteral("München")}};
    address.firm = firm;
    AddressStore::save(db(), address, ownerKey, QStringLiteral("Mitarbeiter1"), QDateTime::currentDateTime());
    return address.number;
}

// Stores an invoice for the customer with the given number of lines. Line i has quantity i and a
// total of quantity times unit price, and every third line (3, 6, 9, ...) is "L", the others "M".
// Every line gets vatClass; class 7 is used for the invoice whose class the VAT table lacks.
// Returns the number DocumentStore::save hands back.
qint64 addInvoice(qint64 customer, int lines, int vatClass = 1) {
    DocumentStore::Document document;
    document.kind = QStringLiteral("rechnung");
    document.customer = customer;
    document.date = QStringLiteral("05.01.2026");
    document.subject = QStringLiteral("Umbau");
    document.articleDiscount = QStringLiteral("0");
    document.serviceDiscount = QStringLiteral("0");
    document.paid = QStringLiteral("  ");
    for (int i = 1; i <= lines; ++i) {
        DocumentStore::Line line;
        line.date = document.date;
        line.ml = i % 3 ? QStringLiteral("M") : QStringLiteral("L");
        line.menge = Decimal::fromInt(i);
        line.ep = *Decimal::parse(QStringLiteral("12,%1").arg(i, 2, 10, QLatin1Char('0')));
        line.gp = line.menge * line.ep;
        line.me = QStringLiteral("Stk");
        line.mwst = vatClass;
        line.text = QStringLiteral("Leistung Nummer %1").arg(i);
        document.lines << line;
    }
    return DocumentStore::save(db(), document, Modul::g_passwort, QStringLiteral("Mitarbeiter1"),
                               QDateTime::currentDateTime());
}

} // namespace

class PdfCommandTest : public QObject {
    Q_OBJECT

    TempProgramDir dir;
    // Set in initTestCase, which QtTest runs before refusals_data, so the data rows can use it.
    qint64 invoice = 0;
    // Its customer is not a firm and is saved under the owner key of user ANDERS, so the program's
    // default user is refused with status 5.
    qint64 privateInvoice = 0;
    qint64 invoiceWithoutVatClass = 0; // its lines' class is not in the VAT table
    QString expected;                  // what the composition gives for the invoice, as recorded

private Q_SLOTS:
    // Signs in only to store the three invoices and to make a folder named "Ordner.pdf" for the
    // row that writes onto a folder. The session is closed again before any test starts the
    // program on the same data.
    void initTestCase() {
        dir.signIn();
        // With 40 lines the invoice has to fill two pages or more, as the page check below
        // requires.
        invoice = addInvoice(addCustomer(QStringLiteral("Abel"), true, Modul::g_passwort), 40);
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Ordner.pdf")));
        privateInvoice = addInvoice(
            addCustomer(QStringLiteral("Berg"), false, Passwords::ownerKey(db(), QStringLiteral("ANDERS"))),
            1);
        invoiceWithoutVatClass =
            addInvoice(addCustomer(QStringLiteral("Cramer"), true, Modul::g_passwort), 1, 7);
        Session::close();
    }

    // Writes the PDF through the program, then composes the same stored job inside the test onto a
    // RecordingPrinter. The two are compared page by page: each recorded output must stand at its
    // place among the file's words.
    void writesTheInvoiceAsTheWindowComposesIt() {
        const QString file = dir.file(QStringLiteral("Rechnung.pdf"));
        const Run run = pdf(dir.path(), {QStringLiteral("rechnung"), QString::number(invoice), file});
        // Status 0 is success; on failure the program's messages are printed.
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // It holds customer data: the user's alone.
        QCOMPARE(QFileInfo(file).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

        // Signing in again is needed only to read the stored job; the session is closed before the
        // program is started again.
        dir.signIn();
        const StoredPrintJob::Result stored = StoredPrintJob::read(
            db(), QStringLiteral("rechnung"), invoice, 0, Modul::g_passwort, QDate::currentDate());
        RecordingPrinter recorded;
        composeDocument(stored.job, recorded);
        // Neither the program's run nor this composition counts as a print: printRuns is still 0.
        QCOMPARE(DocumentStore::load(db(), QStringLiteral("rechnung"), invoice)->printRuns, 0);
        Session::close();

        // One list of placed words for each page of the file, so its size is the file's page
        // count.
        const auto placed = PdfWords::placedWordsOf(file);
        QCOMPARE(placed.size(), recorded.page());
        QVERIFY(placed.size() >= 2);
        for (int page = 1; page <= recorded.page(); ++page) {
            // misplaced returns a line for each recorded output of the page that is not found in
            // its place; an empty list means the page matches.
            const QStringList faults = PdfWords::misplaced(recorded.outputsOf(page), placed[page - 1]);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        }

        // The second reminder of it.
        const QString reminder = dir.file(QStringLiteral("Mahnung.pdf"));
        // "--mahnung 2" asks for the second reminder; the refusal rows show that only 1 or 2 are
        // taken.
        QCOMPARE(pdf(dir.path(), {QStringLiteral("rechnung"), QString::number(invoice), reminder,
                                  QStringLiteral("--mahnung"), QStringLiteral("2")})
                     .exitCode,
                 0);
        // The "-" argument makes pdftotext write the text to standard output.
        const QString reminderText =
            PdfWords::run(QStringLiteral("pdftotext"), {reminder, QStringLiteral("-")});
        QVERIFY(reminderText.contains(QStringLiteral("Mahn-Datum")));
        QVERIFY2(reminderText.contains(QStringLiteral("vom Rechnungs-Datum:")), qPrintable(reminderText));
    }

    // Each row gives the arguments, with the target at index 2 as a name inside the program
    // directory, the password line, the expected status and a piece of the message. The rows use 2
    // for a wrong kind or reminder, 3 for a password or user, 4 for a missing document, 6 for the
    // target's folder and 7 for a document that cannot be printed.
    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString file = QStringLiteral("Beleg.pdf");
        const QString number = QString::number(invoice);
        QTest::newRow("unknown kind") << QStringList{"lieferschein", number, file} << QByteArray("\n") << 2
                                      << "Unbekannte Belegart „lieferschein“";
        QTest::newRow("wrong password") << QStringList{"rechnung", number, file} << QByteArray("falsch\n")
                                        << 3 << "Kein gültiges Passwort für „Mitarbeiter1“";
        QTest::newRow("unknown user") << QStringList{"rechnung", number, file, "--benutzer", "Niemand"}
                                      << QByteArray("\n") << 3 << "Kein gültiges Passwort für „Niemand“";
        QTest::newRow("no such invoice") << QStringList{"rechnung", "999", file} << QByteArray("\n") << 4
                                         << "Es gibt keine Rechnung mit der Nummer 999.";
        // An existing invoice number asked for as an order is refused with status 4, so each kind
        // is looked up on its own.
        QTest::newRow("no such order") << QStringList{"auftrag", number, file} << QByteArray("\n") << 4
                                       << "Es gibt keinen Auftrag mit der Nummer " + number;
        QTest::newRow("bad reminder") << QStringList{"rechnung", number, file, "--mahnung", "3"}
                                      << QByteArray("\n") << 2 << "Eine Mahnung ist 1 oder 2";
        QTest::newRow("line without VAT class")
            << QStringList{"rechnung", QString::number(invoiceWithoutVatClass), file} << QByteArray("\n") << 7
            << "Der Beleg kann nicht gedruckt werden: Die MwSt-Klasse dieser Positionen gibt es nicht mehr:\n"
               "- Position 10 „Leistung Nummer 1“ (MwSt-Klasse 7)";
        // The folder "fehlt" is never created, so the target's folder does not exist.
        QTest::newRow("folder missing")
            << QStringList{"rechnung", number, "fehlt/Beleg.pdf"} << QByteArray("\n") << 6
            << "Den Ordner '" + dir.file(QStringLiteral("fehlt")) + "' gibt es nicht";
        QTest::newRow("target is a folder")
            << QStringList{"rechnung", number, "Ordner.pdf"} << QByteArray("\n") << 6
            << "'" + dir.file(QStringLiteral("Ordner.pdf")) + "' ist ein Ordner";
    }
    // Turns the target into a path inside the program directory. Comparing the directory's files
    // before and after shows that a refusal leaves no file behind, not even part of one. The
    // folder "Ordner.pdf" is not listed, because only files are.
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, password);
        QFETCH(int, status);
        QFETCH(QString, message);
        arguments[2] = dir.file(arguments[2]);
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        const Run run = pdf(dir.path(), arguments, password);
        QCOMPARE(run.exitCode, status);
        // Only a piece of the message is checked, since stderr can hold more lines.
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
    }

    // Mounts a small file system and fills it to the last byte before writing the PDF onto it. The
    // run must end with status 6 and a message about space, and no file may be left. The test is
    // skipped where no such file system can be mounted.
    void fullDisk() {
        SmallDisk disk(1);
        if (!disk.mounted())
            QSKIP("no small file system can be mounted here (needs root)");
        disk.fillLeaving(0);
        const QString file = disk.file(QStringLiteral("Rechnung.pdf"));
        const Run run = pdf(dir.path(), {QStringLiteral("rechnung"), QString::number(invoice), file});
        QCOMPARE(run.exitCode, 6);
        QVERIFY2(run.err.contains(QStringLiteral("nicht genügend Platz")), qPrintable(run.err));
        QVERIFY2(run.err.trimmed().endsWith(QStringLiteral(" 3026")), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(file));
    }

    // The invoice of a private customer owned by another user is refused with status 5, and no
    // file is written.
    void anotherUsersPrivateCustomer() {
        const Run run = pdf(dir.path(), {QStringLiteral("rechnung"), QString::number(privateInvoice),
                                         dir.file(QStringLiteral("Privat.pdf"))});
        QCOMPARE(run.exitCode, 5);
        QVERIFY(!QFileInfo::exists(dir.file(QStringLiteral("Privat.pdf"))));
    }
};

QTEST_GUILESS_MAIN(PdfCommandTest)
#include "tst_pdf_command.moc"
