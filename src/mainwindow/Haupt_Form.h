#pragma once

#include "DocumentStore.h"
#include "ListQueries.h"

#include <QDate>
#include <QDateTime>
#include <QMainWindow>
#include <QVector>
#include <functional>
#include <memory>

class AlarmCheck;
class DocumentSumsWalk;
class LazyTableModel;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSqlDatabase;
class QTabBar;
class QTableView;
class QTimer;

// The main window: a tabbed browser over the firm's records that stays open for the whole run; every other
// window is opened from here. Closing it ends the program.
class Haupt_Form : public QMainWindow {
    Q_OBJECT
public:
    explicit Haupt_Form(QWidget* parent = nullptr);
    ~Haupt_Form() override;

    // The load step. The screen size is the one of the screen the window opens on.
    void startUp(const QSize& screenSize);
    void startUp();

    // Selects a tab by its number (1 to 9) as a click would; a tab that is not shown is ignored.
    void selectTab(int number);
    int currentTab() const;

    // The list the grids show, for tests and the windows opened from here.
    LazyTableModel& listModel() { return *m_model; }
    // The quick-access note whose button was pressed last (1 to 8).
    int quickNoteNumber() const { return m_quickNote; }

    // The clock the window reads today's date and the time from; tests put their own in place.
    void setClock(std::function<QDateTime()> clock);
    // The minute check of the alarms, run by its timer every 59 seconds.
    void checkAlarms();
    // The list of a day of the week view (0 is Monday).
    LazyTableModel& dayModel(int day) { return *m_dayModels.at(day); }

    // The week view stands in the list's place: the full-text search walks the appointments of every week
    // in the order of the sort choice and shows a record it finds selected in its day.
    bool showsWeek() const;
    ListSql weekSearchList() const;
    // The appointment selected in the week view; 0 when none is.
    qint64 selectedAppointment() const;
    void showInWeek(qint64 appointment);

private:
    // construction
    void buildMenus();
    QWidget* buildSortFrame();
    QWidget* buildStatusFrame();
    QWidget* buildCommandFrame();
    QWidget* buildDocumentFrame();
    QWidget* buildMaintenancePanel();
    QWidget* buildQuickAccessFrame();
    void showQuickNoteCaptions();
    void checkScreen(const QSize& screenSize);

    // lists (Haupt_FormLists.cpp)
    void tabSwitch(int number);
    // Leaves the controls as a tab switch starts them; those the tab shows again keep their state, so that
    // reloading the tab flips nothing on screen.
    void resetForTabSwitch(int number);
    void showAddresses();
    void showCatalogues();
    void showDocuments();
    void toggleExtras();
    void showAppointments();
    void showTasks();
    void showOwnedList(ListKind kind);
    void showQueryResults();
    void catalogueSwitch(int subTab);
    // Fills the sort chooser and selects its first entry; `load` false leaves the list to the caller.
    void fillSortChoices(ListKind kind, bool load = true);
    void sortChoiceClicked(int choice);
    void applySortChoice(bool load = true);
    void showButtonRow(ButtonRow row);
    void searchTermChanged(const QString& text);
    void searchTermLeft();
    void sortListOpening();
    void rowButtonClicked(QPushButton* button, const std::function<ListSql()>& list,
                          const std::function<void()>& appointments);
    void allRecordsClicked();
    void filterBoxClicked(int index);
    void documentBoxClicked(int index);
    void loadList(const ListSql& list, const QList<ColumnSpec>& columns);
    void loadList(const ListSql& list);
    QSqlDatabase& listDatabase() const;
    void listLoaded();
    void loadAppointments();
    void updateCount();
    void updateDocumentSums();
    void showDocumentSums(const DocumentStore::Totals& sums);
    void positionOn(const QString& keyField, const QString& key);
    ListContext context() const;
    DocumentFilter documentFilter() const;
    AppointmentBoxes appointmentBoxes() const;
    void setAppointmentBoxes(const AppointmentBoxes& boxes, const std::array<bool, 8>& enabled);
    // Colours the pressed row button; "A - Z" is cyan while the whole list is shown.
    void colourRowButton(QPushButton* pressed, bool wholeList = true);
    QString keyField() const;

    // commands (Haupt_FormCommands.cpp)
    void command(int index);
    bool openWindow(const QString& className);
    QString editorFor(const QString& aufruf) const;
    QTableView* currentGrid() const;
    bool hasCurrentRecord() const;
    QVariant currentValue(const QString& field) const;
    void afterCommand();
    void showEditedCustomer();
    void recordMenu(const QPoint& position);
    void memoCommand();
    void appointmentLinkClicked();
    void copyCurrentCustomer();
    void fillMissingAddressFields(bool fill);
    void repairOwnerKeys();
    void rowHeightStep(int steps);
    void birthdaysClicked();
    void restoreBackup();

    // week view, calendar sheet and timers (Haupt_FormWeek.cpp)
    QWidget* buildWeekPanel();
    QWidget* buildWeekChooser();
    QWidget* buildCalendarSheet();
    void startTimers();
    QDateTime now() const;
    bool weekView() const;
    void showWeekDays();
    void fillWeek();
    // The days read again after a command; the day clicked keeps its record current.
    void refreshWeek();
    void weekMoved(int days);
    void weekToday();
    void weekCalendar();
    void switchView(bool week);
    void dayClicked(int day);
    void dayAction(int day);
    // Runs a record command in the week view on the day last clicked; false when the table view runs it.
    bool weekCommand(int index);
    void showSheet(const QDate& date);
    void sheetClicked(bool keepPicked);
    void clockTick();

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    LazyTableModel* m_model;
    ListKind m_list = ListKind::Adressen;
    ListKind m_previousList = ListKind::Adressen;
    bool m_previousHadRecord = false;
    AppointmentQuery m_appointments;
    bool m_switching = false;
    DocumentSumsWalk* m_sums; // the document sums of the list last loaded
    QString m_satzaktion;     // what the record menu asked for: "dup", "ändern", "löschen", "memo"
    int m_loadedRowHeight = 0;
    int m_quickNote = 1;

    // menus
    QAction* m_backupAction;

    // tabs and grids
    QTabBar* TabStrip2;
    QTabBar* TabStrip3;
    QTableView* DBGrid1;
    QTableView* DBGrid2;
    QLabel* h_l_akt_db;
    QMenu* db_mnu;

    // sort frame
    QFrame* h_f_sortierung;
    QComboBox* suchbegriff;
    QLabel* m_searchLabel;
    QComboBox* suchname;
    QPushButton* satz_first;
    QFrame* h_p_alpha;
    QFrame* h_p_numerisch;
    QFrame* h_p_monate;
    QFrame* h_p_geschlecht;
    QVector<QPushButton*> alpha;
    QVector<QPushButton*> numerisch;
    QVector<QPushButton*> monate;
    QVector<QPushButton*> geschlecht;

    // status frame
    QLabel* h_l_status;
    QVector<QCheckBox*> Check1;
    QVector<QCheckBox*> Check2;

    // commands
    QFrame* h_f_neu_usw;
    QVector<QPushButton*> db_neu;
    QPushButton* ad_c_termin;
    QPushButton* h_c_inventur;
    QPushButton* Command4;
    QFrame* h_p_zeilenhoehe;
    QSpinBox* UpDown1;

    // documents
    QFrame* h_f_summierung;
    QVector<QRadioButton*> h_o_rechart;
    QComboBox* r_co_jahr;
    QLabel* a_l_matg;
    QLabel* a_l_leig;
    QLabel* a_l_nettog;
    QLabel* a_l_gesg;

    // query results note, maintenance panel, user, end
    QFrame* h_f_abfragehinweis;
    QLabel* m_weekSelection;
    QFrame* h_p_optionen;
    QLabel* h_l_user;
    QVector<QPushButton*> h_c_hot; // the quick-access buttons 1 to 8
    QPushButton* I_c_ende;

    // week view
    QDate m_wochendatum;          // g_wochendatum: a day of the week shown
    int m_wochentagGewaehlt = 99; // g_wochentag_gewaehlt
    bool m_inDayAction = false;   // a day's row is the main list's record for the command running
    std::function<QDateTime()> m_clock;
    std::unique_ptr<AlarmCheck> m_alarms;
    QVector<LazyTableModel*> m_dayModels;
    QFrame* ht_p_woche;
    QLabel* h_l_akt_db_wo;
    QVector<QLabel*> ht_l_wotag;
    QVector<QLabel*> ht_l_datum;
    QVector<QTableView*> DBGrid3;
    QFrame* ht_p_w_ausw;
    QPushButton* ht_c_tabelle;
    QPushButton* ht_c_woche;

    // calendar sheet, clock and timers
    QFrame* Picture3;
    QVector<QLabel*> Label1;
    QLabel* Label2;
    QLabel* k_l_uhrzeit;
    QTimer* k_z_zeit1;
    QTimer* db_z_timer1;
};
