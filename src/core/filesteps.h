#pragma once

#include <QString>

#include <functional>

// The single steps every year-file operation is made of. Each returns what it did; a failed step
// leaves nothing of itself behind (no half-written file) and says why.
namespace qalvor::filesteps {

struct Result {
    enum class Status {
        Done,
        Missing,   // the file to read, rename or delete is not there
        Exists,    // the new name is taken: nothing is ever replaced by a copy or a rename
        InUse,     // a connection to the file stays open, or its journal cannot be rolled back
        Outside,   // not a name of the program's files, or a path leading out of its folder
        Failed,    // the system refused a write, sync or rename
        Unreadable, // the system refused to read the file (its open, its size or its bytes): it may well be sound
        Cancelled, // the user stopped a copy
        // The rename or deletion took effect, but the disk did not confirm it: the sync of its folder
        // failed, so a power cut may still undo it.
        Unconfirmed,
    };
    Status status = Status::Done;
    QString file;   // the name the result is about
    QString detail; // the system's words, for the log

    bool ok() const { return status == Status::Done; }
    // What to tell the office, naming the file; empty for Done and Cancelled.
    QString userText() const;
    static Result done() { return {}; }
    static Result failure(Status status, const QString &path, const QString &detail = QString());
};

// Told the bytes copied so far and the total; returns false to stop the copy.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// The system's words for an error number (errno).
QString systemWords(int error);

// Copies `from` to the new file `to`: written under a temporary name in the target folder, synced to
// disk, read back and compared with the source, then renamed to `to` (Exists when `to` is there)
// and the folder synced (Unconfirmed when that fails: the copy stands at `to`). The copy is readable
// by its owner only. A read of either file that the system refuses, the comparison's too, is
// Unreadable, about that file.
Result copyNew(const QString &from, const QString &to, const Progress &progress = {});
// Renames a file or folder; never replaces what stands at `to`. The folders are synced (Unconfirmed
// when that fails: the file stands at `to`).
Result renameNew(const QString &from, const QString &to);
// Deletes a file and syncs its folder (Unconfirmed when that fails: the file is gone).
Result removeFile(const QString &path);
// Whether the two files hold the same bytes; false when either cannot be read.
bool sameContent(const QString &left, const QString &right);
// Makes the folder's entries (new, renamed or deleted files) durable.
bool syncFolder(const QString &folder);
// Writes the bytes to a new temporary file of the folder, synced, and renames it over `to`: for
// the program's own notes (the record of an operation in progress), never for a database. Unconfirmed
// when the folder's sync fails: the note stands at `to`.
Result writeReplacing(const QString &to, const QByteArray &bytes);

// The prefix of the temporary files of a copy: whatever bears it after a crash is a leftover.
inline const QString kTemporaryPrefix = QStringLiteral(".qalvor-tmp-");

} // namespace qalvor::filesteps
