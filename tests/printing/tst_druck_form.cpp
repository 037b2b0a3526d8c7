// The print window on a plain composition: paging at 100 % and 50 %, the graphic at both zooms, copies and
// the printer dialog, the PDF, a printer that fails and a header graphic that is gone.
#include "Database.h"
#include "Druck_Form.h"
#include "FileConditions.h"
#include "HeaderGraphic.h"
#include "LinePrinter.h"
#include "Modul.h"
#include "OptionsStore.h"
#include "Printers.h"
#include "Session.h"
#include "SessionData.h"
#include "TempProgramDir.h"
#include "TestSeams.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

namespace {

// Every job goes to a PDF file in a folder of the test (none there when the folder is missing).
class FilePrinters : public Printers {
public:
    explicit FilePrinters(QString folder)
        : m_folder(std::move(folder)) {}
    // Each call builds a new high-resolution printer that writes PDF into the folder under one
    // fixed name, druck.pdf, so every job of a test ends in the same file. When the folder does
    // not exist the job cannot be written, which the failing-printer test relies on.
    std::unique_ptr<QPrinter> defaultPrinter() override {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_folder + QStringLiteral("/druck.pdf"));
        return printer;
    }

private:
    // The folder given at construction, kept as passed; an empty string is replaced by the program
    // folder in Window before it gets here.
    QString m_folder;
};

// A system on which no printer is set up.
class NoPrinters : public Printers {
public:
    // An empty list of printer names is what makes the print commands report that no printer is
    // set up and offer the PDF instead.
    QStringList names() override { return {}; }
};

// One rectangle for the graphic, used unchanged on every page, in the units
// LinePrinter::drawPicture takes.
const QRectF graphicPlace(100, 40, 120, 60);

// Pages of numbered lines, the graphic in its place on every page when a file is named.
Composition pages(int count, std::function<QString()> graphic = {}) {
    // The composition captures count and graphic by value. The graphic function is called anew on
    // every page, so it can return a value that changed after the window opened; the lost-graphic
    // test depends on this when the stored file name is cleared on opening.
    return [count, graphic](LinePrinter& printer) {
        for (int page = 1; page <= count; ++page) {
            // Every page but the first begins with newPage, so count pages give exactly count - 1
            // page breaks.
            if (page > 1)
                printer.newPage();
            // The offset is set again on every page, including the first, so all pages start their
            // text at the same height.
            printer.setTopOffset(2 * LinePrinter::topOffsetUnit);
            if (graphic && !graphic().isEmpty())
                printer.drawPicture(graphic(), graphicPlace);
            // Fifty numbered lines per page in column 5, each ended with endLine, so a page's text
            // can be told from the others by its "Seite" number.
            for (int line = 1; line <= 50; ++line) {
                printer.print(5, QStringLiteral("Seite %1 Zeile %2").arg(page).arg(line));
                printer.endLine();
            }
        }
    };
}

// Where the band above each page after the first begins on the whole surface: the first row of a group of
// rows dark across a third of the page (only the band's rules are).
QList<int> bandRows(const QImage& surface) {
    QList<int> rows;
    // Starting far below zero makes the first dark row always open a band, whatever its y.
    int last = -1000;
    for (int y = 0; y < surface.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < surface.width(); ++x)
            dark += qGray(surface.pixel(x, y)) < 200;
        // Only rows dark across at least a third of the width count; text lines are too short to
        // reach that, so only the band's rules do.
        if (dark < surface.width() / 3)
            continue;
        // A dark row opens a new band only when more than 40 rows lie between it and the last dark
        // row. Rules at 900, 902 and 904 and then at 1800 give the bands [900, 1800], since the
        // rows 902 and 904 follow within 40 rows.
        if (y - last > 40)
            rows << y;
        last = y;
    }
    return rows;
}

// The box around the red pixels of an image.
QRect redArea(const QImage& image) {
    // A default QRect is null, and each union with a one-pixel rectangle grows it to the bounding
    // box of all red pixels; an image with none gives an empty rectangle.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Strongly red with little green and blue, so anti-aliased edges and dark text stay
            // out of the box.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                area |= QRect(x, y, 1, 1);
        }
    return area;
}

// Opens a print window on a composition for one test and takes it down again in the destructor.
struct Window {
    TempProgramDir dir;
    SeamGuard seams;
    // Whatever Printers::install returned when the file printers went in, put back by the
    // destructor.
    std::unique_ptr<Printers> previousPrinters;
    // Counts each call of the request's printed callback, that is each copy or PDF the window
    // reports as done.
    int printed = 0;
    std::unique_ptr<Druck_Form> form;

    // beforeOpening runs signed in, when given.
    explicit Window(Composition composition, const QString& printerFolder = {},
                    const std::function<void()>& beforeOpening = {}) {
        // signIn runs only together with beforeOpening, so a window opened without it starts
        // signed out.
        if (beforeOpening) {
            dir.signIn();
            beforeOpening();
        }
        // printerFolder empty means the program folder of the test, where the copies test looks
        // for druck.pdf afterwards.
        previousPrinters = Printers::install(
            std::make_unique<FilePrinters>(printerFolder.isEmpty() ? dir.path() : printerFolder));
        PrintRequest request;
        request.composition = std::move(composition);
        request.pdfName = QStringLiteral("Rechnung 42.pdf");
        // The callback captures this, so the Window has to outlive the form; the destructor resets
        // the form first for that reason.
        request.printed = [this] { ++printed; };
        form = std::make_unique<Druck_Form>(std::move(request));
        form->show();
        QApplication::setActiveWindow(form.get());
        // The window has to be active before the tests send clicks, key presses and wheel events
        // to it.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    ~Window() {
        // The form goes before the printers are swapped back, so it never runs while other
        // printers are installed.
        form.reset();
        Printers::install(std::move(previousPrinters));
    }

    // A missing control stops the whole run with qFatal instead of failing a single test; the
    // default type suits the page and print buttons.
    template <typename T = QPushButton> T* control(const char* name) {
        T* found = form->findChild<T*>(QString::fromUtf8(name));
        if (!found)
            qFatal("control %s not found", name);
        return found;
    }
    void click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }
    // Which of "1", "<-", "->" and the last-page button can be pressed, in that order.
    QString pageButtons() {
        // One character per button, 'x' for enabled and '-' for disabled: "--xx" is the first of
        // several pages, "xx--" the last and "xxxx" any page between them.
        QString state;
        for (const char* name : {"d_c_s1", "d_c_zurück", "d_c_vor", "d_c_sl"})
            state += control(name)->isEnabled() ? QLatin1Char('x') : QLatin1Char('-');
        return state;
    }
    // The surface's y inside the view: 0 at the top, more negative the further the preview is
    // scrolled down.
    int surfaceTop() { return control<QWidget>("Picture1")->y(); }
    void setCopies(const QString& text) {
        auto* copies = control<QLineEdit>("d_t_anzahl");
        // With the focus in the box and its text selected, the typed text replaces the count
        // instead of being added to it.
        copies->setFocus();
        copies->selectAll();
        QTest::keyClicks(copies, text);
    }
};

} // namespace

class TestDruckForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pagingAtFullSize_data() {
        QTest::addColumn<int>("pageCount");
        QTest::newRow("one page") << 1;
        QTest::newRow("three pages") << 3;
    }
    void pagingAtFullSize() {
        QFETCH(int, pageCount);
        Window w(pages(pageCount));
        // The last-page button is captioned with the number of pages, which has to match the
        // form's own count.
        QCOMPARE(w.control("d_c_sl")->text(), QString::number(pageCount));
        QCOMPARE(w.form->pageCount(), pageCount);
        // At 100 % only the 50 % button can be pressed, and the other way round.
        QVERIFY(!w.control("d_c_zoom")->isEnabled());
        QVERIFY(w.control("d_c_zoom50")->isEnabled());
        if (pageCount == 1) {
            QCOMPARE(w.pageButtons(), QStringLiteral("----"));
            return;
        }
        QCOMPARE(w.pageButtons(), QStringLiteral("--xx"));
        QCOMPARE(w.surfaceTop(), 0);
        w.click("d_c_vor");
        QCOMPARE(w.pageButtons(), QStringLiteral("xxxx"));
        const int second = w.surfaceTop();
        // The second page starts more than 500 pixels down, so a page step is a real move and not
        // a nudge.
        QVERIFY(second < -500);
        w.click("d_c_vor");
        QCOMPARE(w.pageButtons(), QStringLiteral("xx--"));
        const int last = w.surfaceTop();
        // The third page is about twice as far down as the second. If the second is at -1100, the
        // last has to lie below -2100, with 100 pixels to spare.
        QVERIFY(last < 2 * second + 100);
        w.click("d_c_vor"); // nothing beyond the last page
        QCOMPARE(w.surfaceTop(), last);
        w.click("d_c_zurück");
        QCOMPARE(w.pageButtons(), QStringLiteral("xxxx"));
        QCOMPARE(w.surfaceTop(), second);
        w.click("d_c_zurück");
        QCOMPARE(w.pageButtons(), QStringLiteral("--xx"));
        QCOMPARE(w.surfaceTop(), 0);
        w.click("d_c_sl");
        QCOMPARE(w.pageButtons(), QStringLiteral("xx--"));
        QCOMPARE(w.surfaceTop(), last);
        w.click("d_c_s1");
        QCOMPARE(w.pageButtons(), QStringLiteral("--xx"));
        QCOMPARE(w.surfaceTop(), 0);
    }

    void halfSizeHalvesTheGraphic() {
        // The folder and the picture in it go away when the test returns.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("kopf.png"));
        QImage red(40, 20, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(file));
        Window w(pages(3, [file] { return file; }));
        auto* surface = w.control<QWidget>("Picture1");
        const QImage full = surface->grab().toImage();
        const QRect atFull = redArea(full);
        QVERIFY(!atFull.isEmpty());
        // Painted once, on the first page only.
        QVERIFY(atFull.bottom() < full.height() / 3);

        // Switching to 50 % shows the first page again, as the page buttons state.
        w.click("d_c_zoom50");
        QVERIFY(w.control("d_c_zoom")->isEnabled());
        QVERIFY(!w.control("d_c_zoom50")->isEnabled());
        QCOMPARE(w.pageButtons(), QStringLiteral("--xx"));
        // Half the full width plus 30 pixels of room for whatever the surface adds around the
        // pages.
        QVERIFY(surface->width() < full.width() / 2 + 30);
        const QRect atHalf = redArea(surface->grab().toImage());
        // Each of x, y, width and height at half size, doubled, has to come within 2 pixels of its
        // full-size value: a width of 80 at 100 % allows 39 to 41 at 50 %.
        for (const auto& [half, whole] : {std::pair{atHalf.x(), atFull.x()},
                                          {atHalf.y(), atFull.y()},
                                          {atHalf.width(), atFull.width()},
                                          {atHalf.height(), atFull.height()}})
            QVERIFY2(qAbs(2 * half - whole) <= 2,
                     qPrintable(QStringLiteral("%1 against %2").arg(half).arg(whole)));

        w.click("d_c_zoom");
        // Returning to 100 % has to give back exactly the first red box, without rounding left
        // over.
        QCOMPARE(redArea(surface->grab().toImage()), atFull);
        QCOMPARE(w.pageButtons(), QStringLiteral("--xx"));
    }

    // Every page button shows its page from the top: the band above it (and the page's head below the band)
    // at the top of the view, at both zooms.
    void pageButtonsShowThePageFromItsTop_data() {
        QTest::addColumn<bool>("half");
        QTest::newRow("100 %") << false;
        QTest::newRow("50 %") << true;
    }
    void pageButtonsShowThePageFromItsTop() {
        QFETCH(bool, half);
        Window w(pages(3));
        if (half)
            w.click("d_c_zoom50");
        // The bands are found once on the whole surface grabbed at the zoom in use; three pages
        // give two bands, one above page 2 and one above page 3.
        const QList<int> bands = bandRows(w.control<QWidget>("Picture1")->grab().toImage());
        QCOMPARE(bands.size(), 2);
        const auto showsFromItsTop = [&](int page) {
            // The view's top in surface coordinates is the negative of the surface's y.
            const int viewTop = -w.surfaceTop();
            if (page == 0)
                return viewTop == 0;
            // The page's band must start at or below the view's top and less than 30 pixels under
            // it: a band at 1500 passes with the view at 1490 and fails with it at 1520, since the
            // band is then above the view.
            return viewTop <= bands[page - 1] && bands[page - 1] - viewTop < 30;
        };
        // Each button with the zero-based page it should show, stepping forward, back, to both
        // ends and back again; the message counts pages from 1.
        for (const auto& [button, page] : {std::pair{"d_c_vor", 1},
                                           {"d_c_vor", 2},
                                           {"d_c_zurück", 1},
                                           {"d_c_s1", 0},
                                           {"d_c_sl", 2},
                                           {"d_c_zurück", 1},
                                           {"d_c_zurück", 0}}) {
            w.click(button);
            QVERIFY2(showsFromItsTop(page),
                     qPrintable(QStringLiteral("%1 to page %2: view from %3, bands at %4, %5")
                                    .arg(QLatin1String(button))
                                    .arg(page + 1)
                                    .arg(-w.surfaceTop())
                                    .arg(bands[0])
                                    .arg(bands[1])));
        }
    }

    // The wheel over the preview moves it as the scroll bar does, down and back up.
    void wheelScrollsThePreview() {
        Window w(pages(2));
        auto* bar = w.control<QScrollBar>("VScroll1");
        auto* view = w.control<QWidget>("d_p_vorschau");
        // The event goes to the child widget under the centre of the view, where a real wheel turn
        // would land, with the position mapped into that child.
        const auto turn = [&](int angle) {
            const QPoint at = view->rect().center();
            QWidget* under = view->childAt(at);
            QVERIFY(under);
            const QPointF local = under->mapFrom(view, QPointF(at));
            QWheelEvent wheel(local, under->mapToGlobal(local), QPoint(), QPoint(0, angle), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(under, &wheel);
        };
        // -120 is one notch toward the user, which moves the preview down.
        turn(-120);
        const int value = bar->value();
        const int down = w.surfaceTop();
        QVERIFY(value > 0);
        QVERIFY(down < 0);
        turn(-120);
        QVERIFY(w.surfaceTop() < down);
        // Where the scroll bar at that value puts it.
        bar->setValue(0);
        // Setting the bar to 0 and back to the same value has to give exactly the position the
        // wheel gave, so wheel and bar go the same way.
        bar->setValue(value);
        QCOMPARE(w.surfaceTop(), down);
        // One notch back up after two down has to bring the bar to 0 and the surface to the top.
        turn(120);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(w.surfaceTop(), 0);
    }

    // The view paints only the pages in it: what it shows is the part of the whole surface behind it.
    void viewShowsTheSurfaceBehindIt_data() {
        QTest::addColumn<bool>("half");
        QTest::addColumn<int>("steps");
        QTest::newRow("100 %, second page") << false << 1;
        QTest::newRow("50 %, last page") << true << 2;
    }
    void viewShowsTheSurfaceBehindIt() {
        QFETCH(bool, half);
        QFETCH(int, steps);
        Window w(pages(3));
        if (half)
            w.click("d_c_zoom50");
        for (int i = 0; i < steps; ++i)
            w.click("d_c_vor");
        auto* surface = w.control<QWidget>("Picture1");
        auto* viewWidget = w.control<QWidget>("d_p_vorschau");
        // The part of the surface behind the view, from the whole surface painted at once.
        const QRect behind = QRect(-surface->pos(), viewWidget->size()) & surface->rect();
        // The view is grabbed in its own coordinates, so the same rectangle is shifted back by the
        // surface's position.
        const QImage view = viewWidget->grab(behind.translated(surface->pos())).toImage();
        const QImage whole = surface->grab().toImage().copy(behind);
        // Both grabs are brought to one format before they are compared, so only the pixels count.
        QCOMPARE(view.convertToFormat(QImage::Format_RGB32), whole.convertToFormat(QImage::Format_RGB32));
        int dark = 0;
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x)
                dark += qGray(view.pixel(x, y)) < 100;
        // Two blank images would also match; more than 500 dark pixels show that there is text in
        // the view.
        QVERIFY2(dark > 500, "the view shows no text");
    }

    // A window narrower than the page shows the side scroll bar, and it brings the page's right-hand edge
    // into view; at 50 % the page fits and the bar goes.
    void narrowWindowScrollsThePageSideways() {
        Window w(pages(2));
        auto* side = w.control<QScrollBar>("HScroll1");
        auto* surface = w.control<QWidget>("Picture1");
        auto* view = w.control<QWidget>("d_p_vorschau");
        // The smallest window the form allows has to be narrower than a page at 100 %; QTRY_VERIFY
        // waits until the layout has caught up.
        w.form->resize(w.form->minimumSize());
        QTRY_VERIFY(view->width() < surface->width());
        QVERIFY(side->isVisible());
        QCOMPARE(surface->x(), 0);
        // The arrow at its right-hand end, as often as it takes.
        for (int i = 0; i < 100 && side->value() < side->maximum(); ++i)
            QTest::mouseClick(side, Qt::LeftButton, {},
                              QPoint(side->width() - side->height() / 2, side->height() / 2));
        QCOMPARE(side->value(), side->maximum());
        // At the bar's maximum the page's right edge lies inside the view and at most one pixel
        // short of the view's right edge.
        QVERIFY(surface->x() + surface->width() <= view->width());
        QVERIFY(surface->x() + surface->width() >= view->width() - 1);

        w.click("d_c_zoom50");
        // Going to 50 % takes the page back to the left edge before the side bar is hidden.
        QCOMPARE(surface->x(), 0);
        QTRY_VERIFY(!side->isVisible());
    }

    void copiesPrintAndClose() {
        Window w(pages(2));
        w.setCopies(QStringLiteral("3"));
        w.click("d_c_drucken2x");
        // Three copies call the printed callback three times, after one printer dialog.
        QCOMPARE(w.printed, 3);
        QCOMPARE(w.seams.dialogs.printerDialogs, 1);
        QVERIFY(!w.form->isVisible());
        // Printing and closing hides the window and ends it as accepted.
        QCOMPARE(w.form->result(), int(QDialog::Accepted));
        // The default file printers write druck.pdf into the program folder, so a file that is not
        // empty there shows the job went out.
        QVERIFY(QFileInfo(w.dir.file(QStringLiteral("druck.pdf"))).size() > 0);
    }

    void printOnceAsksOnlyForOneCopy() {
        Window w(pages(1));
        // The copies box starts at 2.
        QCOMPARE(w.control<QLineEdit>("d_t_anzahl")->text(), QStringLiteral("2"));
        w.click("d_c_drucken");
        QCOMPARE(w.printed, 1);
        // "1 x drucken" with 2 copies prints at once without the printer dialog, and the window
        // stays open.
        QCOMPARE(w.seams.dialogs.printerDialogs, 0);
        QVERIFY(w.form->isVisible());

        // The down arrow stops at 1; then the printer is asked for.
        auto* upDown = w.control<QSpinBox>("UpDown1");
        // Two steps down from 2 stop at 1; with 1 in the box the same button asks for the printer
        // first.
        for (int i = 0; i < 2; ++i)
            upDown->stepDown();
        QCOMPARE(w.control<QLineEdit>("d_t_anzahl")->text(), QStringLiteral("1"));
        QVERIFY(w.control("d_c_drucken")->hasFocus());
        w.click("d_c_drucken");
        QCOMPARE(w.seams.dialogs.printerDialogs, 1);
        QCOMPARE(w.printed, 2);
    }

    void cancelledPrinterDialogPrintsNothing_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("1 x drucken") << QByteArray("d_c_drucken");
        QTest::newRow("x drucken und schließen") << QByteArray("d_c_drucken2x");
    }
    void cancelledPrinterDialogPrintsNothing() {
        QFETCH(QByteArray, command);
        Window w(pages(1));
        w.setCopies(QStringLiteral("1"));
        // The queued answer false cancels the printer dialog.
        w.seams.dialogs.printerAnswers.push(false);
        w.click(command.constData());
        QCOMPARE(w.seams.dialogs.printerDialogs, 1);
        QCOMPARE(w.printed, 0);
        // Both commands close the window even when the dialog is cancelled, and no PDF is written.
        QVERIFY(!w.form->isVisible());
        QVERIFY(!QFileInfo::exists(w.dir.file(QStringLiteral("druck.pdf"))));
    }

    void failingPrinterCountsNothing() {
        // A folder that does not exist makes the PDF printer fail.
        Window w(pages(1), QStringLiteral("/nonexistent/folder"));
        w.click("d_c_drucken");
        QCOMPARE(w.printed, 0);
        QCOMPARE(w.seams.messages.shown.size(), 1);
        // The error is shown once; the test pins only the number at its end.
        QVERIFY(w.seams.messages.shown.first().endsWith(QStringLiteral(" 3000")));
        QVERIFY(w.form->isVisible());
    }

    // Without a printer the print commands say so and offer the PDF; "Ja" writes it as "Als PDF speichern…"
    // does, "Nein" writes nothing. The window stays open either way.
    void noPrinterOffersThePdf_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<bool>("yes");
        QTest::newRow("1 x drucken, Ja") << QByteArray("d_c_drucken") << "1" << true;
        QTest::newRow("1 x drucken with 2 copies, Nein") << QByteArray("d_c_drucken") << "2" << false;
        QTest::newRow("x drucken und schließen, Ja") << QByteArray("d_c_drucken2x") << "3" << true;
    }
    void noPrinterOffersThePdf() {
        QFETCH(QByteArray, command);
        QFETCH(QString, copies);
        QFETCH(bool, yes);
        Window w(pages(2));
        // Installed after the window opened; the file printers it replaces are dropped, and the
        // destructor still puts back the printers from before the window.
        Printers::install(std::make_unique<NoPrinters>());
        w.setCopies(copies);
        const QString file = w.dir.file(QStringLiteral("Rechnung 42.pdf"));
        // The file the save dialog will return and the answer to the question are queued before
        // the click.
        w.seams.dialogs.files.push(file);
        w.seams.messages.answers.push(yes);
        w.click(command.constData());
        QCOMPARE(
            w.seams.messages.asked,
            QStringList{QStringLiteral(
                "Es ist kein Drucker eingerichtet. Möchten Sie stattdessen ein PDF-Dokument speichern?")});
        QCOMPARE(w.seams.messages.shown, QStringList());
        QCOMPARE(w.seams.dialogs.printerDialogs, 0);
        QCOMPARE(w.seams.dialogs.titles,
                 yes ? QStringList{QStringLiteral("Als PDF speichern")} : QStringList());
        QCOMPARE(QFileInfo(file).size() > 0, yes);
        // One PDF counts once, even with 3 copies asked for.
        QCOMPARE(w.printed, yes ? 1 : 0);
        QVERIFY(w.form->isVisible());
    }

    void pdfIsWrittenAndCounted() {
        Window w(pages(2));
        // The chosen name has no .pdf; the window adds it, as the size check below shows.
        const QString file = w.dir.file(QStringLiteral("Ablage/Rechnung 42"));
        QVERIFY(QDir(w.dir.path()).mkdir(QStringLiteral("Ablage")));
        w.seams.dialogs.files.push(file);
        w.click("d_c_pdf");
        // The dialog is offered the request's pdfName as the file name.
        QVERIFY(w.seams.dialogs.proposedNames.first().endsWith(QStringLiteral("/Rechnung 42.pdf")));
        QVERIFY(QFileInfo(file + QStringLiteral(".pdf")).size() > 0);
        QCOMPARE(w.printed, 1);
        QVERIFY(w.seams.messages.shown.isEmpty());

        // A folder that is not there: the message, nothing counted.
        w.seams.dialogs.files.push(w.dir.file(QStringLiteral("Ablage/fehlt/Zweite.pdf")));
        // With a folder that does not exist the message names the file and nothing is counted.
        w.click("d_c_pdf");
        QCOMPARE(w.printed, 1);
        QCOMPARE(w.seams.messages.shown.size(), 1);
        QVERIFY(w.seams.messages.shown.first().contains(QStringLiteral("Zweite.pdf")));

        // Cancelled: nothing.
        w.click("d_c_pdf");
        QCOMPARE(w.printed, 1);
    }

    // A PDF holds customer data: it is the user's alone, also when it replaces a file others could read.
    void pdfIsPrivate() {
        Window w(pages(1));
        const QString file = w.dir.file(QStringLiteral("Rechnung 42.pdf"));
        // Both the owner and the user flags, since QFileInfo reports the current user's rights
        // along with the owner's and the test owns the file.
        const QFile::Permissions userOnly =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        w.seams.dialogs.files.push(file);
        w.click("d_c_pdf");
        QCOMPARE(QFileInfo(file).permissions(), userOnly);
        // Letting group and others read the first PDF, so the second save has to take those rights
        // away again.
        QFile::setPermissions(file, userOnly | QFile::ReadGroup | QFile::ReadOther);
        w.seams.dialogs.files.push(file);
        w.click("d_c_pdf");
        QCOMPARE(QFileInfo(file).permissions(), userOnly);
        QCOMPARE(w.printed, 2);
    }

    // A PDF that cannot be written names its cause in German, and nothing is counted.
    void pdfFaultsNameTheirCause_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<int>("number");
        QTest::newRow("target is a folder") << "folder"
                                            << "'<Datei>' ist ein Ordner" << 3044;
        QTest::newRow("folder does not exist") << "missing"
                                               << "Den Ordner '<Ordner>' gibt es nicht" << 3044;
        QTest::newRow("no write permission") << "read-only"
                                             << "Der Ordner '<Ordner>' ist schreibgeschützt" << 3027;
        QTest::newRow("disk full") << "full"
                                   << "nicht genügend Platz" << 3026;
    }
    void pdfFaultsNameTheirCause() {
        QFETCH(QString, fault);
        QFETCH(QString, cause);
        QFETCH(int, number);
        Window w(pages(2));
        // A small file system for the disk-full case; the other cases keep their files in the
        // program folder.
        SmallDisk disk(1);
        QString folder = w.dir.file(QStringLiteral("Ablage"));
        QVERIFY(QDir().mkdir(folder));
        QString file = folder + QStringLiteral("/Rechnung 42.pdf");
        std::unique_ptr<OrdinaryAccount> account;
        if (fault == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(file));
        } else if (fault == QLatin1String("missing")) {
            folder += QStringLiteral("/fehlt");
            file = folder + QStringLiteral("/Rechnung 42.pdf");
        } else if (fault == QLatin1String("read-only")) {
            // Read and enter only, no write, for the folder of the read-only case.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            account = std::make_unique<OrdinaryAccount>(w.dir.path());
        } else {
            // The full case needs a small file system mounted, which needs root; otherwise the
            // case is skipped.
            if (!disk.mounted())
                QSKIP("no small file system can be mounted here (needs root)");
            // An older PDF of the name stays as it was.
            folder = disk.path();
            file = disk.file(QStringLiteral("Rechnung 42.pdf"));
            // A PDF of the same name with the content "alt" written first, so the case can show
            // that a failed write leaves it as it was.
            QFile older(file);
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.write("alt");
            older.close();
            disk.fillLeaving(0);
        }
        w.seams.dialogs.files.push(file);
        w.click("d_c_pdf");
        // The account ends before write permission goes back to whichever folder the case used.
        account.reset();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(w.printed, 0);
        QCOMPARE(w.seams.messages.shown.size(), 1);
        const QString message = w.seams.messages.shown.first();
        // The placeholders become the real paths in native separators, as the message shows them.
        cause.replace(QStringLiteral("<Datei>"), QDir::toNativeSeparators(file));
        cause.replace(QStringLiteral("<Ordner>"), QDir::toNativeSeparators(folder));
        QVERIFY2(message.contains(cause), qPrintable(message));
        // Each cause ends with its own number after a full stop.
        QVERIFY2(message.endsWith(QStringLiteral(". %1").arg(number)), qPrintable(message));
        QFile left(file);
        // When the disk is full the older file keeps its content; in the other cases no file is
        // left at the target.
        if (fault == QLatin1String("full")) {
            QVERIFY(left.open(QIODevice::ReadOnly));
            QCOMPARE(left.readAll(), QByteArray("alt"));
        } else {
            QVERIFY(!QFileInfo(file).isFile());
        }
    }

    void lostGraphicIsForgotten() {
        const QString lost = QStringLiteral("/nonexistent/weg.png");
        // Reads the stored graphic file from the options each time, so pages(2, stored) sees a
        // value cleared while the window opens.
        const auto stored = [] {
            return OptionsStore::read(Session::data().db())
                .value(QStringLiteral("o_grafik_datei"))
                .toString();
        };
        // The missing path is written signed in before the window opens.
        Window w(pages(2, stored), QString(), [&] {
            OptionsStore::write(Session::data().db(), {{QStringLiteral("o_grafik_datei"), lost}});
        });
        // Opening shows the lost-graphic message once and clears the stored name; the preview
        // still has its two pages and starts on the first.
        QCOMPARE(w.seams.messages.shown, QStringList{HeaderGraphic::lostMessage(lost)});
        QCOMPARE(stored(), QString());
        QCOMPARE(w.form->pageCount(), 2);
        QCOMPARE(w.pageButtons(), QStringLiteral("--xx"));
    }

    void closeSetsTheCaller() {
        Window w(pages(1));
        w.click("d_c_ok");
        // Closing with OK sets the global caller name to "material" and hides the window.
        QCOMPARE(Modul::g_aufruf, QStringLiteral("material"));
        QVERIFY(!w.form->isVisible());
    }
};

QTEST_MAIN(TestDruckForm)
#include "tst_druck_form.moc"
