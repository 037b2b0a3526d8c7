// The document editor's print and reminder buttons open the print window on the editor's document: every
// copy printed and every PDF written raises the header's print counter once.
#include "AddressStore.h"
#include "Database.h"
#include "DocumentStore.h"
#include "DocumentWindows.h"
#include "Modul.h"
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

} // namespace

class TestDocumentPrinting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printAndPdfCountRuns() {
        TempProgramDir dir;
        dir.signIn();
        SeamGuard seams;
        DocumentWindows::registerAll();
        auto previous =
            Printers::install(std::make_unique<FilePrinters>(dir.file(QStringLiteral("druck.pdf"))));
        const qint64 number = addInvoice();

        Modul::g_belegart = QStringLiteral("rechnung");
        Modul::g_belegmodus = QStringLiteral("1");
        Modul::g_belegnummer = QString::number(number);
        Modul::g_adressnummer = QStringLiteral("1");
        std::unique_ptr<QDialog> editor = WindowRegistry::create(QStringLiteral("Rechnung_Form"), nullptr);
        QVERIFY(editor);
        editor->show();
        QApplication::setActiveWindow(editor.get());

        // Three copies: the printer is asked for once, the counter rises by three.
        seams.opener.handlers.push([](QDialog& print) {
            auto* copies = child<QLineEdit>(&print, "d_t_anzahl");
            copies->selectAll();
            QTest::keyClicks(copies, QStringLiteral("3"));
            child<QPushButton>(&print, "d_c_drucken2x")->click();
            return print.result();
        });
        child<QPushButton>(editor.get(), "r_c_drucken")->click();
        QCOMPARE(seams.opener.opened, QStringList{QStringLiteral("Druck_Form")});
        QCOMPARE(Modul::g_druckart, QStringLiteral("0"));
        QCOMPARE(seams.dialogs.printerDialogs, 1);
        QCOMPARE(printRuns(number), 3);

        // The first reminder as a PDF: proposed after the kind and number, counted once.
        const QString file = dir.file(QStringLiteral("Mahnung.pdf"));
        seams.dialogs.files.push(file);
        seams.opener.handlers.push([](QDialog& print) {
            child<QPushButton>(&print, "d_c_pdf")->click();
            child<QPushButton>(&print, "d_c_ok")->click();
            return print.result();
        });
        child<QPushButton>(editor.get(), "r_c_mahnung1")->click();
        QCOMPARE(seams.dialogs.proposedNames.size(), 1);
        QVERIFY2(seams.dialogs.proposedNames.first().endsWith(
                     QStringLiteral("/1. Mahnung zu Rechnung %1.pdf").arg(number)),
                 qPrintable(seams.dialogs.proposedNames.first()));
        QVERIFY(QFileInfo(file).size() > 0);
        QCOMPARE(printRuns(number), 4);
        QCOMPARE(Modul::g_aufruf, QStringLiteral("material"));
        QVERIFY(seams.messages.shown.isEmpty());

        editor.reset();
        Printers::install(std::move(previous));
    }
};

QTEST_MAIN(TestDocumentPrinting)
#include "tst_document_printing.moc"
