// The serial-letter query driven through the main window's query tab and the query window's controls.
#include "Database.h"
#include "Haupt_Form.h"
#include "LazyTableModel.h"
#include "MailMergeCsv.h"
#include "MainWindowWindows.h"
#include "Modul.h"
#include "Session.h"
#include "SessionData.h"
#include "Sql.h"
#include "TempProgramDir.h"
#include "TestSeams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QtTest>

namespace {

using SessionData::exec;

// Drives the query window, opened from the main window's "db_neu_0" button. The window copies the
// signed-in user's and the firm's addresses that match its bounds into the "abfrage" table of the
// query data file, and writes a semicolon-separated text copy beside that file. Fixture signs into
// a temporary program directory, stores the addresses below and starts the main window. Each test
// then queues a handler with the scripted opener before clicking, so the handler applies the
// criteria, built as Setting callables, while the window is open. Results are checked through
// resultNames, the main window's list model and labels, and readCsv.
struct Person {
    const char* name;
    const char* birth;
    const char* gender;
    // Stored in ad_abfragesperre; the "lock box" data row shows that Gesperrt, with 1 here, is
    // left out only when the lock box is ticked.
    int locked;
    const char* owner; // "firma", "own" for the signed-in user, anything else for another user
    const char* email;
};

// Each address says in its name what it is there for.
const Person people[] = {
    {"Abel", "15.03.1962", "weiblich", 0, "firma", "abel@example.de"},
    {"bauer", "", "männlich", 0, "own", ""},
    {"Dora", "31.12.1969", "divers", 0, "firma", "dora@example.de"},
    {"Ernst", "01.01.1970", "männlich", 0, "firma", "ernst@example.de"},
    {"Früh", "31.12.1959", "weiblich", 0, "own", "frueh@example.de"},
    {"Gesperrt", "01.01.1960", "weiblich", 1, "firma", "gesperrt@example.de"},
    {"O'Brien", "02.02.1980", "männlich", 0, "firma", "obrien@example.de"},
    {"Zander", "05.05.1965", "Weiblich", 0, "firma", "zander@example.de"},
    {"Fremd", "01.06.1965", "weiblich", 0, "jemand", "fremd@example.de"},
};

// Reads ad_name1 in rowid order, which is the order the rows were written, so a comparison checks
// which addresses were copied and also in what order, e.g. an added query's rows after the old
// ones.
QStringList resultNames() {
    QSqlQuery rows =
        Sql::exec(Session::query().db(), QStringLiteral("SELECT ad_name1 FROM abfrage ORDER BY rowid"));
    QStringList names;
    while (rows.next())
        names << rows.value(0).toString();
    return names;
}

// On failure QVERIFY returns only from this helper; QtTest still records the failure, but the
// calling test goes on, so later checks may fail as well.
void activate(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Waits, through QTRY_VERIFY's polling, until the clicked box has focus before typing; the box's
// present text is neither selected nor deleted first.
template <typename Box> void typeInto(Box* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());
    typeText(box, text);
}

// A date picked as a user picks it: the calendar's direct entry, then OK.
ScriptedOpener::Handler pickInCalendar(const QString& date) {
    // Splits a "dd.MM.yyyy" date at its dots, e.g. "31.12.1969" into "31", "12" and "1969" for
    // k_t_tag, k_t_monat and k_t_jahr; a date with fewer than three parts would make parts.at
    // fail. The calendar's result is handed back to the scripted opener.
    return [date](QDialog& calendar) {
        activate(calendar);
        QTest::mouseClick(child<QPushButton>(&calendar, "k_c_mehr"), Qt::LeftButton);
        const QStringList parts = date.split(QLatin1Char('.'));
        const char* boxes[] = {"k_t_tag", "k_t_monat", "k_t_jahr"};
        for (int i = 0; i < 3; ++i) {
            auto* box = child<QLineEdit>(&calendar, boxes[i]);
            typeInto(box, parts.at(i));
        }
        QTest::mouseClick(child<QPushButton>(&calendar, "k_c_zeigen1"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&calendar, "k_c_ok"), Qt::LeftButton);
        return calendar.result();
    };
}

// Members are built in declaration order and destroyed in reverse: the program directory and its
// sign-in exist before the main window, and the main window is destroyed before the seams and the
// directory.
struct Fixture {
    TempProgramDir dir;
    SeamGuard seams;
    std::unique_ptr<Haupt_Form> form;

    Fixture() {
        dir.signIn();
        MainWindowWindows::registerAll();
        // Every address is placed in Bonn, inside the default place bounds, so only the tested
        // columns tell the addresses apart.
        for (const Person& p : people) {
            const QString owner = QString::fromUtf8(p.owner);
            exec(QStringLiteral("INSERT INTO adressen (ad_name1, ad_ort, ad_geburt, ad_geschlecht, "
                                "ad_abfragesperre, ad_password, ad_email) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {QString::fromUtf8(p.name), QStringLiteral("Bonn"), QString::fromUtf8(p.birth),
                  QString::fromUtf8(p.gender), p.locked,
                  owner == QLatin1String("own") ? Modul::g_passwort : owner, QString::fromUtf8(p.email)});
        }
        form = std::make_unique<Haupt_Form>();
        form->show();
        QApplication::setActiveWindow(form.get());
        form->startUp(QSize(1920, 1080));
        form->selectTab(4);
        form->selectTab(9);
    }

    // Opens the query window with "&Neue Abfrage erstellen"; `act` works in it while it is open.
    void query(std::function<void(QDialog&)> act) {
        // The handler must be queued before the click that opens the window; it returns
        // window.result(), so the opener reports what `act` left, Accepted after OK or Rejected
        // after cancel.
        seams.opener.handlers.push([act](QDialog& window) {
            activate(window);
            act(window);
            return window.result();
        });
        QTest::mouseClick(child<QPushButton>(form.get(), "db_neu_0"), Qt::LeftButton);
    }
};

void clickOk(QDialog& window) {
    QTest::mouseClick(child<QPushButton>(&window, "ab_c_ok"), Qt::LeftButton);
}

// One criterion set through the window's controls.
using Setting = std::function<void(Fixture&, QDialog&)>;

// Looks for a line edit of that name first and falls back to the combo box, so one helper serves
// the ab_t_ boxes and the ab_k_ combo boxes such as ab_k_geschlecht.
Setting typed(const char* box, const QString& text) {
    return [box, text](Fixture&, QDialog& window) {
        if (auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(box)))
            typeInto(edit, text);
        else
            typeInto(child<QComboBox>(&window, box), text);
    };
}

// Queues the calendar script before clicking the label that opens the calendar. It then checks
// that the label shows the picked date and makes the query window active again, since the calendar
// had been the active window.
Setting picked(const char* label, const QString& date) {
    return [label, date](Fixture& f, QDialog& window) {
        f.seams.opener.handlers.push(pickInCalendar(date));
        QTest::mouseClick(child<QLabel>(&window, label), Qt::LeftButton);
        QCOMPARE(child<QLabel>(&window, label)->text(), date);
        activate(window);
    };
}

Setting ticked(const char* box) {
    return [box](Fixture&, QDialog& window) {
        // The name is read as UTF-8 because "ab_o_hinzufügen" holds a non-ASCII letter;
        // QAbstractButton covers both the check box and the radio buttons.
        auto* button = window.findChild<QAbstractButton*>(QString::fromUtf8(box));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    };
}

// Minimal reader for the text copy: fields in quotes may hold separators, quotes and line breaks.
QList<QStringList> readCsv(const QString& path) {
    // Returns an empty list when the file cannot be opened or lacks the UTF-8 byte order mark, so
    // a copy written without the mark fails every comparison. A row is recorded only at a CRLF
    // outside quotes; a lone line feed, even unquoted, stays in the field, and text after the last
    // CRLF is not returned.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return {};
    const QString text = QString::fromUtf8(bytes.mid(3));
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes a doubled quote stands for one, so the quoted text a""b yields a"b; a
            // single quote ends the quoted part, and later characters still join the same field.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

} // namespace

// Lets QList<Setting> serve as a column of the data-driven test below.
Q_DECLARE_METATYPE(Setting)

class TestAbfragenForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // OK with untouched bounds writes the bounds it used back into the boxes: a blank as every
    // lower bound, "ZZZZZZZZZZ " as every upper one, and 01.01.9999 as the latest birth date.
    void defaultBoundsTakeEveryOwnedAddressAndShowInTheWindow() {
        Fixture f;
        f.query([](QDialog& window) {
            QCOMPARE(window.windowTitle(), QStringLiteral("Abfragen"));
            // ab_o_neu starts checked, so a query replaces the result unless ab_o_hinzufügen is
            // ticked.
            QVERIFY(child<QRadioButton>(&window, "ab_o_neu")->isChecked());
            QVERIFY(!child<QCheckBox>(&window, "ab_ch_abfragesperre")->isChecked());
            QCOMPARE(child<QComboBox>(&window, "ab_k_geschlecht")->count(), 2);
            clickOk(window);
            QCOMPARE(window.result(), int(QDialog::Accepted));
            QCOMPARE(child<QLineEdit>(&window, "ab_t_name_von")->text(), QStringLiteral(" "));
            QCOMPARE(child<QLineEdit>(&window, "ab_t_email_bis")->text(), QStringLiteral("ZZZZZZZZZZ "));
            QCOMPARE(child<QComboBox>(&window, "ab_k_ort_von")->currentText(), QStringLiteral(" "));
            QCOMPARE(child<QComboBox>(&window, "ab_k_kategorie_bis")->currentText(),
                     QStringLiteral("ZZZZZZZZZZ "));
            QCOMPARE(child<QLabel>(&window, "ab_l_geburt_von")->text(), QStringLiteral(" "));
            QCOMPARE(child<QLabel>(&window, "ab_l_geburt_bis")->text(), QStringLiteral("01.01.9999"));
        });
        QVERIFY2(f.seams.messages.shown.isEmpty(), qPrintable(f.seams.messages.shown.join('\n')));
        // The firm's and the user's own addresses, locked and without e-mail or birth date too, by name.
        const QStringList all{"Abel", "bauer", "Dora", "Ernst", "Früh", "Gesperrt", "O'Brien", "Zander"};
        // Fremd, owned by another user, is the one stored address missing.
        QCOMPARE(resultNames(), all);
        // The query tab lists the result.
        QCOMPARE(f.form->listModel().rowCount(), all.size());
        QCOMPARE(child<QLabel>(f.form.get(), "h_l_status")->text(),
                 QStringLiteral(" 8  Abfrage-Ergebnisse ausgewählt"));
        // The note names both the query data file and the text copy beside it, in native
        // separators.
        const QString note = child<QLabel>(f.form.get(), "h_l_abfragehinweis")->text();
        QVERIFY2(note.contains(QDir::toNativeSeparators(Session::query().path())), qPrintable(note));
        QVERIFY2(note.contains(QDir::toNativeSeparators(MailMergeCsv::pathBeside(Session::query().path()))),
                 qPrintable(note));
    }

    void criteriaPickTheirAddresses_data() {
        QTest::addColumn<QList<Setting>>("settings");
        QTest::addColumn<QStringList>("expected");
        // Birth bounds are compared as dates and include the bound itself. Gesperrt, born on
        // 01.01.1960, is in; Früh, born on 31.12.1959, and bauer, without a birth date, are out.
        QTest::newRow("lower birth date alone")
            << QList<Setting>{picked("ab_l_geburt_von", QStringLiteral("01.01.1960"))}
            << QStringList{"Abel", "Dora", "Ernst", "Gesperrt", "O'Brien", "Zander"};
        // Ernst, born on 01.01.1970, falls one day past the upper bound, and O'Brien's 1980 birth
        // date falls past it too.
        QTest::newRow("the sixties")
            << QList<Setting>{picked("ab_l_geburt_von", QStringLiteral("01.01.1960")),
                              picked("ab_l_geburt_bis", QStringLiteral("31.12.1969"))}
            << QStringList{"Abel", "Dora", "Gesperrt", "Zander"};
        // Ticking the lock box drops Gesperrt, the only address whose ad_abfragesperre is 1.
        QTest::newRow("lock box") << QList<Setting>{ticked("ab_ch_abfragesperre")}
                                  << QStringList{"Abel", "bauer",   "Dora",  "Ernst",
                                                 "Früh", "O'Brien", "Zander"};
        QTest::newRow("gender typed")
            << QList<Setting>{typed("ab_k_geschlecht", QStringLiteral("divers"))} << QStringList{"Dora"};
        QTest::newRow("gender compared case-blind")
            << QList<Setting>{typed("ab_k_geschlecht", QStringLiteral("weiblich"))}
            << QStringList{"Abel", "Früh", "Gesperrt", "Zander"};
        // Compared case-blind, the lower-case bauer lies between "b" and "E". The bounds take
        // whole names, not prefixes: Ernst sorts after "E" and is out.
        QTest::newRow("name range case-blind") << QList<Setting>{typed("ab_t_name_von", QStringLiteral("b")),
                                                                 typed("ab_t_name_bis", QStringLiteral("E"))}
                                               << QStringList{"bauer", "Dora"};
        // A quote in a bound must not break the query: only O'Brien lies between "O'" and "O'C".
        QTest::newRow("quote in a bound") << QList<Setting>{typed("ab_t_name_von", QStringLiteral("O'")),
                                                            typed("ab_t_name_bis", QStringLiteral("O'C"))}
                                          << QStringList{"O'Brien"};
        QTest::newRow("typed e-mail bound leaves out empty ones")
            << QList<Setting>{typed("ab_t_email_bis", QStringLiteral("c"))} << QStringList{"Abel", "bauer"};
    }
    void criteriaPickTheirAddresses() {
        QFETCH(QList<Setting>, settings);
        QFETCH(QStringList, expected);
        Fixture f;
        f.query([&](QDialog& window) {
            // Each setting receives the Fixture because picked queues its calendar script with
            // f.seams.
            for (const Setting& set : settings)
                set(f, window);
            clickOk(window);
        });
        QVERIFY2(f.seams.messages.shown.isEmpty(), qPrintable(f.seams.messages.shown.join('\n')));
        QCOMPARE(resultNames(), expected);
    }

    // Upper bound "B" takes only Abel, since bauer sorts after "B". ab_o_hinzufügen then appends
    // Zander behind Abel. A plain query from "Dora" to "Dora" replaces both, which also shows that
    // equal bounds include the name.
    void addedResultKeepsTheOldRowsAndNewReplacesThem() {
        Fixture f;
        f.query([&](QDialog& window) {
            typed("ab_t_name_bis", QStringLiteral("B"))(f, window);
            clickOk(window);
        });
        QCOMPARE(resultNames(), QStringList{"Abel"});
        f.query([&](QDialog& window) {
            typed("ab_t_name_von", QStringLiteral("Z"))(f, window);
            ticked("ab_o_hinzufügen")(f, window);
            clickOk(window);
        });
        QCOMPARE(resultNames(), (QStringList{"Abel", "Zander"}));
        QCOMPARE(f.form->listModel().rowCount(), 2);
        f.query([&](QDialog& window) {
            typed("ab_t_name_von", QStringLiteral("Dora"))(f, window);
            typed("ab_t_name_bis", QStringLiteral("Dora"))(f, window);
            clickOk(window);
        });
        QCOMPARE(resultNames(), QStringList{"Dora"});
    }

    // An address found again by an added query is not copied a second time: a mail merge over the result
    // writes one letter per address.
    void overlappingAddedQueryKeepsOneRowPerAddress() {
        Fixture f;
        f.query([&](QDialog& window) {
            typed("ab_t_name_bis", QStringLiteral("E"))(f, window);
            clickOk(window);
        });
        QCOMPARE(resultNames(), (QStringList{"Abel", "bauer", "Dora"}));
        // Upper bound "E" took Abel, bauer and Dora. The added range "C" to "G" finds Dora again
        // together with Ernst and Früh, while Gesperrt sorts after "G".
        f.query([&](QDialog& window) {
            typed("ab_t_name_von", QStringLiteral("C"))(f, window);
            typed("ab_t_name_bis", QStringLiteral("G"))(f, window);
            ticked("ab_o_hinzufügen")(f, window);
            clickOk(window);
        });
        QVERIFY2(f.seams.messages.shown.isEmpty(), qPrintable(f.seams.messages.shown.join('\n')));
        QCOMPARE(resultNames(), (QStringList{"Abel", "bauer", "Dora", "Ernst", "Früh"}));
        QCOMPARE(f.form->listModel().rowCount(), 5);
        const QList<QStringList> csv = readCsv(MailMergeCsv::pathBeside(Session::query().path()));
        // One header row plus one row per address, so the text copy also holds Dora only once.
        QCOMPARE(csv.size(), 1 + 5);
    }

    void cancelChangesNothingAndKeepsTheLastDatePicked() {
        Fixture f;
        f.query([&](QDialog& window) { clickOk(window); });
        const QStringList before = resultNames();
        // The copy's bytes are kept, or an empty array if there is no copy, to show below that
        // cancelling leaves the file as it was.
        const QByteArray csvBefore = [&] {
            QFile file(MailMergeCsv::pathBeside(Session::query().path()));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        f.query([&](QDialog& window) {
            picked("ab_l_geburt_von", QStringLiteral("01.01.1960"))(f, window);
            picked("ab_l_geburt_bis", QStringLiteral("31.12.1969"))(f, window);
            typed("ab_t_name_von", QStringLiteral("X"))(f, window);
            QTest::mouseClick(child<QPushButton>(&window, "ab_c_abbr"), Qt::LeftButton);
            QCOMPARE(window.result(), int(QDialog::Rejected));
        });
        QCOMPARE(resultNames(), before);
        QFile csv(MailMergeCsv::pathBeside(Session::query().path()));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll(), csvBefore);
        // Cancelling does not undo the picked date: Modul::g_arbeitsdatum holds the last one,
        // 31.12.1969.
        QCOMPARE(Modul::g_arbeitsdatum, QStringLiteral("31.12.1969"));
    }

    // Fields with separators, quotes and line breaks come back as they were stored, row by row.
    void textCopyReadsBackAsTheResult() {
        Fixture f;
        // Abel gets a separator in ad_name2, quotes, a CRLF and a lone line feed in ad_memo, and a
        // non-ASCII letter in ad_strasse, and readCsv must give each of them back unchanged.
        exec(QStringLiteral(
                 "UPDATE adressen SET ad_name2 = ?, ad_memo = ?, ad_strasse = ? WHERE ad_name1 = 'Abel'"),
             {QStringLiteral("Müller; Söhne"), QStringLiteral("Er sagte \"ja\"\r\nund ging.\nEnde"),
              QStringLiteral("Straße 1")});
        f.query([&](QDialog& window) { clickOk(window); });
        // The deletion on the query tab writes the copy again.
        QTest::mouseClick(child<QPushButton>(f.form.get(), "db_neu_2"), Qt::LeftButton);
        QVERIFY2(f.seams.messages.shown.isEmpty(), qPrintable(f.seams.messages.shown.join('\n')));

        const QList<QStringList> csv = readCsv(MailMergeCsv::pathBeside(Session::query().path()));
        QSqlQuery rows =
            Sql::exec(Session::query().db(), QStringLiteral("SELECT * FROM abfrage ORDER BY rowid"));
        // Every column but the owner key, which never leaves the data files.
        QStringList header;
        QList<int> fields;
        // The header and each row are rebuilt from the table's own columns, skipping ad_password,
        // so the check follows whatever columns the table has.
        for (int i = 0; i < rows.record().count(); ++i) {
            if (rows.record().fieldName(i) == QLatin1String("ad_password"))
                continue;
            header << rows.record().fieldName(i);
            fields << i;
        }
        QVERIFY(!csv.isEmpty());
        QCOMPARE(csv.first(), header);
        int n = 1;
        while (rows.next()) {
            QStringList values;
            for (const int i : fields)
                values << rows.value(i).toString();
            // Guards csv.at(n), so a copy with too few rows fails instead of being read past its
            // end.
            QVERIFY(n < csv.size());
            QCOMPARE(csv.at(n), values);
            ++n;
        }
        // n counts the header plus the data rows, so this equality also rules out extra rows in
        // the copy.
        QCOMPARE(csv.size(), n);
        QCOMPARE(n - 1, 7); // Abel, the first listed, was deleted
        QVERIFY(!resultNames().contains(QStringLiteral("Abel")));
    }

    // The text copy holds customer data: the user's alone, also where an older copy was readable by others.
    void textCopyIsTheUsersAlone() {
        Fixture f;
        const QString path = MailMergeCsv::pathBeside(Session::query().path());
        // An older copy holding the three bytes "alt" and readable by group and others. A size
        // above 3 afterwards shows the copy was written again, and its permissions must then be
        // exactly the owner's read and write.
        QFile older(path);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("alt");
        older.close();
        const QFile::Permissions userOnly =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        QVERIFY(QFile::setPermissions(path, userOnly | QFile::ReadGroup | QFile::ReadOther));
        f.query([&](QDialog& window) { clickOk(window); });
        QVERIFY2(f.seams.messages.shown.isEmpty(), qPrintable(f.seams.messages.shown.join('\n')));
        QVERIFY(QFileInfo(path).size() > 3);
        QCOMPARE(QFileInfo(path).permissions(), userOnly);
    }

    void missingQueryFileLeavesTheWindowOpenWithTheBoundsInView() {
        Fixture f;
        const QString path = Session::query().path();
        // The query data file is closed before it is renamed away, so OK then finds no query file.
        Session::query().close();
        QVERIFY(QFile::rename(path, path + QStringLiteral(".weg")));
        f.query([&](QDialog& window) {
            // After the failed OK the window stays open and the bounds have still been filled, as
            // the upper birth date shows; only cancel closes it.
            clickOk(window);
            QVERIFY(window.isVisible());
            QCOMPARE(child<QLabel>(&window, "ab_l_geburt_bis")->text(), QStringLiteral("01.01.9999"));
            QTest::mouseClick(child<QPushButton>(&window, "ab_c_abbr"), Qt::LeftButton);
        });
        // The failure is reported through a message whose text ends in " 3024".
        QVERIFY2(!f.seams.messages.shown.isEmpty() &&
                     f.seams.messages.shown.first().endsWith(QStringLiteral(" 3024")),
                 qPrintable(f.seams.messages.shown.first()));
        // The failed query did not create a new file under the old name.
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(TestAbfragenForm)
#include "tst_abfragen_form.moc"
