#include "PLZORT_Form.h"

#include "AccessibleNames.h"
#include "AppError.h"
#include "Controls.h"
#include "Database.h"
#include "ErrorRule.h"
#include "GridColumns.h"
#include "LazyTableModel.h"
#include "Messages.h"
#include "Modul.h"
#include "PostalCodeStore.h"
#include "Session.h"
#include "Sizing.h"
#include "WholeCharacters.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QLineEdit* lineEdit(const QString& name, int length, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    limitLength(edit, length);
    Sizing::setCharacterWidth(edit, length);
    return edit;
}

const QString noRecord = QStringLiteral("Es ist noch kein Datensatz vorhanden!");

} // namespace

PLZORT_Form::PLZORT_Form(QWidget* addressEditor)
    : QDialog(addressEditor)
    , m_editor(addressEditor)
    , m_model(new LazyTableModel(this)) {
    setObjectName(QStringLiteral("PLZORT_Form"));
    setWindowTitle(QStringLiteral("Auswahl von Ort, PLZ und Vorwahl"));
    setModal(true);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setModel(m_model);
    connect(m_model, &LazyTableModel::readFailed, this, [this](int number, const QString& description) {
        ErrorRule::report(this, {number, description});
    });
    m_model->setColumns(
        {{QStringLiteral("port"), QStringLiteral("Ort"), {}, Qt::AlignLeft | Qt::AlignVCenter},
         {QStringLiteral("plz"), QStringLiteral("PLZ"), {}, Qt::AlignCenter},
         {QStringLiteral("pvw"), QStringLiteral("Vorwahl"), {}, Qt::AlignCenter}});
    DBGrid1->setAccessibleName(QStringLiteral("Orte, Postleitzahlen und Vorwahlen"));
    GridColumns::setUp(DBGrid1);
    GridColumns::apply(DBGrid1, {{3400}, {800}, {1000}});

    p_t_ort = lineEdit(QStringLiteral("p_t_ort"), 35, this);
    p_t_plz = lineEdit(QStringLiteral("p_t_plz"), 5, this);
    p_t_vw = lineEdit(QStringLiteral("p_t_vw"), 10, this);
    auto* searchRow = new QGridLayout;
    const QList<std::pair<const char*, QLineEdit*>> searchLabels{
        {"Suche nach: Ort", p_t_ort}, {"PLZ", p_t_plz}, {"Vorwahl", p_t_vw}};
    for (int column = 0; column < searchLabels.size(); ++column) {
        auto* label = new QLabel(QString::fromUtf8(searchLabels.at(column).first), this);
        label->setBuddy(searchLabels.at(column).second);
        searchRow->addWidget(label, 0, column);
    }
    searchRow->addWidget(p_t_ort, 1, 0);
    searchRow->addWidget(p_t_plz, 1, 1);
    searchRow->addWidget(p_t_vw, 1, 2);

    m_okFrame = new QFrame(this);
    auto* ok =
        button(QStringLiteral("&OK - PLZ, Ort und Vorwahl übernehmen"), QStringLiteral("p_c_ok"), m_okFrame);
    auto* cancel = button(QStringLiteral("&Abbrechen"), QStringLiteral("p_c_abbr"), m_okFrame);
    auto* okLayout = new QHBoxLayout(m_okFrame);
    okLayout->addWidget(ok);
    okLayout->addWidget(cancel);

    m_commands = new QFrame(this);
    auto* commandLayout = new QHBoxLayout(m_commands);
    // Shown in the order Neu, Bearbeiten, Duplizieren, Löschen; the numbers are those of the buttons.
    const std::tuple<int, const char*, Edit> commands[] = {{0, "Neu", Edit::New},
                                                           {1, "Bearbeiten", Edit::Change},
                                                           {3, "Duplizieren", Edit::Copy},
                                                           {2, "Löschen", Edit::Delete}};
    for (const auto& [number, caption, mode] : commands) {
        QPushButton* b =
            button(QString::fromUtf8(caption), QStringLiteral("db_neu_plz_%1").arg(number), m_commands);
        connect(b, &QPushButton::clicked, this, [this, mode] { startEdit(mode); });
        commandLayout->addWidget(b);
    }

    m_editFrame = new QFrame(this);
    p_t_ort_edit = lineEdit(QStringLiteral("p_t_ort_edit"), 35, m_editFrame);
    p_t_plz_edit = lineEdit(QStringLiteral("p_t_plz_edit"), 5, m_editFrame);
    p_t_vw_edit = lineEdit(QStringLiteral("p_t_vw_edit"), 10, m_editFrame);
    auto* editCancel = button(QStringLiteral("Abbrechen"), QStringLiteral("p_c_abbr_edit"), m_editFrame);
    auto* editOk = button(QStringLiteral("OK"), QStringLiteral("p_c_ok_edit"), m_editFrame);
    auto* editLayout = new QHBoxLayout(m_editFrame);
    for (QWidget* w :
         std::initializer_list<QWidget*>{p_t_ort_edit, p_t_plz_edit, p_t_vw_edit, editCancel, editOk})
        editLayout->addWidget(w);
    m_editFrame->hide();
    p_t_ort_edit->setAccessibleName(QStringLiteral("Ort"));
    p_t_plz_edit->setAccessibleName(QStringLiteral("PLZ"));
    p_t_vw_edit->setAccessibleName(QStringLiteral("Vorwahl"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(m_commands);
    layout->addWidget(m_editFrame);
    layout->addWidget(m_okFrame);

    using PostalCodeStore::SearchBy;
    for (auto [box, by] :
         {std::pair{p_t_ort, SearchBy::Town}, {p_t_plz, SearchBy::Code}, {p_t_vw, SearchBy::AreaCode}}) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, box, by] { search(box, by); });
    }
    connect(ok, &QPushButton::clicked, this, &PLZORT_Form::takeOver);
    connect(DBGrid1, &QTableView::doubleClicked, this, &PLZORT_Form::takeOver);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(editOk, &QPushButton::clicked, this, &PLZORT_Form::finishEdit);
    connect(editCancel, &QPushButton::clicked, this, &PLZORT_Form::cancelEdit);
    findChild<QPushButton*>(QStringLiteral("db_neu_plz_1"))->setDefault(true);
    AccessibleNames::fromLabels(this);

    ErrorRule::run(this, [this] { requery(PostalCodeStore::directory()); });
    // All three columns side by side beside the numbers of the whole directory, and a dozen entries.
    int columns = 0;
    for (int column = 0; column < 3; ++column)
        columns += DBGrid1->columnWidth(column);
    DBGrid1->setMinimumSize(columns + DBGrid1->verticalHeader()->sizeHint().width() +
                                DBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, DBGrid1) +
                                2 * DBGrid1->frameWidth(),
                            12 * DBGrid1->verticalHeader()->defaultSectionSize() +
                                DBGrid1->horizontalHeader()->sizeHint().height() + 2 * DBGrid1->frameWidth());
    Sizing::keepOnScreen(this);
}

PLZORT_Form::~PLZORT_Form() {
    disconnectChildren(this);
}

void PLZORT_Form::requery(const ListSql& list) {
    m_model->setQuery(Session::data().db(), list);
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(0, 0));
}

void PLZORT_Form::search(QLineEdit* box, PostalCodeStore::SearchBy by) {
    if (!box->hasFocus() && box->text().isEmpty())
        return; // emptied because another box was entered
    ErrorRule::run(this, [&] { requery(PostalCodeStore::search(by, box->text())); });
}

bool PLZORT_Form::eventFilter(QObject* watched, QEvent* event) {
    // Entering one search box empties the two others.
    if (event->type() == QEvent::FocusIn) {
        bool filtered = false;
        for (QLineEdit* box : {p_t_ort, p_t_plz, p_t_vw}) {
            if (box != watched && !box->text().isEmpty()) {
                const QSignalBlocker quiet(box);
                box->clear();
                filtered = true;
            }
        }
        // With the other boxes emptied the whole directory is listed again.
        if (filtered && static_cast<QLineEdit*>(watched)->text().isEmpty())
            ErrorRule::run(this, [this] { requery(PostalCodeStore::directory()); });
    }
    return QDialog::eventFilter(watched, event);
}

QVariant PLZORT_Form::current(const QString& field) const {
    const QModelIndex index = DBGrid1->currentIndex();
    if (m_model->rowCount() == 0 || !index.isValid())
        throw AppError{EngineError::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz.")};
    return m_model->value(index.row(), field);
}

void PLZORT_Form::takeOver() {
    ErrorRule::run(this, [&] {
        QString town;
        QString code;
        QString area;
        try {
            town = current(QStringLiteral("port")).toString();
            code = current(QStringLiteral("plz")).toString();
            area = current(QStringLiteral("pvw")).toString();
        } catch (const AppError& error) {
            if (error.number != EngineError::NoCurrentRecord)
                throw;
            Messages::instance().show(this, noRecord);
            return;
        }
        const auto field = [this](const char* name) {
            return m_editor ? m_editor->findChild<QLineEdit*>(QString::fromLatin1(name)) : nullptr;
        };
        if (QLineEdit* ort = field("ad_ort"))
            ort->setText(town);
        if (QLineEdit* plz = field("ad_plz"))
            plz->setText(code);
        if (!area.isEmpty()) {
            for (const char* phone : {"ad_telefon1", "ad_telefon2", "ad_direkt", "ad_privat", "ad_fax"}) {
                QLineEdit* box = field(phone);
                if (box && box->text().isEmpty())
                    box->setText(area + QStringLiteral(" / "));
            }
        }
        leave();
    });
}

void PLZORT_Form::leave() {
    accept();
}

void PLZORT_Form::done(int result) {
    // However the window closes, the editor beneath keeps its filled lists.
    Modul::g_adresslisten_geladen = QStringLiteral("ja");
    Modul::g_loeschen = QStringLiteral("nein");
    QDialog::done(result);
}

void PLZORT_Form::showEditFrame(bool editing) {
    m_commands->setVisible(!editing);
    m_okFrame->setVisible(!editing);
    m_editFrame->setVisible(editing);
    DBGrid1->setEnabled(!editing);
    for (QLineEdit* box : {p_t_ort_edit, p_t_plz_edit, p_t_vw_edit})
        box->setEnabled(true);
}

void PLZORT_Form::startEdit(Edit mode) {
    ErrorRule::run(this, [&] {
        m_before = {};
        if (mode != Edit::New) {
            try {
                m_before = PostalCodeStore::fromRow(
                    current(QStringLiteral("pov_nummer")), current(QStringLiteral("port")),
                    current(QStringLiteral("plz")), current(QStringLiteral("pvw")));
            } catch (const AppError& error) {
                if (error.number != EngineError::NoCurrentRecord)
                    throw;
                Messages::instance().show(this, noRecord);
                return;
            }
        }
        m_edit = mode;
        showEditFrame(true);
        Modul::g_loeschen = QStringLiteral("nein");
        p_t_ort_edit->setText(m_before.town);
        p_t_plz_edit->setText(m_before.code);
        p_t_vw_edit->setText(m_before.areaCode);
        // A new entry has no number until it is stored; the others stand on the entry they started from.
        Modul::g_satznummer = mode == Edit::New ? QString() : QString::number(m_before.number);
        if (mode == Edit::Delete) {
            for (QLineEdit* box : {p_t_ort_edit, p_t_plz_edit, p_t_vw_edit})
                box->setEnabled(false);
            Modul::g_loeschen = QStringLiteral("ja");
        }
        p_t_ort_edit->setFocus();
    });
}

void PLZORT_Form::finishEdit() {
    ErrorRule::run(this, [&] {
        QSqlDatabase& db = Session::data().db();
        PostalCodeStore::Entry typed{m_before.number, p_t_ort_edit->text(), p_t_plz_edit->text(),
                                     p_t_vw_edit->text()};
        bool closeAfterwards = false;
        try {
            if (Modul::g_loeschen == QLatin1String("ja")) {
                PostalCodeStore::remove(db, m_before.number);
            } else if (m_edit == Edit::Change) {
                try {
                    PostalCodeStore::change(db, m_before, typed);
                } catch (const AppError& error) {
                    if (error.number != EngineError::WriteConflict)
                        throw;
                    // Another workstation changed the entry meanwhile: write once more, then close.
                    PostalCodeStore::change(db, m_before, typed, true);
                    closeAfterwards = true;
                }
            } else {
                typed.number = PostalCodeStore::add(db, typed);
            }
        } catch (const AppError& error) {
            if (error.number != EngineError::NoCurrentRecord)
                throw;
            Messages::instance().show(this, noRecord);
            return;
        }
        Modul::g_satznummer = QString::number(typed.number);
        m_edit = Edit::None;
        showEditFrame(false);
        requery(PostalCodeStore::directory());
        positionOn(Modul::g_satznummer);
        if (closeAfterwards)
            leave();
    });
}

void PLZORT_Form::cancelEdit() {
    ErrorRule::run(this, [&] {
        m_edit = Edit::None;
        showEditFrame(false);
        requery(PostalCodeStore::directory());
        positionOn(Modul::g_satznummer);
    });
}

void PLZORT_Form::positionOn(const QString& number) {
    const int row = m_model->findRow(QStringLiteral("pov_nummer"), number.toLongLong());
    if (row >= 0) {
        DBGrid1->setCurrentIndex(m_model->index(row, 0));
        DBGrid1->scrollTo(m_model->index(row, 0));
    }
}
