#include "Frage_Form.h"

#include "AccessibleNames.h"
#include "Controls.h"
#include "Database.h"
#include "ErrorRule.h"
#include "Haupt_Form.h"
#include "LazyTableModel.h"
#include "Modul.h"
#include "Session.h"
#include "Sizing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The file the main window's list reads from.
QSqlDatabase& listDatabase(const QString& aufruf) {
    return aufruf == QLatin1String("abfragen") ? Session::query().db() : Session::data().db();
}

// A slice of searching between two looks at the user's events.
constexpr int sliceMs = 8;

QLabel* wrapped(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

Frage_Form::Frage_Form(QWidget* mainWindow)
    : QDialog(mainWindow)
    , m_main(mainWindow)
    , m_slices(new QTimer(this)) {
    setObjectName(QStringLiteral("Frage_Form"));
    setWindowTitle(QStringLiteral("Volltextsuche"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(false);

    s_k_suchbegriff = named(new QComboBox(this), QStringLiteral("s_k_suchbegriff"));
    s_k_suchbegriff->setEditable(true);
    s_k_suchbegriff->setInsertPolicy(QComboBox::NoInsert);
    s_k_suchbegriff->setMinimumContentsLength(24);
    s_k_suchbegriff->installEventFilter(this);
    auto* firstLabel = new QLabel(QStringLiteral("Suche nach:"), this);
    firstLabel->setBuddy(s_k_suchbegriff);
    f_o_und = named(new QRadioButton(QStringLiteral("und"), this), QStringLiteral("f_o_und"));
    f_o_oder = named(new QRadioButton(QStringLiteral("oder"), this), QStringLiteral("f_o_oder"));
    f_o_und->setChecked(true);
    f_t_suchbegriff1 = named(new QLineEdit(this), QStringLiteral("f_t_suchbegriff1"));
    f_t_suchbegriff1->setAccessibleName(QStringLiteral("zweiter Suchbegriff"));
    f_check_g_k = named(new QCheckBox(QStringLiteral("Groß-/Kleinschreibung beachten"), this),
                        QStringLiteral("f_check_g_k"));
    f_c_ja = named(new QPushButton(QStringLiteral("Suchen"), this), QStringLiteral("f_c_ja"));
    f_c_ja->setDefault(true);
    f_c_nein = button(QStringLiteral("Abbrechen"), QStringLiteral("f_c_nein"), this);
    ProgressBar1 = named(new QProgressBar(this), QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setAccessibleName(QStringLiteral("Fortschritt"));
    f_l_fertig =
        named(new QLabel(QStringLiteral("Alle Datensätze durchsucht !"), this), QStringLiteral("f_l_fertig"));
    f_l_fertig->hide();
    // The dialog is sized once: the end message and the case box keep their room while hidden, so showing
    // them never squeezes the hints.
    for (QWidget* shownLater : {static_cast<QWidget*>(f_l_fertig), static_cast<QWidget*>(f_check_g_k)}) {
        QSizePolicy policy = shownLater->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        shownLater->setSizePolicy(policy);
    }

    auto* layout = new QGridLayout(this);
    layout->addWidget(wrapped(QStringLiteral("Es kann nach beliebigen Wörtern, Zeichen und Zahlen in allen "
                                             "Datensatzfeldern gesucht werden."),
                              this),
                      0, 0, 1, 3);
    layout->addWidget(firstLabel, 1, 0);
    layout->addWidget(s_k_suchbegriff, 1, 1, 1, 2);
    auto* combine = new QHBoxLayout;
    combine->addWidget(f_o_und);
    combine->addWidget(f_o_oder);
    combine->addStretch();
    layout->addLayout(combine, 2, 1, 1, 2);
    layout->addWidget(f_t_suchbegriff1, 3, 1, 1, 2);
    layout->addWidget(f_check_g_k, 4, 1, 1, 2);
    layout->addWidget(ProgressBar1, 5, 0, 1, 3);
    layout->addWidget(f_l_fertig, 6, 0, 1, 3);
    layout->addWidget(
        wrapped(QStringLiteral("Datensätze können bei geöffnetem Suchfenster bearbeitet werden!"), this), 7,
        0, 1, 3);
    layout->addWidget(
        wrapped(QStringLiteral("Nach dem Bearbeiten wird Suche an dieser Stelle fortgesetzt"), this), 8, 0, 1,
        3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(f_c_ja);
    buttons->addWidget(f_c_nein);
    layout->addLayout(buttons, 9, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    AccessibleNames::fromLabels(this);

    connect(f_c_ja, &QPushButton::clicked, this, &Frage_Form::searchClicked);
    connect(f_c_nein, &QPushButton::clicked, this, &Frage_Form::reject);
    connect(f_t_suchbegriff1, &QLineEdit::textChanged, this, &Frage_Form::secondTermChanged);
    connect(m_slices, &QTimer::timeout, this, &Frage_Form::searchSlice);

    adjustSize();
    if (mainWindow)
        move(mainWindow->geometry().center() - rect().center());
    Sizing::keepOnScreen(this);
}

Frage_Form::~Frage_Form() {
    disconnectChildren(this);
}

QTableView* Frage_Form::mainGrid() const {
    if (!m_main)
        return nullptr;
    // The catalogues show in the second grid, every other list in the first.
    auto* catalogue = m_main->findChild<QTableView*>(QStringLiteral("DBGrid2"));
    if (catalogue && catalogue->isVisibleTo(m_main))
        return catalogue;
    return m_main->findChild<QTableView*>(QStringLiteral("DBGrid1"));
}

LazyTableModel* Frage_Form::mainList() const {
    QTableView* grid = mainGrid();
    return grid ? qobject_cast<LazyTableModel*>(grid->model()) : nullptr;
}

Haupt_Form* Frage_Form::weekWindow() const {
    auto* main = qobject_cast<Haupt_Form*>(m_main.data());
    return main && main->showsWeek() ? main : nullptr;
}

bool Frage_Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == s_k_suchbegriff && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        firstTermLeft();
    return QDialog::eventFilter(watched, event);
}

void Frage_Form::firstTermLeft() {
    const QString text = s_k_suchbegriff->currentText();
    if (text.isEmpty())
        return;
    for (int i = 0; i < s_k_suchbegriff->count(); ++i)
        if (s_k_suchbegriff->itemText(i).toUpper().startsWith(text.toUpper()))
            return;
    s_k_suchbegriff->addItem(text);
    s_k_suchbegriff->setCurrentText(text);
}

void Frage_Form::secondTermChanged() {
    f_l_fertig->hide();
    f_check_g_k->show();
    ProgressBar1->setValue(0);
}

void Frage_Form::showProgress() {
    // A count beyond the bar's end (the list grew meanwhile) leaves the bar empty.
    ProgressBar1->setValue(m_counter <= ProgressBar1->maximum() ? m_counter : 0);
}

void Frage_Form::searchClicked() {
    if (m_running)
        return;
    ErrorRule::run(this, [&] {
        LazyTableModel* list = mainList();
        Haupt_Form* week = weekWindow();
        if (!list && !week)
            return;
        // The grid under the week view holds no list of its own: the week's appointments are searched.
        const ListSql searched = week ? week->weekSearchList() : list->query();
        const int count = !week && list->knownCount() >= 0 ? list->knownCount() : Modul::g_anzahl;
        ProgressBar1->setMaximum(count + 1);
        QVariantList after;
        if (!m_found) {
            m_counter = 0;
            ProgressBar1->setValue(0);
            f_check_g_k->show();
            f_l_fertig->hide();
            f_c_ja->setText(QStringLiteral("Suchen"));
        } else if (week) {
            // On after the appointment selected in the week, else after the one found last.
            const qint64 selected = week->selectedAppointment();
            after = selected ? FullTextSearch::tupleOf(listDatabase(Modul::g_aufruf), searched, selected)
                             : QVariantList();
            if (after.isEmpty())
                after = m_foundInWeek;
        } else if (QTableView* grid = mainGrid(); grid->currentIndex().isValid()) {
            // On after the current record of the main list, wherever the user has put it.
            const int members = int(list->query().orderMembers().size());
            for (int i = 0; i < members; ++i)
                after << list->value(grid->currentIndex().row(), QStringLiteral("list_k%1").arg(i));
        }
        m_pass = std::make_unique<FullTextSearch::Pass>(
            listDatabase(Modul::g_aufruf), searched, Modul::g_aufruf, after,
            FullTextSearch::Terms{s_k_suchbegriff->currentText(), f_t_suchbegriff1->text(),
                                  f_o_oder->isChecked(), f_check_g_k->isChecked()});
        m_running = true;
        searchSlice();
    });
}

void Frage_Form::searchSlice() {
    const bool ok = ErrorRule::run(this, [&] {
        if (!m_pass || !mainList()) {
            stop();
            return;
        }
        const FullTextSearch::Step step = m_pass->next(QDeadlineTimer(sliceMs));
        m_counter += step.visited;
        showProgress();
        if (step.found)
            foundAt(step.tuple);
        else if (step.ended)
            listEnded();
        else
            m_slices->start(0);
    });
    if (!ok)
        stop();
}

void Frage_Form::stop() {
    m_slices->stop();
    m_running = false;
    m_pass.reset();
}

void Frage_Form::foundAt(const QVariantList& tuple) {
    stop();
    m_found = true;
    f_c_ja->setText(QStringLiteral("Weitersuchen"));
    if (Haupt_Form* week = weekWindow()) {
        m_foundInWeek = tuple;
        week->showInWeek(tuple.last().toLongLong());
        return;
    }
    LazyTableModel* list = mainList();
    const int row = list->findRow(list->query().orderMembers().last(), tuple.last());
    if (row < 0)
        return;
    QTableView* grid = mainGrid();
    grid->setCurrentIndex(list->index(row, 0));
    grid->scrollTo(list->index(row, 0));
}

void Frage_Form::listEnded() {
    stop();
    m_found = false;
    s_k_suchbegriff->setCurrentText(QString());
    f_t_suchbegriff1->clear();
    f_c_ja->setText(QStringLiteral("Suchen"));
    f_l_fertig->show();
    f_check_g_k->show();
    m_counter = 0;
    ProgressBar1->setValue(0);
}

void Frage_Form::reject() {
    stop();
    LazyTableModel* list = mainList();
    if (!m_found && !weekWindow() && list && list->rowCount() > 0)
        mainGrid()->setCurrentIndex(list->index(0, 0));
    QDialog::reject();
}
