/*
 * Lists named sample windows of the application, each with a factory that builds, fills and shows
 * it, plus grid names paired with the row counts the comment in all() reasons about. The expected
 * order is: useScreen before the application object exists, registerWindows, and prepare to create
 * a temporary program directory, sign in and insert sample records. After that, any sample factory
 * may run, and finish cleans up. Factories put top-level windows into the caller's Holder, which
 * owns them. Windows built by WindowRegistry::create with a parent are released to that parent, so
 * they are destroyed when their owner in the Holder is. Many factories steer windows through the
 * shared Modul globals, so each sets the ones it depends on before creating its window.
 */
#include "SampleWindows.h"

#include "Abgleich_Form.h"
#include "AddressWindows.h"
#include "AdminWindows.h"
#include "Adressen_Form.h"
#include "Alarm_Form.h"
#include "Benutzer_Form.h"
#include "CatalogueWindows.h"
#include "DocumentWindows.h"
#include "FileOps.h"
#include "Haupt_Form.h"
#include "InfoWindows.h"
#include "Kalender_Form.h"
#include "Login_Form.h"
#include "MainWindowWindows.h"
#include "Mehrplatz_Form.h"
#include "Modul.h"
#include "Optionen_Form.h"
#include "OrganiserWindows.h"
#include "PLZORT_Form.h"
#include "PrintingWindows.h"
#include "Problem_Form.h"
#include "SessionData.h"
#include "Siko_Form.h"
#include "Starthilfe_Form.h"
#include "TempProgramDir.h"
#include "TextWindow.h"
#include "Volumes.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace SampleWindows {

namespace {

using Holder = std::vector<std::unique_ptr<QWidget>>;

// A function-local static lets prepare() create the directory and finish() destroy it.
// programDir() dereferences it, so it is only usable between the two.
std::unique_ptr<TempProgramDir>& programDirectory() {
    static std::unique_ptr<TempProgramDir> dir;
    return dir;
}

TempProgramDir& programDir() {
    return *programDirectory();
}

// date(8, 8, 2026) gives "08.08.2026", the form the records store.
QString date(int day, int month, int year) {
    return QDate(year, month, day).toString(QStringLiteral("dd.MM.yyyy"));
}

// Customers with long names, documents with the largest amounts the grids are laid out for, and a few
// records on every other tab.
void fill() {
    using SessionData::exec;
    // The later UPDATE statements and the globals set to "1" take the first row inserted here to
    // be address number 1. The first row uses long names and the second an umlaut-heavy place.
    exec(QStringLiteral("INSERT INTO adressen (ad_name1, ad_vorname, ad_plz, ad_ort, ad_strasse, "
                        "ad_telefon1, ad_fax, ad_memo_jn, "
                        "ad_firma_privat, ad_password, ad_geburt) VALUES "
                        "('Müller Haustechnik und Sanitärinstallationen GmbH', 'Hans', '80331', 'München', "
                        "'Sendlinger-Tor-Platz 12', '089 / 12345678', '089 / 12345679', 'Ja', 'F', 'firma', "
                        "'24.12.1970'), "
                        "('Abel', 'Eva', '45468', 'Mülheim an der Ruhr', 'Schloßstraße 1', '0208 / 4711', "
                        "'', '', 'F', 'firma', '')"));
    // The dates are built in the current year, so the records move with the run date instead of
    // ageing.
    const int year = QDate::currentDate().year();
    // Placeholders bind in order: invoice 1 takes r_datum, r1_datum and r2_datum, then invoices 2
    // and 3 take their r_datum.
    exec(QStringLiteral(
             "INSERT INTO rechnung (r_nr, rk_nr, r_datum, r1_datum, r2_datum, mat, lohn, netto, gesamt, "
             "r_gedruckt, r_bezahlt_jn, r_memo_jn) VALUES "
             "(1, 1, ?, ?, ?, 9999999.99, 8888888.88, 9999999.99, 9999999.99, 12, 'Ja', 'Ja'), "
             "(2, 1, ?, '', '', 123.45, 0, 123.45, 146.91, 0, '', ''), "
             "(3, 2, ?, '', '', 10, 20, 30, 35.7, 1, 'Ja', '')"),
         {date(28, 12, year), date(30, 11, year), date(18, 12, year), date(8, 8, year), date(1, 2, year)});
    // gp is 2 × 9999999.99 = 19999999.98, wider than any single price.
    exec(QStringLiteral(
             "INSERT INTO rechzwi1 (z1r_nr, z1k_nr, z1_datum, ml, sort, pos, menge, me, mwst, wg, ep, gp, "
             "bezeich) VALUES (1, 1, ?, 'M', 20, 10, 2, 'Ring', 1, 1, 9999999.99, 19999999.98, "
             "'Kupferrohr 15 mm, weich, Ring zu 50 m')"),
         {date(28, 12, year)});
    exec(QStringLiteral(
        "UPDATE adressen SET ad_memo = 'Ruft lieber vormittags an. Schlüssel beim Hausmeister.' "
        "WHERE ad_nummer = 1"));
    // This overwrites the r1_datum and r2_datum just inserted, setting them to 1 and 15 November.
    exec(QStringLiteral("UPDATE rechnung SET r_betreff = 'Erneuerung der Heizungsanlage im Erdgeschoss', "
                        "rechnungs_nr = 'R-2026-117', r1_datum = ?, r2_datum = ? WHERE r_nr = 1"),
         {date(1, 11, year), date(15, 11, year)});
    exec(QStringLiteral("INSERT INTO angebot (r_nr, rk_nr, r_datum, mat, lohn, netto, gesamt, r_gedruckt) "
                        "VALUES (1, 1, ?, 5, 5, 10, 11.9, 0)"),
         {date(30, 11, year)});
    exec(QStringLiteral(
        "INSERT INTO mat (m_bezeich, m_artikelnr, m_lieferant, m_me, m_ep, m_mwst, m_wg) VALUES "
        "('Kupferrohr 15 mm, weich, Ring zu 50 m', 'KR-15-50', 'Großhandel Süd', 'Ring', "
        "9999999.99, 1, 1)"));
    exec(QStringLiteral("INSERT INTO leistung (l_bezeich, l_me, l_ep, l_mwst, l_wg) VALUES "
                        "('Meisterstunde', 'Stunde', 9999999.99, 1, 1)"));
    exec(QStringLiteral(
        "INSERT INTO texte (t_bezeich) VALUES ('Zahlbar innerhalb von 14 Tagen ohne Abzug.')"));
    // ta_nummer 1 links the appointment to the first address, which the appointment editor sample
    // relies on.
    exec(QStringLiteral("INSERT INTO termine (t1, t2, t2_wotag, t3, t5, t6, t_password, ta_nummer) VALUES "
                        "('Baustelle besichtigen', ?, 'Mo', '08:30', ?, 'F', 'firma', 1)"),
         {date(28, 12, year), date(29, 12, year)});
    exec(QStringLiteral("INSERT INTO aufgaben (a1, a2, a3, a4, a_password, a_name) VALUES "
                        "('Angebot für die Heizungsanlage im Erdgeschoss schreiben und Termin vereinbaren', "
                        "?, ?, 'F', 'firma', 'Mitarbeiter1')"),
         {date(1, 12, year), date(3, 12, year)});
    exec(QStringLiteral(
        "INSERT INTO notizen (n_stichwort, n_notiz, n_firma_privat, n_password, n_name) VALUES "
        "('Großhandel Süd', 'Lieferungen nur vormittags, Hoftor über die Schloßstraße', 'F', "
        "'firma', 'Mitarbeiter1')"));
    exec(QStringLiteral(
        "INSERT INTO tel_firma (f1, f2, f3, f_password, f_name) VALUES "
        "('Müller Haustechnik und Sanitärinstallationen GmbH', '089 / 12345678', 'F', 'firma', "
        "'Mitarbeiter1')"));
}

// One static FileOps serves every Login_Form sample and outlives all the windows that use it.
FileOps& fileOps() {
    static FileOps ops;
    return ops;
}

// The Holder takes ownership; the returned raw pointer stays valid as long as that Holder entry
// exists.
template <typename T> T* keep(Holder& holder, std::unique_ptr<T> window) {
    T* raw = window.get();
    holder.push_back(std::move(window));
    return raw;
}

// A window that is not exposed in time only yields a warning, so the sample still goes ahead.
// processEvents then flushes pending layout and paint events.
QWidget* shown(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("window %s not exposed", qPrintable(window->objectName()));
    QApplication::processEvents();
    return window;
}

// The window is shown before startUp and before the caller's selection runs, and shown()
// afterwards activates it and waits for exposure.
QWidget* mainWindow(Holder& holder, const std::function<void(Haupt_Form&)>& select) {
    auto* form = keep(holder, std::make_unique<Haupt_Form>());
    form->show();
    form->startUp();
    if (select)
        select(*form);
    return shown(form);
}

// The globals are set before the form is constructed, so anything it reads from them then sees
// these values. The form is kept but not shown, so callers can show it or parent another window on
// it.
Adressen_Form* addressEditor(Holder& holder) {
    Modul::g_bearbeitungsart = 1;
    Modul::g_adressnummer = QStringLiteral("1");
    Modul::g_adresse_neu = QStringLiteral("nein");
    Modul::g_adresslisten_geladen = QStringLiteral("nein");
    Modul::g_aufruf = QStringLiteral("adressen");
    return keep(holder, std::make_unique<Adressen_Form>());
}

// The page index goes straight to the TabStrip_adresse tab bar.
QWidget* addressPage(Holder& holder, int page) {
    Adressen_Form* form = addressEditor(holder);
    form->findChild<QTabBar*>(QStringLiteral("TabStrip_adresse"))->setCurrentIndex(page);
    return shown(form);
}

// A fixed working date keeps the calendar on the same month whatever the run date. The enlarging
// click comes after the window is shown, and the extra processEvents applies its effect.
QWidget* calendar(Holder& holder, bool enlarged) {
    Modul::g_arbeitsdatum = QStringLiteral("24.12.2026");
    auto* form = keep(holder, std::make_unique<Kalender_Form>());
    shown(form);
    if (enlarged)
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("k_c_mehr")), Qt::LeftButton);
    QApplication::processEvents();
    return form;
}

// The text function is called once, when the window is created. The title is read as UTF-8 because
// it may contain umlauts.
QWidget* textWindow(Holder& holder, const char* name, const char* title, QString (*text)()) {
    return shown(keep(
        holder, std::make_unique<TextWindow>(QString::fromLatin1(name), QString::fromUtf8(title), text())));
}

// Here TabStrip1 is a list widget, so the tab number selects a row.
QWidget* settings(Holder& holder, int tab) {
    auto* form = keep(holder, std::make_unique<Optionen_Form>());
    form->findChild<QListWidget*>(QStringLiteral("TabStrip1"))->setCurrentRow(tab);
    return shown(form);
}

// It switches the main window to tab 2 first, then picks the sub-tab, and returns the same window.
QWidget* catalogue(Haupt_Form& form, int subTab) {
    form.selectTab(2);
    form.findChild<QTabBar*>(QStringLiteral("TabStrip3"))->setCurrentIndex(subTab);
    return &form;
}

// A catalogue window changing the main window's current entry; the main window beneath owns it.
QWidget* catalogueWindow(Holder& holder, int subTab, const char* name) {
    auto* form =
        static_cast<Haupt_Form*>(mainWindow(holder, [subTab](Haupt_Form& f) { catalogue(f, subTab); }));
    Modul::g_bearbeitungsart = 1;
    return shown(WindowRegistry::create(QString::fromLatin1(name), form).release());
}

// An organiser editor changing the current row of its tab in the main window beneath, which owns it.
QWidget* organiserEditor(Holder& holder, int tab, const char* name) {
    // Tab 4 is selected before the organiser tab, in the same order the appointment and query
    // samples use.
    auto* form = static_cast<Haupt_Form*>(mainWindow(holder, [tab](Haupt_Form& f) {
        f.selectTab(4);
        f.selectTab(tab);
    }));
    Modul::g_bearbeitungsart = 1;
    return shown(WindowRegistry::create(QString::fromLatin1(name), form).release());
}

// The appointment editor changing the main window's current appointment, the firm's one linked with the
// first customer; the main window beneath owns it.
QWidget* appointmentEditor(Holder& holder) {
    // Clicking ht_c_tabelle switches the appointments tab to its table before the editor opens.
    auto* form = static_cast<Haupt_Form*>(mainWindow(holder, [](Haupt_Form& f) {
        f.selectTab(4);
        f.selectTab(5);
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("ht_c_tabelle")), Qt::LeftButton);
    }));
    Modul::g_bearbeitungsart = 1;
    return shown(WindowRegistry::create(QStringLiteral("Termine_Form"), form).release());
}

// The users' window on one of its tabs; the others show once the user (without password) has identified.
QWidget* users(Holder& holder, int tab) {
    auto* form = keep(holder, std::make_unique<Benutzer_Form>());
    shown(form);
    if (tab > 0) {
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("b_c_ident")), Qt::LeftButton);
        form->findChild<QTabBar*>(QStringLiteral("TabStrip1"))->setCurrentIndex(tab);
        QApplication::processEvents();
    }
    return form;
}

// The document editor on an invoice of the first customer, on a catalogue or on its options tab.
QWidget* documentEditor(Holder& holder, int tab = 0) {
    // The globals select invoice number 1 of address 1. The editor is created without a parent, so
    // the Holder owns it.
    Modul::g_belegart = QStringLiteral("rechnung");
    Modul::g_belegmodus = QStringLiteral("1");
    Modul::g_belegnummer = QStringLiteral("1");
    Modul::g_adressnummer = QStringLiteral("1");
    QWidget* form = shown(keep(holder, WindowRegistry::create(QStringLiteral("Rechnung_Form"), nullptr)));
    if (tab > 0) {
        form->findChild<QTabBar*>(QStringLiteral("TabStrip3"))->setCurrentIndex(tab);
        QApplication::processEvents();
    }
    return form;
}

// The memo window on the first customer, as the main window's memo command opens it.
QWidget* memoWindow(Holder& holder) {
    Modul::g_aufruf = QStringLiteral("adressen");
    Modul::g_verknuepfung = QStringLiteral("db_memo_bearbeiten");
    Modul::g_satznummer = QStringLiteral("1");
    return shown(keep(holder, WindowRegistry::create(QStringLiteral("Memo_Form"), nullptr)));
}

// The print window over the document editor, previewing the invoice.
QWidget* printWindow(Holder& holder) {
    // The editor stays in the Holder. The print window is its child, and g_druckart is set only
    // after the editor exists.
    QWidget* editor = documentEditor(holder);
    Modul::g_druckart = QStringLiteral("0");
    return shown(WindowRegistry::create(QStringLiteral("Druck_Form"), editor).release());
}

} // namespace

namespace {

// The screen file written for the window system, removed when the samples are done with.
QString& screenFile() {
    // The path is empty until useScreen runs, and in that case finish() removes nothing.
    static QString path;
    return path;
}

} // namespace

void registerWindows() {
    // The German locale becomes the default before any window is registered or built, so numbers
    // and dates format the German way.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    InfoWindows::registerAll();
    MainWindowWindows::registerAll();
    AddressWindows::registerAll();
    CatalogueWindows::registerAll();
    OrganiserWindows::registerAll();
    PrintingWindows::registerAll();
    AdminWindows::registerAll();
    DocumentWindows::registerAll();
}

// This must run before the application object is created, because the platform is read from
// QT_QPA_PLATFORM at startup. The process id in the file name keeps parallel test processes apart.
// If the write fails, the variable is still set.
void useScreen(int width, int height) {
    // The offscreen platform reads its screen from a file; the window system and scaling come from the
    // environment as usual.
    const QString& path = screenFile() = QDir::temp().filePath(
        QStringLiteral("belvorn-screen-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(
            QStringLiteral("{\"screens\": [{\"name\": \"Bildschirm\", \"x\": 0, \"y\": 0, \"width\": %1, "
                           "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                .arg(width)
                .arg(height)
                .toUtf8());
    // configfile points the offscreen platform at the JSON screen description written just above.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
}

// The directory must exist before signIn, and fill runs last, once the session is signed in.
void prepare() {
    programDirectory() = std::make_unique<TempProgramDir>();
    programDir().signIn();
    fill();
}

// Resetting the pointer destroys the temporary program directory.
void finish() {
    programDirectory().reset();
    if (!screenFile().isEmpty())
        QFile::remove(screenFile());
}

// The list is built on the first call and shared afterwards. No factory captures anything, so each
// depends only on its Holder and the globals it sets.
const QList<Sample>& all() {
    // The main list is laid out 6000 twips high, about twenty rows at 100 %. At 150 % a 1280 x 1024 screen
    // leaves room for fifteen beside the frames above and below it, eleven under the catalogue tabs and
    // twelve above the document sums or the appointments' two rows of filters.
    static const QList<Sample> samples{
        {QStringLiteral("Login_Form"),
         [](Holder& h) {
             // The Login_Form sample uses the temporary program directory and the shared FileOps,
             // and runs its startUp before being shown.
             auto* form = keep(h, std::make_unique<Login_Form>(programDir().path(), fileOps()));
             form->startUp();
             return shown(form);
         },
         {}},
        {QStringLiteral("Problem_Form"),
         [](Holder& h) { return shown(keep(h, std::make_unique<Problem_Form>(programDir().path()))); },
         {}},
        {QStringLiteral("Starthilfe_Form"),
         [](Holder& h) { return shown(keep(h, std::make_unique<Starthilfe_Form>())); },
         {}},
        {QStringLiteral("Info_Form"),
         [](Holder& h) {
             // The text comes from InfoWindows::infoText, called when the window is created.
             return textWindow(h, "Info_Form", "Info, Kontakt, Bestellformular", InfoWindows::infoText);
         },
         {}},
        {QStringLiteral("Produkte_Form"),
         [](Holder& h) {
             return textWindow(h, "Produkte_Form", "weitere Produkte", InfoWindows::productsText);
         },
         {}},
        {QStringLiteral("Einfuehrung_Form"),
         [](Holder& h) {
             return textWindow(h, "Einfuehrung_Form", "kurze Einführung", InfoWindows::introductionText);
         },
         {}},
        {QStringLiteral("Haupt_Form-Kunden"), [](Holder& h) { return mainWindow(h, {}); }, {{"DBGrid1", 15}}},
        {QStringLiteral("Haupt_Form-Artikel"),
         [](Holder& h) { return mainWindow(h, [](Haupt_Form& f) { catalogue(f, 0); }); },
         {{"DBGrid2", 11}}},
        {QStringLiteral("Haupt_Form-Leistungen"),
         [](Holder& h) { return mainWindow(h, [](Haupt_Form& f) { catalogue(f, 1); }); },
         {{"DBGrid2", 11}}},
        {QStringLiteral("Haupt_Form-Rechnungen"),
         [](Holder& h) { return mainWindow(h, [](Haupt_Form& f) { f.selectTab(3); }); },
         {{"DBGrid1", 12}}},
        {QStringLiteral("Haupt_Form-Extras"),
         [](Holder& h) { return mainWindow(h, [](Haupt_Form& f) { f.selectTab(4); }); },
         {{"DBGrid1", 15}}},
        {QStringLiteral("Haupt_Form-Termine"),
         [](Holder& h) {
             // This is the same selection appointmentEditor uses, leaving the appointments in
             // their table, with DBGrid1 expected to show twelve rows.
             return mainWindow(h, [](Haupt_Form& f) {
                 f.selectTab(4);
                 f.selectTab(5);
                 QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("ht_c_tabelle")), Qt::LeftButton);
             });
         },
         {{"DBGrid1", 12}}},
        {QStringLiteral("Haupt_Form-Termine-Woche"),
         [](Holder& h) {
             // Without the table click the week view stays, with its day grids DBGrid3_0 and
             // DBGrid3_6 each paired with 1.
             return mainWindow(h, [](Haupt_Form& f) {
                 f.selectTab(4);
                 f.selectTab(5);
             });
         },
         {{"DBGrid3_0", 1}, {"DBGrid3_6", 1}}},
        {QStringLiteral("Alarm1_Form"),
         [](Holder& h) {
             // The alarm globals are set before construction and hold long texts.
             Modul::g_alarm_stichwort =
                 QStringLiteral("Baustelle besichtigen und Angebot für die Fassade vorbereiten");
             Modul::g_alarm_text = QStringLiteral("08:30 Uhr am Mittwoch, den 30.12.2026");
             return shown(keep(h, std::make_unique<Alarm1_Form>()));
         },
         {}},
        {QStringLiteral("Alarm2_Form"),
         [](Holder& h) {
             // A second alarm window, given its own texts before it is constructed.
             Modul::g_alarm_stichwort = QStringLiteral("Geburtstag von Ina Berger");
             Modul::g_alarm_text = QStringLiteral("00:00 Uhr am Donnerstag, den 31.12.2026");
             return shown(keep(h, std::make_unique<Alarm2_Form>()));
         },
         {}},
        {QStringLiteral("Hot_form"),
         // The main window beneath owns the note window and shows its button.
         [](Holder& h) {
             // The note window is a child of the main window.
             QWidget* form = mainWindow(h, {});
             return shown(WindowRegistry::create(QStringLiteral("Hot_form"), form).release());
         },
         {}},
        {QStringLiteral("Adressen_Form-Adresse"),
         [](Holder& h) { return addressPage(h, 0); },
         {{"DBGrid1", 4}}},
        {QStringLiteral("Adressen_Form-Telefon"),
         [](Holder& h) { return addressPage(h, 1); },
         {{"DBGrid1", 4}}},
        {QStringLiteral("Adressen_Form-Notizen"),
         [](Holder& h) { return addressPage(h, 2); },
         {{"DBGrid1", 4}}},
        {QStringLiteral("PLZORT_Form"),
         // The address editor beneath owns the window.
         [](Holder& h) { return shown(new PLZORT_Form(addressEditor(h))); },
         {{"DBGrid1", 12}}},
        {QStringLiteral("Kalender_Form"), [](Holder& h) { return calendar(h, false); }, {}},
        {QStringLiteral("Kalender_Form-Mehr"), [](Holder& h) { return calendar(h, true); }, {}},
        {QStringLiteral("Optionen_Form-Allgemein"), [](Holder& h) { return settings(h, 0); }, {}},
        {QStringLiteral("Optionen_Form-MwSt"), [](Holder& h) { return settings(h, 1); }, {{"DBGrid1", 6}}},
        {QStringLiteral("Optionen_Form-Warengruppen"),
         [](Holder& h) { return settings(h, 2); },
         {{"DBGrid2", 7}}},
        {QStringLiteral("Optionen_Form-Rechnungsdruck"), [](Holder& h) { return settings(h, 3); }, {}},
        {QStringLiteral("Optionen_Form-Listendruck"), [](Holder& h) { return settings(h, 4); }, {}},
        {QStringLiteral("Optionen_Form-Start"), [](Holder& h) { return settings(h, 5); }, {}},
        {QStringLiteral("Optionen_Form-Firmenkopf"), [](Holder& h) { return settings(h, 6); }, {}},
        {QStringLiteral("Optionen_Form-Kopfzeilen"), [](Holder& h) { return settings(h, 7); }, {}},
        {QStringLiteral("Optionen_Form-Mahnung"), [](Holder& h) { return settings(h, 8); }, {}},
        {QStringLiteral("Optionen_Form-Grafik"), [](Holder& h) { return settings(h, 9); }, {}},
        {QStringLiteral("Optionen_Form-Schlusstext"), [](Holder& h) { return settings(h, 10); }, {}},
        {QStringLiteral("Optionen_Form-Fusszeilen"), [](Holder& h) { return settings(h, 11); }, {}},
        {QStringLiteral("Material_Form"),
         [](Holder& h) { return catalogueWindow(h, 0, "Material_Form"); },
         {}},
        {QStringLiteral("Leistung_Form"),
         [](Holder& h) { return catalogueWindow(h, 1, "Leistung_Form"); },
         {}},
        {QStringLiteral("Text_Form"), [](Holder& h) { return catalogueWindow(h, 3, "Text_Form"); }, {}},
        {QStringLiteral("Benutzer_Form"), [](Holder& h) { return users(h, 0); }, {}},
        {QStringLiteral("Benutzer_Form-Aendern"), [](Holder& h) { return users(h, 1); }, {}},
        {QStringLiteral("Benutzer_Form-Hinzufuegen"), [](Holder& h) { return users(h, 2); }, {}},
        {QStringLiteral("Benutzer_Form-Loeschen"), [](Holder& h) { return users(h, 3); }, {}},
        {QStringLiteral("Mehrplatz_Form"),
         [](Holder& h) { return shown(keep(h, std::make_unique<Mehrplatz_Form>(programDir().path()))); },
         {}},
        {QStringLiteral("Siko_Form"),
         [](Holder& h) {
             // The Volumes object is handed to the Siko_Form by unique_ptr, so the form owns it.
             return shown(
                 keep(h, std::make_unique<Siko_Form>(programDir().path(), std::make_unique<Volumes>())));
         },
         {}},
        {QStringLiteral("Abgleich_Form"),
         [](Holder& h) { return shown(keep(h, std::make_unique<Abgleich_Form>())); },
         {}},
        {QStringLiteral("Haupt_Form-Abfragen"),
         [](Holder& h) {
             // Tab 4 then tab 9 opens the query tab in the main window.
             return mainWindow(h, [](Haupt_Form& f) {
                 f.selectTab(4);
                 f.selectTab(9);
             });
         },
         {{"DBGrid1", 12}}},
        {QStringLiteral("Abfragen_Form"),
         // Opened from the query tab of the main window beneath.
         [](Holder& h) {
             // The query window is created as a child of a main window already on its query tab.
             QWidget* form = mainWindow(h, [](Haupt_Form& f) {
                 f.selectTab(4);
                 f.selectTab(9);
             });
             return shown(WindowRegistry::create(QStringLiteral("Abfragen_Form"), form).release());
         },
         {}},
        {QStringLiteral("Frage_Form"),
         // Beside the main window, which owns it.
         [](Holder& h) {
             // Frage_Form is parented to a main window left on its default tab.
             QWidget* form = mainWindow(h, {});
             return shown(WindowRegistry::create(QStringLiteral("Frage_Form"), form).release());
         },
         {}},
        {QStringLiteral("Rechnung_Form"),
         [](Holder& h) { return documentEditor(h); },
         {{"DBGrid1", 3}, {"DBGrid2", 3}}},
        {QStringLiteral("Rechnung_Form-Optionen"), [](Holder& h) { return documentEditor(h, 4); }, {}},
        {QStringLiteral("Memo_Form"), [](Holder& h) { return memoWindow(h); }, {}},
        {QStringLiteral("Aufgaben_Form"),
         [](Holder& h) { return organiserEditor(h, 6, "Aufgaben_Form"); },
         {}},
        {QStringLiteral("Telefonliste_Form"),
         [](Holder& h) { return organiserEditor(h, 7, "Telefonliste_Form"); },
         {}},
        {QStringLiteral("Notizen_Form"), [](Holder& h) { return organiserEditor(h, 8, "Notizen_Form"); }, {}},
        {QStringLiteral("Termine_Form"), [](Holder& h) { return appointmentEditor(h); }, {}},
        {QStringLiteral("Druck_Form"), [](Holder& h) { return printWindow(h); }, {}},
    };
    // The same list object is returned on every call.
    return samples;
}

} // namespace SampleWindows
