// The lines half of the document editor, driven through the whole editor by its controls: taking over
// catalogue entries, the entry row's rules, changing and deleting lines, alternative and text lines, the
// discounts and the totals, the catalogue browser's selection, sorting, search and commands.
#include "CatalogueBrowser.h"
#include "CatalogueWindows.h"
#include "Database.h"
#include "DateText.h"
#include "DocumentLinesPane.h"
#include "DocumentWindows.h"
#include "Modul.h"
#include "Rechnung_Form.h"
#include "Session.h"
#include "SessionData.h"
#include "Sql.h"
#include "TempProgramDir.h"
#include "TestSeams.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QtTest>

namespace {

using SessionData::exec;
using SessionData::texts;

// Builds the form the total labels and price fields show: the amount, a no-break space, then the
// euro sign. For example, euro("11,25") gives "11,25", U+00A0, "€".
QString euro(const char* amount) {
    return QString::fromLatin1(amount) + QChar(0x00A0) + QChar(0x20AC);
}

// Runs the statement on the signed-in session's database with the values bound in order, and
// returns the id the query reports for the inserted row.
qint64 insert(const QString& sql, const QVariantList& values) {
    return Sql::exec(Session::data().db(), sql, values).lastInsertId().toLongLong();
}

// Adds a catalogue article with supplier 'Süd', unit 'Stück' and group 2. The VAT class defaults
// to 1, which the editor lists as the 19 % rate, and the article number defaults to "A-1".
qint64 article(const QString& name, double price, int vat = 1,
               const QString& number = QStringLiteral("A-1")) {
    return insert(
        QStringLiteral("INSERT INTO mat (m_bezeich, m_artikelnr, m_lieferant, m_me, m_ep, m_mwst, m_wg) "
                       "VALUES (?, ?, 'Süd', 'Stück', ?, ?, 2)"),
        {name, number, price, vat});
}

// Adds a catalogue service with unit 'Std' and group 4. The VAT class defaults to 1.
qint64 service(const QString& name, double price, int vat = 1) {
    return insert(
        QStringLiteral("INSERT INTO leistung (l_bezeich, l_me, l_ep, l_mwst, l_wg) VALUES (?, 'Std', ?, "
                       "?, 4)"),
        {name, price, vat});
}

// The stored lines of an invoice: kind, quantity, price, gp, discount, class, alternative mark and text.
QStringList stored(qint64 number) {
    // coalesce keeps a line without an alternative mark from turning the whole joined string into
    // NULL under SQL's || rule. Rows of kind 'T' are left out; a 'T' row is the only row present
    // after opening before anything is saved. The order by sort, then pos, then rowid is the order
    // in which the lines are expected.
    return texts(
        QStringLiteral("SELECT ml || '|' || menge || '|' || ep || '|' || gp || '|' || z1_rabatt || '|' "
                       "|| mwst || '|' || coalesce(ap_jn, '') || '|' || bezeich FROM rechzwi1 WHERE "
                       "z1r_nr = ? AND ml <> 'T' ORDER BY sort, pos, rowid"),
        {number});
}

// Picks a date in the calendar as the user does: types it into the direct entry, shows it, takes it.
ScriptedOpener::Handler pickDate(const QString& date) {
    // Expects the date as "dd.mm.yyyy". Its three parts go into the day, month and year fields in
    // that order. Each field is selected first so the typed part replaces what the calendar
    // preset. The result is returned so the opener sees whether the calendar was accepted.
    return [date](QDialog& calendar) {
        const QStringList parts = date.split(QLatin1Char('.'));
        const char* fields[] = {"k_t_tag", "k_t_monat", "k_t_jahr"};
        for (int i = 0; i < 3; ++i) {
            auto* field = child<QLineEdit>(&calendar, fields[i]);
            field->selectAll();
            QTest::keyClicks(field, parts[i]);
        }
        child<QAbstractButton>(&calendar, "k_c_zeigen1")->click();
        child<QAbstractButton>(&calendar, "k_c_ok")->click();
        return calendar.result();
    };
}

// The document editor on an invoice of customer 1, new unless a number is given.
struct Pane {
    TempProgramDir dir;
    // The seams record the messages shown and hold the handlers that answer the dialogs the editor
    // opens, so no dialog waits for a real user.
    SeamGuard seams;
    std::unique_ptr<Rechnung_Form> window;
    // Belongs to the current window and is set again by each open(). After the window is reset it
    // points at a destroyed object until then.
    DocumentLinesPane* pane = nullptr;

    // Signs in and registers the catalogue and document windows so the editor can open them by
    // name. It also stores customer 1, whom open() always names as the address of the invoice.
    Pane() {
        dir.signIn();
        CatalogueWindows::registerAll();
        DocumentWindows::registerAll();
        exec(QStringLiteral(
            "INSERT INTO adressen (ad_nummer, ad_name1, ad_firma_privat, ad_password) VALUES (1, "
            "'Müller', 'F', 'firma')"));
    }
    // Closes the editor before the seams and the program directory are torn down.
    ~Pane() { window.reset(); }

    // The editor reads these globals while it is built, so they are set before make_unique. Mode
    // "1" with a number reopens that stored invoice, and mode "0" with an empty number starts a
    // new one. The old window is reset first so only one editor exists at a time.
    void open(qint64 number = 0) {
        window.reset();
        Modul::g_belegart = QStringLiteral("rechnung");
        Modul::g_belegmodus = number ? QStringLiteral("1") : QStringLiteral("0");
        Modul::g_belegnummer = number ? QString::number(number) : QString();
        Modul::g_adressnummer = QStringLiteral("1");
        window = std::make_unique<Rechnung_Form>();
        QVERIFY(window->usable());
        // Key clicks and focus checks only reach the editor once it is the active window, hence
        // the wait.
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        pane = window->linesPane();
    }
    qint64 number() const { return window->documentNumber(); }
    QStringList lines() const { return stored(number()); }
    // The handler is pushed before the click because clicking the date label opens the calendar
    // through the opener, which hands it to pickDate.
    void setDate(const QString& date) {
        seams.opener.handlers.push(pickDate(date));
        QTest::mouseClick(c<QLabel>("r_l_rdatum"), Qt::LeftButton);
    }
    template <typename T> T* c(const char* name) { return child<T>(window.get(), name); }
    QPushButton* rDelete() { return window->findChild<QPushButton*>(QStringLiteral("r_c_rlöschen")); }
    // DBGrid2 lists the catalogue of the selected tab; DBGrid1 lists the lines of the invoice.
    QTableView* catalogue() { return c<QTableView>("DBGrid2"); }
    QTableView* lineGrid() { return c<QTableView>("DBGrid1"); }

    void click(const char* name) { QTest::mouseClick(c<QAbstractButton>(name), Qt::LeftButton); }
    // Clicks the centre of the row's first cell, in viewport coordinates, as the mouse would.
    void clickRow(QTableView* grid, int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 0)).center());
    }
    void doubleClickRow(QTableView* grid, int row) {
        // As the window system delivers it: the first click, then the double-click event.
        const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // Judging by the tests, tab 0 lists articles, 1 services, 2 the texts from vortexte, 3 those
    // from texte, and 4 the invoice options.
    void selectTab(int index) {
        auto* tabs = c<QTabBar>("TabStrip3");
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }
    // Clicks into a field and types over its text.
    void typeInto(const char* name, const QString& text) {
        // Select-all followed by Backspace leaves the field empty before the new text is typed,
        // unlike typeOver, which lets the typed text replace the selection.
        auto* edit = c<QLineEdit>(name);
        QTest::mouseClick(edit, Qt::LeftButton);
        // Focus can arrive after the click has returned, so the check is retried until it holds.
        QTRY_VERIFY(edit->hasFocus());
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        typeText(edit, text);
    }
    // Clicks into a field and types over its selected text (an emptied discount box would become "0").
    void typeOver(const char* name, const QString& text) {
        auto* edit = c<QLineEdit>(name);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTRY_VERIFY(edit->hasFocus());
        edit->selectAll();
        typeText(edit, text);
    }
    QString total(const char* name) { return c<QLabel>(name)->text(); }
    // Clicks into the search field; the keys then go to the widget that has the focus in the editor, as the
    // keyboard delivers them.
    void focusSearch() {
        // suchname is an editable combo box; the click goes to its line edit so the keys that
        // follow reach the search text.
        auto* search = c<QComboBox>("suchname");
        QTest::mouseClick(search->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(search->hasFocus());
        // Both checks make sure the keys typed next stay inside this editor and are not sent to
        // another window.
        QVERIFY(window->isActiveWindow());
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == window.get());
    }
    void typeSearch(const QString& text) {
        focusSearch();
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    void clearSearch() {
        focusSearch();
        // Ctrl+A then Backspace empties the search, as a user would do it from the keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    }
};

} // namespace

class TstDocumentLines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test sets Modul globals such as the document kind or g_katalogmodus, so they are reset
    // before every test.
    void init() { Modul::reset(); }

    void doubleClickOnAnArticleSavesItInPlaceOfTheReservation();
    void entryRowRefusesWhatIsNoNumber_data();
    void entryRowRefusesWhatIsNoNumber();
    void changedLineStaysStoredUntilItsLineOk();
    void alternativeLinesArePrefixedOnceAndLeftOutOfTheSums();
    void textLinesNeverChangeASum();
    void lineDatedBeforeTheNewRateIsTaxedAtTheOldOne();
    void discountChangeReachesEveryLineWhateverTheFilter();
    void discountBoxesHoldNumbers();
    void deletingALineShowsTheSumsOfTheRest();
    void cellChangedInTheGridRecomputesItsAmount();
    void movingTheCatalogueSelectionTakesOverExceptWhereItMustNot();
    void articleNumberIsAppendedOnItsOwnLine();
    void headingClickSortsAndTheSearchUsesThatColumn();
    void emptyCatalogueHasNothingToTakeOver();
    void catalogueCommandsOpenTheEditorVariants();
    void rowHeightDoublesAndHalvesDownToTheStart();
    void optionsTabHidesTheCatalogue();
};

void TstDocumentLines::doubleClickOnAnArticleSavesItInPlaceOfTheReservation() {
    Pane p;
    article(QStringLiteral("Zement"), 12.5);
    // With an article discount of 10 and a service discount of 5, the article box takes 10 from
    // the options as soon as the editor opens.
    exec(QStringLiteral("UPDATE optionen SET o_rabatt_m = 10, o_rabatt_l = 5"));
    p.open();
    QCOMPARE(p.pane->articleDiscount(), QStringLiteral("10"));
    // Before anything is taken over, saving, line OK, the discounts and deleting are all off.
    QVERIFY(!p.c<QPushButton>("db_ok")->isEnabled());
    QVERIFY(!p.c<QPushButton>("r_c_zeile_ok")->isEnabled());
    QVERIFY(!p.c<QGroupBox>("Frame_rabatt")->isEnabled());
    QVERIFY(!p.rDelete()->isEnabled());
    QCOMPARE(p.c<QPushButton>("r_c_rbearbeiten")->text(), QStringLiteral("Rechn.zeile bearbeiten"));
    // The double-click must save exactly one line and report it once.
    QSignalSpy saved(p.pane, &DocumentLinesPane::lineSaved);

    p.doubleClickRow(p.catalogue(), 0);

    // The stored price and gp stay 12,50 undiscounted; the 10 % discount is kept beside them on
    // the line.
    QCOMPARE(p.lines(), QStringList{QStringLiteral("M|1.0|12.5|12.5|10.0|1||Zement")});
    // Checks the rest of the stored line: customer 1, the document date shown, the article's group
    // 2, position 10 and the signed-in user.
    QCOMPARE(
        texts(QStringLiteral("SELECT z1k_nr || '|' || z1_datum || '|' || wg || '|' || pos || '|' || r_name "
                             "FROM rechzwi1")),
        QStringList{QStringLiteral("1|") + p.c<QLabel>("r_l_rdatum")->text() + QStringLiteral("|2|10|") +
                    Modul::g_benutzer});
    QVERIFY(p.c<QPushButton>("db_ok")->isEnabled());
    QCOMPARE(saved.count(), 1);
    // Net is 12,50 less 10 %, which is 11,25, and gross is 11,25 + 2,14 = 13,39.
    QCOMPARE(p.total("r_l_netto_m"), euro("11,25"));
    QCOMPARE(p.total("r_l_netto_l"), euro("0,00"));
    QCOMPARE(p.total("r_l_mwst"), euro("2,14")); // 11,25 × 19 % = 2,1375
    QCOMPARE(p.total("r_l_brutto"), euro("13,39"));
    // The entry row is idle again, the list on its last line, the commands on.
    QCOMPARE(p.c<QLineEdit>("r_t_pos")->text(), QStringLiteral("10"));
    QVERIFY(p.c<QLineEdit>("r_t_mlt")->text().isEmpty());
    QVERIFY(!p.c<QPushButton>("r_c_zeile_ok")->isEnabled());
    QVERIFY(p.c<QGroupBox>("Frame_rabatt")->isEnabled());
    QVERIFY(p.rDelete()->isEnabled());
    QCOMPARE(p.lineGrid()->model()->rowCount(), 1);
    // Column 7 of the line grid shows the undiscounted amount.
    QCOMPARE(p.lineGrid()->model()->index(0, 7).data().toString(), euro("12,50"));
    QCOMPARE(p.pane->state(), DocumentLinesPane::State::Idle);
}

// Four rows: a word as quantity, a price with a stray letter, a position with a letter, and a
// position with decimals, so the position must be a whole number.
void TstDocumentLines::entryRowRefusesWhatIsNoNumber_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("quantity") << "r_t_menge"
                              << "zwei";
    QTest::newRow("price") << "r_t_ep"
                           << "12,5x";
    QTest::newRow("position") << "r_t_pos"
                              << "1a";
    QTest::newRow("position with decimals") << "r_t_pos"
                                            << "10,5";
}

void TstDocumentLines::entryRowRefusesWhatIsNoNumber() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    Pane p;
    article(QStringLiteral("Kies"), 4);
    article(QStringLiteral("Zement"), 12.5);
    p.open();
    // The catalogue lists by name, so row 1 is "Zement", and a single click takes it over as an
    // article line.
    p.clickRow(p.catalogue(), 1);
    QCOMPARE(p.c<QLineEdit>("r_t_mlt")->text(), QStringLiteral("M"));
    p.typeInto(qPrintable(field), text);

    p.click("r_c_zeile_ok");

    // A refused entry keeps what was typed and the description taken over, and leaves line OK on
    // so the user can correct it. Only the 'T' row exists in rechzwi1, so nothing was saved.
    QCOMPARE(p.seams.messages.shown, QStringList{QStringLiteral("Hier muß eine Zahl eingegeben werden")});
    QCOMPARE(p.c<QLineEdit>(qPrintable(field))->text(), text);
    QCOMPARE(p.c<QPlainTextEdit>("r_t_bezeichnung")->toPlainText(), QStringLiteral("Zement"));
    QVERIFY(p.c<QPushButton>("r_c_zeile_ok")->isEnabled());
    QCOMPARE(texts(QStringLiteral("SELECT ml FROM rechzwi1")), QStringList{QStringLiteral("T")});
}

void TstDocumentLines::changedLineStaysStoredUntilItsLineOk() {
    Pane p;
    article(QStringLiteral("Zement"), 12.5);
    p.open();
    p.doubleClickRow(p.catalogue(), 0);
    // The line's entry time is set to an old value, and the pane reloads so it sees that value;
    // the save below must replace it.
    exec(QStringLiteral("UPDATE rechzwi1 SET r_erfasst = '2020-01-01T08:00:00'"));
    p.pane->reloadLines();
    QSignalSpy states(p.pane, &DocumentLinesPane::stateChanged);

    p.click("r_c_rbearbeiten");

    // One state change, into LineBeingChanged, puts the cursor in the quantity field and locks the
    // grid, deleting and saving of the document, while the print frame stays usable.
    QCOMPARE(p.pane->state(), DocumentLinesPane::State::LineBeingChanged);
    QCOMPARE(states.count(), 1);
    QVERIFY(p.c<QLineEdit>("r_t_menge")->hasFocus());
    QCOMPARE(p.c<QLineEdit>("r_t_ep")->text(), euro("12,50"));
    QVERIFY(!p.lineGrid()->isEnabled());
    QVERIFY(!p.rDelete()->isEnabled());
    QVERIFY(!p.c<QPushButton>("db_ok")->isEnabled());
    QVERIFY(p.c<QGroupBox>("Frame_drucken")->isEnabled());
    // Still stored while it is being changed: leaving the editor now loses nothing.
    QCOMPARE(p.lines().size(), 1);

    QTest::keyClicks(p.c<QLineEdit>("r_t_menge"), QStringLiteral("3"));
    p.click("r_c_zeile_ok");

    // 3 × 12,50 gives a gp of 37,50. The discount is 0 because the options set none in this test.
    QCOMPARE(p.lines(), QStringList{QStringLiteral("M|3.0|12.5|37.5|0.0|1||Zement")});
    QVERIFY(texts(QStringLiteral("SELECT r_erfasst FROM rechzwi1")).first() !=
            QStringLiteral("2020-01-01T08:00:00"));
    QVERIFY(p.lineGrid()->isEnabled());
    QCOMPARE(p.total("r_l_netto_m"), euro("37,50"));
}

void TstDocumentLines::alternativeLinesArePrefixedOnceAndLeftOutOfTheSums() {
    Pane p;
    article(QStringLiteral("Zement"), 12.5);
    service(QStringLiteral("Montage"), 40);
    p.open();
    // An article line of 12,50 comes first. Its 19 % VAT is 2,375, rounded to 2,38, and the gross
    // is 14,88.
    p.doubleClickRow(p.catalogue(), 0);
    p.selectTab(1);
    p.click("r_ch_ap");
    p.doubleClickRow(p.catalogue(), 0);
    // The service is saved with ap_jn 'ja' and the prefix in front of its text. Its 40,00 stays
    // out of the service net.
    QCOMPARE(p.lines().last(), QStringLiteral("L|1.0|40.0|40.0|0.0|1|ja|Alternativposition: Montage"));
    QCOMPARE(p.total("r_l_netto_l"), euro("0,00"));
    QCOMPARE(p.total("r_l_mwst"), euro("2,38"));
    QCOMPARE(p.total("r_l_brutto"), euro("14,88"));

    // Saved again as alternative: the prefix is not doubled.
    p.clickRow(p.lineGrid(), 1);
    p.click("r_c_rbearbeiten");
    QVERIFY(p.c<QCheckBox>("r_ch_ap")->isChecked());
    p.click("r_c_zeile_ok");
    QCOMPARE(p.lines().last(), QStringLiteral("L|1.0|40.0|40.0|0.0|1|ja|Alternativposition: Montage"));

    // An article text is cut to the column after the prefix; a service's is refused whole.
    p.selectTab(0);
    // Switching to another tab and back lists the renamed entry. The prefix "Alternativposition: "
    // has 20 characters, so 20 + 250 = 270 is cut to the 255 stored.
    exec(QStringLiteral("UPDATE mat SET m_bezeich = ?"), {QString(250, QLatin1Char('x'))});
    p.selectTab(1);
    p.selectTab(0);
    p.click("r_ch_ap");
    p.doubleClickRow(p.catalogue(), 0);
    QCOMPARE(texts(QStringLiteral("SELECT length(bezeich) FROM rechzwi1 WHERE ml = 'M' AND ap_jn = 'ja'")),
             QStringList{QStringLiteral("255")});
    p.selectTab(1);
    exec(QStringLiteral("UPDATE leistung SET l_bezeich = ?"), {QString(250, QLatin1Char('y'))});
    p.selectTab(0);
    p.selectTab(1);
    p.click("r_ch_ap");
    p.doubleClickRow(p.catalogue(), 0);
    // The 250-character service text is refused with one message, and no line is added: three
    // lines remain, namely the article, the alternative service and the alternative article.
    QCOMPARE(p.seams.messages.shown.size(), 1);
    QVERIFY(p.seams.messages.shown.first().endsWith(QStringLiteral(" 3163")));
    QCOMPARE(p.lines().size(), 3);

    // Saved with the header: the alternative lines are in no sum.
    const qint64 number = p.number();
    QTest::mouseClick(p.c<QPushButton>("db_ok"), Qt::LeftButton);
    // Only the first article counts. The stored sums are material 12,5, labour 0, VAT 2,38 and
    // total 14,88.
    QCOMPARE(texts(QStringLiteral("SELECT mat || '|' || lohn || '|' || mwst || '|' || gesamt FROM rechnung "
                                  "WHERE r_nr = ?"),
                   {number}),
             QStringList{QStringLiteral("12.5|0.0|2.38|14.88")});
}

void TstDocumentLines::textLinesNeverChangeASum() {
    Pane p;
    service(QStringLiteral("Montage"), 40);
    // Two prefix texts and one closing text. The catalogue lists them by name, so on tab 2 row 1
    // is "Wir erlauben uns zu berechnen:".
    exec(QStringLiteral(
        "INSERT INTO vortexte (t_bezeich) VALUES ('Angebot gemäß Besichtigung'), ('Wir erlauben uns "
        "zu berechnen:')"));
    exec(QStringLiteral("INSERT INTO texte (t_bezeich) VALUES ('Zahlbar sofort.')"));
    p.open();
    p.selectTab(1);
    p.doubleClickRow(p.catalogue(), 0);
    const QStringList before{p.total("r_l_netto_m"), p.total("r_l_netto_l"), p.total("r_l_netto"),
                             p.total("r_l_mwst"), p.total("r_l_brutto")};
    p.selectTab(2);
    p.clickRow(p.catalogue(), 1);
    // A text taken over gets kind VT and price 0, and is saved with line OK like any line.
    QCOMPARE(p.c<QLineEdit>("r_t_mlt")->text(), QStringLiteral("VT"));
    QCOMPARE(p.c<QLineEdit>("r_t_ep")->text(), QStringLiteral("0"));
    p.click("r_c_zeile_ok");
    p.selectTab(3);
    p.doubleClickRow(p.catalogue(), 0);

    // The prefix text comes before the service and the closing text after it, although the prefix
    // text was added after the service. Both text lines have VAT class 0 and zero amounts.
    QCOMPARE(p.lines(), (QStringList{QStringLiteral("VT|0.0|0.0|0.0|0.0|0||Wir erlauben uns zu berechnen:"),
                                     QStringLiteral("L|1.0|40.0|40.0|0.0|1||Montage"),
                                     QStringLiteral("NT|0.0|0.0|0.0|0.0|0||Zahlbar sofort.")}));
    QCOMPARE((QStringList{p.total("r_l_netto_m"), p.total("r_l_netto_l"), p.total("r_l_netto"),
                          p.total("r_l_mwst"), p.total("r_l_brutto")}),
             before);
    // 40,00 plus 19 % VAT of 7,60 gives 47,60, both with and without the text lines.
    QCOMPARE(before.last(), euro("47,60"));
}

void TstDocumentLines::lineDatedBeforeTheNewRateIsTaxedAtTheOldOne() {
    Pane p;
    article(QStringLiteral("Zement"), 100);
    p.open();
    // With a document date of 29.12.2006, 100,00 is taxed at 16 %, giving 16,00.
    p.setDate(QStringLiteral("29.12.2006"));
    p.doubleClickRow(p.catalogue(), 0);
    QCOMPARE(p.total("r_l_mwst"), euro("16,00"));
    // A new document date moves every line to the rate of that date.
    p.setDate(QStringLiteral("02.01.2007"));
    p.doubleClickRow(p.catalogue(), 0);
    QCOMPARE(p.total("r_l_mwst"), euro("38,00"));

    // The date change itself shows the old rate at once; saved so, and opened again, the panel shows what
    // was stored.
    p.setDate(QStringLiteral("29.12.2006"));
    QCOMPARE(p.total("r_l_mwst"), euro("32,00"));
    const qint64 number = p.number();
    QTest::mouseClick(p.c<QPushButton>("db_ok"), Qt::LeftButton);
    QCOMPARE(texts(QStringLiteral("SELECT mat || '|' || mwst || '|' || gesamt FROM rechnung WHERE r_nr = ?"),
                   {number}),
             QStringList{QStringLiteral("200.0|32.0|232.0")});
    p.open(number);
    QCOMPARE(p.total("r_l_mwst"), euro("32,00"));
    QCOMPARE(p.total("r_l_brutto"), euro("232,00"));
}

void TstDocumentLines::discountChangeReachesEveryLineWhateverTheFilter() {
    Pane p;
    // The article has VAT class 3; the gross below equals its net, so this class adds no tax here.
    article(QStringLiteral("Zement"), 10.01, 3);
    service(QStringLiteral("Montage"), 40);
    p.open();
    p.doubleClickRow(p.catalogue(), 0);
    p.selectTab(1);
    p.doubleClickRow(p.catalogue(), 0);
    // The material filter lists only the article line, while the service line is still stored.
    p.click("r_o_material");
    QCOMPARE(p.lineGrid()->model()->rowCount(), 1);
    QSignalSpy states(p.pane, &DocumentLinesPane::stateChanged);

    // The first click starts the discount change. It renames the button to OK and turns off the
    // catalogue commands, the search and deleting; the second click ends it.
    p.click("r_c_rabatt");
    QCOMPARE(p.c<QPushButton>("r_c_rabatt")->text(), QStringLiteral("OK"));
    QCOMPARE(p.pane->state(), DocumentLinesPane::State::DiscountsBeingChanged);
    QVERIFY(p.c<QLineEdit>("r_t_rabatt_m")->isEnabled());
    QVERIFY(!p.c<QPushButton>("db_neu_rech_0")->isEnabled());
    QVERIFY(!p.c<QComboBox>("suchname")->isEnabled());
    QVERIFY(!p.rDelete()->isEnabled());
    p.typeOver("r_t_rabatt_m", QStringLiteral("5"));
    p.typeOver("r_t_rabatt_l", QStringLiteral("12,5"));
    p.click("r_c_rabatt");

    QCOMPARE(p.c<QPushButton>("r_c_rabatt")->text(), QStringLiteral("Rabatt bearbeiten"));
    QVERIFY(!p.c<QLineEdit>("r_t_rabatt_m")->isEnabled());
    QVERIFY(p.c<QPushButton>("db_neu_rech_0")->isEnabled());
    QCOMPARE(p.pane->state(), DocumentLinesPane::State::Idle);
    QCOMPARE(states.count(), 2);
    // Both lines get the new discount, including the service line the filter hides.
    QCOMPARE(texts(QStringLiteral("SELECT ml || z1_rabatt FROM rechzwi1 ORDER BY sort")),
             (QStringList{QStringLiteral("M5.0"), QStringLiteral("L12.5")}));
    // Over the listed article line only, rounded as after a discount change: 10,01 − round2(50,05) / 100.
    QCOMPARE(p.total("r_l_netto_m"), euro("9,51"));
    QCOMPARE(p.c<QLabel>("r_l_netto_m")->text(), euro("9,51"));
    // The service total is 0 because the totals cover only the listed article line.
    QCOMPARE(p.total("r_l_netto_l"), euro("0,00"));
    QCOMPARE(p.total("r_l_brutto"), euro("9,51"));
}

void TstDocumentLines::discountBoxesHoldNumbers() {
    Pane p;
    article(QStringLiteral("Zement"), 12.5);
    // The service discount of 3 from the options shows once a line is taken over.
    exec(QStringLiteral("UPDATE optionen SET o_rabatt_l = 3"));
    p.open();
    p.doubleClickRow(p.catalogue(), 0);
    QCOMPARE(p.pane->serviceDiscount(), QStringLiteral("3"));
    p.click("r_c_rabatt");
    QVERIFY(!p.c<QPushButton>("db_ok")->isEnabled());
    QVERIFY(!p.c<QGroupBox>("Frame_drucken")->isEnabled());
    // A letter in the box leaves "0". "7," is kept as a decimal still being typed, and adding "%"
    // to it turns the box back to "0".
    p.typeOver("r_t_rabatt_m", QStringLiteral("x"));
    QCOMPARE(p.pane->articleDiscount(), QStringLiteral("0"));
    p.typeOver("r_t_rabatt_l", QStringLiteral("7,"));
    QCOMPARE(p.pane->serviceDiscount(), QStringLiteral("7,")); // a decimal being typed
    QTest::keyClicks(p.c<QLineEdit>("r_t_rabatt_l"), QStringLiteral("%"));
    QCOMPARE(p.pane->serviceDiscount(), QStringLiteral("0"));
}

void TstDocumentLines::deletingALineShowsTheSumsOfTheRest() {
    Pane p;
    article(QStringLiteral("Zement"), 12.5);
    service(QStringLiteral("Montage"), 40);
    // Articles get 10 % discount and services none. Two article lines and one service line are
    // saved, and row 2 of the line grid, the service, is deleted.
    exec(QStringLiteral("UPDATE optionen SET o_rabatt_m = 10, o_rabatt_l = 0"));
    p.open();
    p.doubleClickRow(p.catalogue(), 0);
    p.doubleClickRow(p.catalogue(), 0);
    p.selectTab(1);
    p.doubleClickRow(p.catalogue(), 0);
    p.clickRow(p.lineGrid(), 2);
    QTest::mouseClick(p.rDelete(), Qt::LeftButton);

    // The panel shows at once what saving stores for the two discounted articles left.
    QCOMPARE(p.lines().size(), 2);
    // Net is 2 × 12,50 less 10 %, which is 22,50. VAT is 22,50 × 19 % = 4,275, rounded to 4,28,
    // and the gross is 26,78.
    QCOMPARE(p.total("r_l_netto_m"), euro("22,50"));
    QCOMPARE(p.total("r_l_netto_l"), euro("0,00"));
    QCOMPARE(p.total("r_l_netto"), euro("22,50"));
    QCOMPARE(p.total("r_l_mwst"), euro("4,28"));
    QCOMPARE(p.total("r_l_brutto"), euro("26,78"));
    // After the delete the selection moves to the first remaining line.
    QCOMPARE(p.lineGrid()->currentIndex().row(), 0);

    QTest::mouseClick(p.rDelete(), Qt::LeftButton);
    QTest::mouseClick(p.rDelete(), Qt::LeftButton);
    QCOMPARE(p.lines().size(), 0);
    QCOMPARE(p.total("r_l_brutto"), euro("0,00"));
    // Once the invoice has no line left, a further delete only shows a message.
    QTest::mouseClick(p.rDelete(), Qt::LeftButton);
    QCOMPARE(p.seams.messages.shown, QStringList{QStringLiteral("Es ist noch kein Datensatz vorhanden!")});
}

void TstDocumentLines::cellChangedInTheGridRecomputesItsAmount() {
    Pane p;
    article(QStringLiteral("Zement"), 12.5);
    p.open();
    p.doubleClickRow(p.catalogue(), 0);
    QTableView* grid = p.lineGrid();
    // Typing into a clicked cell opens an editor that takes the focus, so Return goes to that
    // editor and commits the value.
    const auto typeIntoCell = [&](int column, const QString& text) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, column)).center());
        QTest::keyClicks(grid, text);
        QVERIFY(QApplication::focusWidget() != grid);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    typeIntoCell(2, QStringLiteral("4"));
    // The commit can land after Return, so the check is retried. Column 2 is the quantity: 4 ×
    // 12,50 gives a gp of 50,00.
    QTRY_COMPARE(p.lines(), QStringList{QStringLiteral("M|4.0|12.5|50.0|0.0|1||Zement")});
    QCOMPARE(p.total("r_l_netto_m"), euro("50,00"));

    typeIntoCell(6, QStringLiteral("x"));
    // A letter in column 6 is refused with the number message, and the stored line is unchanged.
    QTRY_COMPARE(p.seams.messages.shown, QStringList{QStringLiteral("Hier muß eine Zahl eingegeben werden")});
    QCOMPARE(p.lines(), QStringList{QStringLiteral("M|4.0|12.5|50.0|0.0|1||Zement")});
}

void TstDocumentLines::movingTheCatalogueSelectionTakesOverExceptWhereItMustNot() {
    Pane p;
    article(QStringLiteral("Zement"), 12.5);
    article(QStringLiteral("Sand"), 3);
    article(QStringLiteral("Schotter"), 4);
    p.open();
    // Opening selects the first entry without taking it over.
    QVERIFY(p.c<QLineEdit>("r_t_mlt")->text().isEmpty());
    QCOMPARE(p.catalogue()->currentIndex().row(), 0);

    p.clickRow(p.catalogue(), 2);
    QCOMPARE(p.c<QPlainTextEdit>("r_t_bezeichnung")->toPlainText(), QStringLiteral("Zement"));
    QCOMPARE(p.c<QLineEdit>("r_t_menge")->text(), QStringLiteral("1"));
    QCOMPARE(p.c<QLineEdit>("r_t_me")->text(), QStringLiteral("Stück"));
    QCOMPARE(p.c<QComboBox>("m_k_mwst")->currentText(), QStringLiteral(" 1|   19 % - Regelsatz"));
    QVERIFY(p.c<QPushButton>("r_c_zeile_ok")->isEnabled());
    // A single click on row 2 takes Zement over into the entry row with quantity 1, its unit and
    // its VAT class, without saving.
    QCOMPARE(p.pane->state(), DocumentLinesPane::State::LineTaken);

    // While a search is under way the selection moves without taking over, until the next click.
    p.typeSearch(QStringLiteral("s"));
    // "s" keeps Sand and Schotter, so the search ignores case.
    QCOMPARE(p.catalogue()->model()->rowCount(), 2);
    QTest::keyClick(p.catalogue(), Qt::Key_Down);
    QCOMPARE(p.c<QPlainTextEdit>("r_t_bezeichnung")->toPlainText(), QStringLiteral("Zement"));
    p.clickRow(p.catalogue(), 0);
    QCOMPARE(p.c<QPlainTextEdit>("r_t_bezeichnung")->toPlainText(), QStringLiteral("Sand"));

    // After a new or copy command, until the catalogue window saves.
    Modul::g_katalogmodus = QStringLiteral("0");
    p.clickRow(p.catalogue(), 1);
    QCOMPARE(p.c<QPlainTextEdit>("r_t_bezeichnung")->toPlainText(), QStringLiteral("Sand"));
    Modul::g_katalogmodus = QStringLiteral("1");
    p.clickRow(p.catalogue(), 0);
    p.clickRow(p.catalogue(), 1);
    QCOMPARE(p.c<QPlainTextEdit>("r_t_bezeichnung")->toPlainText(), QStringLiteral("Schotter"));
    // Only the 'T' row exists in rechzwi1, so taking over never saved a line.
    QCOMPARE(texts(QStringLiteral("SELECT ml FROM rechzwi1")), QStringList{QStringLiteral("T")});
}

void TstDocumentLines::articleNumberIsAppendedOnItsOwnLine() {
    Pane p;
    // A 230-character name with a 20-character article number.
    article(QString(230, QLatin1Char('z')), 1, 1, QStringLiteral("1234567890ABCDEFGHIJ"));
    p.open();
    p.click("r_ch_artikelnr");
    p.doubleClickRow(p.catalogue(), 0);
    const QString text = texts(QStringLiteral("SELECT bezeich FROM rechzwi1")).value(0);
    // 225 + 1 + 13 + 16 = 255 characters in all: the name is shortened and the number keeps its
    // first 16 characters.
    QCOMPARE(text, QString(225, QLatin1Char('z')) + QStringLiteral("\nArtikel-Nr.: 1234567890ABCDEF"));
    QVERIFY(p.c<QCheckBox>("r_ch_artikelnr")->isVisible());
    p.selectTab(1);
    // The article-number box is shown only on the article tab.
    QVERIFY(!p.c<QCheckBox>("r_ch_artikelnr")->isVisible());
}

void TstDocumentLines::headingClickSortsAndTheSearchUsesThatColumn() {
    Pane p;
    article(QStringLiteral("Zement"), 12.5, 1, QStringLiteral("B-2"));
    article(QStringLiteral("Sand"), 3, 1, QStringLiteral("C-3"));
    article(QStringLiteral("Kies"), 4, 1, QStringLiteral("A-1"));
    p.open();
    QTableView* grid = p.catalogue();
    const auto names = [&] {
        QStringList shown;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            shown << grid->model()->index(row, 0).data().toString();
        return shown;
    };
    QCOMPARE(names(),
             (QStringList{QStringLiteral("Kies"), QStringLiteral("Sand"), QStringLiteral("Zement")}));
    QHeaderView* header = grid->horizontalHeader();
    // Clicks are placed 5 pixels into a heading section, in header viewport coordinates. Section 6
    // orders the three articles as Sand, Kies, Zement.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(6) + 5, header->height() / 2));
    QCOMPARE(names(),
             (QStringList{QStringLiteral("Sand"), QStringLiteral("Kies"), QStringLiteral("Zement")}));
    // Section 1 orders them by article number, A-1, B-2 and C-3, and becomes the remembered
    // column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    QCOMPARE(names(),
             (QStringList{QStringLiteral("Kies"), QStringLiteral("Zement"), QStringLiteral("Sand")}));
    QCOMPARE(CatalogueBrowser::rememberedColumn(), 1);

    auto* search = p.c<QComboBox>("suchname");
    // The search looks in the remembered column and ignores case, so "b-" finds B-2. Typing on to
    // "b-2x" finds nothing.
    p.typeSearch(QStringLiteral("b-"));
    QCOMPARE(names(), QStringList{QStringLiteral("Zement")});
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2x"));
    QCOMPARE(names(), QStringList());
    p.clearSearch();
    QCOMPARE(names().size(), 3);

    // A remembered column that the service catalogue does not have leaves it as it is.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(6) + 5, header->height() / 2));
    service(QStringLiteral("Montage"), 40);
    p.selectTab(1);
    p.typeSearch(QStringLiteral("zzz"));
    // The only service stays listed although nothing begins with "zzz".
    QCOMPARE(grid->model()->rowCount(), 1);
    // x = 5 lies in the first section, so the remembered column becomes 0.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(5, header->height() / 2));
    QCOMPARE(CatalogueBrowser::rememberedColumn(), 0);

    // Leaving the field keeps its text in the sorted list, unless an entry already begins with it.
    const auto leaveWith = [&](const QString& text) {
        p.clearSearch();
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton);
        QTRY_VERIFY(!search->hasFocus());
    };
    leaveWith(QStringLiteral("Mon"));
    const int kept = search->count();
    QVERIFY(search->findText(QStringLiteral("Mon")) >= 0);
    leaveWith(QStringLiteral("mo"));
    // "mo" adds nothing, since the list already holds an entry beginning with it; "Ab" is added
    // and sorts first.
    QCOMPARE(search->count(), kept);
    leaveWith(QStringLiteral("Ab"));
    QCOMPARE(search->count(), kept + 1);
    QCOMPARE(search->itemText(0), QStringLiteral("Ab"));
}

void TstDocumentLines::emptyCatalogueHasNothingToTakeOver() {
    Pane p;
    p.open();
    // No article exists, so the clicks land on the empty grid. The double-click only shows a
    // message and saves no line.
    QTest::mouseClick(p.catalogue()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseDClick(p.catalogue()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(p.seams.messages.shown, QStringList{QStringLiteral("Kein passender Datensatz vorhanden")});
    QCOMPARE(texts(QStringLiteral("SELECT ml FROM rechzwi1")), QStringList{QStringLiteral("T")});
}

void TstDocumentLines::catalogueCommandsOpenTheEditorVariants() {
    Pane p;
    article(QStringLiteral("Zement"), 12.5);
    p.open();
    QCOMPARE(p.c<QPushButton>("db_neu_rech_1")->text(), QStringLiteral("Artikeldaten &bearbeiten"));
    QString mode;
    // Records which catalogue mode the window sees while it is open, then closes it unchanged.
    p.seams.opener.handlers.push([&](QDialog& w) {
        mode = Modul::g_katalogmodus;
        return QDialog::Rejected;
    });
    p.click("db_neu_rech_3");
    QCOMPARE(p.seams.opener.opened, QStringList{QStringLiteral("Material1_Form")});
    // The copy command opens the article window with mode "3".
    QCOMPARE(mode, QStringLiteral("3"));

    p.selectTab(3);
    QCOMPARE(p.c<QPushButton>("db_neu_rech_0")->text(), QStringLiteral("&Neuen Nachtext erfassen"));
    // A change without an entry: the window refuses to open.
    p.click("db_neu_rech_1");
    // The closing-text catalogue is empty, so changing has no entry to open. Only a message is
    // shown and no second window opens.
    QCOMPARE(p.seams.messages.shown, QStringList{QStringLiteral("Bitte einen Datensatz auswählen!")});
    QCOMPARE(p.seams.opener.opened.size(), 1);

    // A new text saved in the window becomes current without being taken over.
    p.seams.opener.handlers.push([&](QDialog& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        auto* text = child<QPlainTextEdit>(&w, "t_t_bezeich");
        text->setFocus();
        typeText(text, QStringLiteral("Vielen Dank"));
        QTest::mouseClick(child<QPushButton>(&w, "db_ok"), Qt::LeftButton);
        return w.result();
    });
    p.click("db_neu_rech_0");
    QCOMPARE(p.seams.opener.opened.last(), QStringLiteral("Textr_Form"));
    // The saved text becomes the current catalogue entry, but the entry row stays empty and the
    // catalogue mode is back to "1".
    QCOMPARE(p.catalogue()->currentIndex().data().toString(), QStringLiteral("Vielen Dank"));
    QVERIFY(p.c<QLineEdit>("r_t_mlt")->text().isEmpty());
    QCOMPARE(Modul::g_katalogmodus, QStringLiteral("1"));
}

void TstDocumentLines::rowHeightDoublesAndHalvesDownToTheStart() {
    Pane p;
    p.open();
    // Each pair is a grid and the spin box that sets its row height.
    for (auto [grid, control] : {std::pair{"DBGrid1", "UpDown2"}, {"DBGrid2", "UpDown1"}}) {
        QHeaderView* rows = p.c<QTableView>(grid)->verticalHeader();
        const int start = rows->defaultSectionSize();
        auto* upDown = p.c<QSpinBox>(control);
        upDown->setFocus();
        QTest::keyClick(upDown, Qt::Key_Up);
        QCOMPARE(rows->defaultSectionSize(), start * 2);
        QTest::keyClick(upDown, Qt::Key_Down);
        // Two steps down after one up end at the starting height: the first halves it back, and
        // the second stops there.
        QTest::keyClick(upDown, Qt::Key_Down);
        QCOMPARE(rows->defaultSectionSize(), start);
    }
}

void TstDocumentLines::optionsTabHidesTheCatalogue() {
    Pane p;
    article(QStringLiteral("Zement"), 12.5);
    p.open();
    auto* tabs = p.c<QTabBar>("TabStrip3");
    // The fifth tab holds the options of this invoice. Selecting it hides the catalogue and turns
    // off its commands and the search, and tab 0 brings them back.
    QCOMPARE(tabs->count(), 5);
    QCOMPARE(tabs->tabText(4), QStringLiteral(" Optionen für diese Rechnung "));
    p.selectTab(4);
    QVERIFY(p.c<QWidget>("r_ch_pdruck")->isVisible());
    QVERIFY(!p.catalogue()->isVisible());
    QVERIFY(!p.c<QPushButton>("db_neu_rech_0")->isEnabled());
    QVERIFY(!p.c<QComboBox>("suchname")->isEnabled());
    p.selectTab(0);
    QVERIFY(p.catalogue()->isVisible());
    QVERIFY(p.c<QComboBox>("suchname")->isEnabled());
}

// Builds the application object the widgets need and runs each test slot, with init before each
// one.
QTEST_MAIN(TstDocumentLines)
#include "tst_document_lines.moc"
