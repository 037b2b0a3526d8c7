#include "SignIn.h"

#include "AppError.h"
#include "Compaction.h"
#include "DataFileLock.h"
#include "DataFiles.h"
#include "Database.h"
#include "FilePrivacy.h"
#include "Locator.h"
#include "Modul.h"
#include "Passwords.h"
#include "Session.h"
#include "SpaceUse.h"
#include "Sql.h"
#include "SqlFunctions.h"
#include "StartCopy.h"
#include "UserStore.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {
// The day of each file's last full compaction, kept in the data file.
QString compactionKey(const QString& baseName) {
    return QStringLiteral("last_compaction:") + baseName;
}

QDateTime lastCompaction(QSqlDatabase& db, const char* baseName) {
    const QVariant stored = Sql::scalar(db, QStringLiteral("SELECT value FROM app_settings WHERE key = ?"),
                                        {compactionKey(QString::fromLatin1(baseName))});
    return stored.isValid() ? QDateTime::fromString(stored.toString(), Qt::ISODate) : QDateTime();
}

QSet<qint64> rootPagesOf(QSqlDatabase& db) {
    QSet<qint64> pages;
    QSqlQuery roots = Sql::exec(db, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE rootpage > 0"));
    while (roots.next())
        pages.insert(roots.value(0).toLongLong());
    Sql::checkAfterRead(roots);
    return pages;
}

constexpr const char* singleUserFiles[] = {DataFiles::dataBaseName, DataFiles::queryBaseName};
} // namespace

SignIn::SignIn(QString programDirectory, FileOps& fileOps)
    : m_programDirectory(std::move(programDirectory))
    , m_fileOps(fileOps) {
}

SignIn::~SignIn() {
    m_startCopies.clear();
    m_data.reset();
    m_lock.reset();
}

void SignIn::readLocation() {
    const QString server = Locator::readServer(m_programDirectory);
    Modul::g_datenbankdatei = QDir::toNativeSeparators(QStringLiteral("/Kelm-DB.mdb"));
    Modul::g_abfragedatei = DataFiles::fileIn(m_programDirectory, DataFiles::queryBaseName);
    m_singleUser = server == QLatin1String(Locator::singleUser);
    Modul::g_datenverzeichnis = m_singleUser ? m_programDirectory : server;
    Modul::g_mehrplatz = m_singleUser ? QStringLiteral("nein") : QStringLiteral("ja");
    if (!m_singleUser && !QFileInfo(server).isDir())
        throw AppError{
            EngineError::FileNotFound,
            QStringLiteral("Der Lagerort '%1' aus der Datei '%2' ist kein erreichbares Verzeichnis.")
                .arg(server, QString::fromLatin1(Locator::fileName))};
}

void SignIn::lock(const QString& dataFile) {
    if (m_lock)
        return;
    try {
        m_lock = std::make_unique<DataFileLock>(dataFile);
    } catch (const AppError& error) {
        m_mustEnd = error.number == EngineError::FileInUse;
        throw;
    }
}

void SignIn::problem(const char* baseName, const QString& text) {
    m_compactionProblems.append(
        QStringLiteral(
            "Die Datei '%1.mdb' konnte nicht komprimiert werden und wird unverändert weiter benutzt.\n%2")
            .arg(QString::fromLatin1(baseName), text));
}

void SignIn::prepareSingleUserFiles() {
    const QString directory = Modul::g_datenverzeichnis;
    const QDir dir(directory);
    removeLeftovers(
        m_fileOps, directory,
        {QString::fromLatin1(DataFiles::dataBaseName), QString::fromLatin1(DataFiles::queryBaseName)});
    for (const QString& name :
         dir.entryList({QStringLiteral("*.mdb"), QStringLiteral("*.lock")}, QDir::Files))
        FilePrivacy::makePrivate(dir.filePath(name));

    // Opening checks the files and brings them up to date before anything copies them; closing folds a
    // write-ahead log back into the file.
    QDateTime last[2];
    QSet<qint64> rootPages[2];
    {
        Database data = Database::open(Modul::dataFilePath(), FileKind::Data);
        for (int i = 0; i < 2; ++i)
            last[i] = lastCompaction(data.db(), singleUserFiles[i]);
        rootPages[0] = rootPagesOf(data.db());
    }
    {
        Database query = Database::open(Modul::g_abfragedatei, FileKind::Query);
        rootPages[1] = rootPagesOf(query.db());
    }

    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < 2; ++i) {
        const char* baseName = singleUserFiles[i];
        const QString file = DataFiles::fileIn(directory, baseName);
        bool compacted = false;
        if (CompactionRule::worthCompacting(SpaceUse::measure(file, rootPages[i]), last[i], now)) {
            try {
                compactFile(m_fileOps, directory, QString::fromLatin1(baseName));
                compacted = true;
            } catch (const AppError& error) {
                problem(baseName, error.messageText());
            }
        }
        // A file never compacted by this program starts the month from today.
        if (compacted || !last[i].isValid())
            m_compactedNow.append(QString::fromLatin1(baseName));
        if (compacted)
            continue;
        // Compaction kept the state before by a second name; without it the copy is written in the
        // background from a snapshot taken now.
        try {
            m_startCopies.push_back(std::make_unique<StartCopy>(
                file, dir.filePath(QString::fromLatin1(baseName) + QStringLiteral("_Kopie.mdb"))));
        } catch (const AppError& error) {
            m_compactionProblems.append(error.messageText());
        }
    }
}

void SignIn::start() {
    m_userNames.clear();
    m_compactionProblems.clear();
    m_compactedNow.clear();
    m_mustEnd = false;
    m_startCopies.clear();
    m_data.reset();

    // A first start is always single-user: the files it creates are this program's from the first byte.
    if (!QFileInfo::exists(QDir(m_programDirectory).filePath(QString::fromLatin1(Locator::fileName)))) {
        FilePrivacy::restrictNewFiles(false);
        lock(DataFiles::fileIn(m_programDirectory, DataFiles::dataBaseName));
    }
    try {
        DataFiles::createOnFirstStart(m_programDirectory);
    } catch (const AppError&) {
        m_mustEnd = true;
        throw;
    }
    readLocation();
    FilePrivacy::restrictNewFiles(!m_singleUser);

    const QString dataPath = Modul::dataFilePath();
    const QString queryPath = Modul::g_abfragedatei;
    if (m_singleUser)
        lock(dataPath);
    // The serial-letter file only holds query results, so a lost one is simply made again.
    if (!QFileInfo::exists(queryPath))
        Database::create(queryPath, FileKind::Query);

    if (m_singleUser && QFileInfo::exists(dataPath))
        prepareSingleUserFiles();

    m_data = std::make_unique<Database>(
        Database::open(dataPath, FileKind::Data, m_singleUser ? JournalMode::Local : JournalMode::Shared));
    if (!m_compactedNow.isEmpty())
        Sql::inTransaction(m_data->db(), [&] {
            for (const QString& baseName : std::as_const(m_compactedNow))
                Sql::exec(m_data->db(),
                          QStringLiteral("INSERT OR REPLACE INTO app_settings (key, value) VALUES (?, ?)"),
                          {compactionKey(baseName), QDateTime::currentDateTime().toString(Qt::ISODate)});
        });
    for (const UserStore::User& user : UserStore::all(m_data->db()))
        m_userNames.append(UserStore::listedName(user));
    std::stable_sort(m_userNames.begin(), m_userNames.end(), [](const QString& a, const QString& b) {
        return SqlFunctions::compareGerman(a, b) < 0;
    });
}

bool SignIn::signIn(const QString& chosenName, const QString& password) {
    if (!m_data)
        return false;
    // The later of two records with the same name counts. Only the chosen user's own record is ever compared.
    const std::optional<QString> storedHash = UserStore::passwordHashOf(m_data->db(), chosenName);
    if (!storedHash || !Passwords::verify(*storedHash, password))
        return false;

    Modul::g_benutzer = chosenName;
    Modul::g_passwort = Passwords::ownerKey(m_data->db(), password);
    // Firm appointments meant for this user need the user's owner key, which only the password gives.
    UserStore::rememberOwnerKey(m_data->db(), chosenName, Modul::g_passwort);
    auto query = std::make_unique<Database>(Database::open(Modul::g_abfragedatei, FileKind::Query));
    Session::Holdings holdings;
    holdings.lock = std::move(m_lock);
    holdings.startCopies = std::move(m_startCopies);
    Session::open(std::move(m_data), std::move(query), std::move(holdings));
    return true;
}
