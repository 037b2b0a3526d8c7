// The main window's start-up and the ways to end the program.
#include "Database.h"
#include "Haupt_Form.h"
#include "Modul.h"
#include "ProgramEnd.h"
#include "Session.h"
#include "Sql.h"
#include "TempProgramDir.h"
#include "TestSeams.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

class HauptFormTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void screenSizeCheck_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<bool>("movedToCorner");
        QTest::newRow("1024 x 600") << QSize(1024, 600) << true << true;
        QTest::newRow("800 x 1024") << QSize(800, 1024) << true << true;
        QTest::newRow("exactly 1024 x 768") << QSize(1024, 768) << false << true;
        QTest::newRow("1280 x 768") << QSize(1280, 768) << false << true;
        QTest::newRow("1280 x 1024") << QSize(1280, 1024) << false << false;
    }
    void screenSizeCheck() {
        QFETCH(QSize, screen);
        QFETCH(bool, warned);
        QFETCH(bool, movedToCorner);
        TempProgramDir dir;
        dir.signIn();
        SeamGuard seams;
        Haupt_Form form;
        form.move(40, 50);
        form.startUp(screen);
        QCOMPARE(seams.messages.shown,
                 warned ? QStringList{QStringLiteral(
                              "ACHTUNG!\nDer Belvorn erfordert eine Bildschirmauflösung von "
                              "mindestens 1024x768 Pixel!")}
                        : QStringList{});
        QCOMPARE(form.pos(), movedToCorner ? QPoint(0, 0) : QPoint(40, 50));
    }

    void startUpSetsSharedState() {
        TempProgramDir dir;
        dir.signIn();
        Sql::exec(
            Session::data().db(),
            QStringLiteral("UPDATE optionen SET o_start_tab = 4, o_startkunde_tab = 2, o_extrnr_jn = 1, "
                           "o_extknr_jn = 0"));
        SeamGuard seams;
        Haupt_Form form;
        form.startUp(QSize(1920, 1080));
        QCOMPARE(seams.messages.shown, QStringList{});
        QCOMPARE(form.windowTitle(), QStringLiteral("Belvorn"));
        QCOMPARE(child<QLabel>(&form, "h_l_user")->text(), QStringLiteral("Mitarbeiter1"));
        QCOMPARE(Modul::g_arbeitsdatum, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(Modul::g_termindatum, Modul::g_arbeitsdatum);
        QCOMPARE(Modul::g_belegart, QStringLiteral("rechnung"));
        QCOMPARE(Modul::g_starttab, 5);
        QCOMPARE(Modul::g_kunden_starttab, 3);
        QCOMPARE(Modul::g_externe_rnr, QStringLiteral("ja"));
        QCOMPARE(Modul::g_externe_knr, QString());
        QCOMPARE(Modul::g_adresslisten_geladen, QStringLiteral("nein"));
        QCOMPARE(Modul::g_rechnungsarten_geladen, QStringLiteral("nein"));
    }

    void missingSettingsRecordIsReported() {
        TempProgramDir dir;
        dir.signIn();
        Sql::exec(Session::data().db(), QStringLiteral("DELETE FROM optionen"));
        SeamGuard seams;
        Haupt_Form form;
        form.startUp(QSize(1920, 1080));
        QCOMPARE(seams.messages.shown.size(), 1);
        QVERIFY(seams.messages.shown.first().endsWith(QStringLiteral(" 3021")));
        QCOMPARE(child<QLabel>(&form, "h_l_user")->text(), QStringLiteral("Mitarbeiter1"));
    }

    void everyWayOutEndsTheProgram_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("button") << "button";
        QTest::newRow("menu") << "menu";
        QTest::newRow("window close") << "close";
    }
    void everyWayOutEndsTheProgram() {
        QFETCH(QString, way);
        TempProgramDir dir;
        dir.signIn();
        SeamGuard seams;
        Haupt_Form form;
        form.show();
        form.startUp(QSize(1920, 1080));
        QVERIFY(!ProgramEnd::requested());
        if (way == QLatin1String("button")) {
            auto* end = child<QPushButton>(&form, "I_c_ende");
            QCOMPARE(end->text(), QStringLiteral("Beenden"));
            QTest::mouseClick(end, Qt::LeftButton);
        } else if (way == QLatin1String("menu")) {
            QMenu* datei = form.menuBar()->findChild<QMenu*>(QStringLiteral("mnu_datei"));
            QCOMPARE(datei->title(), QStringLiteral("  Datei  "));
            QAction* item = datei->actions().first();
            QCOMPARE(item->text(), QStringLiteral("Programm beenden"));
            item->trigger();
        } else {
            form.close();
        }
        QVERIFY(ProgramEnd::requested());
    }
};

QTEST_MAIN(HauptFormTest)
#include "tst_haupt_form.moc"
