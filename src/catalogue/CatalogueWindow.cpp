/*
 * Base dialog for the catalogue editors: a subclass builds its fields into the grid, then calls
 * start, which lays out the stamp row and the OK/cancel frame and opens the window in its action.
 * open reads the record current in the given table view, decides whether the action can run, and
 * shows the record, a copy or presets through the subclass hooks. save removes or writes through
 * CatalogueStore and DeletedElsewhere, and showSaved refreshes the list model and makes the saved
 * record its current row. The action comes from g_katalogmodus or g_bearbeitungsart, and the
 * record to show is left in g_satznummer.
 */
#include "CatalogueWindow.h"

#include "AccessibleNames.h"
#include "Controls.h"
#include "Database.h"
#include "DateText.h"
#include "DeletedElsewhere.h"
#include "ErrorRule.h"
#include "LazyTableModel.h"
#include "Messages.h"
#include "Modul.h"
#include "Session.h"
#include "Sizing.h"
#include "WholeCharacters.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Action codes as the Modul globals hold them; open also uses them to index the frame captions.
enum Action { New = 0, Change = 1, Delete = 2, Copy = 3 };

constexpr int maxDescription = 255;

// An empty or unreadable stored stamp shows the current time instead, so a new record displays now
// for both stamps.
QString stampOrNow(const QString& stored) {
    const QDateTime moment = DateText::fromStampValue(stored);
    return DateText::stampText(moment.isValid() ? moment : QDateTime::currentDateTime());
}

} // namespace

CatalogueWindow::CatalogueWindow(CatalogueStore::Kind kind, CatalogueVariant variant, QTableView* list,
                                 QWidget* parent)
    : QDialog(parent)
    , m_kind(kind)
    , m_variant(variant)
    , m_list(list)
    , m_fields(new QGridLayout) {
    setModal(true);
    const bool document = variant == CatalogueVariant::DocumentCatalogue;
    // Fixed once here; g_katalogmodus is text, and toInt gives 0, which is New, for anything not
    // numeric.
    m_action = document ? Modul::g_katalogmodus.toInt() : Modul::g_bearbeitungsart;

    // Created before start because the subclass constructor runs in between and start then places
    // them in the stamp row.
    L_wann = named(new QLabel(this), QStringLiteral("L_wann"));
    L_geaendert = named(new QLabel(this), QStringLiteral("L_geaendert"));
    L_wer = named(new QLabel(this), QStringLiteral("L_wer"));
    Frame_ok_abbrechen = named(new QGroupBox(this), QStringLiteral("Frame_ok_abbrechen"));
}

CatalogueWindow::~CatalogueWindow() {
    disconnectChildren(this);
}

void CatalogueWindow::start(const QString& okText, bool okIsDefault) {
    // The creation stamp is spelled the old way in the article window of the document editor.
    const bool oldSpelling =
        m_kind == CatalogueStore::Kind::Articles && m_variant == CatalogueVariant::DocumentCatalogue;
    auto* stamps = new QHBoxLayout;
    const QString createdCaption =
        oldSpelling ? QStringLiteral("erfaßt am :") : QStringLiteral("erfasst am :");
    for (const auto& [caption, label] : {std::pair{createdCaption, L_wann},
                                         {QStringLiteral("zuletzt geändert am :"), L_geaendert},
                                         {QStringLiteral("durch:"), L_wer}}) {
        stamps->addWidget(new QLabel(caption, this));
        stamps->addWidget(label);
    }
    stamps->addStretch();

    db_ok = named(new QPushButton(okText, Frame_ok_abbrechen), QStringLiteral("db_ok"));
    // Cancel gets an access key only when OK has one: "&OK" pairs with "&Abbrechen",
    // Leistung_Form's "OK" with plain "Abbrechen".
    db_abbr = named(new QPushButton(okText.startsWith(QLatin1Char('&')) ? QStringLiteral("&Abbrechen")
                                                                        : QStringLiteral("Abbrechen"),
                                    Frame_ok_abbrechen),
                    QStringLiteral("db_abbr"));
    // With okIsDefault, Enter anywhere in the dialog triggers OK; cancel is never made the default
    // when it gets the focus.
    db_ok->setAutoDefault(okIsDefault);
    db_ok->setDefault(okIsDefault);
    db_abbr->setAutoDefault(false);
    auto* buttons = new QHBoxLayout(Frame_ok_abbrechen);
    buttons->addWidget(db_ok);
    buttons->addWidget(db_abbr);
    connect(db_ok, &QPushButton::clicked, this, &CatalogueWindow::save);
    connect(db_abbr, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(stamps, 1);
    bottom->addWidget(Frame_ok_abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_fields);
    layout->addLayout(bottom);

    // Runs after the subclass has created all its labelled controls, which start() only sees
    // because it is called last.
    AccessibleNames::fromLabels(this);
    Sizing::keepOnScreen(this);
    ErrorRule::run(this, [this] { open(); });
}

void CatalogueWindow::enterMovesOn(QWidget* control) {
    m_enterMovesOn << control;
    // The filter consults m_enterMovesOn to decide whether Enter is consumed.
    control->installEventFilter(this);
}

QLineEdit* CatalogueWindow::priceField(const QString& name, bool selectOnClick) {
    auto* edit = named(new QLineEdit(this), name);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Sizing::setCharacterWidth(edit, 16);
    // Every price field is filtered so that getting the focus selects its text.
    edit->installEventFilter(this);
    m_priceFields << edit;
    if (selectOnClick)
        m_selectOnClick << edit;
    return edit;
}

QPlainTextEdit* CatalogueWindow::descriptionField(const QString& name) {
    auto* edit = named(new QPlainTextEdit(this), name);
    edit->setTabChangesFocus(true);
    edit->setMinimumSize(Sizing::pixels(QSize(6000, 1100), this));
    limitLength(edit, maxDescription);
    return edit;
}

QLabel* CatalogueWindow::labelFor(const QString& text, QWidget* control) {
    auto* label = new QLabel(text, this);
    // The buddy lets the label's access key move the focus to the control.
    label->setBuddy(control);
    return label;
}

std::optional<Decimal> CatalogueWindow::price(const QLineEdit* field) {
    const std::optional<Decimal> amount = Decimal::parse(field->text());
    // The message is shown here, so a caller only has to stop on nullopt.
    if (!amount)
        Messages::instance().show(this, QStringLiteral("Falsche Zeichen bei der Preiseingabe verwendet"));
    return amount;
}

std::optional<qint64> CatalogueWindow::currentNumber() const {
    // With no list, or a model other than LazyTableModel, there is no current record, and Change
    // or Delete then end with the no-record message.
    if (!m_list)
        return std::nullopt;
    const auto* model = qobject_cast<LazyTableModel*>(m_list->model());
    const QModelIndex current = m_list->currentIndex();
    // Also rejects a current index at or beyond the row count the model reports.
    if (!model || !current.isValid() || current.row() >= model->rowCount())
        return std::nullopt;
    const QVariant number = model->value(current.row(), CatalogueStore::keyField(m_kind));
    // A null key is treated as no record.
    if (!number.isValid() || number.isNull())
        return std::nullopt;
    return number.toLongLong();
}

void CatalogueWindow::open() {
    fillChoices();
    const std::optional<qint64> current = currentNumber();
    // Until something is saved the list stays on the record it showed.
    Modul::g_satznummer = current ? QString::number(*current) : QString();
    std::optional<CatalogueStore::Entry> record;
    if (current)
        record = CatalogueStore::read(Session::data().db(), m_kind, *current);
    const bool document = m_variant == CatalogueVariant::DocumentCatalogue;
    // Copy needs a record only in the document catalogue; from the main list a Copy without a
    // current row opens with presets.
    const bool needsRecord = m_action == Change || m_action == Delete || (document && m_action == Copy);
    if (needsRecord && !record) {
        // CatalogueWindows' factory discards a window whose usable() is false; the zero-delay
        // reject is tied to this window and fires only if it still exists.
        m_usable = false;
        Messages::instance().show(parentWidget(),
                                  document ? QStringLiteral("Bitte einen Datensatz auswählen!")
                                           : QStringLiteral("Es ist noch kein Datensatz vorhanden!"));
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    static const char* const captions[] = {"Neu", "Ändern", "Löschen", "Kopieren"};
    // qBound keeps the index within the four captions whatever code is stored.
    Frame_ok_abbrechen->setTitle(QString::fromUtf8(captions[qBound(0, m_action, 3)]));
    switch (m_action) {
    case Change:
    case Delete:
        // Kept so that save can reuse the loaded number and creation stamp.
        m_loaded = *record;
        showEntry(m_loaded);
        showStamps(m_loaded.erfasst, m_loaded.geaendert, m_loaded.name);
        // Only direct children other than the button frame are disabled, leaving OK and cancel
        // usable.
        if (m_action == Delete)
            for (QWidget* field : findChildren<QWidget*>())
                if (field->parentWidget() == this && field != Frame_ok_abbrechen)
                    field->setEnabled(false);
        break;
    case Copy:
        if (record) {
            CatalogueStore::Entry copy = *record;
            // Number 0 and fresh stamps make a saved copy a new record.
            copy.number = 0;
            showEntry(copy);
        } else {
            showPresets();
        }
        showStamps({}, {}, Modul::g_benutzer);
        break;
    default:
        // Any other code is set to New so that save treats it the same way.
        m_action = New;
        showPresets();
        showStamps({}, {}, Modul::g_benutzer);
        break;
    }
}

void CatalogueWindow::showStamps(const QString& created, const QString& changed, const QString& user) {
    L_wann->setText(stampOrNow(created));
    L_geaendert->setText(stampOrNow(changed));
    L_wer->setText(user);
}

void CatalogueWindow::save() {
    ErrorRule::run(this, [this] {
        QSqlDatabase& db = Session::data().db();
        // Delete removes by the loaded number without reading the fields.
        if (m_action == Delete) {
            CatalogueStore::remove(db, m_kind, m_loaded.number);
            showSaved(m_loaded.number);
            return;
        }
        // The subclass hook runs before fields(), so whatever it does to its boxes is seen by that
        // read.
        leaveChoiceBoxes();
        std::optional<CatalogueStore::Entry> entry = fields();
        if (!entry)
            return;
        // Change keeps the loaded number and creation stamp; New and Copy pass 0 and an empty
        // stamp so the table assigns a number.
        entry->number = m_action == Change ? m_loaded.number : 0;
        entry->erfasst = m_action == Change ? m_loaded.erfasst : QString();
        // DeletedElsewhere::save runs the lambda with its choice of IfDeleted and returns the
        // saved number, or 0 when the entry is not written again.
        const qint64 number = DeletedElsewhere::save(this, [&](RecordWrite::IfDeleted ifDeleted) {
            return CatalogueStore::save(db, m_kind, *entry, Modul::g_benutzer, QDateTime::currentDateTime(),
                                        ifDeleted);
        });
        // After "Nein" to storing an entry deleted elsewhere again, the list is shown without it, as after
        // deleting.
        showSaved(number == 0 ? m_loaded.number : number);
    });
}

void CatalogueWindow::showSaved(qint64 number) {
    // Set before accept, so the opener already finds the saved number when the dialog has closed.
    Modul::g_satznummer = QString::number(number);
    if (m_variant == CatalogueVariant::DocumentCatalogue)
        Modul::g_katalogmodus = QStringLiteral("1");
    accept();
    auto* model = m_list ? qobject_cast<LazyTableModel*>(m_list->model()) : nullptr;
    if (!model)
        return;
    // Reloaded before the search so that a new or deleted record is reflected in the rows.
    model->refresh();
    // A deleted record leaves the first row current, as a reloaded list has.
    int row = model->findRow(CatalogueStore::keyField(m_kind), number);
    if (row < 0)
        row = model->rowCount() > 0 ? 0 : -1;
    if (row < 0)
        return;
    // Column 0 of the found row is made current and scrolled into view.
    m_list->setCurrentIndex(model->index(row, 0));
    m_list->scrollTo(model->index(row, 0));
}

bool CatalogueWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const bool price = edit && m_priceFields.contains(edit);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && key->modifiers() == Qt::NoModifier &&
            m_enterMovesOn.contains(qobject_cast<QWidget*>(watched))) {
            focusNextChild();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (price)
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        break;
    case QEvent::MouseButtonRelease:
        // Only fields made with selectOnClick also select on mouse release, replacing the cursor
        // position the click set.
        if (price && m_selectOnClick.contains(edit))
            edit->selectAll();
        break;
    default:
        break;
    }
    // Events not consumed above go on to the dialog's own handling.
    return QDialog::eventFilter(watched, event);
}
