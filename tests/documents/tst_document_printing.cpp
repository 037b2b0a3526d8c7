// The document editor's print and reminder buttons open the print window on the editor's document: every
// copy printed and every PDF written raises the header's print counter once; a lost header graphic is
// reported once.
#include "AddressStore.h"
#include "Database.h"
#include "DocumentStore.h"
#include "DocumentWindows.h"
#include "HeaderGraphic.h"
#include "Modul.h"
#include "OptionsStore.h"
#include "Printers.h"
#include "Session.h"
#include "TempProgramDir.h"
#include "TestSeams.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

namespace {

QSqlDatabase& db() {
    return Session::data().db();
}

class FilePrinters : public Printers {
public:
    explicit FilePrinters(QString file)
        : m_file(std::move(file)) {}
    std::unique_ptr<QPrinter> defaultPrinter() override {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_file);
        return printer;
    }

private:
    QString m_file;
};

qint64 addInvoice() {
    AddressStore::Address address;
    address.number = AddressStore::addPlaceholder(db());
    address.texts = {{QStringLiteral("ad_name1"), QStringLiteral("Abel")}};
    address.firm = true;
    AddressStore::save(db(), address, Modul::g_passwort, QStringLiteral("Mitarbeiter1"),
                       QDateTime::currentDateTime());
    DocumentStore::Document document;
    document.kind = QStringLiteral("rechnung");
    document.customer = address.number;
    document.date = QStringLiteral("05.01.2026");
    document.articleDiscount = QStringLiteral("0");
    document.serviceDiscount = QStringLiteral("0");
    document.paid = QStringLiteral("  ");
    DocumentStore::Line line;
    line.date = document.date;
    line.ml = QStringLiteral("M");
    line.menge = Decimal::fromInt(2);
    line.ep = Decimal::fromInt(5);
    line.gp = Decimal::fromInt(10);
    line.mwst = 1;
    line.text = QStringLiteral("Ziegel");
    document.lines << line;
    return DocumentStore::save(db(), document, Modul::g_passwort, QStringLiteral("Mitarbeiter1"),
                               QDateTime::currentDateTime());
}

int printRuns(qint64 number) {
    return DocumentStore::load(db(), QStringLiteral("rechnung"), number)->printRuns;
}

// The document editor on a stored invoice, signed in, printing to files.
struct Editor {
    TempProgramDir dir;
    SeamGuard seams;
    std::unique_ptr<Printers> previousPrinters;
    qint64 number = 0;
    std::unique_ptr<QDialog> form;

    Editor() {
        dir.signIn();
        DocumentWindows::registerAll();
        previousPrinters =
            Printers::install(std::make_unique<FilePrinters>(dir.file(QStringLiteral("druck.pdf"))));
        number = addInvoice();
    }
    // Opens the editor once the test has set up the data file.
    void open() {
        Modul::g_belegart = QStringLiteral("rechnung");
        Modul::g_belegmodus = QStringLiteral("1");
        Modul::g_belegnummer = QString::number(number);
        Modul::g_adressnummer = QStringLiteral("1");
        form = WindowRegistry::create(QStringLiteral("Rechnung_Form"), nullptr);
        QVERIFY(form);
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    ~Editor() {
        form.reset();
        Printers::install(std::move(previousPrinters));
    }
};

} // namespace

class TestDocumentPrinting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printAndPdfCountRuns() {
        Editor editor;
        editor.open();
        SeamGuard& seams = editor.seams;
        const qint64 number = editor.number;

        // Three copies: the printer is asked for once, the counter rises by three.
        seams.opener.handlers.push([](QDialog& print) {
            auto* copies = child<QLineEdit>(&print, "d_t_anzahl");
            copies->selectAll();
            QTest::keyClicks(copies, QStringLiteral("3"));
            child<QPushButton>(&print, "d_c_drucken2x")->click();
            return print.result();
        });
        child<QPushButton>(editor.form.get(), "r_c_drucken")->click();
        QCOMPARE(seams.opener.opened, QStringList{QStringLiteral("Druck_Form")});
        QCOMPARE(Modul::g_druckart, QStringLiteral("0"));
        QCOMPARE(seams.dialogs.printerDialogs, 1);
        QCOMPARE(printRuns(number), 3);

        // The first reminder as a PDF: proposed after the kind and number, counted once.
        const QString file = editor.dir.file(QStringLiteral("Mahnung.pdf"));
        seams.dialogs.files.push(file);
        seams.opener.handlers.push([](QDialog& print) {
            child<QPushButton>(&print, "d_c_pdf")->click();
            child<QPushButton>(&print, "d_c_ok")->click();
            return print.result();
        });
        child<QPushButton>(editor.form.get(), "r_c_mahnung1")->click();
        QCOMPARE(seams.dialogs.proposedNames.size(), 1);
        QVERIFY2(seams.dialogs.proposedNames.first().endsWith(
                     QStringLiteral("/1. Mahnung zu Rechnung %1.pdf").arg(number)),
                 qPrintable(seams.dialogs.proposedNames.first()));
        QVERIFY(QFileInfo(file).size() > 0);
        QCOMPARE(printRuns(number), 4);
        QCOMPARE(Modul::g_aufruf, QStringLiteral("material"));
        QVERIFY(seams.messages.shown.isEmpty());
    }

    // A header graphic lost since it was chosen is reported once: the preview composed again without it reads
    // the settings afresh, and so does the print run after it.
    void lostGraphicIsReportedOnce() {
        Editor editor;
        const QString lost = editor.dir.file(QStringLiteral("kopf.png"));
        OptionsStore::write(db(),
                            {{QStringLiteral("o_grafik_jn"), 1}, {QStringLiteral("o_grafik_datei"), lost}});
        editor.open();
        editor.seams.opener.handlers.push([](QDialog& print) {
            child<QPushButton>(&print, "d_c_drucken")->click();
            return print.result();
        });
        child<QPushButton>(editor.form.get(), "r_c_drucken")->click();
        QCOMPARE(editor.seams.messages.shown, QStringList{HeaderGraphic::lostMessage(lost)});
        QCOMPARE(OptionsStore::read(db()).value(QStringLiteral("o_grafik_datei")).toString(), QString());
        QCOMPARE(printRuns(editor.number), 1);
    }
};

QTEST_MAIN(TestDocumentPrinting)
#include "tst_document_printing.moc"
