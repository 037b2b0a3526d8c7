// The VAT classes and the product groups: their grids and edit rows.
#include "Optionen_Form.h"

#include "AppError.h"
#include "CalendarPicker.h"
#include "Database.h"
#include "DateText.h"
#include "ErrorRule.h"
#include "GridColumns.h"
#include "Messages.h"
#include "OptionsFields.h"
#include "ProductGroups.h"
#include "Session.h"
#include "VatClasses.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// noNumber is shown by rate for a rate that does not parse. noRecord is shown when an edit is
// started without a record to edit.
const QString noNumber = QStringLiteral("Hier muß eine Zahl eingegeben werden");
const QString noRecord = QStringLiteral("Es ist noch kein Datensatz vorhanden!");

// Vertical centring is added to whatever horizontal alignment is given.
QStandardItem* cell(const QString& text, Qt::Alignment alignment) {
    auto* item = new QStandardItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

// The number of the grid's current row, or 0 when there is none.
qint64 currentNumber(const QTableView* grid) {
    // The number always comes from the UserRole of column 0 in the current row, whichever column
    // holds the focus.
    const QModelIndex index = grid->currentIndex();
    return index.isValid() ? grid->model()->index(index.row(), 0).data(Qt::UserRole).toLongLong() : 0;
}

// Searches the rows for the number in column 0's UserRole. If it is not found and no row is
// current, the first row becomes current. If it is not found and a row is current, the selection
// is left unchanged.
void positionOn(QTableView* grid, qint64 number) {
    QAbstractItemModel* model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data(Qt::UserRole).toLongLong() == number) {
            grid->setCurrentIndex(model->index(row, 0));
            grid->scrollTo(model->index(row, 0));
            return;
        }
    if (model->rowCount() > 0 && !grid->currentIndex().isValid())
        grid->setCurrentIndex(model->index(0, 0));
}

// A typed rate; nullopt after telling the user that it is no number.
std::optional<Decimal> rate(QWidget* window, QLineEdit* box) {
    // On text that does not parse, this reports it and selects the box's text so the user can
    // retype at once.
    if (const auto value = Decimal::parse(box->text()))
        return value;
    Messages::instance().show(window, noNumber);
    box->setFocus();
    box->selectAll();
    return std::nullopt;
}

} // namespace

// Rebuilds the whole model from the database on each call. The class number goes into the UserRole
// of column 0 for currentNumber and positionOn. Rates are shown through plainNumber.
void Optionen_Form::loadVatClasses(qint64 current) {
    const QList<VatClasses::VatClass> classes = VatClasses::all(Session::data().db());
    m_vatModel->removeRows(0, m_vatModel->rowCount());
    for (const VatClasses::VatClass& vat : classes) {
        QStandardItem* number = cell(QString::number(vat.number), Qt::AlignHCenter);
        number->setData(vat.number, Qt::UserRole);
        m_vatModel->appendRow({number, cell(vat.name, Qt::AlignLeft),
                               cell(OptionsFields::plainNumber(vat.rate), Qt::AlignRight),
                               cell(vat.validFrom, Qt::AlignHCenter),
                               cell(OptionsFields::plainNumber(vat.oldRate), Qt::AlignRight)});
    }
    // The five entries follow the column order of appendRow above. The fourth, the valid-from
    // column, is marked as a date.
    GridColumns::apply(DBGrid1, {{500}, {2600}, {900}, {0, GridColumns::Kind::Date}, {1000}});
    positionOn(DBGrid1, current);
}

// While editing, the grid and the command row are disabled, so the current row and m_vatNumber
// cannot change under an open edit.
void Optionen_Form::showVatEditing(bool editing) {
    m_vatEdit->setVisible(editing);
    m_vatCommands->setEnabled(!editing);
    DBGrid1->setEnabled(!editing);
}

// A new class first checks hasRoom and remembers the current row's number to come back to on
// cancel. An existing class is read again from the database, not from the grid. A number of 0,
// meaning no current row, or a class not found, gives noRecord and opens no edit.
void Optionen_Form::startVatEdit(bool isNew) {
    ErrorRule::run(this, [&] {
        QSqlDatabase& db = Session::data().db();
        if (isNew) {
            if (!VatClasses::hasRoom(db)) {
                Messages::instance().show(this, VatClasses::limitMessage());
                return;
            }
            m_vatNumber = currentNumber(DBGrid1);
            mw_t_bezeich->clear();
            mw_t_satz->setText(QStringLiteral("0"));
            mw_l_satz_ab->clear();
            mw_t_satz_alt->setText(QStringLiteral("0"));
        } else {
            m_vatNumber = currentNumber(DBGrid1);
            const QList<VatClasses::VatClass> classes = VatClasses::all(db);
            const auto found = std::find_if(classes.cbegin(), classes.cend(),
                                            [this](const auto& vat) { return vat.number == m_vatNumber; });
            if (found == classes.cend()) {
                Messages::instance().show(this, noRecord);
                return;
            }
            mw_t_bezeich->setText(found->name);
            mw_t_satz->setText(OptionsFields::plainNumber(found->rate));
            // An empty valid-from date is shown as a single space. pickValidFrom and finishVatEdit
            // trim it, so they treat it as empty.
            mw_l_satz_ab->setText(found->validFrom.isEmpty() ? QStringLiteral(" ") : found->validFrom);
            mw_t_satz_alt->setText(OptionsFields::plainNumber(found->oldRate));
        }
        m_vatNew = isNew;
        showVatEditing(true);
        mw_t_bezeich->setFocus();
    });
}

// The calendar opens on the shown date when it parses, otherwise on today. Picked sets the label
// and NoDate clears it. Any other outcome leaves the label unchanged.
void Optionen_Form::pickValidFrom() {
    ErrorRule::run(this, [this] {
        const QString shown = mw_l_satz_ab->text().trimmed();
        const QString start = DateText::parse(shown) ? shown : DateText::formatDate(QDate::currentDate());
        const CalendarPicker::Result picked = CalendarPicker::pick(this, start);
        if (picked.outcome == CalendarPicker::Outcome::Picked)
            mw_l_satz_ab->setText(picked.date);
        else if (picked.outcome == CalendarPicker::Outcome::NoDate)
            mw_l_satz_ab->clear();
    });
}

// Both rates are checked in order, and the first bad one stops the edit with its box selected. A
// valid-from date that does not parse is stored as VatClasses::alwaysValid, and the label shows
// the stored form. A duplicate key is reported and the edit stays open. Other AppErrors go on to
// ErrorRule. After a successful save the grid is reloaded and positioned on the class.
void Optionen_Form::finishVatEdit() {
    ErrorRule::run(this, [this] {
        const auto current = rate(this, mw_t_satz);
        if (!current)
            return;
        const auto old = rate(this, mw_t_satz_alt);
        if (!old)
            return;
        const QString shown = mw_l_satz_ab->text().trimmed();
        const auto date = DateText::parse(shown);
        VatClasses::VatClass vat{m_vatNumber, mw_t_bezeich->text(), *current,
                                 date ? DateText::formatDate(date->date()) : VatClasses::alwaysValid, *old};
        mw_l_satz_ab->setText(vat.validFrom);
        QSqlDatabase& db = Session::data().db();
        if (m_vatNew) {
            try {
                vat.number = VatClasses::add(db, vat);
            } catch (const AppError& error) {
                if (error.number != EngineError::DuplicateKey)
                    throw;
                Messages::instance().show(this, error.description);
                return;
            }
        } else {
            VatClasses::change(db, vat);
        }
        m_vatNumber = vat.number;
        m_vatNew = false;
        showVatEditing(false);
        loadVatClasses(m_vatNumber);
        DBGrid1->setFocus();
    });
}

// Returns to m_vatNumber, the row that was current when the edit began.
void Optionen_Form::cancelVatEdit() {
    ErrorRule::run(this, [this] {
        m_vatNew = false;
        showVatEditing(false);
        loadVatClasses(m_vatNumber);
    });
}

// Works the same way as loadVatClasses, with two columns: the number, which also holds the
// UserRole, and the name.
void Optionen_Form::loadGroups(qint64 current) {
    const QList<ProductGroups::Group> groups = ProductGroups::all(Session::data().db());
    m_groupModel->removeRows(0, m_groupModel->rowCount());
    for (const ProductGroups::Group& group : groups) {
        QStandardItem* number = cell(QString::number(group.number), Qt::AlignHCenter);
        number->setData(group.number, Qt::UserRole);
        m_groupModel->appendRow({number, cell(group.name, Qt::AlignLeft)});
    }
    GridColumns::apply(DBGrid2, {{500}, {3400}});
    positionOn(DBGrid2, current);
}

// Unlike the VAT grid, DBGrid2 stays enabled. The edit still uses the m_groupNumber fixed in
// startGroupEdit, even if the user moves to another row.
void Optionen_Form::showGroupEditing(bool editing) {
    m_groupEdit->setVisible(editing);
    m_groupCommands->setEnabled(!editing);
}

// The number is taken before the branch. For an edit, the name comes from column 1 of the grid's
// current row, not from the database. A number of 0 gives noRecord.
void Optionen_Form::startGroupEdit(bool isNew) {
    ErrorRule::run(this, [&] {
        QSqlDatabase& db = Session::data().db();
        m_groupNumber = currentNumber(DBGrid2);
        if (isNew) {
            if (!ProductGroups::hasRoom(db)) {
                Messages::instance().show(this, ProductGroups::limitMessage());
                return;
            }
            wg_t_bezeich->clear();
        } else {
            if (m_groupNumber == 0) {
                Messages::instance().show(this, noRecord);
                return;
            }
            wg_t_bezeich->setText(m_groupModel->item(DBGrid2->currentIndex().row(), 1)->text());
        }
        m_groupNew = isNew;
        showGroupEditing(true);
        wg_t_bezeich->setFocus();
    });
}

// The name is saved as typed. A duplicate key is reported and the edit row stays open. A new
// group's number is kept so that the reload positions on it.
void Optionen_Form::finishGroupEdit() {
    ErrorRule::run(this, [this] {
        QSqlDatabase& db = Session::data().db();
        if (m_groupNew) {
            try {
                m_groupNumber = ProductGroups::add(db, wg_t_bezeich->text());
            } catch (const AppError& error) {
                if (error.number != EngineError::DuplicateKey)
                    throw;
                Messages::instance().show(this, error.description);
                return;
            }
        } else {
            ProductGroups::change(db, {m_groupNumber, wg_t_bezeich->text()});
        }
        m_groupNew = false;
        showGroupEditing(false);
        loadGroups(m_groupNumber);
    });
}

// Reloads and returns to m_groupNumber, the row that was current when the edit began.
void Optionen_Form::cancelGroupEdit() {
    ErrorRule::run(this, [this] {
        m_groupNew = false;
        showGroupEditing(false);
        loadGroups(m_groupNumber);
    });
}
