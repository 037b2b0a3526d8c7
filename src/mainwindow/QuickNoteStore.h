#pragma once

#include <QMap>
#include <QString>

class QSqlDatabase;

// The eight quick-access notes of the main window, shared by every user and workstation.
namespace QuickNoteStore {

constexpr int noteCount = 8;
constexpr int captionLength = 30;

struct Note {
    int number = 0;  // hot_nummer, the button it belongs to
    QString caption; // hot_button; may hold line breaks
    QString title;   // hot1
    QString text;    // hot2
    bool operator==(const Note&) const = default;
};

// The stored captions by button number; a note that is missing has none.
QMap<int, QString> captions(QSqlDatabase& db);

// The note of a button, with empty texts for fields that hold none; a missing note gives error 3021.
Note load(QSqlDatabase& db, int number);

// Writes `after` over the note as it was loaded (`before`). A note that another workstation changed since
// is left as that workstation stored it: error 3260.
void save(QSqlDatabase& db, const Note& before, const Note& after);

} // namespace QuickNoteStore
