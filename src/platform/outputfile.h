#pragma once

#include <QString>

class QSaveFile;

// Getting the path of an export's output ready before the file is written.
namespace qalvor::outputfile {

enum class Status {
    Ready,    // nothing in the way: the new file may take the path
    HeldOpen, // the spreadsheet program has the file open (its lock file lies beside it)
    Link,     // the path is a symbolic link; an export never writes through one
    NotAFile, // something other than a file lies at the path, such as a folder
};

// The message every spreadsheet export shows when its output cannot be replaced, after which the
// export's button is enabled again.
QString closeSpreadsheetMessage();

// The message of an export whose file could not be written for another reason (a full disk, a folder
// it may not write in, a link or a folder at its path): the file is named, and the old one is kept.
QString notWrittenMessage(const QString &path);

// Whether a spreadsheet program holds the file: LibreOffice's ".~lock.<name>#" or Excel's "~$<name>"
// beside it. On this system an open file could be replaced under the program's feet, so its lock file
// is what tells.
bool isHeldOpen(const QString &path);

// Checks that the output may be replaced. The old file stays where it is: the workbook writer puts the
// new one in its place at once when it is complete, so an export that fails keeps the previous output.
Status prepare(const QString &path);

// Opens an output for writing, readable by its owner only from the moment it takes its name, whatever
// the file it replaces allowed. False when it cannot be opened or given that permission.
bool openOwnerOnly(QSaveFile &file);

} // namespace qalvor::outputfile
