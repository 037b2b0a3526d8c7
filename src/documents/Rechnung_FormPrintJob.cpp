// What the editor's print and reminder buttons print: its controls as they are, its lines, and the address
// from the address editor beneath it.
#include "Rechnung_Form.h"

#include "AddressStore.h"
#include "Database.h"
#include "DocumentOptionsPage.h"
#include "DocumentStore.h"
#include "Modul.h"
#include "Session.h"
#include "StoredPrintJob.h"
#include "VatClasses.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The address editor that opened this editor, if any: it stays open beneath and shows the address as last
// shown or typed, saved or not.
const QWidget* addressEditorBeneath(const QWidget* editor) {
    // Walks up the parent chain and returns the nearest widget named "Adressen_Form".
    for (const QWidget* w = editor->parentWidget(); w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("Adressen_Form"))
            return w;
    return nullptr;
}

// Reads the editor's combo boxes by index and its line edits by name. A control that cannot be
// found gives empty text, so that field prints blank instead of failing. A missing customer-number
// label leaves ad_l_knr at its default.
DocumentPrintJob::Address addressShownIn(const QWidget& addressEditor) {
    const auto box = [&](int index) {
        const auto* combo =
            addressEditor.findChild<const QComboBox*>(QStringLiteral("aw_Combo1_%1").arg(index));
        return combo ? combo->currentText() : QString();
    };
    const auto edit = [&](const char* name) {
        const auto* field = addressEditor.findChild<const QLineEdit*>(QString::fromLatin1(name));
        return field ? field->text() : QString();
    };
    DocumentPrintJob::Address address;
    address.anrede = box(3);
    address.titel = box(1);
    address.strasse = box(6);
    address.land = box(9);
    address.zahlungstext = box(12);
    address.ad_vorname = edit("ad_vorname");
    address.ad_name1 = edit("ad_name1");
    address.ad_name2 = edit("ad_name2");
    address.ad_name3 = edit("ad_name3");
    address.ad_postfach = edit("ad_postfach");
    address.ad_plz = edit("ad_plz");
    address.ad_ort = edit("ad_ort");
    address.ad_knralt = edit("ad_knralt");
    if (const auto* number = addressEditor.findChild<const QLabel*>(QStringLiteral("ad_l_knr")))
        address.ad_l_knr = number->text();
    return address;
}

} // namespace

// The header comes from the controls as they stand, while the lines come from the store.
// printClicked saves before printing, so both agree there. The address comes from the address
// editor beneath when there is one, otherwise from the stored customer.
DocumentPrintJob Rechnung_Form::printJob(int druckart) const {
    QSqlDatabase& db = Session::data().db();
    DocumentPrintJob job;
    // Each flag is set only when its global holds exactly "ja".
    job.settings = StoredPrintJob::settings(db, Modul::g_externe_rnr == QLatin1String("ja"),
                                            Modul::g_externe_knr == QLatin1String("ja"));
    DocumentPrintJob::Header& h = job.header;
    h.r_t_art = r_t_art->text();
    h.r_l_rnummer = r_l_rnummer->text();
    h.r_t_extrnr = r_t_extrnr->text();
    h.r_l_rdatum = r_l_rdatum->text();
    h.r_t_betreff = r_t_betreff->toPlainText();
    m_options->describePrint(h);
    h.r_t_rabatt_m = articleDiscount();
    h.r_t_rabatt_l = serviceDiscount();

    job.lines = StoredPrintJob::lines(DocumentStore::linesOf(db, m_kind->belegart, m_number));
    job.vatClasses = VatClasses::all(db);
    const QWidget* addressEditor = addressEditorBeneath(this);
    job.address = addressEditor
                      ? addressShownIn(*addressEditor)
                      : StoredPrintJob::address(AddressStore::load(db, m_customer, Modul::g_passwort));
    job.g_belegart = m_kind->belegart;
    job.g_druckart = druckart;
    job.today = QDate::currentDate();
    return job;
}
