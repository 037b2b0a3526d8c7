#pragma once

#include "ListSql.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// How each list of the main window is selected, sorted, searched and filtered, from one table of list
// definitions. Plain functions without widgets: the window only passes in the state of its controls.

enum class ListKind {
    Adressen,
    Material,
    Leistung,
    Vortext,
    Text,
    Ereignisse,
    Termine,
    Aufgaben,
    Telefon,
    Notizen,
    Abfragen
};

// The list a g_aufruf value stands for.
std::optional<ListKind> listKind(const QString& aufruf);

// Which button row a sort choice shows; Unchanged leaves the row and the search term as they were.
enum class ButtonRow { Unchanged, Letters, Digits, Months, Gender };

struct SortChoice {
    QString caption;
    ButtonRow row;
    bool searchEnabled;
    QString field; // what the search term and the letter and digit buttons compare
};

QList<SortChoice> sortChoices(ListKind kind);

struct ListContext {
    QString ownerKey;                              // g_passwort
    QString belegart = QStringLiteral("rechnung"); // documents: "rechnung", "angebot" or "auftrag"
    int year = 2000;                               // documents: the year chosen
    bool externeRnr = false;                       // documents carry an external number
};

enum class PrefixFrom { SearchTerm, Button };

// The list of a sort choice.
ListSql choiceList(ListKind kind, int choice, const ListContext& context);
// The list of a sort choice narrowed to rows whose field begins with the prefix, compared without regard to
// case.
ListSql prefixList(ListKind kind, int choice, const QString& prefix, PrefixFrom from,
                   const ListContext& context);
// Month buttons: 1 is January.
ListSql monthList(ListKind kind, int choice, int month, const ListContext& context);
// Gender buttons: "weiblich" or "männlich".
ListSql genderList(const QString& gender, const ListContext& context);

// The lists shown on entering a tab and after a filter box changed.
ListSql firmPrivateList(ListKind kind, bool firma, bool privat, const ListContext& context);
// The customers as the address editor leaves the list after a new or copied customer: every named customer
// of the user and the firm, by name and town.
ListSql customersAfterEditing(const ListContext& context);
ListSql taskList(bool firma, bool privat, bool erledigte, bool unerledigte, const ListContext& context);

struct DocumentFilter {
    bool gedruckte = false;
    bool nichtGedruckte = false;
    bool bezahlte = false;
    bool nichtBezahlte = false;
};
ListSql documentList(const DocumentFilter& filter, const ListContext& context);

ListSql queryResultList();
// All query results, those without a name too, as listed after a query was made or a result deleted.
ListSql allQueryResults();

// The appointment list is put together from seven pieces; each is a piece of SQL with its bound values.
struct SqlPiece {
    QString text;
    QVariantList values;
    bool operator==(const SqlPiece&) const = default;
};

struct AppointmentBoxes {
    bool firma = true, privat = true, erledigte = true, unerledigte = true;
    bool zukuenftige = false, ueberfaellige = false, heute = false, morgen = false;
    bool operator==(const AppointmentBoxes&) const = default;
};

struct AppointmentQuery {
    SqlPiece g_sql_grund;
    SqlPiece g_sql_filter;
    SqlPiece g_sql_verbinder1;
    SqlPiece g_sql_suche;
    SqlPiece g_sql_verbinder2;
    SqlPiece g_sql_besitzer;
    SqlPiece g_sql_sortierung;

    // The seven pieces joined in order: g_datenquelle.
    SqlPiece datenquelle() const;
    ListSql list() const;
};

struct AppointmentChoice {
    AppointmentQuery query;
    AppointmentBoxes boxes;        // after the choice and the date filters changed them
    std::array<bool, 8> enabled{}; // Check1(0) .. Check1(7)
};

// Runs a sort choice of the appointments: sets the pieces, the filter from the boxes and, for the table view,
// the joiners and the owner clause.
AppointmentChoice appointmentChoice(int choice, AppointmentBoxes boxes, bool weekView, const QDateTime& now,
                                    const ListContext& context);
// A search term or letter puts its condition in place of the owner clause.
void appointmentPrefix(AppointmentQuery& query, int choice, const QString& prefix, PrefixFrom from,
                       const ListContext& context);
void appointmentMonth(AppointmentQuery& query, int choice, int month, const ListContext& context);

// Grid columns.
struct ColumnSpec {
    QString caption;
    QString field;
    int twips;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool currency = false;
};
QList<ColumnSpec> listColumns(ListKind kind, int choice, const ListContext& context);

// The status text after the count, e.g. "  Adressen ausgewählt".
QString countText(ListKind kind);

// One list of the main window: the calls that stand for it, its count text, the field that names its records,
// the owned table with its firm/private flag, and how it is sorted, selected, searched, filtered by month and
// shown. The functions above read this table; adding a list is one entry in it.
struct ListDefinition {
    struct Owned {
        const char* table = nullptr; // none: the list has no owner
        const char* owner = nullptr; // the owner-key column
        const char* flag = nullptr;  // the firm/private flag
    };
    ListKind kind;
    QStringList calls; // g_aufruf values
    QString countText;
    QString keyField;
    Owned owned;
    QList<SortChoice> (*choices)(ListKind);
    ListSql (*choice)(ListKind, int choice, const ListContext&);
    ListSql (*prefix)(ListKind, int choice, const QString& prefix, PrefixFrom, const ListContext&);
    ListSql (*month)(ListKind, int choice, int month, const ListContext&); // none: the choice's list
    QList<ColumnSpec> (*columns)(ListKind, int choice, const ListContext&);
};

const QList<ListDefinition>& listDefinitions();
const ListDefinition& listDefinition(ListKind kind);
