/*
 * Builds and runs the lines area of the document editor: a grid of stored lines filtered by kind,
 * with discounts and totals beside it, an entry row below the grid and a catalogue browser at the
 * bottom. open sets the document; loading and saving do nothing while the number is 0, and every
 * store call uses the kind, number and customer set there. A line comes into the entry row from a
 * catalogue entry (takeOver) or from a grid row (changeLine). It is turned into a stored line by
 * DocumentLineEntry and written by DocumentLineStore, after which the grid and the totals are
 * reloaded. m_state moves between Idle, LineTaken, LineBeingChanged and DiscountsBeingChanged, and
 * in the last of these, taking over and changing lines are ignored.
 */
#include "DocumentLinesPane.h"

#include "CatalogueStore.h"
#include "ChoiceEntries.h"
#include "Controls.h"
#include "Database.h"
#include "DocumentKinds.h"
#include "DocumentLinesModel.h"
#include "DocumentTotals.h"
#include "ErrorRule.h"
#include "GridColumns.h"
#include "Messages.h"
#include "MissingVatClasses.h"
#include "Modul.h"
#include "Session.h"
#include "Sizing.h"
#include "TextCut.h"
#include "VatClasses.h"
#include "WholeCharacters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Kind = DocumentLineEntry::Kind;

const QString notANumber = QStringLiteral("Hier muß eine Zahl eingegeben werden");
const QString noEntry = QStringLiteral("Kein passender Datensatz vorhanden");
const QString noRecord = QStringLiteral("Es ist noch kein Datensatz vorhanden!");

// The up-down control: each arrow press is one step, the number itself means nothing.
class UpDown : public QSpinBox {
public:
    std::function<void(int)> stepped;
    using QSpinBox::QSpinBox;
    // Each arrow press calls stepped and leaves the value alone, so the box never reaches a bound.
    void stepBy(int steps) override {
        if (stepped)
            stepped(steps);
    }
    // Both arrows stay enabled whatever the value, since the value never moves.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

QLabel* amountLabel(const QString& name, QWidget* parent) {
    auto* label = named(new QLabel(parent), name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Wide enough for a seven-digit negative amount in currency form, so the totals column does
    // not widen as amounts grow.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("-9.999.999,99 €  ")));
    return label;
}

} // namespace

DocumentLinesPane::DocumentLinesPane(QWidget* parent)
    : QWidget(parent)
    , m_lines(new DocumentLinesModel(this)) {
    setObjectName(QStringLiteral("DocumentLinesPane"));
    m_catalogue = new CatalogueBrowser(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildLineArea(), 3);
    layout->addWidget(buildEntryRow());
    layout->addWidget(m_catalogue, 2);

    // written stays empty unless gridEdit returns a row, so a refused or failed edit leaves the
    // model's row as it was.
    m_lines->setEditHandler(
        [this](const DocumentLineStore::Row& row, DocumentLinesModel::Column column, const QString& text) {
            std::optional<DocumentLineStore::Row> written;
            ErrorRule::run(this, [&] { written = gridEdit(row, column, text); });
            return written;
        });
    connect(m_lines, &DocumentLinesModel::lineEdited, this,
            [this] { ErrorRule::run(this, [&] { showTotals(); }); });
    connect(m_catalogue, &CatalogueBrowser::entrySelected, this,
            [this] { ErrorRule::run(this, [&] { takeOverSelected(); }); });
    connect(m_catalogue, &CatalogueBrowser::entryActivated, this,
            [this] { ErrorRule::run(this, [&] { takeOverAndSave(); }); });
    connect(m_catalogue, &CatalogueBrowser::nothingToActivate, this,
            [this] { Messages::instance().show(this, noEntry); });

    // The discount boxes start at 0, so that discountEdited finds numbers in both of them from the
    // start.
    setDiscounts(QStringLiteral("0"), QStringLiteral("0"));
    resetEntryRow();
}

DocumentLinesPane::~DocumentLinesPane() {
    disconnectChildren(this);
}

QWidget* DocumentLinesPane::buildLineArea() {
    auto* area = new QWidget(this);

    // One plain row, so that the editor fits a scaled screen.
    auto* filter = named(new QWidget(area), QStringLiteral("Frame_filter"));
    auto* filterRow = new QHBoxLayout(filter);
    filterRow->setContentsMargins(0, 0, 0, 0);
    filterRow->addWidget(new QLabel(QStringLiteral("Nur diese Positionen anzeigen:"), filter));
    // Each filter radio reloads from the first row only when it is switched on; the radio switched
    // off at the same moment loads nothing, so a change of filter loads once.
    const auto option = [&](const char* caption, const char* name) {
        auto* radio = named(new QRadioButton(QString::fromUtf8(caption), filter), QString::fromLatin1(name));
        filterRow->addWidget(radio);
        m_filter << radio;
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ErrorRule::run(this, [&] { loadLines(0); });
        });
        return radio;
    };
    r_o_vt = option("Vor-Text", "r_o_vt");
    r_o_material = option("Artikel", "r_o_material");
    r_o_leistung = option("Leistung", "r_o_leistung");
    r_o_nt = option("Nach-Text", "r_o_nt");
    r_o_alle = option("alle", "r_o_alle");
    {
        const QSignalBlocker blocker(r_o_alle);
        r_o_alle->setChecked(true);
    }
    filterRow->addStretch();
    auto* heightLabel = new QLabel(QStringLiteral("Zeilenhöhe:"), filter);
    auto* upDown = new UpDown(filter);
    upDown->stepped = [this](int steps) { rowHeightStep(steps); };
    UpDown2 = named<QSpinBox>(upDown, QStringLiteral("UpDown2"));
    UpDown2->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Only as wide as its arrows, since the number in it means nothing.
    UpDown2->setFixedWidth(UpDown2->fontMetrics().height() + 6);
    heightLabel->setBuddy(UpDown2);
    filterRow->addWidget(heightLabel);
    filterRow->addWidget(UpDown2);

    DBGrid1 = named(new QTableView(area), QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Positionen"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click changes the line in the entry row; typing changes a cell in place.
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are one line high; wrapping would lay out every cell's text again at each paint.
    DBGrid1->setWordWrap(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    GridColumns::setUp(DBGrid1);
    DBGrid1->setModel(m_lines);
    using GridColumns::Kind;
    GridColumns::apply(
        DBGrid1, {{450}, {400}, {700}, {700}, {4600}, {550}, {1300, Kind::Currency}, {1300, Kind::Currency}});
    DBGrid1->horizontalHeader()->setSectionResizeMode(DocumentLinesModel::Bezeichnung, QHeaderView::Stretch);
    // The text column stretches, but never below its heading.
    int fixedColumns = DBGrid1->verticalHeader()->sizeHint().width() + 2 * DBGrid1->frameWidth() +
                       DBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int column = 0; column < DocumentLinesModel::ColumnCount; ++column)
        fixedColumns += column == DocumentLinesModel::Bezeichnung
                            ? DBGrid1->horizontalHeader()->sectionSizeHint(column) + 8
                            : DBGrid1->columnWidth(column);
    DBGrid1->setMinimumWidth(fixedColumns);
    // Room for the heading and three rows of the default height.
    DBGrid1->setMinimumHeight(DBGrid1->horizontalHeader()->sizeHint().height() +
                              3 * DBGrid1->verticalHeader()->defaultSectionSize() +
                              2 * DBGrid1->frameWidth());
    // The row height at build time is the floor that rowHeightStep never halves below.
    m_loadedRowHeight = DBGrid1->verticalHeader()->defaultSectionSize();
    connect(DBGrid1, &QTableView::doubleClicked, this,
            [this] { ErrorRule::run(this, [&] { changeLine(); }); });

    auto* side = new QHBoxLayout;
    side->addWidget(buildDiscountFrame(), 0, Qt::AlignTop);
    side->addWidget(buildTotals(), 0, Qt::AlignTop);

    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(filter, 0, 0, 1, 2);
    grid->addWidget(DBGrid1, 1, 0);
    grid->addLayout(side, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);
    return area;
}

QWidget* DocumentLinesPane::buildEntryRow() {
    auto* row = named(new QWidget(this), QStringLiteral("r_p_zeile"));
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);

    const auto lineEdit = [&](const char* name, int characters) {
        auto* edit = named(new QLineEdit(row), QString::fromLatin1(name));
        Sizing::setCharacterWidth(edit, characters);
        // The pane filters these fields so that Return moves on to the next field.
        edit->installEventFilter(this);
        return edit;
    };
    r_t_pos = lineEdit("r_t_pos", 4);
    r_t_pos->setToolTip(QStringLiteral("Über Position kann die Reihenfolge beim Ausdruck innerhalb der Art "
                                       "(Material, Leistung, Text) bestimmt werden"));
    r_t_pos->setAlignment(Qt::AlignCenter);
    r_t_mlt = lineEdit("r_t_mlt", 3);
    r_t_mlt->setReadOnly(true);
    r_t_mlt->setAlignment(Qt::AlignCenter);
    r_t_menge = lineEdit("r_t_menge", 7);
    r_t_menge->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r_t_me = lineEdit("r_t_me", 7);
    // The same limit as the store, so a typed unit can never be refused by checkLengths.
    r_t_me->setMaxLength(DocumentLineStore::maxUnit);
    r_t_ep = lineEdit("r_t_ep", 12);
    r_t_ep->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    r_t_bezeichnung = named(new QPlainTextEdit(row), QStringLiteral("r_t_bezeichnung"));
    r_t_bezeichnung->setTabChangesFocus(true);
    // Two text lines high, plus the frame and a small margin.
    r_t_bezeichnung->setFixedHeight(r_t_bezeichnung->fontMetrics().lineSpacing() * 2 +
                                    2 * r_t_bezeichnung->frameWidth() + 8);
    r_t_bezeichnung->setMinimumWidth(Sizing::textWidth(20, r_t_bezeichnung));
    // The limit of the store's text column, so a typed text is never refused by checkLengths.
    limitLength(r_t_bezeichnung, DocumentLineStore::maxText);

    m_k_mwst = named(new QComboBox(row), QStringLiteral("m_k_mwst"));
    m_k_mwst->setMinimumContentsLength(12);
    m_k_mwst->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_k_mwst->installEventFilter(this);

    r_ch_ap = named(new QCheckBox(QStringLiteral("Alternativposition"), row), QStringLiteral("r_ch_ap"));
    r_c_zeile_ok = button(QStringLiteral("O&K"), QStringLiteral("r_c_zeile_ok"), row);
    // Captions are set per document kind in open.
    r_c_rbearbeiten = button(QString(), QStringLiteral("r_c_rbearbeiten"), row);
    r_c_rloeschen = button(QString(), QStringLiteral("r_c_rlöschen"), row);

    // Two rows, so that the editor fits a scaled screen: the numbers with the line OK, then the text with
    // the line commands.
    const auto heading = [&](const char* text, QWidget* field, int column) {
        auto* label = new QLabel(QString::fromUtf8(text), row);
        label->setBuddy(field);
        grid->addWidget(label, 0, column);
        grid->addWidget(field, 1, column, Qt::AlignTop);
    };
    auto* pos = new QHBoxLayout;
    pos->setSpacing(2);
    pos->addWidget(r_t_pos);
    // Kept so that placeHelpMarks can add the position help mark next to the field.
    m_positionHelpSlot = pos;
    auto* posLabel = new QLabel(QStringLiteral("Pos:"), row);
    posLabel->setBuddy(r_t_pos);
    grid->addWidget(posLabel, 0, 0);
    grid->addLayout(pos, 1, 0, Qt::AlignTop);
    heading("Art:", r_t_mlt, 1);
    heading("Menge:", r_t_menge, 2);
    heading("ME:", r_t_me, 3);
    heading("MwSt:", m_k_mwst, 4);
    heading("Einzelpreis:", r_t_ep, 5);
    auto* alternative = new QHBoxLayout;
    alternative->setSpacing(2);
    alternative->addWidget(r_ch_ap);
    alternative->addStretch();
    m_alternativeHelpSlot = alternative;
    grid->addLayout(alternative, 0, 6);
    grid->addWidget(r_c_zeile_ok, 1, 6, Qt::AlignTop);
    auto* textLabel = new QLabel(QStringLiteral("Bezeichnung:"), row);
    textLabel->setBuddy(r_t_bezeichnung);
    grid->addWidget(textLabel, 2, 0, 1, 2, Qt::AlignTop);
    grid->addWidget(r_t_bezeichnung, 2, 2, 1, 4);
    auto* commands = new QVBoxLayout;
    commands->setSpacing(2);
    commands->addWidget(r_c_rbearbeiten);
    commands->addWidget(r_c_rloeschen);
    grid->addLayout(commands, 2, 6, Qt::AlignTop);
    grid->setColumnStretch(4, 1);

    connect(r_c_zeile_ok, &QPushButton::clicked, this, [this] { ErrorRule::run(this, [&] { saveLine(); }); });
    connect(r_c_rbearbeiten, &QPushButton::clicked, this,
            [this] { ErrorRule::run(this, [&] { changeLine(); }); });
    connect(r_c_rloeschen, &QPushButton::clicked, this,
            [this] { ErrorRule::run(this, [&] { deleteLine(); }); });
    return row;
}

QWidget* DocumentLinesPane::buildDiscountFrame() {
    Frame_rabatt = named(new QGroupBox(QStringLiteral("Rabatt"), this), QStringLiteral("Frame_rabatt"));
    r_c_rabatt = button(QStringLiteral("Rabatt bearbeiten %"), QStringLiteral("r_c_rabatt"), Frame_rabatt);
    r_t_rabatt_m = named(new QLineEdit(Frame_rabatt), QStringLiteral("r_t_rabatt_m"));
    r_t_rabatt_l = named(new QLineEdit(Frame_rabatt), QStringLiteral("r_t_rabatt_l"));
    auto* grid = new QGridLayout(Frame_rabatt);
    grid->addWidget(r_c_rabatt, 0, 0, 1, 2);
    int row = 1;
    for (auto [caption, box] : {std::pair{"Mat:", r_t_rabatt_m}, {"Leistung:", r_t_rabatt_l}}) {
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Sizing::setCharacterWidth(box, 7);
        // The boxes stay disabled until discountClicked opens them for editing.
        box->setEnabled(false);
        box->installEventFilter(this);
        auto* label = new QLabel(QString::fromUtf8(caption), Frame_rabatt);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        ++row;
        // Any change of either box checks both boxes, through discountEdited.
        connect(box, &QLineEdit::textChanged, this, [this, box = box] { discountEdited(box); });
    }
    connect(r_c_rabatt, &QPushButton::clicked, this,
            [this] { ErrorRule::run(this, [&] { discountClicked(); }); });
    return Frame_rabatt;
}

QWidget* DocumentLinesPane::buildTotals() {
    auto* frame = named(new QGroupBox(this), QStringLiteral("Frame_summen"));
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(1);
    grid->setContentsMargins(6, 4, 6, 4);
    r_l_netto_m = amountLabel(QStringLiteral("r_l_netto_m"), frame);
    r_l_netto_l = amountLabel(QStringLiteral("r_l_netto_l"), frame);
    r_l_netto = amountLabel(QStringLiteral("r_l_netto"), frame);
    r_l_mwst = amountLabel(QStringLiteral("r_l_mwst"), frame);
    r_l_brutto = amountLabel(QStringLiteral("r_l_brutto"), frame);
    int row = 0;
    for (auto [caption, label] : {std::pair{"Material:", r_l_netto_m},
                                  {"Leistung:", r_l_netto_l},
                                  {"Netto:", r_l_netto},
                                  {"MwSt:", r_l_mwst},
                                  {"Brutto:", r_l_brutto}}) {
        auto* heading = new QLabel(QString::fromUtf8(caption), frame);
        heading->setBuddy(label);
        grid->addWidget(heading, row, 0);
        grid->addWidget(label, row, 1);
        ++row;
    }
    return frame;
}

// --- opening ---------------------------------------------------------------------------------------------

void DocumentLinesPane::open(const QString& belegart, qint64 number, qint64 customer, bool newDocument) {
    m_belegart = belegart;
    m_number = number;
    m_customer = customer;
    // Set to "1" each time a document is opened, before the catalogue starts.
    Modul::g_katalogmodus = QStringLiteral("1");
    const DocumentKind& kind = DocumentKinds::of(belegart);
    r_c_rbearbeiten->setText(kind.editLineButton);
    r_c_rloeschen->setText(kind.deleteLineButton);
    // A change left unfinished in the previous document is dropped, so the next save inserts
    // rather than replacing a line of another document.
    m_changing.reset();
    resetEntryRow();
    // VAT entries are filled before the lines load, inside one ErrorRule::run call.
    ErrorRule::run(this, [&] {
        fillVatEntries();
        loadLines(0);
    });
    // A new document starts with the line commands, grid and discounts disabled; saveLine enables
    // them once the first line is written.
    enableLineCommands(!newDocument);
    Frame_rabatt->setEnabled(!newDocument);
    setState(State::Idle);
    m_catalogue->start();
}

void DocumentLinesPane::setDiscounts(const QString& articles, const QString& services) {
    r_t_rabatt_m->setText(articles);
    r_t_rabatt_l->setText(services);
}

QString DocumentLinesPane::articleDiscount() const {
    return r_t_rabatt_m->text();
}

QString DocumentLinesPane::serviceDiscount() const {
    return r_t_rabatt_l->text();
}

// Checking a radio that is already checked emits nothing, so in that case the lines are loaded
// directly; otherwise the radio's toggled handler loads them.
void DocumentLinesPane::showAllLines() {
    if (r_o_alle->isChecked())
        loadLines(0);
    else
        r_o_alle->setChecked(true);
}

void DocumentLinesPane::reloadLines() {
    const QModelIndex current = DBGrid1->currentIndex();
    // Keeps the current row; if the list has shrunk below it, loadLines falls back to the last
    // row.
    loadLines(current.isValid() ? current.row() : 0);
}

QList<DocumentStore::Line> DocumentLinesPane::listedLines() const {
    return m_lines->lines();
}

int DocumentLinesPane::addTab(const QString& caption, QWidget* page) {
    return m_catalogue->addPage(caption, page);
}

void DocumentLinesPane::placeHelpMarks(QWidget* search, QWidget* position, QWidget* alternative) {
    m_catalogue->placeSearchHelp(search);
    m_positionHelpSlot->addWidget(position, 0, Qt::AlignTop);
    m_alternativeHelpSlot->insertWidget(1, alternative);
}

void DocumentLinesPane::setTabCaption(int index, const QString& caption) {
    m_catalogue->setPageCaption(index, caption);
}

DocumentLineStore::Document DocumentLinesPane::document() const {
    return {m_belegart, m_number, m_customer};
}

void DocumentLinesPane::setState(State state) {
    if (m_state == state)
        return;
    m_state = state;
    // Emitted only when the state really changes.
    Q_EMIT stateChanged(state);
}

void DocumentLinesPane::enableLineCommands(bool enabled) {
    r_c_rbearbeiten->setEnabled(enabled);
    r_c_rloeschen->setEnabled(enabled);
    // The grid is disabled along with the commands, so neither a double click nor typing can reach
    // a line.
    DBGrid1->setEnabled(enabled);
}

void DocumentLinesPane::fillVatEntries() {
    const QStringList entries = CatalogueStore::vatEntries(Session::data().db());
    QStringList shown;
    for (int i = 0; i < m_k_mwst->count(); ++i)
        shown << m_k_mwst->itemText(i);
    // The list is rebuilt only when the stored entries differ, so an unchanged list keeps the
    // user's choice.
    if (entries == shown)
        return;
    // The class number is read before clearing, so the same class can be chosen again in the new
    // list, or nothing if it is gone.
    const int chosen = ChoiceEntries::number(m_k_mwst->currentText());
    const QSignalBlocker blocker(m_k_mwst);
    m_k_mwst->clear();
    m_k_mwst->addItems(entries);
    chooseVatClass(chosen);
}

void DocumentLinesPane::chooseVatClass(int number) {
    QStringList entries;
    for (int i = 0; i < m_k_mwst->count(); ++i)
        entries << m_k_mwst->itemText(i);
    // A class that is gone chooses nothing: another class in its place would change the line's VAT unseen.
    m_k_mwst->setCurrentIndex(ChoiceEntries::find(entries, number));
}

// Maps the checked filter radio to a line code; "alle" gives an empty code, which lists every
// kind.
QString DocumentLinesPane::filterCode() const {
    if (r_o_vt->isChecked())
        return QStringLiteral("VT");
    if (r_o_material->isChecked())
        return QStringLiteral("M");
    if (r_o_leistung->isChecked())
        return QStringLiteral("L");
    if (r_o_nt->isChecked())
        return QStringLiteral("NT");
    return {};
}

void DocumentLinesPane::loadLines(int select) {
    // Before open there is no document, so nothing is loaded.
    if (m_number == 0)
        return;
    m_lines->setRows(DocumentLineStore::lines(Session::data().db(), document(), filterCode()));
    showTotals();
    const int rows = m_lines->rowCount();
    if (rows == 0)
        return;
    // Any select outside the rows picks the last row; with 5 rows, both -1 and 7 pick row 4.
    // saveLine passes -1.
    const int row = select < 0 || select >= rows ? rows - 1 : select;
    DBGrid1->setCurrentIndex(m_lines->index(row, 0));
    DBGrid1->scrollTo(m_lines->index(row, 0));
}

void DocumentLinesPane::showTotals() {
    // Computed from the lines in the grid, so while a kind filter is on, the totals cover only
    // that kind.
    const DocumentTotals::Sums sums =
        DocumentTotals::compute(listedLines(), VatClasses::all(Session::data().db()));
    r_l_netto_m->setText(sums.articles.currency());
    r_l_netto_l->setText(sums.services.currency());
    r_l_netto->setText(sums.net().currency());
    // The VAT total is rounded to two places for display only.
    r_l_mwst->setText(sums.vat().round2().currency());
    r_l_brutto->setText(sums.gross().currency());
}

// --- taking over from the catalogue ---------------------------------------------------------------------

void DocumentLinesPane::takeOver(const CatalogueBrowser::Entry& entry) {
    using Tab = CatalogueBrowser::Tab;
    switch (entry.tab) {
    case Tab::Articles:
    case Tab::Services: {
        const bool article = entry.tab == Tab::Articles;
        m_entryKind = article ? Kind::Article : Kind::Service;
        r_t_mlt->setText(DocumentLineEntry::ml(*m_entryKind));
        r_t_menge->setText(QStringLiteral("1"));
        r_t_me->setText(entry.me);
        // An article's text may carry its article number on a line of its own, depending on the
        // browser's setting.
        r_t_bezeichnung->setPlainText(article
                                          ? DocumentLineEntry::articleText(entry.bezeich, entry.artikelnr,
                                                                           m_catalogue->appendArticleNumber())
                                          : entry.bezeich);
        r_t_ep->setText(entry.ep.currency());
        m_productGroup = entry.wg;
        // Chooses the catalogue entry's class, or nothing when that class is no longer listed, so
        // saveLine then asks for one.
        chooseVatClass(entry.mwst);
        r_t_menge->setFocus();
        r_t_menge->selectAll();
        break;
    }
    case Tab::BeforeTexts:
    case Tab::AfterTexts:
        m_entryKind = entry.tab == Tab::BeforeTexts ? Kind::BeforeText : Kind::AfterText;
        r_t_mlt->setText(DocumentLineEntry::ml(*m_entryKind));
        // Text lines carry a single space as quantity and unit, and 0 as price; the VAT choice and
        // the product group are left as they were.
        r_t_menge->setText(QStringLiteral(" "));
        r_t_me->setText(QStringLiteral(" "));
        r_t_bezeichnung->setPlainText(entry.bezeich);
        r_t_ep->setText(QStringLiteral("0"));
        break;
    }
    r_c_zeile_ok->setEnabled(true);
    // Only Idle moves on to LineTaken. While a line is being changed the state stays as it is, so
    // the entry row is filled anew but m_changing still names the line to replace.
    if (m_state == State::Idle)
        setState(State::LineTaken);
}

void DocumentLinesPane::takeOverSelected() {
    // Ignored while discounts are being edited, as the catalogue commands are then disabled.
    if (m_state == State::DiscountsBeingChanged)
        return;
    const std::optional<CatalogueBrowser::Entry> entry = m_catalogue->currentEntry();
    if (!entry) {
        Messages::instance().show(this, noEntry);
        return;
    }
    takeOver(*entry);
}

void DocumentLinesPane::takeOverAndSave() {
    if (m_state == State::DiscountsBeingChanged)
        return;
    const std::optional<CatalogueBrowser::Entry> entry = m_catalogue->currentEntry();
    if (!entry) {
        Messages::instance().show(this, noEntry);
        return;
    }
    takeOver(*entry);
    // Activating an entry takes it over and writes it at once, with quantity 1 for articles and
    // services.
    saveLine();
}

// --- saving, changing and deleting lines ----------------------------------------------------------------

void DocumentLinesPane::saveLine() {
    // Does nothing until an entry or a line has been taken into the row, or while no document is
    // open.
    if (!m_entryKind || m_number == 0)
        return;
    const bool priced = *m_entryKind == Kind::Article || *m_entryKind == Kind::Service;
    // Priced lines need a VAT class; chooseVatClass leaves none when the class is gone, and the
    // user must then choose one.
    if (priced && m_k_mwst->currentIndex() < 0) {
        Messages::instance().show(this, MissingVatClasses::chooseClass);
        m_k_mwst->setFocus();
        return;
    }
    DocumentLineEntry::Fields fields;
    fields.kind = *m_entryKind;
    fields.pos = r_t_pos->text();
    fields.menge = r_t_menge->text();
    fields.me = r_t_me->text();
    fields.text = r_t_bezeichnung->toPlainText();
    fields.ep = r_t_ep->text();
    fields.vatClass = ChoiceEntries::number(m_k_mwst->currentText());
    fields.productGroup = m_productGroup;
    fields.alternative = r_ch_ap->isChecked();
    // Each priced kind takes its own discount box; text lines always get "0".
    fields.discount = fields.kind == Kind::Article   ? r_t_rabatt_m->text()
                      : fields.kind == Kind::Service ? r_t_rabatt_l->text()
                                                     : QStringLiteral("0");
    fields.date = m_date ? m_date() : QString();
    // nullopt when the position, or for a priced kind the quantity or price, does not parse.
    const std::optional<DocumentStore::Line> line = DocumentLineEntry::line(fields);
    if (!line) {
        Messages::instance().show(this, notANumber);
        return;
    }
    QSqlDatabase& db = Session::data().db();
    // m_changing carries the id of the line being replaced, which the store deletes in the same
    // transaction; when empty, the line is only inserted.
    DocumentLineStore::write(db, document(), *line, m_changing, Modul::g_benutzer,
                             QDateTime::currentDateTime());
    m_changing.reset();
    resetEntryRow();
    // Reset before reloading, so a line whose save failed keeps the entry row filled for another
    // try. Passing -1 selects the last row.
    loadLines(-1);
    // Re-enables what a new document or changeLine had disabled.
    enableLineCommands(true);
    Frame_rabatt->setEnabled(true);
    setState(State::Idle);
    Q_EMIT lineSaved();
}

void DocumentLinesPane::resetEntryRow() {
    for (QLineEdit* field : {r_t_mlt, r_t_menge, r_t_me, r_t_ep})
        field->clear();
    r_t_bezeichnung->clear();
    // New lines start at position 10.
    r_t_pos->setText(QStringLiteral("10"));
    r_ch_ap->setChecked(false);
    m_catalogue->clearSearchText();
    r_c_zeile_ok->setEnabled(false);
    // With no kind, saveLine does nothing until the next takeOver or changeLine.
    m_entryKind.reset();
    m_productGroup = 0;
}

void DocumentLinesPane::changeLine() {
    // Disabled while a line is being changed, so a second line cannot be picked over the first.
    if (m_state == State::DiscountsBeingChanged || !DBGrid1->isEnabled())
        return;
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid() || current.row() >= m_lines->rowCount()) {
        Messages::instance().show(this, noRecord);
        return;
    }
    const DocumentLineStore::Row& row = m_lines->rows().at(current.row());
    const std::optional<Kind> kind = DocumentLineEntry::fromMl(row.line.ml);
    // A line with a code that fromMl does not know cannot be changed in the row, and this is
    // passed over without a message.
    if (!kind)
        return;
    const DocumentStore::Line& line = row.line;
    Modul::g_aufruf = DocumentLineEntry::aufruf(*kind);
    m_entryKind = kind;
    // The stored line stays in place until the change is saved; write then deletes it by this id.
    m_changing = row.id;
    r_t_mlt->setText(line.ml);
    r_t_pos->setText(QString::number(line.pos));
    r_t_menge->setText(DocumentLineEntry::quantityText(line.menge));
    r_t_me->setText(line.me);
    r_t_bezeichnung->setPlainText(line.text);
    r_t_ep->setText(line.ep.currency());
    r_ch_ap->setChecked(line.alternative);
    chooseVatClass(line.mwst);
    m_productGroup = line.wg;
    r_c_zeile_ok->setEnabled(true);
    // Locks the grid and commands until saveLine ends the change.
    enableLineCommands(false);
    setState(State::LineBeingChanged);
    r_t_menge->setFocus();
    r_t_menge->selectAll();
}

void DocumentLinesPane::deleteLine() {
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid() || current.row() >= m_lines->rowCount()) {
        Messages::instance().show(this, noRecord);
        return;
    }
    // Deletes the stored line named by the current row's id, then reloads from the first row.
    DocumentLineStore::remove(Session::data().db(), document(), m_lines->rows().at(current.row()).id);
    loadLines(0);
}

// --- discounts --------------------------------------------------------------------------------------------

void DocumentLinesPane::discountClicked() {
    // The first click opens both boxes for editing and remembers the state; the second click
    // writes the percents and restores that state.
    if (m_state != State::DiscountsBeingChanged) {
        m_stateBeforeDiscounts = m_state;
        r_t_rabatt_m->setEnabled(true);
        r_t_rabatt_l->setEnabled(true);
        m_catalogue->setCommandsEnabled(false);
        r_c_rbearbeiten->setEnabled(false);
        r_c_rloeschen->setEnabled(false);
        r_c_rabatt->setText(QStringLiteral("OK"));
        setState(State::DiscountsBeingChanged);
        r_t_rabatt_m->setFocus();
        return;
    }
    QSqlDatabase& db = Session::data().db();
    // A box holding no number counts as 0 percent.
    DocumentLineStore::setDiscounts(db, document(), DocumentLineEntry::percent(r_t_rabatt_m->text()),
                                    DocumentLineEntry::percent(r_t_rabatt_l->text()));
    r_t_rabatt_m->setEnabled(false);
    r_t_rabatt_l->setEnabled(false);
    m_catalogue->setCommandsEnabled(true);
    // If a line was being changed before, its commands stay disabled until that change is saved.
    const bool changing = m_stateBeforeDiscounts == State::LineBeingChanged;
    r_c_rbearbeiten->setEnabled(!changing);
    r_c_rloeschen->setEnabled(!changing);
    r_c_rabatt->setText(QStringLiteral("Rabatt bearbeiten"));
    reloadLines();
    setState(m_stateBeforeDiscounts);
}

void DocumentLinesPane::discountEdited(QLineEdit* box) {
    Q_UNUSED(box);
    // A box whose text is no number is set to "0". That setText fires textChanged again, which now
    // finds a number and stops; "10," is kept, since it counts as a number while being typed.
    for (QLineEdit* b : {r_t_rabatt_m, r_t_rabatt_l})
        if (!DocumentLineEntry::isNumber(b->text()))
            b->setText(QStringLiteral("0"));
}

// --- the grid ---------------------------------------------------------------------------------------------

std::optional<DocumentLineStore::Row> DocumentLinesPane::gridEdit(const DocumentLineStore::Row& row,
                                                                  int column, const QString& text) {
    DocumentLineStore::Row changed = row;
    DocumentStore::Line& line = changed.line;
    switch (column) {
    case DocumentLinesModel::Pos: {
        const std::optional<Decimal> pos = Decimal::parse(text);
        // The position must be whole: "2,5" parses, but its units are not a multiple of
        // unitsPerOne, so it is refused.
        if (!pos || pos->units() % Decimal::unitsPerOne != 0) {
            Messages::instance().show(this, notANumber);
            return std::nullopt;
        }
        line.pos = int(pos->units() / Decimal::unitsPerOne);
        break;
    }
    case DocumentLinesModel::Menge:
    case DocumentLinesModel::Einzelpreis: {
        const std::optional<Decimal> value = Decimal::parse(text);
        if (!value) {
            Messages::instance().show(this, notANumber);
            return std::nullopt;
        }
        (column == DocumentLinesModel::Menge ? line.menge : line.ep) = *value;
        break;
    }
    case DocumentLinesModel::Me:
        // Longer units and texts are cut to the column size instead of being refused by the store.
        line.me = TextCut::left(text, DocumentLineStore::maxUnit);
        break;
    case DocumentLinesModel::Bezeichnung:
        line.text = TextCut::left(text, DocumentLineStore::maxText);
        break;
    default:
        return std::nullopt;
    }
    // Recomputed here so that the returned row shows the new Gesamtpreis.
    line.gp = DocumentTotals::lineAmount(line.menge, line.ep);
    // The edit is written at once; the returned row then replaces the model's row.
    DocumentLineStore::update(Session::data().db(), document(), row.id, line, Modul::g_benutzer,
                              QDateTime::currentDateTime());
    return changed;
}

void DocumentLinesPane::rowHeightStep(int steps) {
    QHeaderView* rows = DBGrid1->verticalHeader();
    const int height =
        steps > 0 ? rows->defaultSectionSize() * 2 : qMax(m_loadedRowHeight, rows->defaultSectionSize() / 2);
    rows->setDefaultSectionSize(height);
}

// --- events -----------------------------------------------------------------------------------------------

void DocumentLinesPane::changeEvent(QEvent* event) {
    // The VAT classes may have changed in the settings window opened over the editor.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ErrorRule::run(this, [&] { fillVatEntries(); });
    QWidget::changeEvent(event);
}

bool DocumentLinesPane::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return or Enter without modifiers moves on to the next field, and the event is consumed
        // so that nothing else acts on it.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            if (qobject_cast<QWidget*>(watched)) {
                focusNextChild();
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusIn && watched == r_t_ep) {
        // Deferred to the event loop, so it runs after the line edit's own focus handling, which
        // could otherwise drop the selection.
        QTimer::singleShot(0, r_t_ep, &QLineEdit::selectAll);
    }
    return QWidget::eventFilter(watched, event);
}
