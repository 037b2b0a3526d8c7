#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The window that shows an appointment whose alarm time has come: above all other windows while it is open,
// with the keyword and the time text the minute check leaves in g_alarm_stichwort and g_alarm_text.
// There are two of them, so that two alarms of one minute show one after the other.
class AlarmWindow : public QDialog {
    Q_OBJECT
public:
    AlarmWindow(const QString& name, QWidget* parent);
    ~AlarmWindow() override;

private:
    void okClicked();

    QLabel* al_l_stichwort;
    QLabel* al_l_termin;
    QPushButton* a_c_ok;
};

// The first alarm of a minute.
class Alarm1_Form : public AlarmWindow {
    Q_OBJECT
public:
    explicit Alarm1_Form(QWidget* parent = nullptr);
};

// The second alarm of a minute.
class Alarm2_Form : public AlarmWindow {
    Q_OBJECT
public:
    explicit Alarm2_Form(QWidget* parent = nullptr);
};
