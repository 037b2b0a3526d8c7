#include "Kalender_Form.h"

#include "AccessibleNames.h"
#include "Controls.h"
#include "DateDrop.h"
#include "DateText.h"
#include "ErrorRule.h"
#include "Messages.h"
#include "Modul.h"
#include "Sizing.h"
#include "WholeCharacters.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDrag>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

using CalendarSheet::EntryBox;

namespace {

void setBackground(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, color);
    label->setPalette(palette);
}

QDate today() {
    return QDate::currentDate();
}

} // namespace

Kalender_Form::Kalender_Form(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Kalender_Form"));
    setWindowTitle(QStringLiteral("Kalender"));
    setModal(true);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildSheet(), 0, Qt::AlignTop);
    layout->addWidget(buildTools(), 0, Qt::AlignTop);

    // A working date that is no date (an earlier "kein Datum") starts the calendar on today.
    const QDate start = CalendarSheet::readDate(Modul::g_arbeitsdatum).value_or(today());
    m_start = DateText::formatDate(start);
    k_t_tag->setText(QString::number(start.day()));
    k_t_monat->setText(QString::number(start.month()));
    k_t_jahr->setText(QString::number(start.year()));
    k_t_monat->setAccessibleName(QStringLiteral("Monat"));
    k_t_jahr->setAccessibleName(QStringLiteral("Jahr"));
    k_t_in_vor->setAccessibleName(QStringLiteral("Anzahl der Tage"));
    k_k_ausw_tag->setAccessibleName(QStringLiteral("Tag"));
    k_k_ausw_monat->setAccessibleName(QStringLiteral("Monat"));
    k_k_ausw_wotag->setAccessibleName(QStringLiteral("Wochentag"));
    AccessibleNames::fromLabels(this);
    setEnlarged(false);
    showDate(start);
}

Kalender_Form::~Kalender_Form() {
    disconnectChildren(this);
}

QWidget* Kalender_Form::buildSheet() {
    auto* sheet = new QWidget(this);
    k_l_datum_anzeige = named(new QLabel(sheet), QStringLiteral("k_l_datum_anzeige"));
    k_l_datum_anzeige->setAlignment(Qt::AlignCenter);
    QFont bold = k_l_datum_anzeige->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    k_l_datum_anzeige->setFont(bold);

    auto* grid = new QGridLayout;
    grid->setSpacing(1);
    grid->addWidget(new QLabel(QStringLiteral("KW"), sheet), 0, 0, Qt::AlignCenter);
    const QStringList weekdays{QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"),
                               QStringLiteral("Do"), QStringLiteral("Fr"), QStringLiteral("Sa"),
                               QStringLiteral("So")};
    for (int column = 0; column < weekdays.size(); ++column) {
        auto* header = new QLabel(weekdays.at(column), sheet);
        if (column >= 5) {
            QPalette red = header->palette();
            red.setColor(QPalette::WindowText, Qt::red);
            header->setPalette(red);
        }
        grid->addWidget(header, 0, column + 1, Qt::AlignCenter);
    }
    for (int row = 0; row < CalendarSheet::rowCount; ++row) {
        auto* week = named(new QLabel(sheet), QStringLiteral("k_l_kw_%1").arg(row));
        week->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        week->setFrameShape(QFrame::NoFrame);
        k_l_kw << week;
        grid->addWidget(week, row + 1, 0);
    }
    for (int cell = 0; cell < CalendarSheet::cellCount; ++cell) {
        auto* day = named(new QLabel(sheet), QStringLiteral("k_l_tage_%1").arg(cell));
        day->setAlignment(Qt::AlignCenter);
        day->setFixedSize(day->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 14,
                          day->fontMetrics().height() + 6);
        day->setAutoFillBackground(true);
        day->setFrameShape(QFrame::NoFrame);
        setBackground(day, palette().color(QPalette::Button));
        day->installEventFilter(this);
        k_l_tage << day;
        grid->addWidget(day, cell / 7 + 1, cell % 7 + 1);
    }

    k_sh_monat = named(new QScrollBar(Qt::Horizontal, sheet), QStringLiteral("k_sh_monat"));
    k_sh_monat->setRange(1, 12);
    k_sh_monat->setPageStep(3);
    k_sh_jahr = named(new QScrollBar(Qt::Horizontal, sheet), QStringLiteral("k_sh_jahr"));
    k_sh_jahr->setRange(100, 9999);
    k_sh_jahr->setPageStep(5);
    k_c_heute = button(QStringLiteral("Heute"), QStringLiteral("k_c_heute"), sheet);
    auto* scrolling = new QGridLayout;
    for (const auto& [row, caption, bar] :
         {std::tuple{0, "<< Monat >>", k_sh_monat}, std::tuple{1, "<< Jahr >>", k_sh_jahr}}) {
        auto* label = new QLabel(QString::fromLatin1(caption), sheet);
        label->setBuddy(bar);
        // Wide enough to aim at the arrows and the page areas between them.
        bar->setMinimumSize(Sizing::pixels(1400, bar), bar->fontMetrics().height() + 4);
        scrolling->addWidget(label, row, 0);
        scrolling->addWidget(bar, row, 1);
    }
    scrolling->setColumnStretch(1, 1);
    scrolling->addWidget(k_c_heute, 0, 2, 2, 1);

    k_c_ok = named(new QPushButton(QStringLiteral("OK - Datum übernehmen"), sheet), QStringLiteral("k_c_ok"));
    k_c_ok->setDefault(true);
    k_c_abbruch = button(QStringLiteral("Abbrechen"), QStringLiteral("k_c_abbruch"), sheet);
    k_c_keindatum = button(QStringLiteral("kein Datum"), QStringLiteral("k_c_keindatum"), sheet);
    k_c_mehr = button(QStringLiteral("Mehr >>"), QStringLiteral("k_c_mehr"), sheet);
    auto* buttons = new QGridLayout;
    buttons->addWidget(k_c_ok, 0, 0, 1, 2);
    buttons->addWidget(k_c_abbruch, 1, 0);
    buttons->addWidget(k_c_keindatum, 1, 1);
    buttons->addWidget(k_c_mehr, 2, 1);

    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(k_l_datum_anzeige);
    column->addLayout(grid);
    column->addLayout(scrolling);
    column->addLayout(buttons);

    connect(k_sh_monat, &QScrollBar::valueChanged, this,
            [this](int month) { ErrorRule::run(this, [this, month] { monthScrolled(month); }); });
    connect(k_sh_jahr, &QScrollBar::valueChanged, this,
            [this](int year) { ErrorRule::run(this, [this, year] { yearScrolled(year); }); });
    connect(k_c_heute, &QPushButton::clicked, this, guarded(&Kalender_Form::todayClicked));
    connect(k_c_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(k_c_abbruch, &QPushButton::clicked, this, &Kalender_Form::reject);
    connect(k_c_keindatum, &QPushButton::clicked, this, &Kalender_Form::noDateClicked);
    connect(k_c_mehr, &QPushButton::clicked, this, [this] { setEnlarged(true); });
    return sheet;
}

QWidget* Kalender_Form::buildTools() {
    m_tools = named(new QFrame(this), QStringLiteral("k_f_werkzeuge"));
    m_tools->setFrameShape(QFrame::StyledPanel);
    auto* tools = new QVBoxLayout(m_tools);

    k_t_tag = named(new QLineEdit(m_tools), QStringLiteral("k_t_tag"));
    k_t_monat = named(new QLineEdit(m_tools), QStringLiteral("k_t_monat"));
    k_t_jahr = named(new QLineEdit(m_tools), QStringLiteral("k_t_jahr"));
    setUpEntryBox(k_t_tag, 2);
    setUpEntryBox(k_t_monat, 2);
    setUpEntryBox(k_t_jahr, 4);
    k_c_zeigen1 = button(QStringLiteral("Zeigen"), QStringLiteral("k_c_zeigen1"), m_tools);
    auto* direct = new QHBoxLayout;
    auto* directLabel = new QLabel(QStringLiteral("Direkteingabe:"), m_tools);
    directLabel->setBuddy(k_t_tag);
    direct->addWidget(directLabel);
    direct->addWidget(k_t_tag);
    direct->addWidget(new QLabel(QStringLiteral("."), m_tools));
    direct->addWidget(k_t_monat);
    direct->addWidget(new QLabel(QStringLiteral("."), m_tools));
    direct->addWidget(k_t_jahr);
    direct->addStretch();
    direct->addWidget(k_c_zeigen1);
    tools->addLayout(direct);

    k_o_in = named(new QRadioButton(QStringLiteral("Datum in"), m_tools), QStringLiteral("k_o_in"));
    k_o_vor = named(new QRadioButton(QStringLiteral("oder vor"), m_tools), QStringLiteral("k_o_vor"));
    k_o_in->setChecked(true);
    auto* inOrBefore = new QButtonGroup(m_tools);
    inOrBefore->addButton(k_o_in);
    inOrBefore->addButton(k_o_vor);
    k_t_in_vor = named(new QLineEdit(m_tools), QStringLiteral("k_t_in_vor"));
    setUpEntryBox(k_t_in_vor, 6);
    k_c_zeigen2 = button(QStringLiteral("Zeigen"), QStringLiteral("k_c_zeigen2"), m_tools);
    auto* shift = new QHBoxLayout;
    auto* options = new QVBoxLayout;
    options->addWidget(k_o_in);
    options->addWidget(k_o_vor);
    shift->addLayout(options);
    shift->addWidget(k_t_in_vor);
    shift->addWidget(new QLabel(QStringLiteral("Tagen"), m_tools));
    shift->addStretch();
    shift->addWidget(k_c_zeigen2);
    tools->addLayout(shift);

    const auto dropTarget = [this](const char* name) {
        auto* target = named(new QLabel(QStringLiteral("hier ablegen"), m_tools), QString::fromLatin1(name));
        target->setFrameShape(QFrame::Panel);
        target->setFrameShadow(QFrame::Sunken);
        target->setAlignment(Qt::AlignCenter);
        target->setMinimumWidth(qMax(target->fontMetrics().horizontalAdvance(target->text()),
                                     target->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000"))) +
                                12);
        DateDrop::acceptOn(target, [this](const QString&) { dateDropped(); });
        return target;
    };
    k_l_datdiff_1 = dropTarget("k_l_datdiff_1");
    k_l_datdiff_2 = dropTarget("k_l_datdiff_2");
    k_l_datdiff = named(new QLabel(m_tools), QStringLiteral("k_l_datdiff"));
    k_l_datdiff->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    k_l_datdiff->setMinimumWidth(k_l_datdiff->fontMetrics().horizontalAdvance(QStringLiteral("-0000000")) +
                                 8);
    auto* between = new QGridLayout;
    between->addWidget(new QLabel(QStringLiteral("Anzahl der Tage zwischen"), m_tools), 0, 0, 1, 3);
    between->addWidget(new QLabel(QStringLiteral("Datum1:"), m_tools), 1, 0);
    between->addWidget(k_l_datdiff_1, 1, 1);
    between->addWidget(new QLabel(QStringLiteral("Datum2:"), m_tools), 2, 0);
    between->addWidget(k_l_datdiff_2, 2, 1);
    between->addWidget(new QLabel(QStringLiteral("beträgt:"), m_tools), 3, 0);
    between->addWidget(k_l_datdiff, 3, 1);
    between->addWidget(new QLabel(QStringLiteral("Tage"), m_tools), 3, 2);
    tools->addLayout(between);

    k_o_naechstes =
        named(new QRadioButton(QStringLiteral("nächstes"), m_tools), QStringLiteral("k_o_nächstes"));
    k_o_letztes =
        named(new QRadioButton(QStringLiteral("oder letztes"), m_tools), QStringLiteral("k_o_letztes"));
    k_o_naechstes->setChecked(true);
    auto* direction = new QButtonGroup(m_tools);
    direction->addButton(k_o_naechstes);
    direction->addButton(k_o_letztes);
    k_k_ausw_tag = named(new QComboBox(m_tools), QStringLiteral("k_k_ausw_tag"));
    for (int day = 1; day <= 31; ++day)
        k_k_ausw_tag->addItem(QString::number(day));
    k_k_ausw_tag->setCurrentIndex(12);
    k_k_ausw_monat = named(new QComboBox(m_tools), QStringLiteral("k_k_ausw_monat"));
    k_k_ausw_monat->addItem(QStringLiteral("egal"));
    for (int month = 1; month <= 12; ++month)
        k_k_ausw_monat->addItem(CalendarSheet::monthName(month));
    k_k_ausw_wotag = named(new QComboBox(m_tools), QStringLiteral("k_k_ausw_wotag"));
    k_k_ausw_wotag->addItems(CalendarSheet::searchWeekdays());
    k_k_ausw_wotag->setCurrentText(QStringLiteral("Freitag"));
    for (QComboBox* box : {k_k_ausw_tag, k_k_ausw_monat, k_k_ausw_wotag})
        box->installEventFilter(this);
    k_c_zeigen3 = button(QStringLiteral("Zeigen"), QStringLiteral("k_c_zeigen3"), m_tools);
    auto* search = new QGridLayout;
    search->addWidget(k_o_naechstes, 0, 0);
    search->addWidget(k_o_letztes, 0, 1, 1, 2);
    search->addWidget(new QLabel(QStringLiteral("Datum, an dem der"), m_tools), 1, 0);
    search->addWidget(k_k_ausw_tag, 1, 1);
    search->addWidget(k_k_ausw_monat, 1, 2);
    search->addWidget(new QLabel(QStringLiteral("ein"), m_tools), 2, 0, Qt::AlignRight);
    search->addWidget(k_k_ausw_wotag, 2, 1, 1, 2);
    search->addWidget(new QLabel(QStringLiteral("ist/war"), m_tools), 2, 3);
    search->addWidget(k_c_zeigen3, 3, 3);
    tools->addLayout(search);

    k_c_weniger = button(QStringLiteral("<< Weniger"), QStringLiteral("k_c_weniger"), m_tools);
    tools->addStretch();
    tools->addWidget(k_c_weniger, 0, Qt::AlignRight);

    const auto edited = [this](QLineEdit* box, EntryBox kind) {
        connect(box, &QLineEdit::textEdited, this,
                [this, box, kind] { ErrorRule::run(this, [this, box, kind] { entryEdited(box, kind); }); });
    };
    edited(k_t_tag, EntryBox::Day);
    edited(k_t_monat, EntryBox::Month);
    edited(k_t_jahr, EntryBox::Year);
    connect(k_c_zeigen1, &QPushButton::clicked, this, guarded(&Kalender_Form::directEntryClicked));
    connect(k_c_zeigen2, &QPushButton::clicked, this, guarded(&Kalender_Form::shiftClicked));
    connect(k_c_zeigen3, &QPushButton::clicked, this, guarded(&Kalender_Form::searchClicked));
    connect(k_c_weniger, &QPushButton::clicked, this, [this] { setEnlarged(false); });
    return m_tools;
}

std::function<void()> Kalender_Form::guarded(void (Kalender_Form::*handler)()) {
    return [this, handler] { ErrorRule::run(this, [this, handler] { (this->*handler)(); }); };
}

void Kalender_Form::setUpEntryBox(QLineEdit* box, int length) {
    limitLength(box, length);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (length + 1) + 12);
    box->installEventFilter(this);
}

void Kalender_Form::showDate(const QDate& date) {
    m_date = date;
    Modul::g_arbeitsdatum = DateText::formatDate(date);
    draw();
}

void Kalender_Form::draw() {
    const QStringList captions = CalendarSheet::captions(m_date);
    for (int cell = 0; cell < CalendarSheet::cellCount; ++cell)
        k_l_tage.at(cell)->setText(captions.at(cell));
    highlight(CalendarSheet::cellOf(m_date));
    k_l_datum_anzeige->setText(CalendarSheet::headerText(m_date));
    const QStringList weeks = CalendarSheet::weekNumbers(m_date);
    for (int row = 0; row < CalendarSheet::rowCount; ++row)
        k_l_kw.at(row)->setText(weeks.at(row));
    const QSignalBlocker month(k_sh_monat);
    const QSignalBlocker year(k_sh_jahr);
    k_sh_monat->setValue(m_date.month());
    k_sh_jahr->setValue(m_date.year());
}

void Kalender_Form::highlight(int cell) {
    if (m_highlighted >= 0) {
        QLabel* previous = k_l_tage.at(m_highlighted);
        setBackground(previous, palette().color(QPalette::Button));
        previous->setFrameShape(QFrame::NoFrame);
    }
    m_highlighted = cell;
    if (cell >= 0) {
        setBackground(k_l_tage.at(cell), Qt::cyan);
        k_l_tage.at(cell)->setFrameShape(QFrame::Box);
    }
}

void Kalender_Form::showOutcome(const CalendarSheet::Outcome& outcome) {
    if (!outcome.message.isEmpty())
        Messages::instance().show(this, outcome.message,
                                  outcome.information ? Messages::Icon::Information : Messages::Icon::None);
    if (outcome.date)
        showDate(*outcome.date);
}

void Kalender_Form::cellPressed(int cell) {
    highlight(-1);
    m_clicked = cell;
    if (const int day = CalendarSheet::dayOfCell(m_date, cell); day > 0)
        showDate(QDate(m_date.year(), m_date.month(), day));
}

void Kalender_Form::cellDoubleClicked(int cell) {
    cellPressed(cell);
    accept();
}

void Kalender_Form::startDrag(int cell) {
    if (CalendarSheet::dayOfCell(m_date, cell) == 0)
        return;
    auto* drag = new QDrag(k_l_tage.at(cell));
    drag->setMimeData(DateDrop::mimeData(Modul::g_arbeitsdatum));
    drag->setPixmap(k_l_tage.at(cell)->grab());
    drag->exec(Qt::CopyAction);
}

void Kalender_Form::monthScrolled(int month) {
    showDate(CalendarSheet::withMonth(m_date, month));
}

void Kalender_Form::yearScrolled(int year) {
    showDate(CalendarSheet::withYear(m_date, year));
}

void Kalender_Form::todayClicked() {
    showDate(today());
}

void Kalender_Form::entryEdited(QLineEdit* box, EntryBox kind) {
    const QString corrected = CalendarSheet::correctedEntry(kind, box->text(), m_date);
    if (corrected != box->text())
        box->setText(corrected);
}

void Kalender_Form::directEntryClicked() {
    const QDate date = CalendarSheet::directEntry(CalendarSheet::numericValue(k_t_tag->text()),
                                                  CalendarSheet::numericValue(k_t_monat->text()),
                                                  CalendarSheet::numericValue(k_t_jahr->text()));
    showDate(date.isValid() ? date : today());
}

void Kalender_Form::shiftClicked() {
    const int count = CalendarSheet::numericValue(k_t_in_vor->text());
    k_t_in_vor->setText(QString::number(count));
    showOutcome(CalendarSheet::shift(m_date, count, k_o_vor->isChecked(), today()));
}

void Kalender_Form::searchClicked() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto outcome =
        CalendarSheet::searchWeekday(m_date, k_k_ausw_tag->currentIndex() + 1, k_k_ausw_monat->currentIndex(),
                                     CalendarSheet::isoWeekday(k_k_ausw_wotag->currentIndex()),
                                     k_o_letztes->isChecked() ? -1 : 1, today());
    QGuiApplication::restoreOverrideCursor();
    showOutcome(outcome);
}

void Kalender_Form::dateDropped() {
    if (const auto days = CalendarSheet::daysBetween(k_l_datdiff_1->text(), k_l_datdiff_2->text()))
        k_l_datdiff->setText(QString::number(*days));
}

void Kalender_Form::setEnlarged(bool enlarged) {
    m_tools->setVisible(enlarged);
    k_c_mehr->setVisible(!enlarged);
    // The two fixed sizes of the window, in the font in use and on the screen it opens on.
    Sizing::fitToScreen(this, Sizing::pixels(enlarged ? QSize(6525, 6350) : QSize(4100, 5450), this));
}

void Kalender_Form::noDateClicked() {
    Modul::g_arbeitsdatum.clear();
    done(NoDate);
}

void Kalender_Form::reject() {
    Modul::g_arbeitsdatum = m_start;
    QDialog::reject();
}

bool Kalender_Form::eventFilter(QObject* watched, QEvent* event) {
    if (auto* day = qobject_cast<QLabel*>(watched); day && k_l_tage.contains(day)) {
        const int cell = int(k_l_tage.indexOf(day));
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton)
                return false;
            m_pressPosition = mouse->position().toPoint();
            ErrorRule::run(this, [this, cell] { cellPressed(cell); });
            return true;
        }
        case QEvent::MouseMove: {
            // The day is dragged once the mouse has moved a little with the button held.
            auto* mouse = static_cast<QMouseEvent*>(event);
            if ((mouse->buttons() & Qt::LeftButton) && cell == m_clicked &&
                (mouse->position().toPoint() - m_pressPosition).manhattanLength() >=
                    QApplication::startDragDistance())
                startDrag(cell);
            return true;
        }
        case QEvent::MouseButtonDblClick:
            ErrorRule::run(this, [this, cell] { cellDoubleClicked(cell); });
            return true;
        default:
            return false;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        // Enter moves on to the next field, as Tab does, instead of closing the calendar.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
        // Clicking or entering a box selects its whole text, so typing replaces it.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
        else if (event->type() == QEvent::MouseButtonRelease)
            box->selectAll();
    }
    return QDialog::eventFilter(watched, event);
}
