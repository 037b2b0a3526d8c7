// The engine functions and the collation every query relies on.
#include "AppError.h"
#include "Database.h"
#include "DateText.h"
#include "Sql.h"
#include "TempProgramDir.h"
#include "TextCut.h"

#include <QSqlError>
#include <QtTest>

class EngineTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramDir> m_dir;
    std::unique_ptr<Database> m_db;

    QStringList column(const QString& sql, const QVariantList& values = {}) {
        QStringList result;
        QSqlQuery query = Sql::exec(m_db->db(), sql, values);
        while (query.next())
            result << query.value(0).toString();
        Sql::checkAfterRead(query);
        return result;
    }

    void fill(const QStringList& texts) {
        Sql::exec(m_db->db(), QStringLiteral("DELETE FROM t"));
        for (const QString& text : texts)
            Sql::exec(m_db->db(), QStringLiteral("INSERT INTO t (x) VALUES (?)"), {text});
    }

private Q_SLOTS:
    void cutsNeverSplitACharacter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("cut");
        const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
        const QString accented = QStringLiteral("e\u0301");
        QTest::newRow("plain letters") << QStringLiteral("Müller") << 3 << QStringLiteral("Mül");
        QTest::newRow("shorter than the field") << QStringLiteral("Ulm") << 50 << QStringLiteral("Ulm");
        QTest::newRow("emoji across the limit") << QStringLiteral("ab") + smiley << 3 << QStringLiteral("ab");
        QTest::newRow("emoji just fits")
            << QStringLiteral("ab") + smiley + QStringLiteral("c") << 4 << QStringLiteral("ab") + smiley;
        QTest::newRow("accent joined to its letter")
            << QStringLiteral("Caf") + accented << 4 << QStringLiteral("Caf");
        QTest::newRow("nothing left") << smiley << 1 << QString();
    }
    void cutsNeverSplitACharacter() {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QString, cut);
        QCOMPARE(TextCut::left(text, length), cut);
    }

    void init() {
        m_dir = std::make_unique<TempProgramDir>();
        m_db = std::make_unique<Database>(
            Database::create(m_dir->file(QStringLiteral("e.mdb")), FileKind::Query));
        Sql::exec(m_db->db(), QStringLiteral("CREATE TEMP TABLE t (x TEXT)"));
    }
    void cleanup() {
        m_db.reset();
        m_dir.reset();
    }

    void datesOrderAsDatesNotAsTexts() {
        fill({QStringLiteral("02.01.2024"), QStringLiteral("10.01.2023"), QStringLiteral("31.12.2023"),
              QStringLiteral("1.1.2024")});
        QCOMPARE(column(QStringLiteral("SELECT x FROM t ORDER BY cdate(x)")),
                 (QStringList{"10.01.2023", "31.12.2023", "1.1.2024", "02.01.2024"}));
        QCOMPARE(column(QStringLiteral("SELECT x FROM t WHERE Datevalue(x) = Datevalue(?)"), {"01.01.2024"}),
                 QStringList{"1.1.2024"});
        QCOMPARE(column(QStringLiteral("SELECT count(*) FROM t WHERE year(cdate(x)) = 2024")),
                 QStringList{"2"});
    }

    void invalidDateFailsTheQueryWithItsText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("30 February") << "30.02.2024";
        QTest::newRow("29 February of a common year") << "29.02.2023";
        QTest::newRow("month 13") << "01.13.2024";
        QTest::newRow("word") << "morgen";
        QTest::newRow("empty") << "";
    }
    void invalidDateFailsTheQueryWithItsText() {
        QFETCH(QString, text);
        // The bad row comes last, so the failure shows only after good rows were read.
        fill({QStringLiteral("01.01.2024"), QStringLiteral("02.01.2024"), text});
        try {
            column(QStringLiteral("SELECT x FROM t WHERE year(cdate(x)) > 2000"));
            QFAIL("no error");
        } catch (const AppError& error) {
            QCOMPARE(error.number, EngineError::InvalidDate);
            QVERIFY2(error.description.contains(QLatin1Char('\'') + text + QLatin1Char('\'')),
                     qPrintable(error.description));
            QCOMPARE(error.messageText(), error.description + QStringLiteral(" 3464"));
        }
    }

    void functionResults_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("year of leap day") << "year(cdate('29.02.2024'))" << QVariant(2024);
        QTest::newRow("month") << "month('05.03.2021')" << QVariant(3);
        QTest::newRow("two-digit year") << "year('1.2.24')" << QVariant(2024);
        QTest::newRow("Datevalue drops the time")
            << "Datevalue('05.03.2021 13:45') = Datevalue('05.03.2021')" << QVariant(1);
        QTest::newRow("cdate keeps the time")
            << "cdate('05.03.2021 13:45') > cdate('05.03.2021')" << QVariant(1);
        QTest::newRow("null date") << "cdate(NULL) IS NULL" << QVariant(1);
        QTest::newRow("mid with umlaut") << "mid('Müller', 2, 2)" << QVariant("ül");
        QTest::newRow("mid to end") << "mid('Straße', 4)" << QVariant("aße");
        QTest::newRow("mid past end") << "mid('ab', 5, 2)" << QVariant("");
        QTest::newRow("left") << "\"left\"('Müller', 2)" << QVariant("Mü");
        QTest::newRow("left longer than text") << "\"left\"('ab', 9)" << QVariant("ab");
        QTest::newRow("right") << "\"right\"('Straße', 3)" << QVariant("aße");
        QTest::newRow("birthday order pieces")
            << "mid('24.12.1970',4,2) || \"left\"('24.12.1970',2)" << QVariant("1224");
        QTest::newRow("val leading number") << "val(' 12.5kg')" << QVariant(12.5);
        QTest::newRow("val skips blanks") << "val('1 2 3')" << QVariant(123.0);
        QTest::newRow("val of a word") << "val('abc')" << QVariant(0.0);
        QTest::newRow("val negative exponent") << "val('-2e2x')" << QVariant(-200.0);
        QTest::newRow("cdbl German") << "cdbl('1.234,5')" << QVariant(1234.5);
        QTest::newRow("cdbl number") << "cdbl(7)" << QVariant(7.0);
        QTest::newRow("trim blanks only") << "trim('  a b  ')" << QVariant("a b");
        QTest::newRow("left of null") << "\"left\"(NULL, 2) IS NULL" << QVariant(1);
    }
    void functionResults() {
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);
        const QVariant actual = Sql::scalar(m_db->db(), QStringLiteral("SELECT ") + expression);
        if (expected.typeId() == QMetaType::Double)
            QCOMPARE(actual.toDouble(), expected.toDouble());
        else
            QCOMPARE(actual.toString(), expected.toString());
    }

    void badArgumentsFail_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("number");
        QTest::newRow("mid from zero") << "mid('abc', 0, 1)" << 5;
        QTest::newRow("negative left") << "\"left\"('abc', -1)" << 5;
        QTest::newRow("cdbl of a word") << "cdbl('zwölf')" << int(EngineError::TypeMismatch);
    }
    void badArgumentsFail() {
        QFETCH(QString, expression);
        QFETCH(int, number);
        try {
            Sql::scalar(m_db->db(), QStringLiteral("SELECT ") + expression);
            QFAIL("no error");
        } catch (const AppError& error) {
            QCOMPARE(error.number, number);
        }
    }

    void collationIsGermanAndCaseBlind() {
        fill({QStringLiteral("Zander"), QStringLiteral("Äpfel"), QStringLiteral("bauer"),
              QStringLiteral("Apfel"), QStringLiteral("Özil"), QStringLiteral("Ober"),
              QStringLiteral("zahn")});
        QCOMPARE(column(QStringLiteral("SELECT x FROM t ORDER BY x COLLATE german_ci")),
                 (QStringList{"Apfel", "Äpfel", "bauer", "Ober", "Özil", "zahn", "Zander"}));
    }

    void prefixSearchIgnoresCase_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("Mü") << "Mü" << QStringList{"MÜLLER", "müller", "Müller-Lüdenscheidt"};
        QTest::newRow("MÜL") << "MÜL" << QStringList{"MÜLLER", "müller", "Müller-Lüdenscheidt"};
        QTest::newRow("quote") << "o'b" << QStringList{"O'Brien"};
        QTest::newRow("percent is no wildcard") << "100%" << QStringList{"100%"};
        QTest::newRow("percent alone") << "%" << QStringList{};
    }
    void prefixSearchIgnoresCase() {
        QFETCH(QString, prefix);
        QFETCH(QStringList, found);
        fill({"MÜLLER", "müller", "Müller-Lüdenscheidt", "Muller", "Mueller", "O'Brien", "100%"});
        QCOMPARE(column(QStringLiteral(
                            "SELECT x FROM t WHERE \"left\"(x, ?) = ? COLLATE german_ci ORDER BY rowid"),
                        {int(prefix.size()), prefix}),
                 found);
    }

    void dateTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("parsed"); // empty: no date
        QTest::newRow("plain") << "24.12.2026"
                               << "2026-12-24T00:00:00";
        QTest::newRow("short parts") << "1.2.2024"
                                     << "2024-02-01T00:00:00";
        QTest::newRow("two-digit year 29") << "01.01.29"
                                           << "2029-01-01T00:00:00";
        QTest::newRow("two-digit year 30") << "01.01.30"
                                           << "1930-01-01T00:00:00";
        QTest::newRow("with time") << "24.12.2026 18:30"
                                   << "2026-12-24T18:30:00";
        QTest::newRow("time alone") << "07:05"
                                    << "1899-12-30T07:05:00";
        QTest::newRow("bad time") << "24.12.2026 25:00"
                                  << "";
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("iso is not a stored date") << "2026-12-24"
                                                  << "";
    }
    void dateTexts() {
        QFETCH(QString, text);
        QFETCH(QString, parsed);
        const auto moment = DateText::parse(text);
        QCOMPARE(moment ? moment->toString(Qt::ISODate) : QString(), parsed);
        if (moment)
            QCOMPARE(DateText::fromSerial(DateText::toSerial(*moment)), *moment);
    }

    void stampText() {
        QCOMPARE(DateText::stampText(QDateTime(QDate(2026, 3, 5), QTime(9, 7))),
                 QStringLiteral("05.03.2026,  09:07 Uhr"));
    }
};

QTEST_GUILESS_MAIN(EngineTest)
#include "tst_engine.moc"
