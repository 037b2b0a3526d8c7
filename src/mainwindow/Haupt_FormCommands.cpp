// The main window's commands: the four record commands, the record menu, linking an appointment with a
// customer, the row height and the maintenance panel.
#include "Haupt_Form.h"

#include "AddressStore.h"
#include "BackupRestore.h"
#include "Database.h"
#include "Dialogs.h"
#include "ErrorRule.h"
#include "FileOps.h"
#include "LazyTableModel.h"
#include "Maintenance.h"
#include "Messages.h"
#include "Modul.h"
#include "Opener.h"
#include "ProgramEnd.h"
#include "QueryResults.h"
#include "Session.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>

namespace {

const QString linkRequest = QStringLiteral("Verknüpfung mit Adresse herstellen");
const QString customerForAppointment = QStringLiteral("termin-->adresse-->termin");

bool is(const QString& value, const char* text) {
    return value == QLatin1String(text);
}

} // namespace

// Returns false when WindowRegistry has no window for the class name, which includes the empty
// name editorFor gives for an unknown call. Callers read false as nothing to refresh. The window
// runs through Opener::exec, and the unique_ptr destroys it when this returns.
bool Haupt_Form::openWindow(const QString& className) {
    std::unique_ptr<QDialog> window = WindowRegistry::create(className, this);
    if (!window)
        return false;
    Opener::instance().exec(*window);
    return true;
}

// Finds the editor for a Modul::g_aufruf value by a linear walk. "adressen" and "ereignisse" both
// give Adressen_Form, and "text" and "vortext" both give Text_Form. Any other call gives an empty
// name, so openWindow then opens nothing and returns false.
QString Haupt_Form::editorFor(const QString& aufruf) const {
    static const QList<std::pair<const char*, const char*>> editors{
        {"adressen", "Adressen_Form"}, {"ereignisse", "Adressen_Form"},  {"termine", "Termine_Form"},
        {"aufgaben", "Aufgaben_Form"}, {"telefon", "Telefonliste_Form"}, {"notizen", "Notizen_Form"},
        {"material", "Material_Form"}, {"leistung", "Leistung_Form"},    {"text", "Text_Form"},
        {"vortext", "Text_Form"},      {"abfragen", "Abfragen_Form"}};
    for (const auto& [call, editor] : editors)
        if (aufruf == QLatin1String(call))
            return QString::fromLatin1(editor);
    return {};
}

QTableView* Haupt_Form::currentGrid() const {
    // The catalogues show in DBGrid2, every other list in DBGrid1.
    return DBGrid2->isVisibleTo(this) ? DBGrid2 : DBGrid1;
}

// True only when the list has rows and the grid has a valid current index. Commands use it to
// choose between acting on the record and reporting that there is none.
bool Haupt_Form::hasCurrentRecord() const {
    const QTableView* view = currentGrid();
    return m_model->rowCount() > 0 && view->currentIndex().isValid();
}

// Throws AppError with EngineError::NoCurrentRecord instead of returning an empty value. Inside
// command, the catch below turns it into the "Es ist noch kein Datensatz vorhanden!" message;
// other callers run inside ErrorRule::run.
QVariant Haupt_Form::currentValue(const QString& field) const {
    if (!hasCurrentRecord())
        throw AppError{EngineError::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz.")};
    const QTableView* view = currentGrid();
    return m_model->value(view->currentIndex().row(), field);
}

// Indexes 0 to 3 set Modul::g_bearbeitungsart to the same number before an editor opens, index 4
// opens Listen_Form, and any other index does nothing. Index 2 on query results removes the record
// directly.
void Haupt_Form::command(int index) {
    ErrorRule::run(this, [&] {
        // The week view takes the command first; the table view path below runs only when
        // weekCommand returns false.
        if (weekCommand(index))
            return;
        try {
            // Reset on every command so that a "ja" left by an earlier command does not carry
            // over; cases 0 and 3 set it again for customers.
            Modul::g_adresse_neu = QStringLiteral("nein");
            const QString call = Modul::g_aufruf;
            const bool customers = is(call, "adressen");
            bool opened = false;
            switch (index) {
            case 0:
                Modul::g_bearbeitungsart = 0;
                if (is(call, "abfragen")) {
                    opened = openWindow(QStringLiteral("Abfragen_Form"));
                } else if (customers) {
                    // g_terminnummer survives only on the appointment-to-customer path; on any
                    // other path it is cleared before the address editor opens.
                    if (Modul::g_terminweg != customerForAppointment)
                        Modul::g_terminnummer.clear();
                    Modul::g_adresse_neu = QStringLiteral("ja");
                    if (Modul::g_verknuepfung != linkRequest)
                        opened = openWindow(QStringLiteral("Adressen_Form"));
                } else {
                    opened = openWindow(editorFor(call));
                }
                break;
            case 1:
                if (is(call, "abfragen"))
                    return; // query results are only made new
                // On customers and documents, currentValue throws NoCurrentRecord, which the catch
                // below turns into the message; on other lists the command returns silently.
                if (!hasCurrentRecord()) {
                    if (customers || is(call, "ereignisse"))
                        currentValue(keyField()); // reports the missing record
                    return;
                }
                Modul::g_bearbeitungsart = 1;
                if (customers || is(call, "ereignisse")) {
                    if (is(call, "ereignisse"))
                        Modul::g_von_rechnungen = QStringLiteral("rechnungen");
                    Modul::g_adressnummer = currentValue(QStringLiteral("ad_nummer")).toString();
                    if (Modul::g_verknuepfung != linkRequest)
                        opened = openWindow(QStringLiteral("Adressen_Form"));
                    if (!Modul::g_terminnummer.isEmpty()) {
                        // An appointment was made inside the address editor: show it in its editor.
                        Modul::g_bearbeitungsart = 1;
                        // The switch to tab 1, the appointment load and the positioning make the
                        // new appointment the current record before Termine_Form opens.
                        selectTab(1);
                        loadAppointments();
                        positionOn(QStringLiteral("t_nummer"), Modul::g_terminnummer);
                        openWindow(QStringLiteral("Termine_Form"));
                    } else {
                        // Cleared so that the next command does not start from this customer.
                        Modul::g_adressnummer.clear();
                    }
                } else {
                    opened = openWindow(editorFor(call));
                }
                break;
            case 2:
                if (!hasCurrentRecord()) {
                    if (customers)
                        currentValue(keyField());
                    return;
                }
                Modul::g_bearbeitungsart = 2;
                if (is(call, "abfragen")) {
                    // Query results are only a copy: they go without a question.
                    QueryResults::remove(Session::query().db(), currentValue(QStringLiteral("abfrage_key")));
                    // Counts as opened so that afterCommand reloads the query results without the
                    // removed one.
                    opened = true;
                    break;
                }
                if (customers)
                    Modul::g_adressnummer = currentValue(QStringLiteral("ad_nummer")).toString();
                opened = openWindow(editorFor(call));
                break;
            case 3:
                if (is(call, "abfragen"))
                    return;
                Modul::g_bearbeitungsart = 3;
                // g_bearbeitungsart is already 3 here, and a missing record returns without the
                // message that indexes 1 and 2 show for customers.
                if (!hasCurrentRecord())
                    return;
                if (customers) {
                    Modul::g_adressnummer = currentValue(QStringLiteral("ad_nummer")).toString();
                    Modul::g_adresse_neu = QStringLiteral("ja");
                    // On the appointment-to-customer path the duplicate sets the customer globals
                    // but opens no address editor.
                    if (Modul::g_terminweg != customerForAppointment)
                        opened = openWindow(QStringLiteral("Adressen_Form"));
                } else {
                    opened = openWindow(editorFor(call));
                }
                break;
            case 4:
                opened = openWindow(QStringLiteral("Listen_Form"));
                break;
            default:
                return;
            }
            // A new or duplicated customer is shown by showEditedCustomer, which reloads the whole
            // customer list. Every other opened command refreshes the current list through
            // afterCommand. Nothing is refreshed when no window opened.
            if (opened && customers && (index == 0 || index == 3))
                showEditedCustomer();
            else if (opened)
                afterCommand();
        } catch (const AppError& error) {
            // Only the missing-record error is handled here; every other AppError is rethrown to
            // ErrorRule::run.
            if (error.number != EngineError::NoCurrentRecord)
                throw;
            Messages::instance().show(this, QStringLiteral("Es ist noch kein Datensatz vorhanden!"));
        }
    });
}

void Haupt_Form::afterCommand() {
    const bool current = hasCurrentRecord();
    // The current key is read before the reload, which can move or drop the current index; it is
    // the fallback target for positionOn.
    const QString bookmark = current ? currentValue(keyField()).toString() : QString();
    if (m_list == ListKind::Abfragen)
        loadList(
            allQueryResults()); // after new and delete the results are listed without the empty-name filter
    else
        m_model->refresh();
    // The list read again keeps its count on show until its walk has counted it anew (countKnown shows it),
    // so a save does not leave the status line of a long list empty.
    if (m_list == ListKind::Abfragen || m_model->knownCount() >= 0)
        updateCount();
    if (m_list == ListKind::Ereignisse)
        updateDocumentSums();
    // The address editor leaves a customer number, which means nothing on the documents list.
    const bool documents = m_list == ListKind::Ereignisse;
    // Suppose the address editor saves customer 1234 and leaves g_satznummer "1234". On the
    // customer list the cursor moves to 1234. On the documents list that number names a customer,
    // so the bookmark is used instead. An empty g_satznummer also falls back to the bookmark.
    const QString target = Modul::g_satznummer.isEmpty() || documents ? bookmark : Modul::g_satznummer;
    positionOn(keyField(), target);
    // The day grids have their own models, so they are read again too while the week view shows.
    if (m_list == ListKind::Termine && weekView())
        refreshWeek();
}

void Haupt_Form::showEditedCustomer() {
    // As the address editor leaves the list: every named customer, no search term or letter, the saved
    // customer current.
    suchname->clearEditText();
    suchbegriff->setCurrentIndex(0);
    // false only sets the sort state; the loadList below loads the customers-after-editing list
    // itself instead of the plain sort choice.
    applySortChoice(false);
    loadList(customersAfterEditing(context()), listColumns(ListKind::Adressen, 0, context()));
    // With no pressed button and wholeList left true, no letter is marked and "A - Z" shows the
    // whole list.
    colourRowButton(nullptr);
    updateCount();
    positionOn(keyField(), Modul::g_satznummer);
}

void Haupt_Form::recordMenu(const QPoint& position) {
    // Documents are made and changed from their customer; on their list the menu offers only the memo.
    const bool documents = m_list == ListKind::Ereignisse;
    // The actions are found by object name on every popup. The first four are disabled on the
    // documents list, and the memo is disabled on the four catalogue lists.
    for (const char* name : {"mnu_neu", "mnu_dup", "mnu_aendern", "mnu_loeschen"})
        db_mnu->findChild<QAction*>(QString::fromLatin1(name))->setEnabled(!documents);
    const bool catalogue = m_list == ListKind::Material || m_list == ListKind::Leistung ||
                           m_list == ListKind::Text || m_list == ListKind::Vortext;
    db_mnu->findChild<QAction*>(QStringLiteral("mnu_memo"))->setEnabled(!catalogue);
    QTableView* view = currentGrid();
    // In the week view the menu opens over the day grid last clicked. m_wochentagGewaehlt starts
    // at 99, outside the range, so until a day is clicked the menu opens over the table grid.
    if (m_list == ListKind::Termine && weekView() && m_wochentagGewaehlt >= 0 &&
        m_wochentagGewaehlt < DBGrid3.size())
        view = DBGrid3[m_wochentagGewaehlt];
    db_mnu->popup(view->viewport()->mapToGlobal(position));
}

void Haupt_Form::memoCommand() {
    // While m_inDayAction is set, the day's row already is the main list's record, and the
    // ordinary path below runs instead of going through dayAction.
    if (m_list == ListKind::Termine && weekView() && !m_inDayAction) {
        // The memo of the day's appointment last clicked.
        if (m_wochentagGewaehlt >= 0 && m_wochentagGewaehlt < DBGrid3.size()) {
            m_satzaktion = QStringLiteral("memo");
            dayAction(m_wochentagGewaehlt);
        }
        return;
    }
    m_satzaktion = QStringLiteral("memo");
    // g_verknuepfung is set before the record check, so it stays "db_memo_bearbeiten" even when
    // only the message is shown.
    Modul::g_verknuepfung = QStringLiteral("db_memo_bearbeiten");
    ErrorRule::run(this, [&] {
        if (!hasCurrentRecord()) {
            Messages::instance().show(this, QStringLiteral("Es ist noch kein Datensatz vorhanden!"));
            return;
        }
        // The memo window finds the record by its number.
        Modul::g_satznummer = currentValue(keyField()).toString();
        if (openWindow(QStringLiteral("Memo_Form")))
            afterCommand();
    });
}

void Haupt_Form::copyCurrentCustomer() {
    // Every read goes through currentValue, so with no current record the first read throws before
    // any global is assigned.
    const auto text = [this](const char* field) {
        return currentValue(QString::fromLatin1(field)).toString();
    };
    Modul::g_adressnummer = text("ad_nummer");
    // The parts are joined with single spaces, and empty parts keep their spaces. With only
    // ad_name1 "Meier" set, the result is " Meier  ".
    Modul::g_v_name = text("ad_vorname") + QLatin1Char(' ') + text("ad_name1") + QLatin1Char(' ') +
                      text("ad_name2") + QLatin1Char(' ') + text("ad_name3");
    Modul::g_v_ort = text("ad_plz") + QStringLiteral("  ") + text("ad_ort");
    Modul::g_v_strasse = text("ad_strasse") + QStringLiteral("  ") + text("ad_pfplz");
    Modul::g_v_telefon = text("ad_telefon1");
    Modul::g_v_ansprechpartner = text("ad_ansprech");
    Modul::g_v_firma_privat = text("ad_firma_privat");
}

void Haupt_Form::appointmentLinkClicked() {
    ErrorRule::run(this, [&] {
        // Without the appointment editor there is nothing to link with.
        if (!WindowRegistry::has(QStringLiteral("Termine_Form")))
            return;
        // The button's caption decides the direction. This caption starts a new appointment for
        // the current customer. Any other caption links the customer with the appointment in
        // g_terminnummer and opens it for changing.
        if (ad_c_termin->text() == QLatin1String("Termin zu dieser Adresse erfassen")) {
            Modul::g_terminweg = QStringLiteral("adresse-->termin");
            copyCurrentCustomer();
            Modul::g_bearbeitungsart = 0;
            Modul::g_aufruf = QStringLiteral("adressen-termine");
            openWindow(QStringLiteral("Termine_Form"));
            // When g_verknuepfung comes back as "db_termine_abbruch", the window returns to tab 1
            // and the value is reset to "0". Otherwise tab 5 shows the appointment list with the
            // new appointment current.
            if (Modul::g_verknuepfung == QLatin1String("db_termine_abbruch")) {
                selectTab(1);
                Modul::g_verknuepfung = QStringLiteral("0");
                return;
            }
            Modul::g_aufruf = QStringLiteral("termine");
            selectTab(5);
            if (!Modul::g_terminnummer.isEmpty())
                positionOn(QStringLiteral("t_nummer"), Modul::g_terminnummer);
            // Cleared so that a later customer command does not read it as an appointment made in
            // the address editor, which index 1 of command checks for.
            Modul::g_terminnummer.clear();
            return;
        }
        // g_terminweg marks the appointment-to-customer path, which command uses to skip the
        // address editor. Positioning on g_terminnummer makes that appointment current for
        // Termine_Form.
        Modul::g_terminweg = customerForAppointment;
        copyCurrentCustomer();
        Modul::g_bearbeitungsart = 1;
        TabStrip2->setEnabled(true);
        selectTab(5);
        positionOn(QStringLiteral("t_nummer"), Modul::g_terminnummer);
        openWindow(QStringLiteral("Termine_Form"));
    });
}

void Haupt_Form::fillMissingAddressFields(bool fill) {
    ErrorRule::run(this, [&] {
        // The fill works only on the customer list; on any other list the call does nothing.
        if (m_list != ListKind::Adressen)
            return;
        // Works on the rows of the current list's query; afterCommand then reads the list again
        // with the current record kept.
        AddressStore::markMissingFields(Session::data().db(), m_model->query(), fill);
        afterCommand();
    });
}

void Haupt_Form::repairOwnerKeys() {
    ErrorRule::run(this, [&] {
        // afterCommand runs only when repairOwnerKeys returns true.
        if (Maintenance::repairOwnerKeys(Session::data().db(), Modul::g_aufruf))
            afterCommand();
    });
}

void Haupt_Form::rowHeightStep(int steps) {
    QHeaderView* rows = DBGrid2->verticalHeader();
    // A positive step doubles the default row height of DBGrid2; any other step halves it, but
    // never below m_loadedRowHeight. With a loaded height of 20 and a shown height of 80, down
    // steps give 40, then 20, then max(20, 10) = 20.
    const int height =
        steps > 0 ? rows->defaultSectionSize() * 2 : qMax(m_loadedRowHeight, rows->defaultSectionSize() / 2);
    rows->setDefaultSectionSize(height);
    DBGrid2->setFocus();
}

void Haupt_Form::birthdaysClicked() {
    ErrorRule::run(this, [&] {
        selectTab(1);
        Modul::g_aufruf = QStringLiteral("adressen");
        // findText gives -1 when the sort chooser has no "Geburtsdatum" entry, which leaves the
        // combo box with no selection before applySortChoice.
        suchbegriff->setCurrentIndex(suchbegriff->findText(QStringLiteral("Geburtsdatum")));
        applySortChoice();
        updateCount();
    });
}

void Haupt_Form::restoreBackup() {
    ErrorRule::run(this, [&] {
        // Other workstations have the shared file open; replacing it under them would lose their work.
        if (Modul::g_mehrplatz == QLatin1String("ja")) {
            Messages::instance().show(
                this,
                QStringLiteral(
                    "Eine Sicherheitskopie kann nur im Einzelplatzbetrieb zurückgespielt werden. Im "
                    "Mehrplatzbetrieb arbeiten mehrere Arbeitsstationen mit der gemeinsamen "
                    "Datenbankdatei; sie kann nur ersetzt werden, wenn kein Programm sie benutzt."),
                Messages::Icon::Warning);
            return;
        }
        const QString backup = Dialogs::instance().openFile(
            this, QStringLiteral("Sicherheitskopie zurückspielen"), QDir::homePath(),
            QStringLiteral("Sicherheitskopien (Kelm-DB_*.mdb);;Datenbankdateien (*.mdb)"));
        // An empty name means the file dialog was cancelled.
        if (backup.isEmpty())
            return;
        const QString dataFile = Modul::dataFilePath();
        // The backup is checked before the question is asked and before anything is copied.
        BackupRestore::requireRestorable(backup, dataFile);
        const QString kept =
            QDir(Modul::g_datenverzeichnis).filePath(QString::fromLatin1(BackupRestore::keptName));
        if (!Messages::instance().ask(
                this,
                QStringLiteral("Die Datenbankdatei '%1' wird durch die Sicherheitskopie '%2' ersetzt. Die "
                               "bisherige Datenbankdatei bleibt als '%3' erhalten (eine ältere Datei dieses "
                               "Namens wird dabei ersetzt). Danach wird das Programm beendet.\n\nSoll "
                               "die Sicherheitskopie jetzt zurückgespielt werden?")
                    .arg(QDir::toNativeSeparators(dataFile), QDir::toNativeSeparators(backup),
                         QDir::toNativeSeparators(kept))))
            return;
        // The backup is staged now and put in place only by the handler at close. Answering no
        // above leaves nothing staged.
        const QString staged = BackupRestore::stage(backup, dataFile);
        // The file is replaced once every window and connection is gone, while the lock still keeps other
        // programs out.
        Session::runAtClose([staged, dataFile] {
            // Errors are caught inside the handler and shown with no parent window, telling that
            // the data file stays unchanged; nothing is rethrown.
            try {
                FileOps ops;
                BackupRestore::putInPlace(ops, staged, dataFile);
            } catch (const AppError& error) {
                Messages::instance().show(
                    nullptr,
                    QStringLiteral("Die Sicherheitskopie konnte nicht zurückgespielt werden; die bisherige "
                                   "Datenbankdatei bleibt unverändert.\n") +
                        error.messageText(),
                    Messages::Icon::Critical);
            }
        });
        Messages::instance().show(
            this,
            QStringLiteral("Die Sicherheitskopie '%1' wurde geprüft und wird beim Beenden des Programms "
                           "eingespielt. Das Programm wird jetzt beendet; bitte starten Sie es danach neu.")
                .arg(QDir::toNativeSeparators(backup)),
            Messages::Icon::Information);
        // The end is requested before this window closes; closing the main window ends the
        // program, and that runs the handler registered above.
        ProgramEnd::request();
        close();
    });
}
