/*
 * Builds the main window and drives it: one tab strip chooses the list, a second chooses the
 * catalogue, and two grids share one LazyTableModel. Around the grids sit a sort frame with rows
 * of letter, digit, month and gender buttons, check boxes that filter the list, the command
 * buttons, document sums, a hidden maintenance panel and the quick-access buttons. The constructor
 * builds the widgets and connects their signals. startUp must follow it, because startUp reads the
 * settings, fills the year box, starts the timers, selects the first tab and then fixes the
 * window's size. eventFilter takes over left clicks on the tab strip and on the calendar and day
 * grids. It also reports when focus leaves the search term and toggles the maintenance panel.
 */
#include "Haupt_Form.h"

#include "AccessibleNames.h"
#include "AlarmCheck.h"
#include "Controls.h"
#include "Database.h"
#include "DocumentSumsWalk.h"
#include "ErrorRule.h"
#include "GridColumns.h"
#include "Hot_form.h"
#include "LazyTableModel.h"
#include "Messages.h"
#include "Modul.h"
#include "Opener.h"
#include "ProgramEnd.h"
#include "QuickNoteStore.h"
#include "Session.h"
#include "Sizing.h"
#include "StartSettings.h"
#include "WindowRegistry.h"
#include "WrappingButton.h"
#include "WrappingTabBar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The window's size in the record layout.
const QSize layoutSize(15150, 10500);
// Tab captions longer than this break into lines.
constexpr int tabLineLength = 20;

// Creates a QFrame under `parent` and gives it its object name through named.
QFrame* frame(const QString& name, QWidget* parent) {
    return named(new QFrame(parent), name);
}

// The up-down control: each arrow press is one step, the number itself means nothing.
class UpDown : public QSpinBox {
public:
    // Called with the step count of each arrow or key press. The spin box's own value never
    // changes, because stepBy does not call the base class.
    std::function<void(int)> stepped;
    using QSpinBox::QSpinBox;
    void stepBy(int steps) override {
        if (stepped)
            stepped(steps);
    }
    // Both arrows stay enabled at all times: no minimum or maximum applies, since the value is
    // never used.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

// The sort chooser: opening its list, by mouse or keyboard, is an event of its own.
class SortChooser : public QComboBox {
public:
    // Runs before the base class opens the popup, so a reload it triggers is done before the list
    // appears.
    std::function<void()> opening;
    using QComboBox::QComboBox;
    void showPopup() override {
        if (opening)
            opening();
        QComboBox::showPopup();
    }
};

// Each grid selects one whole row, cannot be edited, and asks for its context menu through
// customContextMenuRequested, which the constructor connects to recordMenu. Row heights are fixed
// per view rather than fitted to the contents.
QTableView* grid(const QString& name, QWidget* parent) {
    auto* view = named(new QTableView(parent), name);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridColumns::setUp(view);
    // Set after GridColumns::setUp, so this is the setting that holds.
    view->horizontalHeader()->setStretchLastSection(false);
    return view;
}

} // namespace

// Both grids show m_model. The alarm check is owned through unique_ptr, while the model and sums
// walk are owned by this window as QObject children.
Haupt_Form::Haupt_Form(QWidget* parent)
    : QMainWindow(parent)
    , m_model(new LazyTableModel(this))
    , m_sums(new DocumentSumsWalk(this))
    , m_alarms(std::make_unique<AlarmCheck>()) {
    setObjectName(QStringLiteral("Haupt_Form"));
    setWindowTitle(QStringLiteral("Belvorn"));
    // The window gets a fixed size in startUp, so a maximize button would serve no purpose.
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    buildMenus();

    auto* central = new QWidget(this);
    // WrappingTabBar breaks captions longer than 20 characters: "  alle gestellten Rechnungen  "
    // has 30 and so takes two lines.
    TabStrip2 = named<QTabBar>(new WrappingTabBar(tabLineLength, central), QStringLiteral("TabStrip2"));
    for (const char* caption : {"  Kunden  ", "  Artikel  ", "  alle gestellten Rechnungen  ", "  Extras  "})
        TabStrip2->addTab(QString::fromUtf8(caption));
    TabStrip3 = named<QTabBar>(new WrappingTabBar(tabLineLength, central), QStringLiteral("TabStrip3"));
    for (const char* caption :
         {" Artikelpositionen ", " Leistungspositionen ", " Vor-Text, wird vor Rechnungszeilen gedruckt ",
          " Nach-Text, wird nach Rechnungszeilen gedruckt "})
        TabStrip3->addTab(QString::fromUtf8(caption));

    h_l_akt_db = named(new QLabel(central), QStringLiteral("h_l_akt_db"));
    QFont heading = h_l_akt_db->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    h_l_akt_db->setFont(heading);

    DBGrid1 = grid(QStringLiteral("DBGrid1"), central);
    DBGrid2 = grid(QStringLiteral("DBGrid2"), central);
    DBGrid1->setModel(m_model);
    DBGrid2->setModel(m_model);
    // Long lists are counted after their first screen is shown; the articles and services count their plain
    // table instead.
    connect(m_model, &LazyTableModel::countKnown, this, [this] {
        // For Material and Leistung this signal does not update the count.
        if (m_list != ListKind::Material && m_list != ListKind::Leistung)
            updateCount();
    });
    connect(m_model, &LazyTableModel::readFailed, this, [this](int number, const QString& description) {
        ErrorRule::report(this, {number, description});
    });
    connect(m_sums, &DocumentSumsWalk::summed, this, &Haupt_Form::showDocumentSums);
    connect(m_sums, &DocumentSumsWalk::failed, this,
            [this](const AppError& error) { ErrorRule::report(this, error); });
    DBGrid1->setAccessibleName(QStringLiteral("Liste"));
    DBGrid2->setAccessibleName(QStringLiteral("Katalog"));
    m_loadedRowHeight = DBGrid2->verticalHeader()->defaultSectionSize();

    h_f_abfragehinweis = frame(QStringLiteral("h_f_abfragehinweis"), central);
    auto* note = named(new QLabel(h_f_abfragehinweis), QStringLiteral("h_l_abfragehinweis"));
    note->setWordWrap(true);
    (new QVBoxLayout(h_f_abfragehinweis))->addWidget(note);

    h_l_user = named(new QLabel(central), QStringLiteral("h_l_user"));
    I_c_ende = button(QStringLiteral("Beenden"), QStringLiteral("I_c_ende"), central);
    // Escape ends the program through close, which runs closeEvent.
    I_c_ende->setShortcut(QKeySequence(Qt::Key_Escape));
    Command4 = button(QStringLiteral("Geburtstage"), QStringLiteral("Command4"), central);
    Command4->setToolTip(QStringLiteral("Zeigt alle Kunden, für die ein Geburtstag erfaßt wurde"));
    m_weekSelection =
        named(new QLabel(QStringLiteral("Wochenauswahl"), central), QStringLiteral("ht_l_wochenauswahl"));
    m_weekSelection->installEventFilter(this);

    auto* side = new QVBoxLayout;
    side->addWidget(h_l_user);
    side->addWidget(buildCalendarSheet());
    side->addWidget(m_weekSelection);
    side->addWidget(buildWeekChooser());
    side->addWidget(buildMaintenancePanel());
    side->addStretch();
    side->addWidget(buildQuickAccessFrame());
    side->addWidget(Command4);
    side->addWidget(I_c_ende);
    auto* listArea = new QVBoxLayout;
    listArea->addWidget(buildSortFrame());
    listArea->addWidget(TabStrip3);
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(h_l_akt_db, 1);
    headingRow->addWidget(ht_c_woche);
    listArea->addLayout(headingRow);
    listArea->addWidget(h_f_abfragehinweis);
    listArea->addWidget(DBGrid1, 1);
    listArea->addWidget(DBGrid2, 1);
    listArea->addWidget(buildWeekPanel(), 1);
    listArea->addWidget(buildDocumentFrame());
    listArea->addWidget(buildStatusFrame());
    listArea->addWidget(buildCommandFrame());
    auto* body = new QHBoxLayout;
    body->addLayout(listArea, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(TabStrip2);
    layout->addLayout(body, 1);
    setCentralWidget(central);
    AccessibleNames::fromLabels(this);
    // Set after fromLabels, so this name replaces the one taken from a label.
    suchname->setAccessibleName(QStringLiteral("Suchbegriff"));

    // A change of tab runs the switch; a click on the tab already selected runs it again.
    connect(TabStrip2, &QTabBar::currentChanged, this, [this](int index) {
        // m_switching suppresses the signal while the switch itself changes the tab. An index of
        // -1 means no tab is current. tabSwitch counts tabs from 1.
        if (!m_switching && index >= 0)
            ErrorRule::run(this, [&] { tabSwitch(index + 1); });
    });
    // A click selects its tab through the switch itself, also on the tab already selected; left to the tab
    // bar, the click would end on whichever tab lies under the pointer once "Extras" has added its tabs.
    TabStrip2->installEventFilter(this);
    connect(TabStrip3, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_switching && index >= 0)
            ErrorRule::run(this, [&] { catalogueSwitch(index + 1); });
    });
    // Enter runs the default command, as a default button of a dialog would.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, [this] {
            // click() runs the same command(1) connection as a mouse click on the button.
            if (db_neu[1]->isVisible() && db_neu[1]->isEnabled())
                db_neu[1]->click();
        });
    }
    for (QTableView* view : {DBGrid1, DBGrid2}) {
        // A double click runs command 1, the same command as db_neu[1], Enter and "Datensatz
        // anzeigen/bearbeiten".
        connect(view, &QTableView::doubleClicked, this, [this] { command(1); });
        connect(view, &QWidget::customContextMenuRequested, this, &Haupt_Form::recordMenu);
    }
    connect(I_c_ende, &QPushButton::clicked, this, &QWidget::close);
    connect(Command4, &QPushButton::clicked, this, &Haupt_Form::birthdaysClicked);
}

Haupt_Form::~Haupt_Form() {
    // Runs while this object is still whole, before QWidget's destructor deletes the children.
    disconnectChildren(this);
}

void Haupt_Form::buildMenus() {
    QMenu* datei = menuBar()->addMenu(QStringLiteral("  Datei  "));
    datei->setObjectName(QStringLiteral("mnu_datei"));
    connect(datei->addAction(QStringLiteral("Programm beenden")), &QAction::triggered, this, &QWidget::close);

    QMenu* datenbank = menuBar()->addMenu(QStringLiteral("  Datenbank  "));
    datenbank->setObjectName(QStringLiteral("mnu_datenbank"));
    // Kept as a member so that startUp can hide it when g_mehrplatz is "ja".
    m_backupAction = datenbank->addAction(QStringLiteral("Sicherheitskopie erstellen..."));
    connect(m_backupAction, &QAction::triggered, this, [this] { openWindow(QStringLiteral("Siko_Form")); });
    QAction* restore = datenbank->addAction(QStringLiteral("Sicherheitskopie zurückspielen..."));
    restore->setObjectName(QStringLiteral("mnu_zurueckspielen"));
    connect(restore, &QAction::triggered, this, &Haupt_Form::restoreBackup);
    connect(datenbank->addAction(QStringLiteral("Datenbank überprüfen...")), &QAction::triggered, this,
            [this] { openWindow(QStringLiteral("Abgleich_Form")); });
    connect(datenbank->addAction(QStringLiteral("Mehrplatzbetrieb verwalten ...")), &QAction::triggered, this,
            [this] { openWindow(QStringLiteral("Mehrplatz_Form")); });

    QMenu* optionen = menuBar()->addMenu(QStringLiteral("  Optionen  "));
    optionen->setObjectName(QStringLiteral("mnu_optionen"));
    connect(optionen->addAction(QStringLiteral("Einstellungen verwalten...")), &QAction::triggered, this,
            [this] { openWindow(QStringLiteral("Optionen_Form")); });
    connect(optionen->addAction(QStringLiteral("Benutzer verwalten...")), &QAction::triggered, this, [this] {
        // The owner key is compared after openWindow returns. The list is reloaded only if the key
        // changed.
        const QString ownerKey = Modul::g_passwort;
        openWindow(QStringLiteral("Benutzer_Form"));
        // The list was read under the old owner key; the user's own records now carry the new one.
        if (Modul::g_passwort != ownerKey)
            selectTab(TabStrip2->currentIndex() + 1);
    });

    // Menus without items open their window directly.
    for (const auto& [caption, window] : {std::pair{"  Info, Kontakt, Bestellformular  ", "Info_Form"},
                                          {"  weitere Produkte  ", "Produkte_Form"},
                                          {"  kurze Einführung  ", "Einfuehrung_Form"}}) {
        QAction* action = menuBar()->addAction(QString::fromUtf8(caption));
        // Each action's object name is "mnu_" followed by its window name, for example
        // "mnu_Info_Form".
        action->setObjectName(QStringLiteral("mnu_") + QString::fromLatin1(window));
        const QString name = QString::fromLatin1(window);
        connect(action, &QAction::triggered, this, [this, name] { openWindow(name); });
    }

    db_mnu = new QMenu(QStringLiteral("Datenbanktabelle"), this);
    db_mnu->setObjectName(QStringLiteral("db_mnu"));
    // Maps menu entries to command buttons: 0 is new, 3 is duplicate, 1 is show or edit, 2 is
    // delete. An empty action text leaves m_satzaktion as it was, which is the case for "new".
    const auto item = [this](const char* caption, const char* name, const char* action, int commandIndex) {
        QAction* a = db_mnu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        const QString satzaktion = QString::fromUtf8(action);
        connect(a, &QAction::triggered, this, [this, satzaktion, commandIndex] {
            if (!satzaktion.isEmpty())
                m_satzaktion = satzaktion;
            command(commandIndex);
        });
    };
    item("Neuen Datensatz hinzufügen", "mnu_neu", "", 0);
    item("Datensatz duplizieren", "mnu_dup", "dup", 3);
    item("Datensatz anzeigen/bearbeiten", "mnu_aendern", "ändern", 1);
    item("Datensatz löschen", "mnu_loeschen", "löschen", 2);
    QAction* memo = db_mnu->addAction(QStringLiteral("Memo anzeigen/bearbeiten"));
    memo->setObjectName(QStringLiteral("mnu_memo"));
    connect(memo, &QAction::triggered, this, &Haupt_Form::memoCommand);
}

QWidget* Haupt_Form::buildSortFrame() {
    h_f_sortierung = frame(QStringLiteral("h_f_sortierung"), this);
    auto* sortChooser = named(new SortChooser(h_f_sortierung), QStringLiteral("suchbegriff"));
    // Every opening of the sort list, whether by mouse or keyboard, first runs sortListOpening.
    sortChooser->opening = [this] { sortListOpening(); };
    suchbegriff = sortChooser;
    suchbegriff->setToolTip(QStringLiteral("Auswahl des Feldes, nachdem sortiert werden soll"));
    suchname = named(new QComboBox(h_f_sortierung), QStringLiteral("suchname"));
    suchname->setEditable(true);
    // NoInsert keeps a typed term out of the box's list of entries.
    suchname->setInsertPolicy(QComboBox::NoInsert);
    suchname->setToolTip(QStringLiteral("Eingabe oder Auswahl des gesuchten Begriffs"));
    // Wide enough for about 24 characters of the box's font.
    suchname->setMinimumWidth(Sizing::textWidth(24, suchname));
    // The entry line's focus proxy is the box: leaving the search term shows on the box only.
    suchname->installEventFilter(this);
    satz_first = button(QStringLiteral("A - Z"), QStringLiteral("satz_first"), h_f_sortierung);
    satz_first->setToolTip(QStringLiteral("Anzeige aller Datensätze"));

    // Builds one row of buttons named buttonName_i, for example "alpha_0" for A or "numerisch_9"
    // for 9. Each button is at least as wide as its caption plus 8 pixels, and at least 300 layout
    // units converted by Sizing::pixels.
    const auto row = [this](const QString& name, QVector<QPushButton*>& buttons, const QStringList& captions,
                            const QString& buttonName) {
        QFrame* box = frame(name, h_f_sortierung);
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(1);
        for (int i = 0; i < captions.size(); ++i) {
            QPushButton* b = button(captions.at(i), buttonName + QLatin1Char('_') + QString::number(i), box);
            b->setMinimumWidth(
                qMax(b->fontMetrics().horizontalAdvance(captions.at(i)) + 8, Sizing::pixels(300, b)));
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            b->setFixedHeight(qMax(Sizing::pixels(440, b), b->minimumSizeHint().height()));
            layout->addWidget(b);
            buttons << b;
        }
        return box;
    };
    QStringList letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters << QString(QLatin1Char(c));
    QStringList digits;
    for (int d = 0; d <= 9; ++d)
        digits << QString::number(d);
    h_p_alpha = row(QStringLiteral("h_p_alpha"), alpha, letters, QStringLiteral("alpha"));
    h_p_numerisch = row(QStringLiteral("h_p_numerisch"), numerisch, digits, QStringLiteral("numerisch"));
    h_p_monate =
        row(QStringLiteral("h_p_monate"), monate,
            {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mär"), QStringLiteral("April"),
             QStringLiteral("Mai"), QStringLiteral("Juni"), QStringLiteral("Juli"), QStringLiteral("Aug"),
             QStringLiteral("Sep"), QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")},
            QStringLiteral("monate"));
    h_p_geschlecht =
        row(QStringLiteral("h_p_geschlecht"), geschlecht,
            {QStringLiteral("weiblich"), QStringLiteral("männlich")}, QStringLiteral("geschlecht"));
    // One row at a time, the letters first.
    for (QFrame* other : {h_p_numerisch, h_p_monate, h_p_geschlecht})
        other->hide();

    auto* grid = new QGridLayout(h_f_sortierung);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* sortLabel = new QLabel(QStringLiteral("Tabelle sortieren nach:"), h_f_sortierung);
    sortLabel->setBuddy(suchbegriff);
    grid->addWidget(sortLabel, 0, 0);
    grid->addWidget(suchbegriff, 0, 1);
    m_searchLabel = new QLabel(QStringLiteral("Suchbegriff:"), h_f_sortierung);
    m_searchLabel->setBuddy(suchname);
    grid->addWidget(m_searchLabel, 0, 2);
    grid->addWidget(suchname, 0, 3);
    QPushButton* search = button(QStringLiteral("Suchen"), QStringLiteral("h_c_suche"), h_f_sortierung);
    search->setToolTip(QStringLiteral("Volltextsuche über alle Felder"));
    grid->addWidget(search, 0, 4, Qt::AlignLeft);
    grid->setColumnStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(satz_first);
    for (QFrame* box : {h_p_alpha, h_p_numerisch, h_p_monate, h_p_geschlecht})
        buttons->addWidget(box, 1);
    // The button rows span all five columns of the grid's second row, below the sort and search
    // controls.
    grid->addLayout(buttons, 1, 0, 1, 5);

    // activated is emitted only on a user's choice, never when the code sets the index.
    connect(suchbegriff, &QComboBox::activated, this, [this](int choice) { sortChoiceClicked(choice); });
    // textEdited is emitted only when the user types, not when the code sets the text.
    connect(suchname->lineEdit(), &QLineEdit::textEdited, this, &Haupt_Form::searchTermChanged);
    connect(suchname, &QComboBox::activated, this,
            [this](int) { searchTermChanged(suchname->currentText()); });
    connect(satz_first, &QPushButton::clicked, this, &Haupt_Form::allRecordsClicked);
    connect(search, &QPushButton::clicked, this, [this] {
        // The search walks the whole list from its first record; one search window at a time.
        allRecordsClicked();
        // An open search window is raised and activated instead of a second one being created.
        if (auto* open = findChild<QDialog*>(QStringLiteral("Frage_Form"))) {
            open->raise();
            open->activateWindow();
            return;
        }
        std::unique_ptr<QDialog> window = WindowRegistry::create(QStringLiteral("Frage_Form"), this);
        // create gives no window for a name it does not know, and then nothing opens.
        if (!window)
            return;
        // The window deletes itself on close, which is why release hands ownership over.
        window->setAttribute(Qt::WA_DeleteOnClose);
        Opener::instance().show(*window.release());
    });
    // Letters and digits both filter by prefix, the button's caption. The second function builds
    // the same filter for the appointments.
    for (QPushButton* b : alpha + numerisch) {
        connect(b, &QPushButton::clicked, this, [this, b] {
            rowButtonClicked(
                b,
                [this, b] {
                    return prefixList(m_list, suchbegriff->currentIndex(), b->text(), PrefixFrom::Button,
                                      context());
                },
                [this, b] {
                    appointmentPrefix(m_appointments, suchbegriff->currentIndex(), b->text(),
                                      PrefixFrom::Button, context());
                });
        });
    }
    for (int i = 0; i < monate.size(); ++i) {
        QPushButton* b = monate.at(i);
        connect(b, &QPushButton::clicked, this, [this, b, i] {
            rowButtonClicked(
                b, [this, i] { return monthList(m_list, suchbegriff->currentIndex(), i + 1, context()); },
                [this, i] {
                    appointmentMonth(m_appointments, suchbegriff->currentIndex(), i + 1, context());
                });
        });
    }
    for (QPushButton* b : geschlecht)
        connect(b, &QPushButton::clicked, this, [this, b] {
            // The gender row has no appointment form, so an empty function is passed in its place.
            rowButtonClicked(b, [this, b] { return genderList(b->text(), context()); }, {});
        });
    return h_f_sortierung;
}

QWidget* Haupt_Form::buildStatusFrame() {
    QFrame* status = frame(QStringLiteral("h_f_version_status"), this);
    h_l_status = named(new QLabel(status), QStringLiteral("h_l_status"));
    // The filter boxes in two rows, so that the appointments' six fit beside the count on a narrow screen.
    auto* layout = new QHBoxLayout(status);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(h_l_status, 1);
    auto* boxes = new QGridLayout;
    boxes->setVerticalSpacing(0);
    layout->addLayout(boxes);
    // The eight boxes fill two rows of four: box i sits in row i / 4, column i % 4, so "HEUTE", at
    // index 6, is in row 1, column 2. The first four start ticked.
    const QStringList first{QStringLiteral("Firma"),      QStringLiteral("Privat"),
                            QStringLiteral("erledigte"),  QStringLiteral("unerledigte"),
                            QStringLiteral("zukünftige"), QStringLiteral("überfällige"),
                            QStringLiteral("HEUTE"),      QStringLiteral("morgen")};
    for (int i = 0; i < first.size(); ++i) {
        auto* box = named(new QCheckBox(first.at(i), status), QStringLiteral("Check1_%1").arg(i));
        box->setChecked(i < 4);
        connect(box, &QCheckBox::clicked, this, [this, i] { filterBoxClicked(i); });
        boxes->addWidget(box, i / 4, i % 4);
        Check1 << box;
    }
    // The document boxes sit in row 0, columns 4 to 7, to the right of the first group, and start
    // unticked.
    const QStringList second{QStringLiteral("gedruckte"), QStringLiteral("nicht gedruckte"),
                             QStringLiteral("bezahlte"), QStringLiteral("nicht bezahlte")};
    for (int i = 0; i < second.size(); ++i) {
        auto* box = named(new QCheckBox(second.at(i), status), QStringLiteral("Check2_%1").arg(i));
        connect(box, &QCheckBox::clicked, this, [this, i] { documentBoxClicked(i); });
        boxes->addWidget(box, 0, 4 + i);
        Check2 << box;
    }
    return status;
}

QWidget* Haupt_Form::buildCommandFrame() {
    h_f_neu_usw = frame(QStringLiteral("h_f_neu_usw"), this);
    auto* layout = new QHBoxLayout(h_f_neu_usw);
    layout->setContentsMargins(0, 0, 0, 0);
    // Five buttons, db_neu_0 to db_neu_4, each running command with its own index. Index 1 is the
    // default command.
    for (int i = 0; i < 5; ++i) {
        QPushButton* b =
            named<QPushButton>(new WrappingButton(h_f_neu_usw), QStringLiteral("db_neu_%1").arg(i));
        b->setAutoDefault(false);
        b->setMinimumHeight(44);
        connect(b, &QPushButton::clicked, this, [this, i] { command(i); });
        layout->addWidget(b);
        db_neu << b;
    }
    db_neu[1]->setDefault(true);
    db_neu[4]->setText(QStringLiteral("Rechnungs- auswertungen drucken"));

    // Its caption is long and changes; it wraps like the command buttons.
    ad_c_termin = named<QPushButton>(new WrappingButton(h_f_neu_usw), QStringLiteral("ad_c_termin"));
    ad_c_termin->setAutoDefault(false);
    h_c_inventur = named<QPushButton>(new WrappingButton(h_f_neu_usw), QStringLiteral("h_c_inventur"));
    h_c_inventur->setText(QStringLiteral("Inventurliste drucken"));
    h_c_inventur->setAutoDefault(false);
    layout->addWidget(ad_c_termin);
    layout->addWidget(h_c_inventur);
    connect(ad_c_termin, &QPushButton::clicked, this, &Haupt_Form::appointmentLinkClicked);
    connect(h_c_inventur, &QPushButton::clicked, this,
            [this] { openWindow(QStringLiteral("Inventur_Form")); });

    // The object name keeps the "ö", while the member name spells it "oe".
    h_p_zeilenhoehe = frame(QStringLiteral("h_p_zeilenhöhe"), h_f_neu_usw);
    // The label above its arrows: the command row shares its width with the quick-access column.
    auto* rowHeight = new QVBoxLayout(h_p_zeilenhoehe);
    rowHeight->setContentsMargins(0, 0, 0, 0);
    auto* rowHeightLabel = new QLabel(QStringLiteral("Zeilenhöhe:"), h_p_zeilenhoehe);
    rowHeight->addWidget(rowHeightLabel);
    auto* upDown = new UpDown(h_p_zeilenhoehe);
    // Each press passes its step count to rowHeightStep, +1 up and −1 down, or more for a larger
    // step.
    upDown->stepped = [this](int steps) { rowHeightStep(steps); };
    UpDown1 = named<QSpinBox>(upDown, QStringLiteral("UpDown1"));
    UpDown1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // One font height plus 6 pixels wide, so that only the arrows show.
    UpDown1->setFixedWidth(UpDown1->fontMetrics().height() + 6);
    rowHeightLabel->setBuddy(UpDown1);
    rowHeight->addWidget(UpDown1, 0, Qt::AlignHCenter);
    layout->addWidget(h_p_zeilenhoehe);
    return h_f_neu_usw;
}

QWidget* Haupt_Form::buildDocumentFrame() {
    h_f_summierung = frame(QStringLiteral("h_f_summierung"), this);
    // The document kind and year above, the sums below, so that both fit a narrow screen.
    auto* rows = new QVBoxLayout(h_f_summierung);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QHBoxLayout;
    auto* sums = new QHBoxLayout;
    rows->addLayout(layout);
    rows->addLayout(sums);
    auto* kinds = new QButtonGroup(h_f_summierung);
    const QStringList captions{QStringLiteral("Angebote"), QStringLiteral("Aufträge"),
                               QStringLiteral("Rechnungen")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* option =
            named(new QRadioButton(captions.at(i), h_f_summierung), QStringLiteral("h_o_rechart_%1").arg(i));
        kinds->addButton(option, i);
        layout->addWidget(option);
        h_o_rechart << option;
    }
    // Invoices are the kind selected at start.
    h_o_rechart[2]->setChecked(true);
    r_co_jahr = named(new QComboBox(h_f_summierung), QStringLiteral("r_co_jahr"));
    r_co_jahr->setAccessibleName(QStringLiteral("Jahr"));
    layout->addWidget(r_co_jahr);
    layout->addStretch();
    sums->addStretch();
    sums->addWidget(new QLabel(QStringLiteral("Summierung:"), h_f_summierung));
    for (const auto& [label, name] : {std::pair{&a_l_matg, "a_l_matg"},
                                      {&a_l_leig, "a_l_leig"},
                                      {&a_l_nettog, "a_l_nettog"},
                                      {&a_l_gesg, "a_l_gesg"}}) {
        *label = named(new QLabel(h_f_summierung), QString::fromLatin1(name));
        (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*label)->setMinimumWidth(Sizing::pixels(1500, *label));
        sums->addWidget(*label);
    }
    // Changing the kind or the year reloads tab 3 (counted from 1), the list of issued documents.
    connect(kinds, &QButtonGroup::idClicked, this,
            [this](int) { ErrorRule::run(this, [&] { tabSwitch(3); }); });
    connect(r_co_jahr, &QComboBox::activated, this,
            [this](int) { ErrorRule::run(this, [&] { tabSwitch(3); }); });
    return h_f_summierung;
}

QWidget* Haupt_Form::buildMaintenancePanel() {
    h_p_optionen = frame(QStringLiteral("h_p_optionen"), this);
    auto* layout = new QVBoxLayout(h_p_optionen);
    // The dots of the version become spaces: "1.2.3" shows as "Version:  1 2 3", with two spaces
    // after the colon, because each part adds a space in front.
    const QStringList version = QStringLiteral(BELVORN_VERSION).split(QLatin1Char('.'));
    QString text = QStringLiteral("Version: ");
    for (const QString& part : version)
        text += QLatin1Char(' ') + part;
    layout->addWidget(named(new QLabel(text, h_p_optionen), QStringLiteral("Version")));
    QPushButton* fill =
        button(QStringLiteral("alle felder mit x1x füllen"), QStringLiteral("h_c_x1x_fuellen"), h_p_optionen);
    QPushButton* clear =
        button(QStringLiteral("alle x1x wieder löschen"), QStringLiteral("h_c_x1x_loeschen"), h_p_optionen);
    QPushButton* keys =
        button(QStringLiteral("password-feld ändern"), QStringLiteral("h_c_password"), h_p_optionen);
    for (QPushButton* b : {fill, clear, keys})
        layout->addWidget(b);
    // The same method fills the fields (true) or clears them again (false).
    connect(fill, &QPushButton::clicked, this, [this] { fillMissingAddressFields(true); });
    connect(clear, &QPushButton::clicked, this, [this] { fillMissingAddressFields(false); });
    connect(keys, &QPushButton::clicked, this, &Haupt_Form::repairOwnerKeys);
    // Hidden at start. A double click on the week selection label shows or hides it, as handled in
    // eventFilter.
    h_p_optionen->hide();
    return h_p_optionen;
}

QWidget* Haupt_Form::buildQuickAccessFrame() {
    auto* box =
        named(new QGroupBox(QStringLiteral("Schnellzugriff"), this), QStringLiteral("h_f_schnellzugriff"));
    // The column beside the list is narrow: a line above the buttons instead of a box around them.
    box->setFlat(true);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // Buttons are numbered from 1 to noteCount. m_quickNote holds the clicked number while
    // Hot_form is opened.
    for (int n = 1; n <= QuickNoteStore::noteCount; ++n) {
        QPushButton* b = button(QString(), QStringLiteral("h_c_hot%1").arg(n), box);
        b->setToolTip(
            QStringLiteral("Wichtige Informationen können hier schnell eingegeben und abgerufen werden"));
        b->setAccessibleName(QStringLiteral("Schnellzugriff %1").arg(n));
        connect(b, &QPushButton::clicked, this, [this, n] {
            m_quickNote = n;
            openWindow(QStringLiteral("Hot_form"));
        });
        layout->addWidget(b);
        h_c_hot << b;
    }
    return box;
}

void Haupt_Form::showQuickNoteCaptions() {
    const QMap<int, QString> captions = QuickNoteStore::captions(Session::data().db());
    // Button n - 1 shows the caption of note n. A note without a stored caption gets the empty
    // QString that QMap::value returns.
    for (int n = 1; n <= h_c_hot.size(); ++n)
        h_c_hot[n - 1]->setText(Hot_form::buttonText(captions.value(n)));
}

void Haupt_Form::startUp() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 1024 by 768 is assumed: the window moves to the corner and no
    // warning is shown.
    startUp(screen ? screen->size() : QSize(1024, 768));
}

void Haupt_Form::startUp(const QSize& screenSize) {
    // Errors inside are reported by ErrorRule::run. The fixed size below is applied even when one
    // occurs.
    ErrorRule::run(this, [&] {
        checkScreen(screenSize);
        StartSettings::beginRun();
        h_l_user->setText(Modul::g_benutzer);
        m_backupAction->setVisible(Modul::g_mehrplatz != QLatin1String("ja"));
        StartSettings::read(Session::data().db());
        // The appointment query starts with choice 0, no filter values, and the current time.
        m_appointments = appointmentChoice(0, {}, false, QDateTime::currentDateTime(), context()).query;
        r_co_jahr->clear();
        for (int year = 1990; year <= 2040; ++year)
            r_co_jahr->addItem(QString::number(year));
        // Adding the first item to the emptied box makes it current, so if the year lay outside
        // 1990 to 2040 the box would stay on 1990.
        r_co_jahr->setCurrentText(QString::number(QDate::currentDate().year()));
        startTimers();
        // The settings offer only the first four tabs; the fourth stands for the extra tabs shown.
        selectTab(qBound(1, Modul::g_starttab, 4));
        showQuickNoteCaptions();
    });
    // A fixed size, from the record layout in the font in use, on the screen the window opens on.
    Sizing::fitToScreen(this, Sizing::pixels(layoutSize, this));
}

void Haupt_Form::checkScreen(const QSize& screenSize) {
    // For example, 1024x600 is too small, so the window is moved to the corner and a warning is
    // shown. 1024x900 is exactly 1024 wide, so the window is only moved. 1280x1024 triggers
    // neither.
    const bool tooSmall = screenSize.width() < 1024 || screenSize.height() < 768;
    if (tooSmall || screenSize.width() == 1024 || screenSize.height() == 768)
        move(0, 0);
    if (tooSmall)
        Messages::instance().show(
            this, QStringLiteral("ACHTUNG!\nDer Belvorn erfordert eine Bildschirmauflösung von "
                                 "mindestens 1024x768 Pixel!"));
}

void Haupt_Form::closeEvent(QCloseEvent* event) {
    // The end of the program is requested before the base class handles the close.
    ProgramEnd::request();
    QMainWindow::closeEvent(event);
}

void Haupt_Form::sortListOpening() {
    // Unticking "HEUTE" counts as a click on the box: the appointments load again without the date filter.
    const bool filtered = Check1[6]->isChecked();
    // setChecked does not emit clicked, so the filter runs explicitly, and only when the box was
    // ticked and the appointments are shown.
    Check1[6]->setChecked(false);
    if (filtered && m_list == ListKind::Termine)
        filterBoxClicked(6);
}

bool Haupt_Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TabStrip2 &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
         event->type() == QEvent::MouseButtonRelease)) {
        // Every left press, release and double click on the tab strip is taken here and returns
        // true, so the bar never handles them itself. Other buttons pass through.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // Only a press selects a tab. A press on a disabled strip, or off any tab (tabAt gives
        // -1), is still taken but selects nothing.
        if (event->type() == QEvent::MouseButtonPress && TabStrip2->isEnabled())
            if (const int index = TabStrip2->tabAt(mouse->position().toPoint()); index >= 0)
                selectTab(index + 1);
        return true;
    }
    // Opening the box's dropdown gives PopupFocusReason, which does not count as leaving the
    // search term.
    if (watched == suchname && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        searchTermLeft();
    else if (watched == m_weekSelection && event->type() == QEvent::MouseButtonDblClick)
        h_p_optionen->setVisible(!h_p_optionen->isVisible());
    else if (event->type() == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
             (watched == Picture3 || Label1.contains(qobject_cast<QLabel*>(watched)) || watched == Label2))
        sheetClicked(watched == Label2);
    // Each day grid is watched through its viewport, where the mouse events arrive.
    for (int day = 0; day < DBGrid3.size(); ++day) {
        if (watched != DBGrid3[day]->viewport())
            continue;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
            dayClicked(day);
        else if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) {
            // A double click selects the day first, then runs its action, and is taken so that the
            // grid does not handle it as well.
            dayClicked(day);
            dayAction(day);
            return true;
        }
    }
    // Every other event goes on to the base class, including those the branches above only looked
    // at.
    return QMainWindow::eventFilter(watched, event);
}
