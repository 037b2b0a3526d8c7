#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// Where this workstation's data file lives: the program directory (single-user operation) or a directory on a
// server shared by several workstations. A change is stored in the locator and takes effect at the next
// start, so the program ends right after it.
class Mehrplatz_Form : public QDialog {
    Q_OBJECT
public:
    explicit Mehrplatz_Form(const QString& programDirectory, QWidget* parent = nullptr);
    ~Mehrplatz_Form() override;

    static QString hintText();
    // The directory stored for a chosen data file: its folder without a closing separator; a file at the root
    // of a drive gives the drive ("F:"), at the root of the file system "/".
    static QString directoryOf(const QString& chosenFile);

private:
    void showState();
    void chooseSharedFile();
    void backToSingleUser();
    void storeAndEnd(const QString& server, const QString& message);

    QString m_programDirectory;

    QPlainTextEdit* mp_t_zustand;
    QPlainTextEdit* mp_t_hinweis;
    QPushButton* mp_c_lagerort;
    QPushButton* mp_c_einzel;
    QPushButton* mp_c_ok;
};
