#pragma once

#include "OrganiserStore.h"

#include <QDialog>
#include <QVector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The appointment editor: one appointment of the main window's list, new, changed, deleted or copied
// (g_bearbeitungsart), with its alarm, its owner and its link with an address. It hands the link's state
// back to the main window in the shared variables and leaves the main list on the appointment.
class Termine_Form : public QDialog {
    Q_OBJECT
public:
    explicit Termine_Form(QWidget* parent = nullptr);
    ~Termine_Form() override;

    // False when the window closed at once because the list had no appointment for the action.
    bool usable() const { return m_usable; }

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // construction (Termine_Form.cpp)
    QWidget* buildKeywordRow();
    QWidget* buildDateFrame();
    QWidget* buildOwnerFrame();
    QWidget* buildLinkFrame();
    QWidget* buildBottomRow();
    QComboBox* timeBox(const char* name, bool hours);

    // opening (Termine_FormOpening.cpp)
    void open();
    void fillLists();
    std::optional<qint64> currentAppointment() const;
    void openNew();
    void openExisting(const OrganiserStore::Appointment& stored);
    void showFields(const OrganiserStore::Appointment& stored);
    void showLinkTexts(const QStringList& texts);
    void showJoinedAddress(const OrganiserStore::Appointment& stored, bool firstName);
    void showStamps(const QString& created, const QString& changed, const QString& user);
    void setDateLabel(const QString& date);
    void checkStoredDates(const OrganiserStore::Appointment& stored);

    // commands (Termine_FormCommands.cpp)
    void okClicked();
    void cancelClicked();
    void linkClicked();
    void memoClicked();
    void addKeywordClicked();
    void removeChosenKeyword();
    void dateClicked(QLabel* label);
    void hourChanged(QComboBox* box, QComboBox* alarm);
    void minuteChanged(QComboBox* box, QComboBox* alarm);
    void noAlarmToggled(bool checked);
    void notDoneToggled(bool checked);
    void firmOrPrivateChanged();
    void ownerChosen();
    // The row as the fields give it; false after the message when the owner cannot be given yet.
    bool fields(OrganiserStore::Appointment& row);
    // Saves the row; 0 when another workstation deleted it meanwhile and the user chose not to store it
    // again.
    qint64 write(const OrganiserStore::Appointment& row);
    // Closes after such a "Nein", as after OK.
    void closeDropped();
    // The main window after OK or Cancel: its commands back, the appointments tab on the appointment.
    void handBack(const QString& position);
    QWidget* mainControl(const QString& name) const;

    int m_action = 0;
    bool m_usable = true;
    qint64 m_number = 0;               // the stored appointment this window writes, 0 for a new one
    QString m_created;                 // its creation stamp, kept when it is stored again after a deletion
    QString m_openedRoute;             // g_terminweg when the window opened
    QString m_storedDone;              // t5 as stored, shown again when "nicht beendet" is unticked
    std::optional<QString> m_ownerKey; // the owner key of a firm appointment; nothing while it is unknown
    QString m_chosenKeyword;           // the keyword last chosen from the list, for Shift+Del
    bool m_loading = false;

    QComboBox* t1;
    QPushButton* t_c_hinzufuegen;
    QLabel* t2;
    QComboBox* t_termin_stunde;
    QComboBox* t_termin_minuten;
    QLabel* t7;
    QComboBox* t_alarm_stunde;
    QComboBox* t_alarm_minuten;
    QCheckBox* t_check_alarm;
    QLabel* t5;
    QCheckBox* Check_beendet;
    QGroupBox* t_f_firma_privat;
    QRadioButton* t_o_firma;
    QRadioButton* t_o_privat;
    QFrame* t_f_fuer;
    QComboBox* t_k_name;
    QGroupBox* t_f_verknuepfung;
    QVector<QLabel*> m_linkLabels; // name, street, town, phone, contact
    QPushButton* t_c_verkn_loesen;
    QPushButton* db_c_memo_termine;
    QLabel* L_wann;
    QLabel* L_geaendert;
    QLabel* L_wer;
    QGroupBox* Frame_ok_abbrechen;
    QPushButton* db_ok;
    QPushButton* db_abbr;
};
