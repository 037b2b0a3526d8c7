/*
 * Turns passwords into two values with libsodium: a self-contained password hash string for
 * sign-in checks, and a 16-byte owner key derived with one salt per data file. Both start from the
 * upper-cased UTF-8 text, so "geheim" and "GEHEIM" give the same result. The salt is kept as hex
 * in app_settings and made on first use; ownerKey(db, ...) fetches it and then derives the key.
 */
#include "Passwords.h"

#include "AppError.h"
#include "Sql.h"

#include <sodium.h>

namespace Passwords {

namespace {

void ensureSodium() {
    // A function-local static runs sodium_init only on the first call and keeps the result, so a
    // failed start fails every later call too.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw AppError{EngineError::Unspecified,
                       QStringLiteral("Die Verschlüsselungsbibliothek ist nicht verfügbar.")};
}

QByteArray normalised(const QString& password) {
    return password.toUpper().toUtf8();
}

constexpr auto ownerKeyPrefix = "k1:";
constexpr auto saltKey = "owner_key_salt";

} // namespace

QString hash(const QString& password) {
    ensureSodium();
    const QByteArray text = normalised(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, text.constData(), text.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw AppError{EngineError::Unspecified,
                       QStringLiteral("Nicht genügend Arbeitsspeicher für das Passwort.")};
    // libsodium writes a NUL-terminated ASCII string that carries the salt and limits itself, so
    // verify needs nothing besides it.
    return QString::fromLatin1(out);
}

bool verify(const QString& storedHash, const QString& password) {
    // Only a null QString is refused here; an empty but non-null one still goes to the verifier.
    if (storedHash.isNull())
        return false;
    ensureSodium();
    const QByteArray stored = storedHash.toLatin1();
    const QByteArray text = normalised(password);
    return crypto_pwhash_str_verify(stored.constData(), text.constData(), text.size()) == 0;
}

QByteArray newSalt() {
    ensureSodium();
    QByteArray salt(crypto_pwhash_SALTBYTES, Qt::Uninitialized);
    randombytes_buf(salt.data(), salt.size());
    return salt;
}

QString ownerKey(const QString& password, const QByteArray& salt) {
    if (password.isEmpty())
        return QStringLiteral("");
    ensureSodium();
    // The stored hex must decode to exactly crypto_pwhash_SALTBYTES bytes; a value of any other
    // length stops here instead of deriving a different key.
    if (salt.size() != crypto_pwhash_SALTBYTES)
        throw AppError{EngineError::Unspecified,
                       QStringLiteral("Der Schlüssel der Datendatei ist beschädigt.")};
    const QByteArray text = normalised(password);
    // 16 raw bytes become 32 hex digits after the "k1:" prefix, so every non-empty owner key is 35
    // characters long.
    unsigned char key[16];
    if (crypto_pwhash(key, sizeof key, text.constData(), text.size(),
                      reinterpret_cast<const unsigned char*>(salt.constData()),
                      crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw AppError{EngineError::Unspecified,
                       QStringLiteral("Nicht genügend Arbeitsspeicher für das Passwort.")};
    return QString::fromLatin1(ownerKeyPrefix) +
           QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(key), sizeof key).toHex());
}

QByteArray ownerKeySalt(QSqlDatabase& db) {
    // Made (unless there) and read in one transaction, which begins with the write: two first sign-ins at
    // once on a shared file get the same salt. Inside the transaction of a new file it nests.
    return Sql::inTransaction(db, [&] {
        // INSERT OR IGNORE leaves a salt that is already stored untouched and discards the fresh
        // one made for this call, so a file's salt never changes once written.
        Sql::exec(db, QStringLiteral("INSERT OR IGNORE INTO app_settings (key, value) VALUES (?, ?)"),
                  {QString::fromLatin1(saltKey), QString::fromLatin1(newSalt().toHex())});
        const QVariant stored =
            Sql::scalar(db, QStringLiteral("SELECT value FROM app_settings WHERE key = ?"),
                        {QString::fromLatin1(saltKey)});
        // Decodes the stored hex back to raw bytes; ownerKey then checks their length.
        return QByteArray::fromHex(stored.toString().toLatin1());
    });
}

QString ownerKey(QSqlDatabase& db, const QString& password) {
    return ownerKey(password, ownerKeySalt(db));
}

} // namespace Passwords
