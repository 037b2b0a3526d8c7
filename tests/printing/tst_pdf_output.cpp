// The composition written as a PDF: every word and amount stands in the column the composition gave it,
// the fonts are embedded as subsets, and a run that fails leaves no file.
#include "AppError.h"
#include "DocumentComposition.h"
#include "PagedOutput.h"
#include "PdfWords.h"
#include "PrintComposition.h"
#include "RecordingPrinter.h"
#include "SampleInvoice.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using PdfWords::run;

class TestPdfOutput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wordsStandInTheirColumns() {
        const DocumentPrintJob job = sampleInvoice(40);
        RecordingPrinter recorded;
        composeDocument(job, recorded);
        QCOMPARE(recorded.page(), 2);

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Rechnung 42.pdf"));
        QCOMPARE(PagedOutput::writePdf(file, QStringLiteral("Rechnung 42"),
                                       [&](LinePrinter& printer) { composeDocument(job, printer); }),
                 2);
        const auto placed = PdfWords::placedWordsOf(file);
        QCOMPARE(placed.size(), 2);
        for (int page = 1; page <= 2; ++page) {
            const QStringList faults = PdfWords::misplaced(recorded.outputsOf(page), placed[page - 1]);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        }
        // And the text reads as the composition laid it out: the totals on page 2, right of their label.
        const QStringList pages =
            run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                .split(QLatin1Char('\f'));
        QVERIFY(pages.value(1).contains(
            QRegularExpression(QStringLiteral("Rechnungsendbetrag +EUR +[0-9.]+,[0-9][0-9]"))));

        // Every font is embedded, and only its glyphs in use: the fonts alone would take 300 KB each.
        const QStringList fonts = run(QStringLiteral("pdffonts"), {file}).split(QLatin1Char('\n')).mid(2);
        QVERIFY(!fonts.first().isEmpty());
        for (const QString& font : fonts)
            if (!font.isEmpty())
                QVERIFY2(font.contains(
                             QRegularExpression(QStringLiteral("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+"))),
                         qPrintable(font));
        QVERIFY(QFileInfo(file).size() < 100 * 1024);
    }

    void failedRunLeavesNoFile() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Rechnung.pdf"));
        const auto failing = [](LinePrinter& printer) {
            printer.print(1, QStringLiteral("Seite 1"));
            printer.newPage();
            printer.print(1, QStringLiteral("Seite 2"));
            throw AppError{13, QStringLiteral("Typen unverträglich")};
        };
        QVERIFY_THROWS_EXCEPTION(AppError, PagedOutput::writePdf(file, QString(), failing));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

        // An older file of the name stays as it was.
        QFile older(file);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("alt");
        older.close();
        QVERIFY_THROWS_EXCEPTION(AppError, PagedOutput::writePdf(file, QString(), failing));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Rechnung.pdf")});
        QVERIFY(older.open(QIODevice::ReadOnly));
        QCOMPARE(older.readAll(), QByteArray("alt"));
    }
};

QTEST_MAIN(TestPdfOutput)
#include "tst_pdf_output.moc"
