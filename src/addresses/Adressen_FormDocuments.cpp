// The address editor's documents: the list of quotes, orders or invoices with totals and the five buttons.
#include "Adressen_Form.h"

#include "AppError.h"
#include "Database.h"
#include "Decimal.h"
#include "DocumentStore.h"
#include "ErrorRule.h"
#include "GridColumns.h"
#include "LazyTableModel.h"
#include "Messages.h"
#include "Modul.h"
#include "Opener.h"
#include "Session.h"
#include "Sizing.h"
#include "WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Indexed by document tab (0 quotes, 1 orders, 2 invoices); the same strings are written to
// Modul::g_belegart and matched back in selectDocumentTab.
const char* const kinds[] = {"angebot", "auftrag", "rechnung"};

// Per-tab texts: which date field fills each of the three history columns, the captions of the
// five command buttons, and the delete question.
struct TabTexts {
    const char* dates[3][2]; // caption and field of the three history columns
    const char* buttons[5];  // nullptr: hidden
    const char* deleteQuestion;
};

// Rows in tab order. The current tab's own date is always r_datum and the other kinds use r1_datum
// or r2_datum, so on the order tab the first column reads r1_datum as "Angebot vom". Orders hide
// button 4 and invoices hide 3 and 4, so only quotes have two conversion buttons.
const TabTexts tabTexts[] = {
    {{{"Angebot", "r_datum"}, {"Auftrag", "r1_datum"}, {"Rechnung", "r2_datum"}},
     {"Neues Angebot erstellen", "Angebot bearbeiten und drucken", "Angebot löschen", "Angebot wird Auftrag",
      "Angebot wird Rechnung"},
     "Soll dieses Angebot wirklich gelöscht werden ?"},
    {{{"Angebot vom", "r1_datum"}, {"Auftrag", "r_datum"}, {"Rechnung", "r2_datum"}},
     {"Neuen Auftrag erstellen", "Auftrag bearbeiten und drucken", "Auftrag löschen", "Auftrag wird Rechnung",
      nullptr},
     "Soll dieser Auftrag wirklich gelöscht werden ?"},
    {{{"Angebot vom", "r1_datum"}, {"Auftrag vom", "r2_datum"}, {"Rechnung", "r_datum"}},
     {"Neue Rechnung erstellen", "Rechnung bearbeiten und drucken", "Rechnung löschen", nullptr, nullptr},
     "Soll diese Rechnung wirklich gelöscht werden ?"},
};

// Message for a command that needs a selected document while the grid has no current row.
const QString noRecord = QStringLiteral("Es ist noch kein Datensatz vorhanden!");

} // namespace

// Builds the document area under the address pages: tab bar, grid bound to m_documents, totals
// row, year filter and five command buttons. m_documents must exist before this runs. Nothing is
// loaded here; the list fills on the first documentTabChanged.
QWidget* Adressen_Form::buildDocumentPanel() {
    auto* panel = new QWidget(this);
    TabStrip1 = new QTabBar(panel);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (const char* caption : {"  Angebote  ", "  Aufträge  ", "  Rechnungen  "})
        TabStrip1->addTab(QString::fromUtf8(caption));
    DBGrid1 = new QTableView(panel);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setModel(m_documents);
    // Read errors from the model come as a signal, outside any ErrorRule::run, so they are handed
    // to ErrorRule::report directly.
    connect(m_documents, &LazyTableModel::readFailed, this, [this](int number, const QString& description) {
        ErrorRule::report(this, {number, description});
    });

    DBGrid1->setAccessibleName(QStringLiteral("Belege"));
    GridColumns::setUp(DBGrid1);
    // Four to six documents: the pages above come first on a small screen.
    const int gridFrame = DBGrid1->horizontalHeader()->sizeHint().height() +
                          DBGrid1->horizontalScrollBar()->sizeHint().height() + 2 * DBGrid1->frameWidth();
    const int documentRow = DBGrid1->verticalHeader()->defaultSectionSize();
    // Height is header, horizontal scroll bar and both frame edges plus four to six rows; with
    // 30-pixel rows and 60 pixels of frame that is 180 to 240 pixels.
    DBGrid1->setMinimumHeight(4 * documentRow + gridFrame);
    DBGrid1->setMaximumHeight(6 * documentRow + gridFrame);
    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Anzahl:"), panel));
    a_l_anzg = new QLabel(panel);
    a_l_anzg->setObjectName(QStringLiteral("a_l_anzg"));
    totals->addWidget(a_l_anzg);
    totals->addWidget(new QLabel(QStringLiteral("Summierung:"), panel));
    // The four sum labels are built through pointers to their members; the fixed minimum width
    // keeps the totals row from reflowing as amounts change.
    for (const auto& [label, name] : {std::pair{&a_l_matg, "a_l_matg"},
                                      {&a_l_leig, "a_l_leig"},
                                      {&a_l_nettog, "a_l_nettog"},
                                      {&a_l_gesg, "a_l_gesg"}}) {
        *label = new QLabel(panel);
        (*label)->setObjectName(QString::fromLatin1(name));
        (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*label)->setMinimumWidth(Sizing::pixels(1500, *label));
        totals->addWidget(*label);
    }
    r_co_jahr = new QComboBox(panel);
    r_co_jahr->setObjectName(QStringLiteral("r_co_jahr"));
    const int thisYear = QDate::currentDate().year();
    // For a current year Y the list runs from 2000 to Y + 30, with Y preselected.
    for (int year = 2000; year <= thisYear + 30; ++year)
        r_co_jahr->addItem(QString::number(year));
    r_co_jahr->setCurrentText(QString::number(thisYear));
    // Disabled while "alle Jahre" is checked; reselect keeps the enabled state the inverse of that
    // checkbox.
    r_co_jahr->setEnabled(false);
    r_co_jahr->setAccessibleName(QStringLiteral("Jahr"));
    ad_ch_jahre = new QCheckBox(QStringLiteral("alle Jahre"), panel);
    ad_ch_jahre->setObjectName(QStringLiteral("ad_ch_jahre"));
    ad_ch_jahre->setChecked(true);
    totals->addStretch();
    totals->addWidget(r_co_jahr);
    totals->addWidget(ad_ch_jahre);

    m_documentFrame = new QFrame(panel);
    m_documentFrame->setObjectName(QStringLiteral("ad_f_belege"));
    auto* buttons = new QHBoxLayout(m_documentFrame);
    // Each button passes its index to documentCommand. Captions and visibility come from tabTexts
    // on every tab change, so the buttons are blank until the first one. Without autoDefault,
    // Enter in the dialog does not press them.
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(m_documentFrame);
        b->setObjectName(QStringLiteral("db_neu_erg_%1").arg(i));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { documentCommand(i); });
        buttons->addWidget(b);
        db_neu_erg << b;
    }

    // The pages above take what the documents leave.
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TabStrip1);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(totals);
    layout->addWidget(m_documentFrame);

    // Connected only after all widgets exist, because documentTabChanged uses the buttons and the
    // year controls. It runs under ErrorRule::run because loading queries the database and may
    // throw.
    connect(TabStrip1, &QTabBar::currentChanged, this,
            [this](int tab) { ErrorRule::run(this, [&] { documentTabChanged(tab); }); });
    // A double click acts like button 1, edit and print.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { documentCommand(1); });
    // Both the checkbox and a chosen year reload the current tab with the new filter.
    const auto reselect = [this] {
        r_co_jahr->setEnabled(!ad_ch_jahre->isChecked());
        ErrorRule::run(this, [&] { documentTabChanged(TabStrip1->currentIndex()); });
    };
    connect(ad_ch_jahre, &QCheckBox::toggled, this, reselect);
    connect(r_co_jahr, &QComboBox::activated, this, reselect);
    return panel;
}

// Any kind string not in kinds falls through to the invoice tab. If the tab is already current,
// setCurrentIndex would emit no change, so the reload is called directly.
void Adressen_Form::selectDocumentTab(const QString& belegart) {
    int tab = 2;
    for (int i = 0; i < 3; ++i)
        if (belegart == QLatin1String(kinds[i]))
            tab = i;
    if (TabStrip1->currentIndex() == tab)
        documentTabChanged(tab);
    else
        TabStrip1->setCurrentIndex(tab); // reloads through the tab change
}

void Adressen_Form::documentTabChanged(int tab) {
    // The tab is clamped to 0..2, so -1 is treated as quotes.
    const TabTexts& texts = tabTexts[qBound(0, tab, 2)];
    for (int i = 0; i < 5; ++i) {
        db_neu_erg[i]->setVisible(texts.buttons[i] != nullptr);
        db_neu_erg[i]->setText(texts.buttons[i] ? QString::fromUtf8(texts.buttons[i]) : QString());
    }
    // documentCommand and loadDocuments both read this global kind, so it must be set before
    // loadDocuments at the end.
    Modul::g_belegart = QString::fromLatin1(kinds[qBound(0, tab, 2)]);

    // When external numbers are in use ("ja"), the number column shows rechnungs_nr. The commands
    // still read r_nr.
    const bool external = Modul::g_externe_rnr == QLatin1String("ja");
    QList<LazyTableModel::Column> columns;
    // A null amount stays an empty cell instead of showing as zero.
    const auto money = [](const QVariant& v) {
        return v.isNull() ? QVariant() : QVariant(Decimal::fromStored(v).currency());
    };
    for (const auto& [caption, fieldName] : texts.dates)
        columns << LazyTableModel::Column{
            QString::fromLatin1(fieldName), QString::fromUtf8(caption), {}, Qt::AlignCenter};
    columns << LazyTableModel::Column{external ? QStringLiteral("rechnungs_nr") : QStringLiteral("r_nr"),
                                      external ? QStringLiteral("externe Nr") : QStringLiteral("interne Nr"),
                                      {},
                                      Qt::AlignCenter};
    for (const auto& [caption, fieldName] :
         {std::pair{"Artikel", "mat"}, {"Leistung", "lohn"}, {"Netto", "netto"}, {"Brutto", "gesamt"}})
        columns << LazyTableModel::Column{QString::fromLatin1(fieldName), QString::fromLatin1(caption), money,
                                          Qt::AlignRight | Qt::AlignVCenter};
    for (const auto& [caption, fieldName] :
         {std::pair{"Notiz", "r_memo_jn"}, {"Druck", "r_gedruckt"}, {"bezahlt", "r_bezahlt_jn"}})
        columns << LazyTableModel::Column{
            QString::fromLatin1(fieldName), QString::fromLatin1(caption), {}, Qt::AlignCenter};
    // Eleven columns: three dates, the number, four amounts and three flags. The widths given to
    // GridColumns::apply must follow the same order and count.
    m_documents->setColumns(columns);
    using GridColumns::Kind;
    GridColumns::apply(DBGrid1, {{1100, Kind::Date},
                                 {1100, Kind::Date},
                                 {1100, Kind::Date},
                                 {1250},
                                 {1500, Kind::Currency},
                                 {1500, Kind::Currency},
                                 {1500, Kind::Currency},
                                 {1550, Kind::Currency},
                                 {600},
                                 {600},
                                 {600}});
    loadDocuments();
}

void Adressen_Form::loadDocuments() {
    // A new or copied customer lists nothing until its first document exists.
    std::optional<qint64> customer;
    if (Modul::g_adresse_neu != QLatin1String("ja"))
        customer = m_number;
    // The year is filtered only while "alle Jahre" is unchecked.
    std::optional<int> year;
    if (!ad_ch_jahre->isChecked())
        year = r_co_jahr->currentText().toInt();
    // One ListSql feeds both the grid and the totals, so the sums always cover exactly the listed
    // documents.
    const ListSql list = DocumentStore::listOfCustomer(Modul::g_belegart, customer, year);
    QSqlDatabase& db = Session::data().db();
    m_documents->setQuery(db, list);
    // The first row is made current so that buttons 1 to 4 have a document without a click.
    if (m_documents->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_documents->index(0, 0));

    const DocumentStore::Totals totals = DocumentStore::totals(db, list);
    // A count of zero shows as blank; the amounts are always formatted, including zero.
    a_l_anzg->setText(totals.count > 0 ? QString::number(totals.count) : QString());
    a_l_matg->setText(totals.mat.currency());
    a_l_leig->setText(totals.lohn.currency());
    a_l_nettog->setText(totals.netto.currency());
    a_l_gesg->setText(totals.gesamt.currency());
}

QVariant Adressen_Form::currentDocument(const QString& field) const {
    const QModelIndex index = DBGrid1->currentIndex();
    // documentCommand catches exactly this error number and shows the message instead of an error
    // report.
    if (m_documents->rowCount() == 0 || !index.isValid())
        throw AppError{EngineError::NoCurrentRecord, noRecord};
    return m_documents->value(index.row(), field);
}

// The index is the button pressed. A command that is not cut short marks the address as no longer
// new and reloads the tab of g_belegart, which after a conversion is the target kind's tab.
// Returns inside the lambda skip that reload.
void Adressen_Form::documentCommand(int index) {
    ErrorRule::run(this, [&] {
        try {
            const QString kind = Modul::g_belegart;
            // Checked before each editor step. Cases 1, 3 and 4 read the selected row first, so a
            // missing selection is reported even without the editor.
            const bool editorThere = WindowRegistry::has(QStringLiteral("Rechnung_Form"));
            const auto openEditor = [this] {
                if (auto editor = WindowRegistry::create(QStringLiteral("Rechnung_Form"), this))
                    Opener::instance().exec(*editor);
            };
            switch (index) {
            case 0:
                // Without the document editor a new document could not be written; the address stays as it
                // is.
                if (!editorThere || !storeAddress(true))
                    return;
                // Once stored, an external number counts as saved, so later saves in this window
                // skip the taken-number check.
                m_storedWithExternal = m_storedWithExternal || !ad_knralt->text().isEmpty();
                Modul::g_adresse_neu = QStringLiteral("nein");
                // The document editor takes its inputs through Modul globals; mode "0" here and
                // "1" in case 1 separate a new document from an existing one.
                Modul::g_adressnummer = QString::number(m_number);
                Modul::g_belegmodus = QStringLiteral("0");
                openEditor();
                break;
            case 1:
                // Set before the editor check, so the number stays in g_belegnummer even when no
                // editor opens.
                Modul::g_belegnummer = currentDocument(QStringLiteral("r_nr")).toString();
                if (!editorThere)
                    return;
                Modul::g_adressnummer = QString::number(m_number);
                Modul::g_belegmodus = QStringLiteral("1");
                openEditor();
                break;
            case 2: {
                // Deletion uses the global kind and the question of the current tab.
                const qint64 number = currentDocument(QStringLiteral("r_nr")).toLongLong();
                const TabTexts& texts = tabTexts[qBound(0, TabStrip1->currentIndex(), 2)];
                if (!Messages::instance().ask(this, QString::fromUtf8(texts.deleteQuestion)))
                    return;
                DocumentStore::remove(Session::data().db(), kind, number);
                break;
            }
            case 3:
            case 4: {
                const qint64 source = currentDocument(QStringLiteral("r_nr")).toLongLong();
                // Converted lines without the editor to finish the document would stay without a header.
                if (!editorThere)
                    return;
                // A quote with button 3 becomes an order. Everything else becomes an invoice: a
                // quote with button 4 or an order with button 3.
                const QString target = kind == QLatin1String("angebot") && index == 3
                                           ? QStringLiteral("auftrag")
                                           : QStringLiteral("rechnung");
                const DocumentStore::Conversion made = DocumentStore::convert(
                    Session::data().db(), kind, target, source, m_number, Modul::g_benutzer);
                Modul::g_vorbelegnummer = QString::number(source);
                Modul::g_vorbelegdatum = made.sourceLineDate;
                Modul::g_belegnummer = QString::number(made.number);
                // The kind is switched to the target so that the reload below shows the tab
                // holding the new document.
                Modul::g_belegart = target;
                Modul::g_belegmodus = kind == QLatin1String("angebot") && index == 4 ? QStringLiteral("4")
                                                                                     : QStringLiteral("3");
                Modul::g_adressnummer = QString::number(m_number);
                openEditor();
                break;
            }
            default:
                return;
            }
            Modul::g_adresse_neu = QStringLiteral("nein");
            selectDocumentTab(Modul::g_belegart);
        } catch (const AppError& error) {
            // Any other error goes on to ErrorRule::run.
            if (error.number != EngineError::NoCurrentRecord)
                throw;
            // No row selected, or a document to convert that has no line left.
            Messages::instance().show(this, error.description);
        }
    });
}
