// The full-text search window driven beside the main window by its controls.
#include "Database.h"
#include "FullTextSearch.h"
#include "Haupt_Form.h"
#include "LazyTableModel.h"
#include "MainWindowWindows.h"
#include "Session.h"
#include "SessionData.h"
#include "Sql.h"
#include "TempProgramDir.h"
#include "TestSeams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QtTest>

namespace {

using SessionData::exec;

// Drives the full-text search window, the non-modal Frage_Form opened from the main window's
// "h_c_suche" button, against four addresses in Bonn, Köln, Köln and Ulm. Fixture stores those
// addresses, blanks a fixed set of address columns, applies each test's extra SQL and starts the
// main window. openSearch then finds the search window among the main window's children and
// activates it. The tests type terms, choose und or oder and the case box, press the search
// button, and read the outcome from the current row of the visible list, the button text and the
// end label. One test drives FullTextSearch::Pass directly with deadlines that have already
// expired.
void activate(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// search is not owned here: it points at a child of the main window, is set by openSearch and
// stays null until then.
struct Fixture {
    TempProgramDir dir;
    SeamGuard seams;
    std::unique_ptr<Haupt_Form> form;
    QDialog* search = nullptr;

    // INSERT statements in extraSql run before the blanking UPDATE, so their records get '' as
    // well. Every other statement runs after it, so a value it sets, such as ad_fax = NULL, is not
    // overwritten with ''.
    explicit Fixture(const QStringList& extraSql = {}) {
        dir.signIn();
        MainWindowWindows::registerAll();
        exec(QStringLiteral(
            "INSERT INTO adressen (ad_nummer, ad_name1, ad_ort, ad_password) VALUES "
            "(1, 'Abel', 'Bonn', 'firma'), (2, 'Müller', 'Köln', 'firma'), (3, 'Schmidt', 'Köln', 'firma'), "
            "(4, 'Zobel', 'Ulm', 'firma')"));
        // The maintenance commands leave no Null in the address fields.
        QStringList columns;
        for (const char* c : {"ad_name2",        "ad_name3",
                              "ad_vorname",      "ad_anrede",
                              "ad_titel",        "ad_briefanrede",
                              "ad_ansprech",     "ad_position",
                              "ad_abteilung",    "ad_strasse",
                              "ad_plz",          "ad_postfach",
                              "ad_land",         "ad_telefon1",
                              "ad_telefon2",     "ad_direkt",
                              "ad_mobil",        "ad_privat",
                              "ad_fax",          "ad_email",
                              "ad_internet",     "ad_kundengruppe",
                              "ad_kategorie",    "ad_kundenart",
                              "ad_zahlweise",    "ad_zahlungstext",
                              "ad_zahlungsziel", "ad_konto1",
                              "ad_blz1",         "ad_bank1",
                              "ad_konto2",       "ad_blz2",
                              "ad_bank2",        "ad_ansprechdurchwahl",
                              "ad_knralt"})
            columns << QString::fromLatin1(c) + QStringLiteral(" = ''");
        // Further records first, changes to them after the fields are filled.
        for (const QString& sql : extraSql)
            if (sql.startsWith(QLatin1String("INSERT")))
                exec(sql);
        // The UPDATE has no WHERE clause, so it sets the listed columns to '' in every record
        // stored so far.
        exec(QStringLiteral("UPDATE adressen SET ") + columns.join(QStringLiteral(", ")));
        for (const QString& sql : extraSql)
            if (!sql.startsWith(QLatin1String("INSERT")))
                exec(sql);
        form = std::make_unique<Haupt_Form>();
        activate(*form);
        form->startUp(QSize(1920, 1080));
    }

    // The search window is found by its object name among the main window's children after the
    // click. It must not be modal, since the tests go on clicking in the main list while it is
    // open.
    void openSearch() {
        QTest::mouseClick(child<QPushButton>(form.get(), "h_c_suche"), Qt::LeftButton);
        search = form->findChild<QDialog*>(QStringLiteral("Frage_Form"));
        QVERIFY(search);
        QVERIFY(!search->isModal());
        activate(*search);
    }
    // Each accessor looks its control up again on every call and needs `search` set by openSearch.
    QComboBox* first() { return child<QComboBox>(search, "s_k_suchbegriff"); }
    QLineEdit* second() { return child<QLineEdit>(search, "f_t_suchbegriff1"); }
    QPushButton* searchButton() { return child<QPushButton>(search, "f_c_ja"); }
    QLabel* endLabel() { return child<QLabel>(search, "f_l_fertig"); }

    // Ctrl+A then Delete clears what the box holds, so the new term replaces an earlier one
    // instead of being appended to it.
    void type(QWidget* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        typeText(box, text);
    }
    // Presses the search button and waits until the pass stops on a record or at the end.
    void press() {
        QTest::mouseClick(searchButton(), Qt::LeftButton);
        QTRY_VERIFY(searchButton()->text() == QLatin1String("Weitersuchen") ||
                    endLabel()->isVisibleTo(search));
    }
    // Of the two list grids, DBGrid2 is used while it is visible in the main window and DBGrid1
    // otherwise.
    QTableView* grid() {
        auto* catalogue = child<QTableView>(form.get(), "DBGrid2");
        return catalogue->isVisibleTo(form.get()) ? catalogue : child<QTableView>(form.get(), "DBGrid1");
    }
    // Reads the field from the main list model at the grid's current row; an empty string means
    // there is no current row.
    QString current(const char* field) {
        const QModelIndex index = grid()->currentIndex();
        return index.isValid() ? form->listModel().value(index.row(), QString::fromLatin1(field)).toString()
                               : QString();
    }
};

} // namespace

class TestFrageForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findsTheRecordWhoseTextHoldsTheTerms_data() {
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QString>("firstTerm");
        QTest::addColumn<QString>("secondTerm");
        QTest::addColumn<bool>("either");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("found"); // ad_name1, empty when the pass ends
        // With the case box unticked "müller" finds Müller; with it ticked it does not, while
        // "Müller" still does.
        QTest::newRow("small letters, case box unticked")
            << QStringList{} << QStringLiteral("müller") << QString() << false << false
            << QStringLiteral("Müller");
        QTest::newRow("small letters, case box ticked")
            << QStringList{} << QStringLiteral("müller") << QString() << false << true << QString();
        QTest::newRow("capitals, case box ticked") << QStringList{} << QStringLiteral("Müller") << QString()
                                                   << false << true << QStringLiteral("Müller");
        // With oder, an empty second term matches every record, so the pass stops on the first
        // one, Abel, although "nirgends" occurs nowhere.
        QTest::newRow("oder with an empty second term")
            << QStringList{} << QStringLiteral("nirgends") << QString() << true << false
            << QStringLiteral("Abel");
        // With und, Müller also lives in Köln but lacks "schm", so the pass goes on to Schmidt.
        QTest::newRow("und needs both terms")
            << QStringList{} << QStringLiteral("köln") << QStringLiteral("schm") << false << false
            << QStringLiteral("Schmidt");
        // Oder is case-blind too: "ULM" finds Zobel in Ulm.
        QTest::newRow("oder takes either term")
            << QStringList{} << QStringLiteral("nirgends") << QStringLiteral("ULM") << true << false
            << QStringLiteral("Zobel");
        // The number with its blank, then the names, without separators between the fields.
        QTest::newRow("fields joined without separators")
            << QStringList{} << QStringLiteral(" 3schmidt") << QString() << false << false
            << QStringLiteral("Schmidt");
        // Zobel's memo is searched although its birth date is Null.
        QTest::newRow("birth date and memo only when they have a value")
            << QStringList{QStringLiteral(
                   "UPDATE adressen SET ad_geburt = NULL, ad_memo = 'Stammkunde' WHERE ad_nummer = 4")}
            << QStringLiteral("stammkunde") << QString() << false << false << QStringLiteral("Zobel");
        // Müller's ad_fax is set to Null after the blanking, and the pass then ends without
        // stopping on Müller.
        QTest::newRow("a Null field hides the record")
            << QStringList{QStringLiteral("UPDATE adressen SET ad_fax = NULL WHERE ad_nummer = 2")}
            << QStringLiteral("müller") << QString() << false << false << QString();
    }
    void findsTheRecordWhoseTextHoldsTheTerms() {
        QFETCH(QStringList, sql);
        QFETCH(QString, firstTerm);
        QFETCH(QString, secondTerm);
        QFETCH(bool, either);
        QFETCH(bool, matchCase);
        QFETCH(QString, found);
        // The extra SQL goes to the Fixture, so it takes effect before the main window starts.
        Fixture f(sql);
        f.openSearch();
        QCOMPARE(f.search->windowTitle(), QStringLiteral("Volltextsuche"));
        // Und is the default choice, so only the oder rows click a radio button.
        QVERIFY(child<QRadioButton>(f.search, "f_o_und")->isChecked());
        f.type(f.first(), firstTerm);
        if (!secondTerm.isEmpty())
            f.type(f.second(), secondTerm);
        if (either)
            QTest::mouseClick(child<QRadioButton>(f.search, "f_o_oder"), Qt::LeftButton);
        if (matchCase)
            QTest::mouseClick(child<QCheckBox>(f.search, "f_check_g_k"), Qt::LeftButton);
        f.press();
        QVERIFY2(f.seams.messages.shown.isEmpty(), qPrintable(f.seams.messages.shown.join('\n')));
        if (found.isEmpty()) {
            QVERIFY(f.endLabel()->isVisibleTo(f.search));
            QCOMPARE(f.endLabel()->text(), QStringLiteral("Alle Datensätze durchsucht !"));
            QCOMPARE(f.searchButton()->text(), QStringLiteral("Suchen"));
        } else {
            QCOMPARE(f.current("ad_name1"), found);
            QCOMPARE(f.searchButton()->text(), QStringLiteral("Weitersuchen"));
        }
    }

    void goesOnAfterTheCurrentRecordAndStartsAgainAfterTheEnd() {
        Fixture f;
        f.openSearch();
        f.type(f.first(), QStringLiteral("köln"));
        f.press();
        // Abel lives in Bonn, so the first press stops on Müller and the next one on Schmidt.
        QCOMPARE(f.current("ad_name1"), QStringLiteral("Müller"));
        f.press();
        QCOMPARE(f.current("ad_name1"), QStringLiteral("Schmidt"));
        // The user moves in the main list; the search goes on from there.
        activate(*f.form);
        // Clicking row 0, Abel, moves the current row there, and the next press starts after it
        // and finds Müller again.
        QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {},
                          f.grid()->visualRect(f.form->listModel().index(0, 0)).center());
        QCOMPARE(f.current("ad_name1"), QStringLiteral("Abel"));
        activate(*f.search);
        f.press();
        QCOMPARE(f.current("ad_name1"), QStringLiteral("Müller"));
        // The first of these presses stops on Schmidt. The second finds no later Köln record and
        // ends the pass, which clears both terms and resets the progress bar.
        f.press();
        f.press();
        QVERIFY(f.endLabel()->isVisibleTo(f.search));
        QCOMPARE(f.first()->currentText(), QString());
        QCOMPARE(f.second()->text(), QString());
        QCOMPARE(child<QProgressBar>(f.search, "ProgressBar1")->value(), 0);
        // The term was kept in the history when it was left.
        QCOMPARE(f.first()->findText(QStringLiteral("köln")), 0);
        // The next press starts again at the first record.
        f.type(f.first(), QStringLiteral("köln"));
        // Typing the same first term again leaves the end label shown.
        QVERIFY(f.endLabel()->isVisibleTo(f.search));
        // Any change of the second term hides the end label.
        f.type(f.second(), QStringLiteral("x"));
        QVERIFY(!f.endLabel()->isVisibleTo(f.search));
        // Backspace removes the "x", which is itself a change. With an empty second term the press
        // searches "köln" again from the first record and stops on Müller.
        QTest::keyClick(f.second(), Qt::Key_Backspace);
        f.press();
        QCOMPARE(f.current("ad_name1"), QStringLiteral("Müller"));
    }

    // A search that goes on past its first slice reads the list in table order and takes the first match
    // after its start in list order: the same record as the walk in list order.
    void searchInSlicesFindsTheNextRecordInListOrder() {
        // Adler and Kaiser are stored fifth and sixth, yet Adler is row 1 of the list, so table
        // order and list order differ.
        Fixture f({QStringLiteral("INSERT INTO adressen (ad_nummer, ad_name1, ad_ort, ad_password) VALUES "
                                  "(5, 'Adler', 'Köln', 'firma'), (6, 'Kaiser', 'Köln', 'firma')")});
        f.form->selectTab(1);
        const ListSql list = f.form->listModel().query();
        // Each call runs one pass after the given list tuple. QDeadlineTimer(0) has already
        // expired, so each next() returns after a single slice, and 100 slices without an end give
        // "endless" instead of hanging.
        const auto search = [&](const QVariantList& after, const QString& term) {
            FullTextSearch::Pass pass(Session::data().db(), list, QStringLiteral("adressen"), after,
                                      {term, QString(), false, false});
            for (int slice = 0; slice < 100; ++slice) {
                // Every slice ends at once: the search goes on in table order.
                const FullTextSearch::Step step = pass.next(QDeadlineTimer(0));
                // The found tuple ends with the value of the last order member, which findRow maps
                // back to a list row so its name can be read.
                if (step.found)
                    return f.form->listModel()
                        .value(f.form->listModel().findRow(list.orderMembers().last(), step.tuple.last()),
                               QStringLiteral("ad_name1"))
                        .toString();
                if (step.ended)
                    return QString();
            }
            return QStringLiteral("endless");
        };
        // Builds a list row's tuple from its hidden columns list_k0, list_k1 and so on, one per
        // order member.
        const auto tupleOf = [&](int row) {
            QVariantList tuple;
            for (int i = 0; i < list.orderMembers().size(); ++i)
                tuple << f.form->listModel().value(row, QStringLiteral("list_k%1").arg(i));
            return tuple;
        };
        QCOMPARE(f.form->listModel().value(1, QStringLiteral("ad_name1")).toString(),
                 QStringLiteral("Adler"));
        // With no start, the first Köln record in list order is Adler, although Müller, number 2,
        // comes first in table order. After Adler (row 1) it is Kaiser, after Kaiser (row 2)
        // Müller, and after row 4 no Köln record is left.
        QCOMPARE(search({}, QStringLiteral("köln")), QStringLiteral("Adler"));
        QCOMPARE(search(tupleOf(1), QStringLiteral("köln")), QStringLiteral("Kaiser"));
        QCOMPARE(search(tupleOf(2), QStringLiteral("köln")), QStringLiteral("Müller"));
        QCOMPARE(search(tupleOf(4), QStringLiteral("köln")), QString());
        QCOMPARE(search({}, QStringLiteral("nirgends")), QString());
    }

    void beforeTextListFindsNothing() {
        Fixture f(
            {QStringLiteral("INSERT INTO vortexte (t_bezeich) VALUES ('Sehr geehrte Damen und Herren'), "
                            "('Wir bieten an')")});
        // Shows the vortexte records in the main list, checked to hold the two stored texts.
        f.form->selectTab(2);
        child<QTabBar>(f.form.get(), "TabStrip3")->setCurrentIndex(2);
        QCOMPARE(f.form->listModel().rowCount(), 2);
        f.openSearch();
        f.type(f.first(), QStringLiteral("e"));
        QTest::mouseClick(child<QRadioButton>(f.search, "f_o_oder"), Qt::LeftButton);
        // Both texts contain "e", yet the pass ends with the term cleared and finds nothing in
        // this list.
        f.press();
        QVERIFY(f.endLabel()->isVisibleTo(f.search));
        QCOMPARE(f.first()->currentText(), QString());
    }

    // In the week view the search walks the appointments of every week, the user's and the firm's, and shows
    // the one it finds selected in its day of the week that holds it.
    void weekViewShowsTheAppointmentFoundInItsWeek() {
        // The two appointments 21 days ahead always fall three weeks after today's Zahnarzt. The
        // third belongs to another user and is marked P.
        const QDate later = QDate::currentDate().addDays(21);
        const QString laterText = later.toString(QStringLiteral("dd.MM.yyyy"));
        Fixture f(
            {QStringLiteral("INSERT INTO termine (t1, t2, t3, t4, t5, t6, t7, t_password, ta_nummer) VALUES "
                            "('Zahnarzt', '%1', '09:00', '', '', 'F', '', 'firma', 0), "
                            "('Steuerberater', '%2', '10:00', '', '', 'F', '', 'firma', 3), "
                            "('Steuer eines anderen', '%2', '11:00', '', '', 'P', '', 'anderer', 0)")
                 .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")), laterText)});
        if (child<QTabBar>(f.form.get(), "TabStrip2")->count() == 4)
            f.form->selectTab(4);
        f.form->selectTab(5);
        QVERIFY(child<QWidget>(f.form.get(), "ht_p_woche")->isVisibleTo(f.form.get()));
        f.openSearch();
        f.type(f.first(), QStringLiteral("steuer"));
        f.press();
        QVERIFY2(f.seams.messages.shown.isEmpty(), qPrintable(f.seams.messages.shown.join('\n')));
        QCOMPARE(f.searchButton()->text(), QStringLiteral("Weitersuchen"));
        // dayOfWeek counts Monday as 1, so the index runs from 0 for Monday to 6 for Sunday; a
        // Wednesday, for example, is checked in ht_l_datum_2 and DBGrid3_2.
        const int day = later.dayOfWeek() - 1;
        // The date label carries a trailing blank.
        QCOMPARE(child<QLabel>(f.form.get(), qPrintable(QStringLiteral("ht_l_datum_%1").arg(day)))->text(),
                 laterText + QLatin1Char(' '));
        auto* grid = child<QTableView>(f.form.get(), qPrintable(QStringLiteral("DBGrid3_%1").arg(day)));
        QVERIFY(grid->currentIndex().isValid());
        QCOMPARE(f.form->dayModel(day).value(grid->currentIndex().row(), QStringLiteral("t1")).toString(),
                 QStringLiteral("Steuerberater"));
        // The found row must be selected, not only current.
        QVERIFY(grid->selectionModel()->isRowSelected(grid->currentIndex().row(), {}));
        // The other user's private appointment is not searched: the pass ends.
        f.press();
        QVERIFY2(f.seams.messages.shown.isEmpty(), qPrintable(f.seams.messages.shown.join('\n')));
        QVERIFY(f.endLabel()->isVisibleTo(f.search));
    }

    void cancelWithoutMatchGoesBackToTheFirstRecord() {
        Fixture f;
        f.openSearch();
        // Moves the current row to row 2, Schmidt, so that cancelling can be seen to go back to
        // row 0.
        QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {},
                          f.grid()->visualRect(f.form->listModel().index(2, 0)).center());
        QCOMPARE(f.current("ad_name1"), QStringLiteral("Schmidt"));
        activate(*f.search);
        QTest::mouseClick(child<QPushButton>(f.search, "f_c_nein"), Qt::LeftButton);
        QCOMPARE(f.current("ad_name1"), QStringLiteral("Abel"));
        // Waits until the window is no longer among the main window's children, so cancelling
        // removes it rather than only hiding it.
        QTRY_VERIFY(!f.form->findChild<QDialog*>(QStringLiteral("Frage_Form")));
    }
};

QTEST_MAIN(TestFrageForm)
#include "tst_frage_form.moc"
