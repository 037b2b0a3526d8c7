// Opening the document editor in its four modes.
#include "Rechnung_Form.h"

#include "AddressStore.h"
#include "AppError.h"
#include "Database.h"
#include "DateText.h"
#include "Decimal.h"
#include "DocumentLinesPane.h"
#include "DocumentOptionsPage.h"
#include "DocumentStore.h"
#include "Messages.h"
#include "MissingVatClasses.h"
#include "Modul.h"
#include "OptionsStore.h"
#include "Session.h"
#include "StoredPrintJob.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QString today() {
    return DateText::formatDate(QDate::currentDate());
}

// A stored percentage as the discount box shows it: "0", "5", "2,5".
QString discountText(const QVariant& stored) {
    QString text = Decimal::fromStored(stored).format(4);
    while (text.contains(QLatin1Char(',')) &&
           (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char(','))))
        text.chop(1);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

} // namespace

// Reads kind, mode and customer from the Modul globals, so these must be set before the editor is
// built. The customer is shown before any number is reserved, so a refused customer throws before
// openNew runs. Mode 0 starts without lines; the other modes start editing. The lines pane and the
// VAT check run only when the document could be opened.
void Rechnung_Form::open() {
    m_kind = &DocumentKinds::of(Modul::g_belegart);
    m_mode = Modul::g_belegmodus.toInt();
    m_customer = Modul::g_adressnummer.toLongLong();
    Modul::g_nachspeichern = QStringLiteral("nein");
    Modul::g_katalogmodus = QStringLiteral("1");

    setWindowTitle(m_kind->caption);
    r_t_art->setText(m_kind->heading);
    findChild<QLabel*>(QStringLiteral("r_l_nummer_text"))->setText(m_kind->numberLabel);
    findChild<QLabel*>(QStringLiteral("r_l_datum_text"))->setText(m_kind->dateLabel);
    findChild<QLabel*>(QStringLiteral("r_l_extern_text"))->setText(m_kind->externalLabel);
    // The accessible name is the label without its last character.
    r_t_extrnr->setAccessibleName(m_kind->externalLabel.chopped(1));
    r_c_drucken->setText(m_kind->printButton);
    db_c_memo_rechnung->setText(m_kind->memoButton);
    m_options->setPaymentTextPreset(m_kind->paymentText);

    showCustomer();
    // Zero discounts are the default; openNew and openExisting overwrite them where they find
    // values.
    setDiscounts(QStringLiteral("0"), QStringLiteral("0"));

    m_lines->setTabCaption(m_optionsTab, m_kind->optionsTab);
    if (m_mode == 0) {
        openNew();
        setState(State::NewWithoutLine);
    } else {
        m_usable = openExisting();
        m_hasLines = true;
        setState(State::Editing);
    }
    // The lines with their totals, and the article catalogue.
    if (m_usable)
        m_lines->open(m_kind->belegart, m_number, m_customer, m_mode == 0);
    Modul::g_aufruf = QStringLiteral("material");
    if (m_usable && m_mode != 0)
        noticeMissingVatClasses();
}

// Compares the amounts of the stored lines with all VAT classes; a message appears only when some
// line lacks a class.
void Rechnung_Form::noticeMissingVatClasses() {
    QSqlDatabase& db = Session::data().db();
    const QList<DocumentStore::Line> missing = MissingVatClasses::linesOf(
        DocumentStore::amountsOf(db, m_kind->belegart, m_number), VatClasses::all(db));
    if (!missing.isEmpty())
        Messages::instance().show(this, MissingVatClasses::onOpening(missing));
}

// Refusal marks the editor unusable before the error is rethrown; any other AppError passes
// through unchanged. A missing address leaves every part empty, so the label shows only spaces and
// line breaks. The label has three lines: salutation, first name and name; street; postcode and
// town.
void Rechnung_Form::showCustomer() {
    std::optional<AddressStore::Address> customer;
    try {
        customer = AddressStore::load(Session::data().db(), m_customer, Modul::g_passwort);
    } catch (const AppError& refused) {
        // A document of another user's private customer is not opened; no number is reserved for it.
        if (refused.number == AddressStore::refused)
            m_usable = false;
        throw;
    }
    const auto text = [&](const char* column) {
        return customer ? customer->texts.value(QString::fromLatin1(column)) : QString();
    };
    r_l_adresse->setText(text("ad_anrede") + QLatin1Char(' ') + text("ad_vorname") + QLatin1Char(' ') +
                         text("ad_name1") + QStringLiteral("\r\n") + text("ad_strasse") +
                         QStringLiteral("\r\n") + text("ad_plz") + QLatin1Char(' ') + text("ad_ort"));
    m_options->setSalutation(StoredPrintJob::letterSalutation(customer));
}

// An invalid time, as new and converted documents pass, is shown as now.
void Rechnung_Form::showStamps(const QDateTime& created, const QDateTime& changed, const QString& user) {
    const QDateTime now = QDateTime::currentDateTime();
    L_wann->setText(DateText::stampText(created.isValid() ? created : now));
    L_geaendert->setText(DateText::stampText(changed.isValid() ? changed : now));
    L_wer->setText(user);
}

// The article discount comes from o_rabatt_m and the service discount from o_rabatt_l. Clearing
// g_externnummer_alt makes the first save check any typed number. The number is reserved at once
// and published in Modul::g_belegnummer.
void Rechnung_Form::openNew() {
    QSqlDatabase& db = Session::data().db();
    showStamps({}, {}, Modul::g_benutzer);
    const QVariantMap settings = OptionsStore::read(db);
    setDiscounts(discountText(settings.value(QStringLiteral("o_rabatt_m"))),
                 discountText(settings.value(QStringLiteral("o_rabatt_l"))));
    r_l_rdatum->setText(today());
    Modul::g_externnummer_alt.clear();
    m_number = DocumentStore::reserveNumber(db, m_kind->belegart, m_customer, QDateTime::currentDateTime());
    Modul::g_belegnummer = QString::number(m_number);
    r_l_rnummer->setText(Modul::g_belegnummer);
}

// A document without lines is refused in modes 1, 3 and 4 alike. In mode 1 a missing header shows
// the same message.
bool Rechnung_Form::openExisting() {
    QSqlDatabase& db = Session::data().db();
    m_number = Modul::g_belegnummer.toLongLong();
    r_l_rnummer->setText(QString::number(m_number));
    if (DocumentStore::linesOf(db, m_kind->belegart, m_number).isEmpty()) {
        Messages::instance().show(this, DocumentKinds::noLines);
        return false;
    }
    if (m_mode == 1) {
        const std::optional<DocumentStore::Document> document =
            DocumentStore::load(db, m_kind->belegart, m_number);
        if (!document) {
            Messages::instance().show(this, DocumentKinds::noLines);
            return false;
        }
        showStamps(document->created, document->changed, document->savedBy);
        r_l_rdatum->setText(document->date);
        r_t_betreff->setPlainText(document->subject);
        setDiscounts(document->articleDiscount, document->serviceDiscount);
        m_options->setQuoteDate(document->quoteDate);
        m_options->setOrderDate(document->orderDate);
        r_t_extrnr->setText(document->externalNumber);
        Modul::g_externnummer_alt = document->externalNumber;
        m_options->setPaid(document->paid);
        return true;
    }

    // A converted document: a new header of today, with the source's discounts and its history.
    showStamps({}, {}, Modul::g_benutzer);
    r_l_rdatum->setText(today());
    // The source is found from this kind and mode, with its number in g_vorbelegnummer. When it is
    // not found, the discounts stay "0" and no quote date is inherited.
    const QString sourceKind = DocumentKinds::sourceOf(m_kind->belegart, m_mode);
    const std::optional<DocumentStore::Document> source =
        DocumentStore::load(db, sourceKind, Modul::g_vorbelegnummer.toLongLong());
    if (source)
        setDiscounts(source->articleDiscount, source->serviceDiscount);
    // For an order, or a quote turned into an invoice, g_vorbelegdatum is the quote date and there
    // is no order date. For an invoice from an order, it becomes the order date and the order's
    // own quote date is carried over.
    if (m_kind->belegart == QLatin1String("auftrag") || m_mode == 4) {
        m_options->setQuoteDate(Modul::g_vorbelegdatum);
        m_options->setOrderDate(QString());
    } else {
        m_options->setQuoteDate(source ? source->quoteDate : QString());
        m_options->setOrderDate(Modul::g_vorbelegdatum);
    }
    r_t_betreff->clear();
    r_t_extrnr->clear();
    Modul::g_externnummer_alt.clear();
    m_options->setPaid(QStringLiteral("  "));
    return true;
}
