#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// What a restore asks of a backup's files: where they lie, before anything is copied or the office is
// asked, and once copied into the data folder, before they take the place of its files.
namespace qalvor::years {

// The largest database a restore takes in: a year of ten thousand students, each with a photograph at
// the largest the program takes, stays below it, and a file past it is refused before a byte of it is
// copied.
inline constexpr qint64 kLargestBackupFile = 64LL * 1024 * 1024 * 1024;

struct BackupInspection {
    QStringList names; // the files to take in, in name order
    QDateTime taken;   // when the newest of them was last written: the backup's date
    QString refusal;   // why the backup cannot be taken in, for the user; empty when it can
};

// Looks at every file of the backup folder without writing to it. The whole backup is refused at the
// first entry that fails: a name that is not one of the program's files, a folder or a link; a
// database whose header is not the one SQLite writes for the program, whose size is past
// kLargestBackupFile or not the size its header states, whose version is newer than the program's or
// missing, which lacks a table at the program's version, or which holds a table, trigger, view or
// virtual table the program does not make; a backup without the year list, or whose year list names
// no year in use or a year whose database it lacks. The erased years' files are taken, and looked at,
// only on request.
BackupInspection inspectBackup(const QString &source, bool withErased);

// Why a copy of a backup's database cannot take its place; empty when it can. SQLite's quick check
// reads it whole, the checks on its schema run again on what was copied, and it is brought to the
// program's version.
QString stagedCopyProblem(const QString &path);

} // namespace qalvor::years
