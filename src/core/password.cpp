/*
 * Hashes and checks passwords with libsodium, whose hash text carries its own salt and cost
 * settings, so that verify() needs only the stored text and the typed one. Both functions wipe
 * their UTF-8 copy of the password before they look at the result.
 */
#include "core/password.h"

#include <sodium.h>

#include <stdexcept>

namespace qalvor::password {
namespace {

void initialise()
{
    // Runs once per process; sodium_init() gives 1 when the library was already set up, which
    // counts as ready.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

QString hash(const QString &typed)
{
    initialise();
    QByteArray bytes = typed.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                                     crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    if (rc != 0)
        throw std::runtime_error("password hashing failed");
    return QString::fromLatin1(out);
}

bool verify(const QString &stored, const QString &typed)
{
    initialise();
    const QByteArray storedBytes = stored.toLatin1();
    // The constant includes the closing zero byte, so a text this long cannot be a hash.
    if (stored.isEmpty() || storedBytes.size() >= crypto_pwhash_STRBYTES)
        return false;
    QByteArray bytes = typed.toUtf8();
    const int rc = crypto_pwhash_str_verify(storedBytes.constData(), bytes.constData(),
                                            static_cast<unsigned long long>(bytes.size()));
    sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    return rc == 0;
}

} // namespace qalvor::password
