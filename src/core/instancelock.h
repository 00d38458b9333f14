#pragma once

#include <QString>

#include <memory>

class QLockFile;

// One program at a time on a data folder: a second one would tidy away the first one's work in
// progress (an export being written) and meet its locks at every save.
namespace qalvor::instancelock {

// The lock's file in the data folder: the program's own, never one of the folder's files.
inline const QString kLockFileName = QStringLiteral(".qalvor.lock");

// Holds the folder while the returned lock lives; null when another running program holds it. A lock
// left by a program that ended without letting go is taken over. Creates the folder, owner-only, when
// it is missing. A folder that cannot hold the lock at all (not writable) is not refused here: the
// steps that need it tell what is wrong with it.
std::unique_ptr<QLockFile> holdFolder(const QString &folder);

// What the office reads when the folder is held.
QString heldMessage(const QString &folder);

} // namespace qalvor::instancelock
