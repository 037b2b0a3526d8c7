#include "PdfCommand.h"

#include "AppError.h"
#include "DataFiles.h"
#include "Database.h"
#include "DocumentComposition.h"
#include "Locator.h"
#include "MissingVatClasses.h"
#include "Modul.h"
#include "PagedOutput.h"
#include "Passwords.h"
#include "StoredPrintJob.h"
#include "UserStore.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>

#include <cstdio>
#include <iostream>
#include <string>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace PdfCommand {

namespace {

// Exit statuses: each kind of failure has its own, so scripts can tell them apart.
enum Status {
    Written = 0,
    Failed = 1,
    BadArguments = 2,
    NotSignedIn = 3,
    NoDocument = 4,
    NotVisible = 5,
    NotWritten = 6,
    LineWithoutVatClass = 7
};

struct Arguments {
    QString belegart;
    qint64 number = 0;
    QString file;
    int druckart = 0;
    QString user = QStringLiteral("Mitarbeiter1");
};

void error(const QString& text) {
    std::fputs(("belvorn: " + text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

const char* usage = "Aufruf: belvorn --pdf angebot|auftrag|rechnung NUMMER DATEI [--mahnung 1|2] "
                    "[--benutzer NAME]\n"
                    "Das Passwort wird von der Standardeingabe gelesen.\n";

std::optional<Arguments> parse(const QStringList& args, QString& problem) {
    // args[0] is "--pdf".
    if (args.size() < 4) {
        problem = QStringLiteral("Zu „--pdf“ gehören Belegart, Nummer und Datei.");
        return std::nullopt;
    }
    Arguments parsed;
    parsed.belegart = args[1].toLower();
    if (parsed.belegart != QLatin1String("angebot") && parsed.belegart != QLatin1String("auftrag") &&
        parsed.belegart != QLatin1String("rechnung")) {
        problem = QStringLiteral("Unbekannte Belegart „%1“: erlaubt sind angebot, auftrag und rechnung.")
                      .arg(args[1]);
        return std::nullopt;
    }
    bool ok = false;
    parsed.number = args[2].toLongLong(&ok);
    if (!ok || parsed.number < 1) {
        problem = QStringLiteral("„%1“ ist keine Belegnummer.").arg(args[2]);
        return std::nullopt;
    }
    parsed.file = args[3];
    for (qsizetype i = 4; i < args.size(); i += 2) {
        const QString& option = args[i];
        if (i + 1 >= args.size()) {
            problem = QStringLiteral("Zu „%1“ fehlt der Wert.").arg(option);
            return std::nullopt;
        }
        const QString& value = args[i + 1];
        if (option == QLatin1String("--mahnung") &&
            (value == QLatin1String("1") || value == QLatin1String("2"))) {
            parsed.druckart = value.toInt();
        } else if (option == QLatin1String("--benutzer")) {
            parsed.user = value;
        } else if (option == QLatin1String("--mahnung")) {
            problem = QStringLiteral("Eine Mahnung ist 1 oder 2, nicht „%1“.").arg(value);
            return std::nullopt;
        } else {
            problem = QStringLiteral("Unbekannte Option „%1“.").arg(option);
            return std::nullopt;
        }
    }
    return parsed;
}

// One line of the standard input, without echo when somebody types it.
QString readPassword() {
#ifdef Q_OS_UNIX
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        std::fputs("Passwort: ", stderr);
        std::fflush(stderr);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
#endif
    std::string line;
    std::getline(std::cin, line);
#ifdef Q_OS_UNIX
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
#endif
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}

// The data file the locator names, as the sign-in finds it, opened without compacting or copying it.
Database openDataFile() {
    const QString programDirectory = DataFiles::programDirectory();
    if (!QFileInfo::exists(QDir(programDirectory).filePath(QString::fromLatin1(Locator::fileName))))
        throw AppError{EngineError::FileNotFound,
                       QStringLiteral("Im Programmverzeichnis '%1' gibt es noch keine Datendatei.")
                           .arg(programDirectory)};
    const QString server = Locator::readServer(programDirectory);
    const bool singleUser = server == QLatin1String(Locator::singleUser);
    Modul::g_datenverzeichnis = singleUser ? programDirectory : server;
    Modul::g_datenbankdatei = QDir::toNativeSeparators(QStringLiteral("/Kelm-DB.mdb"));
    Modul::g_mehrplatz = singleUser ? QStringLiteral("nein") : QStringLiteral("ja");
    return Database::open(Modul::dataFilePath(), FileKind::Data,
                          singleUser ? JournalMode::Local : JournalMode::Shared);
}

int write(const Arguments& arguments) {
    Database data = openDataFile();
    QSqlDatabase& db = data.db();
    const QString password = readPassword();
    const std::optional<QString> hash = UserStore::passwordHashOf(db, arguments.user);
    if (!hash || !Passwords::verify(*hash, password)) {
        error(QStringLiteral("Kein gültiges Passwort für „%1“.").arg(arguments.user));
        return NotSignedIn;
    }
    Modul::g_benutzer = arguments.user;
    Modul::g_passwort = Passwords::ownerKey(db, password);

    const StoredPrintJob::Result found =
        StoredPrintJob::read(db, arguments.belegart, arguments.number, arguments.druckart, Modul::g_passwort,
                             QDate::currentDate());
    if (found.outcome == StoredPrintJob::Outcome::NoDocument) {
        const QString none = arguments.belegart == QLatin1String("angebot") ? QStringLiteral("kein Angebot")
                             : arguments.belegart == QLatin1String("auftrag")
                                 ? QStringLiteral("keinen Auftrag")
                                 : QStringLiteral("keine Rechnung");
        error(QStringLiteral("Es gibt %1 mit der Nummer %2.").arg(none).arg(arguments.number));
        return NoDocument;
    }
    if (found.outcome == StoredPrintJob::Outcome::NotVisible) {
        error(QStringLiteral("Der Beleg Nummer %1 gehört zu einer privaten Adresse eines anderen Benutzers.")
                  .arg(arguments.number));
        return NotVisible;
    }
    if (found.outcome == StoredPrintJob::Outcome::LineWithoutVatClass) {
        error(MissingVatClasses::refusal(found.withoutVatClass, MissingVatClasses::Refused::Printing));
        return LineWithoutVatClass;
    }
    QString missingPicture;
    try {
        PagedOutput::writePdf(
            arguments.file, QFileInfo(arguments.file).completeBaseName(),
            [&](LinePrinter& printer) { composeDocument(found.job, printer); }, &missingPicture);
    } catch (const AppError& failure) {
        error(failure.messageText());
        return NotWritten;
    }
    if (!missingPicture.isEmpty())
        error(QStringLiteral("Die Firmenkopf-Grafik '%1' fehlt oder ist kein Bild; das PDF ist ohne sie "
                             "geschrieben.")
                  .arg(missingPicture));
    return Written;
}

} // namespace

std::optional<int> run(int argc, char* argv[]) {
    if (argc < 2 || QByteArray(argv[1]) != "--pdf")
        return std::nullopt;
    // Fonts need the window system's font database; without a screen the offscreen one serves.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Belvorn"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    QStringList args = QGuiApplication::arguments();
    args.removeFirst();
    QString problem;
    const std::optional<Arguments> arguments = parse(args, problem);
    if (!arguments) {
        error(problem);
        std::fputs(usage, stderr);
        return BadArguments;
    }
    try {
        return write(*arguments);
    } catch (const AppError& failure) {
        error(failure.messageText());
    } catch (const std::exception& failure) {
        error(QStringLiteral("Interner Programmfehler: %1").arg(QString::fromLocal8Bit(failure.what())));
    }
    return Failed;
}

} // namespace PdfCommand
