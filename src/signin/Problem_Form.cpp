#include "Problem_Form.h"

#include "ErrorRule.h"
#include "Locator.h"
#include "Modul.h"
#include "ProgramEnd.h"
#include "Sizing.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Problem_Form::Problem_Form(QString programDirectory, QWidget* parent)
    : QDialog(parent)
    , m_programDirectory(std::move(programDirectory)) {
    setObjectName(QStringLiteral("Problem_Form"));
    setWindowTitle(QStringLiteral("Problem"));
    setModal(true);

    p_l_problem = new QLabel(problemText(Modul::g_datenverzeichnis, m_programDirectory), this);
    p_l_problem->setObjectName(QStringLiteral("p_l_problem"));
    p_l_problem->setWordWrap(true);
    p_l_problem->setMinimumWidth(Sizing::textWidth(80, p_l_problem));
    p_c_ep = new QPushButton(QStringLiteral("Programm beenden, Einzelplatzbetrieb einstellen"), this);
    p_c_ep->setObjectName(QStringLiteral("p_c_ep"));
    p_c_ende = new QPushButton(
        QStringLiteral("Programm beenden, Mehrplatzbetrieb beibehalten, Netzwerkverbindung überprüfen"),
        this);
    p_c_ende->setObjectName(QStringLiteral("p_c_ende"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(p_l_problem);
    layout->addWidget(p_c_ep);
    layout->addWidget(p_c_ende);

    connect(p_c_ep, &QPushButton::clicked, this, &Problem_Form::switchToSingleUser);
    connect(p_c_ende, &QPushButton::clicked, this, [this] {
        ProgramEnd::request();
        accept();
    });
}

QString Problem_Form::problemText(const QString& dataDirectory, const QString& programDirectory) {
    const QString cr = QStringLiteral("\n");
    return QStringLiteral("Die Datenbankdatei 'Kelm-DB.mdb' kann an dem definierten Lagerort '") +
           dataDirectory + QStringLiteral("' nicht gefunden werden.") + cr + cr +
           QStringLiteral(
               "Sollte der Verweis auf den Lagerort beschädigt sein, kann jetzt der Einzelplatzbetrieb "
               "eingestellt werden, um nach dem nächsten ") +
           QStringLiteral("Programmstart sofort ") +
           QStringLiteral(
               "über den Menüpunkt 'Datenbank, Mehrplatzbetrieb verwalten...' diesen Eintrag neu zu "
               "definieren.") +
           cr +
           QStringLiteral("Dazu muß sich im Programmverzeichnis, bei der Standardinstallation ist das '") +
           QDir::toNativeSeparators(programDirectory + QLatin1Char('/')) + QStringLiteral("', ") +
           QStringLiteral(
               "eine Kopie der Datenbankdatei 'Kelm-DB.mdb' befinden, um die Grundfunktionalität zur "
               "Einrichtung des Mehrplatzbetriebes ") +
           QStringLiteral("zur Verfügung zu stellen.") + cr + cr +
           QStringLiteral(
               "Kann die Datei nicht gefunden werden, weil momentan keine Netzwerkverbindung zum Server "
               "besteht, sollte das Programm beendet, ") +
           QStringLiteral("die Netzwerkverbindung hergestellt und dann das Programm neu gestartet werden.");
}

void Problem_Form::switchToSingleUser() {
    ErrorRule::run(
        this, [this] { Locator::writeServer(m_programDirectory, QString::fromLatin1(Locator::singleUser)); });
    ProgramEnd::request();
    accept();
}

void Problem_Form::closeEvent(QCloseEvent* event) {
    ProgramEnd::request();
    QDialog::closeEvent(event);
}

void Problem_Form::reject() {
    // Escape closes the window too, and every way out ends the program.
    ProgramEnd::request();
    QDialog::reject();
}
