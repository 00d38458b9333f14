#pragma once

#include <QString>

// Passwords are kept only as salted one-way Argon2id strings; the typed text never reaches a file.
namespace qalvor::password {

// A new salt every call. Throws std::runtime_error when the library cannot hash (out of memory).
QString hash(const QString &typed);
bool verify(const QString &stored, const QString &typed);

} // namespace qalvor::password
