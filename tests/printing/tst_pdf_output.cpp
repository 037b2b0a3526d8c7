// The composition written as a PDF: every word and amount stands in the column the composition gave it,
// the fonts are embedded as subsets, and a run that fails leaves no file.
#include "AppError.h"
#include "DocumentComposition.h"
#include "PagedOutput.h"
#include "PrintComposition.h"
#include "RecordingPrinter.h"
#include "SampleInvoice.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qFatal("%s failed", qPrintable(program));
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct Word {
    QString text;
    int column; // from 0
};

// The runs of non-blank characters of an output, each with its column.
QList<Word> wordsOf(const RecordingPrinter::Output& output) {
    QList<Word> words;
    const QString& text = output.text;
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i).isSpace()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        words.append({text.mid(i, end - i), int(output.column - 1 + i)});
        i = end;
    }
    return words;
}

struct PlacedWord {
    QString text;
    qreal x; // points from the sheet's left edge
    qreal y;
};

// The words of each page as the text extraction finds them, with their places.
QList<QList<PlacedWord>> placedWords(const QString& boxes) {
    QList<QList<PlacedWord>> pages;
    static const QRegularExpression element(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto match = element.globalMatch(boxes); match.hasNext();) {
        const auto found = match.next();
        if (found.captured(0) == QLatin1String("<page ")) {
            pages.append(QList<PlacedWord>());
            continue;
        }
        QString text = found.captured(3);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        pages.last().append({text, found.captured(1).toDouble(), found.captured(2).toDouble()});
    }
    return pages;
}

// Every word the composition set in the body font on the page stands at its column (an 11 point cell is
// 6.6 points wide, counted from the printable area's left edge), line after line downwards.
QStringList misplaced(const QList<RecordingPrinter::Output>& outputs, const QList<PlacedWord>& placed) {
    constexpr qreal cell = 6.6;
    QStringList faults;
    qreal lastY = 0;
    int lastLine = 0;
    for (const auto& output : outputs) {
        const QList<Word> words = wordsOf(output);
        if (output.size != 11 || words.isEmpty())
            continue;
        for (const Word& word : words) {
            const qreal x = PrintPage::marginPoints + word.column * cell;
            const auto at = std::find_if(placed.begin(), placed.end(), [&](const PlacedWord& p) {
                return p.text == word.text && qAbs(p.x - x) < 0.05 &&
                       (output.line == lastLine ? qAbs(p.y - lastY) < 3.5 : p.y > lastY);
            });
            if (at == placed.end()) {
                faults << RecordingPrinter::dumpLine(output) + QStringLiteral(": ") + word.text;
                break;
            }
            lastY = output.line == lastLine ? lastY : at->y;
            lastLine = output.line;
        }
    }
    return faults;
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
        const auto placed = placedWords(
            run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")}));
        QCOMPARE(placed.size(), 2);
        for (int page = 1; page <= 2; ++page) {
            const QStringList faults = misplaced(recorded.outputsOf(page), placed[page - 1]);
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
