// The customer rules without windows: age and birthday text, the address block for letters, web addresses,
// saving, deleting and discarding customers, the document list, the choice lists and the document store.
#include "AddressRules.h"
#include "AddressStore.h"
#include "AppError.h"
#include "ChoiceLists.h"
#include "Database.h"
#include "Decimal.h"
#include "DocumentStore.h"
#include "Session.h"
#include "SessionData.h"
#include "Sql.h"
#include "TempProgramDir.h"

#include <QSqlRecord>
#include <QtTest>

namespace {

QSqlDatabase& db() {
    return Session::data().db();
}

using SessionData::exec;
using SessionData::texts;

QDate date(const QString& text) {
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

QString today() {
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// The rows of a choice list's table in the order they were stored.
QStringList tableRows(int box) {
    const ChoiceLists::Box& b = ChoiceLists::box(box);
    if (!b.table)
        return {};
    return texts(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                     .arg(QLatin1String(b.column), QLatin1String(b.table)));
}

qint64 insertAddress(const QString& name, const QString& external = QString()) {
    exec(QStringLiteral("INSERT INTO adressen (ad_name1, ad_knralt, ad_password, ad_firma_privat) "
                        "VALUES (?, ?, 'firma', 'F')"),
         {name, external});
    return Sql::scalar(db(), QStringLiteral("SELECT max(ad_nummer) FROM adressen")).toLongLong();
}

// A header of a kind with one line per given line text.
void insertDocument(const QString& kind, qint64 number, qint64 customer, const QString& day,
                    const QStringList& lines = {}) {
    exec(QStringLiteral("INSERT INTO %1 (r_nr, rk_nr, r_datum, mat, lohn, netto, gesamt) "
                        "VALUES (?, ?, ?, 10, 5, 15, 17.85)")
             .arg(DocumentStore::headTable(kind)),
         {number, customer, day});
    for (const QString& text : lines)
        exec(QStringLiteral("INSERT INTO %1 (z1r_nr, z1k_nr, ml, bezeich, z1_datum) VALUES (?, ?, 'M', ?, ?)")
                 .arg(DocumentStore::lineTable(kind)),
             {number, customer, text, day});
}

// "kind number" of every header, and "kind number text" of every line, of all three kinds.
QStringList allDocuments() {
    QStringList all;
    for (const char* kind : {"angebot", "auftrag", "rechnung"}) {
        const QString k = QString::fromLatin1(kind);
        for (const QString& n :
             texts(QStringLiteral("SELECT r_nr FROM %1 ORDER BY r_nr").arg(DocumentStore::headTable(k))))
            all << k + QLatin1Char(' ') + n;
        for (const QString& line :
             texts(QStringLiteral("SELECT z1r_nr || ' ' || coalesce(bezeich, '') FROM %1 ORDER BY rowid")
                       .arg(DocumentStore::lineTable(k))))
            all << k + QStringLiteral(" line ") + line;
    }
    return all;
}

} // namespace

class AddressesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- age, birthday and the small texts ---

    void age_data() {
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<QString>("today");
        QTest::addColumn<int>("years");
        QTest::newRow("the day before the birthday") << "15.06.1980"
                                                     << "14.06.2024" << 43;
        QTest::newRow("the birthday itself counts the new age") << "15.06.1980"
                                                                << "15.06.2024" << 44;
        QTest::newRow("born today") << "15.06.2024"
                                    << "15.06.2024" << 0;
        QTest::newRow("New Year's Eve to New Year") << "31.12.2000"
                                                    << "01.01.2001" << 0;
        QTest::newRow("29 February, common year, 27 February") << "29.02.2000"
                                                               << "27.02.2023" << 22;
        QTest::newRow("29 February, common year, 28 February counts") << "29.02.2000"
                                                                      << "28.02.2023" << 23;
        QTest::newRow("29 February, common year, 1 March") << "29.02.2000"
                                                           << "01.03.2023" << 23;
        QTest::newRow("29 February, leap year, 28 February") << "29.02.2000"
                                                             << "28.02.2024" << 23;
        QTest::newRow("29 February, leap year, 29 February") << "29.02.2000"
                                                             << "29.02.2024" << 24;
    }
    void age() {
        QFETCH(QString, birthday);
        QFETCH(QString, today);
        QFETCH(int, years);
        QCOMPARE(AddressRules::age(date(birthday), date(today)), years);
    }

    void birthdayText_data() {
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<QString>("shown");
        QTest::newRow("leap day") << "29.02.2000"
                                  << "29.02.2000, Dienstag";
        QTest::newRow("Sunday") << "01.01.2023"
                                << "01.01.2023, Sonntag";
        QTest::newRow("early year, four digits") << "12.02.1900"
                                                 << "12.02.1900, Montag";
    }
    void birthdayText() {
        QFETCH(QString, birthday);
        QFETCH(QString, shown);
        QCOMPARE(AddressRules::birthdayText(date(birthday)), shown);
    }

    void clipboardText_data() {
        QTest::addColumn<QStringList>(
            "fields"); // anrede titel vorname name1 name2 name3 strasse plz ort brief
        QTest::addColumn<QString>("text");
        QTest::newRow("every line filled")
            << QStringList{"Herr",         "Dr.",   "Hans",  "Müller",  "Müller & Söhne",
                           "Abt. Einkauf", "Weg 5", "80331", "München", "Sehr geehrter Herr"}
            << "Herr\r\nDr. Hans Müller\r\nMüller & Söhne\r\nAbt. Einkauf\r\nWeg 5\r\n\r\n80331 "
               "München\r\n\r\n\r\nSehr geehrter Herr Müller,\r\n\r\n";
        QTest::newRow("empty fields keep their lines and blanks")
            << QStringList{"", "", "", "Abel", "", "", "", "", "", ""}
            << "\r\n  Abel\r\n\r\n\r\n\r\n\r\n \r\n\r\n\r\n Abel,\r\n\r\n";
    }
    void clipboardText() {
        QFETCH(QStringList, fields);
        QFETCH(QString, text);
        AddressRules::ClipboardFields f{fields[0], fields[1], fields[2], fields[3], fields[4],
                                        fields[5], fields[6], fields[7], fields[8], fields[9]};
        QCOMPARE(AddressRules::clipboardText(f), text);
    }

    void noteStamp() {
        QCOMPARE(
            AddressRules::noteStamp(QDateTime(QDate(2024, 1, 1), QTime(9, 5, 59)), QStringLiteral("Anna")),
            QStringLiteral(" Montag - 01.01.2024, 09:05 Uhr - erfaßt durch Anna : "));
    }

    void webAddress_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened");
        QTest::newRow("http kept") << "http://www.x.de"
                                   << "http://www.x.de";
        QTest::newRow("https kept") << "https://www.x.de/a?b=c"
                                    << "https://www.x.de/a?b=c";
        QTest::newRow("scheme in capitals kept") << "HTTPS://X.DE"
                                                 << "HTTPS://X.DE";
        QTest::newRow("bare host") << "www.x.de"
                                   << "http://www.x.de";
        QTest::newRow("file scheme is no web address") << "file:/etc/passwd"
                                                       << "http://file:/etc/passwd";
        QTest::newRow("other scheme") << "ftp://x.de"
                                      << "http://ftp://x.de";
        QTest::newRow("http without slashes") << "http:x.de"
                                              << "http://http:x.de";
    }
    void webAddress() {
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        QCOMPARE(AddressRules::webAddress(typed), opened);
    }

    // --- storing addresses ---

    void externalNumberTaken_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("self"); // 1 is the address carrying "K-1", 2 the other one
        QTest::addColumn<bool>("taken");
        QTest::newRow("own number") << "K-1" << 1 << false;
        QTest::newRow("number of another address") << "K-1" << 2 << true;
        QTest::newRow("free number") << "K-9" << 2 << false;
        QTest::newRow("quote in the number") << "K'1" << 1 << true;
        QTest::newRow("a longer number is another number") << "K-10" << 2 << false;
        QTest::newRow("another address's number in small letters") << "k-1" << 2 << true;
        QTest::newRow("own number in small letters") << "k-1" << 1 << false;
        QTest::newRow("umlaut in the other case") << "K-Ä" << 1 << true;
    }
    void externalNumberTaken() {
        QFETCH(QString, number);
        QFETCH(int, self);
        QFETCH(bool, taken);
        TempProgramDir dir;
        dir.signIn();
        const qint64 first = insertAddress(QStringLiteral("Erste"), QStringLiteral("K-1"));
        const qint64 second = insertAddress(QStringLiteral("Zweite"), QStringLiteral("K'1"));
        insertAddress(QStringLiteral("Dritte"), QStringLiteral("k-ä"));
        QCOMPARE(AddressStore::externalNumberTaken(db(), number, self == 1 ? first : second), taken);
    }

    void saveWritesFieldsStampsAndOwner_data() {
        QTest::addColumn<bool>("firm");
        QTest::addColumn<QString>("ownerKey");
        QTest::addColumn<QString>("createdBefore");
        QTest::addColumn<QString>("storedFlag");
        QTest::addColumn<QString>("storedOwner");
        QTest::newRow("firm record of a new address") << true << "k3y"
                                                      << ""
                                                      << "F"
                                                      << "firma";
        QTest::newRow("private record keeps its first stamp") << false << "k3y"
                                                              << "2020-01-02T03:04:05"
                                                              << "P"
                                                              << "k3y";
        QTest::newRow("private record of the empty password") << false << ""
                                                              << ""
                                                              << "P"
                                                              << "";
    }
    void saveWritesFieldsStampsAndOwner() {
        QFETCH(bool, firm);
        QFETCH(QString, ownerKey);
        QFETCH(QString, createdBefore);
        QFETCH(QString, storedFlag);
        QFETCH(QString, storedOwner);
        TempProgramDir dir;
        dir.signIn();
        const qint64 number = AddressStore::addPlaceholder(db());
        const qint64 other = insertAddress(QStringLiteral("Andere"));
        exec(QStringLiteral("UPDATE adressen SET ad_erfasst = ?, ad_bemerkung = 'bleibt', ad_ort = 'alt' "
                            "WHERE ad_nummer = ?"),
             {createdBefore, number});
        // Every character that means something in SQL is stored as typed.
        AddressStore::Address address;
        address.number = number;
        address.texts = {{"ad_name1", "O'Brien \"; DROP TABLE adressen; --"},
                         {"ad_vorname", "100% \\ _x_"},
                         {"ad_memo", "Zeile 1\nZeile 2"},
                         {"kein_feld", "wird übergangen"}};
        address.queryExcluded = true;
        address.firm = firm;
        const QDateTime now(QDate(2024, 3, 5), QTime(14, 30, 10));
        AddressStore::save(db(), address, ownerKey, QStringLiteral("Anna"), now);

        QSqlQuery row =
            Sql::exec(db(), QStringLiteral("SELECT * FROM adressen WHERE ad_nummer = ?"), {number});
        QVERIFY(row.next());
        const QSqlRecord r = row.record();
        QCOMPARE(r.value("ad_name1").toString(), QStringLiteral("O'Brien \"; DROP TABLE adressen; --"));
        QCOMPARE(r.value("ad_vorname").toString(), QStringLiteral("100% \\ _x_"));
        QCOMPARE(r.value("ad_memo").toString(), QStringLiteral("Zeile 1\nZeile 2"));
        QCOMPARE(r.value("ad_memo_jn").toString(), QStringLiteral("Ja"));
        QCOMPARE(r.value("ad_abfragesperre").toInt(), 1);
        QCOMPARE(r.value("ad_ort").toString(), QStringLiteral("alt"));          // not among the fields
        QCOMPARE(r.value("ad_bemerkung").toString(), QStringLiteral("bleibt")); // never written
        QCOMPARE(r.value("ad_name").toString(), QStringLiteral("Anna"));
        QCOMPARE(r.value("ad_firma_privat").toString(), storedFlag);
        QCOMPARE(r.value("ad_password").toString(), storedOwner);
        QCOMPARE(r.value("ad_geaendert").toString(), QStringLiteral("2024-03-05T14:30:10"));
        QCOMPARE(r.value("ad_erfasst").toString(),
                 createdBefore.isEmpty() ? QStringLiteral("2024-03-05T14:30:10") : createdBefore);
        // The other address is untouched.
        QCOMPARE(texts(QStringLiteral("SELECT ad_name1 FROM adressen WHERE ad_nummer = ?"), {other}),
                 QStringList{"Andere"});

        // Read back as it was written, stamps and owner included.
        const std::optional<AddressStore::Address> loaded = AddressStore::load(db(), number, storedOwner);
        QVERIFY(loaded);
        QCOMPARE(loaded->texts.value("ad_name1"), address.texts.value("ad_name1"));
        QCOMPARE(loaded->texts.value("ad_ort"), QStringLiteral("alt"));
        QVERIFY(!loaded->texts.contains("kein_feld"));
        QCOMPARE(loaded->queryExcluded, true);
        QCOMPARE(loaded->firm, firm);
        QCOMPARE(loaded->owner, storedOwner);
        QCOMPARE(loaded->savedBy, QStringLiteral("Anna"));
        QCOMPARE(loaded->changed, now);
        QCOMPARE(loaded->created,
                 createdBefore.isEmpty() ? now : QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
        QVERIFY(!AddressStore::load(db(), number + 1000, storedOwner));
        // Another user reads the firm's address, but never a private one.
        if (firm) {
            QVERIFY(AddressStore::load(db(), number, QStringLiteral("anderer")));
        } else {
            try {
                AddressStore::load(db(), number, QStringLiteral("anderer"));
                QFAIL("another user's private address was read");
            } catch (const AppError& refused) {
                QCOMPARE(refused.number, AddressStore::refused);
            }
        }
    }

    void savedColumnsCoverTheEditorsFields() {
        TempProgramDir dir;
        dir.signIn();
        // Every text column of adressen is written by the editor, except the stamps, the owner and the
        // remark that it never shows; the others are the key and what the store derives.
        const QStringList notWritten{"ad_nummer",    "ad_firma_privat", "ad_password",
                                     "ad_erfasst",   "ad_geaendert",    "ad_name",
                                     "ad_bemerkung", "ad_memo_jn",      "ad_abfragesperre"};
        QStringList expected;
        const QSqlRecord columns = db().record(QStringLiteral("adressen"));
        // Sort keys and birthday parts are the data store's own.
        for (int i = 0; i < columns.count(); ++i)
            if (!notWritten.contains(columns.fieldName(i)) &&
                !columns.fieldName(i).endsWith(QLatin1String("_sk")) &&
                !columns.fieldName(i).startsWith(QLatin1String("ad_geburt_")))
                expected << columns.fieldName(i);
        QStringList saved = AddressStore::textColumns();
        expected.sort();
        saved.sort();
        QCOMPARE(saved, expected);
    }

    void removeCustomerTakesInvoicesAndAppointmentsOnly() {
        TempProgramDir dir;
        dir.signIn();
        const qint64 gone = insertAddress(QStringLiteral("Weg"));
        const qint64 stays = insertAddress(QStringLiteral("Bleibt"));
        // The same document numbers in every kind, so a kind mix-up shows.
        for (const char* kind : {"angebot", "auftrag", "rechnung"}) {
            insertDocument(QString::fromLatin1(kind), 1, gone, QStringLiteral("01.02.2024"), {"a", "b"});
            insertDocument(QString::fromLatin1(kind), 2, stays, QStringLiteral("01.02.2024"), {"c"});
        }
        exec(QStringLiteral("INSERT INTO termine (t1, ta_nummer) VALUES ('Besuch', ?), ('Anruf', ?), "
                            "('frei', 0)"),
             {gone, stays});

        AddressStore::removeCustomer(db(), gone);

        QCOMPARE(texts(QStringLiteral("SELECT ad_name1 FROM adressen ORDER BY ad_nummer")),
                 QStringList{"Bleibt"});
        QCOMPARE(allDocuments(),
                 (QStringList{"angebot 1", "angebot 2", "angebot line 1 a", "angebot line 1 b",
                              "angebot line 2 c", "auftrag 1", "auftrag 2", "auftrag line 1 a",
                              "auftrag line 1 b", "auftrag line 2 c", "rechnung 2", "rechnung line 2 c"}));
        QCOMPARE(texts(QStringLiteral("SELECT t1 FROM termine ORDER BY t_nummer")),
                 (QStringList{"Anruf", "frei"}));
    }

    void discardNewCustomerTakesItsInvoices() {
        TempProgramDir dir;
        dir.signIn();
        const qint64 other = insertAddress(QStringLiteral("Bleibt"));
        const qint64 placeholder = AddressStore::addPlaceholder(db());
        QVERIFY(placeholder > other);
        insertDocument(QStringLiteral("rechnung"), 1, placeholder, QStringLiteral("01.02.2024"), {"neu"});
        insertDocument(QStringLiteral("rechnung"), 2, other, QStringLiteral("01.02.2024"), {"alt"});

        AddressStore::discardNewCustomer(db(), placeholder);

        QCOMPARE(texts(QStringLiteral("SELECT ad_nummer FROM adressen")),
                 QStringList{QString::number(other)});
        QCOMPARE(allDocuments(), (QStringList{"rechnung 2", "rechnung line 2 alt"}));
    }

    void documentList_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("saved"); // false: a customer not saved yet
        QTest::addColumn<int>("year");   // 0: all years
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("quotes of all years, newest date first, then the higher number")
            << "angebot" << true << 0 << QStringList{"4", "3", "1"};
        QTest::newRow("quotes of one year") << "angebot" << true << 2023 << QStringList{"1"};
        QTest::newRow("quotes of the other year") << "angebot" << true << 2024 << QStringList{"4", "3"};
        QTest::newRow("a year without documents") << "angebot" << true << 2022 << QStringList{};
        QTest::newRow("orders") << "auftrag" << true << 0 << QStringList{"7"};
        QTest::newRow("invoices") << "rechnung" << true << 0 << QStringList{"9"};
        QTest::newRow("customer not saved yet") << "angebot" << false << 0 << QStringList{};
    }
    void documentList() {
        QFETCH(QString, kind);
        QFETCH(bool, saved);
        QFETCH(int, year);
        QFETCH(QStringList, numbers);
        TempProgramDir dir;
        dir.signIn();
        const qint64 customer = insertAddress(QStringLiteral("Kunde"));
        const qint64 other = insertAddress(QStringLiteral("Andere"));
        // As text "10.12.2023" sorts after "05.01.2024"; as a date it is older.
        insertDocument(QStringLiteral("angebot"), 1, customer, QStringLiteral("10.12.2023"));
        insertDocument(QStringLiteral("angebot"), 3, customer, QStringLiteral("05.01.2024"));
        insertDocument(QStringLiteral("angebot"), 4, customer, QStringLiteral("05.01.2024"));
        insertDocument(QStringLiteral("angebot"), 2, other, QStringLiteral("06.01.2024"));
        insertDocument(QStringLiteral("auftrag"), 7, customer, QStringLiteral("05.01.2024"));
        insertDocument(QStringLiteral("rechnung"), 9, customer, QStringLiteral("05.01.2024"));
        insertDocument(QStringLiteral("rechnung"), 8, other, QStringLiteral("05.01.2024"));

        const ListSql list =
            DocumentStore::listOfCustomer(kind, saved ? std::optional<qint64>(customer) : std::nullopt,
                                          year ? std::optional<int>(year) : std::nullopt);
        QStringList listed;
        const ListSql::Statement select = list.select();
        QSqlQuery rows = Sql::exec(db(), select.text, select.values);
        while (rows.next())
            listed << rows.record().value(QStringLiteral("r_nr")).toString();
        Sql::checkAfterRead(rows);
        QCOMPARE(listed, numbers);
    }

    // --- choice lists ---

    void entriesInListOrder() {
        TempProgramDir dir;
        dir.signIn();
        exec(QStringLiteral("INSERT INTO aw_land (land) VALUES (''), ('belgien')"));
        // Case-blind German order; an empty value shows as one blank.
        QCOMPARE(ChoiceLists::entries(db(), 9),
                 (QStringList{" ", "belgien", "Deutschland", "Österreich", "Schweiz"}));
        QCOMPARE(ChoiceLists::entries(db(), 7),
                 (QStringList{"Geschäftskunde", "Öffentliche Hand", "Privatkunde"}));
        QCOMPARE(ChoiceLists::entries(db(), ChoiceLists::genderBox), (QStringList{"weiblich", "männlich"}));
    }

    void streetPart_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("street");
        QTest::newRow("blank before the number") << "Hauptstraße 5"
                                                 << "Hauptstraße";
        QTest::newRow("number without blank loses a letter") << "Hauptstraße5"
                                                             << "Hauptstraß";
        QTest::newRow("number first") << "5 Hauptstraße"
                                      << "";
        QTest::newRow("one letter and a number") << "A5"
                                                 << "";
        QTest::newRow("number inside the name") << "Straße des 17. Juni 3"
                                                << "Straße des";
        QTest::newRow("no number") << "Am Markt"
                                   << "Am Markt";
        QTest::newRow("long name cut to 35")
            << QString(40, QLatin1Char('x')) << QString(35, QLatin1Char('x'));
        QTest::newRow("number beyond the 35th character")
            << QString(36, QLatin1Char('y')) + QStringLiteral(" 7") << QString(35, QLatin1Char('y'));
        QTest::newRow("empty") << ""
                               << "";
    }
    void streetPart() {
        QFETCH(QString, typed);
        QFETCH(QString, street);
        QCOMPARE(ChoiceLists::streetPart(typed), street);
    }

    void leavingABox_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QStringList>("streetsBefore");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("selected"); // the entry the box shows afterwards, or empty
        QTest::addColumn<QString>("addToList");
        QTest::addColumn<QStringList>("stored"); // rows added to the box's table
        const QStringList none;
        QTest::newRow("two letters in lower case select the title") << 1 << none << "pr"
                                                                    << "Prof."
                                                                    << "" << none;
        QTest::newRow("the first matching entry in list order wins") << 1 << none << "PROF. d"
                                                                     << "Prof. Dr."
                                                                     << "" << none;
        QTest::newRow("umlaut in lower case") << 7 << none << "öff"
                                              << "Öffentliche Hand"
                                              << "" << none;
        QTest::newRow("gender prefix") << 0 << none << "MÄNN"
                                       << "männlich"
                                       << "" << none;
        QTest::newRow("new title stored") << 1 << none << "Mag."
                                          << ""
                                          << "Mag." << QStringList{"Mag."};
        QTest::newRow("text longer than an entry is new") << 1 << none << "Dr. med."
                                                          << ""
                                                          << "Dr. med." << QStringList{"Dr. med."};
        QTest::newRow("quote stored as typed") << 3 << none << "d'Artagnan"
                                               << ""
                                               << "d'Artagnan" << QStringList{"d'Artagnan"};
        QTest::newRow("title cut to 35, list to 50")
            << 1 << none << QString(60, QLatin1Char('t')) << "" << QString(50, QLatin1Char('t'))
            << QStringList{QString(35, QLatin1Char('t'))};
        QTest::newRow("payment text cut to 78")
            << 12 << none << QString(90, QLatin1Char('z')) << "" << QString(50, QLatin1Char('z'))
            << QStringList{QString(78, QLatin1Char('z'))};
        QTest::newRow("new gender goes to the list only") << 0 << none << "divers"
                                                          << ""
                                                          << "divers" << none;
        QTest::newRow("empty box") << 1 << none << ""
                                   << ""
                                   << "" << none;
        QTest::newRow("street stored without house number") << 6 << none << "Hauptstraße 5"
                                                            << ""
                                                            << "Hauptstraße 5" << QStringList{"Hauptstraße"};
        QTest::newRow("street already known is not stored again")
            << 6 << QStringList{"Hauptstraße"} << "Hauptstraße 7"
            << ""
            << "Hauptstraße 7" << none;
        QTest::newRow("street prefix selects") << 6 << QStringList{"Hauptstraße"} << "hauptstr"
                                               << "Hauptstraße"
                                               << "" << none;
        QTest::newRow("street beginning with a digit stores nothing") << 6 << none << "5 Hauptstraße"
                                                                      << ""
                                                                      << "5 Hauptstraße" << none;
        QTest::newRow("street without number") << 6 << none << "Am Markt"
                                               << ""
                                               << "Am Markt" << QStringList{"Am Markt"};
    }
    void leavingABox() {
        QFETCH(int, box);
        QFETCH(QStringList, streetsBefore);
        QFETCH(QString, typed);
        QFETCH(QString, selected);
        QFETCH(QString, addToList);
        QFETCH(QStringList, stored);
        TempProgramDir dir;
        dir.signIn();
        for (const QString& street : streetsBefore)
            exec(QStringLiteral("INSERT INTO aw_strasse (strasse) VALUES (?)"), {street});
        const QStringList listed = ChoiceLists::entries(db(), box);
        const QStringList before = tableRows(box);

        const ChoiceLists::Leave result = ChoiceLists::leave(db(), box, typed, listed);

        QCOMPARE(result.selected >= 0 ? listed.at(result.selected) : QString(), selected);
        QCOMPARE(result.addToList, addToList);
        QCOMPARE(tableRows(box), before + stored);
    }

    void removingEntries_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QStringList>("rows"); // the table's rows beforehand; empty: the initial ones
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("an entry is removed")
            << 11 << QStringList{} << "B-Kunde" << true << QStringList{"A-Kunde", "C-Kunde"};
        QTest::newRow("the last entry stays")
            << 1 << QStringList{"Dr."} << "Dr." << false << QStringList{"Dr."};
        QTest::newRow("only the first of two equal rows")
            << 11 << QStringList{"X", "A", "X"} << "X" << true << QStringList{"A", "X"};
        QTest::newRow("a text not in the table")
            << 11 << QStringList{} << "D-Kunde" << false << QStringList{"A-Kunde", "B-Kunde", "C-Kunde"};
        QTest::newRow("quote in the entry")
            << 11 << QStringList{"O'Neil", "A"} << "O'Neil" << true << QStringList{"A"};
        QTest::newRow("the gender list has no table")
            << 0 << QStringList{} << "weiblich" << false << QStringList{};
    }
    void removingEntries() {
        QFETCH(int, box);
        QFETCH(QStringList, rows);
        QFETCH(QString, remembered);
        QFETCH(bool, removed);
        QFETCH(QStringList, after);
        TempProgramDir dir;
        dir.signIn();
        const ChoiceLists::Box& b = ChoiceLists::box(box);
        if (!rows.isEmpty()) {
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(b.table)));
            for (const QString& row : rows)
                exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                         .arg(QLatin1String(b.table), QLatin1String(b.column)),
                     {row});
        }
        QCOMPARE(ChoiceLists::remove(db(), box, remembered), removed);
        QStringList left = tableRows(box);
        left.sort();
        QCOMPARE(left, after);
    }

    // --- documents ---

    void tablesOfTheKinds_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("lines");
        QTest::newRow("quote") << "angebot"
                               << "angebot"
                               << "angzwi1";
        QTest::newRow("order") << "auftrag"
                               << "auftrag"
                               << "aufzwi1";
        QTest::newRow("invoice") << "rechnung"
                                 << "rechnung"
                                 << "rechzwi1";
        QTest::newRow("unknown kind counts as invoice") << "irgendwas"
                                                        << "rechnung"
                                                        << "rechzwi1";
    }
    void tablesOfTheKinds() {
        QFETCH(QString, kind);
        QFETCH(QString, head);
        QFETCH(QString, lines);
        QCOMPARE(DocumentStore::headTable(kind), head);
        QCOMPARE(DocumentStore::lineTable(kind), lines);
    }

    void removeDocument_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("quote") << "angebot";
        QTest::newRow("order") << "auftrag";
        QTest::newRow("invoice") << "rechnung";
    }
    void removeDocument() {
        QFETCH(QString, kind);
        TempProgramDir dir;
        dir.signIn();
        for (const char* k : {"angebot", "auftrag", "rechnung"}) {
            insertDocument(QString::fromLatin1(k), 5, 1, QStringLiteral("01.02.2024"), {"x", "y"});
            insertDocument(QString::fromLatin1(k), 6, 1, QStringLiteral("01.02.2024"), {"z"});
        }
        QStringList expected = allDocuments();
        for (const QString& gone :
             QStringList{kind + QStringLiteral(" 5"), kind + QStringLiteral(" line 5 x"),
                         kind + QStringLiteral(" line 5 y")})
            QVERIFY(expected.removeOne(gone));

        DocumentStore::remove(db(), kind, 5);
        QCOMPARE(allDocuments(), expected);
    }

    void convert_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::newRow("quote becomes order") << "angebot"
                                             << "auftrag";
        QTest::newRow("order becomes invoice") << "auftrag"
                                               << "rechnung";
        QTest::newRow("quote becomes invoice") << "angebot"
                                               << "rechnung";
    }
    void convert() {
        QFETCH(QString, source);
        QFETCH(QString, target);
        TempProgramDir dir;
        dir.signIn();
        const QString sourceLines = DocumentStore::lineTable(source);
        const QString targetLines = DocumentStore::lineTable(target);
        // The target kind has lines up to 41 without a header for 41; the other kinds count on their own.
        for (const char* k : {"angebot", "auftrag", "rechnung"})
            if (QString::fromLatin1(k) != target)
                exec(QStringLiteral("INSERT INTO %1 (z1r_nr, ml) VALUES (90, 'T')")
                         .arg(DocumentStore::lineTable(QString::fromLatin1(k))));
        exec(QStringLiteral("INSERT INTO %1 (z1r_nr, z1k_nr, ml, bezeich) VALUES (41, 3, 'M', 'alt')")
                 .arg(targetLines));
        exec(QStringLiteral(
                 "INSERT INTO %1 (z1r_nr, z1k_nr, ml, sort, pos, ap_jn, menge, me, mwst, wg, ep, gp, "
                 "z1_rabatt, bezeich, z1_datum, r_name) VALUES "
                 "(12, 7, 'M', 20, 20, 'ja', 2.5, 'Stk', 1, 3, 10.1, 25.25, 5, 'Schraube''n', "
                 "'03.01.2024', 'alt'), "
                 "(12, 7, 'VT', 10, 10, '', 0, '', 0, 0, 0, 0, 0, 'Vortext', '02.01.2024', 'alt'), "
                 "(12, 7, 'L', 30, 10, '', 1, 'Std', 1, 0, 50, 50, 0, 'Montage', '04.01.2024', 'alt'), "
                 "(13, 8, 'M', 20, 10, '', 1, 'Stk', 1, 0, 1, 1, 0, 'fremd', '05.01.2024', 'alt')")
                 .arg(sourceLines));
        const QString lineColumns = QStringLiteral(
            "z1k_nr || '|' || ml || '|' || sort || '|' || pos || '|' || ap_jn || '|' || menge || '|' || me "
            "|| '|' "
            "|| mwst || '|' || wg || '|' || ep || '|' || gp || '|' || z1_rabatt || '|' || bezeich");
        const auto linesOf = [&](const QString& table, int number) {
            return texts(QStringLiteral("SELECT %1 FROM %2 WHERE z1r_nr = ? ORDER BY sort, pos")
                             .arg(lineColumns, table),
                         {number});
        };
        const QString everything =
            QStringLiteral("z1r_nr || '|' || %1 || '|' || z1_datum || '|' || r_name").arg(lineColumns);
        const QStringList sourceBefore =
            texts(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(everything, sourceLines));
        const QStringList copied = linesOf(sourceLines, 12);

        const DocumentStore::Conversion made =
            DocumentStore::convert(db(), source, target, 12, 7, QStringLiteral("Anna"));

        QCOMPARE(made.number, qint64(42));
        QCOMPARE(made.sourceLineDate, QStringLiteral("04.01.2024")); // the last line in line order
        QCOMPARE(linesOf(targetLines, 42), copied);
        QCOMPARE(texts(QStringLiteral("SELECT DISTINCT z1_datum || ' ' || r_name FROM %1 WHERE z1r_nr = 42")
                           .arg(targetLines)),
                 QStringList{today() + QStringLiteral(" Anna")});
        QCOMPARE(texts(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(everything, sourceLines)),
                 sourceBefore);
        // Only lines: the header is the document editor's to write.
        QCOMPARE(
            Sql::scalar(db(), QStringLiteral("SELECT count(*) FROM %1").arg(DocumentStore::headTable(target)))
                .toInt(),
            0);
    }

    void documentRoundTripWithLinesStampsAndOwner() {
        TempProgramDir dir;
        dir.signIn();
        // A reservation line holds number 7 of the quotes, so a new quote gets 8.
        exec(QStringLiteral("INSERT INTO angzwi1 (z1r_nr, ml) VALUES (7, 'T')"));
        DocumentStore::Document quote;
        quote.kind = QStringLiteral("angebot");
        quote.customer = 5;
        quote.date = QStringLiteral("03.01.2024");
        quote.subject = QStringLiteral("Dach'; --");
        quote.mat = *Decimal::parse(QStringLiteral("0,1"));
        quote.lohn = *Decimal::parse(QStringLiteral("0,2"));
        quote.netto = quote.mat + quote.lohn;
        quote.gesamt = *Decimal::parse(QStringLiteral("99.999.999,99"));
        quote.memo = QStringLiteral("Notiz");
        DocumentStore::Line article;
        article.ml = QStringLiteral("M");
        article.sort = 20;
        article.menge = *Decimal::parse(QStringLiteral("2,5"));
        article.ep = *Decimal::parse(QStringLiteral("0,1234"));
        article.gp = article.menge * article.ep;
        article.rabatt = *Decimal::parse(QStringLiteral("10"));
        article.alternative = true;
        article.text = QStringLiteral("Ziegel");
        DocumentStore::Line marker;
        marker.ml = QStringLiteral("T");
        quote.lines = {article, marker};
        const QDateTime first(QDate(2024, 1, 3), QTime(9, 0, 0));

        const qint64 number =
            DocumentStore::save(db(), quote, QStringLiteral("k3y"), QStringLiteral("Anna"), first);
        QCOMPARE(number, qint64(8));
        std::optional<DocumentStore::Document> loaded =
            DocumentStore::load(db(), QStringLiteral("angebot"), 8);
        QVERIFY(loaded);
        QCOMPARE(loaded->subject, quote.subject);
        QCOMPARE(loaded->netto, *Decimal::parse(QStringLiteral("0,3"))); // exact, not 0.30000000000000004
        QCOMPARE(loaded->gesamt, quote.gesamt);
        QCOMPARE(loaded->created, first);
        QCOMPARE(loaded->savedBy, QStringLiteral("Anna"));
        QCOMPARE(loaded->owner, QStringLiteral("k3y"));
        QCOMPARE(loaded->lines.size(), qsizetype(2));
        QCOMPARE(loaded->lines[0].gp, *Decimal::parse(QStringLiteral("0,3085")));
        QCOMPARE(loaded->lines[0].rabatt, article.rabatt);
        QVERIFY(loaded->lines[0].alternative);
        QCOMPARE(loaded->lines[0].created, first);
        QCOMPARE(
            texts(QStringLiteral("SELECT z1k_nr || ' ' || ml FROM angzwi1 WHERE z1r_nr = 8 ORDER BY rowid")),
            (QStringList{"5 M", "0 T"})); // the marker line belongs to no customer
        QCOMPARE(texts(QStringLiteral("SELECT r_memo_jn FROM angebot")), QStringList{"Ja"});

        // Saved again by another user: the first stamps stay, the lines are replaced, not added.
        loaded->lines.removeLast();
        loaded->memo.clear();
        const QDateTime later = first.addDays(1);
        QCOMPARE(DocumentStore::save(db(), *loaded, QStringLiteral("b3n"), QStringLiteral("Ben"), later),
                 qint64(8));
        const std::optional<DocumentStore::Document> again =
            DocumentStore::load(db(), QStringLiteral("angebot"), 8);
        QCOMPARE(again->created, first);
        QCOMPARE(again->changed, later);
        QCOMPARE(again->owner, QStringLiteral("b3n"));
        QCOMPARE(again->lines.size(), qsizetype(1));
        QCOMPARE(again->lines[0].created, first);
        QCOMPARE(again->lines[0].savedBy, QStringLiteral("Ben"));
        QCOMPARE(texts(QStringLiteral("SELECT r_memo_jn FROM angebot")), QStringList{""});
        QVERIFY(!DocumentStore::load(db(), QStringLiteral("auftrag"), 8));

        // A save that fails half way leaves the document as it was: the lines are not lost.
        exec(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON angzwi1 BEGIN SELECT RAISE(ABORT, 'voll'); END"));
        QVERIFY_THROWS_EXCEPTION(AppError, DocumentStore::save(db(), quote, QString(), QString(), later));
        QCOMPARE(DocumentStore::load(db(), QStringLiteral("angebot"), 8)->lines.size(), qsizetype(1));
        QCOMPARE(texts(QStringLiteral("SELECT r_nr FROM angebot")), QStringList{"8"});
    }

    void convertingADocumentWithoutLinesIsRefused() {
        // The editor could not open a document without lines, and its number would be lost for good.
        TempProgramDir dir;
        dir.signIn();
        try {
            DocumentStore::convert(db(), QStringLiteral("angebot"), QStringLiteral("rechnung"), 5, 7,
                                   QStringLiteral("Anna"));
            QFAIL("converted a document without lines");
        } catch (const AppError& error) {
            QCOMPARE(error.number, EngineError::NoCurrentRecord);
            QCOMPARE(error.description, QStringLiteral("Keine Rechnungszeilen mehr zur Rechnung vorhanden"));
        }
        QCOMPARE(texts(QStringLiteral("SELECT z1r_nr FROM rechzwi1")), QStringList{});
    }
};

QTEST_MAIN(AddressesTest)
#include "tst_addresses.moc"
