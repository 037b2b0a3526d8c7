/*
 * Makes a dated copy of the open database in a folder the user picks on a chosen drive. The drive
 * combo, the folder list and the file list all show the state of m_folder. Each drive or folder
 * choice sets m_folder and calls refresh, which recomputes the target, the sizes and whether OK is
 * enabled. Drive facts come from the Volumes object the dialog owns. If the program's own drive is
 * not ready at construction, m_closed makes exec return without showing the dialog.
 */
#include "Siko_Form.h"

#include "AccessibleNames.h"
#include "BackupCopy.h"
#include "Controls.h"
#include "Database.h"
#include "ErrorRule.h"
#include "Messages.h"
#include "Session.h"
#include "Sizing.h"
#include "Volumes.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Shown when the program's drive or the chosen drive is not ready; in copyClicked the dialog also
// closes after it.
const QString noDisk = QStringLiteral("Keine Diskette im Laufwerk");
const QString driveUnavailable =
    QStringLiteral("Auf dieses Laufwerk kann nicht kopiert werden oder es ist kein Datenträger im Laufwerk!");
// Shown when the dated backup name already exists in the chosen folder, whether that is found
// before writing or reported by the write.
const QString sameName = QStringLiteral("Eine Datei mit dem gleichen Namen ist in diesem Ordner schon "
                                        "vorhanden, bitte einen anderen Ordner wählen!");

// Rounds to the nearest kilobyte, clamps negatives to 0 and uses German digit grouping. For
// example, 2,000,000 bytes give (2000000 + 512) / 1024 = 1953, shown as "1.953 kByte".
QString kiloBytes(qint64 bytes) {
    return QLocale(QLocale::German, QLocale::Germany).toString((qMax<qint64>(bytes, 0) + 512) / 1024) +
           QStringLiteral(" kByte");
}

QLabel* valueLabel(const QString& name, QWidget* parent) {
    auto* label = named(new QLabel(parent), name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Within the drive's root and the folders on the way there.
bool isWithin(const QString& root, const QString& folder) {
    const QString r = QDir::cleanPath(QDir::fromNativeSeparators(root));
    const QString f = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    return f == r || f.startsWith(r.endsWith(QLatin1Char('/')) ? r : r + QLatin1Char('/'));
}

} // namespace

Siko_Form::Siko_Form(const QString& programDirectory, std::unique_ptr<Volumes> volumes, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_programDirectory(programDirectory)
    , m_volumes(std::move(volumes)) {
    setObjectName(QStringLiteral("Siko_Form"));
    setWindowTitle(QStringLiteral("Sicherheitskopie"));

    Drive1 = named(new QComboBox(this), QStringLiteral("Drive1"));
    Dir1 = named(new QListWidget(this), QStringLiteral("Dir1"));
    File1 = named(new QListWidget(this), QStringLiteral("File1"));
    // The file list only informs: it shows what the target folder already holds.
    File1->setSelectionMode(QAbstractItemView::NoSelection);
    s_t_hinweis = named(new QPlainTextEdit(this), QStringLiteral("s_t_hinweis"));
    s_t_hinweis->setReadOnly(true);
    s_t_hinweis->setAccessibleName(QStringLiteral("Hinweise zur Sicherungskopie"));
    siko_l_datei = valueLabel(QStringLiteral("siko_l_datei"), this);
    siko_l_datei->setWordWrap(true);
    siko_l_dateigr = valueLabel(QStringLiteral("siko_l_dateigr"), this);
    siko_l_disk = valueLabel(QStringLiteral("siko_l_disk"), this);
    siko_l_warten = named(new QLabel(this), QStringLiteral("siko_l_warten"));
    siko_l_warten->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    siko_c_abbr = button(QStringLiteral("&Abbrechen"), QStringLiteral("siko_c_abbr"), this);
    siko_c_ok = button(QStringLiteral("&OK"), QStringLiteral("siko_c_ok"), this);

    auto* lists = new QVBoxLayout;
    const auto addList = [&](const QString& text, QWidget* field, int stretch) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        lists->addWidget(label);
        lists->addWidget(field, stretch);
    };
    addList(QStringLiteral("Sicherung soll erfolgen auf Laufwerk:"), Drive1, 0);
    addList(QStringLiteral("dort in den Ordner:"), Dir1, 3);
    addList(QStringLiteral("diese Dateien sind in dem gewählten Ordner schon vorhanden:"), File1, 2);

    auto* top = new QHBoxLayout;
    top->addLayout(lists, 1);
    top->addWidget(s_t_hinweis, 1);

    auto* facts = new QFormLayout;
    facts->addRow(QStringLiteral("Zielordner der zu sichernden Datei:"), siko_l_datei);
    facts->addRow(QStringLiteral("Größe der zu sichernden Datei:"), siko_l_dateigr);
    facts->addRow(QStringLiteral("Verfügbarer Platz auf dem gewählten Laufwerk:"), siko_l_disk);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(siko_l_warten, 1);
    buttons->addWidget(siko_c_abbr);
    buttons->addWidget(siko_c_ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(facts);
    layout->addLayout(buttons);
    AccessibleNames::fromLabels(this);

    connect(siko_c_abbr, &QPushButton::clicked, this, &QDialog::reject);
    connect(siko_c_ok, &QPushButton::clicked, this, &Siko_Form::copyClicked);
    connect(Dir1, &QListWidget::itemActivated, this, &Siko_Form::folderChosen);

    s_t_hinweis->setPlainText(hintText());
    // ErrorRule::run's result tells whether the setup finished without failure; a failure or a
    // missing home drive both mark the dialog as closed.
    const bool opened = ErrorRule::run(this, [&] {
        fillDrives();
        // The dialog starts on the drive that holds the program directory.
        const Volumes::Drive home = m_volumes->driveOf(m_programDirectory);
        if (home.rootPath.isEmpty() || !m_volumes->isReady(home.rootPath)) {
            Messages::instance().show(this, noDisk);
            m_closed = true;
            return;
        }
        selectDrive(home.rootPath);
        // The home folder is where a user's own folders are; the root of a system drive is rarely writable.
        m_folder = isWithin(home.rootPath, QDir::homePath()) ? QDir::toNativeSeparators(QDir::homePath())
                                                             : home.rootPath;
        refresh();
    });
    m_closed = m_closed || !opened;
    // Connected only after the first selection. fillDrives and selectDrive also block the combo's
    // signals, so only the user's choices reach driveChosen.
    connect(Drive1, &QComboBox::currentIndexChanged, this, &Siko_Form::driveChosen);

    Sizing::fitToScreen(this, Sizing::pixels(QSize(10200, 6900), this));
}

Siko_Form::~Siko_Form() {
    disconnectChildren(this);
}

int Siko_Form::exec() {
    // When setup failed or the home drive was not ready, the dialog is never shown and the result
    // is Rejected.
    return m_closed ? int(QDialog::Rejected) : QDialog::exec();
}

QString Siko_Form::hintText() {
    const QString paragraph = QStringLiteral("\n\n");
    return QStringLiteral("Hinweise zur Sicherungskopie") + paragraph +
           QStringLiteral(
               "Bei jedem Start des Programms wird eine Kopie der aktuellen Datenbankdatei angelegt; "
               "komprimiert wird die Datei, wenn sie dadurch merklich kleiner wird.") +
           paragraph +
           QStringLiteral("Die aktuelle Datenbankdatei heißt 'Kelm-DB.mdb', die Kopie 'Kelm-DB_Kopie.mdb'.") +
           paragraph +
           QStringLiteral(
               "Bei der Sicherung wird der aktuelle Stand der Datenbankdatei mit allen Änderungen bis zu "
               "diesem Augenblick auf das gewählte Laufwerk kopiert und 'Kelm-DB_DATUM.mdb' genannt. Das "
               "angehängte Datum zeigt, wann die Sicherung erstellt wurde. Die Kopie 'Kelm-DB_Kopie.mdb' "
               "hält dagegen den Stand beim Start des Programms fest.") +
           paragraph +
           QStringLiteral(
               "Bewahren Sie die Sicherung nie auf dem Laufwerk auf, auf dem das Programm installiert "
               "ist: Ein Defekt der Festplatte würde sonst beide Dateien zugleich zerstören.") +
           paragraph +
           QStringLiteral(
               "Um mit einer Sicherung zu arbeiten, muss 'Kelm-DB_DATUM.mdb' zurück in das "
               "Programmverzeichnis kopiert und in 'Kelm-DB.mdb' umbenannt werden, oder sie wird über "
               "den Menüpunkt 'Sicherheitskopie zurückspielen...' eingespielt. Das sieht umständlich "
               "aus, verhindert aber, dass eine voreilige Rücksicherung die aktuelle Datenbankdatei "
               "überschreibt.") +
           paragraph +
           QStringLiteral(
               "Die Datenbankdatei oder das ganze Programmverzeichnis können auch mit dem Dateimanager "
               "oder einem Brennprogramm gesichert werden.") +
           paragraph +
           QStringLiteral(
               "Sichern Sie Ihre Daten regelmäßig, denn Datenverluste kommen immer dann, wenn man sie am "
               "wenigsten erwartet !");
}

QString Siko_Form::target() const {
    // The date is read on each call, so refresh and copyClicked each compute the name anew.
    return QDir::toNativeSeparators(QDir(m_folder).filePath(BackupCopy::fileName(QDate::currentDate())));
}

void Siko_Form::fillDrives() {
    // Blocked so that clearing and refilling do not report index changes to driveChosen. Each item
    // keeps its drive's root path as data.
    const QSignalBlocker quiet(Drive1);
    Drive1->clear();
    for (const Volumes::Drive& drive : m_volumes->drives())
        Drive1->addItem(Volumes::caption(drive), drive.rootPath);
}

void Siko_Form::selectDrive(const QString& rootPath) {
    const QSignalBlocker quiet(Drive1);
    // findData gives -1 for an unknown root, which leaves the combo without a selection.
    Drive1->setCurrentIndex(Drive1->findData(rootPath));
}

void Siko_Form::refresh() {
    const qint64 size = BackupCopy::sizeOf(Session::data().db());
    siko_l_dateigr->setText(kiloBytes(size));
    // Free space is measured at the chosen folder, not at the program's drive.
    const qint64 free = m_volumes->freeBytes(m_folder);
    siko_l_disk->setText(kiloBytes(free));
    siko_l_datei->setText(target());
    // Free space must exceed the size by more than 20. A 1000-byte file with 1020 free gives 1000
    // < 1000, which is false, so OK is disabled and the warning is shown.
    const bool enough = size < free - 20;
    siko_c_ok->setEnabled(enough);
    siko_l_warten->setText(enough ? QString() : QStringLiteral("freier Speicherplatz nicht ausreichend"));
    fillFolders();
    fillFiles();
}

void Siko_Form::fillFolders() {
    // The folders on the way from the drive's root to the chosen one, then the folders in it, indented.
    Dir1->clear();
    const QString root = Drive1->currentData().toString();
    const QString rootPath = QDir::cleanPath(QDir::fromNativeSeparators(root));
    QStringList way;
    // Walks up from the chosen folder while it stays within the root, prepending each step. With
    // root "/" and folder "/srv/backup" the way becomes "/", "/srv", "/srv/backup". The parent of
    // "/" is "/" itself, which ends the walk. A folder outside the root leaves the way empty.
    for (QString path = QDir::cleanPath(QDir::fromNativeSeparators(m_folder)); isWithin(rootPath, path);) {
        way.prepend(QDir::toNativeSeparators(path));
        const QString parent = QFileInfo(path).path();
        if (path == rootPath || parent == path)
            break;
        path = parent;
    }
    int depth = 0;
    const auto add = [&](const QString& path, const QString& caption, int level) {
        auto* item = new QListWidgetItem(QString(level * 2, QLatin1Char(' ')) + caption, Dir1);
        item->setData(Qt::UserRole, path);
        return item;
    };
    for (const QString& path : std::as_const(way)) {
        // The first entry shows the whole root path and later ones just their name, each indented
        // two spaces more than the one before.
        const QString caption = depth == 0 ? path : QFileInfo(path).fileName();
        QListWidgetItem* item = add(path, caption, depth++);
        // The chosen folder is the last step of the way; it is set bold and current.
        if (path == way.last()) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            Dir1->setCurrentItem(item);
        }
    }
    const QDir current(m_folder);
    // Subfolders follow one level deeper than the chosen folder, sorted ignoring case. Each item
    // carries its full native path for folderChosen.
    for (const QString& name :
         current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        add(QDir::toNativeSeparators(current.filePath(name)), name, depth);
}

void Siko_Form::fillFiles() {
    File1->clear();
    // Only files, sorted ignoring case, so the user can see whether that day's copy already
    // exists.
    File1->addItems(QDir(m_folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void Siko_Form::driveChosen(int index) {
    ErrorRule::run(this, [&] {
        const QString root = Drive1->itemData(index).toString();
        // A drive that is not ready sends the dialog back to the program's drive. m_folder is kept
        // if it lies on that drive; otherwise that drive's root is used.
        if (!m_volumes->isReady(root)) {
            Messages::instance().show(this, driveUnavailable);
            const Volumes::Drive home = m_volumes->driveOf(m_programDirectory);
            selectDrive(home.rootPath);
            m_folder = isWithin(home.rootPath, m_folder) ? m_folder : home.rootPath;
            refresh();
            return;
        }
        // A ready drive starts at its root.
        m_folder = root;
        siko_l_warten->clear();
        refresh();
    });
}

void Siko_Form::folderChosen(QListWidgetItem* item) {
    ErrorRule::run(this, [&] {
        // Activating an item, by double-click or Enter, moves into the folder stored on it.
        m_folder = item->data(Qt::UserRole).toString();
        refresh();
    });
}

void Siko_Form::copyClicked() {
    ErrorRule::run(this, [&] {
        const QString backup = target();
        // Checked first so that an existing copy is never overwritten; the dialog stays open for
        // another folder.
        if (QFileInfo::exists(backup)) {
            Messages::instance().show(this, sameName);
            return;
        }
        const QString root = Drive1->currentData().toString();
        // The folder or drive may have gone since the last refresh; then the message is shown and
        // the dialog closes.
        if (!QFileInfo(m_folder).isDir() || !m_volumes->isReady(root)) {
            Messages::instance().show(this, noDisk);
            reject();
            return;
        }
        try {
            BackupCopy::write(Session::data().db(), backup);
        } catch (const AppError& error) {
            // A file that appears during the write is answered like the earlier check; every other
            // error is rethrown to ErrorRule::run.
            if (error.number != BackupCopy::fileExists)
                throw;
            Messages::instance().show(this, sameName);
            refresh();
            return;
        }
        Messages::instance().show(this,
                                  QStringLiteral("Eine Kopie der Datenbank wurde erfolgreich gesichert"));
        // Refreshing afterwards shows the new file in the list and the reduced free space, and a
        // second click now meets the existing-name check.
        refresh();
    });
}
