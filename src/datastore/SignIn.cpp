#include "SignIn.h"

#include "AppError.h"
#include "Compaction.h"
#include "DataFiles.h"
#include "Database.h"
#include "Locator.h"
#include "Modul.h"
#include "Passwords.h"
#include "Session.h"
#include "Sql.h"
#include "SqlFunctions.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
QString displayName(const QVariant& name) {
    return name.isNull() ? QStringLiteral(" ") : name.toString();
}
} // namespace

SignIn::SignIn(QString programDirectory, FileOps& fileOps)
    : m_programDirectory(std::move(programDirectory))
    , m_fileOps(fileOps) {
}

SignIn::~SignIn() = default;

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

void SignIn::compact(const char* baseName) {
    try {
        compactFile(m_fileOps, Modul::g_datenverzeichnis, QString::fromLatin1(baseName));
    } catch (const AppError& error) {
        m_compactionProblems.append(
            QStringLiteral(
                "Die Datei '%1.mdb' konnte nicht komprimiert werden und wird unverändert weiter benutzt.\n%2")
                .arg(QString::fromLatin1(baseName), error.messageText()));
    }
}

void SignIn::start() {
    m_userNames.clear();
    m_compactionProblems.clear();
    DataFiles::createOnFirstStart(m_programDirectory);
    readLocation();

    const QString dataPath = Modul::dataFilePath();
    const QString queryPath = Modul::g_abfragedatei;
    // The serial-letter file only holds query results, so a lost one is simply made again.
    if (!QFileInfo::exists(queryPath))
        Database::create(queryPath, FileKind::Query);

    if (m_singleUser && QFileInfo::exists(dataPath)) {
        // Opening checks the files and brings them up to date before anything copies them; closing folds a
        // write-ahead log back into the file.
        Database::open(dataPath, FileKind::Data).close();
        Database::open(queryPath, FileKind::Query).close();
        compact(DataFiles::dataBaseName);
        compact(DataFiles::queryBaseName);
    }

    m_data = std::make_unique<Database>(
        Database::open(dataPath, FileKind::Data, m_singleUser ? JournalMode::Local : JournalMode::Shared));
    QSqlQuery users = Sql::exec(m_data->db(), QStringLiteral("SELECT login_name FROM login ORDER BY rowid"));
    while (users.next())
        m_userNames.append(displayName(users.value(0)));
    Sql::checkAfterRead(users);
    std::stable_sort(m_userNames.begin(), m_userNames.end(), [](const QString& a, const QString& b) {
        return SqlFunctions::compareGerman(a, b) < 0;
    });
}

bool SignIn::signIn(const QString& chosenName, const QString& password) {
    if (!m_data)
        return false;
    // The later of two records with the same name counts. Only the chosen user's own record is ever compared.
    QVariant storedHash;
    QSqlQuery users = Sql::exec(
        m_data->db(), QStringLiteral("SELECT login_name, login_password FROM login ORDER BY rowid"));
    while (users.next()) {
        if (displayName(users.value(0)) == chosenName)
            storedHash = users.value(1);
    }
    Sql::checkAfterRead(users);
    if (!storedHash.isValid() || !Passwords::verify(storedHash.toString(), password))
        return false;

    Modul::g_benutzer = chosenName;
    Modul::g_passwort = Passwords::ownerKey(m_data->db(), password);
    Session::open(std::move(m_data),
                  std::make_unique<Database>(Database::open(Modul::g_abfragedatei, FileKind::Query)));
    return true;
}
