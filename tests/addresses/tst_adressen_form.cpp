// The address editor and the postal-code window driven by their controls: modes, saving, deleting and
// cancelling, the birthday, the choice lists, the document list and its buttons, and the postal codes.
#include "AddressRules.h"
#include "AddressWindows.h"
#include "Adressen_Form.h"
#include "Database.h"
#include "DateDrop.h"
#include "DateText.h"
#include "DocumentStore.h"
#include "Modul.h"
#include "PLZORT_Form.h"
#include "Session.h"
#include "SessionData.h"
#include "Sql.h"
#include "TempProgramDir.h"
#include "TestSeams.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlRecord>
#include <QTabBar>
#include <QTableView>
#include <QtTest>

namespace {

// Expected whenever a command needs a selected record and there is none. The document buttons and
// the postal-code commands both show it.
const QString noRecord = QStringLiteral("Es ist noch kein Datensatz vorhanden!");
// Asked on cancelling a new or a copied customer; cancel() expects it once for those modes and not
// at all for change or delete.
const QString discardQuestion =
    QStringLiteral("Sollen wirklich alle Kunden- und Rechnungsdaten verworfen werden ?");
// Read once when the tests start; the year-filter test builds its document dates and the bounds of
// its year list from it.
const int thisYear = QDate::currentDate().year();

// Every query here runs on the data file of the signed-in session, which is the same connection
// the windows under test use.
QSqlDatabase& db() {
    return Session::data().db();
}

using SessionData::exec;
using SessionData::texts;

// The table name is joined into the statement text, so callers pass only fixed table names and
// never user text.
int count(const QString& table) {
    return Sql::scalar(db(), QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

QString dateText(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// German currency: the amount, a non-breaking space and the euro sign.
QString euro(const char* amount) {
    // The amount is taken as given, so callers must already write it with the German separators
    // the labels use, e.g. "1.120,50".
    return QString::fromLatin1(amount) + QChar(0x00A0) + QChar(0x20AC);
}

// The stored row of an address, column by column.
QVariantMap address(qint64 number) {
    // Loads one address by its internal number. The number is bound rather than joined into the
    // statement.
    QSqlQuery row = Sql::exec(db(), QStringLiteral("SELECT * FROM adressen WHERE ad_nummer = ?"), {number});
    QVariantMap values;
    // When no row has that number the map stays empty; tests use isEmpty() on it to prove a
    // deletion or a discarded placeholder.
    if (row.next())
        for (int i = 0; i < row.record().count(); ++i)
            values.insert(row.record().fieldName(i), row.value(i));
    return values;
}

qint64 insertAddress(const QVariantMap& fields) {
    // One placeholder per field. QVariantMap keeps its keys sorted, and keys() and values() walk
    // that same order, so each column name lines up with its bound value.
    QStringList marks(fields.size(), QStringLiteral("?"));
    exec(QStringLiteral("INSERT INTO adressen (%1) VALUES (%2)")
             .arg(fields.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
         fields.values());
    // The highest number is taken as the new row's number, which holds because the tests insert
    // rows one after another and read the number right away.
    return Sql::scalar(db(), QStringLiteral("SELECT max(ad_nummer) FROM adressen")).toLongLong();
}

// A private customer of the signed-in user (empty password) with a history.
QVariantMap mueller() {
    // The lower-case "p" is shown as private and stored as "P" by a copy. A query lock of 1 shows
    // checked. "Alt" as last editor is replaced by the signed-in user on saving.
    return {{"ad_name1", "Müller"},
            {"ad_vorname", "Hans"},
            {"ad_knralt", "K-1"},
            {"ad_anrede", "Herr"},
            {"ad_titel", "Dr."},
            {"ad_briefanrede", "Sehr geehrter Herr"},
            {"ad_strasse", "Hauptstraße 5"},
            {"ad_plz", "80331"},
            {"ad_ort", "München"},
            {"ad_geburt", "12.02.1970"},
            {"ad_kundengruppe", "Stammkunde"},
            {"ad_kategorie", "A-Kunde"},
            {"ad_kundenart", "Geschäftskunde"},
            {"ad_zahlweise", "Bar"},
            {"ad_memo", "Ruft gern an"},
            {"ad_memo_jn", "Ja"},
            {"ad_abfragesperre", 1},
            {"ad_firma_privat", "p"},
            {"ad_password", ""},
            {"ad_erfasst", "2020-01-02T03:04:05"},
            {"ad_geaendert", "2021-05-06T07:08:09"},
            {"ad_name", "Alt"}};
}

// Writes one document header of the given kind and one line row for each entry of lineDates.
// DocumentStore maps the kind to its header and line tables.
void insertDocument(const QString& kind, qint64 number, qint64 customer, const QString& day, double gross,
                    const QStringList& lineDates = {}) {
    // Bound in order: number, customer, date, then gross three times for mat, netto and gesamt,
    // with lohn fixed at 0. So every total of such a document equals gross.
    exec(QStringLiteral(
             "INSERT INTO %1 (r_nr, rk_nr, r_datum, mat, lohn, netto, gesamt) VALUES (?, ?, ?, ?, 0, ?, ?)")
             .arg(DocumentStore::headTable(kind)),
         {number, customer, day, gross, gross, gross});
    // All lines are alike apart from their date: material, two pieces at 5 making 10. A document
    // given two dates gets two lines under the same number.
    for (const QString& lineDate : lineDates)
        exec(QStringLiteral("INSERT INTO %1 (z1r_nr, z1k_nr, ml, menge, ep, gp, bezeich, z1_datum) "
                            "VALUES (?, ?, 'M', 2, 5, 10, 'Zeile', ?)")
                 .arg(DocumentStore::lineTable(kind)),
             {number, customer, lineDate});
}

// "table number" of every document header and every document line, of all kinds.
QStringList documentRows() {
    // Headers come first in the order quote, order, invoice, then the line tables in the same
    // order. A document with two lines shows its number twice, e.g. "rechzwi1 2" twice in
    // cancel().
    QStringList rows;
    for (const char* table : {"angebot", "auftrag", "rechnung"})
        for (const QString& n :
             texts(QStringLiteral("SELECT r_nr FROM %1 ORDER BY r_nr").arg(QLatin1String(table))))
            rows << QString::fromLatin1(table) + QLatin1Char(' ') + n;
    // Lines are ordered by document number and then by insertion order, so the lines of one
    // document stay together and comparisons of the list are stable.
    for (const char* table : {"angzwi1", "aufzwi1", "rechzwi1"})
        for (const QString& n :
             texts(QStringLiteral("SELECT z1r_nr FROM %1 ORDER BY z1r_nr, rowid").arg(QLatin1String(table))))
            rows << QString::fromLatin1(table) + QLatin1Char(' ') + n;
    return rows;
}

// True when the text is the stamp form of a moment between `since` and now.
bool isStampSince(const QString& shown, const QDateTime& since) {
    // Stamp texts show minutes only, so the moment cannot be read back exactly; instead every
    // minute from since up to now is formatted and compared.
    const QDateTime now = QDateTime::currentDateTime();
    // Seconds are cut from since so the steps fall inside each minute. Example: since 10:15:42 and
    // now 10:17:05 try 10:15, 10:16 and 10:17; the step at 10:18 is still inside the loop bound
    // but fails t <= now.
    for (QDateTime t = since.addSecs(-since.time().second()); t <= now.addSecs(60); t = t.addSecs(60))
        if (t <= now && shown == DateText::stampText(t))
            return true;
    return false;
}

bool isStoredSince(const QVariant& stored, const QDateTime& since) {
    // The stored text goes through the program's own stamp conversion. An empty or unreadable
    // value gives an invalid moment and fails the check.
    const QDateTime moment = DateText::fromStampValue(stored.toString());
    // since is cut to its whole second, so a stamp written within that same second still counts
    // even though it keeps no milliseconds. The moment may also not lie after now.
    return moment.isValid() && moment >= since.addMSecs(-since.time().msec()) &&
           moment <= QDateTime::currentDateTime();
}

// The displayed text of one column for each row, in the model's row order. An empty grid gives an
// empty list.
QStringList gridColumn(QTableView* grid, int column) {
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        values << grid->model()->index(row, column).data().toString();
    return values;
}

// One horizontal header text per model column, so hidden columns are included.
QStringList captions(QTableView* grid) {
    QStringList values;
    for (int i = 0; i < grid->model()->columnCount(); ++i)
        values << grid->model()->headerData(i, Qt::Horizontal).toString();
    return values;
}

// A member of a control array, named "<array>_<index>".
template <typename T> T* member(QObject* parent, const char* array, int index) {
    // Example: member<QComboBox>(form, "aw_Combo1", 6) looks up the object named "aw_Combo1_6",
    // which is the street box.
    const QByteArray name = QByteArray(array) + '_' + QByteArray::number(index);
    return child<T>(parent, name.constData());
}

// As a click of the user: nothing happens on a disabled button.
void click(QWidget* window, const char* name) {
    child<QAbstractButton>(window, name)->click();
}

// A double click as the window system delivers it: the first click, then the double-click event.
void doubleClickAt(QWidget* viewport, const QPoint& at) {
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
}

void doubleClickRow(QTableView* grid, int row) {
    // Aims at the middle of the row's first cell. visualRect is in viewport coordinates, so the
    // clicks go to the viewport.
    doubleClickAt(grid->viewport(), grid->visualRect(grid->model()->index(row, 0)).center());
}

// Leaves a choice box as the user does: the focus moves on to the name field of the active editor.
void leave(QComboBox* box) {
    // Passes only if the box really holds the focus, so its leave handling is started by a true
    // focus change rather than by a direct call.
    QVERIFY(box->hasFocus());
    // The name field is found through box->window(), so the helper works for whichever window
    // holds the box.
    auto* name = child<QLineEdit>(box->window(), "ad_name1");
    name->setFocus();
    QVERIFY(name->hasFocus());
}

void typeInto(QComboBox* box, const QString& text) {
    // The box takes the focus first, so a later leave() moves the focus out of it. The old text is
    // cleared so that the box holds only the new text.
    box->setFocus();
    box->lineEdit()->clear();
    typeText(box->lineEdit(), text);
}

// The texts of all list entries, not only the current one; used to see whether a typed text has
// become an entry.
QStringList items(QComboBox* box) {
    QStringList all;
    for (int i = 0; i < box->count(); ++i)
        all << box->itemText(i);
    return all;
}

// The line edits of the editor: column, control, entry limit.
struct EditField {
    // The stored column. For the mobile number the column is ad_mobil and the control ad_funk;
    // every other entry uses one name for both.
    const char* column;
    const char* control;
    // Each control's maxLength. everyFieldLoadsAndSavesAsTyped cuts its texts to it and checks the
    // control's limit against it.
    int width;
};
// Twenty-six entries; the load and save test numbers its texts by their position here, so the
// order matters to its expected values.
const EditField editFields[] = {
    {"ad_knralt", "ad_knralt", 10},
    {"ad_name1", "ad_name1", 50},
    {"ad_name2", "ad_name2", 50},
    {"ad_name3", "ad_name3", 50},
    {"ad_vorname", "ad_vorname", 50},
    {"ad_plz", "ad_plz", 5},
    {"ad_ort", "ad_ort", 50},
    {"ad_pfplz", "ad_pfplz", 10},
    {"ad_postfach", "ad_postfach", 10},
    {"ad_ansprech", "ad_ansprech", 50},
    {"ad_ansprechdurchwahl", "ad_ansprechdurchwahl", 50},
    {"ad_telefon1", "ad_telefon1", 50},
    {"ad_telefon2", "ad_telefon2", 50},
    {"ad_direkt", "ad_direkt", 50},
    {"ad_privat", "ad_privat", 50},
    {"ad_mobil", "ad_funk", 50},
    {"ad_fax", "ad_fax", 50},
    {"ad_email", "ad_email", 50},
    {"ad_internet", "ad_internet", 150},
    {"ad_konto1", "ad_konto1", 15},
    {"ad_blz1", "ad_blz1", 8},
    {"ad_bank1", "ad_bank1", 50},
    {"ad_konto2", "ad_konto2", 15},
    {"ad_blz2", "ad_blz2", 8},
    {"ad_bank2", "ad_bank2", 50},
    {"ad_zahlungsziel", "ad_zahlungsziel", 2},
};

// The choice boxes: index in the control array, caption beside it, column.
struct ChoiceField {
    int index;
    const char* caption;
    const char* column;
};
// Index 6 is the street box and 10 the customer group, which take the long-text checks. The
// caption is the label that the form layout pairs with the box.
const ChoiceField choiceFields[] = {
    {0, "Geschlecht:", "ad_geschlecht"},
    {1, "Titel:", "ad_titel"},
    {2, "Briefanrede:", "ad_briefanrede"},
    {3, "Anrede:", "ad_anrede"},
    {4, "Abteilung:", "ad_abteilung"},
    {5, "Position:", "ad_position"},
    {6, "Straße:", "ad_strasse"},
    {7, "Kunden-Art:", "ad_kundenart"},
    {8, "Zahlweise:", "ad_zahlweise"},
    {9, "Land:", "ad_land"},
    {10, "Kunden-Gr.:", "ad_kundengruppe"},
    {11, "Kategorie:", "ad_kategorie"},
    {12, "Zahlungstext:", "ad_zahlungstext"},
};

// A signed-in data file with recording seams and the editor opened in a mode.
struct Editor {
    // Members are destroyed in reverse order: the form first, then the seam guard, then the
    // temporary program folder. So the window is gone before the data it used.
    TempProgramDir dir;
    SeamGuard seams;
    std::unique_ptr<Adressen_Form> form;

    // Signs in before any window opens, so db() and the session data are ready for the inserts
    // each test makes.
    Editor() { dir.signIn(); }

    // Writes the shared Modul globals for the mode, then builds, shows and activates a new editor.
    // The globals are set first because the form is built after them. Modes: 0 new, 1 change, 2
    // delete, 3 copy.
    Adressen_Form* open(int mode, qint64 number = 0) {
        Modul::g_bearbeitungsart = mode;
        // A new address has no number yet; every other mode names the address to load, delete or
        // copy.
        Modul::g_adressnummer = mode == 0 ? QString() : QString::number(number);
        // New and copy both make a row of their own, as the newRow column of
        // modesShowTheirFrameAndRecord shows, so both are marked new.
        Modul::g_adresse_neu = mode == 0 || mode == 3 ? QStringLiteral("ja") : QStringLiteral("nein");
        // "nein" leaves the choice lists unfilled; showing the editor fills them and sets the flag
        // to "ja", as closingHandsBackToTheMainWindow checks.
        Modul::g_adresslisten_geladen = QStringLiteral("nein");
        Modul::g_aufruf = QStringLiteral("adressen");
        // Assigning a new pointer destroys any editor from an earlier open() on the same fixture.
        form = std::make_unique<Adressen_Form>();
        form->show();
        // Activation is when the editor fills its lists (see listsAreFilledOncePerOpening), and
        // the key tests need an active window.
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(form.get(), name); }
    QLabel* label(const char* name) { return child<QLabel>(form.get(), name); }
    // The boxes are named aw_Combo1_<index>, with the indexes used in choiceFields.
    QComboBox* box(int index) { return member<QComboBox>(form.get(), "aw_Combo1", index); }
    QTableView* grid() { return child<QTableView>(form.get(), "DBGrid1"); }
    QTabBar* documentTabs() { return child<QTabBar>(form.get(), "TabStrip1"); }
    void press(const char* name) { click(form.get(), name); }
    void save() { press("db_ok"); }
    // The internal customer number in the label. For a new or copied address it is the number of
    // the placeholder row made on opening.
    qint64 shownNumber() { return label("ad_l_knr")->text().toLongLong(); }
};

// A postal-code directory small enough to know by heart.
void smallDirectory() {
    // Replaces the whole directory with seven rows so that searches can be checked entry by entry.
    exec(QStringLiteral("DELETE FROM aw_plzort"));
    // The doubled quote is SQL escaping and stores O'Land. Wachau has an empty area code,
    // MÜNCHBERG is in capitals for the case-blind search, and München has two codes sharing one
    // area code.
    exec(QStringLiteral("INSERT INTO aw_plzort (port, plz, pvw) VALUES ('München', '80331', '089'), "
                        "('München', '80333', '089'), ('Mühlhausen', '99974', '03601'), "
                        "('MÜNCHBERG', '95213', '09251'), ('Ulm', '89073', '0731'), ('Wachau', '01454', ''), "
                        "('O''Land', '12345', '0123')"));
}

QStringList directory() {
    // Each entry as "town code areacode", sorted by town and code. Wachau's entry ends in a space
    // because its area code is empty.
    return texts(QStringLiteral("SELECT port || ' ' || plz || ' ' || pvw FROM aw_plzort ORDER BY port, plz"));
}

QStringList listedPlaces(QTableView* grid) {
    // "town code" for each grid row, from the first two columns, in the grid's order.
    QStringList places;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        places << grid->model()->index(row, 0).data().toString() + QLatin1Char(' ') +
                      grid->model()->index(row, 1).data().toString();
    return places;
}

void selectPlace(QTableView* grid, const QString& town) {
    // Makes the first row with this town current. Example: "München" picks whichever of its two
    // codes the grid lists first.
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->model()->index(row, 0).data().toString() == town) {
            grid->setCurrentIndex(grid->model()->index(row, 0));
            return;
        }
    // On no match the failure is recorded and only this helper returns; the calling test goes on.
    QFAIL(qPrintable(town));
}

// The postal-code window on its own, shown, over the small directory.
struct PostalCodes {
    TempProgramDir dir;
    SeamGuard seams;
    std::unique_ptr<PLZORT_Form> form;

    // The small directory is written before the window is built, so the window lists exactly those
    // seven entries.
    PostalCodes() {
        dir.signIn();
        smallDirectory();
        // Built without a parent, so it stands as a top-level window of its own.
        form = std::make_unique<PLZORT_Form>(nullptr);
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    QTableView* grid() { return child<QTableView>(form.get(), "DBGrid1"); }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(form.get(), name); }
};

// Stands in for the document editor, which is not part of the program yet; removed again at the end.
struct FakeDocumentEditor {
    FakeDocumentEditor() {
        // The factory returns a plain dialog named Rechnung_Form, so the opener seam records that
        // name when a document button or a double click opens it.
        WindowRegistry::add(QStringLiteral("Rechnung_Form"), [](QWidget* parent) {
            auto dialog = std::make_unique<QDialog>(parent);
            dialog->setObjectName(QStringLiteral("Rechnung_Form"));
            return dialog;
        });
    }
    // Registering an empty factory under the same name takes the entry away again;
    // removingTheStandInEditor checks that has() is false afterwards.
    ~FakeDocumentEditor() { WindowRegistry::add(QStringLiteral("Rechnung_Form"), {}); }
};

} // namespace

class AdressenFormTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The tests run in order: only the last ones, with the stand-in document editor, may find one registered.
    void init() { QVERIFY(!WindowRegistry::has(QStringLiteral("Rechnung_Form")) || lastTests); }

    // --- opening ---

    void modesShowTheirFrameAndRecord_data() {
        // Each row gives the frame caption, the OK button's text, whether pages, tabs and document
        // buttons take input, whether a row is added, the name loaded and g_loeschen.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("okText");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("newRow");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("deleting");
        QTest::newRow("new") << 0 << "Neu"
                             << "&Speichern" << true << true << ""
                             << "nein";
        QTest::newRow("change") << 1 << "Ändern"
                                << "&Speichern" << true << false << "Müller"
                                << "nein";
        // Only delete mode locks the pages, shows "Löschen" without a mnemonic on the OK button
        // and sets g_loeschen to "ja".
        QTest::newRow("delete") << 2 << "Löschen"
                                << "Löschen" << false << false << "Müller"
                                << "ja";
        QTest::newRow("copy") << 3 << "Kopieren"
                              << "&Speichern" << true << true << "Müller"
                              << "nein";
    }
    void modesShowTheirFrameAndRecord() {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QFETCH(QString, okText);
        QFETCH(bool, editable);
        QFETCH(bool, newRow);
        QFETCH(QString, name);
        QFETCH(QString, deleting);
        Editor e;
        // The source is stored before opening so that change, delete and copy find it; new mode
        // ignores it.
        const qint64 source = insertAddress(mueller());
        // Counted after the source is stored, so a new or copied editor shows up as exactly one
        // extra row.
        const int before = count(QStringLiteral("adressen"));
        QWidget* form = e.open(mode, source);

        QCOMPARE(form->windowTitle(), QStringLiteral("Kundendaten verwalten, Angebote-Aufträge-Rechnungen"));
        QCOMPARE(child<QGroupBox>(form, "Frame_ok_abbrechen")->title(), caption);
        QCOMPARE(child<QPushButton>(form, "db_ok")->text(), okText);
        QCOMPARE(e.edit("ad_name1")->text(), name);
        for (const char* page : {"ad_p_adresse", "ad_p_telefon", "ad_p_memo"})
            QCOMPARE(child<QWidget>(form, page)->isEnabled(), editable);
        QCOMPARE(child<QTabBar>(form, "TabStrip_adresse")->isEnabled(), editable);
        QCOMPARE(e.documentTabs()->isEnabled(), editable);
        // The five document buttons db_neu_erg_0 to db_neu_erg_4.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(member<QPushButton>(form, "db_neu_erg", i)->isEnabled(), editable);
        QCOMPARE(count(QStringLiteral("adressen")), before + (newRow ? 1 : 0));
        // A placeholder gets a number after the source's, and its name stays empty until the user
        // saves.
        if (newRow) {
            // The placeholder row exists from the start and its number is shown.
            QVERIFY(e.shownNumber() > source);
            QCOMPARE(address(e.shownNumber()).value("ad_name1").toString(), QString());
        } else {
            QCOMPARE(e.shownNumber(), source);
        }
        QCOMPARE(Modul::g_loeschen, deleting);
        // No message may appear while opening, in any mode.
        QCOMPARE(e.seams.messages.shown, QStringList{});
        // In delete mode the document grid is locked with the buttons, so no document can be opened.
        QCOMPARE(e.grid()->isEnabled(), editable);
    }

    void stampsShown_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("storedCreated");
        QTest::addColumn<QString>("created"); // "now" for the current time
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("user");
        // Stored stamps are shown as "dd.MM.yyyy,  hh:mm Uhr" with two spaces after the comma; the
        // last editor comes from the stored row.
        QTest::newRow("change shows the stored stamps") << 1 << "2020-01-02T03:04:05"
                                                        << "02.01.2020,  03:04 Uhr"
                                                        << "06.05.2021,  07:08 Uhr"
                                                        << "Alt";
        QTest::newRow("change shows an empty stamp as now") << 1 << ""
                                                            << "now"
                                                            << "06.05.2021,  07:08 Uhr"
                                                            << "Alt";
        // An empty first stamp shows as now when changing but stays empty in delete mode.
        QTest::newRow("delete shows an empty stamp as empty") << 2 << ""
                                                              << ""
                                                              << "06.05.2021,  07:08 Uhr"
                                                              << "Alt";
        // Copy ignores the source's stamps: both show now, and the signed-in user is shown as
        // editor.
        QTest::newRow("copy shows now and the user") << 3 << "2020-01-02T03:04:05"
                                                     << "now"
                                                     << "now"
                                                     << "Mitarbeiter1";
        QTest::newRow("new shows now and the user") << 0 << ""
                                                    << "now"
                                                    << "now"
                                                    << "Mitarbeiter1";
    }
    void stampsShown() {
        QFETCH(int, mode);
        QFETCH(QString, storedCreated);
        QFETCH(QString, created);
        QFETCH(QString, changed);
        QFETCH(QString, user);
        Editor e;
        QVariantMap fields = mueller();
        fields["ad_erfasst"] = storedCreated;
        const qint64 number = insertAddress(fields);
        // Taken before opening, so any stamp the editor takes while opening lies at or after it.
        const QDateTime since = QDateTime::currentDateTime();
        e.open(mode, number);
        // "now" can only be checked as a range, since the label may show any minute between since
        // and the check.
        const auto check = [&](const char* label, const QString& expected) {
            const QString shown = e.label(label)->text();
            return expected == QLatin1String("now") ? isStampSince(shown, since) : shown == expected;
        };
        QVERIFY2(check("L_wann", created), qPrintable(e.label("L_wann")->text()));
        QVERIFY2(check("L_geaendert", changed), qPrintable(e.label("L_geaendert")->text()));
        QCOMPARE(e.label("L_wer")->text(), user);
    }

    // Every field of the table is shown in its control on opening and written back from it on saving, with
    // every character as typed.
    void everyFieldLoadsAndSavesAsTyped() {
        Editor e;
        QVariantMap stored = mueller();
        // i counts on across both loops, so every field gets its own number and the texts typed
        // later differ from the stored ones.
        int i = 0;
        // Each text holds a quote, a double quote and a percent sign, cut to the control's limit.
        // Example: ad_plz is the sixth entry, width 5, giving o'6"% of exactly five characters;
        // ad_zahlungsziel, width 2, keeps only o'.
        for (const EditField& f : editFields)
            stored[f.column] = QStringLiteral("o'%1\"%").arg(++i).left(f.width);
        // Keyed by box index, e.g. c'6 Wert for the street.
        for (const ChoiceField& f : choiceFields)
            stored[f.column] = QStringLiteral("c'%1 Wert").arg(f.index);
        // The second line would end the statement if the text were joined into SQL; it must come
        // back unchanged.
        stored["ad_memo"] = QStringLiteral("Zeile 1\n'; DROP TABLE adressen; --");
        // A leap day, which must be read as a valid date and get its weekday.
        stored["ad_geburt"] = QStringLiteral("29.02.1996");
        const qint64 number = insertAddress(stored);
        QWidget* form = e.open(1, number);

        for (const EditField& f : editFields) {
            // For every field the control's limit must equal the array's width and its text the
            // stored value.
            QLineEdit* edit = e.edit(f.control);
            QCOMPARE(edit->maxLength(), f.width);
            QCOMPARE(edit->text(), stored[f.column].toString());
        }
        for (const ChoiceField& f : choiceFields) {
            QComboBox* box = e.box(f.index);
            // The caption is found through the form layout holding the box, so each box must sit
            // in a QFormLayout with its label.
            auto* layout = qobject_cast<QFormLayout*>(box->parentWidget()->layout());
            QVERIFY(layout);
            QCOMPARE(qobject_cast<QLabel*>(layout->labelForField(box))->text(), QString::fromUtf8(f.caption));
            QCOMPARE(box->currentText(), stored[f.column].toString());
        }
        QCOMPARE(child<QPlainTextEdit>(form, "ad_t_notiz")->toPlainText(), stored["ad_memo"].toString());
        // The age is worked out with AddressRules::age for today rather than fixed, since it
        // changes with the date.
        QCOMPARE(e.label("ad_l_geburt")->text(), QStringLiteral("29.02.1996, Donnerstag"));
        QCOMPARE(e.label("ad_l_alter")->text(),
                 QString::number(AddressRules::age(QDate(1996, 2, 29), QDate::currentDate())));
        QVERIFY(child<QCheckBox>(form, "ad_ch_abfragesperre")->isChecked());
        QVERIFY(child<QRadioButton>(form, "ad_o_privat")->isChecked()); // "p" in lower case

        // Now type other values into every control.
        QVariantMap typed;
        // Numbering goes on from 27; the last field, ad_zahlungsziel, gets n"52'; -- cut to n".
        for (const EditField& f : editFields) {
            typed[f.column] = QStringLiteral("n\"%1'; --").arg(++i).left(f.width);
            e.edit(f.control)->setText(typed[f.column].toString());
        }
        for (const ChoiceField& f : choiceFields) {
            typed[f.column] = QStringLiteral("d'%1 Neu").arg(f.index);
            e.box(f.index)->setEditText(typed[f.column].toString());
        }
        // Long texts: the street is stored as typed, the customer group cut to its list's length.
        e.box(6)->setEditText(QString(40, QLatin1Char('s')));
        e.box(10)->setEditText(QString(40, QLatin1Char('g')));
        typed["ad_strasse"] = QString(40, QLatin1Char('s'));
        // The expected values are overwritten after the loops: 40 letters typed into the street
        // are stored as they are, the 40 in the customer group come back as 35.
        typed["ad_kundengruppe"] = QString(35, QLatin1Char('g'));
        // A quote, a backslash and a percent sign in the notes must also be stored as typed.
        child<QPlainTextEdit>(form, "ad_t_notiz")->setPlainText(QStringLiteral("neu ' \\ %"));
        child<QCheckBox>(form, "ad_ch_abfragesperre")->setChecked(false);
        // In change mode a save that is not refused closes the window.
        e.save();

        QCOMPARE(e.seams.messages.shown, QStringList{});
        QVERIFY(!form->isVisible());
        const QVariantMap row = address(number);
        // Every typed column, the shortened customer group included, must be stored exactly.
        for (auto it = typed.cbegin(); it != typed.cend(); ++it)
            QCOMPARE(row.value(it.key()).toString(), it.value().toString());
        QCOMPARE(row.value("ad_memo").toString(), QStringLiteral("neu ' \\ %"));
        // The notes flag stays "Ja" because the notes are not empty; notesButtons shows it stored
        // empty together with the notes.
        QCOMPARE(row.value("ad_memo_jn").toString(), QStringLiteral("Ja"));
        QCOMPARE(row.value("ad_geburt").toString(), QStringLiteral("29.02.1996"));
        QCOMPARE(row.value("ad_abfragesperre").toInt(), 0);
        // Still the one address: saving in change mode adds no row.
        QCOMPARE(count(QStringLiteral("adressen")), 1);
    }

    void saveStampsAndOwner_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("storedCreated");
        QTest::addColumn<bool>("privat");
        QTest::addColumn<QString>("ownerKey"); // g_passwort
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("owner");
        // ownerKey is what g_passwort is set to. A firm record stores the flag F and the owner
        // "firma"; a private one stores P and the owner key, even an empty one.
        QTest::newRow("new firm record") << 0 << "" << false << "k3y"
                                         << "F"
                                         << "firma";
        QTest::newRow("change keeps the first stamp, private") << 1 << "2020-01-02T03:04:05" << true << "k3y"
                                                               << "P"
                                                               << "k3y";
        QTest::newRow("change fills an empty first stamp, firm") << 1 << "" << false << ""
                                                                 << "F"
                                                                 << "firma";
        QTest::newRow("private with the empty password") << 1 << "" << true << ""
                                                         << "P"
                                                         << "";
    }
    void saveStampsAndOwner() {
        QFETCH(int, mode);
        QFETCH(QString, storedCreated);
        QFETCH(bool, privat);
        QFETCH(QString, ownerKey);
        QFETCH(QString, flag);
        QFETCH(QString, owner);
        Editor e;
        QVariantMap fields = mueller();
        fields["ad_erfasst"] = storedCreated;
        // The stored flag is the opposite of the one clicked below, so each row proves that the
        // click is what gets saved.
        fields["ad_firma_privat"] = privat ? "F" : "P";                      // the user switches it
        fields["ad_password"] = privat ? QStringLiteral("firma") : ownerKey; // a record the user may open
        const qint64 source = insertAddress(fields);
        Modul::g_passwort = ownerKey;
        // Taken before opening: the change stamp, and an empty first stamp, must lie between it
        // and the check.
        const QDateTime since = QDateTime::currentDateTime();
        QWidget* form = e.open(mode, source);
        // In mode 0 this is the placeholder's number, in mode 1 the source's.
        const qint64 number = e.shownNumber();
        // A new record needs a name, otherwise the save is refused, as emptyNameIsRefused shows.
        if (mode == 0)
            e.edit("ad_name1")->setText(QStringLiteral("Neu"));
        click(form, privat ? "ad_o_privat" : "ad_o_firma");
        e.save();

        QVERIFY(!form->isVisible());
        const QVariantMap row = address(number);
        QCOMPARE(row.value("ad_firma_privat").toString(), flag);
        QCOMPARE(row.value("ad_password").toString(), owner);
        QCOMPARE(row.value("ad_name").toString(), QStringLiteral("Mitarbeiter1"));
        QVERIFY(isStoredSince(row.value("ad_geaendert"), since));
        // An empty first stamp is filled when saving; a stored one is kept as it was.
        if (storedCreated.isEmpty())
            QVERIFY(isStoredSince(row.value("ad_erfasst"), since));
        else
            QCOMPARE(row.value("ad_erfasst").toString(), storedCreated);
    }

    void closingHandsBackToTheMainWindow_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("aufruf");
        // From the customers tab the main window is told "adressen"; from the documents tab it is
        // told "ereignisse", whether the user saved or cancelled.
        QTest::newRow("saved from the customers tab") << "" << QByteArray("db_ok") << "adressen";
        QTest::newRow("saved from the documents tab") << "rechnungen" << QByteArray("db_ok") << "ereignisse";
        QTest::newRow("cancelled from the documents tab")
            << "rechnungen" << QByteArray("db_abbr") << "ereignisse";
    }
    void closingHandsBackToTheMainWindow() {
        QFETCH(QString, from);
        QFETCH(QByteArray, button);
        QFETCH(QString, aufruf);
        Editor e;
        const qint64 number = insertAddress(mueller());
        // g_von_rechnungen tells the editor it was opened from the documents tab.
        Modul::g_von_rechnungen = from;
        QWidget* form = e.open(1, number);
        QCOMPARE(Modul::g_adresslisten_geladen, QStringLiteral("ja")); // filled on showing
        click(form, button.constData());
        QVERIFY(!form->isVisible());
        QCOMPARE(Modul::g_aufruf, aufruf);
        // The customer's number is handed back in g_satznummer.
        QCOMPARE(Modul::g_satznummer, QString::number(number));
        QCOMPARE(Modul::g_adresslisten_geladen, QStringLiteral("nein"));
    }

    // Alt+S is the mnemonic of the tab "Adresse" and of "Speichern": the key saves, whichever of the two has
    // the focus, and whether the user presses it once or again.
    void altSSaves_data() {
        QTest::addColumn<int>("page");
        QTest::newRow("on the address page") << 0;
        QTest::newRow("on the notes page") << 2;
    }
    void altSSaves() {
        QFETCH(int, page);
        Editor e;
        QWidget* form = e.open(0);
        // Key events go to the focus widget, so the window must really be active first.
        QVERIFY(QTest::qWaitForWindowActive(form));
        const qint64 number = e.shownNumber();
        // Typed into whatever a new editor focuses first; the stored name below shows that this is
        // ad_name1.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Kunde per Taste"));
        child<QTabBar>(form, "TabStrip_adresse")->setCurrentIndex(page);
        // Sent to the widget that has the focus after the page switch, so the key must work from
        // either page.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        QVERIFY(!form->isVisible());
        QCOMPARE(address(number).value("ad_name1").toString(), QStringLiteral("Kunde per Taste"));
    }

    void addressPages_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Adresse") << 0 << "ad_p_adresse"
                                 << "ad_name1";
        QTest::newRow("Telefon / Bank") << 1 << "ad_p_telefon"
                                        << "ad_telefon1";
        QTest::newRow("Notizen") << 2 << "ad_p_memo"
                                 << "ad_t_notiz";
    }
    void addressPages() {
        QFETCH(int, page);
        QFETCH(QString, panel);
        QFETCH(QString, focus);
        Editor e;
        QWidget* form = e.open(1, insertAddress(mueller()));
        QVERIFY(QTest::qWaitForWindowActive(form));
        auto* tabs = child<QTabBar>(form, "TabStrip_adresse");
        // Tab texts carry mnemonics; trimmed() drops any padding around them.
        QCOMPARE(tabs->tabText(page).trimmed(),
                 QStringList({"Adre&sse", "&Telefon / Bank", "&Notizen"}).at(page));
        // Moving to another page first makes the next setCurrentIndex a real change, since QTabBar
        // reports no change when the index stays the same.
        tabs->setCurrentIndex((page + 1) % 3);
        tabs->setCurrentIndex(page);
        // Only the chosen page's panel may be visible.
        for (const char* name : {"ad_p_adresse", "ad_p_telefon", "ad_p_memo"})
            QCOMPARE(child<QWidget>(form, name)->isVisible(), panel == QLatin1String(name));
        QVERIFY(QApplication::focusWidget());
        // Each page hands the focus to its own first field.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    // --- refused saves ---

    // Another workstation deleted the customer while the window was open: the save fails under the error rule
    // and does not bring the row back.
    void savingACustomerDeletedMeanwhile() {
        Editor e;
        const qint64 number = insertAddress(mueller());
        QWidget* form = e.open(1, number);
        // Removed behind the editor's back, on the same data file.
        exec(QStringLiteral("DELETE FROM adressen WHERE ad_nummer = ?"), {number});
        e.save();
        QCOMPARE(e.seams.messages.shown.size(), 1);
        // The message must start with a non-space and end with a space and a number; the words in
        // between are not fixed here.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\S.* \\d+$"))
                     .match(e.seams.messages.shown.first())
                     .hasMatch(),
                 qPrintable(e.seams.messages.shown.first()));
        QVERIFY(form->isVisible());
        // Still no rows: the failed save did not write the address back.
        QCOMPARE(count(QStringLiteral("adressen")), 0);
    }

    void newCustomerIsNotOpenedWhenNoNumberCanBeTaken() {
        Editor e;
        // Registers the windows so that WindowRegistry::create can build the editor by its name.
        AddressWindows::registerAll();
        // Another workstation is writing to the file for longer than the editor waits.
        Database other = Database::open(Session::data().path(), FileKind::Data);
        // BEGIN IMMEDIATE takes the write lock at once and holds it until the rollback, so the
        // editor cannot write its placeholder row.
        Sql::exec(other.db(), QStringLiteral("BEGIN IMMEDIATE"));
        Modul::g_bearbeitungsart = 0;
        Modul::g_adresse_neu = QStringLiteral("ja");
        // The editor is set to new mode, and no window is returned when no number can be taken.
        QVERIFY(!WindowRegistry::create(QStringLiteral("Adressen_Form"), nullptr));
        // Released right after the refused opening, so the rest of the test works on an unlocked
        // file.
        Sql::exec(other.db(), QStringLiteral("ROLLBACK"));
        QCOMPARE(e.seams.messages.shown.size(), 1);
        const QString message = e.seams.messages.shown.first();
        QVERIFY2(message.startsWith(
                     QStringLiteral("Für den neuen Kunden kann keine Kundennummer vergeben werden")),
                 qPrintable(message));
        // The message names the data file's path and ends with a fixed number.
        QVERIFY2(message.contains(Session::data().path()) && message.endsWith(QStringLiteral(" 3260")),
                 qPrintable(message));
        QCOMPARE(count(QStringLiteral("adressen")), 0);
    }

    void pastingAtTheLengthLimitKeepsCharactersWhole_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("stored");
        // These four UTF-8 bytes form one character, which QString holds as two UTF-16 units.
        const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
        // 48 letters plus the two units reach the limit of 50 exactly; the "!" after it is
        // dropped.
        QTest::newRow("emoji fits") << 48 << QString(48, QLatin1Char('A')) + smiley;
        // With 49 letters only one unit is left, so the whole character and the "!" are dropped
        // rather than half of the character kept.
        QTest::newRow("half an emoji would fit") << 49 << QString(49, QLatin1Char('A'));
    }
    void pastingAtTheLengthLimitKeepsCharactersWhole() {
        QFETCH(int, before);
        QFETCH(QString, stored);
        Editor e;
        e.open(0);
        QLineEdit* name = e.edit("ad_name1");
        name->setFocus();
        name->setText(QString(before, QLatin1Char('A')));
        // The caret goes to the end, so the paste is appended to the letters.
        name->end(false);
        // The clipboard holds the character followed by "!", one more than can fit in either row.
        QGuiApplication::clipboard()->setText(QString::fromUtf8("\xF0\x9F\x98\x80!"));
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(name->text(), stored);
        e.save();
        QCOMPARE(texts(QStringLiteral("SELECT ad_name1 FROM adressen")), QStringList{stored});
        // The stored name must equal itself after a round trip through BLOB, which holds only for
        // whole characters; one such row is expected.
        QCOMPARE(
            texts(QStringLiteral("SELECT count(*) FROM adressen WHERE ad_name1 = CAST(CAST(ad_name1 AS BLOB) "
                                 "AS TEXT)")),
            QStringList{QStringLiteral("1")});
    }

    void emptyNameIsRefused_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("new") << 0;
        QTest::newRow("change") << 1;
        QTest::newRow("copy") << 3;
    }
    void emptyNameIsRefused() {
        QFETCH(int, mode);
        Editor e;
        const qint64 source = insertAddress(mueller());
        QWidget* form = e.open(mode, source);
        const qint64 number = e.shownNumber();
        // The row as stored before the attempt; a refused save must leave it unchanged,
        // placeholder rows included.
        const QVariantMap before = address(number);
        e.edit("ad_name1")->clear();
        // Another field is filled, so the refusal can come from the empty name alone.
        e.edit("ad_vorname")->setText(QStringLiteral("Egon"));
        e.save();
        QCOMPARE(e.seams.messages.shown, QStringList{"Der Name muß mindestens eingegeben werden!"});
        QCOMPARE(address(number), before);
        QVERIFY(form->isVisible());
    }

    void externalNumberMustBeUnique_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("opened"); // name of the address opened
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        // The refusal covers numbers held by another address, K'9 with its quote included, and the
        // source's own number in a new or copied record.
        QTest::newRow("number of another address") << 1 << "Müller"
                                                   << "K-2" << true;
        QTest::newRow("own number unchanged") << 1 << "Müller"
                                              << "K-1" << false;
        QTest::newRow("cleared") << 1 << "Müller"
                                 << "" << false;
        QTest::newRow("free number") << 1 << "Müller"
                                     << "K-3" << false;
        QTest::newRow("quote in a number of another address") << 1 << "Müller"
                                                              << "K'9" << true;
        QTest::newRow("new address with a used number") << 0 << ""
                                                        << "K-1" << true;
        QTest::newRow("copy with the source's number") << 3 << "Müller"
                                                       << "K-1" << true;
        // Doppel already shares K-2 with Berger; saving it with that number unchanged is allowed.
        QTest::newRow("a duplicate held since before is kept") << 1 << "Doppel"
                                                               << "K-2" << false;
    }
    void externalNumberMustBeUnique() {
        QFETCH(int, mode);
        QFETCH(QString, opened);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        Editor e;
        const qint64 mueller_ = insertAddress(mueller());
        // Berger and Zorn hold K-2 and K'9, both owned by "firma".
        insertAddress({{"ad_name1", "Berger"}, {"ad_knralt", "K-2"}, {"ad_password", "firma"}});
        insertAddress({{"ad_name1", "Zorn"}, {"ad_knralt", "K'9"}, {"ad_password", "firma"}});
        const qint64 doppel =
            insertAddress({{"ad_name1", "Doppel"}, {"ad_knralt", "K-2"}, {"ad_password", "firma"}});
        QWidget* form = e.open(mode, opened == QLatin1String("Doppel") ? doppel : mueller_);
        const qint64 number = e.shownNumber();
        if (mode == 0)
            e.edit("ad_name1")->setText(QStringLiteral("Neu"));
        // Both the number and a town are typed; the town shows below whether the save went
        // through.
        e.edit("ad_knralt")->setText(typed);
        e.edit("ad_ort")->setText(QStringLiteral("Ulm"));
        // Read after typing but before saving; typing writes nothing, so this is still the stored
        // row.
        const QVariantMap before = address(number);
        e.save();
        if (refused) {
            QCOMPARE(
                e.seams.messages.shown,
                QStringList{"Diese externe Kunden-Nummer ist schon vorhanden, bitte ändern oder löschen"});
            QCOMPARE(address(number), before);
            QVERIFY(form->isVisible());
        } else {
            QCOMPARE(e.seams.messages.shown, QStringList{});
            QCOMPARE(address(number).value("ad_knralt").toString(), typed);
            QCOMPARE(address(number).value("ad_ort").toString(), QStringLiteral("Ulm"));
            QVERIFY(!form->isVisible());
        }
    }

    // --- birthday ---

    void birthdayAndAgeOnOpening_data() {
        const QDate today = QDate::currentDate();
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("savedBack");
        // Born thirty years ago today: the birthday is today and counts, so the age is already 30.
        const QDate thirtyToday = today.addYears(-30);
        // Born thirty years ago tomorrow: the birthday has not come yet, so the age is 29.
        const QDate thirtyTomorrow = today.addDays(1).addYears(-30);
        QTest::newRow("birthday today counts the new age")
            << dateText(thirtyToday) << AddressRules::birthdayText(thirtyToday) << "30"
            << dateText(thirtyToday);
        QTest::newRow("birthday tomorrow")
            << dateText(thirtyTomorrow) << AddressRules::birthdayText(thirtyTomorrow) << "29"
            << dateText(thirtyTomorrow);
        // Example: "1.2.1990" is shown as 01.02.1990 with its weekday and written back as
        // 01.02.1990.
        QTest::newRow("short form is held in long form")
            << "1.2.1990"
            << "01.02.1990, Donnerstag" << QString::number(AddressRules::age(QDate(1990, 2, 1), today))
            << "01.02.1990";
        QTest::newRow("no birthday") << ""
                                     << ""
                                     << ""
                                     << "";
        // There is no 31 February: nothing is shown, and saving writes an empty value.
        QTest::newRow("no valid date") << "31.02.1970"
                                       << ""
                                       << ""
                                       << "";
    }
    void birthdayAndAgeOnOpening() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, age);
        QFETCH(QString, savedBack);
        Editor e;
        QVariantMap fields = mueller();
        fields["ad_geburt"] = stored;
        const qint64 number = insertAddress(fields);
        e.open(1, number);
        QCOMPARE(e.label("ad_l_geburt")->text(), shown);
        QCOMPARE(e.label("ad_l_alter")->text(), age);
        // Saving right after opening shows what the editor writes back from what it loaded.
        e.save();
        QCOMPARE(address(number).value("ad_geburt").toString(), savedBack);
    }

    void birthdayFromTheCalendar_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("startDate"); // the calendar opens on it
        QTest::addColumn<QString>("saved");
        const QString today = dateText(QDate::currentDate());
        // After the year is moved to 1985, OK keeps day and month and saves 12.02.1985.
        QTest::newRow("picked") << "12.02.1970" << QByteArray("k_c_ok") << "12.02.1970"
                                << "12.02.1985";
        // "kein Datum" saves no birthday at all; cancel keeps the stored day although the year was
        // moved.
        QTest::newRow("kein Datum clears") << "12.02.1970" << QByteArray("k_c_keindatum") << "12.02.1970"
                                           << "";
        QTest::newRow("cancel keeps") << "12.02.1970" << QByteArray("k_c_abbruch") << "12.02.1970"
                                      << "12.02.1970";
        // With no birthday stored the calendar opens on today, and cancelling leaves it empty.
        QTest::newRow("without a birthday the calendar opens on today")
            << "" << QByteArray("k_c_abbruch") << today << "";
    }
    void birthdayFromTheCalendar() {
        QFETCH(QString, stored);
        QFETCH(QByteArray, button);
        QFETCH(QString, startDate);
        QFETCH(QString, saved);
        Editor e;
        QVariantMap fields = mueller();
        fields["ad_geburt"] = stored;
        const qint64 number = insertAddress(fields);
        e.open(1, number);
        QLabel* birthday = e.label("ad_l_geburt");
        QString opensOn;
        bool labelLocked = false;
        // The handler stands in for the calendar's event loop. It records the start date handed
        // over in g_arbeitsdatum and whether the label is locked meanwhile, then presses the
        // button.
        e.seams.opener.handlers.push([&](QDialog& calendar) {
            opensOn = Modul::g_arbeitsdatum;
            labelLocked = !birthday->isEnabled();
            // Move to 1985 first, so that a cancel has something to undo.
            child<QScrollBar>(&calendar, "k_sh_jahr")->setValue(1985);
            click(&calendar, button.constData());
            // The dialog's result is what the editor gets back as the calendar's answer.
            return calendar.result();
        });
        // A click on the birthday label opens the calendar.
        QTest::mouseClick(birthday, Qt::LeftButton);
        QCOMPARE(e.seams.opener.opened, QStringList{"Kalender_Form"});
        QCOMPARE(opensOn, startDate);
        QVERIFY(labelLocked);
        // The label is unlocked again once the calendar has closed.
        QVERIFY(birthday->isEnabled());
        // An empty text gives an invalid date, which is used only when saved is not empty.
        const QDate held = QDate::fromString(saved, QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(birthday->text(), saved.isEmpty() ? QString() : AddressRules::birthdayText(held));
        QCOMPARE(e.label("ad_l_alter")->text(),
                 saved.isEmpty() ? QString()
                                 : QString::number(AddressRules::age(held, QDate::currentDate())));
        e.save();
        QCOMPARE(address(number).value("ad_geburt").toString(), saved);
    }

    void birthdayDroppedOrNotToBeSaved() {
        Editor e;
        const qint64 number = insertAddress(mueller());
        QWidget* form = e.open(1, number);
        QLabel* birthday = e.label("ad_l_geburt");
        auto* dontSave = child<QCheckBox>(form, "ad_ch_geburt");

        // A day dragged from the calendar.
        std::unique_ptr<QMimeData> data(DateDrop::mimeData(QStringLiteral("03.04.1990")));
        // The enter event comes first, so the label accepts the drag before the drop arrives.
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(birthday, &enter);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(birthday, &drop);
        QCOMPARE(birthday->text(), QStringLiteral("03.04.1990, Dienstag"));

        // Checking "do not save" clears the label and the age at once.
        dontSave->click();
        QCOMPARE(birthday->text(), QString());
        QCOMPARE(e.label("ad_l_alter")->text(), QString());

        // Picking a day in the calendar unchecks the box again.
        e.seams.opener.handlers.push([](QDialog& calendar) {
            click(&calendar, "k_c_ok");
            return calendar.result();
        });
        // With the label now empty the calendar opens on today, so OK picks today and the age is
        // 0.
        QTest::mouseClick(birthday, Qt::LeftButton);
        QVERIFY(!dontSave->isChecked());
        QCOMPARE(birthday->text(), AddressRules::birthdayText(QDate::currentDate()));
        QCOMPARE(e.label("ad_l_alter")->text(), QStringLiteral("0"));

        // Checked again, so the birthday saved is empty.
        dontSave->click();
        e.save();
        QCOMPARE(address(number).value("ad_geburt").toString(), QString());
    }

    // --- the small buttons ---

    void clipboardHoldsTheAddressBlock() {
        Editor e;
        const qint64 number = insertAddress(mueller());
        QWidget* form = e.open(1, number);
        e.edit("ad_name2")->setText(QStringLiteral("Müller & Söhne"));
        // An empty third name line still gives an empty line of its own in the block.
        e.edit("ad_name3")->clear();
        e.box(6)->setEditText(QStringLiteral("Weg 7")); // as typed, not saved
        // A known text beforehand, so the check proves the button replaced it.
        QApplication::clipboard()->setText(QStringLiteral("vorher"));
        click(form, "ad_c_zwabl");
        // Lines end in CR LF: title, first name and name, both name lines, the typed street, an
        // empty line, code and town, two empty lines, then the letter salutation with the name and
        // a comma.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral(
                     "Herr\r\nDr. Hans Müller\r\nMüller & Söhne\r\n\r\nWeg 7\r\n\r\n80331 München\r\n\r\n\r\n"
                     "Sehr geehrter Herr Müller,\r\n\r\n"));
        QVERIFY(form->isVisible());
    }

    void webAndMailAddressesOpen_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened"); // empty: nothing opened
        QTest::newRow("http kept") << QByteArray("ad_internet") << "http://www.x.de"
                                   << "http://www.x.de";
        QTest::newRow("https kept") << QByteArray("ad_internet") << "https://x.de/a"
                                    << "https://x.de/a";
        QTest::newRow("host gets http") << QByteArray("ad_internet") << "www.x.de"
                                        << "http://www.x.de";
        QTest::newRow("file scheme gets http") << QByteArray("ad_internet") << "file:/etc/passwd"
                                               << "http://file:/etc/passwd";
        QTest::newRow("empty web address") << QByteArray("ad_internet") << ""
                                           << "";
        QTest::newRow("mail") << QByteArray("ad_email") << "info@x.de"
                              << "mailto:info@x.de";
        QTest::newRow("empty mail") << QByteArray("ad_email") << ""
                                    << "";
    }
    void webAndMailAddressesOpen() {
        QFETCH(QByteArray, field);
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        Editor e;
        QWidget* form = e.open(0);
        // The web and mail fields are on the phone page, which must be shown for the double click
        // to reach them.
        child<QTabBar>(form, "TabStrip_adresse")->setCurrentIndex(1);
        QLineEdit* edit = e.edit(field.constData());
        QVERIFY(edit->isVisible());
        edit->setText(typed);
        QTest::mouseDClick(edit, Qt::LeftButton);
        // The expected address goes through QUrl, so it is compared in the same form the seam
        // records.
        QCOMPARE(e.seams.dialogs.urls,
                 opened.isEmpty() ? QStringList{} : QStringList{QUrl(opened).toString()});
    }

    void notesButtons() {
        Editor e;
        const qint64 number = insertAddress(mueller());
        QWidget* form = e.open(1, number);
        child<QTabBar>(form, "TabStrip_adresse")->setCurrentIndex(2);
        auto* notes = child<QPlainTextEdit>(form, "ad_t_notiz");
        // Switching to the notes page hands the focus to the notes.
        QCOMPARE(QApplication::focusWidget(), notes);
        notes->setPlainText(QStringLiteral("AB"));
        QTextCursor caret = notes->textCursor();
        // Caret between A and B, so the stamp must be inserted exactly there.
        caret.setPosition(1);
        notes->setTextCursor(caret);
        // Focus moved away, so the button itself must hand it back to the notes.
        child<QPushButton>(form, "ad_c_zwabl")->setFocus();

        const QDateTime since = QDateTime::currentDateTime();
        QTest::mouseClick(form->findChild<QPushButton*>(QString::fromUtf8("ad_c_datumeinfügen")),
                          Qt::LeftButton);
        const QString text = notes->toPlainText();
        QVERIFY2(text.startsWith(QLatin1Char('A')) && text.endsWith(QLatin1Char('B')), qPrintable(text));
        const QString stamp = text.mid(1, text.size() - 2);
        // The minute may turn during the click, so the stamp may belong to since or to now.
        QVERIFY2(stamp == AddressRules::noteStamp(since, QStringLiteral("Mitarbeiter1")) ||
                     stamp == AddressRules::noteStamp(QDateTime::currentDateTime(),
                                                      QStringLiteral("Mitarbeiter1")),
                 qPrintable(stamp));
        QVERIFY(stamp.endsWith(QStringLiteral(" Uhr - erfaßt durch Mitarbeiter1 : ")));
        QCOMPARE(QApplication::focusWidget(), notes);
        // The caret ends after the whole text.
        QCOMPARE(notes->textCursor().position(), int(text.size()));

        auto* clear = form->findChild<QPushButton*>(QString::fromUtf8("ad_c_notizlöschen"));
        // The first click is answered No and keeps the text; the second click finds no queued
        // answer and clears the notes, and the question is asked both times.
        e.seams.messages.answers.push(false);
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(notes->toPlainText(), text);
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(
            e.seams.messages.asked,
            QStringList(
                2, QStringLiteral("Soll der ganze Notiztext zu dieser Adresse wirklich gelöscht werden ?")));
        QCOMPARE(notes->toPlainText(), QString());
        // Nothing is written before saving.
        QCOMPARE(address(number).value("ad_memo").toString(), QStringLiteral("Ruft gern an"));
        e.save();
        QCOMPARE(address(number).value("ad_memo").toString(), QString());
        // With the notes empty, the notes flag is stored empty as well.
        QCOMPARE(address(number).value("ad_memo_jn").toString(), QString());
    }

    void externalNumbersInUse() {
        Editor e;
        const qint64 number = insertAddress(mueller());
        // A-7 belongs to another owner yet is listed; the empty and the missing number are not.
        insertAddress({{"ad_name1", "Fremd"}, {"ad_knralt", "A-7"}, {"ad_password", "anderer"}});
        insertAddress({{"ad_name1", "Ohne"}, {"ad_knralt", ""}, {"ad_password", "firma"}});
        insertAddress({{"ad_name1", "Null"}, {"ad_password", "firma"}});
        insertAddress({{"ad_name1", "Zorn"}, {"ad_knralt", "Z-1"}, {"ad_password", "firma"}});
        QWidget* form = e.open(1, number);
        auto* list = child<QListWidget>(form, "ad_l_extern");
        QVERIFY(!list->isVisible());
        click(form, "ad_c_extern");
        QVERIFY(list->isVisible());
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        // Each number once and sorted, the own record's K-1 included.
        QCOMPARE(shown, (QStringList{"A-7", "K-1", "Z-1"}));
        // A second click hides it; a third fills it afresh.
        click(form, "ad_c_extern");
        QVERIFY(!list->isVisible());
        click(form, "ad_c_extern");
        // Opened again, it lists the same three numbers.
        QCOMPARE(list->count(), 3);

        // A double click on the third entry takes that number over and closes the list.
        doubleClickAt(list->viewport(), list->visualItemRect(list->item(2)).center());
        QCOMPARE(e.edit("ad_knralt")->text(), QStringLiteral("Z-1"));
        QVERIFY(!list->isVisible());
    }

    void enterMovesOnLikeTab_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("tabs");
        QTest::newRow("entry field") << 0 << "ad_name1" << 1;
        QTest::newRow("choice box") << 0 << "aw_Combo1_3" << 1;
        QTest::newRow("street box") << 0 << "aw_Combo1_6" << 1;
        // From the query lock, Enter moves as far as two Tab presses.
        QTest::newRow("query lock moves two on") << 0 << "ad_ch_abfragesperre" << 2;
        QTest::newRow("phone page") << 1 << "ad_telefon1" << 1;
        QTest::newRow("payment box") << 1 << "aw_Combo1_12" << 1;
    }
    void enterMovesOnLikeTab() {
        QFETCH(int, page);
        QFETCH(QString, control);
        QFETCH(int, tabs);
        Editor e;
        const qint64 number = insertAddress(mueller());
        QWidget* form = e.open(1, number);
        QVERIFY(QTest::qWaitForWindowActive(form));
        child<QTabBar>(form, "TabStrip_adresse")->setCurrentIndex(page);
        auto* start = form->findChild<QWidget*>(control);
        QVERIFY(start);
        start->setFocus();
        QWidget* from = QApplication::focusWidget();
        QVERIFY(from);
        // byTab is where Tab leads; the focus then goes back to the start and Return must lead to
        // the same widget.
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* byTab = QApplication::focusWidget();
        QVERIFY(byTab != from);
        start->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), byTab);
        QVERIFY(form->isVisible()); // Enter neither saves nor closes
        QCOMPARE(e.seams.messages.shown, QStringList{});
    }

    // --- choice lists ---

    void leavingChoiceBoxes_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QStringList>("typed"); // left one after another
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("stored"); // rows added to the box's table
        QTest::addColumn<bool>("offered");       // the last typed text is now a list entry
        // "pr" completes case-blind to the existing Prof. and stores nothing, as "w" does to
        // weiblich in the gender box.
        QTest::newRow("two lower-case letters select the title")
            << 1 << QStringList{"pr"} << "Prof." << QStringList{} << false;
        QTest::newRow("new title is stored and offered")
            << 1 << QStringList{"Mag."} << "Mag." << QStringList{"Mag."} << true;
        // Both streets are offered as typed, but the table gets "Hauptstraße" once, without house
        // numbers.
        QTest::newRow("street stored once without house number")
            << 6 << QStringList{"Hauptstraße 5", "Hauptstraße 12"} << "Hauptstraße 12"
            << QStringList{"Hauptstraße"} << true;
        QTest::newRow("street beginning with a digit stores nothing")
            << 6 << QStringList{"5 Hauptstraße"} << "5 Hauptstraße" << QStringList{} << true;
        QTest::newRow("gender typed in lower case")
            << 0 << QStringList{"w"} << "weiblich" << QStringList{} << false;
        QTest::newRow("customer kind with quote")
            << 7 << QStringList{"Kunde's"} << "Kunde's" << QStringList{"Kunde's"} << true;
        QTest::newRow("empty box") << 3 << QStringList{""} << "" << QStringList{} << false;
    }
    void leavingChoiceBoxes() {
        QFETCH(int, box);
        QFETCH(QStringList, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, stored);
        QFETCH(bool, offered);
        Editor e;
        e.open(0);
        const auto table = [&] {
            // The table of each box index. Gender (0) has none, so its check expects nothing
            // stored; the data uses only indexes 0 to 7.
            static const char* const tables[] = {nullptr,      "aw_titel",     "aw_briefanrede",
                                                 "aw_anrede",  "aw_abteilung", "aw_position",
                                                 "aw_strasse", "aw_kundenart"};
            return tables[box] ? texts(QStringLiteral("SELECT * FROM %1 ORDER BY rowid")
                                           .arg(QLatin1String(tables[box])))
                               : QStringList{};
        };
        const QStringList before = table();
        QComboBox* choice = e.box(box);
        const int entries = choice->count();
        for (const QString& text : typed) {
            typeInto(choice, text);
            leave(choice);
        }
        QCOMPARE(choice->currentText(), shown);
        QCOMPARE(table(), before + stored);
        // Each typed text is offered once left, so the street row adds two entries while its table
        // gets one.
        QCOMPARE(choice->count(), entries + (offered ? typed.size() : 0));
        if (offered)
            QVERIFY(items(choice).contains(typed.last()));
        QCOMPARE(e.seams.messages.shown, QStringList{});
    }

    void shiftDeleteRemovesEntries_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QStringList>("rows"); // the table beforehand; empty: as created
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("removed");
        QTest::newRow("chosen entry removed from box and table") << 11 << QStringList{} << "b-k"
                                                                 << "B-Kunde" << true;
        QTest::newRow("entry typed just now removed again") << 1 << QStringList{} << "Mag."
                                                            << "Mag." << true;
        // With Dr. as the only title, Shift+Delete keeps it in box and table.
        QTest::newRow("last entry kept") << 1 << QStringList{"Dr."} << "dr"
                                         << "Dr." << false;
    }
    void shiftDeleteRemovesEntries() {
        QFETCH(int, box);
        QFETCH(QStringList, rows);
        QFETCH(QString, typed);
        QFETCH(QString, entry);
        QFETCH(bool, removed);
        Editor e;
        // Only the title box (1) and the category box (11) are used here.
        const char* table = box == 1 ? "aw_titel" : "aw_kategorie";
        const char* column = box == 1 ? "titel" : "kategorie";
        // An empty rows list leaves the table as created.
        if (!rows.isEmpty()) {
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
            for (const QString& row : rows)
                exec(QStringLiteral("INSERT INTO %1 VALUES (?)").arg(QLatin1String(table)), {row});
        }
        e.open(0);
        QComboBox* choice = e.box(box);
        typeInto(choice, typed);
        leave(choice);
        QVERIFY(items(choice).contains(entry));
        choice->setFocus();
        QCOMPARE(QApplication::focusWidget(), choice);
        // Shift+Delete while the box has the focus removes the current entry from the list and
        // from its table.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(items(choice).contains(entry), !removed);
        QCOMPARE(texts(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(column), QLatin1String(table)))
                     .contains(entry),
                 !removed);
        // Only the list entry goes: the box keeps the text the user saw, and saving stores that.
        QCOMPARE(choice->currentText(), entry);
        e.edit("ad_name1")->setText(QStringLiteral("Kunde"));
        e.save();
        // The saved column must hold the entry's text, removed or not.
        QCOMPARE(Sql::scalar(Session::data().db(),
                             QStringLiteral("SELECT %1 FROM adressen WHERE ad_nummer = ?")
                                 .arg(QLatin1String(box == 1 ? "ad_titel" : "ad_kategorie")),
                             {e.form->customerNumber()})
                     .toString(),
                 entry);
        QCOMPARE(e.seams.messages.shown, QStringList{});
    }

    // Leaving a choice box the way the user does, by moving the focus on, rather than by a focus event sent
    // to its entry line.
    void leavingAChoiceBoxByMovingTheFocus() {
        Editor e;
        QWidget* form = e.open(0);
        QVERIFY(QTest::qWaitForWindowActive(form));
        QComboBox* title = e.box(1);
        title->setFocus();
        QVERIFY(title->hasFocus());
        typeInto(title, QStringLiteral("pr"));
        e.edit("ad_name1")->setFocus();
        QVERIFY(e.edit("ad_name1")->hasFocus());
        QCOMPARE(title->currentText(), QStringLiteral("Prof."));

        // A new value and a street with house number are stored when the focus simply moves on.
        title->setFocus();
        // The title box is cleared and typed into again, so the value stored is the new one.
        title->lineEdit()->clear();
        typeInto(title, QStringLiteral("Mag. rer. nat."));
        e.edit("ad_name1")->setFocus();
        QComboBox* street = e.box(6);
        street->setFocus();
        typeInto(street, QStringLiteral("Lindenweg 7"));
        e.edit("ad_name1")->setFocus();
        QCOMPARE(Sql::scalar(Session::data().db(),
                             QStringLiteral("SELECT count(*) FROM aw_titel WHERE titel = ?"),
                             {QStringLiteral("Mag. rer. nat.")})
                     .toInt(),
                 1);
        // Stored as "Lindenweg" without its house number, while the box keeps "Lindenweg 7".
        QCOMPARE(Sql::scalar(Session::data().db(),
                             QStringLiteral("SELECT count(*) FROM aw_strasse WHERE strasse = ?"),
                             {QStringLiteral("Lindenweg")})
                     .toInt(),
                 1);
        QCOMPARE(street->currentText(), QStringLiteral("Lindenweg 7"));
    }

    void listsAreFilledOncePerOpening() {
        Editor e;
        QWidget* form = e.open(0);
        QCOMPARE(Modul::g_adresslisten_geladen, QStringLiteral("ja"));
        QCOMPARE(items(e.box(1)), (QStringList{"Dipl.-Ing.", "Dr.", "Prof.", "Prof. Dr."}));
        QCOMPARE(items(e.box(0)), (QStringList{"weiblich", "männlich"}));
        // Three customer kinds as created.
        QCOMPARE(items(e.box(7)).size(), 3);
        // The postal-code window leaves the flag at "ja": activated again, the editor keeps its lists.
        exec(QStringLiteral("INSERT INTO aw_titel VALUES ('Mag.')"));
        // The postal-code window is cancelled as soon as it opens.
        e.seams.opener.handlers.push([](QDialog& postalCodes) {
            click(&postalCodes, "p_c_abbr");
            return postalCodes.result();
        });
        click(form, "ad_c_plz");
        QCOMPARE(e.seams.opener.opened, QStringList{"PLZORT_Form"});
        QCOMPARE(Modul::g_adresslisten_geladen, QStringLiteral("ja"));
        // Another window becomes active in between, so that activating the editor again is a real
        // change.
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QApplication::setActiveWindow(form);
        // Still four titles: the flag says "ja", so Mag. is not loaded.
        QCOMPARE(e.box(1)->count(), 4);
        // Told to fill them, the next activation does.
        Modul::g_adresslisten_geladen = QStringLiteral("nein");
        QApplication::setActiveWindow(&other);
        QApplication::setActiveWindow(form);
        // With the flag at "nein" the activation reloads the lists, and Mag. appears as the fifth
        // title.
        QCOMPARE(e.box(1)->count(), 5);
    }

    // --- cancelling and deleting ---

    void cancel_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("escape"); // leave by the Escape key instead of the button
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("rowKept");
        // A new or copied customer asks before discarding, by button or Escape. Change and delete
        // modes close without asking and keep their row.
        QTest::newRow("new, answered No") << 0 << false << false << true << false << true;
        QTest::newRow("new, answered Yes") << 0 << true << false << true << true << false;
        QTest::newRow("new, Escape") << 0 << true << true << true << true << false;
        QTest::newRow("copy, answered Yes") << 3 << true << false << true << true << false;
        QTest::newRow("copy, Escape answered No") << 3 << false << true << true << false << true;
        QTest::newRow("change asks nothing") << 1 << false << false << false << true << true;
        QTest::newRow("delete mode asks nothing") << 2 << false << true << false << true << true;
    }
    void cancel() {
        QFETCH(int, mode);
        QFETCH(bool, answer);
        QFETCH(bool, escape);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        QFETCH(bool, rowKept);
        Editor e;
        const qint64 source = insertAddress(mueller());
        // Another customer's invoice with one line must survive every case.
        const qint64 other = insertAddress({{"ad_name1", "Andere"}, {"ad_password", "firma"}});
        insertDocument(QStringLiteral("rechnung"), 1, other, QStringLiteral("01.02.2024"), 10,
                       {"01.02.2024"});
        // Documents are written after opening, so they belong to the placeholder's number in new
        // and copy modes.
        QWidget* form = e.open(mode, source);
        const qint64 number = e.shownNumber();
        // An invoice made for this customer while the window is open, and a quote.
        insertDocument(QStringLiteral("rechnung"), 2, number, QStringLiteral("02.02.2024"), 20,
                       {"02.02.2024", "02.02.2024"});
        insertDocument(QStringLiteral("angebot"), 3, number, QStringLiteral("02.02.2024"), 20,
                       {"02.02.2024"});
        e.edit("ad_name1")->setText(QStringLiteral("Getippt"));
        e.seams.messages.answers.push(answer);
        if (escape)
            QTest::keyClick(form, Qt::Key_Escape);
        else
            e.press("db_abbr");

        QCOMPARE(e.seams.messages.asked, asked ? QStringList{discardQuestion} : QStringList{});
        QCOMPARE(form->isVisible(), !closed);
        QCOMPARE(address(number).isEmpty(), !rowKept);
        QCOMPARE(address(source).value("ad_name1").toString(), QStringLiteral("Müller")); // nothing saved
        const QStringList othersDocuments{"angebot 3", "rechnung 1", "angzwi1 3", "rechzwi1 1"};
        const QStringList withNewInvoice{"angebot 3",  "rechnung 1", "rechnung 2", "angzwi1 3",
                                         "rechzwi1 1", "rechzwi1 2", "rechzwi1 2"};
        // Example: on discarding, invoice 2 and its two lines go, while quote 3 of the same
        // placeholder and the other customer's invoice 1 stay.
        QCOMPARE(documentRows(), rowKept ? withNewInvoice : othersDocuments);
    }

    void deleteCustomer_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("Yes deletes") << true;
        QTest::newRow("No keeps") << false;
    }
    void deleteCustomer() {
        QFETCH(bool, answer);
        Editor e;
        const qint64 gone = insertAddress(mueller());
        const qint64 stays = insertAddress({{"ad_name1", "Bleibt"}, {"ad_password", "firma"}});
        for (const char* kind : {"angebot", "auftrag", "rechnung"}) {
            insertDocument(QString::fromLatin1(kind), 1, gone, QStringLiteral("01.02.2024"), 10,
                           {"01.02.2024"});
            insertDocument(QString::fromLatin1(kind), 2, stays, QStringLiteral("01.02.2024"), 10,
                           {"01.02.2024"});
        }
        // Appointments are tied to addresses by ta_nummer; one belongs to each customer.
        exec(QStringLiteral("INSERT INTO termine (t1, ta_nummer) VALUES ('Besuch', ?), ('Anruf', ?)"),
             {gone, stays});
        const QStringList allBefore = documentRows();
        QWidget* form = e.open(2, gone);
        e.seams.messages.answers.push(answer);
        // In delete mode the OK button deletes after asking.
        e.save();

        QCOMPARE(
            e.seams.messages.asked,
            QStringList{"Soll dieser Kunde mit allen dazugehörigen Rechnungen wirklich gelöscht werden ?"});
        // The window closes with either answer.
        QVERIFY(!form->isVisible());
        QCOMPARE(address(gone).isEmpty(), answer);
        QCOMPARE(address(stays).value("ad_name1").toString(), QStringLiteral("Bleibt"));
        if (answer) {
            // Only invoice 1 and its line leave the document tables; the deleted customer's quote
            // and order remain. Of the appointments only "Anruf" of the other customer stays.
            QCOMPARE(documentRows(),
                     (QStringList{"angebot 1", "angebot 2", "auftrag 1", "auftrag 2", "rechnung 2",
                                  "angzwi1 1", "angzwi1 2", "aufzwi1 1", "aufzwi1 2", "rechzwi1 2"}));
            QCOMPARE(texts(QStringLiteral("SELECT t1 FROM termine")), QStringList{"Anruf"});
            // The address number is cleared once its row is deleted.
            QCOMPARE(Modul::g_adressnummer, QString());
        } else {
            QCOMPARE(documentRows(), allBefore);
            QCOMPARE(count(QStringLiteral("termine")), 2);
        }
    }

    void copyCarriesClassificationOnly() {
        Editor e;
        const qint64 source = insertAddress(mueller());
        const QVariantMap sourceRow = address(source);
        // A document of the source, which the copy must not list.
        insertDocument(QStringLiteral("angebot"), 1, source, QStringLiteral("01.02.2024"), 10);
        QWidget* form = e.open(3, source);
        const qint64 number = e.shownNumber();
        QVERIFY(number != source);
        QCOMPARE(e.edit("ad_knralt")->text(), QString());
        // The query lock is not carried over; private is shown for the source's lower-case "p".
        QVERIFY(!child<QCheckBox>(form, "ad_ch_abfragesperre")->isChecked());
        QVERIFY(child<QRadioButton>(form, "ad_o_privat")->isChecked());
        QCOMPARE(e.label("ad_l_geburt")->text(), QStringLiteral("12.02.1970, Donnerstag"));
        QCOMPARE(e.grid()->model()->rowCount(), 0); // the copy has no documents yet
        e.save();

        const QVariantMap copy = address(number);
        for (const char* column : {"ad_name1", "ad_vorname", "ad_kundengruppe", "ad_kategorie",
                                   "ad_kundenart", "ad_zahlweise", "ad_strasse", "ad_geburt", "ad_memo"})
            QCOMPARE(copy.value(column).toString(), sourceRow.value(column).toString());
        // The copy stores the flag as "P" although the source holds "p".
        QCOMPARE(copy.value("ad_firma_privat").toString(), QStringLiteral("P"));
        QCOMPARE(copy.value("ad_knralt").toString(), QString());
        QCOMPARE(copy.value("ad_abfragesperre").toInt(), 0);
        // The copy gets a first stamp of its own.
        QVERIFY(copy.value("ad_erfasst").toString() != sourceRow.value("ad_erfasst").toString());
        // The source row stays exactly as it was.
        QCOMPARE(address(source), sourceRow);
    }

    // --- the document list ---

    void documentTabs_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("externalNumbers");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("buttons"); // empty text: hidden
        QTest::addColumn<QStringList>("dates");   // the first row's columns 0 to 2
        QTest::newRow("quotes") << 0 << false << "angebot"
                                << QStringList{"Angebot", "Auftrag", "Rechnung", "interne Nr"}
                                << QStringList{"Neues Angebot erstellen", "Angebot bearbeiten und drucken",
                                               "Angebot löschen", "Angebot wird Auftrag",
                                               "Angebot wird Rechnung"}
                                << QStringList{"03.03.2024", "01.01.2024", "02.02.2024"};
        QTest::newRow("orders") << 1 << false << "auftrag"
                                << QStringList{"Angebot vom", "Auftrag", "Rechnung", "interne Nr"}
                                << QStringList{"Neuen Auftrag erstellen", "Auftrag bearbeiten und drucken",
                                               "Auftrag löschen", "Auftrag wird Rechnung", ""}
                                << QStringList{"01.01.2024", "03.03.2024", "02.02.2024"};
        QTest::newRow("invoices with external numbers")
            << 2 << true << "rechnung" << QStringList{"Angebot vom", "Auftrag vom", "Rechnung", "externe Nr"}
            << QStringList{"Neue Rechnung erstellen", "Rechnung bearbeiten und drucken", "Rechnung löschen",
                           "", ""}
            << QStringList{"01.01.2024", "02.02.2024", "03.03.2024"};
    }
    void documentTabs() {
        QFETCH(int, tab);
        QFETCH(bool, externalNumbers);
        QFETCH(QString, kind);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, dates);
        Editor e;
        // o_extrnr_jn selects whether column 3 shows the internal number or rechnungs_nr.
        exec(QStringLiteral("UPDATE optionen SET o_extrnr_jn = ?"), {externalNumbers ? 1 : 0});
        const qint64 number = insertAddress(mueller());
        // One document of each kind, all numbered 7 with external number X-7, dated 03.03 with the
        // other dates 01.01 and 02.02.
        for (const char* k : {"angebot", "auftrag", "rechnung"})
            exec(QStringLiteral(
                     "INSERT INTO %1 (r_nr, rechnungs_nr, rk_nr, r_datum, r1_datum, r2_datum, gesamt) "
                     "VALUES (7, 'X-7', ?, '03.03.2024', '01.01.2024', '02.02.2024', 1)")
                     .arg(QLatin1String(k)),
                 {number});
        QWidget* form = e.open(1, number);
        QCOMPARE(Modul::g_externe_rnr, externalNumbers ? QStringLiteral("ja") : QString());
        // Switching tabs sets g_belegart to the kind of that tab.
        e.documentTabs()->setCurrentIndex(tab);
        QCOMPARE(Modul::g_belegart, kind);
        QCOMPARE(captions(e.grid()).mid(0, 4), columns);
        QCOMPARE(captions(e.grid()).mid(4),
                 (QStringList{"Artikel", "Leistung", "Netto", "Brutto", "Notiz", "Druck", "bezahlt"}));
        // An empty text in the data means the button is hidden.
        for (int i = 0; i < 5; ++i) {
            auto* button = member<QPushButton>(form, "db_neu_erg", i);
            QCOMPARE(button->isVisible(), !buttons.at(i).isEmpty());
            if (button->isVisible())
                QCOMPARE(button->text(), buttons.at(i));
        }
        QStringList firstRow;
        for (int c = 0; c < 4; ++c)
            firstRow << e.grid()->model()->index(0, c).data().toString();
        // Example: on the orders tab, "Angebot vom" shows r1_datum 01.01, "Auftrag" r_datum 03.03
        // and "Rechnung" r2_datum 02.02; the fourth column is X-7 only with external numbers on.
        QCOMPARE(firstRow, dates + QStringList{externalNumbers ? "X-7" : "7"});
    }

    void startingTabFromTheSettings_data() {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("kind");
        QTest::newRow("quotes") << 0 << 0 << "angebot";
        QTest::newRow("orders") << 1 << 1 << "auftrag";
        QTest::newRow("invoices") << 2 << 2 << "rechnung";
    }
    void startingTabFromTheSettings() {
        QFETCH(int, setting);
        QFETCH(int, tab);
        QFETCH(QString, kind);
        Editor e;
        // The printed customer number follows its own setting.
        exec(QStringLiteral("UPDATE optionen SET o_startkunde_tab = ?, o_extknr_jn = ?"),
             {setting, setting == 2 ? 1 : 0});
        const qint64 number = insertAddress(mueller());
        insertDocument(kind, 4, number, QStringLiteral("01.02.2024"), 10);
        e.open(1, number);
        QCOMPARE(e.documentTabs()->currentIndex(), tab);
        QCOMPARE(Modul::g_belegart, kind);
        // g_kunden_starttab is one above the setting: setting 0 gives 1.
        QCOMPARE(Modul::g_kunden_starttab, setting + 1);
        QCOMPARE(Modul::g_externe_knr, setting == 2 ? QStringLiteral("ja") : QString());
        // The document numbered 4 is listed on that tab.
        QCOMPARE(gridColumn(e.grid(), 3), QStringList{"4"});
    }

    void yearFilterListsAndSumsOneYear() {
        Editor e;
        const qint64 number = insertAddress(mueller());
        const qint64 other = insertAddress({{"ad_name1", "Andere"}, {"ad_password", "firma"}});
        insertDocument(QStringLiteral("angebot"), 1, number, dateText(QDate(thisYear, 1, 15)), 100);
        insertDocument(QStringLiteral("angebot"), 2, number, dateText(QDate(thisYear - 1, 12, 31)), 20.5);
        insertDocument(QStringLiteral("angebot"), 3, number, dateText(QDate(thisYear, 3, 1)), 1000);
        insertDocument(QStringLiteral("angebot"), 4, other, dateText(QDate(thisYear, 3, 1)), 7);
        QWidget* form = e.open(1, number);
        auto* allYears = child<QCheckBox>(form, "ad_ch_jahre");
        auto* year = child<QComboBox>(form, "r_co_jahr");
        const auto totals = [&]() -> QString {
            return e.label("a_l_anzg")->text() + QLatin1Char('/') + e.label("a_l_gesg")->text();
        };
        // All years are shown at first and the year box is locked on the current year.
        QVERIFY(allYears->isChecked());
        QVERIFY(!year->isEnabled());
        QCOMPARE(year->currentText(), QString::number(thisYear));
        QCOMPARE(year->itemText(0), QStringLiteral("2000"));
        QCOMPARE(year->itemText(year->count() - 1), QString::number(thisYear + 30));
        // Newest first: 3 of 1 March, 1 of 15 January, 2 of last year; the other customer's quote
        // is left out.
        QCOMPARE(gridColumn(e.grid(), 3), (QStringList{"3", "1", "2"}));
        // Example: 100 + 20.5 + 1000 makes 1.120,50 over three quotes; the 7 of the other customer
        // does not count.
        QCOMPARE(totals(), QString(QStringLiteral("3/") + euro("1.120,50")));

        allYears->click();
        QVERIFY(year->isEnabled());
        QCOMPARE(gridColumn(e.grid(), 3), (QStringList{"3", "1"}));
        // Only this year: 100 + 1000 makes 1.100,00 over two quotes.
        QCOMPARE(totals(), QString(QStringLiteral("2/") + euro("1.100,00")));

        const int lastYear = year->findText(QString::number(thisYear - 1));
        year->setCurrentIndex(lastYear);
        // The signal is emitted as a user's pick would emit it; setCurrentIndex alone does not
        // emit activated.
        Q_EMIT year->activated(lastYear);
        QCOMPARE(gridColumn(e.grid(), 3), QStringList{"2"});
        QCOMPARE(totals(), QString(QStringLiteral("1/") + euro("20,50")));
        QCOMPARE(e.label("a_l_matg")->text(), euro("20,50"));

        // 2001 holds no documents: an empty grid and a total of 0,00.
        const int empty = year->findText(QStringLiteral("2001"));
        year->setCurrentIndex(empty);
        Q_EMIT year->activated(empty);
        QCOMPARE(gridColumn(e.grid(), 3), QStringList{});
        QCOMPARE(e.label("a_l_gesg")->text(), euro("0,00"));
    }

    void deletingADocument_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("left");
        const QStringList all{"angebot 5",  "angebot 6", "auftrag 5",  "auftrag 6",  "rechnung 5",
                              "rechnung 6", "angzwi1 5", "angzwi1 5",  "angzwi1 6",  "aufzwi1 5",
                              "aufzwi1 5",  "aufzwi1 6", "rechzwi1 5", "rechzwi1 5", "rechzwi1 6"};
        const auto without = [&](const QString& head, const QString& lines) {
            QStringList rows = all;
            rows.removeAll(head + QStringLiteral(" 6"));
            rows.removeAll(lines + QStringLiteral(" 6"));
            return rows;
        };
        QTest::newRow("quote") << 0 << "Soll dieses Angebot wirklich gelöscht werden ?" << true
                               << without(QStringLiteral("angebot"), QStringLiteral("angzwi1"));
        QTest::newRow("order") << 1 << "Soll dieser Auftrag wirklich gelöscht werden ?" << true
                               << without(QStringLiteral("auftrag"), QStringLiteral("aufzwi1"));
        QTest::newRow("invoice") << 2 << "Soll diese Rechnung wirklich gelöscht werden ?" << true
                                 << without(QStringLiteral("rechnung"), QStringLiteral("rechzwi1"));
        QTest::newRow("invoice, answered No")
            << 2 << "Soll diese Rechnung wirklich gelöscht werden ?" << false << all;
    }
    void deletingADocument() {
        QFETCH(int, tab);
        QFETCH(QString, question);
        QFETCH(bool, answer);
        QFETCH(QStringList, left);
        Editor e;
        const qint64 number = insertAddress(mueller());
        for (const char* kind : {"angebot", "auftrag", "rechnung"}) {
            insertDocument(QString::fromLatin1(kind), 5, number, QStringLiteral("01.02.2024"), 10,
                           {"01.02.2024", "01.02.2024"});
            insertDocument(QString::fromLatin1(kind), 6, number, QStringLiteral("01.03.2024"), 10,
                           {"01.03.2024"});
        }
        e.open(1, number);
        e.documentTabs()->setCurrentIndex(tab);
        // Row 0 is number 6, dated March, after number 5 of February.
        e.grid()->setCurrentIndex(e.grid()->model()->index(0, 0)); // the newest: number 6
        e.seams.messages.answers.push(answer);
        // Button 2 is the delete button on every tab.
        e.press("db_neu_erg_2");
        QCOMPARE(e.seams.messages.asked, QStringList{question});
        QCOMPARE(documentRows(), left);
        // After a deletion only number 5 is left and counted; the tab stays the same.
        QCOMPARE(gridColumn(e.grid(), 3), answer ? QStringList{"5"} : (QStringList{"6", "5"}));
        QCOMPARE(e.label("a_l_anzg")->text(), answer ? QStringLiteral("1") : QStringLiteral("2"));
        QCOMPARE(e.documentTabs()->currentIndex(), tab);
    }

    void commandsWithoutADocument_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("tab");
        QTest::newRow("quotes of a customer without any") << 1 << 0;
        // A new customer has no documents on any tab.
        QTest::newRow("orders of a new customer") << 0 << 1;
    }
    void commandsWithoutADocument() {
        QFETCH(int, mode);
        QFETCH(int, tab);
        Editor e;
        const qint64 number = insertAddress(mueller());
        e.open(mode, number);
        e.documentTabs()->setCurrentIndex(tab);
        QStringList expected;
        // Buttons 1 to 4 need a selected document; hidden ones are skipped, so the quotes tab
        // expects four messages and the orders tab three.
        for (int i = 1; i < 5; ++i) {
            auto* button = member<QPushButton>(e.form.get(), "db_neu_erg", i);
            if (!button->isVisible())
                continue;
            QTest::mouseClick(button, Qt::LeftButton);
            expected << noRecord;
        }
        QCOMPARE(e.seams.messages.shown, expected);
        QCOMPARE(e.seams.messages.asked, QStringList{});
        QCOMPARE(e.seams.opener.opened, QStringList{});
        QVERIFY(e.form->isVisible());
    }

    // Until the document editor exists, the buttons that need it leave everything as it is.
    void documentButtonsWithoutTheDocumentEditor() {
        Editor e;
        const qint64 number = insertAddress(mueller());
        insertDocument(QStringLiteral("angebot"), 3, number, QStringLiteral("01.02.2024"), 10,
                       {"01.02.2024"});
        const QStringList before = documentRows();
        const QVariantMap stored = address(number);
        QWidget* form = e.open(1, number);
        e.edit("ad_name1")->setText(QStringLiteral("Geändert"));
        // The delete button is not among them.
        for (const char* button : {"db_neu_erg_0", "db_neu_erg_1", "db_neu_erg_3", "db_neu_erg_4"})
            click(form, button);
        doubleClickRow(e.grid(), 0);
        QCOMPARE(e.seams.opener.opened, QStringList{});
        QCOMPARE(e.seams.messages.shown, QStringList{});
        QCOMPARE(documentRows(), before);
        // The typed name is saved by none of the buttons.
        QCOMPARE(address(number), stored);
        QVERIFY(form->isVisible());
    }

    // --- postal codes ---

    void postalCodeTakeover_data() {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QByteArray>("searchBox");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QStringList>("phonesBefore"); // Telefon1, Telefon2, Durchwahl, Privat, Fax
        QTest::addColumn<QString>("town");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("phonesAfter");
        // Only the empty boxes of the five get "089 / "; the filled ones keep their numbers.
        QTest::newRow("area code into empty phone boxes only")
            << QByteArray("ad_c_plz") << QByteArray("p_t_plz") << "80333" << false
            << QStringList{"0171 1", "", "08 15", "", ""} << "München"
            << "80333" << QStringList{"0171 1", "089 / ", "08 15", "089 / ", "089 / "};
        // "mÜnch" lists MÜNCHBERG first, and the double click on the first row takes it over.
        QTest::newRow("town search case-blind, double click")
            << QByteArray("ad_c_ort") << QByteArray("p_t_ort") << "mÜnch" << true
            << QStringList{"", "", "", "", ""} << "MÜNCHBERG"
            << "95213" << QStringList{"09251 / ", "09251 / ", "09251 / ", "09251 / ", "09251 / "};
        // Wachau has no area code, so every phone box keeps what it held.
        QTest::newRow("no area code, no phone box changes")
            << QByteArray("ad_c_plz") << QByteArray("p_t_vw") << "" << false
            << QStringList{"", "1", "", "", ""} << "Wachau"
            << "01454" << QStringList{"", "1", "", "", ""};
    }
    void postalCodeTakeover() {
        QFETCH(QByteArray, button);
        QFETCH(QByteArray, searchBox);
        QFETCH(QString, search);
        QFETCH(bool, doubleClick);
        QFETCH(QStringList, phonesBefore);
        QFETCH(QString, town);
        QFETCH(QString, code);
        QFETCH(QStringList, phonesAfter);
        Editor e;
        smallDirectory();
        QWidget* form = e.open(0);
        const char* const phones[] = {"ad_telefon1", "ad_telefon2", "ad_direkt", "ad_privat", "ad_fax"};
        for (int i = 0; i < 5; ++i)
            e.edit(phones[i])->setText(phonesBefore.at(i));
        // The handler shows the window, searches or selects, then presses OK or double-clicks the
        // first row.
        e.seams.opener.handlers.push([&](QDialog& postalCodes) {
            postalCodes.show();
            auto* grid = child<QTableView>(&postalCodes, "DBGrid1");
            if (search.isEmpty())
                selectPlace(grid, town);
            else
                typeText(child<QLineEdit>(&postalCodes, searchBox.constData()), search);
            if (doubleClick)
                doubleClickRow(grid, 0);
            else
                click(&postalCodes, "p_c_ok");
            return postalCodes.result();
        });
        // Set to the opposite of what the window leaves, so that the checks below prove it changed
        // them.
        Modul::g_adresslisten_geladen = QStringLiteral("nein");
        Modul::g_loeschen = QStringLiteral("ja");
        click(form, button.constData());
        QCOMPARE(e.seams.opener.opened, QStringList{"PLZORT_Form"});
        QCOMPARE(e.edit("ad_ort")->text(), town);
        QCOMPARE(e.edit("ad_plz")->text(), code);
        QStringList after;
        for (const char* phone : phones)
            after << e.edit(phone)->text();
        QCOMPARE(after, phonesAfter);
        // The mobile number gets no area code.
        QCOMPARE(e.edit("ad_funk")->text(), QString()); // the mobile number is no area-code box
        QCOMPARE(Modul::g_adresslisten_geladen, QStringLiteral("ja"));
        QCOMPARE(Modul::g_loeschen, QStringLiteral("nein"));
        QCOMPARE(e.seams.messages.shown, QStringList{});
    }

    void postalCodeSearch_data() {
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("town prefix, case-blind with umlaut")
            << QByteArray("p_t_ort") << "mün"
            << QStringList{"MÜNCHBERG 95213", "München 80331", "München 80333"};
        QTest::newRow("town in capitals") << QByteArray("p_t_ort") << "ULM" << QStringList{"Ulm 89073"};
        QTest::newRow("town with a quote") << QByteArray("p_t_ort") << "o'" << QStringList{"O'Land 12345"};
        QTest::newRow("SQL wildcard is plain text") << QByteArray("p_t_ort") << "%" << QStringList{};
        QTest::newRow("one digit") << QByteArray("p_t_plz") << "8"
                                   << QStringList{"München 80331", "München 80333", "Ulm 89073"};
        QTest::newRow("two digits") << QByteArray("p_t_plz") << "80"
                                    << QStringList{"München 80331", "München 80333"};
        QTest::newRow("whole code") << QByteArray("p_t_plz") << "99974" << QStringList{"Mühlhausen 99974"};
        QTest::newRow("area code") << QByteArray("p_t_vw") << "089"
                                   << QStringList{"München 80331", "München 80333"};
        QTest::newRow("nothing found") << QByteArray("p_t_ort") << "xyz" << QStringList{};
    }
    void postalCodeSearch() {
        QFETCH(QByteArray, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        PostalCodes p;
        QCOMPARE(p.form->windowTitle(), QStringLiteral("Auswahl von Ort, PLZ und Vorwahl"));
        QCOMPARE(captions(p.grid()), (QStringList{"Ort", "PLZ", "Vorwahl"}));
        // All seven entries are listed before any search.
        QCOMPARE(p.grid()->model()->rowCount(), 7);
        typeText(p.edit(box.constData()), typed);
        QCOMPARE(listedPlaces(p.grid()), listed);
        QCOMPARE(p.seams.messages.shown, QStringList{});
    }

    void enteringASearchBoxEmptiesTheOthers() {
        PostalCodes p;
        QVERIFY(QTest::qWaitForWindowActive(p.form.get()));
        QLineEdit* town = p.edit("p_t_ort");
        QLineEdit* code = p.edit("p_t_plz");
        town->setFocus();
        typeText(town, QStringLiteral("mün"));
        QCOMPARE(p.grid()->model()->rowCount(), 3);
        // Entering the code box empties the town box.
        code->setFocus();
        QCOMPARE(town->text(), QString());
        typeText(code, QStringLiteral("80"));
        QCOMPARE(p.grid()->model()->rowCount(), 2);
        // Emptying the box lists every entry again.
        QTest::keyClick(code, Qt::Key_Backspace);
        QTest::keyClick(code, Qt::Key_Backspace);
        // Once both digits are erased, all seven entries are listed again.
        QCOMPARE(p.grid()->model()->rowCount(), 7);
    }

    void twoDigitSearchInTheGermanPostalCodes() {
        // No small directory here: the directory as shipped with the program is searched.
        TempProgramDir dir;
        dir.signIn();
        SeamGuard seams;
        // Never shown; the search runs on the grid's model alone.
        PLZORT_Form form(nullptr);
        auto* grid = child<QTableView>(&form, "DBGrid1");
        const int all = count(QStringLiteral("aw_plzort"));
        // More than 8000 entries, so the grid must handle a large list.
        QVERIFY(all > 8000);
        // The count follows the first screen.
        QTRY_COMPARE(grid->model()->rowCount(), all);
        typeText(child<QLineEdit>(&form, "p_t_plz"), QStringLiteral("80"));
        const QStringList codes = gridColumn(grid, 1);
        QCOMPARE(
            codes.size(),
            Sql::scalar(db(), QStringLiteral("SELECT count(*) FROM aw_plzort WHERE plz LIKE '80%'")).toInt());
        QVERIFY(codes.size() > 10);
        for (const QString& listed : codes)
            QVERIFY2(listed.startsWith(QStringLiteral("80")), qPrintable(listed));
        QVERIFY(gridColumn(grid, 0).contains(QStringLiteral("München")));
    }

    void maintainingTheDirectory_data() {
        QTest::addColumn<int>("command"); // db_neu_plz_<n>: 0 Neu, 1 Bearbeiten, 2 Löschen, 3 Duplizieren
        QTest::addColumn<QStringList>("typed"); // town, code, area code; empty: as shown
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("shownFirst"); // the edit boxes on entering
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("removed");
        // Ulm is selected before every command, so Edit, Delete and Duplicate show its values
        // first.
        const QStringList ulm{"Ulm", "89073", "0731"};
        const QStringList empty{"", "", ""};
        QTest::newRow("Neu, OK") << 0 << QStringList{"Zell", "12346", "0999"} << true << empty
                                 << "Zell 12346 0999"
                                 << "";
        QTest::newRow("Neu, Abbrechen") << 0 << QStringList{"Zell", "12346", "0999"} << false << empty << ""
                                        << "";
        QTest::newRow("Bearbeiten, OK")
            << 1 << QStringList{"Neu-Ulm", "89231", "0731"} << true << ulm << "Neu-Ulm 89231 0731"
            << "Ulm 89073 0731";
        QTest::newRow("Bearbeiten, Abbrechen")
            << 1 << QStringList{"Neu-Ulm", "89231", "0731"} << false << ulm << ""
            << "";
        QTest::newRow("Löschen, OK") << 2 << QStringList{} << true << ulm << ""
                                     << "Ulm 89073 0731";
        QTest::newRow("Löschen, Abbrechen") << 2 << QStringList{} << false << ulm << ""
                                            << "";
        QTest::newRow("Duplizieren, OK")
            << 3 << QStringList{"Ulm", "89079", "0731"} << true << ulm << "Ulm 89079 0731"
            << "";
        QTest::newRow("Duplizieren, Abbrechen") << 3 << QStringList{} << false << ulm << ""
                                                << "";
    }
    void maintainingTheDirectory() {
        QFETCH(int, command);
        QFETCH(QStringList, typed);
        QFETCH(bool, ok);
        QFETCH(QStringList, shownFirst);
        QFETCH(QString, added);
        QFETCH(QString, removed);
        PostalCodes p;
        // The expected directory is the current one minus the removed entry and plus the added
        // one, sorted.
        QStringList expected = directory();
        if (!removed.isEmpty())
            QVERIFY(expected.removeOne(removed));
        if (!added.isEmpty())
            expected << added;
        expected.sort();
        selectPlace(p.grid(), QStringLiteral("Ulm"));
        QLineEdit* boxes[] = {p.edit("p_t_ort_edit"), p.edit("p_t_plz_edit"), p.edit("p_t_vw_edit")};
        auto* commandButton = member<QPushButton>(p.form.get(), "db_neu_plz", command);

        // Entering edit mode shows the edit boxes, hides the command and OK buttons and locks the
        // grid.
        member<QPushButton>(p.form.get(), "db_neu_plz", command)->click();
        QVERIFY(boxes[0]->isVisible());
        QVERIFY(!commandButton->isVisible());
        QVERIFY(!child<QPushButton>(p.form.get(), "p_c_ok")->isVisible());
        QVERIFY(!p.grid()->isEnabled());
        // In delete mode the boxes are disabled, so no focus is checked there.
        if (command != 2)
            QCOMPARE(QApplication::focusWidget(), boxes[0]);
        QStringList shown;
        for (QLineEdit* box : boxes) {
            shown << box->text();
            QCOMPARE(box->isEnabled(), command != 2);
        }
        QCOMPARE(shown, shownFirst);
        // g_loeschen is "ja" only for deleting.
        QCOMPARE(Modul::g_loeschen, command == 2 ? QStringLiteral("ja") : QStringLiteral("nein"));
        // An empty typed list keeps the values shown.
        for (int i = 0; i < typed.size(); ++i)
            boxes[i]->setText(typed.at(i));
        click(p.form.get(), ok ? "p_c_ok_edit" : "p_c_abbr_edit");

        QCOMPARE(p.seams.messages.shown, QStringList{});
        QStringList now = directory();
        now.sort();
        QCOMPARE(now, expected);
        QVERIFY(!boxes[0]->isVisible());
        QVERIFY(commandButton->isVisible());
        QVERIFY(p.grid()->isEnabled());
        // The grid lists exactly the entries now stored.
        QCOMPARE(p.grid()->model()->rowCount(), expected.size());
        if (!added.isEmpty()) {
            // The grid stands on the entry just written.
            const QModelIndex current = p.grid()->currentIndex();
            const QString row =
                p.grid()->model()->index(current.row(), 0).data().toString() + QLatin1Char(' ') +
                p.grid()->model()->index(current.row(), 1).data().toString() + QLatin1Char(' ') +
                p.grid()->model()->index(current.row(), 2).data().toString();
            QCOMPARE(row, added);
        }
    }

    void directoryCommandsWithoutAnEntry() {
        PostalCodes p;
        typeText(p.edit("p_t_ort"), QStringLiteral("xyz"));
        QCOMPARE(p.grid()->model()->rowCount(), 0);
        // New is left out because it needs no entry; each of the four gives one message.
        for (const char* button : {"db_neu_plz_1", "db_neu_plz_2", "db_neu_plz_3", "p_c_ok"})
            click(p.form.get(), button);
        QCOMPARE(p.seams.messages.shown, QStringList(4, noRecord));
        QVERIFY(p.form->isVisible());
        // The edit boxes never open.
        QVERIFY(!p.edit("p_t_ort_edit")->isVisible());
        QCOMPARE(directory().size(), 7);
    }

    void directoryEntryGoneBeforeOK_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("Bearbeiten") << 1;
        QTest::newRow("Löschen") << 2;
    }
    void directoryEntryGoneBeforeOK() {
        QFETCH(int, command);
        PostalCodes p;
        selectPlace(p.grid(), QStringLiteral("Ulm"));
        member<QPushButton>(p.form.get(), "db_neu_plz", command)->click();
        // Ulm is deleted after the window has loaded it for editing or deleting.
        exec(QStringLiteral("DELETE FROM aw_plzort WHERE port = 'Ulm'")); // another workstation
        click(p.form.get(), "p_c_ok_edit");
        QCOMPARE(p.seams.messages.shown, QStringList{noRecord});
        // The six others remain, and the window writes nothing.
        QCOMPARE(directory().size(), 6);
    }

    void directoryEntryChangedMeanwhileIsWrittenOnceMoreAndTheWindowCloses() {
        PostalCodes p;
        selectPlace(p.grid(), QStringLiteral("Ulm"));
        click(p.form.get(), "db_neu_plz_1");
        exec(QStringLiteral("UPDATE aw_plzort SET pvw = '07310' WHERE port = 'Ulm'")); // another workstation
        p.edit("p_t_ort_edit")->setText(QStringLiteral("Neu-Ulm"));
        click(p.form.get(), "p_c_ok_edit");
        QCOMPARE(p.seams.messages.shown, QStringList{});
        // The shown area code 0731 is written over the other workstation's 07310, and the window
        // closes.
        QVERIFY(directory().contains(QStringLiteral("Neu-Ulm 89073 0731")));
        QVERIFY(!p.form->isVisible());
    }

    void enterEditsTheChosenEntry() {
        PostalCodes p;
        QVERIFY(QTest::qWaitForWindowActive(p.form.get()));
        selectPlace(p.grid(), QStringLiteral("Ulm"));
        p.grid()->setFocus();
        // Return on the grid acts like Edit: the boxes open with the chosen entry.
        QTest::keyClick(p.grid(), Qt::Key_Return);
        QVERIFY(p.edit("p_t_ort_edit")->isVisible());
        QCOMPARE(p.edit("p_t_ort_edit")->text(), QStringLiteral("Ulm"));
        QCOMPARE(p.edit("p_t_plz_edit")->text(), QStringLiteral("89073"));
        QVERIFY(p.edit("p_t_ort_edit")->isEnabled());
    }

    void closingThePostalCodeWindow_data() {
        QTest::addColumn<QByteArray>("button"); // empty: Escape
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << QByteArray("p_c_ok") << int(QDialog::Accepted);
        QTest::newRow("Abbrechen") << QByteArray("p_c_abbr") << int(QDialog::Rejected);
        QTest::newRow("Escape") << QByteArray() << int(QDialog::Rejected);
    }
    void closingThePostalCodeWindow() {
        QFETCH(QByteArray, button);
        QFETCH(int, result);
        PostalCodes p;
        // Set to the opposite of what closing leaves, so each way out must reset both.
        Modul::g_adresslisten_geladen = QStringLiteral("nein");
        Modul::g_loeschen = QStringLiteral("ja");
        if (button.isEmpty())
            QTest::keyClick(p.form.get(), Qt::Key_Escape);
        else
            click(p.form.get(), button.constData());
        QVERIFY(!p.form->isVisible());
        QCOMPARE(p.form->result(), result);
        QCOMPARE(Modul::g_adresslisten_geladen, QStringLiteral("ja"));
        QCOMPARE(Modul::g_loeschen, QStringLiteral("nein"));
    }

    // --- with a stand-in for the document editor; these run last, see removingTheStandInEditor ---

    void documentButtonsHandOver_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("button"); // -1: double click on the first row
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("sourceNumber");
        QTest::addColumn<QString>("sourceDate");
        QTest::addColumn<int>("tabAfter");
        // The mode handed over equals the button's index; new hands over no number.
        QTest::newRow("new quote") << 0 << 0 << "angebot"
                                   << "0"
                                   << ""
                                   << ""
                                   << "" << 0;
        QTest::newRow("open a quote") << 0 << 1 << "angebot"
                                      << "1"
                                      << "3"
                                      << ""
                                      << "" << 0;
        // A double click opens like button 1 and hands over invoice 8.
        QTest::newRow("double click opens an invoice") << 2 << -1 << "rechnung"
                                                       << "1"
                                                       << "8"
                                                       << ""
                                                       << "" << 2;
        // A conversion takes the next free number of the target kind: order 6 after 5, invoice 9
        // after 8. The source's number and a date go with it.
        QTest::newRow("quote becomes order") << 0 << 3 << "auftrag"
                                             << "3"
                                             << "6"
                                             << "3"
                                             << "03.01.2024" << 1;
        QTest::newRow("quote becomes invoice") << 0 << 4 << "rechnung"
                                               << "4"
                                               << "9"
                                               << "3"
                                               << "03.01.2024" << 2;
        QTest::newRow("order becomes invoice") << 1 << 3 << "rechnung"
                                               << "3"
                                               << "9"
                                               << "5"
                                               << "04.01.2024" << 2;
    }
    void documentButtonsHandOver() {
        QFETCH(int, tab);
        QFETCH(int, button);
        QFETCH(QString, kind);
        QFETCH(QString, mode);
        QFETCH(QString, number);
        QFETCH(QString, sourceNumber);
        QFETCH(QString, sourceDate);
        QFETCH(int, tabAfter);
        lastTests = true;
        Editor e;
        FakeDocumentEditor editor;
        const qint64 customer = insertAddress(mueller());
        insertDocument(QStringLiteral("angebot"), 3, customer, QStringLiteral("01.01.2024"), 10,
                       {"02.01.2024", "03.01.2024"});
        insertDocument(QStringLiteral("auftrag"), 5, customer, QStringLiteral("04.01.2024"), 10,
                       {"04.01.2024"});
        insertDocument(QStringLiteral("rechnung"), 8, customer, QStringLiteral("05.01.2024"), 10,
                       {"05.01.2024"});
        // Lines of all quotes and orders before the hand-over; only quote 3 and order 5 have
        // lines.
        const QStringList linesBefore =
            texts(QStringLiteral("SELECT z1r_nr || bezeich || z1_datum FROM angzwi1 "
                                 "UNION ALL SELECT z1r_nr || bezeich || z1_datum FROM aufzwi1"));
        QWidget* form = e.open(1, customer);
        e.documentTabs()->setCurrentIndex(tab);
        // Cleared so that a number left over from before cannot pass as the one handed over.
        Modul::g_belegnummer.clear();
        QStringList handedOver;
        int linesOfNewDocument = -1;
        // Records the globals at the moment the document editor opens, and counts the lines
        // already copied into the new document.
        e.seams.opener.handlers.push([&](QDialog& dialog) {
            handedOver = QStringList{Modul::g_belegart,       Modul::g_belegmodus,    Modul::g_belegnummer,
                                     Modul::g_vorbelegnummer, Modul::g_vorbelegdatum, Modul::g_adressnummer};
            if (!sourceNumber.isEmpty())
                linesOfNewDocument = Sql::scalar(db(),
                                                 QStringLiteral("SELECT count(*) FROM %1 WHERE z1r_nr = ?")
                                                     .arg(DocumentStore::lineTable(kind)),
                                                 {number})
                                         .toInt();
            return int(QDialog::Accepted);
        });
        if (button < 0)
            doubleClickRow(e.grid(), 0);
        else
            member<QPushButton>(form, "db_neu_erg", button)->click();

        QCOMPARE(e.seams.opener.opened, QStringList{"Rechnung_Form"});
        QCOMPARE(handedOver,
                 (QStringList{kind, mode, number, sourceNumber, sourceDate, QString::number(customer)}));
        // Quote 3 has two lines and order 5 one, so the new document starts with that many.
        if (!sourceNumber.isEmpty())
            QCOMPARE(linesOfNewDocument, sourceNumber == QLatin1String("3") ? 2 : 1);
        // The source document is not changed.
        QCOMPARE(texts(QStringLiteral(
                     "SELECT z1r_nr || bezeich || z1_datum FROM angzwi1 "
                     "UNION ALL SELECT z1r_nr || bezeich || z1_datum FROM aufzwi1 WHERE z1r_nr = 5")),
                 linesBefore);
        // After a conversion the tab of the new kind is shown; otherwise the tab stays.
        QCOMPARE(e.documentTabs()->currentIndex(), tabAfter);
        // After a document is opened the address no longer counts as new.
        QCOMPARE(Modul::g_adresse_neu, QStringLiteral("nein"));
        QCOMPARE(e.seams.messages.shown, QStringList{});
        QVERIFY(form->isVisible());
    }

    void newCustomersFirstDocumentStoresTheAddress() {
        lastTests = true;
        Editor e;
        FakeDocumentEditor editor;
        QWidget* form = e.open(0);
        const qint64 number = e.shownNumber();
        e.edit("ad_name1")->setText(QStringLiteral("Neukunde"));
        e.edit("ad_knralt")->setText(QStringLiteral("K-7"));
        e.box(10)->setEditText(QStringLiteral("Stammkunde"));
        QVariantMap storedWhenOpened;
        e.seams.opener.handlers.push([&](QDialog&) {
            // The address as stored at the moment the document editor opens.
            storedWhenOpened = address(number);
            // The document editor saves a quote for the customer.
            insertDocument(QStringLiteral("angebot"), 1, number, dateText(QDate::currentDate()), 50);
            return int(QDialog::Accepted);
        });
        e.press("db_neu_erg_0");
        QCOMPARE(storedWhenOpened.value("ad_name1").toString(), QStringLiteral("Neukunde"));
        QCOMPARE(storedWhenOpened.value("ad_knralt").toString(), QStringLiteral("K-7"));
        QCOMPARE(storedWhenOpened.value("ad_kundengruppe").toString(), QStringLiteral("Stammkunde"));
        QCOMPARE(Modul::g_adresse_neu, QStringLiteral("nein"));
        // On return the grid lists the new customer's documents.
        QCOMPARE(gridColumn(e.grid(), 3), QStringList{"1"}); // the list now shows the customer's documents
        QVERIFY(form->isVisible());

        // Saving with the same external number is no duplicate of itself.
        e.edit("ad_ort")->setText(QStringLiteral("Ulm"));
        // The stored K-7 belongs to this very row, so saving again is no duplicate.
        e.save();
        QCOMPARE(e.seams.messages.shown, QStringList{});
        QVERIFY(!form->isVisible());
        QCOMPARE(address(number).value("ad_ort").toString(), QStringLiteral("Ulm"));
        QCOMPARE(count(QStringLiteral("adressen")), 1);
    }

    void newDocumentNeedsAName() {
        lastTests = true;
        Editor e;
        FakeDocumentEditor editor;
        e.open(0);
        // With no name the address is refused and no document editor opens.
        e.press("db_neu_erg_0");
        QCOMPARE(e.seams.messages.shown, QStringList{"Der Name muß mindestens eingegeben werden!"});
        QCOMPARE(e.seams.opener.opened, QStringList{});
    }

    // Removing the stand-in must leave no document editor behind: the buttons test whether one is registered,
    // and creating from an empty factory would end the program.
    void removingTheStandInEditor() {
        lastTests = true;
        {
            FakeDocumentEditor editor;
            QVERIFY(WindowRegistry::has(QStringLiteral("Rechnung_Form")));
        }
        // Once it is destroyed, none is registered any more.
        QVERIFY(!WindowRegistry::has(QStringLiteral("Rechnung_Form")));
    }

private:
    // Set by the stand-in editor tests; the tests before them need the document editor to be absent.
    bool lastTests = false;
};

// QTEST_MAIN creates the application and runs every slot; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(AdressenFormTest)
#include "tst_adressen_form.moc"
