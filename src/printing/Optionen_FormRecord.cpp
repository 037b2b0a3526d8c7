// The settings record in the window's controls, the invoice counter, "&Standard" and saving.
#include "Optionen_Form.h"

#include "Database.h"
#include "ErrorRule.h"
#include "InvoiceCounter.h"
#include "Messages.h"
#include "Modul.h"
#include "OptionsFields.h"
#include "OptionsStore.h"
#include "Session.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

using OptionsFields::Kind;

namespace {

// Shown by counterRefused when the typed invoice counter is below the number remembered in
// m_lastInvoice.
const QString counterLowered =
    QStringLiteral("Neue Rechnungsnummer kann nicht kleiner als die alte Rechnungsnummer sein !");

// Turns a check-box value into the "ja"/"nein" text that save stores in the Modul globals for
// external invoice and customer numbers.
QString yesNo(bool value) {
    return value ? QStringLiteral("ja") : QStringLiteral("nein");
}

// The caption a control is known by in messages: its label's text, or its own.
QString captionOf(const QWidget* window, const QWidget* control) {
    // The first label whose buddy is the control wins; with none, the control's accessible name is
    // used. collect passes this caption to strictNumber so that its message names the field the
    // user sees.
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() == control)
            return label->text();
    return control->accessibleName();
}

} // namespace

// Walks the field table from OptionsFields::all() and finds each control by its object name. A
// column missing from the record gives an empty QVariant, which unchecks a box and fills a text
// field with an empty or zero text. Strict fields are shown through plainNumber, and Leading
// fields as a whole number. A field whose control is neither a line nor a text box gets no text.
void Optionen_Form::fill(const QVariantMap& record) {
    for (const OptionsFields::Field& field : OptionsFields::all()) {
        const QVariant value = record.value(field.column);
        if (field.kind == Kind::Check) {
            findChild<QCheckBox*>(field.control)->setChecked(value.toLongLong() != 0);
            continue;
        }
        QString text = value.toString();
        if (field.kind == Kind::Strict)
            text = OptionsFields::plainNumber(Decimal::fromStored(value));
        else if (field.kind == Kind::Leading)
            text = QString::number(value.toLongLong());
        if (auto* line = findChild<QLineEdit*>(field.control))
            line->setText(text);
        else if (auto* box = findChild<QPlainTextEdit*>(field.control))
            box->setPlainText(text);
    }
    // A stored tab index with no matching button in the group leaves that group's selection as it
    // was.
    for (auto [group, column] : {std::pair{o_o_start, "o_start_tab"}, {o_o_startkunde, "o_startkunde_tab"}})
        if (QAbstractButton* option = group->button(record.value(QLatin1String(column)).toInt()))
            option->setChecked(true);
    // Runs after the check boxes are set, so the second-page graphic box is enabled only when the
    // first-page one is checked, and cleared otherwise.
    followFirstPageGraphic();
}

// The reverse of fill. It returns one entry per column of the field table, plus the two start-tab
// columns.
QVariantMap Optionen_Form::collect() const {
    QVariantMap columns;
    for (const OptionsFields::Field& field : OptionsFields::all()) {
        if (field.kind == Kind::Check) {
            columns.insert(field.column, findChild<QCheckBox*>(field.control)->isChecked() ? 1 : 0);
            continue;
        }
        // A control that is not a QLineEdit is taken to be a QPlainTextEdit.
        QWidget* control = findChild<QWidget*>(field.control);
        const auto* line = qobject_cast<QLineEdit*>(control);
        const QString text = line ? line->text() : qobject_cast<QPlainTextEdit*>(control)->toPlainText();
        switch (field.kind) {
        case Kind::Strict:
            // strictNumber throws on text that is not a number. Inside save's ErrorRule::run this
            // stops the save before anything is written.
            columns.insert(field.column,
                           OptionsFields::strictNumber(text, captionOf(this, control)).toStored());
            break;
        case Kind::Leading:
            // Never fails. For example "12 Zeilen" gives 12, and "abc" or an empty box gives 0.
            columns.insert(field.column, OptionsFields::leadingNumber(text));
            break;
        default:
            columns.insert(field.column, text);
        }
    }
    // checkedId is -1 when no button is checked. qMax stores 0 instead.
    columns.insert(QStringLiteral("o_start_tab"), qMax(0, o_o_start->checkedId()));
    columns.insert(QStringLiteral("o_startkunde_tab"), qMax(0, o_o_startkunde->checkedId()));
    return columns;
}

// collect runs first, so a bad Strict number stops everything. The Modul globals are set before
// the counter and page-layout checks. The counter marker is written before the layout check, and
// the record only after both checks pass.
void Optionen_Form::save() {
    ErrorRule::run(this, [this] {
        QSqlDatabase& db = Session::data().db();
        const QVariantMap columns = collect();
        Modul::g_externe_rnr = yesNo(columns.value(QStringLiteral("o_extrnr_jn")).toInt() != 0);
        Modul::g_externe_knr = yesNo(columns.value(QStringLiteral("o_extknr_jn")).toInt() != 0);
        // A lowered counter typed without leaving its field is refused as on leaving it.
        if (counterRefused())
            return;
        const qint64 counter = OptionsFields::leadingNumber(o_t_lrnr->text());
        // Writes a marker only when the counter changed. Updating m_lastInvoice keeps a second
        // Save, after a layout message, from writing the same marker again.
        if (counter != m_lastInvoice) {
            InvoiceCounter::writeMarker(db, counter, Modul::g_benutzer, QDateTime::currentDateTime());
            m_lastInvoice = counter;
        }
        // With the standard values of 58 lines and footer at 63, this passes because 63 ≥ 58 + 2.
        // A footer at 59 gives a message, and the window stays open.
        const QString fault =
            OptionsFields::pageLayoutFault(columns.value(QStringLiteral("o_anz_r")).toLongLong(),
                                           columns.value(QStringLiteral("o_fussz")).toLongLong());
        if (!fault.isEmpty()) {
            Messages::instance().show(this, fault);
            return;
        }
        OptionsStore::write(db, columns);
        accept();
    });
}

// Uses the visible text of the current tab. A line edit takes the number itself. Otherwise a
// button named control plus "_" plus the value is checked, for example "o_o_start_0". Tabs without
// standards change nothing.
void Optionen_Form::applyStandard() {
    const QString tab = TabStrip1->currentItem() ? TabStrip1->currentItem()->text() : QString();
    for (const OptionsFields::Standard& standard : OptionsFields::standardValues(tab)) {
        if (auto* line = findChild<QLineEdit*>(standard.control))
            line->setText(QString::number(standard.value));
        else if (auto* option = findChild<QAbstractButton*>(standard.control +
                                                            QStringLiteral("_%1").arg(standard.value)))
            option->setChecked(true);
    }
}

// Example: m_lastInvoice is 100, the field shows 100 and the table now holds 105, so the field
// becomes 105. If the user had typed 120, the field keeps 120 and only m_lastInvoice becomes 105.
void Optionen_Form::refreshCounter() {
    const qint64 last = InvoiceCounter::lastInvoiceNumber(Session::data().db());
    // A number the user typed stays; the field follows the table only while it shows the remembered number.
    if (o_t_lrnr->text().isEmpty() || OptionsFields::leadingNumber(o_t_lrnr->text()) == m_lastInvoice)
        o_t_lrnr->setText(QString::number(last));
    m_lastInvoice = last;
}

// Equal or higher numbers pass. A lower one, which includes an empty field read as 0 while
// m_lastInvoice is above 0, puts the remembered number back and reports it.
bool Optionen_Form::counterRefused() {
    if (OptionsFields::leadingNumber(o_t_lrnr->text()) >= m_lastInvoice)
        return false;
    o_t_lrnr->setText(QString::number(m_lastInvoice));
    Messages::instance().show(this, counterLowered);
    return true;
}
