// The main window's lists: tab switch, sort choice, search term, button rows, filter boxes and counts.
#include "Haupt_Form.h"

#include "CatalogueCounts.h"
#include "Database.h"
#include "Decimal.h"
#include "DocumentStore.h"
#include "DocumentSumsWalk.h"
#include "ErrorRule.h"
#include "GridColumns.h"
#include "LazyTableModel.h"
#include "MailMergeCsv.h"
#include "Modul.h"
#include "Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>

namespace {

// The padded text of the fourth tab (index 3) doubles as the flag for whether the extra tabs are
// present; toggleExtras and tabSwitch compare against these exact strings, so the spaces are part
// of the test.
const QString extrasShown = QStringLiteral("  Extras verbergen  ");
const QString extrasHidden = QStringLiteral("  Extras  ");
// Marks the row button last pressed, or the whole-list button; an empty sheet removes the mark.
const QString cyan = QStringLiteral("background-color: cyan;");

// Loops over the captions, not the buttons, so a list of four leaves db_neu[4] with its own text;
// a list must never be longer than the buttons it is given.
void setCaptions(const QVector<QPushButton*>& buttons, const QStringList& captions) {
    for (int i = 0; i < captions.size(); ++i)
        buttons[i]->setText(captions.at(i));
}

// Shows the boxes whose index lies in from..to inclusive and hides the rest; to = -1 hides every
// box, and showOnly(Check1, 0, 1) leaves only the first two visible.
void showOnly(const QVector<QCheckBox*>& boxes, int from, int to) {
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setVisible(i >= from && i <= to);
}

// A style sheet set again re-polishes the widget and its children even when it is the same text.
void setSheet(QWidget* widget, const QString& sheet) {
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

// Call names that mark the previous list as an appointment list; tabSwitch uses them to keep the
// record number and to lock the address buttons.
bool isAppointmentCall(const QString& aufruf) {
    return aufruf == QLatin1String("termine") || aufruf == QLatin1String("adressen-termine");
}

} // namespace

// Tabs are numbered from 1 here and in tabSwitch, while the tab bar counts from 0, so tab 1 is
// index 0.
int Haupt_Form::currentTab() const {
    return TabStrip2->currentIndex() + 1;
}

void Haupt_Form::selectTab(int number) {
    ErrorRule::run(this, [&] {
        // A tab that is not there (error 35600 of the tab strip) is ignored.
        if (number < 1 || number > TabStrip2->count())
            return;
        // m_switching is raised while the index is set so that code checking it can tell this
        // change from a user click; tabSwitch is then called directly, once.
        m_switching = true;
        TabStrip2->setCurrentIndex(number - 1);
        m_switching = false;
        tabSwitch(number);
    });
}

// Bundles the logged-in key, document kind, chosen year and external-number setting for the list
// builders; a year text that is not a number gives 0, and externeRnr is true only for the exact
// text "ja".
ListContext Haupt_Form::context() const {
    ListContext context;
    context.ownerKey = Modul::g_passwort;
    context.belegart = Modul::g_belegart;
    context.year = r_co_jahr->currentText().toInt();
    context.externeRnr = Modul::g_externe_rnr == QLatin1String("ja");
    return context;
}

// Returns the window to one base state before each show method adds its own parts: extra panels
// hidden, the four main buttons enabled, all Check1 boxes enabled, all Check2 boxes hidden. Which
// Check1 boxes are visible is left to each show method through showOnly.
void Haupt_Form::resetForTabSwitch(int number) {
    h_f_abfragehinweis->hide();
    h_p_zeilenhoehe->hide();
    ad_c_termin->hide();
    h_c_inventur->hide();
    h_f_summierung->hide();
    db_neu[4]->hide();
    r_co_jahr->hide();
    for (int i = 0; i < 4; ++i)
        db_neu[i]->setEnabled(true);
    Modul::g_belegmodus.clear();
    for (QCheckBox* box : Check1)
        box->setEnabled(true);
    for (QCheckBox* box : Check2)
        box->hide();
    Check1[0]->setText(QStringLiteral("Firma"));
    Check1[1]->setText(QStringLiteral("Privat"));
    // The caption depends on whether g_verknuepfung holds exactly that text; any other value gives
    // the second caption.
    ad_c_termin->setText(Modul::g_verknuepfung == QStringLiteral("Verknüpfung mit Adresse herstellen")
                             ? QStringLiteral("Diese Adresse mit Termin verknüpfen")
                             : QStringLiteral("Termin zu dieser Adresse erfassen"));
    TabStrip3->hide();
    DBGrid2->hide();
    // The appointments tab sets the table and the week view's controls itself.
    if (number != 5) {
        DBGrid1->show();
        h_l_akt_db->show();
        for (QWidget* week :
             std::initializer_list<QWidget*>{ht_p_woche, ht_p_w_ausw, ht_c_tabelle, ht_c_woche})
            week->hide();
    }
    // showQueryResults hides the sort box and the appointment box again after this.
    for (QWidget* w : std::initializer_list<QWidget*>{h_f_neu_usw, h_f_sortierung, suchname, satz_first})
        w->show();
    m_searchLabel->setText(QStringLiteral("Suchbegriff:"));
    // No row button stays marked from the previous list.
    colourRowButton(nullptr);
}

void Haupt_Form::tabSwitch(int number) {
    // Both values are read before the show methods overwrite g_aufruf and reload the list, so they
    // describe the list that was left.
    const QString previousCall = Modul::g_aufruf;
    m_previousHadRecord = hasCurrentRecord();
    resetForTabSwitch(number);
    switch (number) {
    case 1:
        showAddresses();
        // The lock applies only when an appointment list was left with a current record,
        // g_terminweg is set and the link was not aborted; TabStrip2 is disabled too, so the user
        // cannot leave the address list until resetForTabSwitch re-enables the buttons.
        if (isAppointmentCall(previousCall) && m_previousHadRecord && !Modul::g_terminweg.isEmpty() &&
            Modul::g_verknuepfung != QLatin1String("db_termine_abbruch")) {
            // The appointment editor waits for a customer: only picking one is possible now.
            for (int i = 0; i < 4; ++i)
                db_neu[i]->setEnabled(false);
            TabStrip2->setEnabled(false);
        }
        // The record number survives only when the user comes from an appointment list, so
        // positionOn can select the linked address; every other route starts without a selection.
        if (!isAppointmentCall(previousCall))
            Modul::g_satznummer.clear();
        // The appointment box is visible only while the extra tabs are shown.
        ad_c_termin->setVisible(TabStrip2->tabText(3) == extrasShown);
        if (!Modul::g_satznummer.isEmpty()) {
            positionOn(QStringLiteral("ad_nummer"), Modul::g_satznummer);
            suchname->setFocus();
        }
        break;
    case 2:
        showCatalogues();
        // Tab 4 does not count here: showing the extras selects tab 1, which counts itself, and
        // hiding them loads no list.
        return; // the sub-tab counts its own list
    case 3:
        showDocuments();
        break;
    case 4:
        toggleExtras();
        return;
    case 5:
        showAppointments();
        break;
    case 6:
        showTasks();
        break;
    case 7:
        showOwnedList(ListKind::Telefon);
        break;
    case 8:
        showOwnedList(ListKind::Notizen);
        break;
    case 9:
        showQueryResults();
        break;
    default:
        return;
    }
    updateCount();
}

void Haupt_Form::showAddresses() {
    m_list = ListKind::Adressen;
    Modul::g_aufruf = listDefinition(m_list).calls.first();
    h_l_akt_db->setText(QStringLiteral("Kundendaten verwalten / Angebote-Aufträge-Rechnungen"));
    setCaptions(db_neu, {QStringLiteral("&Neuen Kunden erfassen"),
                         QStringLiteral("Kundendaten &bearbeiten Rechnungen stellen"),
                         QStringLiteral("Kunde &löschen"), QStringLiteral("Kunde &kopieren")});
    // The address list alone uses white text on blue; the other DBGrid1 lists clear the sheet
    // again.
    setSheet(DBGrid1, QStringLiteral("QTableView { color: white; background-color: #0000c0; }"));
    showOnly(Check1, 0, 1);
    Modul::g_von_rechnungen.clear();
    // false keeps applySortChoice from loading a sort list that the firm/private list below would
    // replace at once.
    fillSortChoices(ListKind::Adressen, false);
    loadList(firmPrivateList(ListKind::Adressen, Check1[0]->isChecked(), Check1[1]->isChecked(), context()),
             listColumns(ListKind::Adressen, 0, context()));
}

void Haupt_Form::showCatalogues() {
    h_p_zeilenhoehe->show();
    TabStrip3->show();
    showOnly(Check1, 0, -1);
    h_l_akt_db->clear();
    // Only "leistung" and "text" are kept as calls; anything else, including a call from another
    // tab, opens the material sub-tab. So leistung maps to sub-tab 2, text to 4 and all else to 1;
    // sub-tab 3 is never restored here.
    if (Modul::g_aufruf != QLatin1String("leistung") && Modul::g_aufruf != QLatin1String("text"))
        Modul::g_aufruf = QStringLiteral("material");
    const int subTab = Modul::g_aufruf == QLatin1String("leistung") ? 2
                       : Modul::g_aufruf == QLatin1String("text")   ? 4
                                                                    : 1;
    m_switching = true;
    TabStrip3->setCurrentIndex(subTab - 1);
    m_switching = false;
    catalogueSwitch(subTab);
}

// Catalogues use DBGrid2 instead of DBGrid1, and no loadList is called here: fillSortChoices is
// called without the false that other tabs pass, so the sort choice's own list fills the grid.
void Haupt_Form::catalogueSwitch(int subTab) {
    struct SubTab {
        ListKind kind;
        QStringList captions;
        // Names the table whose entries give the count directly; nullptr makes the sub-tab fall
        // back to the model's count in updateCount.
        const char* plainTable;
    };
    static const SubTab subTabs[] = {
        {ListKind::Material,
         {QStringLiteral("&Neuen Artikel erfassen"), QStringLiteral("Artikeldaten &bearbeiten"),
          QStringLiteral("Artikel &löschen"), QStringLiteral("Artikel &kopieren")},
         "mat"},
        {ListKind::Leistung,
         {QStringLiteral("&Neue Leistung erfassen"), QStringLiteral("Leistungsdaten &bearbeiten"),
          QStringLiteral("Leistung &löschen"), QStringLiteral("Leistung &kopieren")},
         "leistung"},
        {ListKind::Vortext,
         {QStringLiteral("&Neuen Vortext erfassen"), QStringLiteral("Vortext &bearbeiten"),
          QStringLiteral("Vortext &löschen"), QStringLiteral("Vortext &kopieren")},
         nullptr},
        {ListKind::Text,
         {QStringLiteral("&Neuen Nachtext erfassen"), QStringLiteral("Nachtext &bearbeiten"),
          QStringLiteral("Nachtext &löschen"), QStringLiteral("Nachtext &kopieren")},
         nullptr},
    };
    // qBound keeps a number outside 1..4 on the table: 0 picks Material, 7 picks Text.
    const SubTab& tab = subTabs[qBound(1, subTab, 4) - 1];
    h_c_inventur->setVisible(tab.kind == ListKind::Material);
    m_list = tab.kind;
    Modul::g_aufruf = listDefinition(tab.kind).calls.first();
    setCaptions(db_neu, tab.captions);
    h_f_neu_usw->show();
    DBGrid1->hide();
    DBGrid2->show();
    setSheet(DBGrid2, QStringLiteral("QTableView { color: #0000c0; background-color: white; }"));
    fillSortChoices(tab.kind);
    if (!tab.plainTable)
        updateCount();
    else {
        Modul::g_anzahl = CatalogueCounts::entries(Session::data().db(), tab.plainTable);
        // Example: 42 entries give " 42" followed by countText for that kind.
        h_l_status->setText(QLatin1Char(' ') + QString::number(Modul::g_anzahl) + countText(tab.kind));
    }
}

void Haupt_Form::showDocuments() {
    static const char* kinds[] = {"angebot", "auftrag", "rechnung"};
    // With several radio buttons checked the last one wins; with none checked g_belegart keeps its
    // previous value.
    for (int i = 0; i < 3; ++i)
        if (h_o_rechart[i]->isChecked())
            Modul::g_belegart = QString::fromLatin1(kinds[i]);
    // showAddresses clears this again.
    Modul::g_von_rechnungen = QStringLiteral("rechnungen");
    m_list = ListKind::Ereignisse;
    Modul::g_aufruf = listDefinition(m_list).calls.first();
    h_f_summierung->show();
    db_neu[4]->show();
    r_co_jahr->show();
    setSheet(DBGrid1, QString());
    db_neu[1]->setText(QStringLiteral("Kunde aufrufen Rechnung &bearbeiten"));
    // Only the edit button stays usable on documents; resetForTabSwitch re-enables the others on
    // the next switch.
    for (int i : {0, 2, 3})
        db_neu[i]->setEnabled(false);
    showOnly(Check1, 0, -1);
    fillSortChoices(ListKind::Ereignisse, false);
    // Invoices offer four Check2 boxes (0 to 3), while offers and orders offer only the first two.
    showOnly(Check2, 0, Modul::g_belegart == QLatin1String("rechnung") ? 3 : 1);
    loadList(documentList(documentFilter(), context()), listColumns(ListKind::Ereignisse, 0, context()));
}

// The extras are added as tabs 5 to 9 (indexes 4 to 8), in the order that tabSwitch's cases 5 to 9
// expect.
void Haupt_Form::toggleExtras() {
    if (TabStrip2->tabText(3) == extrasHidden) {
        TabStrip2->setTabText(3, extrasShown);
        for (const char* caption : {"Termine", "Aufgaben", "Telefonliste", "Notizen", "Abfragen"})
            TabStrip2->addTab(QString::fromLatin1(caption));
        ad_c_termin->show();
        // Showing the extras also switches to the address list, so tabSwitch(1) does the count.
        selectTab(1);
        return;
    }
    TabStrip2->setTabText(3, extrasHidden);
    m_switching = true;
    // Removing from the highest index down keeps the lower indexes valid while tabs disappear;
    // m_switching covers any current-index change the removals cause.
    for (int index = 8; index >= 4; --index)
        TabStrip2->removeTab(index);
    m_switching = false;
}

// Loads no list directly: fillSortChoices reaches applySortChoice, whose appointment branch fills
// either the week or the table.
void Haupt_Form::showAppointments() {
    m_list = ListKind::Termine;
    Modul::g_aufruf = listDefinition(m_list).calls.first();
    h_l_akt_db->setText(QStringLiteral("Termine verwalten - Tabellenansicht"));
    setCaptions(db_neu, {QStringLiteral("&Neuen Termin erfassen"), QStringLiteral("Termindaten &bearbeiten"),
                         QStringLiteral("Termin &löschen"), QStringLiteral("Termin &kopieren")});
    setSheet(DBGrid1, QString());
    // The week view's seven days stand in the list's place; the view chosen last is kept.
    const bool week = weekView();
    h_l_akt_db->setVisible(!week);
    DBGrid1->setVisible(!week);
    ht_p_woche->setVisible(week);
    ht_p_w_ausw->setVisible(week);
    ht_c_tabelle->setVisible(week);
    ht_c_woche->setVisible(!week);
    if (week) {
        // The list under the week is not shown: counting it or summing its documents is work nobody sees.
        m_model->stopCount();
        m_sums->cancel();
    }
    // The week view offers Check1 boxes 0 to 3, the table view all eight.
    showOnly(Check1, 0, week ? 3 : 7);
    fillSortChoices(ListKind::Termine);
}

void Haupt_Form::showTasks() {
    m_list = ListKind::Aufgaben;
    Modul::g_aufruf = listDefinition(m_list).calls.first();
    h_l_akt_db->setText(QStringLiteral("Aufgaben nicht vergessen"));
    setCaptions(db_neu,
                {QStringLiteral("&Neue Aufgabe erfassen"), QStringLiteral("Aufgabendaten &bearbeiten"),
                 QStringLiteral("Aufgabe &löschen"), QStringLiteral("Aufgabe &kopieren")});
    setSheet(DBGrid1, QString());
    showOnly(Check1, 0, 3);
    fillSortChoices(ListKind::Aufgaben, false);
    // The four visible Check1 boxes go to taskList in order; filterBoxClicked keeps at least one
    // box of each pair checked.
    loadList(taskList(Check1[0]->isChecked(), Check1[1]->isChecked(), Check1[2]->isChecked(),
                      Check1[3]->isChecked(), context()),
             listColumns(ListKind::Aufgaben, 0, context()));
}

// Phone numbers and notes share the address layout: two firm/private boxes and a firm/private
// list; only texts and kind differ.
void Haupt_Form::showOwnedList(ListKind kind) {
    const bool phones = kind == ListKind::Telefon;
    m_list = kind;
    Modul::g_aufruf = listDefinition(kind).calls.first();
    h_l_akt_db->setText(phones ? QStringLiteral("Telefonnummern auflisten")
                               : QStringLiteral("Notizen nicht vergessen"));
    setCaptions(
        db_neu,
        phones
            ? QStringList{QStringLiteral("&Neue Telefonnummer erfassen"),
                          QStringLiteral("Telefonnummer &bearbeiten"),
                          QStringLiteral("Telefonnummer &löschen"), QStringLiteral("Telefonnummer &kopieren")}
            : QStringList{QStringLiteral("&Neue Notiz erfassen"), QStringLiteral("Notizdaten &bearbeiten"),
                          QStringLiteral("Notiz &löschen"), QStringLiteral("Notiz &kopieren")});
    setSheet(DBGrid1, QString());
    showOnly(Check1, 0, 1);
    fillSortChoices(kind, false);
    loadList(firmPrivateList(kind, Check1[0]->isChecked(), Check1[1]->isChecked(), context()),
             listColumns(kind, 0, context()));
}

void Haupt_Form::showQueryResults() {
    m_list = ListKind::Abfragen;
    Modul::g_aufruf = listDefinition(m_list).calls.first();
    h_l_akt_db->setText(QStringLiteral("Abfragen verwalten"));
    // Only the new and delete buttons get query captions; edit and copy are disabled, so their old
    // captions do not matter.
    db_neu[0]->setText(QStringLiteral("&Neue Abfrage erstellen"));
    db_neu[2]->setText(QStringLiteral("Kunde aus Abfrage &löschen"));
    db_neu[1]->setEnabled(false);
    db_neu[3]->setEnabled(false);
    setSheet(DBGrid1, QString());
    // The serial-letter file and its text copy for today's word processors, each with its real path.
    const QString queryFile = QFileInfo(Modul::g_abfragedatei).absoluteFilePath();
    h_f_abfragehinweis->findChild<QLabel*>(QStringLiteral("h_l_abfragehinweis"))
        ->setText(
            QStringLiteral("Das Ergebnis der Abfrage steht in der Datei '%1' und, für Textprogramme wie "
                           "LibreOffice Writer oder Word, in der Datei '%2' als Datenquelle für "
                           "Serienbriefe zur Verfügung.")
                .arg(QDir::toNativeSeparators(queryFile),
                     QDir::toNativeSeparators(MailMergeCsv::pathBeside(queryFile))));
    h_f_abfragehinweis->show();
    Modul::g_satznummer.clear();
    ad_c_termin->hide();
    h_f_sortierung->hide();
    showOnly(Check1, 0, -1);
    // No sort choices are filled for query results, since the sort box is hidden above.
    loadList(queryResultList(), listColumns(ListKind::Abfragen, 0, context()));
}

// Example: switching from phone numbers to notes, if their captions match, refills nothing; in
// every case the first choice is selected.
void Haupt_Form::fillSortChoices(ListKind kind, bool load) {
    // The same choices are kept: filling the box anew changes its size and lays out the whole window.
    const QList<SortChoice> choices = sortChoices(kind);
    bool same = suchbegriff->count() == choices.size();
    for (int i = 0; same && i < choices.size(); ++i)
        same = suchbegriff->itemText(i) == choices.at(i).caption;
    if (!same) {
        suchbegriff->clear();
        for (const SortChoice& choice : choices)
            suchbegriff->addItem(choice.caption);
    }
    suchbegriff->setCurrentIndex(0);
    applySortChoice(load);
}

// The index argument is ignored; applySortChoice reads the box's current index itself.
void Haupt_Form::sortChoiceClicked(int) {
    ErrorRule::run(this, [&] {
        applySortChoice();
        updateCount();
    });
}

void Haupt_Form::applySortChoice(bool load) {
    const QList<SortChoice> choices = sortChoices(m_list);
    const int index = suchbegriff->currentIndex();
    // An empty box gives -1 and leaves the list, buttons and marks as they are.
    if (index < 0 || index >= choices.size())
        return;
    colourRowButton(nullptr);
    const SortChoice& choice = choices.at(index);
    // ButtonRow::Unchanged keeps the visible row and the search box's enabled state from the
    // previous choice.
    if (choice.row != ButtonRow::Unchanged) {
        showButtonRow(choice.row);
        suchname->setEnabled(choice.searchEnabled);
    }
    // Appointments always reload, whatever load says. appointmentChoice derives the boxes, which
    // boxes may be clicked, and the query from the sort index, current boxes, view and present
    // time; the query is kept in m_appointments for later prefix and row-button changes.
    if (m_list == ListKind::Termine) {
        const AppointmentChoice built =
            appointmentChoice(index, appointmentBoxes(), weekView(), now(), context());
        setAppointmentBoxes(built.boxes, built.enabled);
        m_appointments = built.query;
        if (weekView())
            fillWeek();
        else
            loadAppointments();
        return;
    }
    if (load)
        loadList(choiceList(m_list, index, context()), listColumns(m_list, index, context()));
}

// At most one row of letter, digit, month or gender buttons is visible; any other value hides all
// four.
void Haupt_Form::showButtonRow(ButtonRow row) {
    h_p_alpha->setVisible(row == ButtonRow::Letters);
    h_p_numerisch->setVisible(row == ButtonRow::Digits);
    h_p_monate->setVisible(row == ButtonRow::Months);
    h_p_geschlecht->setVisible(row == ButtonRow::Gender);
}

// Each button gets the cyan sheet only if it is the pressed one, so a new press moves the mark.
// satz_first is marked only when no row button is pressed and wholeList holds.
void Haupt_Form::colourRowButton(QPushButton* pressed, bool wholeList) {
    for (const QVector<QPushButton*>* row : {&alpha, &numerisch, &monate, &geschlecht})
        for (QPushButton* b : *row)
            setSheet(b, b == pressed ? cyan : QString());
    setSheet(satz_first, wholeList && !pressed ? cyan : QString());
}

void Haupt_Form::searchTermChanged(const QString& text) {
    ErrorRule::run(this, [&] {
        // The prefix is applied to the stored appointment query in place and then reloaded; other
        // lists build a new prefix list. The one-argument loadList keeps the current columns.
        if (m_list == ListKind::Termine) {
            appointmentPrefix(m_appointments, suchbegriff->currentIndex(), text, PrefixFrom::SearchTerm,
                              context());
            loadAppointments();
        } else {
            loadList(
                prefixList(m_list, suchbegriff->currentIndex(), text, PrefixFrom::SearchTerm, context()));
        }
        // While a prefix search is active the document boxes are hidden; allRecordsClicked shows
        // them again.
        if (m_list == ListKind::Ereignisse)
            showOnly(Check2, 0, -1);
        // false: a typed search narrows the list, so neither a row button nor the whole-list
        // button is marked.
        colourRowButton(nullptr, false);
        updateCount();
    });
}

// Adds the typed term to the search box's items when the user leaves it, unless it is empty or
// already the start of an item, ignoring case: "mül" next to "Müller" adds nothing.
void Haupt_Form::searchTermLeft() {
    const QString text = suchname->currentText();
    if (text.isEmpty())
        return;
    for (int i = 0; i < suchname->count(); ++i)
        if (suchname->itemText(i).toUpper().startsWith(text.toUpper()))
            return;
    // The new item goes before the first one that sorts after it by locale, so items already in
    // order stay in order.
    int at = 0;
    while (at < suchname->count() && suchname->itemText(at).localeAwareCompare(text) < 0)
        ++at;
    suchname->insertItem(at, text);
    suchname->setCurrentText(text);
}

// Each row button passes one builder per list family. An appointment-less button (null callback)
// does nothing on the appointment list, not even mark itself.
void Haupt_Form::rowButtonClicked(QPushButton* pressed, const std::function<ListSql()>& list,
                                  const std::function<void()>& appointments) {
    ErrorRule::run(this, [&] {
        if (m_list == ListKind::Termine) {
            if (!appointments)
                return;
            appointments();
            loadAppointments();
        } else {
            loadList(list());
        }
        colourRowButton(pressed);
        if (m_list == ListKind::Ereignisse)
            showOnly(Check2, 0, -1);
        updateCount();
    });
}

void Haupt_Form::allRecordsClicked() {
    ErrorRule::run(this, [&] {
        // Checks both done and open boxes and clears boxes 4 to 7; for appointments this means
        // every state and no date limit. Boxes 0 and 1 keep their state.
        Check1[2]->setChecked(true);
        Check1[3]->setChecked(true);
        for (int i = 4; i < 8; ++i)
            Check1[i]->setChecked(false);
        if (m_list == ListKind::Ereignisse) {
            for (QCheckBox* box : Check2)
                box->setChecked(false);
            showOnly(Check2, 0, Modul::g_belegart == QLatin1String("rechnung") ? 3 : 1);
        }
        // Back to the first sort choice, whose list replaces any prefix or row-button list.
        suchbegriff->setCurrentIndex(0);
        applySortChoice();
        colourRowButton(nullptr);
        updateCount();
    });
}

void Haupt_Form::filterBoxClicked(int) {
    ErrorRule::run(this, [&] {
        // Boxes 0 and 1, and boxes 2 and 3, form pairs that are never both cleared: clearing the
        // last checked box of a pair checks both again. The whole tab is then rebuilt with the new
        // boxes.
        for (const auto& [a, b] : {std::pair{0, 1}, {2, 3}}) {
            if (!Check1[a]->isChecked() && !Check1[b]->isChecked()) {
                Check1[a]->setChecked(true);
                Check1[b]->setChecked(true);
            }
        }
        tabSwitch(currentTab());
    });
}

void Haupt_Form::documentBoxClicked(int index) {
    ErrorRule::run(this, [&] {
        // Only one pair acts: a print box clears the payment boxes and the other way round.
        const int other = index < 2 ? 2 : 0;
        Check2[other]->setChecked(false);
        Check2[other + 1]->setChecked(false);
        tabSwitch(3);
    });
}

DocumentFilter Haupt_Form::documentFilter() const {
    // The order of boxes 0 to 3 is the order of DocumentFilter's fields.
    return {Check2[0]->isChecked(), Check2[1]->isChecked(), Check2[2]->isChecked(), Check2[3]->isChecked()};
}

// The Check1 indexes here must match the order of the states array in setAppointmentBoxes.
AppointmentBoxes Haupt_Form::appointmentBoxes() const {
    AppointmentBoxes b;
    b.firma = Check1[0]->isChecked();
    b.privat = Check1[1]->isChecked();
    b.erledigte = Check1[2]->isChecked();
    b.unerledigte = Check1[3]->isChecked();
    b.zukuenftige = Check1[4]->isChecked();
    b.ueberfaellige = Check1[5]->isChecked();
    b.heute = Check1[6]->isChecked();
    b.morgen = Check1[7]->isChecked();
    return b;
}

void Haupt_Form::setAppointmentBoxes(const AppointmentBoxes& b, const std::array<bool, 8>& enabled) {
    const bool states[] = {b.firma,       b.privat,        b.erledigte, b.unerledigte,
                           b.zukuenftige, b.ueberfaellige, b.heute,     b.morgen};
    // Each box gets its checked state and its enabled flag from the same index.
    for (int i = 0; i < 8; ++i) {
        Check1[i]->setChecked(states[i]);
        Check1[i]->setEnabled(enabled[size_t(i)]);
    }
}

void Haupt_Form::loadAppointments() {
    // Columns follow the current sort index, since appointment choices can differ in their
    // columns.
    loadList(m_appointments.list(), listColumns(ListKind::Termine, suchbegriff->currentIndex(), context()));
}

// Passes no columns and sets no widths, unlike the overload below; used where only the rows
// change.
void Haupt_Form::loadList(const ListSql& list) {
    m_model->setQuery(listDatabase(), list);
    listLoaded();
}

void Haupt_Form::loadList(const ListSql& list, const QList<ColumnSpec>& columns) {
    QList<LazyTableModel::Column> modelColumns;
    for (const ColumnSpec& spec : columns) {
        // The format stays empty for plain columns; currency columns render stored values via
        // Decimal, and a null value stays an empty cell.
        LazyTableModel::Column column{spec.field, spec.caption, {}, spec.alignment};
        if (spec.currency)
            column.format = [](const QVariant& v) {
                return v.isNull() ? QVariant() : QVariant(Decimal::fromStored(v).currency());
            };
        modelColumns << column;
    }
    m_model->setQuery(listDatabase(), list, modelColumns);
    QList<GridColumns::Width> widths;
    for (const ColumnSpec& spec : columns)
        widths << GridColumns::Width{spec.twips,
                                     spec.currency ? GridColumns::Kind::Currency : GridColumns::Kind::Text};
    // Widths go to both grids, because catalogues show DBGrid2 and the other lists DBGrid1.
    for (QTableView* view : {DBGrid1, DBGrid2})
        GridColumns::apply(view, widths);
    listLoaded();
}

QSqlDatabase& Haupt_Form::listDatabase() const {
    // Query results live in the query session's database; every other list reads the data session.
    return m_list == ListKind::Abfragen ? Session::query().db() : Session::data().db();
}

void Haupt_Form::listLoaded() {
    QTableView* view = currentGrid();
    // With rows present the first becomes current; an empty list leaves no current row.
    if (m_model->rowCount() > 0)
        view->setCurrentIndex(m_model->index(0, 0));
    // Any other list cancels running sums, so a document list's sums stop once it is left.
    if (m_list == ListKind::Ereignisse)
        updateDocumentSums();
    else
        m_sums->cancel();
}

void Haupt_Form::updateCount() {
    // isVisibleTo checks that the week panel is shown within the form, even while the window
    // itself is hidden.
    if (m_list == ListKind::Termine && weekView() && ht_p_woche->isVisibleTo(this)) {
        // The week's appointments and birthdays.
        int count = 0;
        for (const LazyTableModel* day : m_dayModels)
            count += day->rowCount();
        Modul::g_anzahl = count;
        h_l_status->setText(QLatin1Char(' ') + QString::number(count) + countText(m_list));
        return;
    }
    // A long list shows its count when it is kept for it or when counting is done (countKnown calls here
    // again).
    const int count = m_model->knownCount();
    // A negative count means counting is not done yet; the status stays empty until it is.
    if (count < 0) {
        h_l_status->clear();
        return;
    }
    Modul::g_anzahl = count;
    h_l_status->setText(QLatin1Char(' ') + QString::number(Modul::g_anzahl) + countText(m_list));
}

void Haupt_Form::updateDocumentSums() {
    static const std::pair<const char*, const char*> headings[] = {{"angebot", "Auflistung aller Angebote "},
                                                                   {"auftrag", "Auflistung aller Aufträge "}};
    // Invoices are the default heading; offers and orders replace it when g_belegart matches.
    h_l_akt_db->setText(QStringLiteral("Auflistung aller Rechnungen "));
    for (const auto& [kind, heading] : headings)
        if (Modul::g_belegart == QLatin1String(kind))
            h_l_akt_db->setText(QString::fromUtf8(heading));
    // The sums of a long list read all its documents: they follow its first screen in slices, like its
    // count, and until they come no sums of an earlier list stay on show.
    for (QLabel* label : {a_l_matg, a_l_leig, a_l_nettog, a_l_gesg})
        label->clear();
    m_sums->start(Session::data().db(), m_model->query(), LazyTableModel::firstWalkDelayMs);
    // When the model has already counted all rows, finish is called at once instead of waiting for
    // the delayed slices.
    if (m_model->countComplete())
        m_sums->finish();
}

void Haupt_Form::showDocumentSums(const DocumentStore::Totals& sums) {
    // Sums arriving after the user left the document list are dropped.
    if (m_list != ListKind::Ereignisse)
        return;
    a_l_matg->setText(sums.mat.currency());
    a_l_leig->setText(sums.lohn.currency());
    a_l_nettog->setText(sums.netto.currency());
    a_l_gesg->setText(sums.gesamt.currency());
}

QString Haupt_Form::keyField() const {
    // The key field comes from the current list's definition, so it changes with m_list.
    return listDefinition(m_list).keyField;
}

void Haupt_Form::positionOn(const QString& field, const QString& key) {
    // The query list names its rows by an alias that only its select knows.
    const int found = m_model->findRow(field == QLatin1String("abfrage_key") ? m_model->query().key : field,
                                       key.toLongLong());
    // A record that is gone leaves the first row current, as a reloaded list has.
    const int row = found >= 0 ? found : (m_model->rowCount() > 0 ? 0 : -1);
    // An empty list leaves nothing to select.
    if (row < 0)
        return;
    QTableView* view = currentGrid();
    // Setting the index selects the row; scrollTo also brings it into view when it lies below the
    // first screen.
    view->setCurrentIndex(m_model->index(row, 0));
    view->scrollTo(m_model->index(row, 0));
}
