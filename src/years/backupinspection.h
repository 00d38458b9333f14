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

// Looks at every file of the backup folder without writing to it, so that a backup is refused
// before a byte of it is copied. The whole backup is refused at the first entry that fails: a name
// that is not one of the program's files, a folder or a link; a database whose header is not the one
// SQLite writes for the program, whose size is past kLargestBackupFile or not the size its header
// states, whose version is newer than the program's or missing, whose schema is not the program's for
// a file of its kind and version (see schema::compareWithProgram), or that fails SQLite's quick
// check; a backup without the year list, or whose year list names no year in use or a year whose
// database it lacks. The erased years' files are taken, and looked at, only on request.
BackupInspection inspectBackup(const QString &source, bool withErased);

// Whether the folder holds a backup the program could have made, whole: only the program's files, the
// year list among them naming the files of its years, each database with the header SQLite writes for
// the program and the size it states. Their pages are not read: this tells the office what stands at a
// place, it does not take the backup in.
bool holdsWholeBackup(const QString &place);

// Why a copy of a backup's database cannot take its place; empty when it can. The copy is looked at
// again, in case the backup changed after inspectBackup: SQLite's quick check reads it whole and its
// schema is compared once more; then it is brought to the program's version.
QString stagedCopyProblem(const QString &path);

} // namespace qalvor::years
