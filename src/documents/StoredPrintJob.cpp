#include "StoredPrintJob.h"

#include "AppError.h"
#include "DocumentKinds.h"
#include "MissingVatClasses.h"
#include "OptionsStore.h"
#include "VatClasses.h"

namespace StoredPrintJob {

namespace {

QString field(const std::optional<AddressStore::Address>& stored, const char* column) {
    return stored ? stored->texts.value(QString::fromLatin1(column)) : QString();
}

} // namespace

DocumentPrintJob::Settings settings(QSqlDatabase& db, bool externalDocumentNumber,
                                    bool externalCustomerNumber) {
    DocumentPrintJob::Settings settings = DocumentPrintJob::Settings::fromRecord(OptionsStore::read(db));
    settings.o_extrnr_jn = externalDocumentNumber;
    settings.o_extknr_jn = externalCustomerNumber;
    return settings;
}

QList<DocumentPrintJob::Line> lines(const QList<DocumentStore::Line>& stored) {
    QList<DocumentPrintJob::Line> lines;
    lines.reserve(stored.size());
    for (const DocumentStore::Line& line : stored)
        lines.append({line.ml, line.menge, line.me, line.text, line.ep, line.gp, line.mwst, line.alternative,
                      line.rabatt, line.date});
    return lines;
}

DocumentPrintJob::Address address(const std::optional<AddressStore::Address>& stored) {
    DocumentPrintJob::Address address;
    address.anrede = field(stored, "ad_anrede");
    address.titel = field(stored, "ad_titel");
    address.strasse = field(stored, "ad_strasse");
    address.land = field(stored, "ad_land");
    address.zahlungstext = field(stored, "ad_zahlungstext");
    address.ad_vorname = field(stored, "ad_vorname");
    address.ad_name1 = field(stored, "ad_name1");
    address.ad_name2 = field(stored, "ad_name2");
    address.ad_name3 = field(stored, "ad_name3");
    address.ad_postfach = field(stored, "ad_postfach");
    address.ad_plz = field(stored, "ad_plz");
    address.ad_ort = field(stored, "ad_ort");
    address.ad_l_knr = stored ? QString::number(stored->number) : QString();
    address.ad_knralt = field(stored, "ad_knralt");
    return address;
}

QString letterSalutation(const std::optional<AddressStore::Address>& stored) {
    QString salutation = field(stored, "ad_briefanrede") + QLatin1Char(' ');
    if (!field(stored, "ad_titel").isEmpty())
        salutation += field(stored, "ad_titel") + QLatin1Char(' ');
    return salutation + field(stored, "ad_name1") + QLatin1Char(',');
}

Result read(QSqlDatabase& db, const QString& belegart, qint64 number, int druckart, const QString& ownerKey,
            const QDate& today) {
    Result result;
    const std::optional<DocumentStore::Document> document = DocumentStore::load(db, belegart, number);
    if (!document) {
        result.outcome = Outcome::NoDocument;
        return result;
    }
    std::optional<AddressStore::Address> customer;
    try {
        customer = AddressStore::load(db, document->customer, ownerKey);
    } catch (const AppError& refused) {
        if (refused.number != AddressStore::refused)
            throw;
        result.outcome = Outcome::NotVisible;
        return result;
    }
    const QVariantMap record = OptionsStore::read(db);
    const DocumentKind& kind = DocumentKinds::of(belegart);
    DocumentPrintJob& job = result.job;
    job.settings = DocumentPrintJob::Settings::fromRecord(record);

    DocumentPrintJob::Header& h = job.header;
    h.r_t_art = kind.heading;
    h.r_l_rnummer = QString::number(number);
    h.r_t_extrnr = document->externalNumber;
    h.r_l_rdatum = document->date;
    h.r_t_betreff = document->subject;
    h.r_t_briefanrede = letterSalutation(customer);
    h.r_ch_zahlungstext = kind.paymentText;
    h.r_t_rabatt_m = document->articleDiscount;
    h.r_t_rabatt_l = document->serviceDiscount;

    const QList<DocumentStore::Line> stored = DocumentStore::linesOf(db, kind.belegart, number);
    job.lines = lines(stored);
    job.vatClasses = VatClasses::all(db);
    result.withoutVatClass = MissingVatClasses::linesOf(stored, job.vatClasses);
    if (!result.withoutVatClass.isEmpty())
        result.outcome = Outcome::LineWithoutVatClass;
    job.address = address(customer);
    job.g_belegart = kind.belegart;
    job.g_druckart = druckart;
    job.today = today;
    return result;
}

} // namespace StoredPrintJob
