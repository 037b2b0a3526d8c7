#include "Abfragen_Form.h"

#include "AccessibleNames.h"
#include "CalendarPicker.h"
#include "ChoiceLists.h"
#include "Controls.h"
#include "Database.h"
#include "DateText.h"
#include "ErrorRule.h"
#include "Modul.h"
#include "Session.h"
#include "Sizing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Wide enough for a town, a street or an e-mail address.
constexpr int boundCharacters = 28;

// The towns of the postal-code directory, once per code, in German order.
const ChoiceLists::Box towns{"Ort:", "ad_ort", "aw_plzort", "port", 0};

QLineEdit* textBox(const QString& name, QWidget* parent) {
    auto* box = named(new QLineEdit(parent), name);
    Sizing::setCharacterWidth(box, boundCharacters);
    return box;
}

QComboBox* choiceBox(const QString& name, QWidget* parent) {
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // The town list is long: the box is as wide as a bound, not as its longest entry.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(boundCharacters);
    return box;
}

QLabel* dateLabel(const QString& name, QWidget* parent) {
    auto* label = named(new QLabel(parent), name);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("QLabel { background-color: #ffffe0; }"));
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
    label->setFocusPolicy(Qt::StrongFocus);
    label->setToolTip(QStringLiteral("Klicken, um das Datum im Kalender zu wählen"));
    return label;
}

QString boxText(const QComboBox* box) {
    return box->currentText();
}

} // namespace

Abfragen_Form::Abfragen_Form(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Abfragen_Form"));
    setWindowTitle(QStringLiteral("Abfragen"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMaximizeButtonHint &
                   ~Qt::WindowMinimizeButtonHint);

    auto* data =
        named(new QGroupBox(QStringLiteral("Adress-Daten"), this), QStringLiteral("ab_f_adressdaten"));
    ab_t_name_von = textBox(QStringLiteral("ab_t_name_von"), data);
    ab_t_name_bis = textBox(QStringLiteral("ab_t_name_bis"), data);
    ab_k_ort_von = choiceBox(QStringLiteral("ab_k_ort_von"), data);
    ab_k_ort_bis = choiceBox(QStringLiteral("ab_k_ort_bis"), data);
    ab_t_plz_von = textBox(QStringLiteral("ab_t_plz_von"), data);
    ab_t_plz_bis = textBox(QStringLiteral("ab_t_plz_bis"), data);
    ab_k_strasse_von = choiceBox(QStringLiteral("ab_k_strasse_von"), data);
    ab_k_strasse_bis = choiceBox(QStringLiteral("ab_k_strasse_bis"), data);
    ab_l_geburt_von = dateLabel(QStringLiteral("ab_l_geburt_von"), data);
    ab_l_geburt_bis = dateLabel(QStringLiteral("ab_l_geburt_bis"), data);
    ab_k_stichwort_von = choiceBox(QStringLiteral("ab_k_stichwort_von"), data);
    ab_k_stichwort_bis = choiceBox(QStringLiteral("ab_k_stichwort_bis"), data);
    ab_k_kategorie_von = choiceBox(QStringLiteral("ab_k_kategorie_von"), data);
    ab_k_kategorie_bis = choiceBox(QStringLiteral("ab_k_kategorie_bis"), data);
    ab_t_email_von = textBox(QStringLiteral("ab_t_email_von"), data);
    ab_t_email_bis = textBox(QStringLiteral("ab_t_email_bis"), data);
    ab_k_geschlecht = choiceBox(QStringLiteral("ab_k_geschlecht"), data);

    auto* grid = new QGridLayout(data);
    grid->addWidget(new QLabel(QStringLiteral("von Auswahl"), data), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("bis Auswahl"), data), 0, 2);
    const std::pair<const char*, std::pair<QWidget*, QWidget*>> rows[] = {
        {"Name:", {ab_t_name_von, ab_t_name_bis}},
        {"Ort:", {ab_k_ort_von, ab_k_ort_bis}},
        {"PLZ:", {ab_t_plz_von, ab_t_plz_bis}},
        {"Straße:", {ab_k_strasse_von, ab_k_strasse_bis}},
        {"Geburtstag:", {ab_l_geburt_von, ab_l_geburt_bis}},
        {"Stichwort:", {ab_k_stichwort_von, ab_k_stichwort_bis}},
        {"Kategorie:", {ab_k_kategorie_von, ab_k_kategorie_bis}},
        {"E-Mail:", {ab_t_email_von, ab_t_email_bis}},
        {"Geschlecht:", {ab_k_geschlecht, nullptr}},
    };
    int row = 1;
    for (const auto& [caption, bounds] : rows) {
        auto* label = new QLabel(QString::fromUtf8(caption), data);
        label->setBuddy(bounds.first);
        grid->addWidget(label, row, 0);
        grid->addWidget(bounds.first, row, 1);
        if (bounds.second) {
            grid->addWidget(bounds.second, row, 2);
            // The upper bound is named after its row too, so a screen reader tells it from the lower one.
            bounds.second->setAccessibleName(QString::fromUtf8(caption).chopped(1) + QStringLiteral(" bis"));
        }
        ++row;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    ab_ch_abfragesperre = named(
        new QCheckBox(QStringLiteral("Bei der Adresse hinterlegte Abfragesperre berücksichtigen"), this),
        QStringLiteral("ab_ch_abfragesperre"));
    ab_o_neu =
        named(new QRadioButton(QStringLiteral("neue Abfrage erstellen"), this), QStringLiteral("ab_o_neu"));
    ab_o_hinzufuegen =
        named(new QRadioButton(QStringLiteral("Abfrageergebnis zur bestehenden Abfrage hinzufügen"), this),
              QStringLiteral("ab_o_hinzufügen"));
    ab_o_neu->setChecked(true);

    auto* commands = named(new QGroupBox(QStringLiteral("Abfragen"), this), QStringLiteral("ab_f_abfragen"));
    ab_c_abbr = button(QStringLiteral("Abbrechen"), QStringLiteral("ab_c_abbr"), commands);
    ab_c_ok = button(QStringLiteral("OK"), QStringLiteral("ab_c_ok"), commands);
    ab_c_abbr->setStyleSheet(QStringLiteral("QPushButton { background-color: #ffc0c0; }"));
    ab_c_ok->setStyleSheet(QStringLiteral("QPushButton { background-color: #c0ffc0; }"));
    auto* commandRow = new QHBoxLayout(commands);
    commandRow->addWidget(ab_c_abbr);
    commandRow->addWidget(ab_c_ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(data);
    layout->addWidget(ab_ch_abfragesperre);
    layout->addWidget(ab_o_neu);
    layout->addWidget(ab_o_hinzufuegen);
    layout->addWidget(commands);
    AccessibleNames::fromLabels(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter moves on as Tab does; the date labels open the calendar by click or space.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) ||
            qobject_cast<QRadioButton*>(w) || w == ab_l_geburt_von || w == ab_l_geburt_bis)
            w->installEventFilter(this);

    connect(ab_c_ok, &QPushButton::clicked, this, &Abfragen_Form::okClicked);
    connect(ab_c_abbr, &QPushButton::clicked, this, &QDialog::reject);

    m_usable = ErrorRule::run(parent, [&] { fillChoices(); });

    if (parent) {
        adjustSize();
        move(parent->geometry().center() - rect().center());
    }
    Sizing::keepOnScreen(this);
}

Abfragen_Form::~Abfragen_Form() {
    disconnectChildren(this);
}

void Abfragen_Form::fillChoices() {
    ab_k_geschlecht->addItems({QStringLiteral("weiblich"), QStringLiteral("männlich")});
    ab_k_geschlecht->setCurrentIndex(-1);
    QSqlDatabase& db = Session::data().db();
    const std::pair<QStringList, std::pair<QComboBox*, QComboBox*>> lists[] = {
        {ChoiceLists::entries(db, towns), {ab_k_ort_von, ab_k_ort_bis}},
        {ChoiceLists::entries(db, ChoiceLists::streetBox), {ab_k_strasse_von, ab_k_strasse_bis}},
        {ChoiceLists::entries(db, 10), {ab_k_stichwort_von, ab_k_stichwort_bis}},
        {ChoiceLists::entries(db, 11), {ab_k_kategorie_von, ab_k_kategorie_bis}},
    };
    for (const auto& [entries, boxes] : lists)
        for (QComboBox* box : {boxes.first, boxes.second}) {
            box->addItems(entries);
            box->setCurrentIndex(-1);
        }
}

bool Abfragen_Form::eventFilter(QObject* watched, QEvent* event) {
    auto* label =
        watched == ab_l_geburt_von || watched == ab_l_geburt_bis ? static_cast<QLabel*>(watched) : nullptr;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (label) {
            pickDate(label);
            return true;
        }
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (label && key == Qt::Key_Space) {
            pickDate(label);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void Abfragen_Form::pickDate(QLabel* label) {
    ErrorRule::run(this, [&] {
        const QString shown = label->text().trimmed();
        const QString start = DateText::parse(shown) ? shown : DateText::formatDate(QDate::currentDate());
        const CalendarPicker::Result picked = CalendarPicker::pick(this, start);
        if (picked.outcome == CalendarPicker::Outcome::Picked)
            label->setText(picked.date);
        else if (picked.outcome == CalendarPicker::Outcome::NoDate)
            label->clear();
    });
}

void Abfragen_Form::fillInDefaults() {
    for (QLineEdit* box : {ab_t_name_von, ab_t_plz_von, ab_t_email_von})
        if (box->text().isEmpty())
            box->setText(QueryResults::lowestBound);
    for (QLineEdit* box : {ab_t_name_bis, ab_t_plz_bis, ab_t_email_bis})
        if (box->text().isEmpty())
            box->setText(QueryResults::highestBound);
    for (QComboBox* box : {ab_k_ort_von, ab_k_strasse_von, ab_k_stichwort_von, ab_k_kategorie_von})
        if (box->currentText().isEmpty())
            box->setEditText(QueryResults::lowestBound);
    for (QComboBox* box : {ab_k_ort_bis, ab_k_strasse_bis, ab_k_stichwort_bis, ab_k_kategorie_bis})
        if (box->currentText().isEmpty())
            box->setEditText(QueryResults::highestBound);
    if (ab_l_geburt_von->text().isEmpty())
        ab_l_geburt_von->setText(QueryResults::lowestBound);
    if (ab_l_geburt_bis->text().isEmpty())
        ab_l_geburt_bis->setText(QueryResults::highestDate);
}

QueryResults::Criteria Abfragen_Form::criteria() const {
    QueryResults::Criteria c;
    c.name = {ab_t_name_von->text(), ab_t_name_bis->text()};
    c.town = {boxText(ab_k_ort_von), boxText(ab_k_ort_bis)};
    c.postalCode = {ab_t_plz_von->text(), ab_t_plz_bis->text()};
    c.street = {boxText(ab_k_strasse_von), boxText(ab_k_strasse_bis)};
    c.customerGroup = {boxText(ab_k_stichwort_von), boxText(ab_k_stichwort_bis)};
    c.category = {boxText(ab_k_kategorie_von), boxText(ab_k_kategorie_bis)};
    c.email = {ab_t_email_von->text(), ab_t_email_bis->text()};
    c.birth = {ab_l_geburt_von->text(), ab_l_geburt_bis->text()};
    c.gender = boxText(ab_k_geschlecht);
    c.honourLock = ab_ch_abfragesperre->isChecked();
    c.add = ab_o_hinzufuegen->isChecked();
    return c;
}

void Abfragen_Form::okClicked() {
    const bool done = ErrorRule::run(this, [&] {
        // The results go to the serial-letter file the main window lists.
        Modul::g_abfragedatei = Session::query().path();
        fillInDefaults();
        QueryResults::run(Session::data().db(), Modul::g_abfragedatei, criteria(), Modul::g_passwort);
    });
    if (done)
        accept();
}
