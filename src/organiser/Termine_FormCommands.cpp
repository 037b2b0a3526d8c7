// The appointment editor's commands: saving, cancelling, the address link, the memo, keywords, dates, times
// and the owner.
#include "Termine_Form.h"

#include "AppointmentLink.h"
#include "AppointmentRules.h"
#include "CalendarPicker.h"
#include "Database.h"
#include "DateText.h"
#include "DeletedElsewhere.h"
#include "ErrorRule.h"
#include "LazyTableModel.h"
#include "Messages.h"
#include "Modul.h"
#include "Opener.h"
#include "Session.h"
#include "SqlFunctions.h"
#include "UserStore.h"
#include "WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableView>

namespace {

// The values of g_bearbeitungsart as open() bounds them into m_action; Delete is never tested
// here, because the deletion runs by g_loeschen instead.
enum Action { New = 0, Change = 1, Delete = 2, Copy = 3 };

// The main window's tabs: customers first, appointments fifth.
constexpr int customersTab = 0;
// handBack selects this tab only when the bar has more than four tabs; the customers' tab is
// selected without such a check.
constexpr int appointmentsTab = 4;

// Rewrites a box's edit text only when it differs; the blocker keeps the box from signalling its
// own rewritten text.
void replaceText(QComboBox* box, const QString& text) {
    if (box->currentText() == text)
        return;
    const QSignalBlocker blocker(box);
    box->setEditText(text);
}

} // namespace

// Null when the window has no parent or the parent has no child of that name, and every caller
// checks for null.
QWidget* Termine_Form::mainControl(const QString& name) const {
    return parentWidget() ? parentWidget()->findChild<QWidget*>(name) : nullptr;
}

// The number and creation stamp are kept only for a stored appointment; a new one (m_number 0)
// gets an empty stamp. The date and time fields pass through AppointmentRules before they reach
// the row.
bool Termine_Form::fields(OrganiserStore::Appointment& row) {
    row.number = m_number;
    row.erfasst = m_number != 0 ? m_created : QString();
    row.address = AppointmentLink::addressToStore();
    row.t1 = t1->currentText();
    row.t2 = t2->text();
    row.t3 = AppointmentRules::storedTime(t_termin_stunde->currentText(), t_termin_minuten->currentText());
    row.t4 = AppointmentRules::storedTime(t_alarm_stunde->currentText(), t_alarm_minuten->currentText());
    row.t5 = AppointmentRules::storedDoneDate(t5->text());
    row.t7 = AppointmentRules::storedAlarmDate(t7->text());
    const bool firm = t_o_firma->isChecked();
    // m_ownerKey can be empty only after ownerChosen took it from UserStore::ownerKeyOf for a
    // listed user; the row is then left without owner fields and the window stays open.
    if (firm && !m_ownerKey) {
        Messages::instance().show(
            this, QStringLiteral(
                      "Der Termin kann für '%1' erst gespeichert werden, wenn sich '%1' einmal mit seinem "
                      "Kennwort angemeldet hat. Bitte wählen Sie bis dahin \"%2\" oder \"privat\".")
                      .arg(t_k_name->currentText(), AppointmentRules::allStaff()));
        return false;
    }
    // For a private appointment the key passed is empty; the logged-in user and password go in
    // too, and the result sets t6, name and ownerKey together.
    const AppointmentRules::Owner owner = AppointmentRules::ownerOf(
        firm, t_k_name->currentText(), m_ownerKey.value_or(QString()), Modul::g_benutzer, Modul::g_passwort);
    row.t6 = owner.flag;
    row.name = owner.name;
    row.ownerKey = owner.key;
    return true;
}

// The lambda holds the row by reference; DeletedElsewhere::save passes in what to do if the row
// was deleted elsewhere, and its result is the stored number or 0.
qint64 Termine_Form::write(const OrganiserStore::Appointment& row) {
    return DeletedElsewhere::save(this, [&](RecordWrite::IfDeleted ifDeleted) {
        return OrganiserStore::saveAppointment(Session::data().db(), row, AppointmentRules::now(), ifDeleted);
    });
}

// With g_terminnummer cleared, handBack gets an empty position and the list falls back to its
// first row.
void Termine_Form::closeDropped() {
    // The appointment stays deleted: the list is shown again without it.
    Modul::g_terminnummer.clear();
    accept();
    handBack(QString());
    AppointmentLink::afterSave(m_openedRoute);
}

// In Delete mode open() set g_loeschen to "ja", so OK removes m_number and resets the flag; every
// other mode stores the fields.
void Termine_Form::okClicked() {
    ErrorRule::run(this, [&] {
        QString position;
        if (Modul::g_loeschen == QLatin1String("ja")) {
            OrganiserStore::removeAppointment(Session::data().db(), m_number);
            Modul::g_loeschen = QStringLiteral("nein");
        } else {
            OrganiserStore::Appointment row;
            // A refused owner leaves the window open, so the user can pick another owner.
            if (!fields(row))
                return;
            const qint64 saved = write(row);
            if (saved == 0) {
                closeDropped();
                return;
            }
            // A copy leaves the list on the appointment it was copied from.
            if (m_action != Copy)
                Modul::g_terminnummer = QString::number(saved);
            // After a deletion the position stays empty, so handBack goes to the list's first row.
            position = Modul::g_terminnummer;
        }
        accept();
        handBack(position);
        AppointmentLink::afterSave(m_openedRoute);
    });
}

// QDialog::reject is called directly because the reject override calls back here. The list goes
// back to g_terminnummer: the appointment current at opening, or empty for a new one.
void Termine_Form::cancelClicked() {
    ErrorRule::run(this, [&] {
        QDialog::reject();
        handBack(Modul::g_terminnummer);
        AppointmentLink::afterCancel(m_openedRoute);
    });
}

void Termine_Form::reject() {
    // Escape and closing the window are "&Abbrechen".
    cancelClicked();
}

// Turns the main window's commands db_neu_0 to db_neu_3 and its tab bar back on, then reloads the
// list and selects the row whose t_nummer equals the position. An empty or unfound position
// selects row 0, and an empty list selects nothing.
void Termine_Form::handBack(const QString& position) {
    for (int i = 0; i < 4; ++i)
        if (QWidget* command = mainControl(QStringLiteral("db_neu_%1").arg(i)))
            command->setEnabled(true);
    auto* tabs = qobject_cast<QTabBar*>(mainControl(QStringLiteral("TabStrip2")));
    if (tabs) {
        tabs->setEnabled(true);
        if (tabs->count() > appointmentsTab && tabs->currentIndex() != appointmentsTab)
            tabs->setCurrentIndex(appointmentsTab);
    }
    // The main window positions on g_satznummer once its command is done; the list is on the appointment
    // already for any other caller.
    Modul::g_satznummer = position;
    auto* grid = qobject_cast<QTableView*>(mainControl(QStringLiteral("DBGrid1")));
    auto* model = grid ? qobject_cast<LazyTableModel*>(grid->model()) : nullptr;
    if (!model)
        return;
    model->refresh();
    int row = position.isEmpty() ? -1 : model->findRow(QStringLiteral("t_nummer"), position.toLongLong());
    if (row < 0)
        row = model->rowCount() > 0 ? 0 : -1;
    if (row >= 0) {
        grid->setCurrentIndex(model->index(row, 0));
        grid->scrollTo(model->index(row, 0));
    }
}

// The button has two roles, chosen by its caption: with the release caption it drops the link and
// the window stays open; otherwise the window closes so that a customer can be chosen in the main
// window.
void Termine_Form::linkClicked() {
    ErrorRule::run(this, [&] {
        if (t_c_verkn_loesen->text() == AppointmentLink::releaseCaption()) {
            AppointmentLink::release();
            t_c_verkn_loesen->setText(AppointmentLink::makeCaption());
            showLinkTexts({});
            return;
        }
        qint64 number = m_number;
        qint64 linked = Modul::g_adressnummer.toLongLong();
        // The first store has no address and the logged-in user's name, and a firm appointment
        // gets flag "F" with key "firma" whatever owner is chosen; linked becomes 0 because
        // nothing is linked yet.
        if (m_action == New && m_number == 0) {
            // A new appointment is stored first, so that the main window can come back to it.
            OrganiserStore::Appointment row;
            if (!fields(row))
                return;
            row.address = 0;
            row.name = Modul::g_benutzer;
            if (t_o_firma->isChecked()) {
                row.t6 = QStringLiteral("F");
                row.ownerKey = QStringLiteral("firma");
            }
            number = write(row);
            linked = 0;
        }
        t_c_verkn_loesen->setText(AppointmentLink::releaseCaption());
        // The base reject is used so that the cancel path and its AppointmentLink::afterCancel do
        // not run.
        QDialog::reject();
        // The main window keeps the appointment current, so that it waits for a customer while it shows them;
        // its customers' list starts on the customer the appointment is linked with, if any.
        handBack(QString::number(number));
        AppointmentLink::startChoosing(number, linked);
        // handBack set g_satznummer to the appointment's number; with no linked customer it is
        // cleared so that the customers' list gets no position from it.
        if (linked == 0)
            Modul::g_satznummer.clear();
        if (auto* tabs = qobject_cast<QTabBar*>(mainControl(QStringLiteral("TabStrip2"))))
            tabs->setCurrentIndex(customersTab);
    });
}

// The memo needs a stored appointment, so the fields are saved first; a new or copied window then
// turns into Change on that row.
void Termine_Form::memoClicked() {
    ErrorRule::run(this, [&] {
        OrganiserStore::Appointment row;
        if (!fields(row))
            return;
        const qint64 number = write(row);
        if (number == 0) {
            closeDropped();
            return;
        }
        // From now on this window changes the stored appointment, whose memo the memo window writes.
        m_number = number;
        if (m_action != Change) {
            m_action = Change;
            Frame_ok_abbrechen->setTitle(QStringLiteral("Ändern"));
        }
        Modul::g_terminnummer = QString::number(number);
        Modul::g_satznummer = QString::number(number);
        // A call from the addresses keeps "adressen-termine"; any other call is marked "termine"
        // for the memo window.
        if (Modul::g_aufruf != QLatin1String("adressen-termine"))
            Modul::g_aufruf = QStringLiteral("termine");
        if (std::unique_ptr<QDialog> memo = WindowRegistry::create(QStringLiteral("Memo_Form"), this))
            Opener::instance().exec(*memo);
    });
}

// Empty text and any text that starts a listed keyword, ignoring case, are not added: "Arz" is
// refused while "Arzt" is listed. The stored text is inserted before the first item that compares
// greater in German order, so the list stays sorted.
void Termine_Form::addKeywordClicked() {
    ErrorRule::run(this, [&] {
        const QString text = t1->currentText();
        if (text.isEmpty())
            return;
        for (int i = 0; i < t1->count(); ++i)
            if (t1->itemText(i).startsWith(text, Qt::CaseInsensitive))
                return;
        const QString stored = OrganiserStore::addAppointmentKeyword(Session::data().db(), text);
        int at = 0;
        while (at < t1->count() && SqlFunctions::compareGerman(t1->itemText(at), stored) < 0)
            ++at;
        const QSignalBlocker blocker(t1);
        t1->insertItem(at, stored);
        // The box shows the typed text again, with its signals blocked.
        t1->setEditText(text);
    });
}

// Deletes the keyword last chosen, from the store and from the list, and clears it so that a
// second Shift+Del does nothing.
void Termine_Form::removeChosenKeyword() {
    ErrorRule::run(this, [&] {
        if (m_chosenKeyword.isEmpty())
            return;
        OrganiserStore::removeAppointmentKeyword(Session::data().db(), m_chosenKeyword);
        const int listed = t1->findText(m_chosenKeyword);
        if (listed >= 0) {
            // The box keeps the text the user sees.
            const QString shown = t1->currentText();
            const QSignalBlocker blocker(t1);
            t1->removeItem(listed);
            t1->setEditText(shown);
        }
        m_chosenKeyword.clear();
    });
}

// The picker starts on the label's own date when it is readable; otherwise the alarm starts on
// g_arbeitsdatum and the other dates on today. A cancelled pick changes nothing.
void Termine_Form::dateClicked(QLabel* label) {
    ErrorRule::run(this, [&] {
        const std::optional<QDate> shown = AppointmentRules::dateOf(label->text());
        QString start;
        if (label == t7)
            start = shown ? label->text() : Modul::g_arbeitsdatum;
        else
            start = shown ? label->text() : DateText::formatDate(AppointmentRules::now().date());
        // The label stays disabled while the picker is open.
        label->setEnabled(false);
        const CalendarPicker::Result picked = CalendarPicker::pick(this, start);
        label->setEnabled(true);
        if (picked.outcome == CalendarPicker::Outcome::Cancelled)
            return;
        // For the done date an empty pick ticks "nicht beendet", and the picked date becomes the
        // one shown again when that box is unticked.
        if (label == t5) {
            Check_beendet->setChecked(picked.date.isEmpty());
            m_storedDone = picked.date;
            t5->setText(picked.date);
            return;
        }
        // A date picked for the appointment or the alarm arms the alarm again.
        t_check_alarm->setChecked(false);
        // An appointment date goes through setDateLabel, so the alarm date follows it.
        if (label == t2)
            setDateLabel(picked.date);
        else
            t7->setText(picked.date);
    });
}

// Skipped while loading, so stored times are shown as they are. Otherwise the text is normalised
// by AppointmentRules::hourBox and written to the box and, when one is given, to the alarm box as
// well.
void Termine_Form::hourChanged(QComboBox* box, QComboBox* alarm) {
    if (m_loading)
        return;
    const QString value = AppointmentRules::hourBox(box->currentText());
    replaceText(box, value);
    if (alarm)
        replaceText(alarm, value);
}

// Works like hourChanged, with AppointmentRules::minuteBox for the minutes.
void Termine_Form::minuteChanged(QComboBox* box, QComboBox* alarm) {
    if (m_loading)
        return;
    const QString value = AppointmentRules::minuteBox(box->currentText());
    replaceText(box, value);
    if (alarm)
        replaceText(alarm, value);
}

// m_loading is set so that the hour and minute rules leave these texts alone. Its earlier value is
// restored rather than false, because this can run while open() is still loading.
void Termine_Form::noAlarmToggled(bool checked) {
    const bool loading = m_loading;
    m_loading = true;
    if (checked) {
        t7->setText(QStringLiteral(" "));
        t_alarm_stunde->setEditText(QStringLiteral("  "));
        t_alarm_minuten->setEditText(QStringLiteral("  "));
    } else {
        // The alarm comes back on the appointment's day and time.
        t7->setText(t2->text());
        t_alarm_stunde->setEditText(t_termin_stunde->currentText());
        t_alarm_minuten->setEditText(t_termin_minuten->currentText());
    }
    m_loading = loading;
}

// Ticked shows a blank; unticked shows m_storedDone, the stored date or the last one picked.
void Termine_Form::notDoneToggled(bool checked) {
    t5->setText(checked ? QStringLiteral(" ") : m_storedDone);
}

void Termine_Form::firmOrPrivateChanged() {
    t_f_fuer->setVisible(t_o_firma->isChecked());
}

// The key defaults to "firma" and keeps it for the all-staff entry and for a user with no password
// hash; any other user's key comes from UserStore::ownerKeyOf.
void Termine_Form::ownerChosen() {
    ErrorRule::run(this, [&] {
        m_ownerKey = QStringLiteral("firma");
        const QString chosen = t_k_name->currentText();
        if (chosen == AppointmentRules::allStaff() ||
            !UserStore::passwordHashOf(Session::data().db(), chosen))
            return;
        m_ownerKey = UserStore::ownerKeyOf(Session::data().db(), chosen);
    });
}
