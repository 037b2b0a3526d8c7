/*
 * Shared modal dialog behind the organiser's simple list windows. A subclass creates its fields
 * with lineField, textField, labelFor and timeButton, then calls start. start adds the stamp line,
 * memo button, firm/private choice and OK/Abbrechen, then loads the row. The row number comes from
 * the current row of the parent's DBGrid1 table, and the action is Modul::g_bearbeitungsart as it
 * stood at construction. showPresets, showEntry and fieldsInto are the subclass hooks that move
 * data between fields and an OrganiserEntryStore::Entry. On OK the row is deleted or saved, and
 * Modul::g_satznummer tells the caller which row to show.
 */
#include "OrganiserEntryWindow.h"

#include "AccessibleNames.h"
#include "Controls.h"
#include "Database.h"
#include "DateText.h"
#include "DeletedElsewhere.h"
#include "ErrorRule.h"
#include "LazyTableModel.h"
#include "Messages.h"
#include "Modul.h"
#include "Opener.h"
#include "Session.h"
#include "Sizing.h"
#include "WholeCharacters.h"
#include "WindowRegistry.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A stored stamp that parses is shown as stamp text. An empty or unreadable one shows the current
// moment when emptyAsNow is set, and nothing otherwise.
QString stampShown(const QString& stored, bool emptyAsNow) {
    const QDateTime moment = DateText::fromStampValue(stored);
    if (moment.isValid())
        return DateText::stampText(moment);
    return emptyAsNow ? DateText::stampText(QDateTime::currentDateTime()) : QString();
}

} // namespace

// m_list stays null without a parent or without a DBGrid1 table in it, and then currentNumber
// finds no row. The action is read once here, so later changes to g_bearbeitungsart do not reach
// this window.
OrganiserEntryWindow::OrganiserEntryWindow(const OrganiserEntryKind& kind, QWidget* parent)
    : QDialog(parent)
    , m_kind(kind)
    , m_list(parent ? parent->findChild<QTableView*>(QStringLiteral("DBGrid1")) : nullptr)
    , m_fieldArea(new QWidget(this))
    , m_fields(new QGridLayout(m_fieldArea)) {
    setModal(true);
    setObjectName(QString::fromLatin1(kind.className));
    setWindowTitle(QString::fromUtf8(kind.title));
    m_fields->setContentsMargins(0, 0, 0, 0);
    m_action = Modul::g_bearbeitungsart;
}

OrganiserEntryWindow::~OrganiserEntryWindow() {
    disconnectChildren(this);
}

// Call once, after the subclass has laid out its fields. The memo button takes the next grid row
// and spans every column used so far.
void OrganiserEntryWindow::start() {
    L_wann = named(new QLabel(this), QStringLiteral("L_wann"));
    L_geaendert = named(new QLabel(this), QStringLiteral("L_geaendert"));
    L_wer = named(new QLabel(this), QStringLiteral("L_wer"));
    auto* stamps = new QHBoxLayout;
    for (const auto& [caption, label] : {std::pair{QStringLiteral("erfasst am :"), L_wann},
                                         {QStringLiteral("zuletzt geändert am :"), L_geaendert},
                                         {QStringLiteral("durch:"), L_wer}}) {
        stamps->addWidget(new QLabel(caption, this));
        stamps->addWidget(label);
    }
    stamps->addStretch();

    auto* owner = new QGroupBox(this);
    opt_firma = named(new QRadioButton(QStringLiteral("Firma"), owner), QStringLiteral("opt_firma"));
    opt_privat = named(new QRadioButton(QStringLiteral("privat"), owner), QStringLiteral("opt_privat"));
    opt_firma->setChecked(true);
    auto* options = new QHBoxLayout(owner);
    options->addWidget(opt_firma);
    options->addWidget(opt_privat);

    db_memo = button(QString::fromUtf8(m_kind.memoCaption), QStringLiteral("db_memo"), m_fieldArea);
    m_fields->addWidget(db_memo, m_fields->rowCount(), 0, 1, m_fields->columnCount(), Qt::AlignLeft);
    connect(db_memo, &QPushButton::clicked, this, &OrganiserEntryWindow::memoClicked);

    Frame_ok_abbrechen = named(new QGroupBox(this), QStringLiteral("Frame_ok_abbrechen"));
    db_ok = named(new QPushButton(QStringLiteral("&OK"), Frame_ok_abbrechen), QStringLiteral("db_ok"));
    db_abbr =
        named(new QPushButton(QStringLiteral("&Abbrechen"), Frame_ok_abbrechen), QStringLiteral("db_abbr"));
    db_ok->setAutoDefault(m_kind.okIsDefault);
    db_ok->setDefault(m_kind.okIsDefault);
    db_abbr->setAutoDefault(false);
    auto* buttons = new QHBoxLayout(Frame_ok_abbrechen);
    buttons->addWidget(db_ok);
    buttons->addWidget(db_abbr);
    connect(db_ok, &QPushButton::clicked, this, &OrganiserEntryWindow::save);
    connect(db_abbr, &QPushButton::clicked, this, &QDialog::reject); // Escape rejects as well

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(owner);
    bottom->addStretch();
    bottom->addWidget(Frame_ok_abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(stamps);
    layout->addWidget(m_fieldArea, 1);
    layout->addLayout(bottom);

    AccessibleNames::fromLabels(this);
    Sizing::keepOnScreen(this);
    // Loading runs under the error rule, as every later handler does.
    ErrorRule::run(this, [this] { open(); });
}

// Width is capped at 50 characters, so an 80-character field is drawn 50 wide but still accepts
// 80. Each line field is registered for the Enter and select-all handling in eventFilter.
QLineEdit* OrganiserEntryWindow::lineField(const QString& name, int length) {
    auto* edit = named(new QLineEdit(m_fieldArea), name);
    limitLength(edit, length);
    Sizing::setCharacterWidth(edit, qMin(length, 50));
    edit->installEventFilter(this);
    m_lineFields << edit;
    return edit;
}

QPlainTextEdit* OrganiserEntryWindow::textField(const QString& name, int length) {
    auto* edit = named(new QPlainTextEdit(m_fieldArea), name);
    edit->setTabChangesFocus(true);
    edit->setMinimumSize(Sizing::pixels(QSize(6000, 1100), this));
    limitLength(edit, length);
    return edit;
}

QLabel* OrganiserEntryWindow::labelFor(const QString& text, QWidget* control) {
    auto* label = new QLabel(text, m_fieldArea);
    label->setBuddy(control);
    return label;
}

// Inserts text such as " 14:05 Uhr " at the cursor and gives focus back to the note.
QPushButton* OrganiserEntryWindow::timeButton(const QString& caption, QPlainTextEdit* into) {
    auto* time = button(caption, QStringLiteral("db_uhrzeit"), m_fieldArea);
    connect(time, &QPushButton::clicked, into, [into] {
        into->insertPlainText(QLatin1Char(' ') + QTime::currentTime().toString(QStringLiteral("hh:mm")) +
                              QStringLiteral(" Uhr "));
        into->setFocus();
    });
    return time;
}

// Returns nothing without a list, without a LazyTableModel, with no valid current row, with a row
// at or past rowCount, or with a null key value.
std::optional<qint64> OrganiserEntryWindow::currentNumber() const {
    if (!m_list)
        return std::nullopt;
    const auto* model = qobject_cast<LazyTableModel*>(m_list->model());
    const QModelIndex current = m_list->currentIndex();
    if (!model || !current.isValid() || current.row() >= model->rowCount())
        return std::nullopt;
    const QVariant number = model->value(current.row(), OrganiserEntryStore::keyField(m_kind.family));
    if (!number.isValid() || number.isNull())
        return std::nullopt;
    return number.toLongLong();
}

void OrganiserEntryWindow::open() {
    const std::optional<qint64> current = currentNumber();
    // Until something is saved the list stays on the row it showed.
    Modul::g_satznummer = current ? QString::number(*current) : QString();
    std::optional<OrganiserEntryStore::Entry> record;
    if (current)
        record = OrganiserEntryStore::read(Session::data().db(), m_kind.family, *current);
    // Change and Delete need a stored row. Without one the window shows a message and rejects
    // through a zero-delay timer, so the reject happens only after start has returned and the
    // event loop runs.
    if ((m_action == Change || m_action == Delete) && !record) {
        m_usable = false;
        Messages::instance().show(parentWidget(), QStringLiteral("Es ist noch kein Datensatz vorhanden!"));
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // A new row takes the firm/private choice of the row selected in the list.
    if (record && !record->firm)
        opt_privat->setChecked(true);

    static const char* const captions[] = {"Neu", "Ändern", "Löschen", "Kopieren"};
    // An action outside New to Copy falls back to New before it is used as the caption index.
    if (m_action < New || m_action > Copy)
        m_action = New;
    Frame_ok_abbrechen->setTitle(QString::fromUtf8(captions[m_action]));
    // Change and Delete show the stored row with its stamps, and only Change shows empty stamps as
    // now. Delete also disables the fields and sets m_delete, so OK deletes. Copy shows the
    // selected row's texts with fresh stamps and the current user. Because save keeps a number
    // only for Change, the copy is stored as a new row.
    switch (m_action) {
    case Change:
    case Delete:
        m_loaded = *record;
        m_memo = m_loaded.memo;
        showEntry(m_loaded, Action(m_action));
        showStamps(m_loaded.erfasst, m_loaded.geaendert, m_loaded.name, m_action == Change);
        if (m_action == Delete) {
            m_fieldArea->setEnabled(false);
            m_delete = true;
        }
        break;
    case Copy:
        if (record)
            showEntry(*record, Copy);
        else
            showPresets();
        showStamps({}, {}, Modul::g_benutzer, true);
        break;
    default:
        showPresets();
        showStamps({}, {}, Modul::g_benutzer, true);
        break;
    }
}

void OrganiserEntryWindow::showStamps(const QString& created, const QString& changed, const QString& user,
                                      bool emptyAsNow) {
    L_wann->setText(stampShown(created, emptyAsNow));
    L_geaendert->setText(stampShown(changed, emptyAsNow));
    L_wer->setText(user);
}

// The memo text travels through the dialog's "text" property. Only an accepted memo dialog changes
// m_memo, and it reaches the database only when OK saves the row.
void OrganiserEntryWindow::memoClicked() {
    ErrorRule::run(this, [&] {
        Modul::g_aufruf = QString::fromLatin1(m_kind.memoCall);
        // Any value but the main window's own: this window writes the note with its row.
        Modul::g_verknuepfung = QString::fromLatin1(m_kind.className);
        std::unique_ptr<QDialog> memo = WindowRegistry::create(QStringLiteral("Memo_Form"), this);
        // With no Memo_Form available the link value is cleared again and the memo stays
        // unchanged.
        if (!memo) {
            Modul::g_verknuepfung.clear();
            return;
        }
        memo->setProperty("text", m_memo);
        if (Opener::instance().exec(*memo) == QDialog::Accepted)
            m_memo = memo->property("text").toString();
    });
}

// A delete removes the loaded row and still reports its number in g_satznummer. Otherwise a fresh
// Entry is built: only Change keeps the stored number and creation stamp, so New and Copy always
// insert. DeletedElsewhere::save runs the store call with its chosen handling of a row deleted
// meanwhile.
void OrganiserEntryWindow::save() {
    ErrorRule::run(this, [this] {
        QSqlDatabase& db = Session::data().db();
        if (m_delete) {
            OrganiserEntryStore::remove(db, m_kind.family, m_loaded.number);
            Modul::g_satznummer = QString::number(m_loaded.number);
            accept();
            return;
        }
        OrganiserEntryStore::Entry entry;
        if (m_action == Change) {
            entry.number = m_loaded.number;
            entry.erfasst = m_loaded.erfasst;
        }
        entry.firm = opt_firma->isChecked();
        entry.memo = m_memo;
        fieldsInto(entry);
        const qint64 number = DeletedElsewhere::save(this, [&](RecordWrite::IfDeleted ifDeleted) {
            return OrganiserEntryStore::save(db, m_kind.family, entry, Modul::g_benutzer, Modul::g_passwort,
                                             QDateTime::currentDateTime(), ifDeleted);
        });
        // After "Nein" to storing a row deleted elsewhere again, the changes are dropped and the main window
        // lists the rows without it.
        Modul::g_satznummer = number == 0 ? QString() : QString::number(number);
        accept();
    });
}

// Only registered line fields are handled. When okIsDefault is set, entering a field selects its
// text through a zero-delay timer. Otherwise a plain Return or Enter moves focus to the next field
// and is consumed, so it does not reach the dialog's buttons.
bool OrganiserEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && m_lineFields.contains(edit)) {
        if (event->type() == QEvent::FocusIn && m_kind.okIsDefault) {
            // Entering a field of the phone list selects its whole text, so typing replaces it.
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        } else if (event->type() == QEvent::KeyPress && !m_kind.okIsDefault) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                key->modifiers() == Qt::NoModifier) {
                focusNextChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
