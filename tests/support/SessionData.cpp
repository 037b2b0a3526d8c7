#include "SessionData.h"

#include "Database.h"
#include "Session.h"
#include "Sql.h"

namespace SessionData {

void exec(const QString& sql, const QVariantList& values) {
    Sql::exec(Session::data().db(), sql, values);
}

QStringList texts(const QString& sql, const QVariantList& values) {
    QSqlQuery query = Sql::exec(Session::data().db(), sql, values);
    QStringList result;
    while (query.next())
        result << query.value(0).toString();
    Sql::checkAfterRead(query);
    return result;
}

} // namespace SessionData
