#include "Adressen_Form.h"

#include "AccessibleNames.h"
#include "Controls.h"
#include "HelpMark.h"
#include "MnemonicClash.h"
#include "Sizing.h"
#include "WrappingButton.h"

#include "ChoiceLists.h"
#include "Database.h"
#include "DateDrop.h"
#include "DateText.h"
#include "ErrorRule.h"
#include "LazyTableModel.h"
#include "Modul.h"
#include "Session.h"
#include "SettingsStore.h"
#include "TextCut.h"
#include "WholeCharacters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const char* const modeCaptions[] = {"Neu", "Ändern", "Löschen", "Kopieren"};

QString yellow(const QString& name) {
    return QStringLiteral("QLabel#%1 { background-color: #ffff80; }").arg(name);
}

} // namespace

Adressen_Form::Adressen_Form(QWidget* parent)
    : QDialog(parent)
    , m_remembered(ChoiceLists::count)
    , m_documents(new LazyTableModel(this)) {
    setObjectName(QStringLiteral("Adressen_Form"));
    setWindowTitle(QStringLiteral("Kundendaten verwalten, Angebote-Aufträge-Rechnungen"));
    setModal(true);
    setMouseTracking(true);
    installEventFilter(this);

    L_wann = new QLabel(this);
    L_wann->setObjectName(QStringLiteral("L_wann"));
    L_geaendert = new QLabel(this);
    L_geaendert->setObjectName(QStringLiteral("L_geaendert"));
    L_wer = new QLabel(this);
    L_wer->setObjectName(QStringLiteral("L_wer"));
    auto* stamps = new QHBoxLayout;
    for (const auto& [caption, label] :
         {std::pair{"erfasst am:", L_wann}, {"zuletzt geändert am:", L_geaendert}, {"durch:", L_wer}}) {
        stamps->addWidget(new QLabel(QString::fromUtf8(caption), this));
        stamps->addWidget(label);
    }
    stamps->addStretch();

    TabStrip_adresse = new QTabBar(this);
    TabStrip_adresse->setObjectName(QStringLiteral("TabStrip_adresse"));
    for (const char* caption : {"   Adre&sse   ", "   &Telefon / Bank   ", "   &Notizen   "})
        TabStrip_adresse->addTab(QString::fromUtf8(caption));
    aw_Combo1.resize(ChoiceLists::count);
    m_pages = {buildAddressPage(), buildPhonePage(), buildNotesPage()};

    Frame_ok_abbrechen = new QGroupBox(this);
    Frame_ok_abbrechen->setObjectName(QStringLiteral("Frame_ok_abbrechen"));
    db_abbr = new QPushButton(QStringLiteral("&Abbrechen"), Frame_ok_abbrechen);
    db_abbr->setObjectName(QStringLiteral("db_abbr"));
    db_ok = new QPushButton(QStringLiteral("&Speichern"), Frame_ok_abbrechen);
    db_ok->setObjectName(QStringLiteral("db_ok"));
    for (QPushButton* b : {db_abbr, db_ok})
        b->setAutoDefault(false);
    auto* okLayout = new QVBoxLayout(Frame_ok_abbrechen);
    okLayout->addWidget(db_abbr);
    okLayout->addWidget(db_ok);
    // Alt+S is "Adre&sse" as well as "&Speichern": saving is the editor's main action.
    MnemonicClash::buttonWins(db_ok, TabStrip_adresse);

    ad_o_firma = new QRadioButton(QStringLiteral("Firma"), this);
    ad_o_firma->setObjectName(QStringLiteral("ad_o_firma"));
    ad_o_privat = new QRadioButton(QStringLiteral("privat"), this);
    ad_o_privat->setObjectName(QStringLiteral("ad_o_privat"));
    ad_o_firma->setChecked(true);
    // A long caption that wraps, so that the pages keep the width.
    auto* clipboard = new WrappingButton(this);
    clipboard->setText(QStringLiteral("Adresse in Zwischenablage &kopieren"));
    clipboard->setObjectName(QStringLiteral("ad_c_zwabl"));
    clipboard->setAutoDefault(false);
    ad_pb_speichern = new QProgressBar(this);
    ad_pb_speichern->setObjectName(QStringLiteral("ad_pb_speichern"));
    ad_pb_speichern->hide();

    auto* side = new QVBoxLayout;
    side->addWidget(ad_o_firma);
    side->addWidget(ad_o_privat);
    side->addWidget(
        helpMark(4,
                 QStringLiteral("Eine Adresse der Firma sehen alle Mitarbeiter. Eine private Adresse sieht "
                                "nur, wer sich mit demselben Passwort anmeldet wie der Mitarbeiter, der "
                                "sie gespeichert hat."),
                 this));
    side->addWidget(clipboard);
    side->addWidget(Frame_ok_abbrechen);
    side->addWidget(ad_pb_speichern);
    side->addStretch();

    // On a small screen the pages scroll rather than push the documents out of the window.
    auto* pageArea = new QWidget(this);
    auto* pageStack = new QVBoxLayout(pageArea);
    pageStack->setContentsMargins(0, 0, 0, 0);
    for (QWidget* page : m_pages)
        pageStack->addWidget(page);
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("ad_s_seiten"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidget(pageArea);
    scroller->setMinimumWidth(pageArea->minimumSizeHint().width() +
                              style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller));
    auto* pages = new QVBoxLayout;
    pages->addWidget(TabStrip_adresse);
    pages->addWidget(scroller, 1);
    auto* upper = new QHBoxLayout;
    upper->addLayout(pages, 1);
    upper->addLayout(side);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(stamps);
    layout->addLayout(upper, 1);
    layout->addWidget(buildDocumentPanel());

    connect(TabStrip_adresse, &QTabBar::currentChanged, this, &Adressen_Form::showPage);
    connect(db_ok, &QPushButton::clicked, this, &Adressen_Form::saveClicked);
    connect(db_abbr, &QPushButton::clicked, this, &Adressen_Form::cancelClicked);
    connect(clipboard, &QPushButton::clicked, this, &Adressen_Form::copyToClipboard);

    // Enter moves on like Tab in every entry field and choice box.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->installEventFilter(this);
    ad_ch_abfragesperre->installEventFilter(this);

    // Moving the mouse over a page or a frame hides the hint panels.
    for (QWidget* page : m_pages)
        page->installEventFilter(this);
    for (QGroupBox* frame : findChildren<QGroupBox*>()) {
        frame->setMouseTracking(true);
        frame->installEventFilter(this);
    }
    showPage(0);
    findChild<QLineEdit*>(QStringLiteral("ad_name2"))
        ->setAccessibleName(QStringLiteral("Name, zweite Zeile"));
    findChild<QLineEdit*>(QStringLiteral("ad_name3"))
        ->setAccessibleName(QStringLiteral("Name, dritte Zeile"));
    ad_l_extern->setAccessibleName(QStringLiteral("vergebene externe Kunden-Nummern"));
    ad_t_notiz->setAccessibleName(QStringLiteral("Notizen"));
    AccessibleNames::fromLabels(this);
    // Tall enough to show the address page whole beside the documents, where the screen allows.
    scroller->setMinimumHeight(Sizing::pixels(2400, this));
    resize(sizeHint() + QSize(0, qMax(0, pageArea->sizeHint().height() - scroller->sizeHint().height())));
    Sizing::keepOnScreen(this);
    ErrorRule::run(this, [this] { open(); });
}

Adressen_Form::~Adressen_Form() {
    disconnectChildren(this);
}

QLineEdit* Adressen_Form::field(const char* name, int length, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    limitLength(edit, length);
    Sizing::setCharacterWidth(edit, length);
    return edit;
}

QComboBox* Adressen_Form::choiceBox(int index, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("aw_Combo1_%1").arg(index));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    limitLength(box->lineEdit(), ChoiceLists::box(index).storedLength > 0 && index != ChoiceLists::streetBox
                                     ? qMax(50, ChoiceLists::box(index).storedLength)
                                     : 255);
    box->lineEdit()->installEventFilter(this);
    box->installEventFilter(this);
    // Picking an entry from the list remembers it for Shift+Del.
    connect(box, &QComboBox::activated, this, [this, index, box](int position) {
        m_remembered[index] = {box->itemText(position), position};
    });
    aw_Combo1[index] = box;
    return box;
}

QWidget* Adressen_Form::helpMark(int number, const QString& text, QWidget* parent) {
    auto* mark = new HelpMark(QStringLiteral("a_l_hilfe%1").arg(number),
                              QStringLiteral("a_p_hilfe%1").arg(number), text, this, parent);
    // Moving the mouse over the panel hides it, as over the window.
    QFrame* panel = mark->panel();
    panel->installEventFilter(this);
    for (QLabel* label : panel->findChildren<QLabel*>())
        label->installEventFilter(this);
    m_hints << panel;
    m_hintMarks << mark;
    return mark;
}

QWidget* Adressen_Form::buildAddressPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("ad_p_adresse"));
    page->setMouseTracking(true);

    auto* anschrift = new QGroupBox(QStringLiteral("Anschrift"), page);
    auto* a = new QFormLayout(anschrift);
    ad_name1 = field("ad_name1", 50, anschrift);
    a->addRow(QStringLiteral("Name:"), ad_name1);
    a->addRow(QString(), field("ad_name2", 50, anschrift));
    a->addRow(QString(), field("ad_name3", 50, anschrift));
    a->addRow(QStringLiteral("Vorname:"), field("ad_vorname", 50, anschrift));
    for (int index : {3, 1, 6})
        a->addRow(QString::fromUtf8(ChoiceLists::box(index).caption), choiceBox(index, anschrift));
    const auto withButton = [&](QLineEdit* edit, const char* button) {
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        auto* b = new QPushButton(QStringLiteral("..."), anschrift);
        b->setObjectName(QString::fromLatin1(button));
        b->setAutoDefault(false);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 16);
        connect(b, &QPushButton::clicked, this, &Adressen_Form::openPostalCodes);
        row->addWidget(b);
        return row;
    };
    a->addRow(QStringLiteral("PLZ:"), withButton(field("ad_plz", 5, anschrift), "ad_c_plz"));
    a->addRow(QStringLiteral("Ort:"), withButton(field("ad_ort", 50, anschrift), "ad_c_ort"));
    a->addRow(QStringLiteral("PF-PLZ:"), field("ad_pfplz", 10, anschrift));
    a->addRow(QStringLiteral("PF:"), field("ad_postfach", 10, anschrift));
    for (int index : {9, 2})
        a->addRow(QString::fromUtf8(ChoiceLists::box(index).caption), choiceBox(index, anschrift));

    auto* klasse = new QGroupBox(QStringLiteral("Klassifizierung"), page);
    auto* k = new QFormLayout(klasse);
    ad_l_knr = new QLabel(klasse);
    ad_l_knr->setObjectName(QStringLiteral("ad_l_knr"));
    k->addRow(QStringLiteral("interne Kunden-Nr.:"), ad_l_knr);
    ad_knralt = field("ad_knralt", 10, klasse);
    ad_knralt->setToolTip(QStringLiteral("eventuell alte Kundennummer"));
    auto* external = new QPushButton(QStringLiteral("..."), klasse);
    external->setObjectName(QStringLiteral("ad_c_extern"));
    external->setAutoDefault(false);
    external->setFixedWidth(external->fontMetrics().horizontalAdvance(external->text()) + 16);
    auto* externalRow = new QHBoxLayout;
    externalRow->addWidget(ad_knralt);
    externalRow->addWidget(external);
    externalRow->addWidget(
        helpMark(1,
                 QStringLiteral("Neben der internen Kundennummer, die das Programm selbst vergibt, "
                                "kann eine frei wählbare externe Nummer mit bis zu 10 Zeichen "
                                "erfasst werden. Sie wird auf Eindeutigkeit geprüft. Der Schalter "
                                "\"...\" zeigt die schon vergebenen Nummern, ein Doppelklick "
                                "übernimmt eine davon zum Bearbeiten. Welche der beiden Nummern "
                                "gedruckt wird, legen Sie in den Einstellungen fest."),
                 klasse));
    k->addRow(QStringLiteral("externe K-Nr:"), externalRow);
    ad_l_extern = new QListWidget(klasse);
    ad_l_extern->setObjectName(QStringLiteral("ad_l_extern"));
    ad_l_extern->setSortingEnabled(true);
    ad_l_extern->setMaximumHeight(90);
    ad_l_extern->hide();
    k->addRow(QString(), ad_l_extern);
    for (int index : {10, 11, 7})
        k->addRow(QString::fromUtf8(ChoiceLists::box(index).caption), choiceBox(index, klasse));
    k->addRow(QString(),
              helpMark(2,
                       QStringLiteral("Einträge, die Sie in die Auswahlfelder eintippen, werden automatisch "
                                      "gespeichert und stehen danach zur Auswahl. Mit Umschalt+Entf "
                                      "entfernen Sie einen Eintrag wieder aus der Liste."),
                       klasse));

    auto* person = new QGroupBox(QStringLiteral("Persönliche Angaben"), page);
    auto* p = new QFormLayout(person);
    ad_l_geburt = new QLabel(person);
    ad_l_geburt->setObjectName(QStringLiteral("ad_l_geburt"));
    ad_l_geburt->setStyleSheet(yellow(QStringLiteral("ad_l_geburt")));
    // A birthday with the longest weekday name.
    ad_l_geburt->setMinimumWidth(
        ad_l_geburt->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000, Donnerstag")) + 8);
    ad_l_geburt->installEventFilter(this);
    DateDrop::acceptOn(ad_l_geburt, [this](const QString& date) {
        Modul::g_arbeitsdatum = date;
        ad_ch_geburt->setChecked(false);
        setBirthday(date);
    });
    ad_l_alter = new QLabel(person);
    ad_l_alter->setObjectName(QStringLiteral("ad_l_alter"));
    auto* birthRow = new QHBoxLayout;
    birthRow->addWidget(ad_l_geburt);
    birthRow->addWidget(ad_l_alter);
    birthRow->addWidget(new QLabel(QStringLiteral("Jahre"), person));
    birthRow->addWidget(
        helpMark(3, QStringLiteral("Ein Klick auf ein gelbes Datumsfeld öffnet den Kalender."), person));
    p->addRow(QStringLiteral("geboren am:"), birthRow);
    ad_ch_geburt = new QCheckBox(QStringLiteral("Geburtstag nicht speichern"), person);
    ad_ch_geburt->setObjectName(QStringLiteral("ad_ch_geburt"));
    p->addRow(QString(), ad_ch_geburt);
    p->addRow(QString::fromUtf8(ChoiceLists::box(0).caption), choiceBox(0, person));

    auto* contact = new QGroupBox(QStringLiteral("Ansprechpartner"), page);
    auto* c = new QFormLayout(contact);
    c->addRow(QStringLiteral("Name:"), field("ad_ansprech", 50, contact));
    c->addRow(QStringLiteral("Durchwahl:"), field("ad_ansprechdurchwahl", 50, contact));
    for (int index : {5, 4})
        c->addRow(QString::fromUtf8(ChoiceLists::box(index).caption), choiceBox(index, contact));

    ad_ch_abfragesperre = new QCheckBox(QStringLiteral("Kunde gegen Abfrage sperren"), page);
    ad_ch_abfragesperre->setObjectName(QStringLiteral("ad_ch_abfragesperre"));

    auto* grid = new QGridLayout(page);
    grid->addWidget(anschrift, 0, 0, 3, 1);
    grid->addWidget(klasse, 0, 1);
    grid->addWidget(person, 1, 1);
    grid->addWidget(contact, 2, 1);
    grid->addWidget(ad_ch_abfragesperre, 3, 1);

    connect(ad_ch_geburt, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            setBirthday(QString());
    });
    connect(external, &QPushButton::clicked, this, &Adressen_Form::toggleExternalNumbers);
    connect(ad_l_extern, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        ad_knralt->setText(item->text());
        ad_l_extern->hide();
    });
    return page;
}

QWidget* Adressen_Form::buildPhonePage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("ad_p_telefon"));
    page->setMouseTracking(true);
    auto* kommunikation = new QGroupBox(QStringLiteral("Kommunikation"), page);
    auto* k = new QFormLayout(kommunikation);
    ad_telefon1 = field("ad_telefon1", 50, kommunikation);
    k->addRow(QStringLiteral("Telefon1:"), ad_telefon1);
    k->addRow(QStringLiteral("Telefon2:"), field("ad_telefon2", 50, kommunikation));
    k->addRow(QStringLiteral("Durchwahl:"), field("ad_direkt", 50, kommunikation));
    k->addRow(QStringLiteral("Privat:"), field("ad_privat", 50, kommunikation));
    k->addRow(QStringLiteral("Handy:"), field("ad_funk", 50, kommunikation));
    k->addRow(QStringLiteral("Fax:"), field("ad_fax", 50, kommunikation));
    ad_email = field("ad_email", 50, kommunikation);
    ad_internet = field("ad_internet", 150, kommunikation);
    k->addRow(QStringLiteral("E-Mail:"), ad_email);
    k->addRow(QStringLiteral("Internet:"), ad_internet);
    k->addRow(QString(),
              helpMark(5,
                       QStringLiteral("Ein Doppelklick auf die E-Mail-Adresse öffnet das E-Mail-Programm, "
                                      "ein Doppelklick auf die Internet-Adresse den Browser."),
                       kommunikation));

    auto* bank = new QGroupBox(QStringLiteral("Bankverbindung"), page);
    auto* b = new QFormLayout(bank);
    b->addRow(QStringLiteral("Konto-Nr:"), field("ad_konto1", 15, bank));
    b->addRow(QStringLiteral("Bankleitzahl:"), field("ad_blz1", 8, bank));
    b->addRow(QStringLiteral("Bank 1:"), field("ad_bank1", 50, bank));
    b->addRow(QStringLiteral("Konto-Nr:"), field("ad_konto2", 15, bank));
    b->addRow(QStringLiteral("Bankleitzahl:"), field("ad_blz2", 8, bank));
    b->addRow(QStringLiteral("Bank 2:"), field("ad_bank2", 50, bank));

    auto* zahlung = new QGroupBox(QStringLiteral("Zahlung"), page);
    auto* z = new QFormLayout(zahlung);
    auto* termRow = new QHBoxLayout;
    termRow->addWidget(field("ad_zahlungsziel", 2, zahlung));
    termRow->addWidget(new QLabel(QStringLiteral("Tage"), zahlung));
    z->addRow(QStringLiteral("Zahlungsziel:"), termRow);
    for (int index : {8, 12})
        z->addRow(QString::fromUtf8(ChoiceLists::box(index).caption), choiceBox(index, zahlung));

    auto* grid = new QGridLayout(page);
    grid->addWidget(kommunikation, 0, 0, 2, 1);
    grid->addWidget(bank, 0, 1);
    grid->addWidget(zahlung, 1, 1);
    ad_email->installEventFilter(this);
    ad_internet->installEventFilter(this);
    return page;
}

QWidget* Adressen_Form::buildNotesPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("ad_p_memo"));
    ad_t_notiz = new QPlainTextEdit(page);
    ad_t_notiz->setObjectName(QStringLiteral("ad_t_notiz"));
    auto* stamp = new QPushButton(QStringLiteral("&Datum und Uhrzeit an Schreibposition einfügen"), page);
    stamp->setObjectName(QStringLiteral("ad_c_datumeinfügen"));
    auto* clear = new QPushButton(QStringLiteral("Den ganzen Notiztext zu dieser Adresse &löschen..."), page);
    clear->setObjectName(QStringLiteral("ad_c_notizlöschen"));
    for (QPushButton* b : {stamp, clear})
        b->setAutoDefault(false);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(ad_t_notiz, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(stamp);
    buttons->addWidget(clear);
    layout->addLayout(buttons);
    connect(stamp, &QPushButton::clicked, this, &Adressen_Form::insertNoteStamp);
    connect(clear, &QPushButton::clicked, this, &Adressen_Form::clearNotes);
    connect(ad_t_notiz, &QPlainTextEdit::textChanged, this, [this] {
        // The note holds at most 64,000 characters.
        if (ad_t_notiz->toPlainText().size() > 64000) {
            QTextCursor cursor = ad_t_notiz->textCursor();
            ad_t_notiz->setPlainText(TextCut::left(ad_t_notiz->toPlainText(), 64000));
            cursor.movePosition(QTextCursor::End);
            ad_t_notiz->setTextCursor(cursor);
        }
    });
    return page;
}

void Adressen_Form::showPage(int page) {
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setVisible(i == page);
    QWidget* focus[] = {ad_name1, ad_telefon1, ad_t_notiz};
    focus[qBound(0, page, 2)]->setFocus();
}

void Adressen_Form::open() {
    QSqlDatabase& db = Session::data().db();
    if (const auto options = SettingsStore::startOptions(db)) {
        Modul::g_kunden_starttab = options->customerStartTab + 1;
        Modul::g_externe_rnr = options->externalDocumentNumbers ? QStringLiteral("ja") : QString();
        Modul::g_externe_knr = options->externalCustomerNumbers ? QStringLiteral("ja") : QString();
    }

    m_mode = qBound(0, Modul::g_bearbeitungsart, 3);
    Frame_ok_abbrechen->setTitle(QString::fromUtf8(modeCaptions[m_mode]));
    Modul::g_loeschen = QStringLiteral("nein");
    m_number = Modul::g_adressnummer.toLongLong();

    switch (m_mode) {
    case 0:
        showStamps({}, {}, Modul::g_benutzer, true);
        takeNewNumber();
        break;
    case 1:
        loadRecord(false);
        break;
    case 2:
        loadRecord(false);
        db_ok->setText(QStringLiteral("Löschen"));
        for (QWidget* page : m_pages)
            page->setEnabled(false);
        for (QWidget* w :
             std::initializer_list<QWidget*>{m_documentFrame, DBGrid1, TabStrip_adresse, TabStrip1})
            w->setEnabled(false);
        Modul::g_loeschen = QStringLiteral("ja");
        break;
    case 3:
        loadRecord(true);
        takeNewNumber();
        break;
    }
    ad_l_knr->setText(QString::number(m_number));
    m_externalAtOpening = ad_knralt->text();
    selectDocumentTab(Modul::g_kunden_starttab == 1   ? QStringLiteral("angebot")
                      : Modul::g_kunden_starttab == 2 ? QStringLiteral("auftrag")
                                                      : QStringLiteral("rechnung"));
}

void Adressen_Form::takeNewNumber() {
    try {
        m_number = AddressStore::addPlaceholder(Session::data().db());
    } catch (const AppError& error) {
        m_unusable = true;
        throw AppError{
            error.number,
            QStringLiteral("Für den neuen Kunden kann keine Kundennummer vergeben werden, daher wird "
                           "das Adressfenster nicht geöffnet. ") +
                error.description};
    }
}

void Adressen_Form::loadRecord(bool copy) {
    std::optional<AddressStore::Address> record;
    try {
        record =
            AddressStore::load(Session::data().db(), Modul::g_adressnummer.toLongLong(), Modul::g_passwort);
    } catch (const AppError& refused) {
        // Another user's private customer is neither shown nor copied, so it cannot be saved over either.
        if (refused.number == AddressStore::refused)
            m_unusable = true;
        throw;
    }
    if (!record)
        return; // no current record: the fields stay empty
    const auto text = [&](const char* column) { return record->texts.value(QString::fromLatin1(column)); };
    for (const QString& column : AddressStore::textColumns()) {
        const QString control = column == QLatin1String("ad_mobil") ? QStringLiteral("ad_funk") : column;
        if (auto* edit = findChild<QLineEdit*>(control))
            edit->setText(record->texts.value(column));
    }
    for (int i = 0; i < ChoiceLists::count; ++i)
        aw_Combo1[i]->setEditText(text(ChoiceLists::box(i).field));
    ad_t_notiz->setPlainText(text("ad_memo"));
    (record->firm ? ad_o_firma : ad_o_privat)->setChecked(true);
    setBirthday(text("ad_geburt"));
    if (copy) {
        ad_knralt->clear();
        ad_ch_abfragesperre->setChecked(false);
        showStamps({}, {}, Modul::g_benutzer, true);
    } else {
        ad_ch_abfragesperre->setChecked(record->queryExcluded);
        showStamps(record->created, record->changed, record->savedBy, m_mode != 2);
    }
}

void Adressen_Form::showStamps(const QDateTime& created, const QDateTime& changed, const QString& user,
                               bool emptyAsNow) {
    const auto stamp = [&](const QDateTime& moment) {
        if (moment.isValid())
            return DateText::stampText(moment);
        return emptyAsNow ? DateText::stampText(QDateTime::currentDateTime()) : QString();
    };
    L_wann->setText(stamp(created));
    L_geaendert->setText(stamp(changed));
    L_wer->setText(user);
}
