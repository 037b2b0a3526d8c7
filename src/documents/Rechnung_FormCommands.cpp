// The document editor's commands: saving with "&OK", printing and reminders, the memo, the settings, the
// calendar labels, the external numbers and cancelling a new document.
#include "Rechnung_Form.h"

#include "AppError.h"
#include "CalendarPicker.h"
#include "Database.h"
#include "DateText.h"
#include "DocumentLinesPane.h"
#include "DocumentOptionsPage.h"
#include "DocumentSaving.h"
#include "DocumentStore.h"
#include "ErrorRule.h"
#include "Messages.h"
#include "MissingVatClasses.h"
#include "Modul.h"
#include "Opener.h"
#include "Session.h"
#include "TextCut.h"
#include "WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// True only when DateText::parse accepts the text, so an unparsable date label is never saved or
// used to start the calendar.
bool isDate(const QString& text) {
    return DateText::parse(text).has_value();
}

// Opens a window of another subsystem by name; a window not there yet opens nothing.
void openModal(const QString& className, QWidget* parent) {
    if (std::unique_ptr<QDialog> window = WindowRegistry::create(className, parent))
        Opener::instance().exec(*window);
}

} // namespace

// The label's text is returned only if it parses as a date; otherwise a save stores an empty date.
QString Rechnung_Form::documentDate() const {
    return isDate(r_l_rdatum->text()) ? r_l_rdatum->text() : QString();
}

// Returns true only when the header was stored. It returns false when the external number is
// taken, a line lacks a VAT class, or the lines are gone (NoCurrentRecord closes the editor). Any
// other AppError propagates to the caller's ErrorRule::run. The value of afterwards is left in
// Modul::g_nachspeichern: "nein" from OK, "ja" from printing, "memo" from the memo.
bool Rechnung_Form::save(const QString& afterwards) {
    Modul::g_nachspeichern = afterwards;
    m_lines->showAllLines();
    const QString external = r_t_extrnr->text();
    DocumentStore::Document header;
    header.kind = m_kind->belegart;
    header.number = m_number;
    header.externalNumber = external;
    header.customer = m_customer;
    header.date = documentDate();
    // A quote stores neither history date, an order stores only the quote date, and an invoice
    // stores both.
    if (m_kind->belegart != QLatin1String("angebot"))
        header.quoteDate = m_options->quoteDate();
    if (m_kind->belegart == QLatin1String("rechnung"))
        header.orderDate = m_options->orderDate();
    header.subject = TextCut::left(r_t_betreff->toPlainText(), 255);
    header.paid = m_options->paid();
    header.articleDiscount = articleDiscount();
    header.serviceDiscount = serviceDiscount();

    // The number is checked only when it is set and differs from the one last loaded or saved. For
    // example, a loaded "A-7" saved unchanged is not checked, while "A-8" is.
    const bool checkExternal = !external.isEmpty() && external != Modul::g_externnummer_alt;
    const QDateTime now = QDateTime::currentDateTime();
    DocumentSaving::Result saved;
    try {
        // The flag m_mode != 1 is true for a new or converted document, whose header this editor
        // has not stored yet.
        saved = DocumentSaving::save(Session::data().db(), header, m_mode != 1, checkExternal,
                                     Modul::g_passwort, Modul::g_benutzer, now);
    } catch (const AppError& error) {
        // Only a vanished record is handled here.
        if (error.number != EngineError::NoCurrentRecord)
            throw;
        // The document lost its lines: there is nothing left to keep open.
        Messages::instance().show(this, DocumentKinds::noLines);
        Modul::g_aufruf = QStringLiteral("adressen");
        done(QDialog::Rejected);
        return false;
    }
    if (saved.outcome == DocumentSaving::Outcome::ExternalNumberTaken) {
        Messages::instance().show(this, m_kind->externalTaken);
        return false;
    }
    if (saved.outcome == DocumentSaving::Outcome::LineWithoutVatClass) {
        // Only the print path passes "ja", so the message names printing. OK and memo name saving.
        const bool printing = afterwards == QLatin1String("ja");
        Messages::instance().show(
            this,
            MissingVatClasses::refusal(saved.withoutVatClass, printing ? MissingVatClasses::Refused::Printing
                                                                       : MissingVatClasses::Refused::Saving));
        return false;
    }

    // From now on the header exists: a later save changes it and does not check the number against itself.
    if (m_mode != 1)
        L_wann->setText(DateText::stampText(now));
    L_geaendert->setText(DateText::stampText(now));
    L_wer->setText(Modul::g_benutzer);
    m_mode = 1;
    Modul::g_belegmodus = QStringLiteral("1");
    Modul::g_externnummer_alt = external;
    Modul::g_aufruf = QStringLiteral("adressen");
    // Re-applies the current state now that m_mode is 1.
    setState(m_state);
    return true;
}

// The editor closes only when the save succeeded; after a refusal it stays open with the message
// shown.
void Rechnung_Form::okClicked() {
    ErrorRule::run(this, [&] {
        if (save(QStringLiteral("nein")))
            accept();
    });
}

// Modul::g_druckart is set before saving, so it holds the requested kind (0 document, 1 or 2
// reminder) even when the save refuses. After the print window closes, the save flag is reset and
// the external number just printed becomes the one not re-checked.
void Rechnung_Form::printClicked(int druckart) {
    ErrorRule::run(this, [&] {
        Modul::g_druckart = QString::number(druckart);
        if (!save(QStringLiteral("ja")))
            return;
        openModal(QStringLiteral("Druck_Form"), this);
        Modul::g_nachspeichern = QStringLiteral("nein");
        Modul::g_externnummer_alt = r_t_extrnr->text();
    });
}

// The document is saved first, so the memo belongs to a stored header. Afterwards g_aufruf goes
// back to "material", the value open() leaves.
void Rechnung_Form::memoClicked() {
    ErrorRule::run(this, [&] {
        if (!save(QStringLiteral("memo")))
            return;
        Modul::g_aufruf = QStringLiteral("rechnung");
        Modul::g_belegart = m_kind->belegart;
        Modul::g_belegnummer = QString::number(m_number);
        openModal(QStringLiteral("Memo_Form"), this);
        Modul::g_aufruf = QStringLiteral("material");
        Modul::g_belegmodus = QStringLiteral("1");
        Modul::g_nachspeichern = QStringLiteral("nein");
    });
}

void Rechnung_Form::optionsClicked() {
    ErrorRule::run(this, [&] { openModal(QStringLiteral("Optionen_Form"), this); });
}

// Deletes the stored document of this kind and number, then closes as rejected.
void Rechnung_Form::cancelClicked() {
    ErrorRule::run(this, [&] {
        DocumentStore::remove(Session::data().db(), m_kind->belegart, m_number);
        Modul::g_aufruf = QStringLiteral("adressen");
        done(QDialog::Rejected);
    });
}

// The calendar starts at the label's date, or today when the label holds none. The label is
// disabled while the picker is open. A picked value that is not a date becomes today. The new date
// is written to every line of the document at once and the lines are reloaded; the header date is
// stored only by the next save.
void Rechnung_Form::documentDateClicked() {
    ErrorRule::run(this, [&] {
        const QString start =
            isDate(r_l_rdatum->text()) ? r_l_rdatum->text() : DateText::formatDate(QDate::currentDate());
        r_l_rdatum->setEnabled(false);
        const CalendarPicker::Result picked = CalendarPicker::pick(this, start);
        r_l_rdatum->setEnabled(true);
        if (picked.outcome == CalendarPicker::Outcome::Cancelled)
            return;
        const QString date = isDate(picked.date) ? picked.date : DateText::formatDate(QDate::currentDate());
        r_l_rdatum->setText(date);
        DocumentStore::setLineDates(Session::data().db(), m_kind->belegart, m_number, date);
        m_lines->reloadLines();
    });
}

// The quote argument chooses between the quote date and the order date. Cancel leaves either date
// unchanged.
void Rechnung_Form::historyDateClicked(bool quote) {
    ErrorRule::run(this, [&] {
        const QString shown = quote ? m_options->quoteDate() : m_options->orderDate();
        const CalendarPicker::Result picked = CalendarPicker::pick(this, shown);
        if (picked.outcome == CalendarPicker::Outcome::Cancelled)
            return;
        // "kein Datum" empties a history date: a document need not come from another.
        const QString date = picked.outcome == CalendarPicker::Outcome::NoDate ? QString() : picked.date;
        if (quote)
            m_options->setQuoteDate(date);
        else
            m_options->setOrderDate(date);
    });
}

// Acts as a toggle: an open list is emptied and hidden; a closed one is filled with the numbers
// stored for this kind and shown. Emptying on hide keeps a second opening from duplicating
// entries.
void Rechnung_Form::toggleExternalNumbers() {
    if (r_l_extern->isVisible()) {
        r_l_extern->clear();
        r_l_extern->hide();
        return;
    }
    // Sorted as the program sorts text: without regard to case.
    r_l_extern->addItems(DocumentStore::externalNumbers(Session::data().db(), m_kind->belegart));
    r_l_extern->show();
}

// Takes the selected number if there is one; the list closes either way.
void Rechnung_Form::takeExternalNumber() {
    if (QListWidgetItem* item = r_l_extern->currentItem())
        r_t_extrnr->setText(item->text());
    r_l_extern->clear();
    r_l_extern->hide();
}
