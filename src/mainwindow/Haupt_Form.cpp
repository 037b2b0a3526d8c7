#include "Haupt_Form.h"

#include "Database.h"
#include "ErrorRule.h"
#include "Messages.h"
#include "Modul.h"
#include "ProgramEnd.h"
#include "Session.h"
#include "StartSettings.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

Haupt_Form::Haupt_Form(QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("Haupt_Form"));
    setWindowTitle(QStringLiteral("Belvorn"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);

    QMenu* datei = menuBar()->addMenu(QStringLiteral("  Datei  "));
    datei->setObjectName(QStringLiteral("mnu_datei"));
    QAction* beenden = datei->addAction(QStringLiteral("Programm beenden"));
    beenden->setObjectName(QStringLiteral("mnu_beenden"));
    connect(beenden, &QAction::triggered, this, &QWidget::close);

    auto* central = new QWidget(this);
    h_l_user = new QLabel(central);
    h_l_user->setObjectName(QStringLiteral("h_l_user"));
    I_c_ende = new QPushButton(QStringLiteral("Beenden"), central);
    I_c_ende->setObjectName(QStringLiteral("I_c_ende"));
    I_c_ende->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(I_c_ende, &QPushButton::clicked, this, &QWidget::close);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(h_l_user);
    bottom->addStretch();
    bottom->addWidget(I_c_ende);
    auto* layout = new QVBoxLayout(central);
    layout->addStretch();
    layout->addLayout(bottom);
    setCentralWidget(central);
    setFixedSize(1010, 700);
}

Haupt_Form::~Haupt_Form() = default;

void Haupt_Form::startUp() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    startUp(screen ? screen->size() : QSize(1024, 768));
}

void Haupt_Form::startUp(const QSize& screenSize) {
    ErrorRule::run(this, [&] {
        checkScreen(screenSize);
        StartSettings::beginRun();
        h_l_user->setText(Modul::g_benutzer);
        StartSettings::read(Session::data().db());
        m_sources = std::make_unique<StandingSources>(Session::data().db(), Session::query().db());
    });
}

void Haupt_Form::checkScreen(const QSize& screenSize) {
    const bool tooSmall = screenSize.width() < 1024 || screenSize.height() < 768;
    if (tooSmall || screenSize.width() == 1024 || screenSize.height() == 768)
        move(0, 0);
    if (tooSmall)
        Messages::instance().show(
            this, QStringLiteral("ACHTUNG!\nDer Belvorn erfordert eine Bildschirmauflösung von "
                                 "mindestens 1024x768 Pixel!"));
}

void Haupt_Form::closeEvent(QCloseEvent* event) {
    ProgramEnd::request();
    QMainWindow::closeEvent(event);
}
