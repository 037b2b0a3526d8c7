/*
 * Builds the modal settings dialog: a fixed-width list of twelve captions picks one of twelve
 * pages in a stacked widget, and the list row also indexes tabCaptions. Because of that, the
 * captions and the page builders must stay in the same order. The constructor builds every page,
 * then installs this window as event filter on all line and text edits, then loads the stored
 * record inside ErrorRule::run and keeps the result in m_usable. eventFilter turns Enter into
 * moving to the next field, turns clicks and Space on mw_l_satz_ab into pickValidFrom, checks
 * o_t_lrnr on focus loss and hides hint panels on mouse moves.
 */
#include "Optionen_Form.h"

#include "AccessibleNames.h"
#include "Controls.h"
#include "Database.h"
#include "ErrorRule.h"
#include "GridColumns.h"
#include "HelpMark.h"
#include "OptionsControls.h"
#include "OptionsFields.h"
#include "OptionsStore.h"
#include "Session.h"
#include "Sizing.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace OptionsControls;

namespace {

// The row index of TabStrip1 selects both the stacked page and the entry here that showTab passes
// to OptionsFields::hasStandard. The order must therefore match the build order in the
// constructor: twelve captions for twelve pages.
const QStringList tabCaptions{
    QStringLiteral("Allgemein"),          QStringLiteral("MwSt-Sätze"),  QStringLiteral("Warengruppen"),
    QStringLiteral("Rechnungs-Druck"),    QStringLiteral("Listendruck"), QStringLiteral("Start"),
    QStringLiteral("Firmenkopf-Zeichen"), QStringLiteral("Kopfzeilen"),  QStringLiteral("Mahnung"),
    QStringLiteral("Firmenkopf-Grafik"),  QStringLiteral("Schlusstext"), QStringLiteral("Fusszeilen")};

// Hint panel text for the head lines page; the 255 characters it names match the length that
// buildHeadLines passes to threeTexts.
const QString headLinesHint = QStringLiteral(
    "Kopfzeilen werden direkt vor den Rechnungszeilen gedruckt und sind für alle Angebote, Aufträge und "
    "Rechnungen gleich, der Ausdruck kann aber unterdrückt werden. Kopfzeilen  können 255 Zeichen lang sein, "
    "ein "
    "Zeilenumbruch wird durch gleichzeitiges Drücken der Tasten 'Strg' + 'Enter' erzeugt.");
// Hint panel text for the closing text page; its 64.000 characters match the 64000 that
// buildClosingTexts passes to threeTexts.
const QString closingTextHint = QStringLiteral(
    "Schlusstext wird zwischen Nachtext und Fusszeilen gedruckt und ist für alle Angebote, Aufträge und "
    "Rechnungen gleich, der Ausdruck kann aber unterdrückt werden. Der Schlusstext kann 64.000 Zeichen lang "
    "sein, "
    "ein Zeilenumbruch wird durch gleichzeitiges Drücken der Tasten 'Strg' + 'Enter' erzeugt.");

// Each page is a bare widget whose object name is given as Latin-1; the page builders then give it
// its own layout.
QWidget* frame(const char* name, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QString::fromLatin1(name));
    return page;
}

// Starts from the label's own font, so only the weight changes and the size and family stay as the
// style gives them.
QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// Caption and box in one row of a grid; the caption takes the room that is left.
void addRow(QGridLayout* grid, const QString& text, QWidget* box) {
    // rowCount is taken as the next free row, so each call places its pair below the rows added
    // before it.
    const int row = grid->rowCount();
    // The caption is created in the box's parent widget, so the box must already have its parent
    // when it is passed in.
    grid->addWidget(caption(text, box, box->parentWidget()), row, 0);
    grid->addWidget(box, row, 1, Qt::AlignLeft);
}

// The table only shows and selects whole single rows with no cell editing; changes go through the
// separate edit rows that the VAT and product group pages build below their grid.
QTableView* grid(const char* name, QStandardItemModel* model, const QString& accessibleName,
                 QWidget* parent) {
    auto* view = named(new QTableView(parent), QString::fromLatin1(name));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->setAccessibleName(accessibleName);
    GridColumns::setUp(view);
    return view;
}

} // namespace

Optionen_Form::Optionen_Form(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Optionen_Form"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    setModal(true);

    // TabStrip1 serves as the tab bar; its currentRowChanged signal drives showTab.
    TabStrip1 = named(new QListWidget(this), QStringLiteral("TabStrip1"));
    TabStrip1->addItems(tabCaptions);
    TabStrip1->setAccessibleName(QStringLiteral("Einstellungen"));
    // The width fits the widest caption, plus the list frame on both sides, plus a fixed extra
    // from Sizing::pixels, and then stays fixed.
    int widest = 0;
    for (const QString& text : tabCaptions)
        widest = qMax(widest, TabStrip1->fontMetrics().horizontalAdvance(text));
    TabStrip1->setFixedWidth(widest + 2 * TabStrip1->frameWidth() + Sizing::pixels(240, this));
    TabStrip1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TabStrip1->setSpacing(Sizing::pixels(30, this));

    m_frames = new QStackedWidget(this);
    // The build order here must match tabCaptions, because the list row becomes the stack index.
    for (QWidget* page : {buildGeneral(), buildVatClasses(), buildProductGroups(), buildInvoicePrint(),
                          buildListPrint(), buildStart(), buildHeaderText(), buildHeadLines(),
                          buildReminders(), buildGraphic(), buildClosingTexts(), buildFooter()})
        m_frames->addWidget(page);

    // o_c_standard is kept as a member because showTab shows or hides it for each page.
    o_c_standard = button(QStringLiteral("&Standard"), QStringLiteral("o_c_standard"), this);
    auto* cancel = button(QStringLiteral("&Abbrechen"), QStringLiteral("o_c_abbr"), this);
    auto* ok = button(QStringLiteral("&OK"), QStringLiteral("o_c_ok"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(o_c_standard);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);

    auto* body = new QHBoxLayout;
    body->addWidget(TabStrip1);
    // Stretch 1 gives the spare width to the page stack, while the list keeps its fixed width.
    body->addWidget(m_frames, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // The tab signal is connected before setCurrentRow below, so that selecting row 0 already
    // reaches showTab.
    connect(TabStrip1, &QListWidget::currentRowChanged, this, &Optionen_Form::showTab);
    connect(o_c_standard, &QPushButton::clicked, this, &Optionen_Form::applyStandard);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &Optionen_Form::save);
    // This runs after every page is built, so each line and text edit existing now gets this
    // window as event filter. That includes o_t_lrnr, whose focus loss eventFilter checks.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        moveOnWithEnter(box);
    for (QPlainTextEdit* box : findChildren<QPlainTextEdit*>())
        moveOnWithEnter(box);
    // Runs once all captions and controls exist.
    AccessibleNames::fromLabels(this);

    TabStrip1->setCurrentRow(0);
    // showTab is also called directly, because setCurrentRow emits no change signal when row 0 was
    // already current.
    showTab(0);
    // Reading and filling run inside ErrorRule::run. m_usable keeps its result, and changeEvent
    // only refreshes the counter when it is true. fill runs before the stored graphic and the two
    // grids are loaded.
    m_usable = ErrorRule::run(this, [this] {
        QSqlDatabase& db = Session::data().db();
        const QVariantMap record = OptionsStore::read(db);
        fill(record);
        showStoredGraphic(record.value(QStringLiteral("o_grafik_datei")).toString());
        loadVatClasses(0);
        loadGroups(0);
        refreshCounter();
    });
    // Fits the window to the screen last, after all pages are built and filled.
    Sizing::fitToScreen(this, Sizing::pixels(QSize(10500, 7800), this));
}

Optionen_Form::~Optionen_Form() {
    disconnectChildren(this);
    // Controls that lose the focus while they go must not reach this window's handlers.
    for (QWidget* control : findChildren<QWidget*>())
        control->removeEventFilter(this);
}

// currentRowChanged passes -1 when the list has no current row; returning early keeps
// tabCaptions.at from being called with -1.
void Optionen_Form::showTab(int index) {
    if (index < 0)
        return;
    m_frames->setCurrentIndex(index);
    // The Standard button is visible only on pages whose caption OptionsFields::hasStandard
    // accepts.
    o_c_standard->setVisible(OptionsFields::hasStandard(tabCaptions.at(index)));
}

void Optionen_Form::moveOnWithEnter(QWidget* control) {
    // All handling happens in eventFilter; this only routes the control's events there.
    control->installEventFilter(this);
}

// Events this method handles are swallowed by returning true; everything else goes on to
// QDialog::eventFilter at the end.
bool Optionen_Form::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only Return and Enter are handled here; every other key falls through to the base
        // filter.
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            break;
        // In both branches the key is swallowed, so the text box never inserts a line break of its
        // own for plain Enter.
        if (auto* text = qobject_cast<QPlainTextEdit*>(watched)) {
            // Ctrl+Enter breaks the line; Enter alone moves on, as in every field.
            if (key->modifiers().testFlag(Qt::ControlModifier))
                text->insertPlainText(QStringLiteral("\n"));
            else
                focusNextChild();
            return true;
        }
        // Swallowing the key keeps Enter from going on to the dialog once focus has moved.
        if (qobject_cast<QLineEdit*>(watched)) {
            focusNextChild();
            return true;
        }
        break;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only o_t_lrnr is checked. Focus leaving to a popup or because the window lost activation
        // is skipped, so switching windows or opening a menu does not call counterRefused.
        if (watched == o_t_lrnr && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            ErrorRule::run(this, [this] { counterRefused(); });
        break;
    }
    case QEvent::MouseButtonRelease:
        // mw_l_satz_ab is a label used as a button: a mouse release while it is enabled opens
        // pickValidFrom and swallows the event.
        if (watched == mw_l_satz_ab && mw_l_satz_ab->isEnabled()) {
            pickValidFrom();
            return true;
        }
        break;
    case QEvent::KeyRelease:
        // Space is handled on release; the label can receive it because buildVatClasses gives it
        // StrongFocus.
        if (watched == mw_l_satz_ab && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            pickValidFrom();
            return true;
        }
        break;
    // Only the head lines and closing text pages enable mouse tracking and install this filter, so
    // moves arrive there even with no button pressed. A panel stays open only while its mark is
    // under the mouse or has focus.
    case QEvent::MouseMove:
        // Moving over a frame hides the hint panels again.
        for (HelpMark* mark : findChildren<HelpMark*>())
            if (!mark->underMouse() && !mark->hasFocus())
                mark->panel()->hide();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void Optionen_Form::changeEvent(QEvent* event) {
    // The base class handles the event first. The counter is refreshed each time the window
    // becomes active again, but only after the first load succeeded.
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_usable)
        ErrorRule::run(this, [this] { refreshCounter(); });
}

QWidget* Optionen_Form::buildGeneral() {
    QWidget* page = frame("o_f_allgemein", this);
    auto* grid = new QGridLayout(page);
    // Column 0 stretches, so the captions take the spare width and the boxes stay left in column
    // 1.
    grid->setColumnStretch(0, 1);
    addRow(grid, QStringLiteral("auf der Rechnung auszuweisende Währungseinheit:"),
           edit(QStringLiteral("o_t_währung"), 4, page));
    addRow(grid, QStringLiteral("vorzuschlagender Wert für Rabatt auf Leistung in %:"),
           edit(QStringLiteral("o_t_rabatt_l"), 8, page));
    addRow(grid, QStringLiteral("und auf Material:"), edit(QStringLiteral("o_t_rabatt_m"), 8, page));
    addRow(grid, QStringLiteral("Zahl, die beim Rechnungsdruck der Kundennummer hinzuaddiert werden soll:"),
           edit(QStringLiteral("o_t_plusknr"), 6, page));
    // Notes and check boxes span both columns on their own new row.
    grid->addWidget(
        note(QStringLiteral("(manchmal sieht es auf einer Rechnung besser aus, wenn die K-Nr 5023 "
                            "lautet und nicht 23)"),
             page),
        grid->rowCount(), 0, 1, 2);
    // Kept as a member because eventFilter calls counterRefused when this field loses focus.
    o_t_lrnr = edit(QStringLiteral("o_t_lrnr"), 6, page);
    addRow(
        grid,
        QStringLiteral("letzte Rechnungs-Nr einstellen, nächste Rechnungs-Nr ist letzte Rechnungs-Nr + 1 :"),
        o_t_lrnr);
    grid->addWidget(
        note(QStringLiteral(
                 "(bei der Verwendung von internen R-Nr kann hier die nächste zu druckende R-Nr bestimmt "
                 "werden. Geben Sie hier 5000 ein, wird die nächste Rechnung die Nr 5001 haben. Eine "
                 "kleinere als die hier angezeigte Nr ist nicht möglich, sie könnte ja schon vergeben "
                 "sein)"),
             page),
        grid->rowCount(), 0, 1, 2);
    grid->addWidget(
        checkBox(QStringLiteral("o_ch_extrnr_jn"), QStringLiteral("Externe Rechnungs-Nr verwenden"), page),
        grid->rowCount(), 0, 1, 2);
    grid->addWidget(
        checkBox(QStringLiteral("o_ch_extknr_jn"), QStringLiteral("Externe Kunden-Nr verwenden"), page),
        grid->rowCount(), 0, 1, 2);
    grid->addWidget(
        note(QStringLiteral(
                 "(bei der Verwendung von externen Rechnungs- und Kunden-Nr sind Sie vollkommen frei in "
                 "der Gestaltung. Sie können neben Zahlen auch Buchstaben und Sonderzeichen verwenden. "
                 "Doppelte Nummern werden nicht zugelassen, allerdings müssen Sie für fortlaufende "
                 "Nummern selbst sorgen.)"),
             page),
        grid->rowCount(), 0, 1, 2);
    // The stretch row after the last row keeps all rows packed at the top of the page.
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

QWidget* Optionen_Form::buildVatClasses() {
    QWidget* page = frame("o_f_mwst", this);
    // Five model columns match the five header labels. The model is owned by the dialog, not by
    // the page.
    m_vatModel = new QStandardItemModel(0, 5, this);
    m_vatModel->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Bezeichnung"),
                                           QStringLiteral("MwSt %"), QStringLiteral("MwSt gültig ab"),
                                           QStringLiteral("MwSt alt %")});
    DBGrid1 = grid("DBGrid1", m_vatModel, QStringLiteral("Mehrwertsteuersätze"), page);
    // The fourth entry gives the date column the Date kind.
    GridColumns::apply(DBGrid1, {{500}, {2600}, {900}, {0, GridColumns::Kind::Date}, {1000}});

    // Command row and edit row sit under the grid; the edit row starts hidden and is wired to
    // startVatEdit, finishVatEdit and cancelVatEdit below.
    m_vatCommands = new QWidget(page);
    auto* commands = new QHBoxLayout(m_vatCommands);
    commands->setContentsMargins(0, 0, 0, 0);
    auto* add = button(QStringLiteral("Neu"), QStringLiteral("db_neu_mwst_0"), m_vatCommands);
    auto* change = button(QStringLiteral("Bearbeiten"), QStringLiteral("db_neu_mwst_1"), m_vatCommands);
    commands->addWidget(add);
    commands->addWidget(change);
    commands->addStretch(1);

    m_vatEdit = new QWidget(page);
    mw_t_bezeich = edit(QStringLiteral("mw_t_bezeich"), 25, m_vatEdit);
    mw_t_satz = edit(QStringLiteral("mw_t_satz"), 8, m_vatEdit);
    // A framed, centred label stands in for a date field. Its width fits the pattern 00.00.0000
    // plus 12 pixels, StrongFocus lets it be tabbed to, and the filter installed below turns
    // clicks and Space into pickValidFrom.
    mw_l_satz_ab = named(new QLabel(m_vatEdit), QStringLiteral("mw_l_satz_ab"));
    mw_l_satz_ab->setFrameShape(QFrame::Box);
    mw_l_satz_ab->setAlignment(Qt::AlignCenter);
    mw_l_satz_ab->setMinimumWidth(
        mw_l_satz_ab->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 12);
    mw_l_satz_ab->setFocusPolicy(Qt::StrongFocus);
    mw_l_satz_ab->setToolTip(QStringLiteral("Klicken, um das Datum im Kalender zu wählen"));
    mw_l_satz_ab->setAccessibleName(QStringLiteral("MwSt gültig ab"));
    mw_l_satz_ab->installEventFilter(this);
    mw_t_satz_alt = edit(QStringLiteral("mw_t_satz_alt"), 8, m_vatEdit);
    auto* editOk = button(QStringLiteral("OK"), QStringLiteral("mw_c_ok"), m_vatEdit);
    auto* editCancel = button(QStringLiteral("Abbrechen"), QStringLiteral("mw_c_abbr"), m_vatEdit);
    auto* editRow = new QGridLayout(m_vatEdit);
    editRow->setContentsMargins(0, 0, 0, 0);
    // Each field takes one column, with its caption in row 0 and its control in row 1.
    const QList<std::pair<QString, QWidget*>> fields{{QStringLiteral("Bezeichnung:"), mw_t_bezeich},
                                                     {QStringLiteral("MwSt %:"), mw_t_satz},
                                                     {QStringLiteral("MwSt gültig ab:"), mw_l_satz_ab},
                                                     {QStringLiteral("MwSt alt %:"), mw_t_satz_alt}};
    for (int column = 0; column < fields.size(); ++column) {
        editRow->addWidget(caption(fields.at(column).first, fields.at(column).second, m_vatEdit), 0, column);
        editRow->addWidget(fields.at(column).second, 1, column);
    }
    // Example: four fields put OK in column 4, Abbrechen in column 5 and the stretch in column 6,
    // which keeps the whole row packed to the left.
    editRow->addWidget(editOk, 1, fields.size());
    editRow->addWidget(editCancel, 1, fields.size() + 1);
    editRow->setColumnStretch(fields.size() + 2, 1);
    m_vatEdit->hide();

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading(QStringLiteral("Mehrwertsteuer verwalten:"), page));
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(m_vatCommands);
    layout->addWidget(m_vatEdit);

    // Neu passes true; Bearbeiten and a double click on a row both pass false.
    connect(add, &QPushButton::clicked, this, [this] { startVatEdit(true); });
    connect(change, &QPushButton::clicked, this, [this] { startVatEdit(false); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { startVatEdit(false); });
    connect(editOk, &QPushButton::clicked, this, &Optionen_Form::finishVatEdit);
    connect(editCancel, &QPushButton::clicked, this, &Optionen_Form::cancelVatEdit);
    return page;
}

QWidget* Optionen_Form::buildProductGroups() {
    QWidget* page = frame("o_f_wg", this);
    // Two model columns for the two header labels, owned by the dialog like the VAT model.
    m_groupModel = new QStandardItemModel(0, 2, this);
    m_groupModel->setHorizontalHeaderLabels({QStringLiteral("Nr"), QStringLiteral("Bezeichnung")});
    DBGrid2 = grid("DBGrid2", m_groupModel, QStringLiteral("Warengruppen"), page);
    GridColumns::apply(DBGrid2, {{500}, {3400}});

    m_groupCommands = new QWidget(page);
    auto* commands = new QHBoxLayout(m_groupCommands);
    commands->setContentsMargins(0, 0, 0, 0);
    auto* add = button(QStringLiteral("Neu"), QStringLiteral("db_neu_wg_0"), m_groupCommands);
    auto* change = button(QStringLiteral("Bearbeiten"), QStringLiteral("db_neu_wg_1"), m_groupCommands);
    commands->addWidget(add);
    commands->addWidget(change);
    commands->addStretch(1);

    // Same pattern as the VAT page: one name field with OK and Abbrechen, hidden until
    // startGroupEdit is called.
    m_groupEdit = new QWidget(page);
    wg_t_bezeich = edit(QStringLiteral("wg_t_bezeich"), 25, m_groupEdit);
    auto* editOk = button(QStringLiteral("OK"), QStringLiteral("wg_c_ok"), m_groupEdit);
    auto* editCancel = button(QStringLiteral("Abbrechen"), QStringLiteral("wg_c_abbr"), m_groupEdit);
    auto* editRow = new QHBoxLayout(m_groupEdit);
    editRow->setContentsMargins(0, 0, 0, 0);
    editRow->addWidget(caption(QStringLiteral("Bezeichnung:"), wg_t_bezeich, m_groupEdit));
    editRow->addWidget(wg_t_bezeich);
    editRow->addWidget(editOk);
    editRow->addWidget(editCancel);
    editRow->addStretch(1);
    m_groupEdit->hide();

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading(QStringLiteral("Warengruppen:"), page));
    layout->addWidget(DBGrid2, 1);
    layout->addWidget(m_groupCommands);
    layout->addWidget(m_groupEdit);

    // Neu passes true; Bearbeiten and a double click on a row pass false.
    connect(add, &QPushButton::clicked, this, [this] { startGroupEdit(true); });
    connect(change, &QPushButton::clicked, this, [this] { startGroupEdit(false); });
    connect(DBGrid2, &QTableView::doubleClicked, this, [this] { startGroupEdit(false); });
    connect(editOk, &QPushButton::clicked, this, &Optionen_Form::finishGroupEdit);
    connect(editCancel, &QPushButton::clicked, this, &Optionen_Form::cancelGroupEdit);
    return page;
}

QWidget* Optionen_Form::buildInvoicePrint() {
    QWidget* page = frame("o_f_rechnungsdruck", this);
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(0, 1);
    // Pairs of object name and caption. The captions are read as UTF-8 because some contain
    // umlauts, and the names as Latin-1.
    const QList<std::pair<const char*, const char*>> rows{
        {"o_t_rechz", "maximale Anzahl druckbarer Rechnungszeilen:"},
        {"o_t_rand_o_r", "oberer Rechnungs-Rand 1. Seite:"},
        {"o_t_rand_o_r2", "oberer Rand für die 2. und die folgenden Seiten:"},
        {"o_t_zeilen_kopf_az", "Anzahl Leer-Zeilen zwischen Firmenkopf und Anschriftenzeile:"},
        {"o_t_zeilen_an_re", "Anzahl Leer-Zeilen zwischen Anschrift und Kunden-Nr-Zeile:"},
        {"o_t_fussz", "1. Fusszeile drucken in Zeile:"},
        {"o_t_rand_l_r", "linker Rechnungs-Rand:"}};
    for (const auto& [name, text] : rows)
        addRow(grid, QString::fromUtf8(text), edit(QString::fromLatin1(name), 4, page));
    // Check boxes span both columns below the number rows.
    grid->addWidget(checkBox(QStringLiteral("o_ch_anschrift2"),
                             QStringLiteral("Anschrift auf der 2. und den folgenden Seiten drucken"), page),
                    grid->rowCount(), 0, 1, 2);
    grid->addWidget(checkBox(QStringLiteral("o_ch_leerzeile_jn"),
                             QStringLiteral("Leerzeile zwischen den Positionen drucken"), page),
                    grid->rowCount(), 0, 1, 2);
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

QWidget* Optionen_Form::buildListPrint() {
    QWidget* page = frame("o_f_listendruck", this);
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(0, 1);
    // Three rows built the same way as on the invoice print page.
    addRow(grid, QStringLiteral("oberer Listen-Rand:"), edit(QStringLiteral("o_t_rand_o_l"), 4, page));
    addRow(grid, QStringLiteral("linker Listen-Rand:"), edit(QStringLiteral("o_t_rand_l_l"), 4, page));
    addRow(grid, QStringLiteral("maximale Anzahl an Druckzeilen:"),
           edit(QStringLiteral("o_t_listenz"), 4, page));
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

QWidget* Optionen_Form::buildStart() {
    QWidget* page = frame("o_f_start", this);
    auto* layout = new QVBoxLayout(page);
    // Builds a group box with one radio button per caption. Button ids equal the caption index,
    // and object names are the given prefix, an underscore and that index. The returned button
    // group is owned by the dialog.
    const auto options = [&](const QString& title, const char* array, const QStringList& captions) {
        auto* box = new QGroupBox(title, page);
        auto* group = new QButtonGroup(this);
        auto* column = new QVBoxLayout(box);
        for (int i = 0; i < captions.size(); ++i) {
            auto* option = named(new QRadioButton(captions.at(i), box),
                                 QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(i));
            group->addButton(option, i);
            column->addWidget(option);
        }
        layout->addWidget(box);
        return group;
    };
    // Example: the option for all invoices has id 2 and the object name o_o_start_2.
    o_o_start = options(QStringLiteral("beim Programmstart zuerst anzuzeigende Tabelle:"), "o_o_start",
                        {QStringLiteral("Kunden"), QStringLiteral("Artikel"),
                         QStringLiteral("alle gestellten Rechnungen"), QStringLiteral("Extras")});
    o_o_startkunde =
        options(QStringLiteral("beim Aufruf der Kundendaten zuerst anzuzeigende Tabelle:"), "o_o_startkunde",
                {QStringLiteral("Angebote"), QStringLiteral("Aufträge"), QStringLiteral("Rechnungen")});
    layout->addStretch(1);
    return page;
}

QWidget* Optionen_Form::buildHeaderText() {
    QWidget* page = frame("o_f_firmenkopf", this);
    auto* layout = new QVBoxLayout(page);
    QLineEdit* first = nullptr;
    QList<QLineEdit*> lines;
    // Six fixed-pitch lines named o_t_firmenkopf1 to o_t_firmenkopf6.
    for (int i = 1; i <= 6; ++i) {
        QLineEdit* line = fixedPitchEdit(QStringLiteral("o_t_firmenkopf%1").arg(i), 78, page);
        if (i > 1) // the first is named by its caption
            line->setAccessibleName(QStringLiteral("Firmenkopf Zeile %1").arg(i));
        lines << line;
        if (!first)
            first = line;
    }
    // The caption refers to the first line, which is why that line gets no accessible name of its
    // own.
    layout->addWidget(caption(QStringLiteral("Firmenkopf:"), first, page));
    for (QLineEdit* line : lines)
        layout->addWidget(line);
    layout->addWidget(
        checkBox(QStringLiteral("o_ch_firmenkopf"), QStringLiteral("auf 1. Seite drucken"), page));
    layout->addWidget(checkBox(QStringLiteral("o_ch_firmenkopf2"),
                               QStringLiteral("auf allen weiteren Seiten drucken"), page));
    // The sender line is built the same way, with its own caption and print check box.
    QLineEdit* sender = fixedPitchEdit(QStringLiteral("o_t_anschriftenzeile"), 78, page);
    layout->addWidget(caption(QStringLiteral("Anschriftenzeile:"), sender, page));
    layout->addWidget(sender);
    layout->addWidget(
        checkBox(QStringLiteral("o_ch_anschriftenzeile"), QStringLiteral("Anschriftenzeile drucken"), page));
    layout->addStretch(1);
    return page;
}

namespace {

// Three texts for quotes, orders and invoices, each with its print check box, and a help mark at the top.
QWidget* threeTexts(QWidget* page, const char* boxPrefix, const char* checkPrefix,
                    const QString& captionStart, const QString& checkCaption, int length, HelpMark* mark) {
    // Creates the page's layout here, so the page passed in must not have one yet.
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(mark);
    layout->addLayout(top);
    // Object names join prefix and kind; for example, the head lines page gets
    // o_t_kopfzeile_angebot and o_ch_kopfzeile_angebot.
    const QList<std::pair<const char*, const char*>> kinds{
        {"angebot", "Angebot:"}, {"auftrag", "Auftrag:"}, {"rechnung", "Rechnung:"}};
    for (const auto& [kind, caption] : kinds) {
        QPlainTextEdit* box = textBox(QLatin1String(boxPrefix) + QLatin1String(kind), length, page);
        // The call is qualified because the loop's binding named caption hides
        // OptionsControls::caption.
        layout->addWidget(OptionsControls::caption(captionStart + QLatin1String(caption), box, page));
        // Stretch 1 on each box shares the spare height equally among the three texts.
        layout->addWidget(box, 1);
        layout->addWidget(checkBox(QLatin1String(checkPrefix) + QLatin1String(kind), checkCaption, page));
    }
    return page;
}

} // namespace

QWidget* Optionen_Form::buildHeadLines() {
    QWidget* page = frame("o_f_kopfzeilen", this);
    // Mouse tracking plus this window as filter lets mouse moves over the page reach eventFilter,
    // which hides the hint panels.
    page->setMouseTracking(true);
    page->installEventFilter(this);
    auto* mark =
        new HelpMark(QStringLiteral("o_l_hilfe1"), QStringLiteral("o_p_hilfe1"), headLinesHint, this, page);
    return threeTexts(page, "o_t_kopfzeile_", "o_ch_kopfzeile_", QStringLiteral("Kopfzeile bei "),
                      QStringLiteral("Kopfzeile drucken"), 255, mark);
}

QWidget* Optionen_Form::buildReminders() {
    QWidget* page = frame("o_f_mahnung", this);
    auto* layout = new QVBoxLayout(page);
    // Two reminder levels. Names carry the level number, for example o_t_kz1_mahn2 and
    // o_ch_kz_mahn2 for the second level.
    for (int level = 1; level <= 2; ++level) {
        QLineEdit* first = fixedPitchEdit(QStringLiteral("o_t_kz1_mahn%1").arg(level), 78, page);
        QLineEdit* second = fixedPitchEdit(QStringLiteral("o_t_kz2_mahn%1").arg(level), 78, page);
        // The second line gets an explicit accessible name because the caption names only the
        // first.
        second->setAccessibleName(QStringLiteral("Kopfzeile bei %1. Mahnung, Zeile 2").arg(level));
        layout->addWidget(caption(QStringLiteral("Kopfzeile bei %1. Mahnung:").arg(level), first, page));
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(
            checkBox(QStringLiteral("o_ch_kz_mahn%1").arg(level), QStringLiteral("Kopfzeile drucken"), page));
        auto* row = new QHBoxLayout;
        QLineEdit* title = edit(QStringLiteral("o_t_mahn%1").arg(level), 30, page);
        row->addWidget(caption(QStringLiteral("Überschrift bei %1. Mahnung:").arg(level), title, page));
        row->addWidget(title);
        row->addStretch(1);
        layout->addLayout(row);
        // Fixed spacing from Sizing::pixels separates the two levels.
        layout->addSpacing(Sizing::pixels(120, this));
    }
    layout->addStretch(1);
    return page;
}

QWidget* Optionen_Form::buildGraphic() {
    QWidget* page = frame("o_f_grafik", this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        note(QStringLiteral(
                 "Hier können Sie die Grafik festlegen, die auf Ihrer Rechnung ausgedruckt werden soll"),
             page));
    // Read-only, so the file name is only set through the browse button and chooseGraphic.
    icon_suchen = named(new QLineEdit(page), QStringLiteral("icon_suchen"));
    icon_suchen->setReadOnly(true);
    auto* browse = button(QStringLiteral("Durchsuchen"), QStringLiteral("o_c_durchsuchen"), page);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(caption(QStringLiteral("Grafikdatei:"), icon_suchen, page));
    fileRow->addWidget(icon_suchen, 1);
    fileRow->addWidget(browse);
    layout->addLayout(fileRow);
    o_ch_grafik1 =
        checkBox(QStringLiteral("o_ch_grafik1"), QStringLiteral("auf 1. Rechnungsseite drucken"), page);
    o_ch_grafik2 = checkBox(QStringLiteral("o_ch_grafik2"),
                            QStringLiteral("auf allen weiteren Rechnungsseiten drucken"), page);
    layout->addWidget(o_ch_grafik1);
    layout->addWidget(o_ch_grafik2);

    m_previewArea = named(new QScrollArea(page), QStringLiteral("o_p_vorschau"));
    // The preview keeps a fixed size from Sizing::pixels, whatever size the dialog has.
    m_previewArea->setFixedSize(Sizing::pixels(QSize(4000, 2400), this));
    m_previewArea->setAccessibleName(QStringLiteral("Vorschau"));
    // Created without a parent; setWidget below reparents it into the scroll area. With scaled
    // contents and a resizable widget, the picture is stretched to the label's size.
    Image1 = named(new QLabel, QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    m_previewArea->setWidget(Image1);
    m_previewArea->setWidgetResizable(true);
    o_ch_org = checkBox(QStringLiteral("o_ch_org"), QStringLiteral("Originalgröße anzeigen"), page);
    auto* drucktest =
        button(QStringLiteral("Grafik auf Formular positionieren"), QStringLiteral("o_c_drucktest"), page);
    layout->addWidget(new QLabel(QStringLiteral("Vorschau:"), page));
    auto* previewRow = new QHBoxLayout;
    previewRow->addWidget(m_previewArea);
    auto* side = new QVBoxLayout;
    side->addWidget(o_ch_org);
    side->addStretch(1);
    side->addWidget(drucktest);
    previewRow->addLayout(side);
    previewRow->addStretch(1);
    layout->addLayout(previewRow);
    layout->addStretch(1);

    connect(browse, &QPushButton::clicked, this, &Optionen_Form::chooseGraphic);
    // Toggling the first-page check box calls followFirstPageGraphic, and the original size check
    // box calls showPictureSize.
    connect(o_ch_grafik1, &QCheckBox::toggled, this, &Optionen_Form::followFirstPageGraphic);
    connect(o_ch_org, &QCheckBox::toggled, this, &Optionen_Form::showPictureSize);
    connect(drucktest, &QPushButton::clicked, this, &Optionen_Form::positionGraphic);
    return page;
}

QWidget* Optionen_Form::buildClosingTexts() {
    QWidget* page = frame("o_f_schlusstext", this);
    // Same set-up as the head lines page, so mouse moves here also hide the hint panel.
    page->setMouseTracking(true);
    page->installEventFilter(this);
    auto* mark =
        new HelpMark(QStringLiteral("o_l_hilfe2"), QStringLiteral("o_p_hilfe2"), closingTextHint, this, page);
    return threeTexts(page, "o_t_schluss_", "o_ch_schluss_", QStringLiteral("Schlusstext bei "),
                      QStringLiteral("Schlusstext drucken"), 64000, mark);
}

QWidget* Optionen_Form::buildFooter() {
    QWidget* page = frame("o_f_fusszeilen", this);
    auto* layout = new QVBoxLayout(page);
    // Two plain edits of 96 each; the second gets its own accessible name because the caption
    // names only the first.
    QLineEdit* first = edit(QStringLiteral("o_t_fusszeile1"), 96, page);
    QLineEdit* second = edit(QStringLiteral("o_t_fusszeile2"), 96, page);
    second->setAccessibleName(QStringLiteral("Fusszeile 2"));
    layout->addWidget(caption(QStringLiteral("Fusszeile:"), first, page));
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(checkBox(QStringLiteral("o_ch_fusszeile"), QStringLiteral("Fusszeile drucken"), page));
    // A styled frame sets the explanatory note apart below the check box.
    auto* panel = new QFrame(page);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(
        note(QStringLiteral(
                 "Fußzeilen werden am unteren Ende des Formulars ausgedruckt und sind für alle Angebote, "
                 "Aufträge und Rechnungen gleich, der Ausdruck kann aber unterdrückt werden. Die beiden "
                 "Fußzeilen können je 96 Zeichen lang sein und werden in einer kleinen Schriftart "
                 "ausgedruckt."),
             panel));
    layout->addWidget(panel);
    layout->addStretch(1);
    return page;
}
