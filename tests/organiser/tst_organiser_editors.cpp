// The task, note and phone-number editors opened from the main window's tabs: presets of a new row, the
// owner key, stamps and saver written by OK, deleting, the done date of a task, the time-stamp buttons, the
// long note written with the row, and a row deleted by another workstation while it was being changed.
#include "Database.h"
#include "DateText.h"
#include "DocumentWindows.h"
#include "Haupt_Form.h"
#include "LazyTableModel.h"
#include "Modul.h"
#include "OrganiserWindows.h"
#include "Session.h"
#include "SessionData.h"
#include "Sql.h"
#include "TempProgramDir.h"
#include "TestSeams.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

namespace {

using SessionData::exec;
using SessionData::texts;

// Where each editor keeps its row, as far as the tests look at it.
struct Editor {
    const char* window;
    int tab;
    const char* table;
    const char* key;
    const char* first; // its first text field, named as its column
    const char* flag;
    const char* ownerKey;
    const char* prefix; // of the stamp, saver and memo columns
};

const Editor tasks{"Aufgaben_Form", 6, "aufgaben", "a_nummer", "a1", "a4", "a_password", "a_"};
const Editor phones{"Telefonliste_Form", 7, "tel_firma", "f_nummer", "f1", "f3", "f_password", "f_"};
const Editor notes{"Notizen_Form", 8,   "notizen", "n_nummer", "n_stichwort", "n_firma_privat",
                   "n_password",   "n_"};

const QString oldStamp = DateText::stampValue(QDateTime(QDate(2020, 1, 2), QTime(3, 4)));

QString column(const Editor& e, const char* name) {
    return QString::fromLatin1(e.prefix) + QString::fromLatin1(name);
}

// A stored row of the editor's table, firm or private; returns its number.
qint64 insertRow(const Editor& e, const QString& text, bool firm) {
    const QSqlQuery insert =
        Sql::exec(Session::data().db(),
                  QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7) VALUES (?, ?, ?, 'Alt', ?, ?)")
                      .arg(QLatin1String(e.table), QLatin1String(e.first), QLatin1String(e.flag),
                           QLatin1String(e.ownerKey), column(e, "name"), column(e, "erfasst"))
                      .arg(column(e, "geaendert")),
                  {text, firm ? QStringLiteral("F") : QStringLiteral("P"),
                   firm ? QStringLiteral("firma") : Modul::g_passwort, oldStamp, oldStamp});
    return insert.lastInsertId().toLongLong();
}

// One column of the row with the number.
QString stored(const Editor& e, const QString& field, qint64 number) {
    const QStringList values = texts(QStringLiteral("SELECT coalesce(%1, '') FROM %2 WHERE %3 = ?")
                                         .arg(field, QLatin1String(e.table), QLatin1String(e.key)),
                                     {number});
    return values.isEmpty() ? QStringLiteral("<no row>") : values.first();
}

void activate(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Clicks into a field and types after its text.
void typeInto(QWidget* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(field->hasFocus());
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->end(false);
    else if (auto* box = qobject_cast<QPlainTextEdit*>(field))
        box->moveCursor(QTextCursor::End);
    typeText(field, text);
}

QString fieldText(QWidget* field) {
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        return edit->text();
    return qobject_cast<QPlainTextEdit*>(field)->toPlainText();
}

void click(QWidget& window, const char* name) {
    QTest::mouseClick(child<QWidget>(&window, name), Qt::LeftButton);
}

// The main window on an organiser tab, with the editors and the memo window registered as the program does.
struct MainWindow {
    TempProgramDir dir;
    SeamGuard seams;
    std::unique_ptr<Haupt_Form> form;

    MainWindow() {
        dir.signIn();
        OrganiserWindows::registerAll();
        DocumentWindows::registerAll();
    }
    void open(const Editor& e) {
        form = std::make_unique<Haupt_Form>();
        form->show();
        QApplication::setActiveWindow(form.get());
        form->startUp(QSize(1920, 1080));
        form->selectTab(4);
        form->selectTab(e.tab);
    }
    // Runs a command button (0 new, 1 change, 2 delete, 3 copy) with `act` working in the editor it opens.
    void command(int index, std::function<void(QDialog&)> act) {
        seams.opener.handlers.push([act](QDialog& window) {
            activate(window);
            act(window);
            return window.result();
        });
        QTest::mouseClick(child<QPushButton>(form.get(), qPrintable(QStringLiteral("db_neu_%1").arg(index))),
                          Qt::LeftButton);
        QVERIFY(seams.opener.handlers.empty());
    }
    // The next window opened (the memo window, the calendar) is handed to `act`.
    void then(std::function<void(QDialog&)> act) {
        seams.opener.handlers.push([act](QDialog& window) {
            activate(window);
            act(window);
            return window.result();
        });
    }
    qint64 currentNumber(const Editor& e) {
        auto* grid = child<QTableView>(form.get(), "DBGrid1");
        return form->listModel().value(grid->currentIndex().row(), QString::fromLatin1(e.key)).toLongLong();
    }
};

} // namespace

class OrganiserEditorsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { Modul::g_bearbeitungsart = 0; }

    void editors_data() {
        QTest::addColumn<const Editor*>("editor");
        QTest::newRow("tasks") << &tasks;
        QTest::newRow("notes") << &notes;
        QTest::newRow("phone numbers") << &phones;
    }

    // A new row takes the private choice of the row selected in the list; saved, it carries the user's owner
    // key, both stamps and the user's name, and the list shows it. Changed to "Firma" it carries the firm's
    // key and a new change stamp (the phone list included).
    void newRowThenFirm_data() { editors_data(); }
    void newRowThenFirm() {
        QFETCH(const Editor*, editor);
        const Editor& e = *editor;
        MainWindow m;
        insertRow(e, QStringLiteral("Alt"), false);
        m.open(e);
        qint64 number = 0;
        m.command(0, [&](QDialog& w) {
            QCOMPARE(w.objectName(), QString::fromLatin1(e.window));
            QCOMPARE(child<QGroupBox>(&w, "Frame_ok_abbrechen")->title(), QStringLiteral("Neu"));
            QVERIFY(child<QRadioButton>(&w, "opt_privat")->isChecked());
            QCOMPARE(child<QLabel>(&w, "L_wer")->text(), Modul::g_benutzer);
            QVERIFY(!child<QLabel>(&w, "L_wann")->text().isEmpty());
            auto* first = child<QWidget>(&w, e.first);
            QCOMPARE(fieldText(first), QString());
            if (&e == &tasks) {
                QCOMPARE(child<QLabel>(&w, "a2")->text(), DateText::formatDate(QDate::currentDate()));
                QVERIFY(child<QCheckBox>(&w, "nicht_beendet")->isChecked());
            }
            typeInto(first, QStringLiteral("Grüße"));
            if (&e == &phones) {
                // Enter confirms the phone list.
                QTest::keyClick(first, Qt::Key_Return);
                QCOMPARE(w.result(), int(QDialog::Accepted));
            } else {
                click(w, "db_ok");
            }
        });
        number = Modul::g_satznummer.toLongLong();
        QVERIFY(number > 0);
        QCOMPARE(m.currentNumber(e), number);
        QCOMPARE(stored(e, QString::fromLatin1(e.first), number), QStringLiteral("Grüße"));
        QCOMPARE(stored(e, QString::fromLatin1(e.flag), number), QStringLiteral("P"));
        QCOMPARE(stored(e, QString::fromLatin1(e.ownerKey), number), Modul::g_passwort);
        QCOMPARE(stored(e, column(e, "name"), number), Modul::g_benutzer);
        QVERIFY(DateText::fromStampValue(stored(e, column(e, "erfasst"), number)).isValid());
        QVERIFY(DateText::fromStampValue(stored(e, column(e, "geaendert"), number)).isValid());
        if (&e == &tasks)
            QCOMPARE(stored(e, QStringLiteral("a3"), number), QString());

        const qint64 old = insertRow(e, QStringLiteral("Zweite"), false);
        exec(QStringLiteral("DELETE FROM %1 WHERE %2 <> ?").arg(QLatin1String(e.table), QLatin1String(e.key)),
             {old});
        m.open(e);
        QCOMPARE(m.currentNumber(e), old);
        m.command(1, [&](QDialog& w) {
            QCOMPARE(child<QGroupBox>(&w, "Frame_ok_abbrechen")->title(), QStringLiteral("Ändern"));
            QCOMPARE(fieldText(child<QWidget>(&w, e.first)), QStringLiteral("Zweite"));
            QCOMPARE(child<QLabel>(&w, "L_wer")->text(), QStringLiteral("Alt"));
            QCOMPARE(child<QLabel>(&w, "L_wann")->text(),
                     DateText::stampText(DateText::fromStampValue(oldStamp)));
            click(w, "opt_firma");
            click(w, "db_ok");
        });
        QCOMPARE(stored(e, QString::fromLatin1(e.flag), old), QStringLiteral("F"));
        QCOMPARE(stored(e, QString::fromLatin1(e.ownerKey), old), QStringLiteral("firma"));
        QCOMPARE(stored(e, column(e, "erfasst"), old), oldStamp);
        QVERIFY(stored(e, column(e, "geaendert"), old) != oldStamp);
        QCOMPARE(stored(e, column(e, "name"), old), Modul::g_benutzer);
    }

    // A copy takes the texts over as a new row; the original stays.
    void copyIsANewRow() {
        MainWindow m;
        const qint64 original = insertRow(tasks, QStringLiteral("Angebot schreiben"), true);
        exec(QStringLiteral("UPDATE aufgaben SET a2 = '01.02.2020', a3 = '03.02.2020', a_memo = 'lang' "
                            "WHERE a_nummer = ?"),
             {original});
        m.open(tasks);
        m.command(3, [&](QDialog& w) {
            QCOMPARE(child<QGroupBox>(&w, "Frame_ok_abbrechen")->title(), QStringLiteral("Kopieren"));
            QCOMPARE(child<QPlainTextEdit>(&w, "a1")->toPlainText(), QStringLiteral("Angebot schreiben"));
            QCOMPARE(child<QLabel>(&w, "a2")->text(), DateText::formatDate(QDate::currentDate()));
            QCOMPARE(child<QLabel>(&w, "L_wer")->text(), Modul::g_benutzer);
            click(w, "db_ok");
        });
        const qint64 copy = Modul::g_satznummer.toLongLong();
        QVERIFY(copy != original);
        QCOMPARE(stored(tasks, QStringLiteral("a1"), copy), QStringLiteral("Angebot schreiben"));
        QCOMPARE(stored(tasks, QStringLiteral("a3"), copy), QString());
        QCOMPARE(stored(tasks, QStringLiteral("a_memo"), copy), QString());
        QCOMPARE(stored(tasks, QStringLiteral("a3"), original), QStringLiteral("03.02.2020"));
    }

    // Ticking "nicht beendet" saves an empty done date; picking a done date unticks it and saves the date.
    void taskDoneDate() {
        MainWindow m;
        const qint64 number = insertRow(tasks, QStringLiteral("Steuer"), true);
        exec(QStringLiteral("UPDATE aufgaben SET a2 = '01.03.2026', a3 = '05.03.2026'"));
        m.open(tasks);
        m.command(1, [&](QDialog& w) {
            auto* open = child<QCheckBox>(&w, "nicht_beendet");
            QVERIFY(!open->isChecked());
            QCOMPARE(child<QLabel>(&w, "a3")->text(), QStringLiteral("05.03.2026"));
            click(w, "nicht_beendet");
            QCOMPARE(child<QLabel>(&w, "a3")->text(), QStringLiteral(" "));
            click(w, "db_ok");
        });
        QCOMPARE(stored(tasks, QStringLiteral("a3"), number), QString());
        QCOMPARE(stored(tasks, QStringLiteral("a2"), number), QStringLiteral("01.03.2026"));

        m.command(1, [&](QDialog& w) {
            auto* open = child<QCheckBox>(&w, "nicht_beendet");
            QVERIFY(open->isChecked());
            // The calendar opens on today for an open task; its OK takes the working date back.
            m.then([](QDialog& calendar) {
                QCOMPARE(calendar.objectName(), QStringLiteral("Kalender_Form"));
                QCOMPARE(Modul::g_arbeitsdatum, DateText::formatDate(QDate::currentDate()));
                click(calendar, "k_c_mehr");
                const char* boxes[] = {"k_t_tag", "k_t_monat", "k_t_jahr"};
                const char* parts[] = {"07", "03", "2026"};
                for (int i = 0; i < 3; ++i) {
                    auto* box = child<QLineEdit>(&calendar, boxes[i]);
                    QTest::mouseClick(box, Qt::LeftButton);
                    typeText(box, QString::fromLatin1(parts[i]));
                }
                click(calendar, "k_c_zeigen1");
                click(calendar, "k_c_ok");
            });
            click(w, "a3");
            QVERIFY(!open->isChecked());
            QCOMPARE(child<QLabel>(&w, "a3")->text(), QStringLiteral("07.03.2026"));
            click(w, "db_ok");
        });
        QCOMPARE(stored(tasks, QStringLiteral("a3"), number), QStringLiteral("07.03.2026"));
    }

    // The time-stamp buttons put " hh:mm Uhr " at the caret, here before the text.
    void timeStampAtTheCaret_data() {
        QTest::addColumn<const Editor*>("editor");
        QTest::addColumn<QString>("box");
        QTest::newRow("task text") << &tasks << QStringLiteral("a1");
        QTest::newRow("note") << &notes << QStringLiteral("n_notiz");
    }
    void timeStampAtTheCaret() {
        QFETCH(const Editor*, editor);
        QFETCH(QString, box);
        MainWindow m;
        m.open(*editor);
        m.command(0, [&](QDialog& w) {
            auto* text = child<QPlainTextEdit>(&w, qPrintable(box));
            typeInto(text, QStringLiteral("Anruf"));
            QTest::keyClick(text, Qt::Key_Home);
            click(w, "db_uhrzeit");
            const QString shown = text->toPlainText();
            QVERIFY2(QRegularExpression(QStringLiteral("^ \\d\\d:\\d\\d Uhr Anruf$")).match(shown).hasMatch(),
                     qPrintable(shown));
            QVERIFY(text->hasFocus());
            w.reject();
        });
    }

    // A text pasted past the box's length is cut there, and an emoji at the limit goes whole.
    void pastedTextCutAtItsLength() {
        MainWindow m;
        m.open(notes);
        m.command(0, [&](QDialog& w) {
            auto* text = child<QPlainTextEdit>(&w, "n_notiz");
            text->setFocus();
            const QString full(254, QLatin1Char('x'));
            QApplication::clipboard()->setText(full + QStringLiteral("\U0001F600 und mehr"));
            QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(text->toPlainText(), full);
            w.reject();
        });
    }

    // Deleting asks nothing further: OK deletes, Cancel keeps; the fields and the memo cannot be changed.
    void noteDeletedWithOkKeptWithCancel() {
        MainWindow m;
        const qint64 number = insertRow(notes, QStringLiteral("Urlaub"), true);
        m.open(notes);
        m.command(2, [&](QDialog& w) {
            QCOMPARE(child<QGroupBox>(&w, "Frame_ok_abbrechen")->title(), QStringLiteral("Löschen"));
            QCOMPARE(child<QLineEdit>(&w, "n_stichwort")->text(), QStringLiteral("Urlaub"));
            for (const char* name : {"n_stichwort", "n_notiz", "db_memo", "db_uhrzeit"})
                QVERIFY2(!child<QWidget>(&w, name)->isEnabled(), name);
            click(w, "db_abbr");
        });
        QCOMPARE(stored(notes, QStringLiteral("n_stichwort"), number), QStringLiteral("Urlaub"));
        m.command(2, [&](QDialog& w) { click(w, "db_ok"); });
        QCOMPARE(stored(notes, QStringLiteral("n_stichwort"), number), QStringLiteral("<no row>"));
        QVERIFY(m.seams.messages.asked.isEmpty());
        QVERIFY(m.seams.messages.shown.isEmpty());
    }

    // The memo window opened from an editor writes nothing; the editor's OK writes the note with its "Ja"
    // mark, its Cancel drops it, and an emptied note clears the mark.
    void memoWrittenByTheEditorsOk_data() { editors_data(); }
    void memoWrittenByTheEditorsOk() {
        QFETCH(const Editor*, editor);
        const Editor& e = *editor;
        MainWindow m;
        const qint64 number = insertRow(e, QStringLiteral("Eintrag"), true);
        exec(QStringLiteral("UPDATE %1 SET %2 = 'alt', %3 = 'Ja'")
                 .arg(QLatin1String(e.table), column(e, "memo"), column(e, "memo_jn")));
        m.open(e);
        const auto editMemo = [&](const QString& typed, bool keep) {
            m.command(1, [&](QDialog& w) {
                m.then([&](QDialog& memo) {
                    QCOMPARE(memo.objectName(), QStringLiteral("Memo_Form"));
                    auto* text = child<QPlainTextEdit>(&memo, "me_t_notiz");
                    QCOMPARE(text->toPlainText(), QStringLiteral("alt"));
                    text->selectAll();
                    QTest::keyClick(text, Qt::Key_Backspace);
                    typeText(text, typed);
                    click(memo, "db_ok");
                });
                click(w, "db_memo");
                QCOMPARE(Modul::g_verknuepfung, QString());
                QCOMPARE(stored(e, column(e, "memo"), number), QStringLiteral("alt"));
                click(w, keep ? "db_ok" : "db_abbr");
            });
        };
        editMemo(QStringLiteral("verworfen"), false);
        QCOMPARE(stored(e, column(e, "memo"), number), QStringLiteral("alt"));
        editMemo(QStringLiteral("neu"), true);
        QCOMPARE(stored(e, column(e, "memo"), number), QStringLiteral("neu"));
        QCOMPARE(stored(e, column(e, "memo_jn"), number), QStringLiteral("Ja"));
        exec(QStringLiteral("UPDATE %1 SET %2 = 'alt'").arg(QLatin1String(e.table), column(e, "memo")));
        editMemo(QString(), true);
        QCOMPARE(stored(e, column(e, "memo"), number), QString());
        QCOMPARE(stored(e, column(e, "memo_jn"), number), QString());
    }

    // A row another workstation deleted while it was open for changing: OK asks; "Ja" writes it again under
    // its number, "Nein" drops the changes and the list goes on without it.
    void rowDeletedElsewhereIsWrittenAgainOnlyWhenWanted_data() {
        QTest::addColumn<bool>("storeAgain");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }
    void rowDeletedElsewhereIsWrittenAgainOnlyWhenWanted() {
        QFETCH(bool, storeAgain);
        MainWindow m;
        const qint64 number = insertRow(phones, QStringLiteral("Klempner"), true);
        const qint64 kept = insertRow(phones, QStringLiteral("Maler"), true);
        m.open(phones);
        m.seams.messages.answers.push(storeAgain);
        bool closed = false;
        m.command(1, [&](QDialog& w) {
            exec(QStringLiteral("DELETE FROM tel_firma WHERE f_nummer = ?"), {number});
            typeInto(child<QLineEdit>(&w, "f2"), QStringLiteral("0221 12345"));
            click(w, "db_ok");
            closed = !w.isVisible();
        });
        QVERIFY(closed);
        QCOMPARE(m.seams.messages.asked,
                 QStringList{"Der Datensatz wurde inzwischen an einem anderen "
                             "Arbeitsplatz gelöscht. Soll er neu gespeichert werden?"});
        QVERIFY(m.seams.messages.shown.isEmpty());
        if (storeAgain) {
            QCOMPARE(stored(phones, QStringLiteral("f1"), number), QStringLiteral("Klempner"));
            QCOMPARE(stored(phones, QStringLiteral("f2"), number), QStringLiteral("0221 12345"));
            QCOMPARE(stored(phones, QStringLiteral("f_erfasst"), number), oldStamp);
            QCOMPARE(m.currentNumber(phones), number);
        } else {
            QCOMPARE(stored(phones, QStringLiteral("f1"), number), QStringLiteral("<no row>"));
            QCOMPARE(m.form->listModel().rowCount(), 1);
            QCOMPARE(m.currentNumber(phones), kept);
        }
    }
};

QTEST_MAIN(OrganiserEditorsTest)
#include "tst_organiser_editors.moc"
