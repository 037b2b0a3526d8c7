// The catalogue windows driven by their controls from the main window and from a catalogue list of their
// own: presets, saving and repositioning, copying, deleting, prices, the numbered choice entries and the
// self-extending units and suppliers.
#include "CatalogueStore.h"
#include "CatalogueWindows.h"
#include "ChoiceEntries.h"
#include "Database.h"
#include "DateText.h"
#include "Haupt_Form.h"
#include "LazyTableModel.h"
#include "Modul.h"
#include "Session.h"
#include "SessionData.h"
#include "Sql.h"
#include "TempProgramDir.h"
#include "TestSeams.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

namespace {

using SessionData::exec;
using SessionData::texts;

// Valid only while a session is open, that is between signIn() and Session::close().
QSqlDatabase& db() {
    return Session::data().db();
}

// Returns the first column of the first row as an int, which fits the count(*) queries used here.
int count(const QString& sql, const QVariantList& values = {}) {
    return Sql::scalar(db(), sql, values).toInt();
}

// Inserts straight with SQL, not through the catalogue windows. Article number, supplier, unit,
// the created and changed stamps and the name "Alt" are all fixed, so the tests can see whether a
// save touched them. VAT class 2 and group 3 are the defaults. Returns lastInsertId, which the
// tests then use as mat_nr.
qint64 insertArticle(const QString& name, double price, int vat = 2, int group = 3) {
    const QSqlQuery insert = Sql::exec(
        db(),
        QStringLiteral(
            "INSERT INTO mat (m_bezeich, m_artikelnr, m_lieferant, m_me, m_ep, m_mwst, m_wg, "
            "m_erfasst, m_geaendert, m_name) VALUES (?, 'A-7', 'Großhandel Süd', 'kg', ?, ?, ?, ?, ?, "
            "'Alt')"),
        {name, price, vat, group, DateText::stampValue(QDateTime(QDate(2020, 1, 2), QTime(3, 4))),
         DateText::stampValue(QDateTime(QDate(2021, 5, 6), QTime(7, 8)))});
    return insert.lastInsertId().toLongLong();
}

// Shows the window as the program would and makes it the active one, so focus changes are real.
void activate(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Puts the focus into a field with a click and types over its text.
void typeInto(QWidget* field, const QString& text) {
    // For a combo box the typing goes into its line edit; a field that is neither fails the test.
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (auto* box = qobject_cast<QComboBox*>(field))
        edit = box->lineEdit();
    QVERIFY(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    // The focus comes with the click's event handling, so the check waits for it.
    QTRY_VERIFY(edit->hasFocus());
    // Select-all followed by Backspace clears the old text, such as "0,00 €", so the typed text
    // replaces it rather than joining it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    typeText(edit, text);
}

void clickOk(QWidget& window) {
    // db_ok is the button that confirms each catalogue window.
    QTest::mouseClick(child<QPushButton>(&window, "db_ok"), Qt::LeftButton);
}

QString euro(const char* amount) {
    return QString::fromLatin1(amount) + QChar(0x00A0) + QChar(0x20AC);
}

// A window beneath the catalogue windows with a catalogue grid of its own, as the document editor has.
struct CatalogueList {
    // The catalogue windows are created with this dialog as their parent and act on its grid. The
    // tests read list.current() to see what they opened or saved.
    QDialog owner;
    QTableView* grid;
    LazyTableModel* model;

    explicit CatalogueList(CatalogueStore::Kind kind) {
        grid = new QTableView(&owner);
        grid->setObjectName(QStringLiteral("DBGrid2"));
        // The model is parented to the grid, so it is deleted with the dialog.
        model = new LazyTableModel(grid);
        const QString table = CatalogueStore::table(kind);
        // Article columns begin with "m_", and the columns of the text tables with "t_".
        const QString prefix =
            kind == CatalogueStore::Kind::Articles ? QStringLiteral("m_") : QStringLiteral("t_");
        // Rows are keyed by rowid and sorted by name with the german_ci collation. The order list
        // names the name's sort-key column and the kind's key field.
        ListSql list;
        list.from = table;
        list.key = table + QStringLiteral(".rowid");
        list.orderBy = table + QLatin1Char('.') + prefix + QStringLiteral("bezeich COLLATE german_ci");
        list.order = {table + QLatin1Char('.') + prefix + QStringLiteral("bezeich_sk"),
                      table + QLatin1Char('.') + CatalogueStore::keyField(kind)};
        model->setQuery(db(), list);
        model->setColumns({{prefix + QStringLiteral("bezeich"), QStringLiteral("Bezeichnung"), {}, {}}});
        grid->setModel(model);
        (new QVBoxLayout(&owner))->addWidget(grid);
    }
    // Rows are in name order, so with "Sand" and "Zement" stored, row 1 is "Zement".
    void select(int row) { grid->setCurrentIndex(model->index(row, 0)); }
    // Takes the current index's text, which is the name from column 0.
    QString current() const { return model->data(grid->currentIndex()).toString(); }
};

// The main window on the catalogue sub-tab, with the catalogue windows registered as the program does.
struct MainWindow {
    // Members are destroyed in reverse order: the window goes first, then the seams, then the
    // temporary directory.
    TempProgramDir dir;
    SeamGuard seams;
    std::unique_ptr<Haupt_Form> form;

    MainWindow() {
        dir.signIn();
        // Registers the windows that the command buttons and WindowRegistry::create open by name.
        CatalogueWindows::registerAll();
    }
    // Opens the main window on tab 2. The sub-tab index picks the catalogue: 0 opens the article
    // window, 1 the service window.
    void open(int subTab) {
        form = std::make_unique<Haupt_Form>();
        form->show();
        QApplication::setActiveWindow(form.get());
        form->startUp(QSize(1920, 1080));
        form->selectTab(2);
        form->findChild<QTabBar*>(QStringLiteral("TabStrip3"))->setCurrentIndex(subTab);
    }
    // Runs a command button with the handler acting on the window it opens.
    void command(int index, std::function<void(QDialog&)> act) {
        seams.opener.handlers.push([act](QDialog& window) {
            activate(window);
            act(window);
            return window.result();
        });
        QTest::mouseClick(child<QPushButton>(form.get(), qPrintable(QStringLiteral("db_neu_%1").arg(index))),
                          Qt::LeftButton);
    }
    QString currentName() {
        // Reads m_bezeich of the main grid's current row from the form's list model.
        auto* grid = child<QTableView>(form.get(), "DBGrid2");
        return form->listModel().value(grid->currentIndex().row(), QStringLiteral("m_bezeich")).toString();
    }
};

} // namespace

class CatalogueTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The VAT entry pads the class to two places and the rate to its own width: class 1 at 16
    // gives " 1|   16 % - Regelsatz". A group without a name gives " ", whose number reads back as
    // 0.
    void numberedEntries_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("number");
        QTest::newRow("class 1 at 16 %")
            << ChoiceEntries::vat(1, Decimal::fromInt(16), QStringLiteral("Regelsatz"))
            << QStringLiteral(" 1|   16 % - Regelsatz") << 1;
        QTest::newRow("class 12, rate with decimals, no name")
            << ChoiceEntries::vat(12, *Decimal::parse(QStringLiteral("7,5")), QString())
            << QStringLiteral("12|  7,5 % -  ") << 12;
        QTest::newRow("group") << ChoiceEntries::group(3, QStringLiteral("Ersatzteile"))
                               << QStringLiteral(" 3|Ersatzteile") << 3;
        QTest::newRow("group without a name")
            << ChoiceEntries::group(4, QString()) << QStringLiteral(" ") << 0;
    }
    void numberedEntries() {
        QFETCH(QString, entry);
        QFETCH(QString, expected);
        QFETCH(int, number);
        // number() must read back the class or group number from each entry.
        QCOMPARE(entry, expected);
        QCOMPARE(ChoiceEntries::number(entry), number);
    }

    // A new article starts with the unit Stück, a price of 0,00 €, VAT class 1 at 19 %, group 1
    // and the signed-in user.
    void newArticleFromTheMainWindow() {
        MainWindow m;
        insertArticle(QStringLiteral("Zement"), 9.5);
        m.open(0);
        const QDateTime opened = QDateTime::currentDateTime();
        m.command(0, [&](QDialog& w) {
            QCOMPARE(w.objectName(), QStringLiteral("Material_Form"));
            QCOMPARE(w.windowTitle(), QStringLiteral("Artikel"));
            QCOMPARE(child<QGroupBox>(&w, "Frame_ok_abbrechen")->title(), QStringLiteral("Neu"));
            QCOMPARE(child<QComboBox>(&w, "m_k_me")->currentText(), QStringLiteral("Stück"));
            QCOMPARE(child<QLineEdit>(&w, "m_t_ep")->text(), euro("0,00"));
            QCOMPARE(child<QComboBox>(&w, "m_k_mwst")->currentText(),
                     QStringLiteral(" 1|   19 % - Regelsatz"));
            QCOMPARE(child<QComboBox>(&w, "m_k_wg")->currentText(), QStringLiteral(" 1|Allgemein"));
            QCOMPARE(child<QLabel>(&w, "L_wer")->text(), Modul::g_benutzer);
            const QString created = child<QLabel>(&w, "L_wann")->text();
            // The time shown is taken when the window opens and is compared here to the minute, so
            // it may match either the time before opening or now, in case the minute turns in
            // between.
            QVERIFY2(created == DateText::stampText(opened) ||
                         created == DateText::stampText(QDateTime::currentDateTime()),
                     qPrintable(created));
            child<QPlainTextEdit>(&w, "m_t_bezeich")->setFocus();
            typeText(child<QPlainTextEdit>(&w, "m_t_bezeich"), QStringLiteral("Abdeckfolie"));
            // The price field offers its whole text for typing over.
            auto* price = child<QLineEdit>(&w, "m_t_ep");
            QTest::keyClick(child<QPlainTextEdit>(&w, "m_t_bezeich"), Qt::Key_Tab);
            QVERIFY(price->hasFocus());
            QTRY_COMPARE(price->selectedText(), euro("0,00"));
            // "1.234,5" is stored as 1234.5: the dot groups thousands and the comma marks the
            // decimals.
            typeInto(price, QStringLiteral("1.234,5"));
            clickOk(w);
        });
        QCOMPARE(m.seams.opener.opened, QStringList{"Material_Form"});
        // The row holds the unit, price, VAT class, group and the user's name, all from the
        // window's presets and typing.
        QCOMPARE(texts(QStringLiteral("SELECT m_me || '/' || m_ep || '/' || m_mwst || '/' || m_wg || '/' || "
                                      "m_name FROM mat WHERE m_bezeich = 'Abdeckfolie'")),
                 QStringList{QStringLiteral("Stück/1234.5/1/1/") + Modul::g_benutzer});
        QVERIFY(!texts(QStringLiteral("SELECT m_erfasst FROM mat WHERE m_bezeich = 'Abdeckfolie'"))
                     .first()
                     .isEmpty());
        // The main window shows the saved article as its current record.
        QCOMPARE(m.currentName(), QStringLiteral("Abdeckfolie"));
    }

    // The copy window shows the original's values; OK writes a second record. The original keeps
    // its stamps and name, and the main grid moves to the new record, whose mat_nr is higher.
    void copyGivesANewRecordAndLeavesTheOriginal() {
        MainWindow m;
        const qint64 original = insertArticle(QStringLiteral("Zement"), 9.5);
        const QStringList before =
            texts(QStringLiteral("SELECT m_erfasst || m_geaendert || m_name FROM mat"));
        m.open(0);
        m.command(3, [](QDialog& w) {
            QCOMPARE(child<QGroupBox>(&w, "Frame_ok_abbrechen")->title(), QStringLiteral("Kopieren"));
            QCOMPARE(child<QLineEdit>(&w, "m_t_ep")->text(), euro("9,50"));
            QCOMPARE(child<QComboBox>(&w, "m_k_wg")->currentText(), QStringLiteral(" 3|Ersatzteile"));
            clickOk(w);
        });
        const QString columns =
            QStringLiteral("m_bezeich || m_artikelnr || m_lieferant || m_me || m_ep || m_mwst || m_wg");
        QCOMPARE(texts(QStringLiteral("SELECT %1 FROM mat ORDER BY mat_nr").arg(columns)),
                 QStringList(2, QStringLiteral("ZementA-7Großhandel Südkg9.523")));
        QCOMPARE(texts(QStringLiteral("SELECT m_erfasst || m_geaendert || m_name FROM mat WHERE mat_nr = ?"),
                       {original}),
                 before);
        auto* grid = child<QTableView>(m.form.get(), "DBGrid2");
        QVERIFY(m.form->listModel().value(grid->currentIndex().row(), QStringLiteral("mat_nr")).toLongLong() >
                original);
    }

    void changeAndDeleteFromTheMainWindow() {
        MainWindow m;
        insertArticle(QStringLiteral("Zement"), 9.5);
        const qint64 sand = insertArticle(QStringLiteral("Sand"), 2);
        m.open(0);
        m.command(1, [](QDialog& w) {
            QCOMPARE(child<QGroupBox>(&w, "Frame_ok_abbrechen")->title(), QStringLiteral("Ändern"));
            QCOMPARE(child<QPlainTextEdit>(&w, "m_t_bezeich")->toPlainText(), QStringLiteral("Sand"));
            // The stamp and name come from insertArticle, which shows that the change window
            // displays the stored values.
            QCOMPARE(child<QLabel>(&w, "L_wann")->text(), QStringLiteral("02.01.2020,  03:04 Uhr"));
            QCOMPARE(child<QLabel>(&w, "L_wer")->text(), QStringLiteral("Alt"));
            // Articles keep their price to the cent, an exact half to the even cent.
            typeInto(child<QLineEdit>(&w, "m_t_ep"), QStringLiteral("2,345"));
            clickOk(w);
        });
        // 2,345 becomes 2.34, the created stamp keeps its year 2020, and the name becomes the user
        // who saved.
        QCOMPARE(
            texts(QStringLiteral("SELECT m_ep || ' ' || substr(m_erfasst, 1, 4) || ' ' || m_name FROM mat "
                                 "WHERE mat_nr = ?"),
                  {sand}),
            QStringList{QStringLiteral("2.34 2020 ") + Modul::g_benutzer});
        QCOMPARE(m.currentName(), QStringLiteral("Sand"));

        // Cancelling drops what was typed.
        m.command(1, [](QDialog& w) {
            typeInto(child<QLineEdit>(&w, "m_t_ep"), QStringLiteral("99"));
            QTest::mouseClick(child<QPushButton>(&w, "db_abbr"), Qt::LeftButton);
        });
        // The cancelled window wrote nothing, so the price is still 2.34.
        QCOMPARE(texts(QStringLiteral("SELECT m_ep FROM mat WHERE mat_nr = ?"), {sand}), QStringList{"2.34"});

        // In the delete window the fields are disabled; OK removes the record, and the main grid
        // moves on to the remaining "Zement".
        m.command(2, [](QDialog& w) {
            QCOMPARE(child<QGroupBox>(&w, "Frame_ok_abbrechen")->title(), QStringLiteral("Löschen"));
            QVERIFY(!child<QLineEdit>(&w, "m_t_ep")->isEnabled());
            QVERIFY(!child<QComboBox>(&w, "m_k_me")->isEnabled());
            clickOk(w);
        });
        QCOMPARE(texts(QStringLiteral("SELECT m_bezeich FROM mat")), QStringList{"Zement"});
        QCOMPARE(m.currentName(), QStringLiteral("Zement"));
    }

    void priceThatIsNoAmountIsRefused_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("article, letters") << "Material_Form"
                                          << "m_t_ep"
                                          << "12,5x";
        QTest::newRow("article, empty") << "Material_Form"
                                        << "m_t_ep"
                                        << "";
        QTest::newRow("service, two commas") << "Leistung_Form"
                                             << "l_t_ep"
                                             << "1,2,3";
    }
    // The window is created straight from the registry, outside the main window. A wrong price
    // shows a message, and the window stays open without being accepted. Neither the article table
    // nor the service table gets a row.
    void priceThatIsNoAmountIsRefused() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        MainWindow m;
        Modul::g_bearbeitungsart = 0;
        std::unique_ptr<QDialog> w = WindowRegistry::create(window, nullptr);
        activate(*w);
        typeInto(w->findChild<QLineEdit*>(field), typed);
        clickOk(*w);
        QCOMPARE(m.seams.messages.shown, QStringList{"Falsche Zeichen bei der Preiseingabe verwendet"});
        QVERIFY(w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM mat")) +
                     count(QStringLiteral("SELECT count(*) FROM leistung")),
                 0);
    }

    // A service keeps the price as typed: 48,125 is stored as 48.125, while an article rounds to
    // the cent. Its price field shows "0,00" without the euro sign.
    void serviceKeepsThePriceAsTyped() {
        MainWindow m;
        m.open(1);
        m.command(0, [](QDialog& w) {
            QCOMPARE(w.objectName(), QStringLiteral("Leistung_Form"));
            QCOMPARE(child<QLineEdit>(&w, "l_t_ep")->text(), QStringLiteral("0,00"));
            QCOMPARE(child<QComboBox>(&w, "l_k_me")->currentText(), QStringLiteral("Stück"));
            child<QPlainTextEdit>(&w, "l_t_bezeich")->setFocus();
            typeText(child<QPlainTextEdit>(&w, "l_t_bezeich"), QStringLiteral("Meisterstunde"));
            typeInto(child<QLineEdit>(&w, "l_t_ep"), QStringLiteral("48,125"));
            clickOk(w);
        });
        QCOMPARE(texts(QStringLiteral("SELECT l_bezeich || ' ' || l_ep || ' ' || l_me FROM leistung")),
                 QStringList{"Meisterstunde 48.125 Stück"});
    }

    void unitsAndSuppliersGrowByWhatIsTyped() {
        MainWindow m;
        Modul::g_bearbeitungsart = 0;
        const QString karton =
            QStringLiteral("SELECT count(*) FROM aw_mengeneinheit WHERE mengeneinheit = ?");
        {
            std::unique_ptr<QDialog> w = WindowRegistry::create(QStringLiteral("Material_Form"), nullptr);
            activate(*w);
            auto* unit = child<QComboBox>(w.get(), "m_k_me");
            typeInto(unit, QStringLiteral("Karton"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Leaving the unit field with Tab adds an unknown unit both to aw_mengeneinheit and to
            // the list.
            QCOMPARE(count(karton, {"Karton"}), 1);
            QVERIFY(unit->findText(QStringLiteral("Karton")) >= 0);
            // Suppliers are cut to their 30 characters.
            auto* supplier = child<QComboBox>(w.get(), "m_k_lieferant");
            typeInto(supplier, QStringLiteral("Baustoffhandel Nord und Süd GmbH & Co. KG"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Return takes the supplier as well; the 41 typed characters are cut to the first 30.
            QCOMPARE(texts(QStringLiteral("SELECT lieferant FROM aw_lieferant")),
                     QStringList{"Baustoffhandel Nord und Süd Gm"});
        }
        std::unique_ptr<QDialog> w = WindowRegistry::create(QStringLiteral("Leistung_Form"), nullptr);
        activate(*w);
        auto* unit = child<QComboBox>(w.get(), "l_k_me");
        // In the service window "kar" is completed to the known "Karton". No row equal to "kar" in
        // any letter case is added.
        typeInto(unit, QStringLiteral("kar"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(count(karton, {"Karton"}), 1);
        QCOMPARE(
            count(QStringLiteral("SELECT count(*) FROM aw_mengeneinheit WHERE mengeneinheit LIKE 'kar'")), 0);
        QCOMPARE(unit->currentText(), QStringLiteral("Karton"));
        // Shift+Del takes the entry chosen last out of the table and the list.
        unit->setFocus();
        QCOMPARE(QApplication::focusWidget(), unit);
        // Shift+Del removes "Karton", the entry chosen last, from both the table and the list,
        // without asking.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(count(karton, {"Karton"}), 0);
        QCOMPARE(unit->findText(QStringLiteral("Karton")), -1);
        QVERIFY(m.seams.messages.shown.isEmpty());
    }

    // With g_katalogmodus "1" the window changes the list's current row. On an empty list no
    // window is created and a message is shown. With "0" it makes a new entry.
    void documentCatalogueVariant() {
        TempProgramDir dir;
        dir.signIn();
        SeamGuard seams;
        CatalogueWindows::registerAll();
        // The main window's action must not steer the document editor's windows.
        Modul::g_bearbeitungsart = 2;

        CatalogueList empty(CatalogueStore::Kind::Articles);
        Modul::g_katalogmodus = QStringLiteral("1");
        QVERIFY(!WindowRegistry::create(QStringLiteral("Material1_Form"), &empty.owner));
        QCOMPARE(seams.messages.shown, QStringList{"Bitte einen Datensatz auswählen!"});

        insertArticle(QStringLiteral("Zement"), 9.5);
        const qint64 sand = insertArticle(QStringLiteral("Sand"), 2);
        CatalogueList list(CatalogueStore::Kind::Articles);
        // Rows are in name order, so row 1 of "Sand" and "Zement" is "Zement".
        list.select(1);
        QCOMPARE(list.current(), QStringLiteral("Zement"));
        {
            std::unique_ptr<QDialog> w =
                WindowRegistry::create(QStringLiteral("Material1_Form"), &list.owner);
            QVERIFY(w);
            QCOMPARE(w->objectName(), QStringLiteral("Material1_Form"));
            QCOMPARE(child<QGroupBox>(w.get(), "Frame_ok_abbrechen")->title(), QStringLiteral("Ändern"));
            QStringList captions;
            for (const QLabel* label : w->findChildren<QLabel*>())
                captions << label->text();
            QVERIFY(captions.contains(QStringLiteral("erfaßt am :")));
            QCOMPARE(child<QPlainTextEdit>(w.get(), "m_t_bezeich")->toPlainText(), QStringLiteral("Zement"));
            QVERIFY(child<QLineEdit>(w.get(), "m_t_ep")->isEnabled());
            activate(*w);
            clickOk(*w);
            // OK with nothing changed still accepts the window.
            QCOMPARE(w->result(), int(QDialog::Accepted));
        }

        // A new article from the catalogue becomes its current entry; the action goes back to change.
        Modul::g_katalogmodus = QStringLiteral("0");
        std::unique_ptr<QDialog> w = WindowRegistry::create(QStringLiteral("Material1_Form"), &list.owner);
        QCOMPARE(child<QGroupBox>(w.get(), "Frame_ok_abbrechen")->title(), QStringLiteral("Neu"));
        activate(*w);
        child<QPlainTextEdit>(w.get(), "m_t_bezeich")->setFocus();
        typeText(child<QPlainTextEdit>(w.get(), "m_t_bezeich"), QStringLiteral("Kies"));
        clickOk(*w);
        QCOMPARE(Modul::g_katalogmodus, QStringLiteral("1"));
        QCOMPARE(list.current(), QStringLiteral("Kies"));
        // The new entry "Kies" is added beside the others; "Sand" is still there.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM mat WHERE mat_nr = ?"), {sand}), 1);
    }

    // g_aufruf picks the table: "vortext" saves into vortexte and "text" into texte. Each text
    // appears only in its own table.
    void textBlocksGoToTheTableOfTheirTab() {
        TempProgramDir dir;
        dir.signIn();
        SeamGuard seams;
        CatalogueWindows::registerAll();
        for (const char* call : {"vortext", "text"}) {
            Modul::g_katalogmodus = QStringLiteral("0");
            Modul::g_aufruf = QString::fromLatin1(call);
            const auto kind = Modul::g_aufruf == QLatin1String("vortext") ? CatalogueStore::Kind::BeforeTexts
                                                                          : CatalogueStore::Kind::AfterTexts;
            CatalogueList list(kind);
            std::unique_ptr<QDialog> w = WindowRegistry::create(QStringLiteral("Textr_Form"), &list.owner);
            QVERIFY(w);
            activate(*w);
            auto* text = child<QPlainTextEdit>(w.get(), "t_t_bezeich");
            text->setFocus();
            typeText(text, QStringLiteral("Zahlbar "));
            // Return in the multi-line field types a line break rather than confirming, as the
            // stored "Zahlbar \nvortext" shows.
            QTest::keyClick(text, Qt::Key_Return);
            typeText(text, QLatin1String(call));
            clickOk(*w);
            QCOMPARE(list.current(), QStringLiteral("Zahlbar \n") + QLatin1String(call));
        }
        QCOMPARE(texts(QStringLiteral("SELECT t_bezeich FROM vortexte")), QStringList{"Zahlbar \nvortext"});
        QCOMPARE(texts(QStringLiteral("SELECT t_bezeich FROM texte")), QStringList{"Zahlbar \ntext"});
    }

    // A record deleted elsewhere is reported first (nothing written) and written again only when asked to.
    void savingARecordDeletedElsewhereWritesItAgain() {
        TempProgramDir dir;
        dir.signIn();
        const qint64 number = insertArticle(QStringLiteral("Zement"), 9.5);
        CatalogueStore::Entry entry = *CatalogueStore::read(db(), CatalogueStore::Kind::Articles, number);
        exec(QStringLiteral("DELETE FROM mat"));
        entry.ep = Decimal::fromInt(11);
        const QDateTime now(QDate(2026, 3, 4), QTime(5, 6));
        // Report gives 0 and writes nothing, so the record still cannot be read.
        QCOMPARE(CatalogueStore::save(db(), CatalogueStore::Kind::Articles, entry, QStringLiteral("Eva"), now,
                                      RecordWrite::IfDeleted::Report),
                 0);
        QVERIFY(!CatalogueStore::read(db(), CatalogueStore::Kind::Articles, number));
        // WriteAgain gives back the same number. The new price is written, the created stamp is
        // kept, the changed stamp is set to now and the name is set to the saving user.
        QCOMPARE(CatalogueStore::save(db(), CatalogueStore::Kind::Articles, entry, QStringLiteral("Eva"), now,
                                      RecordWrite::IfDeleted::WriteAgain),
                 number);
        const CatalogueStore::Entry saved =
            *CatalogueStore::read(db(), CatalogueStore::Kind::Articles, number);
        QCOMPARE(saved.ep, Decimal::fromInt(11));
        QCOMPARE(saved.erfasst, entry.erfasst);
        QCOMPARE(saved.geaendert, DateText::stampValue(now));
        QCOMPARE(saved.name, QStringLiteral("Eva"));
    }
};

QTEST_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
