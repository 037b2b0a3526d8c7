#include "CatalogueBrowser.h"

#include "Controls.h"
#include "Database.h"
#include "ErrorRule.h"
#include "GridColumns.h"
#include "LazyTableModel.h"
#include "Modul.h"
#include "Opener.h"
#include "Session.h"
#include "SqlFunctions.h"
#include "WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Tab = CatalogueBrowserQueries::Tab;

constexpr int catalogueTabs = 4;

int& remembered() {
    static int column = 0;
    return column;
}

Tab tabAt(int index) {
    static const Tab tabs[] = {Tab::Articles, Tab::Services, Tab::BeforeTexts, Tab::AfterTexts};
    return tabs[qBound(0, index, catalogueTabs - 1)];
}

QString aufrufOf(Tab tab) {
    switch (tab) {
    case Tab::Articles:
        return QStringLiteral("material");
    case Tab::Services:
        return QStringLiteral("leistung");
    case Tab::BeforeTexts:
        return QStringLiteral("vortext");
    case Tab::AfterTexts:
        return QStringLiteral("text");
    }
    return {};
}

// The catalogue window of a tab, in its document-editor variant.
QString windowOf(Tab tab) {
    switch (tab) {
    case Tab::Articles:
        return QStringLiteral("Material1_Form");
    case Tab::Services:
        return QStringLiteral("Leistung1_Form");
    default:
        return QStringLiteral("Textr_Form");
    }
}

QStringList commandCaptions(Tab tab) {
    switch (tab) {
    case Tab::Articles:
        return {QStringLiteral("&Neuen Artikel erfassen"), QStringLiteral("Artikeldaten &bearbeiten"),
                QStringLiteral("Artikel &löschen"), QStringLiteral("Artikel &kopieren")};
    case Tab::Services:
        return {QStringLiteral("&Neue Leistung erfassen"), QStringLiteral("Leistungsdaten &bearbeiten"),
                QStringLiteral("Leistung &löschen"), QStringLiteral("Leistung &kopieren")};
    case Tab::BeforeTexts:
        return {QStringLiteral("&Neuen Vortext erfassen"), QStringLiteral("Vortext &bearbeiten"),
                QStringLiteral("Vortext &löschen"), QStringLiteral("Vortext &kopieren")};
    case Tab::AfterTexts:
        return {QStringLiteral("&Neuen Nachtext erfassen"), QStringLiteral("Nachtext &bearbeiten"),
                QStringLiteral("Nachtext &löschen"), QStringLiteral("Nachtext &kopieren")};
    }
    return {};
}

// The up-down control: each arrow press is one step, the number itself means nothing.
class UpDown : public QSpinBox {
public:
    std::function<void(int)> stepped;
    using QSpinBox::QSpinBox;
    void stepBy(int steps) override {
        if (stepped)
            stepped(steps);
    }
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

} // namespace

CatalogueBrowser::CatalogueBrowser(QWidget* parent)
    : QWidget(parent)
    , m_model(new LazyTableModel(this)) {
    setObjectName(QStringLiteral("CatalogueBrowser"));
    TabStrip3 = named(new QTabBar(this), QStringLiteral("TabStrip3"));
    TabStrip3->setExpanding(false);
    TabStrip3->setDrawBase(false);
    for (const char* caption : {" Artikel ", " Leistung ", " Vor-Text ", " Nach-Text "})
        TabStrip3->addTab(QString::fromUtf8(caption));

    DBGrid2 = named(new QTableView(this), QStringLiteral("DBGrid2"));
    DBGrid2->setAccessibleName(QStringLiteral("Katalog"));
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid2->setWordWrap(false);
    DBGrid2->horizontalHeader()->setSectionsClickable(true);
    DBGrid2->horizontalHeader()->setStretchLastSection(false);
    GridColumns::setUp(DBGrid2);
    DBGrid2->setModel(m_model);
    m_loadedRowHeight = DBGrid2->verticalHeader()->defaultSectionSize();
    DBGrid2->installEventFilter(this);
    DBGrid2->viewport()->installEventFilter(this);
    DBGrid2->setMinimumHeight(DBGrid2->horizontalHeader()->sizeHint().height() +
                              3 * DBGrid2->verticalHeader()->defaultSectionSize() +
                              2 * DBGrid2->frameWidth());
    m_pages = named(new QStackedWidget(this), QStringLiteral("r_p_katalog"));
    m_pages->addWidget(DBGrid2);

    m_commands = named(new QGroupBox(this), QStringLiteral("Frame_katalog"));
    m_commands->setFlat(true);
    // The commands in a row beneath the grid, so that the editor fits a scaled screen.
    auto* commands = new QHBoxLayout(m_commands);
    commands->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = button(QString(), QStringLiteral("db_neu_rech_%1").arg(i), m_commands);
        commands->addWidget(b);
        db_neu_rech << b;
        connect(b, &QPushButton::clicked, this, [this, i] { command(i); });
    }

    m_searchRow = new QWidget(this);
    auto* searchLayout = new QGridLayout(m_searchRow);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    suchname = named(new QComboBox(m_searchRow), QStringLiteral("suchname"));
    suchname->setEditable(true);
    suchname->setInsertPolicy(QComboBox::NoInsert);
    suchname->setMinimumContentsLength(16);
    // The keys go to the box, which has the focus and passes them on to its line edit directly: a filter on
    // the line edit would never see them.
    suchname->installEventFilter(this);
    auto* searchLabel = new QLabel(QStringLiteral("Suchbegriff:"), m_searchRow);
    searchLabel->setBuddy(suchname);
    searchLayout->addWidget(searchLabel, 0, 0);
    m_searchLayout = searchLayout;
    searchLayout->addWidget(suchname, 1, 0, 1, 2);

    r_ch_artikelnr = named(new QCheckBox(QStringLiteral("Artikel-Nr an Bezeichnung anhängen"), this),
                           QStringLiteral("r_ch_artikelnr"));

    auto* heightRow = new QHBoxLayout;
    auto* heightLabel = new QLabel(QStringLiteral("Zeilenhöhe:"), this);
    auto* upDown = new UpDown(this);
    upDown->stepped = [this](int steps) { rowHeightStep(steps); };
    UpDown1 = named<QSpinBox>(upDown, QStringLiteral("UpDown1"));
    UpDown1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    UpDown1->setFixedWidth(UpDown1->fontMetrics().height() + 6);
    heightLabel->setBuddy(UpDown1);
    heightRow->addWidget(heightLabel);
    heightRow->addWidget(UpDown1);
    heightRow->addStretch();

    auto* side = new QVBoxLayout;
    side->addWidget(m_searchRow);
    side->addWidget(r_ch_artikelnr);
    side->addLayout(heightRow);
    side->addStretch();

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(m_pages, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TabStrip3);
    layout->addLayout(body, 1);
    layout->addWidget(m_commands);

    connect(TabStrip3, &QTabBar::currentChanged, this,
            [this](int index) { ErrorRule::run(this, [&] { tabChanged(index); }); });
    connect(DBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { ErrorRule::run(this, [&] { headingClicked(column); }); });
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CatalogueBrowser::currentRowChanged);
    connect(DBGrid2, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            Q_EMIT entryActivated();
    });
    connect(suchname, &QComboBox::activated, this, [this] {
        m_searching = true;
        ErrorRule::run(this, [&] { search(); });
    });
    connect(m_model, &LazyTableModel::readFailed, this, [this](int number, const QString& description) {
        ErrorRule::report(this, AppError{number, description});
    });
    showCaptions();
}

CatalogueBrowser::~CatalogueBrowser() {
    disconnectChildren(this);
}

void CatalogueBrowser::start() {
    ErrorRule::run(this, [&] {
        if (TabStrip3->currentIndex() == 0)
            tabChanged(0);
        else
            TabStrip3->setCurrentIndex(0);
    });
}

void CatalogueBrowser::placeSearchHelp(QWidget* mark) {
    m_searchLayout->addWidget(mark, 0, 1, Qt::AlignRight);
}

int CatalogueBrowser::addPage(const QString& caption, QWidget* page) {
    m_pages->addWidget(page);
    return TabStrip3->addTab(caption);
}

void CatalogueBrowser::setPageCaption(int index, const QString& caption) {
    TabStrip3->setTabText(index, caption);
}

std::optional<CatalogueBrowser::Tab> CatalogueBrowser::tab() const {
    const int index = TabStrip3->currentIndex();
    if (index < 0 || index >= catalogueTabs)
        return std::nullopt;
    return tabAt(index);
}

std::optional<CatalogueBrowser::Entry> CatalogueBrowser::currentEntry() const {
    const std::optional<Tab> shown = tab();
    const QModelIndex current = DBGrid2->currentIndex();
    if (!shown || !current.isValid() || current.row() >= m_model->rowCount())
        return std::nullopt;
    const int row = current.row();
    const auto value = [&](const char* field) { return m_model->value(row, QString::fromLatin1(field)); };
    Entry entry;
    entry.tab = *shown;
    switch (*shown) {
    case Tab::Articles:
        entry.bezeich = value("m_bezeich").toString();
        entry.artikelnr = value("m_artikelnr").toString();
        entry.me = value("m_me").toString();
        entry.ep = Decimal::fromStored(value("m_ep"));
        entry.mwst = value("m_mwst").toInt();
        entry.wg = value("m_wg").toInt();
        break;
    case Tab::Services:
        entry.bezeich = value("l_bezeich").toString();
        entry.me = value("l_me").toString();
        entry.ep = Decimal::fromStored(value("l_ep"));
        entry.mwst = value("l_mwst").toInt();
        entry.wg = value("l_wg").toInt();
        break;
    default:
        entry.bezeich = value("t_bezeich").toString();
        break;
    }
    return entry;
}

bool CatalogueBrowser::appendArticleNumber() const {
    return r_ch_artikelnr->isChecked();
}

void CatalogueBrowser::setCommandsEnabled(bool enabled) {
    m_commandsEnabled = enabled;
    const bool catalogue = tab().has_value();
    m_commands->setEnabled(enabled && catalogue);
    m_searchRow->setEnabled(enabled && catalogue);
}

void CatalogueBrowser::clearSearchText() {
    suchname->setEditText(QString());
}

int CatalogueBrowser::rememberedColumn() {
    return remembered();
}

void CatalogueBrowser::tabChanged(int index) {
    if (index >= catalogueTabs) {
        // One of the editor's pages: no catalogue, no commands, no search.
        m_pages->setCurrentIndex(index - catalogueTabs + 1);
        setCommandsEnabled(m_commandsEnabled);
        return;
    }
    m_pages->setCurrentIndex(0);
    setCommandsEnabled(m_commandsEnabled);
    const Tab shown = tabAt(index);
    Modul::g_aufruf = aufrufOf(shown);
    clearSearchText();
    showCaptions();
    loadCatalogue(CatalogueBrowserQueries::list(shown));
}

void CatalogueBrowser::loadCatalogue(const ListSql& list) {
    const Tab shown = *tab();
    QList<LazyTableModel::Column> columns;
    QList<GridColumns::Width> widths;
    for (const CatalogueBrowserQueries::Column& c : CatalogueBrowserQueries::columns(shown)) {
        LazyTableModel::Column column{c.field, c.caption, {}, c.alignment};
        if (c.currency)
            column.format = [](const QVariant& v) {
                return v.isNull() ? QVariant() : QVariant(Decimal::fromStored(v).currency());
            };
        columns << column;
        widths << GridColumns::Width{c.twips,
                                     c.currency ? GridColumns::Kind::Currency : GridColumns::Kind::Text};
    }
    // Loading is no move of the user's: nothing is taken over.
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    m_model->setQuery(Session::data().db(), list, columns);
    GridColumns::apply(DBGrid2, widths);
    if (m_model->rowCount() > 0)
        DBGrid2->setCurrentIndex(m_model->index(0, 0));
}

void CatalogueBrowser::headingClicked(int column) {
    const std::optional<Tab> shown = tab();
    if (!shown)
        return;
    remembered() = column;
    loadCatalogue(CatalogueBrowserQueries::list(*shown, column));
}

void CatalogueBrowser::search() {
    const std::optional<Tab> shown = tab();
    if (!shown)
        return;
    if (const std::optional<ListSql> list =
            CatalogueBrowserQueries::search(*shown, remembered(), suchname->currentText()))
        loadCatalogue(*list);
}

void CatalogueBrowser::searchLeft() {
    const QString text = suchname->currentText();
    if (text.isEmpty())
        return;
    // The entry the text stands for becomes current, so that leaving the field is no choice from the list.
    const QSignalBlocker blocker(suchname);
    for (int i = 0; i < suchname->count(); ++i) {
        if (suchname->itemText(i) == text) {
            suchname->setCurrentIndex(i);
            return;
        }
    }
    for (int i = 0; i < suchname->count(); ++i)
        if (suchname->itemText(i).startsWith(text, Qt::CaseInsensitive))
            return;
    int at = 0;
    while (at < suchname->count() && SqlFunctions::compareGerman(suchname->itemText(at), text) < 0)
        ++at;
    suchname->insertItem(at, text);
    suchname->setCurrentIndex(at);
}

void CatalogueBrowser::command(int index) {
    ErrorRule::run(this, [&] {
        const std::optional<Tab> shown = tab();
        if (!shown)
            return;
        Modul::g_katalogmodus = QString::number(index);
        std::unique_ptr<QDialog> dialog = WindowRegistry::create(windowOf(*shown), window());
        if (!dialog)
            return;
        // A new or copied entry becomes current in the grid without being taken over.
        const bool quiet = index == 0 || index == 3;
        m_loading = m_loading || quiet;
        const auto done = qScopeGuard([this, quiet] {
            if (quiet)
                m_loading = false;
        });
        Opener::instance().exec(*dialog);
    });
}

void CatalogueBrowser::showCaptions() {
    const Tab shown = tab().value_or(Tab::Articles);
    const QStringList captions = commandCaptions(shown);
    for (int i = 0; i < db_neu_rech.size(); ++i)
        db_neu_rech[i]->setText(captions.value(i));
    r_ch_artikelnr->setVisible(shown == Tab::Articles);
}

void CatalogueBrowser::currentRowChanged() {
    if (m_loading || m_searching || !tab())
        return;
    if (Modul::g_katalogmodus == QLatin1String("0") || Modul::g_katalogmodus == QLatin1String("3"))
        return;
    if (DBGrid2->currentIndex().isValid())
        Q_EMIT entrySelected();
}

void CatalogueBrowser::rowHeightStep(int steps) {
    QHeaderView* rows = DBGrid2->verticalHeader();
    const int height =
        steps > 0 ? rows->defaultSectionSize() * 2 : qMax(m_loadedRowHeight, rows->defaultSectionSize() / 2);
    rows->setDefaultSectionSize(height);
}

bool CatalogueBrowser::eventFilter(QObject* watched, QEvent* event) {
    if (!DBGrid2 || !suchname)
        return QWidget::eventFilter(watched, event);
    if (watched == DBGrid2->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            m_searching = false;
        else if (event->type() == QEvent::MouseButtonDblClick && m_model->rowCount() == 0)
            Q_EMIT nothingToActivate();
    } else if (watched == DBGrid2 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (DBGrid2->currentIndex().isValid())
                Q_EMIT entryActivated();
            else
                Q_EMIT nothingToActivate();
            return true;
        }
    } else if (watched == suchname) {
        if (event->type() == QEvent::FocusOut) {
            searchLeft();
        } else if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Tab and Enter leave the field; every other key searches.
            if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Return &&
                key->key() != Qt::Key_Enter) {
                m_searching = true;
                ErrorRule::run(this, [&] { search(); });
            }
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
