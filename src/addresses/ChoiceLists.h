#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;

// The self-extending choice lists of the address editor: what a box offers, what leaving it stores and what
// Shift+Del removes.
namespace ChoiceLists {

constexpr int count = 13;
constexpr int genderBox = 0;
constexpr int streetBox = 6;
constexpr int customerKindBox = 7;

struct Box {
    const char* caption;
    const char* field; // column of adressen
    const char* table; // nullptr for the fixed gender list
    const char* column;
    int storedLength;
};

const Box& box(int index);

// The entries of a box in list order; an empty value shows as one blank.
QStringList entries(QSqlDatabase& db, int index);
// The same for a list kept elsewhere in the program (the units and suppliers of the catalogues).
QStringList entries(QSqlDatabase& db, const Box& box);

struct Leave {
    int selected = -1; // the list entry the box now shows, or -1
    QString addToList; // text to add to the box's own list, empty for none
};

// Leaving a box with the typed text: an entry that begins with the text (case-blind) is selected; otherwise
// the new value is stored in the box's table and offered from now on.
Leave leave(QSqlDatabase& db, int index, const QString& text, const QStringList& listed);
Leave leave(QSqlDatabase& db, const Box& box, const QString& text, const QStringList& listed);

// The street without house number that the street box stores: the text cut to 35 characters, ended before its
// first digit and the one character in front of it. Empty when the text begins with a digit (or one character
// and a digit).
QString streetPart(const QString& text);

// Shift+Del: deletes the first row that equals the remembered text, unless it is the table's last row.
// Returns whether a row was deleted.
bool remove(QSqlDatabase& db, int index, const QString& remembered);
bool remove(QSqlDatabase& db, const Box& box, const QString& remembered);

} // namespace ChoiceLists
