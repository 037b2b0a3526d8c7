/*
 * Builds and drives the appointment editor, a modal QDialog of its own rather than an
 * OrganiserEntryWindow. The constructor lays out five rows (keyword, dates and times, owner,
 * linked address, stamps with OK/Abbrechen) and connects their signals to the form's handlers.
 * Only then does it run open() under ErrorRule::run. Date fields are labels made clickable through
 * eventFilter, which also handles Shift+Del on the keyword box and Enter in line edits.
 */
#include "Termine_Form.h"

#include "AccessibleNames.h"
#include "Controls.h"
#include "ErrorRule.h"
#include "Sizing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A date shows as a sunken, centred label instead of an edit field. It reacts to clicks only
// through the form's event filter, which buildDateFrame installs.
QLabel* dateLabel(const char* name, QWidget* parent) {
    auto* label = named(new QLabel(parent), QString::fromLatin1(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(Sizing::pixels(1300, parent));
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(QStringLiteral("QLabel { background-color: #ffffc0; }"));
    label->setToolTip(QStringLiteral("Klick öffnet den Kalender"));
    return label;
}

// The buddy ties the caption to its control, so the caption's shortcut, when it has one, moves the
// focus to the control.
QLabel* captionFor(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

Termine_Form::Termine_Form(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Termine_Form"));
    setWindowTitle(QStringLiteral("Termine"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildKeywordRow());
    layout->addWidget(buildDateFrame());
    layout->addWidget(buildOwnerFrame());
    layout->addWidget(buildLinkFrame());
    layout->addWidget(buildBottomRow());

    connect(db_ok, &QPushButton::clicked, this, &Termine_Form::okClicked);
    connect(db_abbr, &QPushButton::clicked, this, &Termine_Form::cancelClicked);
    connect(t_c_verkn_loesen, &QPushButton::clicked, this, &Termine_Form::linkClicked);
    connect(db_c_memo_termine, &QPushButton::clicked, this, &Termine_Form::memoClicked);
    connect(t_c_hinzufuegen, &QPushButton::clicked, this, &Termine_Form::addKeywordClicked);
    // activated fires only when an item is chosen from the list, so m_chosenKeyword holds the last
    // picked item, not typed text.
    connect(t1, &QComboBox::activated, this, [this](int index) { m_chosenKeyword = t1->itemText(index); });
    // The appointment's hour and minute boxes pass their alarm counterpart as the second argument;
    // the alarm boxes pass nullptr.
    connect(t_termin_stunde, &QComboBox::editTextChanged, this,
            [this] { hourChanged(t_termin_stunde, t_alarm_stunde); });
    connect(t_alarm_stunde, &QComboBox::editTextChanged, this,
            [this] { hourChanged(t_alarm_stunde, nullptr); });
    connect(t_termin_minuten, &QComboBox::editTextChanged, this,
            [this] { minuteChanged(t_termin_minuten, t_alarm_minuten); });
    connect(t_alarm_minuten, &QComboBox::editTextChanged, this,
            [this] { minuteChanged(t_alarm_minuten, nullptr); });
    connect(t_check_alarm, &QCheckBox::toggled, this, &Termine_Form::noAlarmToggled);
    connect(Check_beendet, &QCheckBox::toggled, this, &Termine_Form::notDoneToggled);
    connect(t_o_firma, &QRadioButton::toggled, this, &Termine_Form::firmOrPrivateChanged);
    connect(t_k_name, &QComboBox::activated, this, &Termine_Form::ownerChosen);

    // The minute boxes are named by hand because each time caption has the hour box as its buddy,
    // which leaves the minute boxes without a caption.
    AccessibleNames::fromLabels(this);
    t_termin_minuten->setAccessibleName(QStringLiteral("Termin-Uhrzeit, Minuten"));
    t_alarm_minuten->setAccessibleName(QStringLiteral("Alarm-Uhrzeit, Minuten"));
    Sizing::keepOnScreen(this);
    // open() runs after layout and connections, so every control it fills already exists and is
    // connected.
    ErrorRule::run(this, [this] { open(); });
}

Termine_Form::~Termine_Form() {
    disconnectChildren(this);
}

// Hours offer 0 to 23 in steps of 1 (24 items) and minutes 0 to 55 in steps of 5 (12 items).
// NoInsert keeps typed values out of the list. The filter is installed on the line edit too,
// because typed keys reach the line edit.
QComboBox* Termine_Form::timeBox(const char* name, bool hours) {
    auto* box = named(new QComboBox(this), QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(Sizing::pixels(800, this));
    for (int value = 0; value < (hours ? 24 : 60); value += hours ? 1 : 5)
        box->addItem(QString::number(value));
    box->installEventFilter(this);
    box->lineEdit()->installEventFilter(this);
    return box;
}

QWidget* Termine_Form::buildKeywordRow() {
    auto* row = new QWidget(this);
    // Editable with NoInsert, like the time boxes. Filtering both the box and its line edit lets
    // Shift+Del remove the chosen keyword.
    t1 = named(new QComboBox(row), QStringLiteral("t1"));
    t1->setEditable(true);
    t1->setInsertPolicy(QComboBox::NoInsert);
    t1->setMinimumWidth(Sizing::pixels(5000, this));
    t1->installEventFilter(this);
    t1->lineEdit()->installEventFilter(this);
    t_c_hinzufuegen = button(QStringLiteral("DiesesTerminstichwort zur Auswahlliste hinzufügen"),
                             QStringLiteral("t_c_hinzufügen"), row);
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(captionFor(QStringLiteral("Termin-Stichwort:"), t1, row), 0, 0);
    grid->addWidget(t1, 1, 0);
    grid->addWidget(t_c_hinzufuegen, 1, 1);
    grid->setColumnStretch(0, 1);
    return row;
}

QWidget* Termine_Form::buildDateFrame() {
    auto* frame = new QWidget(this);
    t2 = dateLabel("t2", frame);
    t7 = dateLabel("t7", frame);
    t5 = dateLabel("t5", frame);
    // QLabel has no clicked signal, so clicks on the date labels arrive through eventFilter.
    for (QLabel* label : {t2, t7, t5})
        label->installEventFilter(this);
    t_termin_stunde = timeBox("t_termin_stunde", true);
    t_termin_minuten = timeBox("t_termin_minuten", false);
    t_alarm_stunde = timeBox("t_alarm_stunde", true);
    t_alarm_minuten = timeBox("t_alarm_minuten", false);
    t_check_alarm =
        named(new QCheckBox(QStringLiteral("keine Alarmierung"), frame), QStringLiteral("t_check_alarm"));
    Check_beendet =
        named(new QCheckBox(QStringLiteral("nicht beendet    "), frame), QStringLiteral("Check_beendet"));

    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    // An hour box, a colon and a minute box in one row, stretched on the right so the boxes keep
    // their width.
    const auto time = [frame](QComboBox* hour, QComboBox* minute) {
        auto* row = new QHBoxLayout;
        row->addWidget(hour);
        row->addWidget(new QLabel(QStringLiteral(":"), frame));
        row->addWidget(minute);
        row->addStretch();
        return row;
    };
    grid->addWidget(captionFor(QStringLiteral("Termin-Datum:"), t2, frame), 0, 0);
    grid->addWidget(t2, 0, 1);
    grid->addWidget(captionFor(QStringLiteral("Termin-Uhrzeit:"), t_termin_stunde, frame), 0, 2);
    grid->addLayout(time(t_termin_stunde, t_termin_minuten), 0, 3);
    grid->addWidget(captionFor(QStringLiteral("Alarm-Datum:"), t7, frame), 1, 0);
    grid->addWidget(t7, 1, 1);
    grid->addWidget(captionFor(QStringLiteral("Alarm-Uhrzeit:"), t_alarm_stunde, frame), 1, 2);
    grid->addLayout(time(t_alarm_stunde, t_alarm_minuten), 1, 3);
    grid->addWidget(t_check_alarm, 1, 4);
    grid->addWidget(captionFor(QStringLiteral("beendet am:"), t5, frame), 2, 0);
    grid->addWidget(t5, 2, 1);
    // Column 5 takes the spare width, so columns 0 to 4 keep their natural size.
    grid->addWidget(Check_beendet, 2, 2, 1, 2);
    grid->setColumnStretch(5, 1);
    return frame;
}

QWidget* Termine_Form::buildOwnerFrame() {
    auto* row = new QWidget(this);
    // One group box makes the two options exclusive. Only t_o_firma's toggled is connected; it
    // fires for either choice, because turning one option on turns the other off.
    t_f_firma_privat = named(new QGroupBox(row), QStringLiteral("t_f_firma_privat"));
    t_o_firma =
        named(new QRadioButton(QStringLiteral("Firma"), t_f_firma_privat), QStringLiteral("t_o_firma"));
    t_o_privat =
        named(new QRadioButton(QStringLiteral("privat"), t_f_firma_privat), QStringLiteral("t_o_privat"));
    auto* options = new QHBoxLayout(t_f_firma_privat);
    options->addWidget(t_o_firma);
    options->addWidget(t_o_privat);

    t_f_fuer = named(new QFrame(row), QStringLiteral("t_f_für"));
    t_k_name = named(new QComboBox(t_f_fuer), QStringLiteral("t_k_name"));
    t_k_name->setMinimumWidth(Sizing::pixels(2500, this));
    auto* fuer = new QHBoxLayout(t_f_fuer);
    fuer->setContentsMargins(0, 0, 0, 0);
    fuer->addWidget(captionFor(QStringLiteral("Dieser Termin ist bestimmt für:"), t_k_name, t_f_fuer));
    fuer->addWidget(t_k_name);

    db_c_memo_termine = button(QStringLiteral("Notiz zum Termin"), QStringLiteral("db_c_memo_termine"), row);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(t_f_firma_privat);
    layout->addWidget(t_f_fuer);
    layout->addStretch();
    layout->addWidget(db_c_memo_termine);
    return row;
}

QWidget* Termine_Form::buildLinkFrame() {
    t_f_verknuepfung = named(new QGroupBox(this), QStringLiteral("t_f_verknuepfung"));
    auto* grid = new QGridLayout(t_f_verknuepfung);
    grid->addWidget(
        new QLabel(QStringLiteral("Dieser Termin ist verknüpft mit folgender Adresse:"), t_f_verknuepfung), 0,
        0, 1, 2);
    // Captions are read as UTF-8 because "Straße" holds a non-ASCII letter.
    const std::pair<const char*, const char*> labels[] = {{"Name:", "t_l_v_name"},
                                                          {"Straße:", "t_l_v_strasse"},
                                                          {"Ort:", "t_l_v_ort"},
                                                          {"Telefon-Nr.:", "t_l_v_tel"},
                                                          {"Ansprechpartner:", "t_l_v_ansprech"}};
    int row = 1;
    // m_linkLabels receives the five value labels in table order, Name first. The header sits in
    // row 0 and the labels in rows 1 to 5, so row is 6 after the loop and the link button goes
    // below them.
    for (const auto& [caption, name] : labels) {
        auto* value = named(new QLabel(t_f_verknuepfung), QString::fromLatin1(name));
        value->setMinimumWidth(Sizing::pixels(4500, this));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(captionFor(QString::fromUtf8(caption), value, t_f_verknuepfung), row, 0);
        grid->addWidget(value, row, 1);
        m_linkLabels << value;
        ++row;
    }
    t_c_verkn_loesen = button(QStringLiteral("Verknüpfung mit Adresse herstellen"),
                              QStringLiteral("t_c_verkn_lösen"), t_f_verknuepfung);
    grid->addWidget(t_c_verkn_loesen, row, 0, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    return t_f_verknuepfung;
}

QWidget* Termine_Form::buildBottomRow() {
    auto* row = new QWidget(this);
    L_wann = named(new QLabel(row), QStringLiteral("L_wann"));
    L_geaendert = named(new QLabel(row), QStringLiteral("L_geaendert"));
    L_wer = named(new QLabel(row), QStringLiteral("L_wer"));
    auto* stamps = new QGridLayout;
    int line = 0;
    // Three caption/value lines, with the stamp labels in rows 0 to 2 of column 1.
    for (const auto& [caption, label] : {std::pair{QStringLiteral("erfasst am :"), L_wann},
                                         {QStringLiteral("zuletzt geändert am :"), L_geaendert},
                                         {QStringLiteral("durch:"), L_wer}}) {
        stamps->addWidget(new QLabel(caption, row), line, 0);
        stamps->addWidget(label, line, 1);
        ++line;
    }
    Frame_ok_abbrechen = named(new QGroupBox(row), QStringLiteral("Frame_ok_abbrechen"));
    // Abbrechen is added before OK, so it sits on the left.
    db_abbr = button(QStringLiteral("&Abbrechen"), QStringLiteral("db_abbr"), Frame_ok_abbrechen);
    db_ok = button(QStringLiteral("&OK"), QStringLiteral("db_ok"), Frame_ok_abbrechen);
    auto* buttons = new QHBoxLayout(Frame_ok_abbrechen);
    buttons->addWidget(db_abbr);
    buttons->addWidget(db_ok);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(stamps);
    layout->addStretch();
    layout->addWidget(Frame_ok_abbrechen);
    return row;
}

bool Termine_Form::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A click on a disabled date label is not consumed and passes on to QDialog.
        for (QLabel* label : {t2, t7, t5})
            if (watched == label && label->isEnabled()) {
                dateClicked(label);
                return true;
            }
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The box has the focus and hands its keys to its line edit, where Shift+Del would cut the text.
        if ((watched == t1 || watched == t1->lineEdit()) && key->key() == Qt::Key_Delete &&
            key->modifiers() == Qt::ShiftModifier) {
            removeChosenKeyword();
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Only line edits match here. Enter without modifiers moves the focus on and is consumed,
        // so it does not reach the dialog. Any other case passes on.
        if (enter && key->modifiers() == Qt::NoModifier && qobject_cast<QLineEdit*>(watched)) {
            focusNextChild();
            return true;
        }
        break;
    }
    default:
        break;
    }
    // Every event not consumed above goes to QDialog's own filter.
    return QDialog::eventFilter(watched, event);
}
