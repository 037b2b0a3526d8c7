#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The stored forms of dates and times: "dd.mm.yyyy", "hh:mm", and serial day numbers for ordering.
namespace DateText {

QString formatDate(const QDate& date);
QString formatTime(const QTime& time);

// Reads a date text as the engine's date conversion does: "d.m.yyyy" (two-digit years allowed), optionally
// followed by a time, or a time alone (which stands for the day zero). Empty or invalid texts give nothing.
std::optional<QDateTime> parse(const QString& text);

// Serial day number (days since 30.12.1899, time as the fraction) in which dates order as dates.
double toSerial(const QDateTime& moment);
QDateTime fromSerial(double serial);

// The stamp form "dd.mm.yyyy,  hh:mm Uhr" of creation and change moments.
QString stampText(const QDateTime& moment);
// Stored form of the created and changed stamps.
QString stampValue(const QDateTime& moment);
QDateTime fromStampValue(const QString& value);

} // namespace DateText
