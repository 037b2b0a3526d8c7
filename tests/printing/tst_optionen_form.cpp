// The settings window driven by its controls: the invoice counter, the page-layout checks, "&Standard",
// the graphic, the VAT classes and product groups, and refused numbers.
#include "Database.h"
#include "Haupt_Form.h"
#include "HeaderGraphic.h"
#include "InvoiceCounter.h"
#include "Modul.h"
#include "Optionen_Form.h"
#include "OrganiserWindows.h"
#include "PrintingWindows.h"
#include "Session.h"
#include "SessionData.h"
#include "Sql.h"
#include "TempProgramDir.h"
#include "TestSeams.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

namespace {

using SessionData::exec;
using SessionData::texts;

// The exact messages the settings window shows for refused values, compared in full.
const QString counterLowered =
    QStringLiteral("Neue Rechnungsnummer kann nicht kleiner als die alte Rechnungsnummer sein !");
const QString lineCountTooSmall =
    QStringLiteral("Die maximale Anzahl druckbarer Rechnungszeilen kann nicht kleiner als 32 sein!");
const QString footerTooHigh = QStringLiteral("Der Beginn der 1. Fusszeile muß mindestens 2 Zeilen unter der "
                                             "maximalen Anzahl druckbarer Rechnungszeilen liegen!");
const QString noNumber = QStringLiteral("Hier muß eine Zahl eingegeben werden");

QSqlDatabase& db() {
    return Session::data().db();
}

QString setting(const char* column) {
    // The column name is quoted so names with umlauts work; with no row the result is an empty
    // string.
    return texts(QStringLiteral("SELECT \"%1\" FROM optionen").arg(QString::fromUtf8(column))).value(0);
}

// The whole settings record, to prove that a refused save wrote nothing.
QStringList record() {
    // Up to 64 columns of the first row, stopping at the first one that reads as invalid; an empty
    // table gives an empty list.
    QSqlQuery row = Sql::exec(db(), QStringLiteral("SELECT * FROM optionen"));
    QStringList values;
    if (row.next())
        for (int i = 0; i < 64 && row.value(i).isValid(); ++i)
            values << row.value(i).toString();
    return values;
}

QStringList vatClasses() {
    // One line per class, its fields joined with '|' and ordered by number, such as
    // "4|Sondersatz|10.7|01.01.1900|9.0".
    return texts(
        QStringLiteral("SELECT mw_nr || '|' || mw_bezeichnung || '|' || mw_satz || '|' || mw_satz_ab || "
                       "'|' || mw_satz_alt FROM aw_mwst ORDER BY mw_nr"));
}

// Signs in on construction; the window opens only when open() is called, so a test can prepare the
// database before it loads.
struct Window {
    TempProgramDir dir;
    SeamGuard seams;
    std::unique_ptr<Optionen_Form> form;

    Window() { dir.signIn(); }

    void open() {
        form = std::make_unique<Optionen_Form>();
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    // Control names may hold umlauts.
    template <typename T = QLineEdit> T* get(const char* name) {
        T* found = form->findChild<T*>(QString::fromUtf8(name));
        if (!found)
            qFatal("control %s not found", name);
        return found;
    }

    // Clicks the centre of the named entry in the tab list, the way a user changes tabs, and
    // checks that the entry became current.
    void tab(const QString& caption) {
        auto* strip = get<QListWidget>("TabStrip1");
        QListWidgetItem* item = strip->findItems(caption, Qt::MatchExactly).value(0);
        QVERIFY(item);
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->visualItemRect(item).center());
        QCOMPARE(strip->currentItem(), item);
    }
    // Replaces the text of a box as the user does and leaves it with Tab.
    void type(const char* name, const QString& text) {
        // The box gets the focus and all its text is selected, so the typed text replaces what was
        // there.
        QLineEdit* box = get(name);
        box->setFocus();
        QVERIFY(box->hasFocus());
        box->selectAll();
        typeText(box, text);
        // Leaving with Tab runs whatever the box checks when it loses the focus; the check that
        // the focus moved catches a box that refused to let go.
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(!box->hasFocus());
    }
    // Check boxes and option buttons react to their box and caption only, not to the rest of their row.
    void click(const char* name) {
        auto* button = get<QAbstractButton>(name);
        const bool box = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
        // Check boxes and option buttons are hit half their height in from the top left, on the
        // indicator; other buttons in the middle.
        QTest::mouseClick(button, Qt::LeftButton, {},
                          box ? QPoint(button->height() / 2, button->height() / 2) : button->rect().center());
    }
};

// Invoice lines of documents 1 to `last`, a hundred in all.
void invoiceLines(int last) {
    // The document number runs round from 1 to last: with last = 41 the numbers 1 to 41 are used,
    // and 41 is the highest.
    for (int i = 0; i < 100; ++i)
        exec(QStringLiteral("INSERT INTO rechzwi1 (z1r_nr, z1k_nr, ml, bezeich) VALUES (?, 1, 'M', 'Zeile')"),
             {i % last + 1});
}

} // namespace

class OptionenFormTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // German number format, so amounts are typed with a comma, as in "2,5" and "10,7".
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        OrganiserWindows::registerAll();
    }

    void counterRaisedAndRefused() {
        Window w;
        invoiceLines(41);
        // An offer line numbered 7, whose counter has to stay apart from the invoices'.
        exec(QStringLiteral("INSERT INTO angzwi1 (z1r_nr, ml) VALUES (7, 'M')"));
        w.open();
        // The box shows the highest invoice number in use, 41.
        QCOMPARE(w.get("o_t_lrnr")->text(), QStringLiteral("41"));

        // A number lower than the old one is refused with the message and the old number comes
        // back.
        w.type("o_t_lrnr", QStringLiteral("40"));
        QCOMPARE(w.seams.messages.shown, QStringList{counterLowered});
        QCOMPARE(w.get("o_t_lrnr")->text(), QStringLiteral("41"));

        // A higher number passes without another message.
        w.type("o_t_lrnr", QStringLiteral("5000"));
        QCOMPARE(w.seams.messages.shown.size(), 1);
        w.click("o_c_ok");
        QCOMPARE(w.form->result(), int(QDialog::Accepted));
        // OK writes one marker line with ml 'T' for the new number, 0 as the customer, the marker
        // text and the user's name, dated today.
        QCOMPARE(
            texts(QStringLiteral("SELECT z1r_nr || ' ' || z1k_nr || ' ' || ml || ' ' || bezeich || ' ' || "
                                 "r_name FROM rechzwi1 WHERE ml = 'T'")),
            QStringList{QStringLiteral("5000 0 T ") + InvoiceCounter::markerText + QStringLiteral(" ") +
                        Modul::g_benutzer});
        QCOMPARE(texts(QStringLiteral("SELECT z1_datum FROM rechzwi1 WHERE ml = 'T'")).value(0),
                 QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        // The next invoice number follows the marker; offers go on from 7 and orders, which have
        // no lines, start at 1.
        QCOMPARE(InvoiceCounter::nextNumber(db(), QStringLiteral("rechnung")), 5001);
        QCOMPARE(InvoiceCounter::nextNumber(db(), QStringLiteral("angebot")), 8);
        QCOMPARE(InvoiceCounter::nextNumber(db(), QStringLiteral("auftrag")), 1);
    }

    void emptyInvoiceLinesShowOneAndWriteNoMarker() {
        Window w;
        w.open();
        // Without any invoice lines the counter shows 1, and accepting it writes no marker.
        QCOMPARE(w.get("o_t_lrnr")->text(), QStringLiteral("1"));
        w.click("o_c_ok");
        QCOMPARE(w.form->result(), int(QDialog::Accepted));
        QCOMPARE(texts(QStringLiteral("SELECT count(*) FROM rechzwi1")), QStringList{"0"});
        QCOMPARE(InvoiceCounter::nextNumber(db(), QStringLiteral("rechnung")), 1);
    }

    void pageLayoutChecks_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QString>("message");
        // Fewer than 32 lines are refused, the footer has to start at least 2 lines below the line
        // count (58 with 59 refused, 58 with 60 accepted), and 32 with 34 is the smallest layout
        // that passes.
        QTest::newRow("31 lines") << "31"
                                  << "63" << lineCountTooSmall;
        QTest::newRow("58 lines, footer 59") << "58"
                                             << "59" << footerTooHigh;
        QTest::newRow("58 lines, footer 60") << "58"
                                             << "60" << QString();
        QTest::newRow("32 lines, footer 34") << "32"
                                             << "34" << QString();
    }
    void pageLayoutChecks() {
        QFETCH(QString, lines);
        QFETCH(QString, footer);
        QFETCH(QString, message);
        Window w;
        invoiceLines(41);
        w.open();
        const QStringList before = record();
        // A raised counter and a discount with a decimal comma go along with the layout values in
        // every case.
        w.type("o_t_lrnr", QStringLiteral("100"));
        w.type("o_t_rabatt_m", QStringLiteral("2,5"));
        w.tab(QStringLiteral("Rechnungs-Druck"));
        w.type("o_t_rechz", lines);
        w.type("o_t_fussz", footer);
        w.click("o_c_ok");
        // The raised counter is written before the checks, whatever they decide.
        QCOMPARE(InvoiceCounter::nextNumber(db(), QStringLiteral("rechnung")), 101);
        if (message.isEmpty()) {
            QVERIFY(w.seams.messages.shown.isEmpty());
            QCOMPARE(w.form->result(), int(QDialog::Accepted));
            QCOMPARE(setting("o_anz_r"), lines);
            QCOMPARE(setting("o_fussz"), footer);
            // The comma typed is stored as a point.
            QCOMPARE(setting("o_rabatt_m"), QStringLiteral("2.5"));
        } else {
            QCOMPARE(w.seams.messages.shown, QStringList{message});
            QVERIFY(w.form->isVisible());
            // A refused layout leaves every column of the settings row as it was.
            QCOMPARE(record(), before);
        }
    }

    void nonNumericStrictFieldWritesNothing() {
        Window w;
        w.open();
        const QStringList before = record();
        // A word where a strict number is needed.
        w.type("o_t_rabatt_l", QStringLiteral("zehn"));
        w.type("o_t_lrnr", QStringLiteral("5000"));
        w.click("o_ch_extrnr_jn");
        w.click("o_c_ok");
        QCOMPARE(w.seams.messages.shown.size(), 1);
        // The message names the text it could not take and ends with its number.
        QVERIFY2(w.seams.messages.shown.first().contains(QStringLiteral("zehn")) &&
                     w.seams.messages.shown.first().endsWith(QStringLiteral(" 13")),
                 qPrintable(w.seams.messages.shown.first()));
        QVERIFY(w.form->isVisible());
        QCOMPARE(record(), before);
        // The counter typed before is not written either, and the external-number flag is not set.
        QCOMPARE(texts(QStringLiteral("SELECT count(*) FROM rechzwi1")), QStringList{"0"});
        QVERIFY(Modul::g_externe_rnr.isEmpty());
    }

    void savesEveryKindOfField() {
        Window w;
        w.open();
        w.type("o_t_währung", QStringLiteral("€uro"));
        QCOMPARE(w.get("o_t_währung")->text(), QStringLiteral("€uro"));
        // A number followed by text keeps only the number.
        w.type("o_t_plusknr", QStringLiteral(" 5000 Kunden"));
        w.click("o_ch_extknr_jn");
        w.tab(QStringLiteral("Start"));
        w.click("o_o_start_2");
        w.click("o_o_startkunde_1");
        w.tab(QStringLiteral("Firmenkopf-Zeichen"));
        w.type("o_t_firmenkopf3", QStringLiteral("Neue Straße 7"));
        w.click("o_c_ok");
        QCOMPARE(w.form->result(), int(QDialog::Accepted));
        QCOMPARE(setting("o_währung"), QStringLiteral("€uro"));
        QCOMPARE(setting("o_plusknr"), QStringLiteral("5000"));
        QCOMPARE(setting("o_extknr_jn"), QStringLiteral("1"));
        QCOMPARE(setting("o_extrnr_jn"), QStringLiteral("0"));
        QCOMPARE(setting("o_start_tab"), QStringLiteral("2"));
        QCOMPARE(setting("o_startkunde_tab"), QStringLiteral("1"));
        QCOMPARE(setting("o_firmenkopf3"), QStringLiteral("Neue Straße 7"));
        // Stored as 1 after a save, though the test never touches it.
        QCOMPARE(setting("o_dm_euro"), QStringLiteral("1"));
        // The two check boxes also set the global yes/no texts.
        QCOMPARE(Modul::g_externe_knr, QStringLiteral("ja"));
        QCOMPARE(Modul::g_externe_rnr, QStringLiteral("nein"));
    }

    void standardKeepsSecondPageMarginAndBoxes() {
        Window w;
        w.open();
        // Standard is hidden until a tab that has defaults is shown.
        QVERIFY(!w.get<QPushButton>("o_c_standard")->isVisible());
        w.tab(QStringLiteral("Rechnungs-Druck"));
        QVERIFY(w.get<QPushButton>("o_c_standard")->isVisible());
        for (const char* name : {"o_t_rechz", "o_t_rand_o_r", "o_t_rand_o_r2", "o_t_zeilen_kopf_az",
                                 "o_t_zeilen_an_re", "o_t_fussz", "o_t_rand_l_r"})
            w.type(name, QStringLiteral("99"));
        w.click("o_ch_anschrift2");
        w.click("o_ch_leerzeile_jn");
        w.click("o_c_standard");
        QStringList shown;
        for (const char* name : {"o_t_rechz", "o_t_rand_o_r", "o_t_rand_o_r2", "o_t_zeilen_kopf_az",
                                 "o_t_zeilen_an_re", "o_t_fussz", "o_t_rand_l_r"})
            shown << w.get(name)->text();
        // Standard resets six boxes to their defaults and keeps the second-page margin at 99; the
        // two check boxes stay checked.
        QCOMPARE(shown, (QStringList{"58", "0", "99", "3", "3", "63", "5"}));
        QVERIFY(w.get<QCheckBox>("o_ch_anschrift2")->isChecked());
        QVERIFY(w.get<QCheckBox>("o_ch_leerzeile_jn")->isChecked());
        // Standard changes only the window; the database still holds the old second-page margin.
        QCOMPARE(setting("o_rand_o_r2"), QStringLiteral("3")); // nothing written yet

        w.tab(QStringLiteral("Start"));
        w.click("o_o_start_3");
        w.click("o_c_standard");
        // On the Start tab Standard selects the first start option.
        QVERIFY(w.get<QRadioButton>("o_o_start_0")->isChecked());
        w.tab(QStringLiteral("Kopfzeilen"));
        // The button is hidden again on a tab without defaults.
        QVERIFY(!w.get<QPushButton>("o_c_standard")->isVisible());
    }

    void secondPageGraphicFollowsTheFirst() {
        Window w;
        exec(QStringLiteral("UPDATE optionen SET o_grafik_jn = 0, o_grafik2_jn = 1"));
        w.open();
        w.tab(QStringLiteral("Firmenkopf-Grafik"));
        auto* first = w.get<QCheckBox>("o_ch_grafik1");
        auto* second = w.get<QCheckBox>("o_ch_grafik2");
        // A stored second-page graphic without the first shows up unchecked and disabled.
        QVERIFY(!second->isEnabled());
        QVERIFY(!second->isChecked());
        w.click("o_ch_grafik1");
        QVERIFY(second->isEnabled());
        w.click("o_ch_grafik2");
        QVERIFY(second->isChecked());
        // Turning the first graphic off turns the second off and disables it again.
        w.click("o_ch_grafik1");
        QVERIFY(!first->isChecked());
        QVERIFY(!second->isChecked());
        QVERIFY(!second->isEnabled());
    }

    void choosingAGraphic() {
        Window w;
        const QString picture = w.dir.file(QStringLiteral("logo.bmp"));
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        // A file with a picture extension that holds text.
        const QString text = w.dir.file(QStringLiteral("kein-bild.jpg"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kein Bild");
        file.close();
        exec(QStringLiteral("UPDATE optionen SET o_grafik_jn = 1, o_grafik2_jn = 1"));
        w.open();
        w.tab(QStringLiteral("Firmenkopf-Grafik"));

        w.seams.dialogs.files.push(picture);
        w.click("o_c_durchsuchen");
        // The file dialog is opened with the graphic dialog's title.
        QCOMPARE(w.seams.dialogs.titles, QStringList{HeaderGraphic::dialogTitle});
        QCOMPARE(w.get("icon_suchen")->text(), picture);
        auto* preview = w.get<QLabel>("Image1");
        QVERIFY(!preview->pixmap().isNull());
        // The preview is stretched to its box until "o_ch_org" shows the picture at its own size,
        // 30 by 20.
        QVERIFY(preview->hasScaledContents());
        w.click("o_ch_org");
        QVERIFY(!preview->hasScaledContents());
        QCOMPARE(preview->size(), QSize(30, 20));

        // A cancelled dialog keeps the picture chosen before.
        w.seams.dialogs.files.push(QString());
        w.click("o_c_durchsuchen");
        QCOMPARE(w.get("icon_suchen")->text(), picture);

        for (const QString& wrong : {text, w.dir.file(QStringLiteral("fehlt.bmp"))}) {
            w.seams.messages.shown.clear();
            // Toggles the first graphic and toggles it again when it ends unchecked, so it is
            // checked before the second is clicked.
            w.click("o_ch_grafik1");
            if (!w.get<QCheckBox>("o_ch_grafik1")->isChecked())
                w.click("o_ch_grafik1");
            w.click("o_ch_grafik2");
            w.seams.dialogs.files.push(wrong);
            w.click("o_c_durchsuchen");
            // A file that is no picture, or that is missing, gives the same message, empties the
            // path and the preview and turns both graphics off.
            QCOMPARE(w.seams.messages.shown, QStringList{HeaderGraphic::notAPicture});
            QVERIFY(w.get("icon_suchen")->text().isEmpty());
            QVERIFY(preview->pixmap().isNull());
            QVERIFY(!w.get<QCheckBox>("o_ch_grafik1")->isChecked());
            QVERIFY(!w.get<QCheckBox>("o_ch_grafik2")->isChecked());
        }
    }

    void storedGraphicThatNoLongerLoads_data() {
        QTest::addColumn<bool>("exists");
        QTest::newRow("damaged") << true;
        QTest::newRow("gone") << false;
    }
    void storedGraphicThatNoLongerLoads() {
        QFETCH(bool, exists);
        Window w;
        const QString path = w.dir.file(QStringLiteral("logo.gif"));
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A GIF header followed by text, a file that exists but no longer loads.
            file.write("GIF89a kaputt");
        }
        exec(QStringLiteral("UPDATE optionen SET o_grafik_datei = ?"), {path});
        w.open();
        QCOMPARE(w.seams.messages.shown, QStringList{HeaderGraphic::lostMessage(path)});
        // The path stands in quotes between blank lines with CRLF line ends.
        QVERIFY(HeaderGraphic::lostMessage(path).contains(QStringLiteral("\r\n\r\n'") + path +
                                                          QStringLiteral("'\r\n\r\n")));
        QVERIFY(w.get("icon_suchen")->text().isEmpty());
        // The lost path is cleared from the window and from the database.
        QCOMPARE(setting("o_grafik_datei"), QString());
    }

    void positioningWritesThreeFieldsAndOpensTheTestWindow() {
        Window w;
        // A plain dialog registered under the test window's name, so the opener has something to
        // open.
        WindowRegistry::add(QStringLiteral("Drucktest_Form"), [](QWidget* parent) {
            auto dialog = std::make_unique<QDialog>(parent);
            dialog->setObjectName(QStringLiteral("Drucktest_Form"));
            return dialog;
        });
        const QString picture = w.dir.file(QStringLiteral("logo.bmp"));
        QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(picture));
        exec(QStringLiteral(
            "UPDATE optionen SET o_kopf_jn = 1, o_anschriftenzeile_jn = 1, o_fusszeile_jn = 1"));
        w.open();
        w.tab(QStringLiteral("Firmenkopf-Zeichen"));
        w.click("o_ch_firmenkopf");
        w.click("o_ch_anschriftenzeile");
        w.tab(QStringLiteral("Fusszeilen"));
        w.click("o_ch_fusszeile");
        w.tab(QStringLiteral("Firmenkopf-Grafik"));
        w.seams.dialogs.files.push(picture);
        w.click("o_c_durchsuchen");
        // Starting the positioning test writes the unchecked header and address line and the
        // chosen graphic; the footer flag keeps its stored value though it was clicked too.
        w.click("o_c_drucktest");
        // Clears the registration again, so it does not carry over into later tests.
        WindowRegistry::add(QStringLiteral("Drucktest_Form"), {});
        QCOMPARE(w.seams.opener.opened, QStringList{"Drucktest_Form"});
        QCOMPARE(setting("o_kopf_jn"), QStringLiteral("0"));
        QCOMPARE(setting("o_anschriftenzeile_jn"), QStringLiteral("0"));
        QCOMPARE(setting("o_grafik_datei"), picture);
        QCOMPARE(setting("o_fusszeile_jn"), QStringLiteral("1"));
    }

    void vatClasses() {
        Window w;
        w.open();
        w.tab(QStringLiteral("MwSt-Sätze"));
        const QStringList before = ::vatClasses();
        auto* edit = w.get<QWidget>("mw_c_ok");
        // The edit panel is hidden until Neu or Bearbeiten.
        QVERIFY(!edit->isVisible());

        // Abbrechen after Neu adds nothing, and the next class still gets the next number.
        w.click("db_neu_mwst_0");
        QVERIFY(edit->isVisible());
        // While a new class is being edited the grid is disabled and the rate starts at 0.
        QVERIFY(!w.get<QTableView>("DBGrid1")->isEnabled());
        QCOMPARE(w.get("mw_t_satz")->text(), QStringLiteral("0"));
        w.type("mw_t_bezeich", QStringLiteral("Sondersatz"));
        w.click("mw_c_abbr");
        QVERIFY(!edit->isVisible());
        QVERIFY(w.get<QTableView>("DBGrid1")->isEnabled());
        QCOMPARE(::vatClasses(), before);

        // A rate that is no number is refused and nothing is written.
        w.click("db_neu_mwst_0");
        w.type("mw_t_bezeich", QStringLiteral("Sondersatz"));
        w.type("mw_t_satz", QStringLiteral("neunzehn"));
        w.click("mw_c_ok");
        QCOMPARE(w.seams.messages.shown, QStringList{noNumber});
        QCOMPARE(::vatClasses(), before);

        // Without a valid-from date the class applies always.
        w.type("mw_t_satz", QStringLiteral("10,7"));
        w.type("mw_t_satz_alt", QStringLiteral("9"));
        w.click("mw_c_ok");
        QVERIFY(!edit->isVisible());
        // Without a valid-from date the class is stored from 01.01.1900, numbered 4, with the
        // rates written with a point.
        QCOMPARE(::vatClasses(), before + QStringList{"4|Sondersatz|10.7|01.01.1900|9.0"});
        auto* grid = w.get<QTableView>("DBGrid1");
        QCOMPARE(grid->currentIndex().row(), 3);
        // The grid selects the new row and shows its rate with a comma.
        QCOMPARE(grid->model()->index(3, 2).data().toString(), QStringLiteral("10,7"));

        // Bearbeiten by double click, the valid-from date from the calendar.
        QString picked;
        // The calendar is handled when it opens: the year bar is set to 2030, OK is clicked, and
        // the chosen date is read from the global working date.
        w.seams.opener.handlers.push([&](QDialog& calendar) {
            child<QScrollBar>(&calendar, "k_sh_jahr")->setValue(2030);
            QTest::mouseClick(child<QPushButton>(&calendar, "k_c_ok"), Qt::LeftButton);
            picked = Modul::g_arbeitsdatum;
            return calendar.result();
        });
        const QRect first = grid->visualRect(grid->model()->index(0, 1));
        // One click selects the first row and a double click opens it for editing.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, first.center());
        QVERIFY(edit->isVisible());
        QCOMPARE(w.get("mw_t_satz")->text(), QStringLiteral("19"));
        // Clicking the date label opens the calendar.
        QTest::mouseClick(w.get<QLabel>("mw_l_satz_ab"), Qt::LeftButton);
        QCOMPARE(w.seams.opener.opened, QStringList{"Kalender_Form"});
        QVERIFY(picked.endsWith(QStringLiteral(".2030")));
        QCOMPARE(w.get<QLabel>("mw_l_satz_ab")->text(), picked);
        w.click("mw_c_ok");
        // The edited class keeps its name and rates and takes the date picked in the calendar; the
        // grid stays on that row.
        QCOMPARE(::vatClasses().value(0), QStringLiteral("1|Regelsatz|19.0|%1|16.0").arg(picked));
        QCOMPARE(grid->currentIndex().row(), 0);
    }

    void numbersStayBelowHundred_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("ok");
        QTest::newRow("VAT classes") << "aw_mwst"
                                     << "MwSt-Sätze"
                                     << "db_neu_mwst_0"
                                     << "mw_c_ok";
        QTest::newRow("product groups") << "aw_wg"
                                        << "Warengruppen"
                                        << "db_neu_wg_0"
                                        << "wg_c_ok";
    }
    void numbersStayBelowHundred() {
        QFETCH(QString, table);
        QFETCH(QString, tab);
        QFETCH(QString, add);
        QFETCH(QString, ok);
        Window w;
        // Setting the table's sequence to 99 makes 100 the next number.
        exec(QStringLiteral("UPDATE sqlite_sequence SET seq = 99 WHERE name = ?"), {table});
        const QString count = QStringLiteral("SELECT count(*) FROM ") + table;
        const QStringList before = texts(count);
        w.open();
        w.tab(tab);
        w.click(qPrintable(add));
        QCOMPARE(w.seams.messages.shown.size(), 1);
        // Neu is refused with a message naming number 100; the edit panel stays hidden and no row
        // is added.
        QVERIFY(w.seams.messages.shown.first().contains(QStringLiteral("Nummer 100")));
        QVERIFY(!w.get<QWidget>(qPrintable(ok))->isVisible());
        QCOMPARE(texts(count), before);
    }

    void productGroups() {
        Window w;
        w.open();
        w.tab(QStringLiteral("Warengruppen"));
        auto* grid = w.get<QTableView>("DBGrid2");
        // Seven groups to start with.
        QCOMPARE(grid->model()->rowCount(), 7);
        w.click("db_neu_wg_0");
        // Unlike the VAT grid, this grid stays enabled while a new group is edited.
        QVERIFY(grid->isEnabled());
        w.type("wg_t_bezeich", QStringLiteral("Zubehör"));
        w.click("wg_c_abbr");
        QCOMPARE(grid->model()->rowCount(), 7);
        w.click("db_neu_wg_0");
        w.type("wg_t_bezeich", QStringLiteral("Zubehör"));
        w.click("wg_c_ok");
        // The new group gets number 8 and the grid selects it, row 7.
        QCOMPARE(texts(QStringLiteral("SELECT wg_bezeichnung FROM aw_wg WHERE wg_nr = 8")),
                 QStringList{"Zubehör"});
        QCOMPARE(grid->currentIndex().row(), 7);
        // The other button edits the selected group, so number 8 is renamed and no row is added.
        w.click("db_neu_wg_1");
        w.type("wg_t_bezeich", QStringLiteral("Zubehörteile"));
        w.click("wg_c_ok");
        QCOMPARE(texts(QStringLiteral("SELECT wg_bezeichnung FROM aw_wg WHERE wg_nr = 8")),
                 QStringList{"Zubehörteile"});
    }

    void hintPanels_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("begins");
        QTest::newRow("Kopfzeilen") << "Kopfzeilen"
                                    << "o_l_hilfe1"
                                    << "o_p_hilfe1"
                                    << "Kopfzeilen werden direkt";
        QTest::newRow("Schlusstext") << "Schlusstext"
                                     << "o_l_hilfe2"
                                     << "o_p_hilfe2"
                                     << "Schlusstext wird zwischen";
    }
    void hintPanels() {
        QFETCH(QString, tab);
        QFETCH(QString, mark);
        QFETCH(QString, panel);
        QFETCH(QString, begins);
        Window w;
        w.open();
        w.tab(tab);
        auto* hint = w.get<QWidget>(qPrintable(panel));
        QVERIFY(!hint->isVisible());
        // The list of tabs has the focus after the click; the mark is the next stop.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.get<QWidget>(qPrintable(mark)));
        QVERIFY(hint->isVisible());
        const QList<QLabel*> texts = hint->findChildren<QLabel*>();
        // The panel opens with "Hinweis!" and its last label starts with the tab's own hint.
        QCOMPARE(texts.first()->text(), QStringLiteral("Hinweis!"));
        QVERIFY(texts.last()->text().startsWith(begins));
        // Moving the focus on hides the panel.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!hint->isVisible());

        // The mouse over the mark shows the panel; moving on over the frame hides it.
        auto* markWidget = w.get<QWidget>(qPrintable(mark));
        QTest::mouseMove(markWidget, markWidget->rect().center());
        // The panel shows and hides with a delay, hence the waits.
        QTRY_VERIFY(hint->isVisible());
        QWidget* frame = markWidget->parentWidget();
        // A point near the bottom left of the frame around the mark, away from the mark itself.
        QTest::mouseMove(frame, QPoint(4, frame->height() - 4));
        QTRY_VERIFY(!hint->isVisible());
    }

    void openedFromTheMainWindowMenu() {
        Window w;
        PrintingWindows::registerAll();
        Haupt_Form main;
        main.show();
        QApplication::setActiveWindow(&main);
        // The main window is started at 1920 by 1080 before its menu is used.
        main.startUp(QSize(1920, 1080));
        QMenu* menu = main.menuBar()->findChild<QMenu*>(QStringLiteral("mnu_optionen"));
        QVERIFY(menu);
        QString firstTab;
        // Notes which tab the settings window opens on and closes it with Abbrechen.
        w.seams.opener.handlers.push([&](QDialog& window) {
            firstTab = child<QListWidget>(&window, "TabStrip1")->currentItem()->text();
            QTest::mouseClick(child<QPushButton>(&window, "o_c_abbr"), Qt::LeftButton);
            return window.result();
        });
        // The first entry of the options menu opens the settings window on the "Allgemein" tab.
        menu->actions().first()->trigger();
        QCOMPARE(w.seams.opener.opened, QStringList{"Optionen_Form"});
        QCOMPARE(firstTab, QStringLiteral("Allgemein"));
        // Clears the registration again after the test.
        WindowRegistry::add(QStringLiteral("Optionen_Form"), {});
    }
};

QTEST_MAIN(OptionenFormTest)
#include "tst_optionen_form.moc"
