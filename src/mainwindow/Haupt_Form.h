#pragma once

#include <QMainWindow>
#include <memory>

class QLabel;
class QPushButton;
struct StandingSources;

// The main window: stays open for the whole run; closing it ends the program.
class Haupt_Form : public QMainWindow {
    Q_OBJECT
public:
    explicit Haupt_Form(QWidget* parent = nullptr);
    ~Haupt_Form() override;

    // The load step. The screen size is the one of the screen the window opens on.
    void startUp(const QSize& screenSize);
    void startUp();

private:
    void checkScreen(const QSize& screenSize);
    void closeEvent(QCloseEvent* event) override;

    std::unique_ptr<StandingSources> m_sources;
    QLabel* h_l_user;
    QPushButton* I_c_ende;
};
