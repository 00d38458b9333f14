#pragma once

#include <QByteArray>
#include <QString>

#include <cerrno>

namespace qalvor::test {

// Makes one call of this process to the system fail with an error number while it lives, as a full or
// failing disk does: a read, a write, a rename, a deletion or the sync of a folder, picked by the file
// it is about. The program's file steps call the system directly, so they meet the fault as they would meet
// the disk's. Faults are matched in the calling thread; one lives at a time.
class SystemFault {
public:
    enum class Call {
        Write,      // a write whose bytes hold `holding`
        Rename,     // a rename onto the file `name`
        Unlink,     // the deletion of the file `name`
        FolderSync, // the sync of a folder whose last change was a rename onto or the deletion of `name`
        Read,       // a read of the file `name`, wherever it lies: the program's own and SQLite's
    };
    struct Rule {
        Call call = Call::Write;
        QString name;       // a file name, without its folder
        QByteArray holding; // for a write
        int skip = 0;       // matching calls let through before the one that fails
        int error = EIO;
    };

    explicit SystemFault(const Rule &rule);
    ~SystemFault();
    SystemFault(const SystemFault &) = delete;
    SystemFault &operator=(const SystemFault &) = delete;

    // Whether the call failed as asked: a fault that never struck proves nothing.
    bool struck() const;
};

} // namespace qalvor::test
