#pragma once

#include "core/filesteps.h"

#include <QString>

// The one way the year-file operations reach the files of the data folder: every path is built from
// the folder and a name of the program's own files (checked here), every file is released before it
// is copied, renamed or deleted, and every step says what it did.
namespace qalvor::yearfiles {

using filesteps::Result;

class YearFolder {
public:
    explicit YearFolder(const QString &folder);
    const QString &folder() const { return m_folder; }

    // The path of one of the program's files, or of an operation's working copy of one (see
    // workingName); empty when the name is neither or its path leads out of the folder through a
    // symbolic link.
    QString path(const QString &name) const;
    bool exists(const QString &name) const;
    // The same for a file in one of the restore's folders (kRestoreStaging or an aside folder); an
    // empty subfolder is the folder itself.
    QString path(const QString &name, const QString &subfolder) const;
    bool exists(const QString &name, const QString &subfolder) const;

    // Closes every connection to the file and rolls back the journal a crash left beside it; InUse
    // when a connection stays open or the journal stays.
    Result release(const QString &name) const;
    // Copies a file of the folder to a new name of the folder (Exists when the name is taken).
    Result copy(const QString &from, const QString &to, const filesteps::Progress &progress = {}) const;
    // Renames within the folder; never replaces (Exists).
    Result rename(const QString &from, const QString &to) const;
    Result remove(const QString &name) const;
    // Deletes the file when it is there.
    Result removeIfPresent(const QString &name) const;
    // Deletes an operation's working copy that never took its place, with the journal a crash left
    // beside it: nothing of it is kept, so nothing needs rolling back. Outside for any other name.
    Result discard(const QString &working) const;
    // Puts a working copy in the place of its file: the file (if any) is deleted and the working copy
    // renamed to its name. Nothing happens when the working copy is gone, that is when it already
    // took the place, so a start after a crash can run it again.
    Result swapIn(const QString &working, const QString &name) const;

    // Moves a file between the folder and the restore's folders; never replaces (Exists).
    Result move(const QString &name, const QString &fromSubfolder, const QString &toSubfolder) const;

    // An operation's working copy of a file, prepared beside it before it takes its place.
    static QString workingName(const QString &name);

private:
    Result released(const QString &name, QString &path) const;
    // The released source and the path of the new name, for a copy or a rename.
    Result paths(const QString &from, const QString &to, QString &source, QString &target) const;

    QString m_folder;
};

} // namespace qalvor::yearfiles
