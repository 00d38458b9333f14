#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

// What a restore asks of a backup's files: where they lie, before anything is copied or the office is
// asked, and once copied into the data folder, before they take the place of its files.
namespace qalvor::years {

// The largest database a restore takes in: a year of ten thousand students, each with a photograph at
// the largest the program takes, stays below it, and a file past it is refused before a byte of it is
// copied.
inline constexpr qint64 kLargestBackupFile = 64LL * 1024 * 1024 * 1024;

// A file as it stands: its size, when it was last written, and what no program can set back: when its
// content or attributes last changed (nanoseconds since the epoch) and which file it is. A file
// written to since, or put in its place, has another stamp, even with its size and time put back.
struct FileStamp {
    qint64 size = -1;
    QDateTime written;
    qint64 changed = 0;
    quint64 inode = 0;
    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};
FileStamp stampOf(const QString &path);

struct BackupInspection {
    QStringList names;               // the files to take in, in name order
    QHash<QString, FileStamp> found; // each of them, by name, as it stood when its checks began
    QDateTime taken;                 // when the newest of them was last written: the backup's date
    QString refusal;                 // why the backup cannot be taken in, for the user; empty when it can
};

// Looks at every file of the backup folder without writing to it, so that a backup is refused
// before a byte of it is copied. The whole backup is refused at the first entry that fails: a name
// that is not one of the program's files, a folder or a link; a database whose header is not the one
// SQLite writes for the program, whose size is past kLargestBackupFile or not the size its header
// states, whose version is newer than the program's or missing, whose schema is not the program's for
// a file of its kind and version (see schema::compareWithProgram), or that fails SQLite's full
// integrity check (its structure, and every index against its table's rows); a backup without the
// year list, or whose year list names no year in use or a year whose database it lacks. The integrity
// checks, which read every file whole, run side by side once every file passed the others, and the
// first file in name order that fails them is named. A file the system would not read is refused as
// one that could not be read, with the system's words, whichever check met it. The erased years'
// files are taken, and looked at, only on request.
BackupInspection inspectBackup(const QString &source, bool withErased);

// Whether the folder holds a backup the program could have made, whole: only the program's files, the
// year list among them naming the files of its years, each database with the header SQLite writes for
// the program and the size it states. Their pages are not read: this tells the office what stands at a
// place, it does not take the backup in.
bool holdsWholeBackup(const QString &place);

// Why a copy of a backup's database cannot take its place; empty when it can. The copy is looked at
// again: SQLite's quick check reads it whole, which finds a copy gone wrong, or its full integrity
// check when the backup's file changed after its checks began (`changed`: another stamp), and its
// schema is compared once more; then it is brought to the program's version. A copy the system would
// not read is told as such.
QString stagedCopyProblem(const QString &path, bool changed);

} // namespace qalvor::years
