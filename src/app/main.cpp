#include "AddressWindows.h"
#include "AppError.h"
#include "AppIcon.h"
#include "CommandLine.h"
#include "DataFiles.h"
#include "FileOps.h"
#include "Haupt_Form.h"
#include "InfoWindows.h"
#include "Login_Form.h"
#include "Messages.h"
#include "Opener.h"
#include "OrganiserWindows.h"
#include "ProgramEnd.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    if (const auto exitCode = CommandLine::answer(argc, argv))
        return *exitCode;
    QApplication app(argc, argv);
    if (const auto exitCode = CommandLine::refuseUnknown(QApplication::arguments()))
        return *exitCode;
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

    QString programDirectory;
    try {
        programDirectory = DataFiles::programDirectory();
    } catch (const AppError& error) {
        Messages::instance().show(nullptr, error.messageText(), Messages::Icon::Critical);
        return 1;
    }

    InfoWindows::registerAll();
    AddressWindows::registerAll();
    OrganiserWindows::registerAll();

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
        return 0;
    if (qEnvironmentVariableIsSet("BELVORN_EXIT_AT_SIGNIN")) {
        // Start-up benchmarks stop here, once the sign-in window is shown and painted.
        login.show();
        QCoreApplication::processEvents();
        return 0;
    }
    if (login.exec() != QDialog::Accepted || ProgramEnd::requested())
        return 0;
    return app.exec();
}
