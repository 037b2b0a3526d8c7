// Measures printing a long invoice: 500 lines (about 20 pages) composed onto the recording surface, onto
// the preview surface and into a PDF file, each against a one-page invoice on the same surface, so that the
// cost per page shows; the preview until its first page is painted as the print window shows it; and the
// size of a one-page PDF with its fonts embedded as subsets.
//
//   belvorn_bench_print [--runs N]
//
// Prints "TABLE measure pages ms goal met|MISSED" lines. Exit status: 0 goals met, 3 a goal missed, 1 a run
// failed, 2 wrong arguments.

#include "BenchSupport.h"
#include "DocumentComposition.h"
#include "PagedOutput.h"
#include "PreviewPages.h"
#include "RecordingPrinter.h"
#include "SampleInvoice.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

using bench::median;
using bench::reportingFailures;
using bench::seconds;

constexpr int longInvoice = 500;
constexpr int shortInvoice = 6;
// The preview's scale on a 96 dpi screen, and the part of the first page the window shows.
constexpr qreal pixelsPerPoint = 96.0 / 72.0;
const QSize previewView(870, 700);

struct Timed {
    double ms = 0;
    int pages = 0;
};

Timed measure(int runs, const std::function<int()>& once) {
    std::vector<double> times;
    int pages = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        pages = once();
        times.push_back(seconds(timer) * 1000.0);
    }
    return {median(times), pages};
}

bool report(const char* measure, const Timed& timed, double goal, const char* unit = "ms") {
    const bool met = timed.ms <= goal;
    std::printf("TABLE %-28s %3d %9.2f %s goal<=%.0f %s\n", measure, timed.pages, timed.ms, unit, goal,
                met ? "met" : "MISSED");
    return met;
}

int runAll(int runs) {
    const DocumentPrintJob longJob = sampleInvoice(longInvoice);
    const DocumentPrintJob shortJob = sampleInvoice(shortInvoice);
    QTemporaryDir dir;
    if (!dir.isValid())
        throw bench::Failure("no temporary folder");
    bool met = true;

    const auto recorded = [](const DocumentPrintJob& job) {
        return [&job] {
            RecordingPrinter printer;
            return composeDocument(job, printer);
        };
    };
    const auto previewed = [](const DocumentPrintJob& job) {
        return [&job] {
            const PreviewPages preview([&](LinePrinter& p) { composeDocument(job, p); }, 1.0, pixelsPerPoint);
            // What the window paints at once: the top of the first page.
            QImage view(previewView, QImage::Format_RGB32);
            view.fill(Qt::white);
            QPainter painter(&view);
            preview.paint(painter);
            return preview.pageCount();
        };
    };
    const auto pdf = [&dir](const DocumentPrintJob& job) {
        return [&job, &dir] {
            return PagedOutput::writePdf(dir.filePath(QStringLiteral("bench.pdf")),
                                         QStringLiteral("Rechnung"),
                                         [&](LinePrinter& p) { composeDocument(job, p); });
        };
    };

    struct Surface {
        const char* name;
        std::function<std::function<int()>(const DocumentPrintJob&)> run;
        double longGoal; // ms for the long invoice, 0 for none
    };
    const Surface surfaces[] = {
        {"recording", recorded, 0}, {"preview_first_page", previewed, 100}, {"pdf", pdf, 300}};
    for (const Surface& surface : surfaces) {
        const Timed one = measure(runs, surface.run(shortJob));
        const Timed many = measure(runs, surface.run(longJob));
        const std::string name(surface.name);
        report((name + "_1_page").c_str(), one, 1e9);
        if (surface.longGoal > 0)
            met &= report((name + "_long").c_str(), many, surface.longGoal);
        else
            report((name + "_long").c_str(), many, 1e9);
        // Linear in pages: the long invoice costs at most 22 times one page per 20 pages.
        const double ratio = many.ms / one.ms / (many.pages / 20.0);
        const bool linear = one.pages == 1 && ratio <= 22.0;
        std::printf("TABLE %-28s     %9.2f x   goal<=22 per 20 pages (%d pages against %d) %s\n",
                    (name + "_ratio").c_str(), ratio, many.pages, one.pages, linear ? "met" : "MISSED");
        met &= linear;
    }

    pdf(shortJob)();
    const qint64 bytes = QFileInfo(dir.filePath(QStringLiteral("bench.pdf"))).size();
    const bool small = bytes < 100 * 1024;
    std::printf("TABLE %-28s   1 %9lld bytes goal<102400 %s\n", "pdf_1_page_size", qint64(bytes),
                small ? "met" : "MISSED");
    met &= small;
    return met ? 0 : 3;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = QGuiApplication::arguments().mid(1);
    int runs = 5;
    if (args.size() == 2 && args[0] == QLatin1String("--runs"))
        runs = args[1].toInt();
    else if (!args.isEmpty())
        runs = 0;
    if (runs < 1) {
        std::fprintf(stderr, "Aufruf: belvorn_bench_print [--runs N]\n");
        return 2;
    }
    return reportingFailures([runs] { return runAll(runs); });
}
