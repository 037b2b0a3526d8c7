// Measures printing a long invoice against a full one-page invoice, per page, on every surface:
//
// - composed onto the recording surface, onto the preview's pages and into a PDF file: 500 lines, most of
//   whose descriptions take two lines as on real invoices, make 20 pages; the one-page invoice has as many
//   lines as fit on one page. Cost grows linearly with pages: the long invoice costs at most 22 times the one
//   page per 20 pages. The full page holds its head, address and totals and so fewer outputs than a page of
//   the long invoice; the goal is judged per output (like with like) in the fastest run's processor time,
//   the ratio per page as the pages are is shown beside it.
// - the preview's first page: from the document editor's print button (saving, composing, the print window)
//   until the print window has painted the first page, and the print window alone from its opening, against
//   drawing the first page's texts straight onto an image of the view.
// - the PDF of the long invoice against drawing its texts straight into a PDF, and the size of a one-page
//   PDF with the bytes of its embedded font programs against the glyph outlines of the whole fonts.
//
//   belvorn_bench_print [--runs N] [--keep FOLDER]
//
// --keep leaves the one-page and the long PDF in FOLDER for inspection. Prints "TABLE measure ..." lines with
// the goal and "met" or "MISSED". Exit status: 0 goals met, 3 a goal missed, 1 a run failed, 2 wrong
// arguments.

#include "AddressStore.h"
#include "BenchMessages.h"
#include "BenchSupport.h"
#include "DocumentComposition.h"
#include "DocumentStore.h"
#include "DocumentWindows.h"
#include "Druck_Form.h"
#include "FileOps.h"
#include "Messages.h"
#include "Modul.h"
#include "OptionsStore.h"
#include "PagedOutput.h"
#include "PreviewPages.h"
#include "RecordingPrinter.h"
#include "SampleInvoice.h"
#include "Session.h"
#include "SignIn.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace {

using bench::CollectingMessages;
using bench::Failure;
using bench::median;
using bench::reportingFailures;
using bench::seconds;

constexpr int longInvoice = 500;
// The linear goal: the long invoice costs at most this many times the one page, per 20 pages.
constexpr double linearGoal = 22.0;
constexpr double firstPageGoalMs = 100.0;
constexpr double longPdfGoalMs = 300.0;
constexpr qint64 onePagePdfGoalBytes = 100 * 1024;
// The preview's scale on a 96 dpi screen and the part of the first page the print window shows.
constexpr qreal pixelsPerPoint = 96.0 / 72.0;
const QSize previewView(870, 700);

CollectingMessages* messages = nullptr;

// The benchmark's invoice: the sample invoice with descriptions as long as on real invoices. Five of every
// six articles name their finish too, so that their descriptions take two lines, as the services' do; so 500
// lines make 20 pages.
DocumentPrintJob invoice(int lineCount) {
    DocumentPrintJob job = sampleInvoice(lineCount);
    for (int i = 0; i < job.lines.size(); ++i)
        if (job.lines[i].ml == QLatin1String("M") && i % 6 != 0)
            job.lines[i].bezeich += QStringLiteral(", geschliffen und geölt");
    return job;
}

int pagesOf(const DocumentPrintJob& job) {
    RecordingPrinter printer;
    return composeDocument(job, printer);
}

// The invoice with as many lines as fit on one page.
DocumentPrintJob onePageInvoice() {
    int lines = 1;
    while (pagesOf(invoice(lines + 1)) == 1)
        ++lines;
    return invoice(lines);
}

Composition composing(const DocumentPrintJob& job) {
    return [&job](LinePrinter& printer) { composeDocument(job, printer); };
}

struct Timed {
    double ms = 0; // wall clock
    // The thread's processor time in its fastest run: other programs on the machine, sharing its cores and
    // caches, can only slow a run down.
    double cpuMs = 0;
    int pages = 0;
};

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// How many texts and pictures the one-page and the long invoice put on the surface.
struct Outputs {
    qsizetype one = 0;
    qsizetype many = 0;
};

qsizetype outputsOf(const DocumentPrintJob& job) {
    RecordingPrinter printer;
    composeDocument(job, printer);
    return printer.outputs().size() + printer.pictures().size();
}

// The medians of the runs; a run of a step much shorter than the clock's steady range repeats it for about
// 20 ms and takes the mean.
Timed measure(int runs, const std::function<int()>& once) {
    QElapsedTimer calibration;
    calibration.start();
    int pages = once();
    const double first = seconds(calibration);
    const int repeat = std::clamp(int(0.02 / std::max(first, 1e-7)), 1, 10000);
    std::vector<double> times;
    std::vector<double> cpuTimes;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        const double cpuStart = threadCpuMs();
        timer.start();
        for (int k = 0; k < repeat; ++k)
            pages = once();
        times.push_back(seconds(timer) * 1000.0 / repeat);
        cpuTimes.push_back((threadCpuMs() - cpuStart) / repeat);
    }
    return {median(times), *std::min_element(cpuTimes.begin(), cpuTimes.end()), pages};
}

bool report(const char* measure, const Timed& timed, double goalMs) {
    const bool met = goalMs <= 0 || timed.ms <= goalMs;
    std::printf("TABLE %-34s %3d pages %9.2f ms %7.2f ms/page", measure, timed.pages, timed.ms,
                timed.ms / std::max(1, timed.pages));
    if (timed.cpuMs > 0)
        std::printf(" (processor, fastest run %.2f ms)", timed.cpuMs);
    if (goalMs > 0)
        std::printf("  goal<=%.0f ms %s", goalMs, met ? "met" : "MISSED");
    std::printf("\n");
    return met;
}

bool reportAgainstPlain(const char* measure, const Timed& ours, const Timed& plain, double goalMs) {
    const bool met = report(measure, ours, goalMs);
    std::printf("TABLE %-34s %3d pages %9.2f ms %7.2f ms/page  ours/plain %.2f\n",
                (std::string(measure) + "_plain").c_str(), plain.pages, plain.ms,
                plain.ms / std::max(1, plain.pages), ours.ms / plain.ms);
    return met;
}

// Linear in pages: the long invoice against the full page, scaled to 20 pages. The full page carries fewer
// outputs than a page of the long invoice (its head, address and totals take most of its lines), so the goal
// is judged like with like: per output, scaled to 20 pages; the ratio per page is shown beside it.
// Processor time, so that the others' load on a shared machine weighs on neither side.
bool reportLinear(const char* measure, const Timed& one, const Timed& many, const Outputs& outputs) {
    const double perPage = many.cpuMs / one.cpuMs * 20.0 / many.pages;
    const double perOutput = (many.cpuMs / outputs.many) / (one.cpuMs / outputs.one) * 20.0;
    const bool met = one.pages == 1 && perOutput <= linearGoal;
    std::printf("TABLE %-34s %6.2f x per 20 pages of equal content (%d pages against 1)  goal<=%.0f x %s;"
                " %.2f x per 20 pages as they are\n",
                (std::string(measure) + "_linear").c_str(), perOutput, many.pages, linearGoal,
                met ? "met" : "MISSED", perPage);
    return met;
}

// The texts of a composition as the plain way draws them: each output at its cell, in its font.
struct PlainText {
    int page;
    QPointF at; // points from the printable area's top left corner, baseline
    int font;   // index into the fonts
    QString text;
};

struct PlainDocument {
    QList<QFont> fonts;
    QList<PlainText> texts;
    int pages = 0;
};

// The recording's outputs with the cell positions of Courier New at each size, in tenths of a point.
PlainDocument plainDocument(const DocumentPrintJob& job) {
    RecordingPrinter recording(PrintPage::printableA4().width(), PrintPage::printableA4().height());
    PlainDocument plain;
    plain.pages = composeDocument(job, recording);
    QHash<int, int> fontIndex;
    for (const RecordingPrinter::Output& output : recording.outputs()) {
        const int key = qRound(output.size * 10) * 4 + (output.bold ? 2 : 0) + (output.italic ? 1 : 0);
        auto found = fontIndex.constFind(key);
        if (found == fontIndex.constEnd()) {
            QFont font(QStringLiteral("Courier New"));
            font.setStyleHint(QFont::TypeWriter);
            font.setPixelSize(qRound(output.size * 10));
            font.setBold(output.bold);
            font.setItalic(output.italic);
            found = fontIndex.insert(key, int(plain.fonts.size()));
            plain.fonts << font;
        }
        const QFontMetricsF metrics(plain.fonts[*found]);
        const QPointF at((output.column - 1) * metrics.horizontalAdvance(QLatin1Char('0')),
                         (output.line - 1) * metrics.lineSpacing() + metrics.ascent());
        plain.texts << PlainText{output.page, at, *found, output.text};
    }
    return plain;
}

// Draws the texts of the pages from..to with a painter whose unit is a device pixel; newPage between pages.
void drawPlain(QPainter& painter, const PlainDocument& plain, qreal unitsPerPoint, int from, int to,
               const std::function<void()>& newPage = {}) {
    painter.scale(unitsPerPoint / 10, unitsPerPoint / 10);
    int page = from;
    int font = -1;
    for (const PlainText& text : plain.texts) {
        if (text.page < from || text.page > to)
            continue;
        for (; page < text.page; ++page)
            newPage();
        if (text.font != font) {
            painter.setFont(plain.fonts[text.font]);
            font = text.font;
        }
        painter.drawText(text.at, text.text);
    }
}

// Stops a clock once the print window has painted its preview, and closes the window.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QElapsedTimer& timer)
        : m_timer(timer) {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    double ms = -1;
    int pages = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (ms < 0 && event->type() == QEvent::Paint && watched->objectName() == QLatin1String("Picture1")) {
            // Read after the paint event was handled, before the window goes.
            auto* form = qobject_cast<Druck_Form*>(static_cast<QWidget*>(watched)->window());
            QTimer::singleShot(0, form, [this, form] {
                if (ms < 0)
                    ms = seconds(m_timer) * 1000.0;
                pages = form->pageCount();
                form->reject();
            });
        }
        return false;
    }

private:
    QElapsedTimer& m_timer;
};

// Opens the print window `runs` times, each time until it has painted its first page.
Timed untilFirstPagePainted(int runs, const std::function<void()>& open) {
    std::vector<double> times;
    int pages = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        FirstPaint painted(timer);
        timer.start();
        open();
        if (painted.ms < 0)
            throw Failure("the print window painted no preview");
        times.push_back(painted.ms);
        pages = painted.pages;
    }
    return {median(times), 0, pages};
}

// The print window opened modally on a composition, until it has painted its first page.
Timed printWindowUntilPainted(int runs, const DocumentPrintJob& job) {
    return untilFirstPagePainted(runs, [&job] {
        PrintRequest request;
        request.composition = composing(job);
        request.pdfName = QStringLiteral("Rechnung 42.pdf");
        Druck_Form form(std::move(request));
        form.exec();
    });
}

// The first page drawn straight onto an image of the view.
Timed plainFirstPage(int runs, const PlainDocument& plain) {
    return measure(runs, [&plain] {
        QImage view(previewView, QImage::Format_ARGB32_Premultiplied);
        view.fill(Qt::white);
        QPainter painter(&view);
        drawPlain(painter, plain, pixelsPerPoint, 1, 1);
        return 1;
    });
}

struct SessionScope {
    ~SessionScope() {
        if (Session::isOpen())
            Session::close();
    }
};

// The invoice stored for a customer, with the benchmark invoice's page layout in the settings.
qint64 storeInvoice(QSqlDatabase& db, const DocumentPrintJob& job) {
    const DocumentPrintJob::Settings& s = job.settings;
    OptionsStore::write(db, {{QStringLiteral("o_rand_o_r"), s.o_rand_o_r},
                             {QStringLiteral("o_rand_o_r2"), s.o_rand_o_r2},
                             {QStringLiteral("o_rand_l_r"), s.o_rand_l_r},
                             {QStringLiteral("o_anz_r"), s.o_anz_r},
                             {QStringLiteral("o_fussz"), s.o_fussz}});
    AddressStore::Address address;
    address.number = AddressStore::addPlaceholder(db);
    address.texts = {{QStringLiteral("ad_vorname"), job.address.ad_vorname},
                     {QStringLiteral("ad_name1"), job.address.ad_name1},
                     {QStringLiteral("ad_plz"), job.address.ad_plz},
                     {QStringLiteral("ad_ort"), job.address.ad_ort}};
    const QDateTime now = QDateTime::currentDateTime();
    AddressStore::save(db, address, Modul::g_passwort, Modul::g_benutzer, now);
    DocumentStore::Document document;
    document.customer = address.number;
    document.date = job.header.r_l_rdatum;
    document.subject = job.header.r_t_betreff;
    document.articleDiscount = job.header.r_t_rabatt_m;
    document.serviceDiscount = job.header.r_t_rabatt_l;
    int sort = 0;
    for (const DocumentPrintJob::Line& printed : job.lines) {
        DocumentStore::Line line;
        line.date = printed.z1_datum;
        line.ml = printed.ml;
        line.sort = ++sort;
        line.pos = sort;
        line.menge = printed.menge;
        line.ep = printed.ep;
        line.gp = printed.gp;
        line.me = printed.me;
        line.mwst = printed.mwst;
        line.text = printed.bezeich;
        document.lines << line;
    }
    document.number = DocumentStore::save(db, document, Modul::g_passwort, Modul::g_benutzer, now);
    Modul::g_adressnummer = QString::number(address.number);
    return document.number;
}

// From the document editor's print button until the print window has painted the first page.
Timed editorUntilPainted(int runs, const DocumentPrintJob& job) {
    QTemporaryDir home;
    if (!home.isValid())
        throw Failure("no temporary program directory");
    bench::makeProgramDirectory(home.path(), QString());
    const SessionScope session;
    FileOps fileOps;
    SignIn signIn(home.path(), fileOps);
    signIn.start();
    if (!signIn.signIn(QStringLiteral("Mitarbeiter1"), QString()))
        throw Failure("Mitarbeiter1 cannot sign in to a new data file");
    const qint64 number = storeInvoice(Session::data().db(), job);

    Modul::g_belegart = QStringLiteral("rechnung");
    Modul::g_belegmodus = QStringLiteral("1");
    Modul::g_belegnummer = QString::number(number);
    const std::unique_ptr<QDialog> editor = WindowRegistry::create(QStringLiteral("Rechnung_Form"), nullptr);
    if (!editor)
        throw Failure("the document editor did not open");
    editor->show();
    QApplication::setActiveWindow(editor.get());
    if (!QTest::qWaitForWindowExposed(editor.get()))
        throw Failure("the document editor is not shown");
    auto* print = editor->findChild<QPushButton*>(QStringLiteral("r_c_drucken"));
    if (!print)
        throw Failure("the document editor has no print button");

    const Timed timed = untilFirstPagePainted(runs, [&] {
        QTest::mouseClick(print, Qt::LeftButton);
        messages->expectNone("printing from the document editor");
    });
    editor->reject();
    return timed;
}

// The PDF's texts drawn straight into a PDF file.
int plainPdf(const QString& path, const PlainDocument& plain) {
    QPdfWriter writer(path);
    const qreal margin = PrintPage::marginPoints;
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(margin, margin, margin, margin), QPageLayout::Point));
    QPainter painter(&writer);
    drawPlain(painter, plain, writer.resolution() / 72.0, 1, plain.pages, [&writer] { writer.newPage(); });
    return plain.pages;
}

// The bytes of the font programs a PDF file embeds, as the font files hold them (their uncompressed length).
qint64 embeddedFontBytes(const QByteArray& pdf, int* fonts) {
    static const QRegularExpression fontFile(QStringLiteral("/FontFile2 (\\d+) 0 R"));
    const QString text = QString::fromLatin1(pdf);
    qint64 bytes = 0;
    *fonts = 0;
    for (auto it = fontFile.globalMatch(text); it.hasNext();) {
        const QString object = it.next().captured(1);
        const QRegularExpression program(
            QStringLiteral("(?:^|\\n)%1 0 obj\\s*<<[^>]*/Length1 (\\d+)").arg(object));
        const QRegularExpressionMatch length = program.match(text);
        if (!length.hasMatch())
            throw Failure("a font program of the PDF has no length");
        bytes += length.captured(1).toLongLong();
        ++*fonts;
    }
    return bytes;
}

// The glyph outlines (the glyf and loca tables) of Courier New as installed, regular and bold: the most of
// a whole font file.
qint64 wholeFontOutlineBytes() {
    qint64 bytes = 0;
    for (const bool bold : {false, true}) {
        QFont font(QStringLiteral("Courier New"));
        font.setStyleHint(QFont::TypeWriter);
        font.setBold(bold);
        const QRawFont raw = QRawFont::fromFont(font);
        bytes += raw.fontTable("glyf").size() + raw.fontTable("loca").size();
    }
    return bytes;
}

int runAll(int runs, const QString& keep) {
    const DocumentPrintJob longJob = invoice(longInvoice);
    const DocumentPrintJob oneJob = onePageInvoice();
    QTemporaryDir dir;
    if (!dir.isValid())
        throw Failure("no temporary folder");
    const QString folder = keep.isEmpty() ? dir.path() : keep;
    const Outputs outputs{outputsOf(oneJob), outputsOf(longJob)};
    std::printf("invoices: %lld lines on 1 page (%lld outputs), %d lines on %d pages (%lld outputs)\n",
                qint64(oneJob.lines.size()), qint64(outputs.one), longInvoice, pagesOf(longJob),
                qint64(outputs.many));
    bool met = true;

    // Composition on each surface, one page against the long invoice.
    const auto recorded = [](const DocumentPrintJob& job) {
        return [&job] {
            RecordingPrinter printer;
            return composeDocument(job, printer);
        };
    };
    const auto previewed = [](const DocumentPrintJob& job) {
        return [&job] { return PreviewPages(composing(job), 1.0, pixelsPerPoint).pageCount(); };
    };
    const auto pdf = [&folder](const DocumentPrintJob& job, const QString& name) {
        return [&job, &folder, name] {
            return PagedOutput::writePdf(QDir(folder).filePath(name), QStringLiteral("Rechnung"),
                                         composing(job));
        };
    };
    const Timed recordedOne = measure(runs, recorded(oneJob));
    const Timed recordedMany = measure(runs, recorded(longJob));
    report("recording_1_page", recordedOne, 0);
    report("recording_long", recordedMany, 0);
    met &= reportLinear("recording", recordedOne, recordedMany, outputs);

    const Timed previewOne = measure(runs, previewed(oneJob));
    const Timed previewMany = measure(runs, previewed(longJob));
    report("preview_compose_1_page", previewOne, 0);
    report("preview_compose_long", previewMany, 0);
    met &= reportLinear("preview_compose", previewOne, previewMany, outputs);

    const Timed pdfOne = measure(runs, pdf(oneJob, QStringLiteral("one-page.pdf")));
    const PlainDocument plainLong = plainDocument(longJob);
    const Timed pdfMany = measure(runs, pdf(longJob, QStringLiteral("long.pdf")));
    const Timed pdfPlain =
        measure(runs, [&] { return plainPdf(dir.filePath(QStringLiteral("plain.pdf")), plainLong); });
    report("pdf_1_page", pdfOne, 0);
    met &= reportAgainstPlain("pdf_long", pdfMany, pdfPlain, longPdfGoalMs);
    met &= reportLinear("pdf", pdfOne, pdfMany, outputs);

    // The preview's first page.
    const Timed plainFirst = plainFirstPage(runs, plainLong);
    const Timed windowOne = printWindowUntilPainted(runs, oneJob);
    const Timed windowMany = printWindowUntilPainted(runs, longJob);
    report("print_window_first_page_1_page", windowOne, firstPageGoalMs);
    met &= reportAgainstPlain("print_window_first_page_long", windowMany, plainFirst, firstPageGoalMs);
    const Timed editorMany = editorUntilPainted(runs, longJob);
    met &= report("print_button_first_page_long", editorMany, firstPageGoalMs);

    // The one-page PDF's size and its embedded fonts.
    QFile onePage(QDir(folder).filePath(QStringLiteral("one-page.pdf")));
    if (!onePage.open(QIODevice::ReadOnly))
        throw Failure("the one-page PDF cannot be read");
    const QByteArray bytes = onePage.readAll();
    const bool small = bytes.size() < onePagePdfGoalBytes;
    int fonts = 0;
    const qint64 embedded = embeddedFontBytes(bytes, &fonts);
    std::printf("TABLE %-34s %9lld bytes  goal<%lld %s\n", "pdf_1_page_size", qint64(bytes.size()),
                onePagePdfGoalBytes, small ? "met" : "MISSED");
    std::printf("TABLE %-34s %9lld bytes in %d embedded font programs; the whole fonts' glyph outlines alone"
                " %lld bytes\n",
                "pdf_1_page_fonts", embedded, fonts, wholeFontOutlineBytes());
    met &= small;
    return met ? 0 : 3;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    DocumentWindows::registerAll();
    const QStringList args = QApplication::arguments().mid(1);
    int runs = 5;
    QString keep;
    bool ok = true;
    for (qsizetype i = 0; i < args.size() && ok; ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = args[++i].toInt(&ok);
        else if (args[i] == QLatin1String("--keep") && i + 1 < args.size())
            keep = args[++i];
        else
            ok = false;
    }
    if (!ok || runs < 1) {
        std::fprintf(stderr, "Aufruf: belvorn_bench_print [--runs N] [--keep ORDNER]\n");
        return 2;
    }
    auto collecting = std::make_unique<CollectingMessages>();
    messages = collecting.get();
    Messages::install(std::move(collecting));
    return reportingFailures([&] { return runAll(runs, keep); });
}
