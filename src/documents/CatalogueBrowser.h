#pragma once

#include "CatalogueBrowserQueries.h"
#include "Decimal.h"

#include <QWidget>
#include <optional>

class LazyTableModel;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QTableView;

// The catalogue browser at the bottom of the document editor: the tab strip TabStrip3 with the article,
// service and two text catalogues (and pages the editor adds), the grid DBGrid2, the catalogue commands that
// open the catalogue windows, heading-click sorting, the search and the row height.
class CatalogueBrowser : public QWidget {
    Q_OBJECT
public:
    using Tab = CatalogueBrowserQueries::Tab;

    // A catalogue entry as it is taken into the entry row.
    struct Entry {
        Tab tab = Tab::Articles;
        QString bezeich, artikelnr, me;
        Decimal ep;
        int mwst = 0;
        int wg = 0;
    };

    explicit CatalogueBrowser(QWidget* parent = nullptr);
    ~CatalogueBrowser() override;

    // Shows the article catalogue, as the editor does when it opens; the first selection is no take-over.
    void start();
    // A page of the editor's own as a further tab; returns its index.
    int addPage(const QString& caption, QWidget* page);
    // The editor's help mark for the search, beside the field's label.
    void placeSearchHelp(QWidget* mark);
    void setPageCaption(int index, const QString& caption);

    // The catalogue tab shown; nullopt while one of the editor's pages is shown.
    std::optional<Tab> tab() const;
    std::optional<Entry> currentEntry() const;
    bool appendArticleNumber() const;
    // The commands and the search (off while the discounts are changed).
    void setCommandsEnabled(bool enabled);
    // Empties the search field (the list stays as it is).
    void clearSearchText();

    // The column the last heading click chose in this run, on whichever tab; 0 before the first.
    static int rememberedColumn();

Q_SIGNALS:
    // The user moved the selection to another entry, and it is to be taken into the entry row.
    void entrySelected();
    // A double click (or Enter) on an entry: taken over and saved at once.
    void entryActivated();
    // A double click on a catalogue without entries.
    void nothingToActivate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tabChanged(int index);
    void loadCatalogue(const ListSql& list);
    void headingClicked(int column);
    void search();
    void searchLeft();
    void command(int index);
    void showCaptions();
    void currentRowChanged();
    void rowHeightStep(int steps);

    bool m_loading = false;
    bool m_firstSelection = true;
    bool m_searching = false;
    bool m_commandsEnabled = true;
    int m_loadedRowHeight = 0;

    LazyTableModel* m_model = nullptr;
    QTabBar* TabStrip3 = nullptr;
    QStackedWidget* m_pages = nullptr;
    QTableView* DBGrid2 = nullptr;
    QGroupBox* m_commands = nullptr;
    QList<QPushButton*> db_neu_rech;
    QComboBox* suchname = nullptr;
    QCheckBox* r_ch_artikelnr = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QWidget* m_searchRow = nullptr;
    QGridLayout* m_searchLayout = nullptr;
};
