/*
 * Declares the users' administration dialog. Four build methods create the pages in tab order, the
 * click and tab handlers act on them, and eventFilter reroutes Enter in the line edits. The widget
 * pointers are set by the constructor and the build methods, not at their declaration.
 */
#pragma once

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

// The users' administration: after the user has identified again, their own name and password, adding users
// and deleting other users.
class Benutzer_Form : public QDialog {
    Q_OBJECT
public:
    explicit Benutzer_Form(QWidget* parent = nullptr);
    ~Benutzer_Form() override;

private:
    QFrame* buildIdentification();
    QFrame* buildEdit();
    QFrame* buildAdd();
    QFrame* buildDelete();
    QLineEdit* passwordBox(const QString& name);
    QLabel* message(const QString& name, const QString& text = {});

    void identifyClicked();
    void tabChanged(int index);
    void editClicked();
    void addClicked();
    void deleteClicked();
    void fillUserList();
    void showUserInMainWindow();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Failed identifications since the dialog opened; the third disables the identification
    // button.
    int m_failedAttempts = 0;
    // Every label made by message, all hidden together on each tab change.
    QList<QLabel*> m_messages;

    QTabBar* TabStrip1;
    QStackedWidget* m_frames;
    QLabel* b_l_nutzer;
    QLineEdit* b_t_password;
    QPushButton* b_c_ident;
    QLabel* b_l_passw;

    QLineEdit* b_t_nutzer_neu;
    QLineEdit* b_t_password_neu;
    QLineEdit* b_t_password_neu2;
    QPushButton* b_c_edit;
    QLabel* b_l_edit_meldung;

    QLineEdit* b_t_nutzer_add;
    QLineEdit* b_t_password_add;
    QLineEdit* b_t_password_add2;
    QPushButton* b_c_add;
    QLabel* b_l_add_meldung;
    QLabel* b_l_add_ok;

    QComboBox* b_k_name;
    QLineEdit* b_t_password_delete;
    QPushButton* b_c_delete;
    QLabel* b_l_delete_passw;
    QLabel* b_l_delete_ok;

    QPushButton* user_c_ok;
};
