#include "TempProgramDir.h"

#include "FileOps.h"
#include "Modul.h"
#include "ProgramEnd.h"
#include "Session.h"
#include "SignIn.h"

#include <QTest>

TempProgramDir::TempProgramDir() {
    Session::close();
    Modul::reset();
    ProgramEnd::reset();
}

TempProgramDir::~TempProgramDir() {
    Session::close();
}

void TempProgramDir::signIn(const QString& user, const QString& password) {
    FileOps ops;
    SignIn signIn(path(), ops);
    signIn.start();
    if (!signIn.signIn(user, password))
        qFatal("test sign-in failed");
}
