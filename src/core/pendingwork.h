#pragma once

#include "core/filesteps.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// A year-file operation of several steps records what it is doing before its first step that
// changes a file, and each phase it enters; the operation removes the record when it ends. A start that
// finds the record finishes or undoes the operation, so the folder never stays half changed.
namespace qalvor::yearfiles {

struct PendingWork {
    QString operation;
    QString phase;
    QMap<QString, QString> values; // the operation's names: years, erasures, stamps
    QStringList files;             // the files it moves, where it moves many

    bool operator==(const PendingWork &) const = default;
};

filesteps::Result recordPendingWork(const QString &folder, const PendingWork &work);
// The record, if an operation was interrupted; an unreadable record reads as an operation of no name.
std::optional<PendingWork> pendingWork(const QString &folder);
filesteps::Result clearPendingWork(const QString &folder);
// Whether the folder's record is this one. A record that reached the folder counts as written even
// when the disk did not confirm it: the next start acts on it all the same.
bool isRecorded(const QString &folder, const PendingWork &work);

} // namespace qalvor::yearfiles
