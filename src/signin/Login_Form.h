#pragma once

#include <QDialog>

class FileOps;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SignIn;

// The sign-in window: finds the data, compacts it in single-user operation and checks the password.
class Login_Form : public QDialog {
    Q_OBJECT
public:
    Login_Form(const QString& programDirectory, FileOps& fileOps, QWidget* parent = nullptr);
    ~Login_Form() override;

    // The start-up steps before the window is shown. Opens the problem window when the data file cannot be
    // found.
    void startUp();

Q_SIGNALS:
    // The user signed in; the shared variables and the session are set. The main window opens now.
    void signedIn();

private:
    void signInClicked();
    void cancelClicked();
    void showHelp();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    QString m_programDirectory;
    std::unique_ptr<SignIn> m_signIn;

    QComboBox* l_k_name;
    QLineEdit* l_t_password;
    QPushButton* l_c_ok;
    QPushButton* l_c_abbr;
    QPushButton* l_c_starthilfe;
    QLabel* l_l_betrieb;
    QLabel* l_l_passw;
};
