// A printed quote, order, invoice or reminder, composed like a line printer: every output at a character
// column, a line counter deciding where a page ends.
#include "DocumentComposition.h"

#include "AppError.h"
#include "DateText.h"
#include "DocumentPrintJob.h"
#include "DocumentTotals.h"
#include "LinePrinter.h"
#include "PrintFormats.h"

#include <QLocale>
#include <limits>

namespace {

using Line = DocumentPrintJob::Line;
using namespace PrintFormats;

// All rules end at column L_ + 78. The full ones start at L_ and span 78 columns, the width of the
// table and of the wrapped texts. shortOverline starts at L_ + 53 and spans the price columns;
// sumOverline starts at L_ + 20 and spans the labels and prices. The overlines use U+00AF, a
// raised line.
const QString underline = QString(78, QLatin1Char('_'));
const QString overline = QString(78, QChar(0x00AF));
const QString shortOverline = QString(25, QChar(0x00AF));
const QString sumOverline = QString(58, QChar(0x00AF));

enum class Kind { Quote, Order, Invoice };

// Only the two exact lower-case names pick quote and order; any other value, such as the default
// "rechnung", composes an invoice.
Kind kindOf(const QString& belegart) {
    if (belegart == QLatin1String("angebot"))
        return Kind::Quote;
    if (belegart == QLatin1String("auftrag"))
        return Kind::Order;
    return Kind::Invoice;
}

// The chosen text is read as UTF-8, so labels with umlauts keep them.
QString byKind(Kind kind, const char* quote, const char* order, const char* invoice) {
    return QString::fromUtf8(kind == Kind::Quote ? quote : kind == Kind::Order ? order : invoice);
}

// The firm is German: its own country, however the address names it, gets no prefix before the postcode;
// any other country is printed as it is given, before the postcode.
bool isHomeCountry(const QString& land) {
    // Trimmed and compared without case, so " de " and "deutschland" count as home, and so does an
    // empty country.
    const QString name = land.trimmed();
    for (const char* home : {"", "D", "DE", "Deutschland"})
        if (name.compare(QLatin1String(home), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Articles match only an upper-case "M", while services match "L" in either case; lines with any
// other code never become table items.
bool isArticle(const Line& line) {
    return line.ml == QLatin1String("M");
}

bool isService(const Line& line) {
    return line.ml == QLatin1String("L") || line.ml == QLatin1String("l");
}

// The discount box's text as a number; a text that is no number stops the run.
Decimal discountOf(const QString& text) {
    // A blank text means no discount, and gives the default Decimal that the callers compare
    // against.
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<Decimal> value = Decimal::parse(text);
    if (!value)
        throw AppError{EngineError::TypeMismatch, QStringLiteral("Typen unverträglich.")};
    return *value;
}

// Copies the amount-bearing fields into the store's line form, which DocumentTotals works on; the
// description and unit stay behind.
DocumentStore::Line storedLine(const Line& line) {
    DocumentStore::Line stored;
    stored.date = line.z1_datum;
    stored.ml = line.ml;
    stored.menge = line.menge;
    stored.ep = line.ep;
    stored.gp = line.gp;
    stored.rabatt = line.z1_rabatt;
    stored.mwst = line.mwst;
    stored.alternative = line.ap_jn;
    return stored;
}

QList<DocumentStore::Line> storedLines(const QList<Line>& lines) {
    QList<DocumentStore::Line> stored;
    stored.reserve(lines.size());
    for (const Line& each : lines)
        stored.append(storedLine(each));
    return stored;
}

// The amount times a conversion factor, rounded half to even to the cent. The factor is taken exactly as
// its shortest decimal form ("1.95583"): ten-thousandths would lose the digits such factors carry.
Decimal converted(Decimal amount, double factor) {
    // The shortest text that reads back as the same double, for example "1.95583", or "1e+20" for
    // 1e20.
    const QString text = QString::number(factor, 'g', QLocale::FloatingPointShortest);
    QString mantissa = text.section(QLatin1Char('e'), 0, 0);
    int exponent = text.contains(QLatin1Char('e')) ? text.section(QLatin1Char('e'), 1, 1).toInt() : 0;
    // Removing the point moves its digits into the exponent: "1.95583" becomes mantissa 195583
    // with exponent -5.
    if (const qsizetype point = mantissa.indexOf(QLatin1Char('.')); point >= 0) {
        exponent -= int(mantissa.size() - point - 1);
        mantissa.remove(point, 1);
    }
    const auto overflow = [] { return AppError{6, QStringLiteral("Überlauf")}; };
    // Ten-thousandths times the factor's digits, in cents: shifted by the exponent less two places.
    __int128 cents = __int128(amount.units()) * mantissa.toLongLong();
    // Worked example: 10,00 is 100000 units. Times 195583 that is 19558300000. A shift of -7
    // divides by ten million, giving 1955 with rest 8300000, which rounds up to 1956 cents, that
    // is 19,56.
    int shift = exponent - 2;
    // Before each step the value is checked to still fit 64 bits, so multiplying by ten cannot
    // leave __int128.
    for (; shift > 0; --shift) {
        if (cents > std::numeric_limits<qint64>::max() || cents < std::numeric_limits<qint64>::min())
            throw overflow();
        cents *= 10;
    }
    if (shift < 0) {
        if (shift < -36)
            return {};
        __int128 divisor = 1;
        for (; shift < 0; ++shift)
            divisor *= 10;
        const __int128 quotient = cents / divisor;
        const __int128 rest = cents % divisor;
        // Rounds half to even. A rest over half the divisor moves away from zero, and one of
        // exactly half moves only when the quotient is odd. So 2.5 cents gives 2 and 3.5 gives 4.
        const __int128 twice = 2 * (rest < 0 ? -rest : rest);
        cents = quotient;
        if (twice > divisor || (twice == divisor && quotient % 2 != 0))
            cents += rest < 0 ? -1 : 1;
    }
    // The cents must still fit 64 bits after the final times 100 back to ten-thousandths.
    if (cents > std::numeric_limits<qint64>::max() / 100 || cents < std::numeric_limits<qint64>::min() / 100)
        throw overflow();
    return Decimal::fromUnits(qint64(cents) * 100);
}

// Parameters of the wrapped text output: column, width, where the search for a blank starts, hard cut.
struct Wrap {
    // The column at which every piece is output.
    int column;
    // A text no longer than this is output without a break.
    int width;
    // The length of the prefix searched for the last blank. The break falls after that blank, so a
    // piece can be up to searchStart characters long.
    int searchStart;
    // The piece length used when the prefix holds no blank.
    int cut;
};

// How the last piece of a wrapped text ends: ended and counted, or left open for the item's prices.
enum class LastPiece { Ended, Open };

// Composes one document in a single run(). It owns the line counter, the page number and the item
// position. Outputs that end a line are followed by count() and mostly by check(), and check()
// calls pageChange() once the counter passes o_anz_r.
class Composer {
public:
    // sums_ is computed from lines_, so lines_ must stay declared before sums_; the declaration
    // order, not this list, decides which is initialised first.
    Composer(const DocumentPrintJob& job, LinePrinter& printer)
        : job_(job)
        , s_(job.settings)
        , printer_(printer)
        , kind_(kindOf(job.g_belegart))
        , reminder_(job.g_druckart)
        , L_(job.settings.o_rand_l_r)
        , lines_(storedLines(job.lines))
        , sums_(DocumentTotals::compute(lines_, job.vatClasses)) {}

    int run();

private:
    // Output and counting.
    void out(int column, const QString& text) { printer_.print(column, text); }
    void endLine() { printer_.endLine(); }
    void line(int column, const QString& text) {
        out(column, text);
        endLine();
    }
    void emptyLine() { line(1, QStringLiteral(" ")); }
    // A quantity or amount right-aligned in n at the column. It is never cut, since a number without its
    // leading digits would print a wrong value: a longer one reaches further left, but keeps one blank after
    // what the line already holds.
    void number(int column, const QString& text, int n) {
        // Example: a 12-character amount for 10 columns at column 65 is 2 wider and starts at 63.
        // If the line already reaches 63, it starts one column after the line's end, but never
        // right of 65.
        const int wider = std::max(0, int(text.size()) - n);
        if (wider == 0) {
            out(column, rightIn(text, n));
            return;
        }
        out(std::min(column, std::max(column - wider, printer_.column() + 1)), text);
    }
    void numberLine(int column, const QString& text, int n) {
        number(column, text, n);
        endLine();
    }
    // Back to 11 points, upright and not bold; called after each larger heading and at each page
    // change.
    void regular(qreal size = 11) {
        printer_.setFontSize(size);
        printer_.setBold(false);
        printer_.setItalic(false);
    }
    // The counter only knows what the callers count: an ended line left uncounted makes the page
    // change come late.
    void count(int n) { counter_ += n; }
    // The page check: above the limit the page changes.
    void check(int extra = 0) {
        // The comparison is strictly greater: with o_anz_r 58 the page changes once the counter
        // reaches 59. extra lets a caller allow that many more lines.
        if (counter_ > s_.o_anz_r + extra)
            pageChange();
    }

    void wrapped(QString text, const Wrap& wrap, LastPiece last, int lastCheck = 0);
    void lineFeedPieces(QString& text, const Wrap& wrap);

    void headOfFirstPage();
    void companyHeader();
    void addressBlock();
    void reminderDate();
    void customerLine();
    void numberLine();
    void dateLine();
    void pageLine();
    QString title() const;
    void graphic();

    void textsBeforeTable();
    void tableHead();
    void items(bool articles);
    void item(const Line& line, bool article);
    void articleSubtotals();
    void serviceSubtotals();
    void totals();
    void afterTotals();
    void footer();
    void pageChange();

    void amountLine(const QString& label, Decimal amount);
    void discountLines(const QString& sumLabel, Decimal sum, const QString& discountLabel,
                       const QString& discountText, Decimal discount);

    const DocumentPrintJob& job_;
    const DocumentPrintJob::Settings& s_;
    LinePrinter& printer_;
    const Kind kind_;
    const int reminder_;
    const int L_;

    int page_ = 1;
    int counter_ = 0;
    int position_ = 1;
    // The amounts as the document stores them: the printed sums are those the customer's open items expect.
    const QList<DocumentStore::Line> lines_;
    const DocumentTotals::Sums sums_;
    // The plain gp sums before the discounts; to the cent, less the discount, they give the sums above.
    Decimal articleSum_, serviceSum_;
    bool articleOutput_ = false, serviceOutput_ = false, hasService_ = false;
};

// The order matters. items(true) sets hasService_, articleSum_ and articleOutput_, which
// articleSubtotals() reads, and items(false) does the same for the services. footer() then closes
// the last page.
int Composer::run() {
    regular();
    // The top margin counts as lines: with o_rand_o_r 3, the content gets three lines fewer before
    // the limit.
    counter_ = s_.o_rand_o_r;
    printer_.setTopOffset(s_.o_rand_o_r * LinePrinter::topOffsetUnit);
    headOfFirstPage();
    textsBeforeTable();
    tableHead();
    items(true);
    articleSubtotals();
    items(false);
    serviceSubtotals();
    totals();
    afterTotals();
    footer();
    // page_ only grows in pageChange(), so this is the number of pages.
    return page_;
}

// Outputs the pieces of the text up to each of its own line breaks within the first width + 1 characters.
void Composer::lineFeedPieces(QString& text, const Wrap& wrap) {
    for (;;) {
        // Each piece keeps its '\n' and is output without endLine(), yet it counts as one line and
        // may change the page.
        const qsizetype feed = text.left(wrap.width + 1).indexOf(QLatin1Char('\n'));
        if (feed < 0)
            return;
        out(wrap.column, text.left(feed + 1));
        text.remove(0, feed + 1);
        count(1);
        check();
    }
}

void Composer::wrapped(QString text, const Wrap& wrap, LastPiece last, int lastCheck) {
    // Breaks until the rest fits: first at the text's own line breaks, then after the last blank
    // in the first searchStart characters, else at a hard cut.
    while (text.size() > wrap.width) {
        lineFeedPieces(text, wrap);
        if (text.size() <= wrap.width)
            break;
        const qsizetype blank = text.left(wrap.searchStart).lastIndexOf(QLatin1Char(' '));
        // With {L_, 78, 79, 78} a blank at index 78 breaks after 79 characters, and a word with no
        // blank in its first 79 characters is cut at 78.
        const qsizetype breakAt = blank >= 0 ? blank + 1 : wrap.cut;
        line(wrap.column, text.left(breakAt));
        text.remove(0, breakAt);
        count(1);
        check();
    }
    // The rest can still hold line breaks within width + 1 characters.
    lineFeedPieces(text, wrap);
    out(wrap.column, text);
    // An Open piece is neither ended nor counted: item() prints the prices on the same line, then
    // ends and counts it itself.
    if (last == LastPiece::Open)
        return;
    endLine();
    count(1);
    // lastCheck raises the limit for the last line only.
    check(lastCheck);
}

void Composer::graphic() {
    // An empty file name skips the picture even when the page's graphic flag is set.
    if (s_.o_grafik_datei.isEmpty())
        return;
    printer_.drawPicture(s_.o_grafik_datei,
                         QRectF(s_.o_grafik_x, s_.o_grafik_y, s_.o_grafik_b, s_.o_grafik_h));
}

void Composer::companyHeader() {
    // All six lines are output, empty ones too, which is why the callers count six lines for the
    // header.
    for (const QString& header : s_.o_firmenkopf)
        line(L_, header);
}

void Composer::addressBlock() {
    const DocumentPrintJob::Address& a = job_.address;
    printer_.setBold(true);
    // Each address line is counted here, so callers count nothing for the block.
    const auto addressLine = [&](const QString& text) {
        line(L_ + 5, text);
        count(1);
    };
    if (!a.anrede.isEmpty())
        addressLine(a.anrede);
    // The name is title, first name and surname, joined by one blank only where a part is present.
    QString name = a.ad_name1;
    if (!a.ad_vorname.isEmpty())
        name = a.ad_vorname + QLatin1Char(' ') + name;
    if (!a.titel.isEmpty())
        name = a.titel + QLatin1Char(' ') + name;
    addressLine(name);
    for (const QString& text : {a.ad_name2, a.ad_name3, a.strasse})
        if (!text.isEmpty())
            addressLine(text);
    if (!a.ad_postfach.isEmpty())
        addressLine(QStringLiteral("PF ") + a.ad_postfach);
    const QString town = a.ad_plz + QLatin1Char(' ') + a.ad_ort;
    // Example: land "AT", postcode 1010 and town X give "AT-1010 X"; with "de" or no land the line
    // is "1010 X".
    addressLine(isHomeCountry(a.land) ? town : a.land + QLatin1Char('-') + town);
    printer_.setBold(false);
}

void Composer::reminderDate() {
    if (reminder_ == 0)
        return;
    // Only reminders carry the date, and only then is the line counted; the date comes from the
    // job, not from the clock.
    line(L_ + 49, QStringLiteral("Mahn-Datum     :   ") + DateText::formatDate(job_.today));
    count(1);
}

void Composer::customerLine() {
    // Neither branch counts: this line is one of the four that the callers count together.
    if (s_.o_extknr_jn) {
        line(L_ + 49, QStringLiteral("Kunden-Nr.     :   ") + job_.address.ad_knralt);
        return;
    }
    // Blanks around the number are trimmed, and a text that is no number reads as 0 before
    // o_plusknr is added.
    const qint64 number = job_.address.ad_l_knr.trimmed().toLongLong() + s_.o_plusknr;
    line(L_ + 49, QStringLiteral("Kunden-Nr.     :  ") + QString::number(number));
}

void Composer::numberLine() {
    // "für" takes columns L_ + 45 to L_ + 47, leaving one blank before the label on the same line.
    if (reminder_ != 0)
        out(L_ + 45, QStringLiteral("für"));
    const QString label = byKind(kind_, "Angebots-Nr.   :   ", "Auftrags-Nr.   :   ", "Rechnungs-Nr.  :   ");
    line(L_ + 49, label + (s_.o_extrnr_jn ? job_.header.r_t_extrnr : job_.header.r_l_rnummer));
}

void Composer::dateLine() {
    const QString label = byKind(kind_, "Angebots-Datum :   ", "Auftrags-Datum :   ", "Rechnungs-Datum:   ");
    // "vom" stands under "für", one blank before the label.
    if (reminder_ != 0)
        out(L_ + 45, QStringLiteral("vom"));
    line(L_ + 49, label + job_.header.r_l_rdatum);
}

void Composer::pageLine() {
    line(L_ + 49, QStringLiteral("Seite          :  ") + QString::number(page_));
}

// Reminders 1 and 2 use the reminder headings from the settings; any other value prints the
// document's own heading.
QString Composer::title() const {
    if (reminder_ == 1)
        return s_.o_text_mahn1;
    if (reminder_ == 2)
        return s_.o_text_mahn2;
    return job_.header.r_t_art;
}

void Composer::headOfFirstPage() {
    if (s_.o_grafik_jn)
        graphic();
    // Without the company header, six line breaks keep its space, so both branches count six
    // lines.
    if (s_.o_kopf_jn)
        companyHeader();
    else
        line(L_, QString(6, QLatin1Char('\n')));
    count(6);
    // o_zeilen_kopf_az blank lines between the header and the address.
    for (int i = 0; i < s_.o_zeilen_kopf_az; ++i) {
        emptyLine();
        count(1);
    }
    // The sender line is set in 8 points and followed by a break; without it come two breaks.
    // Either way two lines are counted.
    if (s_.o_anschriftenzeile_jn) {
        printer_.setFontSize(8);
        line(L_ + 6, s_.o_anschriftenzeile);
        line(1, QStringLiteral("\n"));
        printer_.setFontSize(11);
    } else {
        line(1, QStringLiteral("\n\n"));
    }
    count(2);
    addressBlock();
    for (int i = 0; i < s_.o_zeilen_an_re; ++i) {
        emptyLine();
        count(1);
    }
    // The reminder date counts itself. The customer, number and date lines and the heading line
    // with the page number are counted below as four.
    reminderDate();
    customerLine();
    numberLine();
    dateLine();
    printer_.setFontSize(14);
    printer_.setBold(true);
    // The heading is not ended: pageLine() prints on the same line at L_ + 49.
    out(L_, title());
    regular();
    pageLine();
    count(4);
}

void Composer::textsBeforeTable() {
    const DocumentPrintJob::Header& h = job_.header;
    // Full-width texts: pieces of 78 columns, a blank up to index 78 may end a piece, and a word
    // without a blank is cut at 78.
    const Wrap text{L_, 78, 79, 78};
    // Salutation option 0 places it before the subject and 1 after it; its blank line and text
    // count as two lines.
    if (h.r_ch_briefanrede && h.r_o_briefanrede == 0) {
        emptyLine();
        line(L_, h.r_t_briefanrede);
        count(2);
    }
    if (!h.r_t_betreff.isEmpty()) {
        emptyLine();
        count(1);
        check();
        printer_.setBold(true);
        wrapped(h.r_t_betreff, text, LastPiece::Ended);
        printer_.setBold(false);
    }
    if (h.r_ch_briefanrede && h.r_o_briefanrede == 1) {
        emptyLine();
        line(L_, h.r_t_briefanrede);
        count(2);
        check();
    }
    // Each "VT" line with text is printed before the table, after a blank line, in the editor's
    // order.
    for (const Line& pre : job_.lines) {
        if (pre.ml != QLatin1String("VT") || pre.bezeich.isEmpty())
            continue;
        emptyLine();
        count(1);
        check();
        wrapped(pre.bezeich, text, LastPiece::Ended);
    }
    // Documents print the heading text for their kind when its flag is set; reminders print up to
    // two short lines instead.
    if (reminder_ == 0) {
        const bool on = kind_ == Kind::Quote   ? s_.o_kopfzeile_angebot_jn
                        : kind_ == Kind::Order ? s_.o_kopfzeile_auftrag_jn
                                               : s_.o_kopfzeile_rechnung_jn;
        if (!on)
            return;
        emptyLine();
        count(1);
        check();
        wrapped(kind_ == Kind::Quote   ? s_.o_kopfzeile_angebot
                : kind_ == Kind::Order ? s_.o_kopfzeile_auftrag
                                       : s_.o_kopfzeile_rechnung,
                text, LastPiece::Ended);
        return;
    }
    // Reminder 1 takes the first set of texts; any other reminder value takes the second.
    const bool on = reminder_ == 1 ? s_.o_kz_mahn1_jn : s_.o_kz_mahn2_jn;
    const QString first = reminder_ == 1 ? s_.o_kz1_mahn1 : s_.o_kz1_mahn2;
    const QString second = reminder_ == 1 ? s_.o_kz2_mahn1 : s_.o_kz2_mahn2;
    if (!on)
        return;
    // A blank line comes before the short lines only when at least one of them has text.
    if (!first.isEmpty() || !second.isEmpty()) {
        emptyLine();
        count(1);
        check();
    }
    for (const QString& shortLine : {first, second}) {
        if (shortLine.isEmpty())
            continue;
        line(L_, shortLine);
        count(1);
        check();
    }
}

void Composer::tableHead() {
    // The rule, the bold column heads and the overline count as three lines; the heads stand at
    // the columns item() prints at.
    line(L_, underline);
    printer_.setBold(true);
    out(L_, QStringLiteral("Pos."));
    out(L_ + 6, QStringLiteral("Menge"));
    out(L_ + 12, QStringLiteral("ME"));
    out(L_ + 20, QStringLiteral("Bezeichnung"));
    out(L_ + 56, QStringLiteral("E-Preis"));
    out(L_ + 68, QStringLiteral("G-Preis"));
    line(L_ + 76, QStringLiteral("MW"));
    printer_.setBold(false);
    line(L_, overline);
    count(3);
}

void Composer::items(bool articles) {
    for (const Line& each : job_.lines) {
        // Only the article pass notes services, so that articleSubtotals() knows whether a service
        // block follows.
        if (articles && isService(each))
            hasService_ = true;
        if (articles ? isArticle(each) : isService(each))
            item(each, articles);
    }
}

void Composer::item(const Line& line, bool article) {
    // Alternative positions are printed but left out of the plain sum, so they are not part of the
    // discount base.
    if (!line.ap_jn)
        (article ? articleSum_ : serviceSum_) += line.gp;
    (article ? articleOutput_ : serviceOutput_) = true;

    // The position counts every printed item across both passes, so the services continue the
    // article numbering.
    out(L_, rightIn(QString::number(position_), 2));
    number(L_ + 4, quantity(line.menge), 7);
    out(L_ + 12, leftOf(line.me, 7));
    // Articles may break at a blank up to index 33, giving pieces of up to 34 characters, while
    // services break at 32. The last piece stays open for the prices.
    wrapped(line.bezeich, Wrap{L_ + 20, 32, article ? 34 : 32, 32}, LastPiece::Open);
    if (job_.header.r_ch_pdruck) {
        // Alternative positions print their prices in italic, one column further left.
        const int shift = line.ap_jn ? 1 : 0;
        printer_.setItalic(line.ap_jn);
        number(L_ + 53 - shift, amount(line.ep), 10);
        number(L_ + 65 - shift, amount(line.gp), 10);
        out(L_ + 76, rightIn(wholeOrEmpty(line.mwst), 2));
        printer_.setItalic(false);
    }
    // The item line is ended and counted here, after its open last piece.
    endLine();
    count(1);
    check();
    ++position_;
    // o_leerzeile_jn adds a blank line after each item.
    if (s_.o_leerzeile_jn) {
        emptyLine();
        count(1);
        check();
    }
}

// The label stands at the description column and the amount is right-aligned in the G-Preis
// column.
void Composer::amountLine(const QString& label, Decimal amount) {
    out(L_ + 20, label);
    numberLine(L_ + 65, PrintFormats::amount(amount), 10);
}

void Composer::discountLines(const QString& sumLabel, Decimal sum, const QString& discountLabel,
                             const QString& discountText, Decimal discount) {
    // Prints the sum, then the discount with its entered percent text and the amount taken off,
    // counted here as two lines.
    amountLine(sumLabel, sum);
    out(L_ + 20, discountLabel);
    out(L_ + 54, discountText + QLatin1Char('%'));
    numberLine(L_ + 65, QLatin1Char('-') + amount(discount), 10);
    count(2);
}

void Composer::articleSubtotals() {
    // There are no article subtotals without printed prices or without a printed article.
    if (!articleOutput_ || !job_.header.r_ch_pdruck)
        return;
    const Decimal discount = discountOf(job_.header.r_t_rabatt_m);
    const bool subtotals = job_.header.r_ch_zwischensumme;
    // A blank discount text gives the default Decimal, so only an entered percentage other than
    // that shows the discount lines.
    const bool discounted = discount != Decimal();
    if (discounted || subtotals) {
        line(L_ + 53, shortOverline);
        count(1);
        check();
    }
    if (discounted) {
        // The printed discount is the rounded plain sum less the stored article sum, so subtotal
        // minus discount equals the printed article sum to the cent.
        discountLines(QStringLiteral("Zwischensumme Artikel"), articleSum_.round2(),
                      QStringLiteral("Rabatt auf Artikel"), job_.header.r_t_rabatt_m,
                      articleSum_.round2() - sums_.articles);
        check();
    }
    if (discounted || subtotals) {
        amountLine(QStringLiteral("Summe Artikel"), sums_.articles);
        count(1);
        // The rule under the article sum appears when a discount was shown or services follow.
        if (discounted || hasService_) {
            line(L_ + 20, sumOverline);
            count(1);
        }
        check();
    }
}

void Composer::serviceSubtotals() {
    // Without prices nothing of the service sums is printed.
    if (!serviceOutput_ || !job_.header.r_ch_pdruck)
        return;
    const Decimal discount = discountOf(job_.header.r_t_rabatt_l);
    const bool subtotals = job_.header.r_ch_zwischensumme;
    const bool discounted = discount != Decimal();
    if (discounted || subtotals) {
        line(L_ + 53, shortOverline);
        count(1);
        check();
    }
    if (discounted)
        discountLines(QStringLiteral("Zwischensumme Leistung"), serviceSum_.round2(),
                      QStringLiteral("Rabatt auf Leistung"), job_.header.r_t_rabatt_l,
                      serviceSum_.round2() - sums_.services);
    if (discounted || subtotals) {
        amountLine(QStringLiteral("Summe Leistung"), sums_.services);
        count(1);
    }
    // Unlike the articles' path, this page check runs even when no subtotal line was printed.
    check();
}

void Composer::totals() {
    // Without prices, only a closing overline follows the items.
    if (!job_.header.r_ch_pdruck) {
        line(L_, overline);
        count(1);
        check();
        return;
    }
    line(L_ + 20, sumOverline);
    count(1);

    const Decimal net = sums_.net();
    const auto currencyLine = [&](const QString& label, int labelColumn, const QString& rate,
                                  Decimal amount) {
        out(labelColumn, label);
        if (!rate.isEmpty())
            out(L_ + 51, rate);
        out(L_ + 60, s_.o_waehrung);
        numberLine(L_ + 65, PrintFormats::amount(amount), 10);
    };
    currencyLine(QStringLiteral("Nettobetrag"), L_ + 20, {}, net);
    count(1);

    // One line for each class that vatByClass returns, with its tax rounded to the cent and its
    // rate right-aligned in five columns before the '%'.
    for (const DocumentTotals::ClassVat& vat : DocumentTotals::vatByClass(lines_, job_.vatClasses)) {
        currencyLine(QStringLiteral("Mehrwertsteuer(") + wholeOrEmpty(vat.number) + QLatin1Char(')'), L_ + 20,
                     rightIn(plain(vat.rate), 5) + QLatin1Char('%'), vat.vat.round2());
        count(1);
    }
    const Decimal gross = sums_.gross();

    // The short rule, the bold grand total and the double rule below it are counted at once as
    // four lines.
    line(L_ + 53, shortOverline);
    printer_.setBold(true);
    currencyLine(byKind(kind_, "Angebotsendbetrag", "Auftragsendbetrag", "Rechnungsendbetrag"), L_ + 20, {},
                 gross);
    printer_.setBold(false);
    line(L_, underline);
    line(L_, overline);
    count(4);

    // The converted line shows the gross times o_dm_euro, rounded half to even to the cent; with
    // the factor 1 it repeats the gross.
    if (s_.o_euro_jn) {
        out(L_ + 20, byKind(kind_, "Angebotsendbetrag entspricht", "Auftragsendbetrag entspricht",
                            "Rechnungsendbetrag entspricht"));
        out(L_ + 58, QStringLiteral("Euro"));
        numberLine(L_ + 65, amount(converted(gross, s_.o_dm_euro)), 10);
        line(L_, overline);
        count(2);
    }
    // No page change falls inside the totals block: it may run past o_anz_r before this single
    // check.
    check();
}

void Composer::afterTotals() {
    const Wrap text{L_, 78, 79, 78};
    // The address's payment text is printed only when it has text and the document's option is
    // set.
    if (!job_.address.zahlungstext.isEmpty() && job_.header.r_ch_zahlungstext) {
        emptyLine();
        line(L_, job_.address.zahlungstext);
        count(2);
        check();
    }
    for (const Line& post : job_.lines) {
        // Both "NT" and "t" lines follow the totals, each after a blank line; unlike the "VT"
        // lines, empty ones are printed too.
        if (post.ml != QLatin1String("NT") && post.ml != QLatin1String("t"))
            continue;
        emptyLine();
        count(1);
        check();
        wrapped(post.bezeich, text, LastPiece::Ended);
    }
    const bool closing = kind_ == Kind::Quote   ? s_.o_schluss_angebot_jn
                         : kind_ == Kind::Order ? s_.o_schluss_auftrag_jn
                                                : s_.o_schluss_rechnung_jn;
    // The closing text's blank line is counted without a check, and its last line is checked with
    // one extra line of room.
    if (closing) {
        emptyLine();
        count(1);
        wrapped(kind_ == Kind::Quote   ? s_.o_schluss_angebot
                : kind_ == Kind::Order ? s_.o_schluss_auftrag
                                       : s_.o_schluss_rechnung,
                text, LastPiece::Ended, 1);
    }
}

void Composer::footer() {
    if (!s_.o_fusszeile_jn)
        return;
    // Blank lines fill from the counter up to o_fussz without being counted, so the footer starts
    // at the same line on every page; a counter already at or past o_fussz adds none.
    for (int i = counter_; i < s_.o_fussz; ++i)
        emptyLine();
    // The footer lines are set in 9 points.
    printer_.setFontSize(9);
    for (const QString& text : {s_.o_fusszeile1, s_.o_fusszeile2})
        if (!text.isEmpty())
            line(L_, text);
    printer_.setFontSize(11);
}

void Composer::pageChange() {
    // The page number grows before the new page's head is output, so pageLine() shows the new
    // number.
    ++page_;
    // The old page's footer is output before the new page begins.
    footer();
    printer_.newPage();
    regular();
    // The counter restarts from the top margin for the following pages, o_rand_o_r2.
    counter_ = s_.o_rand_o_r2;
    printer_.setTopOffset(s_.o_rand_o_r2 * LinePrinter::topOffsetUnit);
    if (s_.o_grafik2_jn)
        graphic();
    // Following pages may repeat the address. Together with the header, that adds six header lines
    // and three blank ones, counted as nine.
    if (s_.o_anschrift2_jn) {
        if (s_.o_kopf2_jn) {
            companyHeader();
            for (int i = 0; i < 3; ++i)
                emptyLine();
            count(9);
        }
        addressBlock();
        // One blank line fewer than on the first page after the address.
        for (int i = 0; i < s_.o_zeilen_an_re - 1; ++i) {
            emptyLine();
            count(1);
        }
    } else if (s_.o_kopf2_jn) {
        companyHeader();
        count(6);
    }
    reminderDate();
    customerLine();
    printer_.setFontSize(14);
    printer_.setBold(true);
    // Here the heading shares its line with the document number, not with the page line as on the
    // first page.
    out(L_, title());
    regular();
    numberLine();
    dateLine();
    pageLine();
    count(4);
    // Each new page ends with the table head wherever the break happened, even before the table or
    // after the totals.
    tableHead();
}

} // namespace

int composeDocument(const DocumentPrintJob& job, LinePrinter& printer) {
    // A new Composer for each call, so counters, sums and positions start fresh for each document.
    return Composer(job, printer).run();
}
