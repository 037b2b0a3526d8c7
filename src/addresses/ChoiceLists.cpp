#include "ChoiceLists.h"

#include "Sql.h"
#include "SqlDialect.h"
#include "SqlFunctions.h"
#include "TextCut.h"

namespace ChoiceLists {

namespace {

const Box boxes[count] = {
    {"Geschlecht:", "ad_geschlecht", nullptr, nullptr, 0},
    {"Titel:", "ad_titel", "aw_titel", "titel", 35},
    {"Briefanrede:", "ad_briefanrede", "aw_briefanrede", "briefanrede", 35},
    {"Anrede:", "ad_anrede", "aw_anrede", "anrede", 35},
    {"Abteilung:", "ad_abteilung", "aw_abteilung", "abteilung", 35},
    {"Position:", "ad_position", "aw_position", "position", 35},
    {"Straße:", "ad_strasse", "aw_strasse", "strasse", 35},
    {"Kunden-Art:", "ad_kundenart", "aw_kundenart", "kundenart", 35},
    {"Zahlweise:", "ad_zahlweise", "aw_zahlweise", "zahlweise", 35},
    {"Land:", "ad_land", "aw_land", "land", 35},
    {"Kunden-Gr.:", "ad_kundengruppe", "aw_kundengruppe", "stichwort", 35},
    {"Kategorie:", "ad_kategorie", "aw_kategorie", "kategorie", 35},
    {"Zahlungstext:", "ad_zahlungstext", "aw_zahlungstext", "zahlungstext", 78},
};

bool beginsWith(const QString& entry, const QString& text) {
    return SqlFunctions::compareGerman(entry.left(text.size()), text) == 0;
}

void store(QSqlDatabase& db, const Box& b, const QString& value) {
    Sql::exec(
        db,
        QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(QLatin1String(b.table), QLatin1String(b.column)),
        {value});
}

} // namespace

const Box& box(int index) {
    return boxes[qBound(0, index, count - 1)];
}

QStringList entries(QSqlDatabase& db, int index) {
    return entries(db, box(index));
}

QStringList entries(QSqlDatabase& db, const Box& b) {
    if (!b.table)
        return {QStringLiteral("weiblich"), QStringLiteral("männlich")};
    QStringList result;
    QSqlQuery rows =
        Sql::exec(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3, %4")
                          .arg(QLatin1String(b.column), QLatin1String(b.table),
                               SqlDialect::caseBlind(QLatin1String(b.column)), SqlDialect::rowId()));
    while (rows.next()) {
        const QString value = rows.value(0).toString();
        result << (value.isEmpty() ? QStringLiteral(" ") : value);
    }
    Sql::checkAfterRead(rows);
    return result;
}

QString streetPart(const QString& text) {
    const QString cut = TextCut::left(text, 35);
    for (qsizetype i = 0; i < cut.size(); ++i)
        if (cut.at(i).isDigit())
            return cut.left(qMax<qsizetype>(0, i - 1));
    return cut;
}

namespace {

int listedBeginning(const QStringList& listed, const QString& text) {
    for (qsizetype i = 0; i < listed.size(); ++i)
        if (beginsWith(listed.at(i), text))
            return int(i);
    return -1;
}

} // namespace

Leave leave(QSqlDatabase& db, int index, const QString& text, const QStringList& listed) {
    const Box& b = box(index);
    if (index != streetBox)
        return leave(db, b, text, listed);
    Leave result;
    const QString remembered = TextCut::left(text, 50);
    if (remembered.isEmpty())
        return result;
    result.selected = listedBeginning(listed, remembered);
    if (result.selected < 0) {
        const QString street = streetPart(text);
        const bool known = std::any_of(listed.begin(), listed.end(),
                                       [&](const QString& entry) { return beginsWith(entry, street); });
        if (!street.isEmpty() && !known)
            store(db, b, street);
        result.addToList = text;
    }
    return result;
}

Leave leave(QSqlDatabase& db, const Box& b, const QString& text, const QStringList& listed) {
    Leave result;
    const QString remembered = TextCut::left(text, 50);
    if (remembered.isEmpty())
        return result;
    result.selected = listedBeginning(listed, remembered);
    if (result.selected >= 0)
        return result;
    if (b.table)
        store(db, b, TextCut::left(text, b.storedLength));
    result.addToList = remembered;
    return result;
}

bool remove(QSqlDatabase& db, int index, const QString& remembered) {
    return remove(db, box(index), remembered);
}

bool remove(QSqlDatabase& db, const Box& b, const QString& remembered) {
    if (!b.table)
        return false;
    const QString table = QLatin1String(b.table);
    const QString column = QLatin1String(b.column);
    Sql::Transaction transaction(db);
    // The last entry of a list is never deleted.
    if (Sql::scalar(db, QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt() <= 1)
        return false;
    const QVariant row =
        Sql::scalar(db,
                    QStringLiteral("SELECT %3 FROM %1 WHERE %2 = ? ORDER BY %4, %3 LIMIT 1")
                        .arg(table, column, SqlDialect::rowId(), SqlDialect::caseBlind(column)),
                    {remembered});
    if (!row.isValid())
        return false;
    Sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, SqlDialect::rowId()), {row});
    transaction.commit();
    return true;
}

} // namespace ChoiceLists
