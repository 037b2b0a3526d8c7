#pragma once

#include <QStringList>
#include <QVariantList>

// Reading and writing the signed-in session's data file in tests, with bound values.
namespace SessionData {

void exec(const QString& sql, const QVariantList& values = {});
// The first column of every row, as text.
QStringList texts(const QString& sql, const QVariantList& values = {});

} // namespace SessionData
