#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;

// The database check: deletes document lines whose document header no longer exists, showing its progress,
// and closes when done.
class Abgleich_Form : public QDialog {
    Q_OBJECT
public:
    explicit Abgleich_Form(QWidget* parent = nullptr);
    ~Abgleich_Form() override;

private:
    void startClicked();
    void showProgress(int value);

    QProgressBar* abg_progress;
    QPushButton* abg_c_abbr;
    QPushButton* abg_c_start;
};
