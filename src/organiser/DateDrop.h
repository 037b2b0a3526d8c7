#pragma once

#include <QString>
#include <functional>

class QLabel;
class QMimeData;

// Days dragged from the calendar's sheet carry their date text "dd.mm.yyyy" under a type of their own, so
// only date labels that ask for it take them.
namespace DateDrop {

QString mimeType();
QMimeData* mimeData(const QString& date);
// The dragged date, or the empty text when the data holds no date.
QString dateOf(const QMimeData* data);

// Lets a label take dropped days: a drop shows the date in the label, then calls `dropped` with it.
void acceptOn(QLabel* label, std::function<void(const QString& date)> dropped = {});

} // namespace DateDrop
