#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Shown when the data file cannot be found; every way out ends the program.
class Problem_Form : public QDialog {
    Q_OBJECT
public:
    Problem_Form(QString programDirectory, QWidget* parent = nullptr);

    static QString problemText(const QString& dataDirectory, const QString& programDirectory);

private:
    void switchToSingleUser();
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    QString m_programDirectory;
    QLabel* p_l_problem;
    QPushButton* p_c_ep;
    QPushButton* p_c_ende;
};
