// The address editor's fields: choice lists, birthday, saving, deleting, cancelling and the small helpers.
#include "Adressen_Form.h"

#include "AddressRules.h"
#include "CalendarPicker.h"
#include "ChoiceBoxes.h"
#include "ChoiceLists.h"
#include "Database.h"
#include "DateDrop.h"
#include "DateText.h"
#include "Dialogs.h"
#include "ErrorRule.h"
#include "Messages.h"
#include "Modul.h"
#include "Opener.h"
#include "PLZORT_Form.h"
#include "Session.h"
#include "TextCut.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QUrl>

namespace {

// Text of the named line edit in window, or empty when no such child exists; lets the helpers read
// fields that have no member.
QString textOf(const QObject* window, const char* name) {
    const auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name));
    return edit ? edit->text() : QString();
}

} // namespace

// Runs only while the global flag is "nein" and sets it to "ja"; closeEditor sets it back. fill
// keeps each box's current text while its list is replaced.
void Adressen_Form::fillChoiceLists() {
    if (Modul::g_adresslisten_geladen != QLatin1String("nein"))
        return;
    QSqlDatabase& db = Session::data().db();
    for (int i = 0; i < ChoiceLists::count; ++i) {
        QComboBox* box = aw_Combo1[i];
        ChoiceBoxes::fill(box, ChoiceLists::entries(db, i), box->currentText());
    }
    Modul::g_adresslisten_geladen = QStringLiteral("ja");
}

// ChoiceLists::leave either finds a listed entry (selected) or names text to add to the list
// (addToList). m_remembered keeps the text and list position so that a later Shift+Delete removes
// the right entry.
void Adressen_Form::leaveChoiceBox(int index) {
    ErrorRule::run(this, [&] {
        QComboBox* box = aw_Combo1[index];
        const QString typed = box->currentText();
        const ChoiceLists::Leave result =
            ChoiceLists::leave(Session::data().db(), index, typed, ChoiceBoxes::listed(box));
        if (result.selected >= 0) {
            box->setCurrentIndex(result.selected);
            m_remembered[index] = {box->itemText(result.selected), result.selected};
            return;
        }
        // A typed text not in the list is remembered cut to 50 characters, with no position.
        m_remembered[index] = {TextCut::left(typed, 50), -1};
        if (result.addToList.isEmpty())
            return;
        // The customer-kind box keeps its entries in the order they came; the others stay sorted.
        const int at = index == ChoiceLists::customerKindBox
                           ? box->count()
                           : ChoiceBoxes::sortedPosition(box, result.addToList);
        // setCurrentIndex puts the item's text into the edit line, so the typed text is restored
        // afterwards.
        box->insertItem(at, result.addToList);
        box->setCurrentIndex(at);
        box->setEditText(typed);
        m_remembered[index].position = at;
    });
}

// The list is changed only when the database removal succeeds. Clearing the remembered entry makes
// a second Shift+Delete do nothing.
void Adressen_Form::deleteChoiceEntry(int index) {
    ErrorRule::run(this, [&] {
        const Remembered remembered = m_remembered[index];
        if (remembered.text.isEmpty() || !ChoiceLists::remove(Session::data().db(), index, remembered.text))
            return;
        ChoiceBoxes::removeKeepingText(aw_Combo1[index], remembered.position);
        m_remembered[index] = {};
    });
}

// Empty or unreadable text clears the birthday and both labels; otherwise the date is kept
// formatted and the age is computed against today.
void Adressen_Form::setBirthday(const QString& text) {
    const auto moment = DateText::parse(text);
    if (text.trimmed().isEmpty() || !moment) {
        m_birthday.clear();
        ad_l_geburt->clear();
        ad_l_alter->clear();
        return;
    }
    const QDate birthday = moment->date();
    m_birthday = DateText::formatDate(birthday);
    ad_l_geburt->setText(AddressRules::birthdayText(birthday));
    ad_l_alter->setText(QString::number(AddressRules::age(birthday, QDate::currentDate())));
}

void Adressen_Form::pickBirthday() {
    // Disabled while the calendar is open, so eventFilter ignores further presses on the label.
    ad_l_geburt->setEnabled(false);
    const QString start = m_birthday.isEmpty() ? DateText::formatDate(QDate::currentDate()) : m_birthday;
    const CalendarPicker::Result picked = CalendarPicker::pick(this, start);
    // Unchecked whatever the calendar returns.
    ad_ch_geburt->setChecked(false);
    // A cancelled calendar leaves the birthday as it was.
    if (picked.outcome == CalendarPicker::Outcome::Picked)
        setBirthday(picked.date);
    else if (picked.outcome == CalendarPicker::Outcome::NoDate)
        setBirthday(QString());
    ad_l_geburt->setEnabled(true);
}

AddressStore::Address Adressen_Form::fieldValues() const {
    AddressStore::Address address;
    address.number = m_number;
    // Each text column is read from the line edit of the same object name, except ad_mobil, which
    // is read from ad_funk; a column without a control is left out.
    for (const QString& column : AddressStore::textColumns()) {
        const QString control = column == QLatin1String("ad_mobil") ? QStringLiteral("ad_funk") : column;
        if (const auto* edit = findChild<QLineEdit*>(control))
            address.texts.insert(column, edit->text());
    }
    for (int i = 0; i < ChoiceLists::count; ++i) {
        const ChoiceLists::Box& box = ChoiceLists::box(i);
        const QString text = aw_Combo1[i]->currentText();
        // Street, country and gender are stored as typed; the other lists cut to their table's length.
        const bool asTyped = i == ChoiceLists::genderBox || i == ChoiceLists::streetBox || i == 9;
        address.texts.insert(QString::fromLatin1(box.field),
                             asTyped ? text : TextCut::left(text, box.storedLength));
    }
    address.texts.insert(QStringLiteral("ad_geburt"), m_birthday);
    address.texts.insert(QStringLiteral("ad_memo"), ad_t_notiz->toPlainText());
    address.queryExcluded = ad_ch_abfragesperre->isChecked();
    address.firm = ad_o_firma->isChecked();
    return address;
}

// Returns false without saving when the name is required but empty, or when a nonempty external
// number changed since opening, not yet stored here, belongs to another customer.
bool Adressen_Form::storeAddress(bool withNameCheck) {
    if (withNameCheck && ad_name1->text().isEmpty()) {
        Messages::instance().show(this, QStringLiteral("Der Name muß mindestens eingegeben werden!"),
                                  Messages::Icon::Warning, QStringLiteral("Belvorn"));
        return false;
    }
    QSqlDatabase& db = Session::data().db();
    const QString external = ad_knralt->text();
    if (!external.isEmpty() && external != m_externalAtOpening && !m_storedWithExternal &&
        AddressStore::externalNumberTaken(db, external, m_number)) {
        Messages::instance().show(
            this, QStringLiteral("Diese externe Kunden-Nummer ist schon vorhanden, bitte ändern oder "
                                 "löschen"));
        return false;
    }
    const AddressStore::Address address = fieldValues();
    // The bar's range is the number of texts plus five, e.g. 0 to 35 for 30 texts; it jumps to the
    // maximum after the save.
    ad_pb_speichern->setRange(0, int(address.texts.size()) + 5);
    ad_pb_speichern->setValue(0);
    ad_pb_speichern->show();
    AddressStore::save(db, address, Modul::g_passwort, Modul::g_benutzer, QDateTime::currentDateTime());
    ad_pb_speichern->setValue(ad_pb_speichern->maximum());
    ad_pb_speichern->hide();
    return true;
}

void Adressen_Form::saveClicked() {
    ErrorRule::run(this, [&] {
        // In mode 2 the OK button deletes the customer instead of saving.
        if (m_mode == 2) {
            deleteCustomer();
            return;
        }
        if (storeAddress(true))
            closeEditor(QDialog::Accepted);
    });
}

void Adressen_Form::deleteCustomer() {
    if (Messages::instance().ask(
            this, QStringLiteral("Soll dieser Kunde mit allen dazugehörigen Rechnungen wirklich "
                                 "gelöscht werden ?"))) {
        DBGrid1->hide();
        AddressStore::removeCustomer(Session::data().db(), m_number);
        Modul::g_adressnummer.clear();
    }
    // The editor closes as accepted even when the deletion is declined.
    closeEditor(QDialog::Accepted);
}

void Adressen_Form::cancelClicked() {
    ErrorRule::run(this, [&] {
        // Modes 0 and 3 ask first and discard the new customer's data; declining keeps the window
        // open. Other modes just close.
        if (m_mode == 0 || m_mode == 3) {
            if (!Messages::instance().ask(this,
                                          QStringLiteral("Sollen wirklich alle Kunden- und Rechnungsdaten "
                                                         "verworfen werden ?")))
                return;
            AddressStore::discardNewCustomer(Session::data().db(), m_number);
        }
        closeEditor(QDialog::Rejected);
    });
}

void Adressen_Form::reject() {
    // After closeEditor has set m_closing, a further reject does nothing, so the discard question
    // is never asked twice.
    if (!m_closing)
        cancelClicked();
}

void Adressen_Form::closeEditor(int result) {
    // Leaves the record number and the calling view in globals for whoever opened the editor, and
    // resets the list flag so the next opening reloads the lists.
    m_closing = true;
    Modul::g_satznummer = QString::number(m_number);
    Modul::g_aufruf = Modul::g_von_rechnungen == QLatin1String("rechnungen") ? QStringLiteral("ereignisse")
                                                                             : QStringLiteral("adressen");
    Modul::g_adresslisten_geladen = QStringLiteral("nein");
    QDialog::done(result);
}

void Adressen_Form::copyToClipboard() {
    AddressRules::ClipboardFields f;
    // The salutation, title and letter salutation come from choice boxes 3, 1 and 2.
    f.anrede = aw_Combo1[3]->currentText();
    f.titel = aw_Combo1[1]->currentText();
    f.vorname = textOf(this, "ad_vorname");
    f.name1 = ad_name1->text();
    f.name2 = textOf(this, "ad_name2");
    f.name3 = textOf(this, "ad_name3");
    f.strasse = aw_Combo1[ChoiceLists::streetBox]->currentText();
    f.plz = textOf(this, "ad_plz");
    f.ort = textOf(this, "ad_ort");
    f.briefanrede = aw_Combo1[2]->currentText();
    QClipboard* clipboard = QApplication::clipboard();
    // Cleared first so that only the new address text remains.
    clipboard->clear();
    clipboard->setText(AddressRules::clipboardText(f));
}

void Adressen_Form::insertNoteStamp() {
    // Inserted at the cursor, then focus and cursor go to the end of the notes.
    ad_t_notiz->insertPlainText(AddressRules::noteStamp(QDateTime::currentDateTime(), Modul::g_benutzer));
    ad_t_notiz->setFocus();
    ad_t_notiz->moveCursor(QTextCursor::End);
}

void Adressen_Form::clearNotes() {
    if (Messages::instance().ask(
            this, QStringLiteral("Soll der ganze Notiztext zu dieser Adresse wirklich gelöscht "
                                 "werden ?")))
        ad_t_notiz->clear();
}

void Adressen_Form::toggleExternalNumbers() {
    ErrorRule::run(this, [&] {
        if (ad_l_extern->isVisible()) {
            ad_l_extern->hide();
            return;
        }
        // Refilled from the database each time it is shown.
        ad_l_extern->clear();
        ad_l_extern->addItems(AddressStore::externalNumbersInUse(Session::data().db()));
        ad_l_extern->show();
    });
}

void Adressen_Form::openMail() {
    // An empty address opens nothing.
    if (!ad_email->text().isEmpty())
        Dialogs::instance().openUrl(QUrl(QStringLiteral("mailto:") + ad_email->text()));
}

void Adressen_Form::openWeb() {
    // AddressRules::webAddress builds the link from the typed text; a blank field opens nothing.
    if (!ad_internet->text().trimmed().isEmpty())
        Dialogs::instance().openUrl(QUrl(AddressRules::webAddress(ad_internet->text())));
}

void Adressen_Form::openPostalCodes() {
    PLZORT_Form postalCodes(this);
    Opener::instance().exec(postalCodes);
}

void Adressen_Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The list flag is global, so lists reload whenever the window is shown or activated after any
    // code has set it back to "nein".
    ErrorRule::run(this, [this] { fillChoiceLists(); });
}

void Adressen_Form::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ErrorRule::run(this, [this] { fillChoiceLists(); });
}

bool Adressen_Form::eventFilter(QObject* watched, QEvent* event) {
    // Maps a choice box or its entry line to the box's index, or -1 for other objects.
    const auto choiceIndex = [this](QObject* object) {
        for (int i = 0; i < aw_Combo1.size(); ++i)
            if (aw_Combo1[i] && (object == aw_Combo1[i] || object == aw_Combo1[i]->lineEdit()))
                return i;
        return -1;
    };
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int box = choiceIndex(watched);
        // Shift+Delete removes list entries in every choice box but the first, and the key is
        // consumed.
        if (box > 0 && key->key() == Qt::Key_Delete && key->modifiers().testFlag(Qt::ShiftModifier)) {
            deleteChoiceEntry(box);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter moves on like Tab; from the query lock it moves two fields on.
            focusNextChild();
            if (watched == ad_ch_abfragesperre)
                focusNextChild();
            return true;
        }
        break;
    }
    case QEvent::FocusOut: {
        // The combo box is its entry line's focus proxy, so leaving the box shows on either; opening its own
        // list is no leaving.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (const int box = choiceIndex(watched); box >= 0 && reason != Qt::PopupFocusReason)
            leaveChoiceBox(box);
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (watched == ad_email)
            openMail();
        else if (watched == ad_internet)
            openWeb();
        break;
    // Only an enabled birthday label opens the calendar; the press is consumed.
    case QEvent::MouseButtonPress:
        if (watched == ad_l_geburt && ad_l_geburt->isEnabled()) {
            pickBirthday();
            return true;
        }
        break;
    case QEvent::MouseMove:
        // Moving over the window or a hint panel hides the hints again.
        if (!m_hintMarks.contains(qobject_cast<QLabel*>(watched)))
            for (QFrame* hint : m_hints)
                hint->hide();
        break;
    default:
        break;
    }
    // Events not consumed above go on to the dialog's own handling.
    return QDialog::eventFilter(watched, event);
}
