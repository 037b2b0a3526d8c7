#include "CommandLine.h"

#include <QByteArray>
#include <QString>
#include <cstdio>

namespace CommandLine {

namespace {

QString usage() {
    return QStringLiteral(
        "Aufruf: belvorn [Option]\n"
        "\n"
        "Belvorn verwaltet Kunden, Angebote, Aufträge, Rechnungen und Termine eines kleinen Betriebs.\n"
        "Ohne Option startet das Programm mit dem Anmeldefenster.\n"
        "\n"
        "Optionen:\n"
        "  -h, --help     zeigt diese Hilfe an und beendet das Programm\n"
        "  -v, --version  zeigt die Versionsnummer an und beendet das Programm\n"
        "  --pdf angebot|auftrag|rechnung NUMMER DATEI [--mahnung 1|2] [--benutzer NAME]\n"
        "                 schreibt den Beleg (oder seine 1. oder 2. Mahnung) als PDF-Datei, ohne Fenster;\n"
        "                 das Passwort des Benutzers (ohne Angabe Mitarbeiter1) kommt von der\n"
        "                 Standardeingabe\n"
        "\n"
        "Die Datendateien liegen im Verzeichnis der Umgebungsvariablen BELVORN_HOME, ohne sie im\n"
        "Datenverzeichnis des Benutzers (zum Beispiel ~/.local/share/Belvorn).\n");
}

void print(FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

bool isOneOf(const QByteArray& argument, const char* shortForm, const char* longForm) {
    return argument == shortForm || argument == longForm;
}

} // namespace

std::optional<int> answer(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (isOneOf(argument, "-h", "--help")) {
            print(stdout, usage());
            return 0;
        }
        if (isOneOf(argument, "-v", "--version")) {
            print(stdout, QStringLiteral("Belvorn " BELVORN_VERSION "\n"));
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<int> refuseUnknown(const QStringList& arguments) {
    if (arguments.size() <= 1)
        return std::nullopt;
    const QString& first = arguments.at(1);
    const QString error = first.startsWith(QLatin1Char('-'))
                              ? QStringLiteral("belvorn: Unbekannte Option „%1“.\n\n").arg(first)
                              : QStringLiteral("belvorn: Unerwartetes Argument „%1“.\n\n").arg(first);
    print(stderr, error + usage());
    return 2;
}

} // namespace CommandLine
