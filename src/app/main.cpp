#include "AddressWindows.h"
#include "AdminWindows.h"
#include "AppError.h"
#include "AppIcon.h"
#include "CatalogueWindows.h"
#include "CommandLine.h"
#include "DataFiles.h"
#include "DocumentWindows.h"
#include "FileOps.h"
#include "Haupt_Form.h"
#include "InfoWindows.h"
#include "Login_Form.h"
#include "MainWindowWindows.h"
#include "Messages.h"
#include "Opener.h"
#include "OrganiserWindows.h"
#include "PdfCommand.h"
#include "PrintingWindows.h"
#include "ProgramEnd.h"
#include "Session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace {
// Closes the session's files before the application object and Qt's connection registry go, whichever way
// the run ends: every object declared after it in main() (the windows) is gone by then.
struct SessionEnd {
    SessionEnd() = default;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;
    ~SessionEnd() { Session::close(); }
};

// BELVORN_EXIT_AT_SIGNIN: start-up benchmarks and tests of the whole program stop at the sign-in window.
// Its value is how long the window stays (milliseconds, none by default); a line on the standard output
// marks the moment the window is painted.
void stayAtSignIn(QWidget& login) {
    login.show();
    QCoreApplication::processEvents();
    std::printf("sign-in window shown\n");
    std::fflush(stdout);
    const int stay = qEnvironmentVariableIntValue("BELVORN_EXIT_AT_SIGNIN");
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < stay && !ProgramEnd::requested())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
} // namespace

int main(int argc, char* argv[]) {
    if (const auto exitCode = CommandLine::answer(argc, argv))
        return *exitCode;
    if (const auto exitCode = PdfCommand::run(argc, argv))
        return *exitCode;
    QApplication app(argc, argv);
    if (const auto exitCode = CommandLine::refuseUnknown(QApplication::arguments()))
        return *exitCode;
    SessionEnd sessionEnd;
    ProgramEnd::endOnTerminationSignals();
    QApplication::setApplicationName(QStringLiteral("Belvorn"));
    QApplication::setApplicationVersion(QStringLiteral(BELVORN_VERSION));
    // The desktop file's name lets Wayland desktops find the launcher's name and icon for the windows.
    QGuiApplication::setDesktopFileName(QStringLiteral(BELVORN_APP_ID));
    QApplication::setWindowIcon(appIcon());
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    // Standard dialog buttons read in German only with Qt's own translation.
    QTranslator qtTranslation;
    if (qtTranslation.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslation);

    const bool exitAtSignIn = qEnvironmentVariableIsSet("BELVORN_EXIT_AT_SIGNIN");
    if (exitAtSignIn)
        Messages::install(std::make_unique<StreamMessages>());

    QString programDirectory;
    try {
        programDirectory = DataFiles::programDirectory();
    } catch (const AppError& error) {
        Messages::instance().show(nullptr, error.messageText(), Messages::Icon::Critical);
        return 1;
    }

    InfoWindows::registerAll();
    MainWindowWindows::registerAll();
    AddressWindows::registerAll();
    CatalogueWindows::registerAll();
    OrganiserWindows::registerAll();
    PrintingWindows::registerAll();
    AdminWindows::registerAll();
    DocumentWindows::registerAll();

    FileOps fileOps;
    std::unique_ptr<Haupt_Form> mainWindow;
    Login_Form login(programDirectory, fileOps);
    QObject::connect(&login, &Login_Form::signedIn, [&] {
        mainWindow = std::make_unique<Haupt_Form>();
        Opener::instance().show(*mainWindow);
        mainWindow->startUp();
    });
    login.startUp();
    if (ProgramEnd::requested())
        return ProgramEnd::exitStatus();
    if (exitAtSignIn) {
        stayAtSignIn(login);
        return 0;
    }
    if (login.exec() != QDialog::Accepted || ProgramEnd::requested())
        return ProgramEnd::exitStatus();
    return app.exec();
}
