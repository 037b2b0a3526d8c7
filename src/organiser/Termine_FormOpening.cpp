// Opening the appointment editor in its four modes.
#include "Termine_Form.h"

#include "AppError.h"
#include "AppointmentLink.h"
#include "AppointmentRules.h"
#include "Database.h"
#include "DateText.h"
#include "LazyTableModel.h"
#include "Messages.h"
#include "Modul.h"
#include "Session.h"
#include "SqlFunctions.h"
#include "UserStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace {

// The same values as in the commands; g_bearbeitungsart is bounded into them, so 7 opens as Copy
// and -1 as New.
enum Action { New = 0, Change = 1, Delete = 2, Copy = 3 };

// An unreadable or empty stored stamp, as for a new appointment, shows the current time instead.
QString stampOrNow(const QString& stored) {
    const QDateTime moment = DateText::fromStampValue(stored);
    return DateText::stampText(moment.isValid() ? moment : AppointmentRules::now());
}

// Empty parts are joined as well, so {"", "Muster", ""} with a blank gives " Muster ".
QString joined(std::initializer_list<QString> parts, const QString& separator) {
    QStringList list(parts);
    return list.join(separator);
}

} // namespace

// Empty when there is no parent, no DBGrid1 or no LazyTableModel on it, when no row is current, or
// when the row's t_nummer is null.
std::optional<qint64> Termine_Form::currentAppointment() const {
    // The main window's list is the appointment list; its current row is the appointment to work on.
    const auto* grid =
        parentWidget() ? parentWidget()->findChild<QTableView*>(QStringLiteral("DBGrid1")) : nullptr;
    const auto* model = grid ? qobject_cast<LazyTableModel*>(grid->model()) : nullptr;
    if (!model || !grid->currentIndex().isValid())
        return std::nullopt;
    const QVariant number = model->value(grid->currentIndex().row(), QStringLiteral("t_nummer"));
    if (!number.isValid() || number.isNull())
        return std::nullopt;
    return number.toLongLong();
}

// Resets the form to private with the owner frame hidden and key "firma", and clears g_loeschen so
// that no earlier deletion carries over. The Loading guard clears m_loading on every way out, also
// when checkStoredDates throws.
void Termine_Form::open() {
    // The boxes' change rules wait until the stored values are shown, also when opening stops on an error.
    struct Loading {
        bool& flag;
        ~Loading() { flag = false; }
    } loading{m_loading};
    m_loading = true;
    m_action = qBound(0, Modul::g_bearbeitungsart, 3);
    m_openedRoute = Modul::g_terminweg;
    m_ownerKey = QStringLiteral("firma");
    Modul::g_loeschen = QStringLiteral("nein");
    t_o_privat->setChecked(true);
    t_f_fuer->hide();
    fillLists();

    std::optional<OrganiserStore::Appointment> stored;
    // Every mode but New needs the current row's appointment, read with g_passwort. Without one
    // the message shows, usable() turns false and the rejection is queued with a zero timer.
    if (m_action != New) {
        if (const std::optional<qint64> current = currentAppointment())
            stored = OrganiserStore::appointment(Session::data().db(), *current, Modul::g_passwort);
        if (!stored) {
            m_usable = false;
            Messages::instance().show(parentWidget(),
                                      QStringLiteral("Es ist noch kein Datensatz vorhanden!"));
            QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
            return;
        }
    }
    // Indexing is within bounds because m_action was bounded to 0 to 3.
    static const char* const captions[] = {"Neu", "Ändern", "Löschen", "Kopieren"};
    Frame_ok_abbrechen->setTitle(QString::fromUtf8(captions[m_action]));
    if (m_action == New)
        openNew();
    else
        openExisting(*stored);
    // The stored dates are checked after they are shown; a bad t2 or t7 ends opening with an
    // error.
    if (stored)
        checkStoredDates(*stored);
}

// The owner list is every user's listed name plus the all-staff entry, duplicates removed and
// sorted stably in German order. Its first name becomes current, and ownerChosen sets the key for
// it.
void Termine_Form::fillLists() {
    QSqlDatabase& db = Session::data().db();
    t1->clear();
    t1->addItems(OrganiserStore::appointmentKeywords(db));
    QStringList names;
    for (const UserStore::User& user : UserStore::all(db))
        names << UserStore::listedName(user);
    names << AppointmentRules::allStaff();
    names.removeDuplicates();
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return SqlFunctions::compareGerman(a, b) < 0;
    });
    t_k_name->clear();
    t_k_name->addItems(names);
    t_k_name->setCurrentIndex(0);
    ownerChosen();
}

// Both numbers are cleared, so a Cancel hands back an empty position. When called from the
// addresses, the chosen address's texts are shown.
void Termine_Form::openNew() {
    const AppointmentLink::Button link = AppointmentLink::opening(false, 0);
    t_c_verkn_loesen->setText(AppointmentLink::makeCaption());
    t_c_verkn_loesen->setEnabled(link.enabled);
    db_c_memo_termine->setEnabled(link.enabled);
    Modul::g_satznummer.clear();
    Modul::g_terminnummer.clear();
    showLinkTexts({});
    if (Modul::g_aufruf == QLatin1String("adressen-termine"))
        showLinkTexts({Modul::g_v_name, Modul::g_v_strasse, Modul::g_v_ort, Modul::g_v_telefon,
                       Modul::g_v_ansprechpartner});
    t1->setEditText(QString());
    // In the week view the day double-clicked there is proposed, otherwise today.
    const QWidget* week =
        parentWidget() ? parentWidget()->findChild<QWidget*>(QStringLiteral("ht_p_woche")) : nullptr;
    // The week view's date is used only while that view is visible; an unreadable g_termindatum
    // falls back to today.
    const std::optional<QDate> proposed = week && week->isVisibleTo(parentWidget())
                                              ? AppointmentRules::dateOf(Modul::g_termindatum)
                                              : std::nullopt;
    setDateLabel(DateText::formatDate(proposed.value_or(AppointmentRules::now().date())));
    // The appointment and the alarm both start at 07:30, and the "nicht beendet" box starts
    // ticked.
    for (QComboBox* hour : {t_termin_stunde, t_alarm_stunde})
        hour->setEditText(QStringLiteral("07"));
    for (QComboBox* minute : {t_termin_minuten, t_alarm_minuten})
        minute->setEditText(QStringLiteral("30"));
    Check_beendet->setChecked(true);
    showStamps({}, {}, Modul::g_benutzer);
}

// A stored flag "F" in either case opens on "firma", on the stored owner's name when it is listed.
// g_v_firma_privat "P" still turns it private. g_terminnummer becomes the stored number, so Cancel
// and Copy return the list to it.
void Termine_Form::openExisting(const OrganiserStore::Appointment& stored) {
    const AppointmentLink::Button link = AppointmentLink::opening(true, stored.address);
    t_c_verkn_loesen->setText(link.caption);
    t_c_verkn_loesen->setEnabled(link.enabled);
    db_c_memo_termine->setEnabled(link.enabled);
    // A firm appointment is the whole firm's; one meant for a user is stored as that user's private one.
    const bool firm = stored.t6.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
    if (firm) {
        t_o_firma->setChecked(true);
        const int listed = t_k_name->findText(stored.name);
        if (listed >= 0) {
            t_k_name->setCurrentIndex(listed);
            ownerChosen();
        }
    }
    if (Modul::g_v_firma_privat == QLatin1String("P"))
        t_o_privat->setChecked(true);
    Modul::g_terminnummer = QString::number(stored.number);

    switch (m_action) {
    case Change:
        m_number = stored.number;
        m_created = stored.erfasst;
        // An address number already set, as when a customer was chosen meanwhile, is kept;
        // otherwise the stored address is taken.
        if (Modul::g_adressnummer.isEmpty())
            Modul::g_adressnummer = QString::number(stored.address);
        if (AppointmentLink::showsChosenAddress())
            showLinkTexts({Modul::g_v_name, Modul::g_v_strasse, Modul::g_v_ort, Modul::g_v_telefon,
                           Modul::g_v_ansprechpartner});
        else
            showJoinedAddress(stored, true);
        showFields(stored);
        break;
    // Every field and command is disabled, and g_loeschen "ja" makes OK remove the appointment.
    case Delete:
        m_number = stored.number;
        t_c_verkn_loesen->setEnabled(false);
        db_c_memo_termine->setEnabled(false);
        t_c_hinzufuegen->setEnabled(false);
        showJoinedAddress(stored, false);
        showFields(stored);
        for (QWidget* field : std::initializer_list<QWidget*>{
                 t1, t2, t7, t5, t_termin_stunde, t_termin_minuten, t_alarm_stunde, t_alarm_minuten,
                 t_check_alarm, Check_beendet, t_f_firma_privat, t_f_fuer})
            field->setEnabled(false);
        Modul::g_loeschen = QStringLiteral("ja");
        break;
    // m_number 0 makes write store a new row. The done date is cleared and the stamps show now,
    // while g_adressnummer takes the source's address.
    default: {
        // A copy is a new appointment on the same day and time for the same address.
        t_c_verkn_loesen->setEnabled(false);
        Modul::g_adressnummer = QString::number(stored.address);
        showLinkTexts({});
        // The source's address is shown only when the link caption is the release one and no
        // customer is being chosen.
        if (Modul::g_verknuepfung == AppointmentLink::releaseCaption() &&
            Modul::g_terminweg != AppointmentLink::choosing()) {
            Modul::g_aufruf = QStringLiteral("adressen-termine");
            showJoinedAddress(stored, false);
        }
        t1->setEditText(stored.t1);
        setDateLabel(stored.t2);
        t_termin_stunde->setEditText(AppointmentRules::hourOf(stored.t3));
        t_termin_minuten->setEditText(AppointmentRules::minuteOf(stored.t3));
        t_alarm_stunde->setEditText(AppointmentRules::hourOf(stored.t4));
        t_alarm_minuten->setEditText(AppointmentRules::minuteOf(stored.t4));
        m_storedDone.clear();
        Check_beendet->setChecked(true);
        t_check_alarm->setChecked(stored.t7 == AppointmentRules::noAlarmDate());
        showStamps({}, {}, Modul::g_benutzer);
        m_number = 0;
        break;
    }
    }
}

// setDateLabel copies the appointment date into t7, and t7 is overwritten only when an alarm date
// is stored.
void Termine_Form::showFields(const OrganiserStore::Appointment& stored) {
    t1->setEditText(stored.t1);
    setDateLabel(stored.t2);
    t_termin_stunde->setEditText(AppointmentRules::hourOf(stored.t3));
    t_termin_minuten->setEditText(AppointmentRules::minuteOf(stored.t3));
    t_alarm_stunde->setEditText(AppointmentRules::hourOf(stored.t4));
    t_alarm_minuten->setEditText(AppointmentRules::minuteOf(stored.t4));
    showStamps(stored.erfasst, stored.geaendert, stored.name);
    m_storedDone = stored.t5;
    t5->setText(stored.t5);
    // "nicht beendet" is ticked when the stored done date is blank or spaces.
    Check_beendet->setChecked(stored.t5.trimmed().isEmpty());
    if (stored.t7 == AppointmentRules::noAlarmDate()) {
        t_check_alarm->setChecked(true);
    } else {
        t_check_alarm->setChecked(false);
        t7->setText(stored.t7);
    }
}

// Labels beyond the texts given are cleared and extra texts are ignored, so {} clears all five.
void Termine_Form::showLinkTexts(const QStringList& texts) {
    for (int i = 0; i < m_linkLabels.size(); ++i)
        m_linkLabels[i]->setText(i < texts.size() ? texts.at(i) : QString());
}

// Without a linked address the labels are cleared. firstName picks first name with name1 and
// name2, otherwise name1 to name3; street and PO box, postcode and town are joined with two
// blanks.
void Termine_Form::showJoinedAddress(const OrganiserStore::Appointment& stored, bool firstName) {
    if (!stored.linked) {
        showLinkTexts({});
        return;
    }
    const OrganiserStore::Appointment::Address& a = *stored.linked;
    const QString blank = QStringLiteral(" ");
    const QString twoBlanks = QStringLiteral("  ");
    showLinkTexts({firstName ? joined({a.vorname, a.name1, a.name2}, blank)
                             : joined({a.name1, a.name2, a.name3}, blank),
                   joined({a.strasse, a.pfplz}, twoBlanks), joined({a.plz, a.ort}, twoBlanks), a.telefon1,
                   a.ansprech});
}

void Termine_Form::showStamps(const QString& created, const QString& changed, const QString& user) {
    L_wann->setText(stampOrNow(created));
    L_geaendert->setText(stampOrNow(changed));
    L_wer->setText(user);
}

// A readable date is shown reformatted by DateText::formatDate, and an unreadable one exactly as
// given.
void Termine_Form::setDateLabel(const QString& date) {
    // Every change of the appointment date is the alarm date too.
    const std::optional<QDate> valid = AppointmentRules::dateOf(date);
    const QString shown = valid ? DateText::formatDate(*valid) : date;
    t2->setText(shown);
    t7->setText(shown);
}

// Throws for the first bad date, checking t2 before t7.
void Termine_Form::checkStoredDates(const OrganiserStore::Appointment& stored) {
    for (const QString& date : {stored.t2, stored.t7})
        if (AppointmentRules::isBadStoredDate(date))
            throw AppError{
                EngineError::InvalidDate,
                QStringLiteral("Datentypen in Kriterienausdruck unverträglich: '%1' ist kein gültiges "
                               "Datum.")
                    .arg(date)};
}
