// The multi-user location driven as a user drives it: pointing the workstation at a shared data file, going
// back to single-user operation, and what ends the program and what does not.
#include "Controls.h"
#include "Locator.h"
#include "Mehrplatz_Form.h"
#include "Modul.h"
#include "ProgramEnd.h"
#include "TempProgramDir.h"
#include "TestSeams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

struct Fixture {
    Fixture() {
        dir.signIn();
        form = new Mehrplatz_Form(dir.path(), &mainWindow);
        form->show();
        QApplication::setActiveWindow(form);
        if (!QTest::qWaitForWindowActive(form))
            qFatal("window not active");
    }
    void press(const char* name) { QTest::mouseClick(child<QPushButton>(form, name), Qt::LeftButton); }
    QString server() const { return Locator::readServer(dir.path()); }
    QString state() const { return child<QPlainTextEdit>(form, "mp_t_zustand")->toPlainText(); }

    // A shared data folder on the "server" with a copy of the data file in it.
    QString sharedFolder(const QString& name) {
        const QString folder = dir.file(name);
        QDir().mkpath(folder);
        if (!QFile::copy(dir.file(QStringLiteral("Kelm-DB.mdb")), folder + QStringLiteral("/Kelm-DB.mdb")))
            qFatal("copy failed");
        return QDir::toNativeSeparators(folder);
    }

    TempProgramDir dir;
    SeamGuard seams;
    QWidget mainWindow;
    Mehrplatz_Form* form; // owned by the main window
};

const QString chooseTitle = QStringLiteral("Lagerort der Datenbank festlegen");

} // namespace

class MehrplatzFormTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsSingleUserStateAndHints() {
        Fixture f;
        QVERIFY(
            f.state().startsWith(QStringLiteral("Das Programm läuft momentan im Einzelplatzbetrieb.\n\n")));
        QVERIFY(f.state().endsWith(QStringLiteral("     ") + f.dir.path() + Modul::g_datenbankdatei));
        const QString hints = child<QPlainTextEdit>(f.form, "mp_t_hinweis")->toPlainText();
        QVERIFY(hints.endsWith(QStringLiteral("Datenbankdatei 'Kelm-DB.mdb' genutzt.")));
    }

    // A name that does not exist asks again; the chosen file's folder is stored and the program ends.
    void choosingTheSharedFileStoresItsFolderAndEnds() {
        Fixture f;
        const QString folder = f.sharedFolder(QStringLiteral("Server/Daten"));
        f.seams.dialogs.files.push(folder + QStringLiteral("/Kelm-DB-fehlt.mdb"));
        f.seams.dialogs.files.push(QDir(folder).filePath(QStringLiteral("Kelm-DB.mdb")));
        f.press("mp_c_lagerort");

        QCOMPARE(f.seams.dialogs.titles, QStringList({chooseTitle, chooseTitle}));
        QCOMPARE(f.server(), folder);
        QCOMPARE(
            f.seams.messages.shown,
            QStringList{QStringLiteral("Die Einstellungen werden jetzt gespeichert und das Programm wird  "
                                       "beendet. Nach dem nächsten "
                                       "Start des Belvorns wird der eben definierte Lagerort verwendet.")});
        QVERIFY(ProgramEnd::requested());
        QVERIFY(!f.form->isVisible());
    }

    void cancellingStoresNothingAndKeepsRunning() {
        Fixture f;
        const QString before = Modul::g_datenverzeichnis;
        f.press("mp_c_lagerort");
        QCOMPARE(f.seams.dialogs.titles.size(), 1);
        QCOMPARE(f.server(), QStringLiteral("kein Server"));
        QCOMPARE(Modul::g_datenverzeichnis, before);
        QVERIFY(f.seams.messages.shown.isEmpty());
        QVERIFY(!ProgramEnd::requested());
        QVERIFY(f.form->isVisible());
    }

    // A file of that name that is no data file of this program is named, and the dialog comes again.
    void aForeignFileIsRefusedAndAskedAgain() {
        Fixture f;
        const QString folder = f.dir.file(QStringLiteral("Fremd"));
        QDir().mkpath(folder);
        QFile foreign(folder + QStringLiteral("/Kelm-DB.mdb"));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.write("Dies ist keine Datenbank, nur ein Text, der lang genug für einen Dateikopf ist. "
                      "Noch ein paar Zeichen mehr, damit es hundert werden.");
        foreign.close();
        f.seams.dialogs.files.push(foreign.fileName());
        f.press("mp_c_lagerort");

        QCOMPARE(f.seams.dialogs.titles.size(), 2);
        QCOMPARE(f.seams.messages.shown.size(), 1);
        QVERIFY(f.seams.messages.shown.first().contains(QDir::toNativeSeparators(foreign.fileName())));
        QCOMPARE(f.server(), QStringLiteral("kein Server"));
        QVERIFY(!ProgramEnd::requested());
    }

    void backToSingleUserStoresKeinServerAndEnds() {
        Fixture f;
        Locator::writeServer(f.dir.path(), f.sharedFolder(QStringLiteral("Daten")));
        f.press("mp_c_einzel");
        QCOMPARE(f.server(), QStringLiteral("kein Server"));
        QCOMPARE(
            f.seams.messages.shown,
            QStringList{QStringLiteral(
                "Die Einstellungen werden jetzt gespeichert und das Programm wird beendet. Nach dem nächsten "
                "Start des Belvorns befindet sich das Programm im Einzelplatzbetrieb.")});
        QVERIFY(ProgramEnd::requested());
    }

    void multiUserStateNamesTheServerFolder() {
        TempProgramDir dir;
        dir.signIn();
        Locator::writeServer(dir.path(), QStringLiteral("/srv/belvorn"));
        SeamGuard seams;
        Mehrplatz_Form form(dir.path());
        const QString state = child<QPlainTextEdit>(&form, "mp_t_zustand")->toPlainText();
        QVERIFY(state.startsWith(QStringLiteral("Das Programm läuft momentan im Mehrplatzbetrieb.")));
        QVERIFY(state.endsWith(QStringLiteral("     /srv/belvorn") + Modul::g_datenbankdatei));
    }

    void storedDirectory_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("stored");
        QTest::newRow("folder") << "/srv/Daten/Kelm-DB.mdb"
                                << "/srv/Daten";
        QTest::newRow("root of the file system") << "/Kelm-DB.mdb"
                                                 << "/";
#ifdef Q_OS_WIN
        QTest::newRow("root of a drive") << "F:/Kelm-DB.mdb"
                                         << "F:";
#endif
    }
    void storedDirectory() {
        QFETCH(QString, chosen);
        QFETCH(QString, stored);
        QCOMPARE(Mehrplatz_Form::directoryOf(chosen), QDir::toNativeSeparators(stored));
    }
};

QTEST_MAIN(MehrplatzFormTest)
#include "tst_mehrplatz_form.moc"
