// The main window's week view of the appointments, the small calendar sheet, the clock and the minute check
// of the alarms.
#include "Haupt_Form.h"

#include "AlarmBeep.h"
#include "AlarmCheck.h"
#include "CalendarPicker.h"
#include "CalendarSheet.h"
#include "Controls.h"
#include "Database.h"
#include "DateText.h"
#include "ErrorRule.h"
#include "GridColumns.h"
#include "LazyTableModel.h"
#include "Modul.h"
#include "OrganiserStore.h"
#include "Session.h"
#include "WeekView.h"
#include "WeekViewQueries.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The two values of Modul::g_ansicht that this view writes. weekView tests only against "tabelle",
// so an empty or any other value counts as the week view.
const QString woche = QStringLiteral("woche");
const QString tabelle = QStringLiteral("tabelle");

// Turns the colour into a style-sheet hex text, padded to six lower-case digits: 0xff gives
// "#0000ff" and 0x102030 gives "#102030".
QString colour(unsigned rgb) {
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

// Lists the seven columns of every day grid in the order the grids show them. dayWidths gives
// their widths by the same index, and fillWeek stretches index 1, the keyword.
QList<LazyTableModel::Column> dayColumns() {
    const Qt::Alignment centred = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {{QStringLiteral("t3"), QStringLiteral("Zeit"), {}, centred},
            {QStringLiteral("t1"), QStringLiteral("Termin-Stichwort"), {}, left},
            {QStringLiteral("ad_name1"), QStringLiteral("Adress-Name"), {}, left},
            {QStringLiteral("ad_ort"), QStringLiteral("Adress-Ort"), {}, left},
            {QStringLiteral("t5"), QStringLiteral("beendet"), {}, centred},
            {QStringLiteral("t_memo_jn"), QStringLiteral("Memo"), {}, centred},
            {QStringLiteral("t6"), QStringLiteral("F/P"), {}, centred}};
}

// The keyword stretches; the address name is a little narrower than in the record layout, so that the keyword
// keeps room for its heading on a scaled screen. "beendet" holds the date an appointment was done.
const QList<GridColumns::Width> dayWidths{{800, GridColumns::Kind::Text},  {5500, GridColumns::Kind::Text},
                                          {1700, GridColumns::Kind::Text}, {1300, GridColumns::Kind::Text},
                                          {1050, GridColumns::Kind::Date}, {650, GridColumns::Kind::Text},
                                          {400, GridColumns::Kind::Text}};

constexpr int dayFirstRead = 32;

// What a record command does to a day's appointment.
QString actionOf(int command) {
    // Maps record commands 2 and 3 to the texts that dayAction turns back into command numbers.
    // Every other number, 1 among them, becomes "ändern", which dayAction runs as command 1.
    return command == 2   ? QStringLiteral("löschen")
           : command == 3 ? QStringLiteral("dup")
                          : QStringLiteral("ändern");
}

} // namespace

// Every date and time used by the week view, the sheet, the clock and the alarm check comes from
// here. A clock given to setClock therefore moves them all together.
QDateTime Haupt_Form::now() const {
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

// With an empty function, now() falls back to the system time, because now() tests m_clock before
// calling it.
void Haupt_Form::setClock(std::function<QDateTime()> clock) {
    m_clock = std::move(clock);
}

// The table view is the exception: only the text "tabelle" in Modul::g_ansicht turns the week off.
bool Haupt_Form::weekView() const {
    return Modul::g_ansicht != tabelle;
}

// Builds a heading row, then one row per day holding a label column and a grid. The day models,
// grids, weekday labels and date labels are appended in step, so index i names the same day,
// Monday plus i, in all four lists. fillWeek, refreshWeek, dayAction and showInWeek rely on that.
QWidget* Haupt_Form::buildWeekPanel() {
    ht_p_woche = named(new QFrame(this), QStringLiteral("ht_p_woche"));
    auto* layout = new QVBoxLayout(ht_p_woche);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    h_l_akt_db_wo = named(new QLabel(QStringLiteral("Termine verwalten - Wochenansicht"), ht_p_woche),
                          QStringLiteral("h_l_akt_db_wo"));
    QFont heading = h_l_akt_db_wo->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    h_l_akt_db_wo->setFont(heading);
    ht_c_tabelle =
        button(QStringLiteral("zur Tabellenansicht wechseln"), QStringLiteral("ht_c_tabelle"), ht_p_woche);
    auto* top = new QHBoxLayout;
    top->addWidget(h_l_akt_db_wo, 1);
    top->addWidget(ht_c_tabelle);
    layout->addLayout(top);
    // Leaves the week for the appointment table. switchView stores the choice and shows the tab
    // anew.
    connect(ht_c_tabelle, &QPushButton::clicked, this, [this] { switchView(false); });

    for (int i = 0; i < WeekView::dayCount; ++i) {
        auto* model = new LazyTableModel(this);
        // More rows than a day grid shows on any screen; a longer day is counted on after its first screen.
        model->setFirstRead(dayFirstRead);
        m_dayModels << model;
        // The object name carries the day index, starting with DBGrid3_0 for Monday.
        auto* grid = named(new QTableView(ht_p_woche), QStringLiteral("DBGrid3_%1").arg(i));
        grid->setModel(model);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->verticalHeader()->hide();
        // The days share their columns: Monday's captions head them all, so each day keeps its rows.
        if (i > 0)
            grid->horizontalHeader()->hide();
        // At least one row of every day is seen, whatever the font.
        grid->setMinimumHeight(grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth() + 2 +
                               (i == 0 ? grid->horizontalHeader()->sizeHint().height() : 0));
        GridColumns::setUp(grid);
        grid->horizontalHeader()->setStretchLastSection(false);
        grid->setAccessibleName(QStringLiteral("Termine Tag %1").arg(i + 1));
        // The cells are painted on the viewport, so a grid's mouse events reach the form's event
        // filter through the viewport and not through the grid itself.
        grid->viewport()->installEventFilter(this);
        // A day longer than a page is counted after the first screen; a page that cannot be read is reported.
        connect(model, &LazyTableModel::countKnown, this, [this] {
            // A day's late count matters only while the week is on screen. In the table view the
            // count belongs to the main list and is left alone.
            if (m_list == ListKind::Termine && weekView())
                updateCount();
        });
        connect(model, &LazyTableModel::readFailed, this, [this](int number, const QString& description) {
            ErrorRule::report(this, {number, description});
        });
        // The clicked day is made the chosen one before the menu opens, so the menu's commands act
        // on this grid and not on the day chosen before.
        connect(grid, &QWidget::customContextMenuRequested, this, [this, i](const QPoint& position) {
            dayClicked(i);
            recordMenu(position);
        });
        DBGrid3 << grid;

        auto* weekday = named(new QLabel(ht_p_woche), QStringLiteral("ht_l_wotag_%1").arg(i));
        auto* date = named(new QLabel(ht_p_woche), QStringLiteral("ht_l_datum_%1").arg(i));
        QFont bold = weekday->font();
        bold.setBold(true);
        weekday->setFont(bold);
        date->setFont(bold);
        // The date label never gets narrower than a full date of the form 00.00.0000 plus a space
        // in the bold font, with four pixels to spare.
        date->setMinimumWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 ")) + 4);
        ht_l_wotag << weekday;
        ht_l_datum << date;
        auto* labels = new QVBoxLayout;
        labels->addWidget(weekday);
        labels->addWidget(date);
        labels->addStretch();
        auto* row = new QHBoxLayout;
        row->addLayout(labels);
        row->addWidget(grid, 1);
        layout->addLayout(row, 1);
    }
    return ht_p_woche;
}

// Back, forward, today and calendar each change m_wochendatum and then call selectTab(5). The week
// is always named by any one of its days; WeekView::monday finds its Monday only when the week is
// filled.
QWidget* Haupt_Form::buildWeekChooser() {
    ht_p_w_ausw = named(new QFrame(this), QStringLiteral("ht_p_w_ausw"));
    auto* layout = new QGridLayout(ht_p_w_ausw);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    QPushButton* back = button(QStringLiteral("<-"), QStringLiteral("ht_c_w_zurück"), ht_p_w_ausw);
    back->setToolTip(QStringLiteral("Eine Woche zurück"));
    back->setAccessibleName(QStringLiteral("Eine Woche zurück"));
    QPushButton* forward = button(QStringLiteral("->"), QStringLiteral("ht_c_w_vor"), ht_p_w_ausw);
    forward->setToolTip(QStringLiteral("Eine Woche vor"));
    forward->setAccessibleName(QStringLiteral("Eine Woche vor"));
    QPushButton* today = button(QStringLiteral("Heute"), QStringLiteral("ht_c_w_heute"), ht_p_w_ausw);
    today->setToolTip(QStringLiteral("aktuelle Woche"));
    QPushButton* calendar =
        button(QStringLiteral("Kalender"), QStringLiteral("ht_c_w_kalender"), ht_p_w_ausw);
    calendar->setToolTip(QStringLiteral("Kalender aufrufen"));
    layout->addWidget(back, 0, 0);
    layout->addWidget(forward, 0, 1);
    layout->addWidget(today, 1, 0);
    layout->addWidget(calendar, 1, 1);
    connect(back, &QPushButton::clicked, this, [this] { weekMoved(-7); });
    connect(forward, &QPushButton::clicked, this, [this] { weekMoved(7); });
    connect(today, &QPushButton::clicked, this, &Haupt_Form::weekToday);
    connect(calendar, &QPushButton::clicked, this, &Haupt_Form::weekCalendar);

    ht_c_woche = button(QStringLiteral("zur Wochenansicht wechseln"), QStringLiteral("ht_c_woche"), this);
    connect(ht_c_woche, &QPushButton::clicked, this, [this] { switchView(true); });
    return ht_p_w_ausw;
}

// Builds the clock, the caption and the framed sheet with its four labels. The two timers are only
// created and connected here; startTimers starts them once the alarm check exists.
QWidget* Haupt_Form::buildCalendarSheet() {
    auto* box = new QWidget(this);
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);
    k_l_uhrzeit = named(new QLabel(box), QStringLiteral("k_l_uhrzeit"));
    k_l_uhrzeit->setAlignment(Qt::AlignCenter);
    k_l_uhrzeit->setAccessibleName(QStringLiteral("Uhrzeit"));
    outer->addWidget(k_l_uhrzeit);
    Label2 = named(new QLabel(QStringLiteral("Termine"), box), QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setToolTip(QStringLiteral("Klick öffnet den Kalender"));
    Label2->installEventFilter(this);
    outer->addWidget(Label2);
    Picture3 = named(new QFrame(box), QStringLiteral("Picture3_0"));
    Picture3->setFrameShape(QFrame::Box);
    Picture3->setStyleSheet(QStringLiteral("QFrame#Picture3_0 { background-color: white; }"));
    Picture3->setToolTip(QStringLiteral("Klick öffnet den Kalender"));
    Picture3->installEventFilter(this);
    auto* sheet = new QVBoxLayout(Picture3);
    sheet->setContentsMargins(2, 2, 2, 2);
    sheet->setSpacing(0);
    // Label1 holds the month name, the day of the month, the weekday name and the week label, in
    // that order, as showSheet fills them. The second label is then drawn bold at twice the size.
    for (int i = 0; i < 4; ++i) {
        auto* label = named(new QLabel(Picture3), QStringLiteral("Label1_%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        label->setToolTip(QStringLiteral("Klick öffnet den Kalender"));
        label->installEventFilter(this);
        sheet->addWidget(label);
        Label1 << label;
    }
    QFont day = Label1[1]->font();
    day.setBold(true);
    day.setPointSizeF(day.pointSizeF() * 2);
    Label1[1]->setFont(day);
    outer->addWidget(Picture3);

    k_z_zeit1 = named(new QTimer(this), QStringLiteral("k_z_zeit1"));
    // With a tick every 900 ms, every second gets at least one update, so the seconds shown never
    // jump by two.
    k_z_zeit1->setInterval(900);
    connect(k_z_zeit1, &QTimer::timeout, this, &Haupt_Form::clockTick);
    db_z_timer1 = named(new QTimer(this), QStringLiteral("db_z_timer1"));
    // At 59 seconds the interval is shorter than a minute. While the event loop runs freely, at
    // least one check therefore falls into every clock minute.
    db_z_timer1->setInterval(59000);
    connect(db_z_timer1, &QTimer::timeout, this, &Haupt_Form::checkAlarms);
    return box;
}

// The order matters. The alarm check must exist before db_z_timer1 can fire checkAlarms, and the
// clock and sheet are filled at once so they are not blank until the first tick. The start always
// shows the week holding today.
void Haupt_Form::startTimers() {
    m_alarms = std::make_unique<AlarmCheck>();
    m_wochendatum = now().date();
    Modul::g_ansicht = woche;
    clockTick();
    showSheet(now().date());
    k_z_zeit1->start();
    db_z_timer1->start();
}

void Haupt_Form::clockTick() {
    // Shows a 24-hour time with seconds, such as 09:05:07, in the fixed German locale rather than
    // the system's.
    k_l_uhrzeit->setText(
        QLocale(QLocale::German, QLocale::Germany).toString(now().time(), QStringLiteral("HH:mm:ss")));
}

// Fills the sheet for any date: the month name from CalendarSheet, the day with two digits (the
// 5th shows "05"), the German weekday name and the week label. dayOfWeek counts Monday as 1, as
// QLocale::dayName expects.
void Haupt_Form::showSheet(const QDate& date) {
    const QLocale german(QLocale::German, QLocale::Germany);
    Label1[0]->setText(CalendarSheet::monthName(date.month()));
    Label1[1]->setText(date.toString(QStringLiteral("dd")));
    Label1[2]->setText(german.dayName(date.dayOfWeek()));
    // The week that belongs to the date shown, as the calendar window counts it.
    Label1[3]->setText(CalendarSheet::weekLabel(date));
}

// The picker opens on Modul::g_arbeitsdatum, and that value is read again after it closes. Without
// keepPicked, the sheet and g_arbeitsdatum go back to today whatever was picked. With it, the
// sheet shows the picked date, and a text that does not parse leaves the sheet as it was.
void Haupt_Form::sheetClicked(bool keepPicked) {
    ErrorRule::run(this, [&] {
        CalendarPicker::pick(this, Modul::g_arbeitsdatum);
        const QDate today = now().date();
        if (!keepPicked) {
            showSheet(today);
            Modul::g_arbeitsdatum = DateText::formatDate(today);
            return;
        }
        if (const auto picked = DateText::parse(Modul::g_arbeitsdatum))
            showSheet(picked->date());
    });
}

// Writes each day's weekday and date and colours its labels and grid from WeekView::days, which
// judges each day against today. A style sheet is set only when its text differs, because setting
// one makes Qt polish the widget again. Example: labels 0x000000 highlighted on background
// 0xffff00 give "QLabel { color: #000000; background-color: #ffff00; }"; without highlighting the
// background part is left out.
void Haupt_Form::showWeekDays() {
    const QList<WeekView::Day> days = WeekView::days(m_wochendatum, now().date());
    for (int i = 0; i < days.size(); ++i) {
        const WeekView::Day& day = days.at(i);
        ht_l_wotag[i]->setText(day.weekday);
        ht_l_datum[i]->setText(day.dateText);
        const QString labelSheet =
            QStringLiteral("QLabel { color: %1; %2}")
                .arg(colour(day.labels),
                     day.labelsHighlighted
                         ? QStringLiteral("background-color: %1; ").arg(colour(day.background))
                         : QString());
        for (QLabel* label : {ht_l_wotag[i], ht_l_datum[i]})
            if (label->styleSheet() != labelSheet)
                label->setStyleSheet(labelSheet);
        const QString gridSheet =
            QStringLiteral("QTableView { background-color: %1; }").arg(colour(day.background));
        if (DBGrid3[i]->styleSheet() != gridSheet)
            DBGrid3[i]->setStyleSheet(gridSheet);
    }
    // After new day headers no day counts as chosen. weekCommand then swallows edit, delete and
    // copy until a day is clicked.
    m_wochentagGewaehlt = WeekView::noDay;
    // The day of the last day action is forgotten with the week it was in: a new appointment is proposed on
    // today again, as at the start.
    Modul::g_termindatum = DateText::formatDate(now().date());
}

// Rebuilds the week from m_wochendatum. Each day model gets the day query for Monday plus its
// index, built with the search choice, the boxes and one moment taken once, so all days are read
// against the same time. showWeekDays has already reset the chosen day, and the grids lose their
// selection before updateCount shows the new count.
void Haupt_Form::fillWeek() {
    showWeekDays();
    QSqlDatabase& db = Session::data().db();
    const QDate monday = WeekView::monday(m_wochendatum);
    const int choice = suchbegriff->currentIndex();
    const AppointmentBoxes boxes = appointmentBoxes();
    const QDateTime moment = now();
    for (int i = 0; i < WeekView::dayCount; ++i) {
        LazyTableModel& model = *m_dayModels[i];
        const ListSql day = WeekViewQueries::day(choice, boxes, monday.addDays(i), moment, context());
        // The columns are set once: the grids keep their widths when a day is read again.
        if (model.columnCount() == 0) {
            model.setQuery(db, day, dayColumns());
            GridColumns::applyFixed(DBGrid3[i], dayWidths);
            // The keyword takes the room the other columns leave, so the day's rows need no scroll bar.
            DBGrid3[i]->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        } else {
            // On later reads only the query changes, so the widths and the stretched keyword
            // column set on the first read stay.
            model.setQuery(db, day);
        }
        DBGrid3[i]->clearSelection();
        DBGrid3[i]->setCurrentIndex(QModelIndex());
    }
    updateCount();
    // The other appointments are shown; one whose date is no date is reported.
    try {
        // The date check runs after the grids are filled, and only an AppError is caught. The week
        // therefore stays on screen while the error is reported.
        OrganiserStore::checkAppointmentDates(db, Modul::g_passwort);
    } catch (const AppError& error) {
        ErrorRule::report(this, error);
    }
}

// Reads the same day queries again without moving the week and, unlike fillWeek, keeps the chosen
// day. In that day, the row whose t_nummer equals Modul::g_satznummer becomes current and selected
// again. When the record is no longer in that day, no row is selected.
void Haupt_Form::refreshWeek() {
    for (int i = 0; i < WeekView::dayCount; ++i) {
        m_dayModels[i]->refresh();
        DBGrid3[i]->clearSelection();
        DBGrid3[i]->setCurrentIndex(QModelIndex());
    }
    if (m_wochentagGewaehlt >= 0 && m_wochentagGewaehlt < WeekView::dayCount) {
        const int row = m_dayModels[m_wochentagGewaehlt]->findRow(QStringLiteral("t_nummer"),
                                                                  Modul::g_satznummer.toLongLong());
        if (row >= 0) {
            DBGrid3[m_wochentagGewaehlt]->setCurrentIndex(m_dayModels[m_wochentagGewaehlt]->index(row, 0));
            DBGrid3[m_wochentagGewaehlt]->selectRow(row);
        }
    }
    updateCount();
}

// Moves the week by adding days to whichever of its days m_wochendatum holds: a Wednesday goes to
// the Wednesday seven days before or after. The Monday is worked out only when the week is filled.
void Haupt_Form::weekMoved(int days) {
    m_wochendatum = m_wochendatum.addDays(days);
    selectTab(5);
}

void Haupt_Form::weekToday() {
    // Goes back to the week holding today, as now() gives it, so a clock set through setClock is
    // followed too.
    m_wochendatum = now().date();
    selectTab(5);
}

// The picker opens on the day the week is shown for. A picked text that does not parse as a date
// keeps the week, and selectTab runs in either case. If something inside throws, ErrorRule::run
// takes the exception and selectTab is not reached.
void Haupt_Form::weekCalendar() {
    ErrorRule::run(this, [&] {
        const CalendarPicker::Result picked = CalendarPicker::pick(this, DateText::formatDate(m_wochendatum));
        if (const auto date = DateText::parse(picked.date))
            m_wochendatum = date->date();
        selectTab(5);
    });
}

void Haupt_Form::switchView(bool week) {
    Modul::g_ansicht = week ? woche : tabelle;
    selectTab(5);
}

// Only one day may show a selection, so the other grids lose both their selection and their
// current index. The clicked grid's current row, if any, is selected as a whole row. The index
// must lie within DBGrid3.
void Haupt_Form::dayClicked(int day) {
    for (int i = 0; i < DBGrid3.size(); ++i) {
        if (i == day)
            continue;
        DBGrid3[i]->clearSelection();
        DBGrid3[i]->setCurrentIndex(QModelIndex());
    }
    QTableView* grid = DBGrid3[day];
    if (grid->currentIndex().isValid())
        grid->selectRow(grid->currentIndex().row());
    m_wochentagGewaehlt = day;
}

bool Haupt_Form::showsWeek() const {
    return m_list == ListKind::Termine && weekView();
}

// Returns the appointments of whole weeks for the current search choice and boxes, as
// WeekViewQueries builds them at the time now() gives.
ListSql Haupt_Form::weekSearchList() const {
    return WeekViewQueries::weeks(suchbegriff->currentIndex(), appointmentBoxes(), now(), context());
}

// Zero stands for no appointment: either no day is chosen, or the chosen day has no current row.
qint64 Haupt_Form::selectedAppointment() const {
    if (m_wochentagGewaehlt < 0 || m_wochentagGewaehlt >= WeekView::dayCount)
        return 0;
    const QModelIndex current = DBGrid3[m_wochentagGewaehlt]->currentIndex();
    return current.isValid() ? m_dayModels[m_wochentagGewaehlt]
                                   ->value(current.row(), QStringLiteral("t_nummer"))
                                   .toLongLong()
                             : 0;
}

// Brings the week showing the given appointment on screen. WeekView::dayShowing picks the day from
// the record's t1 and t2 and the current week; with no record or no day, nothing changes. fillWeek
// reads the new week and clears the selection, then the appointment is looked for in its weekday's
// grid, Monday being index 0. If that day's list does not hold it, the week still moves but no row
// is chosen.
void Haupt_Form::showInWeek(qint64 appointment) {
    const std::optional<OrganiserStore::Appointment> found =
        OrganiserStore::appointment(Session::data().db(), appointment, Modul::g_passwort);
    const std::optional<QDate> date =
        found ? WeekView::dayShowing(found->t1, found->t2, m_wochendatum) : std::nullopt;
    if (!date)
        return;
    m_wochendatum = *date;
    fillWeek();
    const int day = date->dayOfWeek() - 1;
    const int row = m_dayModels[day]->findRow(QStringLiteral("t_nummer"), appointment);
    if (row < 0)
        return;
    DBGrid3[day]->setCurrentIndex(m_dayModels[day]->index(row, 0));
    DBGrid3[day]->scrollTo(m_dayModels[day]->index(row, 0));
    dayClicked(day);
}

// Runs the pending record action on the given day. m_satzaktion is used once and reset to
// "ändern", so a later call without a new action edits. Modul::g_termindatum is set to
// WeekView::proposedDate for the day first, so even a new appointment on an empty day has that day
// proposed.
void Haupt_Form::dayAction(int day) {
    ErrorRule::run(this, [&] {
        const QString action = m_satzaktion.isEmpty() ? QStringLiteral("ändern") : m_satzaktion;
        m_satzaktion = QStringLiteral("ändern");
        const QDate date = WeekView::monday(m_wochendatum).addDays(day);
        Modul::g_termindatum = WeekView::proposedDate(date);
        LazyTableModel& model = *m_dayModels[day];
        // An empty day has nothing to edit, delete or copy, so command 0 runs instead, whatever
        // the action was.
        if (model.rowCount() == 0) {
            command(0);
            return;
        }
        const QModelIndex current = DBGrid3[day]->currentIndex();
        // Without a current row, the day's first row is taken.
        const qint64 number =
            model.value(current.isValid() ? current.row() : 0, QStringLiteral("t_nummer")).toLongLong();
        Modul::g_satznummer = QString::number(number);
        // The editors work on the main list: it holds this one appointment.
        loadList(WeekViewQueries::appointment(suchbegriff->currentIndex(), number, now(), context()),
                 listColumns(ListKind::Termine, suchbegriff->currentIndex(), context()));
        // While the command runs, weekCommand declines every call, so a command that comes back
        // through it is handled on the main list. The scope guard clears the flag even when the
        // command throws.
        m_inDayAction = true;
        const auto done = qScopeGuard([this] { m_inDayAction = false; });
        if (action == QStringLiteral("memo"))
            memoCommand();
        else
            command(action == QStringLiteral("löschen") ? 2 : action == QStringLiteral("dup") ? 3 : 1);
    });
}

// Returns true when the week has taken the command. It returns false, leaving the caller to run
// the command on the main list, for any other list, in the table view, during a day action, and
// for an index outside 0 to 3. Example: index 2 on a chosen, non-empty day sets "löschen", and
// dayAction loads that appointment and runs command 2.
bool Haupt_Form::weekCommand(int index) {
    if (m_list != ListKind::Termine || !weekView() || m_inDayAction || index < 0 || index > 3)
        return false;
    if (index == 0) {
        // The editor hands its new appointment back through the main list, which under the week may still
        // hold another tab's rows: it lists the appointments for it, uncounted as nobody sees it.
        loadAppointments();
        m_model->stopCount();
        return false;
    }
    // With no chosen day, or on an empty day, the command is swallowed: the result is true, yet
    // nothing runs.
    if (m_wochentagGewaehlt == WeekView::noDay || m_dayModels[m_wochentagGewaehlt]->rowCount() == 0)
        return true;
    m_satzaktion = actionOf(index);
    dayAction(m_wochentagGewaehlt);
    return true;
}

// Each check reads from OrganiserStore the alarms due at this date and minute for the user and
// hands them to AlarmCheck::take with the moment. take returns the alarms to raise. A read failure
// is reported only on a look that take marks as the first.
void Haupt_Form::checkAlarms() {
    ErrorRule::run(this, [&] {
        const QDateTime moment = now();
        const OrganiserStore::DueAlarms due = OrganiserStore::dueAlarms(Session::data().db(), moment.date(),
                                                                        DateText::formatTime(moment.time()),
                                                                        Modul::g_benutzer, Modul::g_passwort);
        const AlarmCheck::Look look = m_alarms->take(moment, due.due);
        if (due.failure && look.firstLook)
            ErrorRule::report(this, *due.failure);
        if (look.alarms.isEmpty())
            return;
        // An alarm window waits for OK in a loop of its own. Opened from this timer's handler it would hold
        // the timer until then, and every alarm due meanwhile would be lost; opened after it, the check goes
        // on while the window is open. The alarms of one minute come one after the other.
        const auto raise = [this, alarms = look.alarms] {
            // The lambda owns its copy of the alarms, because it runs from the event loop after
            // this call has returned.
            ErrorRule::run(this, [&] {
                for (const AlarmCheck::Alarm& alarm : alarms) {
                    // Every alarm beeps first. Its keyword and text are placed in
                    // Modul::g_alarm_stichwort and g_alarm_text before a window opens, and an
                    // alarm whose signal is neither window only beeps.
                    AlarmBeep::beep(10);
                    Modul::g_alarm_stichwort = alarm.keyword;
                    Modul::g_alarm_text = alarm.text;
                    if (alarm.signal == AlarmCheck::Signal::FirstWindow)
                        openWindow(QStringLiteral("Alarm1_Form"));
                    else if (alarm.signal == AlarmCheck::Signal::SecondWindow)
                        openWindow(QStringLiteral("Alarm2_Form"));
                }
            });
        };
        QMetaObject::invokeMethod(this, raise, Qt::QueuedConnection);
    });
}
