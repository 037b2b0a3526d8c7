#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class Volumes;

// The backup copy: the data file as it stands, the day's work included, is copied to a drive and folder the
// user chooses, under a name with today's date.
class Siko_Form : public QDialog {
    Q_OBJECT
public:
    Siko_Form(const QString& programDirectory, std::unique_ptr<Volumes> volumes, QWidget* parent = nullptr);
    ~Siko_Form() override;

    // Does not open when the window closed itself already (no drive to copy from).
    int exec() override;

    static QString hintText();

private:
    QString target() const;
    void fillDrives();
    void selectDrive(const QString& rootPath);
    void refresh();
    void fillFolders();
    void fillFiles();
    void driveChosen(int index);
    void folderChosen(QListWidgetItem* item);
    void copyClicked();

    QString m_programDirectory;
    std::unique_ptr<Volumes> m_volumes;
    QString m_folder;
    bool m_closed = false;

    QComboBox* Drive1;
    QListWidget* Dir1;
    QListWidget* File1;
    QPlainTextEdit* s_t_hinweis;
    QLabel* siko_l_datei;
    QLabel* siko_l_dateigr;
    QLabel* siko_l_disk;
    QLabel* siko_l_warten;
    QPushButton* siko_c_abbr;
    QPushButton* siko_c_ok;
};
