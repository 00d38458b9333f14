#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace qalvor::test {

// Stands between SQLite and the disk for every connection opened while it lives (it is the default
// file layer then), to show what a power cut or a failing disk does to a save. Open connections only
// after making it, and close them before it goes.
class DiskFaults {
public:
    DiskFaults();
    ~DiskFaults();
    DiskFaults(const DiskFaults &) = delete;
    DiskFaults &operator=(const DiskFaults &) = delete;

    // A file deletion reaches the disk only once its folder is synced: until then a power cut brings
    // the file back.
    void cutPower();
    // Every file sync fails, as on a disk that errs: a commit then fails before its commit point.
    void failFileSyncs(bool fail);
    // The folder sync after a deletion fails, the deletion done: the last step of a commit fails
    // after its commit point.
    void failFolderSyncs(bool fail);
    // How many deletions asked for their folder to be synced.
    int folderSyncs() const;
};

} // namespace qalvor::test
