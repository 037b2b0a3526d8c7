#include "Login_Form.h"

#include "AccessibleNames.h"
#include "Controls.h"
#include "ErrorRule.h"
#include "Messages.h"
#include "Opener.h"
#include "Problem_Form.h"
#include "ProgramEnd.h"
#include "SignIn.h"
#include "Starthilfe_Form.h"
#include "WholeCharacters.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

Login_Form::Login_Form(const QString& programDirectory, FileOps& fileOps, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_programDirectory(programDirectory)
    , m_signIn(std::make_unique<SignIn>(programDirectory, fileOps)) {
    setObjectName(QStringLiteral("Login_Form"));
    setWindowTitle(QStringLiteral("Anmelden"));

    l_k_name = new QComboBox(this);
    l_k_name->setObjectName(QStringLiteral("l_k_name"));
    l_k_name->setEditable(false);
    l_t_password = new QLineEdit(this);
    l_t_password->setObjectName(QStringLiteral("l_t_password"));
    limitLength(l_t_password, 10);
    showAsPassword(l_t_password);
    l_t_password->setToolTip(QStringLiteral("Für Mitarbeiter1 ist standardmäßig kein Paßwort festgelegt"));
    l_t_password->installEventFilter(this);
    l_c_ok = new QPushButton(QStringLiteral("&Start"), this);
    l_c_ok->setObjectName(QStringLiteral("l_c_ok"));
    l_c_ok->setDefault(true);
    l_c_abbr = new QPushButton(QStringLiteral("&Abbrechen"), this);
    l_c_abbr->setObjectName(QStringLiteral("l_c_abbr"));
    l_c_starthilfe = new QPushButton(QStringLiteral("?"), this);
    l_c_starthilfe->setObjectName(QStringLiteral("l_c_starthilfe"));
    l_c_starthilfe->setAutoDefault(false);
    l_l_betrieb = new QLabel(this);
    l_l_betrieb->setObjectName(QStringLiteral("l_l_betrieb"));
    l_l_passw = new QLabel(QStringLiteral("Kein gültiges Passwort - bitte wiederholen !"), this);
    l_l_passw->setObjectName(QStringLiteral("l_l_passw"));
    l_l_passw->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    l_l_passw->hide();

    auto* nameLabel = new QLabel(QStringLiteral("Bitte Benutzernamen auswählen:"), this);
    nameLabel->setBuddy(l_k_name);
    auto* passwordLabel = new QLabel(QStringLiteral("Bitte Passwort eingeben:"), this);
    passwordLabel->setBuddy(l_t_password);

    auto* grid = new QGridLayout(this);
    grid->addWidget(l_l_betrieb, 0, 0, 1, 2);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(l_k_name, 1, 1);
    grid->addWidget(passwordLabel, 2, 0);
    grid->addWidget(l_t_password, 2, 1);
    grid->addWidget(l_l_passw, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(l_c_starthilfe);
    buttons->addStretch();
    buttons->addWidget(l_c_ok);
    buttons->addWidget(l_c_abbr);
    grid->addLayout(buttons, 4, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    AccessibleNames::fromLabels(this);

    connect(l_c_ok, &QPushButton::clicked, this, &Login_Form::signInClicked);
    connect(l_c_abbr, &QPushButton::clicked, this, &Login_Form::cancelClicked);
    connect(l_c_starthilfe, &QPushButton::clicked, this, &Login_Form::showHelp);
}

void Login_Form::showEvent(QShowEvent* event) {
    // Centred once the layout has given the window its size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

Login_Form::~Login_Form() = default;

void Login_Form::startUp() {
    const auto showMode = [this] {
        l_l_betrieb->setText(m_signIn->singleUser() ? QStringLiteral("Einzelplatzbetrieb")
                                                    : QStringLiteral("Mehrplatzbetrieb"));
    };
    try {
        m_signIn->start();
    } catch (const AppError& error) {
        // The mode is known once the locator has been read, even when a later step failed.
        showMode();
        if (error.number == EngineError::FileNotFound) {
            Problem_Form problem(m_programDirectory, this);
            Opener::instance().exec(problem);
        }
        ErrorRule::report(this, error);
        if (m_signIn->mustEnd())
            ProgramEnd::request(1);
        return;
    }
    showMode();
    for (const QString& problem : m_signIn->compactionProblems())
        Messages::instance().show(this, problem, Messages::Icon::Warning);
    l_k_name->addItems(m_signIn->userNames());
    l_k_name->setCurrentIndex(l_k_name->count() > 0 ? 0 : -1);
}

void Login_Form::signInClicked() {
    ErrorRule::run(this, [this] {
        if (!m_signIn->signIn(l_k_name->currentText(), l_t_password->text())) {
            l_l_passw->show();
            return;
        }
        accept();
        Q_EMIT signedIn();
    });
}

void Login_Form::cancelClicked() {
    ProgramEnd::request();
    reject();
}

void Login_Form::showHelp() {
    Starthilfe_Form help(this);
    Opener::instance().exec(help);
}

bool Login_Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == l_t_password && event->type() == QEvent::MouseButtonPress)
        l_l_passw->hide();
    return QDialog::eventFilter(watched, event);
}
