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

namespace {
// Objects of the cross-reference table whose offset does not lead to the object (readers would rebuild the
// table silently).
QStringList misplacedObjects(const QByteArray& pdf) {
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    const qsizetype table = pdf.mid(startxref + 9, 30).trimmed().split('\n').first().trimmed().toLongLong();
    if (!pdf.mid(table).startsWith("xref"))
        return {QStringLiteral("startxref")};
    const QList<QByteArray> lines = pdf.mid(table, startxref - table).split('\n');
    const int count = lines.value(1).split(' ').value(1).toInt();
    if (count < 2)
        return {QStringLiteral("xref")};
    QStringList misplaced;
    for (int object = 1; object < count; ++object) {
        const QByteArray entry = lines.value(2 + object);
        if (entry.size() > 17 && entry.at(17) == 'n' &&
            !pdf.mid(entry.left(10).toLongLong())
                 .startsWith(QByteArray(QByteArray::number(object) + " 0 obj")))
            misplaced << QString::number(object);
    }
    return misplaced;
}
} // namespace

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

        // Every font is embedded, and only its glyphs in use (the fonts alone would take 100 KB each), named
        // as a subset; the reader finds nothing to mend in the file.
        QProcess fontList;
        fontList.start(QStringLiteral("pdffonts"), {file});
        QVERIFY(fontList.waitForFinished(30000));
        QCOMPARE(fontList.readAllStandardError(), QByteArray());
        const QStringList fonts =
            QString::fromUtf8(fontList.readAllStandardOutput()).split(QLatin1Char('\n')).mid(2);
        QVERIFY(!fonts.first().isEmpty());
        for (const QString& font : fonts)
            if (!font.isEmpty())
                QVERIFY2(font.contains(QRegularExpression(
                             QStringLiteral("^[A-Z]{6}\\+\\S+ .*\\byes\\s+yes\\s+(yes|no)\\s+\\d+"))),
                         qPrintable(font));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(misplacedObjects(written.readAll()), QStringList());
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
