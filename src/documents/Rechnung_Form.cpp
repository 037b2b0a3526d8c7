// The document editor's construction: head, lines area, print frame and the help marks.
#include "Rechnung_Form.h"

#include "AccessibleNames.h"
#include "Controls.h"
#include "DocumentLinesPane.h"
#include "DocumentOptionsPage.h"
#include "ErrorRule.h"
#include "HelpMark.h"
#include "Sizing.h"
#include "TextCut.h"
#include "WholeCharacters.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// The object-name selector limits the yellow to that one label.
QString yellow(const QString& name) {
    return QStringLiteral("QLabel#%1 { background-color: #ffff80; }").arg(name);
}

// A sunken panel frame makes the value read like a field that cannot be typed into.
QLabel* valueLabel(const char* name, QWidget* parent) {
    auto* label = named(new QLabel(parent), QString::fromLatin1(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

// The help texts hold non-ASCII characters and are read with QString::fromUtf8 where they are
// used.
const char* const searchHelpText =
    "Mit einem Klick auf den Tabellen-Spaltenkopf (z.B. Artikel-Nr) kann die Sortierung der Tabelle geändert "
    "werden. Entsprechend der Sortierung kann durch Eingabe eines Suchbegriffs der Datensatz gesucht werden.";
const char* const positionHelpText =
    "Durch Angabe einer Positionsnummer kann die Reihenfolge innerhalb der entsprechenden Positionsart "
    "(Vor-Text, Material, Leistung, Nachtext) beim Ausdruck beeinflußt  werden. Der Standardwert 10 "
    "ermöglicht "
    "ein schnelles Einfügen von Positionen.";
const char* const alternativeHelpText =
    "Bei Angeboten können Positionen als Alternativpositionen gekennzeichnet werden. Diese werden mit Preis "
    "ausgedruckt, dieser Preis wird jedoch nicht bei der Angebotssumme berücksichtigt, da diese Position ja "
    "nur "
    "eine mögliche Alternative ist.";
const char* const externalHelpText =
    "Neben der internen Nummer kann jeder Beleg eine frei gewählte Bezeichnung mit bis zu 10 Zeichen als "
    "externe Nummer erhalten. Welche der beiden Nummern gedruckt wird, legen die Optionen im Register "
    "\u201eAllgemein\u201c fest. Beim Speichern wird geprüft, ob die externe Nummer schon vergeben ist. Mit "
    "\u201e...\u201c wird die Liste der schon vergebenen Nummern ein- und ausgeblendet; ein Doppelklick "
    "übernimmt "
    "eine Nummer als Vorlage, die dann geändert werden kann.";

} // namespace

Rechnung_Form::Rechnung_Form(QWidget* parent)
    : QDialog(parent)
    , m_kind(&DocumentKinds::of(QString())) {
    setObjectName(QStringLiteral("Rechnung_Form"));
    // Left only through "&OK" or, for a new document, "&Abbrechen".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    QWidget* head = buildHead();

    linesArea_ = new QWidget(this);
    linesArea_->setObjectName(QStringLiteral("r_p_zeilen"));
    m_lines = new DocumentLinesPane(linesArea_);
    m_options = new DocumentOptionsPage(linesArea_);
    // The options page becomes one more tab of the lines pane, with an empty caption here.
    m_optionsTab = m_lines->addTab(QString(), m_options);
    // Marks 0 to 2 live in the lines area and mark 3 in the head; m_marks is indexed by that
    // number.
    helpMark(0, QString::fromUtf8(searchHelpText), linesArea_);
    helpMark(1, QString::fromUtf8(positionHelpText), linesArea_);
    helpMark(2, QString::fromUtf8(alternativeHelpText), linesArea_);
    // The three marks must exist before they are handed to the pane.
    m_lines->placeHelpMarks(m_marks[0], m_marks[1], m_marks[2]);
    // The pane asks for the document date when it needs it, so a changed date reaches new lines.
    m_lines->setDateSource([this] { return documentDate(); });
    // On a small or scaled screen the lines scroll rather than push the window off the screen.
    auto* linesScroll = named(new QScrollArea(linesArea_), QStringLiteral("r_p_zeilen_rollen"));
    linesScroll->setFrameShape(QFrame::NoFrame);
    linesScroll->setWidgetResizable(true);
    linesScroll->setWidget(m_lines);
    auto* linesLayout = new QVBoxLayout(linesArea_);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->addWidget(linesScroll, 1);
    // Must follow the creation of m_lines, whose signals it connects.
    followLines();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addWidget(linesArea_, 1);
    layout->addWidget(buildPrintFrame());

    connect(m_options, &DocumentOptionsPage::quoteDateClicked, this, [this] { historyDateClicked(true); });
    connect(m_options, &DocumentOptionsPage::orderDateClicked, this, [this] { historyDateClicked(false); });

    // Moving the mouse over the window, a frame or the lines area hides the help panels.
    setMouseTracking(true);
    installEventFilter(this);
    // The comma operator runs both calls for each of the three widgets.
    for (QWidget* area : std::initializer_list<QWidget*>{linesArea_, m_options, head})
        area->setMouseTracking(true), area->installEventFilter(this);
    // findChildren searches all descendants after both builds, so the group boxes of the head,
    // print frame and options page all hide the help panels.
    for (QGroupBox* frame : findChildren<QGroupBox*>()) {
        frame->setMouseTracking(true);
        frame->installEventFilter(this);
    }

    AccessibleNames::fromLabels(this);
    // Loading inside ErrorRule::run happens before sizing, so the size below sees the loaded
    // captions and customer.
    ErrorRule::run(this, [this] { open(); });
    // Sized with the kind's captions and the customer shown, the lines at their full height on a large
    // screen; a small or scaled screen shrinks it, and the lines scroll.
    Sizing::fitToScreen(this, Sizing::pixels(QSize(14100, 13600), this));
}

Rechnung_Form::~Rechnung_Form() {
    disconnectChildren(this);
}

QWidget* Rechnung_Form::buildHead() {
    auto* head = new QWidget(this);
    r_t_art = named(new QLineEdit(head), QStringLiteral("r_t_art"));
    r_l_rnummer = valueLabel("r_l_rnummer", head);
    r_l_rdatum = valueLabel("r_l_rdatum", head);
    r_l_rdatum->setStyleSheet(yellow(QStringLiteral("r_l_rdatum")));
    r_l_rdatum->setCursor(Qt::PointingHandCursor);
    r_l_rdatum->installEventFilter(this);
    // Both value labels are wide enough for a date such as "00.00.0000" plus 12 pixels of frame
    // and margin.
    for (QLabel* label : {r_l_rnummer, r_l_rdatum})
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 12);
    r_l_adresse = named(new QLabel(head), QStringLiteral("r_l_adresse"));
    r_l_adresse->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A long firm name wraps rather than widen the window.
    r_l_adresse->setWordWrap(true);
    // Four text lines of room keep a wrapped address from resizing the head.
    r_l_adresse->setMinimumHeight(4 * r_l_adresse->fontMetrics().lineSpacing());
    r_l_adresse->setMinimumWidth(Sizing::textWidth(30, r_l_adresse));
    r_l_adresse->setAccessibleName(QStringLiteral("Kunde"));

    auto* numbers = new QFormLayout;
    auto* numberCaption = named(new QLabel(head), QStringLiteral("r_l_nummer_text"));
    auto* dateCaption = named(new QLabel(head), QStringLiteral("r_l_datum_text"));
    numbers->addRow(QStringLiteral("Überschrift:"), r_t_art);
    numbers->addRow(numberCaption, r_l_rnummer);
    numbers->addRow(dateCaption, r_l_rdatum);

    auto* externalCaption = named(new QLabel(head), QStringLiteral("r_l_extern_text"));
    r_t_extrnr = named(new QLineEdit(head), QStringLiteral("r_t_extrnr"));
    // Ten characters, as the external-number help text promises.
    limitLength(r_t_extrnr, 10);
    Sizing::setCharacterWidth(r_t_extrnr, 10);
    r_c_extern = button(QStringLiteral("..."), QStringLiteral("r_c_extern"), head);
    r_c_extern->setAccessibleName(QStringLiteral("vergebene externe Nummern"));
    r_l_extern = named(new QListWidget(head), QStringLiteral("r_l_extern"));
    r_l_extern->setAccessibleName(QStringLiteral("vergebene externe Nummern"));
    r_l_extern->hide();
    auto* externalRow = new QHBoxLayout;
    externalRow->addWidget(r_t_extrnr);
    externalRow->addWidget(r_c_extern);
    externalRow->addWidget(helpMark(3, QString::fromUtf8(externalHelpText), head));
    externalRow->addStretch();
    auto* external = new QVBoxLayout;
    external->addWidget(externalCaption);
    external->addLayout(externalRow);
    external->addWidget(r_l_extern, 1);
    external->addStretch();
    externalCaption->setBuddy(r_t_extrnr);

    L_wann = named(new QLabel(head), QStringLiteral("L_wann"));
    L_geaendert = named(new QLabel(head), QStringLiteral("L_geaendert"));
    L_wer = named(new QLabel(head), QStringLiteral("L_wer"));
    auto* stamps = new QHBoxLayout;
    stamps->addWidget(new QLabel(QStringLiteral("erfasst am :"), head));
    stamps->addWidget(L_wann);
    stamps->addSpacing(Sizing::pixels(300, head));
    stamps->addWidget(new QLabel(QStringLiteral("zuletzt geändert am :"), head));
    stamps->addWidget(L_geaendert);
    stamps->addSpacing(Sizing::pixels(300, head));
    stamps->addWidget(new QLabel(QStringLiteral("durch:"), head));
    stamps->addWidget(L_wer);
    stamps->addStretch();

    r_t_betreff = named(new QPlainTextEdit(head), QStringLiteral("r_t_betreff"));
    r_t_betreff->setTabChangesFocus(true);
    // Cutting the text re-enters this slot once; the shorter text then returns early. A pasted
    // 300-character subject is cut to 255 and the caret moved to its end.
    connect(r_t_betreff, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = r_t_betreff->toPlainText();
        if (text.size() <= 255)
            return;
        r_t_betreff->setPlainText(TextCut::left(text, 255));
        r_t_betreff->moveCursor(QTextCursor::End);
    });
    // Three text lines plus both frame widths and 8 pixels of padding.
    r_t_betreff->setFixedHeight(r_t_betreff->fontMetrics().lineSpacing() * 3 + 2 * r_t_betreff->frameWidth() +
                                8);
    auto* subject = new QFormLayout;
    subject->addRow(QStringLiteral("Betreff:"), r_t_betreff);

    auto* top = new QHBoxLayout;
    top->addLayout(numbers);
    top->addWidget(r_l_adresse, 1);
    top->addLayout(external);
    auto* layout = new QVBoxLayout(head);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addLayout(stamps);
    layout->addLayout(subject);

    connect(r_c_extern, &QPushButton::clicked, this,
            [this] { ErrorRule::run(this, [this] { toggleExternalNumbers(); }); });
    connect(r_l_extern, &QListWidget::itemDoubleClicked, this, [this] { takeExternalNumber(); });
    return head;
}

QWidget* Rechnung_Form::buildPrintFrame() {
    auto* bottom = new QWidget(this);
    Frame_drucken = named(new QGroupBox(bottom), QStringLiteral("Frame_drucken"));
    r_c_drucken = button(QString(), QStringLiteral("r_c_drucken"), Frame_drucken);
    r_c_mahnung1 =
        button(QStringLiteral("&1. Mahnung drucken"), QStringLiteral("r_c_mahnung1"), Frame_drucken);
    r_c_mahnung2 =
        button(QStringLiteral("&2. Mahnung drucken"), QStringLiteral("r_c_mahnung2"), Frame_drucken);
    r_c_optionen = button(QStringLiteral("Alle Op&tionen"), QStringLiteral("r_c_optionen"), Frame_drucken);
    db_c_memo_rechnung = button(QString(), QStringLiteral("db_c_memo_rechnung"), Frame_drucken);
    auto* print = new QGridLayout(Frame_drucken);
    print->addWidget(r_c_drucken, 0, 0);
    print->addWidget(r_c_mahnung1, 0, 1);
    print->addWidget(r_c_mahnung2, 0, 2);
    print->addWidget(r_c_optionen, 1, 1);
    print->addWidget(db_c_memo_rechnung, 1, 0);

    auto* okFrame = named(new QGroupBox(bottom), QStringLiteral("Frame_ok_abbrechen"));
    db_abbr = button(QStringLiteral("&Abbrechen"), QStringLiteral("db_abbr"), okFrame);
    db_ok = button(QStringLiteral("&OK"), QStringLiteral("db_ok"), okFrame);
    auto* ok = new QVBoxLayout(okFrame);
    ok->addWidget(db_abbr);
    ok->addWidget(db_ok);

    auto* layout = new QHBoxLayout(bottom);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Frame_drucken, 1);
    layout->addWidget(okFrame);

    // 0 prints the document itself, while 1 and 2 print the first and second reminder.
    connect(r_c_drucken, &QPushButton::clicked, this, [this] { printClicked(0); });
    connect(r_c_mahnung1, &QPushButton::clicked, this, [this] { printClicked(1); });
    connect(r_c_mahnung2, &QPushButton::clicked, this, [this] { printClicked(2); });
    connect(r_c_optionen, &QPushButton::clicked, this, &Rechnung_Form::optionsClicked);
    connect(db_c_memo_rechnung, &QPushButton::clicked, this, &Rechnung_Form::memoClicked);
    connect(db_ok, &QPushButton::clicked, this, &Rechnung_Form::okClicked);
    connect(db_abbr, &QPushButton::clicked, this, &Rechnung_Form::cancelClicked);
    return bottom;
}

QLabel* Rechnung_Form::helpMark(int number, const QString& text, QWidget* parent) {
    // Object names are derived from the number, for example r_l_hilfe3 and r_p_hilfe3.
    auto* mark = new HelpMark(QStringLiteral("r_l_hilfe%1").arg(number),
                              QStringLiteral("r_p_hilfe%1").arg(number), text, this, parent);
    QFrame* panel = mark->panel();
    // Filtering the panel and its labels routes their mouse events through eventFilter too.
    panel->installEventFilter(this);
    for (QLabel* label : panel->findChildren<QLabel*>())
        label->installEventFilter(this);
    m_hints << panel;
    m_hintMarks << mark;
    // number indexes m_marks directly; only 0 to 3 are used here.
    m_marks[number] = mark;
    return mark;
}

void Rechnung_Form::setState(State state) {
    m_state = state;
    const bool editing = state == State::Editing;
    // The print frame stays usable while a line is being changed, but not for a new document
    // without a line or while discounts are changed.
    Frame_drucken->setEnabled(editing || state == State::LineBeingChanged);
    // "&OK" is enabled only in Editing.
    db_ok->setEnabled(editing);
    // "&Abbrechen" stays for a new document until its header is written.
    db_abbr->setVisible(m_mode == 0);
    db_abbr->setEnabled(state != State::DiscountBeingChanged);
}

void Rechnung_Form::setDiscounts(const QString& articles, const QString& services) {
    m_lines->setDiscounts(articles, services);
}

QString Rechnung_Form::articleDiscount() const {
    return m_lines->articleDiscount();
}

QString Rechnung_Form::serviceDiscount() const {
    return m_lines->serviceDiscount();
}

// The editor's commands follow the lines pane: no "&OK" while a line is being changed, nothing but the
// discount boxes while the discounts are, nothing of saving before a new document's first line.
void Rechnung_Form::followLines() {
    connect(m_lines, &DocumentLinesPane::stateChanged, this, [this](DocumentLinesPane::State lines) {
        switch (lines) {
        case DocumentLinesPane::State::LineBeingChanged:
            setState(State::LineBeingChanged);
            break;
        case DocumentLinesPane::State::DiscountsBeingChanged:
            setState(State::DiscountBeingChanged);
            break;
        default:
            // Any other pane state returns to Editing once a line has been saved, else to
            // NewWithoutLine.
            setState(m_hasLines ? State::Editing : State::NewWithoutLine);
            break;
        }
    });
    connect(m_lines, &DocumentLinesPane::lineSaved, this, [this] {
        // m_hasLines is only ever set here, never reset, so after the first saved line the idle
        // state is Editing.
        m_hasLines = true;
        setState(State::Editing);
    });
}

void Rechnung_Form::reject() {
    // Escape is "&Abbrechen", which only a new document offers.
    if (db_abbr->isVisible() && db_abbr->isEnabled())
        cancelClicked();
}

void Rechnung_Form::closeEvent(QCloseEvent* event) {
    // Ignoring the close request keeps the window open on the system close command as well.
    event->ignore();
}

bool Rechnung_Form::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The date label acts as a button while enabled; the press is consumed so nothing else
        // handles it.
        if (watched == r_l_rdatum && r_l_rdatum->isEnabled()) {
            documentDateClicked();
            return true;
        }
        break;
    case QEvent::MouseMove:
        // Moving over a help mark keeps the panels; movement over anything else with mouse
        // tracking hides them all.
        if (!m_hintMarks.contains(qobject_cast<QLabel*>(watched)))
            for (QWidget* hint : m_hints)
                hint->hide();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
