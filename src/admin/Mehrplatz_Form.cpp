/*
 * Shows where this workstation's data file lives, read from the locator in the program directory,
 * beside a fixed explanatory text. Two buttons change the location: one asks for a shared data
 * file and stores its directory, the other stores the single-user marker. Both go through
 * storeAndEnd, which writes the locator, tells the user, requests the program's end and closes the
 * dialog.
 */
#include "Mehrplatz_Form.h"

#include "AccessibleNames.h"
#include "AppError.h"
#include "Controls.h"
#include "DataFileCheck.h"
#include "Dialogs.h"
#include "ErrorRule.h"
#include "Locator.h"
#include "Messages.h"
#include "Modul.h"
#include "ProgramEnd.h"
#include "Sizing.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A plain line break, used in pairs for paragraph gaps in the texts below.
const QString crlf = QStringLiteral("\n");
// The only file name the location dialog accepts; it is also the name the file dialog proposes.
const QString sharedFileName = QStringLiteral("Kelm-DB.mdb");

// Both text boxes only display: the user cannot edit the state or the hints.
QPlainTextEdit* textBox(const QString& name, QWidget* parent) {
    auto* box = named(new QPlainTextEdit(parent), name);
    box->setReadOnly(true);
    return box;
}

// The label sits above its field and names it as its buddy. The stretch shares the dialog's height
// 2 to 5 between state and hints.
void addLabelled(QVBoxLayout* layout, const QString& text, QWidget* field, int stretch) {
    auto* label = new QLabel(text, field->parentWidget());
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field, stretch);
}

} // namespace

Mehrplatz_Form::Mehrplatz_Form(const QString& programDirectory, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_programDirectory(programDirectory) {
    setObjectName(QStringLiteral("Mehrplatz_Form"));
    setWindowTitle(QStringLiteral("Mehrplatzbetrieb verwalten"));

    mp_t_zustand = textBox(QStringLiteral("mp_t_zustand"), this);
    mp_t_hinweis = textBox(QStringLiteral("mp_t_hinweis"), this);
    mp_t_hinweis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mp_c_lagerort = button(QStringLiteral("&Lagerort der Datenbank bei Mehrplatzbetrieb definieren"),
                           QStringLiteral("mp_c_lagerort"), this);
    mp_c_einzel =
        button(QStringLiteral("&Einzelplatzbetrieb wieder herstellen"), QStringLiteral("mp_c_einzel"), this);
    mp_c_ok = button(QStringLiteral("&Schließen"), QStringLiteral("mp_c_ok"), this);

    auto* layout = new QVBoxLayout(this);
    addLabelled(layout, QStringLiteral("Aktueller Zustand:"), mp_t_zustand, 2);
    addLabelled(layout, QStringLiteral("Hinweise zum Mehrplatzbetrieb:"), mp_t_hinweis, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mp_c_lagerort);
    buttons->addWidget(mp_c_einzel);
    buttons->addStretch();
    buttons->addWidget(mp_c_ok);
    layout->addLayout(buttons);
    AccessibleNames::fromLabels(this);

    connect(mp_c_lagerort, &QPushButton::clicked, this, &Mehrplatz_Form::chooseSharedFile);
    connect(mp_c_einzel, &QPushButton::clicked, this, &Mehrplatz_Form::backToSingleUser);
    connect(mp_c_ok, &QPushButton::clicked, this, &QDialog::reject);

    // The state is read once here. It cannot change while the dialog is open, because either
    // change ends in storeAndEnd.
    showState();
    Sizing::fitToScreen(this, Sizing::pixels(QSize(9600, 6600), this));
}

Mehrplatz_Form::~Mehrplatz_Form() {
    disconnectChildren(this);
}

QString Mehrplatz_Form::hintText() {
    return QStringLiteral(
               "Im Mehrplatzbetrieb befindet sich die Datenbankdatei 'Kelm-DB.mdb', in der alle Daten "
               "gespeichert sind, an einem ") +
           QStringLiteral("zentralen Ort (Server) und mehrere Mitarbeiter können mit ihren Arbeitsstationen "
                          "(Clients) auf diese gemeinsame Datenbasis zugreifen.") +
           crlf + crlf +
           QStringLiteral("Soll der Belvorn im Mehrplatzbetrieb arbeiten, müssen folgende Arbeitsschritte "
                          "durchgeführt werden: ") +
           crlf + crlf +
           QStringLiteral("1. Die nach der Installation standardmäßig im Verzeichnis "
                          "'C:\\Programme\\Belvorn\\Kelm-DB.mdb' vorhandene Datenbankdatei muß") +
           QStringLiteral(
               ", z.B. mit dem Explorer, einmalig in ein Verzeichnis auf dem Server kopiert werden. Dazu "
               "sollte der Belvorn vorher beendet werden. ") +
           QStringLiteral(
               "Laufwerk und Verzeichnisname sind beliebig, können aber eventuell vom Betriebssystem ") +
           QStringLiteral(
               "abhängig sein. Wegen einer besseren Übersicht sollte die Datenbankdatei aber doch in ein "
               "neues Verzeichnis kopiert werden, z.B. nach ") +
           QStringLiteral("'F:\\Belvorn\\Kelm-DB.mdb'. Dabei ist zu beachten, ") +
           QStringLiteral(
               "dass alle Mitarbeiter, die Zugriff zu den Daten haben sollen, Schreib- und Leserechte "
               "auf das Laufwerk und das Verzeichnis benötigen.") +
           crlf + crlf +
           QStringLiteral(
               "2. Nachdem auf allen Arbeitsstationen der Belvorn ebenfalls installiert wurde, muß auch "
               "jeder Arbeitsstation gesagt werden, wo sich die ") +
           QStringLiteral(
               "gemeinsam zu benutzende Datenbankdatei 'Kelm-DB.mdb' befindet. Das ist auch dann nötig, "
               "wenn sich der Ort später einmal ändern sollte") +
           QStringLiteral(", z.B. durch Anschaffung eines neuen Servers oder einer neuen Festplatte usw. ") +
           crlf + crlf +
           QStringLiteral("Durch Betätigen des Schalters 'Lagerort der Datenbankdatei bei Mehrplatzbetrieb "
                          "definieren' kann dies nun durchgeführt werden") +
           crlf + crlf +
           QStringLiteral(
               "Bei einer versehentlichen Einrichtung des Mehrplatzbetriebes können Sie über den Schalter "
               "'Einzelplatzbetrieb wieder herstellen'") +
           QStringLiteral(" den Mehrplatzbetrieb wieder rückgängig machen.") + crlf +
           QStringLiteral("Es wird dann nur noch die im Installationsverzeichnis des Belvorns vorhandene "
                          "Datenbankdatei 'Kelm-DB.mdb'") +
           QStringLiteral(" genutzt.");
}

QString Mehrplatz_Form::directoryOf(const QString& chosenFile) {
    // Example: "F:/Daten/Kelm-DB.mdb" gives "F:\Daten" on Windows. A file at "F:/Kelm-DB.mdb"
    // gives "F:\", which loses its separator and becomes "F:". On Unix, "/Kelm-DB.mdb" gives "/",
    // which the size check keeps.
    QString directory = QDir::toNativeSeparators(QFileInfo(chosenFile).absolutePath());
    // "F:\" keeps only the drive; the root of a Unix file system has nothing else to stand for it.
    if (directory.size() > 1 && directory.endsWith(QDir::separator()))
        directory.chop(1);
    return directory;
}

void Mehrplatz_Form::showState() {
    ErrorRule::run(this, [&] {
        // The locator holds either the single-user marker or a stored server directory; the marker
        // means the data file is in the program directory.
        const QString server = Locator::readServer(m_programDirectory);
        const bool single = server == QLatin1String(Locator::singleUser);
        const QString directory = single ? m_programDirectory : server;
        // The path shown is that directory followed by Modul::g_datenbankdatei.
        mp_t_zustand->setPlainText(
            (single ? QStringLiteral("Das Programm läuft momentan im Einzelplatzbetrieb.")
                    : QStringLiteral("Das Programm läuft momentan im Mehrplatzbetrieb.")) +
            crlf + crlf + QStringLiteral("Die Datenbankdatei 'Kelm-DB.mdb' befindet sich ") +
            QStringLiteral("im Verzeichnis: ") + crlf + crlf + QStringLiteral("     ") + directory +
            Modul::g_datenbankdatei);
        mp_t_hinweis->setPlainText(hintText());
    });
}

void Mehrplatz_Form::chooseSharedFile() {
    ErrorRule::run(this, [&] {
        // Put back if the choice is abandoned, so a cancelled choice leaves the global data
        // directory as it was.
        const QString remembered = Modul::g_datenverzeichnis;
        QString chosen;
        // Asks again until the user cancels, returns only the proposed bare name, or picks a
        // readable file with exactly the shared name. A wrong choice reopens the dialog without a
        // message; an unreadable file reopens it after reporting why.
        for (;;) {
            chosen =
                Dialogs::instance().openFile(this, QStringLiteral("Lagerort der Datenbank festlegen"),
                                             sharedFileName, QStringLiteral("Kelm-DB.mdb (Kelm-DB.mdb)"));
            // An empty result is a cancel, and the bare proposed name without a folder counts as
            // one too.
            if (chosen.isEmpty() || chosen == sharedFileName)
                break;
            // Another name typed into the dialog would point the next start at a folder without the data
            // file.
            if (!QFileInfo(chosen).isFile() || QFileInfo(chosen).fileName() != sharedFileName)
                continue;
            try {
                // Throws AppError when the file cannot serve as data file; the error is reported
                // and the loop asks again.
                DataFileCheck::requireReadableDataFile(chosen);
                break;
            } catch (const AppError& error) {
                ErrorRule::report(this, error);
            }
        }
        if (chosen.isEmpty() || chosen == sharedFileName) {
            Modul::g_datenverzeichnis = remembered;
            return;
        }
        // Only the folder is stored, not the file name: a file at F:\Daten\Kelm-DB.mdb stores
        // F:\Daten.
        storeAndEnd(
            directoryOf(chosen),
            QStringLiteral("Die Einstellungen werden jetzt gespeichert und das Programm wird  beendet. Nach "
                           "dem nächsten Start des Belvorns wird der eben definierte Lagerort verwendet."));
    });
}

void Mehrplatz_Form::backToSingleUser() {
    ErrorRule::run(this, [&] {
        // The marker is stored as the server, which showState reads as single-user operation.
        storeAndEnd(
            QString::fromLatin1(Locator::singleUser),
            QStringLiteral("Die Einstellungen werden jetzt gespeichert und das Programm wird beendet. Nach "
                           "dem nächsten Start des Belvorns befindet sich das Programm im "
                           "Einzelplatzbetrieb."));
    });
}

void Mehrplatz_Form::storeAndEnd(const QString& server, const QString& message) {
    // Writing comes first. If it throws, the exception leaves before the message and the end
    // request, so neither happens.
    Locator::writeServer(m_programDirectory, server);
    Messages::instance().show(this, message);
    ProgramEnd::request();
    // Closes the dialog with an accepted result once the end has been requested.
    accept();
}
