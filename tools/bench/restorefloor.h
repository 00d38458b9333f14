#pragma once

#include <QStringList>

namespace qalvor::bench {

// The files copied plainly into the folder `to`, each copy synced.
void copyPlainly(const QStringList &files, const QString &to);

// The floor of a restore, through SQLite's own interface: the checks the restore makes, on the same
// files. SQLite's full integrity check of every file where it lies, side by side as the restore runs
// them (a connection and a thread each, as many at a time as the machine has cores); then the same
// bytes copied plainly, each copy synced, and SQLite's quick check of each copy. Milliseconds taken.
double plainRestoreMs(const QStringList &files);

} // namespace qalvor::bench
