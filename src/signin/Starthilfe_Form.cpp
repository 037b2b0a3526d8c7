#include "Starthilfe_Form.h"

Starthilfe_Form::Starthilfe_Form(QWidget* parent)
    : TextWindow(QStringLiteral("Starthilfe_Form"), QStringLiteral("Starthilfe"), helpText(), parent) {
}

QString Starthilfe_Form::helpText() {
    return QStringLiteral(
        "Willkommen bei Belvorn!\n\n"
        "Wählen Sie Ihren Benutzernamen aus der Liste und geben Sie Ihr Passwort ein. Groß- und "
        "Kleinschreibung "
        "spielen beim Passwort keine Rolle.\n\n"
        "Nach der Installation gibt es den Benutzer \"Mitarbeiter1\" ohne Passwort: Lassen Sie das "
        "Passwortfeld "
        "einfach leer und klicken Sie auf \"Start\". Weitere Benutzer und Passwörter legen Sie später im "
        "Programm "
        "an.\n\n"
        "Im Einzelplatzbetrieb liegen alle Daten auf diesem Rechner; beim Start wird die Datenbank jedes Mal "
        "komprimiert, eine Kopie des vorherigen Standes bleibt als \"Kelm-DB_Kopie.mdb\" erhalten. Im "
        "Mehrplatzbetrieb greifen mehrere Arbeitsplätze auf eine gemeinsame Datenbank auf dem Server zu.");
}
